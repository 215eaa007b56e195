/*
 * Plays a whole match without showing it, as a state machine over a ball on a grid. SimulateMatch
 * prepares the global records and rules, PlayPeriods strings the halves together, and
 * PlayQuietHalf calls the step until the minutes run out or MatchOver is set. SimStep acts on
 * BallState, and what it calls leaves the ball, the possession and the state for the step after
 * it. Steps hand on their results through globals, so one match runs at a time and its set-up has
 * to finish before the first step.
 */
#include "predict/quietmatch.h"

#include <cstdlib>
#include <initializer_list>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietattack.h"
#include "predict/quietcontest.h"
#include "predict/quietcross.h"
#include "predict/report.h"
#include "predict/shootout.h"
#include "predict/sides.h"

int16_t FirstHalfEnd = 46;
int16_t SecondHalfEnd = 91;
int16_t StepsPerMinute = 2;
// A step may raise this itself to use up its minute. A corner in a minute's first step lifts it
// from 0 to 1, PlayQuietHalf makes it 2, and with two steps a minute the minute is over.
int16_t MinuteStepCount = 0;
int8_t Scorer = -1;
int32_t SimStepsPlayed = 0;
QuietStepFunction QuietStep = SimStep;

namespace {

// BallState in the quiet match.
constexpr int kLooseBall = 4;
constexpr int kCorner = 5;
constexpr int kFreeKick = 6;
constexpr int kPenalty = 8;
constexpr int kPlayOn = 10;
constexpr int kShotState = 11;
constexpr int kOwnGoalState = 15;
// RestartType.
constexpr int kRestartCorner = 4;
constexpr int kRestartFreeKick = 5;
constexpr int kRestartDirectFreeKick = 6;
constexpr int kRestartWonBall = 11;
// ShotKind.
constexpr int kShotInArea = 1;
constexpr int kShotFromOutside = 2;
constexpr int kPenaltyKick = 3;
constexpr int kDirectFreeKick = 8;
constexpr int kOwnGoalKind = 11;
// A step that ends its minute at once.
constexpr int kMinuteOver = 9;
constexpr int kGoldenGoalCupFirst = 53;
constexpr int kGoldenGoalCupLast = 68;
constexpr int kAwayGoalsCup = 1;

void ClearFlags(std::initializer_list<int> bits) {
    for (int bit : bits) SetMatchFlag(bit, 0);
}

// The ball starts five rows from row 30 in the direction the side attacks, on row 35 or 25.
// StoppageTime is cleared because PlayQuietHalf adds it to the end of the half, and the last
// half's added time would lengthen this one.
void StartHalf(int possession) {
    SetMatchFlag(MF::PossessionSide, possession);
    StoppageTime = 0;
    PlaceBallInPlay(BallX, 30 + 5 * AttackDirection(possession));
    BallState = kPlayOn;
}

// The nominated taker, or when he has left the pitch (or nobody qualified) the first outfield man on it.
int TakerOf(int side, PS::F taker) {
    const int slot = SimSide(side).Get(taker);
    return IsOnPitch(side, slot) ? slot : AnyOutfieldOnPitch(side, -1);
}

// Returns the slot that really takes the kick, which need not be the nominated one, so callers go
// on with the result and not with the PS field.
int TakeSetPiece(int side, PS::F taker) {
    const int slot = TakerOf(side, taker);
    SetBallHolder(side, slot);
    SimPlayer(side, slot).Add(PP::Touches, 1);
    return slot;
}

int Variant() {
    return GameRandom() % 3;
}

// P loses the ball when its carries did not beat the challenges and its passes did not beat the
// passes and receptions lost.
bool IsTurnover(const ContestRecord& r) {
    // Both parts must hold, and a tie counts against P. Two challenges won against two carries,
    // but one pass lost against three made, is no turnover, as the passes save it. A record of
    // zeros is one.
    return r.ChallengesWon >= r.CarriesThrough && r.PassesLost + r.ReceptionsLost >= r.PassesMade;
}

void KeepTerritoryAfterTurnover(int o) {
    MinuteStepCount = kMinuteOver;
    SetMatchFlag(MF::PossessionSide, o);
    // Placing the ball on its own square makes PrevBallX and PrevBallY equal to it, so no travel
    // is left over from an earlier move.
    PlaceBallInPlay(BallX, BallY);
    UpdateBallHalf();
    UpdateTerritory();
    AddRunningWork(0);
}

// The ball's travel in the step's contest, charged as running work at the step's end.
int runningDistance = 0;

// The middle and own-third contests: the ball goes forward by the contest's advance unless P lost it.
void ContestAndAdvance(int p, int attackLine, int defenceLine) {
    const int o = 1 - p;
    ContestRecord r;
    QuietAttackPhase(p, attackLine, r);
    BallState = static_cast<uint8_t>(QuietDefencePhase(o, defenceLine, r));
    // Any state but play-on is left for the next step, with no advance and the minute count
    // untouched here: a free kick given in a minute's first step can be taken in its second.
    if (BallState != kPlayOn) return;
    MinuteStepCount = kMinuteOver;
    if (IsTurnover(r)) {
        RestartType = kRestartWonBall;
        SetMatchFlag(MF::PossessionSide, o);
    } else {
        // A unit of Advance is ten rows. From row 30 an Advance of 2 ends on row 50 or row 10;
        // from row 50 an Advance of 1 towards row 60 gives 60, which PlaceBallInPlay turns into
        // 55.
        PlaceBallInPlay(BallX, BallY + AttackDirection(p) * r.Advance * 10);
    }
    UpdateBallHalf();
    UpdateTerritory();
    // Charged with the step's tiredness, which comes next.
    runningDistance = std::abs(BallY - PrevBallY);
}

void FinalThird(int p, int own) {
    ContestRecord r;
    QuietAttackPhase(p, 4, r);
    BallState = static_cast<uint8_t>(QuietDefencePhase(1 - p, 1, r));
    if (BallState != kPlayOn) return;
    if (IsTurnover(r)) {
        RestartType = kRestartWonBall;
        KeepTerritoryAfterTurnover(1 - p);
        return;
    }
    // Zone 2 always gives a cross; zone 3 leaves it to ChooseFinalThirdAction. A through ball
    // moves the ball before the action, so the territory is updated after that move and
    // AttackingSide is read last.
    const int action = own == 2 ? kActionCross : ChooseFinalThirdAction(p, BallHolder);
    if (action == kActionThroughBall) {
        PlaceBallInPlay(BallX, BallY + AttackDirection(p) * r.Advance * 10);
        UpdateBallHalf();
    }
    UpdateTerritory();
    const int attacking = MatchFlag(MF::AttackingSide);
    SimPlayer(attacking, BallHolder).Add(PP::AttackingBalls, 1);
    QuietAttackingAction(attacking, BallHolder, action);
}

void InTheArea(int p) {
    // With a won ball the side must first come through a contest; with any other RestartType it
    // goes straight to the shot.
    if (RestartType == kRestartWonBall) {
        ContestRecord r;
        QuietAttackPhase(p, 5, r);
        BallState = static_cast<uint8_t>(QuietDefencePhase(1 - p, 0, r));
        if (BallState != kPlayOn) return;
        if (IsTurnover(r)) {
            KeepTerritoryAfterTurnover(1 - p);
            return;
        }
        UpdateTerritory();
    }
    // The first man drawn lays the ball to the one who shoots.
    const int attacking = MatchFlag(MF::AttackingSide);
    const int first = PickShooter(attacking);
    SetBallHolder(attacking, first);
    const int shooter = PickReceiver(attacking, first, 8);
    SetBallHolder(attacking, shooter);
    const int variant = Variant();
    QuietShot(attacking, shooter, 0, kShotInArea, variant);
}

// Picks the contest by the zone the ball is in for each side. The attack and defence lines add up
// to 5 in each pairing: 3 against 2 in the half P attacks, 0 against 5 when the ball is in the
// other side's zone 4. If no branch fits, the step passes without play.
void OpenPlay(int p, int own, int opp) {
    if (own == 1) {
        if (BallHalf == AttackDirection(p))
            ContestAndAdvance(p, 3, 2);
        else
            ContestAndAdvance(p, 2, 3);
    } else if (own == 3 || own == 2) {
        FinalThird(p, own);
    } else if (opp == 3 || opp == 2) {
        ContestAndAdvance(p, 1, 4);
    } else if (own == 4) {
        InTheArea(p);
    } else if (opp == 4) {
        ContestAndAdvance(p, 0, 5);
    }
}

} // namespace

