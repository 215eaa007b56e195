// The Classified Results: today's results by pages of a division, a cup, the internationals and the
// friendlies, with shoot-out marks and the aggregates of second legs.
#include <algorithm>
#include <array>
#include <cstdio>

#include "database/bitfield.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/dates.h"
#include "query/nation.h"
#include "query/records.h"

// Sorts today's fixtures onto pages keyed by a division or a cup, and shows the rows of one page.
// Each pass starts in ResultsFullInit, which counts the results per page, settles the current
// page, lists its fixtures and fills the shared state g; the menu items then read through pointers
// into g. Tab and scroll clicks change just the current page or that page's scroll and ask for a
// redraw, so the next pass rebuilds the rows. The table has one row of pages for nation 0 and one
// for other nations, and a page with both keys -1 ends the shorter row.
std::array<std::array<ResultPage, kResultPages>, 2> ResultPageTable = {{
    {{{0, -1, 0, 0},
      {1, -1, 0, 0},
      {2, -1, 0, 0},
      {3, -1, 0, 0},
      {4, -1, 0, 0},
      {-1, 0, 0, 0},
      {-1, 1, 0, 0},
      {-1, 2, 0, 0},
      {-1, 3, 0, 0},
      {-1, 4, 0, 0},
      {-1, 5, 0, 0},
      {-1, 6, 0, 0},
      {6, -1, 0, 0},
      {7, -1, 0, 0}}},
    {{{0, -1, 0, 0},
      {1, -1, 0, 0},
      {2, -1, 0, 0},
      {3, -1, 0, 0},
      {-1, 0, 0, 0},
      {-1, 1, 0, 0},
      {-1, 2, 0, 0},
      {-1, 4, 0, 0},
      {-1, 5, 0, 0},
      {-1, 6, 0, 0},
      {6, -1, 0, 0},
      {7, -1, 0, 0},
      {-1, -1, 0, 0},
      {-1, -1, 0, 0}}},
}};

// The cups' names lie in two runs of texts: cup 3 is text 1003 for nation 1 and text 107
// otherwise.
int16_t CupNameTextId(int16_t cup) {
    return int16_t(TBX_GetNation() == 1 ? 1000 + cup : 104 + cup);
}

// Gives a fixture's page key: at most one of division and cup is set, and the other stays -1.
// Divisions 6 and 7 are no real divisions but the keys of the internationals and friendlies pages.
void ResultPageKey(int16_t fixture, int16_t* division, int16_t* cup) {
    const int32_t code = TBX_GetFixtureComp(fixture);
    *division = *cup = -1;
    // A league code does not give the page: that comes from the division of the home club.
    if (code >= 0 && code <= 3)
        *division = int16_t(TBX_GetClubDivision(int16_t(TBX_GetFixtureHome(fixture))));
    else if (code == kCompSpecial)
        *division = 6;
    else if (code == kCompFriendly || code == kCompSeasonOpener)
        *division = 7;
    else if ((code - 5) / 16 < 8)
        *cup = int16_t((code - 5) / 16);
}

