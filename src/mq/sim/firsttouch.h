// First touch and ball control: an outfield player takes an arriving ball with a controlling touch that
// sets it rolling in front of him, softly or loosely by his Control (the contact step then decides who
// owns it), lays it off to a team-mate close by, or waits for a lofted ball to come down.
#pragma once

#include <array>
#include <cstdint>

// The vertical speed a controlling touch gives the ball by its height (16.16 height units a step),
// pressed into the ground when low; the handball uses it too.
extern const std::array<int32_t, 31> HeightVzTable2;
// A table's speed for the ball's height: min(height, 30), never below 0.
int32_t VzForHeight(const std::array<int32_t, 31>& table, int16_t height);
// A controlling touch by a Control draw: the ball on along his facing at the soft strength (a good
// touch) or the loose one (a bad touch), with table 2's vertical speed.
void ControlTouch(int16_t figure, int32_t soft, int32_t loose);

void PS_ControlA(int16_t figure);
void PS_ControlB(int16_t figure);
void PS_FirstTouch(int16_t figure);
void PS_AwaitLanding(int16_t figure);
