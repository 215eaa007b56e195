/*
 * Steps the match through its stoppages and restarts: RunMatchPhase looks up the current
 * MatchPhase in a table and runs one handler per call. Handlers share MatchState and hand over by
 * writing MatchPhase, which takes effect on the next call. PhaseSteps is the countdown most of
 * them use, where 0 means the phase has just been entered and the count must be loaded. When a
 * count ends, a typical restart stops the ball, resets the players' states, picks taker and
 * chasers, snaps the outfield into formation, puts the taker on the spot and then handles
 * substitutions. That order matters, because the later steps overwrite the earlier ones.
 */
#include "mq/sim/phases.h"

#include <algorithm>
#include <cstdio>

#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/formation.h"
#include "mq/sim/handlertable.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/setpieces.h"
#include "mq/sim/shootout.h"
#include "platform/debug.h"
#include "platform/random.h"

namespace {

constexpr const char* kModule = "mq\\phases";

constexpr int16_t kRestartWait = 90;
constexpr int16_t kRefereeSignals = 6;
constexpr int16_t kMarkerFrame = 12;
// SettleAll resets figures in states up to and including this one and waits for most of those
// above it. The celebration picks team-mates strictly below it.
constexpr int16_t kLastFreeState = 15;
constexpr int16_t kMaxSubstitutions = 3;
// Counted in steps of the foul phase: after this many the free kick goes ahead even if SettleAll
// still reports busy players.
constexpr int16_t kSettleWaitLimit = 5000;
constexpr int16_t kCentreKickWaitLimit = 1000;
// The longest AfterGoalPhase stays on a replay hold that nothing else has cleared, counted in its
// own steps.
constexpr int16_t kReplayHoldFrames = 500;
constexpr int16_t kBeyondHalfway = 20;
constexpr int16_t kHalfStep = 32;
constexpr int16_t kDirectFreeKickYards = 38;
constexpr int16_t kPenaltyTakerBack = 10;
constexpr int16_t kThrowInMarker = 160;
constexpr int16_t kCentreKickAfterGoalSteps = 100;

// No range check is made: a figure of -1 would become a huge index through the cast. Values that
// can mean nobody, such as LastToucher or ShotFrom, are tested before they get here.
MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t Yards(int n) {
    return static_cast<int16_t>(n * PitchGeometry.Yard);
}

void EmptyPhase() {}

// Two offsets of 0 to 59. The draws are separate statements so that the first random number goes
// to entry 0 and the second to entry 1 whatever the compiler; merging them into one expression
// could swap them and change a repeated random sequence.
void DrawJitter() {
    const int a = GameRandom() % 60;
    MatchState.ShapeJitter[0] = static_cast<int16_t>(a);
    const int b = GameRandom() % 60;
    MatchState.ShapeJitter[1] = static_cast<int16_t>(b);
}

// The referee's signal: his state 6, then the state to resume and the signal's kind.
void RefereeSignals(int16_t resume, int16_t aux) {
    SetPlayerState(kReferee, kRefereeSignals);
    Fig(kReferee).ResumeState = resume;
    Fig(kReferee).StateAux = aux;
}

// The height is held in two fields, and both are cleared together so that they agree.
void StopBallOnGround() {
    StopBall();
    MatchState.BallHeight = 0;
    MatchState.BallHeight16 = 0;
}

// A figure's place is kept twice, in whole units and in fixed point. Writing only one pair would
// leave the two disagreeing, so code that moves a figure at once goes through here.
void PutOn(int16_t figure, int16_t x, int16_t y) {
    MatchPlayerRecord& f = Fig(figure);
    f.X = x;
    f.Y = y;
    f.X16 = x * kFixedOne;
    f.Y16 = y * kFixedOne;
}

// The side's taker on the spot with the ball, the camera on the ball and the others in their formation.
void TakerOnTheSpot(int side, int16_t taker, int16_t x, int16_t y) {
    MatchState.CameraFigure = kBallFigure;
    MatchState.Possession = static_cast<uint8_t>(side);
    // The reset moves the taker to his formation place like the other outfield players, so he is
    // put on the spot only afterwards. Swapping the two would leave him away from the ball.
    mq::ResetToFormation();
    PutOn(taker, x, y);
}

// The marker figure and the stored restart target are set to the same point, so either can be read
// for where the ball is meant to go.
void MarkRestart(int16_t x, int16_t y) {
    PutOn(kMarkerFigure, x, y);
    MatchState.RestartTargetX = x;
    MatchState.RestartTargetY = y;
}

void KeepersReady() {
    for (int side = 0; side < 2; ++side)
        if (GoalkeeperOnPitch(side)) SetPlayerState(GoalkeeperOf(side), kStateKeeperReady);
}

void ChaseWith(int side, int16_t figure) {
    MatchState.Chaser[static_cast<size_t>(side)] = figure;
}

// Returns the head of the side's stored ranking as it stands; nothing is recomputed or checked
// here.
int16_t Nearest(int side) {
    return MatchState.TeamSlots[static_cast<size_t>(side)][0];
}

// A side with nobody in goal: the keeper's restart (a goal kick, his ball) goes to its outfield player
// whose place is nearest the spot, who plays it from the ground as the keeper takes a goal kick and
// runs back to his place after his kick. A side with nobody on the pitch at all plays on from the ball
// there.
void StandInForTheKeeper(int side) {
    MatchStateRecord& m = MatchState;
    m.KeeperHolding = 0; // the keeper who held it has gone
    // The places must already belong to this restart, so both callers run ResetToFormation first,
    // and GoalKickSpotX and GoalKickSpotY must hold the final spot because the distance is taken
    // from them. A negative answer means the side has nobody to send.
    const int16_t taker = NearestPlaceOf(side, m.GoalKickSpotX, m.GoalKickSpotY);
    if (taker >= 0) {
        SetPlayerState(taker, kStateKeeperGoalKickPlace);
        Fig(taker).TouchCooldown = 0;
        return;
    }
    PutOn(kBallFigure, m.GoalKickSpotX, m.GoalKickSpotY);
    StopBallOnGround();
    m.MatchPhase = kPhaseOpenPlay;
    m.PhaseSteps = 0;
}

// The restarts' wait: true on the frame the count ends.
bool RestartWaitOver(int16_t wait) {
    MatchStateRecord& m = MatchState;
    // With a wait of 90 the first call only stores 90 and the next 89 return false; the 91st
    // brings the count to 0 and returns true. The caller must change the phase on that call, since
    // a count left at 0 would start the whole wait again.
    if (m.PhaseSteps == 0) {
        m.PhaseSteps = wait;
        return false;
    }
    return --m.PhaseSteps == 0;
}

// The common start of a restart's set-up once the wait is over.
void BeginRestart(int16_t infoBar, int16_t nextPhase) {
    MatchStateRecord& m = MatchState;
    Presentation().InfoBar(infoBar, 0, 0);
    StopBallOnGround();
    RefereeSignals(1, 1);
    // -1 stands for nobody, because 0 is a real figure number.
    m.ThrowReceiver = -1;
    m.MatchPhase = nextPhase;
    m.PhaseSteps = 0;
    ClearOffsideMarks();
}

// Side defending the goal at the far end (larger Y) in this period.
int BottomDefender() {
    // Sides are numbered 0 and 1, so XOR with 1 gives the other side here and throughout.
    // OpeningSide itself defends the goal at the smaller Y.
    return MatchState.OpeningSide ^ 1;
}

// These states lie above kLastFreeState, yet SettleAll must not wait for them: a player leaving
// the pitch or held in place would otherwise keep a restart from starting.
bool IsFreeOrHeld(int16_t state) {
    return state == kStateWalkToTunnel || state == kStateLeavePitch || state == kStateHold38 ||
           state == kStateHold39;
}

// The menus of the sides that asked for changes: a human side's opens, a computer side's request is
// dropped (only a manager can answer the menu).
void OpenPendingChanges() {
    MatchStateRecord& m = MatchState;
    for (int16_t side = 0; side < 2; ++side) {
        const auto s = static_cast<size_t>(side);
        if (m.ChangeRequest[s] == 0) continue;
        m.ChangeRequest[s] = 0;
        if (!SideIsHuman(side)) continue;
        Presentation().OpenTeamChangesAtStoppage(side);
        ++m.ChangesWindow[s];
    }
}

// Tiredness grows by 0 to 9 and is capped at 127, the most an int8_t holds. Injury time grows by 0
// to 29 up to 60, and the new total picks the kind: 25 with a draw of 10 becomes 35, which is row
// 3, and column 2 of that row gives kind 34.
void SettleInjury(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    const int fatigue = GameRandom() % 10;
    f.Fatigue = static_cast<int8_t>(std::min(f.Fatigue + fatigue, 127));
    const int extra = GameRandom() % 30;
    f.Stats.InjuryTime = static_cast<int16_t>(std::min(f.Stats.InjuryTime + extra, 60));
    const int column = GameRandom() % 5;
    f.Injury = InjuryKinds(f.Stats.InjuryTime, column);
}

void CarryOff(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    f.X = f.Y = 0;
    f.X16 = f.Y16 = 0;
    f.State = 0;
    f.OffPitch = 1;
}

// The fouled player's injury at the end of the foul's wait; true when it was dealt with this frame.
bool InjuryAtFoul() {
    MatchStateRecord& m = MatchState;
    const int16_t fouled = m.FouledFig;
    if (fouled < 0 || fouled >= kPlayerFigures || !OnPitch(fouled) || Fig(fouled).Injury == 0) return false;
    // Sets up one more pass through the foul phase. On the next step the count runs out again,
    // this test finds no injury left to handle, and the free kick is chosen with the changed
    // line-up.
    m.PhaseSteps = 1;
    const int side = SideOf(fouled);
    const auto s = static_cast<size_t>(side);
    if (SideIsHuman(side)) {
        CarryOff(fouled);
        Presentation().ActivateHighLight(HL_INJURY, 200);
        // Carried off he is injured whatever the substitutions; only the request needs one left.
        if (m.SubstitutionsMade[s] < kMaxSubstitutions) m.ChangeRequest[s] = 1;
        SettleInjury(fouled);
    } else if (m.SubstitutionsMade[s] < kMaxSubstitutions && m.ChangesWindow[s] == 0) {
        // With nobody on the bench for him he plays on.
        const int16_t in = mq::PickSubstitute(static_cast<int16_t>(side), fouled);
        SettleInjury(fouled);
        if (in >= 0) {
            SubstituteFigure(static_cast<int16_t>(side), static_cast<int16_t>(SquadIndexOf(in)),
                             static_cast<int16_t>(SquadIndexOf(fouled)));
            Presentation().InfoBar(INFOBAR_SUBSTITUTION, in, fouled);
        }
        m.ChangesWindow[s] = 0;
    }
    OpenPendingChanges();
    // Clearing the marks of those still on the pitch keeps the same injury from being handled
    // twice. It also wipes the kind SettleInjury has just given a computer side's player who had
    // no replacement, so he carries on unhurt.
    for (int16_t k = 0; k < kPlayerFigures; ++k)
        if (OnPitch(k)) Fig(k).Injury = 0;
    return true;
}

// The scorer of a goal for the side, and whether it is an own goal.
struct Scorer {
    int16_t figure = -1;
    bool own = false;
};

// The side is the one that scored. A last touch by an outfield opponent is an own goal. If the
// opposing keeper touched it last, or nobody valid did, the goal goes to the scoring side's own
// last toucher: a shot the keeper gets a hand to still counts for the striker. That entry may
// itself be no valid figure, so the caller checks the result.
Scorer FindScorer(int side) {
    const MatchStateRecord& m = MatchState;
    const int other = side ^ 1;
    const int16_t last = m.LastToucher;
    if (last >= 0 && last < kPlayerFigures && SideOf(last) == other && !IsGoalkeeper(last))
        return {last, true};
    if (last == GoalkeeperOf(other) || last < 0 || last >= kPlayerFigures)
        return {m.LastTeamToucher[static_cast<size_t>(side)], false};
    return {last, false};
}

// Must run after the goal is counted, since the lead decides how many join in. Behind even now,
// the player celebrates alone; level or one ahead, the available team-mates join; further ahead,
// each joins by chance.
void Celebrate(int side) {
    MatchStateRecord& m = MatchState;
    const int16_t c = m.LastTeamToucher[static_cast<size_t>(side)];
    if (c < 0 || c >= kPlayerFigures || c == GoalkeeperOf(side)) {
        // With nobody fit to celebrate, the hold CreditGoal has just set is cancelled, so the
        // phase after the goal does not wait for it.
        m.ReplayHold = 0;
        return;
    }
    const int lead = m.Goals[static_cast<size_t>(side)] - m.Goals[static_cast<size_t>(side ^ 1)];
    SetPlayerState(c, kStateCelebrate);
    if (lead < 0) return;
    if (lead <= 1) {
        // The celebration's kind runs from 1 to 6 with Spirit: 0 gives 1, 50 gives 50 / 18 + 1 =
        // 3, and 90 or more gives 6.
        Fig(c).StateAux = static_cast<int16_t>(std::min(Fig(c).Spirit / 18 + 1, 6));
        for (int index = 0; index < kSquadFigures; ++index) {
            const auto k = static_cast<int16_t>(FigureOf(side, index));
            if (k != c && OnPitch(k) && Fig(k).State < kLastFreeState)
                SetPlayerState(k, kStateJoinCelebration);
        }
        return;
    }
    for (int index = 0; index < kSquadFigures; ++index) {
        const auto k = static_cast<int16_t>(FigureOf(side, index));
        if (k == c) continue;
        // A lead of 4 gives each team-mate one chance in four. The lead is at least 2 here, so the
        // modulo never divides by zero. The number is drawn before the man is checked, so the
        // count of random draws does not depend on who is on the pitch.
        const int draw = GameRandom() % lead;
        if (draw == 0 && OnPitch(k) && Fig(k).State < kLastFreeState)
            SetPlayerState(k, kStateJoinCelebration);
    }
}

void CreditGoal() {
    MatchStateRecord& m = MatchState;
    // The end the ball lies at tells whose goal it went into, so this must run before the ball is
    // moved. With OpeningSide 0 a ball at small Y is in side 0's goal and side 1 is credited.
    const bool ballLow = MatchPlayer[kBallFigure].Y < PitchGeometry.HalfwayY;
    const bool inTeamAGoal =
        m.OpeningSide == 0 ? ballLow : MatchPlayer[kBallFigure].Y > PitchGeometry.HalfwayY;
    const int side = inTeamAGoal ? 1 : 0;
    const auto s = static_cast<size_t>(side);
    m.Goals[s] = static_cast<int16_t>(m.Goals[s] + 1);
    // Against the man in the other side's goal, as the quiet match counts it; an empty goal, nobody.
    if (GoalkeeperOnPitch(side ^ 1)) ++Fig(GoalkeeperOf(side ^ 1)).Stats.GoalsConceded;
    const Scorer scorer = FindScorer(side);
    const PresentationTable& view = Presentation();
    if (scorer.figure >= 0 && scorer.figure < kPlayerFigures) {
        MatchPlayerRecord& f = Fig(scorer.figure);
        if (scorer.own) {
            ++f.Stats.OwnGoals;
            view.InfoBar(INFOBAR_OWNGOAL, scorer.figure, 0);
        } else {
            ++f.Stats.Goals;
            view.InfoBar(INFOBAR_GOAL, scorer.figure, 0);
        }
        m.CelebrationFigure = scorer.figure;
        // How the scorer struck it, when nobody but the defending keeper touched it since.
        uint8_t kind = m.StrikeKind != 0 ? m.StrikeKind : uint8_t{kGoalShot};
        if (scorer.own) kind = kGoalOwnGoal;
        RecordMatchGoal(scorer.figure, kind);
    }
    // The shot is counted once and then forgotten, so a later goal cannot credit the same shot
    // again. It counts as on target even when the goal is recorded as an own goal.
    if (m.ShotFrom >= 0 && m.ShotFrom < kPlayerFigures) {
        ++Fig(m.ShotFrom).Stats.ShotsOnTarget;
        m.ShotFrom = -1;
    }
    // The scorer's own shot leaves him the recent kicker: he assists nobody, himself least.
    const int16_t kicker = m.RecentKicker;
    if (kicker >= 0 && kicker < kPlayerFigures && SideOf(kicker) == side && kicker != scorer.figure) {
        ++Fig(kicker).Stats.Assists;
        ++Fig(kicker).Stats.KeyPasses;
    }
    if (scorer.own) return;
    // Set before Celebrate, which may clear it again. An own goal has already returned, so it
    // brings neither hold nor celebration.
    m.ReplayHold = 1;
    m.ReplayHoldDelay = 20;
    Celebrate(side);
}

// The row comes from the injury time in tens and the column from a random draw. Shorter rows are
// filled up with -1, which is handed back like any other entry.
constexpr std::array<std::array<int8_t, 5>, 7> kInjuryKinds = {{
    {26, 27, 28, 19, 17},
    {8, 9, 10, 11, -1},
    {20, 18, 12, 13, -1},
    {21, 33, 34, 23, 35},
    {16, 30, 31, 22, -1},
    {15, 32, 24, 29, -1},
    {25, 36, 14, -1, -1},
}};

void BallOutStateClear() {
    MatchState.BallOutState = 0;
}

void IndirectFreeKickPhase() {
    MatchState.KeeperHolding = 0;
    MatchState.BallOutState = 0;
}

// The goalkeepers watch the middle of the goal line nearer the ball.
void DirectFreeKickPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    m.BallAheadX2 = g.CentreX;
    // Also the handler for the penalty phase. The point is worked out afresh on each step from the
    // ball's present half, so it follows if the ball crosses halfway.
    m.BallAheadY2 = MatchPlayer[kBallFigure].Y < g.HalfwayY ? g.GoalLineTopY : g.GoalLineBottomY;
    m.BallOutState = 0;
    m.KeeperHolding = 0;
}

