#include "season/leaguetable.h"

#include "database/club.h"
#include "season/calendar.h"

std::array<LeagueStandingRecord, 250> LeagueStanding{};
TableRows DivisionList{};
TableRows TableOrder{};

int16_t GetClubLeagueRank(int16_t club) {
    if (GetClubNation(club) != SeasonCalendar.PlayedNation) return 0;
    int16_t rank = 0;
    for (int d = 0; d < kLeagueDivisions; ++d) {
        for (uint8_t entry : TableOrder[static_cast<size_t>(d)]) {
            if (entry == kNoTableClub) continue;
            ++rank;
            if (entry == club) return rank;
        }
    }
    return kRankOutsideTables;
}

// Filled in later.
void SortLeagueTables() {}
