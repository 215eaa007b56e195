/*
 * Shows one day's matches at a time for two screens, fixtures from today to six days ahead and
 * results from yesterday to seven days back. Both use the same functions, with a bool choosing the
 * state and the window. EnterWeekScreen resets the state on entry, and BuildWeekScreen then looks
 * for a day with matches, starting at dayOffset and moving in the direction of searchBack. The day
 * and page buttons change only those fields and the category; the search happens in the rebuild
 * that follows the redraw.
 */
#include "menus/screens/weekfixtures.h"

#include "database/funcs.h"
#include "menus/machine.h"
#include "menus/screens/clubfixtures.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/records.h"

// Each screen has a state at a fixed address, because the item tables store pointers straight into
// its fields.
WeekScreenState WeeksFixtures{};
WeekScreenState WeeksResults{};

namespace {

constexpr int16_t kTextNoFixtures = 159;
constexpr int16_t kTextNoResults = 160;
constexpr int16_t kTextMonthNames = 8; // + month 1 .. 12
constexpr int16_t kLastCategory = 12;
constexpr int16_t kStride = 2;

// Lets one set of handlers serve both screens: R is true for results and false for fixtures.
template <bool R> constexpr WeekScreenState& State() {
    return R ? WeeksResults : WeeksFixtures;
}
// The state is reset only on entry, while the rows are rebuilt on every run; resetting on each
// redraw would undo the step a button had just made.
template <bool R> void Init() {
    if (IsMenuSetEntry() != 0) EnterWeekScreen(State<R>(), R);
    BuildWeekScreen(State<R>(), R);
}
template <bool R, int Step> int16_t Day(MenuHotspot*) {
    WeekDayStep(State<R>(), R, Step);
    return kMenuRedraw;
}
template <bool R, int Step> int16_t Page(MenuHotspot*) {
    WeekPageStep(State<R>(), Step);
    return kMenuRedraw;
}
template <bool R> int16_t HomeClick(MenuHotspot* h) {
    // rowHome holds club numbers, while home holds the text ids drawn. The remainder keeps the
    // index inside the array whatever row the hotspot reports.
    return ShowClubSquad(State<R>().rowHome[size_t(h->row % kWeekRows)]);
}
template <bool R> int16_t AwayClick(MenuHotspot* h) {
    return ShowClubSquad(State<R>().rowAway[size_t(h->row % kWeekRows)]);
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}

// One try at the shown day: the rows of the first category with fixtures from the one held on.
bool FillDay(WeekScreenState& s, bool results, int16_t day) {
    int16_t previous = -1;
    int filled = 0;
    for (int16_t r = 0; r < kWeekRows; ++r) {
        // The fixture found last is passed back in so that the search goes on after it. The
        // category goes by address, so the search can change the one held in the state.
        const int16_t f = TBX_FindNextFixtureOnDay(day, previous, r, &s.category);
        // The rows not reached keep the blanks BuildWeekScreen set, so a short day needs no
        // clearing here.
        if (f < 0) break;
        previous = f;
        const int16_t code = int16_t(TBX_GetFixtureComp(f));
        const int16_t home = int16_t(TBX_GetFixtureHome(f)), away = int16_t(TBX_GetFixtureAway(f));
        const int16_t name = GetCompetitionTexts(code).name;
        // Competitions that share competition 0's name show the home club's division instead. The
        // title is set again for each match, so the last row filled decides it.
        s.title = name == GetCompetitionTexts(0).name
                      ? TBX_GetDivisionNameTextId(int16_t(TBX_GetClubDivision(home)))
                      : name;
        s.rowHome[size_t(r)] = home;
        s.rowAway[size_t(r)] = away;
        s.home[size_t(r)] = ClubNameTextId(home);
        s.away[size_t(r)] = ClubNameTextId(away);
        // Goals are written for results only; on the fixtures screen they remain blank.
        if (results) {
            s.middle[size_t(r)] = 125;
            s.homeGoals[size_t(r)] = int16_t(TBX_GetFixtureHomeGoals(f));
            s.awayGoals[size_t(r)] = int16_t(TBX_GetFixtureAwayGoals(f));
        } else {
            s.middle[size_t(r)] = 152;
        }
        ++filled;
    }
    return filled > 0;
}

// Gives the address of a field's first entry, from which the list steps kStride bytes per row.
#define WEEKVAR(R, field) &State<R>().field[0]
const MenuItem kFixtureRow[] = {
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 310, 0, 7, kStride, WEEKVAR(false, home), MenuClickHandler(HomeClick<false>)},
    {kItemTextIdVar, 330, 0, 6, kStride, WEEKVAR(false, middle), nullptr},
    {kItemTextIdVar, 350, 0, 5, kStride, WEEKVAR(false, away), MenuClickHandler(AwayClick<false>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem kResultRow[] = {
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 310, 0, 7, kStride, WEEKVAR(true, home), MenuClickHandler(HomeClick<true>)},
    {kItemI16, 320, 0, 7, kStride, WEEKVAR(true, homeGoals), nullptr},
    {kItemTextIdVar, 330, 0, 6, kStride, WEEKVAR(true, middle), nullptr},
    {kItemI16, 340, 0, 5, kStride, WEEKVAR(true, awayGoals), nullptr},
    {kItemTextIdVar, 350, 0, 5, kStride, WEEKVAR(true, away), MenuClickHandler(AwayClick<true>)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef WEEKVAR

} // namespace

void EnterWeekScreen(WeekScreenState& s, bool results) {
    // Weekday names are consecutive texts from 127, so weekday 3 shows text 130.
    s.todayWeekday = int16_t(127 + TBX_GetWeekday());
    s.todayDay = TBX_GetDayOfMonth();
    s.todayMonth = int16_t(TBX_GetMonth() + 1);
    // Two digits only: 1998 becomes 98.
    s.todayYear = int16_t(TBX_GetYear() % 100);
    s.dayWeekday = s.dayMonthName = -1;
    s.dayOfMonth = kItemI16Blank;
    s.category = 0;
    s.lastGoodOffset = -1;
    // Results start at yesterday and look further back, fixtures start at today and look ahead.
    // Only the fixtures table includes the standard header, and only that branch sets it.
    if (results) {
        s.searchBack = 1;
        s.dayOffset = -1;
    } else {
        s.searchBack = 0;
        s.dayOffset = 0;
        SetScreenHeader(3);
    }
}

void BuildWeekScreen(WeekScreenState& s, bool results) {
    const int16_t first = results ? int16_t(-7) : int16_t(0), last = results ? int16_t(-1) : int16_t(6);
    // Everything is blanked before the search, since FillDay writes only the rows it finds.
    s.title = -1;
    for (auto* a : {&s.rowHome, &s.rowAway, &s.home, &s.away, &s.middle}) a->fill(-1);
    s.homeGoals.fill(kItemI16Blank);
    s.awayGoals.fill(kItemI16Blank);
    const int16_t today = TBX_GetDayNo();
    // Every day of the window and the last good day once more: a search never runs on for ever.
    for (int attempt = 0; attempt < 2 * (last - first + 2); ++attempt) {
        // The offset counts from today's day number: on day 100 an offset of -3 looks at day 97.
        // Seven days in the window allow at most 2 * 8 = 16 tries.
        const int16_t d = int16_t(today + s.dayOffset);
        if (FillDay(s, results, d)) {
            int16_t day = 0, month = 0, weekday = 0;
            // The caption is taken from the day where matches were found, which may lie several
            // days beyond the one asked for. Month 3 gives text 8 + 3 = 11.
            TBX_GetDateAndWeekdayOfDayNo(d, &day, &month, &weekday, SeasonStartYear());
            s.dayWeekday = int16_t(127 + weekday);
            s.dayOfMonth = day;
            s.dayMonthName = int16_t(kTextMonthNames + month);
            // Remembered so that a later search running off the window can come back to this day.
            s.lastGoodOffset = s.dayOffset;
            s.message = -1;
            return;
        }
        s.dayOffset = int16_t(s.dayOffset + (s.searchBack == 1 ? -1 : 1));
        // Past the edge of the window the search returns to lastGoodOffset, or ends if that is -1.
        if (s.dayOffset < first || s.dayOffset > last) {
            if (s.lastGoodOffset == -1) break;
            s.dayOffset = s.lastGoodOffset;
        }
    }
    // When no day will do, the message takes the place of the rows, the date is blanked and the
    // offset goes back to its starting day.
    s.message = results ? kTextNoResults : kTextNoFixtures;
    s.dayOffset = results ? int16_t(-1) : int16_t(0);
    s.dayWeekday = s.dayMonthName = -1;
    s.dayOfMonth = kItemI16Blank;
}

// Moves one day and leaves the skipping of empty days to BuildWeekScreen, which continues in the
// same direction. The category starts again at 0 for the new day.
void WeekDayStep(WeekScreenState& s, bool results, int step) {
    const int16_t first = results ? int16_t(-7) : int16_t(0), last = results ? int16_t(-1) : int16_t(6);
    s.category = 0;
    s.dayOffset = int16_t(s.dayOffset + step);
    s.searchBack = step < 0 ? 1 : 0;
    // At an edge the day is held and the search turned inward: fixtures at offset 6 stepped by 1
    // stay at 6 and then search backwards, since looking further ahead would leave the window at
    // once.
    if (s.dayOffset < first) {
        s.searchBack = 0;
        s.dayOffset = first;
    } else if (s.dayOffset > last) {
        s.searchBack = 1;
        s.dayOffset = last;
    }
}

// Wraps round at both ends: from 12 a step forward gives 0, and from 0 a step back gives 12.
void WeekPageStep(WeekScreenState& s, int step) {
    s.category = int16_t(s.category + step);
    if (s.category > kLastCategory) s.category = 0;
    if (s.category < 0) s.category = kLastCategory;
}

// The list and the message are both always in the table; the blanks set by BuildWeekScreen decide
// which of them has anything to show.
const MenuItem WeeksFixturesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(Init<false>), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 14, 6, 0, 157, nullptr},
    {kItemTextIdVar, 320, 34, 6, 2, &WeeksFixtures.title, nullptr},
    {kItemTextIdVar, 350, 190, 6, 2, &WeeksFixtures.message, nullptr},
    {kItemArea, 214, 390, 30, 30, 153, MenuClickHandler(Day<false, -1>)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 264, 400, 6, 2, &WeeksFixtures.dayWeekday, nullptr},
    {kItemI16, 294, 400, 5, 2, &WeeksFixtures.dayOfMonth, nullptr},
    {kItemTextIdVar, 334, 400, 5, 2, &WeeksFixtures.dayMonthName, nullptr},
    {kItemArea, 414, 390, 30, 30, 154, MenuClickHandler(Day<false, 1>)},
    {kItemArea, 354, 440, 30, 30, 155, MenuClickHandler(Page<false, 1>)},
    {kItemArea, 274, 440, 30, 30, 156, MenuClickHandler(Page<false, -1>)},
    {kItemList, 0, 80, kWeekRows, 20, kFixtureRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// Today's date, filled in by EnterWeekScreen, is drawn only here, apart from the date of the day
// being viewed lower down.
const MenuItem WeeksResultsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(Init<true>), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 20, 6, 0, 158, nullptr},
    {kItemTextIdVar, 320, 40, 6, 2, &WeeksResults.title, nullptr},
    {kItemTextIdVar, 350, 190, 6, 2, &WeeksResults.message, nullptr},
    {kItemTextIdVar, 500, 20, 7, 2, &WeeksResults.todayWeekday, nullptr},
    {kItemI16, 505, 20, 5, 2, &WeeksResults.todayDay, nullptr},
    {kItemI16, 545, 20, 6, 2, &WeeksResults.todayMonth, nullptr},
    {kItemI16, 565, 20, 5, 2, &WeeksResults.todayYear, nullptr},
    {kItemArea, 250, 390, 30, 30, 153, MenuClickHandler(Day<true, -1>)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 300, 390, 6, 2, &WeeksResults.dayWeekday, nullptr},
    {kItemI16, 330, 390, 5, 2, &WeeksResults.dayOfMonth, nullptr},
    {kItemTextIdVar, 370, 390, 5, 2, &WeeksResults.dayMonthName, nullptr},
    {kItemArea, 450, 390, 30, 30, 154, MenuClickHandler(Day<true, 1>)},
    {kItemArea, 390, 440, 30, 30, 155, MenuClickHandler(Page<true, 1>)},
    {kItemArea, 310, 440, 30, 30, 156, MenuClickHandler(Page<true, -1>)},
    {kItemList, 0, 100, kWeekRows, 20, kResultRow, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
