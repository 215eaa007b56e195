/*
 * Checks how long a player takes to answer a bid, how pending bids fill their slots and how a loan
 * takes and gives up its record. The tests set the shared calendar, slots and players, call the
 * function under test and read the result back through getters. The wait depends on
 * SeasonCalendar, so the deadline pairs and DayNo must be set before RecordBidInfo runs.
 */
#include "season/bids.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "support/database.h"
#include "support/host.h"

namespace {

class BidsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
    }
    static void Pairs(const std::array<std::array<int16_t, 2>, 3>& pairs) {
        for (size_t k = 0; k < pairs.size(); ++k) {
            SeasonCalendar.DeadlineDay[k] = pairs[k][0];
            SeasonCalendar.ReopenDay[k] = pairs[k][1];
        }
    }
    // A player who answers after Morale x (Intelligence / 20 + 2) / 60 days.
    static int16_t Bidder(int32_t morale, uint8_t intelligence) {
        const int16_t p = AddFullPlayer({.club = 1, .morale = morale});
        // Intelligence is the fifth of the seven values. The number 20 + p differs from player to
        // player, so a later bidder does not overwrite an earlier one's values.
        GivePersonality(p, 20 + p, {0, 0, 0, 0, intelligence, 0, 0});
        return p;
    }
};

