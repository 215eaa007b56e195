#include "season/staff.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "season/finance.h"
#include "season/squadlist.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "support/database.h"
#include "support/messageboxes.h"

namespace {

class StaffTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) SetPlayerManager(AddFullPlayer({.club = 255}), 1);
        StaffMarket.fill(1);
    }

    // A club with a manager of the Outlook; no players, so its average wage is 50,000.
    static int16_t Club(int16_t club, int32_t division, int32_t balance, uint8_t outlook = 100) {
        AddClub(club, {.division = division, .balance = balance});
        const int16_t manager = AddFullPlayer({.club = club});
        SetPlayerManager(manager, 1);
        GivePersonality(manager, 10 + club, {0, 0, 0, 0, 0, 0, outlook});
        return manager;
    }

    static std::set<int16_t> FilledPosts(int16_t club) {
        std::set<int16_t> posts;
        for (int16_t role = 0; role < kStaffRoles; ++role)
            if (GetClubStaffContract(club, role) != 0) posts.insert(role);
        return posts;
    }
};

TEST_F(StaffTest, TheCandidatesAndTheirWages) {
    const struct {
        int16_t candidate, role, level;
    } cases[] = {{0, 0, 1}, {9, 0, 10}, {10, 1, 1}, {57, 5, 8}, {89, 8, 10}, {90, 9, 8}, {91, 10, 8}};
    for (auto c : cases) {
        EXPECT_EQ(StaffCandidateRole(c.candidate), c.role) << c.candidate;
        EXPECT_EQ(StaffCandidateLevel(c.candidate), c.level) << c.candidate;
    }
    EXPECT_EQ(StaffCandidateRole(92), -1);
    EXPECT_EQ(StaffCandidateLevel(-1), 0);
    EXPECT_EQ(StaffWageTable[7], 2000);
    EXPECT_EQ(StaffWageTable[10], 5000);
}

