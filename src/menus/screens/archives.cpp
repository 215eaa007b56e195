// The archives: the club on show's scorers this season and in its history (Hotshots), a trophy's winners
// and runners-up season by season, the last season's champions and awards of a division, and this
// season's transfers of a division's clubs.
#include "menus/screens/archives.h"

#include <algorithm>
#include <cstdio>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "menus/screens/statistics.h"
#include "query/clubhistory.h"
#include "query/dates.h"
#include "query/honours.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

// The first HotshotsScorerCount places hold player numbers, most goals first, and the rest -1; the
// screen shows the first five.
std::array<int16_t, 32> HotshotsScorers{};
int16_t HotshotsScorerCount = 0;
std::array<std::array<int16_t, 2>, kHotshotsPairs> HotshotsHeadings{};
// The slot TBX_GetHonoursWinner is asked about: a cup's own number, or 7 plus the division, so
// division 2 is slot 9. It keeps its value between visits.
int16_t TrophiesSlot = 0;
int16_t TrophiesLeague = 0;
int16_t TrophiesScroll = 0;
int16_t LeagueRecordsDivision = 0;
// Kept between visits, unlike the direction and the team sort, which SeasonTransfersInit resets on
// entry.
int16_t SeasonTransfersDivision = 0;
int16_t SeasonTransfersScroll = 0;
// 1 lists what the division's clubs bought; 0 lists what they sold.
int16_t SeasonTransfersDirection = 0;
int16_t SeasonTransfersTeamSort = 0;
// Positions in the transfer log, not the records themselves, so the rows and the sort read the log
// again through ReadLoggedTransfer. The array is as long as the log, so it has room even if the
// whole log matches.
std::array<int16_t, kTransferLogRecords> SeasonTransferList{};
int16_t SeasonTransferCount = 0;

namespace {

constexpr int16_t kTextSlash = 101, kTextDash = 125, kTextFree = 433;
constexpr int16_t kTextNoConference = 1103;
constexpr int16_t kTextFrom = 595, kTextTo = 596;
constexpr int kRecordDivisions = 5;
constexpr int kHotshotsColumns = 4;
constexpr int kHotshotsBlockRows = 5;
constexpr int kMaxTeamNumbers = 2048;

// Shows the text in a message box without a time limit, then asks for a redraw. The callers return
// it before they change their own state, so a refused click leaves the chosen division as it was.
int16_t Refuse(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kMenuRedraw;
}
// A click handler gets just the hotspot, so the target option is a template argument and each
// option has a function of its own.
template <int16_t Option> int16_t Go(MenuHotspot*) {
    return LeaveFor(Option);
}
// Adding 100 before the second remainder makes negative input wrap: -1 gives 99, while 2000 gives
// 0.
int16_t TwoDigits(int32_t year) {
    return int16_t(((year % 100) + 100) % 100);
}
int16_t ManagerOneDivision() {
    const int16_t club = TBX_FindHumanClub(1);
    // No human club, or a division outside 0 to 4, falls back to division 0, so the result can
    // index the five-entry arrays.
    const int16_t d = club >= 0 ? FindClubDivision(club) : int16_t(-1);
    return d >= 0 && d < kRecordDivisions ? d : int16_t(0);
}

// ---- Hotshots ----

struct HotshotsShown {
    // [block][column][row]
    std::array<std::array<std::array<int16_t, kHotshotsBlockRows>, kHotshotsColumns>, 2> name{}, goals{};
    std::array<std::array<int16_t, 2>, kHotshotsPairs> headings{};
};
HotshotsShown g_hot;

void HotshotsInit() {
    // The lists are built on entry alone; later redraws of the same visit show what g_hot already
    // holds.
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(3);
        BuildHotshots();
    }
}

// ---- Trophies ----

struct TrophyRows {
    // One array per column, not a struct per row: the row's items point at element 0 of each array
    // and the list item gives the number of rows.
    std::array<int16_t, kTrophyRows> first, dash, second, winner, runnerUp;
};
TrophyRows g_trophy{};
int16_t g_trophyTitle = -1;
std::array<int16_t, kCups> g_cupLabels{};
std::array<int16_t, kRecordDivisions> g_leagueLabels{};
// The pop-up lists as the played nation has them, built on entry; the slot of each row.
std::array<PullDownEntry, kCups + 1> g_cupList{};
std::array<PullDownEntry, kRecordDivisions + 1> g_leagueList{};
// Turns a list row into a cup number. The two differ once a cup is left out: without cup 3, a cup
// 4 stands on row 3.
std::array<int16_t, kCups> g_cupRowSlot{};

int16_t PickCupRow(PullDownCall* call) {
    if (call->row < 0 || call->row >= kCups) return kPullStay;
    TrophiesSlot = g_cupRowSlot[size_t(call->row)];
    TrophiesLeague = 0;
    TrophiesScroll = 0;
    return kPullRedraw;
}
int16_t PickLeagueRow(PullDownCall* call) {
    if (call->row < 0 || call->row >= kRecordDivisions) return kPullStay;
    // Divisions are left out at the end of the list alone, so here the row is the division: row 2
    // gives slot 9.
    TrophiesSlot = int16_t(7 + call->row);
    TrophiesLeague = 1;
    TrophiesScroll = 0;
    return kPullRedraw;
}

