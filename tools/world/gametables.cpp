/*
 * Copies one nation's rows of the game's constant tables into a WorldTables, the form in which
 * CheckWorld takes them; the nation must be a valid row index, as nothing here tests it.
 */
#include "world/gametables.h"

#include <algorithm>

#include "database/teamnumbers.h"
#include "season/european.h"
#include "season/honours.h"

static_assert(kHonoursSeedSize == kHonoursSeedValues && kInitialCupEntries == kCupEntryTeams);
static_assert(kTeamTableNations == kWorldNations && kClubNumbers == kWorldClubs);

WorldTables GameWorldTables(int nation) {
    WorldTables tables;
    std::copy(TeamTable[nation].begin(), TeamTable[nation].end(), tables.teamTable.begin());
    // The seed ends where two consecutive entries are equal.
    const auto& seed = ClubRankingSeed[nation];
    for (size_t i = 0; i < seed.size(); ++i) {
        if (i > 0 && seed[i] == seed[i - 1]) {
            // The first of the equal pair was pushed in the round before, so it goes too: 7, 9, 4,
            // 4 leaves 7, 9.
            tables.rankingSeed.pop_back();
            break;
        }
        tables.rankingSeed.push_back(seed[i]);
    }
    std::copy(HonoursSeed[nation].begin(), HonoursSeed[nation].end(), tables.honoursSeed.begin());
    std::copy(InitialCupEntryTeams[nation].begin(), InitialCupEntryTeams[nation].end(),
              tables.cupEntry.begin());
    return tables;
}
