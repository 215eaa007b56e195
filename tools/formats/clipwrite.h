// Writing motion-capture clips: the data size and the frame count, then 90-byte frames (the skeleton's
// reference point and where the ball is, three floats each, three bytes the game skips, then three
// turns of 1/256 for each of 21 bones).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct MocapFrameData {
    std::array<float, 3> origin{};
    std::array<float, 3> ballPoint{};
    std::array<std::array<uint8_t, 3>, 21> bones{}; // about z, then y, then x
};

// A figure standing at rest: every bone unturned, the ball at its feet.
MocapFrameData NeutralMocapFrame();

std::vector<uint8_t> MakeMocapClip(const std::vector<MocapFrameData>& frames);
// A clip of so many neutral frames.
std::vector<uint8_t> MakeNeutralMocapClip(uint32_t frameCount);
