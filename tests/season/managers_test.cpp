#include "season/managers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/clubform.h"
#include "season/finance.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/fixturetable.h"
#include "support/world.h"

namespace {

constexpr int16_t kNoClub = 255;
constexpr int16_t kNobody = 4;
// Personality rows: a manager of high spirit (no walk-out) and one of none (he always walks out).
constexpr int32_t kSpirited = 1;
constexpr int32_t kSpiritless = 2;

class ManagersTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The human managers' own records 0 .. 3 and player 4: unattached, of no standing.
        for (int p = 0; p < 5; ++p) Manager(kNoClub, 0);
        SeasonCalendar.Weekday = 0;
        SeasonCalendar.DayNo = 100;
    }

    static int16_t Manager(int16_t club, int32_t reputation, int32_t temper = kSpirited) {
        const int16_t p = AddFullPlayer({.club = club, .wage = 255, .reputation = reputation});
        SetPlayerManager(p, 1);
        GiveTemper(p, temper, 0, 0, temper == kSpirited ? 200 : 0);
        return p;
    }

    // Clubs whose form, place and money rate 12 in all: each lost its last match 0-14.
    static void InCrisis(const std::vector<int16_t>& clubs) {
        std::vector<LaidMatch> matches;
        for (int16_t club : clubs)
            matches.push_back({SeasonCalendar.DayNo - 3, kCompLeague, club, 249, 0, 14});
        LayFixtures(matches);
        for (int16_t club : clubs) SetClubBalance(club, 0);
    }

    // The clubs in this order through the top division's table.
    static void RankClubs(const std::vector<int16_t>& clubs) {
        for (size_t k = 0; k < clubs.size(); ++k) TableOrder[0][k] = static_cast<uint8_t>(clubs[k]);
    }
};

TEST_F(ManagersTest, APlayingManagerWithTwoAppearancesIsNeverReviewed) {
    AddClub(0, {.rep = 63}); // a review there always sacks
    InCrisis({0});
    const int16_t playing = AddFullPlayer({.club = 0, .wage = 300});
    SetPlayerTarrowby(playing, 1);
    GiveTemper(playing, kSpirited, 0, 0, 200);
    SetPlayerApps(playing, 2);
    for (int week = 0; week < 20; ++week) ReviewClubManagers();
    EXPECT_EQ(GetPlayerClub(playing), 0);
    EXPECT_EQ(GetPlayerApps(playing), 2);

    // With one appearance he is reviewed, and sacked, and his appearances and wage stay his.
    SetPlayerApps(playing, 1);
    ReviewClubManagers();
    EXPECT_EQ(GetPlayerClub(playing), kNoClub);
    EXPECT_EQ(GetPlayerApps(playing), 1);
    EXPECT_EQ(GetPlayerWage(playing), 300);
    EXPECT_EQ(GetPlayerTarrowby(playing), 0);
}

