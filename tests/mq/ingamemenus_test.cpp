// The in-game menus over a 3D match set up headless, driven through a scripted pointer: the pause
// menu and the loop that chains the menus, the statistics sheet, and the team-changes menu with its
// substitutions, swaps, positions, runs, feeds, instructions, tactics and takers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/handover.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "menus/livematch.h"
#include "menus/matchlaunch.h"
#include "menus/tbfrontend.h"
#include "mq/menuscript.h"
#include "mq/sim/formation.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/receivers.h"
#include "mq/sim/replay.h"
#include "mq/view/camera.h"
#include "mq/view/captions.h"
#include "mq/view/fontgame.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/ingame.h"
#include "mq/view/livecalls.h"
#include "mq/view/matchview.h"
#include "mq/view/mgraphic.h"
#include "mq/view/polyman.h"
#include "mq/view/tbmenusys.h"
#include "mq/view/teamchanges.h"
#include "platform/bytes.h"
#include "platform/tbmenu.h"
#include "predict/matchtest.h"
#include "predict/teamscreens.h"
#include "support/fatal.h"
#include "support/match3d.h"

namespace {

// ---- Where things are on the page ----

constexpr int kPauseA = 217, kPauseB = 423;
constexpr int kSubstituteY = 105, kTacticsY = 140, kPerformanceY = 175;
constexpr int kMiddle = 320;
constexpr int kReplayY = 210, kCameraY = 245, kLabelsY = 280, kResolutionY = 315, kDetailY = 350;
constexpr int kContinueX = 427, kHighlightsX = 213, kBottomY = 408;

void ClickRow(int k) {
    MenuScript::Click(100, 50 + 20 * k);
}
void ClickInstruction(int k) {
    MenuScript::Click(273, 48 + 20 * k);
}
void ClickDone() {
    MenuScript::Click(545, 430);
}
void ClickYes() {
    MenuScript::Click(475, 395);
}
void ClickNo() {
    MenuScript::Click(512, 395);
}
int CellX(int column) {
    return kPitchX + kPitchW * (2 * column + 1) / (2 * kPitchColumns);
}
int CellY(int row) {
    return kPitchY + kPitchH * (2 * row + 1) / (2 * kPitchRows);
}

// ---- The match ----

int g_frames = 0;

class InGameMenuTest : public Match3DTest {
protected:
    void SetUp() override {
        Match3DTest::SetUp();
        Human(0, true);
        Human(1, false);
        PresentationTable t = HeadlessPresentation();
        t.humanSidesPlay = true;
        t.OpenPauseMenu = OpenPauseMenu;
        t.OpenTeamSheet = OpenTeamSheet;
        t.OpenTeamChanges = OpenTeamChanges;
        t.OpenTeamChangesAtStoppage = OpenTeamChangesAtStoppage;
        SetPresentation(t);
        InstallInMatchMenus();
        MenuScript::Install();
        InGameMenuId = kInGameNoMenu;
        MenuTeam = 0;
        MenuAtStoppage = 0;
        MenuReturnId = kInGameNoMenu;
        NamesNumbersOption = 2;
        PlayerModelDetailLevel = 2;
        g_frames = 0;
    }
    void TearDown() override {
        MenuScript::Uninstall();
        ReplayViewMode = 0;
        // The Labels item makes the label strip, which the full view's tear-down would free.
        FreePlayerLabels();
        Match3DTest::TearDown();
    }
    static void Human(int side, bool human) {
        GetTeamInfo(GetEnterGameInfo(), side)[kTeamHumanManaged] = human ? 1 : 0;
    }
    static MatchPlayerRecord& Figure(int side, int slot) { return MatchPlayer[size_t(FigureOf(side, slot))]; }
    static int16_t InPosition(int side, int position) {
        return LiveMatch.GetPlayerInPosition(int16_t(side), int16_t(position));
    }
    static int16_t Word(int side, int entry, size_t field) {
        return int16_t(
            GetU16LE(MatchTactics[size_t(side)].data() + kTacticEntrySize * size_t(entry) + field));
    }
    static void SetWord(int side, int entry, size_t field, int16_t value) {
        PutU16LE(MatchTactics[size_t(side)].data() + kTacticEntrySize * size_t(entry) + field,
                 uint16_t(value));
    }
    static int16_t FeedOf(int side, int entry) {
        const int bits = MatchTactics[size_t(side)][kTacticEntrySize * size_t(entry) + kTacticFeed] & 0x1F;
        return int16_t(bits >= 16 ? bits - 32 : bits);
    }
    static std::string Name(int side, int slot) {
        return LiveMatch.GetPlayerName(int16_t(side), int16_t(slot));
    }
    static void UseUpSubstitutions(int side) {
        MatchState.SubstitutionsMade[size_t(side)] =
            int16_t(GetU16LE(GetEnterGameInfo() + kInfoNumSubstitutionsAllowed));
    }
};

// ---- The loop and the pause menu ----

// Esc, Substitute for a human side, release: the request is set and the match goes on; at the next
// stoppage the changes menu opens for that side, with its substitutes.
TEST_F(InGameMenuTest, ASubstituteRequestFromThePauseMenuOpensTheChangesMenuAtTheNextStoppage) {
    MenuScript::Click(kPauseA, kSubstituteY);
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(MatchState.ChangeRequest[0], 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(MenuScript::SetsOfMenus(), 1);
    EXPECT_EQ(MenuScript::ColourOf(GetText(1332)), 8) << "the pass before the release shows the request";
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { StoppageChanges(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 2);
    EXPECT_EQ(MenuAtStoppage, 1);
    EXPECT_EQ(MenuTeam, 0);
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MatchState.ChangesWindow[0], 1);
    EXPECT_TRUE(MenuScript::Drew(Name(0, InPosition(0, 11)))) << "the bench is shown at a stoppage";
}

// A request made before (F1) and taken back in the pause menu: the menu stays, and its items that
// run it again still do.
TEST_F(InGameMenuTest, TakingTheRequestBackKeepsThePauseMenuForItsOtherItems) {
    MatchState.ChangeRequest[0] = 1;
    MenuScript::Click(kPauseA, kSubstituteY);
    MenuScript::Click(kMiddle, kLabelsY); // runs the pause menu again
    MenuScript::Click(kContinueX, kBottomY);
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MenuScript::SetsOfMenus(), 2);
    EXPECT_EQ(MenuScript::Pending(), 1u) << "only the release of Continue, which acts on the press";
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
}

TEST_F(InGameMenuTest, TacticsForAComputerSideDoesNothing) {
    MenuScript::Click(kPauseB, kTacticsY);
    MenuScript::Click(kPauseB, kSubstituteY);
    MenuScript::Click(kContinueX, kBottomY);
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 1);
    EXPECT_EQ(MatchState.ChangeRequest[1], 0);
    EXPECT_EQ(MenuScript::ColourOf(Name(1, 0)), -1);
    // Its items are covered: a panel over each text after it.
    int covers = 0;
    for (const DrawnItem& d : MenuScript::LastPass())
        if (d.kind == 'b' && d.x == 326 && d.c == 1) ++covers;
    EXPECT_EQ(covers, 3);
}

