#include "platform/checksum.h"

#include <bit>
#include <cstddef>

namespace {

// t[0] is the table of one byte; t[k][n] is the remainder of byte n followed by k zero bytes, so that
// eight bytes are taken in one step.
struct CrcTables {
    uint32_t t[8][256];
};

constexpr CrcTables kCrc = [] {
    CrcTables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables.t[0][n] = c;
    }
    for (size_t k = 1; k < 8; ++k)
        for (uint32_t n = 0; n < 256; ++n)
            tables.t[k][n] = tables.t[0][tables.t[k - 1][n] & 0xFF] ^ (tables.t[k - 1][n] >> 8);
    return tables;
}();

} // namespace

// On plain pointers: the fuzz build leaves this file out of its address checks (fuzz/sanitize_ignore.txt),
// and an unchecked function does not take checked helpers inline, so an iterator would be a call a byte.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const auto& t = kCrc.t;
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (; left >= 8; at += 8, left -= 8) {
        const uint32_t low =
            c ^ (uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
        c = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
            t[3][at[4]] ^ t[2][at[5]] ^ t[1][at[6]] ^ t[0][at[7]];
    }
    for (; left > 0; ++at, --left) c = t[0][(c ^ *at) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t SealOfCrc(uint32_t crc) {
    return std::popcount(crc) < 2 ? crc ^ 0xA5A5A5A5u : crc;
}

uint32_t FileSeal(std::span<const uint8_t> bytes) {
    return SealOfCrc(Crc32(bytes));
}
