/*
 * Counts the period in steps, decides when it ends, and handles offside in two stages. ClockUpdate
 * calls EndOfPeriod, which stops the clock, so the end is not triggered again. For offside, a kick
 * marks the kicker's team-mates beyond the lines, and a later touch by a marked one may turn the
 * phase to offside. Both stages read CurrentTeam, which must already be the side playing the ball.
 */
#include "mq/sim/clock.h"

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/skills.h"
#include "platform/random.h"

namespace {

constexpr uint32_t kStepsPerSecond = 50;
// Eight seconds at 50 steps a second.
constexpr uint32_t kSkillChangeSteps = 400;
constexpr int16_t kCloseCall = 48; // three yards
constexpr int16_t kOffsideGrace = 100;
constexpr int16_t kSignalSteps = 180;
constexpr int16_t kSignalHalfTime = 16;
constexpr int16_t kSignalFullTime = 17;

// OldGoals are added to each side, so a lead now can still be level overall, and the reverse.
bool AggregateLevel() {
    const MatchStateRecord& m = MatchState;
    return m.Goals[0] + m.OldGoals[0] == m.Goals[1] + m.OldGoals[1];
}

bool AttacksHighY(int side) {
    return side == MatchState.OpeningSide;
}

// Beyond the other side's line and the halfway line, in the direction the figure's side attacks.
bool BeyondLines(const MatchPlayerRecord& f, int side) {
    const int16_t line = MatchState.OffsideLine[static_cast<size_t>(1 - side)];
    const int16_t halfway = PitchGeometry.HalfwayY;
    // Both comparisons are strict: a player level with either line is not beyond it.
    return AttacksHighY(side) ? f.Y > line && f.Y > halfway : f.Y < line && f.Y < halfway;
}

bool NoOutfieldOnPitch(int side) {
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        if (!IsGoalkeeper(figure) && OnPitch(figure)) return false;
    }
    return true;
}

// A ball exactly on the halfway line is in neither side's own half.
bool BallInOwnHalfOf(int side) {
    const int16_t y = MatchPlayer[kBallFigure].Y;
    return AttacksHighY(side) ? y < PitchGeometry.HalfwayY : y > PitchGeometry.HalfwayY;
}

// Every outfield figure of the leading side has an even chance to clap. Figures off the pitch may
// be given the state too, but only one on it becomes CelebrationFigure, the last one drawn. It
// judges by this match's goals alone.
void CelebrateTheLead() {
    const MatchStateRecord& m = MatchState;
    if (m.Goals[0] == m.Goals[1]) return;
    const int side = m.Goals[0] > m.Goals[1] ? 0 : 1;
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        if (IsGoalkeeper(figure)) continue;
        const int claps = GameRandom() % 2;
        if (claps == 0) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.State = kStateCelebrate;
        if (OnPitch(figure)) MatchState.CelebrationFigure = static_cast<int16_t>(figure);
        const int variant = GameRandom() % 2;
        f.StateAux = static_cast<int16_t>(variant);
        Presentation().PlayMatchSound(SFX_POLITE_CLAP);
    }
}

} // namespace

// Period must be set before the call, since only period 0 restarts MatchClock. 180 seconds become
// 9000 steps.
void SetPeriodLength(uint32_t seconds) {
    MatchStateRecord& m = MatchState;
    m.PeriodClock = 0;
    if (m.Period == 0) m.MatchClock = 0;
    m.PeriodLength = kStepsPerSecond * seconds;
    m.TimeUp = 0;
    m.ClockRunning = 0;
}

void ClockUpdate() {
    MatchStateRecord& m = MatchState;
    ++m.StepCounter;
    if (m.ClockRunning == 0 || m.Period == kShootOutPeriod) return;
    // Outside open play the clock runs on only while grace steps are left, such as the 100 given
    // by an offside call.
    if (m.MatchPhase != kPhaseOpenPlay && m.ClockGrace == 0) return;
    if (m.ClockGrace > 0) --m.ClockGrace;
    if (m.MatchPhase == kPhaseOpenPlay || m.MatchPhase == kPhaseGoal) {
        // From period 2 on, extra time, the first step with unequal totals ends the match.
        if (m.GoldenGoals != 0 && m.Period > 1 && !AggregateLevel()) {
            EndOfPeriod();
            return;
        }
        // A side with nobody but its keeper cannot win the ball back: time up is the end then.
        if (m.TimeUp != 0 && (BallInOwnHalfOf(m.Possession) || NoOutfieldOnPitch(m.Possession ^ 1))) {
            EndOfPeriod();
            return;
        }
    }
    ++m.PeriodClock;
    // PeriodClock keeps counting past the length, while MatchClock stands still from the step that
    // reaches it.
    if (m.PeriodClock >= m.PeriodLength)
        m.TimeUp = 1;
    else
        ++m.MatchClock;
    if (m.MatchClock % kSkillChangeSteps == 0) VarySkills();
    ++m.PossessionTicks[m.Possession & 1];
}

