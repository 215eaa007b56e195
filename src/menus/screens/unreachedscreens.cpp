/*
 * Fills and drives three kinds of menu screen: a team sheet of 32 rows in two columns of 16, bare
 * screens with one way out, and a panel of test settings. An init handler writes the values into
 * file-level arrays, and the item tables hold pointers into those arrays, so what is drawn is what
 * the last init left there. Click handlers change globals and return a code: kMenuLeave after
 * setting MenuOption, or kMenuRedraw, which relies on the init running again to refresh colours
 * and scores. The team sheet needs its squad list built before its order, and its order before its
 * rows.
 */
#include "menus/screens/unreachedscreens.h"

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/playerdata.h"
#include "platform/debug.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

// Zero-filled until BuildTeamSheetOrder runs. Zero is a real SquadList index, so rows read before
// then would all show the first squad entry rather than nothing.
std::array<int16_t, kTeamSheetRows> TeamSheetOrder{};
// Counts and weeks are numbered from 1, so their starting value of -1 lights no button. For the
// season length -1 is a real choice, the first button's value, and play mode 1 lights the second
// mode button.
int16_t TestScoreHome = 0, TestScoreAway = 0, TestButton = 0, TestMatchChosen = 0, TestSeasonLength = -1,
        TestPlayMode = 1, TestCount = -1, TestWeek = -1;

// Stores positions in SquadList, not player numbers, so the order holds only until that list is
// built again. The first pass places shirts 1 to 11, the second the players whose shirt is 0.
void BuildTeamSheetOrder() {
    // The -1 marks a row as unused, and RowPlayer tests for it before it indexes SquadList.
    TeamSheetOrder.fill(-1);
    size_t n = 0;
    // A shirt nobody wears leaves no gap: with only 1, 2 and 4 worn, they take rows 0, 1 and 2.
    // The break admits one player per shirt, so this pass writes at most 11 rows and needs no
    // check against the 32.
    for (int16_t shirt = 1; shirt <= 11; ++shirt)
        for (size_t i = 0; i < SquadList.size(); ++i)
            if (SquadList[i] >= 0 && TBX_GetPlayerShirt(SquadList[i]) == shirt) {
                TeamSheetOrder[n++] = int16_t(i);
                break;
            }
    // Four sweeps group the rest by position type and keep squad order within a type. Here the row
    // count is checked, because a large squad could otherwise write past the last row.
    for (int16_t type = 0; type < 4; ++type)
        for (size_t i = 0; i < SquadList.size() && n < TeamSheetOrder.size(); ++i) {
            const int16_t p = SquadList[i];
            if (p >= 0 && TBX_GetPlayerShirt(p) == 0 && TBX_GetPositionType(p) == type)
                TeamSheetOrder[n++] = int16_t(i);
        }
}

namespace {

enum : int16_t {
    kTextManager = 30,
    // A base, not a single text: position types 0 to 3 are added to it, giving 32 to 35, just
    // below kTextLeft.
    kTextTypes = 32,
    kTextLeft = 36,
    kTextRight = 37,
    kTextBoth = 38,
    kTextTX = 40
};

int16_t g_clubName = -1, g_managerName = -1;
// Parallel arrays with one entry per sheet row. The left column reads entries 0 to 15 and the
// right column 16 to 31.
std::array<int16_t, kTeamSheetRows> g_shirt{}, g_name{}, g_type{}, g_side{}, g_tx{};
std::array<uint16_t, kTeamSheetRows> g_colour{};

// Goes from sheet row to squad index to player number, and gives -1 for an unused row. SquadList
// must still be the one the order was built from.
int16_t RowPlayer(size_t row) {
    const int16_t index = TeamSheetOrder[row];
    return index < 0 ? int16_t(-1) : SquadList[size_t(index)];
}

// Rebuilds everything from ClubOnShow on each run, so nothing shown for an earlier club survives.
void TeamSheetInit() {
    const int16_t club = ClubOnShow;
    TBX_BuildSquadList(club);
    const int16_t manager = TBX_FindClubManager(club);
    TBX_SelectClubTeam(club, 0);
    // The list is built again after the team selection, because the order taken below consists of
    // indices into it and depends on the shirts as they stand by then.
    TBX_BuildSquadList(club);
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(club));
    // The manager's number is looked up as a player number; without a manager the name stays -1.
    g_managerName = manager >= 0 ? TBX_GetPlayerTextId(manager) : int16_t(-1);
    BuildTeamSheetOrder();
    for (size_t r = 0; r < kTeamSheetRows; ++r) {
        const int16_t p = RowPlayer(r);
        // Each row is blanked before the test for a player, otherwise a shorter squad would leave
        // the previous club's entries in the lower rows.
        g_shirt[r] = kItemI16Blank;
        g_name[r] = g_type[r] = g_side[r] = g_tx[r] = -1;
        g_colour[r] = 0;
        if (p < 0) continue;
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // A number shows only for shirts 1 to 11 on a player whose club is the one on show;
        // otherwise the cell stays blank though the name is still listed.
        if (shirt >= 1 && shirt <= 11 && TBX_GetPlayerClub(p) == club) g_shirt[r] = int16_t(shirt);
        g_name[r] = TBX_GetPlayerTextId(p);
        // Position type 2, for example, gives text 34.
        g_type[r] = int16_t(kTextTypes + TBX_GetPositionType(p));
        // Side 0 keeps the -1 set above and shows no text. A value outside 0 to 3 is treated as
        // corrupt data and reported through FatalError.
        switch (TBX_GetSide(p)) {
            case 0: break;
            case 1: g_side[r] = kTextLeft; break;
            case 2: g_side[r] = kTextRight; break;
            case 3: g_side[r] = kTextBoth; break;
            default: FatalError("invalid case in m_mn2 for TBX_GetSide()\n");
        }
        if (TBX_GetPlayerInFlag(p) != 0) g_colour[r] = 1;
        if (TBX_GetPlayerTxList(p)) g_tx[r] = kTextTX;
    }
}