namespace {

constexpr int16_t kTextDash = 125;
constexpr int16_t kTextStar = 1206;
constexpr int16_t kTextWonOnPenalties = 1561;
constexpr int16_t kTextInternationals = 1559;
constexpr int16_t kTextFriendlies = 1560;
constexpr int16_t kTextNationNames = 304;
constexpr int16_t kScrollIcon = 1210;
// Marks a goals cell without a value; 0 would not do, since it is a real score.
constexpr int16_t kNoNumber = -32768;

// The name, goals, mark and aggregate arrays run side by side, indexed by the visible row, while
// list holds the fixture numbers of the whole current page. The menu items keep the addresses of
// these fields, so a change of type or place here must be matched in the item tables.
struct ResultsState {
    int16_t row = 0;
    int16_t pages = 0;
    int16_t current = 0;
    int16_t defaultPage = 0;
    int16_t scroll = 0;
    int16_t twoLegged = 0;
    std::array<int16_t, kResultListSize> list{};
    int16_t listCount = 0;
    char heading[96] = {};
    std::array<int16_t, kResultRows> homeName{}, awayName{}, homeGoals{}, awayGoals{}, homeMark{}, awayMark{};
    std::array<int16_t, kResultRows> separator{}, aggregateHome{}, aggregateAway{}, aggregateSeparator{};
    std::array<int16_t, kResultPages> tabLabel{}, tabColour{};
    int16_t legendStar = -1, legendText = -1;
    int16_t scrollIcon = 2;
};
ResultsState g{};
// The heading's menu item takes the address of a pointer to text, which a char array cannot give
// by itself.
const char* g_headingText = g.heading;

// Returns a reference into the global table, so scroll and count written through it last from pass
// to pass. g.row must be set first, and the index is not checked.
ResultPage& Page(int16_t i) {
    return ResultPageTable[size_t(g.row)][size_t(i)];
}

// The tests for >= 0 matter: a fixture's unset key is -1, and so is the unused key of a page, and
// without them the two would match.
bool OnPage(int16_t fixture, int16_t page) {
    int16_t division = -1, cup = -1;
    ResultPageKey(fixture, &division, &cup);
    const ResultPage& p = Page(page);
    return (division >= 0 && p.division == division) || (cup >= 0 && p.cup == cup);
}

// Today's fixtures lie together: the table is kept in day order.
template <typename F> void ForToday(F f) {
    const int32_t today = TBX_GetDayNo();
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = TBX_GetFixtureDayNo(i);
        if (day == kEmptyFixtureDay || day > today) break;
        if (day == today) f(i);
    }
}

int16_t FixtureField(int16_t fixture, BitField field) {
    return int16_t(ReadBits(FixtureTable[size_t(fixture)].data(), field));
}

// The side of a shoot-out's winner: it plays again in a later fixture of the same cup.
void MarkShootOut(int16_t f, size_t r) {
    const int16_t cup = int16_t(CupOfCode(TBX_GetFixtureComp(f)));
    if (cup < 0) return;
    const int32_t home = TBX_GetFixtureHome(f), away = TBX_GetFixtureAway(f);
    for (int16_t later = int16_t(f + 1); later < kFixtureCount; ++later) {
        if (TBX_GetFixtureDayNo(later) == kEmptyFixtureDay) break;
        if (CupOfCode(TBX_GetFixtureComp(later)) != cup) continue;
        const int32_t h = TBX_GetFixtureHome(later), a = TBX_GetFixtureAway(later);
        if (h == home || a == home) {
            g.homeMark[r] = kTextStar;
        } else if (h == away || a == away) {
            g.awayMark[r] = kTextStar;
        } else {
            continue;
        }
        g.legendStar = kTextStar;
        return;
    }
}

// Finds the first leg as a fixture of the same cup, before today, with the sides swapped; the
// latest such fixture counts. Without one, as when today's match is itself the first leg, the
// aggregate cells stay blank.
void Aggregate(int16_t f, size_t r) {
    const int32_t code = TBX_GetFixtureComp(f), today = TBX_GetDayNo();
    const int cup = CupOfCode(code);
    const int32_t home = TBX_GetFixtureHome(f), away = TBX_GetFixtureAway(f);
    int16_t first = -1;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = TBX_GetFixtureDayNo(i);
        if (day == kEmptyFixtureDay || day >= today) break;
        if (CupOfCode(TBX_GetFixtureComp(i)) == cup && TBX_GetFixtureHome(i) == away &&
            TBX_GetFixtureAway(i) == home)
            first = i;
    }
    if (first < 0) return;
    // The sides changed ends, so home goals are added to away goals. If today ends 2-1 and the
    // first leg ended 3-0 to today's away side at its own ground, the aggregate is 2+0 to 1+3,
    // that is 2-4.
    g.aggregateHome[r] = int16_t(TBX_GetFixtureHomeGoals(f) + TBX_GetFixtureAwayGoals(first));
    g.aggregateAway[r] = int16_t(TBX_GetFixtureAwayGoals(f) + TBX_GetFixtureHomeGoals(first));
    g.aggregateSeparator[r] = kTextDash;
}

