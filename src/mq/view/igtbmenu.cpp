/*
 * Draws the in-match menus on a 640 x 480 page centred in ViewBitmap and installs the drawing
 * functions as a table of callbacks for the portable menu code. A set of menus starts by making
 * sure the view is large enough and by allocating a page buffer. The static pass then draws the
 * match frame, darkens it and saves the page in that buffer. Each drawing pass first restores the
 * saved page, draws the changing items over it and shows the view; Sync adds the pointer for one
 * showing only. The end of the set frees the buffer and goes to whatever mode MenuReturnResolution
 * names.
 */
#include "mq/view/igtbmenu.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "mq/view/fontgame.h"
#include "mq/view/menutrace.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/raster.h"
#include "platform/blit.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/tbmenu.h"

uint8_t* MenuPageCopy = nullptr;
int16_t MenuFont = 1;
int16_t MenuPointerX = kMenuPageWidth / 2;
int16_t MenuPointerY = kMenuPageHeight / 2;
int16_t MenuReturnResolution = -1;

namespace {

constexpr const char* kModule = "mq\\igtbmenu";
constexpr uint32_t kWhiteFont = 1;
constexpr uint32_t kYellowFont = 4;
constexpr uint32_t kTitleFont = 2;
// The pointer's top-left corner stops 6 pixels short of the page's edges (640 - 634 and 480 -
// 474), so part of its picture stays on the page.
constexpr int16_t kPointerLimitX = 634;
constexpr int16_t kPointerLimitY = 474;
constexpr int kKeyScrollLock = 0x46;
// The panel behind every menu and the title's band over it.
constexpr int32_t kPanelX = kMenuPanelX, kPanelY = kMenuPanelY, kPanelW = kMenuPanelW, kPanelH = kMenuPanelH;
constexpr int32_t kTitleH = 32;
// The middle of the title band: 32 + 576 / 2 = 320 across and 32 + 32 / 2 = 48 down.
constexpr int32_t kTitleCentreX = 320, kTitleCentreY = 48;
// Palette indexes by menu colour. Entry 0 also serves as the fallback for a colour out of range.
constexpr std::array<uint8_t, 9> kMenuColours = {255, 5, 16, 234, 1, 232, 36, 15, 6};
// These bodies hold a set of menus (from its start to its end).
bool g_holding = false;

// The address assumes one byte a pixel and steps rows by bytesPerLine, which may differ from the
// width. There is no bounds check here, so a caller tests PageFits first.
uint8_t* PagePixel(int32_t x, int32_t y) {
    return ViewBitmap->pixels + size_t(MenuPageY() + y) * ViewBitmap->bytesPerLine + size_t(MenuPageX() + x);
}

// Recolours the pixels already there through a lookup table, so the result depends on what was
// drawn before, and the order of calls matters.
void Darken(int32_t x, int32_t y, int32_t w, int32_t h, int32_t table) {
    RemapRectangle(MenuPageX() + x, MenuPageY() + y, w, h, RecturnScreenLut(table));
}

// The width is measured in the same font that draws, otherwise centred and right-aligned text
// would land off its place. Null text draws nothing.
void DrawText(int32_t x, int32_t y, uint8_t alignment, const char* text, uint32_t font) {
    if (text == nullptr) return;
    const MatchFontItem& f = FONT_GetItem(font);
    MenuAlign(alignment, FONT_TextWidth(text, font), f.cellHeight, &x, &y);
    DrawFontText(ViewBitmap, MenuPageX() + x, MenuPageY() + y, text, f);
}

// The view is centred on the screen: a 640-wide view on an 800-wide screen starts at x 80. The
// source starts kGuardBand in from the bitmap's corner, so the band itself is not shown.
void ShowView() {
    ShowDBuffer((GfxScreenWidth() - ViewWidth) / 2, (GfxScreenHeight() - ViewHeight) / 2, ViewBitmap,
                kGuardBand, kGuardBand, ViewWidth, ViewHeight);
}

// Guards the raw row copies of CopyPage and Sync, which would run outside a missing or smaller
// bitmap.
bool PageFits() {
    return ViewBitmap != nullptr && ViewBitmap->width >= uint32_t(kMenuPageWidth) &&
           ViewBitmap->height >= uint32_t(kMenuPageHeight);
}

// Copies a row at a time because the saved page is packed at 640 bytes a row while the bitmap has
// its own stride. Without a buffer or a large enough bitmap it does nothing.
void CopyPage(bool toCopy) {
    if (MenuPageCopy == nullptr || !PageFits()) return;
    for (int32_t row = 0; row < kMenuPageHeight; ++row) {
        uint8_t* page = PagePixel(0, row);
        uint8_t* copy = MenuPageCopy + size_t(row) * kMenuPageWidth;
        if (toCopy)
            std::memcpy(copy, page, kMenuPageWidth);
        else
            std::memcpy(page, copy, kMenuPageWidth);
    }
}

// The page copy is released before the early return, so it goes whether or not the mode changes.
// The view bitmaps are freed before ResolutionIndex changes and the screen is set up after it, the
// same order as in IGTB_StartSetOfMenus.
void EndSetOfMenus() {
    g_holding = false;
    if (MenuPageCopy != nullptr) FreeMem(&MenuPageCopy);
    if (MenuReturnResolution == -1) return;
    FreeViewBitmaps();
    ResolutionIndex = MenuReturnResolution;
    MenuReturnResolution = -1;
    InitScreenResolution();
}

// The frame has to be drawn before the panel is darkened, since darkening works on the pixels it
// finds.
void StartStaticItems() {
    TraceMenuFrameStarts();
    DrawMatchFrame();
    TraceMenuFrameEnds();
    Darken(kPanelX, kPanelY, kPanelW, kPanelH, 1);
}

// The band lies inside the panel that StartStaticItems has already darkened, so it is remapped a
// second time and stands out from the rest.
void SetStaticTitle(const char* title) {
    if (title == nullptr) return;
    Darken(kPanelX, kPanelY, kPanelW, kTitleH, 1);
    const MatchFontItem& f = FONT_GetItem(kTitleFont);
    DrawFontText(ViewBitmap, MenuPageX() + kTitleCentreX - FONT_TextWidth(title, kTitleFont) / 2,
                 MenuPageY() + kTitleCentreY - f.cellHeight / 2, title, f);
}

// Whatever is on the page at this moment becomes the background that StartDrawing brings back.
void EndStaticItems() {
    CopyPage(true);
    TraceMenuStaticEnds();
}

// Restoring the page wipes the items of the previous pass, and the font goes back to white so that
// a colour set late in one pass does not carry into the next.
void StartDrawing() {
    CopyPage(false);
    MenuFont = int16_t(kWhiteFont);
    TraceMenuPassStarts();
}

void EndDrawing() {
    TraceMenuPassEnds();
    ShowView();
}

// Menu colours 1 and 8 both select the yellow font; any other value selects white.
void SetFontColour(int16_t colour) {
    MenuFont = int16_t(colour == 1 || colour == 8 ? kYellowFont : kWhiteFont);
}

// A type other than 1 draws nothing, which lets a map hide a panel by changing a value. The four
// edges are 2 pixels thick and laid end to end without overlapping: at x 10 and w 194 the top
// covers 12 to 203 and the bottom 10 to 201. An overlap would remap the corner pixels twice.
void DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type) {
    if (type != 1) return;
    Darken(x + 2, y, w - 2, 2, 2);
    Darken(x, y, 2, h - 2, 2);
    Darken(x, y + h - 2, w - 2, 2, 0);
    Darken(x + w - 2, y + 2, 2, h - 2, 0);
    Darken(x + 2, y + 2, w - 4, h - 4, 1);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    const int32_t ox = MenuPageX(), oy = MenuPageY();
    BufferDrawLine(ViewBitmap, int16_t(ox + x1), int16_t(oy + y1), int16_t(ox + x2), int16_t(oy + y2),
                   MenuColourIndex(colour));
}

