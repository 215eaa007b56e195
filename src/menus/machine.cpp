/*
 * Runs the menu screen on top of the platform's graphics, mouse and keyboard calls. InitSetOfMenus
 * opens a graphics mode and allocates a back buffer in that mode's pixel format; the Do...
 * functions take menu units, multiply them by MenuScale and paint, while MarkChanged notes which
 * rectangles differ from the screen. PresentMenuScreen then brings the back buffer to the screen,
 * by a wipe when nothing is shown yet and by the noted rectangles after that. The pointer is
 * painted into the same back buffer, so a frame runs HidePointer, drawing, UpdatePointer. Much of
 * the code returns at once while the display is down, which lets callers draw without asking
 * first.
 */
#include "menus/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/numbers.h"
#include "database/texts.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/tbmenu.h"
#include "platform/timerint.h"
#include "platform/winlib.h"

namespace {

constexpr const char kMachine[] = "menus\\machine";
constexpr int32_t kMenuWidth = 640;
constexpr int32_t kMenuHeight = 480;
// Wipe steps two rows at a time, so 16 means eight pairs of rows between waits. At a height of 480
// that makes 30 waits, at r = 0, 16 .. 464.
constexpr int kWipeWaitRows = 16;

// What the display needs between calls. pointerSave holds the pixels that lay under the pointer
// and sprite says where they belong; an empty sprite means there is nothing to put back. buttons
// and typedKey keep the last input until somebody asks for it.
struct DisplayState {
    bool up = false;
    int32_t width = 0;
    int32_t height = 0;
    int16_t pollIndex = -1;
    uint8_t* pointerSave = nullptr;
    ChangedRect sprite = {0, 0, 0, 0};
    int32_t buttons = 0;
    int16_t typedKey = 0;
    std::function<void(const DrawTraceEntry&)> trace;
};

DisplayState g_display;

// Rows follow each other without padding, in the back buffer, the saved background and the loaded
// pictures alike.
size_t RowBytes() {
    return size_t(g_display.width) * size_t(MenuBytesPerPixel);
}

uint8_t* BufferAt(uint8_t* buffer, int32_t x, int32_t y) {
    return buffer + size_t(y) * RowBytes() + size_t(x) * size_t(MenuBytesPerPixel);
}

// An empty rectangle counts as outside, which is how the zeroed sprite is turned away. The sums
// are made in 64 bits so that a huge x + w cannot wrap round to a small number. At a width of 640,
// x 600 with w 40 is accepted and w 41 is not.
bool WhollyInside(int32_t x, int32_t y, int32_t w, int32_t h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t(x) + w <= g_display.width &&
           int64_t(y) + h <= g_display.height;
}

// Hands the hook the font and colours in force at this moment along with the shape, so callers
// must trace before they change either. Places are in menu units, after alignment.
void Trace(DrawKind kind, int16_t x, int16_t y, int16_t w, int16_t h, const char* text = "",
           int16_t number = 0, int16_t sourceX = 0, int16_t sourceY = 0) {
    if (!g_display.trace) return;
    g_display.trace({kind, CurrentFont, TextColour, DrawColour, x, y, w, h, text, number, sourceX, sourceY});
}

// Prefers 16, then 24, then 32 bits per pixel, and falls back on 8 bits when none is found or high
// colour is disabled. It also sets MenuPaletteMode, which InitSetOfMenus reads straight afterwards
// to choose its buffers' format.
int16_t ChooseMode() {
    if (DisableHiColour == 0) {
        for (int kind : {GFX_KIND_16BIT, GFX_KIND_24BIT, GFX_KIND_32BIT}) {
            const int16_t mode = FindGraphicMode(kMenuWidth, kMenuHeight, kind);
            if (mode >= 0) {
                MenuPaletteMode = 0;
                return mode;
            }
        }
    }
    const int16_t mode = FindGraphicMode(kMenuWidth, kMenuHeight, GFX_KIND_8BIT);
    if (mode < 0) {
        const char text[] =
            "Error: InitSetOfMenus(): Your video card does not support a suitable graphics mode\n";
        std::fputs(text, stdout);
        std::fflush(stdout);
        EchoOnStandardError(text);
        HostExit(1);
    }
    MenuPaletteMode = 1;
    return mode;
}

// The wipe's rows: r from the top and its mirror from the bottom, a tick wait every 16 rows.
template <typename DrawRow> void Wipe(DrawRow drawRow) {
    // With an even height, r takes the even rows downwards and the mirror the odd rows upwards, so
    // every row is drawn once: at 480 the pairs are 0 and 479, 2 and 477, up to 478 and 1.
    for (int32_t r = 0; r < g_display.height; r += 2) {
        drawRow(r);
        drawRow(g_display.height - 1 - r);
        if (r % kWipeWaitRows == 0) WaitTick();
    }
    Poll();
}

// Bevel shades: a component as a percentage, moved by 20, and back.
uint16_t Bevel(uint16_t colour, int delta) {
    // Works on RGB565. Red 16 becomes 16 * 101 / 32 = 50 percent; plus 20 gives 70, which goes
    // back to 70 * 32 / 101 = 22, and minus 20 gives 30, which goes back to 9. The clamp to 100
    // keeps the result within its bits, since 100 gives 31 for red and blue and 63 for green.
    const int red = ((colour >> 11) & 31) * 101 / 32, green = ((colour >> 5) & 63) * 101 / 64,
              blue = (colour & 31) * 101 / 32;
    auto move = [delta](int p) { return std::clamp(p + delta, 0, 100); };
    return uint16_t(((move(red) * 32 / 101) << 11) | ((move(green) * 64 / 101) << 5) |
                    (move(blue) * 32 / 101));
}

// The alignment applies to the whole icon, and the part then lands where it would lie in the
// whole. A part that is empty or reaches beyond the icon draws nothing.
void IconPart(int16_t x, int16_t y, int16_t icon, uint16_t align, int16_t sx, int16_t sy, int16_t sw,
              int16_t sh) {
    int16_t w = 0, h = 0;
    GetIconSize(icon, &w, &h);
    AlignCoords(&x, &y, w, h, align);
    if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > w || sy + sh > h) return;
    const uint8_t* source =
        GetIconAddress(icon) + (size_t(sy) * size_t(w) + size_t(sx)) * size_t(MenuBytesPerPixel);
    // The last argument is the number of source pixels to skip after each row, because the part's
    // rows lie a whole icon width apart.
    DrawIconPixels((x + sx) * MenuScale, (y + sy) * MenuScale, sw, sh, source, w - sw);
}

} // namespace

