/*
 * Shows a club's squad in two halves of sixteen rows, with one chosen figure for each player.
 * SquadInit builds SquadList on entry; on each pass it sorts SquadOrder, which holds indices into
 * that list, and fills SquadRows, which the item tables read by address. A clicked row therefore
 * becomes a player through PlayerAt, in the order last drawn. The footer list changes SquadColumn,
 * SquadTypeOn and SquadSortOn and asks for a redraw, which applies them. Badge clicks swap two
 * shirt numbers in two steps.
 */
#include "menus/screens/squad.h"

#include <cstdio>
#include <cstdlib>

#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "platform/debug.h"
#include "query/dates.h"
#include "query/records.h"
#include "query/squadcount.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "season/squadlist.h"

// The kind of figure shown, kept from one visit to the next. It must not be kColumnShirt, on which
// DisplaySort aborts.
int16_t SquadColumn = kColumnPrice;
// When set, players are grouped by position type before the sort value counts. Unlike SquadSortOn
// it is not reset on entry.
uint32_t SquadTypeOn = 0;
// When set, the rows are sorted by the shown column; otherwise by shirt number, whatever column is
// shown.
uint16_t SquadSortOn = 0;
// Row r shows SquadList[SquadOrder[r]]. Entries from QuerySquadCount on belong to no row.
std::array<int16_t, kSquadRows> SquadOrder{};
// The player, not the row, whose badge was clicked first; -1 while no swap is under way.
int16_t ShirtSwapPick = -1;
// 1 is the row picked for a swap, 4 a player with the in flag, a suspension or international duty,
// 7 a player on loan from another club.
std::array<uint16_t, kSquadRows> SquadRowColour{};
SquadRowDisplay SquadRows{};
int16_t SquadHeading = 241;

