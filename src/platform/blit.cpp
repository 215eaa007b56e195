/*
 * Copies, fills and scales rectangles of 8-bit pixels in memory, and makes the buffers that hold
 * them. In the transparent forms a source byte of 0 leaves the destination as it is. The Buffer
 * functions work on the buffer's pixels with bytesPerLine as the distance between rows. Nothing
 * here clips, so callers must pass rectangles and lines that lie inside the destination.
 */
#include "platform/blit.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "platform/debug.h"
#include "platform/memory.h"

namespace {

// memcpy allows any address, which matters because the row copies align the destination and not
// the source.
uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
void Store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}

bool Aligned4(const void* p) {
    return (reinterpret_cast<uintptr_t>(p) & 3) == 0;
}

// A 32-bit unit of the source over one of the destination: only the non-zero source bytes.
uint32_t Overlay(uint32_t src, uint32_t dst) {
    // A source of 0x00120034 over 0xAABBCCDD gives 0xAA12CC34.
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
        if ((src >> (8 * i)) & 0xFF) mask |= 0xFFu << (8 * i);
    return (src & mask) | (dst & ~mask);
}

// One byte and then a pair bring d to a multiple of 4, whole units follow, and a pair and a byte
// finish. With d one past a multiple of 4 and n = 10 the pieces are 1, 2, 4, 2, 1.
template <bool kTrans> void CopyRow(const uint8_t* s, uint8_t* d, int32_t n) {
    auto byte = [&] {
        if (!kTrans || *s != 0) *d = *s;
        ++s, ++d, --n;
    };
    auto unit = [&](int size) {
        for (int i = 0; i < size; ++i)
            if (!kTrans || s[i] != 0) d[i] = s[i];
        s += size, d += size, n -= size;
    };
    if (n > 0 && (reinterpret_cast<uintptr_t>(d) & 1)) byte();
    if (n >= 2 && (reinterpret_cast<uintptr_t>(d) & 3) == 2) unit(2);
    for (; n >= 4; s += 4, d += 4, n -= 4) {
        uint32_t v = Load32(s);
        if (!kTrans) {
            // A unit of four transparent pixels is passed over without touching the destination.
            Store32(d, v);
        } else if (v != 0) {
            Store32(d, Overlay(v, Load32(d)));
        }
    }
    if (n >= 2) unit(2);
    if (n > 0) byte();
}

template <bool kTrans>
void Blit(int32_t rows, int32_t sourceSkip, int32_t destSkip, int32_t width, const uint8_t* s, uint8_t* d) {
    if (rows <= 0 || width <= 0) return;
    // With these three conditions d stays aligned in later rows too, so no row needs leading or
    // trailing pieces.
    if (Aligned4(d) && (width & 3) == 0 && (destSkip & 3) == 0) {
        for (; rows > 0; --rows, s += sourceSkip, d += destSkip) {
            for (int32_t n = width; n > 0; n -= 4, s += 4, d += 4) {
                uint32_t v = Load32(s);
                if (!kTrans) {
                    Store32(d, v);
                } else if (v != 0) {
                    Store32(d, Overlay(v, Load32(d)));
                }
            }
        }
        return;
    }
    // CopyRow moves its own copies of the pointers, so the width is added here; the loop above has
    // already advanced by it.
    for (; rows > 0; --rows, s += width + sourceSkip, d += width + destSkip) CopyRow<kTrans>(s, d, width);
}

template <bool kTrans>
void Scale(int32_t x, int32_t y, int32_t sw, int32_t sh, const uint8_t* source, int32_t dw, int32_t dh,
           uint8_t* base, int32_t pitch) {
    if (dw <= 0 || dh <= 0) return;
    // Steps are 16.16 fixed point, rounded down, so the last sample stays inside the source. Going
    // from 5 pixels to 2 the step is 2.5, which reads columns 0 and 2. Source sizes must be below
    // 32768 for the shift.
    int32_t xstep = int32_t((sw << 16) / dw);
    int32_t ystep = int32_t((sh << 16) / dh);
    uint32_t xInt = uint32_t(xstep) >> 16, xFrac = uint32_t(xstep) & 0xFFFF;
    // Source rows are taken as packed, sw bytes apart. The whole part of the step is kept in
    // bytes, and a carry from the fraction adds one more row.
    uint32_t yRows = (uint32_t(ystep) >> 16) * uint32_t(sw), yFrac = uint32_t(ystep) & 0xFFFF;
    uint8_t* row = base + std::ptrdiff_t(y) * pitch + x;
    const uint8_t* sourceRow = source;
    uint32_t yf = 0;
    for (int32_t j = 0; j < dh; ++j, row += pitch) {
        const uint8_t* s = sourceRow;
        uint32_t xf = 0;
        for (int32_t i = 0; i < dw; ++i) {
            uint8_t v = *s;
            if (!kTrans || v != 0) row[i] = v;
            xf += xFrac;
            s += xInt + (xf >> 16);
            xf &= 0xFFFF;
        }
        yf += yFrac;
        sourceRow += yRows + ((yf >> 16) ? uint32_t(sw) : 0);
        yf &= 0xFFFF;
    }
}

} // namespace

