// The in-game menus on the real match display: a match of the small world set up under the full
// presentation, the menus opened over its frozen frame and driven by the input script as a player
// would drive them. With TARROWBY_MENU_SHOTS set to a folder the script's shots are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <string>
#include <utility>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/texts.h"
#include "headless/matchbuilder.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/matchlaunch.h"
#include "mq/sim/driver.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/view/captions.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/ingame.h"
#include "mq/view/matchview.h"
#include "mq/view/menutrace.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/view/replayfile.h"
#include "mq/view/tbmenusys.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/gfx.h"
#include "platform/mouse.h"
#include "platform/random.h"
#include "platform/tbmenu.h"
#include "platform/winlib.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/teamscreens.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/tempdir.h"
#include "support/world.h"

namespace {

class MatchMenuDisplayTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetDatabaseState();
        for (int k = 0; k < kSurnameCount; ++k)
            std::snprintf(SurnameTable.data() + size_t(k) * kSurnameSize, kSurnameSize, "Sur%04d", k);
        const World world = BuildWorld({.nation = 0, .divisions = 1, .seed = 7});
        BuildMatch(world.divisions[0][0], world.divisions[0][1]);
        GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 1;
        GetTeamInfo(GetEnterGameInfo(), 1)[kTeamHumanManaged] = 0;
        SeedGameRandom(1);
        SeedViewRandom(1);
        InstallInMatchMenus();
        UseFullPresentation();
        ResetMatchMenuStatics();
        ASSERT_EQ(MatchSetUp(), 1);
        TakeMatchRules();
        MatchState.Period = 0;
        MatchState.OpeningSide = 0;
        PeriodSetUp();
        for (int k = 0; k < 300; ++k) {
            SimulationStep();
            UpdateFrameDisplay();
        }
    }
    void TearDown() override {
        HostResetScript();
        HostSetScriptOutput(nullptr);
        HostSetScriptFailureHandler(nullptr);
        HostSetScriptShotFolder("");
        MatchTearDown();
        ResetDatabaseState();
        ViewPlatformTest::TearDown();
    }
    // Runs the statement under the script, the pointer the menu's while a set of menus runs.
    void Script(const std::string& text, void (*statement)()) {
        HostSetScriptOutput([this](const std::string& line) { output.push_back(line); });
        HostSetScriptFailureHandler([this](int code, const std::string& message) {
            failure = code;
            failureText = message;
            // The script cannot go on: leave the menus where they are.
            InGameMenuId = kInGameNoMenu;
        });
        const char* shots = std::getenv("TARROWBY_MENU_SHOTS");
        HostSetScriptShotFolder(shots != nullptr ? shots : folder.path());
        std::string error;
        ASSERT_TRUE(HostLoadScript(text, "menus", &error)) << error;
        HostScriptGame game;
        game.pointer = [](int* x, int* y) {
            if (MenuState() < kMenuStateSet) return false;
            *x = MenuPointerX;
            *y = MenuPointerY;
            return true;
        };
        HostAttachScript(game);
        statement();
        EXPECT_EQ(failure, 0) << failureText;
        EXPECT_TRUE(HostScriptDone());
    }
    TempDir folder;
    std::vector<std::string> output;
    int failure = 0;
    std::string failureText;
};

TEST_F(MatchMenuDisplayTest, ThePauseMenuTheStatisticsSheetAndTheTeamChangesDrawOverTheFrozenMatch) {
    Script("wait 2\n"
           "shot pause\n"
           "click 217 175\n" // team A's Performance: the statistics sheet
           "wait 2\n"
           "shot sheet\n"
           "click 105 398\n" // Keeping
           "wait 2\n"
           "shot sheet_keeping\n"
           "click 520 430\n" // Done: back to the pause menu
           "wait 2\n"
           "click 217 140\n" // team A's Tactics: the team changes
           "wait 2\n"
           "shot changes\n"
           "click 545 430\n", // Done
           [] { OpenPauseMenu(); });
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(MenuState(), kMenuStateReady);
    ASSERT_EQ(output.size(), 4u);
    EXPECT_EQ(ViewWidth, 640);
}

