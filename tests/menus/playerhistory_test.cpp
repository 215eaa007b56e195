// The Player History screen's rows, its clubs and scrolling, and the competitions tab row's fixtures and
// results lists.
#include "menus/screens/playerhistory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/career.h"
#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

// Runs the fixtures and results pull-down lists, then the Player History screen, against a small
// test database. The list test calls each entry's handler directly and reads the choice back from
// the global MenuOption. The history tests share a fixture: Season packs raw career entries for
// its player, then Show opens the screen under a scripted set of clicks and leaves it again.
// Afterwards the tests read the recorded drawing passes and the globals HistoryCount and
// HistoryScroll. Entries must be in place before Show, because the whole visit to the screen
// happens inside that call.
TEST(CompetitionLists, EachEntryOpensItsScreen) {
    const struct {
        const PullDownEntry* list;
        int row;
        const char* label;
        int16_t option;
    } cases[] = {
        {FixturesListEntries, 0, "Cup Fixtures", 25}, {FixturesListEntries, 1, "League Fixtures", 13},
        {FixturesListEntries, 2, "Club Fixtures", 8}, {ResultsListEntries, 0, "Cup Run", 14},
        {ResultsListEntries, 1, "Cup Results", 25},   {ResultsListEntries, 2, "League Results", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const PullDownEntry& e = c.list[c.row];
        EXPECT_STREQ(GetText(int16_t(e.text.value)), c.label);
        // No case expects 3, so a handler that fails to set the option cannot pass on a value left
        // by the previous case.
        MenuOption = 3;
        PullDownCall call{kPopUpTitle, int16_t(c.row), 0, &e};
        EXPECT_EQ(e.handler(&call), kPullLeave);
        EXPECT_EQ(MenuOption, c.option);
    }
    // Each list holds three entries and then its end marker, so an entry added to a list must move
    // this index as well.
    EXPECT_EQ(FixturesListEntries[3].kind, kPullEnd);
    EXPECT_EQ(ResultsListEntries[3].kind, kPullEnd);
    // MenuOption is global, so it is put back for the tests that follow.
    MenuOption = kTitleScreen;
}

// Gives each test a clean database with club 3 and one player in it. A test that resets the
// database halfway must add its clubs again and assign player anew, since Season and Show both
// work on that member.
class PlayerHistoryTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(3, {});
        player = AddFullPlayer({.club = 3});
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // The player's entry n: club, season, appearances, goals, loan.
    void Season(size_t n, uint32_t club, uint32_t season, uint32_t apps, uint32_t goals, bool loan) {
        // Club, season and appearances take a byte each; goals have only seven bits, because bit
        // 31 is the loan flag. Club 250, season 3, 10 appearances, 1 goal on loan gives
        // 0x810A03FA. Arguments are not masked, so 128 goals would read as a loan.
        const uint32_t word = club | season << 8 | apps << 16 | goals << 24 | (loan ? 1u << 31 : 0u);
        CareerHistoryEntry& e = CareerHistory[n];
        e[0] = uint8_t(player & 0xFF);
        e[1] = uint8_t(uint16_t(player) >> 8);
        // The word follows the two player bytes, low byte first: 0x810A03FA is stored as FA 03 0A
        // 81.
        for (int b = 0; b < 4; ++b) e[size_t(2 + b)] = uint8_t(word >> (8 * b));
        // The entry was written straight into the table's bytes, so the change has to be announced
        // separately.
        CareerHistoryChanged();
    }
    // Opens screen 73 for the current player, plays the given clicks and finishes with the click
    // at 590, 456 that leaves the screen. The script object must exist before the menu turn starts
    // and live until it ends. Each element of clicks needs its own closing newline, since the last
    // click is appended directly.
    void Show(const std::string& clicks) {
        PlayerOnShow = player;
        MenuOption = 73;
        ScriptRun run("screen 73\nwait 30\n" + clicks + "click 590 456\n");
        DoMainMenuTurn();
    }
    int16_t player = -1;
};

