/*
 * Runs a period of the match frame by frame until PeriodOver is set and no replay is showing, then
 * writes the result. A pass of the loop serves a waiting menu request, plays a replay frame or
 * advances the simulation by one step, and hands the picture to the view. The sub-steps of a
 * simulation step pass their results on through MatchState and MatchPlayer, so their order decides
 * which of them see this step's values. While a replay shows, the live state is kept in LiveFrame
 * and put back before the simulation continues.
 */
#include "mq/sim/frameloop.h"

#include <algorithm>
#include <cstdint>

#include "database/handover.h"
#include "mq/sim/ball.h"
#include "mq/sim/chasers.h"
#include "mq/sim/clock.h"
#include "mq/sim/formation.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/sim/skills.h"

namespace {

// Start of a search for the smallest Y, so it must stay above any Y on the pitch.
constexpr int16_t kOpeningSideLineStart = 10000;
constexpr int16_t kRunAccelerate = kStateRunAccelerate;

bool HighlightsOnly() {
    return GetEnterGameInfo()[kInfoHighlightsOnly] == 1;
}

// A request raised during a replay stays pending and is served on the first pass after it. An
// unknown number opens nothing but is still cleared.
void ServeMenuRequest() {
    MatchStateRecord& m = MatchState;
    if (m.MenuRequest == 0 || m.ReplayShowing != 0) return;
    const PresentationTable& view = Presentation();
    switch (m.MenuRequest) {
        case 1: view.OpenPauseMenu(); break;
        case 2: view.OpenTeamSheet(); break;
        case 3: view.OpenTeamChanges(); break;
        default: break;
    }
    m.MenuRequest = 0;
}

// What follows the end of a replay (or a request that found nothing to replay): a replay from the
// pause menu goes back to it, a replay file's playback ends the period.
void AfterReplay() {
    MatchStateRecord& m = MatchState;
    // FrameLoop has no menu call here, so the pause menu opens on its next pass, through
    // ServeMenuRequest.
    if (ReplayViewMode == kReplayFromPauseMenu) m.MenuRequest = 1;
    if (ReplayViewMode == kReplayFile) m.PeriodOver = 1;
    ReplayViewMode = 0;
}

void CountDown(int16_t& value) {
    if (value > 0) --value;
}

} // namespace

void FrameLoop() {
    MatchStateRecord& m = MatchState;
    const PresentationTable& view = Presentation();
    // A replay outlasts the end of the period, so the live state is back in place before
    // WriteMatchResult reads it.
    while (m.PeriodOver == 0 || m.ReplayShowing != 0) {
        ServeMenuRequest();
        if (m.ReplayStartRequest != 0) {
            // Cleared before the tests, so a request that arrives while a replay already shows is
            // dropped instead of restarting it.
            m.ReplayStartRequest = 0;
            // With nothing recorded there is nothing to show: the request is dropped.
            if (m.ReplayFrameCount > 0 && m.ReplayShowing == 0) {
                // The live state has to be saved before ReplayPlayFrame runs, which happens
                // further down in this same pass.
                ReplaySaveFrame(&LiveFrame);
                m.ReplayShowing = 1;
                m.ReplayCommand = kReplayPlay;
                view.ReplayStarted();
                m.ReplayPosition = 0;
            } else if (m.ReplayShowing == 0) {
                AfterReplay();
            }
        }
        if (m.ReplayShowing != 0) {
            ReplayPlayFrame();
        } else if (m.SimulationHold == 0 && m.PeriodOver == 0) {
            SimulationStep();
        }
        if (m.ReplayEndRequest != 0) {
            m.ReplayEndRequest = 0;
            // Only a replay that shows has a live state to put back.
            if (m.ReplayShowing != 0) {
                // AfterReplay follows the restore, so nothing put back can overwrite the
                // MenuRequest or PeriodOver it sets.
                ReplayRestoreFrame(LiveFrame);
                m.ReplayShowing = 0;
                AfterReplay();
            }
        }
        view.UpdateFrameDisplay();
        if (HighlightsOnly() && m.ReplayShowing == 0)
            view.ProcessHighlights();
        else
            view.PaceAndShowFrame();
    }
    WriteMatchResult();
}

void SimulationStep() {
    ChooseShapeZones();
    FormationTargets();
    MarkingUpdate();
    OffsideReturn();
    RankByBallDistance();
    BallUpdate();
    // Must precede OffsideLinesUpdate, which picks its side by the new FrameQuarter, and the
    // recording test below. With ReplayHold set and ReplayHoldDelay at 1, the delay drops to 0
    // here and this step is not recorded unless a later sub-step raises it again.
    FrameCounters();
    OffsideLinesUpdate();
    OfficialsUpdate();
    PlayersUpdate();
    PhaseUpdate();
    ClockUpdate();
    // The frames before a goal stay in the ring once the hold's delay has run out.
    if (MatchState.ReplayHold == 0 || MatchState.ReplayHoldDelay != 0) ReplayRecord();
    Presentation().UpdateFrameCaptions(GetEnterGameInfo());
}

