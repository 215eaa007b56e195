// The player search: the scan against the criteria, the Search List and its faults, the skill player
// search form, the Short List screen, Tactical Search, the scouting tables and the unreached screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/playersort.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/playersearch.h"
#include "menus/screens/scouting.h"
#include "menus/screens/searchlist.h"
#include "menus/screens/shortlist.h"
#include "menus/screens/slidersearch.h"
#include "menus/screens/tacticalsearch.h"
#include "platform/debug.h"
#include "query/records.h"
#include "query/transfers.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

// Drives the player-search screens with scripted mouse input and checks the globals, texts, boxes
// and hot areas they leave behind. SearchTest builds a small world of three clubs and neutral
// criteria; a test adds players, sets the globals a screen starts from and calls Run, which
// returns when the script leaves the screen. The recorded draws then go through TextsAt, Drawn and
// TickedEntries. The scan, the sort and the paging are also called directly, without a screen.
// Globals outlive a run, so the order of visits inside a test matters.
constexpr int16_t kOwnClub = 3;
constexpr int16_t kOtherClub = 4;
constexpr int16_t kFifthDivisionClub = 5;

// Each test starts from the same criteria, marks and weights, since the screens and the scan keep
// their state in globals; tests add players and change criteria after SetUp. Derived fixtures pass
// other display options through the constructor.
class SearchTest : public MenuEngineTest {
protected:
    explicit SearchTest(MenuDisplayOptions options = {}) : MenuEngineTest(std::move(options)) {}
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(kOwnClub, {});
        AddClub(kOtherClub, {});
        AddClub(kFifthDivisionClub, {.division = 4});
        // Making kOwnClub the current manager's club matters to the scan, which does not list the
        // manager's own players.
        SetClubControl(kOwnClub, 1);
        CurrentManager = 1;
        ClubOnShow = kOwnClub;
        // Numbers 0 .. 3 are never listed.
        for (int i = 0; i < 4; ++i) AddFullPlayer({.club = kOtherClub, .position = 11});
        SearchCriteria = SearchCriteriaRecord{};
        // Any position, region 3 and any status are the values that filter nothing, so a test
        // narrows just the criterion it is about.
        SearchCriteria.Position = kChoiceAny;
        SearchCriteria.Region = 3;
        SearchStatusChoice = kChoiceAny;
        ScoutArea = kScoutImmediate;
        ClearSearchMarks();
        ClearShortList();
        TacticalWeights.fill(0);
        SetSortKeys(kSortPlayerNumber, kNoSortKey, kNoSortKey, kNoSortKey, kNoSortKey);
    }
    void TearDown() override {
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    // Starts screen number option with the script in force and returns once the clicks have left
    // it, so clicks must end in one that leaves, often (590, 456). The screen that follows is then
    // in MenuOption. Run itself does not clear passes; a test that needs the draws of a later
    // visit alone clears them first.
    void Run(int16_t option, const std::string& clicks) {
        MenuOption = option;
        ScriptRun run("screen " + std::to_string(option) + "\nwait 30\n" + clicks);
        DoMainMenuTurn();
    }
    // Looks at the first found entries alone, because what lies behind the count returned by
    // ScanSearchList is not part of the result.
    static bool Listed(int16_t p, int16_t found) {
        return std::find(SearchList.begin(), SearchList.begin() + found, p) != SearchList.begin() + found;
    }
    // Moves before clicking and waits after both, so that steps can be strung together without
    // running into each other.
    static std::string Click(int x, int y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 8\nclick " +
               std::to_string(x) + " " + std::to_string(y) + "\nwait 8\n";
    }
};

// Whether the drawn entry stands at (x, y) by the alignment code (bits 0-1 left, centre, right; bits
// 2-3 top, middle, bottom), within a pixel.
bool At(const DrawTraceEntry& e, int x, int y, int align) {
    // The code packs two choices: 10 is 8 + 2, middle and centre, and 5 is 4 + 1, top and left. An
    // entry at x 100, 21 wide, has its centre at 100 + 21 / 2 = 110, so a request for 109 to 111
    // matches; the slack covers the halves lost with odd sizes.
    const int h = align & 3, v = align & 12;
    const int ex = h == 2 ? e.x + e.w / 2 : h == 3 ? e.x + e.w : e.x;
    const int ey = v == 8 ? e.y + e.h / 2 : v == 12 ? e.y + e.h : e.y;
    return std::abs(ex - x) <= 1 && std::abs(ey - y) <= 1;
}
// The texts drawn at the place (an empty one shows nothing).
std::vector<std::string> TextsAt(const std::vector<DrawTraceEntry>& draws, int x, int y, int align) {
    // Matches are returned in drawing order and repeats are kept, so a comparison with a one-entry
    // list also proves that the text was drawn once there.
    std::vector<std::string> found;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && !e.text.empty() && At(e, x, y, align)) found.push_back(e.text);
    return found;
}
bool Drawn(const std::vector<DrawTraceEntry>& draws, DrawKind kind, int x, int y, int w, int h) {
    for (const DrawTraceEntry& e : draws)
        if (e.kind == kind && e.x == x && e.y == y && e.w == w && e.h == h) return true;
    return false;
}
// The entries of the pop-up lists drawn that carry the tick: a white line 4 high from (x + 4, top + 5)
// of the entry's row, the entry's text on the row's top.
std::vector<std::string> TickedEntries(const std::vector<DrawTraceEntry>& draws) {
    // Two rounds, since a tick and its text may come in either order: the first turns each tick's
    // y into a row top (a line from y 105 gives 100), the second takes the texts on such a top.
    std::vector<int> tops;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Line && e.drawColour == 0xFFFF && e.w == 1 && e.h == 4)
            tops.push_back(e.y - 5);
    std::vector<std::string> ticked;
    // The same entry may be drawn several times, so each text is taken once. The match is on y
    // alone: another text on the same top would count as ticked.
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && std::find(tops.begin(), tops.end(), e.y) != tops.end() &&
            std::find(ticked.begin(), ticked.end(), e.text) == ticked.end())
            ticked.push_back(e.text);
    return ticked;
}

// ---- The scan ----

TEST_F(SearchTest, EachTestOfTheScanKeepsOutThePlayerWhoFailsIt) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 11, .age = 10});
    SetPlayerSide(p, 1);
    // With the read mark set, the scan takes 500000 as his value and does not work one out, which
    // gives the price cases an exact edge.
    SearchMarks[size_t(p)] = kSearchMarkRead | 500000;
    const int16_t age = int16_t(TBX_GetPlayerAge(p));
    // Each change is a closure run after the base player has passed, so it alone explains his
    // absence from the list.
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"free agent outside the domestic region",
         [&] {
             SetPlayerClub(p, 255);
             SearchCriteria.Region = 1;
         }},
        {"a club of another region", [&] { SearchCriteria.Region = 2; }},
        {"aged exactly the minimum", [&] { SearchCriteria.MinAge = age; }},
        {"aged exactly the maximum", [&] { SearchCriteria.MaxAge = age; }},
        {"another side", [&] { SearchCriteria.Side = 2; }},
        {"not transfer listed", [&] { SearchStatusChoice = 0; }},
        {"not on the loan list", [&] { SearchStatusChoice = 1; }},
        {"settled", [&] { SearchStatusChoice = 2; }},
        {"a long contract", [&] { SearchStatusChoice = 3; }},
        {"another position", [&] { SearchCriteria.Position = 1; }},
        {"a manager, whatever the position chosen", [&] { SetPlayerManager(p, 1); }},
        {"the manager's own club", [&] { SetPlayerClub(p, kOwnClub); }},
        {"a club of division 4", [&] { SetPlayerClub(p, kFifthDivisionClub); }},
        {"a club code above 250", [&] { SetPlayerClub(p, 251); }},
        {"dearer than the highest price", [&] { SearchCriteria.MaxPrice = 499999; }},
        {"cheaper than the lowest price", [&] { SearchCriteria.MinPrice = 500001; }},
        {"a skill below its minimum",
         [&] { SearchCriteria.Minimum[3] = int16_t(GiveMeValuefor(p, 42) + 1); }},
    };
    // Criteria, club and manager flag are restored each round, because some changes alter the
    // player himself and would leak into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchCriteria = SearchCriteriaRecord{};
        SearchCriteria.Position = kChoiceAny;
        SearchCriteria.Region = 3;
        SearchStatusChoice = kChoiceAny;
        SetPlayerClub(p, kOtherClub);
        SetPlayerManager(p, 0);
        // The base player passes every test, at the prices' and ages' edges too.
        SearchCriteria.MaxPrice = 500000;
        // Equal limits pass for prices, so 500000 may be both. Ages are exclusive: for a player of
        // 26 the limits 25 and 27 pass, while the cases above set a limit to 26 and fail.
        SearchCriteria.MinPrice = 500000;
        SearchCriteria.MinAge = int16_t(age - 1);
        SearchCriteria.MaxAge = int16_t(age + 1);
        ASSERT_TRUE(Listed(p, ScanSearchList()));
        // Opened wide again, so that each price case fails on the one limit it sets; a maximum of
        // 499999 with the minimum still at 500000 would fail twice.
        SearchCriteria.MaxPrice = 1000000;
        SearchCriteria.MinPrice = 0;
        c.change();
        EXPECT_FALSE(Listed(p, ScanSearchList()));
    }
}

