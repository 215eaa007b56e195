// A small 8-bit bitmap inside a block of canary bytes, for the drawing fuzz targets: whatever they
// draw, no byte outside the bitmap may change.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/blit.h"

class FuzzBitmap {
public:
    FuzzBitmap(int width, int height) : width_(width), height_(height), stride_(width + 2 * kBorder) {
        block_.assign(size_t(stride_) * size_t(height + 2 * kBorder), kCanary);
        buffer_.width16 = int16_t(width);
        buffer_.height16 = int16_t(height);
        buffer_.width = uint32_t(width);
        buffer_.height = uint32_t(height);
        buffer_.bytesPerLine = uint32_t(stride_);
        buffer_.pixels = block_.data() + size_t(kBorder) * size_t(stride_) + kBorder;
    }
    Buffer* buffer() { return &buffer_; }
    // Aborts when a byte of the border changed.
    void CheckBorder() const {
        for (int row = 0; row < height_ + 2 * kBorder; ++row)
            for (int col = 0; col < stride_; ++col) {
                const bool inside =
                    row >= kBorder && row < kBorder + height_ && col >= kBorder && col < kBorder + width_;
                if (!inside && block_[size_t(row) * size_t(stride_) + size_t(col)] != kCanary) std::abort();
            }
    }

private:
    static constexpr int kBorder = 64;
    static constexpr uint8_t kCanary = 0xA5;
    int width_, height_, stride_;
    std::vector<uint8_t> block_;
    Buffer buffer_{};
};
