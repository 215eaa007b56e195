/*
 * Fills the game's global database with a repeatable world for tests, every value drawn from one
 * seeded generator or computed from the shape. BuildWorld adds the reserved players first, then
 * all clubs, then each club's manager and squad, and returns the numbers it gave out.
 * RankWorldInClubOrder turns that result into league tables, while LayOutFirstSeason works on the
 * global fixtures and tables alone.
 */
#include "support/world.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"

namespace {

constexpr int kReservedPlayers = 5; // the four human managers' own records and player 4
constexpr int32_t kNoClub = 255;
constexpr int32_t kPositionPattern[20] = {0, 1, 1, 2, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 11, 12, 0, 5};

// Both ends are included: Draw(0, 3) takes the remainder by 4 and gives 0 to 3. hi must not be
// below lo. Each call moves the generator on, so adding, dropping or reordering a draw changes
// everything drawn after it for the same seed.
int32_t Draw(int32_t lo, int32_t hi) {
    return lo + GameRandom() % (hi - lo + 1);
}

int16_t AddPlayer(int16_t club, int32_t position, int32_t nation) {
    PlayerShape want;
    want.club = club;
    want.position = position;
    want.age = Draw(0, 16);
    want.wage = Draw(100, 800);
    want.nationality = nation;
    want.morale = Draw(25, 60);
    want.fitness = Draw(35, 60);
    want.reputation = Draw(5, 50);
    want.physicalStats = Draw(0, kProfileRows - 1);
    want.abilityStats = Draw(0, kProfileRows - 1);
    want.abilityCurve = Draw(0, kAgeCurveRows - 1);
    want.surname = Draw(1, 4000);
    want.initial = Draw(0, 25);
    int16_t p = AddFullPlayer(want);
    // The record is indexed by the number AddFullPlayer returned, so this and the setters below
    // can only follow it.
    Write(PlayerPermRecords[static_cast<size_t>(p)], kPermPersonalityStats,
          static_cast<uint32_t>(Draw(0, kProfileRows - 1)));
    SetPlayerSide(p, Draw(0, 3));
    SetPlayerFatigue(p, Draw(0, 20));
    SetPlayerExp(p, Draw(0, 63));
    SetPlayerCareerApps(p, Draw(0, 400));
    return p;
}

} // namespace

// Index 20 starts the pattern again at its first entry; the index must not be negative.
int32_t SquadPosition(int index) {
    return kPositionPattern[index % 20];
}

World BuildWorld(const WorldShape& shape) {
    World world;
    SeedGameRandom(shape.seed);
    SeasonCalendar.PlayedNation = shape.nation;
    if (shape.statTables) {
        BuildPersonalityProfiles();
        BuildPhysicalProfiles();
        BuildAbilityProfiles();
        BuildAgeCurveTable();
        BuildStatCurveTable();
    }
    for (int p = 0; p < kReservedPlayers; ++p) {
        int16_t player = AddPlayer(static_cast<int16_t>(kNoClub), 5, shape.nation);
        SetPlayerManager(player, 1);
    }
    // Taken between the reserved players and the first club's manager, so the count so far is the
    // number that splits them.
    world.firstSquadPlayer = static_cast<int16_t>(FullPlayerCount);

    const auto& sizes = ClubsPerDivision[static_cast<size_t>(shape.nation)];
    int16_t club = 0;
    for (int d = 0; d < static_cast<int>(sizes.size()); ++d) {
        // The first division without clubs ends the list, even if a later one has some.
        if (sizes[static_cast<size_t>(d)].clubs == 0 || (shape.divisions > 0 && d >= shape.divisions)) break;
        world.divisions.emplace_back();
        for (int k = 0; k < sizes[static_cast<size_t>(d)].clubs; ++k, ++club) {
            // Reputation falls by division and within each ten clubs: division 1, club 13 of it
            // gets 60 - 10 - 3 = 47.
            AddClub(club, {.nation = shape.nation, .division = d, .rep = 60 - 10 * d - k % 10});
            world.divisions.back().push_back(club);
        }
    }
    for (const auto& division : world.divisions) {
        for (int16_t c : division) {
            int16_t manager = AddPlayer(c, 5, shape.nation);
            SetPlayerManager(manager, 1);
            Write(PlayerPermRecords[static_cast<size_t>(manager)], kPermTactic,
                  static_cast<uint32_t>(Draw(0, 5)));
            // Clubs are visited in number order from 0, so managers[c] belongs to club c.
            world.managers.push_back(manager);
            for (int k = 0; k < shape.squadSize; ++k) AddPlayer(c, SquadPosition(k), shape.nation);
        }
    }
    return world;
}

void RankWorldInClubOrder(const World& world) {
    // Every slot is emptied first, so places beyond the world's clubs hold no club from an earlier
    // table.
    for (auto& row : TableOrder) row.fill(kNoTableClub);
    for (size_t d = 0; d < world.divisions.size() && d < TableOrder.size(); ++d)
        for (size_t k = 0; k < world.divisions[d].size() && k < TableOrder[d].size(); ++k)
            TableOrder[d][k] = static_cast<uint8_t>(world.divisions[d][k]);
}

void LayOutFirstSeason(DayWalker& walker) {
    // The walker may call this at later season starts too; clearing the fixtures then would wipe
    // what the turn of the season laid out.
    if (walker.Seasons().size() != 1) return;
    ClearFixturesAndStandings();
    BuildSeasonFixtures();
    SortLeagueTables();
}
