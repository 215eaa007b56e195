// The League History graph draws the club's final place in the whole league pyramid (yellow) and its
// average home crowd (red) over its last ten finished seasons.
#include "menus/screens/leaguehistory.h"

#include <cstdio>

#include "database/funcs.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/screens/competitions.h"
#include "menus/screens/cupfixtures.h"
#include "menus/screens/mainmenu.h"
#include "query/clubhistory.h"
#include "query/dates.h"
#include "query/honours.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

// Filled once on entry by FillLeagueHistory; the frame and both series read it on each draw
// without going back to the club's records.
LeagueHistoryData LeagueHistory{};
// Counts from 0. It indexes the group read from the database and is added to kTextGroupA for the
// caption.
int16_t ChampLeagueGroup = 0;
std::array<GroupTableRow, kGroupClubs> ChampLeagueTable{};
std::array<GroupMatch, kGroupMatches> ChampLeagueMatches{};
// The first InjuredCount entries are player numbers, the rest -1.
std::array<int16_t, kInjuredPlayers> InjuredPlayers{};
int16_t InjuredCount = 0;
InjuryRowValues InjuryRows{};
int16_t InjuryMessage = -1;

namespace {

constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kGrey = 0x7BEF;
constexpr int16_t kGraphLeft = 60, kGraphTop = 80, kGraphWidth = 520, kGraphHeight = 320;
// Ten seasons of 52 pixels fill the graph's width of 520. The season labels repeat this 52 as a
// plain number, so both must change together.
constexpr int16_t kSeasonStep = 52;
// Makes the graph's 320 pixels span crowds from 0 to 100 thousand.
constexpr float kPixelsPerThousand = 3.2f;
constexpr int16_t kIconPoint = 7;
constexpr int16_t kTextPositionLegend = 1482;
constexpr int16_t kTextAttendanceLegend = 1483;
constexpr int16_t kTextVs = 152;
constexpr int16_t kTextDash = 125;
constexpr int16_t kTextGroupA = 1550;
constexpr int16_t kTextNoInjuries = 1485;
constexpr int16_t kTextUnknownWeeks = 767;
constexpr int16_t kTextInjuryBase = 200;
constexpr int16_t kStride = 2;
constexpr int16_t kFixtureCount = 3400;

// Pixels per place over the whole pyramid: 92 clubs give about 3.48. Callers must make sure
// totalClubs is above zero first.
float PlaceStep() {
    return float(kGraphHeight) / float(LeagueHistory.totalClubs);
}

// Walks down the divisions, adding up their sizes, until the zero-based place falls inside one;
// within gets the place counted from 1. With divisions of 20 and 24 clubs, place 19 is 20th in
// division 0 and place 20 is 1st in division 1. A place beyond the last division returns the
// number of divisions, which is not a valid division index.
int16_t DivisionOfPlace(int16_t place, int16_t* within) {
    int16_t above = 0;
    const int16_t divisions = TBX_GetNumDivisions();
    for (int16_t d = 0; d < divisions; ++d) {
        const int16_t size = TBX_GetDivisionSize(d);
        if (place < above + size) {
            *within = int16_t(place - above + 1);
            return d;
        }
        above = int16_t(above + size);
    }
    *within = int16_t(place - above + 1);
    return divisions;
}

// A series: each point joined to the one before, marked and labelled 5 above.
template <typename PointOf, typename LabelOf> void DrawSeries(uint16_t colour, PointOf point, LabelOf label) {
    // The point function supplies the position and the label function the number, so both series
    // share this loop.
    SetFont(0);
    SetDrawAttribute(2, colour);
    int16_t px = 0, py = 0;
    for (int i = 0; i < LeagueHistory.seasons; ++i) {
        int16_t x = 0, y = 0;
        if (!point(i, &x, &y)) return;
        // DoLine takes a width and a height rather than an end point, hence the differences. The
        // first point has nothing to join to.
        if (i > 0) DoLine(px, py, int16_t(x - px), int16_t(y - py));
        DoIcon(x, y, kIconPoint, kAlignCentre);
        DoTextNo(x, int16_t(y - 5), label(i), 14);
        px = x;
        py = y;
    }
    SetFont(1);
}

// ---- Champions League ----

void ChampLeagueInit() {
    // The group goes back to the first on entry alone; the arrows change it between passes and the
    // build below must pick that up.
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        ChampLeagueGroup = 0;
    }
    BuildChampLeagueGroup();
}

