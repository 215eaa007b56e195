/*
 * Translates between club numbers and team numbers through the table of the nation being played,
 * chosen anew on each call. The codes 252, 254 and 255 bypass the table both ways.
 */
#include "database/teamnumbers.h"

#include "database/dataerror.h"
#include "database/gamedate.h"

namespace {

bool IsNoClubCode(int32_t number) {
    return number == 252 || number == 254 || number == 255;
}

// The played nation's row; a nation without a table has no teams at all.
const std::array<uint16_t, kClubNumbers>* PlayedTeamTable() {
    int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kTeamTableNations) return nullptr;
    return &TeamTable[static_cast<size_t>(nation)];
}

} // namespace

int16_t GetClubTeamNumber(int16_t club) {
    if (IsNoClubCode(club)) return club;
    if (club < 0 || club >= kClubNumbers) DataError("Couldn't get team '%d'", club);
    const auto* table = PlayedTeamTable();
    return table ? static_cast<int16_t>((*table)[static_cast<size_t>(club)]) : int16_t{kNoTeam};
}

// Because 255 passes through first, the search never matches it to an entry that kNoTeam marks as
// empty.
int16_t FindClubByTeamNumber(int16_t team) {
    if (IsNoClubCode(team)) return team;
    const auto* table = PlayedTeamTable();
    if (!table) return -1;
    for (int club = 0; club < kClubNumbers; ++club)
        if ((*table)[static_cast<size_t>(club)] == static_cast<uint16_t>(team))
            return static_cast<int16_t>(club);
    return -1;
}
