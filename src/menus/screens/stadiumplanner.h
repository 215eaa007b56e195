// The stadium planner (MenuOption 21, run by RunStadiumPlanner): a structure chosen for each of the
// four stands and the ground drawn with it, before the works are costed and ordered.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem StadiumPlannerScreen[];

// The shape of a style 0 .. 7, and the corner piece of a shape 0 .. 9 (-1 none).
constexpr std::array<int16_t, 8> kStyleShape = {0, 1, 3, 7, 4, 8, 5, 9};
constexpr std::array<int16_t, 10> kShapeCorner = {-1, -1, 0, 1, 2, 3, 4, 5, 6, 7};
// The stands left and right of a stand, seen from it.
constexpr std::array<int16_t, 4> kLeftStand = {3, 2, 0, 1};
constexpr std::array<int16_t, 4> kRightStand = {2, 3, 1, 0};

// Stand 0, the manager's club, every unset stand at its current style; then the planner's set.
void RunStadiumPlanner();
// The stand's style on the ground now.
int16_t CurrentStandStyle(int16_t club, int16_t stand);
// The manager's club name at (80, 36) and "Stadium Improvements" at (480, 36) in font 2; a name that
// would run into the title is drawn in font 1.
void DrawStadiumHeading(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
// The two painters: the ground from the selected stand, and its cross-section.
void DrawPlannedGround(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
void DrawStandSection(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
// The style a tiers button (1 .. 3) or a variant button (0 A, 1 B) makes of a style.
int16_t StyleWithTiers(int16_t style, int16_t tiers);
int16_t StyleWithVariant(int16_t style, int16_t variant);
