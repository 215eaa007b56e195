// The figures' turns: the heading table of 256 directions and the rotation of a point by the heading
// made current, which the figures and the ball held in a figure's hands are posed with.
#pragma once

#include <array>
#include <cstdint>

struct HeadingEntry {
    float m[4]; // cos a, sin a, -sin a, cos a with a = -(heading / 256 of a turn)
};
extern const std::array<HeadingEntry, 256> HeadingTable;

// A heading outside 0 .. 255 ends with an Abort.
void SelectHeading(int32_t heading);
// x' = x cos t - y sin t, y' = x sin t + y cos t for the current heading t.
void RotateByHeading(float* xy);
