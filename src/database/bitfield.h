// Packed record fields: bits b .. b+n-1 of the little-endian word of 1, 2 or 4 bytes at byte k of a
// record. Offsets need not be aligned; every field is read and written with memcpy, shift and mask.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct BitField {
    uint16_t byte; // first byte of the word within the record
    uint8_t bit;   // lowest bit of the field within the word
    uint8_t width; // 1 .. 32
    uint8_t bytes; // size of the word: 1, 2 or 4

    constexpr uint32_t Mask() const { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }
};

// A field of a record of Size bytes: a field that leaves its word or its record does not compile.
template <size_t Size> struct Field : BitField {
    consteval Field(int byteAt, int lowBit, int bitCount, int wordBytes = 4)
        : BitField{static_cast<uint16_t>(byteAt), static_cast<uint8_t>(lowBit),
                   static_cast<uint8_t>(bitCount), static_cast<uint8_t>(wordBytes)} {
        if (wordBytes != 1 && wordBytes != 2 && wordBytes != 4) throw "a word is 1, 2 or 4 bytes";
        if (bitCount < 1 || lowBit < 0 || lowBit + bitCount > wordBytes * 8) throw "field leaves its word";
        if (byteAt < 0 || static_cast<size_t>(byteAt + wordBytes) > Size) throw "word leaves its record";
    }
};

inline uint32_t LoadWord(const uint8_t* at, int bytes) {
    uint32_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, at, static_cast<size_t>(bytes));
    } else {
        for (int i = bytes - 1; i >= 0; --i) word = (word << 8) | at[i];
    }
    return word;
}

inline void StoreWord(uint8_t* at, int bytes, uint32_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &word, static_cast<size_t>(bytes));
    } else {
        for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(word >> (8 * i));
    }
}

inline uint32_t ReadBits(const uint8_t* record, BitField f) {
    return (LoadWord(record + f.byte, f.bytes) >> f.bit) & f.Mask();
}

// Stores the low bits of value; every other bit of the word keeps its value.
inline void WriteBits(uint8_t* record, BitField f, uint32_t value) {
    uint32_t word = LoadWord(record + f.byte, f.bytes);
    uint32_t mask = f.Mask() << f.bit;
    word = (word & ~mask) | ((value << f.bit) & mask);
    StoreWord(record + f.byte, f.bytes, word);
}

// The field as a two's-complement number of its width.
inline int32_t ReadSignedBits(const uint8_t* record, BitField f) {
    uint32_t value = ReadBits(record, f);
    uint32_t sign = 1u << (f.width - 1);
    return static_cast<int32_t>((value ^ sign) - sign);
}

template <size_t Size> uint32_t Read(const std::array<uint8_t, Size>& record, Field<Size> f) {
    return ReadBits(record.data(), f);
}

template <size_t Size> void Write(std::array<uint8_t, Size>& record, Field<Size> f, uint32_t value) {
    WriteBits(record.data(), f, value);
}

template <size_t Size> int32_t ReadSigned(const std::array<uint8_t, Size>& record, Field<Size> f) {
    return ReadSignedBits(record.data(), f);
}

// Plain little-endian values at any byte, for regions addressed at run time (rows, slots).
inline uint32_t LoadU16(const uint8_t* at) {
    return LoadWord(at, 2);
}
inline uint32_t LoadU32(const uint8_t* at) {
    return LoadWord(at, 4);
}
inline void StoreU16(uint8_t* at, uint32_t value) {
    StoreWord(at, 2, value);
}
inline void StoreU32(uint8_t* at, uint32_t value) {
    StoreWord(at, 4, value);
}

// The ways a setter brings a value into its field's range.
constexpr int32_t Clamp(int32_t value, int32_t lo, int32_t hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}
constexpr int32_t ZeroOutside(int32_t value, int32_t lo, int32_t hi) {
    return value < lo || value > hi ? 0 : value;
}
// Only the lowest bit is stored: a negative odd value gives 1, a negative even value 0.
constexpr int32_t FlagBit(int32_t value) {
    return (value > 1 ? 1 : value) & 1;
}
constexpr int32_t LowBits(int32_t value, int bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) &
                                (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u));
}
