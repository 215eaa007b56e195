// The Tactics Designer: the pitch's geometry both ways, the choice of a tactic, the edits on the grid
// and the rows with the custom check before each, and what the painters draw.
#include "menus/screens/tacticsdesigner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "query/records.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/menus.h"
#include "support/tactics.h"

namespace {

constexpr int16_t kClub = 3;
constexpr int16_t k352 = 2 * kTacticStyles; // 3-5-2 Wing Backs

MenuDisplayOptions WithTactics() {
    MenuDisplayOptions options;
    // The pitch's background, a plain one of the right size.
    options.changes = {{"tactics\\tactics.dat", StandardTacticsFile()},
                       {"menugfx\\iso.bck", std::vector<uint8_t>(640 * 480 * 2, 0x21)}};
    return options;
}

std::string Point(int16_t row, int16_t column) {
    int16_t x = 0, y = 0;
    DesignerCellPoint(row, column, &x, &y);
    return std::to_string(x) + " " + std::to_string(y);
}

// A press on one cell and the release on another (the same for a click), with the given button.
std::string Drag(int16_t r0, int16_t c0, int16_t r1, int16_t c1, bool right = false) {
    const std::string b = right ? " right" : "";
    return "move " + Point(r0, c0) + "\nwait 3\npress" + b + "\nwait 3\nmove " + Point(r1, c1) +
           "\nwait 3\nrelease" + b + "\nwait 5\n";
}
std::string Click(int16_t r, int16_t c) {
    return Drag(r, c, r, c);
}

class DesignerTest : public MenuEngineTest {
protected:
    DesignerTest() : MenuEngineTest(WithTactics()) {}
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        CurrentManager = 1;
        AddClub(kClub, {});
        AddClub(4, {});
        SetClubControl(kClub, 1);
        for (int i = 0; i < 20; ++i) {
            const int32_t positions[] = {0, 2, 2, 2, 6, 6, 6, 6, 6, 11, 11};
            players.push_back(
                AddFullPlayer({.club = kClub, .position = positions[i % 11], .shirt = i < 16 ? i + 1 : 0}));
        }
        SetPlayerManager(AddFullPlayer({.club = kClub, .position = 6}), 1);
        for (TacticRecord& t : CustomTactics) {
            t.fill(0);
            StoreU16Word(t, 0, kTacticRow, -1);
        }
        HumanTacticNumber = k352;
        DesignerChanged = 0; // the screen's entry keeps it, as the game does
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    static void StoreU16Word(TacticRecord& t, int entry, size_t field, int16_t v) {
        SetDesignerEntryWord(t, entry, field, v);
    }
    void Run(const std::string& clicks) {
        MenuOption = 38;
        ScriptRun run("screen 38\nwait 10\n" + clicks + "click 588 454\n");
        DoMainMenuTurn();
    }
    // The standard tactic as the file has it.
    static TacticRecord Standard(int16_t n) {
        TacticRecord t{};
        GetComputerTactics(t, n);
        return t;
    }
    // Entry k's place on the grid.
    static std::pair<int16_t, int16_t> Place(const TacticRecord& t, int k) {
        return {DesignerEntryWord(t, k, kTacticRow), DesignerEntryWord(t, k, kTacticColumn)};
    }
    static std::pair<int16_t, int16_t> Run(const TacticRecord& t, int k) {
        return {DesignerEntryWord(t, k, kTacticRunRow), DesignerEntryWord(t, k, kTacticRunColumn)};
    }
    // A free cell in the same line as entry k's place, next to it.
    static std::pair<int16_t, int16_t> FreeNear(const TacticRecord& t, int k) {
        auto [r, c] = Place(t, k);
        for (int16_t dr : {1, -1, 2, -2})
            for (int16_t dc : {0, 1, -1}) {
                const int16_t rr = int16_t(r + dr), cc = int16_t(c + dc);
                bool used = false;
                for (int e = 1; e < kTacticEntries; ++e) used |= Place(t, e) == std::pair{rr, cc};
                if (!used && rr >= 0 && rr < kTacticGridRows && cc >= 0 && cc < kTacticGridColumns)
                    return {rr, cc};
            }
        return {-1, -1};
    }
    std::vector<int16_t> players;
};

TEST(DesignerGeometry, EveryCellMapsToItsPointAndBack) {
    for (int16_t r = 0; r < kTacticGridRows; ++r)
        for (int16_t c = 0; c < kTacticGridColumns; ++c) {
            int16_t x = 0, y = 0, rr = -1, cc = -1;
            DesignerCellPoint(r, c, &x, &y);
            EXPECT_GE(x, kPitchX);
            EXPECT_LT(x, kPitchX + kPitchW);
            EXPECT_GE(y, kPitchY);
            EXPECT_LT(y, kPitchY + kPitchH);
            ASSERT_TRUE(DesignerPointCell(x, y, &rr, &cc)) << r << "," << c;
            EXPECT_EQ(rr, r);
            EXPECT_EQ(cc, c);
        }
}

TEST(DesignerGeometry, TheCornersAndThePointsOffTheGrid) {
    struct Case {
        int16_t row, column, x, y;
    };
    for (const Case& c :
         {Case{0, 0, 217, 242}, Case{14, 17, 624, 203}, Case{0, 17, 458, 119}, Case{14, 0, 382, 326}}) {
        int16_t x = 0, y = 0;
        DesignerCellPoint(c.row, c.column, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int16_t r = 0, c = 0;
    EXPECT_FALSE(DesignerPointCell(205, 330, &r, &c)); // left of the near touchline
    EXPECT_FALSE(DesignerPointCell(630, 120, &r, &c)); // beyond the far corner
    EXPECT_FALSE(DesignerPointCell(210, 125, &r, &c));
}

TEST(DesignerEntries, TheFeedIsASignedFiveBitValueAndTheOtherBitsStay) {
    TacticRecord t{};
    t[kTacticFeed] = 0xE0;
    t[kTacticFeed + 1] = 0x5A;
    SetDesignerFeed(t, 0, -1);
    EXPECT_EQ(t[kTacticFeed], 0xFF);
    EXPECT_EQ(DesignerFeed(t, 0), -1);
    SetDesignerFeed(t, 0, 9);
    EXPECT_EQ(t[kTacticFeed], 0xE9);
    EXPECT_EQ(DesignerFeed(t, 0), 9);
    EXPECT_EQ(t[kTacticFeed + 1], 0x5A);
}

TEST_F(DesignerTest, TheScreenShowsTheTacticTheElevenAndThePainters) {
    Run("");
    EXPECT_EQ(MenuOption, 3);
    ASSERT_FALSE(passes.empty());
    const RecordedPass& pass = passes.front();
    const auto texts = Texts(pass.draws);
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("Tactics Designer"));
    EXPECT_TRUE(has("3-5-2"));
    EXPECT_TRUE(has("Wing Backs"));
    for (const char* label : {"Formation", "Tactics", "Reset", "Undo last move", "Feeds", "Runs", "Cross",
                              "Shoot on sight", "Long Ball"})
        EXPECT_TRUE(has(label)) << label;
    // The grid painter shades only the pitch, one row of 1 x 1 boxes at a time, in its two greens.
    int shaded = 0;
    for (const DrawTraceEntry& e : pass.draws) {
        if (e.kind != DrawKind::ShadedBox || e.h != 1) continue;
        ++shaded;
        EXPECT_GE(e.x, kPitchX);
        EXPECT_LE(e.x + e.w, kPitchX + kPitchW);
        EXPECT_EQ(e.number, 25);
        EXPECT_TRUE(e.drawColour == 0x0320 || e.drawColour == 0x04C0);
    }
    EXPECT_GT(shaded, 217);
    // Ten players on the pitch, each with his position icon over his cell and his shirt above it.
    const TacticRecord t = Standard(k352);
    for (int k = 1; k < kTacticEntries; ++k) {
        auto [r, c] = Place(t, k);
        int16_t x = 0, y = 0;
        DesignerCellPoint(r, c, &x, &y);
        bool shirt = false;
        for (const DrawTraceEntry& e : pass.draws)
            shirt |= e.kind == DrawKind::Text && e.text == std::to_string(k + 1) && e.x + e.w / 2 == x &&
                     e.y + e.h == y - 32;
        EXPECT_TRUE(shirt) << "shirt " << k + 1;
    }
    // The eleven rows from y 87 and the five below from y 321, 18 apart.
    for (int r = 0; r < 16; ++r) {
        const int16_t y = int16_t(r < 11 ? 87 + 18 * r : 321 + 18 * (r - 11));
        bool name = false;
        for (const DrawTraceEntry& e : pass.draws)
            name |= e.kind == DrawKind::Text && e.x == 12 + 36 && e.y == y && !e.text.empty();
        EXPECT_TRUE(name) << "row " << r;
    }
}

TEST_F(DesignerTest, FormationAndStyleListsChooseTheTacticAndCustomNeedsCustomOne) {
    HumanTacticNumber = int16_t(k352 + 3);
    Run("");
    EXPECT_EQ(DesignerStyle, 3);
    // While custom 1 is empty "Custom" is disabled and refused; the custom list's empty ones too.
    EXPECT_EQ(DesignerFormationList[kFormationCount].flags & kPullEnabled, 0);
    PullDownCall call{kPopUpTitle, int16_t(kFormationCount), 0, nullptr};
    EXPECT_EQ(DesignerFormationList[kFormationCount].handler(&call), kPullStay);
    EXPECT_EQ(HumanTacticNumber, k352 + 3);
    // Formation 3 keeps style 3: 4-3-3 Wingers.
    call.row = 3;
    EXPECT_EQ(DesignerFormationList[3].handler(&call), kPullRedraw);
    EXPECT_EQ(HumanTacticNumber, 3 * kTacticStyles + 3);
    EXPECT_EQ(DesignerLoadedTactic, -1);
    // The tactics list holds the styles: style 10 of the formation.
    call.row = 10;
    EXPECT_EQ(DesignerTacticsList[10].handler(&call), kPullRedraw);
    EXPECT_EQ(HumanTacticNumber, 3 * kTacticStyles + 10);
    // With custom 1 in use, "Custom" shows it and the tactics list turns into the custom tactics.
    CustomTactics[0] = Standard(k352);
    Run("");
    EXPECT_EQ(DesignerFormationList[kFormationCount].flags & kPullEnabled, kPullEnabled);
    call.row = int16_t(kFormationCount);
    EXPECT_EQ(DesignerFormationList[kFormationCount].handler(&call), kPullRedraw);
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic);
    Run("");
    EXPECT_EQ(DesignerTacticsList[0].flags & kPullEnabled, kPullEnabled);
    EXPECT_EQ(DesignerTacticsList[1].flags & kPullEnabled, 0);
    EXPECT_EQ(DesignerTacticsList[11].text.value, 1329);
    call.row = 1;
    EXPECT_EQ(DesignerTacticsList[1].handler(&call), kPullStay);
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic);
}