void EndOfPeriod() {
    MatchStateRecord& m = MatchState;
    Presentation().PlayMatchSound(SFX_WHISTLE_END);
    MatchPlayerRecord& referee = MatchPlayer[kReferee];
    referee.State = 6;
    referee.ResumeState = 4;
    referee.StateAux = 3;
    MatchPlayer[kLinesmanA].State = 5;
    MatchPlayer[kLinesmanB].State = 5;
    m.MatchPhase = kPhaseEndOfPeriod;
    m.BallInHands = 0;
    m.CameraFigure = kBallFigure;
    m.PhaseSteps = 0;
    m.BallOutState = 0;
    m.KeeperHolding = 0;
    // This must come before CelebrateTheLead, which overwrites the state of those who clap.
    for (int16_t k = 0; k < kPlayerFigures; ++k) SetPlayerState(k, kStateWalkToTunnel);
    m.ReplayHold = 0;
    // Only after periods 1 and 3, the ends of normal and extra time.
    if (m.Period == 1 || m.Period == 3) CelebrateTheLead();
    m.Chaser = {kNoChaser, kNoChaser};
    m.ClockRunning = 0;
    m.RefereeSignalSteps = kSignalSteps;
    m.RefereeSignal = m.Period == 0 || m.Period == 2 ? kSignalHalfTime : kSignalFullTime;
}

// Call it after the kick has set the velocity, because the sign of BallVelY decides whether the
// ball goes forward. A square or backward ball leaves no marks.
void MarkOffsidePlayers(int16_t kicker) {
    const MatchStateRecord& m = MatchState;
    if (m.MatchPhase != kPhaseOpenPlay || m.OffsideActive == 0) return;
    const int side = m.CurrentTeam & 1;
    const bool forward = AttacksHighY(side) ? m.BallVelY > 0 : m.BallVelY < 0;
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto figure = static_cast<int16_t>(FigureOf(side, index));
        if (figure == kicker || IsGoalkeeper(figure)) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        // Cleared before the tests, so that a mark from an earlier kick does not outlive this one.
        f.OffsideMark = 0;
        if (!OnPitch(figure) || !forward || !BeyondLines(f, side)) continue;
        f.OffsideMark = 1;
        // A timer already running is kept, not restarted by another pass.
        if (f.OffsideTimer == 0)
            f.OffsideTimer = static_cast<int16_t>(100 - FootFactor(figure, f.Intelligence));
    }
}

void CheckOffside(int16_t figure) {
    MatchStateRecord& m = MatchState;
    if (m.MatchPhase != kPhaseOpenPlay || m.OffsideActive == 0) return;
    const int side = m.CurrentTeam & 1;
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    // No offside in his own half or with the ball on the halfway line.
    if (BallInOwnHalfOf(side) || MatchPlayer[kBallFigure].Y == PitchGeometry.HalfwayY) return;
    if (f.OffsideMark == 0 || !OnPitch(figure) || !BeyondLines(f, side)) return;
    const int distance = f.Y - m.OffsideLine[static_cast<size_t>(1 - side)];
    // Signed, since the sides attack opposite ways. 47 units off the line is a close call; 48 is
    // always given.
    if (distance > -kCloseCall && distance < kCloseCall) {
        const int draw = GameRandom() % 100;
        // The draw is 0 to 99: with an accuracy of 80, the 19 draws from 81 up let it pass.
        if (draw > m.LinesmanAccuracy) return;
    }
    m.OffsideSpotX = MatchPlayer[kBallFigure].X;
    m.OffsideSpotY = MatchPlayer[kBallFigure].Y;
    m.OffsideSide = static_cast<uint8_t>(side);
    // Keeps the clock going for two seconds, as the phase set below is no longer open play.
    m.ClockGrace = kOffsideGrace;
    m.PhaseSteps = 0;
    m.MatchPhase = kPhaseOffside;
    // The linesman is picked by the half of the pitch the player stands in.
    if (f.Y > PitchGeometry.HalfwayY)
        MatchPlayer[kLinesmanA].State = 10;
    else
        MatchPlayer[kLinesmanB].State = 11;
}

void ClearOffsideMarks() {
    for (int k = 0; k < kPlayerFigures; ++k) {
        MatchPlayer[static_cast<size_t>(k)].OffsideMark = 0;
        MatchPlayer[static_cast<size_t>(k)].OffsideTimer = 0;
    }
}

uint8_t MatchClockMinute() {
    const MatchStateRecord& m = MatchState;
    if (m.Period >= kShootOutPeriod) return static_cast<uint8_t>(m.ExtraTimePlayed != 0 ? 120 : 90);
    const uint32_t length = kClockLength[m.Period];
    const uint32_t start = kClockStart[m.Period];
    // The product is taken in 64 bits so it cannot overflow, and a length of 0 gives no elapsed
    // time. In period 1, step 3000 of 9000 gives 45 * 3000 / 9000 = 15, shown as 45 + 15 + 1 = 61.
    const uint32_t elapsed =
        m.PeriodLength == 0
            ? 0
            : static_cast<uint32_t>(static_cast<uint64_t>(length) * m.PeriodClock / m.PeriodLength);
    const uint32_t minute = start + elapsed + 1;
    // At full length the sum would be 91 in period 1; the cap makes it 90.
    return static_cast<uint8_t>(minute < start + length ? minute : start + length);
}