void BuildTrophyLists() {
    const bool home = TBX_GetNation() == 0;
    size_t n = 0;
    for (int16_t c = 0; c < kCups; ++c) {
        // The second nation has no fourth cup.
        g_cupLabels[size_t(c)] = home || c != 3 ? TBX_GetCupNameTextId(c) : int16_t(-1);
        if (!home && c == 3) continue;
        // n counts the rows written and falls one behind c after the skipped cup, so the list has
        // no gap.
        g_cupRowSlot[n] = c;
        g_cupList[n++] = {kPullTextIdVar,          kPullEnabled, -1,     -1, -1, -1,
                          &g_cupLabels[size_t(c)], PickCupRow,   nullptr};
    }
    g_cupList[n] = kPullDownListEnd;
    n = 0;
    // Four divisions instead of five outside nation 0. The end entry goes right after the last row
    // written, which is why the array has one place more than there are divisions.
    for (int16_t d = 0; d < (home ? kRecordDivisions : kRecordDivisions - 1); ++d) {
        g_leagueLabels[size_t(d)] = TBX_GetDivisionNameTextId(d);
        g_leagueList[n++] = {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &g_leagueLabels[size_t(d)],
                             PickLeagueRow,  nullptr};
    }
    g_leagueList[n] = kPullDownListEnd;
}

// Entry sets the header and the pop-up lists; the rows are rebuilt on every call, because a picked
// trophy or an arrow changes just the slot or the scroll and asks for a redraw.
void TrophiesInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        // The slot is kept for the run, so its flag goes with it.
        TrophiesLeague = TrophiesSlot >= 7 ? 1 : 0;
        BuildTrophyLists();
    }
    BuildTrophies();
}
int16_t TrophiesUp(MenuHotspot*) {
    return TrophiesOlder();
}
int16_t TrophiesDown(MenuHotspot*) {
    return TrophiesNewer();
}

// ---- League Records ----

struct RecordsShown {
    std::array<int16_t, kRecordDivisions> divisionLabels{};
    std::array<uint16_t, kRecordDivisions> selected{};
    int16_t firstYear = 0, secondYear = 0;
    int16_t champions = -1, runnersUp = -1;
    std::array<const char*, 6> surname{}; // manager, player, boot, young, record fee, month
    std::array<int16_t, 6> club{};
    int16_t bootGoals = kItemI16Blank;
    int32_t recordFee = INT32_MIN;
};
RecordsShown g_rec;

// On entry the division goes back to that of human manager 1 and the heading's years are worked
// out. The rest runs on each call, so a division button needs to do no more than set
// LeagueRecordsDivision and ask for a redraw.
void LeagueRecordsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        LeagueRecordsDivision = ManagerOneDivision();
        LeagueRecordsSeason(&g_rec.firstYear, &g_rec.secondYear);
    }
    for (int16_t d = 0; d < kRecordDivisions; ++d)
        g_rec.divisionLabels[size_t(d)] = TBX_GetDivisionShortTextId(d);
    BuildLeagueRecords();
}
template <int16_t Division> int16_t RecordsDivision(MenuHotspot*) {
    return PickRecordsDivision(Division);
}

// The arguments are unused: the boxes stand at fixed places, each row 5 pixels above the text line
// it backs in LeagueRecordsScreen (110 for the text at 115, 350 for 355), so the two must move
// together.
void DrawLeagueRecordBoxes(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    constexpr int16_t rows[] = {110, 140, 170, 200, 230, 260, 290, 350};
    for (int i = 0; i < 8; ++i) {
        DoShadedBox(10, rows[i], 310, 30, i % 2 == 0 ? 50 : 25);
        DoShadedBox(320, rows[i], 300, 30, i % 2 == 0 ? 25 : 50);
    }
}

// ---- Season Transfers ----

struct SeasonRows {
    std::array<int16_t, kSeasonTransferRows> day, slash, month, year, player, side, other, free;
    std::array<int32_t, kSeasonTransferRows> fee;
};
SeasonRows g_season{};
std::array<int16_t, kRecordDivisions> g_seasonDivisionLabels{};
std::array<uint16_t, 2> g_directionColour{}; // bought, sold
std::array<int16_t, 2> g_sideHeads{kTextFrom, kTextTo};
uint16_t g_teamSortColour = 0;