// Shared by both columns. An unused row is ignored without leaving the screen, and setReturn
// decides whether PlayerDataReturn becomes 2 or keeps the value it had.
int16_t ShowPlayer(size_t row, bool setReturn) {
    const int16_t p = RowPlayer(row);
    if (p < 0) return kMenuStaySkip;
    PlayerOnShow = p;
    if (setReturn) PlayerDataReturn = 2;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t LeftName(MenuHotspot* h) {
    return ShowPlayer(h->row, true);
}
int16_t RightName(MenuHotspot* h) {
    // The hotspot's row counts from 0 within its own list, so the right column adds 16: its row 3
    // is sheet row 19.
    return ShowPlayer(size_t(16 + h->row), false);
}

// A click handler receives only the hotspot, so the target option is a template argument and each
// target gets a function of its own.
template <int16_t Option> int16_t GoTo(MenuHotspot*) {
    MenuOption = Option;
    return kMenuLeave;
}
// GoTo cannot serve here, since the division of the club on show has to be stored along with the
// option.
int16_t DivisionTable(MenuHotspot*) {
    TableDivision = int16_t(TBX_GetClubDivision(ClubOnShow));
    MenuOption = 9;
    return kMenuLeave;
}

// Describes one row, which the list item repeats; the 2 in each entry is the size of an int16_t,
// the step from one row's value to the next. The colour item comes first so that it governs the
// texts after it. Columns are offsets from x: with x at 340, the name is at 370 and the type at
// 470.
#define SHEET_ROW(first, x, handler)                                                                         \
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[first], nullptr},                                             \
        {kItemI16, int16_t(x), 0, kAlignLeftTop, 2, &g_shirt[first], nullptr},                               \
        {kItemTextIdVar, int16_t((x) + 30), 0, kAlignLeftTop, 2, &g_name[first], MenuClickHandler(handler)}, \
        {kItemTextIdVar, int16_t((x) + 130), 0, kAlignLeftTop, 2, &g_type[first], nullptr},                  \
        {kItemTextIdVar, int16_t((x) + 160), 0, kAlignLeftTop, 2, &g_side[first], nullptr},                  \
        {kItemTextIdVar, int16_t((x) + 200), 0, kAlignLeftTop, 2, &g_tx[first], nullptr}, {                  \
        kItemEnd, 0, 0, 0, 0, nullptr, nullptr                                                               \
    }

// The first argument is the array entry the column starts from, and it must agree with the offset
// its click handler adds: 0 for LeftName, 16 for RightName.
const MenuItem kLeftRow[] = {SHEET_ROW(0, 20, LeftName)};
const MenuItem kRightRow[] = {SHEET_ROW(16, 340, RightName)};

#undef SHEET_ROW

// ---- Placeholders ----

void NoInit() {}

// ---- Test settings ----

