/*
 * Finds the players that match SearchCriteria and shows them a page at a time. SearchListInit runs
 * on entry and for redraws: with SearchRebuild set it calls ScanSearchList, which filters, scores
 * and sorts player numbers into SearchList, and it then fills SearchRows with the page at
 * SearchListTop for the row table to draw. Handlers and pop-up lists change the shared choices,
 * modes and page top, then ask for a redraw; a new filter or sort key takes effect only if
 * SearchRebuild is set too. The sort keys must be set before the scan, which ends with the sort.
 */
#include "menus/screens/searchlist.h"

#include <span>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/playersort.h"
#include "menus/screens/compare.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/playersearch.h"
#include "menus/screens/scouting.h"
#include "menus/screens/shortlist.h"
#include "menus/screens/squad.h"
#include "menus/screens/tacticalsearch.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"

SearchCriteriaRecord SearchCriteria{};

// These tables are indexed by choice number, with Any last. In the side table choice 1 is text 406
// and choice 2 is 405, so the ids do not run in order.
const std::array<uint16_t, kChoices> PositionChoiceTable = {564, 565, 566, 567, 403};
const std::array<uint16_t, kChoices> SideChoiceTable = {404, 406, 405, 407, 403};
const std::array<uint16_t, kChoices> StatusChoiceTable = {40, 39, 409, 410, 403};

// Player numbers in sorted order. Places after the last hit hold -1 once SearchListInit has
// cleared them.
std::array<int16_t, kMaxFullPlayers> SearchList{};
int16_t SearchListTop = 0;
uint8_t SearchSortKey = kSortCustomScore;
uint8_t SearchDataColumn = 0;
// Type and side are reloaded from SearchCriteria by each scan; the status choice is kept only
// here.
int8_t SearchTypeChoice = kChoiceAny, SearchSideChoice = kChoiceAny, SearchStatusChoice = kChoiceAny;
// 1 makes the next SearchListInit scan and sort again; 0 lets a redraw reuse SearchList.
uint8_t SearchRebuild = 1;
int16_t SearchFirstEntry = 1;
uint8_t SearchShortListMode = 0, SearchCompareMode = 0;
int32_t MoneyAvailable = 0;
SearchRowDisplay SearchRows{};

