/*
 * Reads the standings, table order and fixtures and turns them into values and short texts for the
 * screens. Places are 0-based in the stored data and become 1-based in the standing and the
 * ordinal text. PlaceInDivision does the search for both place functions, which end the run when
 * it gives -1. The two text functions return static buffers, and the ratings come from the season
 * engine.
 */
#include "query/league.h"

#include <cstdio>
#include <utility>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/numbers.h"
#include "database/texts.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "season/clubform.h"

std::array<uint16_t, kTableRowSize> LeagueHistoryRows{};

namespace {

constexpr const char kModule[] = "funcs";
constexpr int16_t kTextWin = 138;
constexpr int16_t kTextDraw = 139;
constexpr int16_t kTextDefeat = 140;
constexpr int kFormMatches = 5;
constexpr int16_t kOrdinalNumbers = 3;

// One more than the matches, for the closing zero.
char g_formText[kFormMatches + 1];
char g_placeText[32];

const LeagueStandingRecord& StandingOf(int16_t club) {
    // The range is tested on the signed number, because a negative club cast to size_t would
    // become a huge index.
    if (club < 0 || club >= kClubNumbers) DataError("Trying to get league standing of bad club : '%d'", club);
    return LeagueStanding[static_cast<size_t>(club)];
}

// The club's index in its division's table row, or -1.
int16_t PlaceInDivision(int16_t club, int16_t division) {
    // A division outside the tables is treated as not containing the club, so the callers need no
    // check of their own.
    if (division < 0 || division >= kLeagueDivisions) return -1;
    const auto& row = TableOrder[static_cast<size_t>(division)];
    const int16_t size = TBX_GetDivisionSize(division);
    for (int16_t i = 0; i < size && i < kTableRowSize; ++i)
        if (row[static_cast<size_t>(i)] == club) return i;
    return -1;
}

// A null pointer is skipped, so a caller can leave out the values it does not want.
void Put(int16_t* out, int16_t value) {
    if (out) *out = value;
}

// Work tables of the arena for one call, freed whatever way the call ends.
struct WorkTable {
    uint16_t* data = nullptr;
    explicit WorkTable(uint32_t entries) { AllocMem(&data, entries * sizeof(uint16_t), MemType::ManualFree); }
    ~WorkTable() { FreeMem(&data); }
    // A copy would hold the same pointer and free the block a second time.
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;
};

} // namespace

void TBX_GetLeagueStanding(int16_t club, int16_t* played, int16_t* points, int16_t* position) {
    const LeagueStandingRecord& s = StandingOf(club);
    Put(played, s.Played);
    Put(points, s.Points);
    Put(position, static_cast<int16_t>(s.Place + 1));
}

void TBX_GetLeagueHomeRecord(int16_t club, int16_t* won, int16_t* drawn, int16_t* lost, int16_t* goalsFor,
                             int16_t* goalsAgainst) {
    const LeagueStandingRecord& s = StandingOf(club);
    Put(won, s.HomeWon);
    Put(drawn, s.HomeDrawn);
    Put(lost, s.HomeLost);
    Put(goalsFor, s.HomeFor);
    Put(goalsAgainst, s.HomeAgainst);
}

void TBX_GetLeagueAwayRecord(int16_t club, int16_t* won, int16_t* drawn, int16_t* lost, int16_t* goalsFor,
                             int16_t* goalsAgainst) {
    const LeagueStandingRecord& s = StandingOf(club);
    Put(won, s.AwayWon);
    Put(drawn, s.AwayDrawn);
    Put(lost, s.AwayLost);
    Put(goalsFor, s.AwayFor);
    Put(goalsAgainst, s.AwayAgainst);
}

int16_t TBX_GetClubAtTablePos(int16_t division, int16_t position) {
    // Rows have one fixed length while a division may have fewer places, so the position is tested
    // against both.
    if (division < 0 || division >= kLeagueDivisions || position < 0 || position >= kTableRowSize ||
        position >= TBX_GetDivisionSize(division))
        return kNoTableClub;
    return TableOrder[static_cast<size_t>(division)][static_cast<size_t>(position)];
}

int16_t TBX_GetClubLeagueRank(int16_t club) {
    return GetClubLeagueRank(club);
}