TEST_F(DesignerTest, MovingAPlayerOnAStandardTacticEditsTheFirstEmptyCustomTactic) {
    const TacticRecord before = Standard(k352);
    auto [r, c] = Place(before, 4);
    auto [fr, fc] = FreeNear(before, 4);
    ASSERT_GE(fr, 0);
    CustomTactics[0] = before; // custom 1 in use: custom 2 is the first empty one
    Run(Click(r, c) + Click(fr, fc));
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic + 1);
    EXPECT_EQ(Place(CustomTactics[1], 4), (std::pair{fr, fc}));
    // He made no run and makes none from his new place.
    EXPECT_EQ(Run(CustomTactics[1], 4), (std::pair{fr, fc}));
    EXPECT_EQ(Standard(k352), before);
    EXPECT_EQ(DesignerSavedCopy, before);
    EXPECT_EQ(DesignerChanged, 1);
    EXPECT_EQ(DesignerUndoCopy, before);
}

TEST_F(DesignerTest, WithEveryCustomTacticInUseNoLeavesEverythingAndACustomIsOverwritten) {
    const TacticRecord before = Standard(k352);
    std::array<TacticRecord, kCustomTacticCount> customs{};
    for (int i = 0; i < kCustomTacticCount; ++i) {
        customs[size_t(i)] = before;
        SetDesignerEntryWord(customs[size_t(i)], 1, kTacticRunRow, int16_t(i));
        CustomTactics[size_t(i)] = customs[size_t(i)];
    }
    auto [r, c] = Place(before, 4);
    auto [fr, fc] = FreeNear(before, 4);
    // "No": nothing changes.
    Run(Click(r, c) + Click(fr, fc) + "click 320 230\nwait 10\n");
    // The question is asked in font 1 (there is no font 10), its buttons the custom tactics' names.
    bool asked = false, custom12 = false;
    std::vector<DrawTraceEntry> all = TickDraws();
    for (const RecordedPass& p : passes) all.insert(all.end(), p.draws.begin(), p.draws.end());
    for (const DrawTraceEntry& e : all) {
        asked |= e.kind == DrawKind::Text && e.text == "Overwrite custom tactic?" && e.font == 1;
        custom12 |= e.kind == DrawKind::Text && e.text == "Custom 12" && e.font == 1;
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(custom12);
    EXPECT_EQ(HumanTacticNumber, k352);
    EXPECT_EQ(CustomTactics, customs);
    EXPECT_EQ(DesignerSelected, -1);
    // "Custom 6" (second row, second button) is overwritten and edited.
    Run(Click(r, c) + Click(fr, fc) + "click 270 290\nwait 10\n");
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic + 5);
    EXPECT_EQ(Place(CustomTactics[5], 4), (std::pair{fr, fc}));
    for (int i = 0; i < kCustomTacticCount; ++i)
        if (i != 5) {
            EXPECT_EQ(CustomTactics[size_t(i)], customs[size_t(i)]) << i;
        }
}

