// PlayMatch end to end with steps in which nothing happens: which engine plays, the whole path of a
// match, the rules of extra time, golden goals, penalties and second legs, and what every match starts
// from.
#include <gtest/gtest.h>

#include <cstring>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "matchtest.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/scoreflash.h"
#include "predict/shootout.h"
#include "predict/sides.h"
#include "support/host.h"
#include "support/seasonchecks.h"

namespace {

// Compared with the whole captured output, so the line end belongs to it and one more printed line
// would fail the test.
constexpr char kRefusal[] = "PlayMatch(): no menu display to show the watched match; played quietly\n";

// Each test plays between clubs 0 and 1 with filled line-ups. The step scope is a member, so it is
// in force before SetUp runs and until the test object is destroyed; with no events in the
// minutes, results come only from the rules around them.
class PlayMatchTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        AddClub(0);
        AddClub(1);
        FillSides();
        // A fixed seed makes the draws that remain, such as the referee, the kick-off side and the
        // shoot-out, the same on every run.
        SeedGameRandom(3);
    }
    StepScope still;
};

TEST_F(PlayMatchTest, AMatchWithoutStepsRunsTheWholePath) {
    // Filled with a value that is neither 0 nor 0xFF, so every zero and end marker checked below
    // must have been written by the match.
    std::memset(GetMatchResult(), 0x5A, kMatchResultSize);
    EXPECT_EQ(Play(), 0);
    // Minute 91 is where the clock stands after normal time, and outcome 2 means a level match; 0
    // and 1 name the winning side.
    EXPECT_EQ(MatchMinute, 91);
    EXPECT_EQ(MatchOutcome, 2);
    EXPECT_EQ(MatchFlag2(MF2::QuietMatch), 1);
    EXPECT_EQ(MatchFlag(MF::HumanPlays), 0);
    for (int side = 0; side < 2; ++side) {
        const uint8_t* s = GetMatchResultSide(side);
        EXPECT_EQ(LoadU16(s + kMatchResultGoals), 0u);
        EXPECT_EQ(LoadU16(s + kMatchResultPossession), 50u);
        for (int slot = 0; slot < 16; ++slot) {
            const uint8_t* r = s + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot);
            EXPECT_EQ(
                LoadU16(r + kPlayerResultStats + kStatsPlayerId),
                static_cast<uint32_t>(MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)]));
            // Starters finish on 45, and side 0's slot 0 on 46 as player of the match. Slots 11 to
            // 15 did not play and stay at 0.
            const uint32_t expected = slot >= 11 ? 0u : (side == 0 && slot == 0 ? 46u : 45u);
            EXPECT_EQ(LoadU16(r + kPlayerResultRating), expected) << side << "/" << slot;
        }
        // Cleared before the match, with its end markers.
        const uint8_t* spare = s + kMatchResultPlayerResults + 16 * kPlayerResultSize;
        EXPECT_EQ(LoadU16(spare + kPlayerResultStats + kStatsPlayerId), 0xFFFFu);
        EXPECT_EQ(LoadU16(spare + kPlayerResultInjury), 0xFFFFu);
        EXPECT_EQ(LoadU16(s + kMatchResultGoalList), 0xFFFFu);
        EXPECT_EQ(s[kMatchResultBookingList + 1], 0xFF);
        EXPECT_EQ(LoadU16(s + kMatchResultCounters), 0u);
    }
    // Every player on 45: the first found wins the tie and gets a point more.
    EXPECT_EQ(LoadU16(GetMatchResultSide(0) + kMatchResultPlayerOfMatch),
              static_cast<uint32_t>(MatchLineUp[0][0]));
    // One player is chosen from both sides together, so the other side's field keeps the marker
    // for nobody.
    EXPECT_EQ(LoadU16(GetMatchResultSide(1) + kMatchResultPlayerOfMatch), 0xFFFFu);
}