namespace {

// The lowest value of the type marks an empty number cell, because 0 can be a real figure.
constexpr int16_t kBlank16 = -32768;
constexpr int32_t kBlank32 = INT32_MIN;
constexpr int16_t kNoIcon = 2;
constexpr int16_t kShortListIcon = 7;
// 255 and 252 stand in the club field in place of a club number: no club, and a club abroad. Test
// for them before using the field as a club.
constexpr int16_t kNoClub = 255;
constexpr int16_t kClubAbroad = 252;
constexpr int16_t kClubCodeWithoutTeam = 250;
// Compared with ScoutArea, so it must stay equal to kScoutCriteria in scouting.h.
constexpr uint16_t kScoutCriteriaScreen = 17;

enum : int16_t {
    kTextL = 36,
    kTextR = 37,
    kTextLR = 38,
    kTextLN = 39,
    kTextTX = 40,
    kTextWagePerWeek = 59,
    kTextValue = 60,
    kTextAge = 61,
    kTextContract = 63,
    kTextAvPerf = 67,
    kTextNationality = 70,
    kTextTxStatus = 71,
    kTextClub = 173,
    kTextDiv = 174,
    kTextCompare = 186,
    kTextModifySearch = 187,
    kTextFirstDivision = 189,
    kTextLastDivision = 193,
    kTextPrice = 241,
    kTextMoneyAvailable = 260,
    kTextType = 274,
    kTextSort = 293,
    kTextAny = 403,
    kTextUnsettled = 409,
    kTextExpiring = 410,
    kTextShortList = 423,
    kTextScrollUp = 450,
    kTextScrollDown = 451,
    kTextData = 536,
    kTextAnySide = 568,
    kTextSide = 586,
    kTextLoanList = 738,
    kTextTransferListed = 739,
    kTextFreeAgent = 789,
    kTextCustom = 1328,
    kTextTitle = 1494,
};

// Indexed by SearchDataColumn; the order must match g_dataList and the cases in FillRow.
constexpr std::array<int16_t, 4> kDataHeadings = {kTextAge, kTextContract, kTextNationality, kTextAvPerf};
// Indexed by the N of ChooseSort, so the order must match g_sortList. Row 5 reads as the price and
// sorts by the values kept in SearchMarks.
constexpr std::array<uint8_t, 9> kSortKeysOffered = {kSortCustomScore, kSortClub,        kSortPositionType,
                                                     kSortSide,        kSortPerformance, kSortSearchMarks,
                                                     kSortAge,         kSortWage,        kSortContract};

int16_t g_clubName = -1;
int16_t g_dataHeading = kTextAge;
uint16_t g_shortListColour = 0, g_compareColour = 0;
const MenuItem* g_header = StandardHeader;

// Negative for a manager without a club; test it before using it as a club number.
int16_t ManagersClub() {
    return TBX_FindHumanClub(CurrentManager);
}

// Region 3 lets everyone through, and a player without a club also counts for region 0. For a
// player abroad his own nationality decides, otherwise the nation of his club, so a foreigner is
// found under the region of the club he plays for.
bool RegionPasses(int16_t p, int16_t club, uint16_t region) {
    if (club == kNoClub) return region == 0 || region == 3;
    const int32_t code = club == kClubAbroad ? TBX_GetPlayerNationality(p) : TBX_GetClubNation(club);
    return region == 3 || NationalityRegion(code) == int16_t(region);
}

bool SidePasses(int16_t p, int8_t choice) {
    if (choice == kChoiceAny) return true;
    // The sides as the choice table orders them: Left Sided, Centre, Right Sided, Both Sides.
    constexpr std::array<int8_t, 4> kChoiceOfSide = {1, 0, 2, 3};
    const int16_t side = TBX_GetSide(p);
    // Guards the table index below; a side outside 0 to 3 passes only with Any.
    if (side < 0 || side > 3) return false;
    // A player of both sides also passes as left or right sided, but not as centre. The reverse
    // does not hold: choice 3 finds side 3 alone.
    if (side == 3 && (choice == 0 || choice == 2)) return true;
    return kChoiceOfSide[size_t(side)] == choice;
}

// The numbers follow StatusChoiceTable. Both limits are strict: a morale of 29 passes choice 2 and
// 30 does not; a contract of 11 passes choice 3 and 12 does not.
bool StatusPasses(int16_t p, int8_t choice) {
    switch (choice) {
        case 0: return TBX_GetPlayerTxList(p) == 1;
        case 1: return TBX_GetPlayerLoanList(p) == 1;
        case 2: return TBX_GetPlayerMoralePercent(p) < 30;
        case 3: return TBX_GetPlayerContract(p) < 12;
        default: return true;
    }
}

bool ClubPasses(int16_t club, int16_t ownClub) {
    // Must come first, since 252 and 255 would fail the test for codes above 250.
    if (club == kNoClub || club == kClubAbroad) return true;
    if (club > kClubCodeWithoutTeam) return false;
    // Leaves out the manager's own club and the clubs of division 4. Between jobs ownClub is
    // negative and shuts out no club.
    return club != ownClub && TBX_GetClubDivision(club) != 4;
}

// Reads a player's value once and keeps it in SearchMarks. The kSearchMarkRead bit records that it
// was read, so a value of 0 is not fetched again; the bit is masked out of the value both when
// storing and when answering.
uint32_t MarkedValue(int16_t p) {
    uint32_t& mark = SearchMarks[size_t(p)];
    if ((mark & kSearchMarkRead) == 0)
        mark = (uint32_t(TBX_GetPlayerValue(p)) & ~kSearchMarkRead) | kSearchMarkRead;
    return mark & ~kSearchMarkRead;
}

// Minimum[i] belongs to TacticalSkillOrder[i]. A skill equal to its minimum passes.
bool SkillsPass(int16_t p) {
    for (size_t i = 0; i < TacticalSkillOrder.size(); ++i)
        if (GiveMeValuefor(p, TacticalSkillOrder[i]) < SearchCriteria.Minimum[i]) return false;
    return true;
}

// The data column runs from its x in the row to the row stripe's end: a nationality is fitted to it.
constexpr int16_t kDataX = 516;
// The stripe ends at -23 + 576 = 553, which leaves 553 - 516 = 37 for the text.
constexpr int16_t kDataRoom = -23 + 576 - kDataX;
// The buffers hold the fitted texts and g_dataString a pointer to each, because the row table's
// string item steps through pointers.
std::array<std::array<char, 32>, kSearchRows> g_dataFitted{};
std::array<const char*, kSearchRows> g_dataString{};

// Runs for every row before the page is filled, so rows past the end of the list stay empty. It
// also points g_dataString at the row's buffer, which FillRow relies on.
void BlankRow(size_t r) {
    SearchRows.name[r] = SearchRows.side[r] = SearchRows.club[r] = SearchRows.division[r] = -1;
    SearchRows.dataText[r] = -1;
    SearchRows.dataNumber[r] = kBlank16;
    g_dataFitted[r][0] = '\0';
    g_dataString[r] = g_dataFitted[r].data();
    SearchRows.badge[r] = SearchRows.listed[r] = kNoIcon;
    SearchRows.wage[r] = SearchRows.value[r] = kBlank32;
}

// Side 0, centre, has no letter and gives -1.
int16_t SideText(int16_t p) {
    switch (TBX_GetSide(p)) {
        case 1: return kTextL;
        case 2: return kTextR;
        case 3: return kTextLR;
        default: return -1;
    }
}

// Expects a row fresh from BlankRow and a player that the scan has accepted.
void FillRow(size_t r, int16_t p) {
    SearchRows.name[r] = TBX_GetPlayerTextId(p);
    SearchRows.side[r] = SideText(p);
    SearchRows.club[r] = SearchClubTextId(p);
    const int16_t club = int16_t(TBX_GetPlayerClub(p));
    SearchRows.division[r] = -1;
    // Codes from 250 up are not asked for a division. Division 4 gives 189 + 4 = 193, the last
    // division text; a higher result leaves the cell at -1.
    if (club >= 0 && club < kClubCodeWithoutTeam) {
        const int32_t text = kTextFirstDivision + TBX_GetClubDivision(club);
        if (text <= kTextLastDivision) SearchRows.division[r] = int16_t(text);
    }
    SearchRows.wage[r] = TBX_GetPlayerWage(p);
    // Read without testing the flag, because each listed player has been through MarkedValue in
    // the scan.
    SearchRows.value[r] = int32_t(SearchMarks[size_t(p)] & ~kSearchMarkRead);
    SearchRows.badge[r] = PositionTypeBadge(p);
    // A number item and a string item share this column's place, so the kind not in use must stay
    // blank or the two would overlap.
    SearchRows.dataText[r] = -1;
    SearchRows.dataNumber[r] = kBlank16;
    switch (SearchDataColumn) {
        case 0: SearchRows.dataNumber[r] = int16_t(TBX_GetPlayerAge(p)); break;
        case 1: SearchRows.dataNumber[r] = int16_t(TBX_GetPlayerContract(p)); break;
        case 2:
            SearchRows.dataText[r] = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
            FitTextToWidth(GetText(SearchRows.dataText[r]), 1, kDataRoom, g_dataFitted[r].data(),
                           g_dataFitted[r].size());
            break;
        default: SearchRows.dataNumber[r] = int16_t(TBX_GetPlayerPerf(p)); break;
    }
    SearchRows.listed[r] = IsOnShortList(p) ? kShortListIcon : kNoIcon;
}

// Gives -1 both outside the table and for a cleared place, so callers need a single test for no
// player.
int16_t ListedAt(int index) {
    if (index < 0 || index >= FullPlayerCount || index >= kMaxFullPlayers) return -1;
    return SearchList[size_t(index)];
}

void SearchListInit() {
    g_dataHeading = kDataHeadings[SearchDataColumn % kDataHeadings.size()];
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        SearchFirstEntry = 1;
        // Each entry scans again, so criteria set on another screen take effect.
        SearchRebuild = 1;
    }
    // A manager between jobs searches from the bar of Job Vacancies: no club to name, no money to spend.
    const int16_t own = ManagersClub();
    g_clubName = own >= 0 ? TBX_GetTeamTextId(TBX_GetClubTeamNumber(own)) : int16_t(-1);
    // Must precede the scan, which sorts at its end. The player number as second key settles ties.
    SetSortKeys(SearchSortKey, kSortPlayerNumber, kNoSortKey, kNoSortKey, kNoSortKey);
    if (SearchFirstEntry) {
        // The scan below loads type and side from SearchCriteria again, so what lasts is the
        // status filter going back to Any.
        SearchTypeChoice = SearchSideChoice = SearchStatusChoice = kChoiceAny;
        SearchFirstEntry = 0;
    }
    for (size_t r = 0; r < kSearchRows; ++r) BlankRow(r);
    if (SearchRebuild) {
        const int16_t found = ScanSearchList();
        // If the new list cannot fill the page at the old top, the view goes back to the first
        // row.
        if (found < SearchListTop + kSearchRows) SearchListTop = 0;
        // Wipes what an earlier, longer list left behind; paging takes -1 as the end of the list.
        for (size_t i = size_t(found); i < SearchList.size(); ++i) SearchList[i] = -1;
        SearchRebuild = 0;
    }
    // Done on every redraw, so paging, another data column or a change to the short list needs no
    // new scan.
    for (int r = 0; r < kSearchRows; ++r) {
        const int16_t p = ListedAt(SearchListTop + r);
        if (p >= 0) FillRow(size_t(r), p);
    }
    g_shortListColour = SearchShortListMode ? 1 : 0;
    g_compareColour = SearchCompareMode ? 1 : 0;
    MoneyAvailable = own >= 0 ? TBX_GetClubTransferBudget(own) : 0;
}

