// The screens no number reaches: the team sheet's order and texts, the placeholders and the test
// settings' buttons, and the designer's second set.
#include "menus/screens/unreachedscreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/menucont.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/tacticsdesigner.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

constexpr int16_t kClub = 3;

// Runs screens through the menu engine on a database with one club. The base fixture is the menu
// engine's, so the database is reset here both before and after each test.
class UnreachedTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(kClub, {});
        ClubOnShow = kClub;
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // The club's manager, whose formation the team choice plays.
    static void AddManager() { SetPlayerManager(AddFullPlayer({.club = kClub, .position = 6}), 1); }
    // Collects the non-empty texts drawn at one x in the last pass, in drawing order, which reads
    // a column of the sheet from its x alone. The pointers lead into the recorded passes, so they
    // must be used before those change, and at least one pass must have been recorded.
    std::vector<const DrawTraceEntry*> TextsAt(int16_t x) const {
        std::vector<const DrawTraceEntry*> out;
        for (const DrawTraceEntry& e : passes.back().draws)
            if (e.kind == DrawKind::Text && e.x == x && !e.text.empty()) out.push_back(&e);
        return out;
    }
};

TEST_F(UnreachedTest, TheTeamSheetListsTheElevenInShirtOrderThenTheRestByPositionType) {
    // Positions 11 (forward), 6 (midfield), 2 (defence), 0 (keeper) in turn.
    std::vector<int16_t> p;
    // Sixteen players, four of each position, added so that neither their numbers nor their order
    // follow the position types. The manager added next is a further midfielder of the club.
    for (int i = 0; i < 16; ++i) {
        const int32_t positions[] = {11, 6, 2, 0};
        p.push_back(AddFullPlayer({.club = kClub, .position = positions[i % 4]}));
    }
    AddManager();
    // Empties the squad list first, so the indices looked up after the run can only lead to
    // players the run itself put there.
    SquadList.fill(-1);
    RunSet(TeamSheetScreen, "wait 20\nclick 515 455\n");
    EXPECT_EQ(MenuOption, 3);
    // After the computer's choice shirts 1 .. 11 are held; the others follow by type.
    int16_t lastShirt = 0, lastType = -1;
    int shirted = 0;
    for (int r = 0; r < kTeamSheetRows; ++r) {
        // The order holds indices into the squad list, not player numbers, and a negative one ends
        // the rows in use.
        const int16_t index = TeamSheetOrder[size_t(r)];
        if (index < 0) break;
        const int16_t player = SquadList[size_t(index)];
        const int32_t shirt = GetPlayerShirt(player);
        if (shirt != 0) {
            // Shirts must count up by one with no gap. The players without a shirt need only keep
            // their position types from falling, as several share a type.
            EXPECT_EQ(shirt, lastShirt + 1);
            lastShirt = int16_t(shirt);
            ++shirted;
        } else {
            const int16_t type = int16_t(TBX_GetPositionType(player));
            EXPECT_GE(type, lastType);
            lastType = type;
        }
    }
    // The loop alone would also accept a shorter run of shirts.
    EXPECT_EQ(shirted, 11);
    // The left column's names at x 50, the type texts at 150.
    const auto types = TextsAt(150);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types[0]->y, 140);
    const std::vector<std::string> kinds = {"KPR", "DEF", "MID", "FWD"};
    // Which player gets the first shirt is left to the computer's choice, so any of the four type
    // texts will do here.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), types[0]->text), kinds.end());
}

TEST_F(UnreachedTest, TheTeamSheetsSideTextsTxAndInjuredColour) {
    // Shirts 1, 2 and 3 fix the rows of these players, so the texts found can be matched to them
    // in order.
    const int16_t a = AddFullPlayer({.club = kClub, .position = 0, .shirt = 1});
    const int16_t b = AddFullPlayer({.club = kClub, .position = 2, .shirt = 2});
    const int16_t c = AddFullPlayer({.club = kClub, .position = 6, .shirt = 3});
    SetPlayerSide(a, 1);
    SetPlayerSide(b, 2);
    SetPlayerSide(c, 3);
    SetPlayerTxList(c, 1);
    AddManager();
    RunSet(TeamSheetScreen, "wait 20\nclick 515 455\n");
    std::vector<std::string> sides;
    for (const DrawTraceEntry* e : TextsAt(180)) sides.push_back(e->text);
    // Sides 1, 2 and 3 show as L, R and L/R. The manager is in the club too but adds no text to
    // this column.
    EXPECT_EQ(sides, (std::vector<std::string>{"L", "R", "L/R"}));
    const auto tx = TextsAt(220);
    ASSERT_EQ(tx.size(), 1u);
    EXPECT_EQ(tx[0]->text, "TX");
    // Rows start at y 140 and are 16 apart, so the third player's mark stands at 172.
    EXPECT_EQ(tx[0]->y, 140 + 2 * 16);
    // A name in the left column opens Player Data returning to the Squad.
    PlayerDataReturn = 0;
    // y 145 falls in the first row, 140 to 155, which is the player with shirt 1. The return value
    // was set to 0 beforehand so that the 2 can only come from this click.
    RunSet(TeamSheetScreen, "wait 20\nclick 60 145\n");
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerOnShow, a);
    EXPECT_EQ(PlayerDataReturn, 2);
}

