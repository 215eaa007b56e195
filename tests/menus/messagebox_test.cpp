// Screen sections, the message and question boxes driven by the input script, and the busy pointer
// with its progress bar.
#include "menus/messagebox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "platform/colconv.h"
#include "platform/debug.h"
#include "platform/poll.h"
#include "platform/timerint.h"
#include "season/seasondrivers.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/menus.h"

namespace {

class BoxTest : public MenuDisplayTest {
protected:
    // Background 0 is drawn first, then saved and presented, so the tests can later compare the
    // screen with FixtureBackgroundPixel(0, x, y).
    void ShowBackground() {
        DoBackground(0);
        SaveMenuBackground();
        UpdateMenuScreen();
    }
};

// The presented frame a shot wrote, as the host holds frames.
HostFrame ReadTga(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    HostFrame f;
    // A TGA header is 18 bytes. A file that is missing or shorter than that gives a frame without
    // pixels, and callers check the size before they index into it.
    if (bytes.size() < 18) return f;
    // Sizes are stored low byte first: 640 is the bytes 128 and 2, and 128 + 2 * 256 = 640.
    f.width = bytes[12] | (bytes[13] << 8);
    f.height = bytes[14] | (bytes[15] << 8);
    // Each pixel is three bytes, blue first, and becomes 0xRRGGBB with the top byte zero. Pixels
    // stay in the file's order, so (x, y) is found at y * width + x. Bytes left over that do not
    // fill a pixel are dropped.
    for (size_t i = 18; i + 2 < bytes.size(); i += 3)
        f.pixels.push_back(uint32_t(bytes[i]) | (uint32_t(bytes[i + 1]) << 8) |
                           (uint32_t(bytes[i + 2]) << 16));
    return f;
}

uint32_t Rgb(uint16_t colour) {
    // The alpha byte is masked off, because the pixels from ReadTga have none.
    return ColConvertPixel(colour, ColFormatRGB565, ColFormatARGB32) & 0xFFFFFF;
}

uint64_t HashField(const std::string& line) {
    // A shot's line ends in its hash, as in "shot held " and sixteen hex digits. The text after
    // the last space is read in base 16, so the name before it does not matter.
    return std::stoull(line.substr(line.rfind(' ') + 1), nullptr, 16);
}

// ---- Sections ----

TEST_F(BoxTest, ASectionPutsItsRectangleBackAndEntersTheChange) {
    ShowBackground();
    PreserveScreenSection(2, 100, 100, 50, 20);
    EXPECT_TRUE(ScreenSectionSaved(2));
    SetDrawAttribute(2, 0xFFFF);
    // The white box runs from (90, 90) to (169, 129) and covers the section with a margin on all
    // sides. The section's last pixel is (149, 119), so (150, 119) lies just outside and must stay
    // white after the restore.
    DoFilledBox(90, 90, 80, 40);
    // Cleared after the drawing, so that the single change counted below is the one the restore
    // enters.
    MenuChangeCount = 0;
    RestoreScreenSection(2);
    EXPECT_FALSE(ScreenSectionSaved(2));
    EXPECT_EQ(Pixel(100, 100), FixtureBackgroundPixel(0, 100, 100));
    EXPECT_EQ(Pixel(149, 119), FixtureBackgroundPixel(0, 149, 119));
    EXPECT_EQ(Pixel(150, 119), 0xFFFF);
    ASSERT_EQ(MenuChangeCount, 1);
    EXPECT_EQ(MenuChangeList[0].width, 50);
}

// The limit is on position plus size: 1 + 639 = 640 and 470 + 10 = 480 just fit, while 1 + 640 =
// 641 does not. Section 0 is given up after each save, by a restore or a reset, because saving a
// section that is already saved is fatal too.
TEST_F(BoxTest, SectionsReachingTheRightEdgeAreTakenAndBeyondItAreFatal) {
    PreserveScreenSection(0, 1, 0, 639, 10);
    RestoreScreenSection(0);
    PreserveScreenSection(0, 0, 470, 10, 10);
    ResetScreenSection(0);
    EXPECT_FATAL(PreserveScreenSection(0, 1, 0, 640, 10),
                 "Error: PreserveScreenSection\\(\\): off screen coords for section 0 - 1,0 \\(640x10\\)\n");
    EXPECT_FATAL(PreserveScreenSection(1, -1, 0, 5, 5), "off screen coords for section 1 - -1,0 \\(5x5\\)");
}

TEST_F(BoxTest, SectionMisuseIsFatal) {
    EXPECT_FATAL(PreserveScreenSection(5, 0, 0, 1, 1),
                 "Error: PreserveScreenSection\\(\\): section index out of range: 5\n");
    EXPECT_FATAL(RestoreScreenSection(-1), "Error: RestoreScreenSection\\(\\): section index out of range\n");
    EXPECT_FATAL(ResetScreenSection(5), "Error: ResetScreenSection\\(\\): section index out of range\n");
    // Both calls use a valid index and rectangle, so the second can fail just because the first
    // still holds the section.
    EXPECT_FATAL(
        {
            PreserveScreenSection(2, 0, 0, 4, 4);
            PreserveScreenSection(2, 0, 0, 4, 4);
        },
        "Error: PreserveScreenSection\\(\\): section no 2 already saved\n");
    EXPECT_FATAL(RestoreScreenSection(3), "Error: RestoreScreenSection\\(\\): section no 3 not saved\n");
}

TEST_F(BoxTest, ResettingAFreeSectionOnlyLogs) {
    // The message appears only at a high debug level. The level is put back before the checks, so
    // that it does not stay raised if one of them fails.
    DebugLevel = 80;
    const std::string log = CaptureOutput([] { ResetScreenSection(1); });
    DebugLevel = 0;
    EXPECT_EQ(log, "ResetScreenSection(): reseting section 1 (not needed)\n");
    EXPECT_FALSE(ScreenSectionSaved(1));
}

// ---- The message box ----

TEST_F(BoxTest, AHeldButtonDoesNotCloseTheBoxANewPressDoes) {
    ShowBackground();
    // The button goes down with the script's first line and is still down in the shot "held" 40
    // ticks later, so the box must ignore a press that is merely being held. Letting go and moving
    // must not close it either; that takes the new press in the ninth line. The time limit is 0,
    // so the clock cannot end the box.
    ScriptRun run(
        "press\nwait 40\nshot held\nrelease\nwait 10\nmove 200 300\nwait 6\nshot moved\nclick 200 300\n",
        folder.path());
    DoMessageBox("Brackwell United are top of the league.", 0);
    // Closed only by the click, the script's last line.
    EXPECT_EQ(HostScriptLine(), 9);
    // The box returns while the script's click may still have its release to come, so a few more
    // polls let it finish. The count is limited so that a stuck script fails the test and does not
    // hang it.
    for (int i = 0; i < 10 && !HostScriptDone(); ++i) Poll();
    EXPECT_TRUE(HostScriptDone());
    EXPECT_EQ(run.failure, 0) << run.failureText;
    EXPECT_EQ(PointerX, 200);
    EXPECT_EQ(PointerY, 300);
    ASSERT_EQ(run.output.size(), 2u);
    EXPECT_EQ(run.output[0].rfind("shot held ", 0), 0u);
    EXPECT_EQ(run.output[0].size(), std::string("shot held ").size() + 16);
    const HostFrame held = ReadTga(folder / "held.tga"), moved = ReadTga(folder / "moved.tga");
    ASSERT_EQ(held.width, 640);
    ASSERT_EQ(held.height, 480);
    // The script's hash was taken from the presented frame, so an equal hash means that ReadTga
    // rebuilt that frame exactly and the pixel checks below can rely on it.
    EXPECT_EQ(HostFrameHash(held), HashField(run.output[0]));
    EXPECT_EQ(HostFrameHash(moved), HashField(run.output[1]));
    // The box (the fixture's "bigblock" from (100, 140)) and, after the move, the arrow.
    EXPECT_EQ(held.pixels[141 * 640 + 101], Rgb(FixtureIconPixel(0, 1, 1)));
    EXPECT_EQ(moved.pixels[300 * 640 + 201], Rgb(FixtureIconPixel(0, 1, 0)));
    // Gone again, and the drawing state it leaves.
    EXPECT_EQ(Pixel(101, 141), FixtureBackgroundPixel(0, 101, 141));
    EXPECT_FALSE(ScreenSectionSaved(kMessageBoxSection));
    EXPECT_EQ(CurrentFont, 1);
    EXPECT_EQ(TextColour, 0);
}

// The drawing calls are recorded rather than the pixels, which shows their order: the icon, the
// shadow in colour 2, then the text in colour 1 one pixel up and to the left, on top of it. The
// limit of 5 ticks closes the box without a script.
TEST_F(BoxTest, TheBoxTextIsPaleYellowOverABlackShadow) {
    ShowBackground();
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    DoMessageBox("AAAA", 5);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0].kind, DrawKind::Icon);
    EXPECT_EQ(trace[0].number, kMessageBoxIcon);
    EXPECT_EQ(trace[0].x, 100);
    EXPECT_EQ(trace[0].y, 140);
    EXPECT_EQ(trace[1].text, "AAAA");
    EXPECT_EQ(trace[1].textColour, 2);
    EXPECT_EQ(trace[1].font, 1);
    // The text is centred on (320, 240). Four characters of width 10 make 40, so it starts 20 to
    // the left, and a height of 16 puts it 8 higher.
    EXPECT_EQ(trace[1].x, 320 - 20);
    EXPECT_EQ(trace[1].y, 240 - 8);
    EXPECT_EQ(trace[2].textColour, 1);
    EXPECT_EQ(trace[2].x, trace[1].x - 1);
    EXPECT_EQ(trace[2].y, trace[1].y - 1);
}