// Clubs 0, 7 and 14 share a weekday; a review at a club of Rep 63 always sacks. A computer club's
// sacking leaves the day open; a human manager's closes it.
TEST_F(ManagersTest, OneHumanManagerIsSackedADayWhileComputerClubsStillSack) {
    for (int16_t club : {0, 7, 14}) AddClub(club, {.rep = 63});
    InCrisis({0, 7, 14});
    const int16_t computer = Manager(0, 50);
    SetPlayerClub(0, 7);
    SetPlayerRep(0, 63);
    SetClubControl(7, 1);
    SetPlayerClub(1, 14);
    SetClubControl(14, 2);
    for (auto set : {SetClubTarrowbyClause, SetClubStadiumClause, SetClubHiringClause, SetClubFinancialClause,
                     SetClubTrainingClause, SetClubContractClause})
        set(7, 1);
    SeasonCalendar.DayOfMonth = 7; // a human manager's countdown runs by the day of the month
    ReviewClubManagers();

    EXPECT_EQ(GetPlayerClub(computer), kNoClub);
    EXPECT_EQ(GetPlayerWage(computer), 0);
    EXPECT_EQ(SackedManager, 1);
    EXPECT_EQ(SackingClub, 7);
    EXPECT_EQ(GetPlayerClub(0), kNoClub);
    EXPECT_EQ(GetPlayerWage(0), 7) << "his wage names the club that sacked him";
    EXPECT_EQ(GetClubControl(7), 0);
    for (auto get : {GetClubTarrowbyClause, GetClubStadiumClause, GetClubHiringClause, GetClubFinancialClause,
                     GetClubTrainingClause, GetClubContractClause})
        EXPECT_EQ(get(7), 0);
    // The club loses 1 to 3 points; he falls half way down to its standing, the odd point included.
    EXPECT_GE(GetClubRep(7), 60);
    EXPECT_LE(GetClubRep(7), 62);
    EXPECT_LE(GetPlayerReputation(0), GetClubRep(7) + 1);
    EXPECT_GE(GetPlayerReputation(0), GetClubRep(7) - 3);

    EXPECT_EQ(GetPlayerClub(1), 14) << "the second human manager survives the day";
    EXPECT_EQ(GetClubControl(14), 2);

    // The next day's visit starts without a sacking.
    SeasonCalendar.Weekday = 1;
    ReviewClubManagers();
    EXPECT_EQ(SackedManager, 0);
    EXPECT_EQ(SackingClub, 7);
}

TEST_F(ManagersTest, AClubsRepNeverFallsBelowThreeThroughASacking) {
    int sackings = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        ResetDatabaseState();
        SetUp();
        AddClub(0, {.rep = 3});
        InCrisis({0});
        const int16_t manager = Manager(0, 20);
        SeedGameRandom(seed);
        ReviewClubManagers();
        if (GetPlayerClub(manager) != kNoClub) continue;
        ++sackings;
        EXPECT_EQ(GetClubRep(0), 3);
    }
    EXPECT_GT(sackings, 0);
}

// A manager without spirit walks out whenever the sacking does not come, but never from a human club.
TEST_F(ManagersTest, ASpiritlessManagerWalksOutOfAComputerClubOnly) {
    int walkOuts = 0, humanSackings = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        ResetDatabaseState();
        SetUp();
        AddClub(0, {.rep = 4});
        AddClub(7, {.rep = 4});
        InCrisis({0, 7});
        const int16_t computer = Manager(0, 10, kSpiritless);
        SetPlayerClub(2, 7);
        GiveTemper(2, kSpiritless, 0, 0, 0);
        SetClubControl(7, 3);
        SeasonCalendar.DayOfMonth = 8;
        SeedGameRandom(seed);
        ReviewClubManagers();
        // A sacking takes a point or more off the club (held at 3); a walk-out takes none.
        EXPECT_EQ(GetPlayerClub(computer), kNoClub);
        EXPECT_EQ(GetPlayerWage(computer), 0);
        walkOuts += GetClubRep(0) == 4;
        if (GetPlayerClub(2) == kNoClub) {
            ++humanSackings;
            EXPECT_EQ(GetClubRep(7), 3);
            EXPECT_EQ(SackedManager, 3);
        } else {
            EXPECT_EQ(GetClubRep(7), 4);
            EXPECT_EQ(GetPlayerApps(2), 1) << "the rumours' branch";
        }
    }
    EXPECT_GT(walkOuts, 80);
    EXPECT_LT(humanSackings, 20);
}

