/*
 * Runs a menu described by a table of items that ends with kMapEnd. TB_MenuInit walks the table
 * once to draw the static items and collect the hot areas, TB_MenuDraw walks it again for the
 * changing items, and TB_MenuLoop turns mouse movement and buttons into events for the areas'
 * handlers until one answers with leave or redraw. All of it shares g_menu, so one menu is open at
 * a time, and TB_MenuUninit must close it before the next TB_MenuInit.
 */
#include "mq/view/tbmenusys.h"

#include <cstring>

#include "database/texts.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/tbmenu.h"

namespace {

constexpr const char* kModule = "tbmenusys";
constexpr int16_t kNoArea = -1;
constexpr int16_t kBlankNumber = -32768;
constexpr int16_t kSmallestButton = 8;

struct MenuMapState {
    const MenuMapItem* map = nullptr;
    uint8_t* areas = nullptr; // MenuHotArea entries back to back, in a block that does not move
    int32_t areaCount = 0;
    uint8_t alignment = 0;
    uint8_t buttonStyle = 0;
    // Set by a kMapAreaId item, given to the next area registered, then cleared, so an area
    // without an id of its own gets kNoArea.
    int16_t pendingId = kNoArea;
    int32_t areaUnderPointer = -1;
    uint32_t buttons = 0;
    // Until the buttons have all been up once in this menu: a press that began before it (the click
    // whose item opened it, or opened it again) is no press of its items, nor its release.
    bool heldOver = true;
};
MenuMapState g_menu;

void FreeAreas() {
    if (g_menu.areas != nullptr) FreeMem(&g_menu.areas);
    g_menu.areaCount = 0;
}

// The block grows by one entry at a time, and entries are copied in and out as bytes.
void AddArea(const MenuHotArea& area) {
    const uint32_t size = uint32_t(g_menu.areaCount + 1) * sizeof(MenuHotArea);
    if (g_menu.areas == nullptr)
        AllocMem(&g_menu.areas, size, MemType::ManualNoMove);
    else
        ResizeMemory(&g_menu.areas, size);
    std::memcpy(g_menu.areas + size_t(g_menu.areaCount) * sizeof(MenuHotArea), &area, sizeof area);
    ++g_menu.areaCount;
}

struct ItemData {
    int32_t value = -1;
    const char* text = nullptr;
};

// Pointer types are followed at each call, so a changed variable or text shows at the next draw.
// Without a number the value stays -1, without a text the pointer stays null.
ItemData ReadData(const MenuMapItem& item) {
    ItemData d;
    switch (item.DataType) {
        case kMapDataNone: break;
        // The cast keeps the sign: a stored 0xFFFF reads as -1.
        case kMapDataNumber: d.value = int16_t(item.Data.Number); break;
        case kMapDataValue: d.value = *item.Data.Value; break;
        case kMapDataTextId:
            d.value = int16_t(item.Data.Number);
            d.text = GetText(int16_t(d.value));
            break;
        case kMapDataTextIdValue:
            d.value = *item.Data.Value;
            d.text = GetText(int16_t(d.value));
            break;
        case kMapDataString: d.text = item.Data.Text; break;
        case kMapDataStringPointer: d.text = *item.Data.TextPointer; break;
        case kMapDataFunction: break;
        default: Abort(kModule, __LINE__, "DisplayTBMap(): unknown data type");
    }
    return d;
}

// The anchor of the item's box by the alignment's nibbles; halves round toward zero.
void Anchor(const MenuMapItem& item, uint8_t alignment, int16_t* x, int16_t* y) {
    // The low nibble places x, the high one y: 5 is the middle, 6 the far edge, anything else the
    // near edge. With X = 100 and W = 51, a low nibble of 5 gives 125.
    int32_t ax = item.X, ay = item.Y;
    if ((alignment & 0x0F) == 5) ax += item.W / 2;
    if ((alignment & 0x0F) == 6) ax += item.W;
    if ((alignment >> 4) == 5) ay += item.H / 2;
    if ((alignment >> 4) == 6) ay += item.H;
    *x = int16_t(ax);
    *y = int16_t(ay);
}

// Some items draw nothing but set the alignment, button style or font colour for those after them,
// so the order of the map matters. Alignment and button style stay in g_menu between walks; a map
// drawn again starts with whatever was set last.
void DrawItem(const MenuMapItem& item, bool drawing) {
    const uint8_t alignment = g_menu.alignment;
    const ItemData d = ReadData(item);
    int16_t x = 0, y = 0;
    Anchor(item, alignment, &x, &y);
    // With a style set, every item of at least 8 by 8 gets a button, whatever its kind, drawn
    // first so that its own content lies on top.
    if (drawing && g_menu.buttonStyle != 0 && item.W >= kSmallestButton && item.H >= kSmallestButton)
        TB_DrawButton(item.X, item.Y, item.W, item.H, g_menu.buttonStyle);
    switch (item.Kind) {
        case kMapText: TB_DrawTextAddr(x, y, alignment, d.text); break;
        case kMapNumber:
            // -32768 stands for an empty number field and prints nothing.
            if (d.value != kBlankNumber) TB_DrawTextNo(x, y, alignment, d.value);
            break;
        case kMapGraphic: TB_DrawGraphic(x, y, alignment, int16_t(d.value)); break;
        case kMapTitle: TB_SetStaticTitle(d.text); break;
        case kMapNothing:
        case kMapNothingToo: break;
        // TB_MenuInit registers areas during the static pass, so an id item needs kMapStaticPass
        // in its mask to reach them.
        case kMapAreaId: g_menu.pendingId = int16_t(d.value); break;
        case kMapAlignment: g_menu.alignment = uint8_t(d.value & 0xFF); break;
        case kMapCall:
            // Callbacks run in the drawing pass alone, even if the item's mask includes the static
            // one.
            if (drawing && item.DataType == kMapDataFunction && item.Data.Draw != nullptr)
                item.Data.Draw(item.X, item.Y, item.W, item.H);
            break;
        case kMapFontColour: TB_SetFontColour(int16_t(d.value)); break;
        case kMapButtonStyle: g_menu.buttonStyle = uint8_t(d.value); break;
        case kMapButton: TB_DrawButton(item.X, item.Y, item.W, item.H, int16_t(d.value)); break;
        default: Abort(kModule, __LINE__, "DisplayTBMap(): unknown type");
    }
}

// The index must be a registered one, since GetMenuHotArea answers others with an area that has no
// handler. The pointer is given relative to the area: 130 in an area at X = 100 is sent as 30, and
// on leaving it may be negative or past the width.
int16_t Send(uint16_t type, int32_t index, uint16_t px, uint16_t py) {
    const MenuHotArea area = GetMenuHotArea(index);
    MenuEvent event{};
    event.Type = type;
    event.AreaId = area.AreaId;
    event.X = area.X;
    event.Y = area.Y;
    event.PointerX = int16_t(px - area.X);
    event.PointerY = int16_t(py - area.Y);
    return area.Handler(event);
}

int32_t AreaAt(uint16_t x, uint16_t y) {
    for (int32_t k = 0; k < g_menu.areaCount; ++k) {
        const MenuHotArea a = GetMenuHotArea(k);
        // The right and bottom edges are outside, so neighbouring areas do not share a pixel: X =
        // 10 and W = 20 cover 10 to 29. Where areas overlap, the first registered wins.
        if (a.X <= x && x < a.X + a.W && a.Y <= y && y < a.Y + a.H) return k;
    }
    return -1;
}

} // namespace

