/*
 * Checks who wins the season and month awards of a division and where the result is stored. The
 * fixture builds a small division with a fixed table order, and the tests add candidates whose
 * figures sit just on either side of each limit. Winners are then recognised by surname, read back
 * from the honours roll or the month's winners.
 */
#include "season/awards.h"

#include <gtest/gtest.h>

#include <cstring>

#include "database/club.h"
#include "database/player.h"
#include "platform/bytes.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

// Club number of people who belong to no club.
constexpr int16_t kFree = 255;

class AwardsTest : public DatabaseTest {
protected:
    // Clubs 0 to 2 form division 0 and club 3 is alone in division 1. The table order 2, 1, 0 runs
    // against the club numbers, so a search by club number would give a different winner from one
    // by table order.
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) SetPlayerManager(AddFullPlayer({.club = kFree}), 1);
        for (int16_t club = 0; club < 4; ++club) AddClub(club, {.division = club == 3 ? 1 : 0});
        TableOrder[0] = {};
        TableOrder[0].fill(kNoTableClub);
        TableOrder[0][0] = 2;
        TableOrder[0][1] = 1;
        TableOrder[0][2] = 0;
        ResetHonoursRoll();
    }
    static int16_t Player(int16_t club, int32_t position, int32_t apps, int32_t perf, int32_t goals,
                          int32_t age = 10, int32_t surname = 1) {
        const int16_t p = AddFullPlayer({.club = club, .position = position, .age = age, .surname = surname});
        SetPlayerApps(p, apps);
        SetPlayerPerf(p, perf);
        SetPlayerGoals(p, goals);
        return p;
    }
    // Reads the four-byte person field at a byte offset in division 0's honours; it holds the
    // winner's surname.
    static int32_t AwardSurname(int at) { return static_cast<int32_t>(LoadU32(HonoursRoll[0].data() + at)); }
};

// Each rejected candidate has better figures than a winner, so dropping one of the limits would
// change a result. For player of the year, the man with 40 appearances has a performance of 48
// against the winner's 44, but more than 40 are needed.
TEST_F(AwardsTest, ThePlayerAwardsPassOverKeepersManagersTheFewAppearancesAndTheOld) {
    const int16_t keeper = Player(0, 0, 50, 40, 30, 10, 11);
    const int16_t manager = Player(0, 5, 50, 50, 40, 10, 12);
    SetPlayerManager(manager, 1);
    const int16_t forty = Player(1, 9, 40, 48, 2, 10, 13);    // one appearance short
    const int16_t scorer = Player(1, 11, 41, 20, 10, 10, 14); // the division's best outfield scorer
    // The golden boot goes to the earlier of two equal scorers, so the order of these two lines
    // matters.
    const int16_t tied = Player(2, 11, 41, 20, 10, 10, 15);   // later with the same figures
    const int16_t thirty = Player(2, 8, 30, 46, 0, 2, 16);    // too few for the young award
    const int16_t twentyOne = Player(2, 8, 45, 44, 0, 5, 17); // too old for it, the best of the year
    // He wins the young award with a performance of only 12, since 31 appearances and age 4 are
    // just inside its limits.
    const int16_t young = Player(0, 7, 31, 12, 0, 4, 18);
    Player(3, 9, 50, 50, 50, 2, 19); // another division
    // Also serves as the starting value for the player of the year below, as both were added with
    // the same default reputation.
    const int32_t reputation = GetPlayerReputation(scorer);

    AwardGoldenBoot(0);
    AwardPlayerOfYear(0);
    AwardYoungPlayerOfYear(0);
    EXPECT_EQ(AwardSurname(kGoldenBootPerson), 14);
    EXPECT_EQ(HonoursRoll[0][kGoldenBootGoals], 10);
    EXPECT_EQ(AwardSurname(kPlayerOfYearPerson), 17) << "keeper " << keeper << ", forty " << forty;
    EXPECT_EQ(AwardSurname(kYoungPlayerPerson), 18) << thirty << " " << twentyOne << " " << tied;
    EXPECT_EQ(GetPlayerReputation(twentyOne), reputation + 5);
    EXPECT_EQ(GetPlayerReputation(scorer), reputation + 5);
    EXPECT_EQ(GetPlayerReputation(young), 25);
}

// Every club rates 30 without matches: the first club in table order with a manager of its own who is
// no caretaker is the manager of the month; a division nobody can win keeps its last winner.
TEST_F(AwardsTest, TheManagerOfTheMonthIsTheFirstInTableOrderOnATie) {
    // Club 1 comes before club 0 in the table, and club 2, the first, has no manager at all; the
    // award must pass both to reach surname 22.
    const int16_t caretaker = AddFullPlayer({.club = 1, .surname = 21});
    SetPlayerManager(caretaker, 1);
    SetPlayerCaretaker(caretaker, 1);
    const int16_t manager = AddFullPlayer({.club = 0, .surname = 22});
    SetPlayerManager(manager, 1);
    // A winner set beforehand, to show that an award without candidates leaves it alone.
    MonthAwardWinners[1] = {7, 3};
    AwardManagerOfMonth(0);
    AwardManagerOfMonth(1); // division 1's table is empty
    EXPECT_EQ(MonthAwardWinners[0].person, 22);
    EXPECT_EQ(MonthAwardWinners[0].club, 0);
    EXPECT_EQ(MonthAwardWinners[1].person, 7);
    EXPECT_EQ(MonthAwardWinners[1].club, 3);
    AwardManagerOfYear(0);
    EXPECT_EQ(AwardSurname(kManagerOfYearPerson), 22);
}

TEST_F(AwardsTest, APromisingYoungsterIsReportedOnlyToHisHumanManager) {
    const int16_t youngster = Player(1, 9, 6, 30, 0, 3, 31);
    MessageBoxCapture boxes;
    ReportPromisingYoungster(0);
    EXPECT_TRUE(boxes.Texts().empty());
    // Only the club's control changes between the two calls, so it alone decides whether the
    // message appears.
    SetClubControl(1, 1);
    ReportPromisingYoungster(0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(GetPlayerPerf(youngster), 30) << "nothing else changes";
    // The report is no award: the roll's entry still holds -1, no winner.
    EXPECT_EQ(AwardSurname(kYoungPlayerPerson), -1);
}

} // namespace
