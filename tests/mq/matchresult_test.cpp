// What a 3D match hands back: each player's result, ratings and statistics block, the side totals,
// possession, the goal and booking lists and the season counters.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "menus/livematch.h"
#include "mq/sim/matchresult.h"
#include "mqtest.h"
#include "predict/predict.h"
#include "support/fatal.h"

namespace {

// Checks how a match's raw counts become the byte blocks handed to the season. The tests put
// counts straight into MatchPlayer and MatchState, or call the recorders for goals, bookings,
// corners and free kicks, and WriteMatchResult then fills one block per side, which is read back
// at its offsets. A recorded goal or booking takes its minute from the period and clock of that
// moment, so both must be set before the call. Figures 0 to 15 are side 0 and the next sixteen
// side 1, so figure 20 is side 1's index 4.
class MatchResultTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ClearMatchResult();
        TextMatchLive = 0;
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayer[static_cast<size_t>(k)].Played = 50;
            MatchPlayer[static_cast<size_t>(k)].PlayerId = static_cast<int16_t>(1000 + k);
        }
        // The expected minutes rest on this length: 15000 clock steps stand for 45 minutes. A
        // clock of 7500 gives 22 whole minutes and so the 23rd, and 14000 in the second half gives
        // 45 + 42 + 1 = 88.
        MatchState.PeriodLength = 15000;
    }
    // TextMatchLive is a global that decides where the statistics are read from, so it must not
    // stay set for the next test.
    void TearDown() override {
        TextMatchLive = 0;
        MatchStateTest::TearDown();
    }
    // The index is the place in the side's squad, not the figure number. A figure goes through
    // SideOf and SquadIndexOf first.
    static const uint8_t* Result(int side, int index) {
        return GetMatchResultSide(side) + kMatchResultPlayerResults +
               kPlayerResultSize * static_cast<size_t>(index);
    }
    // Reads with a sign, so a stored 0xFFFF comes back as -1. The checks for that marker use
    // LoadU16 instead.
    static int16_t Word(const uint8_t* at) { return static_cast<int16_t>(LoadU16(at)); }
    static void At(uint32_t clock) { MatchState.PeriodClock = clock; }
};

TEST_F(MatchResultTest, EachPlayersResultIsWhatTheSeasonReads) {
    struct Case {
        int figure;
        int8_t played, fatigue, injury;
        uint16_t cautions, sentOff;
        int16_t rating, discipline, tiredness, injuryOut;
    };
    const Case cases[] = {
        {0, -1, 0, 0, 0, 0, 0, 0, 0, 0},      // outside the squad: -1 becomes 0
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // did not come on
        {2, 50, 70, 14, 1, 0, 45, 1, 20, 14}, // tiredness capped at 60, a third of it
        {3, 50, 45, -1, 2, 1, 45, 2, 15, 0},  // booked twice and sent off; a knock is no injury
        {4, 50, -5, 3, 0, 1, 45, 3, 0, 0},    // sent off directly; an unsettled injury count is none
        {20, 50, 59, 36, 0, 0, 45, 0, 19, 36},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(c.figure)];
        f.Played = c.played;
        f.Fatigue = c.fatigue;
        f.Injury = c.injury;
        f.Cautions = c.cautions;
        f.SentOff = c.sentOff;
    }
    // Both shots are on target, so no miss is taken off the rating.
    MatchPlayer[2].Stats.Goals = 2;
    MatchPlayer[2].Stats.Shots = 2;
    MatchPlayer[2].Stats.ShotsOnTarget = 2; // 45 + 8 x 2 + 2 x 2
    WriteMatchResult();
    for (const Case& c : cases) {
        const uint8_t* r = Result(SideOf(c.figure), SquadIndexOf(c.figure));
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(Word(r + kPlayerResultRating), c.figure == 2 ? 65 : c.rating);
        EXPECT_EQ(Word(r + kPlayerResultCards), c.discipline);
        EXPECT_EQ(Word(r + kPlayerResultFatigue), c.tiredness);
        EXPECT_EQ(Word(r + kPlayerResultInjury), c.injuryOut);
        EXPECT_EQ(Word(r + kPlayerResultStats + kStatsPlayerId), 1000 + c.figure);
    }
    EXPECT_EQ(Word(Result(0, 2) + kPlayerResultGoals), 2);
    // The seventeenth entry is never written.
    const uint8_t* spare = Result(0, 16);
    // The clearing in SetUp left this marker in the player id, and it must survive
    // WriteMatchResult.
    EXPECT_EQ(LoadU16(spare + kPlayerResultStats + kStatsPlayerId), 0xFFFFu);
}

