// Bounded little-endian reading and writing of byte buffers, shared by every file format.
// A read or write past the end sets a sticky overflow flag; reads then give 0 and writes are
// dropped, so a caller checks once, at the end of a record or a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// Why a file or a stream could not be read.
enum class ReadStatus {
    Ok,
    Truncated, // it ends before what it announces
    BadMagic,  // the identifying bytes are wrong
    BadCount,  // a count, size or stride is out of range
    BadIndex,  // an offset or index points outside what it refers to
    TooLong,   // it produces more than the room given for it
};

inline uint16_t GetU16LE(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t GetU32LE(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void PutU16LE(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutU32LE(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t U8() {
        if (!Need(1)) return 0;
        return data_[pos_++];
    }
    uint16_t U16() {
        if (!Need(2)) return 0;
        uint16_t v = GetU16LE(&data_[pos_]);
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = GetU32LE(&data_[pos_]);
        pos_ += 4;
        return v;
    }
    int16_t S16() { return int16_t(U16()); }
    int32_t S32() { return int32_t(U32()); }
    // Copies n bytes out; on overflow the destination is zeroed.
    void Bytes(void* out, size_t n) {
        if (!Need(n)) {
            if (n != 0) std::memset(out, 0, n);
            return;
        }
        if (n != 0) std::memcpy(out, &data_[pos_], n);
        pos_ += n;
    }
    void Skip(size_t n) {
        if (Need(n)) pos_ += n;
    }
    // Moves to an absolute position; a position past the end overflows.
    void Seek(size_t position) {
        if (position > data_.size()) {
            overflow_ = true;
            pos_ = data_.size();
        } else {
            pos_ = position;
        }
    }

    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return data_.size() - pos_; }
    bool Overflow() const { return overflow_; }

private:
    bool Need(size_t n) {
        if (overflow_ || n > data_.size() - pos_) {
            overflow_ = true;
            return false;
        }
        return true;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool overflow_ = false;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<uint8_t> data) : data_(data) {}

    void U8(uint8_t v) {
        if (Need(1)) data_[pos_++] = v;
    }
    void U16(uint16_t v) {
        if (!Need(2)) return;
        PutU16LE(&data_[pos_], v);
        pos_ += 2;
    }
    void U32(uint32_t v) {
        if (!Need(4)) return;
        PutU32LE(&data_[pos_], v);
        pos_ += 4;
    }
    void Bytes(const void* in, size_t n) {
        if (!Need(n)) return;
        if (n != 0) std::memcpy(&data_[pos_], in, n);
        pos_ += n;
    }
    void Seek(size_t position) {
        if (position > data_.size()) {
            overflow_ = true;
            pos_ = data_.size();
        } else {
            pos_ = position;
        }
    }

    size_t Position() const { return pos_; }
    bool Overflow() const { return overflow_; }

private:
    bool Need(size_t n) {
        if (overflow_ || n > data_.size() - pos_) {
            overflow_ = true;
            return false;
        }
        return true;
    }

    std::span<uint8_t> data_;
    size_t pos_ = 0;
    bool overflow_ = false;
};
