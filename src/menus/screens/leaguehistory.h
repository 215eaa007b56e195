// The League History graph of the club on show's last ten seasons, the Champions League groups, and the
// Injury List that no screen number reaches.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem LeagueHistoryScreen[]; // 63
extern const MenuItem ChampLeagueScreen[];   // 64
extern const MenuItem InjuryListScreen[];    // reached by no MenuOption

// ---- League History ----

constexpr int kHistorySeasons = 10;
struct LeagueHistoryData {
    int16_t seasons;                                 // N, at most 10
    int16_t totalClubs;                              // T
    std::array<int16_t, kHistorySeasons> place;      // 0 the top of the pyramid
    std::array<int32_t, kHistorySeasons> attendance; // thousands
};
extern LeagueHistoryData LeagueHistory;
void FillLeagueHistory();
// The graph's point of season i: the place series (y = 80 + place x 320 / T) and the attendance series;
// false when there is nothing to draw (no clubs, or i not a season shown).
bool LeagueHistoryPlacePoint(int i, int16_t* x, int16_t* y);
bool LeagueHistoryAttendancePoint(int i, int16_t* x, int16_t* y);
// The three drawings: the frame, the place series and the attendance series.
void DrawLeagueHistoryFrame(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawLeagueHistoryPlaces(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawLeagueHistoryAttendances(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);

// ---- Champions League ----

constexpr int kGroupClubs = 4;
constexpr int kGroupMatches = 12;
constexpr uint8_t kGroupStageCode = 101;
extern int16_t ChampLeagueGroup;
struct GroupTableRow {
    int16_t club; // -1 an empty slot
    int16_t played, won, drawn, lost, goalsFor, goalsAgainst, points;
};
struct GroupMatch {
    int16_t home, homeGoals, awayGoals, away; // -1 clubs of an empty row; goals -32768 unplayed
    int16_t separator;                        // "Vs" 152 or "-" 125, -1 an empty row
};
extern std::array<GroupTableRow, kGroupClubs> ChampLeagueTable;
extern std::array<GroupMatch, kGroupMatches> ChampLeagueMatches;
// The group shown, its table in points order and its matches.
void BuildChampLeagueGroup();
int16_t ChampLeagueLeft();
int16_t ChampLeagueRight();

// ---- Injury List ----

constexpr int kInjuredPlayers = 32;
constexpr int kInjuryRows = 15;
extern std::array<int16_t, kInjuredPlayers> InjuredPlayers; // -1 none
extern int16_t InjuredCount;
struct InjuryRowValues {
    std::array<int16_t, kInjuryRows> name, injury, weeks, unknownWeeks;
};
extern InjuryRowValues InjuryRows;
extern int16_t InjuryMessage;
void CollectInjuredPlayers();
void BuildInjuryList();
