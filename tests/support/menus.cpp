/*
 * Writes a small set of menu graphics whose pixels follow from formulas, brings the platform and
 * the menu display up over it, and runs menu code under input scripts while recording what is
 * drawn. MenuDisplayTest handles the platform; MenuEngineTest adds hooks that sort the draws into
 * passes and tick draws. Those two hooks and the watchdog capture nothing, so they reach the
 * running test through file-level pointers that SetUp sets and TearDown clears. A ScriptRun takes
 * over the pump hook, so code that wants its own must install it after constructing one.
 */
#include "support/menus.h"

#include <algorithm>
#include <map>

#include "formats/gfx0write.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/screens/mainmenu.h"
#include "platform/bytes.h"
#include "platform/colconv.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "season/seasondrivers.h"
#include "support/arena.h"
#include "support/host.h"

namespace {

struct Size {
    int w, h;
};

// The sizes the tests rely on; every other file is 3 x 2.
const std::map<std::string, Size> kIconSizes = {
    {"bigblock", {440, 200}}, {"mblock", {440, 260}}, {"mouse2", {4, 5}},
    {"hourglas", {24, 24}},   {"eurocon", {5, 4}},    {"reddisc", {6, 6}},
};

std::vector<uint8_t> Bytes(const std::vector<uint16_t>& pixels) {
    std::vector<uint8_t> b(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) PutU16LE(&b[2 * i], pixels[i]);
    return b;
}

// The 256 glyphs lie one after another at 10 x 16 = 160 bytes each, so character 2 fills bytes 320
// to 479.
std::vector<uint8_t> FixtureFont() {
    std::vector<uint8_t> coverage(size_t(kFixtureGlyphWidth) * kFixtureCellHeight * 256, 255);
    for (int c = 0; c < 256; ++c) {
        uint8_t value = 255;
        if (c == 1) value = 127;
        if (c == 2) value = 128;
        if (c == 3) value = 64;
        if (c == ' ' || c == 0) value = 0;
        std::fill_n(coverage.begin() + long(c) * kFixtureGlyphWidth * kFixtureCellHeight,
                    kFixtureGlyphWidth * kFixtureCellHeight, value);
    }
    return MakeGfx0Font(kFixtureGlyphWidth, kFixtureCellHeight, 256, coverage);
}

} // namespace

uint16_t FixtureIconPixel(int frame, int x, int y) {
    if (x == 0 && y == 0) return 0xF81F;
    // Each component is reduced to the width of its field, so none spills into the next. Frame 1
    // at (2, 1) gives 10, 11 and 5, packed as 0x5165.
    return uint16_t(((frame * 7 + 3) % 32) << 11 | ((x * 5 + 1) % 64) << 5 | ((y * 3 + 2) % 32));
}

// The remainder plus 1 keeps every pixel outside the corners within 1 to 191, so 0 marks the
// corners alone. Frame 1 at (1, 0) gives 44 % 191 + 1 = 45.
uint8_t FixtureBallPixel(int frame, int x, int y) {
    const bool corner = (x == 0 || x == kFixtureBallSize - 1) && (y == 0 || y == kFixtureBallSize - 1);
    if (corner) return 0;
    // Own colours, then both ramps.
    return uint8_t((frame * 7 + x * 37 + y * 11) % 191 + 1);
}

uint16_t FixtureBackgroundPixel(int n, int x, int y) {
    // Background 0 is a chequerboard of 40-pixel squares in 0x2945 and 0x3186; the others
    // alternate single columns of 0x4208 and 0x5208.
    return uint16_t(n == 0 ? 0x2945 + ((x / 40 + y / 40) % 2) * 0x0841 : 0x4208 + (x % 2) * 0x1000);
}

