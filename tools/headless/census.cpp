/*
 * Counts the league's players, squads, managers and strength in one pass over the players and one
 * over the clubs, then formats the result as a line of text. A census can be taken directly, or by
 * a day-process hook that WatchSeasonEnds installs. The hook leaves its result in g_seasonEnd, and
 * TakeSeasonEndCensus hands it over and clears it.
 */
#include "headless/census.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "headless/frontend.h"
#include "season/calendar.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/teamselection.h"

namespace {

constexpr int32_t kManagerRole = 13;
constexpr int32_t kKeeperPosition = 0;
constexpr int32_t kOverseasClub = 252;
constexpr int32_t kAgeFieldYears = 16;
constexpr int kSmallSquad = 16;
constexpr int kBandSquad[2] = {23, 30};
constexpr int32_t kFreeClub = 255;
constexpr int16_t kFirstOrdinaryPlayer = 5;
constexpr int32_t kYoungAge = 21;
constexpr size_t kEleven = 11;
constexpr int32_t kStaminaWeight = 20;

// Takes its own copy, so sorting leaves the caller's list alone. The sum is divided by eleven even
// for a shorter squad, which makes missing players count as zero: ten players of 55 give 550 / 11
// = 50.
double BestEleven(std::vector<double> qualities) {
    std::sort(qualities.begin(), qualities.end(), std::greater<>());
    const size_t n = std::min(qualities.size(), kEleven);
    return std::accumulate(qualities.begin(), qualities.begin() + static_cast<long>(n), 0.0) / kEleven;
}

// Holds one census at most: a season end that comes before the last was read replaces it.
std::optional<WorldCensus> g_seasonEnd;

// Acts on a single process, found by comparing its name as text; if that process were renamed
// without changing the literal here, no season-end census would be taken.
void CountBeforeTheTurn(const char* process, int16_t) {
    // The turn's first step: the season's matches are all played and nobody has left yet.
    if (std::string_view(process) == "SettleUnplayedPlayOffFinals")
        g_seasonEnd = TakeWorldCensus(SeasonCalendar.SeasonNumber);
}

} // namespace

double PositionQuality(int16_t player) {
    const int32_t position = GetPlayerPosition(player);
    // A position outside the weight table scores 0 instead of indexing past its end.
    if (position < 0 || position >= kPlacePositions) return 0;
    const auto& weights = SelectionWeights[static_cast<size_t>(position)];
    // The sum starts at Stamina's weight, so the divisor is the row's weights plus 20.
    const int32_t total = std::accumulate(weights.begin(), weights.end(), kStaminaWeight);
    return static_cast<double>(
               SelectionSkillSum(ReadSelectionStats(player), static_cast<int16_t>(position))) /
           total;
}