// SimulateMatch sets the half ends and the minute's step count again itself but does not clear
// SimStepsPlayed, which adds up over several matches until this is called.
void ResetQuietMatchState() {
    FirstHalfEnd = 46;
    SecondHalfEnd = 91;
    StepsPerMinute = 2;
    MinuteStepCount = 0;
    Scorer = -1;
    SimStepsPlayed = 0;
    ResetContestState();
}

// Each call overwrites the previous position, so a second call within a step loses where the ball
// began. Values on the grid are kept even close to the edge: x 48 stays 48, while x 50 becomes 45.
void PlaceBallInPlay(int x, int y) {
    PrevBallX = BallX;
    PrevBallY = BallY;
    BallX = static_cast<int16_t>(x < 0 ? 5 : (x >= 50 ? 45 : x));
    BallY = static_cast<int16_t>(y < 0 ? 5 : (y >= 60 ? 55 : y));
}

void SetEndsChanged(int changed) {
    // Mirroring follows a change and not the value, or asking twice for the same ends would turn
    // the tactics the wrong way. The first SetEndsChanged(0) of a match relies on this, as
    // SetUpQuietMatch has already cleared the flag.
    if ((MatchFlag(MF::EndsChanged) != 0) == (changed != 0)) return;
    SetMatchFlag(MF::EndsChanged, changed);
    MirrorPredictTactics(0);
    MirrorPredictTactics(1);
}