// One outfield figure a frame whose target lies in the other half while he stands beyond halfway is
// sent back; true when one was.
bool SendBackOneFromTheOtherHalf() {
    const MatchStateRecord& m = MatchState;
    const int16_t halfway = PitchGeometry.HalfwayY;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        if (!OnPitch(k)) continue;
        MatchPlayerRecord& f = Fig(k);
        // True for the side defending the smaller Y, since both tests agree exactly when the
        // figure's side is OpeningSide. For that side the other half lies above halfway, for the
        // opponents below it.
        const bool low = (SideOf(k) == 0) == (m.OpeningSide == 0);
        const bool targetAcross = low ? f.FormationY > halfway : f.FormationY < halfway;
        const bool standsAcross = low ? f.Y > halfway + kBeyondHalfway : f.Y < halfway - kBeyondHalfway;
        if (!targetAcross || !standsAcross) continue;
        SetPlayerState(k, kStateRunToFormationSpot);
        // The target moves back only 32 units a call, so one lying 70 units across needs three
        // calls: 38, then 6, then 26 inside his own half. The count of 1 below has the centre
        // kick's set-up look again on the next step.
        f.FormationY = static_cast<int16_t>(f.FormationY + (low ? -kHalfStep : kHalfStep));
        MatchState.PhaseSteps = 1;
        return true;
    }
    return false;
}