int16_t MenuPaletteMode = 0;
int32_t MenuBytesPerPixel = 0;
ColourFormat MenuScreenFormat = {};
// The key colour 0xF81F turned into the screen's format. InitSetOfMenus sets it only outside
// palette mode.
uint32_t MenuKeyColour = 0;
uint8_t* MenuBackBuffer = nullptr;
uint8_t* MenuSavedBackground = nullptr;
// The rectangles to present, in screen pixels. A MenuChangeCount equal to the list's size stands
// for the whole screen, whatever the entries hold.
std::array<ChangedRect, kMenuChangeListSize> MenuChangeList{};
int32_t MenuChangeCount = 0;
// 0 makes the next PresentMenuScreen wipe the picture in; 1 makes it send only the changes.
int16_t MenuScreenShown = 0;
// A null picture makes DoBackground load the file of that name; afterwards it holds the pixels in
// the screen's own format. The entry with a null name closes the table.
std::array<BackgroundEntry, kBackgroundCount + 1> BackgroundTable = {{
    {"blank", nullptr},    {"tbo5", nullptr},     {"iso", nullptr},     {"newmenu", nullptr},
    {"predict", nullptr},  {"globe", nullptr},    {"europe", nullptr},  {"matchday", nullptr},
    {"matchlig", nullptr}, {"Predictl", nullptr}, {"title", nullptr},   {"Stadback", nullptr},
    {"mchstat1", nullptr}, {"anorak3", nullptr},  {"teamsht", nullptr}, {"new2", nullptr},
    {"begin", nullptr},    {"bumhole", nullptr},  {"MchDayI", nullptr}, {nullptr, nullptr},
}};

// ---- Display ----

bool MenuDisplayUp() {
    return g_display.up;
}

int32_t MenuScreenWidth() {
    return g_display.width;
}

int32_t MenuScreenHeight() {
    return g_display.height;
}

// The order matters: the mode decides the screen size and pixel format, these decide the size of
// the buffers, and up is set only once the buffers exist, because it is what lets the drawing
// functions touch them.
void InitSetOfMenus() {
    InitIconLists();
    SetGraphicMode(ChooseMode(), 0);
    g_display.width = GfxScreenWidth();
    g_display.height = GfxScreenHeight();
    // Centred by hand at 8 pixels a character: ten letters on a width of 640 start at (640 - 80) /
    // 2 = 280.
    const char* loading = GetText(kTextLoading);
    DrawText8x8((g_display.width - 8 * int32_t(std::strlen(loading))) / 2, (g_display.height - 8) / 2,
                loading);
    // 768 bytes are 256 colours of three components. In palette mode a pixel is one byte, an index
    // into this colour cube.
    if (MenuPaletteMode) {
        uint8_t* palette = nullptr;
        AllocMem(&palette, 768, MemType::ManualFree);
        MakeCubePalette(palette);
        SetPalette(palette);
        FreeMem(&palette);
        MenuScreenFormat = ColourFormat{};
        MenuBytesPerPixel = 1;
    } else {
        MenuScreenFormat = GfxScreenFormat();
        MenuBytesPerPixel = int32_t(MenuScreenFormat.bytesPerPixel);
        MenuKeyColour = ColConvertPixel(0xF81F, ColFormatRGB565, MenuScreenFormat);
    }
    // One buffer serves both pointers, so it takes the larger width and the larger height: 16 x 24
    // and 32 x 16 would need 32 x 24.
    int16_t pw = 0, ph = 0, bw = 0, bh = 0;
    GetIconSize(kPointerIcon, &pw, &ph);
    GetIconSize(kBusyIcon, &bw, &bh);
    AllocMem(&g_display.pointerSave,
             uint32_t(std::max(pw, bw)) * uint32_t(std::max(ph, bh)) * uint32_t(MenuBytesPerPixel),
             MemType::ManualFree);
    const uint32_t screenBytes = uint32_t(RowBytes()) * uint32_t(g_display.height);
    AllocMem(&MenuBackBuffer, screenBytes, MemType::ManualFree);
    AllocMem(&MenuSavedBackground, screenBytes, MemType::ManualFree);
    std::memset(MenuBackBuffer, 0, screenBytes);
    std::memset(MenuSavedBackground, 0, screenBytes);
    MenuChangeCount = 0;
    MenuScreenShown = 0;
    g_display.sprite = {0, 0, 0, 0};
    ResetMouseDriver();
    PointerX = int16_t(g_display.width / 2);
    PointerY = int16_t(g_display.height / 2);
    g_display.up = true;
    for (int16_t f = 0; f < kMenuFonts; ++f) LoadFont(f);
    for (int16_t s = 0; s < kScreenSections; ++s) ResetScreenSection(s);
    TB_Init(kFrontEndEnvironment);
    g_display.pollIndex = AddPollFunction(BusyPointerPoll, kBusyPollRate, 1);
}

