// Byte-moving inner loops under every picture, and 8-bit off-screen buffers in the arena.
// Nothing here clips: callers keep rectangles, lines and scaled pictures inside their target.
#pragma once

#include <cstdint>

// A skip is what is added to a pointer after each row: the row pitch minus the row's width.
void BlitRect(int32_t rows, int32_t sourceSkip, int32_t destSkip, int32_t width, const uint8_t* source,
              uint8_t* dest);
// As BlitRect, but a source byte of 0 leaves the destination byte as it was.
void BlitRectTrans(int32_t rows, int32_t sourceSkip, int32_t destSkip, int32_t width, const uint8_t* source,
                   uint8_t* dest);
// A 4-byte unit gets the pattern, a 2-byte unit its low 16 bits, a single byte its low byte.
void FillRect(uint32_t pattern, int32_t rows, int32_t width, int32_t destSkip, uint8_t* dest);

// Draws the packed source picture (pitch = source width) scaled to destWidth x destHeight at
// (x, y) of the destination.
void ScaleBlitTrans(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight, const uint8_t* source,
                    int32_t destWidth, int32_t destHeight, uint8_t* destBase, int32_t destPitch);
void ScaleBlit(int32_t x, int32_t y, int32_t sourceWidth, int32_t sourceHeight, const uint8_t* source,
               int32_t destWidth, int32_t destHeight, uint8_t* destBase, int32_t destPitch);

// An 8-bit picture: the record in a ManualNoMove block, the pixels in a ManualFree block whose
// owner variable is the record's pixels field.
struct Buffer {
    int16_t width16;
    int16_t height16;
    uint8_t* pixels;
    uint32_t width;
    uint32_t height;
    uint32_t bytesPerLine;
};

void CreateBuffer(Buffer** owner, int16_t width, int16_t height);
void DestroyBuffer(Buffer** owner);
void BufferScaleBlitTrans(Buffer* buffer, int16_t x, int16_t y, int16_t sourceWidth, int16_t sourceHeight,
                          int16_t destWidth, int16_t destHeight, const uint8_t* source);
void BufferDrawLine(Buffer* buffer, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
