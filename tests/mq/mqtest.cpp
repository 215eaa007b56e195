/*
 * Runs figure steps without pictures, sound or pak sets. The fixture clears the match state and
 * the log, then installs a presentation whose callbacks write into Reports. RunFigureStep carries
 * a place through the step globals and back, so successive calls move a figure along.
 */
#include "mqtest.h"

#include "mq/sim/playerstates.h"
#include "mq/view/matchview.h"

ReportLog Reports;
int32_t TestClipFrames = 10;

PresentationTable CountingPresentation() {
    PresentationTable t = HeadlessPresentation();
    t.PlayMatchSound = [](int16_t e) { Reports.sounds.push_back(e); };
    t.InfoBar = [](int16_t kind, int16_t, int16_t) { Reports.infoBars.push_back(kind); };
    t.SetBallSpin = [](float, float b, float) { Reports.spins.push_back(b); };
    t.ActivateHighLight = [](int16_t type, int32_t) { Reports.highlightTypes.push_back(type); };
    // Read at the time of the call, so a test may change the length after SetUp.
    t.GetMocapFrameCount = [](int16_t) { return TestClipFrames; };
    t.StartMatchDisplay = [] {};
    t.EndMatchDisplay = [] {};
    t.PaceAndShowFrame = [] { ++Reports.paced; };
    t.ProcessHighlights = [] { ++Reports.highlights; };
    t.ReplayStarted = [] { ++Reports.replaysStarted; };
    t.OpenPauseMenu = [] { ++Reports.menus; };
    return t;
}

void RunFigureStep(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    m.CurrentX16 = f.X16;
    m.CurrentY16 = f.Y16;
    m.CurrentX = f.X;
    m.CurrentY = f.Y;
    m.CurrentTeam = static_cast<uint8_t>(SideOf(figure));
    RunPlayerState(figure);
    f.X16 = m.CurrentX16;
    f.Y16 = m.CurrentY16;
    // The whole units are derived from the fixed-point place, dropping the fraction.
    f.X = static_cast<int16_t>(f.X16 / kFixedOne);
    f.Y = static_cast<int16_t>(f.Y16 / kFixedOne);
}

void MatchStateTest::SetUp() {
    ResetMatchStatics();
    Reports = ReportLog{};
    TestClipFrames = 10;
    SetPresentation(CountingPresentation());
}

void MatchStateTest::TearDown() {
    ResetMatchStatics();
    ReplayViewMode = 0;
}
