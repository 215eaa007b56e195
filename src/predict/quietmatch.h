// The match that nobody watches: set up, two halves of two steps a minute, extra time where the rules
// and a level score ask for it, then the two-legged tie, the shoot-out, the totals and the report.
// The rules read the season's played nation and the query layer's cup of a competition code.
#pragma once

#include <cstdint>

extern int16_t FirstHalfEnd;  // 46, or 106 in extra time
extern int16_t SecondHalfEnd; // 91, or 121 in extra time
extern int16_t StepsPerMinute;
extern int16_t MinuteStepCount;
extern int8_t Scorer;          // the slot whose shot is going in, -1 none
extern int32_t SimStepsPlayed; // steps of the running match, for tests and benchmarks
void ResetQuietMatchState();

int16_t SimulateMatch(int16_t home, int16_t away, int16_t competition, int16_t extraTimeRule,
                      int16_t goldenGoalRule, int16_t penaltiesRule, int16_t tickerFlag);
// Away goals settle a level second leg already after 90 minutes: in the first cup of the played nation 0.
bool AwayGoalsCountAfter90(int16_t competition);
// The rules of the match's tie from its three rule flags, EnterGameInfo's away-goals rule and the
// competition: a decisive match, a second leg, away goals after 90 minutes, extra time, golden goal
// (always in the played nation 0's cup 3) and penalties.
void SetMatchRules(int16_t extraTimeRule, int16_t goldenGoalRule, int16_t penaltiesRule);
void SetUpQuietMatch(int16_t home, int16_t away, int16_t extraTimeRule, int16_t goldenGoalRule,
                     int16_t penaltiesRule);
// One step of the running match, by BallState.
void SimStep();
// The step the halves play, SimStep; the game never changes it, tests of the loop's rules put a step
// of their own here.
using QuietStepFunction = void (*)();
extern QuietStepFunction QuietStep;
// The steps of a half until the minute reaches end plus the added time, or a golden goal.
void PlayQuietHalf(int end);
// The ball put back in play inside the pitch: x 5 .. 45 where outside 0 .. 49, y 5 .. 55 likewise.
void PlaceBallInPlay(int x, int y);
// Sets or clears EndsChanged; each change turns both sides' tactics and players round.
void SetEndsChanged(int changed);