// Runs on every pass. The page and the scrolls are reset on entry alone, so they outlast a redraw;
// counts, list, tabs and rows are made afresh each time.
void ResultsInit() {
    if (IsMenuSetEntry()) {
        SetScreenHeader(2);
        g.row = TBX_GetNation() != 0 ? 1 : 0;
        g.pages = 0;
        for (int16_t i = 0; i < kResultPages; ++i) {
            if (Page(i).division == -1 && Page(i).cup == -1) break;
            Page(i).scroll = 0;
            ++g.pages;
        }
        g.current = 0;
        const int32_t division = ClubOnShow >= 0 ? TBX_GetClubDivision(ClubOnShow) : -1;
        for (int16_t i = 0; i < g.pages; ++i)
            if (Page(i).division == division) {
                g.current = i;
                break;
            }
        g.defaultPage = g.current;
        g.scroll = 0;
    }
    // Counts start from 0 on each pass, or every redraw would add the same results again.
    g.twoLegged = 0;
    for (int16_t i = 0; i < g.pages; ++i) Page(i).count = 0;
    g.legendStar = g.legendText = -1;
    bool defaultFound = false;
    const bool entry = IsMenuSetEntry() != 0;
    ForToday([&](int16_t f) {
        for (int16_t i = 0; i < g.pages; ++i)
            if (OnPage(f, i)) {
                // A page of more than 127 results still counts as full.
                if (Page(i).count < 127) ++Page(i).count;
                if (entry && !defaultFound &&
                    (TBX_GetFixtureHome(f) == ClubOnShow || TBX_GetFixtureAway(f) == ClubOnShow)) {
                    g.defaultPage = i;
                    defaultFound = true;
                }
                // A fixture counts on the first page that matches it and on no other.
                break;
            }
    });
    if (entry && !defaultFound) g.defaultPage = 0;
    // The fallback must be a page with results where there is one: first the page of the shown
    // club's match, then the first page that is not empty.
    if (Page(g.defaultPage).count == 0)
        for (int16_t i = 0; i < g.pages; ++i)
            if (Page(i).count > 0) {
                g.defaultPage = i;
                break;
            }
    // The page chosen so far stands while it has results. On a day with no results at all, an
    // empty page is shown with no heading and no rows.
    if (Page(g.current).count == 0) g.current = g.defaultPage;
    // Read only now, since the current page may just have changed. The scroll handlers alter the
    // page's own value, and this copy picks it up.
    g.scroll = Page(g.current).scroll;

    g.listCount = 0;
    // A second walk is needed because the current page is known only after all pages are counted.
    ForToday([&](int16_t f) {
        if (g.listCount < kResultListSize && OnPage(f, g.current)) g.list[size_t(g.listCount++)] = f;
    });

    for (int16_t i = 0; i < kResultPages; ++i) {
        g.tabLabel[size_t(i)] = -1;
        g.tabColour[size_t(i)] = 9;
        if (i >= g.pages) continue;
        const ResultPage& p = Page(i);
        if (p.division >= 0 && p.division <= 5)
            g.tabLabel[size_t(i)] = TBX_GetDivisionNameTextId(p.division);
        else if (p.division == 6)
            g.tabLabel[size_t(i)] = kTextInternationals;
        else if (p.division == 7)
            g.tabLabel[size_t(i)] = kTextFriendlies;
        else
            g.tabLabel[size_t(i)] = CupNameTextId(p.cup);
        // Colour 1 is the current tab, 0 a tab with results, and 9 one that is empty and that
        // ChooseTab refuses.
        g.tabColour[size_t(i)] = int16_t(i == g.current ? 1 : (p.count > 0 ? 0 : 9));
    }

    // Clears all rows first, so a shorter page leaves nothing behind from the one shown before.
    g.homeName.fill(-1);
    g.awayName.fill(-1);
    g.homeGoals.fill(kNoNumber);
    g.awayGoals.fill(kNoNumber);
    g.homeMark.fill(-1);
    g.awayMark.fill(-1);
    g.separator.fill(-1);
    g.aggregateHome.fill(kNoNumber);
    g.aggregateAway.fill(kNoNumber);
    g.aggregateSeparator.fill(-1);

    g.heading[0] = '\0';
    const ResultPage& page = Page(g.current);
    // The heading and the two-legged flag come from the top visible fixture, so on a cup page with
    // several rounds they can change as the list scrolls.
    if (g.scroll < g.listCount) {
        const int16_t first = g.list[size_t(g.scroll)];
        const int32_t code = TBX_GetFixtureComp(first);
        if (code >= 0 && code <= 3) {
            std::snprintf(g.heading, sizeof g.heading, "%s",
                          GetText(TBX_GetDivisionNameTextId(page.division)));
        } else {
            int16_t round = -1, leg = -1;
            const int16_t name = TBX_GetCompetitionTextIds(int16_t(code), &round, &leg);
            std::snprintf(g.heading, sizeof g.heading, "%s", GetText(name));
            for (int16_t part : {round, leg}) {
                if (part == -1) continue;
                // Joined in a second buffer, because snprintf must not read from the array it is
                // writing to.
                char joined[sizeof g.heading];
                std::snprintf(joined, sizeof joined, "%s %s", g.heading, GetText(part));
                std::snprintf(g.heading, sizeof g.heading, "%s", joined);
            }
        }
        // The remainder by 8 picks the round's rule, so codes 8 apart within a cup share one: 37
        // and 45 both give cup 2 and remainder 0.
        if (page.cup >= 0 && CupRule(page.cup, (code - 5) % 8)[kRulePenalties] == kTwoLegs) g.twoLegged = 1;
    }
    // Stops at the end of the list or of the visible rows, whichever comes first.
    for (int r = 0; r < kResultRows && g.scroll + r < g.listCount; ++r) {
        const int16_t f = g.list[size_t(g.scroll + r)];
        const size_t row = size_t(r);
        const int16_t home = int16_t(TBX_GetFixtureHome(f)), away = int16_t(TBX_GetFixtureAway(f));
        if (page.division == 6) {
            // An international's sides are nation numbers.
            g.homeName[row] = int16_t(kTextNationNames + home);
            g.awayName[row] = int16_t(kTextNationNames + away);
        } else {
            g.homeName[row] = TBX_GetTeamTextId(TBX_GetClubTeamNumber(home));
            g.awayName[row] = TBX_GetTeamTextId(TBX_GetClubTeamNumber(away));
        }
        g.homeGoals[row] = int16_t(TBX_GetFixtureHomeGoals(f));
        g.awayGoals[row] = int16_t(TBX_GetFixtureAwayGoals(f));
        g.separator[row] = kTextDash;
        if (FixtureField(f, FixtureBits::Penalties) != 0) MarkShootOut(f, row);
        if (g.twoLegged == 1) Aggregate(f, row);
    }
    if (g.legendStar != -1) g.legendText = kTextWonOnPenalties;
    // ScrollArrows tests this value, so arrows appear only when the page has more results than
    // rows.
    g.scrollIcon = Page(g.current).count > kResultRows ? kScrollIcon : int16_t(2);
}

