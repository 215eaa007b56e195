/*
 * Checks the fast CRC-32 against a bit-by-bit version and against the known check value. The
 * second argument carries the sum of earlier bytes, so a long input can be summed in pieces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/checksum.h"

namespace {

// The sum a byte at a time, as the polynomial defines it.
uint32_t SlowCrc32(std::span<const uint8_t> bytes, uint32_t crc = 0) {
    // Undoes the inversion at the end of the previous part, so a finished sum can be passed in to
    // go on from; 0 starts a new one.
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

TEST(Crc32, GivesTheKnownSumOfTheNineDigits) {
    constexpr std::string_view digits = "123456789";
    EXPECT_EQ(Crc32(std::span(reinterpret_cast<const uint8_t*>(digits.data()), digits.size())), 0xCBF43926u);
    // No bytes leave the start value as it was, and the two inversions cancel out to 0.
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(Crc32, EveryLengthAndStartGivesTheSumOfItsBytes) {
    std::vector<uint8_t> bytes(200);
    uint32_t x = 12345;
    for (uint8_t& b : bytes) b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    const std::span<const uint8_t> all(bytes);
    // Nine starts cover each alignment within eight bytes.
    for (size_t start = 0; start < 9; ++start)
        for (size_t length = 0; start + length <= all.size(); ++length) {
            const std::span<const uint8_t> part = all.subspan(start, length);
            ASSERT_EQ(Crc32(part), SlowCrc32(part)) << start << " " << length;
            ASSERT_EQ(Crc32(part, 0xDEADBEEFu), SlowCrc32(part, 0xDEADBEEFu)) << start << " " << length;
        }
}

TEST(Crc32, ASumTakenInTwoPartsIsTheSumOfTheWhole) {
    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
    const std::span<const uint8_t> all(bytes);
    // The cuts at 0 and 100 make one part empty, which must leave the sum unchanged.
    for (size_t cut = 0; cut <= all.size(); ++cut)
        ASSERT_EQ(Crc32(all.subspan(cut), Crc32(all.first(cut))), Crc32(all)) << cut;
}

} // namespace
