#include "platform/checksum.h"

#include <array>
#include <bit>

namespace {

constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

} // namespace

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t SealOfCrc(uint32_t crc) {
    return std::popcount(crc) < 2 ? crc ^ 0xA5A5A5A5u : crc;
}

uint32_t FileSeal(std::span<const uint8_t> bytes) {
    return SealOfCrc(Crc32(bytes));
}