// The frozen match behind the menus shows no name labels: through the darkened panel they read as if
// written over the menu. The statistics sheet and the changes look the same with the labels on or off.
TEST_F(MatchMenuDisplayTest, NoNameLabelShowsUnderTheMenus) {
    std::vector<std::string> shots[3];
    for (int16_t option : {0, 1, 2}) {
        NamesNumbersOption = option;
        output.clear();
        Script("wait 2\n"
               "click 217 175\n" // team A's Performance: the statistics sheet
               "wait 2\n"
               "shot sheet\n"
               "click 520 430\n" // Done: back to the pause menu
               "wait 2\n"
               "click 217 140\n" // team A's Tactics: the team changes
               "wait 2\n"
               "shot changes\n"
               "click 545 430\n", // Done
               [] { OpenPauseMenu(); });
        HostResetScript();
        shots[option] = output;
    }
    ASSERT_EQ(shots[0].size(), 2u);
    EXPECT_EQ(shots[1], shots[0]) << "names as numbers";
    EXPECT_EQ(shots[2], shots[0]) << "names on";
}

// Nothing of the frozen match written over its picture shows through a menu: not the name labels
// behind the replay-save menu, nor the information bar or another ground's caption behind the changes
// menu opened at a stoppage (no menu request is pending then). Each menu looks the same with them as
// without.
TEST_F(MatchMenuDisplayTest, BehindTheMenusNoLabelInformationBarOrCaptionShows) {
    const auto quiet = [] {
        NamesNumbersOption = 0;
        InitPlayerNamesA();
        ResetInfoBar();
        ScoreFlashCount = 0;
        ResetScoreFlashCaptions();
    };
    const auto busy = [] {
        NamesNumbersOption = 2;
        InitPlayerNamesA();
        InfoBar(INFOBAR_FOUL, 0, 0);
        for (int k = 0; k < 60; ++k) SlideInfoBar();
        ScoreFlashCount = 0;
        ScoreFlashRecord& r = ScoreFlashes[size_t(ScoreFlashCount++)];
        r.fill(0);
        WriteBits(r.data(), ScoreFlashBits::Kind, 1);
        WriteBits(r.data(), ScoreFlashBits::Club, 3);
        WriteBits(r.data(), ScoreFlashBits::Goals, 1);
        WriteBits(r.data(), ScoreFlashBits::OtherClub, 4);
        ResetScoreFlashCaptions();
        StepScoreFlashCaptions();
    };
    struct Menu {
        const char* script;
        void (*open)();
    };
    for (const Menu& menu :
         {Menu{"wait 2\nshot changes\nclick 545 430\n", [] { OpenTeamChangesAtStoppage(0); }},
          Menu{"wait 2\nshot save\nclick 435 379\n", [] { ReplaySaveMenu(); }}}) {
        std::vector<std::string> shots[2];
        for (int k = 0; k < 2; ++k) {
            (k == 0 ? quiet : busy)();
            if (k == 1) {
                ASSERT_GT(InfoBarSlide, 0);
                ASSERT_GE(CaptionIndex, 0);
                ASSERT_NE(CaptionActive, 0);
            }
            ResetMatchMenuStatics(); // the pointer where the other run found it
            output.clear();
            Script(menu.script, menu.open);
            HostResetScript();
            shots[k] = output;
        }
        ASSERT_EQ(shots[0].size(), 1u) << menu.script;
        EXPECT_EQ(shots[1], shots[0]) << menu.script;
    }
    quiet();
}