std::vector<PakSource> FixtureMenuGraphics(const std::vector<PakSource>& changes) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (int entry = 1; entry < kIconFiles; ++entry) {
        const IconFile& file = IconFileTable[size_t(entry)];
        const auto size = kIconSizes.count(file.name) ? kIconSizes.at(file.name) : Size{3, 2};
        std::vector<uint16_t> pixels;
        for (int f = 0; f < file.frames; ++f)
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x) pixels.push_back(FixtureIconPixel(f, x, y));
        files["menugfx\\" + std::string(file.name) + ".gfx"] =
            MakeGfx0(int16_t(size.w), int16_t(size.h), int16_t(file.frames), Bytes(pixels));
    }
    const std::vector<uint8_t> font = FixtureFont();
    std::vector<uint8_t> widths(256, kFixtureGlyphWidth);
    widths[0] = 0;
    for (const MenuFont& f : MenuFontTable) {
        files["menugfx\\" + std::string(f.name) + ".gfx"] = font;
        files["menugfx\\" + std::string(f.name) + ".wid"] = widths;
    }
    // 0 and 1 for the engine's tests; 10, 15 and 16 behind the front menu, the nation choice and the
    // club screens; 11 behind the in-match menus.
    for (int n : {0, 1, 10, 11, 15, 16}) {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) pixels.push_back(FixtureBackgroundPixel(n, x, y));
        files["menugfx\\" + std::string(BackgroundTable[size_t(n)].name) + ".bck"] = Bytes(pixels);
    }
    std::vector<uint8_t> ball;
    for (int f = 0; f < 20; ++f)
        for (int y = 0; y < kFixtureBallSize; ++y)
            for (int x = 0; x < kFixtureBallSize; ++x) ball.push_back(FixtureBallPixel(f, x, y));
    files["gfxgen\\ball.gfx"] = MakeGfx0Indexed(kFixtureBallSize, kFixtureBallSize, 20, ball);
    std::vector<uint8_t> palette(192);
    for (int i = 0; i < 64; ++i) {
        palette[3 * size_t(i)] = uint8_t(i == 0 ? 63 : i);
        palette[3 * size_t(i) + 1] = uint8_t(i == 0 ? 0 : 63 - i);
        palette[3 * size_t(i) + 2] = uint8_t(i == 0 ? 63 : i / 2);
    }
    files["gfxgen\\ball.pal"] = palette;
    // Merged after the fixture's own files, which would otherwise overwrite a change of the same
    // name.
    for (const PakSource& c : changes) files[c.name] = c.data;
    std::vector<PakSource> out;
    for (auto& [name, data] : files) out.push_back({name, std::move(data)});
    return out;
}

void MenuDisplayTest::SetUp() {
    ResetHostState();
    HostSetDesktopDepth(options_.desktopDepth);
    HostSetDisplayModes(options_.modes);
    WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
    ReleaseArena();
    InitMemory(options_.arenaKb);
    InitMouseDriver();
    GfxInit();
    TickCount = 0;
    InitTimerInterrupt();
    InitPoll();
    InitKeyboardInterrupt();
    if (options_.tickPerPump) HostSetPumpHook([] { HostFireTimer(1); });
    // The drive has to lead to the test's folder before ReplaceGraphics, which writes the pak set
    // there but opens it by its bare name.
    HostSetDrive('C', DRIVE_FIXED, folder.path());
    ReplaceGraphics(options_.changes);
    DisableHiColour = options_.palettised ? 1 : 0;
    ResetBusyPointer();
    ProgressSteps = {kNoProgress, kNoProgress};
    SetDrawAttribute(1, 0);
    SetDrawAttribute(2, 0);
    SetDrawAttribute(3, 0);
    SetDrawAttribute(4, 0);
    SetFont(0);
    if (options_.initMenus) InitSetOfMenus();
}

void MenuDisplayTest::TearDown() {
    SetDrawTraceHook(nullptr);
    HostResetScript();
    // From here each pump moves the timer by one tick, even in a test that ran with tickPerPump
    // off, so time goes on while the menus shut down.
    HostSetPumpHook([] { HostFireTimer(1); });
    UninitSetOfMenus();
    ResetBusyPointer();
    ClearKeyboardInterrupt();
    UninitPoll();
    ClearTimerInterrupt();
    GfxUninit();
    UninitMouseDriver();
    PakFileUninit();
    ReleaseArena();
    WinUninit();
    ResetHostState();
    DisableHiColour = 0;
}

// Rows follow each other without padding: the offset is y times the screen width plus x, times the
// bytes per pixel. The caller must keep x and y within the screen, as nothing is checked here.
uint32_t MenuDisplayTest::Raw(int x, int y) const {
    const uint8_t* p =
        MenuBackBuffer + (size_t(y) * size_t(MenuScreenWidth()) + size_t(x)) * size_t(MenuBytesPerPixel);
    return MenuPaletteMode ? p[0] : ColConvertRead(p, MenuScreenFormat);
}

uint16_t MenuDisplayTest::Pixel(int x, int y) const {
    const uint32_t v = Raw(x, y);
    return MenuPaletteMode ? uint16_t(v) : uint16_t(ColConvertPixel(v, MenuScreenFormat, ColFormatRGB565));
}

