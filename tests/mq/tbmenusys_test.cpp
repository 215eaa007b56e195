// The menu maps and the menu loop over a recording environment: what a fixture map draws in each pass,
// where it anchors, which hot areas it registers, and the events and answers of the loop.
#include "mq/view/tbmenusys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "database/texts.h"
#include "platform/tbmenu.h"
#include "support/arena.h"
#include "support/fatal.h"

namespace {

// Trace of the drawing calls, one entry per call and each closed by a semicolon. Tests compare the
// string whole, so the order of calls counts as much as their arguments.
std::string g_drawn;
struct PointerStep {
    uint16_t x, y;
    uint32_t buttons;
};
std::deque<PointerStep> g_pointer;
// Counts the syncs made while a single step is left in the script. RunLoop sets it back to 0, so
// several runs within one test don't add up towards the limit of 100.
int g_overrun = 0;
std::vector<std::string> g_events;
std::vector<int16_t> g_answers; // what the handler answers, in turn; 301 when it runs out

void Drew(const std::string& what) {
    g_drawn += what + ";";
}

// Builds an environment whose callbacks write their arguments into g_drawn instead of painting,
// and whose sync plays back g_pointer. Alignment appears in decimal after the slash, so 0x55 in
// the fixture reads as 85. For a graphic it is left out of the trace.
MenuEnvironment Recording() {
    MenuEnvironment e{};
    // A null title is written as "none", because building a std::string from a null pointer is
    // undefined.
    e.setStaticTitle = [](const char* t) { Drew(std::string("title ") + (t ? t : "none")); };
    e.drawTextNo = [](int16_t x, int16_t y, uint8_t a, int32_t n) {
        Drew("no " + std::to_string(n) + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
             std::to_string(a));
    };
    e.drawTextAddr = [](int16_t x, int16_t y, uint8_t a, const char* t) {
        Drew(std::string("text ") + t + "@" + std::to_string(x) + "," + std::to_string(y) + "/" +
             std::to_string(a));
    };
    e.drawGraphic = [](int16_t x, int16_t y, uint8_t, int16_t g) {
        Drew("graphic " + std::to_string(g) + "@" + std::to_string(x) + "," + std::to_string(y));
    };
    e.drawButton = [](int16_t x, int16_t y, int16_t w, int16_t h, int16_t t) {
        Drew("button " + std::to_string(t) + "@" + std::to_string(x) + "," + std::to_string(y) + "," +
             std::to_string(w) + "x" + std::to_string(h));
    };
    e.setFontColour = [](int16_t c) { Drew("colour " + std::to_string(c)); };
    e.sync = [](MenuPointerRecord& p) {
        // The last step holds once the script has run out, for a while.
        if (g_pointer.size() == 1 && ++g_overrun > 100) {
            // ADD_FAILURE only records the failure and returns, which would leave the loop
            // spinning on the last step. Ending the process is what stops it.
            ADD_FAILURE() << "the menu loop went on past its script";
            std::exit(3);
        }
        // Copied before the pop, which destroys the front element. front() also needs a non-empty
        // deque, so a script must hold at least one step.
        const PointerStep s = g_pointer.front();
        if (g_pointer.size() > 1) g_pointer.pop_front();
        p = {s.x, s.y, s.buttons};
    };
    return e;
}

// Writes each event as text, then gives the next scripted answer. The pointer part is measured
// from the area's corner: the pointer at 210,205 over the area at 200,200 gives "+10,5". A leave
// can therefore show an offset beyond the area's own width.
int16_t Handler(const MenuEvent& e) {
    static const char* names[] = {"enter", "leave", "press", "release"};
    // The index works only while the four event types are consecutive values starting at
    // kMenuEnter, in the order of the names.
    g_events.push_back(std::string(names[e.Type - kMenuEnter]) + " " + std::to_string(e.AreaId) + " @" +
                       std::to_string(e.X) + "," + std::to_string(e.Y) + " +" + std::to_string(e.PointerX) +
                       "," + std::to_string(e.PointerY));
    if (g_answers.empty()) return kMenuAnswerDefault;
    const int16_t a = g_answers.front();
    g_answers.erase(g_answers.begin());
    return a;
}

void Box(int16_t x, int16_t y, int16_t w, int16_t h) {
    Drew("call @" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "x" +
         std::to_string(h));
}

// The fixture holds the addresses of this and the next two variables, not their values, so a test
// can change what is drawn without touching the map. SetUp does not reset them: a test that
// changes the text id or the line has to put it back.
int16_t g_value = 7;
int16_t g_textId = 75;
const char* g_line = "Line one";

constexpr MenuMapItem Item(uint8_t kind, uint8_t type, uint8_t pass, int16_t x, int16_t y, int16_t w,
                           int16_t h, MenuMapData data = {.Number = 0}, MenuAreaHandler handler = nullptr) {
    return {kind, type, pass, x, y, w, h, data, handler};
}

// The fixture: a title (the only drawing of a static pass), texts of every data type, numbers (one blank), a
// graphic, a button, a drawing call, two areas that touch, one of zero width, and an area id left pending for
// the next area.
const MenuMapItem kFixture[] = {
    Item(kMapTitle, kMapDataString, kMapStaticPass, 0, 0, 0, 0, {.Text = "Fixture"}),
    Item(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, {.Number = 0x55}),
    Item(kMapText, kMapDataTextId, kMapDrawingPass, 100, 10, 41, 21, {.Number = 75}),
    Item(kMapText, kMapDataTextIdValue, kMapDrawingPass, 100, 40, 40, 20, {.Value = &g_textId}),
    Item(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, {.Number = 0x66}),
    Item(kMapText, kMapDataStringPointer, kMapDrawingPass, 100, 70, 40, 20, {.TextPointer = &g_line}),
    Item(kMapAlignment, kMapDataNumber, kMapBothPasses, 0, 0, 0, 0, {.Number = 0x44}),
    Item(kMapNumber, kMapDataValue, kMapDrawingPass, 10, 100, 30, 20, {.Value = &g_value}),
    Item(kMapNumber, kMapDataNumber, kMapDrawingPass, 10, 120, 30, 20, {.Number = -32768}),
    Item(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 1}),
    Item(kMapGraphic, kMapDataNumber, kMapDrawingPass, 50, 100, 7, 20, {.Number = 34}),
    Item(kMapFontColour, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 8}),
    Item(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, {.Number = 11}),
    Item(kMapText, kMapDataString, kMapDrawingPass, 200, 200, 50, 20, {.Text = "A"}, Handler),
    Item(kMapText, kMapDataString, kMapDrawingPass, 250, 200, 50, 20, {.Text = "B"}, Handler),
    Item(kMapButtonStyle, kMapDataNumber, kMapDrawingPass, 0, 0, 0, 0, {.Number = 0}),
    Item(kMapAreaId, kMapDataNumber, kMapStaticPass, 0, 0, 0, 0, {.Number = 12}),
    Item(kMapText, kMapDataString, kMapDrawingPass, 300, 200, 0, 20, {.Text = "C"}, Handler),
    Item(kMapNothing, kMapDataNone, kMapBothPasses, 0, 0, 0, 0),
    Item(kMapButton, kMapDataNumber, kMapDrawingPass, 400, 300, 100, 30, {.Number = 2}),
    Item(kMapCall, kMapDataFunction, kMapBothPasses, 20, 30, 40, 50, {.Draw = Box}),
    Item(kMapText, kMapDataString, kMapDrawingPass, 400, 200, 60, 20, {.Text = "D"}, Handler),
    Item(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0),
};

