/*
 * Drives the menu layer through its states and checks what reaches the environment behind it. A
 * recording environment appends each call, with its arguments and the layer's state at that
 * moment, to one global string, which a test compares as a whole. A table then gives every layer
 * call it lists the state it needs, the state it leaves and its abort message, and is run once for
 * wrong states and once for right ones. The layer's state is global too, so the fixture resets it
 * before and after each test.
 */
#include "platform/tbmenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fatal.h"

namespace {

// Compared as one string, so a missing, repeated or misplaced call shows as well as a wrong
// argument.
std::string g_calls;

// The state is read while the body runs, which shows that the layer changes state before it calls:
// init is noted at 1 and uninit at 0.
void Note(const std::string& what) {
    g_calls += what + "@" + std::to_string(MenuState()) + ";";
}

// Environment 1 notes every body with its arguments and the state the layer is in while it runs.
MenuEnvironment Recording() {
    // Value initialised, so a body not set below is empty rather than garbage.
    MenuEnvironment e{};
    e.init = [] { Note("init"); };
    e.uninit = [] { Note("uninit"); };
    e.startSetOfMenus = [] { Note("startSet"); };
    e.endSetOfMenus = [] { Note("endSet"); };
    e.startMenu = [] { Note("startMenu"); };
    e.endMenu = [] { Note("endMenu"); };
    e.startStaticItems = [] { Note("startStatic"); };
    e.endStaticItems = [] { Note("endStatic"); };
    // A null title is a valid argument, but a std::string must not be built from a null pointer,
    // so it is noted as "none".
    e.setStaticTitle = [](const char* t) { Note(std::string("title ") + (t ? t : "none")); };
    e.startDrawing = [] { Note("startDrawing"); };
    e.endDrawing = [] { Note("endDrawing"); };
    // std::to_string widens the uint8_t to a number; appended directly it would become a
    // character. 0x55 is noted as 85.
    e.drawTextNo = [](int16_t x, int16_t y, uint8_t a, int32_t n) {
        Note("no " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(a) + "," +
             std::to_string(n));
    };
    e.drawTextAddr = [](int16_t x, int16_t y, uint8_t a, const char* t) {
        Note("text " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(a) + "," + t);
    };
    e.drawGraphic = [](int16_t x, int16_t y, uint8_t a, int16_t g) {
        Note("graphic " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(a) + "," +
             std::to_string(g));
    };
    e.drawLine = [](int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t c) {
        Note("line " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
             std::to_string(y2) + "," + std::to_string(c));
    };
    e.drawButton = [](int16_t x, int16_t y, int16_t w, int16_t h, int16_t t) {
        Note("button " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
             std::to_string(h) + "," + std::to_string(t));
    };
    e.setFontColour = [](int16_t c) { Note("colour " + std::to_string(c)); };
    e.sync = [](MenuPointerRecord& p) {
        Note("sync");
        // Position 123, 45 and buttons 2: three different values, none of them 0, so that swapped
        // or unread fields are noticed.
        p = {123, 45, 2};
    };
    return e;
}

// Environment 0 is left with no bodies and environment 1 records.
class MenuLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        ResetMenuLayer();
        SetMenuEnvironment(0, {});
        SetMenuEnvironment(1, Recording());
    }
    // Also drops the recording bodies, and returns the layer to its first state for tests that
    // stop in the middle of a menu.
    void TearDown() override {
        ResetMenuLayer();
        SetMenuEnvironment(0, {});
        SetMenuEnvironment(1, {});
    }
};

// Drives the layer in environment 1 from nothing up to the state.
void Reach(uint32_t state) {
    // The steps build on each other and rely on the order of the state numbers: for drawing, 5,
    // the calls are TB_Init, TB_StartSetOfMenus, TB_StartMenu and TB_StartDrawing. The layer must
    // be uninitialised on entry, since a second TB_Init aborts.
    if (state >= kMenuStateReady) TB_Init(1);
    if (state >= kMenuStateSet) TB_StartSetOfMenus();
    if (state >= kMenuStateMenu) TB_StartMenu();
    // Compared for equality, because static items and drawing are both entered from the menu
    // state. With >= the way to drawing would lead through static items, where TB_StartDrawing
    // aborts.
    if (state == kMenuStateStatic) TB_StartStaticItems();
    if (state == kMenuStateDrawing) TB_StartDrawing();
}

