// The portable menu calls that the front end and the in-match menus share. Each call checks that it
// comes in its order (a state machine: not initialised, initialised, in a set of menus, in a menu, in
// its static items, drawing), takes its new state and then hands its arguments unchanged to the body
// of the current environment: 0 the front end's drawing, 1 the 3D view's. Their owners install the
// bodies; an entry left empty does nothing. A call out of order, or in an environment outside the
// table, ends the run through Abort.
#pragma once

#include <cstdint>

constexpr int16_t kMenuEnvironments = 2;
constexpr int16_t kFrontEndEnvironment = 0;
constexpr int16_t kInMatchEnvironment = 1;

// The pointer as the last TB_Sync read it: menu coordinates and the button bits (bit 0 left, bit 1
// right).
struct MenuPointerRecord {
    uint16_t x;
    uint16_t y;
    uint32_t buttons;
};

// Alignment byte of the text, number and graphic calls: low nibble across (4 left, 5 centre, 6
// right), high nibble down (4 top, 5 middle, 6 bottom); any other nibble means none.
constexpr uint8_t kMenuAlignLeft = 0x04;
constexpr uint8_t kMenuAlignCentre = 0x05;
constexpr uint8_t kMenuAlignRight = 0x06;
constexpr uint8_t kMenuAlignTop = 0x40;
constexpr uint8_t kMenuAlignMiddle = 0x50;
constexpr uint8_t kMenuAlignBottom = 0x60;

struct MenuEnvironment {
    void (*init)();
    void (*uninit)();
    void (*startSetOfMenus)();
    void (*endSetOfMenus)();
    void (*startMenu)();
    void (*endMenu)();
    void (*startStaticItems)();
    void (*endStaticItems)();
    void (*setStaticTitle)(const char* title);
    void (*startDrawing)();
    void (*endDrawing)();
    void (*drawTextNo)(int16_t x, int16_t y, uint8_t alignment, int32_t number);
    void (*drawTextAddr)(int16_t x, int16_t y, uint8_t alignment, const char* text);
    void (*drawGraphic)(int16_t x, int16_t y, uint8_t alignment, int16_t graphic);
    void (*drawLine)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
    void (*drawButton)(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type);
    void (*setFontColour)(int16_t colour);
    // Reads the pointer into the record, shows it, waits for the next tick and hides it again.
    void (*sync)(MenuPointerRecord& pointer);
};
// A number outside the table ends the run.
void SetMenuEnvironment(int16_t environment, const MenuEnvironment& calls);

// States of the layer.
enum : uint32_t {
    kMenuStateNone = 0,
    kMenuStateReady = 1,
    kMenuStateSet = 2,
    kMenuStateMenu = 3,
    kMenuStateStatic = 4,
    kMenuStateDrawing = 5,
};
uint32_t MenuState();
// The environment TB_Init stored, -1 while the layer is not initialised.
int16_t CurrentMenuEnvironment();
// The layer as at the program's start: not initialised, no pointer read. The bodies stay installed.
void ResetMenuLayer();

void TB_Init(int16_t environment);
void TB_Uninit();
void TB_StartSetOfMenus();
void TB_EndSetOfMenus();
void TB_StartMenu();
void TB_EndMenu();
void TB_StartStaticItems();
void TB_EndStaticItems();
// Nothing is drawn for a null title; the call is still refused outside the static items.
void TB_SetStaticTitle(const char* title);
void TB_StartDrawing();
void TB_EndDrawing();
void TB_DrawTextNo(int16_t x, int16_t y, uint8_t alignment, int32_t number);
void TB_DrawTextAddr(int16_t x, int16_t y, uint8_t alignment, const char* text);
void TB_DrawGraphic(int16_t x, int16_t y, uint8_t alignment, int16_t graphic);
void TB_DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void TB_DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type);
void TB_SetFontColour(int16_t colour);
void TB_Sync();
// What the last TB_Sync read; allowed in any state.
void TB_GetMousePos(uint16_t* x, uint16_t* y);
uint32_t TB_GetMouseButtons();