// Starts every test with empty recordings, a reset menu layer and the recording environment
// installed under number 1, the number TB_Init is given too. No menu is open yet; each test calls
// TB_MenuInit itself.
class MenuMapTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        g_drawn.clear();
        g_events.clear();
        g_answers.clear();
        g_pointer.clear();
        ResetMenuLayer();
        ResetMenuMaps();
        SetMenuEnvironment(1, Recording());
        TB_Init(1);
        TB_StartSetOfMenus();
    }
    void TearDown() override {
        ResetMenuMaps();
        ResetMenuLayer();
        // Swaps the recording callbacks for an empty environment, so that nothing after this test
        // draws into g_drawn or reads its pointer script.
        SetMenuEnvironment(1, {});
        ArenaTest::TearDown();
    }
};

// The texts with handlers are marked for the drawing pass, yet their areas exist as soon as
// TB_MenuInit returns. Of the four such items, C has no width, which leaves A, B and D at indices
// 0, 1 and 2.
TEST_F(MenuMapTest, TheStaticPassDrawsItsItemsAndRegistersTheAreasWithTheirIds) {
    TB_MenuInit(kFixture);
    EXPECT_EQ(g_drawn, "title Fixture;") << "a call is made in the drawing pass only";
    ASSERT_EQ(MenuHotAreaCount(), 3) << "the area of zero width is not registered";
    const MenuHotArea a = GetMenuHotArea(0), b = GetMenuHotArea(1), d = GetMenuHotArea(2);
    EXPECT_EQ(a.AreaId, 11);
    EXPECT_EQ(a.X, 200);
    EXPECT_EQ(a.W, 50);
    EXPECT_EQ(b.AreaId, -1) << "an id serves one area";
    EXPECT_EQ(d.AreaId, 12) << "the id the zero-width item did not take waits for the next area";
    EXPECT_EQ(d.X, 400);
    TB_MenuUninit();
}