TEST_F(MenuLayerTest, AWholeMenuHandsEveryCallToItsEnvironmentInOrderWithItsArguments) {
    TB_Init(1);
    EXPECT_EQ(CurrentMenuEnvironment(), 1);
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartStaticItems();
    TB_SetStaticTitle("Pause");
    TB_SetStaticTitle(nullptr);
    TB_EndStaticItems();
    TB_Sync();
    TB_StartDrawing();
    // Negative values show that position and number keep their sign on the way.
    TB_DrawTextNo(-5, 7, 0x55, -32767);
    TB_DrawTextAddr(10, 20, 0x46, "Done");
    TB_DrawGraphic(300, 40, 0x64, 34);
    TB_DrawLine(1, 2, 3, 4, 8);
    TB_DrawButton(5, 6, 70, 16, 2);
    TB_SetFontColour(8);
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
    TB_Uninit();
    EXPECT_EQ(CurrentMenuEnvironment(), -1);
    // Starting calls are noted in the state they open and ending calls in the one they return to,
    // so endStatic has 3 and uninit 0. The attributes appear in decimal: 0x46 as 70 and 0x64 as
    // 100.
    EXPECT_EQ(g_calls, "init@1;startSet@2;startMenu@3;startStatic@4;title Pause@4;title none@4;endStatic@3;"
                       "sync@3;startDrawing@5;no -5,7,85,-32767@5;text 10,20,70,Done@5;"
                       "graphic 300,40,100,34@5;line 1,2,3,4,8@5;button 5,6,70,16,2@5;colour 8@5;"
                       "endDrawing@3;endMenu@2;endSet@1;uninit@0;");
}