namespace {

constexpr int16_t kBlank16 = -32768;
constexpr int32_t kBlank32 = INT32_MIN;
constexpr int16_t kNoIcon = 2;

enum : int16_t {
    kTextManager = 30,
    kTextL = 36,
    kTextR = 37,
    kTextLR = 38,
    kTextLN = 39,
    kTextTX = 40,
    kTextWagePerWeek = 59,
    kTextAge = 61,
    kTextAppearances = 62,
    kTextContract = 63,
    kTextGoals = 64,
    kTextDash = 125,
    kTextDisPoints = 198,
    kTextWage = 240,
    kTextPrice = 241,
    kTextPerformance = 243,
    kTextMorale = 244,
    kTextFitness = 245,
    kTextFatigue = 246,
    kTextDisPointsHeading = 247,
    kTextSortEntry = 293,
    kTextTypeOnEntry = 439,
    kTextSquad = 453,
    kTextSquadStats = 497,
    kTextCT = 718,
    kTextDataLabel = 747,
    kTextOnLoan = 1130,
    kTextRQ = 1171,
    kTextHoliday = 1175,
};

// The heading of each kind; kind 5 is never shown.
constexpr std::array<int16_t, 12> kHeadings = {
    kTextAppearances, kTextGoals,   kTextContract,         kTextWage,
    kTextPrice,       -1,           kTextPerformance,      kTextMorale,
    kTextFitness,     kTextFatigue, kTextDisPointsHeading, kTextAge};

char g_footer[32] = {};
const char* g_footerText = g_footer;
int16_t g_clubName = -1;
int16_t g_managerName = -1;
const MenuItem* g_header = StandardHeader;

// Does not check the row: callers first make sure it is below QuerySquadCount.
int16_t PlayerAt(int row) {
    return SquadList[static_cast<size_t>(SquadOrder[static_cast<size_t>(row)])];
}

// ---- Sorting ----

int32_t SortValue(int16_t kind, int16_t p) {
    // CompareOrderEntries puts larger values first, so kinds wanted in rising order are returned
    // negated.
    switch (kind) {
        case kColumnAppearances: return TBX_GetPlayerApps(p);
        // Players of type 0 show no goals, and -1 puts them after those who have scored 0.
        case kColumnGoals: return SquadPositionType(p) == 0 ? -1 : TBX_GetPlayerGoals(p);
        case kColumnContract: return -TBX_GetPlayerContract(p); // fewer months first
        case kColumnWage: return TBX_GetPlayerWage(p);
        case kColumnPrice: return TBX_GetPlayerValue(p);
        case kColumnShirt: {
            const int32_t shirt = TBX_GetPlayerShirt(p);
            // A player without a number, or on loan here, counts as 100: shirt 1 gives -1 and
            // comes first, these give -100 and come last.
            return -(shirt == 0 || OnLoanHereFromElsewhere(p, ClubOnShow) ? 100 : shirt);
        }
        case kColumnPerformance: return TBX_GetPlayerPerf(p);
        case kColumnMorale: return TBX_GetPlayerMoralePercent(p);
        case kColumnFitness: return TBX_GetPlayerFitnessPercent(p);
        case kColumnFatigue: return TBX_GetPlayerFatiguePercent(p);
        case kColumnDiscipline: return TBX_GetPlayerDisciplinePoints(p);
        case kColumnAge: return TBX_GetPlayerAge(p);
        default: Abort("menus\\m_mn7", __LINE__, "DisplaySort() SortByType Invaild Value");
    }
}

// qsort hands no context to its comparison, so SortSquadOrder leaves the kind and the grouping
// here.
int16_t g_sortKind = kColumnShirt;
bool g_sortTypeOn = false;

// The entries are places in SquadList and have to be looked up before anything is compared. Types
// rise, 0 before 3, and values fall. Equal players return 0, and qsort promises no order among
// them.
int CompareOrderEntries(const void* pa, const void* pb) {
    const int16_t a = SquadList[static_cast<size_t>(*static_cast<const int16_t*>(pa))];
    const int16_t b = SquadList[static_cast<size_t>(*static_cast<const int16_t*>(pb))];
    if (g_sortTypeOn) {
        const int16_t ta = SquadPositionType(a), tb = SquadPositionType(b);
        if (ta != tb) return ta < tb ? -1 : 1;
    }
    const int32_t va = SortValue(g_sortKind, a), vb = SortValue(g_sortKind, b);
    return va > vb ? -1 : (va < vb ? 1 : 0);
}

// ---- Drawing ----

void Band(int16_t x, int16_t y, int16_t w, int16_t h, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(x, y, w, h, 50);
}

// ---- Handlers ----

int16_t Leave(int16_t option) {
    MenuOption = option;
    return kMenuLeave;
}

// The first click stores the player and colours his row; the second exchanges the two numbers, so
// 4 and 9 become 9 and 4, and clears the pick. A second click on the same player writes his own
// number back, which cancels the swap.
int16_t SwapBadge(int row) {
    if (TBX_GetClubControl(ClubOnShow) < 1) return kMenuRedraw;
    if (row >= QuerySquadCount) return kMenuStaySkip;
    const int16_t p = PlayerAt(row);
    // Loan players are turned away before the pick is looked at, so a pick already made stays
    // open.
    if (OnLoanHereFromElsewhere(p, ClubOnShow)) {
        DoMessageBox(GetText(kTextOnLoan), 0);
        return kMenuRedraw;
    }
    if (ShirtSwapPick < 0) {
        ShirtSwapPick = p;
        SquadRowColour[static_cast<size_t>(row)] = 1;
        return kMenuRedraw;
    }
    // Both numbers are read before either is written, or the second write would give back the
    // number just set.
    const int32_t picked = TBX_GetPlayerShirt(ShirtSwapPick);
    const int32_t other = TBX_GetPlayerShirt(p);
    TBX_SetPlayerShirt(ShirtSwapPick, other);
    TBX_SetPlayerShirt(p, picked);
    ShirtSwapPick = -1;
    // This wipes the other colours as well; the redraw lets SquadInit set 4 and 7 again.
    SquadRowColour.fill(0);
    return kMenuRedraw;
}
int16_t BadgeLeft(MenuHotspot* h) {
    return SwapBadge(h->row);
}
// Both halves belong to the same list row, so the right one also reports 0 to 15, and adding 16
// gives squad rows 16 to 31.
int16_t BadgeRight(MenuHotspot* h) {
    return SwapBadge(h->row + 16);
}

int16_t OpenPlayer(int row) {
    // A click below the last player ends here, before PlayerAt reads an order entry that belongs
    // to no row.
    if (row >= QuerySquadCount) return kMenuStaySkip;
    PlayerOnShow = PlayerAt(row);
    PlayerDataReturn = 2;
    return Leave(4);
}
int16_t NameLeft(MenuHotspot* h) {
    return OpenPlayer(h->row);
}
int16_t NameRight(MenuHotspot* h) {
    return OpenPlayer(h->row + 16);
}

int16_t SquadStats(MenuHotspot*) {
    return Leave(30);
}

int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}