TEST_F(BoxTest, ATimeLimitEndsTheBoxAlsoAcrossTheCountersWrap) {
    ShowBackground();
    // From 0xFFFFFF00 the counter reaches zero after 256 ticks, in the middle of the wait.
    // Unsigned subtraction still gives the time passed: at 45 after the wrap, 45 - 0xFFFFFF00 is
    // 301. Comparing with a computed end time would go wrong here.
    for (uint32_t start : {1000u, 0xFFFFFF00u}) {
        TickCount = start;
        DoMessageBox("Wait", 300);
        const uint32_t waited = TickCount - start;
        EXPECT_GT(waited, 300u) << start;
        EXPECT_LT(waited, 310u) << start;
    }
}

TEST_F(BoxTest, WithoutTheDisplayTheBoxGoesToTheHook) {
    UninitSetOfMenus();
    // Static, because the hook's lambda captures nothing and could not name a local vector
    // otherwise. It outlives the test, so it is cleared before use.
    static std::vector<std::pair<std::string, int16_t>> boxes;
    boxes.clear();
    SetMessageBoxHook([](const char* text, int16_t timeout) { boxes.push_back({text, timeout}); });
    DoMessageBox("Season over", 120);
    // With the hook gone and no display, the box's text goes to the debug output, as the last
    // check expects.
    SetMessageBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Season over");
    EXPECT_EQ(boxes[0].second, 120);
    DebugLevel = 1;
    EXPECT_EQ(CaptureOutput([] { DoMessageBox("Logged", 0); }), "Message box: Logged\n");
    DebugLevel = 0;
}