// Each drawing pass of the menus goes to the draw trace under its menu's number: first the texts of the
// frozen frame that show through the page, then the menu's own, then its icons, each where it lies on
// the page; none leaves the page, no icon is refused or drawn over a text.
TEST_F(MatchMenuDisplayTest, EachPassOfTheMenusGoesToTheDrawTraceWithWhatShowsThroughIt) {
    std::vector<MenuTracePass> passes;
    SetMenuTraceHook([&passes](const MenuTracePass& pass) { passes.push_back(pass); });
    Script("wait 2\n"
           "click 217 175\n" // team A's Performance: the statistics sheet
           "wait 2\n"
           "click 520 430\n" // Done: back to the pause menu
           "wait 2\n"
           "click 217 140\n" // team A's Tactics: the team changes
           "wait 2\n"
           "click 545 430\n", // Done
           [] { OpenPauseMenu(); });
    SetMenuTraceHook(nullptr);
    std::vector<int> screens;
    for (const MenuTracePass& pass : passes)
        if (screens.empty() || screens.back() != pass.screen) screens.push_back(pass.screen);
    EXPECT_EQ(screens,
              (std::vector<int>{kTracePauseMenu, kTraceTeamSheet, kTracePauseMenu, kTraceTeamChanges}));
    const auto meet = [](const MenuTraceBox& a, const MenuTraceBox& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const MenuTraceBox page{0, 0, kMenuPageWidth, kMenuPageHeight};
    size_t icons = 0;
    for (const MenuTracePass& pass : passes) {
        ASSERT_FALSE(pass.texts.empty()) << pass.screen;
        // The score box of the frozen match shows through beside the panel, and comes first.
        EXPECT_TRUE(pass.texts[0].behind) << pass.screen;
        EXPECT_EQ(pass.texts[0].text, ScoreBoxText()) << pass.screen;
        EXPECT_TRUE(std::is_partitioned(pass.texts.begin(), pass.texts.end(), [](const MenuTraceText& t) {
            return t.behind;
        })) << pass.screen;
        EXPECT_TRUE(std::any_of(pass.texts.begin(), pass.texts.end(), [](const MenuTraceText& t) {
            return !t.behind;
        })) << pass.screen;
        for (size_t i = 0; i < pass.texts.size(); ++i) {
            const MenuTraceText& a = pass.texts[i];
            for (const MenuTraceBox& g : a.glyphs)
                EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= page.w && g.y + g.h <= page.h) << a.text;
            for (size_t j = i + 1; j < pass.texts.size(); ++j)
                for (const MenuTraceBox& g : a.glyphs)
                    for (const MenuTraceBox& h : pass.texts[j].glyphs)
                        EXPECT_FALSE(meet(g, h)) << a.text << " / " << pass.texts[j].text;
        }
        for (const MenuTraceIcon& icon : pass.icons) {
            EXPECT_FALSE(icon.refused) << icon.icon;
            EXPECT_TRUE(icon.covers.empty()) << icon.icon;
        }
        icons += pass.icons.size();
    }
    EXPECT_GT(icons, 0u) << "the changes' pictures";
    const auto changes = std::find_if(passes.begin(), passes.end(),
                                      [](const MenuTracePass& p) { return p.screen == kTraceTeamChanges; });
    ASSERT_NE(changes, passes.end());
    EXPECT_FALSE(changes->icons.empty());
}

// A replay-save row ends inside the panel however long its slot's description: the clubs' names of a
// match's give up their last words (the wider first), down to an abbreviation, the slot numbers, the
// score and the clock kept; another text is cut at its end. The files keep their descriptions whole.
TEST_F(MatchMenuDisplayTest, EachReplaySaveRowEndsInsideThePanel) {
    HostSetDrive('C', DRIVE_FIXED, folder.path());
    const auto slotFile = [this](int slot, const std::string& description) {
        std::string header = "RP01" + description;
        header.resize(kReplayHeaderSize, '\0');
        std::ofstream(folder / ReplayFileName(int16_t(slot)), std::ios::binary) << header;
    };
    const std::string longMatch =
        " 2: Alderwarren Athletic Wanderers 10 - 10 Kingsmarrow Town Rovers, 120:00";
    const std::string oneWord = " 4: Alderwarrenshiremoorton 3 - 1 Kingsmarrowfieldtonbury, 88:15";
    const std::string words(100, 'w');
    slotFile(2, longMatch);
    slotFile(4, oneWord);
    slotFile(6, words);
    std::vector<MenuTracePass> passes;
    SetMenuTraceHook([&passes](const MenuTracePass& pass) { passes.push_back(pass); });
    Script("wait 2\n"
           "click 200 160\n" // slot 3: the running match
           "wait 2\n"
           "click 435 379\n", // Quit
           [] { ReplaySaveMenu(); });
    SetMenuTraceHook(nullptr);
    HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
    ASSERT_FALSE(passes.empty());
    const int32_t right = kMenuPanelX + kMenuPanelW - kMenuPanelMargin;
    for (const MenuTracePass& pass : passes) {
        EXPECT_EQ(pass.screen, kTraceReplaySave);
        for (const MenuTraceText& t : pass.texts) {
            if (t.behind) continue;
            EXPECT_LE(t.glyphs.back().x + t.glyphs.back().w, right) << t.text;
        }
    }
    std::vector<std::string> rows;
    for (const MenuTraceText& t : passes.back().texts)
        if (!t.behind) rows.push_back(t.text);
    const auto shown = [&rows](const std::string& start) {
        for (const std::string& r : rows)
            if (r.rfind(start, 0) == 0) return r;
        return std::string();
    };
    EXPECT_EQ(shown(" 3:  2: "), " 3:  2: Alderwarren 10 - 10 Kingsmarrow, 120:00");
    EXPECT_EQ(shown(" 5:  4: "), " 5:  4: ALD 3 - 1 Kingsmarrowfieldtonbury, 88:15");
    const std::string cut = shown(" 7: www");
    EXPECT_LT(cut.size(), words.size());
    EXPECT_EQ(cut, (" 7: " + words).substr(0, cut.size()));
    EXPECT_EQ(ReplayDescription(2), " 3: " + longMatch);
    EXPECT_EQ(ReplayDescription(6), " 7: " + words);
}