TEST_F(MenuMapTest, TheDrawingPassAnchorsByAlignmentAndPutsButtonsBehindLargeItemsOnly) {
    TB_MenuInit(kFixture);
    // Drops the title recorded by TB_MenuInit, so the comparison covers the drawing pass alone.
    g_drawn.clear();
    g_value = 7;
    TB_MenuDraw();
    // The anchor moves with the alignment: 0x66 puts the third text at 100 + 40, 70 + 20 = 140,90,
    // while 0x44 leaves the number at its own 10,100. Style 1 puts a button behind A and B, and
    // style 0 ends that before C and D. The kMapButton item draws its own button even under style
    // 0.
    EXPECT_EQ(g_drawn, std::string("text ") + GetText(75) + "@120,20/85;text " + GetText(75) +
                           "@120,50/85;" // centre, middle: x + 41 / 2, y + 21 / 2; x + 40 / 2 ...
                           "text Line one@140,90/102;" // right, bottom
                           "no 7@10,100/68;"           // left, top; the blank number draws nothing
                           "graphic 34@50,100;"        // 7 wide: no button behind it
                           "colour 8;"
                           "button 1@200,200,50x20;text A@200,200/68;"
                           "button 1@250,200,50x20;text B@250,200/68;"
                           "text C@300,200/68;" // style 0 again: no button
                           "button 2@400,300,100x30;call @20,30,40x50;text D@400,200/68;");
    g_value = 9;
    g_textId = 0;
    g_line = "Line two";
    g_drawn.clear();
    TB_MenuDraw();
    // Position 120,50 belongs to the second text alone, so the first one, which keeps the fixed id
    // 75, cannot satisfy the search.
    EXPECT_NE(g_drawn.find(std::string("text ") + GetText(0) + "@120,50/85"), std::string::npos)
        << "what the items point at is read at every pass";
    EXPECT_NE(g_drawn.find("no 9@"), std::string::npos);
    EXPECT_NE(g_drawn.find("text Line two@"), std::string::npos);
    g_textId = 75;
    g_line = "Line one";
    TB_MenuUninit();
}

// ---- The loop ----

int16_t RunLoop(std::vector<PointerStep> steps) {
    // The result is 0 when an answer asks for a redraw and 1 when one asks to leave. Since other
    // answers keep the loop going, a script has to lead to one of those two.
    g_pointer.assign(steps.begin(), steps.end());
    g_overrun = 0;
    return TB_MenuLoop();
}

TEST_F(MenuMapTest, MovingFromAreaToAreaSendsLeaveThenEnterAndAPressGoesToTheAreaUnderThePointer) {
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerNone, kMenuAnswerDefault, kMenuAnswerNone, kMenuAnswerRedraw};
    EXPECT_EQ(RunLoop({{10, 10, 0}, {210, 205, 0}, {260, 207, 0}, {261, 207, 1}}), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter 11 @200,200 +10,5", "leave 11 @200,200 +60,7",
                                                  "enter -1 @250,200 +10,7", "press -1 @250,200 +11,7"}))
        << "answers 300 and 301 go on alike";
}

// The button goes down on A and is held while the pointer moves to D. That gives a leave and an
// enter but no second press, and the release then lands on D. Five events use up the five answers,
// the last of which ends the loop with 1.
TEST_F(MenuMapTest, AReleaseGoesToTheAreaUnderThePointerThenNotToTheOneThatGotThePress) {
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerDefault, kMenuAnswerDefault, kMenuAnswerDefault, kMenuAnswerDefault,
                 kMenuAnswerLeave};
    EXPECT_EQ(RunLoop({{210, 205, 0}, {210, 205, 1}, {410, 205, 1}, {410, 205, 0}}), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter 11 @200,200 +10,5", "press 11 @200,200 +10,5",
                                                  "leave 11 @200,200 +210,5", "enter 12 @400,200 +10,5",
                                                  "release 12 @400,200 +10,5"}));
}