// A second call does nothing. The busy-pointer poll is removed before the buffers go, since the
// closing wipe itself polls. up stays true until the end because WipeToBlack would otherwise
// return without drawing.
void UninitSetOfMenus() {
    if (!g_display.up) return;
    TB_Uninit();
    RemovePollFunction(g_display.pollIndex);
    g_display.pollIndex = -1;
    if (MenuScreenShown == 1) {
        WipeToBlack();
        MenuScreenShown = 0;
    }
    FreeMem(&MenuBackBuffer);
    FreeMem(&MenuSavedBackground);
    RestoreGraphicMode();
    FreeMem(&g_display.pointerSave);
    for (int16_t s = 0; s < kScreenSections; ++s) ResetScreenSection(s);
    CompactMemory();
    g_display.up = false;
    g_display.width = g_display.height = 0;
    g_display.sprite = {0, 0, 0, 0};
}

// Leaves the graphics mode before Abort is called.
void QuickTermination() {
    UninitSetOfMenus();
    Abort(kMachine, 1187, "Quick termination");
}

// A whole-screen change fills the count at once, and so does the entry that takes the last free
// place; from then on further rectangles need no record. Only entries with the same corner are
// compared: with 50 x 20 listed at (10, 10), 40 x 20 at (10, 10) is dropped, but 5 x 5 at (12, 12)
// gets its own entry.
void MarkChanged(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (x == 0 && y == 0 && w == g_display.width && h == g_display.height) {
        MenuChangeCount = kMenuChangeListSize;
        return;
    }
    if (MenuChangeCount >= kMenuChangeListSize) return;
    for (int32_t i = 0; i < MenuChangeCount; ++i) {
        const ChangedRect& r = MenuChangeList[size_t(i)];
        if (r.x == x && r.y == y && r.width >= w && r.height >= h) return;
    }
    MenuChangeList[size_t(MenuChangeCount++)] = {x, y, w, h};
}

// Packs the rows tightly, so the buffer needs w * h * MenuBytesPerPixel bytes. A rectangle partly
// off the screen is not clipped: nothing is copied and the buffer keeps its old contents.
void SaveScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* buffer) {
    if (!WhollyInside(x, y, w, h)) return;
    const size_t row = size_t(w) * size_t(MenuBytesPerPixel);
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(buffer + size_t(r) * row, BufferAt(MenuBackBuffer, x, y + r), row);
}

// The counterpart of SaveScreenRect. It must be given the same width and height, since the buffer
// does not record them. The place is marked as changed so that the next presentation shows it.
void RestoreScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* buffer) {
    if (!WhollyInside(x, y, w, h)) return;
    const size_t row = size_t(w) * size_t(MenuBytesPerPixel);
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(BufferAt(MenuBackBuffer, x, y + r), buffer + size_t(r) * row, row);
    MarkChanged(x, y, w, h);
}

void PresentChangedRects() {
    if (!g_display.up) return;
    // When the window has been brought back, the screen's contents cannot be relied on, so the
    // whole back buffer is sent and not just the changes.
    if (MenuChangeCount >= kMenuChangeListSize || WinWasReactivated()) {
        DrawGraphic(0, 0, g_display.width, g_display.height, MenuBackBuffer);
    } else {
        for (int32_t i = 0; i < MenuChangeCount; ++i) {
            const ChangedRect& r = MenuChangeList[size_t(i)];
            // The last argument is the bytes to skip between rows: a rectangle 100 wide on a 640
            // screen at 2 bytes a pixel skips 540 * 2 = 1080.
            DrawGraphicPart(r.x, r.y, r.width, r.height, BufferAt(MenuBackBuffer, r.x, r.y),
                            (g_display.width - r.width) * MenuBytesPerPixel);
        }
    }
    MenuChangeCount = 0;
}

