// The generated menu graphics in the small memory arena of a machine with less than 24 MB, with
// the sound banks loaded: every font and the boxes still draw.
#include <gtest/gtest.h>

#include <string>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/sounddrv.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "platform/winlib.h"
#include "support/arena.h"
#include "support/host.h"

namespace {

// Draws every menu font, a message box and a question box while three sound banks share the small
// memory arena. SetUp brings up the host, the arena, graphics, pak files, timer and sound in that
// order, and TearDown takes them down in reverse. The test records the drawing calls through the
// trace hook and then checks which font and cell height each text really had.
class LowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        HostSetDesktopDepth(16);
        HostSetAudioMode(HostAudioMode::Manual);
        HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
        HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
        WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
        // Drops any arena still held, so that InitMemory can make one of the small size.
        ReleaseArena();
        InitMemory(ARENA_KB_LOW);
        InitMouseDriver();
        GfxInit();
        PakFileInit();
        AddGamePakSets("D:\\");
        PakFileAddDone();
        InitTimerInterrupt();
        InitPoll();
        InitKeyboardInterrupt();
        // Each message pump also fires one timer tick, so code that waits for ticks while pumping
        // can finish.
        HostSetPumpHook([] { HostFireTimer(1); });
        DisableSound = 0;
        DisableHiColour = 0;
        InitGameSoundBanks();
        // If sound were off, the banks would not be competing for the arena and the test would
        // prove nothing.
        ASSERT_EQ(SndIsOn(), 1);
        for (int16_t bank : {IngameSoundBank, PreCrowdSoundBank, IntroSoundBank}) SndLoad(bank, -1);
        ResetBusyPointer();
    }
    void TearDown() override {
        UninitSetOfMenus();
        for (int16_t bank : {IngameSoundBank, PreCrowdSoundBank, IntroSoundBank}) SndUnload(bank, -1);
        UninitGameSoundBanks();
        ClearKeyboardInterrupt();
        UninitPoll();
        ClearTimerInterrupt();
        PakFileUninit();
        GfxUninit();
        UninitMouseDriver();
        ReleaseArena();
        WinUninit();
        ResetHostState();
    }
};

TEST_F(LowMemoryTest, EveryFontAndAMessageBoxDrawBesideTheSoundBanks) {
    InitSetOfMenus();
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    DoBackground(16);
    SaveMenuBackground();
    for (int16_t font = 0; font < kMenuFonts; ++font) {
        SetFont(font);
        SetDrawAttribute(1, 0);
        // The literal is split after \xA3 because a hex escape takes in every hex digit that
        // follows, and the 1 would become part of it.
        DoTextAddr(320, int16_t(110 + 40 * font),
                   "Continue Game \xA3"
                   "1.5M",
                   kAlignCentre);
    }
    UpdateMenuScreen();
    DoMessageBox("Brackwell United have accepted your offer.", 20);
    // The entry with -1 in its fifth field ends the button list.
    QuestionButton yes[] = {{320, 300, 80, 30, 249, 10, 0, 0}, {0, 0, 0, 0, -1, 0, 0, 0}};
    SetFont(1);
    // Nothing presses the button, and the box answers -1.
    EXPECT_EQ(DoQuestionBox("Quit?", 20, yes), -1);
    // The hook holds a reference to the local trace, so it is removed as soon as recording is
    // over.
    SetDrawTraceHook(nullptr);
    int texts = 0;
    for (const DrawTraceEntry& e : trace)
        if (e.kind == DrawKind::Text && e.text.rfind("Continue", 0) == 0) {
            // The texts were drawn in font order, so the number counted so far is also the font
            // expected next.
            EXPECT_EQ(e.font, texts);
            EXPECT_EQ(e.h, MenuFontTable[size_t(e.font)].cellHeight);
            ++texts;
        }
    EXPECT_EQ(texts, kMenuFonts);
    // The largest font stays loaded beside the box: a screen in it does not reload it every pass.
    SetFont(3);
    DoTextAddr(320, 240, "New Game", kAlignCentre);
    DoMessageBox("Again", 5);
    // Glyphs still loaded after the box show that it did not push the font out of memory.
    EXPECT_NE(MenuFontTable[3].glyphs, nullptr);
}

} // namespace
