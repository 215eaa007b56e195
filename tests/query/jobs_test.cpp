#include "query/jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "platform/random.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "query/stadium.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

constexpr int16_t kNoClub = 255;

class JobsTest : public DatabaseTest {};

// Human manager 2 (record 1) applies; the club that sacked him never takes him.
TEST_F(JobsTest, AnApplicationByTheReputationsOfTheManagerAndTheClub) {
    struct Case {
        int32_t his, theirs;
        int16_t apply;
        int16_t result;
    };
    const std::vector<Case> cases = {
        {30, 15, 1, 2},                // 30 is not above twice 15
        {31, 15, 1, 1},                // too big for the club, applying or not
        {31, 15, 0, 1}, {7, 15, 1, 0}, // 14 is below 15
        {8, 15, 1, 2},  {8, 15, 0, 0}, // no application asked for
    };
    for (int16_t p = 0; p < 5; ++p) AddFullPlayer({.club = kNoClub});
    AddClub(3);
    CurrentManager = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.his) + " against " + std::to_string(c.theirs));
        TBX_ClearJobApplication();
        SetPlayerRep(1, c.his);
        SetClubRep(3, c.theirs);
        EXPECT_EQ(TBX_TryJobApplication(3, c.apply), c.result);
        EXPECT_EQ(TBX_GetJobApplicationClub(), c.result == 2 ? 3 : -1);
    }
    SetPlayerRep(1, 20);
    SackingClub = 3;
    EXPECT_EQ(TBX_TryJobApplication(3, 1), 0);
    SackingClub = -1;
    // The current manager outside 1 .. 4 has no record to apply with.
    for (int16_t manager : {0, 5, -1}) {
        CurrentManager = manager;
        EXPECT_EQ(TBX_TryJobApplication(3, 1), 0) << manager;
    }
}

TEST_F(JobsTest, TheVacanciesAreClubsWithoutAManagerOrWithACaretaker) {
    for (int16_t p = 0; p < 5; ++p) AddFullPlayer({.club = kNoClub});
    SeasonCalendar.PlayedNation = 1;
    for (int16_t club = 0; club < 6; ++club) AddClub(club, {.nation = club == 4 ? 0 : 1, .division = 0});
    AddClub(6, {.nation = 1, .division = 4}); // nation 1 plays four divisions
    AddSmallClub(7, {.nation = 1});
    SetPlayerManager(AddFullPlayer({.club = 0}), 1);
    const int16_t caretaker = AddFullPlayer({.club = 2});
    SetPlayerTarrowby(caretaker, 1);
    SetPlayerCaretaker(caretaker, 1);
    const int16_t playing = AddFullPlayer({.club = 3});
    SetPlayerTarrowby(playing, 1);
    std::array<int16_t, kClubNumbers> list;
    list.fill(77);
    // Club 0 has its manager and club 3 its playing manager; club 4 is another nation's, club 6 plays in no
    // division of nation 1 and club 7 has no club record.
    ASSERT_EQ(TBX_GetJobVacancies(list), 3);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], 5);
    EXPECT_TRUE(std::all_of(list.begin() + 3, list.end(), [](int16_t c) { return c == -1; }));
}

TEST_F(JobsTest, ReleasingAManagersClubsClearsTheirClauses) {
    for (int16_t club = 0; club < 3; ++club) {
        AddClub(club);
        SetClubControl(club, club == 2 ? 3 : 1);
        SetClubStadiumClause(club, 1);
        SetClubTarrowbyClause(club, 1);
    }
    TBX_ReleaseHumanClubs(4); // he runs none: nothing changes
    for (int16_t club = 0; club < 3; ++club) EXPECT_NE(GetClubControl(club), 0);
    TBX_ReleaseHumanClubs(1);
    for (int16_t club = 0; club < 2; ++club) {
        EXPECT_EQ(GetClubControl(club), 0);
        EXPECT_EQ(GetClubStadiumClause(club), 0);
        EXPECT_EQ(GetClubTarrowbyClause(club), 0);
        EXPECT_EQ(TBX_GetStadiumPlanPrice(club), -1);
    }
    EXPECT_EQ(GetClubControl(2), 3);
    EXPECT_EQ(GetClubStadiumClause(2), 1);
}

TEST_F(JobsTest, TheJobMarketsValues) {
    JobOfferClub = 12;
    JobOfferManager = 1;
    SackedManager = 3;
    EXPECT_EQ(TBX_GetJobOfferClub(), 12);
    EXPECT_EQ(TBX_GetJobOfferManager(), 1);
    TBX_SetJobOfferManager(0);
    EXPECT_EQ(JobOfferManager, 0);
    EXPECT_EQ(TBX_GetSackedManager(), 3);
    SackedManager = 0;
}

// Human manager 1 in a world of nation 1, as the job screens and the days drive him.
class HumanManagerTest : public SeasonTest {};

