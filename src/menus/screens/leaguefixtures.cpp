/*
 * Collects the fixtures of one division that fall today, or fell in the seven days before, and
 * lays them out 15 rows at a time for two menu screens. Both screens run the same code: a bool
 * template parameter binds the handlers to one of two LeagueListState objects. Entering a screen
 * resets its state and asks for a rebuild; BuildLeagueList then scans the fixtures if asked and
 * refills the row arrays that the item tables point at. Scrolling and picking a division just
 * change the state and ask for a redraw, so the change shows once BuildLeagueList has run again.
 */
#include "menus/screens/leaguefixtures.h"

#include "database/funcs.h"
#include "menus/machine.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "query/dates.h"
#include "query/nation.h"
#include "query/records.h"

LeagueListState LeagueFixturesState{};
LeagueListState LeagueResultsState{};

namespace {

constexpr int16_t kTextNoFixtures = 159;
constexpr int16_t kTextNoResults = 160;
constexpr int16_t kTextLeagueFixtures = 161;
constexpr int16_t kTextLeagueResults = 543;
// The first of five consecutive text ids. Adding the division gives the button's label, so
// division 2 shows 177, the same id as its pop-up entry.
constexpr int16_t kTextDivisionLabels = 175;
// Equals the size of an int16_t, the element type of the arrays that the row columns point at.
constexpr int16_t kStride = 2;

// Menu handlers receive just a hotspot or a pull-down call, so the screen they serve is fixed at
// compile time through this parameter.
template <bool Results> constexpr LeagueListState& State() {
    return Results ? LeagueResultsState : LeagueFixturesState;
}

// The entry reset has to come first: it sets rebuild, which the build in the same pass then acts
// on. The build runs on later passes too, to show a new top or division.
template <bool Results> void Init() {
    if (IsMenuSetEntry() != 0) EnterLeagueList(State<Results>());
    BuildLeagueList(State<Results>(), Results);
}
// Clicks need the club number, which rowHome keeps beside the name's text id in home. The modulo
// keeps the index within the 15 rows.
template <bool Results> int16_t HomeClick(MenuHotspot* h) {
    return ShowClubSquad(State<Results>().rowHome[size_t(h->row % kLeagueListRows)]);
}
template <bool Results> int16_t AwayClick(MenuHotspot* h) {
    return ShowClubSquad(State<Results>().rowAway[size_t(h->row % kLeagueListRows)]);
}
template <bool Results> int16_t Up(MenuHotspot*) {
    LeagueListState& s = State<Results>();
    if (s.top > 0) --s.top;
    return kMenuRedraw;
}
// The two limits must stay in this order. With 20 fixtures top stops at 5; with 4 the first limit
// gives -11 and the second brings it back to 0.
template <bool Results> int16_t Down(MenuHotspot*) {
    LeagueListState& s = State<Results>();
    s.top = int16_t(s.top + 1);
    if (s.top > s.count - kLeagueListRows) s.top = int16_t(s.count - kLeagueListRows);
    if (s.top < 0) s.top = 0;
    return kMenuRedraw;
}
// League Fixtures' tick goes to the Office, League Results' to the club on show's squad.
template <bool Results> int16_t Tick(MenuHotspot*) {
    return LeaveFor(Results ? 2 : 3);
}
// The matching fixtures are kept between passes, so without the rebuild flag the button's label
// would change but the old division's matches would stay.
template <bool Results, int16_t D> int16_t PickDivision(PullDownCall*) {
    State<Results>().division = D;
    State<Results>().rebuild = 1;
    return kPullRedrawToo;
}

constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}
// The division passed to PickDivision must match the text id's distance from 175, since
// BuildLeagueList derives the button's label from it.
template <bool R>
constexpr PullDownEntry kFive[] = {Entry(175, PickDivision<R, 0>), Entry(176, PickDivision<R, 1>),
                                   Entry(177, PickDivision<R, 2>), Entry(178, PickDivision<R, 3>),
                                   Entry(179, PickDivision<R, 4>), kPullDownListEnd};