void SimStep() {
    ++SimStepsPlayed;
    const int p = MatchFlag(MF::PossessionSide);
    const int o = 1 - p;
    // Both zones come from the ball's place at the start of the step; a move made later in the
    // step does not alter them.
    const int own = ZoneForSide(p, BallX, BallY);
    const int opp = ZoneForSide(o, BallX, BallY);
    switch (BallState) {
        case kShotState: {
            ++MinuteStepCount;
            const int variant = Variant();
            QuietShot(p, BallHolder, 0, own == 4 ? kShotInArea : kShotFromOutside, variant);
            break;
        }
        case kFreeKick:
            SimSide(p).Add(PS::FreeKicks, 1);
            ++MinuteStepCount;
            // Zone 3 is near enough for a direct shot and zone 2 gives a cross, each with its own
            // nominated taker.
            if (own == 3) {
                const int taker = TakeSetPiece(p, PS::DirectFreeKickTaker);
                RestartType = kRestartDirectFreeKick;
                const int variant = Variant();
                QuietShot(p, taker, 0, kDirectFreeKick, variant);
            } else if (own == 2) {
                const int taker = TakeSetPiece(p, PS::FreeKickTaker);
                SimPlayer(p, taker).Add(PP::AttackingBalls, 1);
                RestartType = kRestartFreeKick;
                QuietCross(p, taker);
            } else {
                // Played short: play goes on.
                TakeSetPiece(p, PS::FreeKickTaker);
                RestartType = kRestartFreeKick;
                // Without this the next step would find the free kick still waiting and take it
                // again.
                BallState = kPlayOn;
            }
            break;
        case kPenalty: {
            ++MinuteStepCount;
            const int taker = TakeSetPiece(p, PS::PenaltyTaker);
            SimPlayer(o, SimSide(o).Get(PS::Keeper)).Add(PP::PenaltiesFaced, 1);
            SetMatchFlag(MF::PenaltySaved, 0);
            // Counted when taken.
            SimSide(p).Add(PS::PenaltiesAwarded, 1);
            const int variant = Variant();
            QuietShot(p, taker, 0, kPenaltyKick, variant);
            break;
        }
        case kCorner: {
            SimSide(p).Add(PS::Corners, 1);
            ++MinuteStepCount;
            const int taker = TakeSetPiece(p, PS::CornerTaker);
            SimPlayer(p, taker).Add(PP::AttackingBalls, 1);
            RestartType = kRestartCorner;
            QuietCross(p, taker);
            break;
        }
        case kLooseBall: {
            // An even draw decides who gets the ball. It stays where it is and no contest is
            // played, so the new possession counts from the next step.
            const int possession = GameRandom() % 2;
            SetMatchFlag(MF::PossessionSide, possession);
            UpdateBallHalf();
            UpdateTerritory();
            BallState = kPlayOn;
            break;
        }
        case kOwnGoalState: QuietAwardGoal(MatchFlag(MF::AttackingSide), kOwnGoalKind); break;
        case kPlayOn: OpenPlay(p, own, opp); break;
        default: break;
    }
    // The distance is set by a contest that ran its course in ContestAndAdvance. It is cleared
    // afterwards so that a shot or set piece in the next step is not charged for the same run.
    AddRunningWorkThenTiredness(runningDistance);
    runningDistance = 0;
}