TEST_F(DesignerTest, ARunADragAFeedAndUndoOfTheLastEditOnly) {
    HumanTacticNumber = kFirstCustomTactic;
    CustomTactics[0] = Standard(k352);
    const TacticRecord t = CustomTactics[0];
    auto [r, c] = Place(t, 4);
    auto [fr, fc] = FreeNear(t, 4);
    auto [tr, tc] = Place(t, 8);
    Run(Drag(r, c, fr, fc) + Drag(r, c, tr, tc, true));
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic);
    EXPECT_EQ(Run(CustomTactics[0], 4), (std::pair{fr, fc}));
    EXPECT_EQ(DesignerFeed(CustomTactics[0], 4), 8);
    // Undo takes back the feed alone; a second undo does nothing.
    const TacticRecord afterRun = DesignerUndoCopy;
    Run("click 556 411\nwait 10\nclick 556 411\nwait 10\n");
    EXPECT_EQ(CustomTactics[0], afterRun);
    EXPECT_EQ(Run(CustomTactics[0], 4), (std::pair{fr, fc}));
    // Reset gives back the tactic as it was when the screen took it.
    Run("click 445 411\nwait 10\n");
    EXPECT_EQ(CustomTactics[0], afterRun);
}

TEST_F(DesignerTest, ResetAfterSwitchingThroughTheTacticsListRestoresTheTacticSwitchedTo) {
    HumanTacticNumber = kFirstCustomTactic;
    CustomTactics[0] = Standard(k352);
    CustomTactics[1] = Standard(int16_t(4 * kTacticStyles));
    const TacticRecord one = CustomTactics[0], two = CustomTactics[1];
    const auto edit = [](const TacticRecord& t) {
        auto [r, c] = Place(t, 4);
        auto [fr, fc] = FreeNear(t, 4);
        return Drag(r, c, fr, fc);
    };
    // Tactics > Custom 2, a run, Reset; then Tactics > Custom 1, a run, Reset.
    Run("click 556 366\nwait 5\nclick 560 263\nwait 10\n" + edit(two) + "click 445 411\nwait 10\n" +
        "click 556 366\nwait 5\nclick 560 245\nwait 10\n" + edit(one) + "click 445 411\nwait 10\n");
    EXPECT_EQ(HumanTacticNumber, kFirstCustomTactic);
    EXPECT_EQ(CustomTactics[1], two);
    EXPECT_EQ(CustomTactics[0], one);
}

