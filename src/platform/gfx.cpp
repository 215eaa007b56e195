/*
 * Holds the current display mode in g_gfx and draws straight to the screen through the DirectDraw
 * layer. GfxInit comes first, then SetGraphicMode with an index into the mode table; it records
 * the size, flags and pixel format that the drawing functions and the getters read afterwards.
 * Blits and fills go through CopyToScreen and FillScreenBytes, which turn pixel widths into byte
 * counts for the blitters. RestoreGraphicMode must come before another SetGraphicMode. Coordinates
 * are not clipped here, so callers pass rectangles that lie on the screen.
 */
#include "platform/gfx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/debug.h"
#include "platform/dxdraw.h"
#include "platform/font8x8.h"
#include "platform/mouse.h"
#include "platform/poll.h"

GraphicMode GraphicModes[MAX_GRAPHIC_MODES];
uint16_t GraphicModeCount = 0;

namespace {

constexpr const char kModule[] = "gfx";

struct GfxState {
    bool initialised = false;
    int modeState = GFX_NO_MODE;
    int32_t width = 0;
    int32_t height = 0;
    // As passed to SetGraphicMode, with GFX_MODE_3D added where it was implied. RestoreGraphicMode
    // leaves it as it is.
    uint16_t flags = 0;
    ColourFormat format = {};
    uint8_t palette[768] = {};
};

GfxState g_gfx;

// Bytes per pixel of the screen: the colour format's in hi-colour, 1 in an 8-bit mode.
int32_t PixelBytes() {
    return g_gfx.modeState == GFX_HICOLOUR_MODE ? int32_t(g_gfx.format.bytesPerPixel) : 1;
}

// PixelBytes depends on modeState, so the mode must be recorded before an address is worked out.
// At 2 bytes per pixel and 1280 bytes per line, (3, 2) lies 2 * 1280 + 6 = 2566 bytes in.
uint8_t* At(Buffer* screen, int32_t x, int32_t y) {
    return screen->pixels + size_t(y) * screen->bytesPerLine + size_t(x) * size_t(PixelBytes());
}

// w counts pixels but sourceSkip counts bytes: the gap from the end of one source row to the start
// of the next. The source must already be in the screen's pixel format, as nothing is converted.
void CopyToScreen(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t sourceSkip,
                  bool transparent) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    const int32_t rowBytes = w * PixelBytes();
    // The blitters advance by a skip and not by a pitch: 10 pixels of 2 bytes on a 1280-byte line
    // leave 1260 bytes to skip.
    const int32_t destSkip = int32_t(screen->bytesPerLine) - rowBytes;
    if (transparent) {
        BlitRectTrans(h, sourceSkip, destSkip, rowBytes, source, At(screen, x, y));
    } else {
        BlitRect(h, sourceSkip, destSkip, rowBytes, source, At(screen, x, y));
    }
    DDrawEndDraw(&screen, x, y, w, h);
}

void FillScreenBytes(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    const int32_t rowBytes = w * PixelBytes();
    // Repeats the byte four times, 0x12 becoming 0x12121212. In a hi-colour mode each byte of a
    // pixel therefore gets the value, so it is not a palette index there.
    const uint32_t pattern = uint32_t(value) * 0x01010101u;
    FillRect(pattern, h, rowBytes, int32_t(screen->bytesPerLine) - rowBytes, At(screen, x, y));
    DDrawEndDraw(&screen, x, y, w, h);
}

} // namespace

void GfxInit() {
    if (g_gfx.initialised) ABORT(kModule, "GfxInit(): already initialised");
    DDrawInit();
    // Sorted once DDrawInit has returned, so that mode indexes are settled before one is used.
    SortGraphicModes();
    g_gfx.initialised = true;
}

void GfxUninit() {
    if (!g_gfx.initialised) ABORT(kModule, "GfxUninit(): not initialised");
    DDrawUninit();
    g_gfx.initialised = false;
}

