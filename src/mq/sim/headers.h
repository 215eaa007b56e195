// Headers and the other ways of meeting a ball in the air: the jumping header at goal (or, far out, to a
// team-mate), the flick-on and the header pass; the forward and standing headers, the two headers at
// goal, the overhead kick, and bringing the ball down on the chest or in a jump. The high-ball reaction
// puts a figure into one of them with the meeting point and the steps until the ball arrives; the clip
// runs at double speed while he waits, he rises and falls by his Heading, and meets the ball once.
#pragma once

#include <array>
#include <cstdint>

// The vertical speed a header gives the ball by its height at contact (16.16 height units a step),
// read at min(height, 30): a ball met low goes down, one met high goes up. Table 5 holds heights
// 9 .. 19, the only ones a header pass can meet.
extern const std::array<int32_t, 31> HeightVzTable0;
extern const std::array<int32_t, 31> HeightVzTable1;
extern const std::array<int32_t, 31> HeightVzTable3;
extern const std::array<int32_t, 31> HeightVzTable4;
extern const std::array<int32_t, 11> HeightVzTable5;
// Table 5's speed for a height, held to its heights 9 .. 19.
int32_t HeaderPassVz(int16_t height);

void PS_HeaderAtGoal(int16_t figure);
void PS_FlickOnHeader(int16_t figure);
void PS_HeaderPass(int16_t figure);
void PS_JumpHeaderForward(int16_t figure);
void PS_PowerHeaderShot(int16_t figure);
void PS_HeaderShot(int16_t figure);
void PS_OverheadKick(int16_t figure);
void PS_StandingHeader(int16_t figure);
void PS_ChestControl(int16_t figure);
void PS_JumpControl(int16_t figure);
