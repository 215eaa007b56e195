// The front end's graphic assets (fonts and icons), the pixel operations under the drawing calls, the
// shade tables and the keyboard text input.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gfx0.h"

// ---- Fonts ----

constexpr int kMenuFonts = 6;
constexpr int kFontGlyphs = 256;
constexpr uint32_t kFontWidthTableSize = 256;
struct MenuFont {
    const char* name;
    const uint8_t* characterMap; // none of the fonts has one
    int16_t cellWidth;
    int16_t cellHeight;
    uint8_t* glyphs; // the glyph file's block
    uint8_t* widths; // the width table's block
};
extern std::array<MenuFont, kMenuFonts> MenuFontTable;

// Loads font n (0 .. 5) when it is not in memory; its blocks stay discardable.
void LoadFont(int16_t n);

// ---- Icons ----

constexpr int16_t kFirstIcon = 1;
constexpr int16_t kLastIcon = 1585;
constexpr int kIconNumbers = 1586; // icon 0 included, which is not a valid icon
constexpr int kIconFiles = 129;    // entry 0 included

struct IconFile {
    uint16_t frames;
    const char* name;
    const int16_t* frameTexts; // none of the files has a list
    uint8_t* block;
};
extern std::array<IconFile, kIconFiles + 1> IconFileTable; // ends with a frame count of 0

struct IconMapEntry {
    int16_t file;
    int16_t frame;
};
extern std::array<IconMapEntry, kIconNumbers> IconMap;

void InitIconLists();
void LoadIconFile(int16_t entry);
const uint8_t* GetIconAddress(int16_t icon);
void GetIconSize(int16_t icon, int16_t* w, int16_t* h);
const char* GetIconText(int16_t icon);

// ---- Pixel operations (screen pixels; a rectangle not wholly on the screen draws nothing) ----

void FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
void PutPixel(int32_t x, int32_t y, uint16_t colour);
void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour, uint8_t alpha);
// Source pixels are 3 bytes with the coverage first; skip is in pixels, at the end of each row.
void DrawGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip);
// Source pixels are in the display's format already.
void DrawIconPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t skip);

void MeasureText(const char* text, int16_t* w, int16_t* h);
void DrawString(const char* text, int32_t x, int32_t y);

// A screen pixel value blended towards an RGB565 colour with opacity a (0 .. 255).
uint32_t BlendPixel(uint32_t pixel, uint16_t colour, uint8_t a);

// ---- Shade tables (16-bit screens) ----

constexpr int kShadeCacheSlots = 16;
constexpr uint32_t kShadeCacheSize = 9 + 65536 * 2; // alpha, colour, tick, the table
extern std::array<uint8_t*, kShadeCacheSlots> ShadeCache;
uint8_t* GetShadeCache(uint16_t colour, uint8_t alpha);
void CreateMenuShadeRectangleCache(uint8_t* block, uint8_t alpha, uint16_t colour);
// The shaded value of a 16-bit screen pixel in a table.
uint16_t ShadeCacheEntry(const uint8_t* block, uint16_t pixel);
uint8_t ShadeCacheAlpha(const uint8_t* block);
uint16_t ShadeCacheColour(const uint8_t* block);

// Frees what the assets hold (every font, icon file, background and shade table).
void FreeMenuAssets();

// ---- Keyboard text input ----

// A one-line field edited from the keyboard inside a running screen: it accepts as many characters
// as its initial text had (trailing spaces included), and on Enter pads the result back to that
// length. The event loop hands it every pass while it is open.
constexpr size_t kTextInputSize = 256; // the edit buffer: 255 characters and the end
extern int16_t TextInputActive;
// Called by the event loop when the field ends: 0 Escape, 2 Enter; its answer is the pass's result.
using TextInputCallback = int16_t (*)(int16_t result);
// align 0 ends the run. The initial text is cut at 255 characters; allowed null allows every key.
void InitTextInput(int16_t x, int16_t y, int16_t width, uint16_t align, const char* initialText,
                   char* destination, const char* allowed, TextInputCallback callback);
// The open field's text is an old value offered for keeping: the first character typed replaces it
// whole (Backspace edits it instead, Enter keeps it, Escape puts it back).
void ReplaceTextInputOnType();
// One editing step: 1 the field goes on, 0 it ended with Escape, 2 with Enter.
int16_t EditTextInput();
int16_t IsCharAllowed(uint8_t c);
void TrimTrailingSpaces(char* text);
TextInputCallback CurrentTextInputCallback();
// What the field holds now, and how many characters it takes (tests).
const char* TextInputBuffer();
int16_t TextInputMaximum();
