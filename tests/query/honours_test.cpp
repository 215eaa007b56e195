// The honours, award winners, club histories and records as the screens read them.
#include "query/honours.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "query/clubhistory.h"
#include "season/awards.h"
#include "season/cups.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/database.h"

namespace {

// The honours roll is global state, so it is emptied after the base set-up; a winner that a query
// finds was written by the test itself.
class HonoursQueryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ResetHonoursRoll();
    }
};

// Every index outside its range gives -1 in the result and in each out-parameter.
TEST_F(HonoursQueryTest, AnIndexOutsideItsRangeGivesMinusOne) {
    using Query = std::function<int16_t(int16_t*, int16_t*)>;
    // Wraps queries with different parameter lists in one signature, so a single loop can check
    // them all; a lambda ignores the pointers its query has no use for.
    struct Case {
        const char* name;
        int outs; // out-parameters the query has
        Query query;
    };
    // The order of the indices differs between queries. The place and attendance queries take the
    // history row before the club, while the scorer queries take club, row and scorer. The group
    // query takes the place before the group, and TBX_DidClubWinCup takes club, title slot and
    // season.
    const std::vector<Case> cases = {
        {"month award of division 5", 1, [](int16_t* a, int16_t*) { return TBX_GetManagerOfTheMonth(5, a); }},
        {"month award of division -1", 1,
         [](int16_t* a, int16_t*) { return TBX_GetManagerOfTheMonth(-1, a); }},
        {"group place 4", 0, [](int16_t*, int16_t*) { return TBX_GetChampLeagueGroupClub(4, 0); }},
        {"group 4", 0, [](int16_t*, int16_t*) { return TBX_GetChampLeagueGroupClub(0, 4); }},
        {"manager of season 50", 1, [](int16_t* a, int16_t*) { return TBX_GetManagerOfTheYear(50, 0, a); }},
        {"player of season -1", 1, [](int16_t* a, int16_t*) { return TBX_GetPlayerOfTheYear(-1, 0, a); }},
        {"young player of division 5", 1,
         [](int16_t* a, int16_t*) { return TBX_GetYoungPlayerOfTheYear(0, 5, a); }},
        {"golden boot of season 50", 2,
         [](int16_t* a, int16_t* b) { return TBX_GetGoldenBootWinner(50, 0, a, b); }},
        {"golden boot of division -1", 2,
         [](int16_t* a, int16_t* b) { return TBX_GetGoldenBootWinner(0, -1, a, b); }},
        {"title slot 12", 1, [](int16_t* a, int16_t*) { return TBX_GetHonoursWinner(0, 12, a); }},
        {"title slot -1", 1, [](int16_t* a, int16_t*) { return TBX_GetHonoursWinner(0, -1, a); }},
        {"title of season 50", 1, [](int16_t* a, int16_t*) { return TBX_GetHonoursWinner(50, 0, a); }},
        {"cup of season 50", 0, [](int16_t*, int16_t*) { return TBX_DidClubWinCup(0, 0, 50); }},
        {"history row 10", 0, [](int16_t*, int16_t*) { return TBX_GetClubHistoryPlace(10, 0); }},
        {"history row -1", 0,
         [](int16_t*, int16_t*) { return static_cast<int16_t>(TBX_GetClubHistoryAvgAtt(-1, 0)); }},
        {"scorer row 5", 0, [](int16_t*, int16_t*) { return TBX_GetClubHistoryScorer(0, 0, 5); }},
        {"scorer of row 10", 0, [](int16_t*, int16_t*) { return TBX_GetClubHistoryScorerGoals(0, 10, 0); }},
        {"history of a small club", 0, [](int16_t*, int16_t*) { return TBX_GetClubHistoryPlace(0, 1); }},
        {"history of club 250", 0, [](int16_t*, int16_t*) { return TBX_GetClubHistoryScorer(250, 0, 0); }},
    };
    // Club 0 has a club record and small club 1 has none, so the history of club 1 fails for want
    // of a record although its row 0 is in range.
    AddClub(0);
    AddSmallClub(1);
    // Puts a winner in each slot of the roll, so the -1 of a title or yearly award query comes
    // from the index check and not from an empty entry.
    for (HonoursEntry& e : HonoursRoll) e.fill(3);
    for (const Case& c : cases) {
        // 7 marks an out-parameter as untouched: those a query has must turn to -1, and the rest
        // must still hold 7 after the call.
        int16_t a = 7, b = 7;
        EXPECT_EQ(c.query(&a, &b), -1) << c.name;
        EXPECT_EQ(a, c.outs >= 1 ? -1 : 7) << c.name;
        EXPECT_EQ(b, c.outs >= 2 ? -1 : 7) << c.name;
    }
    EXPECT_EQ(TBX_GetClubRecordAt(1), nullptr);
    EXPECT_EQ(TBX_GetClubRecordAt(250), nullptr);
    EXPECT_EQ(TBX_GetClubRecordAt(-1), nullptr);
    EXPECT_EQ(TBX_GetClubRecordAt(0), &ClubRecords[0]);
    EXPECT_EQ(TBX_GetTransferLogEntry(-1), nullptr);
    EXPECT_EQ(TBX_GetTransferLogEntry(10000), nullptr);
    // The log's last index is 9999, so 10000 above is the first one past the end.
    EXPECT_EQ(TBX_GetTransferLogEntry(9999), &TransferLog[9999]);
}