// Orders by kind, then by area, so 640x480 (307200) comes before 800x600 (480000). Equal areas
// keep their table order because the sort is stable. Sorting can change what an index from
// FindGraphicMode refers to.
void SortGraphicModes() {
    std::stable_sort(GraphicModes, GraphicModes + GraphicModeCount,
                     [](const GraphicMode& a, const GraphicMode& b) {
                         if (a.kind != b.kind) return a.kind < b.kind;
                         // Widened first: two 16-bit sizes multiplied as int could overflow.
                         return uint32_t(a.width) * a.height < uint32_t(b.width) * b.height;
                     });
}

int16_t FindGraphicMode(int width, int height, int kind) {
    for (int i = 0; i < GraphicModeCount; ++i) {
        const GraphicMode& m = GraphicModes[i];
        if (m.width == width && m.height == height && m.kind == kind) return int16_t(i);
    }
    return -1;
}

void SetGraphicMode(int16_t index, uint16_t flags) {
    Poll();
    if (g_gfx.modeState != GFX_NO_MODE)
        FatalError("Error: SetGraphicMode(): Cannot set graphics mode when already in graphics mode\n");
    if (index < 0 || index >= int(GraphicModeCount)) FatalError("Error: SetGraphicMode(): Bad mode number\n");
    const GraphicMode& mode = GraphicModes[index];
    g_gfx.width = mode.width;
    g_gfx.height = mode.height;
    // Done before the flags are stored and passed on, so that both the getter and DDrawSetMode see
    // GFX_MODE_3D.
    if (flags & GFX_MODE_3D_IMPLIED) flags |= GFX_MODE_3D;
    g_gfx.flags = flags;
    DDrawSetMode(mode, flags);
    if (mode.kind == GFX_KIND_8BIT) {
        // Starts with a grey ramp in 6-bit values: entry 200 gets 200 / 4 = 50, entry 255 gets 63.
        for (int c = 0; c < 256; ++c)
            g_gfx.palette[3 * c] = g_gfx.palette[3 * c + 1] = g_gfx.palette[3 * c + 2] = uint8_t(c / 4);
        g_gfx.format = ColourFormat{};
        g_gfx.modeState = GFX_8BIT_MODE;
    } else {
        // Asked for after DDrawSetMode, since the format belongs to the mode just entered.
        DDrawGetScreenColourFormat(&g_gfx.format);
        g_gfx.modeState = GFX_HICOLOUR_MODE;
    }
    MouseSetNotReady();
    Poll();
}

void RestoreGraphicMode() {
    Poll();
    if (g_gfx.modeState == GFX_NO_MODE)
        FatalError("Error: RestoreGraphicMode(): Cannot restore graphics mode - no mode set\n");
    // Blanked while the mode is still recorded: the fill needs the width, the height and
    // modeState, which are reset below.
    FillScreenBytes(0, 0, g_gfx.width, g_gfx.height, 0);
    DDrawRestoreMode();
    g_gfx.modeState = GFX_NO_MODE;
    g_gfx.width = 0;
    g_gfx.height = 0;
    Poll();
}

int IsGraphicMode() {
    return g_gfx.modeState != GFX_NO_MODE ? 1 : 0;
}

// Writes to the caller's array: entry 0 is forced to black and entry 255 to full white (63), even
// when no mode is set. The values are 6-bit, 768 bytes in all, and only an 8-bit mode stores them.
void SetPalette(uint8_t* palette) {
    palette[0] = palette[1] = palette[2] = 0;
    palette[765] = palette[766] = palette[767] = 63;
    if (g_gfx.modeState == GFX_8BIT_MODE) {
        std::memcpy(g_gfx.palette, palette, sizeof g_gfx.palette);
        DDrawSetPalette(g_gfx.palette);
    } else if (g_gfx.modeState == GFX_HICOLOUR_MODE) {
        FatalError("Error: SetPalette(): Cannot set palette in hi-colour modes!\n");
    }
}

