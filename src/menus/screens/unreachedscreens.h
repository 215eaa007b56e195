// The screens of the front end's data that no MenuOption, bar entry or other screen leads to: the
// team sheet of the club on show, four empty placeholders and the test settings.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem TeamSheetScreen[];
extern const MenuItem PlaceholderScreen1[];
extern const MenuItem PlaceholderScreen2[];
extern const MenuItem PlaceholderScreen3[];
extern const MenuItem PlaceholderScreen4[];
extern const MenuItem TestSettingsScreen[];

// The team sheet's rows: SquadList indices (-1 none), shirts 1 .. 11 first, then the players without a
// shirt by position type.
constexpr int kTeamSheetRows = 32;
extern std::array<int16_t, kTeamSheetRows> TeamSheetOrder;
void BuildTeamSheetOrder();

// The test settings, which nothing else reads.
extern int16_t TestScoreHome, TestScoreAway, TestButton, TestMatchChosen, TestSeasonLength, TestPlayMode,
    TestCount, TestWeek;