TEST_F(DesignerTest, ClickingTheEndOfARunRemovesItWithoutTheCustomCheck) {
    HumanTacticNumber = kFirstCustomTactic;
    TacticRecord t = Standard(k352);
    auto [fr, fc] = FreeNear(t, 4);
    SetDesignerEntryWord(t, 4, kTacticRunRow, fr);
    SetDesignerEntryWord(t, 4, kTacticRunColumn, fc);
    CustomTactics[0] = t;
    Run(Click(fr, fc));
    EXPECT_EQ(Run(CustomTactics[0], 4), Place(CustomTactics[0], 4));
    EXPECT_EQ(DesignerChanged, 0); // no custom check, no undo copy
}

TEST_F(DesignerTest, OnAStandardTacticARunsEndIsClearedWithoutAskingUntilTheTacticIsReloaded) {
    // 3-5-2 Wingers: shirt 7 runs up the left touchline.
    HumanTacticNumber = int16_t(k352 + 3);
    const TacticRecord before = Standard(HumanTacticNumber);
    const auto end = Run(before, 6);
    ASSERT_NE(end, Place(before, 6));
    Run(Click(end.first, end.second));
    EXPECT_EQ(HumanTacticNumber, k352 + 3);
    EXPECT_EQ(DesignerChanged, 0);
    for (const TacticRecord& t : CustomTactics) EXPECT_TRUE(CustomTacticEmpty(t));
    ASSERT_NE(DesignerTactic, nullptr);
    EXPECT_EQ(Run(*DesignerTactic, 6), Place(before, 6));
    // The file still holds the run.
    EXPECT_EQ(Standard(HumanTacticNumber), before);
}