// ---- The question box ----

TEST_F(BoxTest, AQuestionGivesTheIndexOfTheButtonClicked) {
    ShowBackground();
    // The list ends at the entry whose fifth field is -1. The first two fields go in as the
    // button's centre, and the call overwrites them with its top left corner: 320 - 80 / 2 = 280
    // and 240 - 30 / 2 = 225. The array therefore cannot be const.
    QuestionButton quit[] = {
        {320, 240, 80, 30, 249, 10, 0, 0}, {320, 300, 80, 30, 248, 10, 0, 0}, {0, 0, 0, 0, -1, 0, 0, 0}};
    std::vector<DrawTraceEntry> trace;
    SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
    ScriptRun run("wait 5\nclick 320 300\n");
    // Sets the button style to a known value: the buttons are drawn with style 1, and the checks
    // after the call expect 0 again.
    SetDrawAttribute(4, 0);
    EXPECT_EQ(DoQuestionBox("Quit?", 0, quit), 1);
    EXPECT_EQ(quit[0].left, 280);
    EXPECT_EQ(quit[0].top, 225);
    EXPECT_EQ(quit[1].top, 285);
    EXPECT_EQ(ButtonStyle, 0);
    EXPECT_EQ(DrawColour, 0);
    ASSERT_GE(trace.size(), 6u);
    EXPECT_EQ(trace[0].number, kQuestionBoxIcon);
    EXPECT_EQ(trace[1].text, "Quit?");
    EXPECT_EQ(trace[2].kind, DrawKind::Button);
    EXPECT_EQ(trace[2].number, 1); // translucent
    EXPECT_EQ(trace[3].text, "Yes");
}

TEST_F(BoxTest, InTheOverlapOfTwoButtonsTheFirstIsChosen) {
    ShowBackground();
    // Around their centres the first button covers x 250 to 349 and y 180 to 219, the second x 270
    // to 369 and y 190 to 229. The point (300, 200) lies in both, and (360, 225) in the second
    // alone.
    QuestionButton pair[] = {
        {300, 200, 100, 40, 249, 10, 0, 0}, {320, 210, 100, 40, 248, 10, 0, 0}, {0, 0, 0, 0, -1, 0, 0, 0}};
    {
        // Each script has its own block, so that one run has ended before the next begins.
        ScriptRun run("click 300 200\n");
        EXPECT_EQ(DoQuestionBox("Which?", 0, pair), 0);
    }
    {
        ScriptRun run("click 360 225\n");
        // The array was already changed by the first call. The buttons must still stand where they
        // stood then, or this click would miss.
        EXPECT_EQ(DoQuestionBox("Which?", 0, pair), 1);
    }
}

