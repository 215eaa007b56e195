/*
 * Plays one step of a watched match as a state machine on BallState. WatchedStep hands the state
 * to its handler, which tests the players, moves the ball and leaves the state for the next step;
 * tiredness is brought up to date after each one. Challenger carries the opposing slot from the
 * step that finds him to the one where he takes the ball, so the handlers depend on that order.
 * StartPeriod lines both sides up and kicks off, at the start of a period and after a goal.
 */
#include "predict/watchedstep.h"

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/duels.h"
#include "predict/goalaward.h"
#include "predict/goalkicks.h"
#include "predict/looseball.h"
#include "predict/matchops.h"
#include "predict/openplay.h"
#include "predict/passes.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/setpieces.h"
#include "predict/sides.h"

int8_t Challenger = -1;
int8_t Receiver = -1;
uint8_t GoalKind = 0;
int16_t KeepMarksCount = 0;

namespace {

// A challenger further from the ball than this leaves the holder alone.
constexpr int kChallengeReach = 5;
// Open-play steps in a row that may keep the move's marks.
constexpr int kMaxKeptMarks = 2;
// RestartType.
constexpr int kAfterKickOff = 0;
constexpr int kRestartSetPieceBall = 1;
constexpr int kRestartGoalKick = 2;
constexpr int kRestartRebound = 7;
constexpr int kRestartInterception = 9;
constexpr int kRestartControlLost = 11;
constexpr int kRestartAstray = 13;
constexpr int kCentreX = 25;
constexpr int kCentreY = 30;
// Commentary kinds.
constexpr int16_t kKindLoose = 3;
constexpr int16_t kKindPlay = 4;
constexpr int16_t kKindAnnounce = 7;
constexpr const char* kKickOffLines[] = {"0001", "0002", "0003", "0004", "0005"};

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

// The side's possession grows while it is on the ball in the half it attacks.
void CountPossession(int side) {
    if (Shown() && side == MatchFlag(MF::AttackingSide)) SimSide(side).Add(PS::Possession, 1);
}

// Looks the man up afresh from the side in possession and BallHolder, so the same call gives
// another player once the ball has changed hands.
PredictPlayer& Holder() {
    return SimPlayer(MatchFlag(MF::PossessionSide), BallHolder);
}

bool KeepsMarks(int restart) {
    switch (restart) {
        case 7:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 15:
        case 16: return true;
        default: return false;
    }
}

// The holder has to pass in turn: an opponent within reach, control of the ball, hesitation, and
// last the duel. The first test that settles the matter sets the state and ends the step, and the
// counters record how far he got.
void MayBeChallenged(int side) {
    PredictPlayer& holder = Holder();
    holder.Add(PP::Touches, 1);
    CountPossession(side);
    const int other = 1 - side;
    Challenger = static_cast<int8_t>(NearestToBall(other));
    // Nobody left to challenge: the holder plays on as when nobody is near.
    if (Challenger < 0 || DistanceToBall(SimSkill(other, Challenger, PP::PosX),
                                         SimSkill(other, Challenger, PP::PosY)) > kChallengeReach) {
        BallState = kHolderActs;
        holder.Add(PP::KeptPossession, 1);
        return;
    }
    // A man who has just intercepted skips the control and hesitation tests and goes straight to
    // the duel.
    if (RestartType == kRestartInterception) {
        holder.Add(PP::Interceptions, 1);
    } else {
        holder.Add(PP::Challenged, 1);
        if (ControlsBall(side, BallHolder) == 0) {
            BallState = kControlLost;
            holder.Add(PP::CaughtInPossession, 1);
            return;
        }
        holder.Add(PP::ControlKept, 1);
        if (Hesitates(side, BallHolder) != 0) {
            BallState = kControlLost;
            holder.Add(PP::LostControl, 1);
            return;
        }
    }
    ResolveDuel(DuelTest(side, BallHolder, Challenger));
}

void HolderActs(int side) {
    const int zone = ZoneForSide(side, BallX, BallY);
    Holder().Add(PP::Touches, 1);
    CountPossession(side);
    OpenPlayStep(ChooseAction(zone), zone);
    // RestartType is read after the open-play step, so it is the value that step left which
    // decides whether the marks stay.
    if (KeepsMarks(RestartType) && KeepMarksCount <= kMaxKeptMarks)
        ++KeepMarksCount;
    else
        ClearMoveMarks();
}

// The challenger takes the ball from the holder; with nobody to take it the holder keeps it.
bool ChallengerTakesBall(int side) {
    if (Challenger < 0) {
        BallState = kHolderActs;
        return false;
    }
    SetBallHolder(1 - side, Challenger);
    return true;
}

void BallWonInTackle(int side) {
    // The loser's record is taken before the ball changes hands; afterwards Holder() gives the
    // winner, and both need their own counters.
    PredictPlayer& old = Holder();
    if (!ChallengerTakesBall(side)) return;
    old.Add(PP::TackledOff, 1);
    PredictPlayer& now = Holder();
    now.Add(PP::Touches, 1);
    CountPossession(1 - side);
    BallState = kHolderActs;
    now.Add(PP::TacklesWon, 1);
}

void ControlLost(int side) {
    // Spoken before the ball is handed over, while BallHolder is still the man who lost it.
    if (Challenger >= 0 && Shown())
        Commentate("0071", kKindPlay, PlayerNameText(side, BallHolder), PlayerNameText(1 - side, Challenger));
    if (!ChallengerTakesBall(side)) return;
    RestartType = kRestartControlLost;
    BallState = kHolderActs;
}

void LooseBallContest() {
    const int r = RaceForLooseBall();
    ResolveDuel(r);
    // Play was stopped: the flag is used up here and the step ends without a line about who has
    // the ball.
    if (MatchFlag2(MF2::PlayStopped) != 0) {
        SetMatchFlag2(MF2::PlayStopped, 0);
        return;
    }
    // Read after the race and the duel, not before, so that it names the side that has the ball
    // now.
    const int side = MatchFlag(MF::PossessionSide);
    if (r == kNoContest && (RestartType == kRestartSetPieceBall || RestartType == kRestartAstray)) {
        if (Shown()) {
            if (StartRecording() == 1) SetMatchFlag2(MF2::NoReplayMark, 1);
            Commentate(side == PackedSide(PrevHolder) ? "0091" : "0092", kKindPlay,
                       PlayerNameText(side, BallHolder), SideNameText(side));
        }
        return;
    }
    // From here on the ball was taken without a contest by a side that is not defending, so a
    // rebound counts as a chance only for the attackers.
    if (r != kNoContest || MatchFlag(MF::DefendingSide) == side) return;
    if (RestartType == kRestartGoalKick && Shown())
        Commentate("0062", kKindLoose, PlayerNameText(side, BallHolder), SideNameText(side));
    if (RestartType == kRestartRebound) SetMatchFlag(MF::ReboundChance, 1);
}

void FreeKick(int side) {
    SetMatchFlag2(MF2::PlayStopped, 0);
    SimSide(side).Add(PS::FreeKicks, 1);
    // The zone is seen from the kicking side: 3 is a direct shot, 2 a ball into the box, anything
    // else a short kick.
    switch (ZoneForSide(side, BallX, BallY)) {
        case 3: TakeDirectFreeKick(side); break;
        case 2: TakeFreeKickIntoBox(side); break;
        default: TakeShortFreeKick(side); break;
    }
}

void ThroughOnGoal(int side) {
    PredictPlayer& holder = Holder();
    // The defending goalkeeper stands in as challenger, whatever his distance. If control fails,
    // ControlLost passes this slot the ball in the next step.
    Challenger = static_cast<int8_t>(SimSide(MatchFlag(MF::DefendingSide)).Get(PS::Keeper));
    holder.Add(PP::Challenged, 1);
    holder.Add(PP::Touches, 1);
    CountPossession(side);
    if (ControlsBall(side, BallHolder) != 0) {
        holder.Add(PP::ControlKept, 1);
        BallState = kHolderActs;
        holder.Add(PP::KeptPossession, 1);
    } else {
        BallState = kControlLost;
        holder.Add(PP::CaughtInPossession, 1);
    }
}

// Extra time's kick-off side comes from a new draw, which may change the ends both sides attack.
int DrawExtraTimeEnds() {
    const int before = MatchFlag(MF::StartingSide);
    const int drawn = GameRandom() % 2;
    SetMatchFlag(MF::StartingSide, drawn);
    // The places were already set for the old ends, so a changed draw turns both tactics and sets
    // the places again; the same draw leaves everything standing.
    if (drawn != before) {
        MirrorPredictTactics(0);
        MirrorPredictTactics(1);
        SetStartingPlaces();
    }
    return drawn;
}

int KickOffSide(int period) {
    const int starting = MatchFlag(MF::StartingSide);
    switch (period) {
        case kFirstHalf: return starting;
        case kExtraTimeFirstHalf: return DrawExtraTimeEnds();
        case kAfterGoal: return 1 - MatchFlag(MF::ScoringSide);
        // The second half of normal or extra time goes to the side that did not start; in extra
        // time that is measured against the new draw.
        default: return 1 - starting;
    }
}

// The highest slot at or below from on the pitch; slot 0 when none is above it.
int OnPitchDownFrom(int side, int from) {
    // The search stops at slot 0 without testing it, so a caller that needs a man on the pitch
    // must check the result.
    int slot = from;
    while (slot > 0 && !IsOnPitch(side, slot)) --slot;
    return slot;
}

} // namespace