// The menu columns step through plain int16_t arrays, while the table and matches are kept as one
// struct per row. BuildChampLeagueGroup copies the structs into these arrays as its last stage.
struct GroupDisplay {
    std::array<int16_t, kGroupClubs> name, played, won, drawn, lost, goalsFor, goalsAgainst, points;
    std::array<int16_t, kGroupMatches> home, homeGoals, separator, awayGoals, away;
};
GroupDisplay g_group;
int16_t g_groupCaption = -1;
int16_t g_champTitle = -1;

// Adapts ChampLeagueLeft, which takes no hotspot, to the signature a click area needs.
int16_t GroupLeft(MenuHotspot*) {
    return ChampLeagueLeft();
}
int16_t GroupRight(MenuHotspot*) {
    return ChampLeagueRight();
}
// Match rows keep the order of ChampLeagueMatches, so the clicked row indexes it directly; the
// modulo keeps the index in range.
int16_t MatchHomeClick(MenuHotspot* h) {
    return ShowClubSquad(ChampLeagueMatches[size_t(h->row % kGroupMatches)].home);
}
int16_t MatchAwayClick(MenuHotspot* h) {
    return ShowClubSquad(ChampLeagueMatches[size_t(h->row % kGroupMatches)].away);
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}
// Click handlers carry no argument of their own for a destination, so it becomes a template
// parameter.
template <int16_t Option> int16_t Go(MenuHotspot*) {
    return LeaveFor(Option);
}

// Nothing on this screen alters its data, so one fill on entry is enough.
void LeagueHistoryInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        FillLeagueHistory();
    }
}

// The players are collected once on entry, but their injuries and weeks are read again on each
// pass.
void InjuryListInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        CollectInjuredPlayers();
    }
    BuildInjuryList();
}