// A picture's frames lie one after another, each of width x height bytes, so frame 2 of a 20 x 30
// picture starts at byte 1200. An unknown icon, a picture not loaded or a frame past the end draws
// nothing.
void DrawGraphic(int16_t x, int16_t y, uint8_t alignment, int16_t icon) {
    int32_t graphic = 0, frame = 0;
    if (!MenuIconGraphic(icon, &graphic, &frame)) return;
    const MGraphicEntry& e = MGraphGetItem(graphic);
    if (e.block == nullptr || frame >= e.frames) return;
    int32_t px = x, py = y;
    MenuAlign(alignment, e.width, e.height, &px, &py);
    const uint8_t* pixels = e.block + size_t(frame) * size_t(e.width) * size_t(e.height);
    BlitTransClipped(ViewBitmap, MenuPageX() + px, MenuPageY() + py, pixels, e.width, e.width, e.height);
    TraceMenuIcon(icon, px, py, e.width, e.height, pixels);
}

void DrawTextNo(int16_t x, int16_t y, uint8_t alignment, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(number));
    DrawText(x, y, alignment, text, uint32_t(MenuFont));
}

void DrawTextAddr(int16_t x, int16_t y, uint8_t alignment, const char* text) {
    DrawText(x, y, alignment, text, uint32_t(MenuFont));
}

