// The front end's bodies of the portable menu calls: the tables they map through, and a whole menu
// drawn on the fixture's display as the draw trace records it.
#include "menus/tbfrontend.h"

#include <gtest/gtest.h>

#include <vector>

#include "menus/machine.h"
#include "platform/tbmenu.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

// The low four bits give the horizontal code (4, 5, 6 become 1, 2, 3) and the high four the
// vertical one (4, 5, 6 become 4, 8, 12). Each half is mapped alone and any other digit adds 0:
// 0x47 keeps only its 4, 0x74 only its 1.
TEST(FrontEndMenuTables, AlignmentBytesBecomeTheFrontEndsCodes) {
    struct Case {
        uint8_t alignment;
        uint16_t code;
    };
    const Case cases[] = {{0x44, 1 | 4},  {0x45, 2 | 4},  {0x46, 3 | 4}, {0x54, 1 | 8}, {0x55, 2 | 8},
                          {0x66, 3 | 12}, {0x64, 1 | 12}, {0x00, 0},     {0x47, 4},     {0x74, 1},
                          {0x03, 0},      {0xF6, 3},      {0x5F, 8},     {0x36, 3}};
    // The cast prints the byte as a number; a uint8_t would be streamed as a character.
    for (const Case& c : cases) EXPECT_EQ(FrontEndAlignment(c.alignment), c.code) << int(c.alignment);
}

TEST(FrontEndMenuTables, GraphicsAndLineColours) {
    struct Case {
        int16_t graphic;
        int16_t icon;
    };
    // Numbers outside the table, here 35 and -1, give -1 and not an icon.
    const Case icons[] = {{0, 2},    {1, 1243},  {2, 1234},  {3, 1212}, {21, 1230}, {22, 92},
                          {31, 101}, {32, 1231}, {34, 1233}, {35, -1},  {-1, -1}};
    for (const Case& c : icons) EXPECT_EQ(FrontEndGraphicIcon(c.graphic), c.icon) << c.graphic;
    // Held in 32 bits so that colour 0xFFFF stays 65535 and cannot be confused with the -1
    // returned for an unknown colour.
    const int32_t colours[] = {0xFFFF, 0xFFEF, 0x0000, 0x001F, 0xF800, 0xF81F, 0x07E0, 0x07FF, 0xFFE0};
    for (int16_t k = 0; k < 9; ++k) EXPECT_EQ(FrontEndLineColour(k), colours[k]) << k;
    EXPECT_EQ(FrontEndLineColour(9), -1);
    EXPECT_EQ(FrontEndLineColour(-1), -1);
}

// Runs menus on the base fixture's display with the front end's environment installed, and
// collects each traced draw in order, so tests can check draws by index.
class FrontEndMenuTest : public MenuDisplayTest {
protected:
    void SetUp() override {
        MenuDisplayTest::SetUp();
        InstallFrontEndMenuEnvironment();
        // The hook holds this fixture's address, so it must not outlast the fixture.
        SetDrawTraceHook([this](const DrawTraceEntry& e) { draws.push_back(e); });
    }
    void TearDown() override {
        // Unhooked before the base tears down, so nothing drawn from then on is added to draws.
        SetDrawTraceHook(nullptr);
        MenuDisplayTest::TearDown();
    }
    std::vector<DrawTraceEntry> draws;
};

// The display's set-up took environment 0; a menu then draws as the front end draws.
TEST_F(FrontEndMenuTest, AMenuDrawsThroughTheFrontEndsCalls) {
    ASSERT_EQ(CurrentMenuEnvironment(), 0);
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartStaticItems();
    TB_SetStaticTitle("Team Changes");
    TB_SetStaticTitle(nullptr);
    TB_EndStaticItems();
    TB_Sync();
    // Drops what the static items drew, so that index 0 below is the text "Done".
    draws.clear();
    TB_StartDrawing();
    // With 0x66 the point (100, 50) is the text's bottom right corner, hence the sums checked
    // below.
    TB_DrawTextAddr(100, 50, 0x66, "Done");
    // Set after the first text, so "Done" keeps colour 0 and the number gets 8.
    TB_SetFontColour(8);
    TB_DrawTextNo(10, 20, 0x44, 42);
    TB_DrawGraphic(300, 40, 0x44, 1);
    // The line is given by its two ends but traced as a start and a size: 40 - 10 = 30 wide and 30
    // - 10 = 20 high. Colour 4 becomes 0xF800 through the table tested above.
    TB_DrawLine(10, 10, 40, 30, 4);
    TB_DrawButton(20, 30, 70, 16, 1);
    TB_DrawButton(20, 60, 70, 16, 2);
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
    // Two texts, an icon, a line and two buttons. It asserts because the checks below index into
    // the list.
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[0].kind, DrawKind::Text);
    EXPECT_EQ(draws[0].text, "Done");
    EXPECT_EQ(draws[0].font, 1) << "drawing starts in font 1";
    EXPECT_EQ(draws[0].textColour, 0);
    EXPECT_EQ(draws[0].x + draws[0].w, 100) << "right-aligned";
    EXPECT_EQ(draws[0].y + draws[0].h, 50) << "bottom-aligned";
    EXPECT_EQ(draws[1].text, "42");
    EXPECT_EQ(draws[1].textColour, 8);
    EXPECT_EQ(draws[1].x, 10);
    EXPECT_EQ(draws[2].kind, DrawKind::Icon);
    EXPECT_EQ(draws[2].number, 1243) << "graphic 1, the pitch";
    EXPECT_EQ(draws[3].kind, DrawKind::Line);
    EXPECT_EQ(draws[3].drawColour, 0xF800);
    EXPECT_EQ(draws[3].w, 30);
    EXPECT_EQ(draws[3].h, 20);
    EXPECT_EQ(draws[4].kind, DrawKind::Button);
    EXPECT_EQ(draws[4].drawColour, 0);
    EXPECT_EQ(draws[5].drawColour, 0x6333);
    EXPECT_EQ(ButtonStyle, 0);
}

TEST_F(FrontEndMenuTest, TheStaticItemsShowTheStadiumBackgroundAndTheTitleCentredInFont2) {
    TB_StartSetOfMenus();
    TB_StartMenu();
    // Cleared just before the static items, so the background and the title are the only two
    // draws, with the background first so the title lies on top.
    draws.clear();
    TB_StartStaticItems();
    TB_SetStaticTitle("Team Changes");
    TB_EndStaticItems();
    TB_EndMenu();
    TB_EndSetOfMenus();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, DrawKind::Background);
    EXPECT_EQ(draws[0].number, 11);
    EXPECT_EQ(draws[1].text, "Team Changes");
    EXPECT_EQ(draws[1].font, 2);
    EXPECT_EQ(draws[1].x + draws[1].w / 2, 320);
    EXPECT_EQ(draws[1].y + draws[1].h / 2, 37);
}

using FrontEndMenuDeathTest = FrontEndMenuTest;

// 0 and 3 lie on either side of the valid types. The suite's name ends in DeathTest, which makes
// googletest run it ahead of the ordinary suites.
TEST_F(FrontEndMenuDeathTest, AButtonTypeOtherThanOneOrTwoIsFatal) {
    for (int16_t type : {int16_t(0), int16_t(3), int16_t(-1)})
        EXPECT_FATAL(
            {
                TB_StartSetOfMenus();
                TB_StartMenu();
                TB_StartDrawing();
                TB_DrawButton(0, 0, 10, 10, type);
            },
            "Abort error: TB_DrawButton\\(\\): unknown button type\n\\(File: tbmenu ");
}

} // namespace
