#include "predict/quietmatch.h"

#include "database/handover.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/report.h"
#include "predict/shootout.h"
#include "predict/sides.h"
#include "season/calendar.h"
#include "season/fixtures.h"

int16_t FirstHalfEnd = 46;
int16_t SecondHalfEnd = 91;
int16_t StepsPerMinute = 2;
int16_t MinuteStepCount = 0;
int8_t Scorer = -1;

namespace {

constexpr int kKickOffState = 10;
constexpr int kGoldenGoalCupFirst = 53;
constexpr int kGoldenGoalCupLast = 68;
// MatchFlags bits the end of a match keeps for the screens.
constexpr uint32_t kKeptAtEnd = (1u << 1) | (0x1Fu << 4) | (1u << 18) | (1u << 19) | (1u << 21) | (1u << 26) |
                                (1u << 29) | (1u << 30) | (1u << 31);

void ClearFlags(std::initializer_list<int> bits) {
    for (int bit : bits) SetMatchFlag(bit, 0);
}

void StartHalf(int possession) {
    SetMatchFlag(MF::PossessionSide, possession);
    StoppageTime = 0;
    PlaceBallInPlay(BallX, 30 + 5 * AttackDirection(possession));
    BallState = kKickOffState;
}

// The steps of a half, up to its end minute; nothing happens in them yet.
void PlayHalf(int end) {
    while (MatchMinute < end + StoppageTime && MatchFlag(MF::MatchOver) == 0) {
        if (++MinuteStepCount >= StepsPerMinute) {
            MinuteStepCount = 0;
            ++MatchMinute;
        }
    }
}

void PlayPeriods() {
    do {
        Poll();
        SetEndsChanged(0);
        StartHalf(1 - MatchFlag(MF::StartingSide));
        PlayHalf(FirstHalfEnd);
        Poll();
        if (MatchFlag(MF::MatchOver) != 0) break;
        PeriodEndMinute = static_cast<uint8_t>(SecondHalfEnd);
        SetEndsChanged(1);
        StartHalf(MatchFlag(MF::StartingSide));
        PlayHalf(SecondHalfEnd);
        if (MatchFlag(MF::MatchOver) != 0) break;
        if (MatchFlag(MF::TieMustBeDecided) != 0 && MatchFlag(MF::EndsChanged) != 0) {
            if (MatchFlag(MF::SecondLeg) != 0) {
                SettleTwoLeggedTie();
            } else if (SimSide(0).Get(PS::Goals) != SimSide(1).Get(PS::Goals)) {
                ClearFlags({MF::ExtraTimeRule, MF::PenaltiesRule});
            }
        }
        if (MatchFlag(MF::ExtraTimeRule) != 0 && MatchFlag(MF::ExtraTimeBegun) == 0) {
            MatchMinute = 90;
            FirstHalfEnd = 106;
            SecondHalfEnd = 121;
            SetMatchFlag(MF::ExtraTimeBegun, 1);
            PeriodEndMinute = 106;
        }
    } while (MatchMinute < SecondHalfEnd && MatchFlag(MF::MatchOver) == 0);
}

} // namespace

void ResetQuietMatchState() {
    FirstHalfEnd = 46;
    SecondHalfEnd = 91;
    StepsPerMinute = 2;
    MinuteStepCount = 0;
    Scorer = -1;
}

void PlaceBallInPlay(int x, int y) {
    PrevBallX = BallX;
    PrevBallY = BallY;
    BallX = static_cast<int16_t>(x < 0 ? 5 : (x >= 50 ? 45 : x));
    BallY = static_cast<int16_t>(y < 0 ? 5 : (y >= 60 ? 55 : y));
}

void SetEndsChanged(int changed) {
    if ((MatchFlag(MF::EndsChanged) != 0) == (changed != 0)) return;
    SetMatchFlag(MF::EndsChanged, changed);
    MirrorPredictTactics(0);
    MirrorPredictTactics(1);
}

void SetUpQuietMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                     int16_t penaltiesRule) {
    if (MatchFlag(MF::TickerMatch) != 0) ++TickerMatchCount;
    BuildSideRecords(home, away);
    BuildPredictTactics();
    MatchMinute = 0;
    BallX = PrevBallX = 25;
    BallY = PrevBallY = 30;
    SetMatchFlag(MF::EndsChanged, 0);
    BuildMatchSides();
    RollMatchConditions(MatchCompetitionCode, home);
    const int starting = GameRandom() % 2;
    SetMatchFlag(MF::StartingSide, starting);
    // The tactics face row 60 until here; the side that attacks row 0 is turned round.
    for (int side = 0; side < 2; ++side)
        if (AttackDirection(side) < 0) MirrorPredictTactics(side);
    Scorer = -1;
    ClearFlags({MF::TieMustBeDecided, MF::ExtraTimeRule, MF::SecondLeg, MF::AwayGoalsAfter90,
                MF::GoldenGoalRule, MF::PenaltiesRule});
    if (extraTimeRule != 0 || goldenGoalRule != 0 || penaltiesRule != 0) {
        SetMatchFlag(MF::TieMustBeDecided, 1);
        if (GetEnterGameInfo()[kInfoAwayGoalsRule] != 0) {
            SetMatchFlag(MF::SecondLeg, 1);
            if (SeasonCalendar.PlayedNation == 0 && CupOfCode(MatchCompetitionCode) == 1)
                SetMatchFlag(MF::AwayGoalsAfter90, 1);
        }
        SetMatchFlag(MF::ExtraTimeRule, extraTimeRule != 0);
        SetMatchFlag(MF::GoldenGoalRule, goldenGoalRule != 0);
        SetMatchFlag(MF::PenaltiesRule, penaltiesRule != 0);
    }
    if (SeasonCalendar.PlayedNation == 0 && MatchCompetitionCode >= kGoldenGoalCupFirst &&
        MatchCompetitionCode <= kGoldenGoalCupLast)
        SetMatchFlag(MF::GoldenGoalRule, 1);
    SetMatchInjuryCount(0);
    ClearFlags({MF::ExtraTimeBegun, MF::MatchOver, MF::TeamChangeRequest, MF::ReboundChance, 24, 25});
}

int16_t SimulateMatch(int16_t home, int16_t away, int16_t competition, int16_t extraTimeRule,
                      int16_t goldenGoalRule, int16_t penaltiesRule, int16_t tickerFlag) {
    FirstHalfEnd = 46;
    SecondHalfEnd = 91;
    StepsPerMinute = 2;
    MatchEventNumber = 0;
    MatchCompetitionCode = static_cast<uint8_t>(competition);
    SetMatchFlag(MF::TickerMatch, tickerFlag != 0);
    SetUpQuietMatch(home, away, extraTimeRule, goldenGoalRule, penaltiesRule);
    MinuteStepCount = 0;
    PeriodEndMinute = static_cast<uint8_t>(FirstHalfEnd);
    PlayPeriods();

    Poll();
    if (MatchFlag(MF::TieMustBeDecided) != 0 && MatchFlag(MF::PenaltiesRule) != 0) DoPenaltyShootOut();
    // Whatever no tie rule decided, the score does.
    if (MatchOutcome == kOutcomeUndecided) {
        const int homeGoals = SimSide(0).Get(PS::Goals);
        const int awayGoals = SimSide(1).Get(PS::Goals);
        MatchOutcome = static_cast<uint8_t>(homeGoals > awayGoals ? 0 : (homeGoals == awayGoals ? 2 : 1));
    }
    int bestSide = -1;
    int bestSlot = -1;
    SumSideTotals(1, &bestSide, &bestSlot);
    WriteMatchReport(bestSide, bestSlot);

    SetMatchFlag(MF::MinutePace, 1);
    SetMatchFlag2(MF2::LateEventHidden, 0);
    MatchFlags &= kKeptAtEnd;
    return 0;
}