void PlaceOfficialsForCentreKick() {
    const PitchGeometryRecord& g = PitchGeometry;
    PutOn(kReferee, static_cast<int16_t>(g.CentreX - Yards(15)),
          static_cast<int16_t>(g.HalfwayY - Yards(15)));
    PutOn(kLinesmanA, static_cast<int16_t>(g.TouchLineLeftX - 32), g.HalfwayY);
    PutOn(kLinesmanB, static_cast<int16_t>(g.TouchLineRightX + 32), g.HalfwayY);
}

void AllOnTargets() {
    for (int16_t k = 0; k < kPlayerFigures; ++k)
        if (OnPitch(k)) PutOn(k, Fig(k).FormationX, Fig(k).FormationY);
}

// Built at compile time so that the static_assert below can stop the build when a phase has no
// handler. A new phase needs a slot here as well as its number.
constexpr std::array<HandlerSlot<MatchPhaseHandler>, kMatchPhases> MakePhaseTable() {
    std::array<HandlerSlot<MatchPhaseHandler>, kMatchPhases> table{};
    for (int16_t p : {0, 15, 16, 21, 26}) table[static_cast<size_t>(p)] = &EmptyPhase;
    table[kPhaseFoul] = &FoulPhase;
    table[kPhaseOffside] = &OffsidePhase;
    table[kPhaseThrowIn] = &ThrowInPhase;
    table[kPhaseGoalKick] = &GoalKickPhase;
    table[kPhaseCorner] = &CornerPhase;
    table[kPhaseThrowInTaken] = &BallOutStateClear;
    table[kPhaseGoalKickTaken] = &BallOutStateClear;
    table[kPhaseCornerTaken] = &BallOutStateClear;
    table[kPhaseGoal] = &GoalPhase;
    table[kPhaseAwaitCentreKick] = &JitterPhase;
    table[kPhaseCentreKickReady] = &CentreKickReady;
    table[kPhaseKeeperHolds] = &KeeperHoldPhase;
    table[kPhaseKeeperRelease] = &JitterPhase;
    table[kPhaseEndOfPeriod] = &PeriodEndPhase;
    table[kPhaseIndirectFreeKick] = &IndirectFreeKickPhase;
    table[kPhaseDirectFreeKick] = &DirectFreeKickPhase;
    table[kPhasePenaltyKick] = &DirectFreeKickPhase;
    table[kPhaseShootOut] = &ShootOutPhase;
    table[kPhaseWaitReferee] = &WaitRefereePhase;
    table[kPhaseBackPass] = &BackPassPhase;
    table[kPhaseBackPassTaken] = &BallOutStateClear;
    table[kPhasePeriodStart] = &CentreKickSetUp;
    table[kPhaseCentreKickAfterGoal] = &CentreKickSetUp;
    table[kPhaseAfterGoal] = &AfterGoalPhase;
    table[kPhaseCentreKickWalk] = &JitterPhase;
    return table;
}