TEST_F(SearchTest, ScanListsTheRightAndBothSidedFreeAgentsAndScoresThem) {
    const int16_t both = AddFullPlayer({.club = 255, .position = 11});
    // Side 3 is a player of both sides; the one given side 0 below belongs to neither and fails a
    // search for the left.
    SetPlayerSide(both, 3);
    const int16_t centre = AddFullPlayer({.club = kOtherClub, .position = 6});
    SetPlayerSide(centre, 0);
    const int16_t keeper = AddFullPlayer({.club = kOtherClub, .position = 0});
    SearchCriteria.Side = 0; // Left Sided: a player of both sides counts
    SearchCriteria.Region = 0;
    // Gives TacticalScore something to weigh; ScoutArea is still kScoutImmediate from SetUp, so
    // the scan fills in CustomScore.
    TacticalWeights[0] = 10;
    int16_t found = ScanSearchList();
    EXPECT_TRUE(Listed(both, found));
    EXPECT_FALSE(Listed(centre, found));
    EXPECT_EQ(CustomScore[size_t(both)], TacticalScore(both));
    // A search of the criteria screen gives no custom scores.
    ScoutArea = kScoutCriteria;
    SearchCriteria.Side = kChoiceAny;
    found = ScanSearchList();
    EXPECT_TRUE(Listed(keeper, found));
    EXPECT_EQ(CustomScore[size_t(keeper)], -1);
    // The value is read once and kept with its mark.
    EXPECT_EQ(SearchMarks[size_t(keeper)], kSearchMarkRead | uint32_t(TBX_GetPlayerValue(keeper)));
    EXPECT_EQ(SearchTypeChoice, kChoiceAny);
}

TEST_F(SearchTest, NationalityRegionsByCode) {
    const struct {
        int32_t code;
        int16_t region;
    } cases[] = {{0, 0},  {1, 0},  {13, 0}, {21, 0}, {31, 0}, {2, 1},  {30, 1}, {33, 1}, {40, 1}, {45, 1},
                 {65, 1}, {89, 1}, {32, 2}, {34, 2}, {39, 2}, {64, 2}, {66, 2}, {90, 2}, {96, 2}};
    // Neighbouring codes fall in different regions (30 to 33 give 1, 0, 2, 1), so a code has to be
    // looked up on its own and not by range.
    for (const auto& c : cases) EXPECT_EQ(NationalityRegion(c.code), c.region) << c.code;
}

TEST_F(SearchTest, ScoutAreasByCodeAndTheUnknownCodesLineAboveLevelTen) {
    const struct {
        int32_t code;
        int16_t area;
    } cases[] = {{55, 0}, {48, 1}, {42, 2},  {61, 3}, {46, 4}, {32, 5},  {6, 6},  {15, 7},
                 {9, 8},  {2, 9},  {18, 10}, {3, 11}, {5, 12}, {49, 12}, {0, 16}, {31, 16}};
    for (const auto& c : cases) EXPECT_EQ(ReturnScoutAreaFromCountry(c.code), c.area) << c.code;
    // The message needs a level above 10: 10 stays silent and 11 prints it. The result is area 0
    // either way, which a known code such as 55 gives as well, so the value alone does not tell an
    // unknown code.
    for (int32_t level : {10, 11}) {
        DebugLevel = level;
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReturnScoutAreaFromCountry(27), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  level > 10 ? "ReturnScoutAreaFromCountry() - Unknown country ??\n" : "");
    }
    // SearchTest::SetUp leaves this global alone, so it is put back here.
    DebugLevel = 0;
}

// ---- The Search List ----

TEST_F(SearchTest, PagingDownOnASmallWorldNeverStartsBeforeTheList) {
    // Eleven full players: the page down would start at 11 - 31.
    for (int i = 0; i < 7; ++i) AddFullPlayer({.club = kOtherClub, .position = 11});
    ASSERT_LT(FullPlayerCount, 31);
    const int16_t found = ScanSearchList();
    // Marks the places after the last player found, since SearchPageDown is called here without
    // the screen and goes by the list's end.
    std::fill(SearchList.begin() + found, SearchList.end(), int16_t(-1));
    EXPECT_EQ(SearchPageDown(0), 0);
    // Even from a top of 15 the answer falls back to 0, since the seven listed players fit on one
    // page.
    EXPECT_EQ(SearchPageDown(15), 0);
}

TEST_F(SearchTest, PagingDownStepsFifteenWhileAPageFollows) {
    for (int i = 0; i < 30; ++i) AddFullPlayer({.club = kOtherClub, .position = 11});
    const int16_t found = ScanSearchList();
    ASSERT_EQ(found, 30);
    std::fill(SearchList.begin() + found, SearchList.end(), int16_t(-1));
    // Entry 15 is a player, so the top moves to 15; entry 30 is -1, so from 15 it stays there.
    EXPECT_EQ(SearchPageDown(0), 15);
    EXPECT_EQ(SearchPageDown(15), 15);
}

TEST_F(SearchTest, APlayerOfClubCode250ShowsAsAFreeAgentWithNoDivision) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 11});
    // 250 is not the free agents' usual 255 but has to be shown in the same way.
    SetPlayerClub(p, 250);
    SearchSortKey = kSortPlayerNumber;
    SearchListTop = 0;
    Run(28, Click(590, 456));
    EXPECT_EQ(MenuOption, 3);
    const auto at = std::find(SearchList.begin(), SearchList.end(), p) - SearchList.begin();
    ASSERT_LT(at, kSearchRows);
    // 789 is the text number standing in for a club name; the Short List gives it to a player of
    // club 255 as well.
    EXPECT_EQ(SearchRows.club[size_t(at)], 789);
    EXPECT_EQ(SearchRows.division[size_t(at)], -1);
    EXPECT_EQ(SearchClubTextId(p), 789);
}

TEST_F(SearchTest, ShortListModePutsOnAndTakesOffAndTheRowIconFollows) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 11});
    SearchSortKey = kSortPlayerNumber;
    SearchListTop = 0;
    SearchShortListMode = 0;
    SearchCompareMode = 1;
    // "Short List" switches compare mode off; two clicks on the first name add and remove him.
    Run(28, Click(202, 415) + Click(70, 103) + "shot a\n" + Click(70, 103) + Click(590, 456));
    EXPECT_EQ(SearchShortListMode, 1);
    EXPECT_EQ(SearchCompareMode, 0);
    EXPECT_EQ(SearchList[0], p); // the highest number first
    EXPECT_EQ(IsOnShortList(p), 0);
    // The icon stands there just between the two clicks, so the whole run is searched and not the
    // last pass alone.
    bool iconShown = false;
    for (const RecordedPass& pass : passes)
        for (const DrawTraceEntry& e : pass.draws)
            if (e.kind == DrawKind::Icon && e.number == 7 && e.x == 25 && e.y == 100) iconShown = true;
    EXPECT_TRUE(iconShown);
    // Fifteen rows of the template: stripe, badge, short-list icon and name at their places.
    ASSERT_FALSE(passes.empty());
    int stripes = 0;
    for (const DrawTraceEntry& e : passes.back().draws)
        if (e.kind == DrawKind::ShadedBox && e.w == 576 && e.h == 20) {
            EXPECT_EQ(e.x, 32);
            // The stripes must come in row order, 94, 114, 134 and so on; their number is
            // kSearchRows although one player is listed, so empty rows are striped too.
            EXPECT_EQ(e.y, 94 + 20 * stripes);
            ++stripes;
        }
    EXPECT_EQ(stripes, kSearchRows);
    // SearchTest::SetUp does not touch this mode, so it is switched off for the tests that follow.
    SearchShortListMode = 0;
}

