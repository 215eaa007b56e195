// The list of the game's motion-capture clips with their frame counts, one line "number name count"
// per clip in clip-number order ('#' starts a comment), and the clip files made from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The longest clip whose file stays within 1 MB.
constexpr uint32_t kMaxClipFrames = ((1u << 20) - 8) / 90;

// The counts of the 159 clips; false with the line and the reason when the text is not such a list
// (a number out of order, a name other than the game's, a count outside 1 .. kMaxClipFrames).
bool ParseClipList(const std::string& text, std::vector<uint32_t>& counts, std::string* error);
bool LoadClipList(const std::string& path, std::vector<uint32_t>& counts, std::string* error);

struct MadeClip {
    std::string name; // "RAW.OSM\<name>.RAW"
    std::vector<uint8_t> bytes;
};
// Each clip animated (its movement made in code), of the count the list gives.
std::vector<MadeClip> MakeGameClips(const std::vector<uint32_t>& counts);