TEST_F(MatchResultTest, TheSidesTotalsAndPossession) {
    MatchState.Goals = {3, 1};
    MatchState.ShootOutGoals = {0, 0};
    MatchState.PossessionTicks = {2000, 1000};
    MatchPlayer[5].Stats.Shots = 4;
    MatchPlayer[5].Stats.ShotsOnTarget = 3;
    MatchPlayer[14].Stats.Shots = 2; // a substitute's count is the side's too
    MatchPlayer[6].Stats.FoulsA = 1;
    MatchPlayer[6].Stats.FoulsD = 2;
    MatchPlayer[6].Stats.Handballs = 5; // not a foul of the side totals
    RecordCorner(0);
    RecordCorner(0);
    RecordCorner(1);
    RecordFreeKick(1);
    WriteMatchResult();
    const uint8_t* a = GetMatchResultSide(0);
    const uint8_t* b = GetMatchResultSide(1);
    EXPECT_EQ(Word(a + kMatchResultGoals), 3);
    EXPECT_EQ(Word(b + kMatchResultGoals), 1);
    EXPECT_EQ(Word(a + kMatchResultShotsOnTarget), 3);
    // The side's 4 + 2 shots less the 3 on target.
    EXPECT_EQ(Word(a + kMatchResultShotsOffTarget), 3);
    EXPECT_EQ(Word(a + kMatchResultCorners), 2);
    EXPECT_EQ(Word(b + kMatchResultFreeKicks), 1);
    EXPECT_EQ(Word(a + kMatchResultFouls), 3);
    // 2000 of 3000 ticks are 66.7 per cent, shown as 67, so the two sides still add up to 100.
    EXPECT_EQ(Word(a + kMatchResultPossession), 67);
    EXPECT_EQ(Word(b + kMatchResultPossession), 33);
    const std::array<int16_t, 10> counters = {2, 3, 3, 0, 0, 1, 0, 0, 0, 0};
    // The first five counters are the side's own and the last five the opponent's in the same
    // order: entry 0 holds side 0's two corners and entry 5 side 1's single one.
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(Word(a + kMatchResultCounters + 2 * k), counters[k]) << k;
    MatchState.PossessionTicks = {0, 0};
    WriteMatchResult();
    // Nobody has had the ball, so there is no total to divide by and the side gets an even half.
    // The pointer taken before still serves, as the second call writes into the same block.
    EXPECT_EQ(Word(a + kMatchResultPossession), 50);
}

