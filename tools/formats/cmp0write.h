// Whole "CMP0" blocks: the header and the packed bytes of one method.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The block of data packed with method; none when the method cannot pack it within its worst case.
std::optional<std::vector<uint8_t>> MakeCmp0Block(int method, std::vector<uint8_t> data);

// The smallest block of the four methods (the lowest method of equal sizes), or none when no
// block is smaller than the data itself.
std::optional<std::vector<uint8_t>> MakeBestCmp0Block(const std::vector<uint8_t>& data);