TEST_F(SearchTest, CompareModeOpensCompareAndANameOpensPlayerData) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 11});
    SearchSortKey = kSortPlayerNumber;
    SearchShortListMode = SearchCompareMode = 0;
    // With both modes off a name leaves for screen 4 and PlayerDataReturn remembers 28; no closing
    // click is needed, as the name itself leaves.
    Run(28, Click(70, 103));
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerOnShow, p);
    EXPECT_EQ(PlayerDataReturn, 28);
    // The first click switches compare mode on, and the same name now leads to screen 22.
    Run(28, Click(305, 415) + Click(70, 103));
    EXPECT_EQ(MenuOption, 22);
    EXPECT_EQ(PlayerOnShow, p);
    SearchCompareMode = 0;
}

// One found player: his row of the template, the heads and their band, the title and the buttons.
TEST_F(SearchTest, TheSearchListsRowHeadsBandAndButtonsStandInTheirPlaces) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 11});
    SearchSortKey = kSortPlayerNumber;
    SearchDataColumn = 0;
    SearchListTop = 0;
    SearchShortListMode = SearchCompareMode = 0;
    Run(28, Click(590, 456));
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& d = passes.back().draws;
    // The row: the template at (55, 96).
    EXPECT_TRUE(Drawn(d, DrawKind::ShadedBox, 32, 94, 576, 20));
    EXPECT_TRUE(Drawn(d, DrawKind::Icon, 33, 94, 20, 16) || Drawn(d, DrawKind::Icon, 33, 94, 3, 2))
        << "the forward's badge";
    EXPECT_EQ(TextsAt(d, 59, 96, 5), std::vector<std::string>{GetText(TBX_GetPlayerTextId(p))});
    EXPECT_EQ(TextsAt(d, 215, 96, 5),
              std::vector<std::string>{GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(kOtherClub)))});
    EXPECT_EQ(TextsAt(d, 355, 96, 6), std::vector<std::string>{GetText(189)}) << "the top division";
    // Wage and value are checked for being there once, without fixing how the amounts are written.
    EXPECT_EQ(TextsAt(d, 391, 96, 5).size(), 1u) << "the wage";
    EXPECT_EQ(TextsAt(d, 481, 96, 5).size(), 1u) << "the value";
    EXPECT_EQ(TextsAt(d, 571, 96, 5), std::vector<std::string>{std::to_string(TBX_GetPlayerAge(p))});
    // The heads over their band.
    EXPECT_TRUE(Drawn(d, DrawKind::ShadedBox, 32, 70, 244, 20));
    EXPECT_TRUE(Drawn(d, DrawKind::ShadedBox, 332, 70, 276, 20));
    for (const auto& [text, x] :
         {std::pair{"Div.", 345}, {"Wage / Wk", 390}, {"Value", 480}, {"Money Available", 38}})
        EXPECT_EQ(TextsAt(d, x, 69, 5), std::vector<std::string>{text}) << text;
    EXPECT_EQ(TextsAt(d, 571, 69, 6), std::vector<std::string>{"Age"});
    EXPECT_EQ(TextsAt(d, 200, 69, 5).size(), 1u) << "the money available";
    EXPECT_EQ(TextsAt(d, 480, 36, 11), std::vector<std::string>{"Search List"});
    // Each button's label at its centre.
    const struct {
        const char* label;
        int x, y, w;
    } buttons[] = {{"Sort", 66, 400, 82},   {"Short List", 152, 400, 100},    {"Compare", 256, 400, 100},
                   {"Data", 360, 400, 74},  {"Modify Search", 438, 400, 130}, {"Type", 132, 440, 120},
                   {"Side", 256, 440, 120}, {"TX.Status", 380, 440, 120}};
    for (const auto& b : buttons) {
        // The label's centre is also where a click goes: Sort's is 66 + 82 / 2 = 107 and 400 + 15
        // = 415, the point used to open its list.
        EXPECT_EQ(TextsAt(d, b.x + b.w / 2, b.y + 15, 10), std::vector<std::string>{b.label}) << b.label;
        EXPECT_TRUE(Drawn(d, DrawKind::Button, b.x, b.y, b.w, 30)) << b.label;
    }
}

// Each data column's entries stay inside the row stripe, which ends at x 608: a nationality wider than
// the column from x 571 shows as much of its name as fits.
TEST_F(SearchTest, EachDataColumnsEntriesStayInsideTheRowStripe) {
    const int16_t english = AddFullPlayer({.club = kOtherClub, .position = 11, .nationality = 0});
    const int16_t cameroonian = AddFullPlayer({.club = kOtherClub, .position = 11, .nationality = 64});
    SearchSortKey = kSortPlayerNumber;
    SearchListTop = 0;
    SearchShortListMode = SearchCompareMode = 0;
    for (uint8_t column = 0; column < 4; ++column) {
        SCOPED_TRACE(int(column));
        SearchDataColumn = column;
        Run(28, Click(590, 456));
        ASSERT_FALSE(passes.empty());
        std::vector<std::string> shown;
        // x 571 is where the data column starts; the y limit leaves out the head above it.
        for (const DrawTraceEntry& e : passes.back().draws)
            if (e.kind == DrawKind::Text && !e.text.empty() && e.x == 571 && e.y >= 96) {
                shown.push_back(e.text);
                EXPECT_LE(e.x + e.w, 608) << e.text;
            }
        ASSERT_EQ(shown.size(), 2u);
        // Column 2 shows the nationality, the one whose text has to be cut here.
        if (column != 2) continue;
        for (const int16_t p : {english, cameroonian}) {
            const std::string full = GetText(TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p))));
            // One entry must be a true beginning of the full name, shorter than it: a whole name
            // would not count, nor would text cut at the front.
            EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                    [&](const std::string& t) {
                                        return t.size() < full.size() && full.rfind(t, 0) == 0;
                                    }),
                      1)
                << full << " shows as the start of its name";
        }
    }
}

// Each of the five pop-up lists opens with the tick on the choice in force and on no other entry.
TEST_F(SearchTest, EachSearchListPopUpTicksTheChoiceInForce) {
    AddFullPlayer({.club = kOtherClub, .position = 11});
    // A known choice for the lists before they open: data column 1 is Contract and position 3
    // Forward, while the status is still ANY from SetUp.
    SearchSortKey = kSortAge;
    SearchDataColumn = 1;
    SearchCriteria.Position = 3;
    SearchCriteria.Side = kChoiceAny;
    const struct {
        int x, y;
        const char* ticked;
    } lists[] = {{107, 415, "Age"},
                 {397, 415, "Contract"},
                 {192, 455, "Forward"},
                 {316, 455, "Any Side"},
                 {440, 455, "ANY"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.ticked);
        const std::string at = std::to_string(l.x) + " " + std::to_string(l.y);
        // The wait after the click gives the open list time to draw, and the pointer then moves
        // off the entries before the screen is left.
        Run(28,
            "move " + at + "\nwait 8\nclick " + at + "\nwait 20\nmove 590 200\nwait 20\n" + Click(590, 456));
        EXPECT_EQ(TickedEntries(TickDraws()), std::vector<std::string>{l.ticked});
    }
}

TEST_F(SearchTest, ModifySearchGoesBackToTheFormFromTheFirstPage) {
    AddFullPlayer({.club = kOtherClub, .position = 11});
    SearchCriteria.Position = 3;
    SearchListTop = 15;
    Run(28, Click(503, 415));
    EXPECT_EQ(SearchTypeChoice, 3);
    EXPECT_EQ(SearchStatusChoice, kChoiceAny);
    EXPECT_EQ(MenuOption, 16);
    EXPECT_EQ(ScoutArea, kScoutImmediate);
    // The top goes from 15 back to 0, or the next search could open on a page past its end.
    EXPECT_EQ(SearchListTop, 0);
}

// ---- The skill player search ----

TEST_F(SearchTest, TheFormEntersFromTheCriteriaAndItsExitStoresThem) {
    SearchCriteria.MaxPrice = 1234567;
    SearchCriteria.Minimum[2] = 30;
    SearchCriteria.Priority[2] = 70;
    ScoutArea = kScoutCriteria;
    // A value read on an earlier visit is forgotten by this one.
    const int16_t p = AddFullPlayer({.club = kOtherClub});
    SearchMarks[size_t(p)] = kSearchMarkRead | 123;
    // Forward, Left Sided; the min age's units up; priority set shown, its first bar reset to 0.
    Run(16, Click(319, 137) + Click(127, 201) + Click(143, 425) + Click(315, 455) + Click(504, 76) +
                Click(590, 456));
    EXPECT_EQ(MenuOption, 28);
    // The form keeps the price in whole thousands, so 1234567 comes back as 1234000 although no
    // price wheel was turned.
    EXPECT_EQ(SearchCriteria.MaxPrice, 1234000u);
    EXPECT_EQ(SearchCriteria.Position, 3);
    EXPECT_EQ(SearchCriteria.Side, 0);
    EXPECT_EQ(SearchCriteria.MinAge, 17);
    EXPECT_EQ(SearchCriteria.ShowPriorities, 1);
    EXPECT_EQ(SearchCriteria.Minimum[2], 30);
    EXPECT_EQ(SearchCriteria.Priority[2], 70);
    EXPECT_EQ(SearchCriteria.Priority[0], 0);
    EXPECT_EQ(ScoutArea, kScoutImmediate);
    EXPECT_EQ(SearchMarks[size_t(p)], 0u) << "read afresh on the next scan";
}