TEST_F(HumanManagerTest, HeAppliesIsOfferedAJobIsSackedAndSeesTheVacancies) {
    const World world = BuildWorld({.nation = 1});
    ClearFixturesAndStandings();
    BuildSeasonFixtures();
    SortLeagueTables();
    SeasonCalendar.DayNo = 30;
    const int16_t own = world.divisions[1][5]; // Rep 45
    const int16_t big = world.divisions[0][0]; // Rep 60
    ASSERT_NE(own % 7, big % 7);
    CurrentManager = 1;

    // He takes over his club: its manager leaves, the club is his, with the clauses of his contract.
    const int16_t former = FindClubManager(own);
    TBX_ReleaseClubManager(own);
    SetPlayerRep(former, 0); // out of the running for another job
    TBX_SetClubControl(own, 1);
    TBX_InstallHumanManager(1, -1);
    for (auto set : {TBX_SetClubTarrowbyClause, TBX_SetClubStadiumClause, TBX_SetClubHiringClause,
                     TBX_SetClubFinancialClause, TBX_SetClubTrainingClause, TBX_SetClubContractClause})
        set(own, 1);
    ASSERT_EQ(FindClubManager(own), 0);
    ASSERT_EQ(TBX_GetStadiumPlanPrice(own), 0);

    // He applies to a small club; the answer comes on its day.
    SetPlayerRep(0, 30);
    const int16_t small = world.divisions[3][9];
    SetClubRep(small, 15);
    EXPECT_EQ(TBX_TryJobApplication(small, 1), 2);
    EXPECT_EQ(TBX_GetJobApplicationClub(), small);
    EXPECT_GE(TBX_GetJobApplicationDay(), SeasonCalendar.DayNo + 2);
    EXPECT_LE(TBX_GetJobApplicationDay(), SeasonCalendar.DayNo + 13);
    EXPECT_NE(TBX_GetJobApplicationResult(), -1);
    TBX_ClearJobApplication();
    EXPECT_EQ(TBX_GetJobApplicationClub(), -1);

    // The biggest club loses its manager and asks his club for him: he is the best it can poach.
    SetPlayerRep(0, 60);
    TBX_ReleaseClubManager(big);
    MessageBoxCapture boxes;
    SeasonCalendar.Weekday = static_cast<int16_t>(big % 7);
    for (int week = 0; week < 100 && TBX_GetJobOfferManager() == 0; ++week) ReviewClubManagers();
    EXPECT_EQ(TBX_GetJobOfferManager(), 1);
    EXPECT_EQ(TBX_GetJobOfferClub(), big);
    EXPECT_EQ(GetPlayerClub(0), own) << "an offer, not a move";
    EXPECT_FALSE(boxes.Texts().empty()) << "the news of the approach";

    // His club's board loses patience: a review at a club of Rep 63 in a crisis always sacks.
    SetClubRep(own, 63);
    LayFixtures({{SeasonCalendar.DayNo - 2, kCompLeague, own, big, 0, 14}});
    SetClubBalance(own, 0);
    SeasonCalendar.DayOfMonth = 14;
    SeasonCalendar.Weekday = static_cast<int16_t>(own % 7);
    ReviewClubManagers();
    EXPECT_EQ(TBX_GetSackedManager(), 1);
    EXPECT_EQ(SackingClub, own);
    EXPECT_EQ(GetPlayerClub(0), kNoClub);
    EXPECT_EQ(TBX_FindHumanClub(1), -1);
    EXPECT_EQ(TBX_GetClubControl(own), 0);
    for (auto get : {TBX_GetClubTarrowbyClause, TBX_GetClubStadiumClause, TBX_GetClubHiringClause,
                     TBX_GetClubFinancialClause, TBX_GetClubTrainingClause, TBX_GetClubContractClause})
        EXPECT_EQ(get(own), 0);
    EXPECT_EQ(TBX_GetStadiumPlanPrice(own), -1);

    // He sees the vacancies: his old club among them, which will not have him back.
    std::array<int16_t, kClubNumbers> list;
    const int16_t count = TBX_GetJobVacancies(list);
    ASSERT_GE(count, 2);
    EXPECT_NE(std::find(list.begin(), list.begin() + count, own), list.begin() + count);
    EXPECT_NE(std::find(list.begin(), list.begin() + count, big), list.begin() + count);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.begin() + count));
    EXPECT_EQ(TBX_TryJobApplication(own, 1), 0);
    // Without a club his application is judged as from a club in no table, and is answered in its time.
    EXPECT_EQ(TBX_TryJobApplication(big, 1), 2);
    EXPECT_EQ(TBX_GetJobApplicationClub(), big);
    EXPECT_LE(TBX_GetJobApplicationDay(), SeasonCalendar.DayNo + 13);
}

} // namespace
