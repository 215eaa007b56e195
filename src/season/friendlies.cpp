/*
 * Arranges tours and pre-season friendlies by drawing random clubs until one fits, and answers
 * questions about a club's coming and past fixtures. Both arrangers take the clubs already
 * occupied around a day from BusyAround and add their matches through InsertFixture. Most scans
 * stop early at a later day or an empty record, so they rely on the table being sorted by day with
 * its empty records last. The division lists are rebuilt separately from the club records.
 */
#include "season/friendlies.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "platform/random.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"

// Filled with -1 from the start, since zero is a valid club number and would read as an entry
// before the first build.
std::array<std::array<int16_t, kDivisionClubListSize>, kDivisionClubListRows> DivisionClubLists = [] {
    std::array<std::array<int16_t, kDivisionClubListSize>, kDivisionClubListRows> lists{};
    for (auto& row : lists) row.fill(-1);
    return lists;
}();

namespace {

constexpr int16_t kNoBench = 5;
constexpr uint16_t kNoCupTie = 255;
constexpr int kTourMatches = 4;
constexpr int kTourDraws = 10000;
constexpr int kTourFreeDays = 14;
constexpr int kFreeAround = 2;
constexpr int kHomeDraws = 5000;
constexpr int kAwayDraws = 5001;
constexpr int kFirstFriendlyDay = 10;
constexpr int kFriendlyDays = 14;
constexpr int kFriendlyDivisions = 3;
constexpr int kMostDivisionsApart = 2;
constexpr int kFriendlySquad = 18;
constexpr int kShuffleSwaps = 100;

bool Plays(int16_t i, int16_t club) {
    return GetFixtureHome(i) == club || GetFixtureAway(i) == club;
}

// The clubs that play anything but an international from two days before the day to two days after.
std::array<bool, kClubNumbers> BusyAround(int32_t day) {
    // For day 20 this covers days 18 to 22, both included.
    std::array<bool, kClubNumbers> busy{};
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t d = GetFixtureDayNo(i);
        if (d == kEmptyFixtureDay || d > day + kFreeAround) break;
        if (d < day - kFreeAround || GetFixtureComp(i) == kCompSpecial) continue;
        // The range test protects the array index from a side that is no club number.
        for (int32_t club : {GetFixtureHome(i), GetFixtureAway(i)})
            if (club >= 0 && club < kClubNumbers) busy[static_cast<size_t>(club)] = true;
    }
    return busy;
}

// The nation is checked before it indexes the table; the club is not, so callers must pass a valid
// number.
bool HasTeam(int16_t club) {
    const int nation = SeasonCalendar.PlayedNation;
    return nation >= 0 && nation < kTeamTableNations &&
           TeamTable[static_cast<size_t>(nation)][static_cast<size_t>(club)] != kNoTeam;
}

} // namespace

int16_t FindClubFixtureFromToday(int16_t club, bool (*wanted)(int32_t code)) {
    const int32_t today = SeasonCalendar.DayNo;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        if (day == kEmptyFixtureDay) break;
        const int32_t comp = GetFixtureComp(i);
        if (day >= today && comp != kCompSpecial && wanted(comp) && Plays(i, club)) return i;
    }
    return -1;
}

// Only the very next match counts: a league match or friendly before the cup tie already gives -1.
int16_t GetClubNextCup(int16_t club) {
    const int16_t i = FindClubFixtureFromToday(club, [](int32_t) { return true; });
    return static_cast<int16_t>(i < 0 ? -1 : CupOfCode(GetFixtureComp(i)));
}

int16_t IsPlayerCupTied(int16_t player) {
    const auto club = static_cast<int16_t>(GetPlayerClub(player));
    const int16_t cup = GetClubNextCup(club);
    if (cup < 0) return 0;
    const int32_t tied = GetPlayerCupTied(player, cup);
    // Having played in the cup for his present club does not tie him; neither does 255, which
    // stands for no club.
    return tied != club && tied != kNoCupTie ? 1 : 0;
}