// Six steps yield just two events, so two answers are enough.
TEST_F(MenuMapTest, ReleasingOverNoAreaDeliversNothingAndAZeroWidthItemNeverReacts) {
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerDefault, kMenuAnswerRedraw};
    // Over C (zero width): nothing; a press and release over nothing; then a press on A ends it.
    EXPECT_EQ(RunLoop({{305, 205, 1}, {305, 205, 0}, {5, 5, 1}, {5, 5, 0}, {205, 205, 0}, {205, 205, 1}}), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter 11 @200,200 +5,5", "press 11 @200,200 +5,5"}));
}

TEST_F(MenuMapTest, ALeaveAnswerWinsOverARedrawInOnePass) {
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerRedraw, kMenuAnswerLeave};
    // Enter and press in the same pass: 302 then 303.
    EXPECT_EQ(RunLoop({{5, 5, 0}, {205, 205, 1}}), 1);
    EXPECT_EQ(g_events.size(), 2u);
    // This run goes on from the previous one, with A still under the pointer. Moving to 255,205
    // therefore leaves A first and enters B second, which is the order the two answers are handed
    // out.
    g_answers = {kMenuAnswerLeave, kMenuAnswerRedraw};
    EXPECT_EQ(RunLoop({{255, 205, 0}}), 1) << "leave answers 303, the enter of B 302";
}

TEST_F(MenuMapTest, TheLoopKeepsWhatIsUnderThePointerAcrossRedrawsAndANewMenuForgetsIt) {
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerRedraw};
    EXPECT_EQ(RunLoop({{205, 205, 0}}), 0);
    g_answers = {kMenuAnswerRedraw};
    // The first step repeats the position the last run ended on and causes no event. Only the
    // second, with the button down, does, and its offset is 6 because the pointer moved by one.
    EXPECT_EQ(RunLoop({{205, 205, 0}, {206, 205, 1}}), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter 11 @200,200 +5,5", "press 11 @200,200 +6,5"}))
        << "no second enter after a redraw";
    TB_MenuUninit();
    EXPECT_EQ(MenuHotAreaCount(), 0);
    g_events.clear();
    TB_MenuInit(kFixture);
    g_answers = {kMenuAnswerDefault, kMenuAnswerRedraw};
    // The first step enters A with the button already down, the second lets it go and the third
    // presses again. Neither the held button nor its letting go shows up among the events.
    EXPECT_EQ(RunLoop({{205, 205, 1}, {205, 205, 0}, {205, 205, 1}}), 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter 11 @200,200 +5,5", "press 11 @200,200 +5,5"}))
        << "the pointer is over nothing when a menu starts, and a button already down is no press of it "
           "until it has been let go";
    TB_MenuUninit();
}

// ---- Faults ----

const MenuMapItem kBadKind[] = {
    Item(13, kMapDataNone, kMapStaticPass, 0, 0, 0, 0),
    Item(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0),
};
const MenuMapItem kBadType[] = {
    Item(kMapText, 8, kMapStaticPass, 0, 0, 0, 0),
    Item(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0),
};
// Both the kind and the data type are invalid here, but the item is marked for the drawing pass
// only.
const MenuMapItem kBadButNotDrawn[] = {
    Item(13, 8, kMapDrawingPass, 0, 0, 0, 0),
    Item(kMapEnd, kMapDataNone, 0, 0, 0, 0, 0),
};

using MenuMapDeathTest = MenuMapTest;

// The expected texts are patterns, hence the escaped brackets. The last case opens no menu of its
// own, and its message comes from tbmenu, where the others come from tbmenusys.
TEST_F(MenuMapDeathTest, UnknownKindsAndDataTypesAndASecondMenuAbort) {
    EXPECT_FATAL(TB_MenuInit(kBadKind), "Abort error: DisplayTBMap\\(\\): unknown type\n\\(File: tbmenusys");
    EXPECT_FATAL(TB_MenuInit(kBadType),
                 "Abort error: DisplayTBMap\\(\\): unknown data type\n\\(File: tbmenusys");
    EXPECT_FATAL(
        {
            TB_MenuInit(kFixture);
            TB_MenuInit(kFixture);
        },
        "Abort error: TB_MenuInit\\(\\): already initialised\n\\(File: tbmenusys");
    EXPECT_FATAL(TB_MenuDraw(), "TB_StartDrawing\\(\\): menu not started, or other error\n\\(File: tbmenu ");
}

// The pass is checked before kind and data type, so TB_MenuInit gets through this map. TB_MenuDraw
// is not called, as that is the pass the bad item belongs to.
TEST_F(MenuMapTest, AnItemOfAnotherPassIsNotLookedAt) {
    TB_MenuInit(kBadButNotDrawn);
    EXPECT_EQ(g_drawn, "");
    TB_MenuUninit();
}

} // namespace
