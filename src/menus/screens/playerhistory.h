// The Player History screen (MenuOption 73), and the pop-up lists of the competitions tab row's
// "Fixtures" and "Results" buttons.
#pragma once

#include "menus/exmenu.h"

// "Cup Fixtures" (25), "League Fixtures" (13), "Club Fixtures" (8).
extern const PullDownEntry FixturesListEntries[];
// "Cup Run" (14), "Cup Results" (25), "League Results" (32).
extern const PullDownEntry ResultsListEntries[];

#include <array>
#include <cstdint>

#include "database/career.h"

extern const MenuItem PlayerHistoryScreen[];

constexpr int kHistoryEntries = 100;
constexpr int kHistoryRows = 14;
extern std::array<CareerHistoryEntry, kHistoryEntries> HistoryBuffer;
extern int16_t HistoryCount;
extern int16_t HistoryScroll;

// The club name of a career entry's club code: none for a code without a club record or a team of its
// own (250, 251, 253).
int16_t HistoryClubTextId(int32_t club);
