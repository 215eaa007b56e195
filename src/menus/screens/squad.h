// The Squad screen (MenuOption 7): the club on show in two columns of sixteen with a chosen value
// column and order; on a human manager's club the badges swap shirt numbers, which picks the team.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem SquadScreen[];

constexpr int kSquadRows = 32;
// What the value column shows, and the key of its sort: 0 .. 11 (5, the shirt order, is never a column).
enum SquadColumnKind : int16_t {
    kColumnAppearances = 0,
    kColumnGoals = 1,
    kColumnContract = 2,
    kColumnWage = 3,
    kColumnPrice = 4,
    kColumnShirt = 5,
    kColumnPerformance = 6,
    kColumnMorale = 7,
    kColumnFitness = 8,
    kColumnFatigue = 9,
    kColumnDiscipline = 10,
    kColumnAge = 11,
};
extern int16_t SquadColumn;  // kept for the run
extern uint32_t SquadTypeOn; // kept for the run
extern uint16_t SquadSortOn; // cleared at each entry
extern std::array<int16_t, kSquadRows> SquadOrder;
extern int16_t ShirtSwapPick;
extern std::array<uint16_t, kSquadRows> SquadRowColour;

// Per row, as the init handler fills them.
struct SquadRowDisplay {
    std::array<int16_t, kSquadRows> badge, status, shirt, name, side;
    std::array<int32_t, kSquadRows> money;
    std::array<int16_t, kSquadRows> number, valueText, statusCode;
};
extern SquadRowDisplay SquadRows;
extern int16_t SquadHeading; // the value column's heading TextId

// The first SquadQueryCount entries of SquadOrder sorted by comparator kind 0 .. 11, with Type On by
// position type first.
void SortSquadOrder(int16_t kind, bool typeOn);
// The value column of every row from SquadColumn; a kind outside 0 .. 11 ends the run.
void DisplaySort();

// The position type that the squad screens show a player's badge by: a manager who plays (under the
// Tarrowby clause) by his playing position. A position outside 0 .. 12 ends the run.
int16_t SquadPositionType(int16_t player);
// Badge icons 92 .. 95 for goalkeeper, defender, midfielder and forward.
int16_t PositionBadge(int16_t player);
// The badge of the player's position type on the screens that show no playing position: 92 .. 95
// for types 0 .. 3, the blank icon 2 for any other (a manager, type 13).
int16_t PositionTypeBadge(int16_t player);
// 1 "L", 2 "R", 3 "L/R", 0 none; another side ends the run.
int16_t SideTextId(int16_t player);
// True for a player on loan at the club from another one.
bool OnLoanHereFromElsewhere(int16_t player, int16_t club);