uint32_t MenuDisplayTest::Screen(uint16_t colour) const {
    return MenuPaletteMode ? RGB565ToCubeIndex(colour)
                           : ColConvertPixel(colour, ColFormatRGB565, MenuScreenFormat);
}

void MenuDisplayTest::Clear(uint16_t colour) {
    const uint32_t value = Screen(colour);
    for (int y = 0; y < MenuScreenHeight(); ++y)
        for (int x = 0; x < MenuScreenWidth(); ++x) {
            uint8_t* p = MenuBackBuffer +
                         (size_t(y) * size_t(MenuScreenWidth()) + size_t(x)) * size_t(MenuBytesPerPixel);
            // Stores the low byte first: at two bytes a pixel, 0x1234 becomes 0x34, 0x12.
            for (int32_t i = 0; i < MenuBytesPerPixel; ++i) p[i] = uint8_t(value >> (8 * i));
        }
    MenuChangeCount = 0;
}

// The loaded assets and the open pak set go first, because the new set is written under the same
// name. ASSERT_TRUE leaves only this function, so after a failed write no pak set is opened and
// the caller still carries on.
void MenuDisplayTest::ReplaceGraphics(const std::vector<PakSource>& changes) {
    if (IsMemoryInitialised()) FreeMenuAssets();
    if (PakFileStatus() != 0) PakFileUninit();
    std::string error;
    ASSERT_TRUE(WritePakSet(folder / "menus", FixtureMenuGraphics(changes), PAK_STORE_RAW, &error)) << error;
    PakFileInit();
    PakAddFile("menus");
    PakFileAddDone();
}

// The output and failure handlers are in place before the script is loaded. The pump hook is
// cleared because from here the script drives the clock, and a tick at every pump would come on
// top of it.
ScriptRun::ScriptRun(const std::string& text, const std::string& shotFolder) {
    HostSetScriptOutput([this](const std::string& line) { output.push_back(line); });
    HostSetScriptFailureHandler([this](int code, const std::string& message) {
        failure = code;
        failureText = message;
    });
    HostSetScriptShotFolder(shotFolder);
    std::string error;
    EXPECT_TRUE(HostLoadScript(text, "test", &error)) << error;
    HostSetPumpHook(nullptr);
    InstallFrontEnd();
    AttachInputScript();
}

// The handlers capture this, so they are removed before the strings and the vector they write to
// are destroyed. The pump hook becomes the one-tick timer, whatever it was before the script.
ScriptRun::~ScriptRun() {
    HostResetScript();
    HostSetScriptOutput(nullptr);
    HostSetScriptFailureHandler(nullptr);
    HostSetScriptShotFolder("");
    HostSetPumpHook([] { HostFireTimer(1); });
}

// ---- The menu engine on the fixture's display ----

namespace {

std::vector<DrawTraceEntry> g_draws;     // since the last mark
std::vector<DrawTraceEntry> g_tickDraws; // before it
std::vector<RecordedPass>* g_passes = nullptr;
int g_watchdogTicks = 0;
bool* g_watchdogFired = nullptr;

// The first 3999 calls only count. The 4000th, and each one after it until the count is reset,
// raises the test's flag and asks the menu loop to leave.
void Watchdog(int16_t, int16_t, int16_t, int16_t, int16_t) {
    if (++g_watchdogTicks < kWatchdogTicks) return;
    if (g_watchdogFired) *g_watchdogFired = true;
    SetMenuLoopResult(kMenuLeave);
}

const MenuAnimationRecord kWatchdogRecord = {1, 1, Watchdog};

} // namespace

const MenuItem kWatchdogItem = {kItemCallbackAnimation, 0, 0, 1, 1, &kWatchdogRecord, nullptr};

// Files what was drawn since the last pass, such as tooltips, under the tick draws. The pass hook
// then finds only the pass's own draws in g_draws. If an init handler draws before calling this,
// those draws are lost to the pass.
void MarkPassStart() {
    g_tickDraws.insert(g_tickDraws.end(), g_draws.begin(), g_draws.end());
    g_draws.clear();
}

