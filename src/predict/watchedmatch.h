// The match of the current human manager's club, shown on the match screen: nine steps a minute paced
// by the 100 Hz clock, the breaks, extra time, the shoot-out and the closing summary.
#pragma once

#include <cstdint>

// The match-screen button being handled, -1 none.
extern int8_t PressedButton;
// The minute the second half (of normal time or of extra time) starts from: 45, or 105.
extern int16_t SecondHalfStart;
// Plays the prepared match on the match screen; 1 when the human manager's club plays. Without the
// front end's menu calls (a headless run) the match is played quietly and 0 returned.
int16_t PlayWatchedMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                         int16_t penalties, int16_t ticker);
// The records of a watched match set up: sides, tactics, commentary, conditions and rules.
void SetUpWatchedMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                       int16_t penaltiesRule);
// The steps of the running watched match (the match tool prints them).
extern int32_t WatchedStepsPlayed;
// The step the driver runs nine times a minute: WatchedStep, or a test's own.
extern void (*WatchedStepCall)();