void ResetWatchedStepState() {
    Challenger = -1;
    Receiver = -1;
    GoalKind = 0;
    KeepMarksCount = 0;
}

void ClearMoveMarks() {
    ClearOutOfMove();
    KeepMarksCount = 0;
}

void WatchedStep() {
    const int side = MatchFlag(MF::PossessionSide);
    switch (BallState) {
        case kMayBeChallenged: MayBeChallenged(side); break;
        case kHolderActs: HolderActs(side); break;
        case kBallWonInTackle: BallWonInTackle(side); break;
        case kControlLost: ControlLost(side); break;
        case kLooseBallContest: LooseBallContest(); break;
        case kCornerKick:
            // The stoppage ends as the kick is taken. The match loop looks at the flag after each
            // step, so a team change asked for gets its turn before this one.
            SetMatchFlag2(MF2::PlayStopped, 0);
            TakeCornerKick(MatchFlag(MF::AttackingSide));
            break;
        case kFreeKickState: FreeKick(side); break;
        case kThroughOnGoal: ThroughOnGoal(side); break;
        case kPenaltyKickState:
            SetMatchFlag2(MF2::PlayStopped, 0);
            TakePenaltyKick(MatchFlag(MF::AttackingSide));
            break;
        // The winner of the race plays on without a duel: the result is dropped and the state is
        // set whatever the race left in it.
        case kLooseBallOnly:
            RaceForLooseBall();
            BallState = kHolderActs;
            break;
        case kGoalKickState:
            SetMatchFlag2(MF2::PlayStopped, 0);
            TakeGoalKick(MatchFlag(MF::DefendingSide));
            break;
        case kBallInNet: AwardGoal(MatchFlag(MF::AttackingSide), GoalKind); break;
        // The restart after a goal is a step of its own, which leaves the match loop a pass in
        // between.
        case kGoalStands: StartPeriod(kAfterGoal); break;
        default: break;
    }
    UpdateTiredness();
}