// One post filled from the market: the best-paid candidate of the role whose level the division asks
// for and whose wage is below the players' average.
TEST_F(StaffTest, APostTakesTheBestCandidateTheClubCanAfford) {
    struct Case {
        const char* name;
        int16_t role;
        int32_t division;
        int32_t playerWage; // the shirt holders' wage field, 0 for none (an average of 50,000)
        std::vector<int16_t> market;
        int32_t contract; // the post's contract before
        int32_t level;    // the level after, 0 for the post left empty
    };
    const std::vector<Case> cases = {
        {"division 0 asks for level 5", 0, 0, 0, {1, 2, 3, 4}, 0, 5},
        {"division 0 with nobody of level 5", 0, 0, 0, {1, 2, 3}, 0, 0},
        {"division 4 takes level 2", 0, 4, 0, {0, 1}, 0, 2},
        {"the first candidate is never taken", 0, 4, 0, {0}, 0, 0},
        {"an average wage of 2,500 affords level 7", 3, 2, 100, {31, 32, 33, 34, 35, 36, 37, 38, 39}, 0, 7},
        {"the psychologist is of level 8", 9, 3, 101, {90}, 0, 8},
        {"he costs 2,500, not below 2,500", 9, 3, 100, {90}, 0, 0},
        {"the faith healer off the market", 10, 0, 0, {}, 0, 0},
        {"a running contract keeps its post", 5, 1, 0, {50, 51, 52, 53, 54, 55, 56, 57, 58, 59}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        SetUp();
        Club(0, c.division, 1000000);
        if (c.playerWage > 0)
            for (int k = 0; k < 3; ++k) AddFullPlayer({.club = 0, .wage = c.playerWage, .shirt = k + 1});
        StaffMarket.fill(0);
        for (int16_t candidate : c.market) StaffMarket[static_cast<size_t>(candidate)] = 1;
        SetClubStaffContract(0, c.role, c.contract);
        HireStaff(0, c.role);
        EXPECT_EQ(GetClubStaffLevel(0, c.role), c.level);
        EXPECT_EQ(GetClubStaffContract(0, c.role), c.level > 0 ? 12 : c.contract);
        EXPECT_EQ(FilledPosts(0).size(), c.level > 0 || c.contract > 0 ? 1u : 0u);
    }
}

// The board's budget is three quarters of the balance less four weeks of the squad's wages; each row of
// budgets fills its posts and then, by the manager's Outlook, the two youth posts.
TEST_F(StaffTest, TheBoardFillsThePostsOfItsBudget) {
    const std::set<int16_t> kCoaches = {kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW};
    auto with = [](std::set<int16_t> posts, std::initializer_list<int16_t> more) {
        posts.insert(more);
        return posts;
    };
    struct Case {
        int32_t budget;
        uint8_t outlook;
        std::set<int16_t> posts;
    };
    const std::set<int16_t> fourCoaches = with(kCoaches, {kStaffPhysio});
    const std::set<int16_t> threeCoaches = {kStaffPhysio, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW};
    const std::vector<Case> cases = {
        {49950, 255, {}},
        {50025, 160, {kStaffCoach}},
        {50025, 161, {kStaffCoach, kStaffCoachYouth, kStaffYDO}},
        {99975, 255, {kStaffCoach, kStaffCoachYouth, kStaffYDO}},
        {100050, 100, {kStaffCoach, kStaffPhysio}},
        {249975, 200, {kStaffCoach, kStaffPhysio, kStaffCoachYouth, kStaffYDO}},
        {250050, 100, threeCoaches},
        {250050, 161, with(threeCoaches, {kStaffCoachYouth, kStaffYDO})},
        {499950, 0, threeCoaches},
        {500025, 160, fourCoaches},
        {999975, 200, with(fourCoaches, {kStaffCoachYouth, kStaffYDO})},
        {1000050, 39, fourCoaches},
        {1000050, 40, with(fourCoaches, {kStaffCoachYouth})},
        {4999950, 161, with(fourCoaches, {kStaffCoachYouth, kStaffYDO})},
        {5000025, 40, with(fourCoaches, {kStaffCoachYouth, kStaffYDO})},
        {9999975, 39, fourCoaches},
        {10000050, 40, with(fourCoaches, {kStaffDietition, kStaffCoachYouth, kStaffYDO})},
        {19999950, 0, with(fourCoaches, {kStaffDietition})},
        {20000025, 0, with(fourCoaches, {kStaffDietition, kStaffPsycho, kStaffFaith})},
        {20000025, 40,
         with(fourCoaches, {kStaffDietition, kStaffPsycho, kStaffFaith, kStaffCoachYouth, kStaffYDO})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.budget) + " with Outlook " + std::to_string(c.outlook));
        ResetDatabaseState();
        SetUp();
        ASSERT_EQ(c.budget % 75, 0);
        Club(0, 2, c.budget / 75 * 100, c.outlook);
        HireComputerClubStaff();
        EXPECT_EQ(FilledPosts(0), c.posts);
        for (int16_t role : c.posts) {
            EXPECT_EQ(GetClubStaffContract(0, role), 12);
            EXPECT_EQ(GetClubStaffLevel(0, role), role >= kStaffPsycho ? 8 : 10);
        }
    }
}

TEST_F(StaffTest, TheBoardHiresForTheClubsItMay) {
    Club(0, 1, 2000000);              // a computer club
    Club(1, 1, 2000000);              // a human club whose manager has not the appointments
    Club(2, 1, 2000000);              // one whose manager has
    AddClub(3, {.balance = 2000000}); // no manager
    Club(4, 1, 2000000);              // another nation's
    SetClubNation(4, 1);
    SetClubControl(1, 1);
    SetClubControl(2, 2);
    SetClubHiringClause(2, 1);
    // Four weeks of wages at 100 x Wage: a squad of 20 at 1,000 leaves nothing of club 5's 2,000,000.
    Club(5, 1, 2000000);
    for (int k = 0; k < 20; ++k) AddFullPlayer({.club = 5, .wage = 1000});
    BuildSquadList(3); // another club's list built last
    HireComputerClubStaff();
    EXPECT_FALSE(FilledPosts(0).empty());
    EXPECT_EQ(FilledPosts(1), FilledPosts(0));
    EXPECT_TRUE(FilledPosts(2).empty());
    EXPECT_TRUE(FilledPosts(3).empty());
    EXPECT_TRUE(FilledPosts(4).empty());
    EXPECT_TRUE(FilledPosts(5).empty()) << "the club's own wages come off its budget";
}