TEST_F(HonoursQueryTest, ATitleStandsOnceItIsWon) {
    // Slots 2 and 3 are cups, which count as decided once both bytes are filled. Slots 8 and 9 are
    // divisions, which need just the champion.
    HonoursEntry& e = HonoursRoll[4];
    e[HonoursWinnerByte(2)] = 17; // a cup's winner without its runner-up: not decided
    e[HonoursWinnerByte(3)] = 21;
    e[HonoursRunnerUpByte(3)] = 40;
    e[HonoursRunnerUpByte(8)] = 9; // a division's runner-up without its champion
    e[HonoursWinnerByte(9)] = 5;
    int16_t second = 0;
    EXPECT_EQ(TBX_GetHonoursWinner(4, 2, &second), -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(TBX_GetHonoursWinner(4, 3, &second), 21);
    EXPECT_EQ(second, 40);
    EXPECT_EQ(TBX_GetHonoursWinner(4, 8, &second), -1);
    // The runner-up byte holds 9 here, yet it is withheld as -1 because the division has no
    // champion.
    EXPECT_EQ(second, -1);
    EXPECT_EQ(TBX_GetHonoursWinner(4, 9, &second), 5);
    // An empty runner-up byte of a decided division comes back as the raw 255, not as -1.
    EXPECT_EQ(second, 255);
    EXPECT_EQ(TBX_DidClubWinCup(21, 3, 4), 1);
    EXPECT_EQ(TBX_DidClubWinCup(40, 3, 4), 0);
    // The cup check looks at the winner byte alone, so club 17 has won slot 2 although
    // TBX_GetHonoursWinner still calls that cup undecided.
    EXPECT_EQ(TBX_DidClubWinCup(17, 2, 4), 1);
    EXPECT_EQ(TBX_DidClubWinCup(5, 9, 4), 0) << "slot 9 is no cup";
    EXPECT_EQ(TBX_DidClubWinCup(255, 0, 4), 0) << "no club wins an empty slot";
}

TEST_F(HonoursQueryTest, AwardWinnersComeBackAsTheyWereGiven) {
    SeasonCalendar.PlayedNation = 0;
    AddClub(12);
    const int16_t p = AddFullPlayer({.club = 12, .surname = 4321});
    SetPlayerGoals(p, 31);
    // One player takes all four awards of division 2, so the four queries below must agree on his
    // surname and club.
    for (int16_t kind : {24, 25, 26, 27}) AwardPlayer(p, kind, 2);
    // Moves this season's entry from index 0 to index 1 and leaves index 0 empty, which is why the
    // queries first ask for season 1.
    ShiftHonoursRoll();
    int16_t club = 0, goals = 0;
    // The winner is reported by his surname number 4321, not by the player number p.
    EXPECT_EQ(TBX_GetManagerOfTheYear(1, 2, &club), 4321);
    EXPECT_EQ(club, 12);
    EXPECT_EQ(TBX_GetPlayerOfTheYear(1, 2, &club), 4321);
    EXPECT_EQ(club, 12);
    EXPECT_EQ(TBX_GetYoungPlayerOfTheYear(1, 2, &club), 4321);
    EXPECT_EQ(club, 12);
    EXPECT_EQ(TBX_GetGoldenBootWinner(1, 2, &club, &goals), 4321);
    EXPECT_EQ(club, 12);
    EXPECT_EQ(goals, 31);
    // Nobody this season yet.
    EXPECT_EQ(TBX_GetPlayerOfTheYear(0, 2, &club), -1);
    // A valid season without a winner leaves 255 for the club and 0 for the goals; -1 in the
    // out-parameters is kept for an index out of range.
    EXPECT_EQ(club, 255);
    EXPECT_EQ(TBX_GetGoldenBootWinner(0, 2, &club, &goals), -1);
    EXPECT_EQ(goals, 0);

    MonthAwardWinners[3] = {876, 44};
    EXPECT_EQ(TBX_GetManagerOfTheMonth(3, &club), 876);
    EXPECT_EQ(club, 44);
    // The array is indexed by group and then place, the reverse of the query's arguments: place 1
    // of group 2.
    ChampLeagueGroups[2][1] = 99;
    EXPECT_EQ(TBX_GetChampLeagueGroupClub(1, 2), 99);
}

TEST_F(HonoursQueryTest, HistoryRowsAndTheirScorers) {
    AddClub(6);
    // Club 6 is the first club added, so its record is ClubRecords[0]; the pointer goes to row 3
    // of the history within that record.
    uint8_t* row = ClubRecords[0].data() + kClubHistoryOffset + 3 * kClubHistoryEntrySize;
    row[kHistoryRank] = 27;
    StoreU32(row + kHistoryAvgAtt, 23456);
    // A scorer takes four bytes, the person in the first two and his goals in the next two. Scorer
    // 4, the last of a row, therefore starts 16 bytes into the scorers and has his goals at byte
    // 18.
    StoreU16(row + kHistoryScorers + 4 * 4, 1500);
    StoreU16(row + kHistoryScorers + 4 * 4 + 2, 19);
    EXPECT_EQ(TBX_GetClubHistoryPlace(3, 6), 27);
    EXPECT_EQ(TBX_GetClubHistoryAvgAtt(3, 6), 23456);
    EXPECT_EQ(TBX_GetClubHistoryScorer(6, 3, 4), 1500);
    EXPECT_EQ(TBX_GetClubHistoryScorerGoals(6, 3, 4), 19);
}

TEST_F(HonoursQueryTest, TheLeaguesRecordTransferIsTheFirstLargestFee) {
    SeasonCalendar.PlayedNation = 0;
    // Records follow the order of adding, so club 4 holds record 0 and club 2 record 1; the tie
    // below is settled by this order, not by club number.
    for (int16_t club : {4, 2, 9}) AddClub(club);
    int16_t person = 0, buyer = 0, seller = 0;
    // INT_MIN tells that no club has a record buy, and the out-parameters are set to -1.
    EXPECT_EQ(TBX_GetLeagueRecordTransfer(&person, &buyer, &seller), INT_MIN);
    EXPECT_EQ(person, -1);
    EXPECT_EQ(buyer, -1);
    EXPECT_EQ(seller, -1);

    const int16_t a = AddFullPlayer({.surname = 111}), b = AddFullPlayer({.surname = 222});
    SetClubRecordBuy(2, a, 5000, 9);   // in hundreds: 500,000
    SetClubRecordBuy(4, b, 5000, 255); // as large, and its record comes first
    SetClubRecordBuy(9, a, 4000, 4);
    EXPECT_EQ(TBX_GetLeagueRecordTransfer(&person, &buyer, &seller), 5000);
    EXPECT_EQ(person, 222);
    EXPECT_EQ(buyer, 12000 + GetClubTeamNumber(4));
    // The seller 255 stands for no club and has no team number to look up, so it is added to 12000
    // as it is, giving 12255.
    EXPECT_EQ(seller, 12000 + 255);
    // Replaces club 2's earlier record; 6000 is above club 4's 5000, so the later record now wins.
    SetClubRecordBuy(2, a, 6000, 9);
    EXPECT_EQ(TBX_GetLeagueRecordTransfer(&person, &buyer, &seller), 6000);
    EXPECT_EQ(person, 111);
    EXPECT_EQ(buyer, 12000 + GetClubTeamNumber(2));
    EXPECT_EQ(seller, 12000 + GetClubTeamNumber(9));
}

} // namespace