// An ambitious manager of a club doing better than its strength, but out of form, may resign; one of
// great spirit at a club of Rep 63 makes the draw's range 0 or less, and goes.
TEST_F(ManagersTest, AnAmbitiousManagerOutOfFormResigns) {
    AddClub(0, {.rep = 63});
    AddClub(1);
    AddClub(2);
    // Expected last of three, first in the table: a place rating of 15; no match yet: a form of 30.
    ClubStrengthTable[0] = {1, 3};
    ClubStrengthTable[1] = {2, 2};
    ClubStrengthTable[2] = {0, 1};
    ClubStrengthCount = 3;
    RankClubs({0, 1, 2});
    for (uint8_t spirit : {201, 255}) {
        SCOPED_TRACE(static_cast<int>(spirit));
        const int16_t manager = Manager(0, 63);
        GiveTemper(manager, 20 + spirit % 7, 0, 0, spirit);
        SetPlayerApps(manager, 50); // far from his review
        ReviewClubManagers();
        EXPECT_EQ(GetPlayerClub(manager), kNoClub);
        EXPECT_EQ(GetPlayerWage(manager), 0);
        EXPECT_EQ(GetClubRep(0), 63) << "no sacking";
    }
    // A manager of no more standing than the club is not ambitious: he stays, a week nearer his review.
    const int16_t modest = Manager(0, 40);
    GiveTemper(modest, 30, 0, 0, 255);
    SetPlayerApps(modest, 50);
    ReviewClubManagers();
    EXPECT_EQ(GetPlayerClub(modest), 0);
    EXPECT_EQ(GetPlayerApps(modest), 49);
}

TEST_F(ManagersTest, OnlyHumanManagerOneIsOfferedAJob) {
    AddClub(0, {.rep = 63});
    for (int16_t p = 0; p < kNobody + 1; ++p) SetPlayerRep(p, 63);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        JobOfferClub = -1;
        JobOfferManager = 0;
        EXPECT_EQ(FindNewManager(0), kNobody);
        EXPECT_EQ(JobOfferClub, 0);
        EXPECT_EQ(JobOfferManager, 1);
    }
    // Records 1 to 4 are never candidates.
    SetPlayerRep(0, 0);
    JobOfferClub = -1;
    JobOfferManager = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(0), kNobody);
    }
    EXPECT_EQ(JobOfferManager, 0);
    EXPECT_EQ(JobOfferClub, -1);
}

TEST_F(ManagersTest, AClubNeverRehiresTheManagerItReleased) {
    AddClub(3, {.rep = 40}); // 63 percent
    const int16_t released = Manager(kNoClub, 40);
    SetPlayerWage(released, 3);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(3), kNobody);
    }
    // Someone else of at least half the club's standing is taken, the best first.
    const int16_t other = Manager(kNoClub, 20);
    Manager(kNoClub, 19); // 30 percent: below half of 63
    const int16_t best = Manager(kNoClub, 30);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        SetPlayerCaptain(best, 1);
        SetPlayerShirt(best, 3);
        EXPECT_EQ(FindNewManager(3), best);
        EXPECT_EQ(GetPlayerCaptain(best), 0);
        EXPECT_EQ(GetPlayerShirt(best), 0);
        EXPECT_EQ(GetPlayerMorale(best), 60);
        EXPECT_EQ(GetPlayerClub(best), kNoClub) << "his club is the caller's";
    }
    EXPECT_NE(other, best);
}

// An unattached manager better known than the club is no less welcome: clubs' standing drifts down with
// their crowds while his does not, and a ceiling would leave them under caretakers for years.
TEST_F(ManagersTest, AnUnattachedManagerAboveTheClubsStandingIsTakenToo) {
    AddClub(3, {.rep = 20}); // 31 percent
    Manager(kNoClub, 10);    // 15 percent: half the club's
    const int16_t famous = Manager(kNoClub, 50);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(3), famous);
    }
}

// A poached manager comes from a smaller club lower in the league; his wage never rules him out.
TEST_F(ManagersTest, AManagerIsPoachedFromASmallerClubBelow) {
    AddClub(3, {.rep = 40});
    AddClub(5, {.rep = 20});
    AddClub(6, {.rep = 50});
    RankClubs({6, 3, 5});
    const int16_t smaller = Manager(5, 30);
    SetPlayerWage(smaller, 3); // 75 a week: the number of the club that wants him
    Manager(6, 35);            // a bigger club's manager is not for the taking
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(3), smaller);
    }
    EXPECT_EQ(GetPlayerClub(smaller), 5);
    RankClubs({6, 5, 3}); // above club 3 now
    EXPECT_EQ(FindNewManager(3), kNobody);
}