// The whole back buffer is shown by the end, so the noted changes are dropped and later calls of
// PresentMenuScreen send only what is new.
void PresentWithWipe() {
    if (!g_display.up) return;
    // The back buffer may move while the wipe polls: its place is taken afresh for every row.
    Wipe([](int32_t r) { DrawGraphic(0, r, g_display.width, 1, BufferAt(MenuBackBuffer, 0, r)); });
    MenuChangeCount = 0;
    MenuScreenShown = 1;
}

void PresentMenuScreen() {
    if (MenuScreenShown == 0)
        PresentWithWipe();
    else
        PresentChangedRects();
}

// Blackens the screen but leaves the back buffer and MenuScreenShown alone; the callers here set
// MenuScreenShown to 0 themselves, so that the next picture is wiped in.
void WipeToBlack() {
    if (!g_display.up) return;
    Wipe([](int32_t r) { FillScreenRect(0, r, g_display.width, 1, 0); });
}

void UpdateMenuScreen() {
    PresentMenuScreen();
}

// Takes the copy from which RestoreBackgroundRect later erases things, so it has to be called
// after the background is painted and before anything that is to be erasable.
void SaveMenuBackground() {
    if (!g_display.up) return;
    std::memcpy(MenuSavedBackground, MenuBackBuffer, RowBytes() * size_t(g_display.height));
}

// Erases a place given in menu units by copying it back from the saved background. A rectangle not
// wholly on the screen is left as it is.
void RestoreBackgroundRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t align) {
    if (!g_display.up) return;
    AlignCoords(&x, &y, w, h, align);
    const int32_t px = x * MenuScale, py = y * MenuScale, pw = w * MenuScale, ph = h * MenuScale;
    if (!WhollyInside(px, py, pw, ph)) return;
    const size_t row = size_t(pw) * size_t(MenuBytesPerPixel);
    for (int32_t r = 0; r < ph; ++r)
        std::memcpy(BufferAt(MenuBackBuffer, px, py + r), BufferAt(MenuSavedBackground, px, py + r), row);
    MarkChanged(px, py, pw, ph);
}

// Wipes out the old screen, loads and converts the picture on first use, and copies it to the back
// buffer. The new picture appears at the next PresentMenuScreen. The saved background is not
// renewed here; that takes SaveMenuBackground.
void DoBackground(int16_t n) {
    if (!g_display.up) return;
    if (n < 0 || n >= kBackgroundCount) FatalError("Error: DoBackground(): Bad background number: %d\n", n);
    if (MenuScreenShown == 1) {
        WipeToBlack();
        MenuScreenShown = 0;
    }
    BackgroundEntry& entry = BackgroundTable[size_t(n)];
    const uint32_t pixels = uint32_t(g_display.width) * uint32_t(g_display.height);
    if (entry.picture == nullptr) {
        const std::string name = MakeFilename("menugfx", entry.name, "bck");
        const uint32_t size = LoadPakFile(name.c_str(), &entry.picture, MemType::AutoFree);
        // The file holds two bytes a pixel and must match the screen exactly: 640 x 480 needs
        // 614400 bytes.
        if (size != pixels * 2) {
            const std::string text = "Error: DoBackground(): background '" + name + "' was wrong size\n";
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
            EchoOnStandardError(text.c_str());
            HostExit(1);
        }
        // The picture is converted once and kept that way. In palette mode two bytes become one in
        // place, and the unused half of the block is then given back.
        if (MenuPaletteMode) {
            RGB565ToCubeBlock(entry.picture, pixels);
            ResizeMemory(&entry.picture, pixels);
        } else {
            ColConvMemory(&entry.picture, pixels, 0, ColFormatRGB565, MenuScreenFormat);
        }
    } else {
        // Stamps a picture already in memory with the present tick, so that it counts as recently
        // used.
        SetMemAccTime(&entry.picture, TickCount);
    }
    RestoreScreenRect(0, 0, g_display.width, g_display.height, entry.picture);
    Trace(DrawKind::Background, 0, 0, int16_t(g_display.width), int16_t(g_display.height), "", n);
}

// ---- Pointer and input ----

int16_t PointerX = 320;
int16_t PointerY = 240;

// Sums in 32 bits before limiting, so a large movement cannot wrap. On 640 x 480 the place is held
// to 0 .. 634 and 0 .. 474, which keeps six pixels of the pointer in view at the right and bottom
// edges.
void MovePointer(int16_t dx, int16_t dy) {
    int32_t x = int32_t(PointerX) + dx, y = int32_t(PointerY) + dy;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x >= g_display.width - 5) x = g_display.width - 6;
    if (y >= g_display.height - 5) y = g_display.height - 6;
    PointerX = int16_t(x);
    PointerY = int16_t(y);
}