TEST_F(SearchTest, FormResetClearsOnlyTheSetOnShowAndBothButtonsSwitch) {
    // Both sets start above 0, so that clearing the wrong one would show; bar 5 stands for the
    // rest below.
    SearchCriteria.Minimum.fill(20);
    SearchCriteria.Priority.fill(40);
    // "Minimum value" while the minimum set is shown switches to the priority set; Reset clears it.
    Run(16, Click(195, 455) + Click(435, 455) + Click(590, 456));
    EXPECT_EQ(SearchCriteria.ShowPriorities, 1);
    EXPECT_EQ(SearchCriteria.Minimum[5], 20);
    EXPECT_EQ(SearchCriteria.Priority[5], 0);
}

TEST_F(SearchTest, FormAgeWheelsDragTheOtherAgeAndClampAfterwards) {
    SearchCriteria.MinAge = 30;
    SearchCriteria.MaxAge = 31;
    // Min-age tens +10 gives 40, dragging the max along; the max's units +1 at 40 wraps to 16 and
    // drags the min down.
    Run(16, Click(113, 425) + Click(590, 456));
    EXPECT_EQ(SearchCriteria.MinAge, 40);
    EXPECT_EQ(SearchCriteria.MaxAge, 40);
    SearchCriteria.MinAge = 20;
    SearchCriteria.MaxAge = 36;
    Run(16, Click(339, 425) + Click(590, 456));
    EXPECT_EQ(SearchCriteria.MaxAge, 40); // 46 clamped
    EXPECT_EQ(SearchCriteria.MinAge, 20);
}

TEST_F(SearchTest, FormPriceWheelsWrapAndTheRegionAnyMarksNoButton) {
    SearchCriteria.MaxPrice = 99999000;
    // Another region to start from, so that the 3 stored on leaving comes from the choice made in
    // the list.
    PlayerSearchForm.region = 0;
    // The 1,000,000 digit 9 + 1 wraps to 0, and the right button takes the 10,000 digit down.
    Run(16, Click(192, 356) + "click 250 356 right\nwait 8\n" + Click(145, 305) + Click(165, 366) +
                "move 300 420\nwait 10\nshot f\n" + Click(590, 456));
    // Digits turn alone, without a carry: 99,999,000 has its million digit turned to 0, giving
    // 90,999,000, and the 10,000 digit goes from 9 to 8, giving 90,989,000.
    EXPECT_EQ(SearchCriteria.MaxPrice, 90989000u);
    EXPECT_EQ(SearchCriteria.Region, 3);
    ASSERT_FALSE(passes.empty());
    // No region button in text colour 1.
    for (const DrawTraceEntry& e : passes.back().draws)
        if (e.kind == DrawKind::Text && (e.text == "Domestic" || e.text == "European" || e.text == "World")) {
            // Colour 1 marks the choice in force. Any region has no button of its own, so the
            // three stay in colour 0.
            EXPECT_EQ(e.textColour, 0) << e.text;
        }
}

TEST_F(SearchTest, FormBarsAnimateTwoUnitsAStepInTheirColours) {
    // An odd target: steps of two would pass from 40 to 42, so the last one has to stop at 41.
    SearchCriteria.Minimum[1] = 41;
    Run(16, "wait 40\n" + Click(590, 456));
    EXPECT_EQ(PlayerSearchForm.drawn[1], 41);
    std::vector<DrawTraceEntry> boxes;
    SetDrawTraceHook([&](const DrawTraceEntry& e) {
        if (e.kind == DrawKind::ShadedBox) boxes.push_back(e);
    });
    // The bars already stand at their values, so the flag asks for them to be drawn all the same.
    PlayerSearchForm.repaint = 1;
    DrawFormBars(0, 0, 0, 0, 0);
    // The hook refers to the local boxes and must be gone before they are.
    SetDrawTraceHook(nullptr);
    ASSERT_EQ(boxes.size(), size_t(kFormBars));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].x, 508);
        EXPECT_EQ(boxes[i].y, 70 + 20 * int(i));
        // One unit is one pixel, and a bar at 0 still gives a box, of width 0; the count above
        // relies on that.
        EXPECT_EQ(boxes[i].w, i == 1 ? 41 : 0);
        const uint16_t colours[] = {0xF800, 0x07E0, 0x07FF, 0xFFE0};
        EXPECT_EQ(boxes[i].drawColour, colours[i % 4]);
    }
}

// The form's labels, bar frames, wheels' digits and texts in their places, and the region list's tick.
TEST_F(SearchTest, TheFormsLabelsFramesDigitsAndRegionTickStandInTheirPlaces) {
    SearchCriteria.MinAge = 19;
    SearchCriteria.MaxAge = 33;
    SearchCriteria.MaxPrice = 1234000;
    PlayerSearchForm.region = 1;
    Run(16, "move 145 305\nwait 8\nclick 145 305\nwait 20\nmove 590 200\nwait 20\n" + Click(590, 456));
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(TickedEntries(TickDraws()), std::vector<std::string>{"European"});
    const std::vector<DrawTraceEntry>& d = passes.back().draws;
    for (int i = 0; i < kFormBars; ++i) {
        EXPECT_EQ(TextsAt(d, 500, 76 + 20 * i, 11),
                  std::vector<std::string>{GetText(TacticalSkillOrder[size_t(i)])})
            << i;
        // The frame stands one pixel outside the bar on each side: a bar of 100 from x 508 fits in
        // 102 from 507.
        EXPECT_TRUE(Drawn(d, DrawKind::Box, 507, 69 + 20 * i, 102, 14)) << i;
    }
    // The first four places are the tens and units of the ages 19 and 33. The price follows from
    // its ten-million digit at x 163 down to the hundreds at x 308: 1234000 gives 0, 1, 2, 3, 4,
    // 0.
    const struct {
        int x, y;
        const char* text;
    } places[] = {{113, 425, "1"},
                  {143, 425, "9"},
                  {339, 425, "3"},
                  {369, 425, "3"},
                  {163, 356, "0"},
                  {192, 356, "1"},
                  {221, 356, "2"},
                  {250, 356, "3"},
                  {279, 356, "4"},
                  {308, 356, "0"},
                  {224, 326, "Maximum Price"},
                  {240, 390, "Age Range"},
                  {240, 420, "-"}};
    for (const auto& place : places)
        EXPECT_EQ(TextsAt(d, place.x, place.y, 10), std::vector<std::string>{place.text})
            << place.x << "," << place.y;
    EXPECT_EQ(TextsAt(d, 480, 36, 11), std::vector<std::string>{"Player Search"});
}

// ---- The Short List ----

TEST_F(SearchTest, ShortListScrollsInTwelvesWithinTheFortyPlaces) {
    // The top survives leaving the screen, so each step is one visit.
    ShortListTop = 24;
    // A step is 12 and the last top is 40 - 12 = 28, so 24 goes to 28 and not 36. Going up, 28
    // gives 16 and 4, and the next step stops at 0 instead of -8.
    const struct {
        int y;
        int16_t top;
    } steps[] = {{467, 28}, {467, 28}, {447, 16}, {447, 4}, {447, 0}, {447, 0}};
    for (const auto& step : steps) {
        Run(18, Click(50, step.y) + Click(590, 456));
        EXPECT_EQ(ShortListTop, step.top);
    }
    EXPECT_EQ(MenuOption, 3);
}

