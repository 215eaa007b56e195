// Club Fixtures: the club on show's programme, fifteen matches a page from today. The League Table:
// one division's standings with the promotion, play-off and relegation lines of the played nation.
#include "menus/screens/clubfixtures.h"

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerhistory.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/league.h"
#include "query/nation.h"
#include "query/records.h"
#include "season/honours.h"

// Day number a scan counts from. Each pass adds an offset that starts again at 0, and paging moves
// this base rather than the offset.
int16_t ClubFixturesScanDay = 0;
// The arrow handlers set it and the next BuildClubFixturesPage resolves it, putting it back to 0
// before rows are filled.
int16_t ClubFixturesPageMode = 0;
// Match in the top row of the last page built, by its fixture number; paging back searches for it.
int16_t ClubFixturesFirstShown = -1;
int16_t ClubFixturesLastFound = -1;
// Opponent in each row, -1 where the row is blank, kept so that a click on a name can find the
// club.
std::array<int16_t, kFixtureRows> ClubFixturesRowClub{};

int16_t TableDivision = 0;
// Zero-based table place of the first row shown: 9 means the page opens with the tenth club.
int16_t TableTopRow = 0;
// Club in each screen row, counted from the top of the page and not from the top of the table.
std::array<int16_t, 21> TableRowClub{};
std::array<uint16_t, 32> TableDivisionSelected{};
// Icon drawn beside each screen row; a zone line is put on the first row below the boundary it
// marks.
std::array<uint16_t, kTableShownRows> TableZoneMark{};
ClubFixturesRowValues ClubFixturesRows{};
LeagueTableRowValues LeagueTableRows{};