// The strip's arrows while the page has more rows than the list shows; the backdrop holds the tick.
void ScrollArrows(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row) {
    if (g.scrollIcon == kScrollIcon) DrawStripArrows(x, y, w, h, row);
}

// Draws the alternating bands behind the rows, 30 wider when the aggregate columns are in use. The
// rectangle passed in is ignored; the 20 step must match the row height of the list in
// ClassifiedResultsScreen.
void RowBoxes(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0x18C3);
    const int rows = std::min<int>(Page(g.current).count, kResultRows);
    for (int r = 0; r < rows; ++r)
        DoShadedBox(24, int16_t(100 + 20 * r), int16_t(g.twoLegged == 1 ? 430 : 400), 20,
                    int16_t(r % 2 == 0 ? 50 : 75));
}

// Refuses tabs past the last page before Page is read, and pages without results.
int16_t ChooseTab(int16_t i) {
    if (i >= g.pages || Page(i).count == 0) return kMenuStaySkip;
    g.current = i;
    return kMenuRedraw;
}
// A click handler gets no tab number, so each tab has its own instance with the number built in.
template <int16_t I> int16_t Tab(MenuHotspot*) {
    return ChooseTab(I);
}

// The click areas are there even when no arrows are drawn, so both scroll handlers check the range
// themselves.
int16_t ScrollUp(MenuHotspot*) {
    if (g.scroll - 1 < 0) return kMenuStaySkip;
    --Page(g.current).scroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // The last row of the page stops at the foot of the list: with three results more than rows,
    // scroll goes up to 3. With fewer results than rows the limit is negative and nothing moves.
    if (g.scroll + 1 > Page(g.current).count - kResultRows) return kMenuStaySkip;
    ++Page(g.current).scroll;
    return kMenuRedraw;
}
int16_t LeaveResults(MenuHotspot*) {
    MenuOption = 3;
    ResultsLeftToOffice = 1;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// The two bytes of an int16_t, from one row's value to the next in the arrays of g; a column of
// another type needs its own stride.
constexpr int16_t kStride = 2;
// One row's items, repeated for each visible row. The goals stand 16 either side of their dash, at
// 174, 190 and 206, and the aggregates likewise at 380, 396 and 412. The colour set for the
// aggregates is put back to 0 at the end.
const MenuItem kResultRow[] = {
    {kItemTextIdVar, 156, 0, 11, kStride, &g.homeName, nullptr},
    {kItemTextIdVar, 162, 0, 9, kStride, &g.homeMark, nullptr},
    {kItemI16, 174, 0, 9, kStride, &g.homeGoals, nullptr},
    {kItemTextIdVar, 190, 0, kAlignCentre, kStride, &g.separator, nullptr},
    {kItemI16, 206, 0, 11, kStride, &g.awayGoals, nullptr},
    {kItemTextIdVar, 218, 0, 11, kStride, &g.awayMark, nullptr},
    {kItemTextIdVar, 224, 0, 9, kStride, &g.awayName, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 7, nullptr},
    {kItemI16, 380, 0, 9, kStride, &g.aggregateHome, nullptr},
    {kItemTextIdVar, 396, 0, kAlignCentre, kStride, &g.aggregateSeparator, nullptr},
    {kItemI16, 412, 0, 11, kStride, &g.aggregateAway, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Each tab is a colour item followed by its button, in that order so the colour applies to the
// label. The number is also a template argument, so it must be a constant.
#define TB_TAB(i)                                                                                            \
    {kItemTextColourVar, 0, 0, 0, 0, &g.tabColour[i], nullptr}, {                                            \
        kItemButtonVar, 465, 80 + 24 * i, 160, 20, &g.tabLabel[i], MenuClickHandler(Tab<i>)                  \
    }
const MenuItem kFourteenTabs[] = {
    TB_TAB(0),  TB_TAB(1),  TB_TAB(2),  TB_TAB(3),  TB_TAB(4),
    TB_TAB(5),  TB_TAB(6),  TB_TAB(7),  TB_TAB(8),  TB_TAB(9),
    TB_TAB(10), TB_TAB(11), TB_TAB(12), TB_TAB(13), {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kTwelveTabs[] = {TB_TAB(0),
                                TB_TAB(1),
                                TB_TAB(2),
                                TB_TAB(3),
                                TB_TAB(4),
                                TB_TAB(5),
                                TB_TAB(6),
                                TB_TAB(7),
                                TB_TAB(8),
                                TB_TAB(9),
                                TB_TAB(10),
                                TB_TAB(11),
                                {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef TB_TAB
// A pointer, so that the screen's fixed item table can show either set of tabs.
const MenuItem* g_tabs = kFourteenTabs;

// The rows are filled before the tabs are picked. Nation 1 gets twelve, as many as its row has
// pages.
void ResultsFullInit() {
    ResultsInit();
    g_tabs = TBX_GetNation() == 1 ? kTwelveTabs : kFourteenTabs;
}

const MenuItem* g_header = PlainHeader;

} // namespace

// The order of items matters: the init handler fills g before anything reads it, the bands come
// before the list so the text lies over them, and font and colour items apply to what follows.
const MenuItem ClassifiedResultsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ResultsFullInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(RowBoxes), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 320, 36, kAlignCentre, 0, 1558, nullptr},
    {kItemStringVar, 222, 80, kAlignCentre, 0, &g_headingText, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 32, 110, kResultRows, 20, kResultRow, nullptr},
    {kItemTextIdVar, 100, 450, 11, 0, &g.legendStar, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 104, 450, 9, 0, &g.legendText, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_tabs, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(ScrollArrows), nullptr},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(ScrollUp)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(ScrollDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(LeaveResults)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 456, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