TEST_F(SearchTest, ShortListRowsSortRemoveAndShowFreeAgents) {
    const int16_t free = AddFullPlayer({.club = 255, .position = 11, .age = 12});
    const int16_t young = AddFullPlayer({.club = kOtherClub, .position = 0, .age = 2});
    // Put on in the wrong order for age, so that the free agent reaches the first row through the
    // sort alone.
    ShortList_Add_Player(young);
    ShortList_Add_Player(free);
    ShortListTop = 0;
    // Age first: the older free agent heads the list; in remove mode his name takes him off, and the
    // mode stays on.
    Run(18, Click(218, 455) + Click(80, 105) + Click(590, 456));
    EXPECT_EQ(ShortListRemoveMode, 1);
    EXPECT_EQ(IsOnShortList(free), 0);
    EXPECT_EQ(ShortList[0], young);
    ShortList_Add_Player(free);
    Run(18, Click(80, 105));
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerOnShow, free);
    EXPECT_EQ(PlayerDataReturn, 18);
    EXPECT_EQ(ShortListRows.club[0], 789);
    // The mode was left on by the first visit. Entering the screen must clear it, or the click
    // would have taken him off again.
    EXPECT_EQ(ShortListRemoveMode, 0);
}

// A column's sort stays in force for the passes that follow, here the two of "Remove" on and off, until
// the screen is entered anew (age first again).
TEST_F(SearchTest, ShortListSortByAColumnLastsUntilTheNextEntry) {
    const int16_t keeper = AddFullPlayer({.club = kOtherClub, .position = 0, .age = 2});
    const int16_t forward = AddFullPlayer({.club = kOtherClub, .position = 11, .age = 12});
    ShortList_Add_Player(keeper);
    ShortList_Add_Player(forward);
    ShortListTop = 0;
    Run(18, Click(590, 456));
    EXPECT_EQ(ShortList[0], forward) << "the older first";
    // The first row's position icon (the fixture's icons are 3 x 2), then "Remove" twice.
    passes.clear();
    Run(18, Click(33, 101) + Click(218, 455) + Click(218, 455) + Click(590, 456));
    EXPECT_EQ(ShortListRemoveMode, 0);
    // One pass on entry, one after the sort and two for Remove on and off.
    ASSERT_GE(passes.size(), 4u);
    // Pass 0 was drawn before the click on the icon and still has the forward on top, so the loop
    // starts at 1.
    for (size_t i = 1; i < passes.size(); ++i)
        EXPECT_EQ(TextsAt(passes[i].draws, 64, 100, 5),
                  std::vector<std::string>{GetText(TBX_GetPlayerTextId(keeper))})
            << "pass " << i;
    EXPECT_EQ(ShortList[0], keeper);
    Run(18, Click(590, 456));
    EXPECT_EQ(ShortList[0], forward);
}

// Two players: the template of 12 rows at (20, 100), 22 apart, and the heads.
TEST_F(SearchTest, TheShortListsRowsAndHeadsStandInTheirPlaces) {
    const int16_t p = AddFullPlayer({.club = kOtherClub, .position = 0, .age = 4});
    ShortList_Add_Player(p);
    ShortListTop = 0;
    Run(18, Click(590, 456));
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& d = passes.back().draws;
    for (int r = 0; r < 12; ++r) EXPECT_TRUE(Drawn(d, DrawKind::ShadedBox, 32, 100 + 22 * r, 576, 22)) << r;
    EXPECT_EQ(TextsAt(d, 64, 100, 5), std::vector<std::string>{GetText(TBX_GetPlayerTextId(p))});
    // AddFullPlayer counts age from 16, so .age = 4 shows as 20.
    EXPECT_EQ(TextsAt(d, 210, 100, 5), std::vector<std::string>{"20"}) << "his age";
    EXPECT_EQ(TextsAt(d, 250, 100, 5),
              std::vector<std::string>{GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(kOtherClub)))});
    EXPECT_EQ(TextsAt(d, 450, 100, 5).size(), 1u) << "his value";
    EXPECT_EQ(TextsAt(d, 500, 100, 5).size(), 1u) << "his nationality";
    for (const auto& [text, x] : {std::pair{"Age", 206}, {"Club", 250}, {"Value", 450}, {"Nationality", 500}})
        EXPECT_EQ(TextsAt(d, x, 90, 9), std::vector<std::string>{text}) << text;
    EXPECT_EQ(TextsAt(d, 480, 36, 11), std::vector<std::string>{"Short List"});
    EXPECT_EQ(TextsAt(d, 218, 455, 10), std::vector<std::string>{"Remove"});
    EXPECT_EQ(TextsAt(d, 422, 455, 10), std::vector<std::string>{"Player Search"});
    RemoveFromShortList(p);
}

// ---- Tactical Search ----

TEST_F(SearchTest, TacticalSortKeepsTheSquadOrderWithoutWeightsAndGroupsByTypeWithTypeOn) {
    TacticalList.fill(-1);
    TacticalScores.fill(-1);
    const int32_t positions[] = {11, 0, 6, 2, 11, 0};
    const int32_t scores[] = {5, 1, 9, 9, 7, 3};
    for (int i = 0; i < 6; ++i) {
        TacticalList[size_t(i)] = AddFullPlayer({.club = kOwnClub, .position = positions[i]});
        TacticalScores[size_t(i)] = scores[i];
    }
    const auto before = TacticalList;
    auto flat = TacticalScores;
    flat.fill(0);
    // Scores of the empty places stay at -1; with the six players at 0 there is nothing to sort
    // by.
    for (int i = 6; i < kTacticalList; ++i) flat[size_t(i)] = -1;
    TacticalScores = flat;
    SortTacticalList(false);
    // Equal scores must keep the squad's order, which calls for a stable sort.
    EXPECT_EQ(TacticalList, before);
    for (int i = 0; i < 6; ++i) TacticalScores[size_t(i)] = scores[i];
    TacticalList = before;
    SortTacticalList(true);
    std::vector<int32_t> order;
    for (int i = 0; i < 6; ++i)
        order.push_back(TBX_GetPositionType(TacticalList[size_t(i)]) * 100 + TacticalScores[size_t(i)]);
    // Type times 100 plus score: the keepers come first with 3 before 1, then 109 and 209, then
    // the forwards with 307 before 305. Types rise while scores fall inside each type.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 109, 209, 307, 305}));
    EXPECT_EQ(TacticalList[6], -1);
}

TEST_F(SearchTest, TacticalSearchShowsManagerOnesClubAndSwapsShirts) {
    AddClub(6, {});
    SetClubControl(6, 2);
    // Manager 2 has the turn and a club of his own, yet the screen is expected to show the club of
    // manager 1.
    CurrentManager = 2;
    const int16_t a = AddFullPlayer({.club = kOwnClub, .position = 0, .shirt = 1});
    const int16_t b = AddFullPlayer({.club = kOwnClub, .position = 2, .shirt = 4});
    // Passing 50, the end areas of Shooting (100) and Tackling (0, unchanged); then the two badges.
    Run(15, Click(558, 76) + Click(612, 96) + Click(503, 116) + Click(50, 100) + Click(50, 158) +
                Click(590, 456));
    EXPECT_EQ(MenuOption, 3);
    EXPECT_EQ(ClubOnShow, kOwnClub);
    // A weight is the click's distance from the bar's left end at x 508: 558 gives 50. 612 lies
    // past the 100 units and gives 100, 503 lies before them and gives 0.
    EXPECT_EQ(TacticalWeights[0], 50);
    EXPECT_EQ(TacticalWeights[1], 100);
    EXPECT_EQ(TacticalWeights[2], 0);
    // Shirts 1 and 4 still add up to 5 after the swap, so none was lost or doubled; the next line
    // shows that they moved.
    EXPECT_EQ(TBX_GetPlayerShirt(a) + TBX_GetPlayerShirt(b), 5);
    EXPECT_NE(TBX_GetPlayerShirt(a), 1);
    EXPECT_EQ(TacticalSwapPick, -1);
    // Weight 0 belongs to skill 44 and weight 1 to skill 45; the score is the sum of weight times
    // value.
    EXPECT_EQ(TacticalScore(a), 50 * GiveMeValuefor(a, 44) + 100 * GiveMeValuefor(a, 45));
    // The two labels, Shooting first, in each row.
    ASSERT_FALSE(passes.empty());
    int shooting = 0;
    // x below 300 keeps to the rows and leaves out the bar's own label, which ends at x 500. Rows
    // without a player carry the label as well, hence kTacticalRows with two players.
    for (const DrawTraceEntry& e : passes.back().draws)
        if (e.kind == DrawKind::Text && e.text == "Shooting" && e.x < 300) ++shooting;
    EXPECT_EQ(shooting, kTacticalRows);
}