int16_t Exit(MenuHotspot*) {
    // Mode 1 sends the manager to option 58 in place of 3. It is cleared on use, or later exits
    // would go there too.
    if (ContractTermsMode == 1) {
        ContractTermsMode = 0;
        return Leave(58);
    }
    return Leave(3);
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- The footer's list ----

int16_t ToggleTypeOn(PullDownCall*) {
    SquadTypeOn = SquadTypeOn ? 0 : 1;
    return kPullRedraw;
}
int16_t ToggleSort(PullDownCall*) {
    SquadSortOn = SquadSortOn ? 0 : 1;
    return kPullRedraw;
}
// True from the season's end day up to and including day 366; higher day numbers do not count.
bool PlayersOnHoliday() {
    const int16_t day = TBX_GetDayNo();
    return day >= TBX_GetSeasonEndDay() && day <= 366;
}
template <int16_t Kind> int16_t ChooseColumn(PullDownCall*) {
    // During the holiday these three kinds are refused with a message and SquadColumn keeps its
    // old value, so the figures and the tick stay as they were.
    if ((Kind == kColumnMorale || Kind == kColumnFitness || Kind == kColumnFatigue) && PlayersOnHoliday()) {
        DoMessageBox(GetText(kTextHoliday), 0);
        return kPullRedraw;
    }
    SquadColumn = Kind;
    return kPullRedraw;
}

// Declared ahead because the list names this function and the function walks the list.
void OpenFooterList(PullDownOpenCall*);
constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler, PullDownOpenCallback open = nullptr) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, open};
}
// Not const, because Tick writes to the flags. Rows 0 and 1 are switches and the columns start at
// row 2 in the order of kListColumns, so a column added or moved here has to be changed there too.
PullDownEntry g_footerList[] = {
    Entry(kTextTypeOnEntry, ToggleTypeOn, OpenFooterList),
    Entry(kTextSortEntry, ToggleSort),
    Entry(kTextAppearances, ChooseColumn<kColumnAppearances>),
    Entry(kTextGoals, ChooseColumn<kColumnGoals>),
    Entry(kTextContract, ChooseColumn<kColumnContract>),
    Entry(kTextWagePerWeek, ChooseColumn<kColumnWage>),
    Entry(kTextPrice, ChooseColumn<kColumnPrice>),
    Entry(kTextPerformance, ChooseColumn<kColumnPerformance>),
    Entry(kTextMorale, ChooseColumn<kColumnMorale>),
    Entry(kTextFitness, ChooseColumn<kColumnFitness>),
    Entry(kTextFatigue, ChooseColumn<kColumnFatigue>),
    Entry(kTextDisPoints, ChooseColumn<kColumnDiscipline>),
    Entry(kTextAge, ChooseColumn<kColumnAge>),
    kPullDownListEnd,
};
// The column each list row from the third selects.
constexpr std::array<int16_t, 11> kListColumns = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11};