TEST_F(UnreachedTest, TheTeamSheetsHotAreasLeadWhereTheySay) {
    AddFullPlayer({.club = kClub, .position = 0, .shirt = 1});
    AddManager();
    struct Case {
        const char* click;
        int16_t option;
    };
    for (const Case& c : {Case{"click 55 455\n", -1}, Case{"click 265 455\n", 8}, Case{"click 315 455\n", 9},
                          Case{"click 415 405\n", 32}}) {
        SCOPED_TRACE(c.click);
        RunSet(TeamSheetScreen, std::string("wait 20\n") + c.click);
        EXPECT_EQ(MenuOption, c.option);
    }
}

TEST_F(UnreachedTest, ThePlaceholdersLeaveTheFrontEnd) {
    for (const MenuItem* set :
         {PlaceholderScreen1, PlaceholderScreen2, PlaceholderScreen3, PlaceholderScreen4}) {
        // Starts from another option, so the -1 must come from the click and not from the screen
        // before.
        MenuOption = 3;
        RunSet(set, "wait 20\nclick 55 455\n");
        EXPECT_EQ(MenuOption, -1);
    }
}

// The handler of the set's button at (x, y), or of the template's button of a sub-list there.
MenuClickHandler ButtonAt(const MenuItem* set, int16_t x, int16_t y) {
    for (const MenuItem* item = set; item->type != kItemEnd; ++item) {
        // The item's type is tested before its handler is read. For a column list the handler is
        // taken from the first string button of its template, which all the list's cells share;
        // the clicked cell is then told by the hotspot's row.
        if ((item->type == kItemButton || item->type == kItemButtonString) && item->a == x && item->b == y)
            return item->q.click;
        if (item->type == kItemColumns && item->a == x && item->b == y)
            for (const MenuItem* t = item->p.items; t->type != kItemEnd; ++t)
                if (t->type == kItemButtonString) return t->q.click;
    }
    return nullptr;
}

TEST_F(UnreachedTest, TheTestButtonsSetTheirNumbers) {
    struct Case {
        int16_t x, y, home, away, button, chosen;
    };
    // Nine buttons choose a score and the tenth clears the choice. The first and the last both
    // leave 0-0, so only the button number and the chosen flag tell a goalless draw from no test
    // match.
    const Case cases[] = {{60, 40, 0, 0, 1, 1},  {130, 40, 1, 1, 2, 1}, {200, 40, 2, 2, 3, 1},
                          {270, 40, 1, 0, 4, 1}, {340, 40, 2, 0, 5, 1}, {60, 80, 0, 1, 6, 1},
                          {130, 80, 0, 2, 7, 1}, {200, 80, 2, 1, 8, 1}, {270, 80, 1, 2, 9, 1},
                          {340, 80, 0, 0, 0, 0}};
    MenuHotspot hotspot{};
    for (const Case& c : cases) {
        // Names the case by its place in one number: the button at (60, 40) shows as 60040.
        SCOPED_TRACE(c.x * 1000 + c.y);
        const MenuClickHandler h = ButtonAt(TestSettingsScreen, c.x, c.y);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h(&hotspot), kMenuRedraw);
        EXPECT_EQ(TestScoreHome, c.home);
        EXPECT_EQ(TestScoreAway, c.away);
        EXPECT_EQ(TestButton, c.button);
        EXPECT_EQ(TestMatchChosen, c.chosen);
    }
    const struct {
        int16_t y;
        int16_t* value;
        int16_t want;
    } choices[] = {{140, &TestSeasonLength, -1}, {180, &TestSeasonLength, 0}, {300, &TestSeasonLength, 1},
                   {340, &TestSeasonLength, 2},  {380, &TestPlayMode, 0},     {420, &TestPlayMode, 1}};
    // Several buttons write the same variable, so each value is checked straight after its own
    // click.
    for (const auto& c : choices) {
        ASSERT_NE(ButtonAt(TestSettingsScreen, 60, c.y), nullptr);
        ButtonAt(TestSettingsScreen, 60, c.y)(&hotspot);
        EXPECT_EQ(*c.value, c.want) << c.y;
    }
    // The row counts from 0, so row 3 of the count buttons gives 4. In the week grid, row 1 of the
    // line at y 210 gives 17 and row 6 of the line at y 270 gives 52, so the line matters as well
    // as the row.
    hotspot.row = 3;
    ButtonAt(TestSettingsScreen, 270, 340)(&hotspot);
    EXPECT_EQ(TestCount, 4);
    hotspot.row = 1;
    ButtonAt(TestSettingsScreen, 270, 210)(&hotspot);
    EXPECT_EQ(TestWeek, 17);
    hotspot.row = 6;
    ButtonAt(TestSettingsScreen, 270, 270)(&hotspot);
    EXPECT_EQ(TestWeek, 52);
}