std::array<uint16_t, 4> g_seasonColour{};
// Like the other colour arrays here, this holds 1 for the chosen button and 0 for the rest;
// TestInit recomputes them all.
std::array<uint16_t, 2> g_modeColour{};
std::array<uint16_t, 10> g_countColour{};
// Shown as four lines of 15, 15, 15 and 7 buttons, 52 in all.
std::array<uint16_t, 52> g_weekColour{};
int16_t g_home = kItemI16Blank, g_away = kItemI16Blank;

// Only a true entry to the screen clears the chosen match. The season, mode, count and week
// choices are left alone, so they outlast a visit.
void TestInit() {
    if (IsMenuSetEntry()) {
        TestMatchChosen = 0;
        TestButton = 0;
    }
    // Button 0 means no score is chosen, which keeps that state apart from a chosen 0 - 0: button
    // 1 shows "0 - 0", while after button 0 both figures are blank.
    g_home = TestButton == 0 ? kItemI16Blank : TestScoreHome;
    g_away = TestButton == 0 ? kItemI16Blank : TestScoreAway;
    // Each loop maps a setting to its button's slot. Season lengths run from -1 to 2, so slot 0
    // stands for -1; modes match directly; counts and weeks start at 1, so week 17 lights slot 16.
    for (int16_t i = 0; i < 4; ++i) g_seasonColour[size_t(i)] = TestSeasonLength == i - 1 ? 1 : 0;
    for (int16_t i = 0; i < 2; ++i) g_modeColour[size_t(i)] = TestPlayMode == i ? 1 : 0;
    for (int16_t i = 0; i < 10; ++i) g_countColour[size_t(i)] = TestCount == i + 1 ? 1 : 0;
    for (int16_t i = 0; i < 52; ++i) g_weekColour[size_t(i)] = TestWeek == i + 1 ? 1 : 0;
}

// Home goals first, then away. Button B uses entry B - 1, so button 4 gives 1 - 0.
constexpr int16_t kTestScores[9][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 0}, {2, 0},
                                       {0, 1}, {0, 2}, {2, 1}, {1, 2}};

// B must lie between 0 and 9. Zero is the clearing button, and 1 to 9 pick a score from the table.
template <int16_t B> int16_t TestMatch(MenuHotspot*) {
    if (B == 0) {
        TestScoreHome = TestScoreAway = 0;
        TestButton = 0;
        TestMatchChosen = 0;
    } else {
        TestScoreHome = kTestScores[B - 1][0];
        TestScoreAway = kTestScores[B - 1][1];
        TestButton = B;
        TestMatchChosen = 1;
    }
    return kMenuRedraw;
}
template <int16_t L> int16_t TestSeason(MenuHotspot*) {
    TestSeasonLength = L;
    return kMenuRedraw;
}
template <int16_t M> int16_t TestMode(MenuHotspot*) {
    TestPlayMode = M;
    return kMenuRedraw;
}
int16_t TestCountButton(MenuHotspot* h) {
    TestCount = int16_t(h->row + 1);
    return kMenuRedraw;
}
template <int16_t Line> int16_t TestWeekButton(MenuHotspot* h) {
    TestWeek = int16_t(Line * 15 + h->row + 1);
    return kMenuRedraw;
}