// Changes the tick bit alone, so that an entry stays enabled.
void Tick(PullDownEntry& e, bool on) {
    e.flags = uint16_t(on ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
}
void OpenFooterList(PullDownOpenCall*) {
    // Old ticks go first, or the previous column would stay ticked beside the new one.
    for (PullDownEntry& e : g_footerList) Tick(e, false);
    Tick(g_footerList[0], SquadTypeOn != 0);
    Tick(g_footerList[1], SquadSortOn != 0);
    // Kind 5 is not in the table, so rows and kinds drift apart after it: performance, kind 6, is
    // place 5 and ticks row 7.
    for (size_t i = 0; i < kListColumns.size(); ++i)
        if (kListColumns[i] == SquadColumn) Tick(g_footerList[i + 2], true);
}

// ---- The init handler ----

void SquadInit() {
    // Done once a visit: the pick and the row colours have to outlast the redraw between the two
    // clicks of a swap.
    if (IsMenuSetEntry()) {
        ShirtSwapPick = -1;
        TBX_BuildSquadList(ClubOnShow);
        TBX_CompleteClubTeam(ClubOnShow, 5, 0);
        SquadSortOn = 0;
        SetScreenHeader(3);
        SquadRowColour.fill(0);
        g_header = StandardHeader;
    }
    // Colour 4 is worked out again below, so a row that now shows another player does not keep it.
    // Colour 1 stays for the open swap.
    for (uint16_t& c : SquadRowColour)
        if (c == 4) c = 0;
    // Covers the rows past the last player too; the loop below blanks their other fields but not
    // their icons.
    SquadRows.badge.fill(kNoIcon);
    SquadRows.status.fill(kNoIcon);
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    g_managerName = TBX_GetPlayerTextId(TBX_FindClubManager(ClubOnShow));

    // Each sort starts again from the plain list order, not from the order of the last pass.
    for (int i = 0; i < kSquadRows; ++i)
        if (SquadList[static_cast<size_t>(i)] >= 0) SquadOrder[static_cast<size_t>(i)] = int16_t(i);
    // The sort has to come before DisplaySort and the row loop, since both fill row r with the
    // player SquadOrder puts there.
    if (SquadSortOn)
        SortSquadOrder(SquadColumn, SquadTypeOn != 0);
    else
        SortSquadOrder(kColumnShirt, SquadTypeOn != 0);
    DisplaySort();

    const int count = QuerySquadCount;
    for (int r = 0; r < kSquadRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (r >= count) {
            SquadRows.name[i] = -1;
            SquadRows.shirt[i] = kBlank16;
            SquadRows.side[i] = -1;
            SquadRows.statusCode[i] = -1;
            continue;
        }
        const int16_t p = PlayerAt(r);
        SquadRows.name[i] = TBX_GetPlayerTextId(p);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // Just 1 to 16 are shown, and for the club's own players: a shirt of 17 leaves the cell
        // blank.
        SquadRows.shirt[i] =
            shirt >= 1 && shirt <= 16 && TBX_GetPlayerClub(p) == ClubOnShow ? int16_t(shirt) : kBlank16;
        SquadRows.badge[i] = PositionBadge(p);
        SquadRows.status[i] = TBX_GetPlayerStatusIcon(p);
        // A status icon takes the number's place, so this has to follow both assignments.
        if (SquadRows.status[i] != kNoIcon) SquadRows.shirt[i] = kBlank16;
        // The first match wins: a transfer-listed player with 6 months left shows TX, not CT. A
        // contract of exactly 12 months gives no code.
        if (TBX_GetPlayerTxList(p))
            SquadRows.statusCode[i] = kTextTX;
        else if (TBX_GetPlayerTxReq(p))
            SquadRows.statusCode[i] = kTextRQ;
        else if (TBX_GetPlayerLoanList(p))
            SquadRows.statusCode[i] = kTextLN;
        else if (TBX_GetPlayerContract(p) < 12)
            SquadRows.statusCode[i] = kTextCT;
        else
            SquadRows.statusCode[i] = -1;
        SquadRows.side[i] = SideTextId(p);
        // The picked row keeps its colour over the other states. 4 is tested before 7, so a
        // suspended loan player gets 4.
        if (SquadRowColour[i] != 1) {
            if (TBX_GetPlayerInFlag(p) || TBX_IsPlayerUnderSusp(p) || TBX_GetPlayerIntDuty(p))
                SquadRowColour[i] = 4;
            else if (OnLoanHereFromElsewhere(p, ClubOnShow))
                SquadRowColour[i] = 7;
        }
    }
    // DisplaySort sets SquadHeading, so the footer is built after it. A text longer than 31
    // characters is cut to fit.
    std::snprintf(g_footer, sizeof g_footer, "%s %s", GetText(kTextDataLabel), GetText(SquadHeading));
}

// ---- Layout ----

template <typename T> constexpr const void* Right(const std::array<T, kSquadRows>& a) {
    return &a[16];
}

// One list row draws two squad rows, r on the left and r + 16 on the right. The fifth value is the
// step in bytes to the next row: 2 for the 16-bit arrays, 4 for money. Money, number and valueText
// share one position, which works because DisplaySort fills at most one of them for a player.
const MenuItem kSquadRow[] = {
    {kItemSpecial, 0, 0, 576, 18, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &SquadRowColour[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemIconVar, 12, 9, kAlignCentre, 2, &SquadRows.badge[0], MenuClickHandler(BadgeLeft)},
    {kItemIconVar, 12, 9, kAlignCentre, 2, &SquadRows.status[0], nullptr},
    {kItemI16, 23, 10, kAlignCentre, 2, &SquadRows.shirt[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 36, 0, kAlignLeftTop, 2, &SquadRows.name[0], MenuClickHandler(NameLeft)},
    {kItemTextIdVar, 180, 0, kAlignLeftTop, 2, &SquadRows.side[0], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 2, nullptr},
    {kItemI32, 210, 0, kAlignLeftTop, 4, &SquadRows.money[0], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 210, 0, kAlignLeftTop, 2, &SquadRows.number[0], nullptr},
    {kItemTextIdVar, 210, 0, kAlignLeftTop, 2, &SquadRows.valueText[0], nullptr},
    {kItemTextIdVar, 255, 0, kAlignLeftTop, 2, &SquadRows.statusCode[0], nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &SquadRowColour[16], nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemIconVar, 290, 9, kAlignCentre, 2, &SquadRows.badge[16], MenuClickHandler(BadgeRight)},
    {kItemIconVar, 290, 9, kAlignCentre, 2, &SquadRows.status[16], nullptr},
    {kItemI16, 301, 10, kAlignCentre, 2, &SquadRows.shirt[16], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 334, 0, kAlignLeftTop, 2, &SquadRows.name[16], MenuClickHandler(NameRight)},
    {kItemTextIdVar, 468, 0, kAlignLeftTop, 2, &SquadRows.side[16], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 2, nullptr},
    {kItemI32, 518, 0, 6, 4, &SquadRows.money[16], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 518, 0, 6, 2, &SquadRows.number[16], nullptr},
    {kItemTextIdVar, 518, 0, 6, 2, &SquadRows.valueText[16], nullptr},
    {kItemTextIdVar, 558, 0, 6, 2, &SquadRows.statusCode[16], nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// Types up to 3 pass through. A higher one is replaced by the group of the playing position: 0, 1
// to 4, 5 to 9 or 10 to 12, so position 7 gives 2. Other positions end in FatalError.
int16_t SquadPositionType(int16_t player) {
    const int16_t type = TBX_GetPositionType(player);
    if (type <= 3) return type;
    // A manager who plays under the Tarrowby clause wears the badge of his playing position.
    const int32_t position = GetPlayerPosition(player);
    if (position == 0) return 0;
    if (position >= 1 && position <= 4) return 1;
    if (position >= 5 && position <= 9) return 2;
    if (position >= 10 && position <= 12) return 3;
    FatalError("in M_MN7 trying too get invalid player position");
}

// Types 0 to 3 give icons 92 to 95.
int16_t PositionBadge(int16_t player) {
    return int16_t(92 + SquadPositionType(player));
}

// Unlike PositionBadge this ignores the playing position, so a type above 3 gets icon 2, the same
// value as kNoIcon.
int16_t PositionTypeBadge(int16_t player) {
    const int16_t type = TBX_GetPositionType(player);
    // 92 + 13 would be the red disc of another icon file.
    return type >= 0 && type <= 3 ? int16_t(92 + type) : int16_t(2);
}

// -1 stands for no text, and a side outside 0 to 3 ends in FatalError.
int16_t SideTextId(int16_t player) {
    switch (TBX_GetSide(player)) {
        case 0: return -1;
        case 1: return kTextL;
        case 2: return kTextR;
        case 3: return kTextLR;
        default: FatalError("invalid case in m_mn2 for TBX_GetSide()");
    }
}

// The loan flag alone does not decide: a player who belongs to the given club gives false even
// when it is set.
bool OnLoanHereFromElsewhere(int16_t player, int16_t club) {
    return TBX_GetPlayerOnLoan(player) != 0 && TBX_GetPlayerClub(player) != club;
}

// Accepts kColumnShirt, which DisplaySort refuses, because it is the order used while SquadSortOn
// is off.
void SortSquadOrder(int16_t kind, bool typeOn) {
    if (kind < 0 || kind > kColumnAge)
        Abort("menus\\m_mn7", __LINE__, "DisplaySort() SortByType Invaild Value");
    g_sortKind = kind;
    g_sortTypeOn = typeOn;
    // A negative count would become a huge size_t, and one above kSquadRows would sort past the
    // end of the array.
    const int count = QuerySquadCount < 0 ? 0 : (QuerySquadCount > kSquadRows ? kSquadRows : QuerySquadCount);
    std::qsort(SquadOrder.data(), static_cast<size_t>(count), sizeof(int16_t), CompareOrderEntries);
}

void DisplaySort() {
    const int16_t kind = SquadColumn;
    // The shirt kind has the heading -1 and no case below, so it is stopped here with the values
    // out of range.
    if (kind < 0 || kind > kColumnAge || kind == kColumnShirt)
        Abort("menus\\m_mn7", __LINE__, "DisplaySort() SortByType Invaild Value");
    // All three arrays are blanked because the previous column may have used another one, whose
    // figures would then appear in the same place.
    SquadRows.money.fill(kBlank32);
    SquadRows.number.fill(kBlank16);
    SquadRows.valueText.fill(-1);
    SquadHeading = kHeadings[static_cast<size_t>(kind)];
    for (int r = 0; r < QuerySquadCount && r < kSquadRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const int16_t p = PlayerAt(r);
        switch (kind) {
            case kColumnAppearances: SquadRows.number[i] = int16_t(TBX_GetPlayerApps(p)); break;
            case kColumnGoals:
                // The cell stays blank for type 0, in line with the -1 such a player gets in
                // SortValue.
                if (SquadPositionType(p) != 0) SquadRows.number[i] = int16_t(TBX_GetPlayerGoals(p));
                break;
            case kColumnContract: SquadRows.number[i] = int16_t(TBX_GetPlayerContract(p)); break;
            case kColumnWage: SquadRows.money[i] = TBX_GetPlayerWage(p); break;
            case kColumnPrice:
                if (p > 0) SquadRows.money[i] = TBX_GetPlayerValue(p);
                break;
            case kColumnPerformance:
                // A performance of 0 is shown as a dash, though it still sorts as 0.
                if (const int32_t perf = TBX_GetPlayerPerf(p); perf == 0)
                    SquadRows.valueText[i] = kTextDash;
                else
                    SquadRows.number[i] = int16_t(perf);
                break;
            case kColumnMorale: SquadRows.number[i] = int16_t(TBX_GetPlayerMoralePercent(p)); break;
            case kColumnFitness: SquadRows.number[i] = int16_t(TBX_GetPlayerFitnessPercent(p)); break;
            case kColumnFatigue: SquadRows.number[i] = int16_t(TBX_GetPlayerFatiguePercent(p)); break;
            case kColumnDiscipline: SquadRows.number[i] = int16_t(TBX_GetPlayerDisciplinePoints(p)); break;
            case kColumnAge: SquadRows.number[i] = int16_t(TBX_GetPlayerAge(p)); break;
            default: break;
        }
    }
}

// SquadInit stands first so that the rows are filled before they are drawn, and the band comes
// before the manager's line, which lies on top of it. The header and the footer text are reached
// through pointer variables, so SquadInit can set them without touching this constant table.
const MenuItem SquadScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SquadInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 32, 107, 16, 20, kSquadRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextSquad), nullptr},
    {kItemSpecial, 30, 71, 576, 25, MenuSpecialFunction(Band), nullptr},
    {kItemTextId, 300, 72, 7, 0, int32_t(kTextManager), nullptr},
    {kItemTextIdVar, 340, 72, kAlignLeftTop, 0, &g_managerName, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 155, 440, 120, 30, int32_t(kTextSquadStats), MenuClickHandler(SquadStats)},
    {kItemButtonString, 360, 440, 170, 30, "", MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_footerList, nullptr},
    {kItemStringVar, 450, 455, kAlignCentre, 0, &g_footerText, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