void SeasonTransfersInit() {
    if (IsMenuSetEntry() != 0) {
        SeasonTransfersDirection = 0;
        SeasonTransfersTeamSort = 0;
        g_directionColour = {1, 0};
    }
    SetScreenHeader(2);
    for (int16_t d = 0; d < kRecordDivisions; ++d)
        g_seasonDivisionLabels[size_t(d)] = TBX_GetDivisionShortTextId(d);
    // This must come before the rows: it also pulls SeasonTransfersScroll back into the list, and
    // the loop below counts from that scroll.
    BuildSeasonTransferList();
    const bool bought = SeasonTransfersDirection == 1;
    // The first club column holds the division's own club and the second the other party, so the
    // heads change places with the direction.
    g_sideHeads =
        bought ? std::array<int16_t, 2>{kTextTo, kTextFrom} : std::array<int16_t, 2>{kTextFrom, kTextTo};
    g_teamSortColour = SeasonTransfersTeamSort != 0 ? 1 : 0;
    for (int r = 0; r < kSeasonTransferRows; ++r) {
        const size_t i = size_t(r);
        const int at = SeasonTransfersScroll + r;
        // Rows past the end of the list are blanked in each column, or they would keep what an
        // earlier pass left there.
        if (at >= SeasonTransferCount) {
            g_season.day[i] = g_season.month[i] = g_season.year[i] = kItemI16Blank;
            g_season.slash[i] = g_season.player[i] = g_season.side[i] = g_season.other[i] = g_season.free[i] =
                -1;
            g_season.fee[i] = INT32_MIN;
            continue;
        }
        const LoggedTransfer t = ReadLoggedTransfer(SeasonTransferList[size_t(at)]);
        g_season.day[i] = t.day;
        g_season.slash[i] = kTextSlash;
        // The log counts months from 0, so a stored 7 is shown as 08 in the two-digit format.
        g_season.month[i] = int16_t(t.month + 1);
        g_season.year[i] = TwoDigits(t.year);
        g_season.player[i] = TBX_GetPlayerTextId(t.player);
        g_season.side[i] = LoggedSideTextId(bought ? t.buyer : t.seller);
        g_season.other[i] = LoggedSideTextId(bought ? t.seller : t.buyer);
        // The fee and the free text share x 500 in kSeasonRow, so one of them is blank: a fee of 0
        // shows the text, another fee the amount.
        g_season.fee[i] = t.fee == 0 ? INT32_MIN : t.fee;
        g_season.free[i] = t.fee == 0 ? kTextFree : int16_t(-1);
    }
}

// Both direction buttons lead here and the flag flips whichever was clicked; the list itself is
// rebuilt by the init of the redraw.
int16_t SwitchSeasonDirection(MenuHotspot*) {
    SeasonTransfersDirection = SeasonTransfersDirection == 1 ? int16_t(0) : int16_t(1);
    return kMenuRedraw;
}
// Switching the sort off needs no undo, as the list is rebuilt in log order before a sort.
int16_t SwitchTeamSort(MenuHotspot*) {
    SeasonTransfersTeamSort = SeasonTransfersTeamSort != 0 ? int16_t(0) : int16_t(1);
    return kMenuRedraw;
}
template <int16_t Division> int16_t SeasonDivision(MenuHotspot*) {
    if (Division == 4 && TBX_GetNation() != 0) return Refuse(kTextNoConference);
    SeasonTransfersDivision = Division;
    return kMenuRedraw;
}
int16_t SeasonScrollUp(MenuHotspot*) {
    if (SeasonTransfersScroll > 0) --SeasonTransfersScroll;
    return kMenuRedraw;
}
int16_t SeasonScrollDown(MenuHotspot*) {
    return SeasonTransfersScrollDown();
}

// ---- Items ----

#define HOT(block, column, field) &g_hot.field[block][column][0]
#define HOTCOLUMN(block, column, x)                                                                          \
    {kItemTextIdVar, x, 0, 7, 2, HOT(block, column, name), nullptr}, {                                       \
        kItemI16, x + 10, 0, 5, 2, HOT(block, column, goals), nullptr                                        \
    }
