#include "predict/watchedmatch.h"

#include "platform/debug.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"

int8_t PressedButton = -1;

int16_t PlayWatchedMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                         int16_t penalties, int16_t ticker) {
    Log(1, "PlayMatch(): the watched match is not built; played quietly\n");
    SetMatchFlag(MF::Shown, 0);
    SetMatchFlag2(MF2::QuietMatch, 1);
    SimulateMatch(home, away, code, extraTime, goldenGoal, penalties, ticker);
    return 0;
}
