#include "menus/livematch.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "platform/debug.h"
#include "predict/predict.h"

void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot) {
    if (TextMatchLive != 0) {
        std::memcpy(block, SimPlayer(side, slot).Data.data() + kPlayerStatsBlock, kMatchStatsSize);
        return;
    }
    FillFigureMatchStats(block, side, slot);
}

int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot) {
    if (TextMatchLive != 0) return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::PlayedOutfield));
    return FigurePlayedOutfield(side, slot);
}

int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot) {
    if (TextMatchLive != 0) return SimPlayer(side, slot).Get(PP::PlayedInGoal) != 0 ? -1 : 0;
    return FigurePlayedInGoal(side, slot);
}