TEST_F(PlayerHistoryTest, RowsShowTheSeasonsClubsAndLoansAndAClubWithoutARecordHasNoName) {
    Season(0, 3, 2, 30, 5, false);
    Season(1, 250, 3, 10, 1, true); // no club record: no name, and no end of the game
    Season(2, 252, 4, 1, 0, false);
    Show("");
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(HistoryCount, 3);
    ASSERT_FALSE(passes.empty());
    const std::vector<std::string> texts = Texts(passes[0].draws);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    // Season 0 is 1998 to 1999, so season 2 shows 2000 and 2001; 2001 is also the first year of
    // the row for season 3.
    EXPECT_TRUE(has("2000"));
    EXPECT_TRUE(has("2001"));
    EXPECT_TRUE(has("-"));
    EXPECT_TRUE(has("(On Loan)"));
    char fitted[64];
    // The screen shortens club names to their column, so the expected text goes through the same
    // fitting: font 1, at most 94 pixels, which from x 200 ends by 294, short of the goals at 300.
    FitTextToWidth(TBX_GetTeamName(TBX_GetClubTeamNumber(3)), 1, 94, fitted, sizeof fitted);
    EXPECT_TRUE(has(fitted));
    // An id of -1 means there is no name to draw; club 3, which has a record, gives the text id of
    // its team.
    EXPECT_EQ(HistoryClubTextId(250), -1);
    EXPECT_EQ(HistoryClubTextId(251), -1);
    EXPECT_EQ(HistoryClubTextId(253), -1);
    EXPECT_EQ(HistoryClubTextId(3), TBX_GetTeamTextId(TBX_GetClubTeamNumber(3)));
}

TEST_F(PlayerHistoryTest, MoreThanFourteenSeasonsScrollAndFewerDoNot) {
    for (size_t n = 0; n < 16; ++n) Season(n, 3, uint32_t(n), 1, 0, false);
    // Sixteen rows allow only two steps, so the third click shows that the scroll stops at its
    // limit.
    Show("click 55 462\nwait 10\nclick 55 462\nwait 10\nclick 55 462\nwait 10\n");
    EXPECT_EQ(HistoryScroll, 2); // count - 14
    passes.clear();
    // Starts over with a new player and five entries. The first visit left the scroll at 2, so the
    // 0 expected below also shows that the old position does not carry over.
    ResetDatabaseState();
    AddClub(3, {});
    player = AddFullPlayer({.club = 3});
    for (size_t n = 0; n < 5; ++n) Season(n, 3, uint32_t(n), 1, 0, false);
    Show("click 55 462\nwait 10\n");
    EXPECT_EQ(HistoryScroll, 0);
}

TEST_F(PlayerHistoryTest, APlayerWithoutHistoryShowsAnEmptyList) {
    Show("");
    EXPECT_EQ(HistoryCount, 0);
    const std::vector<std::string> texts = Texts(passes[0].draws);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Player History"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "(On Loan)"), texts.end());
}

