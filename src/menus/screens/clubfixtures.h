// Club Fixtures and the League Table, with the competitions tab row and the zone marks of each
// nation's divisions.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem ClubFixturesScreen[]; // 8
extern const MenuItem LeagueTableScreen[];  // 9
// The three buttons at the foot of the competition screens: a row template of one row for a type-33
// item at (0, 0).
extern const MenuItem CompetitionTabRow[];

// ---- Club Fixtures ----

constexpr int kFixtureRows = 15;
extern int16_t ClubFixturesScanDay;
extern int16_t ClubFixturesPageMode; // 0 plain, 1 page back pending, 2 page forward pending
extern int16_t ClubFixturesFirstShown;
extern int16_t ClubFixturesLastFound;
extern std::array<int16_t, kFixtureRows> ClubFixturesRowClub;
// What each row shows: TextIds (-1 blank) and numbers (-32768 blank).
struct ClubFixturesRowValues {
    std::array<int16_t, kFixtureRows> weekday, day, slash, month, venue, own, dash, theirs, name, comp;
};
extern ClubFixturesRowValues ClubFixturesRows;
// Builds the page of the club on show from ClubFixturesScanDay (the init handler's every pass).
void BuildClubFixturesPage();
// The year in which the current season began.
int16_t SeasonStartYear();

// ---- League Table ----

constexpr int kTableShownRows = 15;
extern int16_t TableDivision;
extern int16_t TableTopRow;
extern std::array<int16_t, 21> TableRowClub;
extern std::array<uint16_t, 32> TableDivisionSelected;
// The rows shown and their marks (icon 2 none).
extern std::array<uint16_t, kTableShownRows> TableZoneMark;
struct LeagueTableRowValues {
    std::array<int16_t, kTableShownRows> highlight, position, name, played, won, drawn, lost, goalsFor,
        goalsAgainst, difference, points;
};
extern LeagueTableRowValues LeagueTableRows;
void BuildLeagueTable();
// The arrows: down and up.
void LeagueTablePageDown();
void LeagueTablePageUp();

// Per nation and division: promotion places, play-off places and relegation places.
struct ZoneCounts {
    int8_t promotion, playOff, relegation;
};
ZoneCounts GetZoneCounts(int16_t nation, int16_t division);
constexpr uint16_t kIconBlank = 2;
constexpr uint16_t kIconPromotionLine = 1263;
constexpr uint16_t kIconPlayOffLine = 1264;
constexpr uint16_t kIconRelegationLine = 1265;
constexpr uint16_t kIconArrowTick = 1210;