void Sync(MenuPointerRecord& pointer) {
    int16_t dx = 0, dy = 0;
    uint16_t buttons = 0;
    ReadMouseDriver(&dx, &dy, &buttons);
    // Mouse movement is added to the last position and then clamped, so pushing against an edge
    // builds up no hidden distance to undo.
    MenuPointerX = int16_t(std::clamp(MenuPointerX + dx, 0, int(kPointerLimitX)));
    MenuPointerY = int16_t(std::clamp(MenuPointerY + dy, 0, int(kPointerLimitY)));
    pointer = {uint16_t(MenuPointerX), uint16_t(MenuPointerY), buttons};
    // The pointer's picture over the page while the view is shown, then the page as it was.
    const MGraphicEntry& p = MGraphGetItem(MG_MOUSE);
    const int32_t x0 = MenuPageX() + MenuPointerX, y0 = MenuPageY() + MenuPointerY;
    // Only the right and bottom need cutting, because the pointer's corner never lies left of or
    // above the page.
    const int32_t w = std::min<int32_t>(p.width, int32_t(ViewBitmap->width) - x0);
    const int32_t h = std::min<int32_t>(p.height, int32_t(ViewBitmap->height) - y0);
    uint8_t* save = nullptr;
    if (PageFits() && w > 0 && h > 0) {
        AllocMem(&save, uint32_t(w * h), MemType::ManualFree);
        for (int32_t r = 0; r < h; ++r)
            std::memcpy(save + size_t(r * w),
                        ViewBitmap->pixels + size_t(y0 + r) * ViewBitmap->bytesPerLine + x0, size_t(w));
        if (p.block != nullptr) BlitTransClipped(ViewBitmap, x0, y0, p.block, p.width, p.width, p.height);
    }
    // Shown while the pointer is in the bitmap; the pixels under it are put back further down, so
    // the next pass finds the page without it.
    ShowView();
    if (KeyHit(kKeyScrollLock) != 0) SaveScreenGrab();
    Poll();
    if (save != nullptr) {
        for (int32_t r = 0; r < h; ++r)
            std::memcpy(ViewBitmap->pixels + size_t(y0 + r) * ViewBitmap->bytesPerLine + x0,
                        save + size_t(r * w), size_t(w));
        FreeMem(&save);
    }
}

} // namespace

int32_t MenuPageX() {
    return (int32_t(ViewBitmap->width) - kMenuPageWidth) / 2;
}

int32_t MenuPageY() {
    return (int32_t(ViewBitmap->height) - kMenuPageHeight) / 2;
}

// Alignment 0x55 moves a 100 x 20 thing at (320, 50) to (270, 40).
void MenuAlign(uint8_t alignment, int32_t w, int32_t h, int32_t* x, int32_t* y) {
    if ((alignment & 0x0F) == 5) *x -= w / 2;
    if ((alignment & 0x0F) == 6) *x -= w;
    if ((alignment >> 4) == 5) *y -= h / 2;
    if ((alignment >> 4) == 6) *y -= h;
}

