// The screen engine: screens as data (MenuItem, MenuSet), the runner with its menu stack, event
// loop, hotspots, tooltips and animations, and the pull-down bar with its pop-up lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

struct MenuItem;
struct MenuHotspot;
struct PullDownEntry;
struct PullDownCall;
struct PullDownOpenCall;

using MenuHandler = void (*)(); // init and leave handlers
using MenuEscapeHandler = int16_t (*)();
using MenuClickHandler = int16_t (*)(MenuHotspot* hotspot);
using MenuSpecialFunction = void (*)(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
using MenuAnimationCallback = void (*)(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);
using PullDownHandler = int16_t (*)(PullDownCall* call);
using PullDownOpenCallback = void (*)(PullDownOpenCall* call);

// What item types point at.
struct MenuRect {
    int16_t x, y, w, h;
};
struct MenuAnimationRecord {
    int16_t period; // ticks
    int16_t frames;
    MenuAnimationCallback callback;
};
struct MenuScrollRecord {
    int16_t total, visible, first;
};
// One entry of a column text-box description (type 8203); a list ends with kind 0.
enum class ColumnTextKind : int16_t {
    End = 0,
    TextId = 1,    // a box showing value as a TextId
    Text = 2,      // a box showing text
    Width = 3,     // value: the width of the boxes after it, 0 their text's width + 32
    Height = 4,    // value: the height likewise
    Direction = 5, // value: where the next box goes, 1 up, 2 down, 4 left, 8 right
    Break = 6,     // the next box starts a new column (or row)
};
struct ColumnTextEntry {
    ColumnTextKind kind;
    int16_t value;
    const char* text;
};

// The p field of an item: a value or an address, which by the item's type.
union MenuItemValue {
    int32_t value;
    const void* var; // a variable: i16, i32, u8, s8, a string pointer, a rectangle, a template pointer ...
    const char* text;
    const MenuItem* items;        // a row template
    const PullDownEntry* entries; // a bar or pop-up list
    const int16_t* frames;        // a frame list: the period, then the icons (x, y, icon when moving)
    MenuScrollRecord* scroll;     // types 64, 65
    const MenuAnimationRecord* animation;
    const ColumnTextEntry* columns;
    MenuHandler handler; // init and leave handlers
    MenuSpecialFunction special;

    constexpr MenuItemValue() : value(0) {}
    constexpr MenuItemValue(int32_t v) : value(v) {}
    constexpr MenuItemValue(std::nullptr_t) : var(nullptr) {}
    constexpr MenuItemValue(const void* v) : var(v) {}
    constexpr MenuItemValue(const char* t) : text(t) {}
    constexpr MenuItemValue(const MenuItem* t) : items(t) {}
    constexpr MenuItemValue(const PullDownEntry* e) : entries(e) {}
    constexpr MenuItemValue(const int16_t* f) : frames(f) {}
    constexpr MenuItemValue(MenuScrollRecord* s) : scroll(s) {}
    constexpr MenuItemValue(const MenuAnimationRecord* a) : animation(a) {}
    constexpr MenuItemValue(const ColumnTextEntry* c) : columns(c) {}
    constexpr MenuItemValue(MenuHandler h) : handler(h) {}
    constexpr MenuItemValue(MenuSpecialFunction f) : special(f) {}
};

// The q field: a click handler, or the escape handler of an end item.
union MenuItemHandler {
    MenuClickHandler click;
    MenuEscapeHandler escape;

    constexpr MenuItemHandler() : click(nullptr) {}
    constexpr MenuItemHandler(std::nullptr_t) : click(nullptr) {}
    constexpr MenuItemHandler(MenuClickHandler h) : click(h) {}
    constexpr MenuItemHandler(MenuEscapeHandler h) : escape(h) {}
};

// One item of a screen. A set runs from its init item (type 54) to its end item (type 55); a row
// template ends with a type-55 item too.
struct MenuItem {
    uint16_t type;
    int16_t a; // x
    int16_t b; // y
    int16_t c; // alignment, width, rows or columns
    int16_t d; // height, row step, or the stride of a variable in a row template
    MenuItemValue p;
    MenuItemHandler q;
};

// Item types; the pairs give the value itself, then the address of a variable holding it.
enum MenuItemType : uint16_t {
    kItemOnceOnDemandIcon = 1, // animated icon, kind 4
    kItemOnceOnDemandIconVar = 2,
    kItemIcon = 3,
    kItemIconVar = 4,
    kItemLoopIcon = 5, // kind 0
    kItemLoopIconVar = 6,
    kItemSprite = 7, // kind 5, moving; draws nothing itself
    kItemSpriteVar = 8,
    kItemSignalIcon = 9, // kind 1, loops and signals its end: a click plays it through
    kItemSignalIconVar = 10,
    kItemBackground = 11,
    kItemBackgroundVar = 12,
    kItemFont = 13,
    kItemFontVar = 14,
    kItemTextId = 15,
    kItemTextIdVar = 16,
    kItemString = 17,
    kItemStringVar = 18, // the address of a string pointer
    kItemNumber = 19,    // p, plus the row inside a template
    kItemS8 = 20,        // -128 none
    kItemU8 = 21,        // 255 none
    kItemI16 = 22,       // -32768 none
    kItemU16 = 23,       // 65535 none
    kItemI32 = 24,       // -2147483648 none
    kItemLine = 25,
    kItemLineVar = 26,
    kItemBox = 27,
    kItemBoxVar = 28,
    kItemFilledBox = 29,
    kItemFilledBoxVar = 30,
    kItemArea = 31, // p: the tooltip's TextId
    kItemAreaVar = 32,
    kItemList = 33, // vertical sub-list: c rows (0: the default count), d the row step
    kItemListVar = 34,
    kItemReserved35 = 35,
    kItemSpecial = 36,
    kItemOnceIcon = 37, // kind 3
    kItemOnceIconVar = 38,
    kItemTextColour = 48,
    kItemTextColourVar = 49,
    kItemDrawColour = 50,
    kItemDrawColourVar = 51,
    kItemNumberFormat = 52,
    kItemNumberFormatVar = 53,
    kItemInit = 54,
    kItemEnd = 55,
    kItemStatic = 56,
    kItemAttribute0 = 57,
    kItemAttribute0Var = 58,
    kItemColumns = 61, // horizontal sub-list
    kItemColumnsVar = 62,
    kItemEnterLeave = 63,
    kItemHorizontalScroll = 64,
    kItemVerticalScroll = 65,
    kItemCallbackAnimation = 66,
    kItemAreaTextVar = 67,
    kItemAreaRectPointer = 68,
    kItemListCounter = 70,
    kItemWrappedText = 71,
    kItemWrappedTextVar = 72,
    kItemWrapAlign = 73,
    kItemHoverIcon = 74, // kind 2
    kItemHoverIconVar = 75,
    kItemButtonStyle = 76,
    kItemButtonStyleVar = 77,
    kItemFirstInertAttribute = 78,
    kItemLastInertAttribute = 87,
    kItemBar = 8200,
    kItemPopUp = 8201,
    kItemInert = 8202,
    kItemColumnText = 8203,
    kItemButton = 8204, // label: TextId
    kItemButtonString = 8205,
    kItemButtonVar = 8206,
};
// What an I16 item holds to be drawn blank.
constexpr int16_t kItemI16Blank = INT16_MIN;

// Results of click, escape and animation handlers.
enum MenuResultCode : int16_t {
    kMenuStay = 0,
    kMenuStaySkip = 1, // this tick's bar step is left out
    kMenuRedraw = 2,
    kMenuRedrawOver = 3,
    kMenuEnterAfresh = 4,
    kMenuLeave = 6,
};
// What RunMenuSet and ShowAnItem answer when the engine is not up.
constexpr int16_t kMenuEngineDown = int16_t(61441);

// A clickable area, one per clickable item, in the items' order.
struct MenuHotspot {
    int16_t x, y, width, height;
    MenuClickHandler handler;
    uint8_t list;        // the pass's list counter inside a row template, 255 at top level
    uint8_t row;         // 255 at top level
    uint8_t index;       // within the row template
    uint8_t animation;   // 255 none
    int16_t tooltipKind; // 0 none, 1 the icon's text, 2 a TextId
    int32_t value;       // the icon or the TextId
    MenuScrollRecord* scroll;
    uint8_t style;      // 0 click, 1 enter/leave, 2 vertical scroll thumb, 3 horizontal scroll thumb
    uint8_t enterState; // style 1: 1 just entered, 2 just left
    const PullDownEntry* popUp;
};
constexpr uint8_t kHotspotTopLevel = 255;
constexpr uint8_t kNoAnimation = 255;

struct MenuStackEntry {
    const MenuItem* set;
    int16_t hotspots;
    int16_t state; // 3 once drawn
    MenuHandler leave;
    MenuEscapeHandler escape;
};

// A running animation of the set.
enum class AnimationKind : int16_t {
    Loop = 0,
    Signal = 1,
    Hover = 2,
    Once = 3,
    OnceOnDemand = 4,
    Sprite = 5,
    Callback = 6
};
struct MenuAnimation {
    AnimationKind kind;
    int16_t x, y, width, height;
    const int16_t* frames; // the period, then the frames
    const MenuAnimationRecord* record;
    int16_t period;
    int16_t countdown;
    int16_t frame;
    int16_t state; // 0 stopped at the start, 1 stopped at the end, 2 playing
    uint16_t align;
    // The item that made it, so that it keeps its animation on later passes.
    const MenuItem* item;
    int16_t row;
    int16_t list;
};

// ---- The runner ----

// The engine's tables up (one empty entry each), the stack empty; and down again.
void InitMenuTables();
void FreeMenuTables();
bool MenuEngineUp();

// The set goes on the stack and is entered afresh on its next run.
int16_t PushMenuSet(const MenuItem* set);
// Runs the set on top of the stack until it is left; 61441 when the engine is not up.
int16_t RunMenuSet();
int16_t IsMenuSetEntry();
// Read by the event loop right after the tick's animation steps: an animation callback's result.
void SetMenuLoopResult(int16_t result);
// The stack's depth (-1 empty) and the set on top.
int16_t MenuStackDepth();
const MenuItem* CurrentMenuSet();
// True while the loop waits for input on the set on top (its first drawing pass done).
bool MenuSetWaiting();
// True while DrawMenuPass draws, until its pass hook has been told.
bool MenuPassDrawing();
// One drawing pass of the set on top, as a result asks for it (3 over the screen, 4 afresh, else a
// normal pass), then the animations' step and the presentation: the loop's first step.
void DrawMenuPass(int16_t result);

// ---- Items ----

// Draws one item of a pass: x and y offsets of its row template (0 at top level), its index
// there, its row (-1 at top level), the pass mode (0 normal, 2 over the screen).
int16_t ShowAnItem(const MenuItem* item, int16_t* listCounter, int16_t dx, int16_t dy, int16_t index,
                   int16_t row, int16_t mode);
// 1 while the animation goes on, 0 when it has finished (and for -1).
int16_t StepAnimation(int16_t n);
void StepAllAnimations();
void ShowTooltip(int16_t hotspot, const char* text);
void RemoveTooltip();
// Rows of list screens: 25 percent black on odd rows, 50 on even ones.
void DrawRowStripe(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);

std::span<const MenuHotspot> MenuHotspots();
std::span<const MenuAnimation> MenuAnimations();

// ---- The pull-down bar and pop-up lists ----

// A list ends with an entry of kind 12.
enum PullDownKind : uint16_t {
    kPullSeparator = 1,
    kPullTextId = 2,
    kPullText = 3,
    kPullTextVar = 4,   // the address of a string pointer
    kPullTextIdVar = 5, // the address of an i16 TextId
    kPullTitleTextId = 7,
    kPullTitleText = 8,
    kPullTitleTextVar = 9,
    kPullTitleTextIdVar = 10,
    kPullStyle = 11, // text: the font (-1 keeps it); x: the text colour (-1 keeps it)
    kPullEnd = 12,
};
constexpr uint16_t kPullEnabled = 1;
constexpr uint16_t kPullTicked = 2;

struct PullDownEntry {
    uint16_t kind;
    uint16_t flags;
    int16_t x, y, width, height; // titles: the column; -1 automatic
    MenuItemValue text;
    PullDownHandler handler;
    PullDownOpenCallback open; // first entry of a pop-up list: called when it opens
};
// The entry that ends a pull-down or pop-up list.
constexpr PullDownEntry kPullDownListEnd = {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr};

// Handed to an entry's handler: the title (1-based; 16385 for a pop-up list) and the row in it.
struct PullDownCall {
    int16_t title;
    int16_t row;
    int32_t zero;
    const PullDownEntry* entry;
};
constexpr int16_t kPopUpTitle = 16384 + 1;
struct PullDownOpenCall {
    int16_t index; // of the hotspot, 0-based
    int16_t zero;
    MenuHotspot* hotspot;
    int32_t zero2;
};

// Results of an entry's handler: 1 or 9 close and stay, 2 or 7 close and redraw, 6 close and leave,
// 8 stay open; anything else ends the run.
constexpr int16_t kPullStay = 1;
constexpr int16_t kPullRedraw = 2;
constexpr int16_t kPullLeave = 6;
constexpr int16_t kPullRedrawToo = 7;
constexpr int16_t kPullKeepOpen = 8;
constexpr int16_t kPullStayToo = 9;

constexpr int kBarTitles = 20;
struct PullDownLayout {
    int16_t title; // 1-based
    const PullDownEntry* entry;
    int16_t textWidth;
    int16_t x, y, width, height;
    int16_t font;
    int16_t textColour;
    int16_t visibleRows;
};

// Each tick: shows and hides the bar, opens columns, highlights rows and runs a clicked entry.
int16_t PullDownTick();
// Draws one row of the open column or list and moves the row position down a step.
void DrawPullDownEntry(const PullDownEntry* entry, int16_t title, const PullDownLayout* layout);
bool PullDownBarShown();
int16_t PullDownOpenTitle(); // 0 none
bool PopUpListOpen();
std::span<const PullDownLayout> PullDownTitles();
const PullDownLayout* PopUpLayout(); // null when none is open
// The height of a row: the height of '!' in font 1 and a quarter of it.
int16_t PullDownStep();

// ---- Test hooks ----

// After every drawing pass: the set, the MenuOption it runs under (-32768 outside the dispatcher),
// its hotspots and the pass mode. The draw trace (SetDrawTraceHook) gives what it drew.
struct MenuPassReport {
    const MenuItem* set;
    int16_t menuOption;
    std::span<const MenuHotspot> hotspots;
    int16_t mode;
    bool entry;
};
void SetMenuPassHook(std::function<void(const MenuPassReport&)> hook);
// The runner's click-consumed flag: set by a click, cleared once the buttons have been let go.
bool MenuClickConsumed();