static_assert(EverySlotFilled(MakePhaseTable()), "a match phase without its handler");

} // namespace

const std::array<MatchPhaseHandler, kMatchPhases> PhaseTable = HandlersOf(MakePhaseTable());

void RunMatchPhase() {
    // The phase is read once, so a handler that changes MatchPhase does not bring on the next
    // handler within the same call. A number outside the table stops the program with a message
    // before it can be used as an index.
    const int16_t phase = MatchState.MatchPhase;
    if (phase < 0 || phase >= kMatchPhases) {
        char message[48];
        std::snprintf(message, sizeof message, "phase %d out of range", phase);
        ABORT(kModule, message);
    }
    // A stoppage ends the last strike: a restart kicked straight in is not typed by the strike before it.
    if (phase != kPhaseOpenPlay && phase != kPhaseGoal) MatchState.StrikeKind = 0;
    PhaseTable[static_cast<size_t>(phase)]();
}

// Works out the shape first and then moves the outfield players on the pitch straight to their
// places, since the loop reads the targets. Goalkeepers are left where they are. Anyone who needs
// another spot must be placed after this call.
void mq::ResetToFormation() {
    ChooseShapeZones();
    FormationTargets();
    MarkingUpdate();
    OffsideReturn();
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        if (IsGoalkeeper(k) || !OnPitch(k)) continue;
        PutOn(k, Fig(k).FormationX, Fig(k).FormationY);
    }
}

// Returns how many outfield players are still in the middle of something that must finish. Figures
// in a free state lose the ball and are sent to their places; those in higher states are left
// alone, and goalkeepers among them are not counted. Callers repeat it step by step until it gives
// 0.
int16_t SettleAll() {
    int16_t busy = 0;
    for (int16_t k = 0; k < kPlayerFigures; ++k) {
        MatchPlayerRecord& f = Fig(k);
        const bool keeper = IsGoalkeeper(k);
        if (f.State <= kLastFreeState) {
            f.HasBall = 0;
            SetPlayerState(k, keeper ? kStateKeeperReady : kStateRunToFormationSpot);
        } else if (!keeper && OnPitch(k) && !IsFreeOrHeld(f.State)) {
            ++busy;
        }
    }
    MatchState.Chaser = {kNoChaser, kNoChaser};
    return busy;
}

// Unlike SettleAll this interrupts whatever a figure is doing and waits for nobody. It also
// empties both chaser entries, so chasers and takers have to be set after it.
void AllToIdle() {
    for (int16_t k = 0; k < kPlayerFigures; ++k)
        SetPlayerState(k, IsGoalkeeper(k) ? kStateKeeperReady : kStateRunToFormationSpot);
    MatchState.Chaser = {kNoChaser, kNoChaser};
}

// Goalkeepers get the state too, so a caller that wants them in goal calls KeepersReady next. The
// chasers are not touched.
void AllToState(int16_t state) {
    for (int16_t k = 0; k < kPlayerFigures; ++k) SetPlayerState(k, state);
}

void StoppageChanges() {
    MatchStateRecord& m = MatchState;
    for (int16_t side = 0; side < 2; ++side) {
        if (SideIsHuman(side)) continue;
        ChooseSubstitution(side);
        // -1 means no change is wanted. Only computer sides reach this line; human sides get their
        // menu from the call after the loop.
        if (m.SubRequest[static_cast<size_t>(side)] != -1) MakeAISubstitution(side);
    }
    // A computer side's request left by an injured player nobody could replace is dropped here.
    OpenPendingChanges();
}

