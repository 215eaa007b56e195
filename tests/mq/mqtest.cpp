#include "mqtest.h"

#include "mq/view/matchview.h"

ReportLog Reports;
int32_t TestClipFrames = 10;

PresentationTable CountingPresentation() {
    PresentationTable t = HeadlessPresentation();
    t.PlayMatchSound = [](int16_t e) { Reports.sounds.push_back(e); };
    t.InfoBar = [](int16_t kind, int16_t, int16_t) { Reports.infoBars.push_back(kind); };
    t.SetBallSpin = [](float, float b, float) { Reports.spins.push_back(b); };
    t.ActivateHighLight = [](int16_t type, int32_t) { Reports.highlightTypes.push_back(type); };
    t.GetMocapFrameCount = [](int16_t) { return TestClipFrames; };
    t.StartMatchDisplay = [] {};
    t.EndMatchDisplay = [] {};
    t.PaceAndShowFrame = [] { ++Reports.paced; };
    t.ProcessHighlights = [] { ++Reports.highlights; };
    t.ReplayStarted = [] { ++Reports.replaysStarted; };
    t.OpenPauseMenu = [] { ++Reports.menus; };
    return t;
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
