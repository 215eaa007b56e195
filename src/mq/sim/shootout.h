// The penalty shoot-out between its kicks: it waits for the last kick to end, ends the shoot-out once
// one side cannot be caught, and otherwise lines everybody up and sends the next taker to the spot. All
// kicks are taken at the goal at GoalLineTopY, team A first.
#pragma once

#include <array>
#include <cstdint>

// Where each of the 32 players stands between kicks, from (CentreX, GoalLineTopY).
struct LineUpOffset {
    int16_t dx;
    int16_t dy;
};
extern const std::array<LineUpOffset, 32> ShootOutLineUp;

// The handler of phase 20.
void ShootOutPhase();
// The taker of kick ShootOutKicks for CurrentTeam: the side's eligible players (on the pitch, neither
// in its keeper's place nor goalkeepers by position) taken in turn from the highest figure down. A side
// with none sends its goalkeeper, failing him anyone of its own still on the pitch; -1 when nobody is
// left to take it.
int16_t PickShootOutTaker();