TEST_F(InGameMenuTest, TacticsForAHumanSideOpensItsChangesMenuAndPerformanceTheSheetThatReturns) {
    MenuScript::Click(kPauseA, kTacticsY);
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 2);
    EXPECT_EQ(MenuAtStoppage, 0);
    MenuScript::Click(kPauseB, kPerformanceY);
    MenuScript::Click(520, 430); // the sheet's Done: back to the pause menu
    MenuScript::Click(kContinueX, kBottomY);
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 5);
    EXPECT_EQ(MenuTeam, 1) << "the sheet of the computer side may be looked at";
}

TEST_F(InGameMenuTest, ReplayFromThePauseMenuReturnsToThePauseMenuWhenTheReplayEnds) {
    for (int k = 0; k < 40; ++k) SimulationStep();
    ASSERT_GT(MatchState.ReplayFrameCount, 0);
    PresentationTable t = Presentation();
    t.PaceAndShowFrame = [] {
        MatchStateRecord& m = MatchState;
        if (m.ReplayShowing != 0 && ++g_frames == 3) m.ReplayEndRequest = 1;
        if (MenuScript::SetsOfMenus() == 2) m.PeriodOver = 1;
    };
    SetPresentation(t);
    MenuScript::Click(kMiddle, kReplayY);
    MenuScript::Click(kContinueX, kBottomY);
    MatchState.MenuRequest = 1;
    ASSERT_TRUE(MenuScript::Run([] { FrameLoop(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 2);
    EXPECT_EQ(g_frames, 3);
    EXPECT_EQ(ReplayViewMode, 0u);
}

TEST_F(InGameMenuTest, CameraLabelsDetailAndHighlightsChangeTheirChoicesAndTexts) {
    SetCameraViewNumber(8);
    PlayerModelDetailLevel = 1;
    MenuScript::Click(kMiddle, kCameraY);
    MenuScript::Click(kMiddle, kDetailY);
    MenuScript::Click(kHighlightsX, kBottomY);
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(CameraViewRecord.View, 5) << "after 6, 7, 8 comes 5";
    EXPECT_EQ(PlayerModelDetailLevel, 2);
    EXPECT_EQ(GetEnterGameInfo()[kInfoHighlightsOnly], 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_TRUE(MenuScript::Drew(GetText(1609)));
    EXPECT_TRUE(MenuScript::Drew(GetText(1628)));
    EXPECT_TRUE(MenuScript::Drew(GetText(1605)));
    GetEnterGameInfo()[kInfoHighlightsOnly] = 0;
}

// A click held down while its item re-opens the pause menu, or opens another menu, acts once: the
// press that opened a menu is no press of that menu, nor its release a release there.
TEST_F(InGameMenuTest, AClickHeldOverSeveralReadsActsOnce) {
    // Held over two reads: a second step would not bring any of the three back to where one leaves it.
    constexpr int kHeld = 2;
    SetCameraViewNumber(8);
    NamesNumbersOption = 0;
    PlayerModelDetailLevel = 0;
    MenuScript::Click(kMiddle, kCameraY, 1, kHeld);
    MenuScript::Click(kMiddle, kLabelsY, 1, kHeld);
    MenuScript::Click(kMiddle, kDetailY, 1, kHeld);
    // Tactics opens the changes menu under the held button, over its sixth starter's row.
    MenuScript::Click(130, kTacticsY, 1, 5);
    ClickDone(); // back to the match
    ASSERT_TRUE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(CameraViewRecord.View, 5) << "one step after view 8";
    EXPECT_EQ(NamesNumbersOption, 1);
    EXPECT_EQ(PlayerModelDetailLevel, 1);
    EXPECT_EQ(PlayerOff, -1) << "the press on Tactics chose no starter in the changes menu";
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(MenuScript::Pending(), 0u);
}

using InGameMenuDeathTest = InGameMenuTest;

TEST_F(InGameMenuDeathTest, AnUnknownMenuLabelsChoiceOrDetailLevelIsFatal) {
    EXPECT_FATAL(
        {
            InGameMenuId = 4;
            InGameMenusLoop();
        },
        "ERROR: InGameMenusLoop, Default Case hit '4'");
    EXPECT_FATAL(
        {
            NamesNumbersOption = 3;
            RefreshPauseMenu();
        },
        "ERROR: IG_P_PauseMenu bad NamesNumbersOption '3'");
    EXPECT_FATAL(
        {
            PlayerModelDetailLevel = -1;
            RefreshPauseMenu();
        },
        "ERROR: IG_P_PauseMenu bad PlayerModelDetailLevel '-1'");
}

// ---- The statistics sheet ----

TEST_F(InGameMenuTest, ASubstituteWhoNeverCameOnShowsADashInEveryColumnOfEveryPage) {
    for (int k = 0; k < 100; ++k) SimulationStep();
    MenuTeam = 0;
    TeamSheetHelp = -1;
    const int bench = kStartingPlayers; // the first substitute's row
    for (int8_t page = 0; page < 5; ++page) {
        TeamSheetPage = page;
        RefreshTeamSheet();
        for (int column = 0; column < 11; ++column) {
            if (TeamSheetColumn(page, column).header < 0) {
                EXPECT_STREQ(TeamSheetCell(bench, column + 2), "") << int(page) << " " << column;
                continue;
            }
            EXPECT_STREQ(TeamSheetCell(bench, column + 2), "-") << int(page) << " " << column;
        }
        EXPECT_STREQ(TeamSheetCell(bench, 1), Name(0, bench).c_str());
    }
    TeamSheetPage = 4;
    RefreshTeamSheet();
    EXPECT_STREQ(TeamSheetCell(0, 3), "-") << "the keeper's work rate: he did not play outfield";
    EXPECT_STRNE(TeamSheetCell(5, 3), "-");
    std::array<uint8_t, 80> stats{};
    LiveMatch.FillPlayerMatchStats(stats.data(), 0, 5);
    EXPECT_STREQ(TeamSheetCell(5, 6), std::to_string(int16_t(GetU16LE(stats.data() + 10))).c_str());
}

TEST(TeamSheetColumns, ValuesAreReadFromTheStatisticsBlockAsEachColumnSays) {
    std::array<uint8_t, 80> s{};
    s[60] = 3;
    s[47] = 1;
    s[48] = 2;
    s[49] = 4;
    s[50] = 8;
    s[18] = 0xFF; // -1 as a signed byte
    s[21] = 0x2C;
    s[22] = 0x01; // 300
    s[69] = 40;
    s[68] = 12;
    s[2] = 30; // fatigue 30 of 60
    s[6] = 77;
    int32_t v = 0;
    struct Case {
        int page, column;
        int32_t value;
    };
    const Case cases[] = {{0, 0, 3},  {1, 3, 15},  {1, 4, 3},  {1, 5, 4},
                          {1, 2, -1}, {2, 6, 300}, {4, 0, 28}, {4, 3, 50}};
    for (const Case& c : cases) {
        ASSERT_TRUE(TeamSheetValue(c.page, c.column, s.data(), true, &v)) << c.page << " " << c.column;
        EXPECT_EQ(v, c.value) << c.page << " " << c.column;
    }
    EXPECT_TRUE(TeamSheetValue(4, 1, s.data(), true, &v));
    EXPECT_EQ(v, 77);
    EXPECT_FALSE(TeamSheetValue(4, 1, s.data(), false, &v)) << "work rate only for an outfield player";
    EXPECT_FALSE(TeamSheetValue(1, 10, s.data(), true, &v)) << "a column the page does not have";
    EXPECT_EQ(TeamSheetColumn(0, 0).header, 655);
    EXPECT_EQ(TeamSheetColumn(0, 0).help, 1406);
    EXPECT_EQ(TeamSheetColumn(3, 9).header, -1);
}

TEST_F(InGameMenuTest, TheSheetsHeadersGiveTheirHelpLine) {
    MenuTeam = 0;
    MenuScript::Click(105, 398); // Keeping
    MenuScript::Move(182, 106);  // over the first header
    EXPECT_FALSE(MenuScript::Run([] { OpenTeamSheet(); })) << "the script ends over the header";
    EXPECT_EQ(TeamSheetPage, 0);
    EXPECT_EQ(TeamSheetHelp, 1406);
    EXPECT_TRUE(MenuScript::Drew(GetText(1406))) << "the help of the keeping page's first column";
    EXPECT_TRUE(MenuScript::Drew(GetText(655)));
}

TEST_F(InGameMenuTest, TheSheetsSideButtonsAndItsDoneGoWhereItWasOpenedFrom) {
    MenuTeam = 0;
    MenuScript::Move(182, 106);
    MenuScript::Move(300, 300);
    MenuScript::Click(320, 430); // side B
    MenuScript::Click(520, 430); // Done: back to the match
    ASSERT_TRUE(MenuScript::Run([] { OpenTeamSheet(); }));
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(MenuTeam, 1);
    EXPECT_EQ(TeamSheetHelp, -1) << "leaving the header took its help away";
    EXPECT_EQ(MenuScript::ColourOf(reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), 1))), 8);
    // Opened at a stoppage of the 3D match, its side stays.
    MenuAtStoppage = 1;
    MenuTeam = 0;
    InGameMenuId = kInGameTeamSheet;
    MenuReturnId = kInGameTeamChanges;
    MenuScript::Click(320, 430);
    MenuScript::Click(520, 430);
    ASSERT_TRUE(MenuScript::Run([] { TeamSheetMenu(); }));
    EXPECT_EQ(MenuTeam, 0);
    EXPECT_EQ(InGameMenuId, kInGameTeamChanges) << "back to the menu that opened it";
}

// A name the match font draws wider than its column is cut at its end so that it stays clear of the
// figures beside it; a name that fits is drawn whole.
void ExpectNameClearOf(const std::string& full, int beside) {
    const DrawnItem* name = nullptr;
    for (const DrawnItem& d : MenuScript::LastPass())
        if (d.kind == 't' && !d.text.empty() && full.rfind(d.text, 0) == 0 && d.x < beside) name = &d;
    ASSERT_NE(name, nullptr) << full;
    EXPECT_LT(name->text.size(), full.size()) << "cut";
    EXPECT_LT(name->x +
                  std::max(FONT_TextWidth(name->text.c_str(), 1), FONT_TextWidth(name->text.c_str(), 4)),
              beside);
}

TEST_F(InGameMenuTest, ANameTooWideForItsColumnIsCutOnTheSheetAndInTheChanges) {
    const std::string wide = "Wwwwwwwwwwwwwwwwwww";
    std::snprintf(Figure(0, 6).Name, sizeof Figure(0, 6).Name, "%s", wide.c_str());
    std::snprintf(Figure(0, 7).Name, sizeof Figure(0, 7).Name, "%s", "Ash");
    MenuTeam = 0;
    MenuScript::Move(300, 300);
    EXPECT_FALSE(MenuScript::Run([] { OpenTeamSheet(); }));
    ExpectNameClearOf(wide, 158);
    EXPECT_TRUE(MenuScript::Drew("Ash"));

    MenuAtStoppage = 1;
    InGameMenuId = kInGameTeamChanges;
    MenuScript::Move(300, 300);
    EXPECT_FALSE(MenuScript::Run([] { OpenTeamChangesAtStoppage(0); }));
    ExpectNameClearOf(wide, 170);
    EXPECT_TRUE(MenuScript::Drew("Ash"));
}

// ---- The layout in the match font ----

// The pixels a text covers in the match font, from its pen's start: the union of its glyphs' drawn
// pixels (colour 0 is transparent), x0 .. x1 and y0 .. y1 half-open; empty when nothing is drawn.
struct Ink {
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    bool Empty() const { return x0 >= x1; }
};
Ink InkOf(const std::string& text, uint32_t font) {
    const MatchFontItem& f = FONT_GetItem(font);
    const size_t cell = size_t(f.cellWidth) * size_t(f.cellHeight);
    Ink ink;
    int32_t pen = 0;
    for (const unsigned char c : text) {
        if (c >= f.frames || c >= f.widthCount) continue;
        const uint8_t* glyph = f.glyphs + cell * c;
        for (int32_t y = 0; y < f.cellHeight; ++y)
            for (int32_t x = 0; x < f.cellWidth; ++x)
                if (glyph[size_t(y * f.cellWidth + x)] != 0) {
                    ink.x0 = std::min(ink.x0, pen + x);
                    ink.x1 = std::max(ink.x1, pen + x + 1);
                    ink.y0 = std::min(ink.y0, y);
                    ink.y1 = std::max(ink.y1, y + 1);
                }
        pen += f.widths[c];
    }
    return ink;
}

// Each text of the last pass as the in-match environment places it (moved by its alignment as wide
// as its pen moves and the font's cell high), the pixels it covers in the match font; and every pair
// of texts whose pixels come closer across than 6 pixels, where the font leaves 3 to 5 between the
// letters of a word (closer, two texts on a line read as one). The texts of the row at skipY (an
// anchor's y) are left out.
std::string TextsThatMeet(int skipY = -1) {
    constexpr int32_t kGap = 6;
    struct Box {
        int32_t x0, y0, x1, y1;
        std::string text;
    };
    std::vector<Box> boxes;
    for (const DrawnItem& d : MenuScript::LastPass()) {
        if ((d.kind != 't' && d.kind != 'n') || d.text.empty() || d.y == skipY) continue;
        for (uint32_t font : {1u, 4u}) {
            const Ink ink = InkOf(d.text, font);
            if (ink.Empty()) continue;
            int32_t x = d.x, y = d.y;
            MenuAlign(uint8_t(d.a), FONT_TextWidth(d.text.c_str(), font), FONT_GetItem(font).cellHeight, &x,
                      &y);
            boxes.push_back({x + ink.x0, y + ink.y0, x + ink.x1, y + ink.y1, d.text});
            break;
        }
    }
    std::string met;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            if (a.x0 < b.x1 + kGap && b.x0 < a.x1 + kGap && a.y0 < b.y1 && b.y0 < a.y1)
                met += "'" + a.text + "' meets '" + b.text + "' (" + std::to_string(a.x1) + " " +
                       std::to_string(b.x0) + "); ";
        }
    return met;
}