int16_t GetClubNextMatchBench(int16_t club) {
    // The season-opening match and friendlies are passed over.
    const int16_t i = FindClubFixtureFromToday(
        club, [](int32_t comp) { return comp < kCompSeasonOpener || CupOfCode(comp) >= 0; });
    if (i < 0) return kNoBench;
    const int32_t comp = GetFixtureComp(i);
    const int cup = CupOfCode(comp);
    // The distance from the cup's first code, taken modulo kCupRounds, is the round, whose rule
    // holds the bench size.
    if (cup >= 0) return CupRule(cup, (comp - CupCode(cup, 0, 0)) % kCupRounds)[kRuleBench];
    const int nation = SeasonCalendar.PlayedNation;
    const int32_t division = GetClubDivision(club);
    // Both indices are checked before the rules are read; a nation or division without rules gets
    // the default bench.
    if (nation < 0 || nation >= static_cast<int>(DivisionRules.size()) || division < 0 ||
        division >= kLeagueDivisions)
        return kNoBench;
    return DivisionRules[static_cast<size_t>(nation)][static_cast<size_t>(division)].substitutes;
}

int16_t CountClubMatchesPlayed(int16_t club) {
    const int32_t today = SeasonCalendar.DayNo;
    int16_t played = 0;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        // Stops at today, so a match on the current day is not counted even if it already has a
        // result.
        if (day >= today) break;
        const int32_t comp = GetFixtureComp(i);
        if (comp != kCompFriendly && comp != kCompSpecial && Plays(i, club)) ++played;
    }
    return played;
}

int16_t CanArrangeFriendlyTour(int16_t club) {
    const int32_t today = SeasonCalendar.DayNo;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        // If today is day 50, a match on days 50 to 63 rules the tour out and one on day 64 does
        // not.
        if (day == kEmptyFixtureDay || day >= today + kTourFreeDays) break;
        if (day >= today && GetFixtureComp(i) != kCompSpecial && Plays(i, club)) return 0;
    }
    return 1;
}

void ArrangeFriendlyTour(int16_t club, int16_t nation) {
    std::array<int16_t, kTourMatches> hosts;
    hosts.fill(-1);
    for (int k = kTourMatches; k >= 1; --k) {
        // k runs from 4 to 1, giving 11, 8, 5 and 2 days from today.
        const int32_t day = SeasonCalendar.DayNo + 3 * k - 1;
        // Taken again for each match, because the window moves with the day. Tour matches lie
        // three days apart, outside each other's window, so busy alone would let the same host be
        // drawn twice; the hosts list prevents that.
        const std::array<bool, kClubNumbers> busy = BusyAround(day);
        for (int attempt = 0; attempt < kTourDraws; ++attempt) {
            const auto x = static_cast<int16_t>(GameRandom() % kClubNumbers);
            // A club touring its own nation is no host of its own: it has no match of its own nearby.
            if (x == club || !HasTeam(x) || GetClubNation(x) != nation || busy[static_cast<size_t>(x)] ||
                std::find(hosts.begin(), hosts.end(), x) != hosts.end())
                continue;
            // The drawn club plays at home and the touring club away.
            InsertFixture(day, kCompFriendly, x, club, 0);
            hosts[static_cast<size_t>(k - 1)] = x;
            break;
        }
    }
}