namespace {

constexpr int16_t kTextSlash = 101;
constexpr int16_t kTextHome = 102;
constexpr int16_t kTextAway = 103;
constexpr int16_t kTextDash = 125;
constexpr int16_t kTextSaturday = 127;
constexpr int16_t kTextFixtures = 100;
constexpr int16_t kTextResults = 538;
constexpr int16_t kTextLeagueTables = 1207;
constexpr int16_t kTextDivisionButtons = 175;
constexpr int16_t kFriendlyCode = 117;
// The first day of January is this day of every season, which begins on 11 July.
constexpr int16_t kFirstOfJanuary = 174;
// Bytes from one row's value to the next: the arrays hold 16-bit elements, so a row template that
// names element 0 reaches row r at 2 * r.
constexpr int16_t kStride = 2;

// Short name for the public object. The item tables take addresses inside that same object, so
// writing through it changes the screen.
ClubFixturesRowValues& g_rows = ClubFixturesRows;
int16_t g_clubName = -1;

LeagueTableRowValues& g_table = LeagueTableRows;
int16_t g_divisionTitle = -1;
std::array<int16_t, 5> g_divisionLabel{};

// The club's fixture of the day, else its friendly.
int16_t FixtureOrFriendly(int16_t club, int16_t day) {
    // A friendly is looked up just when the day has no other fixture. Both results are used as
    // fixture numbers by the callers, and a negative one means a day without a match.
    const int16_t f = TBX_FindClubFixtureOnDay(club, day);
    return f >= 0 ? f : TBX_FindClubFriendlyOnDay(club, day);
}

// Two kinds of blank are needed: text ids use -1, while numbers use kItemI16Blank. Rows the scan
// doesn't reach keep these values.
void ClearFixtureRows() {
    for (int r = 0; r < kFixtureRows; ++r) {
        g_rows.day[r] = g_rows.month[r] = g_rows.own[r] = g_rows.theirs[r] = kItemI16Blank;
        g_rows.weekday[r] = g_rows.slash[r] = g_rows.venue[r] = g_rows.dash[r] = -1;
        g_rows.name[r] = g_rows.comp[r] = -1;
        ClubFixturesRowClub[size_t(r)] = -1;
    }
}

// Writes one match from the point of view of the club on show. It relies on ClearFixtureRows
// having run, since it leaves the goals alone for a match without a result.
void FillFixtureRow(int r, int16_t f, int16_t d, int16_t today) {
    int16_t day = 0, month = 0, weekday = 0;
    TBX_GetDateAndWeekdayOfDayNo(d, &day, &month, &weekday, SeasonStartYear());
    // Weekday 0 is Saturday, so a weekday of 2 gives text 127 + 2 = 129.
    g_rows.weekday[r] = int16_t(kTextSaturday + weekday);
    g_rows.day[r] = day;
    g_rows.month[r] = month;
    g_rows.slash[r] = kTextSlash;
    g_rows.dash[r] = kTextDash;
    // The side is decided once here; venue, opponent and the order of the goals below follow from
    // it.
    const bool home = TBX_GetFixtureHome(f) == ClubOnShow;
    const int16_t opponent = int16_t(home ? TBX_GetFixtureAway(f) : TBX_GetFixtureHome(f));
    g_rows.venue[r] = home ? kTextHome : kTextAway;
    g_rows.name[r] = ClubNameTextId(opponent);
    ClubFixturesRowClub[size_t(r)] = opponent;
    // Friendlies get no competition name and skip the lookup. Other matches are compared with the
    // name belonging to code 0, the league's, so codes that share that name are blanked as well.
    const int16_t code = int16_t(TBX_GetFixtureComp(f));
    int16_t round = -1, leg = -1;
    const int16_t name = code == kFriendlyCode ? int16_t(-1) : TBX_GetCompetitionTextIds(code, &round, &leg);
    // League matches show no competition.
    g_rows.comp[r] = name == TBX_GetCompetitionTextIds(0, &round, &leg) ? int16_t(-1) : name;
    // Today's match still counts as unplayed here, so its goals stay blank. The club's own goals
    // come first: a 3-1 defeat away is stored as own 1, theirs 3.
    if (d < today) {
        const int16_t homeGoals = int16_t(TBX_GetFixtureHomeGoals(f));
        const int16_t awayGoals = int16_t(TBX_GetFixtureAwayGoals(f));
        g_rows.own[r] = home ? homeGoals : awayGoals;
        g_rows.theirs[r] = home ? awayGoals : homeGoals;
    }
}

// Entry starts the scan at today; later passes leave the scan day to the paging code and just
// rebuild.
void ClubFixturesInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        g_clubName = ClubNameTextId(ClubOnShow);
        ClubFixturesScanDay = TBX_GetDayNo();
    }
    BuildClubFixturesPage();
}

int16_t FixtureRowClick(MenuHotspot* h) {
    // The remainder keeps the index within the fifteen rows whatever row number the hotspot
    // carries.
    return ShowClubSquad(ClubFixturesRowClub[h->row % kFixtureRows]);
}
int16_t FixturesUp(MenuHotspot*) {
    // Only notes the request. The move itself needs a walk through the days, which
    // BuildClubFixturesPage does on the redraw.
    ClubFixturesPageMode = 1;
    return kMenuRedraw;
}
int16_t FixturesDown(MenuHotspot*) {
    ClubFixturesPageMode = 2;
    return kMenuRedraw;
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}
int16_t ToLeagueTables(MenuHotspot*) {
    return LeaveFor(9);
}

// ---- League Table ----

void ClearTableRows() {
    // Numbers can't use -1 as their blank, because a goal difference of -1 is a real value.
    for (int r = 0; r < kTableShownRows; ++r) {
        g_table.position[r] = g_table.played[r] = g_table.won[r] = g_table.drawn[r] = g_table.lost[r] =
            kItemI16Blank;
        g_table.goalsFor[r] = g_table.goalsAgainst[r] = g_table.difference[r] = g_table.points[r] =
            kItemI16Blank;
        g_table.name[r] = -1;
        g_table.highlight[r] = 0;
        TableZoneMark[size_t(r)] = kIconBlank;
    }
    TableRowClub.fill(-1);
}

