// The 3D view's 23 sets of flat pictures ("MISCGFX\<name>.gfx", GFX0 files of palette indices), each
// loaded on first use into a discardable block and loaded again after the memory manager threw it
// away; and the clipped transparent blits that they and the match fonts are drawn with. Colour 0 is
// transparent; nothing is written outside the target bitmap.
//
// The GFX0 reader is the menu engine's (menupc), shared with the front end's graphics.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/blit.h"
#include "platform/bytes.h"

constexpr int32_t kMatchGraphics = 23;

enum : int32_t {
    MG_SHADOW = 0,
    MG_REPBAR = 1,
    MG_MOUSE = 2,
    MG_6HIGH = 3,
    MG_6HIGH_Y = 4,
    MG_HILIGHT = 5,
    MG_BALL2 = 6,
    MG_DIGIFONT = 7,
    MG_ARROWS = 8,
    MG_ARROWS2 = 9,
    MG_PLUS = 10,
    MG_SPIN = 11,
    MG_SPIN2 = 12,
    MG_SPINOUT = 13,
    MG_BARS = 14,
    MG_TICKBOX = 15,
    MG_CARDS = 16,
    MG_PITCH = 17,
    MG_PLAYERS = 18,
    MG_SHIRTS = 19,
    MG_ISOICONS = 20,
    MG_SMLLTCK = 21,
    MG_SMSHIRTS = 22,
};

struct MGraphicEntry {
    const char* name;
    int16_t frames; // 0 in the table until the file's header gives it
    int16_t width;
    int16_t height;
    uint8_t* block; // frames x width x height indices, discardable
};
extern std::array<MGraphicEntry, kMatchGraphics> MGraphicTable;

// Alignment flags, shared with the fonts and the captions: bits 0-1 across, bits 2-3 down.
enum : uint8_t {
    ALIGN_LEFT = 1,
    ALIGN_HCENTRE = 2,
    ALIGN_RIGHT = 3,
    ALIGN_TOP = 4,
    ALIGN_VCENTRE = 8,
    ALIGN_BOTTOM = 12,
};

// A match picture file: a GFX0 header of positive sizes and at least the frames it announces (a
// longer file is read up to them).
ReadStatus ReadMatchGfx(std::span<const uint8_t> file, int16_t* width, int16_t* height, int16_t* frames);

void MGraphic_Load(int32_t graphic);
const MGraphicEntry& MGraphGetItem(int32_t graphic);
// w or h of 0 or less, or above the frame's, is the whole frame; a frame outside the set is frame 0.
// The small view halves x, y, w and h and draws the frame at half size.
void MGraphDisplay2DGraphic(int32_t x, int32_t y, uint8_t alignment, int32_t w, int32_t h, int32_t graphic,
                            int32_t frame);

// The w x h top-left part of a picture with rows of `pitch` bytes, colour 0 transparent, at (x, y)
// of the bitmap.
void BlitTransClipped(Buffer* bitmap, int32_t x, int32_t y, const uint8_t* source, int32_t pitch, int32_t w,
                      int32_t h);
// The whole sw x sh picture scaled to dw x dh at (x, y), sampled as the platform's scaled blit.
void ScaleBlitTransClipped(Buffer* bitmap, int32_t x, int32_t y, int32_t sw, int32_t sh,
                           const uint8_t* source, int32_t dw, int32_t dh);