// Comes before the texts in HotshotsScreen, so it lies under them. The screen repeats it 15 times
// in steps of 20 from y 80, which spans 80 to 380 and so both blocks with their headings.
const MenuItem kHotshotsStripe[] = {
    {kItemSpecial, 10, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
// Column 0 is the season in progress and columns 1 to 3 are history entries 0 to 2; the second
// block holds entries 3 to 6.
const MenuItem kHotshotsBlock0[] = {HOTCOLUMN(0, 0, 130),
                                    HOTCOLUMN(0, 1, 260),
                                    HOTCOLUMN(0, 2, 390),
                                    HOTCOLUMN(0, 3, 520),
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kHotshotsBlock1[] = {HOTCOLUMN(1, 0, 130),
                                    HOTCOLUMN(1, 1, 260),
                                    HOTCOLUMN(1, 2, 390),
                                    HOTCOLUMN(1, 3, 520),
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
#undef HOTCOLUMN
#undef HOT
// Only the season in progress is headed by its four figures; every other year by two (00, not 0).
#define HEADING(pair, x, y)                                                                                  \
    {kItemNumberFormat, 0, 0, 0, 0, (pair) == 0 ? 0 : 4, nullptr},                                           \
        {kItemI16, x, y, 7, 0, &g_hot.headings[pair][0], nullptr},                                           \
        {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr}, {                                                       \
        kItemI16, x + 20, y, 5, 0, &g_hot.headings[pair][1], nullptr                                         \
    }

#define TROPHY(field) &g_trophy.field[0]
// The number format stays in force until the next such item, so it goes to 4 for the second year
// alone, where 2000 has to read 00, and then back to 0.
const MenuItem kTrophyRow[] = {
    {kItemSpecial, 20, 0, 600, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 30, 0, 5, 2, TROPHY(first), nullptr},
    {kItemTextIdVar, 80, 0, 5, 2, TROPHY(dash), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr},
    {kItemI16, 90, 0, 5, 2, TROPHY(second), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 160, 0, 5, 2, TROPHY(winner), nullptr},
    {kItemTextIdVar, 400, 0, 5, 2, TROPHY(runnerUp), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef TROPHY

// The colour item comes first because it acts on the items after it; a screen that uses these
// buttons sets the colour back to 0 further down. d is a template argument too, so it has to be a
// constant.
#define RECORDSBUTTON(d, x, y, labels, selected, handler)                                                    \
    {kItemTextColourVar, 0, 0, 0, 0, &selected[d], nullptr}, {                                               \
        kItemButtonVar, x, y, 100, 30, &labels[d], MenuClickHandler(handler<d>)                              \
    }

#define SEASON(field) &g_season.field[0]
// Day, month and year take the two-digit format and the fee the money format; the row ends on
// format 0, so nothing after it inherits the money form.
const MenuItem kSeasonRow[] = {
    // The date's five narrow columns take the small font.
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr},
    {kItemI16, 15, 0, 5, 2, SEASON(day), nullptr},
    {kItemTextIdVar, 35, 0, 5, 2, SEASON(slash), nullptr},
    {kItemI16, 40, 0, 5, 2, SEASON(month), nullptr},
    {kItemTextIdVar, 55, 0, 5, 2, SEASON(slash), nullptr},
    {kItemI16, 60, 0, 5, 2, SEASON(year), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 80, 0, 5, 2, SEASON(player), nullptr},
    {kItemTextIdVar, 220, 0, 5, 2, SEASON(side), nullptr},
    {kItemTextIdVar, 350, 0, 5, 2, SEASON(other), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 500, 0, 5, 4, SEASON(fee), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 500, 0, 5, 2, SEASON(free), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef SEASON

} // namespace

// ---- Hotshots ----

void BuildHotshots() {
    // Everything is blanked first, since the function leaves early without a club or before season
    // 2 and otherwise fills just the places it has data for.
    HotshotsScorers.fill(-1);
    HotshotsScorerCount = 0;
    for (auto& block : g_hot.name)
        for (auto& column : block) column.fill(-1);
    for (auto& block : g_hot.goals)
        for (auto& column : block) column.fill(kItemI16Blank);
    const int16_t season = TBX_GetSeasonNumber();
    const bool club = ClubOnShow >= 0 && ClubOnShow < kClubNumbers;
    if (club) {
        // TBX_BuildSquadList fills SquadList, so it has to run before the loop. Players of
        // position type 0 and those without a goal are passed over.
        TBX_BuildSquadList(ClubOnShow);
        for (int16_t p : SquadList)
            if (p >= 0 && TBX_GetPositionType(p) != 0 && TBX_GetPlayerGoals(p) > 0)
                HotshotsScorers[size_t(HotshotsScorerCount++)] = p;
        // Most goals first; a bubble sort keeps equal players in squad order.
        for (int pass = 0; pass + 1 < HotshotsScorerCount; ++pass)
            for (int i = 0; i + 1 < HotshotsScorerCount - pass; ++i)
                if (TBX_GetPlayerGoals(HotshotsScorers[size_t(i)]) <
                    TBX_GetPlayerGoals(HotshotsScorers[size_t(i + 1)]))
                    std::swap(HotshotsScorers[size_t(i)], HotshotsScorers[size_t(i + 1)]);
    }
    // Pair 0 the season in progress, each later one a season further back.
    int16_t first = int16_t(1998 + season % 100), second = TwoDigits(1997 + season);
    // For season 3 the pairs run 2001 and 0, 0 and 99, 99 and 98: each takes the second year of
    // the one before as its first, and the second counts down past 0 to 99.
    for (int k = 0; k < kHotshotsPairs; ++k) {
        if (k > 0) {
            first = second;
            second = second == 0 ? int16_t(99) : int16_t(second - 1);
        }
        // The older headings appear from season 2 on, the same bound that the history below uses.
        const bool shown = k == 0 ? season > 0 : season >= 2;
        HotshotsHeadings[size_t(k)] = shown ? std::array<int16_t, 2>{first, second}
                                            : std::array<int16_t, 2>{kItemI16Blank, kItemI16Blank};
    }
    g_hot.headings = HotshotsHeadings;
    for (int r = 0; r < kHotshotsBlockRows && r < HotshotsScorerCount; ++r) {
        const int16_t p = HotshotsScorers[size_t(r)];
        g_hot.name[0][0][size_t(r)] = TBX_GetPlayerTextId(p);
        g_hot.goals[0][0][size_t(r)] = int16_t(TBX_GetPlayerGoals(p));
    }
    if (!club || season < 2) return;
    // The history seasons 0 .. 2 after the season's own column, then 3 .. 6.
    for (int16_t entry = 0; entry <= 6; ++entry) {
        // Entry 2 lands in block 0, column 3; entry 3 starts block 1 at column 0 and entry 6 fills
        // its column 3.
        const int block = entry < 3 ? 0 : 1, column = entry < 3 ? entry + 1 : entry - 3;
        for (int16_t r = 0; r < kHotshotsBlockRows; ++r) {
            const int16_t p = TBX_GetClubHistoryScorer(ClubOnShow, entry, r);
            const int16_t goals = TBX_GetClubHistoryScorerGoals(ClubOnShow, entry, r);
            // A season's end records only scorers; a row without goals (a season before the game, all
            // zero, named player 0) is nobody.
            if (p < 0 || p >= PlayerTotal || goals <= 0) continue;
            g_hot.name[size_t(block)][size_t(column)][size_t(r)] = TBX_GetPlayerTextId(p);
            g_hot.goals[size_t(block)][size_t(column)][size_t(r)] = goals;
        }
    }
}

// ---- Trophies ----

void BuildTrophies() {
    const int16_t season = TBX_GetSeasonNumber();
    g_trophyTitle = TrophiesLeague != 0 ? TBX_GetDivisionNameTextId(int16_t(TrophiesSlot - 7))
                                        : TBX_GetCupNameTextId(TrophiesSlot);
    for (int r = 0; r < kTrophyRows; ++r) {
        const size_t i = size_t(r);
        g_trophy.first[i] = g_trophy.second[i] = kItemI16Blank;
        g_trophy.dash[i] = g_trophy.winner[i] = g_trophy.runnerUp[i] = -1;
        // Seasons back from the newest: with scroll 0, row 1 gets 0 and row 2 gets 1; with scroll
        // 3, row 1 gets 3.
        const int s = TrophiesScroll + r - 1;
        // Row 0 lies under the heads.
        if (r == 0 || s >= kTrophySeasons) continue;
        int16_t runnerUp = -1;
        const int16_t winner = TBX_GetHonoursWinner(int16_t(s), TrophiesSlot, &runnerUp);
        // A season without a winner stays blank as a whole; a missing runner-up, further down,
        // blanks its own column alone.
        if (winner < 0 || winner >= 255) continue;
        // In season 2 with s = 1 this gives 1999, and the second year becomes 2000 % 100 = 0,
        // shown as 00.
        g_trophy.first[i] = int16_t(1998 + season - s);
        g_trophy.dash[i] = kTextDash;
        g_trophy.second[i] = TwoDigits(1999 + season - s);
        g_trophy.winner[i] = ClubNameTextId(winner);
        g_trophy.runnerUp[i] = runnerUp >= 0 && runnerUp < 255 ? ClubNameTextId(runnerUp) : int16_t(-1);
    }
}

// The last row shows season TrophiesScroll + kTrophyRows - 2, so the next to appear is one more.
// Past kTrophySeasons, or at a season without a winner, the scroll stays and the redraw shows the
// same rows.
int16_t TrophiesOlder() {
    // On while the season that would come into view has a winner.
    const int next = TrophiesScroll + kTrophyRows - 1;
    int16_t runnerUp = -1;
    if (next < kTrophySeasons) {
        const int16_t winner = TBX_GetHonoursWinner(int16_t(next), TrophiesSlot, &runnerUp);
        if (winner >= 0 && winner < 255) ++TrophiesScroll;
    }
    return kMenuRedraw;
}

int16_t TrophiesNewer() {
    if (TrophiesScroll > 0) --TrophiesScroll;
    return kMenuRedraw;
}

// ---- League Records ----

void LeagueRecordsSeason(int16_t* first, int16_t* second) {
    // Month 3 of 1999 gives 1997 and 98. Month 7 of 1999 gives 1998 and 2000 % 100 - 1 = -1, which
    // TwoDigits turns into 99.
    const int16_t year = TBX_GetYear();
    if (TBX_GetMonth() <= 5) {
        *first = int16_t(year - 2);
        *second = TwoDigits(year % 100 - 1);
    } else {
        *first = int16_t(year - 1);
        *second = TwoDigits((year + 1) % 100 - 1);
    }
}

void BuildLeagueRecords() {
    const int16_t d = LeagueRecordsDivision;
    g_rec.selected.fill(0);
    g_rec.selected[size_t(d)] = 1;
    int16_t runnerUp = -1;
    // Season 1 is one back from the newest, and a division's slot is 7 above its number, as on the
    // trophies screen.
    const int16_t champions = TBX_GetHonoursWinner(1, int16_t(d + 7), &runnerUp);
    g_rec.champions = champions >= 0 && champions < 255 ? ClubNameTextId(champions) : int16_t(-1);
    g_rec.runnersUp = runnerUp >= 0 && runnerUp < 255 ? ClubNameTextId(runnerUp) : int16_t(-1);
    // Fills one row of the table. A missing person or a club outside 0 to 254 blanks name and club
    // together, and the answer tells the caller whether there was a winner.
    auto award = [](size_t row, int16_t surname, int16_t club) {
        const bool none = surname < 0 || club < 0 || club >= 255;
        g_rec.surname[row] = none ? "" : TBX_GetSurnameString(surname);
        g_rec.club[row] = none ? int16_t(-1) : ClubNameTextId(club);
        return !none;
    };
    // Each query fills the club before its row reads it: an argument list would read it first.
    int16_t club = -1, goals = 0;
    int16_t person = TBX_GetManagerOfTheYear(1, d, &club);
    award(0, person, club);
    person = TBX_GetPlayerOfTheYear(1, d, &club);
    award(1, person, club);
    person = TBX_GetGoldenBootWinner(1, d, &club, &goals);
    // The goals count for a valid winner alone; otherwise the cell is blank instead of showing a
    // number without a name.
    g_rec.bootGoals = award(2, person, club) ? goals : kItemI16Blank;
    person = TBX_GetYoungPlayerOfTheYear(1, d, &club);
    award(3, person, club);
    int16_t buyer = -1, seller = -1;
    person = -1;
    const int32_t fee = TBX_GetLeagueRecordTransfer(&person, &buyer, &seller);
    // A negative fee means none. Others are scaled by 100 before display: 25,000 becomes
    // 2,500,000, which the money format writes as 2.5 with the millions text.
    g_rec.recordFee = fee == INT32_MIN || fee < 0 ? INT32_MIN : int32_t(int64_t(fee) * 100);
    g_rec.surname[4] = person >= 0 ? TBX_GetSurnameString(person) : "";
    g_rec.club[4] = buyer;
    person = TBX_GetManagerOfTheMonth(d, &club);
    award(5, person, club);
}

int16_t PickRecordsDivision(int16_t division) {
    if (division == 4 && TBX_GetNation() != 0) return Refuse(kTextNoConference);
    LeagueRecordsDivision = division;
    return kMenuRedraw;
}

// ---- Season Transfers ----

void BuildSeasonTransferList() {
    // The team numbers of the selected division's clubs of the played nation.
    static std::array<bool, kMaxTeamNumbers> inDivision;
    // The table is static and still holds the last call's clubs. With it the test per log record
    // is one lookup instead of a search through the clubs.
    inDivision.fill(false);
    const int32_t nation = TBX_GetNation();
    for (int16_t c = 0; c < kClubNumbers; ++c) {
        if (GetClubSlot(c) < 0 || TBX_GetClubNation(c) != nation ||
            TBX_GetClubDivision(c) != SeasonTransfersDivision)
            continue;
        // The log names its sides by team number, not club number, hence the translation.
        const int16_t team = TBX_GetClubTeamNumber(c);
        if (team >= 0 && team < kMaxTeamNumbers) inDivision[size_t(team)] = true;
    }
    const int16_t season = TBX_GetSeasonNumber();
    const bool bought = SeasonTransfersDirection == 1;
    SeasonTransferCount = 0;
    for (int16_t i = 0; i < kTransferLogRecords; ++i) {
        const LoggedTransfer t = ReadLoggedTransfer(i);
        const int16_t side = bought ? t.buyer : t.seller;
        // The range tests stand before the lookup, which they keep within the table. Just the side
        // on show is tested, so a deal between two clubs of the division turns up among the bought
        // and among the sold.
        if (t.player < 0 || side < 0 || side >= kMaxTeamNumbers || side == 255 || !inDivision[size_t(side)])
            continue;
        if (TBX_GetSeasonOfDate(t.year, t.month) != season) continue;
        SeasonTransferList[size_t(SeasonTransferCount++)] = i;
    }
    if (SeasonTransferCount > 0)
        g_directionColour = bought ? std::array<uint16_t, 2>{1, 0} : std::array<uint16_t, 2>{0, 1};
    if (SeasonTransfersTeamSort != 0) {
        auto teamOf = [bought](int16_t index) {
            const LoggedTransfer t = ReadLoggedTransfer(index);
            return bought ? t.buyer : t.seller;
        };
        // Bubble sort by team number. It swaps only when the left one is greater, so deals of one
        // club keep their log order, and a pass without a swap ends it early.
        for (int pass = 0; pass + 1 < SeasonTransferCount; ++pass) {
            bool swapped = false;
            for (int k = 0; k + 1 < SeasonTransferCount - pass; ++k)
                if (teamOf(SeasonTransferList[size_t(k)]) > teamOf(SeasonTransferList[size_t(k + 1)])) {
                    std::swap(SeasonTransferList[size_t(k)], SeasonTransferList[size_t(k + 1)]);
                    swapped = true;
                }
            if (!swapped) break;
        }
    }
    // A shorter list (another division or direction) starts within itself.
    const int16_t last = std::max<int16_t>(0, int16_t(SeasonTransferCount - kSeasonTransferRows));
    // With 3 records more than rows the furthest scroll is 3; with fewer records than rows it is
    // 0.
    if (SeasonTransfersScroll > last) SeasonTransfersScroll = last;
}

int16_t SeasonTransfersScrollDown() {
    if (SeasonTransfersScroll + 1 <= SeasonTransferCount - kSeasonTransferRows) ++SeasonTransfersScroll;
    return kMenuRedraw;
}

// ---- Screens ----

const MenuItem HotshotsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(HotshotsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 1210, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 80, 15, 20, kHotshotsStripe, nullptr},
    HEADING(0, 130, 80),
    HEADING(1, 260, 80),
    HEADING(2, 390, 80),
    HEADING(3, 520, 80),
    HEADING(4, 130, 220),
    HEADING(5, 260, 220),
    HEADING(6, 390, 220),
    HEADING(7, 520, 220),
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 100, kHotshotsBlockRows, 20, kHotshotsBlock0, nullptr},
    {kItemList, 0, 240, kHotshotsBlockRows, 20, kHotshotsBlock1, nullptr},
    {kItemArea, 570, 436, 30, 30, -1, MenuClickHandler(Go<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
#undef HEADING

// The init item stands first because it fills the title, rows and lists that later items point at.
// Each pop-up item follows directly on the button that opens it, and row 0 of the list is left
// empty under the heads at y 78.
const MenuItem TrophiesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TrophiesInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 36, 10, 0, &g_trophyTitle, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 80, kTrophyRows, 20, kTrophyRow, nullptr},
    {kItemTextId, 160, 78, 5, 0, 1466, nullptr},
    {kItemTextId, 400, 78, 5, 0, 1467, nullptr},
    {kItemSpecial, 24, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemArea, 30, 430, 30, 20, -1, MenuClickHandler(TrophiesUp)},
    {kItemArea, 30, 455, 30, 20, -1, MenuClickHandler(TrophiesDown)},
    {kItemButton, 382, 440, 180, 30, 1469, MenuClickHandler(Go<60>)},
    {kItemButton, 78, 440, 160, 30, 868, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, g_leagueList.data(), nullptr},
    {kItemButton, 240, 440, 160, 30, 867, MenuClickHandler(OpensPopUp)},
    {kItemPopUp, 0, 0, 0, 0, g_cupList.data(), nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Go<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The boxes are drawn ahead of the texts that lie on them. The number format switches to 4 for the
// second year and to 1 for the record fee, and each time goes back to 0 for what follows.
const MenuItem LeagueRecordsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(LeagueRecordsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 1469, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 310, 80, 7, 0, 554, nullptr},
    {kItemI16, 330, 80, 5, 0, &g_rec.firstYear, nullptr},
    {kItemTextId, 380, 80, 5, 0, kTextDash, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 4, nullptr},
    {kItemI16, 390, 80, 5, 0, &g_rec.secondYear, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawLeagueRecordBoxes), nullptr},
    {kItemTextId, 310, 115, 7, 0, 1470, nullptr},
    {kItemTextId, 310, 145, 7, 0, 1467, nullptr},
    {kItemTextId, 310, 175, 7, 0, 1471, nullptr},
    {kItemTextId, 310, 205, 7, 0, 1472, nullptr},
    {kItemTextId, 310, 235, 7, 0, 1473, nullptr},
    {kItemTextId, 310, 265, 7, 0, 1474, nullptr},
    {kItemTextId, 310, 295, 7, 0, 556, nullptr},
    {kItemTextId, 310, 355, 7, 0, 1475, nullptr},
    {kItemTextIdVar, 330, 115, 5, 0, &g_rec.champions, nullptr},
    {kItemTextIdVar, 330, 145, 5, 0, &g_rec.runnersUp, nullptr},
    {kItemStringVar, 330, 175, 5, 0, &g_rec.surname[0], nullptr},
    {kItemTextIdVar, 430, 175, 5, 0, &g_rec.club[0], nullptr},
    {kItemStringVar, 330, 205, 5, 0, &g_rec.surname[1], nullptr},
    {kItemTextIdVar, 430, 205, 5, 0, &g_rec.club[1], nullptr},
    {kItemStringVar, 330, 235, 5, 0, &g_rec.surname[2], nullptr},
    {kItemTextIdVar, 430, 235, 5, 0, &g_rec.club[2], nullptr},
    {kItemI16, 590, 235, 5, 0, &g_rec.bootGoals, nullptr},
    {kItemStringVar, 330, 265, 5, 0, &g_rec.surname[3], nullptr},
    {kItemTextIdVar, 430, 265, 5, 0, &g_rec.club[3], nullptr},
    {kItemStringVar, 330, 295, 5, 0, &g_rec.surname[4], nullptr},
    {kItemTextIdVar, 430, 295, 5, 0, &g_rec.club[4], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 612, 295, 7, 0, &g_rec.recordFee, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemStringVar, 330, 355, 5, 0, &g_rec.surname[5], nullptr},
    {kItemTextIdVar, 430, 355, 5, 0, &g_rec.club[5], nullptr},
    {kItemButton, 70, 440, 160, 30, 1465, MenuClickHandler(Go<59>)},
    {kItemButton, 230, 440, 160, 30, 1469, MenuClickHandler(Go<60>)},
    {kItemButton, 390, 440, 160, 30, 1478, MenuClickHandler(Go<61>)},
    RECORDSBUTTON(0, 60, 400, g_rec.divisionLabels, g_rec.selected, RecordsDivision),
    RECORDSBUTTON(1, 160, 400, g_rec.divisionLabels, g_rec.selected, RecordsDivision),
    RECORDSBUTTON(2, 260, 400, g_rec.divisionLabels, g_rec.selected, RecordsDivision),
    RECORDSBUTTON(3, 360, 400, g_rec.divisionLabels, g_rec.selected, RecordsDivision),
    RECORDSBUTTON(4, 460, 400, g_rec.divisionLabels, g_rec.selected, RecordsDivision),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Go<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// The division buttons of Season Transfers show the chosen one in the highlight colour too.
std::array<uint16_t, kRecordDivisions> g_seasonSelected{};
// Called after SeasonTransfersInit by the screen's init, so the lit button follows a change of
// division. SeasonTransfersDivision must lie in 0 to 4, as it is used as an index.
void SeasonTransfersSelected() {
    g_seasonSelected.fill(0);
    g_seasonSelected[size_t(SeasonTransfersDivision)] = 1;
}
void SeasonTransfersScreenInit() {
    SeasonTransfersInit();
    SeasonTransfersSelected();
}

// Each switch button has its own colour item in front, fed by the flags that the init and the list
// build set; the plain colour item after them stops the last highlight from reaching the items
// that follow.
const MenuItem SeasonTransfersScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SeasonTransfersScreenInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, 10, 0, 795, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 15, 80, 5, 0, 593, nullptr},
    {kItemTextId, 80, 80, 5, 0, 594, nullptr},
    {kItemTextIdVar, 220, 80, 5, 0, &g_sideHeads[0], nullptr},
    {kItemTextIdVar, 350, 80, 5, 0, &g_sideHeads[1], nullptr},
    {kItemTextId, 500, 80, 5, 0, 241, nullptr},
    {kItemList, 0, 100, kSeasonTransferRows, 20, kSeasonRow, nullptr},
    {kItemButton, 70, 400, 160, 30, 1465, MenuClickHandler(Go<59>)},
    {kItemButton, 230, 400, 160, 30, 1469, MenuClickHandler(Go<60>)},
    {kItemButton, 390, 400, 160, 30, 1478, MenuClickHandler(Go<61>)},
    RECORDSBUTTON(0, 60, 440, g_seasonDivisionLabels, g_seasonSelected, SeasonDivision),
    RECORDSBUTTON(1, 160, 440, g_seasonDivisionLabels, g_seasonSelected, SeasonDivision),
    RECORDSBUTTON(2, 260, 440, g_seasonDivisionLabels, g_seasonSelected, SeasonDivision),
    RECORDSBUTTON(3, 360, 440, g_seasonDivisionLabels, g_seasonSelected, SeasonDivision),
    RECORDSBUTTON(4, 460, 440, g_seasonDivisionLabels, g_seasonSelected, SeasonDivision),
    {kItemTextColourVar, 0, 0, 0, 0, &g_directionColour[0], nullptr},
    {kItemButton, 70, 360, 160, 30, 597, MenuClickHandler(SwitchSeasonDirection)},
    {kItemTextColourVar, 0, 0, 0, 0, &g_directionColour[1], nullptr},
    {kItemButton, 230, 360, 160, 30, 598, MenuClickHandler(SwitchSeasonDirection)},
    {kItemTextColourVar, 0, 0, 0, 0, &g_teamSortColour, nullptr},
    {kItemButton, 390, 360, 160, 30, 1479, MenuClickHandler(SwitchTeamSort)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 6, 430, 36, 46, MenuSpecialFunction(DrawStripArrows), nullptr},
    {kItemArea, 10, 436, 30, 15, -1, MenuClickHandler(SeasonScrollUp)},
    {kItemArea, 10, 456, 30, 15, -1, MenuClickHandler(SeasonScrollDown)},
    {kItemArea, 570, 436, 30, 30, -1, MenuClickHandler(Go<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
#undef RECORDSBUTTON

// Finds the screen for an option number; null tells the caller that the option isn't one of these.
// The buttons here use the same numbers through Go: 59 trophies, 60 league records, 61 season
// transfers. Option 74 also depends on the played nation, with a separate table outside nation 0.
const MenuItem* ArchiveScreenSet(int16_t option) {
    switch (option) {
        case 39: return ClubRecordsScreen;
        case 41: return TablesScreen;
        case 43: return GoalStatsScreen;
        case 44: return AttendanceStatsScreen;
        case 46: return MiscStatsScreen;
        case 49: return LeagueHotshotsScreen;
        case 51: return ClubTransfersScreen;
        case 52: return HotshotsScreen;
        case 59: return TrophiesScreen;
        case 60: return LeagueRecordsScreen;
        case 61: return SeasonTransfersScreen;
        case 74: return TBX_GetNation() == 0 ? AwardTeamsScreen : AwardTeamsFourDivisions;
        default: return nullptr;
    }
}