// The end is a minute of the whole match, as MatchMinute is not reset here. From 0 to an end of
// 46, minutes 0 to 45 are played, at most 92 steps without added time. StoppageTime is read before
// each step, so time added during the half counts, and MatchOver can stop play in the middle of a
// minute.
void PlayQuietHalf(int end) {
    // In int: an added minute past 127 must not wrap.
    while (static_cast<int>(MatchMinute) < end + static_cast<int>(StoppageTime) &&
           MatchFlag(MF::MatchOver) == 0) {
        QuietStep();
        if (++MinuteStepCount >= StepsPerMinute) {
            MinuteStepCount = 0;
            ++MatchMinute;
        }
    }
}

namespace {

// Poll runs whatever the host has queued; the records it might touch are looked at afresh.
void PollBetweenPeriods() {
    Poll();
    MarkRostersStale();
    CopyPlayerLanes();
}

// One pass plays two periods. After normal time the minute has reached SecondHalfEnd, so a second
// pass comes only when the extra-time block moves the minute back and the end forward.
void PlayPeriods() {
    do {
        PollBetweenPeriods();
        SetEndsChanged(0);
        // StartingSide names the side that has the ball at the start of a pass's second period;
        // the other side opens the first.
        StartHalf(1 - MatchFlag(MF::StartingSide));
        PlayQuietHalf(FirstHalfEnd);
        PollBetweenPeriods();
        if (MatchFlag(MF::MatchOver) != 0) break;
        PeriodEndMinute = static_cast<uint8_t>(SecondHalfEnd);
        SetEndsChanged(1);
        StartHalf(MatchFlag(MF::StartingSide));
        PlayQuietHalf(SecondHalfEnd);
        if (MatchFlag(MF::MatchOver) != 0) break;
        // This must come before the extra-time test below. A lead after 90 minutes clears the
        // extra-time rule, and a lead after extra time clears the penalties rule. A second leg
        // goes to SettleTwoLeggedTie instead, since this match's goals alone do not settle it.
        if (MatchFlag(MF::TieMustBeDecided) != 0 && MatchFlag(MF::EndsChanged) != 0) {
            if (MatchFlag(MF::SecondLeg) != 0) {
                SettleTwoLeggedTie();
            } else if (SimSide(0).Get(PS::Goals) != SimSide(1).Get(PS::Goals)) {
                ClearFlags({MF::ExtraTimeRule, MF::PenaltiesRule});
            }
        }
        // ExtraTimeRule can still be set when extra time ends, so ExtraTimeBegun is what prevents
        // a further round.
        if (MatchFlag(MF::ExtraTimeRule) != 0 && MatchFlag(MF::ExtraTimeBegun) == 0) {
            // Drops the added time already played: a match at minute 94 goes on from 90, with its
            // periods ending at 106 and 121 before new added time.
            MatchMinute = 90;
            FirstHalfEnd = 106;
            SecondHalfEnd = 121;
            SetMatchFlag(MF::ExtraTimeBegun, 1);
            PeriodEndMinute = 106;
        }
    } while (MatchMinute < SecondHalfEnd && MatchFlag(MF::MatchOver) == 0);
}

} // namespace

bool AwayGoalsCountAfter90(int16_t competition) {
    return SeasonCalendar.PlayedNation == 0 && TBX_GetCupOfCompetition(competition) == kAwayGoalsCup;
}