TEST_F(InGameMenuTest, NoTwoTextsOfThePauseMenuTheSheetsPagesOrTheChangesMeetInTheMatchFont) {
    for (int k = 0; k < 100; ++k) SimulationStep();
    MenuScript::Move(300, 300);
    EXPECT_FALSE(MenuScript::Run([] { OpenPauseMenu(); }));
    EXPECT_EQ(TextsThatMeet(), "") << "the pause menu";
    MenuTeam = 0;
    for (int page = 0; page < 5; ++page) {
        MenuScript::Click(100 + 110 * page, 398);
        MenuScript::Move(300, 300);
        EXPECT_FALSE(MenuScript::Run([] { OpenTeamSheet(); }));
        EXPECT_EQ(TeamSheetPage, page);
        // The column headers' row (cells 40 wide from 162 at y 96, 20 high, centred) is left out: the
        // match font draws some three-letter headers as wide as their cells.
        EXPECT_EQ(TextsThatMeet(96 + 20 / 2), "") << "the sheet's page " << page;
    }
    for (int16_t stoppage : {0, 1}) {
        MenuAtStoppage = stoppage;
        InGameMenuId = kInGameTeamChanges;
        MenuScript::Move(300, 300);
        EXPECT_FALSE(MenuScript::Run(stoppage != 0 ? [] { OpenTeamChangesAtStoppage(0); }
                                                   : [] { OpenTeamChanges(); }));
        EXPECT_EQ(TextsThatMeet(), "") << "the changes menu, at a stoppage " << stoppage;
    }
}