uint8_t MenuColourIndex(int16_t colour) {
    if (colour < 0 || colour >= int16_t(kMenuColours.size())) return kMenuColours[0];
    return kMenuColours[size_t(colour)];
}

// Icon 24 falls in 22 to 31 and gives frame 2 of MG_SHIRTS. On false the two outputs are left
// unwritten.
bool MenuIconGraphic(int16_t icon, int32_t* graphic, int32_t* frame) {
    struct Range {
        int16_t first, last;
        int32_t graphic;
    };
    static constexpr Range kRanges[] = {{1, 1, MG_PITCH},    {2, 2, MG_BALL2},    {3, 5, MG_CARDS},
                                        {6, 21, MG_PLAYERS}, {22, 31, MG_SHIRTS}, {32, 34, MG_ISOICONS}};
    for (const Range& r : kRanges)
        if (icon >= r.first && icon <= r.last) {
            *graphic = r.graphic;
            *frame = icon - r.first;
            return true;
        }
    return false;
}

bool InGameMenusUp() {
    return g_holding && CurrentMenuEnvironment() == kInMatchEnvironment && MenuState() >= kMenuStateSet;
}

// MenuReturnResolution must be saved before ResolutionIndex is overwritten, and is -1 when the
// view was already large enough, which tells EndSetOfMenus to leave the screen alone.
void IGTB_StartSetOfMenus() {
    EnterMatchViewState();
    if (ViewWidth < kMenuPageWidth || ViewHeight < kMenuPageHeight) {
        FreeViewBitmaps();
        MenuReturnResolution = ResolutionIndex;
        ResolutionIndex = FindGraphicMode(kMenuPageWidth, kMenuPageHeight, GFX_KIND_8BIT);
        if (ResolutionIndex < 0)
            Abort(kModule, __LINE__, "IGTB_StartSetOfMenus(): failed to find hi-res mode");
        InitScreenResolution();
    } else {
        MenuReturnResolution = -1;
    }
    if (MenuPageCopy == nullptr)
        AllocMem(&MenuPageCopy, uint32_t(kMenuPageWidth) * kMenuPageHeight, MemType::ManualFree);
    g_holding = true;
}

// StepResolution works on ResolutionIndex, so the mode to return to is put there for the step and
// the running mode is restored afterwards. Running in 5 with 3 to return to, a step that lands on
// 4 stores 4 and leaves 5 running; one that lands on 5 stores -1, as no change is needed at the
// end.
void ShiftMenuResolution(int direction) {
    const int16_t current = ResolutionIndex;
    ResolutionIndex = GetMenuReturnResolution();
    StepResolution(direction);
    const int16_t stepped = ResolutionIndex;
    ResolutionIndex = current;
    MenuReturnResolution = stepped == current ? int16_t(-1) : stepped;
}

int16_t GetMenuReturnResolution() {
    return MenuReturnResolution != -1 ? MenuReturnResolution : ResolutionIndex;
}

void InstallMatchMenuEnvironment() {
    MenuEnvironment e{};
    e.startSetOfMenus = IGTB_StartSetOfMenus;
    e.endSetOfMenus = EndSetOfMenus;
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
    SetMenuEnvironment(kInMatchEnvironment, e);
}

int32_t MenuTextWidth(const char* text) {
    if (CurrentMenuEnvironment() != kInMatchEnvironment) return 0;
    // The two colours are two fonts: whichever a line is drawn in, it fits.
    return std::max(FONT_TextWidth(text, kWhiteFont), FONT_TextWidth(text, kYellowFont));
}

// Shortens the caller's buffer in place, one byte at a time, measuring again after each cut and
// stopping at the latest when the text is empty.
void FitMenuText(char* text, int32_t width) {
    for (size_t n = std::strlen(text); n > 0 && MenuTextWidth(text) > width; --n) text[n - 1] = '\0';
}

void ResetMatchMenuStatics() {
    MenuFont = int16_t(kWhiteFont);
    MenuPointerX = kMenuPageWidth / 2;
    MenuPointerY = kMenuPageHeight / 2;
    MenuReturnResolution = -1;
    g_holding = false;
}
