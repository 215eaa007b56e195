/*
 * Checks that the game-state hash reacts to each value it should cover and to nothing else.
 * Generated worlds are either walked forward day by day and hashed at the end, or changed in one
 * place and hashed before and after. The part hashes show where a change landed, and the whole
 * hash must follow them. Everything works on the global game tables, so a test sets up its own
 * world before it takes a first hash, and a hash means something only relative to another taken in
 * the same test.
 */
#include "query/statehash.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/smalltables.h"
#include "database/tactics.h"
#include "headless/standin.h"
#include "season/awards.h"
#include "season/clubnumbers.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/nationalsquads.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/transferlog.h"
#include "support/daywalker.h"
#include "support/world.h"

namespace {

class StateHashTest : public SeasonTest {};

// Plays a fresh world for the given number of days and returns its hash. The reset comes first
// because one test calls this several times, and leftovers of the previous run in the global
// tables would make equal seeds differ. The day's fixtures are played before each day step, so the
// step finds their results.
uint64_t WorldHash(uint32_t seed, int days) {
    ResetDatabaseState();
    BuildWorld({.nation = 1, .squadSize = 4, .seed = seed});
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    walker.AddBeforeDay([](DayWalker&) { StandInPlayToday(); });
    walker.WalkDays(days);
    return GameStateHash();
}

// The second run with seed 11 must repeat the first exactly, so any state that escapes the reset
// or any draw outside the seeded sequence shows up here. The run of 61 days proves that a single
// further day is enough to move the hash.
TEST_F(StateHashTest, TheSameGameGivesTheSameHashAndAnotherSeedAnother) {
    const uint64_t first = WorldHash(11, 60);
    EXPECT_EQ(WorldHash(11, 60), first);
    EXPECT_NE(WorldHash(12, 60), first);
    EXPECT_NE(WorldHash(11, 61), first);
}

// One changed value in any part changes that part's hash, no other, and the whole.
TEST_F(StateHashTest, EachPartCoversItsTable) {
    BuildWorld({.nation = 1, .squadSize = 2});
    // One row of the table below: the name of the part expected to react, and the write that
    // should make it do so.
    struct Change {
        const char* part;
        std::function<void()> make;
    };
    // Many rows write at a high index, such as FixtureTable[3399][203], so a hash that stopped
    // short of it would miss the change. Rows with ^= 1 always alter the value, while rows that
    // assign a constant need the world to hold something else there. PlayedNation and CupHolder
    // are fields of SeasonCalendar but have parts of their own, so writing them must leave the
    // SeasonCalendar part alone. A part may have several rows when it gathers several variables,
    // as CustomTactics does.
    const Change changes[] = {
        {"DivisionList", [] { DivisionList[5][23] = 7; }},
        {"TableOrder", [] { TableOrder[0][0] ^= 1; }},
        {"PlayedNation", [] { SeasonCalendar.PlayedNation = 0; }},
        {"CupHolder", [] { SeasonCalendar.CupHolder[2] = 4; }},
        {"CupTable", [] { CupTable[6][7][249][3] = 1; }},
        {"NationalTeam", [] { NationalTeam[31][15] = 3; }},
        {"MoneyPool", [] { MoneyPool += 1; }},
        {"SeasonCalendar", [] { SeasonCalendar.ReopenDay[2] = 99; }},
        {"SeasonCalendar", [] { SeasonCalendar.InterestRate = 3; }},
        {"StaffMarket", [] { StaffMarket[91] ^= 1; }},
        {"PlayerCounts", [] { PlayerTotal = static_cast<uint16_t>(PlayerTotal + 1); }},
        {"HonoursRoll", [] { HonoursRoll[49][177] = 1; }},
        {"FixtureTable", [] { FixtureTable[3399][203] = 1; }},
        {"ClubRecords", [] { ClubRecords[113][4418] = 1; }},
        {"PlayerRecords", [] { PlayerRecords[6999][47] = 1; }},
        {"LoanRecords", [] { LoanRecords[199][3] = 1; }},
        {"InjuryRecords", [] { InjuryRecords[399][3] = 1; }},
        {"BidInfoTable", [] { BidInfoTable[399][2] = 1; }},
        {"ReserveRecords", [] { ReserveRecords[149][7] = 1; }},
        {"ClubMap", [] { ClubMap[249] = 3; }},
        {"ClubBidSlots", [] { ClubBidSlots[249][31] = 1; }},
        {"NewsFilter", [] { NewsFilter[3] = 2; }},
        {"ClubRankingList", [] { ClubRankingList[127] = 5; }},
        {"TransferLog", [] { TransferLog[9999][15] ^= 1; }},
        {"SquadTrainingTable", [] { SquadTrainingTable[31].training ^= 1; }},
        {"TeamTrainingPlan", [] { TeamTrainingPlan[13] ^= 1; }},
        {"StadiumPlan", [] { StadiumPlan[3][3].building ^= 1; }},
        {"SetPieceChoice", [] { SetPieceChoice[3] ^= 1; }},
        {"MonthAwardWinners", [] { MonthAwardWinners[4].club ^= 1; }},
        {"TransferLogNext", [] { TransferLogNext ^= 1; }},
        {"CareerHistory", [] { CareerHistory[99999][5] = 1; }},
        {"JobApplication", [] { JobApplication[3].accepted ^= 1; }},
        {"AbilityProfileTable", [] { AbilityProfileTable[249][7] ^= 1; }},
        {"PhysicalProfileTable", [] { PhysicalProfileTable[249][6] ^= 1; }},
        {"PersonalityProfileTable", [] { PersonalityProfileTable[249][6] ^= 1; }},
        {"AgeCurveTable", [] { AgeCurveTable[249][2] ^= 1; }},
        {"StatCurveTable", [] { StatCurveTable[kStatCurveWords - 1] ^= 1; }},
        {"PlayerPermRecords", [] { PlayerPermRecords[9999][9] = 1; }},
        {"ExtraPlayerRecords", [] { ExtraPlayerRecords[2999][7] = 1; }},
        {"SmallClubRecords", [] { SmallClubRecords[139][11] = 1; }},
        {"PlayOffEntrants", [] { PlayOffEntrants[4][3] ^= 1; }},
        {"EuropeanEntrants", [] { Entrants16[15] ^= 1; }},
        {"EuropeanEntrants", [] { Entrants64[63] ^= 1; }},
        {"CupDrawFlags", [] { CupDrawFlags[6][249] ^= 1; }},
        {"CupGroupTable", [] { CupGroupTable[3][3] ^= 1; }},
        {"NationalSquad", [] { NationalSquad[31][23] ^= 1; }},
        {"NationalCaptain", [] { NationalCaptain[31] ^= 1; }},
        {"ScreenStateWord", [] { ScreenStateWord ^= 1; }},
        {"ShortList", [] { ShortList[39] ^= 1; }},
        {"CustomTactics", [] { CustomTactics[11][219] ^= 1; }},
        {"CustomTactics", [] { HumanTacticOption ^= 1; }},
        {"TrainingSlot", [] { TrainingSlot[31][6] ^= 1; }},
        {"ChampLeagueGroups", [] { ChampLeagueGroups[3][3] ^= 1; }},
        {"DivisionClubLists", [] { DivisionClubLists[4][23] ^= 1; }},
        {"ManagerTypedName", [] { ManagerTypedName[20] ^= 1; }},
        {"HumanBusiness", [] { HumanSalesClubs[3][127] ^= 1; }},
        {"HumanBusiness", [] { HumanOfferSlots[3][3] ^= 1; }},
        {"StadiumPlannerState", [] { StadiumPlannerState[5] ^= 1; }},
    };
    std::set<std::string> covered;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.part);
        // Taken anew for each row because changes are never undone: by the third row the first two
        // are still in the tables, and only the difference made by this row may count.
        const std::vector<StatePart> before = GameStateParts();
        const uint64_t whole = GameStateHash();
        change.make();
        const std::vector<StatePart> after = GameStateParts();
        // The loop below uses one index for both lists, so a differing length has to end the test
        // here.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_NE(GameStateHash(), whole);
        for (size_t i = 0; i < after.size(); ++i) {
            // The std::string makes this a comparison of text even where the name is a plain
            // character pointer. A row whose part name matches nothing fails too, since the part
            // that really changed then lands in the else branch.
            if (after[i].name == std::string(change.part))
                EXPECT_NE(after[i].hash, before[i].hash);
            else
                EXPECT_EQ(after[i].hash, before[i].hash) << after[i].name;
        }
        // A set, so the repeated rows of a part count once. The closing loop looks up each
        // reported part here, which means a part added to the state fails the test until it gets a
        // row.
        covered.insert(change.part);
    }
    // Every part is one the test changes.
    for (const StatePart& part : GameStateParts()) EXPECT_TRUE(covered.count(part.name)) << part.name;
}

// What a saved game does not hold does not count: the standings are rebuilt after a load.
TEST_F(StateHashTest, TheStandingsAreNotPartOfTheState) {
    BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    const uint64_t whole = GameStateHash();
    // No day is walked between the two hashes, so this write is the only difference they could
    // show.
    LeagueStanding[3].Points = 40;
    EXPECT_EQ(GameStateHash(), whole);
}

} // namespace