TEST_F(PlayerHistoryTest, TheRowTemplateSetsEachColumnAtItsPlaceAndAlignment) {
    // Goals 0 to 2 and appearances 20 to 22 keep the texts within a row distinct, so a search by
    // text and y finds the right column. Only the middle row is a loan.
    for (size_t n = 0; n < 3; ++n) Season(n, 3, uint32_t(n), uint32_t(20 + n), uint32_t(n), n == 1);
    Show("");
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& draws = passes[0].draws;
    // Finds the first text drawn with these words at this height. A miss records a failure and
    // returns null without stopping the test, so callers check the pointer before using it. The
    // result points into the recorded pass, which must not be cleared meanwhile.
    auto at = [&](const std::string& text, int16_t y) -> const DrawTraceEntry* {
        for (const DrawTraceEntry& e : draws)
            if (e.kind == DrawKind::Text && e.text == text && e.y == y) return &e;
        ADD_FAILURE() << text << " not at y " << y;
        return nullptr;
    };
    char fitted[64];
    FitTextToWidth(TBX_GetTeamName(TBX_GetClubTeamNumber(3)), 1, 94, fitted, sizeof fitted);
    const std::string club = fitted;
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Rows are 24 pixels apart from y 100, which gives 100, 124 and 148; the loan mark is
        // looked for at 124, the second of them.
        const int16_t y = int16_t(100 + 24 * r);
        // The first year ends at 90, the dash is centred on 100, the rest start at their columns.
        const DrawTraceEntry* first = at(std::to_string(1998 + r), y);
        const DrawTraceEntry* dash = at("-", y);
        const DrawTraceEntry* second = at(std::to_string(1999 + r), y);
        const DrawTraceEntry* name = at(club, y);
        const DrawTraceEntry* goals = at(std::to_string(r), y);
        const DrawTraceEntry* apps = at(std::to_string(20 + r), y);
        ASSERT_TRUE(first && dash && second && name && goals && apps);
        EXPECT_EQ(first->x + first->w, 90);
        EXPECT_EQ(dash->x + dash->w / 2, 100);
        EXPECT_EQ(second->x, 110);
        EXPECT_EQ(name->x, 200);
        EXPECT_EQ(goals->x, 300);
        EXPECT_EQ(apps->x, 400);
        for (const DrawTraceEntry* e : {first, second, name, goals, apps}) {
            EXPECT_EQ(e->font, 1);
            EXPECT_EQ(e->textColour, 0);
        }
    }
    const DrawTraceEntry* loan = at("(On Loan)", 124);
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->x, 500);
    // Each row's stripe, 550x24 at (45, -4) from the row.
    int stripes = 0;
    // The three rows have their stripes at y 96, 120 and 144. The remainder test also accepts
    // stripes of further rows, hence a minimum and not an exact count.
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::ShadedBox && e.x == 45 && e.w == 550 && e.h == 24 &&
            (e.y + 4 - 100) % 24 == 0)
            ++stripes;
    EXPECT_GE(stripes, 3);
    // The heads in font 1 at y 70; the title in font 2, its name left of x 80 and "Player History" ending
    // at 480.
    for (const auto& [text, x] :
         {std::pair<const char*, int>{"Season", 100}, {"Club", 200}, {"Goals", 300}, {"Appearances", 400}}) {
        const DrawTraceEntry* e = at(text, 70);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->x, x);
        EXPECT_EQ(e->font, 1);
    }
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text == "Player History") {
            EXPECT_EQ(e.font, 2);
            EXPECT_EQ(e.x + e.w, 480);
        } else if (e.kind == DrawKind::Text && e.text == TBX_GetPlayerName(player) && e.font == 2) {
            EXPECT_EQ(e.x, 80);
        }
}

// Our long names (font 1 from x 200) would run into the goals at 300: each gives up its last words
// until it ends short of them.
TEST_F(PlayerHistoryTest, AClubNameWiderThanItsColumnGivesUpItsLastWordsShortOfTheGoals) {
    // SetUp has already added club 3, which is also among the eight clubs here, so the database is
    // emptied first.
    ResetDatabaseState();
    const int16_t clubs[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int16_t c : clubs) AddClub(c, {});
    player = AddFullPlayer({.club = 0});
    // Every row has 10 goals, so the goals text is known in advance; eight rows stay under the
    // fourteen that fit without scrolling.
    for (size_t n = 0; n < std::size(clubs); ++n) Season(n, uint32_t(clubs[n]), uint32_t(n), 30, 10, false);
    Show("");
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& draws = passes[0].draws;
    int cut = 0;
    for (size_t n = 0; n < std::size(clubs); ++n) {
        const std::string name = TBX_GetTeamName(TBX_GetClubTeamNumber(clubs[n]));
        SCOPED_TRACE(name);
        const int16_t y = int16_t(100 + 24 * n);
        const DrawTraceEntry* shown = nullptr;
        const DrawTraceEntry* goals = nullptr;
        for (const DrawTraceEntry& e : draws) {
            if (e.kind != DrawKind::Text || e.y != y) continue;
            // The columns are told apart by x alone, as the shown name may be shortened and cannot
            // be searched for by its full text.
            if (e.x == 200) shown = &e;
            if (e.x == 300) goals = &e;
        }
        ASSERT_TRUE(shown && goals);
        EXPECT_EQ(goals->text, "10");
        EXPECT_LT(shown->x + shown->w, goals->x);
        // The whole name, or its first words.
        ASSERT_LE(shown->text.size(), name.size());
        EXPECT_EQ(name.compare(0, shown->text.size(), shown->text), 0);
        // Cut after a whole word, or within the first when that alone is too wide.
        if (shown->text.size() < name.size()) {
            EXPECT_TRUE(name[shown->text.size()] == ' ' || shown->text.find(' ') == std::string::npos)
                << shown->text;
            ++cut;
        }
    }
    // At least one name must really have been shortened, or the checks on the cut would never have
    // run.
    EXPECT_GT(cut, 0);
}

} // namespace