void DisplayTBMap(const MenuMapItem* map, uint32_t flags) {
    const bool drawing = (flags & kDisplayDrawing) != 0;
    uint8_t pass = 0;
    if (drawing) pass |= kMapDrawingPass;
    if ((flags & kDisplayStatic) != 0) pass |= kMapStaticPass;
    for (const MenuMapItem* item = map; item->Kind != kMapEnd; ++item) {
        if ((item->PassMask & pass) != 0) DrawItem(*item, drawing);
        // Registration ignores the pass mask, so an item drawn only in the drawing pass still gets
        // its area. An item without width or height gets none.
        if ((flags & kDisplayRegister) != 0 && item->AreaHandler != nullptr && item->W != 0 && item->H != 0) {
            AddArea({item->X, item->Y, item->W, item->H, item->AreaHandler, g_menu.pendingId});
            g_menu.pendingId = kNoArea;
        }
    }
}

void TB_MenuInit(const MenuMapItem* map) {
    if (g_menu.map != nullptr) Abort(kModule, __LINE__, "TB_MenuInit(): already initialised");
    // Must precede the reset below, which would otherwise lose the pointer to a block still
    // allocated.
    FreeAreas();
    g_menu = MenuMapState{};
    g_menu.map = map;
    TB_StartMenu();
    TB_StartStaticItems();
    DisplayTBMap(map, kDisplayStatic | kDisplayRegister);
    TB_EndStaticItems();
}

