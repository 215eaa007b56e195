#include "mqdata/clipcheck.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "mq/view/mocap.h"

namespace {

// What the states need of their clips: a state played at step s shows frames s, 2s, ..., and the frame
// it acts on (a contact, a catch) or restarts at must exist. The corner kick's clip (44) runs on past its
// contact frame 38 while the taker covers the 60 units of his back-off at a jog: the slowest taker
// reaches the ball at its frame 46. A free-kick pass changes between the short kick's clip (43, contact
// 31) and that one as its distance crosses 30 yards during the run-up, so clip 43 lasts to frame 38 too.
constexpr std::pair<int16_t, uint16_t> kMinimumFrames[] = {
    {1, 32},  {7, 43},   {9, 58},    {10, 32},   {96, 34},   {12, 32},  {13, 32}, {15, 32},  {16, 9},
    {22, 9},  {17, 19},  {18, 19},   {19, 39},   {20, 39},   {21, 33},  {23, 31}, {24, 96},  {25, 52},
    {26, 20}, {27, 56},  {28, 19},   {29, 42},   {30, 15},   {31, 31},  {32, 27}, {33, 25},  {34, 37},
    {35, 55}, {36, 55},  {37, 50},   {38, 50},   {39, 37},   {40, 37},  {41, 52}, {42, 53},  {43, 39},
    {44, 60}, {45, 28},  {46, 35},   {47, 73},   {48, 36},   {49, 19},  {68, 42}, {69, 39},  {70, 55},
    {71, 50}, {72, 41},  {73, 48},   {82, 22},   {87, 55},   {158, 41}, {50, 72}, {51, 116}, {97, 81},
    {98, 94}, {133, 94}, {130, 33},  {150, 33},  {74, 34},   {83, 51},  {88, 41}, {89, 52},  {54, 26},
    {55, 41}, {56, 51},  {106, 202}, {109, 282}, {110, 372},
};
// The keeper's saves last at least as long as the furthest reach their choice allows; the punch's jump
// rises and falls over its clip, and the smother slides for 30 frames.
constexpr std::pair<int16_t, uint16_t> kKeeperMinimumFrames[] = {
    {113, 90},  {114, 50},  {132, 52},  {134, 92},  {131, 32},  {151, 32},  {118, 106}, {119, 106},
    {120, 106}, {121, 106}, {122, 106}, {123, 106}, {124, 106}, {125, 106}, {126, 106}, {127, 106},
    {128, 106}, {129, 106}, {138, 106}, {139, 106}, {140, 106}, {141, 106}, {142, 106}, {143, 106},
    {144, 106}, {145, 106}, {146, 106}, {147, 106}, {148, 106}, {149, 106},
};
constexpr uint16_t kOtherClipsMinimum = 2;
// A controlling touch has no contact frame: the clip must last as long as the ball may take to arrive
// once the high-ball reaction has chosen it (ball control, first touch, chest, handball).
constexpr std::pair<int16_t, uint16_t> kControlMinimumFrames[] = {
    {77, 27}, {78, 27}, {91, 31}, {92, 30}, {93, 21}, {155, 21},
};

// A caught near dive goes on in the far dive's clip, so it may not outlast it.
constexpr std::pair<int16_t, int16_t> kNearInFar[] = {{118, 119}, {122, 123}, {126, 127},
                                                      {138, 139}, {142, 143}, {146, 147}};

std::string ClipText(int clip) {
    return std::string(MocapClipNames[static_cast<size_t>(clip)]) + " (clip " + std::to_string(clip) + ")";
}

// The clip whose name is this one's without the final R; -1 when none.
int OriginalOf(int clip) {
    const std::string name = MocapClipNames[static_cast<size_t>(clip)];
    if (name.size() < 2 || name.back() != 'R') return -1;
    const std::string base = name.substr(0, name.size() - 1);
    for (int k = 0; k < kMocapClips; ++k)
        if (base == MocapClipNames[static_cast<size_t>(k)]) return k;
    return -1;
}

} // namespace

uint32_t MinimumClipFrames(int clip) {
    for (const auto& [c, frames] : kMinimumFrames)
        if (c == clip) return frames;
    for (const auto& [c, frames] : kControlMinimumFrames)
        if (c == clip) return frames;
    for (const auto& [c, frames] : kKeeperMinimumFrames)
        if (c == clip) return frames;
    return kOtherClipsMinimum;
}

std::vector<std::string> CheckGameClips(ClipSummary* summary) {
    LoadMocapClips();
    std::vector<std::string> problems;
    *summary = ClipSummary{};
    for (int16_t n = 0; n < kMocapClips; ++n) {
        const uint32_t frames = static_cast<uint32_t>(GetMocapFrameCount(n));
        const uint64_t bytes = uint64_t{frames} * kMocapFrameSize + kMocapHeaderSize;
        ++summary->clips;
        summary->frames += frames;
        summary->bytes += bytes;
        if (frames < MinimumClipFrames(n))
            problems.push_back(ClipText(n) + ": " + std::to_string(frames) + " frames, fewer than " +
                               std::to_string(MinimumClipFrames(n)));
        if (bytes > kMocapFileLimit)
            problems.push_back(ClipText(n) + ": " + std::to_string(bytes) + " bytes, more than " +
                               std::to_string(kMocapFileLimit));
        const int original = OriginalOf(n);
        if (original >= 0 &&
            GetMocapFrameCount(static_cast<int16_t>(original)) != static_cast<int32_t>(frames))
            problems.push_back(ClipText(n) + ": " + std::to_string(frames) + " frames, but " +
                               ClipText(original) + " has " +
                               std::to_string(GetMocapFrameCount(static_cast<int16_t>(original))));
    }
    for (const auto& [near, far] : kNearInFar) {
        const int32_t a = GetMocapFrameCount(near), b = GetMocapFrameCount(far);
        if (a < b)
            problems.push_back(ClipText(far) + ": " + std::to_string(b) + " frames, more than the " +
                               std::to_string(a) + " of " + ClipText(near));
    }
    return problems;
}
