// The Individual Training screen (MenuOption 35): a player of the manager's squad picked for a
// programme of his own, kept in a shared TrainingSlot; the bars split his time over five shares and
// set his rest.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem IndividualTrainingScreen[];

// The screen's working state.
struct IndividualTrainingState {
    int16_t edited = -1; // the player picked, -1 none
    std::array<int16_t, 5> value{};
    std::array<int16_t, 5> shown{};
    std::array<int16_t, 5> locked{};
    int16_t rest = 0;
    int16_t shownRest = 0;
    uint32_t redraw = 0;
    int16_t cursor = 0;
    int16_t scroll = 0;  // 0 .. 16
    int16_t ratings = 0; // 0 Fatigue, 1 Fitness, 2 Age
    int16_t club = -1;
    int16_t lastDrawn = -1; // the player of the last drawn bars
    int16_t lastLocks = 0;  // the lock count of the last drawn bars
};
extern IndividualTrainingState IndividualTraining;
extern std::array<int16_t, 32> TrainingSortedSquad;

// Stores the edited player into his slot (the last that holds him, else the first free one), then
// picks TrainingSortedSquad[index] (-1 nobody) and loads his values; 2.
int16_t SwapTrainingSlot(int16_t index);
int16_t DragTrainingShare(int k);
void RaiseTrainingShare(int k);
void LowerTrainingShare(int k);
int16_t SetRestLevel();
int16_t ClearPlayerTraining();
void DrawTrainingBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
int16_t SetRatingsColumn(PullDownCall* call);
void TickRatingsColumn(PullDownOpenCall* call);
// The SquadList sorted by position type (goalkeepers first), then player number, higher first.
void BuildTrainingSortedSquad();
// The last slot that holds the player, or -1.
int TrainingSlotOf(int16_t player);
