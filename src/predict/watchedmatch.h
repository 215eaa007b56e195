// The match of the current human manager's club, shown on the match screen.
#pragma once

#include <cstdint>

// The match-screen button being handled, -1 none.
extern int8_t PressedButton;

// The match screen is not built yet: the match is played quietly instead (with a line at debug level 1)
// and 0 returned, as a quiet match returns.
int16_t PlayWatchedMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                         int16_t penalties, int16_t ticker);