// Each call takes the mouse's movement and adds it to the place, so reading also moves the
// pointer. PointerX and PointerY stay in screen pixels while the results are in menu units. A null
// argument is skipped.
void ReadPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    int16_t dx = 0, dy = 0;
    uint16_t bits = 0;
    ReadMouseDriver(&dx, &dy, &bits);
    MovePointer(dx, dy);
    g_display.buttons = bits;
    if (x) *x = int16_t(PointerX / MenuScale);
    if (y) *y = int16_t(PointerY / MenuScale);
    if (buttons) *buttons = bits;
}

// Saves what lies under the pointer, paints the pointer and presents. HidePointer must come before
// the next call, or the saved pixels would contain the pointer itself.
void UpdatePointer() {
    if (!g_display.up) return;
    const bool busy = BusyPointerDepth > 0 && BusySuspendCount == 0;
    const int16_t icon = busy ? int16_t(kBusyIcon + BusyFrame) : kPointerIcon;
    int16_t w = 0, h = 0;
    GetIconSize(icon, &w, &h);
    // The busy pointer is drawn 12 pixels up and left of the place. With PointerX 5 it starts at
    // -7: leftClip becomes 7, x becomes 0, and a 24-wide icon keeps 17 columns.
    int32_t x = busy ? PointerX - 12 : PointerX, y = busy ? PointerY - 12 : PointerY;
    int32_t width = w, height = h, leftClip = 0, topClip = 0;
    if (x < 0) {
        leftClip = -x;
        x = 0;
        width -= leftClip;
    }
    if (y < 0) {
        topClip = -y;
        y = 0;
        height -= topClip;
    }
    if (x + width >= g_display.width) width = g_display.width - x;
    if (y + height >= g_display.height) height = g_display.height - y;
    SaveScreenRect(x, y, width, height, g_display.pointerSave);
    g_display.sprite = {x, y, width, height};
    // Takes the clip off again because IconPart adds the part's offset to the icon's corner: -7 +
    // 7 lands on column 0.
    IconPart(int16_t(x - leftClip), int16_t(y - topClip), icon, kAlignLeftTop, int16_t(leftClip),
             int16_t(topClip), int16_t(width), int16_t(height));
    PresentChangedRects();
    if (KeyHit(kScrollLockKey)) SaveScreenGrab();
}

// Puts back the saved pixels in the back buffer and marks them; the screen loses the pointer at
// the next presentation. When no pointer is painted the empty sprite is refused by
// RestoreScreenRect.
void HidePointer() {
    if (!g_display.up) return;
    const ChangedRect s = g_display.sprite;
    // Once only: a second restore would wipe out what was drawn since.
    g_display.sprite = {0, 0, 0, 0};
    RestoreScreenRect(s.x, s.y, s.width, s.height, g_display.pointerSave);
}

void WaitTick() {
    // Inside Poll nothing could move a hand-driven timer on.
    if (PollIsBusy()) return;
    // Tests for a different tick and not a later one, so the counter may wrap round. The second
    // test keeps it from sleeping when Poll has already moved the tick on, and the closing Poll
    // lets the polled functions run on the new tick.
    const uint32_t start = TickCount;
    while (TickCount == start) {
        Poll();
        if (TickCount == start) SleepUntilMessageOrTick();
    }
    Poll();
}

int32_t GetPointerButtons() {
    return g_display.buttons;
}

// Holds a single key, and a newer one replaces it. The cast through uint8_t keeps codes above 127
// positive: 0xE9 is stored as 233, not -23.
void PollTypedKey() {
    if (KeyAsciiAvailable()) g_display.typedKey = int16_t(uint8_t(KeyAsciiRead()));
}

// Reading empties the store, so one key press is reported once; 0 means no key.
int16_t GetTypedKey() {
    const int16_t c = g_display.typedKey;
    g_display.typedKey = 0;
    return c;
}

// Character 7 is the ASCII bell; the flush sends it without waiting for a line end.
void RingBell() {
    std::fputc(7, stdout);
    std::fflush(stdout);
}

int16_t QuickExitRequested() {
    return 0;
}

int16_t ReadMenuKey() {
    return 0;
}

// ---- Drawing ----

const std::array<uint16_t, kTextColours> TextColourTable = {0xFFFF, 0xFFEF, 0x0000, 0x001F, 0xF800, 0xF81F,
                                                            0x07E0, 0x07FF, 0xFFE0, 0x9CD3, 0x4A69, 0xCFF9,
                                                            0xCE5F, 0xFE59, 0xFF39, 0xFB2C};
int16_t TextColour = 0;
uint16_t DrawColour = 0;
int32_t ButtonStyle = 0;
int16_t CurrentFont = 0;
int16_t DefaultListCount = 0;

// Other kinds are ignored. A button style is stored unchecked, and DoButton aborts on anything but
// 0 and 1.
void SetDrawAttribute(int16_t kind, int32_t value) {
    switch (kind) {
        case 1: TextColour = int16_t(value); break;
        case 2: DrawColour = uint16_t(value); break;
        case 3: NumberType = value; break;
        case 4: ButtonStyle = value; break;
        default: break;
    }
}