// A keeper of the club with shirt 1 and one weight: his row of the template at (12, 78), the frames of
// the eighteen bars, the weight's bar and figure, his row's bar of the weighted skill, and the "Data"
// list, which marks no entry.
TEST_F(SearchTest, TacticalSearchsRowsBarsAndFramesStandInTheirPlaces) {
    const int16_t p = AddFullPlayer({.club = kOwnClub, .position = 0, .shirt = 1});
    // The first bar's skill (Passing) to 50; the "Data" list opened and left; the exit.
    Run(15, Click(558, 76) +
                "wait 120\nmove 156 455\nwait 8\nclick 156 455\nwait 20\nmove 590 200\nwait 20\n" +
                Click(590, 456));
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& first = passes.front().draws;
    for (int i = 0; i < kTacticalSkills; ++i) {
        // Two pixels wider on each side than the bar: 104 from x 506 around up to 100 from x 508.
        EXPECT_TRUE(Drawn(first, DrawKind::Box, 506, 68 + 20 * i, 104, 16)) << i;
        EXPECT_EQ(TextsAt(first, 500, 76 + 20 * i, 11),
                  std::vector<std::string>{GetText(TacticalSkillOrder[size_t(i)])})
            << i;
    }
    // The bars may be drawn between passes, so those draws are joined to the passes before the
    // search.
    std::vector<DrawTraceEntry> all = TickDraws();
    for (const RecordedPass& pass : passes) all.insert(all.end(), pass.draws.begin(), pass.draws.end());
    EXPECT_FALSE(TextsAt(all, 558, 76, 10).empty()) << "the weight's figure on its bar";
    EXPECT_TRUE(Drawn(all, DrawKind::ShadedBox, 508, 70, 50, 12)) << "the bar at its weight";
    const std::vector<DrawTraceEntry>& d = passes.back().draws;
    EXPECT_EQ(TextsAt(d, 76, 78, 5), std::vector<std::string>{GetText(TBX_GetPlayerTextId(p))});
    EXPECT_EQ(TextsAt(d, 58, 88, 10), std::vector<std::string>{"1"}) << "his shirt on his badge";
    EXPECT_EQ(TextsAt(d, 282, 84, 11), std::vector<std::string>{"Passing"}) << "the weighted skill";
    EXPECT_EQ(TextsAt(d, 192, 103, 7), std::vector<std::string>{"Fitness"});
    EXPECT_EQ(TextsAt(d, 232, 103, 7).size(), 1u) << "his fitness";
    int rowBars = 0;
    for (const DrawTraceEntry& e : all)
        rowBars +=
            e.kind == DrawKind::ShadedBox && e.x == 292 && e.y == 84 && e.h == 4 && e.drawColour == 0xF800;
    EXPECT_GE(rowBars, 2) << "his value of the skill and its weighted share";
    EXPECT_EQ(TextsAt(d, 480, 36, 11), std::vector<std::string>{"Tactical Search"});
    const std::vector<std::string> texts = Texts(TickDraws());
    for (const char* entry : {"Fitness", "Fatigue", "Age", "Morale", "Goals", "Performance"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), entry), texts.end()) << entry;
    EXPECT_TRUE(TickedEntries(TickDraws()).empty());
}

// Without weights no top-skill label or row bar shows; two equal weights are labelled in screen order
// whichever was set first; scrolling down stops with the squad size minus 5 on top, the last row empty;
// the picked player's row is drawn in colour 1, and clicking his own badge again clears the pick and
// leaves his shirt.
TEST_F(SearchTest, TacticalSearchsEdgeCasesOfWeightsScrollingAndThePick) {
    std::vector<int16_t> squad;
    for (int i = 0; i < 8; ++i)
        squad.push_back(AddFullPlayer({.club = kOwnClub, .position = 1 + i, .shirt = 1 + i}));
    // The name is found by where its row puts it, 58 pixels further down per row; null means an
    // empty row. The pointer is into d, so d must outlive it.
    const auto nameAt = [](const std::vector<DrawTraceEntry>& d, int row) -> const DrawTraceEntry* {
        for (const DrawTraceEntry& e : d)
            if (e.kind == DrawKind::Text && !e.text.empty() && At(e, 76, 78 + 58 * row, 5)) return &e;
        return nullptr;
    };
    const auto rowBars = [](const std::vector<DrawTraceEntry>& d) {
        int n = 0;
        for (const DrawTraceEntry& e : d) n += e.kind == DrawKind::ShadedBox && e.x == 292 && e.h == 4;
        return n;
    };

    Run(15, Click(590, 456));
    ASSERT_FALSE(passes.empty());
    for (int row = 0; row < kTacticalRows; ++row)
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(TextsAt(passes[0].draws, 282, 84 + 58 * row + 10 * k, 11).empty());
    std::vector<DrawTraceEntry> all = TickDraws();
    for (const RecordedPass& pass : passes) all.insert(all.end(), pass.draws.begin(), pass.draws.end());
    EXPECT_EQ(rowBars(all), 0);
    ASSERT_NE(nameAt(passes[0].draws, 0), nullptr);
    EXPECT_EQ(nameAt(passes[0].draws, 0)->text, GetText(TBX_GetPlayerTextId(SquadList[0])));

    // Shooting to 50, then Passing to 50.
    passes.clear();
    Run(15, Click(558, 96) + Click(558, 76) + Click(590, 456));
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(TextsAt(passes.back().draws, 282, 84, 11), std::vector<std::string>{"Passing"});
    EXPECT_EQ(TextsAt(passes.back().draws, 282, 94, 11), std::vector<std::string>{"Shooting"});
    EXPECT_TRUE(TextsAt(passes.back().draws, 282, 104, 11).empty());

    passes.clear();
    std::string downs;
    // Six clicks where three suffice, so the stop at 8 - 5 = 3 is tested. With 3 on top, rows 0 to
    // 4 show players 3 to 7.
    for (int i = 0; i < 6; ++i) downs += Click(55, 462);
    Run(15, downs + Click(590, 456));
    EXPECT_EQ(TacticalTop, 8 - 5);
    ASSERT_FALSE(passes.empty());
    EXPECT_NE(nameAt(passes.back().draws, 4), nullptr);
    EXPECT_EQ(nameAt(passes.back().draws, 5), nullptr) << "the last row empty";

    // His badge, then his badge again.
    passes.clear();
    const int16_t first = SquadList[0];
    Run(15, Click(50, 100) + Click(50, 100) + Click(590, 456));
    ASSERT_GE(passes.size(), 3u);
    // Pass 0 is the entry, pass 1 follows the pick and pass 2 the click that clears it.
    ASSERT_NE(nameAt(passes[1].draws, 0), nullptr);
    EXPECT_EQ(nameAt(passes[1].draws, 0)->textColour, 1) << "picked";
    EXPECT_EQ(nameAt(passes[2].draws, 0)->textColour, 0) << "the pick cleared";
    EXPECT_EQ(TacticalSwapPick, -1);
    EXPECT_EQ(TBX_GetPlayerShirt(first), 1);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(TBX_GetPlayerShirt(squad[size_t(i)]), 1 + i);
}

// Two functions whose names differ in the case of one letter: GivemeValuefor must agree with
// GiveMeValuefor on a valid skill, and for an invalid one such as 7 it gives 0 and prints a line
// under its own name.
TEST_F(SearchTest, TheUncalledCopyOfTheSkillValuesHasItsOwnLine) {
    const int16_t p = AddFullPlayer({.club = kOwnClub});
    EXPECT_EQ(GivemeValuefor(p, 44), GiveMeValuefor(p, 44));
    testing::internal::CaptureStdout();
    EXPECT_EQ(GivemeValuefor(p, 7), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GivemeValuefor(): Passing an invalid skill\n");
}

// ---- The screens no control reaches ----

std::vector<MenuRect> ManifestAreas(int background) {
    // Lines have the form: area, background number, mark, x, y, w, h. Areas come back in the
    // file's order, which the comparison by index depends on. If the file cannot be opened the
    // list is empty.
    std::ifstream in(std::string(TB_DATA_DIR) + "/menugfx/backgrounds.txt");
    std::vector<MenuRect> areas;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, kind;
        int n = 0;
        MenuRect r{};
        // A line too short for the three words fails the extraction and is skipped like one of
        // another kind or background.
        if (!(words >> word >> n >> kind) || word != "area" || n != background || kind != "mark") continue;
        words >> r.x >> r.y >> r.w >> r.h;
        areas.push_back(r);
    }
    return areas;
}

