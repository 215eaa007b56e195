/*
 * Checks the rectangle copies and fills, the scaler, and the buffers with their line and sprite
 * drawing. Most of the sweeps work out the wanted picture with a plain loop and compare it with
 * the drawn one, including the bytes around the rectangle, so a write outside it fails as surely
 * as a wrong pixel. The widths, skips and start offsets are chosen to reach the odd bytes before
 * and after whole 4-byte units. The buffer tests go through one global pointer and take their
 * memory from the arena.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/blit.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "support/arena.h"
#include "support/host.h"

namespace {

// A 4-byte aligned area with a guard around it, so that any byte touched outside shows.
struct Area {
    alignas(16) std::array<uint8_t, 512> bytes;
    Area(uint8_t fill) { bytes.fill(fill); }
    // The origin is 64 bytes in, a multiple of 16, so the offset alone decides the alignment.
    // Small negative offsets still lie inside the array and can be checked.
    uint8_t* at(int offset) { return bytes.data() + 64 + offset; }
};

// One position in five is forced to 0, the transparent value, and the seed moves where these fall:
// seed 0 gives 0, 5, 10 and seed 1 gives 2, 7, 12. The 64 spare bytes leave room for source
// offsets and for skips after the last row.
std::vector<uint8_t> Pattern(int n, int seed) {
    std::vector<uint8_t> v(size_t(n) + 64);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint8_t((i * 37 + size_t(seed) * 11) % 5 == 0 ? 0 : i * 13 + 1);
    return v;
}

// The skip is what is added after a row, so both sides have a pitch of width + skip. Widths from 0
// to 9 cover an empty row, rows shorter than a 4-byte unit, and up to two units with a byte left
// over. The source starts at offsets 0 and 3 only.
TEST(Blitters, CopiesMatchAPlainLoopForEveryAlignment) {
    const int rows = 3;
    for (bool trans : {false, true})
        for (int destOffset = 0; destOffset < 4; ++destOffset)
            for (int srcOffset = 0; srcOffset < 4; srcOffset += 3)
                for (int width = 0; width <= 9; ++width)
                    for (int skip : {0, 1, 3, 4, 7, 8}) {
                        std::vector<uint8_t> src = Pattern(rows * (width + skip) + 8, width + skip);
                        Area got(0xAA), want(0xAA);
                        // Make the destination vary so that transparency shows.
                        for (size_t i = 0; i < got.bytes.size(); ++i)
                            got.bytes[i] = want.bytes[i] = uint8_t(i);
                        // Offsets the source alone, so that source and destination can be
                        // misaligned by different amounts.
                        const uint8_t* s = src.data() + srcOffset;
                        for (int r = 0; r < rows; ++r)
                            for (int i = 0; i < width; ++i) {
                                uint8_t v = s[r * (width + skip) + i];
                                if (!trans || v != 0) want.at(destOffset)[r * (width + skip) + i] = v;
                            }
                        if (trans) {
                            BlitRectTrans(rows, skip, skip, width, s, got.at(destOffset));
                        } else {
                            BlitRect(rows, skip, skip, width, s, got.at(destOffset));
                        }
                        // Compares all 512 bytes, so the skipped bytes between rows and the guards
                        // must be unchanged too.
                        ASSERT_EQ(got.bytes, want.bytes)
                            << "trans " << trans << " dest +" << destOffset << " src +" << srcOffset
                            << " width " << width << " skip " << skip;
                    }
}

// Pins the order of the two skips: the source has a pitch of 6 + 3 = 9 and the destination 6 + 4 =
// 10. Swapped, the second row would already be wrong.
TEST(Blitters, DifferentSkipsOnEachSide) {
    std::vector<uint8_t> src = Pattern(64, 3);
    Area got(0x11), want(0x11);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 6; ++i) want.at(1)[r * 10 + i] = src[size_t(r) * 9 + i];
    BlitRect(4, 3, 4, 6, src.data(), got.at(1));
    EXPECT_EQ(got.bytes, want.bytes);
}

// The first four bytes mix clear and solid pixels and the last four are all clear, so a copy
// working in 4-byte units meets both a partly and a wholly transparent unit.
TEST(Blitters, TransparentRowKeepsTheDestination) {
    alignas(4) uint8_t src[8] = {0x00, 0x11, 0x00, 0x22, 0, 0, 0, 0};
    alignas(4) uint8_t dst[8] = {0xAA, 0xBB, 0xCC, 0xDD, 1, 2, 3, 4};
    BlitRectTrans(1, 0, 0, 8, src, dst);
    const uint8_t want[8] = {0xAA, 0x11, 0xCC, 0x22, 1, 2, 3, 4};
    EXPECT_EQ(0, std::memcmp(dst, want, 8));
}

// The width is in bytes even for 16-bit pixels, hence 2 * pixels in the second part.
TEST(Blitters, FillWithOneByteOrOne16BitValue) {
    for (int destOffset = 0; destOffset < 4; ++destOffset)
        for (int width = 0; width <= 9; ++width)
            for (int skip : {0, 1, 2, 4, 5}) {
                Area got(0x55), want(0x55);
                for (int r = 0; r < 2; ++r)
                    std::memset(want.at(destOffset) + r * (width + skip), 7, size_t(width));
                FillRect(0x07070707, 2, width, skip, got.at(destOffset));
                ASSERT_EQ(got.bytes, want.bytes) << destOffset << " " << width << " " << skip;
            }
    // 16-bit pixels from an even address, with an even skip.
    for (int destOffset : {0, 2})
        for (int pixels = 0; pixels <= 5; ++pixels) {
            Area got(0x55), want(0x55);
            for (int r = 0; r < 3; ++r)
                for (int p = 0; p < pixels; ++p) {
                    // 0xF81F is stored low byte first, so each pixel is 0x1F and then 0xF8. The
                    // pattern holds the value twice to fill a 4-byte unit.
                    want.at(destOffset)[r * (2 * pixels + 6) + 2 * p] = 0x1F;
                    want.at(destOffset)[r * (2 * pixels + 6) + 2 * p + 1] = 0xF8;
                }
            FillRect(0xF81FF81F, 3, 2 * pixels, 6, got.at(destOffset));
            ASSERT_EQ(got.bytes, want.bytes) << destOffset << " " << pixels;
        }
}

TEST(Blitters, FillSixBytesFromAnOddAddress) {
    Area got(0);
    // Two rows of three bytes with a skip of 5 give a pitch of 8, so from offset 1 the rows cover
    // bytes 1 to 3 and 9 to 11.
    FillRect(0x07070707, 2, 3, 5, got.at(1));
    for (int i = -1; i < 12; ++i) {
        bool inside = (i >= 1 && i < 4) || (i >= 9 && i < 12);
        EXPECT_EQ(got.at(0)[i], inside ? 7 : 0) << i;
    }
}

// Each unit takes the low end of the pattern afresh instead of going on where the last one
// stopped. A pattern of four equal bytes looks the same either way; this one shows the difference.
TEST(Blitters, FillUnitsTakeTheirPartOfThePattern) {
    // From offset 1: a byte, a 2-byte unit, a 4-byte unit, a 2-byte unit and a byte.
    Area got(0);
    FillRect(0x44332211, 1, 10, 0, got.at(1));
    const uint8_t want[12] = {0, 0x11, 0x11, 0x22, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x11, 0};
    EXPECT_EQ(0, std::memcmp(got.at(0), want, 12));
}

// Counts from 1, so with the small sizes used here no pixel is 0 and each value names its own
// source position.
std::vector<uint8_t> Numbered(int w, int h) {
    std::vector<uint8_t> v(size_t(w * h));
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i + 1);
    return v;
}

// Doubling takes each source pixel twice in both directions. Halving steps by 2, so it keeps
// columns 0 and 2 of rows 0 and 2, which are the indices 0, 2, 8 and 10.
TEST(Scaler, RepeatsAndDropsSourcePixels) {
    std::vector<uint8_t> small = {1, 2, 3, 4};
    uint8_t dst[16] = {};
    ScaleBlit(0, 0, 2, 2, small.data(), 4, 4, dst, 4);
    const uint8_t up[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    EXPECT_EQ(0, std::memcmp(dst, up, 16));
    std::vector<uint8_t> big = Numbered(4, 4);
    uint8_t down[4] = {};
    ScaleBlit(0, 0, 4, 4, big.data(), 2, 2, down, 2);
    EXPECT_EQ(down[0], big[0]);
    EXPECT_EQ(down[1], big[2]);
    EXPECT_EQ(down[2], big[8]);
    EXPECT_EQ(down[3], big[10]);
}

// The step is the source size in 16.16 fixed point divided by the destination size, rounded down.
// For 3 to 7 pixels it is 196608 / 7 = 28086, and the whole parts of its multiples pick source
// columns 0, 0, 0, 1, 1, 2, 2. There is no rounding to the nearest pixel and no blending.
TEST(Scaler, EveryPixelShowsTheTruncatedStepsSource) {
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{3, 5, 7, 2}, {5, 3, 13, 11}, {7, 7, 3, 9}, {1, 1, 6, 4}, {17, 3, 5, 5}};
    for (const Case& c : cases)
        for (bool trans : {false, true}) {
            std::vector<uint8_t> src = Numbered(c.sw, c.sh);
            // The remainder keeps the index valid for the 1 x 1 source, whose only pixel then
            // becomes the transparent one.
            src[1 % src.size()] = 0; // one transparent pixel
            // The offset and a pitch wider than the picture show whether x, y and pitch are
            // applied; the largest result, 13 x 11 at (3, 2), fits inside 40 x 20.
            const int pitch = 40, x = 3, y = 2;
            std::vector<uint8_t> got(size_t(pitch * 20), 0xEE), want = got;
            int64_t xstep = (int64_t(c.sw) << 16) / c.dw, ystep = (int64_t(c.sh) << 16) / c.dh;
            for (int j = 0; j < c.dh; ++j)
                for (int i = 0; i < c.dw; ++i) {
                    uint8_t v = src[size_t((j * ystep >> 16) * c.sw + (i * xstep >> 16))];
                    if (!trans || v != 0) want[size_t((y + j) * pitch + x + i)] = v;
                }
            if (trans) {
                ScaleBlitTrans(x, y, c.sw, c.sh, src.data(), c.dw, c.dh, got.data(), pitch);
            } else {
                ScaleBlit(x, y, c.sw, c.sh, src.data(), c.dw, c.dh, got.data(), pitch);
            }
            EXPECT_EQ(got, want) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " trans "
                                 << trans;
        }
}

// A size of 0 would be the divisor of the step, so it must be caught first. One call has no width
// and the other no height.
TEST(Scaler, ZeroDestinationSizeDrawsNothing) {
    std::vector<uint8_t> src = Numbered(4, 4);
    std::vector<uint8_t> dst(64, 0xEE), before = dst;
    ScaleBlitTrans(0, 0, 4, 4, src.data(), 0, 4, dst.data(), 8);
    ScaleBlit(0, 0, 4, 4, src.data(), 4, 0, dst.data(), 8);
    EXPECT_EQ(dst, before);
}

// The arena finds a block through the address of the pointer that owns it, so that pointer needs a
// fixed place. Being global, it can also be used in a lambda that captures nothing.
Buffer* g_buffer;

class BufferTest : public ArenaTest {};

// The struct and its pixels are two blocks of different types: the struct must not move, and the
// pixels are owned by the pointer inside it. Destroying the buffer also clears the caller's
// pointer.
TEST_F(BufferTest, LinePitchIsTheWidthRaisedToSixteen) {
    struct Case {
        int16_t width;
        uint32_t pitch;
    } cases[] = {{1, 16}, {16, 16}, {17, 32}, {640, 640}, {100, 112}};
    for (const Case& c : cases) {
        CreateBuffer(&g_buffer, c.width, 3);
        ASSERT_NE(g_buffer, nullptr);
        EXPECT_EQ(g_buffer->bytesPerLine, c.pitch) << c.width;
        EXPECT_EQ(g_buffer->width16, c.width);
        EXPECT_EQ(g_buffer->width, uint32_t(c.width));
        EXPECT_EQ(g_buffer->height16, 3);
        EXPECT_EQ(g_buffer->height, 3u);
        EXPECT_EQ(MemHeaderType(GetMemForPtr2Ptr(&g_buffer)), MemType::ManualNoMove);
        MemoryHeaderT* pixels = GetMemForPtr2Ptr(&g_buffer->pixels);
        EXPECT_EQ(MemHeaderType(pixels), MemType::ManualFree);
        // The pixel bytes are rounded up to 16 and the block counts 16 more: width 17 has a pitch
        // of 32, so three lines give 96 + 16 = 112.
        EXPECT_EQ(MemHeaderSize(pixels), ((c.pitch * 3 + 15) & ~15u) + 16);
        DestroyBuffer(&g_buffer);
        EXPECT_EQ(g_buffer, nullptr);
    }
    EXPECT_EQ(GetMemorySize(3), 0u);
}

TEST_F(BufferTest, MakingAndDestroyingIsLoggedAtLevel30) {
    DebugLevel = 30;
    std::string out = CaptureOutput([] {
        CreateBuffer(&g_buffer, 17, 5);
        DestroyBuffer(&g_buffer);
    });
    // Set back before the check, so that a failure does not leave logging on for later tests.
    DebugLevel = 0;
    EXPECT_EQ(
        out, "CreateBuffer(): making buffer 17,5 (32 bytes/line)\nDestroyBuffer(): destroying buffer 17,5\n");
}

// The width of 16 is also the pitch, so y * 16 + x finds a pixel. The pixels are collected row by
// row from the top left, not in the order they were drawn.
std::vector<std::pair<int, int>> LinePixels(int x1, int y1, int x2, int y2) {
    CreateBuffer(&g_buffer, 16, 16);
    std::memset(g_buffer->pixels, 0, 16 * 16);
    BufferDrawLine(g_buffer, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), 9);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (g_buffer->pixels[y * 16 + x] == 9) set.emplace_back(x, y);
    DestroyBuffer(&g_buffer);
    return set;
}

// The start is drawn and the end is not, so a line has as many pixels as its longer side has
// steps: (3, 9) to (4, 3) gives 6, and a line from a point to itself gives none. The line from (5,
// 5) to (1, 5) runs backwards and so leaves out x = 1, not x = 5.
TEST_F(BufferTest, LinesLeaveOutTheirEndPoint) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(LinePixels(0, 0, 3, 1), (P{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(LinePixels(2, 2, 2, 2), P{});
    EXPECT_EQ(LinePixels(0, 0, 0, 3), (P{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(LinePixels(5, 5, 1, 5), (P{{2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(LinePixels(3, 9, 4, 3).size(), 6u);
}

// A width of 20 gives a pitch of 32, so the sprite's rows at y 1 and 2 start at 32 + 18 and 64 +
// 18. Using the width as the pitch would put them at 38 and 58. The sprite's 0 leaves 0xEE in
// place.
TEST_F(BufferTest, ScaledSpriteUsesTheBuffersPitch) {
    CreateBuffer(&g_buffer, 20, 4);
    std::memset(g_buffer->pixels, 0xEE, 32 * 4);
    const uint8_t sprite[4] = {1, 0, 3, 4};
    BufferScaleBlitTrans(g_buffer, 18, 1, 2, 2, 2, 2, sprite);
    EXPECT_EQ(g_buffer->pixels[32 + 18], 1);
    EXPECT_EQ(g_buffer->pixels[32 + 19], 0xEE);
    EXPECT_EQ(g_buffer->pixels[64 + 18], 3);
    EXPECT_EQ(g_buffer->pixels[64 + 19], 4);
    DestroyBuffer(&g_buffer);
}

} // namespace