void SetFont(int16_t n) {
    CurrentFont = n;
}

// Also drops pending keys. ButtonStyle and NumberType keep their values, so a screen that depends
// on them has to set them itself.
void ResetDrawState() {
    ClearKeyboard();
    CurrentFont = 0;
    TextColour = 0;
    DrawColour = 0xF81F;
}

// Bits 0 and 1 of align rule x, bits 2 and 3 rule y: 2 centres, 3 puts the right or bottom edge on
// the point, and 0 and 1 leave it. Align 14 is 2 across and 3 down, so a 40 x 10 shape at (100,
// 50) moves to (80, 40).
void AlignCoords(int16_t* x, int16_t* y, int16_t w, int16_t h, uint16_t align) {
    switch (align & 3) {
        case 2: *x = int16_t(*x - w / 2); break;
        case 3: *x = int16_t(*x - w); break;
        default: break;
    }
    switch ((align >> 2) & 3) {
        case 2: *y = int16_t(*y - h / 2); break;
        case 3: *y = int16_t(*y - h); break;
        default: break;
    }
}

void DoFilledBox(int16_t x, int16_t y, int16_t w, int16_t h) {
    if (!g_display.up) return;
    FillBox(x * MenuScale, y * MenuScale, w * MenuScale, h * MenuScale, DrawColour);
    Trace(DrawKind::FilledBox, x, y, w, h);
}

// percent has to lie in 0 .. 100, as the result must fit a byte: 50 gives 127 and 100 gives 255.
void DoShadedBox(int16_t x, int16_t y, int16_t w, int16_t h, int16_t percent) {
    if (!g_display.up) return;
    ShadeRect(x * MenuScale, y * MenuScale, w * MenuScale, h * MenuScale, DrawColour,
              uint8_t(percent * 255 / 100));
    Trace(DrawKind::ShadedBox, x, y, w, h, "", percent);
}

// In palette mode the run is drawn pixel by pixel, so it looks the same as that many single-pixel
// boxes. The hook still gets one entry for the whole run.
void DoShadedPixelRun(int16_t x, int16_t y, int16_t w, int16_t percent) {
    if (!g_display.up || w <= 0) return;
    const uint8_t alpha = uint8_t(percent * 255 / 100);
    // The palette's dither follows the box's own corner: a 1 x 1 box always takes its first entry.
    if (MenuPaletteMode) {
        for (int16_t k = 0; k < w; ++k)
            ShadeRect((x + k) * MenuScale, y * MenuScale, MenuScale, MenuScale, DrawColour, alpha);
    } else {
        ShadeRect(x * MenuScale, y * MenuScale, w * MenuScale, MenuScale, DrawColour, alpha);
    }
    Trace(DrawKind::ShadedBox, x, y, w, 1, "", percent);
}

// The right and bottom lines lie at x + w and y + h, just beyond a filled box of the same size: x
// 10 with w 20 has its sides in columns 10 and 30 at a scale of 1.
void DoBox(int16_t x, int16_t y, int16_t w, int16_t h) {
    if (!g_display.up) return;
    const int32_t px = x * MenuScale, py = y * MenuScale, pw = w * MenuScale, ph = h * MenuScale;
    DrawLine(px, py, px + pw, py, DrawColour);
    DrawLine(px, py + ph, px + pw, py + ph, DrawColour);
    DrawLine(px, py, px, py + ph, DrawColour);
    DrawLine(px + pw, py, px + pw, py + ph, DrawColour);
    Trace(DrawKind::Box, x, y, w, h);
}

// dx and dy are distances from the start, not the end point.
void DoLine(int16_t x, int16_t y, int16_t dx, int16_t dy) {
    if (!g_display.up) return;
    DrawLine(x * MenuScale, y * MenuScale, (x + dx) * MenuScale, (y + dy) * MenuScale, DrawColour);
    Trace(DrawKind::Line, x, y, dx, dy);
}

void DoPixel(int16_t x, int16_t y) {
    if (!g_display.up) return;
    PutPixel(x * MenuScale, y * MenuScale, DrawColour);
    Trace(DrawKind::Pixel, x, y, 1, 1);
}

// Style 0 paints a solid face with light and dark edges, where later strips cover the corners of
// earlier ones. Style 1 shades what is already there, so its five areas are laid out without
// overlap; a pixel covered twice would come out with a doubled shade.
void DoButton(int16_t x, int16_t y, int16_t w, int16_t h) {
    if (!g_display.up) return;
    const int32_t px = x * MenuScale, py = y * MenuScale, pw = w * MenuScale, ph = h * MenuScale;
    if (ButtonStyle == 0) {
        const uint16_t light = Bevel(DrawColour, 20), dark = Bevel(DrawColour, -20);
        FillBox(px, py, 2, ph, light);
        FillBox(px, py + ph - 2, pw, 2, dark);
        FillBox(px + pw - 2, py, 2, ph, dark);
        FillBox(px, py, pw, 2, light);
        FillBox(px + 2, py + 2, pw - 4, ph - 4, DrawColour);
    } else if (ButtonStyle == 1) {
        ShadeRect(px + 2, py, pw - 2, 2, DrawColour, 63);
        ShadeRect(px, py, 2, ph - 2, DrawColour, 63);
        ShadeRect(px, py + ph - 2, pw - 2, 2, DrawColour, 191);
        ShadeRect(px + pw - 2, py + 2, 2, ph - 2, DrawColour, 191);
        ShadeRect(px + 2, py + 2, pw - 4, ph - 4, DrawColour, 127);
    } else {
        Abort(kMachine, 563, "DoButton(): unknown button type");
    }
    Trace(DrawKind::Button, x, y, w, h, "", int16_t(ButtonStyle));
}