// Sends a thrower's team-mate 12 to 23 yards infield and his opponent 2 yards further in. Along
// the line the spot starts 12 yards nearer the closer goal line, but not beyond it, and moves 0 to
// 23 yards back towards midfield. With draws of 5 and 20 on the left in the upper half, the mate
// goes 17 yards in and 8 yards down the pitch from the throw, the opponent 19 yards in.
void PlaceThrowInPair(int16_t opponent, int16_t mate) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const bool left = m.ThrowInX < g.CentreX;
    const int across = GameRandom() % 12;
    const int x = m.ThrowInX + (left ? 1 : -1) * Yards(12 + across);
    int y = 0;
    if (m.ThrowInY < g.HalfwayY) {
        const int y0 = std::max<int>(m.ThrowInY - Yards(12), g.GoalLineTopY);
        const int along = GameRandom() % 24;
        y = y0 + Yards(along);
    } else {
        const int y0 = std::min<int>(m.ThrowInY + Yards(12), g.GoalLineBottomY);
        const int along = GameRandom() % 24;
        y = y0 - Yards(along);
    }
    MatchPlayerRecord& mf = Fig(mate);
    MatchPlayerRecord& of = Fig(opponent);
    mf.MoveX = static_cast<int16_t>(x);
    mf.MoveY = static_cast<int16_t>(y);
    of.MoveX = static_cast<int16_t>(x + (left ? 1 : -1) * Yards(2));
    of.MoveY = static_cast<int16_t>(y);
    SetPlayerState(mate, kStateMoveToSetPieceSpot);
    SetPlayerState(opponent, kStateMoveToSetPieceSpot);
}

void ThrowInPhase() {
    MatchStateRecord& m = MatchState;
    if (!RestartWaitOver(kRestartWait)) return;
    BeginRestart(INFOBAR_THROWIN, kPhaseThrowInTaken);
    AllToState(kStateRunToFormationSpot);
    KeepersReady();
    // Figures below kSquadFigures belong to side 0, so the throw goes to the side that did not
    // touch the ball last.
    const int side = m.OutToucher >= kSquadFigures ? 0 : 1;
    const int other = side ^ 1;
    const auto& mine = m.TeamSlots[static_cast<size_t>(side)];
    const auto& theirs = m.TeamSlots[static_cast<size_t>(other)];
    const int16_t thrower = mine[0];
    SetPlayerState(thrower, kStateWalkToThrowInSpot);
    ChaseWith(other, theirs[0]);
    ChaseWith(side, thrower);
    // The thrower is the first of his side's list, so the opponents' first three are paired with
    // his side's second to fourth.
    for (int k = 0; k < 3; ++k)
        PlaceThrowInPair(theirs[static_cast<size_t>(k)], mine[static_cast<size_t>(k + 1)]);
    const PitchGeometryRecord& g = PitchGeometry;
    MarkRestart(static_cast<int16_t>(m.ThrowInX < g.CentreX ? m.ThrowInX + kThrowInMarker
                                                            : m.ThrowInX - kThrowInMarker),
                m.ThrowInY);
    TakerOnTheSpot(side, thrower, m.ThrowInX, m.ThrowInY);
    StoppageChanges();
}

void GoalKickPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    // Drawn before the wait is tested, so the offsets change on each step of the wait and the
    // restart uses the latest pair.
    DrawJitter();
    if (!RestartWaitOver(kRestartWait)) return;
    m.RefereeSignal = 14;
    m.RefereeSignalSteps = 180;
    BeginRestart(INFOBAR_GOALKICK, kPhaseGoalKickTaken);
    AllToIdle();
    // The incoming spot only tells which end and which side of the pitch the ball went out. It is
    // read here before being replaced by a corner of the goal area: out to the left of the centre
    // gives GoalAreaLeftX.
    const bool bottom = m.GoalKickSpotY > g.HalfwayY;
    int16_t targetY = 0;
    if (bottom) {
        m.GoalKickSpotY = g.GoalAreaBottomY;
        targetY = static_cast<int16_t>(g.GoalAreaBottomY - Yards(70));
    } else {
        m.GoalKickSpotY = g.GoalAreaTopY;
        targetY = static_cast<int16_t>(g.GoalAreaTopY + Yards(70));
    }
    const int defending = bottom ? BottomDefender() : m.OpeningSide;
    const int attacking = defending ^ 1;
    const bool inGoal = GoalkeeperOnPitch(defending);
    if (inGoal) {
        SetPlayerState(GoalkeeperOf(defending), kStateKeeperGoalKickPlace);
        Fig(GoalkeeperOf(defending)).TouchCooldown = 0;
    }
    const int16_t chaser = Nearest(attacking);
    SetPlayerState(chaser, kStateOpenPlay);
    ChaseWith(attacking, chaser);
    m.GoalKickSpotX = m.GoalKickSpotX < g.CentreX ? g.GoalAreaLeftX : g.GoalAreaRightX;
    MarkRestart(m.GoalKickSpotX, targetY);
    mq::ResetToFormation();
    // Chosen from the places the restart's shape has just given.
    if (!inGoal) StandInForTheKeeper(defending);
    StoppageChanges();
    Fig(kMarkerFigure).Frame = kMarkerFrame;
}

void CornerPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    if (!RestartWaitOver(kRestartWait)) return;
    Presentation().PlayMatchSound(SFX_APPLAUSE);
    BeginRestart(INFOBAR_CORNER, kPhaseCornerTaken);
    AllToIdle();
    const bool bottom = m.CornerSpotY > g.HalfwayY;
    int16_t targetY = 0;
    if (bottom) {
        // The ball is set 4 units inside the goal line, and further down 4 units inside the
        // touchline, so that it starts in play.
        m.CornerSpotY = static_cast<int16_t>(g.GoalLineBottomY - 4);
        targetY = g.GoalAreaBottomY;
    } else {
        m.CornerSpotY = static_cast<int16_t>(g.GoalLineTopY + 4);
        targetY = g.GoalAreaTopY;
    }
    const int defending = bottom ? BottomDefender() : m.OpeningSide;
    const int attacking = defending ^ 1;
    int16_t taker = m.CornerTakerFig[static_cast<size_t>(attacking)];
    // The appointed taker is used only while he is a valid figure on the pitch; otherwise the
    // first of the side's ranking steps in.
    if (taker < 0 || taker >= kPlayerFigures || !OnPitch(taker)) taker = Nearest(attacking);
    SetPlayerState(taker, kStateWalkToCornerSpot);
    Fig(taker).TouchCooldown = 0;
    ChaseWith(attacking, taker);
    const int16_t chaser = Nearest(defending);
    SetPlayerState(chaser, kStateOpenPlay);
    ChaseWith(defending, chaser);
    MarkRestart(g.CentreX, targetY);
    m.CornerSpotX =
        static_cast<int16_t>(m.CornerSpotX < g.CentreX ? g.TouchLineLeftX + 4 : g.TouchLineRightX - 4);
    TakerOnTheSpot(attacking, taker, m.CornerSpotX, m.CornerSpotY);
    // Only requests already made are dealt with: computer sides do not choose a substitution at a
    // corner, as they do at a throw-in or goal kick.
    OpenPendingChanges();
}

void KeeperHoldPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const bool bottom = m.GoalKickSpotY > g.HalfwayY;
    // Written on each step, before the wait is tested, so CurrentTeam names the holding keeper's
    // side during the wait as well.
    m.CurrentTeam = static_cast<uint8_t>(bottom ? BottomDefender() : m.OpeningSide);
    if (!RestartWaitOver(kRestartWait)) return;
    m.ThrowReceiver = -1;
    StopBallOnGround();
    m.MatchPhase = kPhaseKeeperRelease;
    AllToIdle();
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    MarkRestart(ball.X, static_cast<int16_t>(bottom ? ball.Y - Yards(70) : ball.Y + Yards(70)));
    // The plain marker: the keeper's choice of a target starts afresh, also after his last throw.
    Fig(kMarkerFigure).Frame = kMarkerFrame;
    const int side = m.CurrentTeam;
    const bool inGoal = GoalkeeperOnPitch(side);
    if (inGoal) SetPlayerState(GoalkeeperOf(side), kStateKeeperDistribute);
    const int other = side ^ 1;
    const int16_t chaser = Nearest(other);
    SetPlayerState(chaser, kStateOpenPlay);
    ChaseWith(other, chaser);
    m.CameraFigure = kBallFigure;
    mq::ResetToFormation();
    // Nobody may handle it: the stand-in plays it from the ground where the keeper held it.
    if (!inGoal) StandInForTheKeeper(side);
}

void JitterPhase() {
    DrawJitter();
    MatchState.BallOutState = 0;
}

namespace {

bool NoOutfieldOnPitch(int side) {
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        if (!IsGoalkeeper(figure) && OnPitch(figure)) return false;
    }
    return true;
}

// A centre kick nobody can take (the side has no outfield player left, or its taker never comes
// free): play starts from the ball on the centre spot, the kicking side's possession, with the
// nearest of each side chasing it. A partner waiting at his place plays on: left in his state he
// called the kick again.
void KickOffWithoutTaker() {
    MatchStateRecord& m = MatchState;
    RefereeSignals(1, 2);
    ClearOffsideMarks();
    BallToCentreSpot();
    m.Possession = m.CentreKickSide;
    const int16_t partner = m.CentrePartner;
    // The partner is released before his entry is cleared below, as it is the only record here of
    // who he was.
    if (partner >= 0 && OnPitch(partner) && Fig(partner).State == kStateCentreKickPartner)
        SetPlayerState(partner, kStateOpenPlay);
    m.CentreTaker = -1;
    m.CentrePartner = -1;
    m.CentreKickWait = 0;
    m.MatchPhase = 0;
    m.PhaseSteps = 0;
    m.BallOutState = 0;
    ChaseWith(0, Nearest(0));
    ChaseWith(1, Nearest(1));
    ++m.ClockRunning;
}

// True when the kick has waited for its taker long enough, or can never have one.
bool CentreKickWaitOver() {
    MatchStateRecord& m = MatchState;
    // The counter moves only while the side still has an outfield player, since the first test
    // cuts the second short. It gives up on the 1000th unsuccessful try, and CentreKickWait must
    // go back to 0 once a taker is found.
    return NoOutfieldOnPitch(m.CentreKickSide) || ++m.CentreKickWait >= kCentreKickWaitLimit;
}

} // namespace

void CentreKickSetUp() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    DrawJitter();
    m.ThrowReceiver = -1; // nobody (figure 0 may play outfield)
    m.BallInHands = 0;
    m.KeeperHolding = 0;
    // Players still on the move are snapped to their targets rather than waited for. The count of
    // 1 is used up just below, so the set-up goes on within the same call and drops any longer
    // wait that was running.
    if (m.PlayersMoving != 0) {
        AllOnTargets();
        m.PlayersMoving = 0;
        m.PhaseSteps = 1;
        PlaceOfficialsForCentreKick();
    }
    if (m.PhaseSteps > 0) {
        if (--m.PhaseSteps > 0) return;
        DrawJitter();
    }
    if (m.PlayersMoving != 0) {
        m.PhaseSteps = 1;
        return;
    }
    if (SendBackOneFromTheOtherHalf()) return;
    // Set before the searches because NearestByFormation is given only a point and no side.
    m.CurrentTeam = m.CentreKickSide;
    const int16_t taker = NearestByFormation(g.CentreX, g.HalfwayY);
    if (taker < 0) {
        // Nobody of the side is free to take it yet.
        if (CentreKickWaitOver()) {
            KickOffWithoutTaker();
            return;
        }
        m.PhaseSteps = 1;
        return;
    }
    m.CentreKickWait = 0;
    // His state changes before the second search from the same point, so that he counts as engaged
    // when the partner is looked for.
    SetPlayerState(taker, kStateWalkOut);
    m.RefereeSignal = 1;
    m.RefereeSignalSteps = 300;
    m.CentreTaker = static_cast<int8_t>(taker);
    const int16_t partner = NearestByFormation(g.CentreX, g.HalfwayY);
    m.CentrePartner = static_cast<int8_t>(partner);
    // With no partner free the taker plays the ball on by himself once the kick is ready.
    if (partner >= 0) {
        SetPlayerState(partner, kStateCentreKickPartner);
        m.MatchPhase = kPhaseCentreKickWalk;
    } else {
        m.MatchPhase = kPhaseCentreKickReady;
        // CentreKickReady needs a count of 0 to begin with its announcement.
        m.PhaseSteps = 0;
    }
    m.Possession = m.CentreKickSide;
    mq::ResetToFormation();
    m.BallOutState = 0;
}

// PhaseSteps leads through three stages: at 0 the start is announced and 30 is loaded, then it
// counts down, and at the end the taker is sent to kick and -1 is stored. With -1 the handler only
// redraws the jitter, so the kick is not ordered twice.
void CentreKickReady() {
    MatchStateRecord& m = MatchState;
    DrawJitter();
    if (m.PlayersMoving != 0 || m.PhaseSteps < 0) return;
    if (m.PhaseSteps == 0) {
        Presentation().InfoBar(INFOBAR_STARTPLAY, 0, 0);
        m.PhaseSteps = 30;
        return;
    }
    if (--m.PhaseSteps > 0) return;
    const int16_t taker = m.CentreTaker;
    if (taker < 0 || !OnPitch(taker) || Fig(taker).State >= kStateResumeState) {
        if (CentreKickWaitOver()) {
            KickOffWithoutTaker();
            return;
        }
        // The taker is not free yet, so the test is repeated on the next step without a new
        // announcement or count of 30.
        m.PhaseSteps = 1;
        return;
    }
    m.CentreKickWait = 0;
    RefereeSignals(1, 2);
    ClearOffsideMarks();
    SetPlayerState(taker, kStateCentreKickTaker);
    Fig(taker).TouchCooldown = 0;
    m.PhaseSteps = -1;
}

