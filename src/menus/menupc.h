// The front end's graphic assets (fonts, icons, the GFX0 format), the pixel operations under the
// drawing calls, the shade tables, and the formats in which numbers and money are shown.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/bytes.h"

// ---- GFX0 ----

constexpr uint32_t kGfx0HeaderSize = 16;
// Bytes per pixel by the kind of file: the header does not say.
constexpr uint32_t kGfx0IndexedPixel = 1; // palette indices: generic graphics, the 3D view
constexpr uint32_t kGfx0IconPixel = 2;    // RGB565 icons, 0xF81F transparent
constexpr uint32_t kGfx0FontPixel = 3;    // coverage in the first byte

struct Gfx0Header {
    int16_t width;
    int16_t height;
    int16_t frames;
};
// Reads and checks a whole GFX0 file of that pixel size: BadMagic, BadCount (a width, height or
// frame count not above 0), Truncated or TooLong (not exactly 16 + width x height x frames x pixel
// bytes, counted in 64 bits).
ReadStatus ReadGfx0Header(std::span<const uint8_t> file, uint32_t pixelBytes, Gfx0Header* header);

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

// ---- Numbers ----

// One buffer of 32 bytes holds the result of Number2Str, Price2str and Fee2str.
const char* Number2Str(int32_t n);
// An amount of money: the pound sign, the leading unit and the exact part below it (2,500,500 is
// 2.5M).
const char* Price2str(int32_t amount);
// A fee: no pound sign, one truncated decimal, "Free" for nothing.
const char* Fee2str(int32_t amount);
// "%d" and the English ordinal suffix; the buffer needs 12 bytes.
void Ordinal2Str(char* buffer, int16_t n);
// The text the last of the three calls left.
const char* LastNumberText();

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
// One editing step: 1 the field goes on, 0 it ended with Escape, 2 with Enter.
int16_t EditTextInput();
int16_t IsCharAllowed(uint8_t c);
void TrimTrailingSpaces(char* text);
TextInputCallback CurrentTextInputCallback();
// What the field holds now, and how many characters it takes (tests).
const char* TextInputBuffer();
int16_t TextInputMaximum();