TEST_F(MatchResultTest, TheGoalListGivesScorerMinuteTypeSideAndCompetition) {
    MatchState.CompetitionCode = 23;
    At(0);
    RecordMatchGoal(9, kGoalHeader);
    At(7500);
    RecordMatchGoal(3, kGoalOwnGoal); // side 0's defender puts it into his own net
    MatchState.Period = 1;
    At(14000);
    RecordMatchGoal(20, kGoalFreeKick);
    RecordMatchGoal(21, kGoalLongShot);
    MatchState.Period = 4;
    RecordMatchGoal(22, kGoalPenalty); // the shoot-out's goals are no goals of the match
    WriteMatchResult();
    struct Want {
        int side, entry;
        uint16_t scorer;
        uint8_t minute, kind;
    };
    const Want want[] = {
        {0, 0, 1009, 1, 4},
        {1, 0, 1003, 23, 0x80 | 7},
        {1, 1, 1020, 88, 0x80 | 0x20 | 6},
        {1, 2, 1021, 88, 0x80 | 0x20 | 8},
    };
    // An own goal stands in the list of the side it counts for, but under the id of the player who
    // put it in: figure 3 appears as 1003 on side 1. In the kind byte the low bits are the goal
    // type, 0x80 marks side 1's entries here and 0x20 those of period 1.
    for (const Want& w : want) {
        const uint8_t* e =
            GetMatchResultSide(w.side) + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(w.entry);
        SCOPED_TRACE(w.entry);
        EXPECT_EQ(LoadU16(e + kGoalEventScorer), w.scorer);
        EXPECT_EQ(e[kGoalEventMinute], w.minute);
        EXPECT_EQ(e[kGoalEventKind], w.kind);
        EXPECT_EQ(e[kGoalEventCode], 23);
    }
    const auto scorerAt = [](int side, int entry) {
        return LoadU16(GetMatchResultSide(side) + kMatchResultGoalList +
                       kGoalEventSize * static_cast<size_t>(entry));
    };
    EXPECT_EQ(scorerAt(0, 1), 0xFFFFu) << "the end marker";
    EXPECT_EQ(scorerAt(1, 3), 0xFFFFu);

    // Twenty goals fill the list; a twenty-first has no room.
    MatchState.Period = 0;
    // Side 0's header from the start of the test already holds entry 0, so nineteen of these goals
    // fill the list and the last call is the twenty-first goal. It is dropped without an abort,
    // and the count stays at 20.
    for (int g = 0; g < 20; ++g) RecordMatchGoal(8, kGoalShot);
    WriteMatchResult();
    EXPECT_EQ(scorerAt(0, 19), 1008u);
    EXPECT_EQ(MatchState.GoalEventCount[0], 20);
    // Side 0's list is full by now, yet a bad goal type still aborts: a full list does not hide
    // it.
    EXPECT_FATAL(RecordMatchGoal(8, 9), "goal type 9");
}

TEST_F(MatchResultTest, TheBookingListHoldsMinutesAndKinds) {
    At(3000);
    RecordMatchBooking(7, 1);
    At(6000);
    RecordMatchBooking(2, 1); // later sent off after a second caution
    At(9000);
    RecordMatchBooking(2, 1);
    RecordMatchBooking(2, 3);
    // The cautions and sendings-off are set on the figures to agree with the recorded bookings.
    // Figure 2's two and figure 7's one make the 3 bookings read from the counters below.
    MatchPlayer[2].Cautions = 2;
    MatchPlayer[2].SentOff = 1;
    MatchPlayer[7].Cautions = 1;
    At(12000);
    RecordMatchBooking(18, 3);
    MatchPlayer[18].SentOff = 1;
    WriteMatchResult();
    const uint8_t* a = GetMatchResultSide(0) + kMatchResultBookingList;
    // Figure 2 was recorded three times but has one entry, the sending-off at 27 + 1 = 28; the
    // caution in minute 19 is not listed. Figure 7's earlier booking comes first, so the entries
    // do not go by figure number.
    EXPECT_EQ(a[0], 10);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[2], 28);
    EXPECT_EQ(a[3], 3);
    EXPECT_EQ(a[5], 0xFF) << "the list ends where the clearing left it";
    const uint8_t* b = GetMatchResultSide(1) + kMatchResultBookingList;
    EXPECT_EQ(b[0], 37);
    EXPECT_EQ(b[1], 3);
    const uint8_t* counters = GetMatchResultSide(0) + kMatchResultCounters;
    EXPECT_EQ(LoadU16(counters + 6), 3u) << "bookings of side 0";
    EXPECT_EQ(LoadU16(counters + 8), 1u);
    EXPECT_EQ(LoadU16(counters + 18), 1u) << "side 1's sendings-off as side 0's opponent";
    EXPECT_FATAL(RecordMatchBooking(2, 2), "booking kind 2");
}