// Waits in two stages: first while the replay is held, then until the goalkeepers on the pitch are
// ready. Only then is the ball taken back to the centre.
void AfterGoalPhase() {
    MatchStateRecord& m = MatchState;
    m.PhaseSteps = 0;
    if (m.ReplayHold != 0) {
        if (++m.AfterGoalSteps >= kReplayHoldFrames) {
            m.ReplayHold = 0;
            m.AfterGoalSteps = 0;
        }
        return;
    }
    // A side with nobody in goal has no keeper to wait for.
    for (int side = 0; side < 2; ++side)
        if (GoalkeeperOnPitch(side) && Fig(GoalkeeperOf(side)).State != kStateKeeperReady) return;
    // The side that conceded, from where the ball lies before it goes back to the centre.
    const bool ballLow = MatchPlayer[kBallFigure].Y < PitchGeometry.HalfwayY;
    AllToIdle();
    m.RefereeSignalSteps = 180;
    StopBallOnGround();
    m.MatchPhase = kPhaseAwaitCentreKick;
    ClearOffsideMarks();
    BallToCentreSpot();
    AllToIdle();
    // The conceding side kicks off. A ball at small Y lies in the goal OpeningSide defends, so
    // that side gets it.
    m.CentreKickSide = static_cast<uint8_t>(ballLow ? m.OpeningSide : m.OpeningSide ^ 1);
    if (GoalkeeperOnPitch(m.CentreKickSide)) {
        const int16_t keeper = GoalkeeperOf(m.CentreKickSide);
        SetPlayerState(keeper, kStateStartCentreKickPhase);
        Fig(keeper).TouchCooldown = 0;
    } else {
        // What the keeper's state would start at his next step.
        m.MatchPhase = kPhaseCentreKickAfterGoal;
        m.PhaseSteps = kCentreKickAfterGoalSteps;
    }
    StoppageChanges();
}

// Chooses kick, spot and taker for the side that was fouled. Inside the box it attacks, edges
// included, it is a penalty from the penalty spot. Elsewhere the kick is direct only within 38
// yards and at a suitable aim: with the goal 30 yards off, an aim of 100 gives a direct kick and
// one of 60 an indirect one. Outside the box the marker figure is moved as a side effect.
FreeKickAward ChooseFreeKick(int side) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    FreeKickAward award;
    const auto s = static_cast<size_t>(side);
    const bool attacksBottom = side == m.OpeningSide;
    const bool inBoxAcross = g.BoxLeftX <= m.SetPieceX && m.SetPieceX <= g.BoxRightX;
    const bool inBoxAlong = attacksBottom ? m.SetPieceY >= g.BoxBottomY : m.SetPieceY <= g.BoxTopY;
    const auto available = [](int16_t f) { return f >= 0 && f < kPlayerFigures && OnPitch(f); };
    if (inBoxAcross && inBoxAlong) {
        award.phase = kPhasePenaltyKick;
        award.spotX = g.CentreX;
        award.spotY = attacksBottom ? g.SpotBottomY : g.SpotTopY;
        award.taker = m.PenaltyTakerFig[s];
    } else {
        award.spotX = m.SetPieceX;
        award.spotY = m.SetPieceY;
        // The aim is measured from the marker on the spot, as the kick's own state will see it.
        PutOn(kMarkerFigure, m.SetPieceX, m.SetPieceY);
        const int d = AimAtGoal(kMarkerFigure, 1, static_cast<int16_t>(side));
        const bool angle = (d >= 0 && d <= 40) || (d >= 88 && d <= 148) || (d >= 206 && d <= 255);
        if (MatchState.GoalDistance <= Yards(kDirectFreeKickYards) && angle) {
            award.phase = kPhaseDirectFreeKick;
            award.taker = m.FreeKickTakerFig[s];
        } else {
            award.phase = kPhaseIndirectFreeKick;
            // The fouled player is passed over for an indirect kick; -1 leads into the search for
            // a replacement below.
            award.taker = m.TeamSlots[s][0] == m.FouledFig ? -1 : m.TeamSlots[s][0];
        }
    }
    if (!available(award.taker)) {
        // The fifth of the ranking is only the fallback, kept when none of the second to fourth
        // can take the kick. It has not been checked itself, which is why the taker is tested once
        // more afterwards.
        award.taker = m.TeamSlots[s][4];
        for (int k = 1; k <= 3; ++k) {
            if (available(m.TeamSlots[s][static_cast<size_t>(k)])) {
                award.taker = m.TeamSlots[s][static_cast<size_t>(k)];
                break;
            }
        }
    }
    // A side down to the player fouled (its keeper alone, say) has him take it: the kick waited for ever
    // for a taker off the pitch.
    if (!available(award.taker)) {
        const auto& ranked = m.TeamSlots[s];
        const auto on = std::find_if(ranked.begin(), ranked.end(), available);
        if (on != ranked.end()) award.taker = *on;
    }
    return award;
}

// Runs in order through the whistle and a count of 30, any pending referee action, the fouled
// player's injury, the wait for busy players and finally the free kick. Each delay leaves the
// count at 1, so the next step comes back to these tests instead of starting the foul over.
void FoulPhase() {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    if (m.PhaseSteps == 0) {
        m.PhaseSteps = 30;
        RefereeSignals(m.RefereeAction != 0 ? m.RefereeAction : 1, 2);
        m.SettleWait = 0;
        SettleAll();
        return;
    }
    if (--m.PhaseSteps > 0) return;
    if (m.RefereeAction != 0) {
        m.MatchPhase = kPhaseWaitReferee;
        m.ResumePhase = kPhaseFoul;
        m.PhaseSteps = 1;
        return;
    }
    if (InjuryAtFoul()) return;
    if (SettleAll() > 0 && m.SettleWait < kSettleWaitLimit) {
        m.PhaseSteps = 1;
        ++m.SettleWait;
        return;
    }
    RefereeSignals(1, 1);
    m.ThrowReceiver = -1;
    const int side = m.OffendingTeam ^ 1;
    m.CurrentTeam = static_cast<uint8_t>(side);
    m.Possession = static_cast<uint8_t>(side);
    // Called before the marker is placed below, because it measures from the marker and leaves it
    // on the foul's spot. An indirect kick keeps it there, while a direct one moves it to the
    // middle of the attacked goal line.
    const FreeKickAward award = ChooseFreeKick(side);
    m.MatchPhase = award.phase;
    MatchPlayerRecord& marker = Fig(kMarkerFigure);
    if (award.phase == kPhasePenaltyKick) {
        m.SetPieceX = award.spotX;
        m.SetPieceY = award.spotY;
        KeepersReady();
        marker.X = g.CentreX;
    } else if (award.phase == kPhaseDirectFreeKick) {
        PutOn(kMarkerFigure, g.CentreX, AttackedGoalLine(side));
    }
    ClearOffsideMarks();
    m.SettleWait = 0;
    m.PhaseSteps = 0;
    const int16_t taker = award.taker;
    ChaseWith(side, taker);
    SetPlayerState(taker, kStateWalkToFreeKickSpot);
    marker.Frame = kMarkerFrame;
    m.Possession = static_cast<uint8_t>(SideOf(taker));
    m.CameraFigure = kBallFigure;
    // RunPlayerState works on the Current fields, so the taker's place is loaded into them by hand
    // and the fixed-point result copied back afterwards. This runs his walking state once at once,
    // before the formation is reset.
    m.CurrentX = Fig(taker).X;
    m.CurrentY = Fig(taker).Y;
    m.CurrentX16 = Fig(taker).X16;
    m.CurrentY16 = Fig(taker).Y16;
    m.CurrentTeam = static_cast<uint8_t>(SideOf(taker));
    RunPlayerState(taker);
    Fig(taker).X16 = m.CurrentX16;
    Fig(taker).Y16 = m.CurrentY16;
    mq::ResetToFormation();
    int16_t y = m.SetPieceY;
    // A penalty taker starts 10 units behind the ball on the midfield side: Y plus 10 at the top
    // goal, minus 10 at the bottom. At other free kicks he stands on the spot itself.
    if (award.phase == kPhasePenaltyKick)
        y = static_cast<int16_t>(y + (m.SetPieceY < g.HalfwayY ? kPenaltyTakerBack : -kPenaltyTakerBack));
    PutOn(taker, m.SetPieceX, y);
    StoppageChanges();
}