// ---- Handlers ----

int16_t Exit(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}
int16_t PageUp(MenuHotspot*) {
    if (SearchListTop == 0) return kMenuStaySkip;
    SearchListTop = int16_t(SearchListTop - kSearchRows < 0 ? 0 : SearchListTop - kSearchRows);
    return kMenuRedraw;
}
// An unchanged top from SearchPageDown means that there is no further page.
int16_t PageDown(MenuHotspot*) {
    const int16_t top = SearchPageDown(SearchListTop);
    if (top == SearchListTop) return kMenuStaySkip;
    SearchListTop = top;
    return kMenuRedraw;
}
int16_t ModifySearch(MenuHotspot*) {
    ScoutArea = 16;
    MenuOption = 16;
    SearchListTop = 0;
    return kMenuLeave;
}
// Changes what a click on a name does. The other mode is cleared, so a click has one meaning at a
// time.
int16_t ShortListMode(MenuHotspot*) {
    SearchShortListMode = SearchShortListMode ? 0 : 1;
    SearchCompareMode = 0;
    return kMenuRedraw;
}
int16_t CompareMode(MenuHotspot*) {
    SearchCompareMode = SearchCompareMode ? 0 : 1;
    SearchShortListMode = 0;
    return kMenuRedraw;
}
// The button itself does nothing; its list comes from the pop-up item that follows it in the
// table.
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}
// The hotspot's row counts from the top of the page, so SearchListTop is added to reach the place
// in SearchList. A click on an empty row is ignored.
int16_t NameClick(MenuHotspot* h) {
    const int16_t p = ListedAt(SearchListTop + h->row);
    if (p < 0) return kMenuStaySkip;
    if (SearchShortListMode) {
        // An add that answers 0 turns into a removal, so the click works as a switch. The redraw
        // then refreshes the icon through FillRow.
        if (ShortList_Add_Player(p) == 0) RemoveFromShortList(p);
        return kMenuRedraw;
    }
    if (SearchCompareMode) {
        if (TBX_GetPlayerClub(p) == ManagersClub()) return kMenuStaySkip;
        // 28 is this list's own MenuOption, given as the place to return to; the player data
        // screen below gets the same.
        CompareReturn = 28;
        PlayerOnShow = p;
        MenuOption = 22;
        return kMenuLeave;
    }
    PlayerDataReturn = 28;
    PlayerOnShow = p;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t EscapeStays() {
    return kMenuStaySkip;
}

// ---- The pop-up lists ----

void TickEntries(std::span<PullDownEntry> list, int current) {
    // A current of -1 matches no row and clears every tick. The walk stops at the end marker and
    // leaves its flags alone.
    int row = 0;
    for (PullDownEntry& e : list) {
        if (e.kind == kPullEnd) break;
        e.flags = uint16_t(row == current ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
        ++row;
    }
}
// Gives -1 when the key in use is not among those offered, and then no row is ticked.
int SortRow() {
    for (size_t i = 0; i < kSortKeysOffered.size(); ++i)
        if (kSortKeysOffered[i] == SearchSortKey) return int(i);
    return -1;
}
// For a changed filter, where the old page has no meaning in the new list. ChooseSort sets the
// flag alone and leaves the top as it is.
void Rebuild() {
    SearchListTop = 0;
    SearchRebuild = 1;
}

void OpenSortList(PullDownOpenCall*);
void OpenDataList(PullDownOpenCall*);
void OpenTypeList(PullDownOpenCall*);
void OpenSideList(PullDownOpenCall*);
void OpenStatusList(PullDownOpenCall*);

// The sort is part of the scan, so a new key needs the whole rebuild.
template <int N> int16_t ChooseSort(PullDownCall*) {
    SearchSortKey = kSortKeysOffered[N];
    SearchRebuild = 1;
    return kPullRedrawToo;
}
// Changes only what FillRow puts in the last column; SearchList stays valid.
template <int N> int16_t ChooseData(PullDownCall*) {
    SearchDataColumn = uint8_t(N);
    return kPullRedrawToo;
}
// Choosing the current type again goes back to Any. The result must also go into
// SearchCriteria.Position, or the scan would load the old type over it.
template <int N> int16_t ChooseType(PullDownCall*) {
    SearchTypeChoice = int8_t(N == kChoiceAny || SearchTypeChoice == N ? kChoiceAny : N);
    SearchCriteria.Position = uint16_t(SearchTypeChoice);
    Rebuild();
    return kPullRedrawToo;
}
// Unlike the type, choosing the current side again changes nothing and starts no scan.
template <int N> int16_t ChooseSide(PullDownCall*) {
    if (SearchSideChoice == N) return kPullRedrawToo;
    SearchSideChoice = int8_t(N);
    SearchCriteria.Side = uint16_t(N);
    Rebuild();
    return kPullRedrawToo;
}
// Switches off on a second choice like the type, but has no copy in SearchCriteria: the scan reads
// SearchStatusChoice itself.
template <int N> int16_t ChooseStatus(PullDownCall*) {
    SearchStatusChoice = int8_t(N == kChoiceAny || SearchStatusChoice == N ? kChoiceAny : N);
    Rebuild();
    return kPullRedrawToo;
}

constexpr PullDownEntry Entry(int16_t textId, PullDownHandler h, PullDownOpenCallback open = nullptr) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), h, open};
}
PullDownEntry g_sortList[] = {
    Entry(kTextCustom, ChooseSort<0>, OpenSortList),
    Entry(kTextClub, ChooseSort<1>),
    Entry(kTextType, ChooseSort<2>),
    Entry(kTextSide, ChooseSort<3>),
    Entry(kTextAvPerf, ChooseSort<4>),
    Entry(kTextPrice, ChooseSort<5>),
    Entry(kTextAge, ChooseSort<6>),
    Entry(kTextWagePerWeek, ChooseSort<7>),
    Entry(kTextContract, ChooseSort<8>),
    kPullDownListEnd,
};
PullDownEntry g_dataList[] = {
    Entry(kTextAge, ChooseData<0>, OpenDataList),
    Entry(kTextContract, ChooseData<1>),
    Entry(kTextNationality, ChooseData<2>),
    Entry(kTextAvPerf, ChooseData<3>),
    kPullDownListEnd,
};
PullDownEntry g_typeList[] = {
    Entry(564, ChooseType<0>, OpenTypeList),
    Entry(565, ChooseType<1>),
    Entry(566, ChooseType<2>),
    Entry(567, ChooseType<3>),
    Entry(kTextAny, ChooseType<4>),
    kPullDownListEnd,
};
// The rows stand in choice order, as in SideChoiceTable, since OpenSideList ticks by choice
// number.
PullDownEntry g_sideList[] = {
    Entry(404, ChooseSide<0>, OpenSideList),
    Entry(406, ChooseSide<1>),
    Entry(405, ChooseSide<2>),
    Entry(407, ChooseSide<3>),
    Entry(kTextAnySide, ChooseSide<4>),
    kPullDownListEnd,
};
PullDownEntry g_statusList[] = {
    Entry(kTextTransferListed, ChooseStatus<0>, OpenStatusList),
    Entry(kTextLoanList, ChooseStatus<1>),
    Entry(kTextUnsettled, ChooseStatus<2>),
    Entry(kTextExpiring, ChooseStatus<3>),
    Entry(kTextAny, ChooseStatus<4>),
    kPullDownListEnd,
};
// This and the callbacks below set the ticks at the moment of opening, so a list also shows
// choices that a scan has reloaded from SearchCriteria.
void OpenSortList(PullDownOpenCall*) {
    TickEntries(g_sortList, SortRow());
}
void OpenDataList(PullDownOpenCall*) {
    TickEntries(g_dataList, SearchDataColumn);
}
void OpenTypeList(PullDownOpenCall*) {
    TickEntries(g_typeList, SearchTypeChoice);
}
void OpenSideList(PullDownOpenCall*) {
    TickEntries(g_sideList, SearchSideChoice);
}
void OpenStatusList(PullDownOpenCall*) {
    TickEntries(g_statusList, SearchStatusChoice);
}