// Single digits carry a trailing space, so every label is two characters long.
const char* const kCountLabels[10] = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10"};
// The steps differ by type: colours advance by 2 bytes, labels by the size of a pointer.
const MenuItem kCountButton[] = {
    {kItemTextColourVar, 0, 0, 0, 2, &g_countColour[0], nullptr},
    {kItemButtonString, 0, 0, 15, 30, "", MenuClickHandler(TestCountButton)},
    {kItemStringVar, 7, 15, kAlignCentre, int16_t(sizeof(const char*)), &kCountLabels[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#define WEEK_ROW(n)                                                                                          \
    const MenuItem kWeekRow##n[] = {                                                                         \
        {kItemTextColourVar, 0, 0, 0, 2, &g_weekColour[15 * (n)], nullptr},                                  \
        {kItemButtonString, 0, 0, 15, 20, "", MenuClickHandler(TestWeekButton<n>)},                          \
        {kItemNumber, 7, 10, kAlignCentre, 0, 15 * (n) + 1, nullptr},                                        \
        {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},                                                            \
    }
WEEK_ROW(0);
WEEK_ROW(1);
WEEK_ROW(2);
WEEK_ROW(3);
#undef WEEK_ROW

} // namespace

// The sixteen rows start at 140 and lie 16 apart, so the last is at 380 and stays clear of the
// click area at 390.
const MenuItem TeamSheetScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TeamSheetInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 140, 16, 16, kLeftRow, nullptr},
    {kItemList, 0, 140, 16, 16, kRightRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 320, 10, 6, 0, &g_clubName, nullptr},
    {kItemTextId, 300, 90, 7, 0, int32_t(kTextManager), nullptr},
    {kItemTextIdVar, 340, 90, kAlignLeftTop, 0, &g_managerName, nullptr},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(GoTo<-1>)},
    {kItemArea, 500, 440, 30, 30, -1, MenuClickHandler(GoTo<3>)},
    {kItemArea, 250, 440, 30, 30, -1, MenuClickHandler(GoTo<8>)},
    {kItemArea, 300, 440, 30, 30, -1, MenuClickHandler(DivisionTable)},
    {kItemArea, 400, 390, 30, 30, -1, MenuClickHandler(GoTo<32>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// There is no data to fill, so the init is the empty NoInit, and the single area leaves with
// MenuOption -1.
#define PLACEHOLDER(name)                                                                                    \
    const MenuItem name[] = {                                                                                \
        {kItemInit, 0, 0, 0, 0, MenuHandler(NoInit), nullptr},                                               \
        {kItemBackground, 0, 0, 0, 0, 0, nullptr},                                                           \
        {kItemStatic, 0, 0, 0, 0, 0, nullptr},                                                               \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(GoTo<-1>)},                                        \
        {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},                                                            \
    }
PLACEHOLDER(PlaceholderScreen1);
PLACEHOLDER(PlaceholderScreen2);
PLACEHOLDER(PlaceholderScreen3);
PLACEHOLDER(PlaceholderScreen4);
#undef PLACEHOLDER

#define TEST_BUTTON(x, y, w, text, b)                                                                        \
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr}, {                                                             \
        kItemButton, x, y, w, 24, int32_t(text), MenuClickHandler(TestMatch<b>)                              \
    }
// Unlike TEST_BUTTON, which sets colour 0, this takes the colour from a variable, so the chosen
// button stands out after a redraw.
#define CHOICE_BUTTON(colour, y, text, handler)                                                              \
    {kItemTextColourVar, 0, 0, 0, 0, &colour, nullptr}, {                                                    \
        kItemButton, 60, y, 200, 30, int32_t(text), MenuClickHandler(handler)                                \
    }

// The order of the choice buttons must follow TestInit's slots: g_seasonColour[0] belongs to
// length -1 and g_seasonColour[3] to length 2. The last week line has only 7 columns, since a full
// 15 would read past the 52 colours.
const MenuItem TestSettingsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TestInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    TEST_BUTTON(60, 40, 60, 1036, 1),
    TEST_BUTTON(130, 40, 60, 1037, 2),
    TEST_BUTTON(200, 40, 60, 1038, 3),
    TEST_BUTTON(270, 40, 60, 1039, 4),
    TEST_BUTTON(340, 40, 60, 1040, 5),
    TEST_BUTTON(60, 80, 60, 1041, 6),
    TEST_BUTTON(130, 80, 60, 1042, 7),
    TEST_BUTTON(200, 80, 60, 1043, 8),
    TEST_BUTTON(270, 80, 60, 1044, 9),
    TEST_BUTTON(340, 80, 80, 1046, 0),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 470, 80, 7, 0, &g_home, nullptr},
    {kItemString, 480, 80, 6, 0, " - ", nullptr},
    {kItemI16, 490, 80, kAlignLeftTop, 0, &g_away, nullptr},
    CHOICE_BUTTON(g_seasonColour[0], 140, 1023, TestSeason<-1>),
    CHOICE_BUTTON(g_seasonColour[1], 180, 1024, TestSeason<0>),
    CHOICE_BUTTON(g_seasonColour[2], 300, 1025, TestSeason<1>),
    CHOICE_BUTTON(g_seasonColour[3], 340, 1026, TestSeason<2>),
    CHOICE_BUTTON(g_modeColour[0], 380, 1027, TestMode<0>),
    CHOICE_BUTTON(g_modeColour[1], 420, 1028, TestMode<1>),
    {kItemColumns, 270, 340, 10, 20, kCountButton, nullptr},
    {kItemColumns, 270, 180, 15, 20, kWeekRow0, nullptr},
    {kItemColumns, 270, 210, 15, 20, kWeekRow1, nullptr},
    {kItemColumns, 270, 240, 15, 20, kWeekRow2, nullptr},
    {kItemColumns, 270, 270, 7, 20, kWeekRow3, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(GoTo<3>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

#undef TEST_BUTTON
#undef CHOICE_BUTTON