TEST_F(MenuLayerTest, ThePointerQueriesAnswerWhatTheLastSyncReadInAnyState) {
    // Starts away from 0, so that the zeros expected before the first sync must really have been
    // written.
    uint16_t x = 9, y = 9;
    TB_GetMousePos(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(TB_GetMouseButtons(), 0u);
    Reach(kMenuStateMenu);
    TB_Sync();
    // Goes from the menu into drawing and then down to uninitialised without another sync, so the
    // one record has to survive every step, TB_Uninit included.
    for (auto step : {TB_StartDrawing, TB_EndDrawing, TB_EndMenu, TB_EndSetOfMenus, TB_Uninit}) {
        step();
        TB_GetMousePos(&x, &y);
        EXPECT_EQ(x, 123);
        EXPECT_EQ(y, 45);
        EXPECT_EQ(TB_GetMouseButtons(), 2u);
    }
}

TEST_F(MenuLayerTest, AnEnvironmentWithNothingInstalledDoesNothing) {
    // The state changes must still take place here, or the next call would abort; only the bodies
    // are left out. The recording environment stays installed, so the empty string also shows that
    // nothing falls through to it.
    TB_Init(0);
    EXPECT_EQ(CurrentMenuEnvironment(), 0);
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_Sync();
    TB_StartDrawing();
    TB_DrawButton(0, 0, 10, 10, 0);
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
    TB_Uninit();
    EXPECT_EQ(g_calls, "");
}

// ---- Order ----

struct OrderCase {
    const char* name;
    // A std::function, so that plain functions and lambdas that supply arguments fit in one table.
    std::function<void()> call;
    // The one state in which the call is accepted.
    uint32_t required;
    // The state after a successful call; equal to required for calls that draw, set or read
    // without moving the layer.
    uint32_t next;
    // The literal text; it is quoted before it goes into a regular expression, as it contains
    // brackets.
    const char* message;
};

std::vector<OrderCase> OrderCases() {
    // A null title has its own row, so that the state check is shown to apply to it as well. A new
    // layer call needs a row here to be covered by both order tests.
    return {
        {"Uninit", TB_Uninit, kMenuStateReady, kMenuStateNone,
         "TB_Uninit(): not initialised, or other error"},
        {"StartSetOfMenus", TB_StartSetOfMenus, kMenuStateReady, kMenuStateSet,
         "TB_StartSetOfMenus(): not initialised, or other error"},
        {"EndSetOfMenus", TB_EndSetOfMenus, kMenuStateSet, kMenuStateReady,
         "TB_EndSetOfMenus(): not started, or other error"},
        {"StartMenu", TB_StartMenu, kMenuStateSet, kMenuStateMenu,
         "TB_StartMenu(): not starting set of menus, or other error"},
        {"EndMenu", TB_EndMenu, kMenuStateMenu, kMenuStateSet,
         "TB_EndMenu(): menu not started, or other error"},
        {"StartStaticItems", TB_StartStaticItems, kMenuStateMenu, kMenuStateStatic,
         "TB_StartStaticItems(): menu not started, or other error"},
        {"EndStaticItems", TB_EndStaticItems, kMenuStateStatic, kMenuStateMenu,
         "TB_EndStaticItems(): static items not started, or other error"},
        {"SetStaticTitle", [] { TB_SetStaticTitle("Replay"); }, kMenuStateStatic, kMenuStateStatic,
         "TB_SetStaticTitle(): not in static items"},
        {"SetStaticTitleNone", [] { TB_SetStaticTitle(nullptr); }, kMenuStateStatic, kMenuStateStatic,
         "TB_SetStaticTitle(): not in static items"},
        {"StartDrawing", TB_StartDrawing, kMenuStateMenu, kMenuStateDrawing,
         "TB_StartDrawing(): menu not started, or other error"},
        {"EndDrawing", TB_EndDrawing, kMenuStateDrawing, kMenuStateMenu, "TB_EndDrawing(): menu not drawing"},
        {"DrawTextNo", [] { TB_DrawTextNo(0, 0, 0x44, 1); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_DrawTextNo(): drawing not started"},
        {"DrawTextAddr", [] { TB_DrawTextAddr(0, 0, 0x44, "x"); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_DrawTextAddr(): drawing not started"},
        {"DrawGraphic", [] { TB_DrawGraphic(0, 0, 0x44, 1); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_DrawGraphic(): drawing not started"},
        {"DrawLine", [] { TB_DrawLine(0, 0, 1, 1, 0); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_DrawLine(): drawing not started"},
        {"DrawButton", [] { TB_DrawButton(0, 0, 8, 8, 1); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_DrawButton(): drawing not started"},
        {"SetFontColour", [] { TB_SetFontColour(8); }, kMenuStateDrawing, kMenuStateDrawing,
         "TB_SetFontColour(): drawing not started"},
        {"Sync", TB_Sync, kMenuStateMenu, kMenuStateMenu, "TB_Sync(): not in a menu, or other error"},
        {"Init", [] { TB_Init(1); }, kMenuStateNone, kMenuStateReady, "TB_Init(): already initialised"},
    };
}

using MenuLayerDeathTest = MenuLayerTest;

// Every call in every state but its own ends the run with its own message, through the source's
// Abort; among them TB_Sync while drawing and during the static items, and a second TB_Init.
TEST_F(MenuLayerDeathTest, EveryCallOutOfItsOrderAbortsWithItsMessage) {
    for (const OrderCase& c : OrderCases()) {
        // Counts through the state numbers, which must stay contiguous from none, 0, to drawing,
        // 5. With 19 rows and the accepted state skipped, that makes 95 aborts.
        for (uint32_t state = kMenuStateNone; state <= kMenuStateDrawing; ++state) {
            if (state == c.required) continue;
            // The message alone does not tell which state failed, so the trace adds it.
            SCOPED_TRACE(std::string(c.name) + " in state " + std::to_string(state));
            EXPECT_FATAL(
                {
                    Reach(state);
                    c.call();
                },
                "Abort error: " + QuoteRegex(c.message) + "\n\\(File: tbmenu  Line: [0-9]+\\)");
        }
    }
}

TEST_F(MenuLayerDeathTest, CallsInTheirOwnStateGoOn) {
    for (const OrderCase& c : OrderCases()) {
        SCOPED_TRACE(c.name);
        // The previous call left the layer in its next state, and Reach has to start from nothing.
        ResetMenuLayer();
        Reach(c.required);
        c.call();
        EXPECT_EQ(MenuState(), c.next);
    }
}

// An environment outside the table ends the run in TB_Init itself, whose state is taken first.
TEST_F(MenuLayerDeathTest, AnEnvironmentOutsideTheTableAbortsWithTheCallsName) {
    // One past the table of two, one below it, and one far outside.
    for (int16_t environment : {int16_t(2), int16_t(-1), int16_t(7)})
        EXPECT_FATAL(TB_Init(environment), "Abort error: TB_Init\\(\\): unknown environment\n");
    // Installing has its own range check, with a message that gives the number refused.
    EXPECT_FATAL(SetMenuEnvironment(-1, {}), "SetMenuEnvironment\\(\\): no environment -1");
    EXPECT_FATAL(SetMenuEnvironment(2, {}), "SetMenuEnvironment\\(\\): no environment 2");
}

} // namespace