// Entry opens the division of human 1's club at its top page; later passes keep the division and
// page chosen by the handlers and rebuild the rows.
void LeagueTableInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        const int16_t club = TBX_FindHumanClub(1);
        TableDivision = club < 0 ? int16_t(0) : int16_t(TBX_GetClubDivision(club));
        // A division outside 0 to 4 has no button, so the first one is shown instead.
        if (TableDivision < 0 || TableDivision > 4) TableDivision = 0;
        TableTopRow = 0;
        for (int16_t d = 0; d < 5; ++d) g_divisionLabel[size_t(d)] = int16_t(kTextDivisionButtons + d);
    }
    BuildLeagueTable();
}

int16_t TableRowClick(MenuHotspot* h) {
    return ShowClubSquad(TableRowClub[h->row % kTableShownRows]);
}
template <int16_t D> int16_t PickDivision(MenuHotspot*) {
    TableDivision = D;
    // Divisions may differ in size, so a top row kept from the previous one might not fit the new
    // table.
    TableTopRow = 0;
    return kMenuRedraw;
}
int16_t TableDown(MenuHotspot*) {
    LeagueTablePageDown();
    return kMenuRedraw;
}
int16_t TableUp(MenuHotspot*) {
    LeagueTablePageUp();
    return kMenuRedraw;
}

// ---- Items ----