void DrawPixel(int32_t x, int32_t y, uint32_t colour) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    uint8_t* p = At(screen, x, y);
    // Lowest byte first: 0x1234 in a 2-byte mode is stored as 0x34, 0x12. An 8-bit mode uses the
    // low byte alone.
    for (int32_t i = 0; i < PixelBytes(); ++i) p[i] = uint8_t(colour >> (8 * i));
    DDrawEndDraw(&screen, x, y, 1, 1);
}

void FillScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    FillScreenBytes(x, y, w, h, colour);
}

void DrawGraphic(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    CopyToScreen(x, y, w, h, source, 0, false);
}

// For cutting a piece from a wider image: a 10-pixel part of a 64-pixel 8-bit image needs a
// sourceSkip of 54.
void DrawGraphicPart(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t sourceSkip) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    CopyToScreen(x, y, w, h, source, sourceSkip, false);
}

void DrawGraphicTrans(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    if (g_gfx.modeState == GFX_HICOLOUR_MODE)
        ABORT(kModule,
              "DrawGraphicTrans(): I havn't written a direct colour direct to screen transparent for "
              "windows yet");
    CopyToScreen(x, y, w, h, source, 0, true);
}

void ShowDBuffer(int32_t x, int32_t y, const Buffer* buffer, int32_t sourceX, int32_t sourceY, int32_t w,
                 int32_t h) {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    if (g_gfx.modeState == GFX_HICOLOUR_MODE) {
        std::printf("Error: ShowDBuffer(): Hi-clour not supported yet\n");
        return;
    }
    // sourceX is added as bytes, which is right because only 8-bit modes get this far.
    const uint8_t* source = buffer->pixels + size_t(sourceY) * buffer->bytesPerLine + size_t(sourceX);
    CopyToScreen(x, y, w, h, source, int32_t(buffer->bytesPerLine) - w, false);
}

void ClearScreen() {
    if (g_gfx.modeState == GFX_NO_MODE) return;
    FillScreenBytes(0, 0, g_gfx.width, g_gfx.height, 0);
}

void GfxFlip() {
    if ((g_gfx.flags & GFX_MODE_FLIPPABLE) == 0) ABORT(kModule, "GfxFlip(): mode is not a flippable mode");
    DDrawFlipBuffers();
}

void DrawText8x8(int32_t x, int32_t y, const char* text) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    int32_t cells = 0;
    if (g_gfx.modeState != GFX_NO_MODE) {
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c, ++cells) {
            const uint8_t* glyph = Font8x8Glyph(*c);
            const int32_t cx = x + 8 * cells;
            Buffer* cell = nullptr;
            // Locks nest three deep here: the whole text, this cell, and each DrawPixel inside it.
            DDrawBeginDraw(&cell);
            for (int r = 0; r < 8; ++r)
                for (int k = 0; k < 8; ++k)
                    DrawPixel(cx + k, y + r, (glyph[r] & (0x80 >> k)) ? 0xFFFFFFFFu : 0);
            DDrawEndDraw(&cell, cx, y, 8, 8);
        }
    }
    // With no cells drawn the changed rectangle is empty.
    DDrawEndDraw(&screen, x, y, 8 * cells, cells > 0 ? 8 : 0);
}

uint16_t GfxModeFlags() {
    return g_gfx.flags;
}

int GfxModeState() {
    return g_gfx.modeState;
}

int32_t GfxScreenWidth() {
    return g_gfx.width;
}

int32_t GfxScreenHeight() {
    return g_gfx.height;
}

// Refers to the live state, which the next SetGraphicMode overwrites; an 8-bit mode resets it to a
// default ColourFormat.
const ColourFormat& GfxScreenFormat() {
    return g_gfx.format;
}

const uint8_t* GfxPalette() {
    return g_gfx.palette;
}
