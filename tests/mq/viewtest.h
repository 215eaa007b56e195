// What the view's tests share: a bitmap with a border of canary bytes round it, textures and flat
// polygons made from whole-pixel corners, and a headless platform over the built game's pak sets
// (window, arena of a chosen size, graphics, timer in manual mode, keyboard and mouse).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mq/view/raster.h"
#include "platform/blit.h"

constexpr uint8_t kCanary = 0xA5;

// A width x height Buffer whose rows sit inside a larger block with `border` canary bytes on every
// side; ViewBitmap points at it while it lives.
class CanaryBitmap {
public:
    CanaryBitmap(int width, int height, int border = 1100);
    ~CanaryBitmap();
    Buffer* buffer() { return &buffer_; }
    uint8_t& at(int x, int y) { return buffer_.pixels[size_t(y) * buffer_.bytesPerLine + size_t(x)]; }
    // True when no byte outside the bitmap changed.
    bool BorderIntact() const;
    void Clear(uint8_t value = 0);

private:
    int border_, width_, height_, stride_;
    std::vector<uint8_t> block_;
    Buffer buffer_{};
    Buffer* saved_ = nullptr;
};

// A texture image: i16 height, i16 width, texel (x, y) = texel(x, y).
std::vector<uint8_t> MakeTexture(int width, int height, uint8_t (*texel)(int x, int y));
// Corners in whole pixels made 28.4 vertices with depth z and texels u, v.
RasterVertex Vertex(double x, double y, float u = 0, float v = 0, float z = 16);

// The platform as the game runs the match, over the built game folder, with an arena of kb.
class ViewPlatformTest : public ::testing::Test {
protected:
    explicit ViewPlatformTest(int32_t kb = 9500) : kb_(kb) {}
    void SetUp() override;
    void TearDown() override;

private:
    int32_t kb_;
};