// The fixture's graphics with the two maps' backgrounds.
MenuDisplayOptions WithMaps() {
    MenuDisplayOptions o;
    for (int n : {5, 6}) {
        PakSource map;
        map.name = "menugfx\\" + std::string(BackgroundTable[size_t(n)].name) + ".bck";
        // A whole screen of 640 x 480 pixels at two bytes each, 614400 bytes, filled with the
        // background's number as plain content.
        map.data.assign(640 * 480 * 2, uint8_t(n));
        o.changes.push_back(map);
    }
    return o;
}
// Differs from SearchTest in its graphics alone, handed over through the constructor, so that
// screens 31 and 42 find their map backgrounds.
class ScoutMapTest : public SearchTest {
protected:
    ScoutMapTest() : SearchTest(WithMaps()) {}
};

TEST_F(ScoutMapTest, TheMapsHotAreasAreTheManifestsAndSetTheScoutArea) {
    for (int16_t option : {31, 42}) {
        SCOPED_TRACE(option);
        Run(option, Click(200, 240));
        ASSERT_FALSE(passes.empty());
        std::vector<MenuRect> hot;
        // Takes the top-level areas starting below y 100, in the order the screen made them, and
        // ignores those of an open list or further up.
        for (const MenuHotspot& h : passes.back().hotspots)
            if (h.list == kHotspotTopLevel && h.y > 100) hot.push_back({h.x, h.y, h.width, h.height});
        const auto want = ManifestAreas(option == 31 ? 5 : 6);
        ASSERT_EQ(hot.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(hot[i].x, want[i].x);
            EXPECT_EQ(hot[i].y, want[i].y);
            EXPECT_EQ(hot[i].w, want[i].w);
            EXPECT_EQ(hot[i].h, want[i].h);
        }
    }
}

TEST_F(ScoutMapTest, MapRegionsSetTheirAreaUnlessTheScoutIsOut) {
    // An area of -1 means the area is not compared because the click leads elsewhere, such as
    // (300, 180), which goes on to the second map, 42.
    const struct {
        int16_t option;
        int x, y;
        int16_t area, next;
    } cases[] = {{31, 150, 200, 0, 16},  {31, 450, 280, 4, 16},  {31, 300, 180, -1, 42},
                 {31, 55, 455, -1, 3},   {42, 200, 250, 16, 16}, {42, 330, 330, 15, 16},
                 {42, 400, 200, 10, 16}, {42, 55, 455, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // 99 is none of the expected areas, so a match shows that the click set it.
        ScoutArea = 99;
        Run(c.option, Click(c.x, c.y));
        EXPECT_EQ(MenuOption, c.next);
        if (c.area >= 0) {
            EXPECT_EQ(ScoutArea, c.area);
        }
    }
    ScoutAssignment.days = 3;
    // With days left the region does nothing and the second click leaves for 3; had the first
    // worked, MenuOption would be 16.
    Run(31, Click(150, 200) + Click(55, 455));
    EXPECT_EQ(MenuOption, 3);
    ScoutAssignment.days = 0;
}

TEST_F(SearchTest, CriteriaScreenStoresItsFieldsAndMarksTheSearch) {
    // Right Sided; the 10,000 digit up (100,000 -> 110,000); max-age units up (26).
    Run(48, Click(260, 155) + Click(279, 255) + Click(487, 385) + Click(590, 456));
    EXPECT_EQ(MenuOption, 28);
    EXPECT_EQ(ScoutArea, kScoutCriteria);
    EXPECT_EQ(SearchCriteria.Position, kChoiceAny);
    EXPECT_EQ(SearchCriteria.Side, 2);
    EXPECT_EQ(SearchCriteria.MaxPrice, 110000u);
    EXPECT_EQ(SearchCriteria.MinPrice, 10000u);
    EXPECT_EQ(SearchCriteria.MinAge, 18);
    EXPECT_EQ(SearchCriteria.MaxAge, 26);
    EXPECT_EQ(SearchCriteria.Region, 3); // kept
    // The 100,000 digit past 9 drops to 0 and drags the min price down with it.
    Run(48, Click(250, 255) + Click(250, 255) + Click(250, 255) + Click(250, 255) + Click(250, 255) +
                Click(250, 255) + Click(250, 255) + Click(250, 255) + Click(250, 255) + Click(485, 455));
    EXPECT_EQ(MenuOption, 16);
    // Nine clicks take the digit from 1 up to 9 and on to 0. The price of 0 also shows that the
    // form began again at 100,000: from the stored 110,000 it would have ended at 10,000.
    EXPECT_EQ(CriteriaForm.maxPrice, 0u);
    EXPECT_EQ(CriteriaForm.minPrice, 0u);
}

// ---- The skill slider search ----

TEST(SliderSearch, PricesAndAgesOfTheSliders) {
    const struct {
        int16_t value;
        int32_t price, lower;
        int16_t age;
    } cases[] = {
        {80, 5120000, 5120000, 35},   {20, 80000, 80000, 20}, {2, 80, 80, 16}, {1, 10, 0, 16}, {0, 0, 0, 16},
        {100, 10000000, 10000000, 40}};
    // The expected prices fit 10 * value cubed, 80 giving 10 * 512000 = 5120000; the lower price
    // differs at value 1, where it is 0 and not 10. The ages fit 16 + 24 * value / 100 without the
    // fraction: 80 gives 16 + 19 = 35.
    for (const auto& c : cases) {
        EXPECT_EQ(SliderPrice(c.value), c.price) << c.value;
        EXPECT_EQ(SliderLowerPrice(c.value), c.lower) << c.value;
        EXPECT_EQ(SliderAge(c.value), c.age) << c.value;
    }
}

// Adds a way to run SliderSearchScreen directly through DoSubMenu, where Run would go by a screen
// number, and two checks on the last pass. A test must have run the screen first, as both read
// passes.back().
class SliderSearchTest : public SearchTest {
protected:
    // The set run as its callers would run it, under the script, which must leave it.
    void RunSlider(const std::string& clicks) {
        // Starts with empty passes, so that front and back belong to this run.
        passes.clear();
        ScriptRun run("wait 30\n" + clicks);
        DoSubMenu(SliderSearchScreen);
    }
    // The texts of the last pass centred on the point.
    std::vector<std::string> CentredAt(int x, int y) const {
        std::vector<std::string> found;
        for (const DrawTraceEntry& e : passes.back().draws)
            if (e.kind == DrawKind::Text && std::abs(e.x + e.w / 2 - x) <= 1 &&
                std::abs(e.y + e.h / 2 - y) <= 1)
                found.push_back(e.text);
        return found;
    }
    bool HasArea(int x, int y, int w, int h) const {
        for (const MenuHotspot& s : passes.back().hotspots)
            if (s.x == x && s.y == y && s.width == w && s.height == h) return true;
        return false;
    }
};

TEST_F(SliderSearchTest, TheScreenIsLaidOutOnEntryAndEachControlDoesItsPart) {
    SliderSearch.shortListMode = 0;
    RunSlider(Click(590, 300) + Click(90, 440));
    EXPECT_EQ(MenuOption, 3) << "the second leaving area";
    ASSERT_FALSE(passes.empty());
    // Entry: every column "NONE" and locked at 50; the ranges 80 and 20; every choice "ANY".
    for (int c = 0; c < kSliderColumns; ++c) {
        const int x = 40 + 80 * c;
        EXPECT_EQ(CentredAt(x + 20, 24), std::vector<std::string>{"NONE"}) << c;
        EXPECT_TRUE(HasArea(x - 19, 14, 78, 20)) << c;
        EXPECT_TRUE(HasArea(x, 40, 40, 100)) << c;
        EXPECT_TRUE(HasArea(x + 44, 50, 12, 30)) << c;
        EXPECT_EQ(SliderSearch.weight[size_t(c)], 50);
        EXPECT_EQ(SliderSearch.flag[size_t(c)], kSliderLocked);
    }
    // The ages of the starting range: 80 gives 35 and 20 gives 20, as in the table of slider
    // values above.
    EXPECT_EQ(CentredAt(460, 150), std::vector<std::string>{"35"});
    EXPECT_EQ(CentredAt(460, 164), std::vector<std::string>{"20"});
    for (int y : {210, 240, 270}) EXPECT_EQ(CentredAt(475, y), std::vector<std::string>{"ANY"}) << y;
    EXPECT_EQ(CentredAt(475, 300), std::vector<std::string>{"Short List"});
    for (const auto& [x, w] : {std::pair{440, 40}, {520, 40}}) EXPECT_TRUE(HasArea(x, 40, w, 100)) << x;
    for (int r = 0; r < kSliderRows; ++r) EXPECT_TRUE(HasArea(0, 150 + 16 * r, 320, 16)) << r;
    for (const auto& [x, y] : {std::pair{0, 50}, {0, 400}, {40, 440}, {80, 440}})
        EXPECT_TRUE(HasArea(x, y, 30, 30)) << x << "," << y;
    // The locked columns' bars in their colour, from the slider's top down to the weight.
    int locked = 0;
    // A locked bar runs down from the slider's top at y 40 by its weight, hence the height of 50.
    for (const DrawTraceEntry& e : passes.front().draws)
        if (e.kind == DrawKind::ShadedBox && e.drawColour == 0x07EF && e.y == 40 && e.h == 50) ++locked;
    EXPECT_EQ(locked, kSliderColumns);
    EXPECT_EQ(SliderSearch.top, 0);
    // The club on show by name at the right.
    bool team = false;
    for (const DrawTraceEntry& e : passes.back().draws)
        team = team || (e.kind == DrawKind::Text && e.x == 400 && e.y == 330 &&
                        e.text == GetText(TBX_GetTeamTextId(TBX_GetClubTeamNumber(kOwnClub))));
    EXPECT_TRUE(team);

    // The labels: the right half the next skill, the left half the previous, another column's skipped;
    // a slider; a locked slider; a mark; the age range from both halves; the price range; the three
    // choices; the short-list mode; an empty row, both scroll areas; the first leaving area.
    RunSlider(Click(70, 24) + Click(130, 24) + Click(230, 24) + Click(60, 70) + Click(300, 70) +
              Click(170, 60) + Click(470, 90) + Click(450, 110) + Click(530, 130) + Click(475, 210) +
              Click(475, 240) + Click(475, 270) + Click(475, 300) + Click(100, 158) + Click(15, 65) +
              Click(15, 415) + Click(55, 455));
    EXPECT_EQ(MenuOption, -1) << "the first leaving area";
    const SliderSearchState& s = SliderSearch;
    EXPECT_EQ(s.skill[0], 0) << "NONE then Keeping";
    EXPECT_EQ(s.flag[0], 0);
    EXPECT_EQ(s.skill[1], kSliderSkillNone) << "Leadership, then the mark took it off";
    EXPECT_EQ(s.flag[1], kSliderLocked);
    EXPECT_EQ(s.skill[2], 1) << "Keeping is the first column's: Heading";
    // A column's weight is measured down from y 40: the click at y 70 gives 30.
    EXPECT_EQ(s.weight[0], 30);
    EXPECT_EQ(s.weight[3], 50) << "locked";
    // The range sliders count up from their foot at y 140, the right half setting the lower end
    // and the left half the upper. The click at y 90 gives 50; the one at y 110 makes the upper
    // end 30 and pulls the lower down to it.
    EXPECT_EQ(s.ageLow, 30) << "50 from the right half, then lowered to the upper bound";
    EXPECT_EQ(s.ageHigh, 30);
    EXPECT_EQ(s.priceHigh, 10);
    // The same rule as for the ages: y 130 sets the upper end to 10, and the lower end follows
    // from 20.
    EXPECT_EQ(s.priceLow, 10);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.side, 0);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.shortListMode, 1);
    // Scrolling down finds no player on the next page of the empty list, so the top does not move.
    EXPECT_EQ(s.top, 0);
    const RecordedPass& last = passes.back();
    EXPECT_EQ(CentredAt(60, 24), std::vector<std::string>{"Keeping"});
    EXPECT_EQ(CentredAt(220, 24), std::vector<std::string>{"Heading"});
    EXPECT_EQ(CentredAt(475, 210), std::vector<std::string>{"KPR"});
    EXPECT_EQ(CentredAt(475, 240), std::vector<std::string>{"Left Sided"});
    EXPECT_EQ(CentredAt(475, 270), std::vector<std::string>{"TX"});
    // 30 becomes 16 + 24 * 30 / 100 = 23, the fraction dropped.
    EXPECT_EQ(CentredAt(460, 150), std::vector<std::string>{"23"});
    bool litShortList = false;
    for (const DrawTraceEntry& e : last.draws)
        if (e.kind == DrawKind::Text && e.text == "Short List") litShortList = e.textColour == 1;
    EXPECT_TRUE(litShortList);
}