TEST_F(PlayMatchTest, TheHumanClubsMatchIsRefusedTheScreenAndPlayedQuietly) {
    SetClubControl(1, 1);
    CurrentManager = 1;
    DebugLevel = 1;
    // Starts at -1 so that the 0 expected below can only come from the call.
    int16_t result = -1;
    const std::string log = CaptureOutput([&] { result = Play(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log, kRefusal);
    EXPECT_EQ(MatchFlag2(MF2::QuietMatch), 1);
    EXPECT_EQ(MatchFlag(MF::HumanAway), 1);
    EXPECT_EQ(MatchMinute, 91);
    EXPECT_EQ(LoadU16(GetMatchResultSide(1) + kMatchResultPossession), 50u);

    // A special match of the human's club, and a match of two computer clubs, are quiet without a word.
    const std::string quiet = CaptureOutput([&] { result = Play(static_cast<int16_t>(kCompSpecial)); });
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(result, 0);
    // Club 1 keeps its control value of 1; with another manager current, its match no longer
    // counts as the human's, and the message does not come.
    CurrentManager = 2;
    EXPECT_EQ(CaptureOutput([&] { Play(); }), "");
    EXPECT_EQ(MatchFlag(MF::HumanAway), 0) << "a match starts from nothing of the last one";
}

// Every variable gets a value a fresh match would not have, so a missed reset shows. Two kinds of
// state are told apart: what belongs to one match must be cleared, while the score flash and
// ticker counts must survive it.
TEST_F(PlayMatchTest, EveryMatchStartsFromACleanState) {
    PairOpen = true;
    PairFirstScored = true;
    KeyMove = 0x123;
    Scorer = 7;
    MatchFlags = 0xFFFFFFFFu;
    MatchFlags2 = 0xFFFFFFFFu;
    DeliveryKind = 1;
    MatchOutcome = 0;
    ScoreFlashCount = 3;
    TickerMatchCount = 2;
    Play();
    EXPECT_FALSE(PairOpen);
    EXPECT_FALSE(PairFirstScored);
    // Cleared means a packed value whose slot reads as -1, that is, nobody.
    EXPECT_EQ(PackedSlot(KeyMove), -1);
    EXPECT_EQ(Scorer, -1);
    EXPECT_EQ(DeliveryKind, 0);
    EXPECT_EQ(MatchOutcome, 2);
    EXPECT_EQ(MatchFlag(MF::SuddenDeath), 0);
    EXPECT_EQ(MatchFlag(MF::HumanAway), 0);
    EXPECT_EQ(ScoreFlashCount, 3);
    EXPECT_EQ(MatchFlag2(MF2::PlayerInfoView), 0);
    EXPECT_EQ(ScoreFlashCount, 3) << "the day's counts live for the day";
    EXPECT_EQ(TickerMatchCount, 2);
    // With 1 as the last argument the match is added to the ticker, 2 to 3; the call before left
    // the count alone.
    PlayMatch(0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(TickerMatchCount, 3);
}

TEST_F(PlayMatchTest, ALevelCupTieGoesToExtraTimeAndPenalties) {
    // The last two arguments allow extra time and penalties. Nobody scores, so the tie passes
    // through both: 30 more minutes take the clock from 91 to 121, and the shoot-out then has to
    // produce a winner.
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
    EXPECT_EQ(MatchMinute, 121);
    const int home = static_cast<int>(LoadU16(GetMatchResultSide(0) + kMatchResultShootOutGoals));
    const int away = static_cast<int>(LoadU16(GetMatchResultSide(1) + kMatchResultShootOutGoals));
    EXPECT_NE(home, away);
    EXPECT_EQ(MatchOutcome, home > away ? 0 : 1);
    EXPECT_EQ(ScoreFlashCount, 1) << "every shoot-out is flashed";
    // The report carries the kickers' shoot-out state and order.
    int kickers = 0;
    for (int slot = 0; slot < 16; ++slot) {
        const uint8_t* r = GetMatchResultSide(0) + kMatchResultPlayerResults + kPlayerResultSize * slot;
        const uint32_t flags = LoadU16(r + kPlayerResultStats + kStatsFlags);
        // The low two bits of the flags hold the shoot-out state; 2 and 3 are counted as having
        // kicked. A man counts once, however often he kicked.
        if ((flags & 3) >= 2) ++kickers;
    }
    EXPECT_GE(kickers, 5);

    // Penalties without extra time: no minute beyond 91.
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 0, 1);
    EXPECT_EQ(MatchMinute, 91);
    EXPECT_NE(LoadU16(GetMatchResultSide(0) + kMatchResultShootOutGoals),
              LoadU16(GetMatchResultSide(1) + kMatchResultShootOutGoals));
}

TEST_F(PlayMatchTest, SecondLegsGoByAwayGoalsWhereTheRulesSaySo) {
    // Side 0 won the first leg 1-0 away... then 0-0 here: through on aggregate after 90 minutes.
    info[kInfoAwayGoalsRule] = 1;
    // The old goals are the first leg's. Added to the 0-0 played here they give side 0 a 1-0
    // aggregate, so it wins the tie although this match is level.
    SetTeamWord(0, kTeamOldGoals, 1);
    SetTeamWord(1, kTeamOldGoals, 0);
    const auto secondLeg = static_cast<int16_t>(CupCode(1, 1, 2));
    Play(secondLeg, 1, 1);
    EXPECT_EQ(MatchOutcome, 0);
    EXPECT_EQ(MatchMinute, 91);
    EXPECT_EQ(ScoreFlashCount, 0) << "no shoot-out";

    // 1-1 away in the first leg: side 0 leads on away goals. Nation 0's cup 1 decides that after 90
    // minutes; another cup plays extra time first.
    SetTeamWord(1, kTeamOldGoals, 1);
    // The aggregate is now 1-1, and side 0's goal was scored away. Both calls give side 0 the tie
    // without penalties; only the minute tells whether extra time came first, 91 for cup 1 and 121
    // for cup 2.
    Play(secondLeg, 1, 1);
    EXPECT_EQ(MatchOutcome, 0);
    EXPECT_EQ(MatchMinute, 91);
    Play(static_cast<int16_t>(CupCode(2, 1, 2)), 1, 1);
    EXPECT_EQ(MatchOutcome, 0);
    EXPECT_EQ(MatchMinute, 121);
    EXPECT_EQ(ScoreFlashCount, 0) << "no shoot-out";
}

TEST_F(PlayMatchTest, ARuleFreeMatchIsDecidedByTheScoreOnly) {
    // With neither extra time nor penalties allowed a level score stands as outcome 2.
    Play(0, 0, 0);
    EXPECT_EQ(ScoreFlashCount, 0);
    EXPECT_EQ(MatchOutcome, 2);
    // Golden goals come with nation 0's cup codes 53 to 68 whatever the rules say.
    SetUpQuietMatch(0, 1, 0, 0, 0);
    EXPECT_EQ(MatchFlag(MF::GoldenGoalRule), 0);
    MatchCompetitionCode = 53;
    SetUpQuietMatch(0, 1, 0, 0, 0);
    EXPECT_EQ(MatchFlag(MF::GoldenGoalRule), 1);
    // The golden goal rule does not by itself demand a winner; the two flags are set
    // independently.
    EXPECT_EQ(MatchFlag(MF::TieMustBeDecided), 0);
    // The code is still 53, so the nation alone switches the rule off.
    SeasonCalendar.PlayedNation = 1;
    SetUpQuietMatch(0, 1, 0, 0, 0);
    EXPECT_EQ(MatchFlag(MF::GoldenGoalRule), 0);
}

TEST_F(PlayMatchTest, TheSideAttackingRowZeroTurnsRoundAndBothTurnAtEveryChangeOfEnds) {
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
    for (int starting = 0; starting < 2; ++starting) {
        // The order of the values matters: the first four are used up by the referee, and the
        // fifth decides which side starts.
        const int script[] = {0, 0, 0, 0, starting};
        ScriptGameRandom(script); // the referee's four draws, then the kick-off side
        SetUpQuietMatch(0, 1, 0, 0, 0);
        ScriptGameRandom({});
        EXPECT_EQ(MatchFlag(MF::StartingSide), starting);
        // Entry 0 shows the direction because its row is 0 as loaded; turning a side maps row y to
        // 60 - y, so it reads 60.
        EXPECT_EQ(PredictTactics[static_cast<size_t>(starting)][0].Get(PT::Y), 0) << "attacks row 60";
        EXPECT_EQ(PredictTactics[static_cast<size_t>(1 - starting)][0].Get(PT::Y), 60) << "attacks row 0";
        EXPECT_EQ(SimPlayer(1 - starting, 0).Get(PP::HomeY), 60);
        SetEndsChanged(1);
        EXPECT_EQ(PredictTactics[static_cast<size_t>(starting)][0].Get(PT::Y), 60);
        EXPECT_EQ(PredictTactics[static_cast<size_t>(1 - starting)][0].Get(PT::Y), 0);
        // Setting the same value again must not turn the sides back; only a change of the flag
        // does.
        SetEndsChanged(1);
        EXPECT_EQ(PredictTactics[static_cast<size_t>(starting)][0].Get(PT::Y), 60) << "no change, no turn";
    }
}

// A ball on or over a line is put 5 units inside it, each axis for itself: -3 becomes 5, 70
// becomes 55, and 50, on the line, becomes 45. A ball already inside stays where it is, even at
// (2, 58), nearer the line than 5.
TEST(PlaceBallInPlay, InsideThePitch) {
    PlaceBallInPlay(-3, 70);
    EXPECT_EQ(BallX, 5);
    EXPECT_EQ(BallY, 55);
    PlaceBallInPlay(2, 58);
    EXPECT_EQ(BallX, 2);
    EXPECT_EQ(BallY, 58);
    // The previous position is the one the first call left, so the calls have to run in this
    // order.
    EXPECT_EQ(PrevBallX, 5);
    PlaceBallInPlay(50, 60);
    EXPECT_EQ(BallX, 45);
    EXPECT_EQ(BallY, 55);
}

TEST_F(PlayMatchTest, MatchesMoveNoMoney) {
    // Replaces the fixture's idle step with the real one for this test, so that the matches
    // contain events. The cup tie adds extra time and penalties whenever it ends level.
    const StepScope played(SimStep);
    const int64_t before = MoneyInPlay();
    Play();
    Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
    EXPECT_EQ(MoneyInPlay(), before);
}

} // namespace
