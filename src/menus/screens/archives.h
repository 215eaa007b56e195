// The records and archives screens: Club Transfers (MenuOption 51) and the "Tables" history (41) of
// clubtransfers, Hotshots (52), Trophies (59), League Records (60), Season Transfers (61), Club Records (39),
// League Hotshots (49) and the season award teams (74), and the statistics screens' sets by number.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "menus/exmenu.h"

// The set of a statistics, records or archives screen's MenuOption; null for any other number.
const MenuItem* ArchiveScreenSet(int16_t option);

extern const MenuItem ClubTransfersScreen[];     // 51
extern const MenuItem TablesScreen[];            // 41, reached by no control
extern const MenuItem HotshotsScreen[];          // 52
extern const MenuItem TrophiesScreen[];          // 59
extern const MenuItem LeagueRecordsScreen[];     // 60
extern const MenuItem SeasonTransfersScreen[];   // 61
extern const MenuItem ClubRecordsScreen[];       // 39
extern const MenuItem LeagueHotshotsScreen[];    // 49
extern const MenuItem AwardTeamsScreen[];        // 74 when PlayedNation is 0
extern const MenuItem AwardTeamsFourDivisions[]; // 74 otherwise

// ---- The transfer log as the screens read it ----

struct LoggedTransfer {
    int16_t seller, buyer; // TeamNumbers, or a no-club code (250 .. 255); -1 an empty record
    int16_t player;
    int32_t fee;
    int16_t day, month, year; // month 0 = January
};
LoggedTransfer ReadLoggedTransfer(int16_t index);
// A logged side that is no club: "Free Agent".
bool IsNoClubSide(int16_t side);
// The name of a logged side: its team's, or "Free Agent" for a no-club code.
int16_t LoggedSideTextId(int16_t side);

// ---- Club Transfers ----

constexpr int kClubTransferRows = 15;
extern int16_t ClubTransfersDirection; // 1 "Players Bought", 0 "Players Sold"
extern int16_t ClubTransfersRebuild;
extern std::array<int16_t, kClubTransferRows> ClubTransferList; // log indices, -1 none
void BuildClubTransferList();
int16_t ClubTransfersSwitch();

// ---- Tables (the League History table) ----

constexpr int kTablesColumns = 4;
constexpr int kTablesRows = 24;
extern int16_t TablesDivision; // 0 .. 3
extern int16_t TablesPage;     // 0 .. 6
// One column's club names: the season this year - page - column. Any other column ends the run.
void TablesSetVars(int16_t whichvar);
extern std::array<std::array<int16_t, kTablesRows>, kTablesColumns> TablesNames;

// ---- Hotshots ----

constexpr int kHotshotsSeasonRows = 15;
constexpr int kHotshotsPairs = 8;
extern std::array<int16_t, 32> HotshotsScorers; // the season's scorers, most goals first; -1 after
extern int16_t HotshotsScorerCount;
extern std::array<std::array<int16_t, 2>, kHotshotsPairs> HotshotsHeadings; // -32768 blank
void BuildHotshots();

// ---- Trophies ----

constexpr int kTrophySeasons = 50;
constexpr int kTrophyRows = 15;
extern int16_t TrophiesSlot;   // 0 .. 6 the cups, 7 .. 11 the divisions; kept for the run
extern int16_t TrophiesLeague; // 1 for a division's slot
extern int16_t TrophiesScroll;
void BuildTrophies();
int16_t TrophiesOlder();
int16_t TrophiesNewer();

// ---- League Records ----

extern int16_t LeagueRecordsDivision;
// The title season: its first year and the second as two digits.
void LeagueRecordsSeason(int16_t* first, int16_t* second);
void BuildLeagueRecords();
// Division 4 is refused outside nation 0 with the box of text 1103.
int16_t PickRecordsDivision(int16_t division);

// ---- Season Transfers ----

constexpr int kSeasonTransferRows = 13;
extern int16_t SeasonTransfersDivision; // kept for the run
extern int16_t SeasonTransfersScroll;
extern int16_t SeasonTransfersDirection; // 1 bought, 0 sold
extern int16_t SeasonTransfersTeamSort;
extern std::array<int16_t, 10000> SeasonTransferList; // log indices
extern int16_t SeasonTransferCount;
void BuildSeasonTransferList();
int16_t SeasonTransfersScrollDown();

// ---- Club Records and League Hotshots ----

constexpr int kCupHonourYears = 20;
constexpr int kHotshotPlaces = 15;
constexpr int kHotshotDivisions = 5;
extern std::array<std::array<int16_t, kHotshotPlaces>, kHotshotDivisions> HotshotTable;
extern int16_t HotshotDivision;
// Every player of the played nation's league clubs who is no goalkeeper and has scored, into the top 15
// of his club's division.
void BuildHotshotTable();
// Club Records' display, filled on entry.
void BuildClubRecords();
// The two 32-player lists of the match-day screen by shirt number; empty places stay where they are.
void SortMatchDaySquads(std::span<int16_t, 32> home, std::span<int16_t, 32> away);

// ---- Season award teams ----

extern int16_t AwardCategory; // 0 .. 4
extern int16_t AwardDivision; // 0 .. 4
void BuildAwardTeamsDisplay();