TEST_F(StaffTest, HumanClubsGetACoachOnAThreeMonthContract) {
    Club(0, 0, 1000000);
    Club(1, 0, 1000000);
    Club(2, 0, 1000000);
    SetClubControl(0, 1);
    SetClubControl(1, 4);
    StaffMarket.fill(0);
    StaffMarket[5] = 1; // the one coach on the market: level 6
    HireCoachesForHumanClubs();
    EXPECT_EQ(GetClubCoach(0), 6);
    EXPECT_EQ(GetClubCoachContract(0), 3);
    EXPECT_EQ(GetClubCoach(1), 6);
    EXPECT_EQ(GetClubCoachContract(1), 3);
    EXPECT_EQ(GetClubCoachContract(2), 0) << "a computer club";
    EXPECT_EQ(GetClubCoach(2), 0);
    StaffMarket.fill(0);
    SetClubCoach(1, 0);
    SetClubCoachContract(1, 0);
    HireCoachesForHumanClubs();
    EXPECT_EQ(GetClubCoach(1), 0);
    EXPECT_EQ(GetClubCoachContract(1), 3) << "whether or not a coach was found";
}

// Each Monday the staff are paid into the pool, or, beyond the overdraft, put on a month's notice.
TEST_F(StaffTest, WagesOrNotice) {
    struct Case {
        const char* name;
        int32_t division, balance;
        bool notice;
    };
    const std::vector<Case> cases = {
        {"in credit", 2, 100000, false},
        {"at the overdraft limit", 2, -OverdraftLimit[2], false},
        {"beyond it", 2, -OverdraftLimit[2] - 1, true},
        {"beyond a small club's", 4, -50001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        SetUp();
        Club(0, c.division, c.balance);
        SetClubCoach(0, 10);
        SetClubCoachContract(0, 12);
        SetClubPhysio(0, 3);
        SetClubPhysioContract(0, 5);
        SetClubFaith(0, 8);
        SetClubFaithContract(0, 0); // an empty post is not paid
        SetClubWeeksCoachingStaffWages(0, 100);
        const LeagueMoney before = CountLeagueMoney();
        PayClubStaff();
        EXPECT_EQ(CountLeagueMoney().Total(), before.Total()) << "money only moves";
        if (c.notice) {
            EXPECT_EQ(GetClubCoachContract(0), 1);
            EXPECT_EQ(GetClubPhysioContract(0), 1);
            EXPECT_EQ(GetClubFaithContract(0), 0);
            EXPECT_EQ(GetClubBalance(0), c.balance);
            EXPECT_EQ(GetClubWeeksCoachingStaffWages(0), 100);
        } else {
            EXPECT_EQ(GetClubBalance(0), c.balance - 5000 - 500);
            EXPECT_EQ(GetClubWeeksCoachingStaffWages(0), 100 + 5500);
            EXPECT_EQ(GetClubCoachContract(0), 12);
        }
    }
}

// Each month a contract runs down; an ended one leaves the post empty, with news for a human manager
// who makes the appointments.
TEST_F(StaffTest, ContractsRunDownMonthly) {
    for (int16_t club = 0; club < 3; ++club) {
        Club(club, 1, 100000);
        SetClubCoach(club, 5);
        SetClubCoachContract(club, 1);
        SetClubPhysio(club, 3);
        SetClubPhysioContract(club, 3);
        SetClubYDO(club, 4); // a level without a contract stays as it is
    }
    SetClubControl(0, 1);
    SetClubHiringClause(0, 1);
    SetClubControl(1, 2); // the board makes his appointments
    MessageBoxCapture boxes;
    RunDownStaffContracts();
    for (int16_t club = 0; club < 3; ++club) {
        SCOPED_TRACE(club);
        EXPECT_EQ(GetClubCoach(club), 0);
        EXPECT_EQ(GetClubCoachContract(club), 0);
        EXPECT_EQ(GetClubPhysio(club), 3);
        EXPECT_EQ(GetClubPhysioContract(club), 2);
        EXPECT_EQ(GetClubYDO(club), 4);
    }
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::set<std::string> variants = {"Our Coach has left the club after completing his contract.",
                                            "Our Coach has moved on now that his contract has run out."};
    EXPECT_EQ(variants.count(boxes.Texts()[0]), 1u) << boxes.Texts()[0];
}

} // namespace