void WaitRefereePhase() {
    MatchStateRecord& m = MatchState;
    if (m.RefereeAction != 0) return;
    m.MatchPhase = m.ResumePhase;
    // With 1 the resumed phase finishes its count on its next step. A 0 would look like a fresh
    // entry and signal the foul again.
    m.PhaseSteps = 1;
}

void OffsidePhase() {
    MatchStateRecord& m = MatchState;
    if (m.PhaseSteps == 0) {
        m.RefereeSignal = 6;
        m.RefereeSignalSteps = 180;
        m.PhaseSteps = 60;
        return;
    }
    if (--m.PhaseSteps > 0) return;
    Presentation().InfoBar(INFOBAR_OFFSIDE, 0, 0);
    RefereeSignals(1, 1);
    // Offside goes straight to the indirect kick without ChooseFreeKick, so the distance to the
    // goal plays no part.
    m.MatchPhase = kPhaseIndirectFreeKick;
    ClearOffsideMarks();
    AllToIdle();
    const int side = m.OffsideSide ^ 1;
    const int16_t taker = Nearest(side);
    m.SetPieceX = m.OffsideSpotX;
    m.SetPieceY = m.OffsideSpotY;
    ChaseWith(side, taker);
    m.ThrowReceiver = -1;
    KeepersReady();
    m.CameraFigure = kBallFigure;
    Fig(taker).State = kStateWalkToFreeKickSpot;
    Fig(kMarkerFigure).Frame = kMarkerFrame;
    m.Possession = static_cast<uint8_t>(side);
    mq::ResetToFormation();
    PutOn(taker, m.SetPieceX, m.SetPieceY);
    StoppageChanges();
}

void BackPassPhase() {
    MatchStateRecord& m = MatchState;
    if (m.PhaseSteps == 0) {
        RefereeSignals(m.RefereeAction != 0 ? m.RefereeAction : 1, 2);
        m.PhaseSteps = 30;
        return;
    }
    if (--m.PhaseSteps > 0) return;
    if (SettleAll() > 0) {
        m.PhaseSteps = 1;
        return;
    }
    // The side that did not offend takes the kick. Neither ResetToFormation nor PutOn is called
    // here, so the taker is given his walking state from where he stands.
    const int side = m.OffendingTeam ^ 1;
    const int16_t taker = Nearest(side);
    RefereeSignals(1, 1);
    m.ThrowReceiver = -1;
    m.MatchPhase = kPhaseBackPassTaken;
    m.Possession = static_cast<uint8_t>(side);
    ChaseWith(side, taker);
    SetPlayerState(taker, kStateWalkToFreeKickSpot);
    ClearOffsideMarks();
    KeepersReady();
}

void GoalPhase() {
    MatchStateRecord& m = MatchState;
    if (m.PhaseSteps == 0) {
        m.PhaseSteps = 50;
        RefereeSignals(1, 2);
        m.ShootOutPause = 100;
        if (m.Period == kShootOutPeriod) return;
        // Compared before CreditGoal counts the goal, so it asks whether the score was level until
        // now; the test at the end of the phase asks whether it is level afterwards. From 1-1 to
        // 2-1 the level sound plays and signal 22 follows; from 1-0 to 1-1 the plain sound plays
        // and signal 23 follows.
        const bool level = m.Goals[0] == m.Goals[1];
        Presentation().PlayMatchSound(level ? SFX_GOAL_LEVEL : SFX_GOAL);
        CreditGoal();
        return;
    }
    if (--m.PhaseSteps > 0) return;
    const bool levelNow = m.Goals[0] == m.Goals[1];
    m.RefereeSignal = static_cast<int16_t>(m.Period != kShootOutPeriod && levelNow ? 23 : 22);
    // A shoot-out goal has no centre kick: the next kick follows (a ball that came back out of the net
    // has sent it there already).
    m.MatchPhase = m.Period == kShootOutPeriod ? kPhaseShootOut : kPhaseAfterGoal;
}

void PeriodEndPhase() {
    MatchStateRecord& m = MatchState;
    if (m.PhaseSteps == 0) {
        m.PhaseSteps = static_cast<int16_t>(m.Period == kShootOutPeriod ? 60 : 180);
        return;
    }
    if (--m.PhaseSteps > 0) return;
    m.CameraFigure = kBallFigure;
    // The handler leaves MatchPhase as it is and reports the end through this flag.
    m.PeriodOver = 1;
    m.BallInHands = 0;
    m.KeeperHolding = 0;
    AllOnTargets();
    m.PlayersMoving = 0;
}

int8_t InjuryKinds(int16_t injuryTime, int draw) {
    // Out-of-range input is pulled to the nearest row or column. An injury time of 45 with a draw
    // of 1 reads row 4, column 1 and gives 30; 60 or more uses the last row.
    const auto row = static_cast<size_t>(std::clamp<int>(injuryTime / 10, 0, 6));
    return kInjuryKinds[row][static_cast<size_t>(std::clamp(draw, 0, 4))];
}
