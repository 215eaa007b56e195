// The title's Replay list: each slot's line in its column, what makes a slot blank, the rows that
// react and where they go, and the playback's action when nothing asked for a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/match3d.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/replay.h"
#include "mq/view/replayfile.h"
#include "support/menus.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ReplayListTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ReplayViewMode = 0;
        ReplayLoadSlot = 0;
    }
    void TearDown() override {
        ReplayViewMode = 0;
        MenuEngineTest::TearDown();
    }
    void Turn(const std::string& script) {
        passes.clear();
        MenuOption = 71;
        ScriptRun run("screen 71\nwait 20\n" + script);
        DoMainMenuTurn();
    }
    // A file of the size with the tag and the description.
    void WriteReplay(int16_t slot, const char* tag, const std::string& description,
                     size_t size = kReplayFileSize) const {
        Bytes file(size, 0);
        std::memcpy(file.data(), tag, std::min<size_t>(4, size));
        if (size > 4)
            std::memcpy(file.data() + 4, description.data(), std::min(description.size(), size - 4));
        std::ofstream out(folder / ReplayFileName(slot), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    // The texts of the first pass in the font, in order.
    std::vector<DrawTraceEntry> TextsInFont(int16_t font) const {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& e : passes.at(0).draws)
            if (e.kind == DrawKind::Text && e.font == font && !e.text.empty()) out.push_back(e);
        return out;
    }
};

// Row r's button at (32, 80 + 35 r), 576 x 32; the back area at (564, 434), 46 x 46.
std::string ClickRow(int row) {
    return "click 320 " + std::to_string(96 + 35 * row) + "\nwait 10\n";
}
const char kBack[] = "click 586 456\n";

TEST_F(ReplayListTest, WithNoFilesEveryRowShowsItsNumberAndABlankSlotAndNoRowReacts) {
    Turn(ClickRow(0) + ClickRow(9) + "key 1\nwait 10\n" + kBack);
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_EQ(ReplayViewMode, 0u);
    ASSERT_FALSE(passes.empty());
    // The title in font 2, then the blank lines in font 2 too, each left and centred in its row.
    const std::vector<DrawTraceEntry> large = TextsInFont(2);
    ASSERT_EQ(large.size(), 11u);
    EXPECT_EQ(large[0].text, "Replay");
    for (int r = 0; r < kReplayListRows; ++r) {
        char line[32];
        std::snprintf(line, sizeof line, "%2d: <Blank Slot>", r + 1);
        EXPECT_EQ(large[size_t(r) + 1].text, line);
        EXPECT_EQ(large[size_t(r) + 1].x, 48);
        EXPECT_EQ(large[size_t(r) + 1].y + large[size_t(r) + 1].h / 2, 96 + 35 * r);
    }
    EXPECT_TRUE(TextsInFont(1).empty());
    // Every row's button, translucent over its line.
    int buttons = 0;
    for (const DrawTraceEntry& e : passes[0].draws)
        if (e.kind == DrawKind::Button && e.w == 576) {
            EXPECT_EQ(e.x, 32);
            EXPECT_EQ(e.y, 80 + 35 * buttons);
            EXPECT_EQ(e.h, 32);
            EXPECT_EQ(e.number, 1);
            ++buttons;
        }
    EXPECT_EQ(buttons, kReplayListRows);
}

TEST_F(ReplayListTest, OnlyATaggedFileOfExactlyOneReplayIsAReplay) {
    WriteReplay(0, "RP01", " 0: Fenmouth 1 - 0 Harrowgate, 12:04");
    WriteReplay(1, "RP02", " 1: wrong tag");
    WriteReplay(2, "RP01", " 2: one byte short", kReplayFileSize - 1);
    WriteReplay(3, "RP01", " 3: one byte long", kReplayFileSize + 1);
    WriteReplay(4, "RP01", " 4: header only", kReplayHeaderSize);
    WriteReplay(5, "RP", "", 2);
    // A description that fills its field: the line is cut to it, not run into the next.
    WriteReplay(9, "RP01", std::string(kReplayDescriptionSize, 'q'));
    testing::internal::CaptureStderr();
    Turn(std::string(ClickRow(1)) + ClickRow(4) + kBack);
    // Each file that shows as a blank slot is named with why.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: 'Replay01.sav' is not a whole replay: it does not start RP01\n"
              "Warning: 'Replay02.sav' is not a whole replay: it is 386923 bytes long, not 386924\n"
              "Warning: 'Replay03.sav' is not a whole replay: it is 386925 bytes long, not 386924\n"
              "Warning: 'Replay04.sav' is not a whole replay: it is 132 bytes long, not 386924\n"
              "Warning: 'Replay05.sav' is not a whole replay: it ends inside its header\n");
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_EQ(ReplayViewMode, 0u);
    const std::vector<DrawTraceEntry> replays = TextsInFont(1);
    ASSERT_EQ(replays.size(), 2u);
    EXPECT_EQ(replays[0].text, " 1:  0: Fenmouth 1 - 0 Harrowgate, 12:04");
    EXPECT_EQ(replays[0].y + replays[0].h / 2, 96);
    EXPECT_EQ(replays[1].text, "10: " + std::string(kReplayDescriptionSize - 5, 'q'));
    const std::vector<DrawTraceEntry> blank = TextsInFont(2);
    ASSERT_EQ(blank.size(), 9u);
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8}) {
        char line[32];
        std::snprintf(line, sizeof line, "%2d: <Blank Slot>", slot + 1);
        EXPECT_EQ(blank[size_t(slot)].text, line) << slot;
    }
}

TEST_F(ReplayListTest, AReplaysRowChoosesItsSlotForThePlayback) {
    WriteReplay(6, "RP01", " 6: Fenmouth 0 - 0 Harrowgate, 44:59");
    Turn(ClickRow(6));
    EXPECT_EQ(MenuOption, 72);
    EXPECT_EQ(ReplayLoadSlot, 6);
    EXPECT_EQ(ReplayViewMode, kReplayFile);
}

TEST_F(ReplayListTest, EscapeStaysAndBackMenuGoesToTheTitle) {
    Turn(std::string("key 1\nwait 20\n") + kBack);
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_FALSE(watchdogFired);
}

// A replay the list shows (the tag, the length) that does not load plays nothing: the player is told
// "Load Failed" with the file and why, and standard error says so too.
TEST_F(ReplayListTest, AListedReplayThatDoesNotLoadIsToldAndPlaysNothing) {
    WriteReplay(3, "RP01", " 3: Fenmouth 1 - 0 Harrowgate, 12:04");
    ReplayLoadSlot = 3;
    ReplayViewMode = kReplayFile;
    testing::internal::CaptureStderr();
    const bool ran = TurnWith(72, "idle\nclick 320 240\nwait 10\n");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ran);
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_EQ(ReplayViewMode, 0u);
    EXPECT_TRUE(DrewText("Load Failed"));
    EXPECT_TRUE(DrewText("'Replay03.sav': bad period length."));
    EXPECT_NE(said.find("Warning: LoadReplay(): 'Replay03.sav' not loaded (-3): bad period length"),
              std::string::npos)
        << said;
}

TEST_F(ReplayListTest, ThePlaybackWithNoReplayAskedForPlaysNothingAndGoesToTheTitle) {
    MenuOption = 72;
    DoMainMenuTurn();
    EXPECT_EQ(MenuOption, kTitleScreen);
    EXPECT_EQ(ReplayViewMode, 0u);
}

} // namespace