void TB_MenuDraw() {
    TB_StartDrawing();
    DisplayTBMap(g_menu.map, kDisplayDrawing);
    TB_EndDrawing();
}

int16_t TB_MenuLoop() {
    for (;;) {
        TB_Sync();
        uint16_t x = 0, y = 0;
        TB_GetMousePos(&x, &y);
        const uint32_t buttons = TB_GetMouseButtons();
        const int32_t area = AreaAt(x, y);
        bool leave = false, redraw = false;
        // Answers are gathered and acted on at the end of the round, so one handler's answer does
        // not cut off the other events of that round.
        const auto answer = [&](int16_t a) {
            if (a == kMenuAnswerLeave) leave = true;
            if (a == kMenuAnswerRedraw) redraw = true;
        };
        // The area is remembered between calls, so returning for a redraw does not send a second
        // enter event while the pointer stays put.
        if (area != g_menu.areaUnderPointer) {
            const int32_t old = g_menu.areaUnderPointer;
            g_menu.areaUnderPointer = -1;
            if (old >= 0) answer(Send(kMenuLeave, old, x, y));
            if (area >= 0) answer(Send(kMenuEnter, area, x, y));
            g_menu.areaUnderPointer = area;
        }
        if (g_menu.heldOver) {
            g_menu.heldOver = buttons != 0;
        } else if (buttons != g_menu.buttons) {
            // A change from one button to another counts as a release followed by a press. The
            // release goes to the area now under the pointer, which need not be the one that was
            // pressed.
            if (g_menu.buttons != 0) {
                if (area >= 0) answer(Send(kMenuRelease, area, x, y));
                g_menu.buttons = 0;
            }
            if (buttons != 0) {
                if (area >= 0) answer(Send(kMenuPress, area, x, y));
                // Recorded even outside all areas, so dragging a held button onto an area is no
                // press.
                g_menu.buttons = buttons;
            }
        }
        // Leave wins when both were asked for. The caller draws again after 0 and closes the menu
        // after 1.
        if (leave) return 1;
        if (redraw) return 0;
    }
}

void TB_MenuUninit() {
    FreeAreas();
    TB_EndMenu();
    // A null map is what lets the next TB_MenuInit through; the remaining fields are reset there.
    g_menu.map = nullptr;
}

int32_t MenuHotAreaCount() {
    return g_menu.areaCount;
}

MenuHotArea GetMenuHotArea(int32_t index) {
    // Callers get a copy, which stays valid if the block is resized or freed. An index out of
    // range gives an area of zeros.
    MenuHotArea area{};
    if (index < 0 || index >= g_menu.areaCount) return area;
    std::memcpy(&area, g_menu.areas + size_t(index) * sizeof(MenuHotArea), sizeof area);
    return area;
}

void ResetMenuMaps() {
    // Once the memory manager is down the block can no longer be handed back, so the pointer is
    // just dropped with the rest of the state.
    if (g_menu.areas != nullptr && IsMemoryInitialised()) FreeMem(&g_menu.areas);
    g_menu = MenuMapState{};
}