void StartPeriod(int period) {
    SetMatchFlag2(MF2::PlayStopped, 0);
    ResetToFormation();
    RestartType = kAfterKickOff;
    if (Shown()) GoLive();
    // A period outside the range gets the formation and flags reset but no kick-off.
    if (period >= kFirstHalf && period <= kAfterGoal) {
        const int k = KickOffSide(period);
        // The ball comes back to the centre spot for every kick-off, wherever the last play left it.
        MoveBall(kCentreX, kCentreY, 1);
        SetMatchFlag(MF::PossessionSide, k);
        SetMatchFlag(MF::AttackingSide, k);
        SetMatchFlag(MF::DefendingSide, 1 - k);
        // The kicker is the highest slot on the pitch and his partner the next one below: with
        // slots 11 and up off the pitch, slot 10 kicks off to slot 9.
        BallHolder = static_cast<int8_t>(OnPitchDownFrom(k, PlayersPerSide - 1));
        const int partner = BallHolder > 0 ? OnPitchDownFrom(k, BallHolder - 1) : -1;
        // The kicker keeps the ball when nobody is left on the pitch beside him.
        Receiver = static_cast<int8_t>(partner >= 0 && IsOnPitch(k, partner) ? partner : BallHolder);
        // Moved after ResetToFormation, which would otherwise send the two men back to their
        // places.
        MovePlayer(k, BallHolder, kCentreX, kCentreY, 1);
        if (Receiver != BallHolder) MovePlayer(k, Receiver, kCentreX + 1, kCentreY, 1);
        if (Shown()) Commentate(kKickOffLines[period], kKindAnnounce, SideNameText(k));
        PassBall(0, 1);
    }
    // Set last, when the kick-off line and the first pass have already gone out under the earlier
    // settings.
    if (Shown()) {
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::MoveStartMark, 1);
    }
}
