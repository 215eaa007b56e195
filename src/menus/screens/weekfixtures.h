// Week's Fixtures (today and the six days after) and Week's Results (the seven days before today), one
// day and one competition a page; no control of the game leads to them.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem WeeksFixturesScreen[]; // 11
extern const MenuItem WeeksResultsScreen[];  // 12

constexpr int kWeekRows = 15;
struct WeekScreenState {
    int16_t dayOffset, searchBack, lastGoodOffset, category;
    std::array<int16_t, kWeekRows> rowHome, rowAway;
    // What the screen shows.
    int16_t title, message, dayWeekday, dayOfMonth, dayMonthName;
    int16_t todayWeekday, todayDay, todayMonth, todayYear;
    std::array<int16_t, kWeekRows> home, away, middle, homeGoals, awayGoals;
};
extern WeekScreenState WeeksFixtures;
extern WeekScreenState WeeksResults;
void EnterWeekScreen(WeekScreenState& s, bool results);
void BuildWeekScreen(WeekScreenState& s, bool results);
// The day and page controls: -1 an earlier day, +1 a later one; the pages step the category.
void WeekDayStep(WeekScreenState& s, bool results, int step);
void WeekPageStep(WeekScreenState& s, int step);