int16_t TBX_GetLeaguePlace(int16_t club) {
    const int16_t place = PlaceInDivision(club, static_cast<int16_t>(GetClubDivision(club)));
    if (place < 0) FatalError("in funcs TBX_GetLeaguePlace Cant find Division for Team\n");
    return place;
}

const char* TBX_GetLeaguePosTextForTeam(int16_t club, int16_t division) {
    const int16_t place = PlaceInDivision(club, division);
    if (place < 0) Abort(kModule, 2246, "in TBX_GetLeaguePosTextForTeam() can't find team in that division");
    // Number2Str takes its format from this shared setting, so the old value is put back once the
    // text is copied. Place 2 in the row becomes 3 and reads "3rd".
    const int32_t previous = NumberType;
    NumberType = kOrdinalNumbers;
    std::snprintf(g_placeText, sizeof g_placeText, "%s", Number2Str(place + 1));
    NumberType = previous;
    return g_placeText;
}

const char* TBX_GetClubFormText(int16_t club) {
    g_formText[0] = 0;
    // Room for every fixture, so the collecting loop cannot run past the end however many match.
    WorkTable days(kFixtureCount);
    WorkTable fixtures(kFixtureCount);
    for (int i = 0; i < kFixtureCount; ++i) days.data[i] = 0xFFFF;

    const int32_t today = SeasonCalendar.DayNo;
    int kept = 0;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        // Today's matches are left out even when already played.
        if (day >= today || GetFixtureComp(i) != kCompLeague) continue;
        if (GetFixtureHome(i) != club && GetFixtureAway(i) != club) continue;
        // A match of a past day that was never played has no result to show.
        if (GetFixtureHomeGoals(i) == kUnplayedGoals && GetFixtureAwayGoals(i) == kUnplayedGoals) continue;
        days.data[kept] = static_cast<uint16_t>(day);
        fixtures.data[kept] = static_cast<uint16_t>(i);
        ++kept;
    }
    // Dashes go in first and the results overwrite them from the left: a win, with a draw before
    // it and nothing earlier, gives "WD---".
    for (int k = 0; k < kFormMatches; ++k) g_formText[k] = '-';
    g_formText[kFormMatches] = 0;

    // Latest first: an exchange sort that swaps a pair only when the earlier day is the smaller.
    for (int i = 0; i < kept; ++i) {
        // Days 10, 30, 20 become 30, 10, 20 and then 30, 20, 10. Each fixture number moves with
        // its day, or the results would be taken from the wrong matches.
        for (int j = i + 1; j < kept; ++j) {
            if (days.data[i] >= days.data[j]) continue;
            std::swap(days.data[i], days.data[j]);
            std::swap(fixtures.data[i], fixtures.data[j]);
        }
    }
    for (int k = 0; k < kept && k < kFormMatches; ++k) {
        const auto f = static_cast<int16_t>(fixtures.data[k]);
        // Goals are turned to the club's side: an away match that ends 2-1 gives own 1 and other
        // 2, a defeat.
        const bool home = GetFixtureHome(f) == club;
        const int32_t own = home ? GetFixtureHomeGoals(f) : GetFixtureAwayGoals(f);
        const int32_t other = home ? GetFixtureAwayGoals(f) : GetFixtureHomeGoals(f);
        const int16_t text = own == other ? kTextDraw : own > other ? kTextWin : kTextDefeat;
        // The letter is the first character of the stored word, so it follows the text table.
        g_formText[k] = GetText(text)[0];
    }
    return g_formText;
}

int16_t TBX_GetClubFormRating(int16_t club) {
    return GetClubFormRating(club);
}

int16_t TBX_GetClubFinanceRating(int16_t club) {
    return GetClubFinanceRating(club);
}

int16_t TBX_GetClubLeaguePosRating(int16_t club) {
    return GetClubLeaguePosRating(club);
}

int16_t TBX_GetClubOverallRating(int16_t club) {
    return static_cast<int16_t>(GetClubFormRating(club) + GetClubFinanceRating(club) +
                                GetClubLeaguePosRating(club));
}

void TBX_FillRandomClubList(int16_t division) {
    const int16_t places = TBX_GetDivisionSize(division);
    // Gives 0 .. 99; rows after the division's last place keep what they held.
    for (int16_t i = 0; i < places && i < kTableRowSize; ++i)
        LeagueHistoryRows[static_cast<size_t>(i)] = static_cast<uint16_t>(ViewRandom() % 100);
}