TEST_F(MatchMenuDisplayTest, AtAStoppageTheBenchComesOnAfterTheQuestion) {
    const int16_t before = MatchState.SubstitutionsMade[0];
    Script("wait 2\n"
           "click 100 270\n" // the first substitute
           "wait 2\n"
           "click 100 190\n" // the man in place 7
           "wait 2\n"
           "shot stoppage-question\n"
           "click 475 395\n" // Yes
           "wait 2\n"
           "shot stoppage-after\n"
           "click 545 430\n", // Done
           [] { OpenTeamChangesAtStoppage(0); });
    EXPECT_EQ(MatchState.SubstitutionsMade[0], before + 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(output.size(), 2u);
}

// ---- The menu layer's own drawing ----

class MenuLayerDisplayTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        ResetMatchStatics();
        DressViewRecord(GetEnterGameInfo(), 0, 1);
        ResetMatchMenuStatics();
        FirstInitGameEnvironment();
        StartMatchDisplay();
    }
    void TearDown() override {
        HostResetScript();
        EndMatchDisplay();
        FirstDestroyGameEnvironment();
        ViewPlatformTest::TearDown();
    }
    static void EnterResolution(int width, int height) {
        FreeViewBitmaps();
        ResolutionIndex = FindGraphicMode(width, height, GFX_KIND_8BIT);
        ASSERT_GE(ResolutionIndex, 0);
        InitScreenResolution();
    }
    static uint8_t& Page(int x, int y) {
        return ViewBitmap
            ->pixels[size_t(MenuPageY() + y) * ViewBitmap->bytesPerLine + size_t(MenuPageX() + x)];
    }
};

TEST_F(MenuLayerDisplayTest, ASmallViewIsRaisedTo640x480ForTheMenusAndALargeOneKeepsItsSize) {
    EnterResolution(512, 384);
    const int16_t small = ResolutionIndex;
    TB_StartSetOfMenus();
    EXPECT_EQ(ViewWidth, 640);
    EXPECT_EQ(ViewHeight, 480);
    EXPECT_EQ(MenuReturnResolution, small);
    EXPECT_EQ(MenuPageX(), 64);
    EXPECT_NE(MenuPageCopy, nullptr);
    TB_EndSetOfMenus();
    EXPECT_EQ(ViewWidth, 512);
    EXPECT_EQ(ResolutionIndex, small);
    EXPECT_EQ(MenuPageCopy, nullptr);
    EnterResolution(800, 600);
    TB_StartSetOfMenus();
    EXPECT_EQ(ViewWidth, 800);
    EXPECT_EQ(MenuReturnResolution, -1);
    EXPECT_EQ(MenuPageX(), (800 + 128 - 640) / 2) << "the page in the middle";
    EXPECT_EQ(MenuPageY(), (600 + 128 - 480) / 2);
    TB_EndSetOfMenus();
    EXPECT_EQ(ViewWidth, 800);
}

TEST_F(MenuLayerDisplayTest, TheResolutionChosenInTheMenusIsTakenAtTheirEndAndStepsBackToNothing) {
    const int16_t current = ResolutionIndex;
    TB_StartSetOfMenus();
    ShiftMenuResolution(1);
    ASSERT_NE(MenuReturnResolution, -1);
    EXPECT_EQ(ResolutionIndex, current) << "the view keeps 640 x 480 while the menus run";
    EXPECT_EQ(GetMenuReturnResolution(), MenuReturnResolution);
    ShiftMenuResolution(-1);
    EXPECT_EQ(MenuReturnResolution, -1) << "back at the current mode: nothing to change";
    EXPECT_EQ(GetMenuReturnResolution(), current);
    ShiftMenuResolution(1);
    const int16_t chosen = MenuReturnResolution;
    TB_EndSetOfMenus();
    EXPECT_EQ(ResolutionIndex, chosen);
    EXPECT_EQ(ViewWidth, GraphicModes[chosen].width);
}