// The band behind the column heads.
void DrawHeadingBand(int16_t x, int16_t y, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    // With x at 32 the boxes cover 32 to 276, behind the money, and 332 to 608, behind the column
    // heads.
    DoShadedBox(x, y, 244, 20, 50);
    DoShadedBox(int16_t(x + 300), y, 276, 20, 50);
}

#define ROWVAR(field) &SearchRows.field[0]
// The fifth field of a variable item is the step in bytes to the next row's value and must match
// the element: 2, 4 or the size of a pointer. Positions count from the row's origin, x 55 in
// SearchListScreen, so kDataX lands at 55 + 516 = 571, the x of its heading.
const MenuItem kSearchRow[] = {
    {kItemSpecial, -23, -2, 576, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, -22, -2, kAlignLeftTop, 2, ROWVAR(badge), nullptr},
    {kItemIconVar, -30, 4, kAlignLeftTop, 2, ROWVAR(listed), nullptr},
    {kItemTextIdVar, 4, 0, kAlignLeftTop, 2, ROWVAR(name), MenuClickHandler(NameClick)},
    {kItemTextIdVar, 130, 0, kAlignLeftTop, 2, ROWVAR(side), nullptr},
    {kItemTextIdVar, 160, 0, kAlignLeftTop, 2, ROWVAR(club), nullptr},
    {kItemTextIdVar, 300, 0, 6, 2, ROWVAR(division), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 2, nullptr},
    {kItemI32, 336, 0, kAlignLeftTop, 4, ROWVAR(wage), nullptr},
    {kItemI32, 426, 0, kAlignLeftTop, 4, ROWVAR(value), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemStringVar, kDataX, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_dataString[0], nullptr},
    {kItemI16, kDataX, 0, kAlignLeftTop, 2, ROWVAR(dataNumber), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef ROWVAR

// ---- The test screen ----

int16_t EndFrontEnd(MenuHotspot*) {
    // As the screen was left: no question asked.
    MenuOption = -1;
    return kMenuLeave;
}
int16_t ToSearchList(MenuHotspot*) {
    MenuOption = 28;
    return kMenuLeave;
}
int16_t ToShortList(MenuHotspot*) {
    MenuOption = 18;
    return kMenuLeave;
}

} // namespace

// The first test must stay first: 13 and 21 lie within 2 to 30 and would otherwise fall into
// region 1. So 21 gives 0, 20 gives 1, and 32, which no test names, gives 2.
int16_t NationalityRegion(int32_t code) {
    if (code == 0 || code == 1 || code == 13 || code == 21 || code == 31) return 0;
    if ((code >= 2 && code <= 30) || code == 33 || code == 40 || code == 45) return 1;
    switch (code) {
        case 65:
        case 69:
        case 71:
        case 72:
        case 73:
        case 77:
        case 80:
        case 84:
        case 89: return 1;
        default: return 2;
    }
}

// For a player abroad the file id serves as the team number. A team without a name is shown with
// the free agent text.
int16_t SearchClubTextId(int16_t player) {
    const int16_t club = int16_t(TBX_GetPlayerClub(player));
    // 250 names no club and has no team: shown as no club at all.
    if (club == kNoClub || club == kClubCodeWithoutTeam) return kTextFreeAgent;
    const int16_t team =
        club == kClubAbroad ? int16_t(TBX_GetPlayerFileId(player)) : TBX_GetClubTeamNumber(club);
    const int16_t name = TBX_GetTeamTextId(team);
    return name == -1 ? int16_t(kTextFreeAgent) : name;
}

// Fills SearchList from the front and returns the number of hits. Later places keep their old
// contents, so the caller must clear them.
int16_t ScanSearchList() {
    SearchTypeChoice = int8_t(SearchCriteria.Position);
    SearchSideChoice = int8_t(SearchCriteria.Side);
    const int16_t ownClub = ManagersClub();
    const SearchCriteriaRecord& c = SearchCriteria;
    // Limits the loop by the players present and by the table size, so found cannot run past the
    // end of SearchList.
    const int last = FullPlayerCount < kMaxFullPlayers ? int(FullPlayerCount) : kMaxFullPlayers;
    int16_t found = 0;
    // Numbers 0 to 3 are never listed.
    for (int n = 4; n < last; ++n) {
        const int16_t p = int16_t(n);
        const int16_t club = int16_t(TBX_GetPlayerClub(p));
        if (!RegionPasses(p, club, c.Region)) continue;
        const int32_t age = TBX_GetPlayerAge(p);
        // The age limits themselves are shut out: 18 and 25 let 19 to 24 through. The price limits
        // below are let in.
        if (age <= c.MinAge || age >= c.MaxAge) continue;
        if (!SidePasses(p, SearchSideChoice)) continue;
        if (!StatusPasses(p, SearchStatusChoice)) continue;
        const int16_t type = TBX_GetPositionType(p);
        // Type 13 is dropped even when the choice is Any.
        if (type == 13 || (SearchTypeChoice != kChoiceAny && type != SearchTypeChoice)) continue;
        if (!ClubPasses(club, ownClub)) continue;
        // Has to run before the player is listed, because FillRow takes his value from the mark
        // this leaves.
        const uint32_t value = MarkedValue(p);
        if (value < c.MinPrice || value > c.MaxPrice) continue;
        if (!SkillsPass(p)) continue;
        // After a search from the criteria screen every hit scores -1, so under the custom key
        // they tie and the player number orders them.
        CustomScore[size_t(p)] = ScoutArea == kScoutCriteriaScreen ? -1 : TacticalScore(p);
        SearchList[size_t(found++)] = p;
    }
    // Covers the hits alone, so leftovers of an earlier scan stay out of the sort.
    SortPlayerList(std::span<int16_t>(SearchList.data(), size_t(found)));
    return found;
}

// Works out the new top without storing it; PageDown compares it with the old one.
int16_t SearchPageDown(int16_t top) {
    // Near the end of the table the page steps back from it, never before the list's start.
    if (top + kSearchRows > FullPlayerCount)
        top = int16_t(FullPlayerCount - 31 < 0 ? 0 : FullPlayerCount - 31);
    // Nothing at the start of the next page means that this page is the last.
    if (ListedAt(top + kSearchRows) == -1) return top;
    return int16_t(top + kSearchRows);
}

// The short list and compare buttons take their colour from the mode flags, and colour 0 is then
// set again for the buttons after them. A list button and its pop-up item must stay next to each
// other.
const MenuItem SearchListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SearchListInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, 1210, nullptr},
    {kItemSpecial, 32, 70, 576, 20, MenuSpecialFunction(DrawHeadingBand), nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextTitle), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 345, 69, kAlignLeftTop, 0, int32_t(kTextDiv), nullptr},
    {kItemTextId, 390, 69, kAlignLeftTop, 0, int32_t(kTextWagePerWeek), nullptr},
    {kItemTextId, 480, 69, kAlignLeftTop, 0, int32_t(kTextValue), nullptr},
    {kItemTextId, 38, 69, kAlignLeftTop, 0, int32_t(kTextMoneyAvailable), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 200, 69, kAlignLeftTop, 0, &MoneyAvailable, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 571, 69, 6, 0, &g_dataHeading, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemArea, 35, 440, 30, 15, int32_t(kTextScrollUp), MenuClickHandler(PageUp)},
    {kItemArea, 35, 460, 30, 15, int32_t(kTextScrollDown), MenuClickHandler(PageDown)},
    {kItemButton, 66, 400, 82, 30, int32_t(kTextSort), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_sortList, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_shortListColour, nullptr},
    {kItemButton, 152, 400, 100, 30, int32_t(kTextShortList), MenuClickHandler(ShortListMode)},
    {kItemIcon, 154, 415, 9, 0, kShortListIcon, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_compareColour, nullptr},
    {kItemButton, 256, 400, 100, 30, int32_t(kTextCompare), MenuClickHandler(CompareMode)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 360, 400, 74, 30, int32_t(kTextData), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_dataList, nullptr},
    {kItemButton, 438, 400, 130, 30, int32_t(kTextModifySearch), MenuClickHandler(ModifySearch)},
    {kItemButton, 132, 440, 120, 30, int32_t(kTextType), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_typeList, nullptr},
    {kItemButton, 256, 440, 120, 30, int32_t(kTextSide), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_sideList, nullptr},
    {kItemButton, 380, 440, 120, 30, int32_t(kTextTxStatus), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_statusList, nullptr},
    {kItemList, 55, 96, kSearchRows, 20, kSearchRow, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

const MenuItem SearchTestScreen[] = {
    {kItemInit, 0, 0, 0, 0, nullptr, nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(EndFrontEnd)},
    {kItemArea, 100, 340, 30, 30, -1, MenuClickHandler(ToSearchList)},
    {kItemArea, 150, 340, 30, 30, -1, MenuClickHandler(ToSearchList)},
    {kItemArea, 200, 340, 30, 30, -1, MenuClickHandler(ToShortList)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Gives null for an option outside this group. The numbers are those the handlers store in
// MenuOption: 28 is where CriteriaSearch leads and where NameClick's screens return.
const MenuItem* SearchScreenSet(int16_t option) {
    switch (option) {
        case 15: return TacticalSearchScreen;
        case 16: return PlayerSearchScreen;
        case 18: return ShortListScreen;
        case 28: return SearchListScreen;
        case 29: return SearchTestScreen;
        case 31: return WorldMapScreen;
        case 42: return EuropeMapScreen;
        case 48: return SearchCriteriaScreen;
        default: return nullptr;
    }
}
