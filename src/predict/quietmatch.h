// The match that nobody watches. Until its step is built the match is set up and its periods run
// through the clock with nothing happening in them: two halves, extra time where the rules and the
// level score ask for it, then the two-legged tie, the shoot-out, the totals and the report.
// The rules read the season's played nation and its competition codes.
#pragma once

#include <cstdint>

extern int16_t FirstHalfEnd;  // 46, or 106 in extra time
extern int16_t SecondHalfEnd; // 91, or 121 in extra time
extern int16_t StepsPerMinute;
extern int16_t MinuteStepCount;
extern int8_t Scorer; // the slot whose shot is going in, -1 none
void ResetQuietMatchState();

int16_t SimulateMatch(int16_t home, int16_t away, int16_t competition, int16_t extraTimeRule,
                      int16_t goldenGoalRule, int16_t penaltiesRule, int16_t tickerFlag);
void SetUpQuietMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                     int16_t penaltiesRule);
// The ball put back in play inside the pitch: x 5 .. 45 where outside 0 .. 49, y 5 .. 55 likewise.
void PlaceBallInPlay(int x, int y);
// Sets or clears EndsChanged; each change turns both sides' tactics round.
void SetEndsChanged(int changed);