TEST_F(BoxTest, AQuestionRunsOutAfterItsTimeEvenWhenAClickMissedEveryButton) {
    ShowBackground();
    QuestionButton quit[] = {{320, 240, 80, 30, 249, 10, 0, 0}, {0, 0, 0, 0, -1, 0, 0, 0}};
    const uint32_t start = TickCount;
    EXPECT_EQ(DoQuestionBox("Quit?", 500, quit), -1);
    EXPECT_GT(TickCount - start, 500u);
    EXPECT_LT(TickCount - start, 510u);
    // The click at (10, 10) after 100 ticks hits no button. The limit still counts from the
    // opening of the box: had the click started it afresh, the wait would be about 600 ticks and
    // fail the upper bound.
    ScriptRun run("wait 100\nclick 10 10\n");
    const uint32_t again = TickCount;
    EXPECT_EQ(DoQuestionBox("Quit?", 500, quit), -1);
    EXPECT_GT(TickCount - again, 500u);
    EXPECT_LT(TickCount - again, 510u);
    EXPECT_EQ(run.failure, 0);
}

// ---- The busy pointer ----

TEST_F(BoxTest, NestedBusyPointersChangeThePointerOnlyAtTheOutermostCall) {
    // One flat colour, so that an icon pixel left behind or missing is easy to tell from the
    // background.
    Clear(0x2104);
    UpdateMenuScreen(); // shown: presenting polls no more
    PointerX = 320;
    PointerY = 240;
    SetBusyPointer(1);
    // The icon is 24 x 24, so centred on (320, 240) its corner is at (308, 228) and its pixel (1,
    // 0) at (309, 228).
    EXPECT_EQ(Pixel(309, 228), FixtureIconPixel(0, 1, 0)); // the busy icon, centred on the pointer
    SetBusyPointer(1);
    SetBusyPointer(0);
    EXPECT_EQ(BusyPointerDepth, 1);
    EXPECT_EQ(Pixel(309, 228), FixtureIconPixel(0, 1, 0));
    SetBusyPointer(0);
    EXPECT_EQ(BusyPointerDepth, 0);
    EXPECT_EQ(Pixel(309, 228), 0x2104);
    SetBusyPointer(0); // one too many changes nothing
    EXPECT_EQ(BusyPointerDepth, 0);
}

TEST_F(BoxTest, TheBusyIconTurnsEveryFourTicksWhileBusy) {
    ShowBackground();
    SetBusyPointer(1);
    const uint32_t start = TickCount;
    while (TickCount - start < 41) Poll();
    // Ten turns fit into 41 ticks at four ticks each. The lower bound leaves room for turns that
    // come a little late.
    EXPECT_GE(BusyFrame, 8);
    EXPECT_LE(BusyFrame, 10);
    SetBusyPointer(0);
    // Another 20 ticks of polling would be five turns, so an unchanged frame shows that the icon
    // stops once the pointer is no longer busy.
    const int16_t frame = BusyFrame;
    while (TickCount - start < 61) Poll();
    EXPECT_EQ(BusyFrame, frame);
}

TEST_F(BoxTest, AMessageBoxOverTheBusyPointerShowsTheArrowAndBringsTheBusyIconBack) {
    ShowBackground();
    PointerX = 320;
    PointerY = 240;
    SetBusyPointer(1);
    const int16_t frame = BusyFrame;
    // The script keeps the box open for 30 ticks, long enough for about seven turns of the busy
    // icon. The frame number must come out unchanged all the same, and the icon drawn again
    // afterwards is that same frame.
    ScriptRun run("wait 30\nshot boxed\nclick 320 240\n", folder.path());
    DoMessageBox("Busy", 0);
    EXPECT_EQ(BusyFrame, frame); // the busy poll was held
    EXPECT_EQ(BusySuspendCount, 0);
    const HostFrame boxed = ReadTga(folder / "boxed.tga");
    ASSERT_EQ(boxed.width, 640);
    // The arrow hangs from the pointer's position and is not centred on it, so its pixel (1, 0) is
    // at (321, 240).
    EXPECT_EQ(boxed.pixels[240 * 640 + 321], Rgb(FixtureIconPixel(0, 1, 0))); // the arrow
    EXPECT_EQ(Pixel(309, 228), FixtureIconPixel(frame, 1, 0));                // the busy icon again
    SetBusyPointer(0);
}

