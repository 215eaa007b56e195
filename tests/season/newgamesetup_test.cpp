/*
 * Runs the complete new-game setup on fixture nations and checks the world it leaves in the global
 * tables: calendar, clubs, honours, staff market and the human manager's record. NewGame sets the
 * played nation and the seed, clears the transfer log and then calls the setup. Two tests hook
 * into the run to watch its progress steps and the order of its processes. Others take a
 * WorldImage, a byte copy of the tables, and compare two of them to show that a world depends on
 * nation and seed alone and that nothing carries over from an earlier game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "host/hostcontrol.h"
#include "platform/random.h"
#include "query/seasonentry.h"
#include "season/awards.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/nationalsquads.h"
#include "season/newgame.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/staffmarket.h"
#include "season/training.h"
#include "season/transferlog.h"
#include "support/gamefiles.h"

namespace {

// Copies the object's own bytes, so it suits only tables that hold their data in place. A
// std::vector would add its pointers and not its elements, and comparisons would then mean
// nothing.
template <typename T> void Append(std::string& image, const T& table) {
    image.append(reinterpret_cast<const char*>(&table), sizeof(table));
}

// The byte images of what a new game makes.
std::string WorldImage() {
    // A table takes part in the comparisons only if it is appended here. State that a new game
    // must reset should be added, or a leftover in it goes unnoticed.
    std::string image;
    Append(image, PlayerRecords);
    Append(image, ExtraPlayerRecords);
    Append(image, PlayerPermRecords);
    Append(image, FullPlayerCount);
    Append(image, PlayerTotal);
    Append(image, ClubMap);
    Append(image, ClubRecords);
    Append(image, SmallClubRecords);
    Append(image, ClubBidSlots);
    Append(image, CareerHistory);
    Append(image, InjuryRecords);
    Append(image, LoanRecords);
    Append(image, BidInfoTable);
    Append(image, AgeCurveTable);
    Append(image, StatCurveTable);
    Append(image, AbilityProfileTable);
    Append(image, PhysicalProfileTable);
    Append(image, PersonalityProfileTable);
    Append(image, FixtureTable);
    Append(image, LeagueStanding);
    Append(image, HonoursRoll);
    Append(image, StaffMarket);
    Append(image, MoneyPool);
    Append(image, PersonalityCursor);
    Append(image, SeasonCalendar);
    Append(image, NationalTeam);
    Append(image, TransferLogNext);
    Append(image, CupTable);
    Append(image, ClubRankingList);
    Append(image, MonthAwardWinners);
    Append(image, SetPieceChoice);
    Append(image, TeamTrainingPlan);
    return image;
}

class NewGameSetupTest : public NewGameTest {
protected:
    void NewGame(int nation, uint32_t seed) {
        // Nation and seed must be set before the setup runs, which reads the nation's files and
        // draws from the generator.
        SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
        SeedGameRandom(seed);
        TBX_ClearTransferLog();
        TBX_NewGameSetup();
    }
};

TEST_F(NewGameSetupTest, ANewGameStartsOnTheFirstOfAugustInSeasonNought) {
    InstallFixtureNations();
    // The second round starts on top of the first one's world, so the values must be set by the
    // setup and not merely be those of a fresh process.
    for (int nation = 0; nation < 2; ++nation) {
        SCOPED_TRACE(nation);
        NewGame(nation, 3);
        EXPECT_EQ(SeasonCalendar.DayNo, 21);
        EXPECT_EQ(SeasonCalendar.DayOfMonth, 1);
        // Months count from 0, so 7 is August.
        EXPECT_EQ(SeasonCalendar.Month, 7);
        EXPECT_EQ(SeasonCalendar.Year, 1998);
        EXPECT_EQ(SeasonCalendar.SeasonNumber, 0);
        EXPECT_EQ(ProgressSteps.total, kNoProgress);
        EXPECT_EQ(ProgressSteps.current, kNoProgress);
        EXPECT_EQ(SeasonCalendar.TxLevy, 17);
        EXPECT_EQ(MoneyPool, kMoneyPoolAtStart);

        const FixtureNation world = MakeFixtureNation(nation);
        EXPECT_EQ(PlayerTotal, world.players.size());
        // Ten of the fixture's players are extra ones; they count in PlayerTotal but not in
        // FullPlayerCount.
        EXPECT_EQ(FullPlayerCount, world.players.size() - 10);
        for (int d = 0; d < 5; ++d) {
            int clubs = 0;
            // A club number counts only if it has a club record and a real team: a negative slot
            // or team 255 leaves it out.
            for (int16_t c = 0; c < kClubNumbers; ++c)
                clubs += GetClubNation(c) == nation && GetClubDivision(c) == d && GetClubSlot(c) >= 0 &&
                         FixtureTeam(nation, c) != 255;
            EXPECT_EQ(clubs, ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs)
                << d;
        }
        for (const MonthAward& award : MonthAwardWinners) EXPECT_EQ(award.person, -1);
        for (int16_t choice : SetPieceChoice) EXPECT_EQ(choice, -1);
        EXPECT_EQ(TeamTrainingPlan[0], 75);
        EXPECT_EQ(TeamTrainingPlan[13], 50);
        for (const CareerHistoryEntry& e : CareerHistory) ASSERT_EQ(CareerEntryPlayer(e), 0xFFFF);
        int onMarket = 0;
        // The flags are added up, so the sum is the number of staff on the market as long as each
        // flag is 0 or 1.
        for (uint8_t flag : StaffMarket) onMarket += flag;
        EXPECT_EQ(onMarket, 30);
    }
}

TEST_F(NewGameSetupTest, TheProgressStepsRunFromNoughtToNineteen) {
    InstallFixtureNations();
    std::vector<uint16_t> seen;
    HostSetPumpHook([&] {
        // The hook may run many times within one step, so a value is stored only when it differs
        // from the last one; calls made while no progress is shown are passed over.
        if (ProgressSteps.total != kNoProgress || ProgressSteps.current != kNoProgress)
            if (seen.empty() || seen.back() != ProgressSteps.current) seen.push_back(ProgressSteps.current);
        EXPECT_TRUE(ProgressSteps.total == 19 || ProgressSteps.total == kNoProgress);
    });
    NewGame(1, 4);
    // The hook holds a reference to the local vector and has to be removed before the test
    // returns.
    HostSetPumpHook(nullptr);
    std::vector<uint16_t> expected;
    for (uint16_t step = 0; step <= 19; ++step) expected.push_back(step);
    EXPECT_EQ(seen, expected);
}

// Kept outside the test because the hook below captures nothing and needs a place to write the
// names to.
std::vector<std::string> g_processes;

TEST_F(NewGameSetupTest, TheStepsRunInTheirOrder) {
    InstallFixtureNations();
    g_processes.clear();
    SetDayProcessHook([](const char* name, int16_t) { g_processes.emplace_back(name); });
    NewGame(1, 4);
    SetDayProcessHook(nullptr);
    // The whole list is compared, so a step that is added, dropped or moved fails here.
    // CreateGameDatabase, for one, has to follow InitialiseClubsAndDate, whose clubs and date it
    // uses.
    const std::vector<std::string> expected = {"ResetTrainingHistory",
                                               "InitialiseClubsAndDate",
                                               "ClearFixturesAndStandings",
                                               "InitStaffMarket",
                                               "BuildSeasonFixtures",
                                               "SortLeagueTables",
                                               "SeedHonoursRoll",
                                               "ShiftHonoursRoll",
                                               "SelectEuropeanEntrants",
                                               "SeedEuropeanCups",
                                               "BuildDivisionClubLists",
                                               "CreateGameDatabase",
                                               "ClearStadiumPlans",
                                               "RebuildReservePool",
                                               "BuildClubStrengthTable",
                                               "PreSeasonDays",
                                               "Nothing",
                                               "ResetTeamTrainingWheels",
                                               "StoreTeamTrainingSettings",
                                               "ResetSeasonFinances",
                                               "CarryBalanceForward"};
    EXPECT_EQ(g_processes, expected);
}

TEST_F(NewGameSetupTest, ClubsAreSetUpFromTheTeamFile) {
    InstallFixtureNations();
    NewGame(0, 5);
    const FixtureNation world = MakeFixtureNation(0);
    // The nation's own continental entrants gain a point.
    auto entered = [](int16_t c) {
        // The three entrant lists are joined by "or", so a club found in more than one still gains
        // a single point.
        const auto in = [c](const auto& list) {
            return std::find(list.begin(), list.end(), c) != list.end();
        };
        return GetClubNation(c) == 0 && GetClubDivision(c) < 5 &&
               (in(Entrants16) || in(Entrants32) || in(Entrants64));
    };
    for (int16_t c = 0; c < kClubNumbers; ++c) {
        const TeamFileRow& t = world.teams[static_cast<size_t>(c)];
        ASSERT_EQ(GetClubRep(c), t.rep + (entered(c) ? 1 : 0)) << c;
        // Rep is checked for each club number, but the fields below only for clubs with a slot of
        // their own.
        if (GetClubSlot(c) < 0) continue;
        EXPECT_EQ(GetClubXcoord(c), t.x);
        EXPECT_EQ(GetClubTeamwork(c), 60);
        EXPECT_EQ(GetClubControl(c), 0);
        // The balance follows the Rep in the file, not the one raised by a continental entry: a
        // club of 60 that now stands at 61 still starts with the money of 60.
        EXPECT_EQ(GetClubBalance(c), InitialClubBalance(static_cast<int16_t>(t.division), t.rep)) << c;
        EXPECT_EQ(GetClubHistoryRank(c, 9), 31);
    }
    // Division 0 with Rep 60: 60 x 500,000.
    EXPECT_EQ(InitialClubBalance(0, 60), 30000000);
    EXPECT_EQ(InitialClubBalance(1, 10), 2250000);
    EXPECT_EQ(InitialClubBalance(2, 10), 950000);
    EXPECT_EQ(InitialClubBalance(3, 10), 620000);
    EXPECT_EQ(InitialClubBalance(4, 63), 60000);
}

TEST_F(NewGameSetupTest, TheSeededHonoursAreLastSeasonsAndTheCurrentSeasonStartsEmpty) {
    InstallFixtureNations();
    NewGame(0, 9);
    // A copy is needed because the lines below reset and reseed the global roll to build the
    // expected entries.
    const auto roll = HonoursRoll;
    ResetHonoursRoll();
    const HonoursEntry empty = HonoursRoll[0];
    SeedHonoursEntry(HonoursSeed[0].data());
    const HonoursEntry seeded = HonoursRoll[0];
    // If the seed row left the entry empty, the checks below could not tell a shifted roll from an
    // unshifted one.
    ASSERT_NE(seeded, empty);
    // Seeding writes entry 0 and the shift then moves it to 1, so entry 0 is free for the season
    // about to be played.
    EXPECT_EQ(roll[0], empty);
    EXPECT_EQ(roll[1], seeded);
    EXPECT_EQ(roll[2], empty);
}

TEST_F(NewGameSetupTest, TheFirstNewSeasonMakesTheSeasonNumberOne) {
    InstallFixtureNations();
    NewGame(1, 6);
    // Jumps straight to the day on which a season turns, without playing the days before it.
    SeasonCalendar.DayNo = kNewSeasonDay;
    NewSeason();
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 1);
    EXPECT_EQ(SeasonCalendar.DayNo, 0);
}

TEST_F(NewGameSetupTest, AnEarlierGameInTheSameRunLeavesNothingInTheNext) {
    InstallFixtureNations();
    NewGame(1, 11);
    const std::string first = WorldImage();
    // A game with another nation and seed comes between the two equal ones, to overwrite as much
    // as it can.
    NewGame(0, 12);
    // What a running game moves on; a new game must not inherit it.
    MoneyPool = 5;
    NationalTeam[3][2] = 7;
    TransferLogNext = 99;
    NewGame(1, 11);
    const std::string again = WorldImage();
    // Must stop the test on a difference: std::mismatch below is given no end for the second image
    // and would read past a shorter one.
    ASSERT_EQ(first.size(), again.size());
    // Compared as a truth value so that a failure prints one offset and not two whole images. The
    // order of the Append calls in WorldImage tells which table the byte belongs to.
    EXPECT_TRUE(first == again) << "first difference at byte "
                                << std::mismatch(first.begin(), first.end(), again.begin()).first -
                                       first.begin();
}

TEST_F(NewGameSetupTest, TheSameSeedMakesTheSameWorld) {
    InstallFixtureNations();
    NewGame(0, 21);
    const std::string first = WorldImage();
    NewGame(0, 22);
    // Another seed has to change the image; otherwise the equality below would hold even if the
    // seed were ignored.
    EXPECT_FALSE(first == WorldImage());
    NewGame(0, 21);
    EXPECT_TRUE(first == WorldImage());
}

TEST_F(NewGameSetupTest, AHumanManagerTakesChargeWithHisOwnRecord) {
    InstallFixtureNations();
    NewGame(1, 8);
    const int16_t club = 3;
    // Looked up before the human takes over, while the club's manager is still the computer's man.
    const auto old = static_cast<int16_t>(FindClubManager(club));
    SetClubControl(club, 2);
    SetClubTarrowbyClause(club, 1);
    // Human manager 2 uses player record 1, his number less one, and gets the club whose control
    // value is 2, so the control has to be set before this call.
    TBX_InstallHumanManager(2, old);
    EXPECT_EQ(GetPlayerAge(1), 14);
    EXPECT_EQ(GetPlayerPosition(1), 5);
    EXPECT_EQ(GetPlayerTarrowby(1), 1);
    EXPECT_EQ(GetPlayerManager(1), 1);
    EXPECT_EQ(GetPlayerNationality(1), 1);
    EXPECT_EQ(GetPlayerClub(1), club);
    EXPECT_EQ(GetPlayerBRClause(1), 0);
    EXPECT_EQ(GetPlayerRRClause(1), 0);
    // Training starts at age field x 208, here 14 x 208 = 2912.
    EXPECT_EQ(GetPlayerTraining(1), 14 * 208);
    EXPECT_EQ(GetPlayerExperience(1), 15);
    EXPECT_EQ(GetPlayerClub(old), 255);
    EXPECT_EQ(GetPlayerCaretaker(old), 0);
    // The replaced manager is left without a club, and his wage field now holds the number of the
    // club he has left, 3.
    EXPECT_EQ(GetPlayerWage(old), club);

    // Moving between jobs keeps what he has learned.
    SetPlayerTraining(1, 100);
    SetPlayerExp(1, 40);
    // With this flag set, the same call leaves training and experience alone: 100 and 40 stay,
    // where the first call wrote 2912 and 15.
    ManagerJobChange = 1;
    TBX_InstallHumanManager(2, -1);
    EXPECT_EQ(GetPlayerTraining(1), 100);
    EXPECT_EQ(GetPlayerExperience(1), 40);
    // Manager 3 controls no club: nothing changes.
    const std::string before = WorldImage();
    // The old manager is a valid record, yet he must stay untouched too, which comparing the whole
    // image covers.
    TBX_InstallHumanManager(3, old);
    EXPECT_TRUE(before == WorldImage());
}

} // namespace