void MenuEngineTest::SetUp() {
    MenuDisplayTest::SetUp();
    InitMenuTables();
    g_draws.clear();
    g_tickDraws.clear();
    g_passes = &passes;
    g_watchdogTicks = 0;
    g_watchdogFired = &watchdogFired;
    SetDrawTraceHook([](const DrawTraceEntry& e) { g_draws.push_back(e); });
    // Runs when a pass is reported and takes everything gathered in g_draws into that pass's
    // record.
    SetMenuPassHook([](const MenuPassReport& r) {
        RecordedPass pass{
            r.menuOption, r.mode, r.entry, {r.hotspots.begin(), r.hotspots.end()}, std::move(g_draws)};
        // A moved-from vector has no promised content, so it is emptied explicitly before the next
        // draws are added.
        g_draws.clear();
        g_passes->push_back(std::move(pass));
    });
}

// The hooks are removed before the pointers they write through are cleared, and both before the
// base class shuts the menus down.
void MenuEngineTest::TearDown() {
    SetMenuPassHook(nullptr);
    SetDrawTraceHook(nullptr);
    g_passes = nullptr;
    g_watchdogFired = nullptr;
    FreeMenuTables();
    MenuDisplayTest::TearDown();
}

void MenuEngineTest::RunSet(const MenuItem* set, const std::string& script) {
    // Must live until the set has been left, since its destructor resets the script. Its failure
    // handler is replaced below, so a failure while the set runs lands in scriptFailures and not
    // in run.failure.
    ScriptRun run(script);
    // A failed script stops the clock; the watchdog needs it to go on.
    HostSetScriptFailureHandler([this](int, const std::string& message) {
        scriptFailures.push_back(message);
        HostSetPumpHook([this] {
            HostFireTimer(1);
            if (onPump) onPump();
        });
    });
    // Has to follow the ScriptRun, whose constructor clears the pump hook.
    if (onPump) HostSetPumpHook(onPump);
    g_watchdogTicks = 0;
    watchdogFired = false;
    PushMenuSet(set);
    RunMenuSet();
    EXPECT_FALSE(watchdogFired) << "the set was not left";
}

bool MenuEngineTest::TurnWith(int16_t option, const std::string& script, void (*turn)()) {
    MenuOption = option;
    ScriptRun run(script);
    // After a failure the plain timer replaces onPump for the rest of the turn, whereas RunSet
    // goes on calling it after each tick.
    HostSetScriptFailureHandler([this](int, const std::string& message) {
        scriptFailures.push_back(message);
        HostSetPumpHook([] { HostFireTimer(1); });
    });
    if (onPump) HostSetPumpHook(onPump);
    // scriptFailures keeps growing over the whole test, so only a change from this count tells
    // whether the present turn failed.
    const size_t failures = scriptFailures.size();
    (turn != nullptr ? turn : DoMainMenuTurn)();
    return scriptFailures.size() == failures;
}

// The filed tick draws reach back to SetUp. Those since the last pass or mark are still in g_draws
// and are appended to a copy, which leaves both lists as they were.
std::vector<DrawTraceEntry> MenuEngineTest::TickDraws() const {
    std::vector<DrawTraceEntry> all = g_tickDraws;
    all.insert(all.end(), g_draws.begin(), g_draws.end());
    return all;
}

// The pointers lead into p.draws, so they hold only while the pass lives and its draws are
// unchanged.
std::vector<const DrawTraceEntry*> TextsAt(const RecordedPass& p, const std::string& text) {
    std::vector<const DrawTraceEntry*> found;
    for (const DrawTraceEntry& e : p.draws)
        if (e.kind == DrawKind::Text && e.text == text) found.push_back(&e);
    return found;
}

bool HasArea(const RecordedPass& p, int16_t x, int16_t y, int16_t w, int16_t h) {
    return std::any_of(p.hotspots.begin(), p.hotspots.end(), [&](const MenuHotspot& s) {
        return s.x == x && s.y == y && s.width == w && s.height == h;
    });
}

// Searching backwards from position 0 can match only at the start of the text; an empty prefix
// matches any text drawn.
bool MenuEngineTest::DrewText(const std::string& prefix) const {
    std::vector<DrawTraceEntry> draws = TickDraws();
    for (const RecordedPass& p : passes) draws.insert(draws.end(), p.draws.begin(), p.draws.end());
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text.rfind(prefix, 0) == 0) return true;
    return false;
}

std::vector<std::string> MenuEngineTest::Texts(const std::vector<DrawTraceEntry>& draws) {
    std::vector<std::string> texts;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text) texts.push_back(e.text);
    return texts;
}
