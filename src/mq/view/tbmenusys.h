// The menu maps of the in-match menus and the loop that runs one: a map is a static table of what to
// draw (texts, numbers, graphics, buttons, a title, drawing calls) and of the rectangles that answer
// the pointer. DisplayTBMap draws a map through the portable menu calls and registers its hot areas;
// TB_MenuLoop reads the pointer and hands enter, leave, press and release events to the areas'
// handlers until one answers that the loop is over.
//
// The in-game menus (pause menu, statistics sheet, team changes, replay slots) are its only users,
// and the front end reaches them only through tables; so it lives with them, over the portable calls
// below and the texts of the database.
#pragma once

#include <cstdint>

// Kinds of map item; 0 ends a map, 5 and 8 do nothing.
enum : uint8_t {
    kMapEnd = 0,
    kMapText = 1,
    kMapNumber = 2,
    kMapGraphic = 3,
    kMapTitle = 4,
    kMapNothing = 5,
    kMapAreaId = 6,
    kMapAlignment = 7,
    kMapNothingToo = 8,
    kMapCall = 9,
    kMapFontColour = 10,
    kMapButtonStyle = 11,
    kMapButton = 12,
};

// How an item's Data is read: its value (a number, -1 for none) and its text.
enum : uint8_t {
    kMapDataNone = 0,
    kMapDataNumber = 1,        // the value itself (its low 16 bits, signed)
    kMapDataValue = 2,         // the i16 it points at
    kMapDataTextId = 3,        // a TextId: the value, and its text
    kMapDataTextIdValue = 4,   // the i16 TextId it points at
    kMapDataString = 5,        // a text
    kMapDataStringPointer = 6, // the text a pointer points at
    kMapDataFunction = 7,      // a drawing function (kind 9)
};

// PassMask: the passes an item is drawn in.
constexpr uint8_t kMapStaticPass = 1;
constexpr uint8_t kMapDrawingPass = 2;
constexpr uint8_t kMapBothPasses = 3;

// DisplayTBMap's flags.
constexpr uint32_t kDisplayDrawing = 1;
constexpr uint32_t kDisplayStatic = 2;
constexpr uint32_t kDisplayRegister = 4;

// What a hot area's handler is handed: the event, the area's id and corner, and the pointer from that
// corner.
enum : uint16_t {
    kMenuEnter = 200,
    kMenuLeave = 201,
    kMenuPress = 202,
    kMenuRelease = 203,
};
struct MenuEvent {
    uint16_t Type;
    int16_t AreaId;
    int16_t X;
    int16_t Y;
    int16_t PointerX;
    int16_t PointerY;
};
// Answers: 302 ends the loop with 0 (the menu is drawn again), 303 with 1 (the menu ends); any other
// (300, 301, ...) goes on.
enum : int16_t {
    kMenuAnswerNone = 300,
    kMenuAnswerDefault = 301,
    kMenuAnswerRedraw = 302,
    kMenuAnswerLeave = 303,
};
using MenuAreaHandler = int16_t (*)(const MenuEvent& event);
using MenuDrawFunction = void (*)(int16_t x, int16_t y, int16_t w, int16_t h);

union MenuMapData {
    int32_t Number;
    const int16_t* Value;
    const char* Text;
    const char* const* TextPointer;
    MenuDrawFunction Draw;
};

struct MenuMapItem {
    uint8_t Kind;
    uint8_t DataType;
    uint8_t PassMask;
    int16_t X, Y, W, H;
    MenuMapData Data;
    MenuAreaHandler AreaHandler;
};

struct MenuHotArea {
    int16_t X, Y, W, H;
    MenuAreaHandler Handler;
    int16_t AreaId; // -1 when the map gave none
};

// Builders of map items.
constexpr MenuMapData MapNumber(int32_t number) {
    MenuMapData d{};
    d.Number = number;
    return d;
}
constexpr MenuMapData MapValue(const int16_t* value) {
    MenuMapData d{};
    d.Value = value;
    return d;
}
constexpr MenuMapData MapString(const char* text) {
    MenuMapData d{};
    d.Text = text;
    return d;
}
constexpr MenuMapData MapStringPointer(const char* const* text) {
    MenuMapData d{};
    d.TextPointer = text;
    return d;
}
constexpr MenuMapData MapFunction(MenuDrawFunction draw) {
    MenuMapData d{};
    d.Draw = draw;
    return d;
}
constexpr MenuMapItem MapItem(uint8_t kind, uint8_t dataType, uint8_t passMask, int16_t x, int16_t y,
                              int16_t w, int16_t h, MenuMapData data = MapNumber(0),
                              MenuAreaHandler handler = nullptr) {
    return {kind, dataType, passMask, x, y, w, h, data, handler};
}
constexpr MenuMapItem MapEndItem() {
    return MapItem(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0);
}

// Draws the map's items of the asked passes and, with kDisplayRegister, adds its hot areas to the
// current menu's list. An unknown kind or data type aborts.
void DisplayTBMap(const MenuMapItem* map, uint32_t flags);
// Starts a menu from the map: its static items drawn and its hot areas registered. A second one
// before TB_MenuUninit aborts.
void TB_MenuInit(const MenuMapItem* map);
// One drawing pass of the current map.
void TB_MenuDraw();
// Runs the pointer over the hot areas until a handler answers 302 (returns 0) or 303 (returns 1).
int16_t TB_MenuLoop();
void TB_MenuUninit();

// The current menu's hot areas, for the tests.
int32_t MenuHotAreaCount();
MenuHotArea GetMenuHotArea(int32_t index);
// No map current and no hot areas, as at the program's start (the list's block given back).
void ResetMenuMaps();