// A skip runs from the end of one row to the start of the next: a piece 100 wide out of 320-byte
// lines has a skip of 220.
void BlitRect(int32_t rows, int32_t sourceSkip, int32_t destSkip, int32_t width, const uint8_t* source,
              uint8_t* dest) {
    if (rows <= 0 || width <= 0) return;
    // A screen and the pictures copied to it never overlap: a row is one plain copy.
    for (; rows > 0; --rows, source += width + sourceSkip, dest += width + destSkip)
        std::memcpy(dest, source, size_t(width));
}

void BlitRectTrans(int32_t rows, int32_t sourceSkip, int32_t destSkip, int32_t width, const uint8_t* source,
                   uint8_t* dest) {
    Blit<true>(rows, sourceSkip, destSkip, width, source, dest);
}

// Single bytes and pairs take the low end of the pattern, so an even fill needs the colour in all
// four bytes, such as 0x07070707 for colour 7.
void FillRect(uint32_t pattern, int32_t rows, int32_t width, int32_t destSkip, uint8_t* d) {
    if (rows <= 0 || width <= 0) return;
    for (; rows > 0; --rows, d += destSkip) {
        int32_t n = width;
        if (!(Aligned4(d) && (width & 3) == 0 && (destSkip & 3) == 0)) {
            if (n > 0 && (reinterpret_cast<uintptr_t>(d) & 1)) *d++ = uint8_t(pattern), --n;
            if (n >= 2 && (reinterpret_cast<uintptr_t>(d) & 3) == 2)
                Store16(d, uint16_t(pattern)), d += 2, n -= 2;
        }
        for (; n >= 4; d += 4, n -= 4) Store32(d, pattern);
        if (n >= 2) Store16(d, uint16_t(pattern)), d += 2, n -= 2;
        if (n > 0) *d++ = uint8_t(pattern);
    }
}

void ScaleBlitTrans(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight, const uint8_t* source,
                    int32_t destWidth, int32_t destHeight, uint8_t* destBase, int32_t destPitch) {
    Scale<true>(x, y, sourceWidth, sourceHeight, source, destWidth, destHeight, destBase, destPitch);
}

void ScaleBlit(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight, const uint8_t* source,
               int32_t destWidth, int32_t destHeight, uint8_t* destBase, int32_t destPitch) {
    Scale<false>(x, y, sourceWidth, sourceHeight, source, destWidth, destHeight, destBase, destPitch);
}

void CreateBuffer(Buffer** owner, int16_t width, int16_t height) {
    // Rounded up to a multiple of 16: a width of 321 gives 336 bytes a line, so rows must be
    // stepped by bytesPerLine and not by width.
    int16_t bytesPerLine = int16_t((width + 15) & ~15);
    Log(30, "CreateBuffer(): making buffer %d,%d (%d bytes/line)\n", width, height, bytesPerLine);
    AllocMem(owner, sizeof(Buffer), MemType::ManualNoMove);
    // Constructing the record sets pixels to null, so it has to come before the pixel allocation
    // that fills that field.
    Buffer* buffer = new (*owner)
        Buffer{width, height, nullptr, uint32_t(width), uint32_t(height), uint32_t(bytesPerLine)};
    AllocMem(&buffer->pixels, uint32_t(int32_t(bytesPerLine) * height), MemType::ManualFree);
}

void DestroyBuffer(Buffer** owner) {
    Buffer* buffer = *owner;
    Log(30, "DestroyBuffer(): destroying buffer %d,%d\n", buffer->width16, buffer->height16);
    // The pixels go first, because the pointer to them is inside the record.
    FreeMem(&buffer->pixels);
    FreeMem(owner);
}

void BufferScaleBlitTrans(Buffer* buffer, int16_t x, int16_t y, int16_t sourceWidth, int16_t sourceHeight,
                          int16_t destWidth, int16_t destHeight, const uint8_t* source) {
    ScaleBlitTrans(x, y, sourceWidth, sourceHeight, source, destWidth, destHeight, buffer->pixels,
                   int32_t(buffer->bytesPerLine));
}

// Steps along the longer axis while e tells when to move on the other. The end point is not drawn,
// and equal points draw nothing. From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1) and (3, 2).
void BufferDrawLine(Buffer* buffer, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    int32_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    int32_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    int32_t sx = x2 > x1 ? 1 : -1;
    int32_t sy = y2 > y1 ? 1 : -1;
    int32_t x = x1, y = y1;
    auto set = [&] { buffer->pixels[std::ptrdiff_t(y) * buffer->bytesPerLine + x] = colour; };
    if (dy > dx) {
        int32_t e = 2 * dx - dy;
        for (int32_t i = 0; i < dy; ++i) {
            set();
            while (e >= 0) x += sx, e -= 2 * dy;
            y += sy, e += 2 * dx;
        }
    } else {
        int32_t e = 2 * dy - dx;
        for (int32_t i = 0; i < dx; ++i) {
            set();
            while (e >= 0) y += sy, e -= 2 * dx;
            x += sx, e += 2 * dy;
        }
    }
}