TEST_F(MatchResultTest, RatingsAreClampedAndTheWinnersBonusComesWithTheFlag) {
    MatchPlayerRecord& f = MatchPlayer[4];
    struct Case {
        uint16_t passes;
        int16_t want;
    };
    // 45 plus the completed passes.
    const Case cases[] = {{0, 45}, {52, 97}, {53, 97}, {55, 97}, {56, 98}, {75, 98}, {76, 99}, {400, 99}};
    // High sums are squeezed rather than cut at one value: 97 to 100 give 97, 101 to 120 give 98
    // and anything above gives 99. So 45 + 55 = 100 is still 97, while 45 + 56 = 101 is 98.
    for (const Case& c : cases) {
        f.Stats = MatchPlayerStats{};
        f.Stats.PassesCompleted = c.passes;
        // As many passes made as completed, so no lost pass can weigh on the sum.
        f.Stats.PassesMade = c.passes;
        EXPECT_EQ(Football_GetMatchRating(0, 4), c.want) << c.passes;
    }
    f.Stats = MatchPlayerStats{};
    f.Stats.OwnGoals = 20;
    EXPECT_EQ(Football_GetMatchRating(0, 4), 10) << "a negative sum";
    f.Stats = MatchPlayerStats{};
    f.Stats.PassesCompleted = 32768 - 45; // the sum wraps in 16 bits
    f.Stats.PassesMade = f.Stats.PassesCompleted;
    // 45 + 32723 = 32768 reads as -32768 in 16 bits, so this huge count ends at the lower bound of
    // 10 and not at 99.
    EXPECT_EQ(Football_GetMatchRating(0, 4), 10);
    f.Stats = MatchPlayerStats{};
    f.Stats.Catches = 1;
    f.Stats.Tips = 1;
    f.Stats.Punches = 2;
    f.Stats.BadTouches = 3;
    f.Stats.Shots = 4;
    f.Stats.ShotsOnTarget = 1;
    // The terms follow the fields as set above and come to 56. The one shot on target adds 2 and
    // the three that missed take off 1 each.
    EXPECT_EQ(Football_GetMatchRating(0, 4), 45 + 8 + 5 + 2 - 3 + 2 - 3);

    f.Stats = MatchPlayerStats{};
    MatchState.Goals = {1, 1};
    EXPECT_EQ(Football_GetMatchRating(1, 4), 45) << "no bonus on a level score";
    MatchState.Goals = {2, 1};
    // The first argument asks for the winner's bonus of 5, and the second is a figure number, not
    // a squad index. Figure 4 belongs to the side leading 2-1, figure 20 to the losing one.
    EXPECT_EQ(Football_GetMatchRating(1, 4), 50);
    EXPECT_EQ(Football_GetMatchRating(1, 20), 45);
    EXPECT_EQ(Football_GetMatchRating(0, 4), 45);
    MatchState.Goals = {0, 1};
    EXPECT_EQ(Football_GetMatchRating(1, 20), 50);
    MatchPlayer[20].Played = 0;
    // A player who did not come on gets no rating and no bonus, though his side leads. The -1 of a
    // figure outside the squad is passed on here; WriteMatchResult is what turns it into 0.
    EXPECT_EQ(Football_GetMatchRating(1, 20), 0);
    MatchPlayer[20].Played = -1;
    EXPECT_EQ(Football_GetMatchRating(1, 20), -1);
}

