// The front end's display (the back buffer, the change list, the wipes and the backgrounds), its
// pointer and input, and its drawing calls. Everything is drawn into the back buffer; only a
// presentation reaches the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/colconv.h"

// ---- Display ----

constexpr int kMenuChangeListSize = 128;
constexpr int kBackgroundCount = 19;
constexpr int16_t kTextLoading = 866;

struct ChangedRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

extern int16_t MenuPaletteMode;
extern int32_t MenuBytesPerPixel;
extern ColourFormat MenuScreenFormat;
extern uint32_t MenuKeyColour;
extern uint8_t* MenuBackBuffer;
extern uint8_t* MenuSavedBackground;
extern std::array<ChangedRect, kMenuChangeListSize> MenuChangeList;
extern int32_t MenuChangeCount; // 128: the whole screen has changed
extern int16_t MenuScreenShown;

struct BackgroundEntry {
    const char* name;
    uint8_t* picture;
};
extern std::array<BackgroundEntry, kBackgroundCount + 1> BackgroundTable; // the last has no name

// True between InitSetOfMenus and UninitSetOfMenus; without it nothing is drawn.
bool MenuDisplayUp();
int32_t MenuScreenWidth();
int32_t MenuScreenHeight();

void InitSetOfMenus();
void UninitSetOfMenus();
[[noreturn]] void QuickTermination();
void UpdateMenuScreen();
void SaveMenuBackground();
void RestoreBackgroundRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t align);
void DoBackground(int16_t n);
void MarkChanged(int32_t x, int32_t y, int32_t w, int32_t h);
void SaveScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* buffer);
void RestoreScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* buffer);
void PresentChangedRects();
// Shows the back buffer from both edges in, then marks the screen shown.
void PresentWithWipe();
// The wipe-in when the screen has not been shown yet, else the changed rectangles.
void PresentMenuScreen();
void WipeToBlack();

// ---- Pointer and input ----

constexpr int16_t kPointerIcon = 1562;
constexpr int16_t kBusyIcon = 1563; // the first of 20 frames
constexpr int kScrollLockKey = 70;

extern int16_t PointerX;
extern int16_t PointerY;

// The reported movement added, kept within 0 .. width - 6 and 0 .. height - 6.
void MovePointer(int16_t dx, int16_t dy);
void ReadPointer(int16_t* x, int16_t* y, int32_t* buttons);
void UpdatePointer();
void HidePointer();
void WaitTick();
int32_t GetPointerButtons();
void PollTypedKey();
int16_t GetTypedKey();
void RingBell();
int16_t QuickExitRequested();
int16_t ReadMenuKey();

// ---- Drawing ----

constexpr int16_t MenuScale = 1;
constexpr int kTextColours = 16;
extern const std::array<uint16_t, kTextColours> TextColourTable;
extern int16_t TextColour;
extern uint16_t DrawColour;
extern int32_t ButtonStyle;
extern int16_t CurrentFont;
extern int16_t DefaultListCount;

// Alignment codes: bits 0-1 x (0 or 1 left, 2 centre, 3 right), bits 2-3 y (0 or 4 top, 8 middle,
// 12 bottom).
constexpr uint16_t kAlignLeftTop = 5;
constexpr uint16_t kAlignCentre = 10;

// Lines a wrapped text can have: the line table has room for 512 starts.
constexpr int kMaxWrappedLines = 511;

void SetDrawAttribute(int16_t kind, int32_t value);
void SetFont(int16_t n);
void ResetDrawState();
void AlignCoords(int16_t* x, int16_t* y, int16_t w, int16_t h, uint16_t align);
void DoFilledBox(int16_t x, int16_t y, int16_t w, int16_t h);
void DoShadedBox(int16_t x, int16_t y, int16_t w, int16_t h, int16_t percent);
// A row of w shaded 1 x 1 boxes, pixel for pixel as DoShadedBox draws them one by one, in one call.
void DoShadedPixelRun(int16_t x, int16_t y, int16_t w, int16_t percent);
void DoBox(int16_t x, int16_t y, int16_t w, int16_t h);
void DoLine(int16_t x, int16_t y, int16_t dx, int16_t dy);
void DoPixel(int16_t x, int16_t y);
void DoButton(int16_t x, int16_t y, int16_t w, int16_t h);
void DoTextAddr(int16_t x, int16_t y, const char* text, uint16_t align);
void DoTextId(int16_t x, int16_t y, int16_t textId, uint16_t align);
void DoTextNo(int16_t x, int16_t y, int32_t number, uint16_t align);
void DoChar(int16_t x, int16_t y, uint8_t c, uint16_t align);
void DoWrappedTextAddr(int16_t x, int16_t y, const char* text, uint16_t align, int16_t width, int16_t height);
// Splits a text ended by two zero bytes into at most 511 lines no wider than width, in place: lines
// gets each line's start. A word wider than the box is broken after its last character that fits,
// which moves the rest of the text one byte on: size is the buffer's size, and a break that finds
// no room left ends the split there. Returns the line count; lines has room for maxLines starts.
int16_t XDoTextAddr(char* text, char** lines, int16_t width, size_t size, int maxLines = kMaxWrappedLines);
int16_t GetTextSize(const char* text, int16_t* w, int16_t* h);
// Copies text into out (size bytes) cut after its last whole word that leaves it no wider than width
// in font, or within its first word when that alone is wider; the current font is kept.
void FitTextToWidth(const char* text, int16_t font, int16_t width, char* out, size_t size);
int16_t GetTextIdSize(int16_t textId, int16_t* w, int16_t* h);
int16_t GetCharSize(uint8_t c, int16_t* w, int16_t* h);
int16_t GetNumberTextSize(int16_t* w, int16_t* h);
int16_t GetIconSizeInUnits(int16_t icon, int16_t* w, int16_t* h);
void DoIcon(int16_t x, int16_t y, int16_t icon, uint16_t align);
void DoIconPart(int16_t x, int16_t y, int16_t icon, uint16_t align, int16_t sx, int16_t sy, int16_t sw,
                int16_t sh);
void SetDefaultListCount(int16_t n);

// ---- Draw trace (layout tests) ----

// Area draws nothing: the texts drawn on it (a list's row) are meant to stay inside it.
enum class DrawKind {
    Background,
    FilledBox,
    ShadedBox,
    Box,
    Line,
    Pixel,
    Button,
    Text,
    Icon,
    IconPart,
    Area
};
// What one drawing call drew, in menu coordinates after its alignment: the font and colours in
// force, the rectangle, and the text or the icon.
struct DrawTraceEntry {
    DrawKind kind;
    int16_t font;
    int16_t textColour;
    uint16_t drawColour;
    int16_t x, y, w, h;
    std::string text;                 // text calls
    int16_t number;                   // the icon, the background, the shade percent
    int16_t sourceX = 0, sourceY = 0; // an icon part: where the drawn rectangle starts in the icon
};
// Every drawing call reports to the hook while one is set.
void SetDrawTraceHook(std::function<void(const DrawTraceEntry&)> hook);
// Reports an area whose texts are to keep within it (DrawKind::Area); nothing is drawn.
void MarkTextArea(int16_t x, int16_t y, int16_t w, int16_t h);