template <bool R>
constexpr PullDownEntry kFour[] = {Entry(175, PickDivision<R, 0>), Entry(176, PickDivision<R, 1>),
                                   Entry(177, PickDivision<R, 2>), Entry(178, PickDivision<R, 3>),
                                   kPullDownListEnd};

// The label is read through a pointer into the state, so a new division shows without touching
// this table. Y is a parameter because the button sits at 405 on League Fixtures and at 400 on
// League Results.
template <bool R, int16_t Y>
constexpr MenuItem kFiveButton[] = {
    {kItemButtonVar, 282, Y, 75, 30, &State<R>().label, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, kFive<R>, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
template <bool R, int16_t Y>
constexpr MenuItem kFourButton[] = {
    {kItemButtonVar, 282, Y, 75, 30, &State<R>().label, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, kFour<R>, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// The screen tables hold the addresses of these two pointers, which lets BuildLeagueList swap the
// whole button and its pop-up while the tables stay constant.
const MenuItem* g_fixturesButton = kFiveButton<false, 405>;
const MenuItem* g_resultsButton = kFiveButton<true, 400>;

#define FIXVAR(field) &LeagueFixturesState.field[0]
const MenuItem kFixtureRow[] = {
    {kItemSpecial, 30, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 280, 0, 7, kStride, FIXVAR(home), MenuClickHandler(HomeClick<false>)},
    {kItemTextIdVar, 320, 0, 6, kStride, FIXVAR(middle), nullptr},
    {kItemTextIdVar, 360, 0, 5, kStride, FIXVAR(away), MenuClickHandler(AwayClick<false>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef FIXVAR
#define RESVAR(field) &LeagueResultsState.field[0]
const MenuItem kResultRow[] = {
    {kItemSpecial, 0, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 300, 0, 7, kStride, RESVAR(home), MenuClickHandler(HomeClick<true>)},
    {kItemI16, 320, 0, 7, kStride, RESVAR(homeGoals), nullptr},
    {kItemTextIdVar, 330, 0, 6, kStride, RESVAR(middle), nullptr},
    {kItemI16, 340, 0, 5, kStride, RESVAR(awayGoals), nullptr},
    {kItemTextIdVar, 360, 0, 5, kStride, RESVAR(away), MenuClickHandler(AwayClick<true>)},
    {kItemTextIdVar, 40, 0, 7, kStride, RESVAR(weekday), nullptr},
    {kItemI16, 60, 0, 5, kStride, RESVAR(day), nullptr},
    {kItemTextIdVar, 80, 0, 5, kStride, RESVAR(slash), nullptr},
    {kItemI16, 88, 0, 5, kStride, RESVAR(month), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef RESVAR

} // namespace

// The state outlives the visit, so a fresh entry goes back to the first division and forces a new
// scan; the day may have moved on since the list was made.
void EnterLeagueList(LeagueListState& s) {
    SetScreenHeader(2);
    s.top = 0;
    s.rebuild = 1;
    s.division = 0;
}

// Works in two stages: the scan, done on request, leaves fixture numbers in list; the row stage,
// done on each call, turns the 15 entries from top onward into what the columns show.
void BuildLeagueList(LeagueListState& s, bool results) {
    s.label = int16_t(kTextDivisionLabels + s.division);
    // Blank everything first, so that a short page leaves no rows of the previous one behind. Text
    // columns use -1 for nothing, number columns kItemI16Blank.
    for (auto* a : {&s.home, &s.away, &s.middle, &s.weekday, &s.slash, &s.rowHome, &s.rowAway}) a->fill(-1);
    for (auto* a : {&s.homeGoals, &s.awayGoals, &s.day, &s.month}) a->fill(kItemI16Blank);
    const int16_t today = TBX_GetDayNo();
    if (s.rebuild == 1) {
        s.list.fill(-1);
        s.count = 0;
        for (int16_t f = 0; f < kLeagueListSize; ++f) {
            const int32_t code = TBX_GetFixtureComp(f);
            if (code < 0 || code > 3) continue;
            // The home club alone decides the division a match is listed under.
            if (TBX_GetClubDivision(int16_t(TBX_GetFixtureHome(f))) != s.division) continue;
            const int32_t day = TBX_GetFixtureDayNo(f);
            // With today 100, results take days 93 to 99 and fixtures just day 100. A match of
            // today is therefore never among the results.
            const bool wanted = results ? day < today && day >= today - 7 : day == today;
            // The list has as many places as the loop has fixtures, so count cannot run past its
            // end.
            if (wanted) s.list[size_t(s.count++)] = f;
        }
        // Sorts just the filled part, leaving the -1 entries behind it alone. Today's fixtures
        // share one day and need no sort.
        if (results) SortFixturesByDay(std::span<int16_t>(s.list.data(), size_t(s.count)), true);
        s.rebuild = 0;
    }
    if (s.count > 0) {
        s.message = -1;
        // With 20 matches and top 5, rows 0 to 14 take entries 5 to 19.
        for (int r = 0; r < kLeagueListRows && s.top + r < s.count; ++r) {
            const int16_t f = s.list[size_t(s.top + r)];
            if (f < 0) break;
            s.rowHome[size_t(r)] = int16_t(TBX_GetFixtureHome(f));
            s.rowAway[size_t(r)] = int16_t(TBX_GetFixtureAway(f));
            s.home[size_t(r)] = ClubNameTextId(s.rowHome[size_t(r)]);
            s.away[size_t(r)] = ClubNameTextId(s.rowAway[size_t(r)]);
            if (!results) {
                s.middle[size_t(r)] = 152;
                continue;
            }
            s.middle[size_t(r)] = 125;
            s.homeGoals[size_t(r)] = int16_t(TBX_GetFixtureHomeGoals(f));
            s.awayGoals[size_t(r)] = int16_t(TBX_GetFixtureAwayGoals(f));
            int16_t day = 0, month = 0, weekday = 0;
            TBX_GetDateAndWeekdayOfDayNo(int16_t(TBX_GetFixtureDayNo(f)), &day, &month, &weekday,
                                         SeasonStartYear());
            // Weekday names are consecutive texts counted from 127, so a weekday of 3 gives 130.
            s.weekday[size_t(r)] = int16_t(127 + weekday);
            s.day[size_t(r)] = day;
            s.month[size_t(r)] = month;
            s.slash[size_t(r)] = 101;
        }
    } else {
        s.message = results ? kTextNoResults : kTextNoFixtures;
    }
    // Nation 1 gets the four-division pop-up, others the five-division one. The choice is made
    // again on each pass, so it follows a change of nation.
    const bool four = TBX_GetNation() == 1;
    if (results)
        g_resultsButton = four ? kFourButton<true, 400> : kFiveButton<true, 400>;
    else
        g_fixturesButton = four ? kFourButton<false, 405> : kFiveButton<false, 405>;
}

// The init item stands first because the items after it read the rows, message and button it
// prepares. The message lies over the list's area, which is blank whenever the message is set.
const MenuItem LeagueFixturesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(Init<false>), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, kTextLeagueFixtures, nullptr},
    {kItemList, 0, 100, kLeagueListRows, 20, kFixtureRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 200, 6, 2, &LeagueFixturesState.message, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_fixturesButton, nullptr},
    {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Tick<false>)},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(Up<false>)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(Down<false>)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The click areas for Up and Down lie inside the strip that DrawStripArrows paints at 24, 430, so
// the three must be moved together.
const MenuItem LeagueResultsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(Init<true>), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 35, 10, 0, kTextLeagueResults, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_resultsButton, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Tick<true>)},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(Up<true>)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(Down<true>)},
    {kItemList, 20, 100, kLeagueListRows, 20, kResultRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 200, 6, 2, &LeagueResultsState.message, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
