// The front end's display on a headless window over a tiny set of menu graphics written by the
// GFX0 writer: every icon file (small, frames exact), six fonts and two backgrounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/pakwrite.h"
#include "host/hostcontrol.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "support/tempdir.h"

// The fixture's fonts: every character but 0 is 10 wide in a cell of 10 x 16. Character 1 has
// coverage 127 everywhere, 2 has 128, 3 has 64, the space 0, every other one 255.
constexpr int kFixtureGlyphWidth = 10;
constexpr int kFixtureCellHeight = 16;
// The fixture's icons: frame f of a file, pixel (x, y) is FixtureIconPixel(f, x, y), except that
// (0, 0) is the key colour. Sizes as the game uses them where a test needs it, else 3 x 2.
uint16_t FixtureIconPixel(int frame, int x, int y);
// Backgrounds 0, 1, 10, 11, 15 and 16: pixel (x, y) of background n (every one but 0 as 1).
uint16_t FixtureBackgroundPixel(int n, int x, int y);

// The header ball of the fixture: 20 frames of 6 x 6, frame f's pixel (x, y) FixtureBallPixel(f, x, y)
// (0, the key, in the corners); its palette's entry i is (i, 63 - i, i / 2), entry 0 (63, 0, 63).
constexpr int kFixtureBallSize = 6;
uint8_t FixtureBallPixel(int frame, int x, int y);

// The menu graphics of the fixture as pak sources; changes replace or add files by name.
std::vector<PakSource> FixtureMenuGraphics(const std::vector<PakSource>& changes = {});

// What a player does to leave the front end from the title: the bar, File, Quit, Yes.
constexpr const char kQuitScript[] = "screen 36\nmove 320 2\nmove 40 8\nclick 40 30\nclick 320 240\n";

struct MenuDisplayOptions {
    bool palettised = false; // DisableHiColour 1
    int desktopDepth = 16;   // 16: the window's 16-bit screen is RGB565; 32: RGB555
    int arenaKb = 6000;
    bool tickPerPump = true; // the timer moves one tick at every pump (off for the input script)
    bool initMenus = true;   // InitSetOfMenus in SetUp
    std::vector<PakSource> changes;
    std::vector<HostDisplayMode> modes; // empty: the host's standard modes
};

// The platform up as after start-up, the fixture's pak set, the menu display set up.
class MenuDisplayTest : public ::testing::Test {
protected:
    explicit MenuDisplayTest(MenuDisplayOptions options = {}) : options_(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    // The back buffer's pixel as stored, and as RGB565 (hi-colour) or the cube entry (palettised).
    uint32_t Raw(int x, int y) const;
    uint16_t Pixel(int x, int y) const;
    // What an RGB565 colour is in the back buffer.
    uint32_t Screen(uint16_t colour) const;
    // Fills the whole back buffer with one colour and empties the change list.
    void Clear(uint16_t colour);
    // Puts up the fixture's graphics with these files changed, and forgets every loaded one.
    void ReplaceGraphics(const std::vector<PakSource>& changes);

    TempDir folder;
    MenuDisplayOptions options_;
};

// Loads a script and hands it the game's generator and keyboard; failures are recorded, not fatal.
struct ScriptRun {
    explicit ScriptRun(const std::string& text, const std::string& shotFolder = "");
    ~ScriptRun();
    std::vector<std::string> output;
    int failure = 0;
    std::string failureText;
};

// ---- The menu engine on the fixture's display ----

// One drawing pass: its mode, whether it was an entry pass, its hotspots and what it drew.
struct RecordedPass {
    int16_t menuOption = 0;
    int16_t mode = 0;
    bool entry = false;
    std::vector<MenuHotspot> hotspots;
    std::vector<DrawTraceEntry> draws;
};

// The pass's draws of this text, in order.
std::vector<const DrawTraceEntry*> TextsAt(const RecordedPass& p, const std::string& text);
// Whether the pass has a hotspot of just this rectangle.
bool HasArea(const RecordedPass& p, int16_t x, int16_t y, int16_t w, int16_t h);

// Ends a test set: the watchdog leaves it after this many ticks (while no bar or list is open).
extern const MenuItem kWatchdogItem;
constexpr int kWatchdogTicks = 4000;
// Tests' init handlers call it first: what is drawn after it belongs to the pass.
void MarkPassStart();

class MenuEngineTest : public MenuDisplayTest {
protected:
    explicit MenuEngineTest(MenuDisplayOptions options = {}) : MenuDisplayTest(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;
    // Pushes and runs the set under the script until one of its handlers (or the watchdog) leaves it.
    void RunSet(const MenuItem* set, const std::string& script);
    // One turn of the screens with MenuOption set, under the script (the main menu's turn unless
    // another is given): whether the script ran without a failure.
    bool TurnWith(int16_t option, const std::string& script, void (*turn)() = nullptr);
    // Called at every pump while RunSet runs (the script drives the clock).
    std::function<void()> onPump;
    // Everything drawn since the last pass began, passes aside (ticks, tooltips, the bar).
    std::vector<DrawTraceEntry> TickDraws() const;
    // Texts drawn, in order, in these entries.
    static std::vector<std::string> Texts(const std::vector<DrawTraceEntry>& draws);
    // Whether any pass or tick drew a text starting with the prefix (a message box's first line).
    bool DrewText(const std::string& prefix) const;

    std::vector<RecordedPass> passes;
    std::vector<std::string> scriptFailures;
    bool watchdogFired = false;
};