// Our club names in the match font: the longest that the side buttons were cut to (14 characters)
// ran together, 150 apart ("Dewhollow TownDewhollow Town"); each is cut to the room between them.
TEST_F(InGameMenuTest, TheChangesMenusTwoClubNamesStayApartWhateverTheirLength) {
    for (const char* name : {"Dewhollow Town", "Wimbourne Wanderers", "Mmmmmmmmmmmmmmmmmmmm", "Bow"}) {
        for (int side = 0; side < 2; ++side) {
            uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
            std::memset(team + kTeamName, 0, kTeamNameSize);
            std::memcpy(team + kTeamName, name, std::strlen(name));
        }
        for (int16_t stoppage : {0, 1}) {
            MenuAtStoppage = stoppage;
            MenuTeam = 0;
            InGameMenuId = kInGameTeamChanges;
            MenuScript::Move(300, 300);
            EXPECT_FALSE(MenuScript::Run(stoppage != 0 ? [] { OpenTeamChangesAtStoppage(0); }
                                                       : [] { OpenTeamChanges(); }));
            EXPECT_EQ(TextsThatMeet(), "") << name << ", at a stoppage " << stoppage;
        }
    }
}

// ---- The team changes ----

class TeamChangesTest : public InGameMenuTest {
protected:
    void SetUp() override {
        InGameMenuTest::SetUp();
        MenuTeam = 0;
        MenuAtStoppage = 1;
        InGameMenuId = kInGameTeamChanges;
    }
    static bool RunAtStoppage() {
        return MenuScript::Run([] { OpenTeamChangesAtStoppage(0); });
    }
    static bool RunOpen() {
        return MenuScript::Run([] { OpenTeamChanges(); });
    }
    static int16_t Tactic(int side) {
        return int16_t(GetU16LE(GetTeamInfo(GetEnterGameInfo(), side) + kTeamTactic));
    }
    static void SetTactic(int side, int16_t tactic) {
        PutU16LE(GetTeamInfo(GetEnterGameInfo(), side) + kTeamTactic, uint16_t(tactic));
        Football_LoadTeamTactic(int16_t(side));
    }
};