void PlayersUpdate() {
    MatchStateRecord& m = MatchState;
    m.PlayersMoving = 0;
    m.CurrentTeam = 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        // Set just once, at the boundary between the squads, so a handler that changed CurrentTeam
        // would pass its value on to the figures after it.
        if (k == kSquadFigures) m.CurrentTeam = 1;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        if (f.OffPitch == 0 && f.SentOff == 0) {
            // The handlers work on this copy of the position. Just CurrentX16 and CurrentY16 are
            // written back, and X and Y are derived from them, so a change made to CurrentX or
            // CurrentY alone is lost.
            m.CurrentX = f.X;
            m.CurrentY = f.Y;
            m.CurrentX16 = f.X16;
            m.CurrentY16 = f.Y16;
            RunPlayerState(k);
            f.X16 = m.CurrentX16;
            f.Y16 = m.CurrentY16;
            f.X = static_cast<int16_t>(f.X16 / kFixedOne);
            f.Y = static_cast<int16_t>(f.Y16 / kFixedOne);
            if (m.MatchPhase == kPhaseOpenPlay) RecordTimeOnPitch(k);
        } else {
            // A sent-off figure gets OffPitch here as well, which is the flag OffsideLinesUpdate
            // tests from the next step on.
            f.X16 = f.Y16 = 0;
            f.X = f.Y = 0;
            f.State = 0;
            f.OffPitch = 1;
            f.Clip = -1;
        }
    }
}

void OffsideLinesUpdate() {
    MatchStateRecord& m = MatchState;
    // The work is spread over two steps: an even FrameQuarter takes the first squad, an odd one
    // the second squad and the officials up to kLinesmanB. A BallDirection can therefore be a step
    // old.
    const bool firstHalf = m.FrameQuarter == 0 || m.FrameQuarter == 2;
    const int first = firstHalf ? 0 : kSquadFigures;
    const int last = firstHalf ? kSquadFigures - 1 : kLinesmanB;
    FindBallHolder();
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    for (int k = first; k <= last; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        f.BallDirection = static_cast<uint16_t>(DirectionTo(f.X, f.Y, ball.X, ball.Y));
    }
    if (m.MatchPhase != kPhaseOpenPlay) return;
    const int side = SideOf(first);
    m.CurrentTeam = static_cast<uint8_t>(side);
    const bool opening = side == m.OpeningSide;
    // The opening side defends the small-Y goal, so its line is its smallest outfield Y, and the
    // other side's is its largest. With outfield players at Y 300, 450 and 600 the line is 300 for
    // the opening side and 600 for the other.
    int16_t line = opening ? kOpeningSideLineStart : 0;
    bool anyone = false;
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        if (IsGoalkeeper(figure) || f.OffPitch != 0 || f.X >= PitchGeometry.TouchLineRightX) continue;
        line = opening ? std::min(line, f.Y) : std::max(line, f.Y);
        anyone = true;
    }
    // A side with no outfield player on the pitch has its line on its own goal line: left at its
    // start, beyond the far end of the pitch, it put every attacker offside and sent him back there.
    if (!anyone) line = opening ? PitchGeometry.GoalLineTopY : PitchGeometry.GoalLineBottomY;
    m.OffsideLine[static_cast<size_t>(side)] = line;
}

void FrameCounters() {
    MatchStateRecord& m = MatchState;
    m.FrameQuarter = static_cast<uint16_t>((m.FrameQuarter + 1) & 3);
    m.FrameParity = static_cast<uint8_t>(m.FrameParity ^ 1);
    CountDown(m.KeeperTouchPause);
    CountDown(m.ReplayHoldDelay);
    CountDown(m.PenaltySteps);
    CountDown(m.ShootOutPause);
}

void PhaseUpdate() {
    RunMatchPhase();
}

void BallRotationStep() {
    MatchStateRecord& m = MatchState;
    constexpr double kTurnPerUnit = 1.530573199663274e-06;
    // 256 lies outside the 0 to 255 range of headings, so Facing can replace it without being
    // mistaken for it. The range test on LastToucher protects the array access.
    if (m.BallCourse == 256 && m.LastToucher >= 0 && m.LastToucher < kPlayerFigures) {
        const MatchPlayerRecord& toucher = MatchPlayer[static_cast<size_t>(m.LastToucher)];
        if (toucher.HasBall != 0 && toucher.State == kRunAccelerate) m.BallCourse = toucher.Facing;
    }
    // Subtracting in 64 bits keeps two far-apart positions from overflowing a signed 32-bit value.
    const auto dx = static_cast<int32_t>(static_cast<int64_t>(m.BallX16) - m.SpinLastX16);
    const auto dy = static_cast<int32_t>(static_cast<int64_t>(m.BallY16) - m.SpinLastY16);
    m.SpinLastX16 = m.BallX16;
    m.SpinLastY16 = m.BallY16;
    // The turn adds up over the steps. A movement of 65536 in X16 units, for instance, adds about
    // 0.1003.
    m.BallTurnX = static_cast<float>(m.BallTurnX + dx * kTurnPerUnit);
    m.BallTurnY = static_cast<float>(m.BallTurnY + dy * kTurnPerUnit);
    Presentation().SetBallSpin(0.0f, m.BallTurnX, -m.BallTurnY);
}
