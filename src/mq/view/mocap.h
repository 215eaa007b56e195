// The motion-capture clips: 159 files "RAW.OSM\<name>.RAW" of 90-byte frames (the skeleton's reference
// point, where the ball is, and the turns of 21 bones), loaded whole at the match's set-up. The
// simulation asks only how long a clip is; the figures are posed from its frames.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mq/sim/presentation.h"

constexpr size_t kMocapFrameSize = 90;
constexpr size_t kMocapHeaderSize = 8;
constexpr int kMocapBones = 21;
// A clip file may hold at most this many bytes.
constexpr uint32_t kMocapFileLimit = 1u << 20;

// The clips' names in clip-number order.
extern const std::array<const char*, kMocapClips> MocapClipNames;

struct MocapClip {
    uint8_t* Frames = nullptr; // FrameCount x 90 bytes in the memory arena
    int32_t FrameCount = 0;
};

// What a clip file's header says and why it is refused.
enum class MocapStatus {
    Ok,
    WrongSize,     // the data size and the header do not make up the file
    WrongDataSize, // the frame count does not match the data size
    NoFrames,
};
struct MocapHeader {
    uint32_t dataSize = 0;
    uint32_t frameCount = 0;
};
MocapStatus ReadMocapHeader(std::span<const uint8_t> file, MocapHeader* header);

// Every clip from the pak sets; a missing or malformed one ends the program with its message.
void LoadMocapClips();
void FreeMocapClips();
bool MocapClipsLoaded();
// The clip's frame count; a clip outside 0 .. 158, or none loaded, ends with an Abort.
int32_t GetMocapFrameCount(int16_t clip);
// Frame f of the clip (f within its count).
const uint8_t* MocapFrame(int16_t clip, int32_t frame);
// The file name of a clip, "RAW.OSM\<name>.RAW".
const char* MocapClipPath(int16_t clip);