void ArrangePreSeasonFriendlies() {
    const int nation = SeasonCalendar.PlayedNation;
    // A nation without an entry in FriendliesPerSeason gets no friendlies.
    if (nation < 0 || nation >= static_cast<int>(FriendliesPerSeason.size())) return;
    auto computerClub = [nation](int16_t club) {
        return GetClubSlot(club) >= 0 && GetClubNation(club) == nation && GetClubControl(club) == 0;
    };
    for (int left = FriendliesPerSeason[static_cast<size_t>(nation)]; left > 0; --left) {
        const int32_t day = kFirstFriendlyDay + GameRandom() % kFriendlyDays;
        // Rebuilt for every match so that the friendlies just inserted count as well.
        const std::array<bool, kClubNumbers> busy = BusyAround(day);
        int16_t home = -1;
        for (int draw = 0; draw < kHomeDraws && home < 0; ++draw) {
            const auto a = static_cast<int16_t>(GameRandom() % kClubNumbers);
            if (computerClub(a) && GetClubDivision(a) < kFriendlyDivisions && !busy[static_cast<size_t>(a)])
                home = a;
        }
        // Running out of draws ends the whole arrangement, not just this match; those already
        // inserted stay.
        if (home < 0) return;
        int16_t away = -1;
        for (int draw = 0; draw < kAwayDraws && away < 0; ++draw) {
            const auto b = static_cast<int16_t>(GameRandom() % kClubNumbers);
            if (GetClubSlot(b) < 0) continue;
            // The squad is counted first, as the shared list is rebuilt whatever else rules the club out.
            BuildSquadList(b);
            // getsquadsize relies on the list built just before for this club. Divisions may
            // differ by two: a home club of division 1 can meet one of division 3, but not one of
            // division 4.
            if (getsquadsize(b) < kFriendlySquad || b == home || GetClubControl(b) != 0 ||
                std::abs(GetClubDivision(b) - GetClubDivision(home)) > kMostDivisionsApart ||
                busy[static_cast<size_t>(b)])
                continue;
            away = b;
        }
        if (away < 0) return;
        InsertFixture(day, kCompFriendly, home, away, 0);
    }
}

// The days are not compared. Swapping fixtures of different days would break the table's day
// order, so callers should pass two of the same day.
void SwapFixtures(int32_t i, int32_t j) {
    if (i < 0 || i >= kFixtureCount || j < 0 || j >= kFixtureCount)
        DataError("SwapFixtures: bad fixture index '%d,%d'", i, j);
    // A fixture that moves takes its attendance and player reports with it.
    std::swap(FixtureTable[static_cast<size_t>(i)], FixtureTable[static_cast<size_t>(j)]);
}

void ShuffleTodaysFixtures() {
    const int32_t today = SeasonCalendar.DayNo;
    std::array<int16_t, kShuffledFixtures> todays{};
    int n = 0;
    for (int16_t i = 0; i < kFixtureCount && n < kShuffledFixtures; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        if (day > today) break;
        // Internationals are left out and so keep their places in the table while the others move
        // around them.
        if (day == today && GetFixtureComp(i) != kCompSpecial) todays[static_cast<size_t>(n++)] = i;
    }
    // With a single fixture the redraw of b below would never end.
    if (n < 2) return;
    // Each swap exchanges two different positions among today's records only, so the day order of
    // the table is unaffected.
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const int a = GameRandom() % n;
        int b = GameRandom() % n;
        while (b == a) b = GameRandom() % n;
        SwapFixtures(todays[static_cast<size_t>(a)], todays[static_cast<size_t>(b)]);
    }
}

void ResetProgressSteps() {
    ProgressSteps = {kNoProgress, kNoProgress};
}

int16_t GetTransferDeadline() {
    return SeasonCalendar.DeadlineDay[2];
}

void BuildDivisionClubLists() {
    // Emptied first, so that a club which has left a division does not linger behind a shorter new
    // list.
    for (auto& row : DivisionClubLists) row.fill(-1);
    const int nation = SeasonCalendar.PlayedNation;
    for (int d = 0; d < kDivisionClubListRows; ++d) {
        auto& row = DivisionClubLists[static_cast<size_t>(d)];
        size_t count = 0;
        for (int16_t club = 0; club < kClubNumbers; ++club) {
            if (!ClubHasRecord(club) || GetClubNation(club) != nation || GetClubDivision(club) != d) continue;
            // Tested before the write: the 24th club still fits and the 25th ends in the error.
            if (count == row.size())
                DataError("BuildDivisionClubLists(): division %d has more than %d clubs", d,
                          kDivisionClubListSize);
            row[count++] = club;
        }
    }
}