TEST_F(MenuLayerDisplayTest, OnlyTheRaisedButtonDrawsAndItDarkensItsEdgesAndFace) {
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartStaticItems();
    TB_EndStaticItems();
    TB_StartDrawing();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) Page(x, y) = 200;
    TB_DrawButton(10, 10, 40, 20, 0);
    TB_DrawButton(10, 10, 40, 20, 2);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(Page(x, y), 200) << x << "," << y;
    TB_DrawButton(10, 10, 40, 20, 1);
    EXPECT_EQ(Page(20, 10), RecturnScreenLut(2)[200]) << "top edge";
    EXPECT_EQ(Page(10, 15), RecturnScreenLut(2)[200]) << "left edge";
    EXPECT_EQ(Page(20, 29), RecturnScreenLut(0)[200]) << "bottom edge";
    EXPECT_EQ(Page(49, 15), RecturnScreenLut(0)[200]) << "right edge";
    EXPECT_EQ(Page(25, 18), RecturnScreenLut(1)[200]) << "face";
    EXPECT_EQ(Page(50, 15), 200) << "outside";
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
}

TEST_F(MenuLayerDisplayTest, TheStaticItemsDarkenThePanelOverTheFrameAndEachPassStartsFromThem) {
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartStaticItems();
    const uint8_t inside = Page(100, 200), outside = Page(10, 10);
    TB_SetStaticTitle("Replay");
    TB_EndStaticItems();
    TB_StartDrawing();
    Page(100, 200) = 7;
    TB_DrawTextAddr(100, 100, kMenuAlignCentre | kMenuAlignMiddle, "Done");
    TB_EndDrawing();
    TB_StartDrawing();
    EXPECT_EQ(Page(100, 200), inside) << "the page copy put back";
    EXPECT_EQ(Page(10, 10), outside);
    EXPECT_EQ(MenuFont, 1);
    TB_SetFontColour(8);
    EXPECT_EQ(MenuFont, 4);
    TB_SetFontColour(3);
    EXPECT_EQ(MenuFont, 1);
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
}

TEST_F(MenuLayerDisplayTest, ThePointerStaysOnThePage) {
    int32_t ox = 0, oy = 0;
    WinClientOrigin(&ox, &oy);
    const auto moveAndSync = [&](int dx, int dy) {
        SetCursorPos(ox + MOUSE_HOME + dx, oy + MOUSE_HOME + dy);
        TB_Sync();
        uint16_t x = 0, y = 0;
        TB_GetMousePos(&x, &y);
        return std::pair<int, int>(x, y);
    };
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartStaticItems();
    TB_EndStaticItems();
    moveAndSync(0, 0);
    EXPECT_EQ(moveAndSync(400, 300), std::make_pair(634, 474));
    EXPECT_EQ(moveAndSync(300, 200), std::make_pair(634, 474));
    EXPECT_EQ(moveAndSync(-100, -4), std::make_pair(534, 470));
    EXPECT_EQ(moveAndSync(-800, -600), std::make_pair(0, 0));
    EXPECT_EQ(MenuPointerX, 0);
    TB_EndMenu();
    TB_EndSetOfMenus();
}

TEST_F(MenuLayerDisplayTest, ThePauseMenusResolutionShowsEachUsableModeInTurnAndTheViewKeeps640x480) {
    UseFullPresentation();
    TB_StartSetOfMenus();
    const int16_t start = ResolutionIndex;
    std::vector<std::string> shown;
    for (int k = 0; k < 40; ++k) {
        ShiftMenuResolution(1);
        RefreshPauseMenu();
        const GraphicMode& g = GraphicModes[GetMenuReturnResolution()];
        char want[64];
        std::snprintf(want, sizeof want, "%s  %dx%d", GetText(1602), int(g.width), int(g.height));
        EXPECT_STREQ(PauseMenuShows().resolution, want);
        EXPECT_EQ(g.kind, GFX_KIND_8BIT);
        EXPECT_EQ(ViewWidth, 640);
        shown.push_back(want);
        if (GetMenuReturnResolution() == start) break;
    }
    EXPECT_EQ(GetMenuReturnResolution(), start) << "round every usable mode and back";
    EXPECT_GT(shown.size(), 3u);
    TB_EndSetOfMenus();
    EXPECT_EQ(ViewWidth, 640);
}