TEST_F(BidsTest, TheAnswerComesAfterMoraleAndIntelligenceAndNeverLater) {
    struct Case {
        const char* what;
        std::array<std::array<int16_t, 2>, 3> pairs;
        int16_t day;
        int32_t morale;
        uint8_t intelligence;
        int32_t days;
    };
    // The deadline pairs of both played nations: closed from day 100 to day 150, both included.
    const std::array<std::array<int16_t, 2>, 3> equal = {{{100, 150}, {100, 150}, {100, 150}}};
    // A pair whose reopening comes first is open only strictly between the two.
    const std::array<std::array<int16_t, 2>, 3> between = {{{200, 50}, {400, 450}, {400, 450}}};
    // An answer day inside closed days moves to the deadline, then the wait is held between 1 and
    // 15. From day 89, 89 + 11 = 100 needs no cut; from day 90, 101 becomes 100 - 90 = 10. From
    // day 120 the cut gives -20, so 1. With the window 50 to 200, day 30 gives 41, still closed,
    // and 200 - 30 = 170 is clipped to 15.
    const std::vector<Case> cases = {
        {"the longest wait", equal, 10, 60, 199, 11}, // 60 x 11 / 60
        {"a clever player", equal, 10, 60, 100, 7},
        {"a dull one", equal, 10, 60, 0, 2},
        {"no morale", equal, 10, 0, 199, 1},
        {"just below a day", equal, 10, 29, 0, 1},
        {"just a day", equal, 10, 30, 0, 1},
        {"answered the day before the deadline", equal, 88, 60, 199, 11},
        {"answered on the deadline", equal, 89, 60, 199, 11},
        {"cut to the deadline", equal, 90, 60, 199, 10},
        {"the day before the deadline", equal, 99, 60, 199, 1},
        {"on the deadline", equal, 100, 60, 199, 1},
        {"in the closed days", equal, 120, 60, 199, 1},
        {"on the reopening day", equal, 150, 60, 199, 11},
        {"inside the window", between, 60, 60, 199, 11},
        {"cut at its end", between, 195, 60, 199, 5},
        {"before it opens: cut to its deadline and clipped", between, 30, 60, 199, 15},
        // The first pair cuts the wait to 10 days; the second then closes on day 100 and cuts it to 6.
        {"each pair sees the last one's cut", {{{100, 150}, {96, 100}, {400, 450}}}, 90, 60, 199, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pairs(c.pairs);
        SeasonCalendar.DayNo = c.day;
        const int16_t p = Bidder(c.morale, c.intelligence);
        RecordBidInfo(p, 7);
        EXPECT_EQ(GetBidInfoPlayer(7), p);
        EXPECT_EQ(GetBidInfoDays(7), c.days);
    }
}

TEST_F(BidsTest, PendingBidsAreFoundByPlayerAndFreeSlotsInOrder) {
    EXPECT_EQ(FindFreeBidInfo(), 0);
    const int16_t a = Bidder(60, 0);
    const int16_t b = Bidder(60, 0);
    RecordBidInfo(a, 0);
    RecordBidInfo(b, 2);
    RecordBidInfo(b, 3); // only the first slot naming him is found
    EXPECT_EQ(FindBidInfo(a), 0);
    EXPECT_EQ(FindBidInfo(b), 2);
    EXPECT_EQ(FindBidInfo(Bidder(60, 0)), -1);
    // Slots 0, 2 and 3 are taken, so the gap at 1 comes before the free slots behind them.
    EXPECT_EQ(FindFreeBidInfo(), 1);
    ClearBidInfo(0);
    EXPECT_EQ(FindFreeBidInfo(), 0);
    EXPECT_EQ(FindBidInfo(a), -1);
    for (int16_t slot = 0; slot < kBidInfoSlots; ++slot) SetBidInfoPlayer(slot, a);
    EXPECT_EQ(FindFreeBidInfo(), -1);
}

TEST_F(BidsTest, ALoanTakesTheFirstFreeRecordOrNothingChanges) {
    SetLoanPlayer(0, 3);
    const int16_t p = AddFullPlayer({.club = 7});
    SetPlayerLoanList(p, 1);
    // Record 0 is occupied, so the loan goes into record 1. The record keeps the lending club 7
    // while the player himself moves to club 9 and leaves the loan list.
    EXPECT_EQ(StartPlayerLoan(p, 7, 9), 1);
    EXPECT_EQ(GetLoanPlayer(1), p);
    EXPECT_EQ(GetLoanClub(1), 7);
    EXPECT_EQ(GetLoanWeeks(1), 13);
    EXPECT_EQ(GetPlayerOnLoan(p), 1);
    EXPECT_EQ(GetPlayerLoanList(p), 0);
    EXPECT_EQ(GetPlayerClub(p), 9);

    ClearLoanInfo(p);
    EXPECT_EQ(GetLoanPlayer(1), kFreeSlot);
    EXPECT_EQ(GetLoanClub(1), 0xFF);
    EXPECT_EQ(GetLoanWeeks(1), 0);
    EXPECT_EQ(GetPlayerClub(p), 9) << "the player's flags and club are the caller's";

    for (int16_t slot = 0; slot < kLoanSlots; ++slot) SetLoanPlayer(slot, 3);
    const int16_t q = AddFullPlayer({.club = 7});
    SetPlayerLoanList(q, 1);
    // With every record taken the call must fail before it touches the player; otherwise he would
    // be at club 9 with no record to bring him home.
    EXPECT_EQ(StartPlayerLoan(q, 7, 9), 0);
    EXPECT_EQ(GetPlayerOnLoan(q), 0);
    EXPECT_EQ(GetPlayerLoanList(q), 1);
    EXPECT_EQ(GetPlayerClub(q), 7);
}

TEST_F(BidsTest, ClearingALoanThatIsNotThereIsReportedAndChangesNothing) {
    SetLoanPlayer(4, 3);
    SetLoanClub(4, 8);
    SetLoanWeeks(4, 5);
    // The argument is a player number, not a record: no record names player 2, and record 4 must
    // survive the failed search.
    const std::string out = CaptureOutput([] { ClearLoanInfo(2); });
    EXPECT_EQ(out, "Trying To Clear Loan Info Player has loan flag set but no loan club: '2'\n");
    EXPECT_EQ(GetLoanPlayer(4), 3);
    EXPECT_EQ(GetLoanClub(4), 8);
    EXPECT_EQ(GetLoanWeeks(4), 5);
}

} // namespace
