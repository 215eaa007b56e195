/*
 * Ranks players into the AwardTeamTable and picks single players out of one club's squad.
 * TBX_BuildAwardTeam counts the fixtures per club once, then takes the full players in turn
 * through club, nation and division filters, CategoryValue and InsertIntoGroup, so the rows stay
 * sorted as they fill. The two club queries build the shared SquadList first and keep a running
 * best instead. The table holds the last category built until the next build clears it.
 */
#include "query/awardteam.h"

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "query/squadcount.h"
#include "season/squadlist.h"

std::array<AwardTeamRow, kAwardTeamRows> AwardTeamTable = [] {
    std::array<AwardTeamRow, kAwardTeamRows> empty{};
    empty.fill({-1, -1});
    return empty;
}();

namespace {

constexpr int16_t kManagerType = 13;
constexpr int32_t kYoungerThan = 23;
constexpr int32_t kOlderThan = 31;
constexpr int32_t kPerformanceScale = 100;

struct RowGroup {
    size_t first;
    size_t rows;
};
// By position type: the goalkeeper, the defenders, the midfielders, the forwards.
constexpr RowGroup kRowGroups[4] = {{0, 1}, {1, 4}, {5, 4}, {9, 2}};

// Per club, its fixtures of any competition on a day before today: one pass over the table.
using FixtureCounts = std::array<int32_t, kClubNumbers>;
FixtureCounts CountFixturesBeforeToday() {
    FixtureCounts counts{};
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        // Stopping here relies on the fixtures standing in ascending order of day with the empty
        // records behind them; a past fixture after the first one of today would not be counted.
        if (day == kEmptyFixtureDay || day >= SeasonCalendar.DayNo) break;
        for (int32_t club : {GetFixtureHome(i), GetFixtureAway(i)})
            if (club >= 0 && club < kClubNumbers) ++counts[static_cast<size_t>(club)];
    }
    return counts;
}

// More appearances this season than 60 percent of the club's fixtures so far.
bool PassesAppearanceTest(int16_t player, int32_t club, const FixtureCounts& counts) {
    // The division drops the fraction: 7 fixtures give 420 / 100 = 4, so 5 appearances are needed,
    // and with no fixtures yet 1 is enough. The club indexes counts unchecked and must lie in 0 ..
    // kClubNumbers - 1.
    return GetPlayerApps(player) > counts[static_cast<size_t>(club)] * 60 / 100;
}

// Puts the player above the first row of his group with a smaller value and drops the group's last
// row. With 80, 70, 70, -1 a value of 75 gives 80, 75, 70, 70, while a 70 passes its equals and
// takes the empty row. A value below 0 never enters, as empty rows hold -1.
void InsertIntoGroup(const RowGroup& group, int16_t player, int16_t value) {
    for (size_t r = group.first; r < group.first + group.rows; ++r) {
        if (value <= AwardTeamTable[r].value) continue;
        // Moves from the bottom up, so that each row is copied before it is overwritten.
        for (size_t k = group.first + group.rows - 1; k > r; --k) AwardTeamTable[k] = AwardTeamTable[k - 1];
        AwardTeamTable[r] = {player, value};
        return;
    }
}

// The player's value in the category, or false when he does not qualify.
bool CategoryValue(int16_t category, int16_t player, int32_t club, const FixtureCounts& counts,
                   int16_t& value) {
    // Comes before the appearance test, which must not apply here.
    if (category == kBadBoys) {
        value = static_cast<int16_t>(TBX_GetPlayerDisciplinePoints(player));
        return true;
    }
    if (!PassesAppearanceTest(player, club, counts)) return false;
    const auto performance = static_cast<int16_t>(GetPlayerPerf(player));
    const int32_t age = TBX_GetPlayerAge(player);
    switch (category) {
        case kAllStars: value = performance; return true;
        // Turns the order round, so that the weakest rank first: performance 35 gives 65,
        // performance 60 only 40.
        case kPantsPeople: value = static_cast<int16_t>(kPerformanceScale - performance); return true;
        case kYoungOnes: value = performance; return age < kYoungerThan;
        case kDadsArmy: value = performance; return age > kOlderThan;
        default: return false;
    }
}

} // namespace

void TBX_BuildAwardTeam(int16_t category, int16_t division) {
    // Cleared before the category is checked, so an unknown category leaves an empty table and not
    // the last one built.
    AwardTeamTable.fill({-1, -1});
    if (category < kAllStars || category > kDadsArmy) return;
    const bool ofDivision = category == kAllStars || category == kPantsPeople;
    const FixtureCounts counts = CountFixturesBeforeToday();
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        const int16_t type = TBX_GetPositionType(p);
        // The type indexes the four kRowGroups below, so a manager's 13 has to be passed over
        // first.
        if (type == kManagerType) continue;
        const int32_t club = GetPlayerClub(p);
        if (club < 0 || club >= kClubNumbers) continue;
        const auto c = static_cast<int16_t>(club);
        if (GetClubNation(c) != SeasonCalendar.PlayedNation) continue;
        if (ofDivision && GetClubDivision(c) != division) continue;
        int16_t value = 0;
        if (CategoryValue(category, p, club, counts, value))
            InsertIntoGroup(kRowGroups[static_cast<size_t>(type)], p, value);
    }
}

int16_t TBX_GetClubInFormPlayer(int16_t club) {
    BuildQuerySquadList(club);
    const FixtureCounts counts = CountFixturesBeforeToday();
    int32_t best = 0;
    int16_t chosen = -1;
    for (int16_t p : SquadList) {
        if (p < 0) continue;
        const int32_t performance = GetPlayerPerf(p);
        // The strict comparison keeps the earlier man of the squad list among equals.
        if (performance > best && PassesAppearanceTest(p, club, counts)) {
            best = performance;
            chosen = p;
        }
    }
    return chosen;
}

int16_t TBX_GetClubTopScorer(int16_t club) {
    BuildQuerySquadList(club);
    int32_t best = 0;
    int16_t chosen = -1;
    for (int16_t p : SquadList) {
        if (p < 0 || TBX_GetPositionType(p) == 0) continue;
        const int32_t goals = GetPlayerGoals(p);
        if (goals > best) {
            best = goals;
            chosen = p;
        }
    }
    return chosen;
}