// The flags are cleared first because those of the last match would otherwise remain. With three
// zero arguments TieMustBeDecided stays 0 and the away-goals rule is not looked at.
// MatchCompetitionCode must be set before the call.
void SetMatchRules(int16_t extraTimeRule, int16_t goldenGoalRule, int16_t penaltiesRule) {
    ClearFlags({MF::TieMustBeDecided, MF::ExtraTimeRule, MF::SecondLeg, MF::AwayGoalsAfter90,
                MF::GoldenGoalRule, MF::PenaltiesRule});
    if (extraTimeRule != 0 || goldenGoalRule != 0 || penaltiesRule != 0) {
        SetMatchFlag(MF::TieMustBeDecided, 1);
        if (GetEnterGameInfo()[kInfoAwayGoalsRule] != 0) {
            SetMatchFlag(MF::SecondLeg, 1);
            if (AwayGoalsCountAfter90(MatchCompetitionCode)) SetMatchFlag(MF::AwayGoalsAfter90, 1);
        }
        SetMatchFlag(MF::ExtraTimeRule, extraTimeRule != 0);
        SetMatchFlag(MF::GoldenGoalRule, goldenGoalRule != 0);
        SetMatchFlag(MF::PenaltiesRule, penaltiesRule != 0);
    }
    // This stands outside the block above, so these competition codes get the golden goal flag
    // even when all three arguments are zero.
    if (SeasonCalendar.PlayedNation == 0 && MatchCompetitionCode >= kGoldenGoalCupFirst &&
        MatchCompetitionCode <= kGoldenGoalCupLast)
        SetMatchFlag(MF::GoldenGoalRule, 1);
}

void SetUpQuietMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                     int16_t penaltiesRule) {
    if (MatchFlag(MF::TickerMatch) != 0) ++TickerMatchCount;
    BuildSideRecords(home, away);
    BuildPredictTactics();
    MatchMinute = 0;
    BallX = PrevBallX = 25;
    BallY = PrevBallY = 30;
    // Cleared directly and not through SetEndsChanged, which could mirror the tactics that
    // BuildPredictTactics has just laid out.
    SetMatchFlag(MF::EndsChanged, 0);
    BuildMatchSides();
    RollMatchConditions(MatchCompetitionCode, home);
    const int starting = GameRandom() % 2;
    SetMatchFlag(MF::StartingSide, starting);
    // The tactics face row 60 until here; the side that attacks row 0 is turned round.
    for (int side = 0; side < 2; ++side)
        if (AttackDirection(side) < 0) MirrorPredictTactics(side);
    Scorer = -1;
    SetMatchRules(extraTimeRule, goldenGoalRule, penaltiesRule);
    SetMatchInjuryCount(0);
    ClearFlags({MF::ExtraTimeBegun, MF::MatchOver, MF::TeamChangeRequest, MF::ReboundChance, 24, 25});
}

int16_t SimulateMatch(int16_t home, int16_t away, int16_t competition, int16_t extraTimeRule,
                      int16_t goldenGoalRule, int16_t penaltiesRule, int16_t tickerFlag) {
    // The half ends are set back because extra time leaves 106 and 121 behind. The competition
    // code and TickerMatch have to be in place before SetUpQuietMatch, which reads both.
    FirstHalfEnd = 46;
    SecondHalfEnd = 91;
    StepsPerMinute = 2;
    MatchEventNumber = 0;
    MatchCompetitionCode = static_cast<uint8_t>(competition);
    SetMatchFlag(MF::TickerMatch, tickerFlag != 0);
    SetUpQuietMatch(home, away, extraTimeRule, goldenGoalRule, penaltiesRule);
    MinuteStepCount = 0;
    PeriodEndMinute = static_cast<uint8_t>(FirstHalfEnd);
    // A step put in place of the engine's may write the records as it likes.
    KeepRosters(QuietStep == SimStep);
    PlayPeriods();
    // The Poll below is not followed by MarkRostersStale, as the one between periods is, so the
    // keeping of rosters ends before it.
    KeepRosters(false);

    Poll();
    DecideMatchOutcome();
    int bestSide = -1;
    int bestSlot = -1;
    SumSideTotals(1, &bestSide, &bestSlot);
    WriteMatchReport(bestSide, bestSlot);
    ResetMatchScreenState();
    return 0;
}