// The man a club let go is marked as its own through his next job: it does not poach him back, while a
// wage of its number rules out nobody.
TEST_F(ManagersTest, AClubNeverPoachesBackTheManagerItReleased) {
    AddClub(3, {.rep = 40});
    AddClub(5, {.rep = 20});
    AddClub(6, {.rep = 10});
    RankClubs({3, 5, 6});
    const int16_t released = Manager(3, 30);
    ReleaseClubManager(3);
    ASSERT_EQ(GetPlayerWage(released), 3);
    SetPlayerClub(released, 5); // club 5 took him on
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(3), kNobody);
    }
    const int16_t paid = Manager(6, 20);
    SetPlayerWage(paid, 3); // 75 a week
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        EXPECT_EQ(FindNewManager(3), paid);
    }
    // A wage paid him later ends the mark.
    SetPlayerClub(paid, kNoClub);
    SetPlayerWage(released, 3);
    EXPECT_EQ(FindNewManager(3), released);
}

TEST_F(ManagersTest, AnAppointmentBringsTheInvestmentAndTheSquadsSpirits) {
    AddClub(0, {.division = 2, .rep = 40});
    AddClub(1, {.division = 2, .rep = 40});
    const int16_t caretaker = AddFullPlayer({.club = 0, .age = 16, .morale = 20});
    SetPlayerTarrowby(caretaker, 1);
    SetPlayerCaretaker(caretaker, 1);
    std::vector<int16_t> squad, others;
    for (int k = 0; k < 3; ++k) squad.push_back(AddFullPlayer({.club = 0, .morale = 20}));
    for (int k = 0; k < 3; ++k) others.push_back(AddFullPlayer({.club = 1, .morale = 20}));
    const int16_t chosen = Manager(kNoClub, 40);
    BuildSquadList(1); // another club's list built last
    const int32_t balance = GetClubBalance(0);
    const int32_t pool = MoneyPool;
    for (int week = 0; week < 200 && GetPlayerClub(chosen) != 0; ++week) ReviewClubManagers();

    ASSERT_EQ(GetPlayerClub(chosen), 0);
    EXPECT_EQ(GetPlayerApps(chosen), 32);
    EXPECT_EQ(GetClubBalance(0) - balance, ManagerInvestment[2] * 40);
    EXPECT_EQ(pool - MoneyPool, ManagerInvestment[2] * 40);
    EXPECT_EQ(GetPlayerCaretaker(caretaker), 0);
    EXPECT_EQ(GetPlayerTarrowby(caretaker), 0);
    for (int16_t p : squad) EXPECT_EQ(GetPlayerMorale(p), 60);
    for (int16_t p : others) EXPECT_EQ(GetPlayerMorale(p), 20);
}

TEST_F(ManagersTest, ASeniorSquadPlayerBecomesPlayerManagerOrCaretaker) {
    struct Case {
        const char* name;
        int32_t clubRep;
        int32_t morale;
        bool permanent, caretaker; // whether each can come
    };
    const std::vector<Case> cases = {
        {"either", 20, 60, true, true},
        {"too small for a club above him", 63, 60, false, true},
        {"not happy enough", 20, 48, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::pair<int32_t, int32_t>> outcomes;
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            ResetDatabaseState();
            SetUp();
            AddClub(0, {.rep = c.clubRep});
            AddClub(5);
            AddFullPlayer({.club = 0, .age = 14, .reputation = 63}); // too young
            const int16_t listed = AddFullPlayer({.club = 0, .age = 16, .reputation = 63});
            SetPlayerTxList(listed, 1);
            const int16_t asking = AddFullPlayer({.club = 0, .age = 16, .reputation = 63});
            SetPlayerTxReq(asking, 1);
            const int16_t senior =
                AddFullPlayer({.club = 0, .age = 15, .morale = c.morale, .reputation = 50});
            SetPlayerLoanList(senior, 1);
            SetClubBidM(5, senior, 500);
            RecordBidInfo(senior, 7);
            SeedGameRandom(seed);
            AppointPlayerManager(0);
            outcomes.insert({GetPlayerTarrowby(senior), GetPlayerCaretaker(senior)});
            EXPECT_EQ(GetPlayerTarrowby(listed) + GetPlayerTarrowby(asking), 0);
            if (!GetPlayerTarrowby(senior)) continue;
            EXPECT_EQ(GetPlayerLoanList(senior), 0);
            EXPECT_EQ(GetClubBidM(5), kNoBid) << "no club bids for a manager";
            EXPECT_EQ(FindBidInfo(senior), -1);
        }
        EXPECT_EQ(outcomes.count({1, 0}), c.permanent ? 1u : 0u);
        EXPECT_EQ(outcomes.count({1, 1}), c.caretaker ? 1u : 0u);
    }
}

