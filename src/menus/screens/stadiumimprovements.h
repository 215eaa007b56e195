// The Stadium Improvements screen (MenuOption 56 from the planner, 57 at the season's end), which
// turns the planner's choices into the manager's StadiumPlan with its costs and dates, and the
// Finance screen (MenuOption 45), the club's season of income and expenditure.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem StadiumImprovementsScreen[];
extern const MenuItem FinanceScreen[];

struct StadiumScreenState {
    int16_t stand = 0; // StadiumStand
    int16_t club = -1;
    int16_t month = 0; // the construction month, 0 January
    int16_t year = 0;
    int16_t limit = 0; // thousands of seats the selected stand may order
    std::array<int32_t, 4> total{};
    int32_t grandTotal = 0;
    int32_t forecastLoss = 0;
};
extern StadiumScreenState StadiumScreen;

// The most places a style holds on this stand: end stands (0, 1) and sides (2, 3) differ.
int32_t StyleMaxCapacity(int16_t style, int16_t stand);
// The gates the plan's works lose: the stands with a new structure, their places (capacity in
// thousands x 1000) at the division's ticket price for each home match of a season.
int32_t ForecastLossOfRevenue(int16_t club);
// The seats the selected stand may order, in thousands, never below 0.
int16_t SeatLimit(int16_t club, int16_t stand);
// The construction month from 11 July of the season's first year, 366 days on.
void ConstructionMonth(int16_t season, int16_t* month, int16_t* year);
