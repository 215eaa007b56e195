/*
 * Searches the fixture table for the screens by day, club and category and keeps the fixture
 * chosen for the match-day screen. The searches return an index into the table or -1, and the
 * home, away and code getters turn an index into clubs and competition. The scans written out here
 * stop at the first empty or later day, so they need the table in order of day with its empty
 * records last. Tours and insertions are handed on to the season code.
 */
#include "query/fixtures.h"

#include <array>

#include "database/club.h"
#include "database/fixturetable.h"
#include "season/calendar.h"
#include "season/fixtures.h"
#include "season/friendlies.h"

int16_t MatchDayHomeClub = -1;
int16_t MatchDayAwayClub = -1;
int16_t MatchDayCompetition = -1;

namespace {

bool Plays(int16_t i, int16_t club) {
    return GetFixtureHome(i) == club || GetFixtureAway(i) == club;
}

// Both ends belong to the range.
struct CodeRange {
    int32_t first;
    int32_t last;
};
// Per category its codes; the league categories also need the home club's division.
constexpr std::array<CodeRange, kFixtureCategories> kCategoryCodes = {{
    {kCompSpecial, kCompSpecial},
    {101, 116},
    {85, 100},
    {69, 84},
    {5, 20},
    {21, 36},
    {kCompSeasonOpener, kCompSeasonOpener},
    {kCompLeague, kCompLeague},
    {kCompLeague, kCompLeague},
    {kCompLeague, kCompLeague},
    {kCompLeague, kCompLeague},
    // Every play-off code, so that the second legs and the finals are listed too.
    {kCompPlayOffFirstLeg, kCompPlayOffFinal},
    {53, 68},
    {37, 52},
}};
constexpr int16_t kFirstLeagueCategory = 7;
constexpr int16_t kLastLeagueCategory = 10;

// The category indexes kCategoryCodes unchecked, so it must be 0 .. kFixtureCategories - 1;
// TBX_FindNextFixtureOnDay sees to that.
bool InCategory(int16_t i, int16_t category) {
    const CodeRange range = kCategoryCodes[static_cast<size_t>(category)];
    const int32_t comp = GetFixtureComp(i);
    if (comp < range.first || comp > range.last) return false;
    if (category < kFirstLeagueCategory || category > kLastLeagueCategory) return true;
    // The four league categories share one code, so the home club's division tells them apart:
    // category 9 takes division 9 - 7 = 2.
    return GetClubDivision(static_cast<int16_t>(GetFixtureHome(i))) == category - kFirstLeagueCategory;
}

} // namespace

int16_t TBX_FindClubFixtureOnDay(int16_t club, int16_t day) {
    return static_cast<int16_t>(FindCompetitiveFixtureOnDay(club, day));
}

int16_t TBX_FindClubFriendlyOnDay(int16_t club, int16_t day) {
    return static_cast<int16_t>(FindFriendlyOnDay(club, day));
}

int16_t TBX_FindHumanFixtureOnDay(int16_t day) {
    int16_t human = -1;
    // Ends at the first club under human control; with several of them the others are not looked
    // at.
    for (int16_t club = 0; club < kClubNumbers && human < 0; ++club)
        if (GetClubControl(club) != 0) human = club;
    if (human < 0) return -1;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t d = GetFixtureDayNo(i);
        if (d == kEmptyFixtureDay || d > day) break;
        // The special code is passed over, so a later fixture of the same day can still be found
        // for the club.
        if (d == day && GetFixtureComp(i) != kCompSpecial && Plays(i, human)) return i;
    }
    return -1;
}

int16_t TBX_FindNextClubFixture(int16_t club) {
    // The filter accepts every code, so any exclusion is left to FindClubFixtureFromToday itself.
    return FindClubFixtureFromToday(club, [](int32_t) { return true; });
}

int16_t TBX_GetNextOpponent(int16_t club) {
    const int16_t i = TBX_FindNextClubFixture(club);
    if (i < 0) return -1;
    // The club is one of the two sides of the fixture found, so if it is not at home the home club
    // is the opponent.
    return static_cast<int16_t>(GetFixtureHome(i) == club ? GetFixtureAway(i) : GetFixtureHome(i));
}

int16_t TBX_FindNextCupFixture(int16_t club) {
    return FindClubFixtureFromToday(
        club, [](int32_t comp) { return comp != kCompLeague && comp != kCompFriendly; });
}

int16_t TBX_CountClubMatchesPlayed(int16_t club) {
    return CountClubMatchesPlayed(club);
}

// Steps through a day's fixtures when the caller passes each result back as `after` together with
// the category left behind. A full round from category 3 ends at 2, which is left in the category;
// one from 0 ends at 13 and leaves -1, from which a further call starts at 0 again.
int16_t TBX_FindNextFixtureOnDay(int16_t day, int16_t after, int16_t stay, int16_t* category) {
    int16_t c = *category >= 0 && *category < kFixtureCategories ? *category : 0;
    for (int16_t tried = 1;; ++tried) {
        // Each category is searched from the same `after`, so fixtures of the next category at or
        // before that index are passed over. To see them the caller has to come with a negative
        // `after`.
        for (int16_t i = static_cast<int16_t>(after < 0 ? 0 : after + 1); i < kFixtureCount; ++i) {
            const int32_t d = GetFixtureDayNo(i);
            if (d == kEmptyFixtureDay || d > day) break;
            if (d == day && InCategory(i, c)) {
                *category = c;
                return i;
            }
        }
        // With stay set only the one category is searched; otherwise the count of tries ends the
        // round after all 14, even when the day has no fixture.
        if (stay != 0 || tried == kFixtureCategories) break;
        c = static_cast<int16_t>((c + 1) % kFixtureCategories);
    }
    *category = c == kFixtureCategories - 1 ? int16_t{-1} : c;
    return -1;
}

// The fixture must be a real index, as the -1 of a search without a result is not tested here. The
// values are copied, so they stay the same when the table changes later.
void TBX_SetMatchDayFixture(int16_t fixture) {
    MatchDayHomeClub = static_cast<int16_t>(GetFixtureHome(fixture));
    MatchDayAwayClub = static_cast<int16_t>(GetFixtureAway(fixture));
    MatchDayCompetition = static_cast<int16_t>(GetFixtureComp(fixture));
}

void TBX_InsertFixture(int16_t day, int16_t code, int16_t home, int16_t away, int16_t neutral) {
    InsertFixture(day, code, home, away, neutral);
}

void TBX_ArrangeFriendlyTour(int16_t club, int16_t nation) {
    ArrangeFriendlyTour(club, nation);
}

int16_t TBX_CanArrangeFriendlyTour(int16_t club) {
    return CanArrangeFriendlyTour(club);
}