TEST_F(ManagersTest, AReleasedManagerLeavesAndTheClubGoesToTheComputer) {
    AddClub(6, {.rep = 62});
    const int16_t manager = Manager(6, 30);
    SetPlayerCaretaker(manager, 1);
    SetClubControl(6, 2);
    SetClubHiringClause(6, 1);
    ReleaseClubManager(6);
    EXPECT_EQ(GetPlayerClub(manager), kNoClub);
    EXPECT_EQ(GetPlayerWage(manager), 6);
    EXPECT_EQ(GetPlayerCaretaker(manager), 0);
    EXPECT_EQ(GetClubControl(6), 0);
    EXPECT_EQ(GetClubHiringClause(6), 0);
    EXPECT_EQ(GetClubRep(6), 63) << "up 2, at most 63";
    EXPECT_EQ(FindClubManager(6), kNobody);
}

// Human manager 1 (record 0) of club 1 applies to club 2.
TEST_F(ManagersTest, AnApplicationIsAnsweredOnItsDay) {
    struct Case {
        const char* name;
        int32_t reputation, clubRep;
        bool ownClub;
        int16_t form; // of his club: 60, 30 or 0
        int16_t rank; // club 2's place through the league, his club's is 1 when he has one
        std::set<int16_t> answers;
    };
    const std::vector<Case> cases = {
        // 2 x 10 + 115 - 1 + 60 = 194 against 2 x 63 + 115 - 2 = 239: refused whatever his form.
        {"a club too big for him", 10, 63, true, 60, 2, {0}},
        // 2 x 40 + 114 + 60 = 254 against 239: a form of 45 or more always passes.
        {"a good manager in form", 40, 63, true, 60, 2, {1}},
        {"a good manager out of form", 40, 63, true, 0, 2, {0}},
        // Without a club: 2 x 40 + 115 - 114 + 30 = 111 against 2 x 10 + 115 - 24 = 111.
        {"without a club, level", 40, 10, false, 30, 24, {0, 1}},
        {"without a club, a point short", 39, 10, false, 30, 24, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabaseState();
        SetUp();
        AddClub(1, {.rep = 30});
        AddClub(2, {.rep = c.clubRep});
        std::vector<int16_t> order(static_cast<size_t>(c.rank), 200);
        order[0] = 1;
        order.back() = 2;
        for (size_t k = 1; k + 1 < order.size(); ++k) order[k] = static_cast<int16_t>(100 + k);
        if (c.rank == 2) order = {1, 2};
        RankClubs(order);
        if (c.ownClub) {
            SetClubControl(1, 1);
            SetPlayerClub(0, 1);
        }
        std::vector<LaidMatch> matches;
        if (c.form == 60)
            for (int k = 1; k <= 5; ++k) matches.push_back({100 - k, kCompLeague, 1, 200, 2, 0});
        if (c.form == 0) matches.push_back({97, kCompLeague, 1, 200, 0, 14});
        LayFixtures(matches);
        SetPlayerRep(0, c.reputation);
        CurrentManager = 1;
        std::set<int16_t> answers;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedGameRandom(seed);
            ApplyForJob(2);
            answers.insert(GetJobApplicationAccepted());
            EXPECT_EQ(GetJobApplicationClub(), 2);
            EXPECT_GE(GetJobApplicationDay(), 102);
            EXPECT_LE(GetJobApplicationDay(), 113);
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(ManagersTest, TheAnswerNeverComesAfterTheSeasonsLastDay) {
    AddClub(2, {.rep = 10});
    CurrentManager = 2;
    // Seasons of 365 days (days 0 .. 364) and of 366 (0 .. 365).
    for (int16_t endYear : {1999, 2000}) {
        SCOPED_TRACE(endYear);
        SeasonCalendar.Year = endYear;
        SeasonCalendar.Month = 6;
        SeasonCalendar.DayOfMonth = 2; // early in July: the season ends on 10 July
        const int16_t last = IsLeapYear(endYear) ? 365 : 364;
        SeasonCalendar.DayNo = static_cast<int16_t>(last - 8);
        std::set<int16_t> days;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SeedGameRandom(seed);
            ApplyForJob(2);
            days.insert(GetJobApplicationDay());
        }
        EXPECT_EQ(*days.begin(), last - 6);
        EXPECT_EQ(*days.rbegin(), last);
    }
    // The applications are the current manager's: none for a manager outside 1 .. 4.
    EXPECT_EQ(JobApplication[0].club, -1);
    CurrentManager = 0;
    ApplyForJob(2);
    EXPECT_EQ(GetJobApplicationClub(), -1);
    EXPECT_EQ(GetJobApplicationDay(), -1);
    ClearJobApplication();
    CurrentManager = 2;
    ClearJobApplication();
    EXPECT_EQ(GetJobApplicationDay(), -1);
}

TEST_F(ManagersTest, CaptainsStyleTacticAndRounding) {
    AddClub(0);
    const int16_t a = AddFullPlayer({.club = 0});
    const int16_t b = AddFullPlayer({.club = 0});
    const int16_t away = AddFullPlayer({.club = 1});
    for (int16_t p : {a, b, away}) SetPlayerCaptain(p, 1);
    BuildSquadList(1);
    ClearClubCaptains(0);
    EXPECT_EQ(GetPlayerCaptain(a) + GetPlayerCaptain(b), 0);
    EXPECT_EQ(GetPlayerCaptain(away), 1);
    GivePersonality(a, 3, {0, 0, 0, 0, 0, 0, 199});
    EXPECT_EQ(GetPlayerPersonalityGrade(a), 9);
    EXPECT_EQ(RoundDownTo25(99), 75);
    EXPECT_EQ(RoundDownTo25(-99), -75);
    EXPECT_EQ(RoundDownTo25(100), 100);
}

class ManagersSeasonTest : public SeasonTest {};

// Through a season of nation 0, each league club is visited on the days whose weekday is its number
// modulo 7, and on no other: a manager far from his next review shows each visit as one week less.
TEST_F(ManagersSeasonTest, EveryLeagueClubIsVisitedOnceAWeek) {
    const World world = BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
    for (int16_t manager : world.managers) SetPlayerRep(manager, 0); // too small to resign
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    std::map<int16_t, int> visits;
    walker.AddBeforeDay([&world](DayWalker&) {
        for (int16_t manager : world.managers) SetPlayerApps(manager, 100);
    });
    walker.AddInvariant("visits", [&world, &visits](const DayWalker&) {
        // The turn of the season sets every manager's countdown afresh.
        if (SeasonCalendar.SeasonNumber != 0) return true;
        for (size_t k = 0; k < world.managers.size(); ++k) {
            const auto club = static_cast<int16_t>(GetPlayerClub(world.managers[k]));
            const bool visited = GetPlayerApps(world.managers[k]) == 99;
            const bool due = club % 7 == SeasonCalendar.Weekday;
            if (visited != due) {
                ADD_FAILURE() << "club " << club << " on weekday " << SeasonCalendar.Weekday;
                return false;
            }
            visits[club] += visited;
        }
        return true;
    });
    walker.WalkSeasons(1);
    ASSERT_FALSE(walker.Failed());
    ASSERT_EQ(visits.size(), 114u);
    const int days = walker.Seasons()[0].days;
    for (const auto& [club, count] : visits) {
        EXPECT_GE(count, days / 7) << club;
        EXPECT_LE(count, days / 7 + 1) << club;
    }
}

} // namespace
