// Writing RIFF WAVE files: 8-bit unsigned mono PCM at any rate, with the optional 16-byte "vRLu"
// chunk whose first value holds the sample's flags (bit 0: it loops).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t WAV_FLAG_LOOPS = 0x1;

// "fmt ", then "vRLu" when there are flags, then "data" (padded to an even size).
std::vector<uint8_t> MakeWav(uint32_t rate, const std::vector<uint8_t>& samples,
                             std::optional<uint32_t> flags = std::nullopt);

// Appends a chunk of any id and contents to a WAVE file and fixes its RIFF size: for files that
// carry chunks the game skips.
void AddWavChunk(std::vector<uint8_t>& wav, const char id[4], const std::vector<uint8_t>& contents);

bool SaveWav(const std::vector<uint8_t>& wav, const std::string& path, std::string* error);