// While busy the pointer's polls read the mouse, and a click sent then is spent on nothing; a script's
// idle waits for the box that comes, and its click is the box's.
TEST_F(BoxTest, AScriptsIdleWaitsThroughTheBusyPointerForTheBox) {
    ShowBackground();
    SetBusyPointer(1);
    ScriptRun run("idle 200\nclick 320 240\n");
    const uint32_t start = TickCount;
    while (TickCount - start < 50) Poll();
    EXPECT_FALSE(WaitingForInput());
    const uint32_t boxed = TickCount;
    // The limit is a safety net: if the click were spent before the box came, the box would end by
    // time and the next check would fail instead of the test hanging.
    DoMessageBox("Busy", 300);
    EXPECT_LT(TickCount - boxed, 300u); // the click, not the time limit
    // The button is let go at the busy pointer's next read.
    for (int i = 0; i < 10 && !HostScriptDone(); ++i) Poll();
    EXPECT_EQ(run.failure, 0) << run.failureText;
    EXPECT_TRUE(HostScriptDone());
    EXPECT_FALSE(BoxWaiting());
    SetBusyPointer(0);
}

TEST_F(BoxTest, WithoutTheDisplayTheBusyPointerOnlyCounts) {
    UninitSetOfMenus();
    SetBusyPointer(1);
    SetBusyPointer(1);
    EXPECT_EQ(BusyPointerDepth, 2);
    // Called directly, to show that a poll in the middle of the busy state does no harm when there
    // is no display to draw on.
    BusyPointerPoll();
    SetBusyPointer(0);
    SetBusyPointer(0);
    EXPECT_EQ(BusyPointerDepth, 0);
}

TEST_F(BoxTest, TheProgressBarShowsThePercentageOfTheStepsDone) {
    const struct {
        uint16_t current, total;
        int percent;
    } cases[] = {{0, 19, 0}, {1, 19, 5}, {1, 50, 2}, {19, 19, 100}, {kNoProgress, 19, 0}, {30, 19, 100}};
    for (const auto& c : cases) {
        // The total comes first in ProgressSteps, the other way round from the cases above.
        ProgressSteps = {c.total, c.current};
        std::vector<DrawTraceEntry> trace;
        SetDrawTraceHook([&](const DrawTraceEntry& e) { trace.push_back(e); });
        // Font 2 and colour 7 differ from the font 0 and colour 0 used for the percentage, so the
        // last two checks in this loop prove that both are put back.
        SetFont(2);
        SetDrawAttribute(1, 7);
        DrawProgressBar();
        // The hook refers to this round's trace, so it has to go before the vector does.
        SetDrawTraceHook(nullptr);
        // A bar narrower than 4 pixels is left out, which leaves just the frame and the text. The
        // cases with 2 and 5 percent lie on either side of that limit.
        const bool filled = c.percent >= 4;
        ASSERT_EQ(trace.size(), filled ? 3u : 2u) << c.current << "/" << c.total;
        EXPECT_EQ(trace[0].kind, DrawKind::Button);
        EXPECT_EQ(trace[0].x, 265);
        EXPECT_EQ(trace[0].w, 106);
        EXPECT_EQ(trace[0].drawColour, 0x18C3);
        if (filled) {
            EXPECT_EQ(trace[1].x, 268);
            // One pixel stands for one percent. The frame runs from 265 for 106 pixels, so a full
            // bar from 268 for 100 leaves a margin of 3 at both ends, and the text is centred at
            // 265 + 53 = 318.
            EXPECT_EQ(trace[1].w, c.percent);
            EXPECT_EQ(trace[1].h, 15);
            EXPECT_EQ(trace[1].drawColour, 0x318C);
        }
        const DrawTraceEntry& text = trace.back();
        EXPECT_EQ(text.text, std::to_string(c.percent) + "%");
        EXPECT_EQ(text.font, 0);
        EXPECT_EQ(text.textColour, 0);
        EXPECT_EQ(text.x + text.w / 2, 318);
        EXPECT_EQ(CurrentFont, 2);
        EXPECT_EQ(TextColour, 7);
    }
    // With neither a total nor a current step there is no progress to show, and nothing at all may
    // be drawn, not even the empty frame.
    ProgressSteps = {kNoProgress, kNoProgress};
    int calls = 0;
    SetDrawTraceHook([&](const DrawTraceEntry&) { ++calls; });
    DrawProgressBar();
    EXPECT_EQ(calls, 0);
}

} // namespace