// The environment's own tables: the nine menu colours, the icons' pictures and frames, and the
// alignment byte with its fallback to the left or top edge.
TEST(MenuLayerTables, EachMenuColourIsItsPaletteIndexAndAnyOtherIsWhite) {
    const uint8_t expected[9] = {255, 5, 16, 234, 1, 232, 36, 15, 6};
    for (int16_t c = 0; c < 9; ++c) EXPECT_EQ(MenuColourIndex(c), expected[c]) << c;
    for (int16_t c : {-1, 9, 100, -32768}) EXPECT_EQ(MenuColourIndex(c), 255) << c;
}

TEST(MenuLayerTables, EachIconIsItsPictureAndFrame) {
    struct Row {
        int16_t icon;
        int32_t graphic, frame;
    };
    const Row rows[] = {{1, MG_PITCH, 0},     {2, MG_BALL2, 0},     {3, MG_CARDS, 0},   {5, MG_CARDS, 2},
                        {6, MG_PLAYERS, 0},   {21, MG_PLAYERS, 15}, {22, MG_SHIRTS, 0}, {31, MG_SHIRTS, 9},
                        {32, MG_ISOICONS, 0}, {34, MG_ISOICONS, 2}};
    for (const Row& r : rows) {
        int32_t graphic = -1, frame = -1;
        ASSERT_TRUE(MenuIconGraphic(r.icon, &graphic, &frame)) << r.icon;
        EXPECT_EQ(graphic, r.graphic) << r.icon;
        EXPECT_EQ(frame, r.frame) << r.icon;
    }
    // The pictures' numbers in the match's table.
    EXPECT_EQ(int(MG_PITCH), 17);
    EXPECT_EQ(int(MG_BALL2), 6);
    EXPECT_EQ(int(MG_CARDS), 16);
    EXPECT_EQ(int(MG_PLAYERS), 18);
    EXPECT_EQ(int(MG_SHIRTS), 19);
    EXPECT_EQ(int(MG_ISOICONS), 20);
    for (int16_t icon : {0, 35, -1, 1000}) {
        int32_t graphic = -1, frame = -1;
        EXPECT_FALSE(MenuIconGraphic(icon, &graphic, &frame)) << icon;
        EXPECT_EQ(graphic, -1) << icon;
    }
}

TEST(MenuLayerTables, TheAlignmentMovesByItsNibblesAndAnyOtherValueIsTheLeftOrTopEdge) {
    struct Row {
        uint8_t alignment;
        int32_t x, y;
    };
    // A 40 x 16 thing at (100, 200).
    const Row rows[] = {{0x44, 100, 200}, {0x55, 80, 192},  {0x66, 60, 184},  {0x45, 80, 200},
                        {0x46, 60, 200},  {0x54, 100, 192}, {0x64, 100, 184}, {0x00, 100, 200},
                        {0x37, 100, 200}, {0x7F, 100, 200}, {0xF5, 80, 200},  {0x6A, 100, 184},
                        {0x15, 80, 200},  {0x51, 100, 192}};
    for (const Row& r : rows) {
        int32_t x = 100, y = 200;
        MenuAlign(r.alignment, 40, 16, &x, &y);
        EXPECT_EQ(x, r.x) << std::hex << int(r.alignment);
        EXPECT_EQ(y, r.y) << std::hex << int(r.alignment);
    }
}

using MenuLayerDisplayDeathTest = MenuLayerDisplayTest;

TEST_F(MenuLayerDisplayDeathTest, ASmallViewWithNo640x480ModeToRaiseItToIsFatal) {
    EXPECT_FATAL(
        {
            EnterResolution(512, 384);
            // The 640 x 480 8-bit mode gone from the list.
            GraphicModes[FindGraphicMode(640, 480, GFX_KIND_8BIT)].kind = GFX_KIND_16BIT;
            IGTB_StartSetOfMenus();
        },
        "Abort error: IGTB_StartSetOfMenus\\(\\): failed to find hi-res mode\n\\(File: mq\\\\igtbmenu");
}

} // namespace