TEST_F(MatchResultTest, TheStatisticsBlockOfAFigure) {
    std::array<uint8_t, kMatchStatsSize> block;
    // A pattern with mixed bits shows which bytes and bits the filling leaves alone.
    block.fill(0xA5);
    MatchPlayerRecord& f = MatchPlayer[17];
    MatchPlayerStats& s = f.Stats;
    f.Fatigue = -3;
    s.Touches = 200;
    s.OpenPlaySteps = 500;
    s.PressingSteps = 0;
    s.ChaserPicks = 10;
    // These two hold the highest counts of all figures, one on each side, and figure 17 is
    // measured against them. Half of 1000 shows as 47 and a quarter of 40 as 23, so the scale
    // stops short of 100.
    MatchPlayer[30].Stats.OpenPlaySteps = 1000;
    MatchPlayer[2].Stats.ChaserPicks = 40;
    s.PassesCompleted = 100;
    s.PassesMade = 120;
    s.TackleAttempts = 30;
    s.Tackles = 68;
    s.PassesReceived = 300;
    f.Control = 80;
    f.Composure = 90;
    s.Shots = 5;
    s.ShotsOnTarget = 2;
    s.FirstStep = 700;
    s.LastStep = 14000;
    s.PlayedInGoal = 1;
    f.PlayedOutfield = 1;
    f.Cautions = 1;
    f.Injury = 12;
    s.Clearances = 7;
    s.InjuryTime = 33;
    Football_FillPlayerMatchStats(block.data(), 1, 1);
    const auto word = [&block](size_t at) { return static_cast<int16_t>(LoadU16(block.data() + at)); };
    EXPECT_EQ(word(0), 1017);
    EXPECT_EQ(word(2), -3);
    EXPECT_EQ(word(4), 47);
    EXPECT_EQ(word(6), 0);
    EXPECT_EQ(word(8), 23);
    EXPECT_EQ(word(12), 200) << "a count above 127 stays positive";
    EXPECT_EQ(word(21), 300);
    EXPECT_EQ(block[24], 300 & 0xFF);
    // Control 80 and Composure 90 are 20 and 10 short of 100, which are the factors behind the 150
    // and 75 expected here.
    EXPECT_EQ(block[28], (20 * 300 / 40) & 0xFF);
    EXPECT_EQ(block[29], 10 * 300 / 40);
    EXPECT_EQ(block[30], 2);
    EXPECT_EQ(block[31], 3);
    EXPECT_EQ(block[37], 255) << "100 passes shown as 380 hold at the byte's most";
    // Passes and tackles are shown at 3.8 times their count: 120 made become 456. The failed ones
    // are that total less the capped 255, which gives 201, not 456 - 380 = 76.
    EXPECT_EQ(block[38], 456 - 255);
    EXPECT_EQ(block[45], 30 + 30 * 280 / 100);
    // 68 tackles scale to 258, which would wrap to 2 in a byte without the cap.
    EXPECT_EQ(block[46], 255);
    EXPECT_EQ(block[61], 7);
    EXPECT_EQ(word(64), 33);
    EXPECT_EQ(block[68], 2);
    // Steps become whole minutes without the extra one of the goal and booking lists: 14000 x 45 /
    // 15000 = 42.
    EXPECT_EQ(block[69], 42);
    for (size_t kept : {70, 71, 72, 74, 78, 79}) EXPECT_EQ(block[kept], 0xA5) << kept;
    EXPECT_EQ(block[73], 0xA5);
    EXPECT_EQ(block[75], 0xA5);
    // Only the top two bits belong to the cards: 1 for a caution, 3 once the player is sent off.
    // The six bits below keep what they held.
    EXPECT_EQ(block[76], (0xA5 & 0x3F) | (1 << 6));
    EXPECT_EQ(block[77], (0xA5 & 0xFC) | 1) << "injury type 12 is an injury whatever its low bits";
    // The block is not refilled with the pattern, so the second call has to clear the old injury
    // and outfield bits itself.
    f.SentOff = 1;
    f.Injury = 0;
    f.PlayedOutfield = 0;
    Football_FillPlayerMatchStats(block.data(), 1, 1);
    EXPECT_EQ(block[76] >> 6, 3);
    EXPECT_EQ(block[77] & 3, 0);
    EXPECT_EQ(block[75], 0xA4);
}

TEST_F(MatchResultTest, TheSimulatorsPlayersAreReadWhileItPlays) {
    PredictPlayer& p = SimPlayer(1, 4);
    for (size_t k = 0; k < kMatchStatsSize; ++k) p.Data[kPlayerStatsBlock + k] = static_cast<uint8_t>(k + 1);
    // Set after the pattern, so that no pattern byte can replace them.
    p.Set(PP::PlayedInGoal, 1);
    p.Set(PP::PlayedOutfield, 0);
    MatchPlayer[20].PlayedOutfield = 7;
    TextMatchLive = 1;
    std::array<uint8_t, kMatchStatsSize> block{};
    Football_FillPlayerMatchStats(block.data(), 1, 4);
    EXPECT_EQ(0, std::memcmp(block.data(), p.Data.data() + kPlayerStatsBlock, kMatchStatsSize));
    // The simulator's flag of 1 comes back as -1, whereas a 3D figure gives 1 below. Callers must
    // test for non-zero and not for 1.
    EXPECT_EQ(Football_HasPlayedInGoal(1, 4), -1);
    EXPECT_EQ(Football_HasPlayedOutfield(1, 4), 0);
    TextMatchLive = 0;
    EXPECT_EQ(Football_HasPlayedOutfield(1, 4), 7) << "the 3D figure's word as it is";
    MatchPlayer[20].Stats.PlayedInGoal = 1;
    EXPECT_EQ(Football_HasPlayedInGoal(1, 4), 1);
    // This is a reference to the simulator's own player, so the pattern would otherwise stay there
    // for later tests.
    p = PredictPlayer{};
}

} // namespace