TEST_F(TeamChangesTest, ABenchPlayerComesOnForAStarterAfterTheQuestion) {
    const int16_t on = InPosition(0, 11), off = InPosition(0, 7);
    ClickRow(11);
    ClickRow(7);
    // Stop at the question to see it.
    EXPECT_FALSE(RunAtStoppage());
    EXPECT_EQ(PlayerOn, on);
    EXPECT_EQ(PlayerOff, off);
    EXPECT_EQ(QuestionPending, 1);
    char line[96];
    std::snprintf(line, sizeof line, GetText(693), Name(0, on).c_str(), Name(0, off).c_str());
    EXPECT_TRUE(MenuScript::Drew(line));
    EXPECT_TRUE(MenuScript::Drew(GetText(249)));
    EXPECT_EQ(MenuScript::ColourOf(Name(0, on)), 8);
    // No drops the choice; then the same again, and Yes.
    ClickRow(11);
    ClickRow(7);
    ClickNo();
    ClickRow(11);
    ClickRow(7);
    ClickYes();
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(InPosition(0, 7), on);
    EXPECT_EQ(InPosition(0, 11), off);
    EXPECT_EQ(MatchState.SubstitutionsMade[0], 1);
    EXPECT_EQ(Figure(0, on).OffPitch, 0);
    EXPECT_EQ(Figure(0, off).OffPitch, 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
}

// The feed is the tactic's, from place to place: after the changes menu has played the tactics again,
// the man in the feeding place feeds whoever now fills the fed place, the substitute who came on
// there and then the man swapped into it.
TEST_F(TeamChangesTest, AFeedGoesToTheManNowInTheFedPlaceAfterASubstitutionAndASwap) {
    SetWord(0, 3, kTacticFeed, 7);
    ApplyTacticInstructions(0); // as the match's set-up played it
    const int16_t feeder = int16_t(FigureOf(0, InPosition(0, 3)));
    const int16_t on = InPosition(0, 11), off = InPosition(0, 7), moved = InPosition(0, 9);
    ASSERT_EQ(FedFigure(feeder), FigureOf(0, off));
    ClickRow(11);
    ClickRow(7);
    ClickYes();
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    ASSERT_EQ(InPosition(0, 7), on);
    EXPECT_EQ(FedFigure(feeder), FigureOf(0, on)) << "not the man who went off";
    MenuAtStoppage = 1;
    ClickRow(7);
    ClickRow(9);
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    ASSERT_EQ(InPosition(0, 7), moved);
    EXPECT_EQ(FedFigure(feeder), FigureOf(0, moved)) << "not the man who moved out";
}

// The whole stoppage in the 3D match: a human side's man hurt by a foul is carried off and its changes
// menu opens; the manager plays on with ten. The match goes on to the free kick, nothing opens again
// by itself, and the man's injury stays for the result.
TEST_F(TeamChangesTest, AManHurtByAFoulIsCarriedOffAndTheMatchGoesOnWhenTheSidePlaysShort) {
    PlaceForOpenPlay(kStateRunToFormationSpot);
    const int16_t hurt = int16_t(FigureOf(0, 5));
    MatchStateRecord& m = MatchState;
    m.MatchPhase = kPhaseFoul;
    m.PhaseSteps = 0;
    m.RefereeAction = 0;
    m.FouledFig = int8_t(hurt);
    m.OffendingTeam = 1;
    m.SetPieceX = MatchPlayer[size_t(hurt)].X;
    m.SetPieceY = MatchPlayer[size_t(hurt)].Y;
    MatchPlayer[size_t(hurt)].Injury = 1;
    ClickDone();
    ClickYes();
    ASSERT_TRUE(MenuScript::Run([] {
        for (int k = 0; k < 3000 && MatchState.MatchPhase == kPhaseFoul; ++k) SimulationStep();
    }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 1);
    EXPECT_EQ(MenuAtStoppage, 1);
    EXPECT_NE(m.MatchPhase, kPhaseFoul);
    EXPECT_EQ(MatchPlayer[size_t(hurt)].OffPitch, 1);
    EXPECT_EQ(m.ChangeRequest[0], 0);
    EXPECT_EQ(m.SubstitutionsMade[0], 0);
    std::array<uint8_t, 80> stats{};
    LiveMatch.FillPlayerMatchStats(stats.data(), 0, 5);
    EXPECT_NE(stats[77] & 3, 0) << "his injury is kept";
    // The match plays on; no menu asks for the script's next step.
    ASSERT_TRUE(MenuScript::Run([] { StepMatch(400); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 1);
    EXPECT_EQ(MatchPlayer[size_t(hurt)].OffPitch, 1);
}

TEST_F(TeamChangesTest, WithNoSubstitutionsLeftTwoStartersSwapAndTheBenchIsDeaf) {
    UseUpSubstitutions(0);
    const int16_t a = InPosition(0, 3), b = InPosition(0, 5), bench = InPosition(0, 12);
    ClickRow(12);
    ClickRow(3);
    ClickRow(5);
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(InPosition(0, 3), b);
    EXPECT_EQ(InPosition(0, 5), a);
    EXPECT_EQ(InPosition(0, 12), bench);
    EXPECT_TRUE(MenuScript::Drew(GetText(906)));
    EXPECT_EQ(PlayerOn, -1);
}

TEST_F(TeamChangesTest, ASentOffPlayerCannotBeSubstitutedWhicheverIsChosenFirst) {
    const int16_t sent = InPosition(0, 4);
    Figure(0, sent).SentOff = 1;
    Figure(0, sent).OffPitch = 1;
    ClickRow(11);
    ClickRow(4); // a bench player waits: the sent-off player is dropped
    EXPECT_FALSE(RunAtStoppage());
    EXPECT_EQ(PlayerOff, -1);
    EXPECT_EQ(QuestionPending, 0);
    ClickRow(4);  // the sent-off player chosen first ...
    ClickRow(12); // ... drops the bench player
    EXPECT_FALSE(RunAtStoppage());
    EXPECT_EQ(PlayerOff, sent);
    EXPECT_EQ(PlayerOn, -1);
    EXPECT_EQ(QuestionPending, 0);
    EXPECT_EQ(MatchState.SubstitutionsMade[0], 0);
}

// A human side's man carried off injured: the menu opens at the stoppage, and he can be replaced, or
// the side plays on short when the manager says so; either way the menu is left and the match goes on.
TEST_F(TeamChangesTest, AManCarriedOffCanBeReplacedOrTheSidePlaysOnShort) {
    const int16_t hurt = InPosition(0, 6), on = InPosition(0, 13);
    MatchPlayerRecord& f = Figure(0, hurt);
    f.OffPitch = 1;
    f.Injury = 2;
    ASSERT_EQ(LiveMatch.IsPlayerStretcheredOff(0, hurt), 1) << "carried off, not yet replaced";
    ClickDone();
    EXPECT_FALSE(RunAtStoppage());
    char line[96];
    std::snprintf(line, sizeof line, GetText(900), 10);
    EXPECT_TRUE(MenuScript::Drew(line));
    std::snprintf(line, sizeof line, GetText(902), 3);
    EXPECT_TRUE(MenuScript::Drew(line));
    EXPECT_EQ(TextsThatMeet(), "");
    ClickDone();
    ClickNo(); // back to the menu
    ClickRow(13);
    ClickRow(6);
    ClickYes();
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(InPosition(0, 6), on);
    EXPECT_EQ(MatchState.SubstitutionsMade[0], 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
}

// Each question of the menu stands on its two message lines, under the rows' shirts, with Yes and No
// beside the second line at (460, 385) and (500, 385); in the match font no line reaches them.
TEST_F(TeamChangesTest, EachQuestionsLinesStandClearOfItsYesAndNo) {
    const struct {
        const char* what;
        int used; // substitutions made before the question
        bool carriedOff;
        int16_t line1, line2;
    } cases[] = {
        {"play on, three left", 0, true, 900, 902},
        {"play on, one left", 2, true, 900, 901},
        {"play on, none left", 3, true, 906, 907},
        {"a substitution", 0, false, 693, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState.SubstitutionsMade[0] = int16_t(c.used);
        QuestionPending = PlayOnQuestion = 0;
        PlayerOn = PlayerOff = -1;
        const int16_t hurt = InPosition(0, 6);
        Figure(0, hurt).OffPitch = c.carriedOff ? 1 : 0;
        Figure(0, hurt).Injury = c.carriedOff ? 2 : 0;
        if (c.carriedOff) {
            ClickDone();
        } else {
            ClickRow(11);
            ClickRow(7);
        }
        EXPECT_FALSE(RunAtStoppage());
        ASSERT_EQ(QuestionPending, 1);
        const DrawnItem *yes = nullptr, *no = nullptr;
        std::vector<const DrawnItem*> lines;
        for (const DrawnItem& d : MenuScript::LastPass()) {
            if (d.kind != 't' || d.text.empty()) continue;
            if (d.text == GetText(249)) yes = &d;
            if (d.text == GetText(248)) no = &d;
            if (d.x == 35 && (d.y == 365 || d.y == 385)) lines.push_back(&d);
        }
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(std::make_pair(yes->x, yes->y), std::make_pair(460, 385));
        EXPECT_EQ(std::make_pair(no->x, no->y), std::make_pair(500, 385));
        EXPECT_EQ(lines.size(), c.line2 < 0 ? 1u : 2u);
        // The first line's words before its first figure.
        const std::string first = lines.empty() ? "" : lines[0]->text, text = GetText(c.line1);
        const std::string words = text.substr(0, text.find('%'));
        EXPECT_NE(first.find(words.empty() ? text.substr(2, 8) : words), std::string::npos) << first;
        EXPECT_EQ(TextsThatMeet(), "");
        // No takes the question away.
        ClickNo();
        ClickDone();
        MenuScript::Move(300, 300);
        RunAtStoppage();
        QuestionPending = PlayOnQuestion = 0;
    }
}

TEST_F(TeamChangesTest, PlayingOnShortLeavesTheMenuAndGivesAwayTheRolesOfTheManWhoLeft) {
    const int16_t hurt = InPosition(0, 6);
    Figure(0, hurt).OffPitch = 1;
    Figure(0, hurt).Injury = 2;
    LiveMatch.SetCaptain(0, hurt);
    LiveMatch.SetPenaltyTaker(0, hurt);
    ClickDone();
    ClickYes();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    EXPECT_EQ(LiveMatch.IsCaptain(0, hurt), 0);
    EXPECT_EQ(LiveMatch.IsPenaltyTaker(0, hurt), 0);
    EXPECT_EQ(InPosition(0, 6), hurt) << "nobody came on";
}

// In the 3D match nothing in this menu can put a keeper back: a keeper off the pitch does not hold
// the menu for ever.
TEST_F(TeamChangesTest, DoneWithTheKeeperOffThePitchLeavesInThe3DMatch) {
    Figure(0, InPosition(0, 0)).SentOff = 1;
    Figure(0, InPosition(0, 0)).OffPitch = 1;
    ClickRow(0); // the keeper's row does nothing in the 3D match
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(NoKeeperWarning, 0);
    EXPECT_EQ(PlayerOff, -1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
}

TEST_F(TeamChangesTest, TheTacticWrapsWithinItsFormationAndTheFormationGoesToTheCustomTacticOrBack) {
    SetTactic(0, 11);
    MenuScript::Click(380, 277); // tactic
    MenuScript::Click(380, 253); // formation
    ClickDone();
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(Tactic(0), 12) << "4-4-2's last style wraps to its first, then the next formation";
    TacticRecord standard{};
    GetComputerTactics(standard, 12);
    EXPECT_EQ(MatchTactics[0], standard);
    // After the last formation: formation 0 without a custom tactic, custom tactic 1 with one.
    SetTactic(0, 7 * 12 + 3);
    uint8_t* custom = GetTeamInfo(GetEnterGameInfo(), 0) + kTeamCustomTactics;
    PutU16LE(custom + kTacticRow, 0xFFFF);
    MenuScript::Click(380, 253);
    ClickDone();
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(Tactic(0), 3);
    GetComputerTactics(standard, 40);
    std::memcpy(custom, standard.data(), kTacticRecordSize);
    SetTactic(0, 7 * 12 + 3);
    MenuScript::Click(380, 253);
    MenuScript::Click(380, 277); // the next custom tactic: none, so the first again
    ClickDone();
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(Tactic(0), 96);
    EXPECT_EQ(MatchTactics[0], standard);
    EXPECT_TRUE(MenuScript::Drew(GetText(1328)));
    EXPECT_TRUE(MenuScript::Drew("1"));
}

TEST_F(TeamChangesTest, AComputerSideIsShownButNothingChanges) {
    MenuTeam = 1;
    const TacticRecord before = MatchTactics[1];
    const int16_t tactic = Tactic(1);
    const int16_t a = InPosition(1, 3);
    ClickRow(3);
    ClickRow(5);
    ClickInstruction(4);
    MenuScript::Click(380, 253);
    MenuScript::Click(380, 277);
    MenuScript::Click(CellX(Word(1, 3, kTacticColumn)), CellY(Word(1, 3, kTacticRow)));
    MenuScript::Click(CellX(0), CellY(0));
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { OpenTeamChanges(); }));
    EXPECT_EQ(MatchTactics[1], before);
    EXPECT_EQ(Tactic(1), tactic);
    EXPECT_EQ(InPosition(1, 3), a);
    EXPECT_TRUE(MenuScript::Drew(Name(1, a)));
}

TEST_F(TeamChangesTest, InstructionsFollowTheChosenMode) {
    for (int e = 0; e < kTacticEntries; ++e)
        for (size_t f : {kTacticShootOnSight, kTacticLongBall, kTacticCross})
            MatchTactics[0][kTacticEntrySize * size_t(e) + f] = 0;
    ClickInstruction(3);         // mode 1: shoot on sight
    MenuScript::Click(420, 343); // the Cross mode
    ClickInstruction(4);
    ClickInstruction(3); // cleared
    ClickDone();
    ASSERT_TRUE(RunOpen());
    const uint8_t* e3 = MatchTactics[0].data() + 3 * kTacticEntrySize;
    const uint8_t* e4 = MatchTactics[0].data() + 4 * kTacticEntrySize;
    EXPECT_EQ(e3[kTacticShootOnSight] + e3[kTacticLongBall] + e3[kTacticCross], 0);
    EXPECT_EQ(e4[kTacticCross], 1);
    EXPECT_EQ(e4[kTacticShootOnSight], 0);
    EXPECT_EQ(InstructionMode, 3);
    EXPECT_EQ(MenuScript::ColourOf(GetText(1318)), 8);
    EXPECT_EQ(MatchPlayer[size_t(FigureOf(0, InPosition(0, 4)))].CrossBall, 1)
        << "the formations were rebuilt";
}

TEST_F(TeamChangesTest, OnThePitchAPlayerIsPlacedRunsFeedsAndSwaps) {
    // Entry 3 and entry 5 at known cells, without runs or feeds.
    const auto place = [](int e, int16_t row, int16_t column) {
        SetWord(0, e, kTacticRow, row);
        SetWord(0, e, kTacticColumn, column);
        SetWord(0, e, kTacticRunRow, row);
        SetWord(0, e, kTacticRunColumn, column);
        MatchTactics[0][kTacticEntrySize * size_t(e) + kTacticFeed] = kTacticNoFeed;
    };
    for (int e = 1; e < kTacticEntries; ++e) place(e, int16_t(e), int16_t(e % 3));
    place(3, 2, 8);
    place(5, 10, 12);
    const int16_t p3 = InPosition(0, 3), p5 = InPosition(0, 5);
    MenuScript::Click(CellX(8), CellY(2));                         // pick the player of entry 3 ...
    MenuScript::Click(CellX(9), CellY(4));                         // ... and put him on an empty cell
    MenuScript::Drag(CellX(9), CellY(4), CellX(15), CellY(6));     // his run
    MenuScript::Drag(CellX(9), CellY(4), CellX(12), CellY(10), 2); // he feeds entry 5
    ClickDone();
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(Word(0, 3, kTacticRow), 4);
    EXPECT_EQ(Word(0, 3, kTacticColumn), 9);
    EXPECT_EQ(Word(0, 3, kTacticRunRow), 6);
    EXPECT_EQ(Word(0, 3, kTacticRunColumn), 15);
    EXPECT_EQ(FeedOf(0, 3), 5);
    EXPECT_EQ(PitchGrid[4][9], p3);
    EXPECT_EQ(PitchGrid[2][8], -1);
    // The diagram: his run and his feed drawn as arrows, the ball half way along the feed.
    int lines = 0;
    bool ball = false;
    for (const DrawnItem& d : MenuScript::LastPass()) {
        if (d.kind == 'l' && d.x == CellX(9) && d.y == CellY(4)) ++lines;
        if (d.kind == 'g' && d.b == 2 && d.x == CellX(9) + (CellX(12) - CellX(9)) / 2) ball = true;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(ball);
    // A right drag onto nobody takes the feed away; clicking the cell a run ends at takes the run back;
    // picking one and clicking another swaps their places whole, and a feed at oneself goes.
    MenuScript::Drag(CellX(9), CellY(4), CellX(17), CellY(14), 2);
    MenuScript::Click(CellX(15), CellY(6));
    SetWord(0, 5, kTacticFeed, 3);
    MenuScript::Click(CellX(12), CellY(10));
    MenuScript::Click(CellX(9), CellY(4));
    ClickDone();
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(Word(0, 3, kTacticRunRow), 10) << "entry 3 now holds entry 5's cells";
    EXPECT_EQ(Word(0, 3, kTacticRow), 10);
    EXPECT_EQ(Word(0, 5, kTacticRow), 4);
    EXPECT_EQ(Word(0, 5, kTacticRunRow), 4) << "the run was taken back before the swap";
    EXPECT_EQ(FeedOf(0, 3), -1) << "entry 5 fed entry 3: after the swap it would feed itself";
    EXPECT_EQ(FeedOf(0, 5), -1);
    EXPECT_EQ(PitchGrid[10][12], p3);
    EXPECT_EQ(PitchGrid[4][9], p5);
}

// A man picked on the diagram and then substituted has left it: the next click on an empty cell must
// not try to place him (he has no outfield place now, and placing him ended the run).
TEST_F(TeamChangesTest, APickedManWhoIsSubstitutedIsNoLongerPicked) {
    for (int e = 1; e < kTacticEntries; ++e) {
        SetWord(0, e, kTacticRow, int16_t(e));
        SetWord(0, e, kTacticColumn, int16_t(e % 3));
    }
    SetWord(0, 7, kTacticRow, 2);
    SetWord(0, 7, kTacticColumn, 8);
    const int16_t on = InPosition(0, 11), off = InPosition(0, 7);
    MenuScript::Click(CellX(8), CellY(2)); // pick the man of entry 7 ...
    ClickRow(11);                          // ... then bring the substitute on for him
    ClickRow(7);
    ClickYes();
    MenuScript::Click(CellX(16), CellY(13)); // an empty cell
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(InPosition(0, 7), on);
    EXPECT_EQ(InPosition(0, 11), off);
    EXPECT_EQ(PickedPlayer, -1);
    EXPECT_EQ(PitchGrid[13][16], -1) << "nobody was placed on the empty cell";
    EXPECT_EQ(PitchGrid[2][8], on) << "the substitute holds the place of the man he replaced";
}

TEST_F(TeamChangesTest, TheSubstituteRequestAndTheSideButtonsLeaveTheMenuAwayFromAStoppage) {
    MenuScript::Click(245, 430); // side B: the menu again for it
    ClickDone();
    MenuAtStoppage = 0;
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(MenuScript::SetsOfMenus(), 2);
    EXPECT_EQ(MenuTeam, 1);
    MenuTeam = 0;
    MenuScript::Click(220, 290);
    ASSERT_TRUE(RunOpen());
    EXPECT_EQ(MatchState.ChangeRequest[0], 1);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
    // At a stoppage of the 3D match neither answers.
    MatchState.ChangeRequest[0] = 0;
    MenuScript::Click(245, 430);
    MenuScript::Click(220, 290);
    ClickDone();
    ASSERT_TRUE(RunAtStoppage());
    EXPECT_EQ(MenuTeam, 0);
    EXPECT_EQ(MatchState.ChangeRequest[0], 0);
    EXPECT_EQ(MenuScript::SetsOfMenus(), 4);
}

TEST(PitchCells, ThePitchAreasLastPixelsStayOnTheGrid) {
    struct Case {
        int x, y;
        int16_t row, column;
    };
    const Case cases[] = {{300, 40, 0, 0},    {316, 53, 0, 0},    {317, 54, 1, 1}, {599, 239, 14, 17},
                          {600, 240, 14, 17}, {610, 260, 14, 17}, {299, 39, 0, 0}, {450, 140, 7, 9}};
    for (const Case& c : cases) {
        int16_t row = -1, column = -1;
        PitchCellAt(c.x, c.y, &row, &column);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
}

// Our art in the changes diagram: a man's figure, where the diagram puts it (centred, its foot 5
// pixels below his cell's centre), covers only his own cell, so a click on him is a click on his
// cell; and the pitch picture's lines run outside the men of the outer rows and columns, so a wide
// tactic's wingers stand on the field, not on or past its border.
TEST_F(TeamChangesTest, AMansFigureStaysInHisCellAndOnTheField) {
    int32_t graphic = 0, frame = 0, pitch = 0;
    ASSERT_TRUE(MenuIconGraphic(6, &graphic, &frame));
    ASSERT_TRUE(MenuIconGraphic(1, &pitch, &frame));
    MGraphic_Load(graphic);
    MGraphic_Load(pitch);
    const MGraphicEntry& man = MGraphGetItem(graphic);
    const MGraphicEntry& field = MGraphGetItem(pitch);
    ASSERT_NE(field.block, nullptr);
    ASSERT_EQ(field.width, kPitchW);
    ASSERT_EQ(field.height, kPitchH);
    const auto at = [&](int x, int y) { return field.block[size_t(y) * size_t(field.width) + size_t(x)]; };
    // The halfway line's colour, then the outermost lines across and along the field.
    const uint8_t line = at(kPitchW / 2, 10);
    int top = kPitchH, bottom = -1, left = kPitchW, right = -1;
    for (int y = 0; y < kPitchH; ++y)
        if (at(20, y) == line) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int x = 0; x < kPitchW; ++x)
        if (at(x, 20) == line) left = std::min(left, x), right = std::max(right, x);
    for (int16_t r = 0; r < kPitchRows; ++r)
        for (int16_t c = 0; c < kPitchColumns; ++c) {
            const int x0 = CellX(c) - man.width / 2, y0 = CellY(r) + 5 - man.height;
            const int x1 = x0 + man.width - 1, y1 = y0 + man.height - 1;
            for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
                int16_t row = -1, column = -1;
                PitchCellAt(x, y, &row, &column);
                EXPECT_EQ(row, r) << "row " << r << ", column " << c << " at " << x << "," << y;
                EXPECT_EQ(column, c) << "row " << r << ", column " << c << " at " << x << "," << y;
            }
            EXPECT_GT(y0 - kPitchY, top) << "row " << r;
            EXPECT_LT(y1 - kPitchY, bottom) << "row " << r;
            EXPECT_GT(x0 - kPitchX, left) << "column " << c;
            EXPECT_LT(x1 - kPitchX, right) << "column " << c;
        }
}

TEST_F(TeamChangesTest, ArrowsHaveTwoStrokesBackFromTheTip) {
    TB_StartSetOfMenus();
    TB_StartMenu();
    TB_StartDrawing();
    DrawArrow(100, 100, 30, 0);
    DrawArrow(50, 50, 0, 0);
    DrawArrow(200, 200, 0, -40);
    TB_EndDrawing();
    TB_EndMenu();
    TB_EndSetOfMenus();
    const std::vector<DrawnItem>& d = MenuScript::LastPass();
    ASSERT_EQ(d.size(), 6u);
    const int want[6][4] = {{100, 100, 130, 100}, {130, 100, 121, 97},  {130, 100, 121, 103},
                            {200, 200, 200, 160}, {200, 160, 197, 169}, {200, 160, 203, 169}};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(d[k].x, want[k][0]) << k;
        EXPECT_EQ(d[k].y, want[k][1]) << k;
        EXPECT_EQ(d[k].a, want[k][2]) << k;
        EXPECT_EQ(d[k].b, want[k][3]) << k;
        EXPECT_EQ(d[k].c, 0) << k;
    }
}

using TeamChangesDeathTest = TeamChangesTest;

TEST_F(TeamChangesDeathTest, APlayerOutsideTheOutfieldPositionsCannotBePlaced) {
    EXPECT_FATAL(PositionPlayer(InPosition(0, 0), 3, 3), "Dodgy position 0 in s_mn0:PositionPlayer\\(\\)");
    EXPECT_FATAL(PositionPlayer(InPosition(0, 12), 3, 3), "Dodgy position 12 in s_mn0:PositionPlayer\\(\\)");
}

// ---- The same menus in the watched commentary match ----

class WatchedTeamMenuTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        FillSides();
        StoreU16(info + kInfoNumSubstitutionsAllowed, 3);
        GetTeamInfo(info, 1)[kTeamHumanManaged] = 1;
        SetUpFacingEnds();
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::HumanAway, 1);
        TextMatchLive = 1;
        InstallInMatchMenus();
        // The front end's environment stands in for the screen.
        MenuScript::Install(0);
    }
    void TearDown() override {
        MenuScript::Uninstall();
        InstallFrontEndMenuEnvironment();
        SetInGameMenuCalls({});
        TextMatchLive = 0;
        MatchTest::TearDown();
    }
    static int16_t InPosition(int position) { return Football_GetPlayerInPosition(1, int16_t(position)); }
};

TEST_F(WatchedTeamMenuTest, ASubstitutionAtAStoppageIsMadeInTheSimulatorsRecords) {
    const int16_t on = InPosition(12), off = InPosition(7);
    ClickRow(12);
    ClickRow(7);
    ClickYes();
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { StoppageTeamScreen(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 1);
    EXPECT_EQ(MenuTeam, 1);
    EXPECT_EQ(InPosition(7), on);
    EXPECT_EQ(SimSkill(1, on, PP::Status), kOnPitch);
    EXPECT_EQ(SimSkill(1, off, PP::Status), kSubstituted);
    EXPECT_EQ(Football_GetSubstitutionsUsed(1), 1);
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 11);
}

// In the commentary match the goalkeeper's place can be filled: Done waits for it.
TEST_F(WatchedTeamMenuTest, DoneWithTheKeeperOffThePitchWarnsUntilAKeeperComesOn) {
    const int16_t keeper = InPosition(0), spare = InPosition(11);
    SimPlayer(1, keeper).Set(PP::Status, kCarriedOff);
    ClickDone();
    EXPECT_FALSE(MenuScript::Run([] { StoppageTeamScreen(); }));
    EXPECT_EQ(NoKeeperWarning, 1);
    EXPECT_TRUE(MenuScript::Drew(GetText(908)));
    ClickDone();
    ClickRow(11);
    ClickRow(0);
    ClickYes();
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { StoppageTeamScreen(); }));
    EXPECT_EQ(InPosition(0), spare);
    EXPECT_EQ(SimSide(1).Get(PS::Keeper), spare);
    EXPECT_EQ(InGameMenuId, kInGameNoMenu);
}

TEST_F(WatchedTeamMenuTest, TheSheetsDoneGoesBackToTheChangesMenu) {
    MenuScript::Click(395, 430); // Performance
    MenuScript::Click(320, 430); // the sheet's side B ...
    MenuScript::Click(120, 430); // ... and A: the side can change in the commentary match
    MenuScript::Click(520, 430); // the sheet's Done
    ClickDone();
    ASSERT_TRUE(MenuScript::Run([] { StoppageTeamScreen(); }));
    EXPECT_EQ(MenuScript::SetsOfMenus(), 3);
    EXPECT_EQ(MenuTeam, 0);
}

} // namespace