TEST_F(DesignerTest, SwappingTwoPlayersSwapsTheirInstructionsAndNobodyFeedsHimself) {
    HumanTacticNumber = kFirstCustomTactic;
    TacticRecord t = Standard(k352);
    SetDesignerFeed(t, 4, 8);
    CustomTactics[0][kTacticEntrySize * 4 + kTacticCross] = 0;
    t[kTacticEntrySize * 4 + kTacticCross] = 1;
    CustomTactics[0] = t;
    const auto p4 = Place(t, 4), p8 = Place(t, 8);
    Run(Click(p4.first, p4.second) + Click(p8.first, p8.second));
    const TacticRecord& after = CustomTactics[0];
    EXPECT_EQ(Place(after, 4), p8);
    EXPECT_EQ(Place(after, 8), p4);
    EXPECT_EQ(after[kTacticEntrySize * 8 + kTacticCross], 1);
    EXPECT_EQ(after[kTacticEntrySize * 4 + kTacticCross], 0);
    // Shirt 9 took shirt 5's feed to shirt 9: he would feed himself.
    EXPECT_EQ(DesignerFeed(after, 8), -1);
    // The bands stay where they were.
    EXPECT_EQ(after[kTacticEntrySize * 4 + kTacticColumnBand], t[kTacticEntrySize * 4 + kTacticColumnBand]);
}

TEST_F(DesignerTest, HabitsShowInTheirOrderAndAClickClearsAllThree) {
    HumanTacticNumber = kFirstCustomTactic;
    CustomTactics[0] = Standard(k352);
    uint8_t* e = CustomTactics[0].data() + kTacticEntrySize * 2;
    e[kTacticShootOnSight] = 1;
    e[kTacticLongBall] = 1;
    // Row 2's habit box is at (12 + 169, 87 + 36) .. 22 x 18; Shoot on sight shows before Long Ball.
    Run("click 224 355\nwait 10\n");
    bool shoot = false;
    for (const DrawTraceEntry& d : passes.back().draws)
        shoot |= d.kind == DrawKind::Icon && d.number == 1232 && d.y < 87 + 3 * 18 && d.y > 87 + 18;
    EXPECT_TRUE(shoot);
    Run("click 224 355\nwait 10\nclick 192 132\nwait 10\n");
    EXPECT_EQ(e[kTacticShootOnSight], 0);
    EXPECT_EQ(e[kTacticLongBall], 0);
    EXPECT_EQ(e[kTacticCross], 0);
    // Another click with the tool sets the tool's flag alone.
    Run("click 224 355\nwait 10\nclick 192 132\nwait 10\n");
    EXPECT_EQ(e[kTacticCross], 1);
}

TEST_F(DesignerTest, SwapShirtsExchangesTwoRowsShirts) {
    Run("click 26 97\nwait 10\nclick 26 331\nwait 10\n");
    EXPECT_EQ(TBX_GetPlayerShirt(players[0]), 12);
    EXPECT_EQ(TBX_GetPlayerShirt(players[11]), 1);
}

// A grid player whose shirt is not 1 .. 11 ends the run with the words as they stand, no more. The
// screen's entry places only the eleven, so the grid is set here: he is picked and the button let go on
// his cell.
TEST_F(DesignerTest, AGridPlayerWithoutAShirtOfTheElevenIsFatal) {
    Run("");
    ASSERT_NE(DesignerTactic, nullptr);
    auto [r, c] = Place(*DesignerTactic, 4);
    const int16_t player = DesignerGrid[size_t(r)][size_t(c)];
    ASSERT_GE(player, 0);
    SetPlayerShirt(player, 12);
    DesignerCellPoint(r, c, &PointerX, &PointerY);
    DesignerSelected = player;
    DesignerPickRow = r;
    DesignerPickColumn = c;
    DesignerButtons = 1;
    EXPECT_FATAL(LogicalInfusion(0, 0, 0, 0, 0), "\nDodgy shirt no 12 in j_mn2:PositionPlayer\\(\\)\n-{20}");
}

TEST_F(DesignerTest, ScrollingStopsAtZeroAndAtTheSquadCountLessSixteen) {
    Run("click 50 447\nwait 10\n");
    EXPECT_EQ(DesignerScroll, 0);
    Run("click 50 467\nwait 10\nclick 50 467\nwait 10\nclick 50 467\nwait 10\nclick 50 467\nwait 10\n"
        "click 50 467\nwait 10\n");
    EXPECT_EQ(DesignerScroll, 4);
}

TEST_F(DesignerTest, ANameOpensPlayerDataReturningHere) {
    MenuOption = 38;
    ScriptRun run("screen 38\nwait 10\nclick 60 96\nwait 10\n");
    DoMainMenuTurn();
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerOnShow, players[0]);
    EXPECT_EQ(PlayerDataReturn, 38);
}

} // namespace
