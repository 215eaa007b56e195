/*
 * Fills a table of menu hooks with functions that draw through the front end's own primitives, and
 * registers it as environment 0. Static items are painted once over the stadium background and
 * saved; a frame then starts by restoring that picture, draws its texts, graphics, lines and
 * buttons, and ends by updating the screen. The hooks translate the menus' own numbers for
 * alignment, graphics and colours on the way. Font and draw attributes are shared state, so a hook
 * that needs a particular value sets it just before drawing.
 */
#include "menus/tbfrontend.h"

#include <array>
#include <cstddef>

#include "menus/machine.h"
#include "platform/debug.h"
#include "platform/tbmenu.h"

namespace {

constexpr int16_t kStadiumBackground = 11;
constexpr int16_t kTitleFont = 2;
constexpr int16_t kMenuFont = 1;
constexpr int16_t kTitleX = 320;
constexpr int16_t kTitleY = 37;
constexpr int16_t kScreenWidth = 640;
constexpr int16_t kScreenHeight = 480;
constexpr int16_t kAttributeTextColour = 1;
constexpr int16_t kAttributeDrawColour = 2;
constexpr int16_t kAttributeButtonStyle = 4;
constexpr int32_t kShadedButtonColour = 0x6333;

constexpr std::array<int16_t, 35> kGraphicIcons = [] {
    std::array<int16_t, 35> icons{};
    icons[0] = 2;
    icons[1] = 1243;
    icons[2] = 1234;
    // The runs follow on from each other: graphics 3 to 21 are icons 1212 to 1230, 22 to 31 are 92
    // to 101, and 32 to 34 are 1231 to 1233.
    for (int g = 3; g <= 21; ++g) icons[size_t(g)] = int16_t(1212 + g - 3);
    for (int g = 22; g <= 31; ++g) icons[size_t(g)] = int16_t(92 + g - 22);
    for (int g = 32; g <= 34; ++g) icons[size_t(g)] = int16_t(1231 + g - 32);
    return icons;
}();

constexpr std::array<uint16_t, 9> kLineColours = {0xFFFF, 0xFFEF, 0x0000, 0x001F, 0xF800,
                                                  0xF81F, 0x07E0, 0x07FF, 0xFFE0};

void StartMenu() {
    ResetDrawState();
}

void StartStaticItems() {
    DoBackground(kStadiumBackground);
}

void EndStaticItems() {
    // Must come after the background and title are drawn, since StartDrawing restores from what is
    // saved here.
    SaveMenuBackground();
}

void SetStaticTitle(const char* title) {
    if (title == nullptr) return;
    SetFont(kTitleFont);
    SetDrawAttribute(kAttributeTextColour, 0);
    DoTextAddr(kTitleX, kTitleY, title, kAlignCentre);
}

void StartDrawing() {
    RestoreBackgroundRect(0, 0, kScreenWidth, kScreenHeight, 0);
    SetFont(kMenuFont);
    SetDrawAttribute(kAttributeTextColour, 0);
}

void EndDrawing() {
    UpdateMenuScreen();
}

void DrawTextNo(int16_t x, int16_t y, uint8_t alignment, int32_t number) {
    DoTextNo(x, y, number, FrontEndAlignment(alignment));
}

void DrawTextAddr(int16_t x, int16_t y, uint8_t alignment, const char* text) {
    if (text != nullptr) DoTextAddr(x, y, text, FrontEndAlignment(alignment));
}

void DrawGraphic(int16_t x, int16_t y, uint8_t alignment, int16_t graphic) {
    const int16_t icon = FrontEndGraphicIcon(graphic);
    if (icon >= 0) DoIcon(x, y, icon, FrontEndAlignment(alignment));
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    const int32_t rgb = FrontEndLineColour(colour);
    if (rgb < 0) return;
    SetDrawAttribute(kAttributeDrawColour, rgb);
    // DoLine takes a width and a height, not an end point: a line from (10, 20) to (50, 20) is
    // passed as 40 and 0.
    DoLine(x1, y1, int16_t(x2 - x1), int16_t(y2 - y1));
}

void DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type) {
    switch (type) {
        case 1:
            SetDrawAttribute(kAttributeButtonStyle, 1);
            SetDrawAttribute(kAttributeDrawColour, 0);
            break;
        case 2:
            SetDrawAttribute(kAttributeButtonStyle, 0);
            SetDrawAttribute(kAttributeDrawColour, kShadedButtonColour);
            break;
        default: Abort("tbmenu", __LINE__, "TB_DrawButton(): unknown button type");
    }
    DoButton(x, y, w, h);
}

void SetFontColour(int16_t colour) {
    SetDrawAttribute(kAttributeTextColour, colour);
}

void Sync(MenuPointerRecord& pointer) {
    int16_t x = 0, y = 0;
    int32_t buttons = 0;
    ReadPointer(&x, &y, &buttons);
    // The record holds the pointer as read before the tick wait, so movement during the wait shows
    // up at the next Sync.
    pointer = {uint16_t(x), uint16_t(y), uint32_t(buttons)};
    UpdatePointer();
    WaitTick();
    HidePointer();
}

} // namespace

// Across and down are translated separately and joined in one code: 0x46 has low nibble 6, giving
// 3, and high nibble 4, giving 4, so the result is 7.
uint16_t FrontEndAlignment(uint8_t alignment) {
    uint16_t code = 0;
    switch (alignment & 0x0F) {
        case 4: code = 1; break;
        case 5: code = 2; break;
        case 6: code = 3; break;
        default: break;
    }
    switch (alignment >> 4) {
        case 4: code |= 4; break;
        case 5: code |= 8; break;
        case 6: code |= 12; break;
        default: break;
    }
    return code;
}

int16_t FrontEndGraphicIcon(int16_t graphic) {
    if (graphic < 0 || graphic >= int16_t(kGraphicIcons.size())) return -1;
    return kGraphicIcons[size_t(graphic)];
}

// The wider return type keeps the failure value apart from the colours: white, 0xFFFF, would equal
// -1 in 16 signed bits.
int32_t FrontEndLineColour(int16_t colour) {
    if (colour < 0 || colour >= int16_t(kLineColours.size())) return -1;
    return kLineColours[size_t(colour)];
}

void InstallFrontEndMenuEnvironment() {
    MenuEnvironment e{};
    e.startMenu = StartMenu;
    e.startStaticItems = StartStaticItems;
    e.endStaticItems = EndStaticItems;
    e.setStaticTitle = SetStaticTitle;
    e.startDrawing = StartDrawing;
    e.endDrawing = EndDrawing;
    e.drawTextNo = DrawTextNo;
    e.drawTextAddr = DrawTextAddr;
    e.drawGraphic = DrawGraphic;
    e.drawLine = DrawLine;
    e.drawButton = DrawButton;
    e.setFontColour = SetFontColour;
    e.sync = Sync;
    SetMenuEnvironment(0, e);
}