// The size is measured in the current font before aligning, so the font must be set first. The
// other text functions draw through this one.
void DoTextAddr(int16_t x, int16_t y, const char* text, uint16_t align) {
    if (!g_display.up) return;
    int16_t w = 0, h = 0;
    GetTextSize(text, &w, &h);
    AlignCoords(&x, &y, w, h, align);
    DrawString(text, x * MenuScale, y * MenuScale);
    Trace(DrawKind::Text, x, y, w, h, text);
}

void DoTextId(int16_t x, int16_t y, int16_t textId, uint16_t align) {
    DoTextAddr(x, y, GetText(textId), align);
}

void DoTextNo(int16_t x, int16_t y, int32_t number, uint16_t align) {
    DoTextAddr(x, y, Number2Str(number), align);
}

void DoChar(int16_t x, int16_t y, uint8_t c, uint16_t align) {
    const char text[2] = {char(c), '\0'};
    DoTextAddr(x, y, text, align);
}

// Splits the text in place into lines no wider than width, fills lines with pointers into it and
// returns their count. The text must end in two zeros within size: after the last line s steps
// over the first and stops at the second. Text beyond maxLines is dropped, and empty text gives 0.
int16_t XDoTextAddr(char* text, char** lines, int16_t width, size_t size, int maxLines) {
    char* end = text + std::strlen(text); // the first of the two closing zeros
    char* s = text;
    int16_t n = 0;
    auto fits = [width](const char* line) { return GetTextSize(line, nullptr, nullptr) <= width; };
    while (*s != '\0' && n < maxLines) {
        lines[n] = s;
        char* lineEnd = s + std::strlen(s);
        if (char* newline = static_cast<char*>(std::memchr(s, '\n', size_t(lineEnd - s)))) {
            *newline = '\0';
            lineEnd = newline;
        }
        ++n;
        if (fits(s)) {
            s = lineEnd + 1;
            continue;
        }
        // The last space that leaves a line short enough.
        char* after = nullptr;
        // Goes backwards, ending the line at each space in turn and putting the space back when it
        // is still too wide. With room for "one two", "one two three" is cut at index 7 and goes
        // on at "three".
        for (size_t k = size_t(lineEnd - s); k-- > 0 && after == nullptr;) {
            if (s[k] != ' ') continue;
            s[k] = '\0';
            if (fits(s))
                after = s + k + 1;
            else
                s[k] = ' ';
        }
        if (after != nullptr) {
            s = after;
            continue;
        }
        // A word wider than the box (names and news are data): broken after the last character
        // that fits, at least one.
        const size_t length = size_t(lineEnd - s);
        // At least one character is taken even if it is too wide, as otherwise the loop would
        // never move on.
        size_t keep = 1;
        for (size_t k = length - 1; k > 1; --k) {
            const char held = s[k];
            s[k] = '\0';
            const bool ok = fits(s);
            s[k] = held;
            if (ok) {
                keep = k;
                break;
            }
        }
        if (keep >= length) {
            s = lineEnd + 1;
            continue;
        }
        // Breaking inside a word needs one more zero in the block. When there is no room for it,
        // the line is cut here and the rest of the text is lost.
        const size_t used = size_t(end - text) + 2;
        if (used + 1 > size) {
            s[keep] = '\0';
            return n;
        }
        // Moves the tail with its two closing zeros one byte along: "abcdef" broken after 4
        // becomes "abcd", a zero and "ef". end moves with it, so the next check of the room counts
        // the added byte.
        std::memmove(s + keep + 1, s + keep, size_t(end + 2 - (s + keep)));
        s[keep] = '\0';
        ++end;
        s += keep + 1;
    }
    return n;
}