#define GROUPVAR(field) &g_group.field[0]
// The table rows have no click handlers. They are in sorted order, so a row number here is not a
// group slot.
const MenuItem kGroupTableRow[] = {
    {kItemSpecial, 100, 0, 400, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextIdVar, 240, 0, 7, kStride, GROUPVAR(name), nullptr},
    {kItemI16, 300, 0, 6, kStride, GROUPVAR(played), nullptr},
    {kItemI16, 330, 0, 6, kStride, GROUPVAR(won), nullptr},
    {kItemI16, 360, 0, 6, kStride, GROUPVAR(drawn), nullptr},
    {kItemI16, 390, 0, 6, kStride, GROUPVAR(lost), nullptr},
    {kItemI16, 420, 0, 6, kStride, GROUPVAR(goalsFor), nullptr},
    {kItemI16, 450, 0, 6, kStride, GROUPVAR(goalsAgainst), nullptr},
    {kItemI16, 480, 0, 6, kStride, GROUPVAR(points), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem kGroupMatchRow[] = {
    {kItemSpecial, 40, 0, 560, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextIdVar, 290, 0, 7, kStride, GROUPVAR(home), MenuClickHandler(MatchHomeClick)},
    {kItemI16, 315, 0, 7, kStride, GROUPVAR(homeGoals), nullptr},
    {kItemTextIdVar, 320, 0, 6, kStride, GROUPVAR(separator), nullptr},
    {kItemI16, 325, 0, 5, kStride, GROUPVAR(awayGoals), nullptr},
    {kItemTextIdVar, 350, 0, 5, kStride, GROUPVAR(away), MenuClickHandler(MatchAwayClick)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef GROUPVAR

#define INJURYVAR(field) &InjuryRows.field[0]
// The weeks and unknownWeeks columns share the same place; BuildInjuryList fills at most one of
// them per row.
const MenuItem kInjuryRow[] = {
    {kItemTextIdVar, 4, 0, 5, kStride, INJURYVAR(name), nullptr},
    {kItemTextIdVar, 270, 0, 5, kStride, INJURYVAR(injury), nullptr},
    {kItemI16, 570, 0, 7, kStride, INJURYVAR(weeks), nullptr},
    {kItemTextIdVar, 570, 0, 7, kStride, INJURYVAR(unknownWeeks), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef INJURYVAR

} // namespace

// ---- League History ----

void FillLeagueHistory() {
    // Gathers what the graph needs: how many seasons to draw, the size of the pyramid that sets
    // the vertical scale, and the place and crowd of the club on show for each season.
    LeagueHistoryData& h = LeagueHistory;
    const int16_t season = TBX_GetSeasonNumber();
    // A young game has fewer finished seasons than the history holds, so the number to draw is
    // kept between 0 and kHistorySeasons.
    h.seasons = season < kHistorySeasons ? season : int16_t(kHistorySeasons);
    if (h.seasons < 0) h.seasons = 0;
    h.totalClubs = 0;
    for (int16_t d = 0; d < TBX_GetNumDivisions(); ++d)
        h.totalClubs = int16_t(h.totalClubs + TBX_GetDivisionSize(d));
    // Reads the whole history whatever the season; the drawing code stops at h.seasons, so entries
    // beyond it are not shown.
    for (int16_t i = 0; i < kHistorySeasons; ++i) {
        // Stored from 0, so that the top club lies exactly on the graph's upper edge and
        // DivisionOfPlace can compare it with sums of sizes.
        h.place[size_t(i)] = int16_t(TBX_GetClubHistoryPlace(i, ClubOnShow) - 1);
        // Kept in whole thousands, the unit of the right-hand axis: 34567 becomes 34.
        h.attendance[size_t(i)] = TBX_GetClubHistoryAvgAtt(i, ClubOnShow) / 1000;
    }
}

// Gives the position of season i, or false if there is nothing to draw. With 92 clubs, a stored
// place of 45 lies at 80 + 45 * 3.48, which is cut to 236.
bool LeagueHistoryPlacePoint(int i, int16_t* x, int16_t* y) {
    // Without clubs the place step would divide by zero: no series.
    if (LeagueHistory.totalClubs <= 0 || i < 0 || i >= LeagueHistory.seasons) return false;
    *x = int16_t(80 + kSeasonStep * i);
    *y = int16_t(float(kGraphTop) + float(LeagueHistory.place[size_t(i)]) * PlaceStep());
    return true;
}

// A higher crowd lies higher up, so the distance is measured down from 100 thousand: 40 gives 80 +
// 60 * 3.2 = 272, which is where the frame puts the 40 mark.
bool LeagueHistoryAttendancePoint(int i, int16_t* x, int16_t* y) {
    // No division is needed here, but the same test makes both series disappear together when
    // there are no clubs.
    if (LeagueHistory.totalClubs <= 0 || i < 0 || i >= LeagueHistory.seasons) return false;
    *x = int16_t(80 + kSeasonStep * i);
    *y = int16_t(float(kGraphTop) + float(100 - LeagueHistory.attendance[size_t(i)]) * kPixelsPerThousand);
    return true;
}

// Draws all but the two series. It ignores the rectangle it is given and works in fixed screen
// coordinates, as the point functions do; moving the graph means changing both.
void DrawLeagueHistoryFrame(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const LeagueHistoryData& h = LeagueHistory;
    SetDrawAttribute(2, 0);
    DoShadedBox(kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight, 50);
    SetDrawAttribute(2, kYellow);
    DoLine(59, kGraphTop, 0, kGraphHeight);
    SetDrawAttribute(2, kWhite);
    DoLine(kGraphLeft, 400, kGraphWidth, 0);
    SetDrawAttribute(2, kRed);
    DoLine(580, kGraphTop, 0, kGraphHeight);
    SetFont(1);
    // Guards PlaceStep against dividing by zero. The crowd axis, legend and season labels below do
    // not depend on the clubs and are drawn regardless.
    if (h.totalClubs > 0) {
        const float step = PlaceStep();
        int16_t above = 0;
        for (int16_t d = 0; d < TBX_GetNumDivisions(); ++d) {
            const int16_t size = TBX_GetDivisionSize(d);
            // The first division starts at the top of the box and needs no line. The others are
            // one pixel short of the box's width, ending before the red axis at 580.
            if (d > 0) {
                SetDrawAttribute(2, kGrey);
                DoLine(kGraphLeft, int16_t(float(kGraphTop) + float(above) * step), kGraphWidth - 1, 0);
            }
            // Half the division's size is added in places before scaling, which puts its letter
            // midway between its borders.
            const int16_t middle = int16_t(float(kGraphTop) + (float(above) + float(size) / 2.0f) * step);
            DoTextId(30, middle, TBX_GetDivisionLetterTextId(d), 11);
            above = int16_t(above + size);
        }
        // Place marks: 5, 10, 15, 20 and each division's last, never within 2 places of the last mark.
        int16_t lastMarked = -100;
        SetDrawAttribute(2, kYellow);
        for (int16_t k = 0; k < h.totalClubs; ++k) {
            int16_t within = 0;
            const int16_t d = DivisionOfPlace(k, &within);
            const bool last = within == TBX_GetDivisionSize(d);
            if ((within % 5 == 0 && within <= 20) || last) {
                // In a division of 22, place 20 is marked and the last place, just two further on,
                // is dropped; in one of 24 both are marked. The distance is counted over the whole
                // pyramid, so it also holds across a border, and the start at -100 lets the first
                // mark through.
                if (k - lastMarked > 2) {
                    const int16_t y = int16_t(float(kGraphTop) + float(k) * step);
                    DoLine(55, y, 5, 0);
                    DoTextNo(55, y, within, 11);
                    lastMarked = k;
                }
            }
        }
    }
    SetDrawAttribute(2, kRed);
    for (int16_t t = 10; t <= 90; t = int16_t(t + 10)) {
        // Measured up from the bottom edge, unlike the points, which are measured down from the
        // top; the two agree because 100 * 3.2 equals the graph's height.
        const int16_t y = int16_t(float(kGraphTop + kGraphHeight) - kPixelsPerThousand * float(t));
        DoLine(580, y, 5, 0);
        DoTextNo(585, y, t, 9);
    }
    SetDrawAttribute(2, kYellow);
    DoFilledBox(200, 420, 10, 10);
    DoTextId(220, 425, kTextPositionLegend, 9);
    SetDrawAttribute(2, kRed);
    DoFilledBox(200, 435, 10, 10);
    DoTextId(220, 440, kTextAttendanceLegend, 9);
    // Season labels: end year right-aligned, start year left-aligned, two digits.
    SetDrawAttribute(3, 4);
    const int16_t season = TBX_GetSeasonNumber();
    for (int16_t i = 0; i < h.seasons; ++i) {
        // Season 3 gives 2000 and so 0 for i = 0, and 99 for i = 1: the newest season is at the
        // left. Adding 100 before the second modulo keeps the result from 0 to 99 even for a
        // negative sum.
        const int16_t start = int16_t(((season + 1997 - i) % 100 + 100) % 100);
        const int16_t end = int16_t(((season + 1998 - i) % 100 + 100) % 100);
        DoTextNo(int16_t(52 * i + 75), 405, end, 7);
        DoTextNo(int16_t(52 * i + 79), 405, start, 5);
    }
    // Attribute 3 would otherwise carry over into the numbers of the series, which are drawn next
    // and do not set it themselves.
    SetDrawAttribute(3, 0);
}

// The height follows the place in the whole pyramid, but the label is the place within the
// division: with divisions of 20 and 24, a stored place of 25 is labelled 6.
void DrawLeagueHistoryPlaces(int16_t, int16_t, int16_t, int16_t, int16_t) {
    DrawSeries(kYellow, LeagueHistoryPlacePoint, [](int i) {
        int16_t within = 0;
        DivisionOfPlace(LeagueHistory.place[size_t(i)], &within);
        return int32_t(within);
    });
}

// The label turns the stored thousands back into people, so an average of 34567 is drawn as 34000.
void DrawLeagueHistoryAttendances(int16_t, int16_t, int16_t, int16_t, int16_t) {
    DrawSeries(kRed, LeagueHistoryAttendancePoint,
               [](int i) { return int32_t(LeagueHistory.attendance[size_t(i)] * 1000); });
}

// ---- Champions League ----

void BuildChampLeagueGroup() {
    // Rebuilds the group from the database on each call: empty table, matches and results, sort,
    // then the copy for display. The counters start from zero each time, so repeated passes do not
    // add a result twice.
    for (int s = 0; s < kGroupClubs; ++s) {
        const int16_t club = TBX_GetChampLeagueGroupClub(int16_t(s), ChampLeagueGroup);
        // A slot not drawn yet holds -1 or 255: an empty row.
        ChampLeagueTable[size_t(s)] = {club < 0 || club >= 255 ? int16_t(-1) : club, 0, 0, 0, 0, 0, 0, 0};
    }
    // Finds a club's row in the table, or -1. Empty slots are passed over, so a fixture without a
    // club cannot match one of them.
    auto slotOf = [](int32_t club) {
        for (int s = 0; s < kGroupClubs; ++s)
            if (ChampLeagueTable[size_t(s)].club >= 0 && ChampLeagueTable[size_t(s)].club == club) return s;
        return -1;
    };
    for (GroupMatch& m : ChampLeagueMatches) m = {-1, kItemI16Blank, kItemI16Blank, -1, -1};
    const int16_t today = TBX_GetDayNo();
    int count = 0;
    // Stops once the match array is full, which also keeps count++ below within bounds.
    for (int16_t f = 0; f < kFixtureCount && count < kGroupMatches; ++f) {
        if (TBX_GetFixtureComp(f) != kGroupStageCode) continue;
        const int32_t home = TBX_GetFixtureHome(f), away = TBX_GetFixtureAway(f);
        const int hs = slotOf(home), as = slotOf(away);
        // One club of this group is enough to take the match; count1 leaves out a side that has no
        // slot.
        if (hs < 0 && as < 0) continue;
        GroupMatch& m = ChampLeagueMatches[size_t(count++)];
        m.home = int16_t(home);
        m.away = int16_t(away);
        m.separator = kTextVs;
        // A match of today or later keeps its blank goals and the separator without a score, and
        // adds nothing to the table.
        if (TBX_GetFixtureDayNo(f) >= today) continue;
        const int16_t hg = int16_t(TBX_GetFixtureHomeGoals(f)), ag = int16_t(TBX_GetFixtureAwayGoals(f));
        m.homeGoals = hg;
        m.awayGoals = ag;
        m.separator = kTextDash;
        // Books one match for one side. It is called twice with the goals swapped: a 2-1 gives the
        // home club a win, 3 points and goals 2-1, and the away club a loss and goals 1-2.
        auto count1 = [](int slot, int16_t own, int16_t theirs) {
            if (slot < 0) return;
            GroupTableRow& r = ChampLeagueTable[size_t(slot)];
            if (own > theirs) {
                ++r.won;
                r.points = int16_t(r.points + 3);
            } else if (own == theirs) {
                ++r.drawn;
                ++r.points;
            } else {
                ++r.lost;
            }
            r.goalsFor = int16_t(r.goalsFor + own);
            r.goalsAgainst = int16_t(r.goalsAgainst + theirs);
        };
        count1(hs, hg, ag);
        count1(as, ag, hg);
    }
    // Most points first; equal points keep their slot order.
    for (int pass = 0; pass < kGroupClubs - 1; ++pass)
        for (int i = 0; i + 1 < kGroupClubs - pass; ++i)
            if (ChampLeagueTable[size_t(i)].points < ChampLeagueTable[size_t(i + 1)].points)
                std::swap(ChampLeagueTable[size_t(i)], ChampLeagueTable[size_t(i + 1)]);
    // Must follow the sort, as the display rows take the order of the table. Empty slots get
    // blanks rather than zeros.
    for (int s = 0; s < kGroupClubs; ++s) {
        GroupTableRow& r = ChampLeagueTable[size_t(s)];
        // Derived from the results, so it cannot disagree with them.
        r.played = int16_t(r.won + r.drawn + r.lost);
        const bool empty = r.club < 0;
        g_group.name[size_t(s)] = empty ? int16_t(-1) : ClubNameTextId(r.club);
        g_group.played[size_t(s)] = empty ? kItemI16Blank : r.played;
        g_group.won[size_t(s)] = empty ? kItemI16Blank : r.won;
        g_group.drawn[size_t(s)] = empty ? kItemI16Blank : r.drawn;
        g_group.lost[size_t(s)] = empty ? kItemI16Blank : r.lost;
        g_group.goalsFor[size_t(s)] = empty ? kItemI16Blank : r.goalsFor;
        g_group.goalsAgainst[size_t(s)] = empty ? kItemI16Blank : r.goalsAgainst;
        g_group.points[size_t(s)] = empty ? kItemI16Blank : r.points;
    }
    for (int k = 0; k < kGroupMatches; ++k) {
        const GroupMatch& m = ChampLeagueMatches[size_t(k)];
        // Applies the same limits as the table slots: -1 or 255 is no club and shows no name.
        g_group.home[size_t(k)] = m.home < 0 || m.home >= 255 ? int16_t(-1) : ClubNameTextId(m.home);
        g_group.away[size_t(k)] = m.away < 0 || m.away >= 255 ? int16_t(-1) : ClubNameTextId(m.away);
        g_group.homeGoals[size_t(k)] = m.homeGoals;
        g_group.awayGoals[size_t(k)] = m.awayGoals;
        g_group.separator[size_t(k)] = m.separator;
    }
    g_groupCaption = int16_t(kTextGroupA + ChampLeagueGroup);
    g_champTitle = TBX_GetCupNameTextId(6);
}

// On the first group the click changes nothing but still asks for a redraw.
int16_t ChampLeagueLeft() {
    if (ChampLeagueGroup > 0) --ChampLeagueGroup;
    return kMenuRedraw;
}

// Steps to the next group; from the last it leaves for screen 25 instead, setting
// CupOpensChampLeague beforehand. The last group is found from kGroupClubs, so changing the number
// of clubs in a group moves this limit too.
int16_t ChampLeagueRight() {
    if (ChampLeagueGroup >= kGroupClubs - 1) {
        CupOpensChampLeague = 1;
        return LeaveFor(25);
    }
    ++ChampLeagueGroup;
    return kMenuRedraw;
}

// ---- Injury List ----

void CollectInjuredPlayers() {
    // Builds the squad of the club on show into the shared SquadList, replacing what was there,
    // and keeps the players whose flag is set.
    InjuredPlayers.fill(-1);
    InjuredCount = 0;
    const int16_t count = TBX_BuildSquadList(ClubOnShow);
    // Three limits apply: the returned count, the size of SquadList, and the room left in
    // InjuredPlayers.
    for (int16_t i = 0; i < count && i < int16_t(SquadList.size()) && InjuredCount < kInjuredPlayers; ++i) {
        const int16_t p = SquadList[size_t(i)];
        if (p >= 0 && TBX_GetPlayerInFlag(p) != 0) InjuredPlayers[size_t(InjuredCount++)] = p;
    }
}

// Shows the first kInjuryRows collected players. A row belongs to its player's index, so one who
// is skipped leaves a blank row and the others do not move up.
void BuildInjuryList() {
    InjuryRows.name.fill(-1);
    InjuryRows.injury.fill(-1);
    InjuryRows.weeks.fill(kItemI16Blank);
    InjuryRows.unknownWeeks.fill(-1);
    int filled = 0;
    for (int k = 0; k < kInjuryRows && k < InjuredCount; ++k) {
        const int16_t p = InjuredPlayers[size_t(k)];
        // A player without a patient slot has no injury to show.
        const int16_t slot = TBX_FindPatientSlot(p);
        if (slot < 0) continue;
        const int32_t type = TBX_GetPatientInjuryType(slot);
        // Type 0 is no injury. Testing it before the name is written keeps the whole row blank.
        if (type == 0) continue;
        InjuryRows.name[size_t(k)] = TBX_GetPlayerTextId(p);
        InjuryRows.injury[size_t(k)] = int16_t(kTextInjuryBase + type);
        const int32_t weeks = TBX_GetPatientInjuryTime(slot);
        // From 26 weeks on a text replaces the number: 25 is shown as a figure, 26 is not.
        if (weeks >= 26)
            InjuryRows.unknownWeeks[size_t(k)] = kTextUnknownWeeks;
        else
            InjuryRows.weeks[size_t(k)] = int16_t(weeks);
        ++filled;
    }
    // Depends on the rows actually filled rather than on InjuredCount, since collected players may
    // have been skipped.
    InjuryMessage = filled == 0 ? kTextNoInjuries : int16_t(-1);
}

// The order of the three special items matters: the frame's shaded box would cover the series if
// it came after them.
const MenuItem LeagueHistoryScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(LeagueHistoryInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 320, 36, 10, 0, 1477, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawLeagueHistoryFrame), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawLeagueHistoryPlaces), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawLeagueHistoryAttendances), nullptr},
    {kItemArea, 570, 436, 30, 30, -1, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The two click areas, each 15 wide, meet at x 320, where the arrow icon is placed, so the left
// half steps back and the right half forward.
const MenuItem ChampLeagueScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ChampLeagueInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 36, 10, 0, &g_champTitle, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemIcon, 320, 420, 6, 0, 1561, nullptr},
    {kItemArea, 305, 425, 15, 30, -1, MenuClickHandler(GroupLeft)},
    {kItemArea, 320, 425, 15, 30, -1, MenuClickHandler(GroupRight)},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 240, 65, 7, 0, &g_groupCaption, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 300, 70, 6, 0, 137, nullptr},
    {kItemTextId, 330, 70, 6, 0, 138, nullptr},
    {kItemTextId, 360, 70, 6, 0, 139, nullptr},
    {kItemTextId, 390, 70, 6, 0, 140, nullptr},
    {kItemTextId, 420, 70, 6, 0, 141, nullptr},
    {kItemTextId, 450, 70, 6, 0, 142, nullptr},
    {kItemTextId, 480, 70, 6, 0, 143, nullptr},
    {kItemList, 0, 90, kGroupClubs, 20, kGroupTableRow, nullptr},
    {kItemList, 0, 180, kGroupMatches, 20, kGroupMatchRow, nullptr},
    {kItemArea, 580, 440, 30, 30, 75, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The message shares the list's area and is set just when no row is filled.
const MenuItem InjuryListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(InjuryListInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 25, 80, 5, 0, 594, nullptr},
    {kItemTextId, 300, 80, 5, 0, 1486, nullptr},
    {kItemTextId, 560, 80, 7, 0, 748, nullptr},
    {kItemList, 10, 90, kInjuryRows, 20, kInjuryRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 240, 10, 2, &InjuryMessage, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 108, 440, 140, 36, 809, MenuClickHandler(Go<34>)},
    {kItemButton, 250, 440, 140, 36, 79, MenuClickHandler(Go<17>)},
    {kItemButton, 392, 440, 140, 36, 1490, MenuClickHandler(Go<40>)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
