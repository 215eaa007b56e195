// The six bitmap fonts of the 3D view (12, 16 and 24 pixels, white and yellow): "MISCGFX\FONTS\<name>"
// with a GFX0 file whose frame k is the glyph of character code k and a width table of one advance a
// code. Each is loaded on first use into discardable blocks and loaded again when they were thrown
// away. Text is drawn with its whole glyph cells, colour 0 transparent, clipped to the bitmap; a code
// without a frame or past the width table draws nothing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/blit.h"

constexpr uint32_t kMatchFonts = 6;

struct MatchFontItem {
    const char* name;
    const uint8_t* characterMap; // none of the six has one
    int16_t cellWidth;
    int16_t cellHeight;
    uint8_t* glyphs; // frames x cell, discardable
    uint8_t* widths; // one advance a code, discardable
    int16_t frames;
    uint32_t widthCount;
};
extern std::array<MatchFontItem, kMatchFonts> MatchFontTable;
// The font text is drawn in (the menu engine has a current font of its own).
extern uint32_t MatchCurrentFont;

void FONT_Load(uint32_t font);
const MatchFontItem& FONT_GetItem(uint32_t font);
uint32_t FONT_GetCurrent();
void FONT_SetCurrent(uint32_t font);
int32_t FONT_TextWidth(const char* text, uint32_t font);
// In MatchCurrentFont, placed by the screen alignment (from the view's left, centre or right; top, middle
// or bottom) and the text's own (starting, centred or ending at the point).
void FONT_DisplayText(int32_t x, int32_t y, uint8_t screenAlignment, const char* text, uint8_t textAlignment);
// At (x, y) of any bitmap, without alignment or guard band.
void FONT_DrawTextToBitmap(Buffer* bitmap, int32_t x, int32_t y, const char* text, uint32_t font);

// The glyph drawing itself, for a font already in memory.
void DrawFontText(Buffer* bitmap, int32_t x, int32_t y, const char* text, const MatchFontItem& font);