TEST_F(UnreachedTest, TheTestSettingsShowTheChoicesAndClearTheTestButtonOnEntry) {
    // The test button starts as chosen so that clearing it on entry can be seen, while the other
    // settings must survive and show as lit.
    TestButton = 4;
    TestScoreHome = 1;
    TestSeasonLength = 0;
    TestPlayMode = 0;
    TestCount = 10;
    TestWeek = 30;
    RunSet(TestSettingsScreen, "wait 20\nclick 590 456\n");
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(TestButton, 0);
    EXPECT_EQ(TestMatchChosen, 0);
    ASSERT_FALSE(passes.empty());
    const RecordedPass& pass = passes.back();
    int lit = 0;
    bool dash = false;
    for (const DrawTraceEntry& e : pass.draws) {
        if (e.kind != DrawKind::Text) continue;
        dash |= e.text == " - ";
        if (e.text.rfind("SEASON", 0) == 0 || e.text.rfind("PLAY MODE", 0) == 0) {
            // Season length 0 lights "SEASON WEEK" and play mode 0 lights "PLAY MODE SCANNER";
            // every other label of the two groups must keep colour 0.
            EXPECT_EQ(e.textColour, e.text == "SEASON WEEK" || e.text == "PLAY MODE SCANNER" ? 1 : 0)
                << e.text;
        }
        // "10" is drawn both as a count and as a week, and only the count may be lit. With week 30
        // that makes two lit numbers; a lit week 10 would make three.
        if (e.textColour == 1 && (e.text == "10" || e.text == "30")) ++lit;
    }
    EXPECT_TRUE(dash);
    EXPECT_EQ(lit, 2);
    // The row of ten count buttons is labelled "1 " to "9 " and "10", the week grid "1" to "52".
    std::vector<std::string> counts, weeks;
    for (const DrawTraceEntry& e : pass.draws) {
        if (e.kind != DrawKind::Text || e.text.empty()) continue; // the buttons' own blank labels
        // The two groups are told apart by where they are drawn, since most of their numbers occur
        // in both.
        if (e.y >= 340 && e.y < 370 && e.x >= 260 && e.x < 470) counts.push_back(e.text);
        if (e.y >= 180 && e.y < 290 && e.x >= 260 && e.x < 570) weeks.push_back(e.text);
    }
    std::vector<std::string> wantCounts, wantWeeks;
    for (int k = 1; k <= 10; ++k) wantCounts.push_back(k < 10 ? std::to_string(k) + " " : "10");
    for (int k = 1; k <= 52; ++k) wantWeeks.push_back(std::to_string(k));
    // Comparing whole lists also fixes the drawing order and shows that no number is missing or
    // drawn twice.
    EXPECT_EQ(counts, wantCounts);
    EXPECT_EQ(weeks, wantWeeks);
    // Both scores are blank while no test button is chosen: only the count and week buttons show digits.
    for (const DrawTraceEntry& e : pass.draws)
        if (e.kind == DrawKind::Text && (e.x + e.w == 470 || e.x == 490))
            ADD_FAILURE() << "a score shows: " << e.text;
}

TEST_F(UnreachedTest, TheDesignersSecondSetClearsItsWordsAndLeads) {
    // Fills the words with values other than -1, so that finding -1 afterwards shows the screen
    // itself cleared them.
    DesignerListWords = {4, 5, 6};
    RunSet(TacticsDesignerListScreen, "wait 20\nclick 95 455\n");
    EXPECT_EQ(DesignerListWords, (std::array<int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(MenuOption, 3);
    RunSet(TacticsDesignerListScreen, "wait 20\nclick 55 455\n");
    EXPECT_EQ(MenuOption, -1);
}

} // namespace
