/*
 * Checks reading and writing of bit fields packed into byte records, and the small value rules
 * used with them. A field is given as byte offset, first bit, width in bits and word size in
 * bytes. The tests write through it, then look both at the value read back and at the raw bytes,
 * so a matching error in reader and writer still shows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "database/bitfield.h"

namespace {

// Every width at every bit of a word at an odd byte: the field reads back what was written, and no
// bit outside it changes, on a background of zeros and of ones.
TEST(BitField, EveryWidthAtEveryBitOfAnUnalignedWord) {
    for (int width = 1; width <= 32; ++width) {
        for (int bit = 0; bit + width <= 32; ++bit) {
            for (uint8_t background : {uint8_t{0x00}, uint8_t{0xFF}}) {
                // Seven bytes: three in front of the word as guards, then the four-byte word at
                // offset 3.
                std::array<uint8_t, 7> record;
                record.fill(background);
                BitField f{3, uint8_t(bit), uint8_t(width), 4};
                // Shifting a 32-bit value by 32 is undefined in C++, so the full width gets its
                // mask separately.
                uint32_t mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
                uint32_t value = 0xA5C3E187u & mask;
                WriteBits(record.data(), f, value);
                ASSERT_EQ(ReadBits(record.data(), f), value) << width << "@" << bit;
                uint64_t word = 0;
                for (int k = 0; k < 4; ++k) word |= uint64_t(record[3 + k]) << (8 * k);
                uint32_t outside = ~(mask << bit);
                uint32_t expectedOutside = background ? outside : 0;
                ASSERT_EQ(uint32_t(word) & outside, expectedOutside) << width << "@" << bit;
                for (int k : {0, 1, 2}) ASSERT_EQ(record[k], background);
            }
        }
    }
}

TEST(BitField, WordsAreLittleEndian) {
    std::array<uint8_t, 6> record{};
    WriteBits(record.data(), {1, 0, 32, 4}, 0x12345678u);
    EXPECT_EQ(record, (std::array<uint8_t, 6>{0x00, 0x78, 0x56, 0x34, 0x12, 0x00}));
    // The field straddles two bytes: B goes to the high half of byte 4, whose low half keeps the 2
    // of 0x12, and A to the low half of byte 5.
    WriteBits(record.data(), {4, 4, 8, 2}, 0xAB);
    EXPECT_EQ(record[4], 0xB2);
    EXPECT_EQ(record[5], 0x0A);
    std::array<uint8_t, 2> small{};
    WriteBits(small.data(), {1, 3, 3, 1}, 7);
    EXPECT_EQ(small, (std::array<uint8_t, 2>{0x00, 0x38}));
}

TEST(BitField, ValuesKeepOnlyTheirLowBits) {
    std::array<uint8_t, 4> record{};
    // 0x1F has five bits for a field of four; the fifth would land in bit 0 of byte 1.
    WriteBits(record.data(), {0, 4, 4, 4}, 0x1F);
    EXPECT_EQ(ReadBits(record.data(), {0, 4, 4, 4}), 0xFu);
    EXPECT_EQ(record[0], 0xF0);
    EXPECT_EQ(record[1], 0x00);
}

TEST(BitField, SignedFieldsAreTwosComplementOfTheirWidth) {
    std::array<uint8_t, 4> record{};
    const BitField balance{0, 0, 28, 4};
    // Bit 27 is the sign bit of a 28-bit field: 2^27 - 1 is the largest value, 2^27 reads as the
    // smallest.
    const std::pair<uint32_t, int32_t> cases[] = {
        {0, 0}, {5, 5}, {(1u << 27) - 1, (1 << 27) - 1}, {1u << 27, -(1 << 27)}, {(1u << 28) - 1, -1}};
    for (auto [stored, read] : cases) {
        WriteBits(record.data(), balance, stored);
        EXPECT_EQ(ReadSignedBits(record.data(), balance), read) << stored;
    }
    WriteBits(record.data(), {0, 0, 32, 4}, 0x80000000u);
    EXPECT_EQ(ReadSignedBits(record.data(), {0, 0, 32, 4}), INT32_MIN);
}

TEST(BitField, TypedFieldsReadTheirRecord) {
    constexpr Field<5> kLast{1, 30, 2};
    std::array<uint8_t, 5> record{};
    Write(record, kLast, 3);
    // Bit 30 of the word at byte 1 is bit 6 of byte 4, so two set bits give 0xC0.
    EXPECT_EQ(record[4], 0xC0);
    EXPECT_EQ(Read(record, kLast), 3u);
    EXPECT_EQ(ReadSigned(record, kLast), -1);
}

TEST(FieldRules, ClampZeroOutsideFlagAndLowBits) {
    EXPECT_EQ(Clamp(-1, 3, 63), 3);
    EXPECT_EQ(Clamp(70, 3, 63), 63);
    EXPECT_EQ(Clamp(40, 3, 63), 40);
    EXPECT_EQ(ZeroOutside(32, 0, 31), 0);
    EXPECT_EQ(ZeroOutside(-1, 0, 31), 0);
    EXPECT_EQ(ZeroOutside(31, 0, 31), 31);
    EXPECT_EQ(FlagBit(5), 1);
    EXPECT_EQ(FlagBit(-1), 1);
    EXPECT_EQ(FlagBit(-2), 0);
    EXPECT_EQ(FlagBit(0), 0);
    // Low bits of a negative number are those of its two's complement; at the full width of 32 the
    // sign survives.
    EXPECT_EQ(LowBits(-1, 20), 0xFFFFF);
    EXPECT_EQ(LowBits(512, 9), 0);
    EXPECT_EQ(LowBits((1 << 28) + 5, 28), 5);
    EXPECT_EQ(LowBits(-7, 32), -7);
}

} // namespace