#define ROWVAR(field) &ClubFixturesRows.field[0]
// Template for one match, repeated down the page by the screen's list item. Each variable item
// names element 0 of its array and steps by kStride, so a new column needs a 16-bit array with one
// element per row.
const MenuItem kFixtureRow[] = {
    {kItemSpecial, 0, 0, 628, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 6, 0, 5, kStride, ROWVAR(weekday), nullptr},
    {kItemI16, 58, 0, 7, kStride, ROWVAR(day), nullptr},
    {kItemTextIdVar, 62, 0, 6, kStride, ROWVAR(slash), nullptr},
    {kItemI16, 66, 0, 5, kStride, ROWVAR(month), nullptr},
    {kItemTextIdVar, 89, 0, 5, kStride, ROWVAR(venue), nullptr},
    {kItemI16, 134, 0, 7, kStride, ROWVAR(own), nullptr},
    {kItemTextIdVar, 144, 0, 6, kStride, ROWVAR(dash), nullptr},
    {kItemI16, 154, 0, 5, kStride, ROWVAR(theirs), nullptr},
    {kItemTextIdVar, 175, 0, 5, kStride, ROWVAR(name), MenuClickHandler(FixtureRowClick)},
    {kItemTextIdVar, 340, 0, 5, kStride, ROWVAR(comp), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef ROWVAR

#define TABLEVAR(field) &LeagueTableRows.field[0]
// Template for one club. Positions are relative to the list's origin at (30, 100) with rows 20
// apart, so the zone icon of row 2 lands at x 0, y 138. The colour item stands before the columns
// so that the highlight applies to them.
const MenuItem kTableRow[] = {
    {kItemSpecial, 0, 0, 576, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, -30, -2, kAlignLeftTop, kStride, &TableZoneMark[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColourVar, 0, 0, 0, kStride, TABLEVAR(highlight), nullptr},
    {kItemI16, 24, 0, 7, kStride, TABLEVAR(position), nullptr},
    {kItemTextIdVar, 30, 0, 5, kStride, TABLEVAR(name), MenuClickHandler(TableRowClick)},
    {kItemI16, 176, 0, 7, kStride, TABLEVAR(played), nullptr},
    {kItemI16, 226, 0, 7, kStride, TABLEVAR(won), nullptr},
    {kItemI16, 276, 0, 7, kStride, TABLEVAR(drawn), nullptr},
    {kItemI16, 326, 0, 7, kStride, TABLEVAR(lost), nullptr},
    {kItemI16, 376, 0, 7, kStride, TABLEVAR(goalsFor), nullptr},
    {kItemI16, 426, 0, 7, kStride, TABLEVAR(goalsAgainst), nullptr},
    {kItemI16, 476, 0, 7, kStride, TABLEVAR(difference), nullptr},
    {kItemI16, 526, 0, 7, kStride, TABLEVAR(points), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef TABLEVAR

// Two items per button: the colour taken from the selection flag, then the button itself. Both use
// d, which is also the template argument of the handler, so it must be a constant.
#define DIVISIONBUTTON(x, d)                                                                                 \
    {kItemTextColourVar, 0, 0, 0, 0, &TableDivisionSelected[d], nullptr}, {                                  \
        kItemButtonVar, x, 440, 90, 30, &g_divisionLabel[d], MenuClickHandler(PickDivision<d>)               \
    }
const MenuItem kFiveDivisionButtons[] = {
    DIVISIONBUTTON(87, 0),  DIVISIONBUTTON(181, 1), DIVISIONBUTTON(275, 2),
    DIVISIONBUTTON(369, 3), DIVISIONBUTTON(463, 4), {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// Buttons are 94 apart in both rows. This one starts half a step further right, 134 against 87, so
// four buttons keep the same middle as five.
const MenuItem kFourDivisionButtons[] = {
    DIVISIONBUTTON(134, 0),
    DIVISIONBUTTON(228, 1),
    DIVISIONBUTTON(322, 2),
    DIVISIONBUTTON(416, 3),
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef DIVISIONBUTTON
// The screen holds the address of this pointer, so BuildLeagueTable can swap the button row while
// the screen table stays constant.
const MenuItem* g_divisionButtons = kFiveDivisionButtons;

} // namespace

// From the first of January the calendar year is one ahead of the season's. Day 200 in 2001 gives
// 2000, and so does day 100 in 2000.
int16_t SeasonStartYear() {
    return int16_t(TBX_GetYear() - (TBX_GetDayNo() >= kFirstOfJanuary ? 1 : 0));
}

// Walks day by day from the scan day. While a page move is pending, days are passed over until the
// reference match turns up; after that the same walk fills rows until fifteen are full or the
// season ends.
void BuildClubFixturesPage() {
    const int16_t today = TBX_GetDayNo();
    // The season's last day: 365 in a season that holds a 29 February.
    const int16_t lastDay = int16_t(TBX_GetDaysInYear(SeasonStartYear()) - 1);
    ClearFixtureRows();
    // The offset is raised before it is used, so -1 makes the scan day itself the first day looked
    // at.
    int16_t o = -1;
    bool first = true;
    // The loop has no step of its own: r rises just when a match has been written, so days without
    // one use no row.
    for (int r = 0; r < kFixtureRows;) {
        // Tests the day already handled, so the season's last day is still looked at before the
        // loop stops.
        if (ClubFixturesScanDay + o >= lastDay) {
            // A pending page whose reference never came would leave every later pass empty: the
            // page is built plainly from where the scan began.
            if (ClubFixturesPageMode != 0) {
                ClubFixturesPageMode = 0;
                o = -1;
                continue;
            }
            break;
        }
        ++o;
        const int16_t d = int16_t(ClubFixturesScanDay + o);
        if (ClubFixturesPageMode == 2) {
            if (FixtureOrFriendly(ClubOnShow, d) == ClubFixturesLastFound) {
                ClubFixturesPageMode = 0;
                // Lowering the base by one cancels the next rise of the offset, so the same day is
                // read again and its match opens the new page. With base 100 and the match on day
                // 160, offset 60 finds it; then 99 + 61 is 160 again.
                --ClubFixturesScanDay;
            }
            continue;
        }
        if (ClubFixturesPageMode == 1) {
            if (FixtureOrFriendly(ClubOnShow, d) == ClubFixturesFirstShown) {
                int counter = 0;
                // Steps the base back with the offset held still, counting fixtures but not
                // friendlies and starting with the old top match. The extra step after the
                // fourteenth is undone by the next rise of the offset, so that match's day is read
                // first. Without friendlies the old top match becomes row fourteen of the new
                // page. Near the season's start the walk stops below day 0, and day 0 is read
                // next.
                do {
                    if (TBX_FindClubFixtureOnDay(ClubOnShow, int16_t(ClubFixturesScanDay + o)) >= 0)
                        ++counter;
                    --ClubFixturesScanDay;
                } while (counter != 14 && ClubFixturesScanDay + o >= 0);
                ClubFixturesPageMode = 0;
            }
            continue;
        }
        const int16_t f = FixtureOrFriendly(ClubOnShow, d);
        // Recorded before the test for a match. A full page ends the loop at once, so this then
        // holds the match in its fifteenth row, the one a move forward looks for.
        ClubFixturesLastFound = f;
        if (f < 0) continue;
        FillFixtureRow(r, f, d, today);
        // Taken from the first row alone, as the reference for a later move back.
        if (first) ClubFixturesFirstShown = f;
        first = false;
        ++r;
    }
}

// A nation or division outside the tables gives three zeros, which BuildLeagueTable takes as no
// lines to draw.
ZoneCounts GetZoneCounts(int16_t nation, int16_t division) {
    if (nation < 0 || nation >= kHonoursNations || division < 0 || division >= kHonoursDivisions)
        return {0, 0, 0};
    return {int8_t(AutoPromotion[size_t(nation)][size_t(division)]),
            int8_t(PlayOffSize[size_t(nation)][size_t(division)]),
            int8_t(RelegationPlaces[size_t(nation)][size_t(division)])};
}

// Rebuilds the page of TableDivision that starts at TableTopRow: title, rows, zone lines and
// buttons. The rows are cleared first because a short division doesn't fill them.
void BuildLeagueTable() {
    g_divisionTitle = TBX_GetDivisionNameTextId(TableDivision);
    ClearTableRows();
    const int16_t size = TBX_GetDivisionSize(TableDivision);
    const int rows = size < kTableShownRows ? size : kTableShownRows;
    for (int r = 0; r < rows; ++r) {
        const int16_t c = TBX_GetClubAtTablePos(TableDivision, int16_t(TableTopRow + r));
        // Both a negative number and 255 mean no club at that place. The row stays blank and the
        // rows below it don't move up.
        if (c < 0 || c == 255) continue;
        TableRowClub[size_t(r)] = c;
        g_table.name[r] = ClubNameTextId(c);
        int16_t hw = 0, hd = 0, hl = 0, hf = 0, ha = 0, aw = 0, ad = 0, al = 0, af = 0, aa = 0;
        // Home and away records come separately and are added for the table; the goal difference
        // is then worked out from the sums, so those must be stored first.
        TBX_GetLeagueHomeRecord(c, &hw, &hd, &hl, &hf, &ha);
        TBX_GetLeagueAwayRecord(c, &aw, &ad, &al, &af, &aa);
        g_table.won[r] = int16_t(hw + aw);
        g_table.drawn[r] = int16_t(hd + ad);
        g_table.lost[r] = int16_t(hl + al);
        g_table.goalsFor[r] = int16_t(hf + af);
        g_table.goalsAgainst[r] = int16_t(ha + aa);
        g_table.difference[r] = int16_t(g_table.goalsFor[r] - g_table.goalsAgainst[r]);
        int16_t played = 0, points = 0, position = 0;
        TBX_GetLeagueStanding(c, &played, &points, &position);
        g_table.played[r] = played;
        g_table.points[r] = points;
        g_table.position[r] = position;
        const int32_t control = TBX_GetClubControl(c);
        // Control values 1 to 4 mark the club's row; any other value leaves it in the plain
        // colour.
        g_table.highlight[r] = control >= 1 && control <= 4 ? 1 : 0;
    }
    const ZoneCounts z = GetZoneCounts(TBX_GetNation(), TableDivision);
    if (TableTopRow > 0) {
        // Counts up from the foot of the page, which is right when the page ends with the
        // division's last club. With 24 clubs the second page starts at index 9; three relegation
        // places put the line on row 12, index 21, the first club in the zone.
        if (z.relegation != 0) TableZoneMark[size_t(kTableShownRows - z.relegation)] = kIconRelegationLine;
    } else {
        if (z.promotion != 0) {
            // The count is also the index of the first club outside the zone: with two promotion
            // places the line goes on row 2, the third club. Four play-off places would put the
            // next line on row 2 + 4 = 6.
            TableZoneMark[size_t(z.promotion)] = kIconPromotionLine;
            if (z.playOff != 0 && z.promotion + z.playOff < kTableShownRows)
                TableZoneMark[size_t(z.promotion + z.playOff)] = kIconPlayOffLine;
        }
        // A division that fits on one page has no second page: its relegation line goes on the first.
        if (z.relegation != 0 && size <= kTableShownRows && size > z.relegation)
            TableZoneMark[size_t(size - z.relegation)] = kIconRelegationLine;
    }
    // Chosen again on each pass from the nation being played: nation 1 gets four division buttons,
    // the others five.
    g_divisionButtons = TBX_GetNation() == 1 ? kFourDivisionButtons : kFiveDivisionButtons;
    // All flags are cleared first so that one button at most is shown as selected.
    TableDivisionSelected.fill(0);
    if (TableDivision >= 0 && TableDivision < 32) TableDivisionSelected[size_t(TableDivision)] = 1;
}

// Moves a full page while another full page would still follow, otherwise aligns the last page
// with the foot of the table. With 24 clubs, top row 0 goes to 9, so some clubs appear on both
// pages; with 40 it goes 0, 15, 25. Fewer than fifteen clubs stay at 0.
void LeagueTablePageDown() {
    const int16_t size = TBX_GetDivisionSize(TableDivision);
    if (TableTopRow + kTableShownRows < size - kTableShownRows)
        TableTopRow = int16_t(TableTopRow + kTableShownRows);
    else if (size >= kTableShownRows)
        TableTopRow = int16_t(size - kTableShownRows);
    else
        TableTopRow = 0;
}

void LeagueTablePageUp() {
    // Goes straight to the top of the table, however many pages down the view was.
    TableTopRow = 0;
}

// Each pop-up item directly follows the button that opens it, so the pairs must stay together. The
// third button has no list and leaves for the League Table.
const MenuItem CompetitionTabRow[] = {
    {kItemButton, 140, 440, 120, 30, kTextFixtures, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, FixturesListEntries, nullptr},
    {kItemButton, 260, 440, 120, 30, kTextResults, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, ResultsListEntries, nullptr},
    {kItemButton, 380, 440, 120, 30, kTextLeagueTables, MenuClickHandler(ToLeagueTables)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The two arrow areas have no picture of their own: they lie inside the strip that DrawStripArrows
// paints at (24, 430), so the areas and the strip must be moved together.
const MenuItem ClubFixturesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ClubFixturesInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 340, 36, 10, 0, kTextFixtures, nullptr},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(FixturesUp)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(FixturesDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 6, 80, kFixtureRows, 20, kFixtureRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 0, 1, 0, CompetitionTabRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The column headings sit at fixed screen positions 50 apart, matching the spacing of the number
// columns in kTableRow; moving a column means changing both. The division buttons come through a
// pointer, since their number depends on the nation.
const MenuItem LeagueTableScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(LeagueTableInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 20, 6, 2, &g_divisionTitle, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 8, nullptr},
    {kItemTextId, 200, 80, 6, 0, 137, nullptr},
    {kItemTextId, 250, 80, 6, 0, 138, nullptr},
    {kItemTextId, 300, 80, 6, 0, 139, nullptr},
    {kItemTextId, 350, 80, 6, 0, 140, nullptr},
    {kItemTextId, 400, 80, 6, 0, 141, nullptr},
    {kItemTextId, 450, 80, 6, 0, 142, nullptr},
    {kItemTextId, 500, 80, 6, 0, 144, nullptr},
    {kItemTextId, 550, 80, 6, 0, 143, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 30, 436, 30, 15, -1, MenuClickHandler(TableUp)},
    {kItemArea, 30, 456, 30, 15, -1, MenuClickHandler(TableDown)},
    {kItemListVar, 0, 0, 1, 0, &g_divisionButtons, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 30, 100, kTableShownRows, 20, kTableRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
