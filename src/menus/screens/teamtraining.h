// The Team Training screen (MenuOption 34): the squad's week split over four main wheels, three splits
// and the intensity, stored in the saved TeamTrainingPlan on every pass.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem TeamTrainingScreen[];

// The drag by the pointer: main wheels measure from the gauge's top, splits from the bar's right end.
int16_t DragVerticalWheel(int group, int member, int16_t height, bool toTop);
int16_t DragHorizontalWheel(int group, int member, int16_t width);
// One unit to (or from) member m of the group, from (or to) the next free partner.
void RaiseTrainingWheel(int group, int m);
void LowerTrainingWheel(int group, int m);
// Intensity table entry i (0 .. 8): 100, 82, 66, 50, 40, 30, 20, 10, 0.
int16_t SetTrainingIntensity(int i);
// The first wheel of the group (0 main, 1 Skills, 2 Dead ball, 3 Teamwork split, 4 intensity).
int GroupFirstWheel(int group);

// The animation callbacks.
void DrawMainWheels(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
void DrawSubWheels(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
void DrawIntensityBars(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);

// The split's three labels as percent of the week, spread so that they add up to the main share.
std::array<int16_t, 3> SplitLabelPercents(int splitFirstWheel, int mainWheel);
// The labels' texts ("Teamwork 25%"), wheels 0 .. 12.
extern std::array<std::array<char, 21>, 13> TeamTrainingLabels;