// The list that nothing fills, filled here: a row opens the player's data, or in short-list mode puts
// him on the list and off again; the pages step by 16 while the next one starts with a player.
TEST_F(SliderSearchTest, ARowOpensPlayerDataOrTogglesTheShortListAndThePagesStepBySixteen) {
    std::vector<int16_t> players;
    for (int i = 0; i < 20; ++i) players.push_back(AddFullPlayer({.club = kOtherClub, .age = i % 10}));
    // -1 in the places behind the players is what ends the list and stops the paging.
    SliderSearch.list.fill(-1);
    for (size_t i = 0; i < players.size(); ++i) SliderSearch.list[i] = players[i];
    SliderSearch.shortListMode = 0;
    // The first scroll goes to 16, where a player stands; the second would go to 32, behind the 20
    // players, and is refused. The last click takes row 0, now entry 16.
    RunSlider(Click(15, 415) + Click(15, 415) + Click(100, 158));
    EXPECT_EQ(SliderSearch.top, 16) << "the page from 32 would start empty";
    EXPECT_EQ(MenuOption, 4);
    EXPECT_EQ(PlayerDataReturn, 2);
    // Compared through the list and not with players[16], so the check holds should the screen
    // reorder its list.
    EXPECT_EQ(PlayerOnShow, SliderSearch.list[16]);
    EXPECT_NE(std::find(players.begin(), players.end(), PlayerOnShow), players.end());
    // Short-list mode: the first row on, then off.
    SliderSearch.shortListMode = 1;
    SearchCriteria = SearchCriteriaRecord{};
    RunSlider(Click(100, 158) + Click(90, 440));
    const int16_t first = SliderSearch.list[0];
    EXPECT_EQ(IsOnShortList(first), 1);
    RunSlider(Click(100, 158) + Click(90, 440));
    EXPECT_EQ(IsOnShortList(first), 0);
    // The list is a global; it is emptied so that later tests find it without players.
    SliderSearch.list.fill(-1);
}

// The criteria screen's texts and digits where they stand, the choice in force lit, and its lists' ticks.
TEST_F(SearchTest, TheCriteriaScreenIsLaidOutAndItsListsTickTheChoice) {
    // Opens one list and leaves it without a choice, so the tick stays on ANY.
    Run(48, "move 100 105\nwait 8\nclick 100 105\nwait 20\nmove 590 300\nwait 20\n" + Click(590, 456));
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(TickedEntries(TickDraws()), std::vector<std::string>{"ANY"});
    const std::vector<DrawTraceEntry>& d = passes.back().draws;
    EXPECT_EQ(TextsAt(d, 180, 200, 5), std::vector<std::string>{"Maximum Price"});
    // The digits spell the starting values: a maximum price of 100000 from x 192 to x 337, and the
    // ages 18 and 25 below it on either side.
    const struct {
        int x, y, align;
        const char* text;
    } places[] = {{320, 325, 6, "Age Range"},
                  {320, 372, 6, "-"},
                  {165, 350, 6, "Min Age"},
                  {469, 350, 6, "Max Age"},
                  {192, 255, 10, "0"},
                  {221, 255, 10, "0"},
                  {250, 255, 10, "1"},
                  {279, 255, 10, "0"},
                  {308, 255, 10, "0"},
                  {337, 255, 10, "0"},
                  {153, 385, 10, "1"},
                  {183, 385, 10, "8"},
                  {457, 385, 10, "2"},
                  {487, 385, 10, "5"},
                  {160, 194, 10, "Ordered"},
                  {164, 386, 9, "Ordered"},
                  {480, 194, 10, "Seats ordered"},
                  {474, 386, 11, "Seats ordered"},
                  {460, 455, 10, "Modify Search"},
                  {480, 36, 11, "Player Search"}};
    for (const auto& place : places)
        EXPECT_EQ(TextsAt(d, place.x, place.y, place.align), std::vector<std::string>{place.text})
            << place.x << "," << place.y;
    for (const DrawTraceEntry& e : d)
        if (e.kind == DrawKind::Text && (e.text == "ANY" || e.text == "Goalkeeper")) {
            EXPECT_EQ(e.textColour, e.text == "ANY" ? 1 : 0) << e.text;
        }
}

TEST_F(SearchTest, TestScreenAreasLeaveForTheirScreens) {
    const struct {
        int x, y;
        int16_t next;
    } cases[] = {{115, 355, 28}, {165, 355, 28}, {215, 355, 18}, {55, 455, -1}};
    // Each area leaves the screen, so each needs a visit of its own.
    for (const auto& c : cases) {
        Run(29, Click(c.x, c.y));
        EXPECT_EQ(MenuOption, c.next);
    }
}

} // namespace