void DoWrappedTextAddr(int16_t x, int16_t y, const char* text, uint16_t align, int16_t width,
                       int16_t height) {
    if (!g_display.up) return;
    const size_t length = std::strlen(text);
    // Room for the two closing zeros and a byte for every word that has to be broken.
    const size_t size = 2 * length + 2;
    char* work = nullptr;
    // The block must not move, because lines points into it until the last line is drawn.
    AllocMem(&work, uint32_t(size), MemType::ManualNoMove);
    std::memcpy(work, text, length);
    std::memset(work + length, 0, size - length);
    char* lines[kMaxWrappedLines + 1];
    const int16_t n = XDoTextAddr(work, lines, width, size);
    int16_t lineHeight = 0;
    GetCharSize(' ', nullptr, &lineHeight);
    // Finds the point for the first line; DoTextAddr then aligns each line on its own point. Three
    // lines of 10 centred in a height of 100 sit at 40, 50 and 60; aligned to the bottom they end
    // at 80, 90 and 100.
    int32_t ax = x, ay = y;
    if ((align & 3) == 2) ax = x + width / 2;
    if ((align & 3) == 3) ax = x + width;
    if (((align >> 2) & 3) == 2) ay = y + height / 2 - (n - 1) * lineHeight / 2;
    if (((align >> 2) & 3) == 3) ay = y + height - (n - 1) * lineHeight;
    for (int16_t i = 0; i < n; ++i) DoTextAddr(int16_t(ax), int16_t(ay + i * lineHeight), lines[i], align);
    FreeMem(&work);
}

// Measures in the current font and returns the width in menu units, rounded down. Either pointer
// may be null when that figure is not wanted.
int16_t GetTextSize(const char* text, int16_t* w, int16_t* h) {
    int16_t pw = 0, ph = 0;
    MeasureText(text, &pw, &ph);
    if (w) *w = int16_t(pw / MenuScale);
    if (h) *h = int16_t(ph / MenuScale);
    return int16_t(pw / MenuScale);
}

// Writes the longest beginning of the text that ends with a whole word and fits, or failing that
// as many characters as fit, at least one unless the text is empty or size is 1. out must not
// overlap text. The caller's font is put back.
void FitTextToWidth(const char* text, int16_t font, int16_t width, char* out, size_t size) {
    if (size == 0) return;
    const int16_t was = CurrentFont;
    SetFont(font);
    size_t n = 0;
    while (n + 1 < size && text[n] != '\0') ++n;
    const auto fits = [&](size_t k) {
        std::memcpy(out, text, k);
        out[k] = '\0';
        return GetTextSize(out, nullptr, nullptr) <= width;
    };
    size_t k = n;
    // Tries only lengths that end at a space or at the end of the text: "goal kick" is tried at 9,
    // then at 4, giving "goal". If size cut the text short inside a word, that first length is
    // passed over too.
    while (k > 0 && !((text[k] == '\0' || text[k] == ' ') && fits(k))) {
        --k;
        while (k > 0 && text[k] != ' ') --k;
    }
    if (k == 0)
        for (k = n; k > 1 && !fits(k); --k) {
        }
    // Writes the final length once more, since the loop above stops at one character without
    // having tried it.
    fits(k);
    SetFont(was);
}

int16_t GetTextIdSize(int16_t textId, int16_t* w, int16_t* h) {
    return GetTextSize(GetText(textId), w, h);
}

int16_t GetCharSize(uint8_t c, int16_t* w, int16_t* h) {
    const char text[2] = {char(c), '\0'};
    return GetTextSize(text, w, h);
}

int16_t GetNumberTextSize(int16_t* w, int16_t* h) {
    return GetTextSize(LastNumberText(), w, h);
}

int16_t GetIconSizeInUnits(int16_t icon, int16_t* w, int16_t* h) {
    int16_t pw = 0, ph = 0;
    GetIconSize(icon, &pw, &ph);
    if (w) *w = int16_t(pw / MenuScale);
    if (h) *h = int16_t(ph / MenuScale);
    return int16_t(pw / MenuScale);
}

void DoIcon(int16_t x, int16_t y, int16_t icon, uint16_t align) {
    if (!g_display.up) return;
    int16_t w = 0, h = 0;
    GetIconSize(icon, &w, &h);
    AlignCoords(&x, &y, w, h, align);
    DrawIconPixels(x * MenuScale, y * MenuScale, w, h, GetIconAddress(icon), 0);
    Trace(DrawKind::Icon, x, y, w, h, "", icon);
}

void DoIconPart(int16_t x, int16_t y, int16_t icon, uint16_t align, int16_t sx, int16_t sy, int16_t sw,
                int16_t sh) {
    if (!g_display.up) return;
    IconPart(x, y, icon, align, sx, sy, sw, sh);
    int16_t w = 0, h = 0;
    GetIconSize(icon, &w, &h);
    // IconPart aligned its own copies of x and y, so the same step is repeated here to give the
    // hook the place of the part.
    AlignCoords(&x, &y, w, h, align);
    Trace(DrawKind::IconPart, int16_t(x + sx), int16_t(y + sy), sw, sh, "", icon, sx, sy);
}

void SetDefaultListCount(int16_t n) {
    DefaultListCount = n;
}

// An empty function turns the tracing off.
void SetDrawTraceHook(std::function<void(const DrawTraceEntry&)> hook) {
    g_display.trace = std::move(hook);
}

// Paints nothing; it only tells the hook of an area.
void MarkTextArea(int16_t x, int16_t y, int16_t w, int16_t h) {
    if (!g_display.up) return;
    Trace(DrawKind::Area, x, y, w, h);
}
