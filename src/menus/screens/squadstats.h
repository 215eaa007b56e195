// The Squad Stats screen (MenuOption 30): the squad's skills or attributes coloured by band and
// sorted by a column; on human manager 1's club the captain and set-piece takers are chosen here and
// shirts swapped as on the Squad screen.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem SquadStatsScreen[];

constexpr int kStatsRows = 11;
constexpr int kStatsColumns = 9;
// Kept for the run.
extern uint16_t StatsTypeOn;
extern uint16_t StatsView; // 0 Attributes, 1 Skills
extern uint16_t StatsSortKey;
// Reset at each entry.
extern int16_t StatsScroll;
extern std::array<int16_t, 32> StatsRowList;
extern int16_t StatsRowCount;
extern int16_t StatsHeldPlayer;
// Captain, free kick, penalty, corner: 1 while the next name click assigns that role.
extern std::array<uint16_t, 4> StatsSelectMode;
// The values shown, by column and row on screen.
extern std::array<std::array<int16_t, kStatsRows>, kStatsColumns> StatsValues;

// The text colour of a value by its band: above 90 colour 6, 76 .. 90 11, 31 .. 75 0, 16 .. 30 15,
// 15 or less 4.
int16_t StatBandColour(int16_t value);
// The drawing callback before each value: the column from the item's height (7 .. 15 for columns 1 .. 9),
// the row from the list; another column ends the run.
void ColourStats(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
// Column c's sort key (0 .. 8) in a view.
uint16_t StatsColumnKey(uint16_t view, int c);