WorldCensus TakeWorldCensus(int16_t season) {
    WorldCensus census;
    census.season = season;
    const std::vector<int16_t> clubs = LeagueClubs();
    census.leagueClubs = static_cast<int>(clubs.size());
    std::vector<bool> league(kClubNumbers, false);
    std::vector<int> squad(kClubNumbers, 0), keepers(kClubNumbers, 0);
    // Kept per club so that the division averages further down can use them without going through
    // the players again.
    std::vector<std::vector<double>> qualities(kClubNumbers);
    for (int16_t club : clubs) league[static_cast<size_t>(club)] = true;
    int64_t years = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerPositionOrManager(player) == kManagerRole) continue;
        const int32_t club = GetPlayerClub(player);
        // These two totals come before the league filter below, because a player needs no league
        // club to be counted in them.
        if (club == kOverseasClub) ++census.overseas;
        if (club == kFreeClub && p >= kFirstOrdinaryPlayer) ++census.freePlayers;
        // The range is tested before the club number is used as an index, here and in the arrays
        // that follow.
        if (club < 0 || club >= kClubNumbers || !league[static_cast<size_t>(club)]) continue;
        const auto c = static_cast<size_t>(club);
        ++census.players;
        ++squad[c];
        if (GetPlayerPosition(player) == kKeeperPosition) ++keepers[c];
        // The stored age is a count of years above 16, so a stored 5 is 21 and still counts as
        // young.
        const int32_t age = GetPlayerAge(player) + kAgeFieldYears;
        years += age;
        if (age <= kYoungAge) ++census.young;
        qualities[c].push_back(PositionQuality(player));
    }
    census.meanAge =
        census.players == 0 ? 0 : static_cast<double>(years) / static_cast<double>(census.players);
    // Starts from a real squad, since the default of 0 would win every comparison with std::min.
    // The largest squad can start from 0.
    census.smallestSquad = clubs.empty() ? 0 : squad[static_cast<size_t>(clubs[0])];
    for (int16_t club : clubs) {
        const auto c = static_cast<size_t>(club);
        census.smallestSquad = std::min(census.smallestSquad, squad[c]);
        census.largestSquad = std::max(census.largestSquad, squad[c]);
        if (squad[c] >= kBandSquad[0] && squad[c] <= kBandSquad[1]) ++census.squadsInBand;
        if (squad[c] < kSmallSquad) ++census.squadsUnder16;
        if (keepers[c] == 0) ++census.withoutKeeper;
        if (keepers[c] == 1) ++census.singleKeeper;
        const int16_t manager = FindClubManager(club);
        // The order of the tests matters: a caretaker is counted as such before the player-manager
        // test is reached, so each club falls into exactly one of the four counts.
        if (manager == kNoClubManager)
            ++census.withoutManager;
        else if (GetPlayerCaretaker(manager))
            ++census.caretakers;
        else if (GetPlayerTarrowby(manager))
            ++census.playerManagers;
        else
            ++census.managers;
    }
    // Held at 0 or above so that it can index DivisionList; with a single division, the top and
    // bottom elevens come from the same list.
    census.lastDivision = std::max(0, TBX_GetNumDivisions() - 1);
    // The lists the season was played in: a club's own division already names next season's once its
    // promotion or relegation is settled.
    auto divisionEleven = [&](int32_t division) {
        double sum = 0;
        int n = 0;
        for (uint8_t club : DivisionList[static_cast<size_t>(division)]) {
            // Skips empty table slots first, then clubs outside the league set, for which no
            // qualities were gathered. Neither adds to n, so they do not pull the mean down.
            if (club == kNoTableClub || !league[club]) continue;
            sum += BestEleven(qualities[club]);
            ++n;
        }
        return n == 0 ? 0.0 : sum / n;
    };
    census.topEleven = divisionEleven(0);
    census.bottomEleven = divisionEleven(census.lastDivision);
    int64_t goals = 0, played = 0;
    for (uint8_t club : DivisionList[0]) {
        if (club == kNoTableClub) continue;
        const LeagueStandingRecord& s = LeagueStanding[club];
        // Goals scored only, so each goal is counted once, while each match adds two to played. A
        // single match ending 2-1 gives 3 goals and 2 played, and 2 * 3 / 2 = 3 goals a match.
        goals += s.HomeFor + s.AwayFor;
        played += s.Played;
    }
    // Each match is played by two of the division's clubs.
    census.topGoals = played == 0 ? 0 : 2.0 * static_cast<double>(goals) / static_cast<double>(played);
    return census;
}

std::string WorldLine(const WorldCensus& c) {
    // Season 0 is the start year. The second year is cut to two digits, so 1999 prints as 1999/00.
    const int first = StartDate.Year + c.season;
    const double perClub = c.leagueClubs == 0 ? 0 : static_cast<double>(c.players) / c.leagueClubs;
    char text[512];
    std::snprintf(
        text, sizeof text,
        "World %04d/%02d: league players %lld, per club %.1f min %d max %d, 23 to 30 %d, under 16 %d, "
        "without a goalkeeper %d, with one %d, mean age %.1f, aged 21 or less %lld, at overseas %lld, "
        "without a club %lld, managers %d, caretakers %d, player-managers %d, best eleven division 1 "
        "%.1f division %d %.1f, division 1 goals a match %.2f",
        first, (first + 1) % 100, static_cast<long long>(c.players), perClub, c.smallestSquad, c.largestSquad,
        c.squadsInBand, c.squadsUnder16, c.withoutKeeper, c.singleKeeper, c.meanAge,
        static_cast<long long>(c.young), static_cast<long long>(c.overseas),
        static_cast<long long>(c.freePlayers), c.managers, c.caretakers, c.playerManagers, c.topEleven,
        c.lastDivision + 1, c.bottomEleven, c.topGoals);
    return text;
}

// Drops any census still unread, so the next one taken comes from a season that ends after this
// call.
void WatchSeasonEnds() {
    g_seasonEnd.reset();
    SetDayProcessHook(CountBeforeTheTurn);
}

// Reading clears the stored census, so a second call returns false until another season ends; on
// false the caller's census is left untouched.
bool TakeSeasonEndCensus(WorldCensus& census) {
    if (!g_seasonEnd) return false;
    census = *g_seasonEnd;
    g_seasonEnd.reset();
    return true;
}
