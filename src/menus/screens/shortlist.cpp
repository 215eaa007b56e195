/*
 * Keeps a short list of players and runs the screen that shows it a page at a time. ShortList is a
 * fixed array of player numbers with 0xFFFF for an empty place, and SortShortList reorders that
 * array itself. ShortListInit sorts before it fills the display rows, and a click is turned back
 * into a player by the same position, so nothing may reorder the list between a fill and a click.
 * The handlers either change keys, top or mode and ask for a redraw, or set MenuOption and leave.
 */
#include "menus/screens/shortlist.h"

#include <cstdio>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/playersort.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/searchlist.h"
#include "menus/screens/squad.h"
#include "platform/debug.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"

namespace {
constexpr uint16_t kEmptyPlace = 0xFFFF;
}

int IsOnShortList(int player) {
    for (uint16_t place : ShortList) {
        // The test for an empty place keeps a player number of 65535 from matching one.
        if (place != kEmptyPlace && place == player) return 1;
    }
    return 0;
}

int RemoveFromShortList(int player) {
    for (uint16_t& place : ShortList) {
        if (place != kEmptyPlace && place == player) {
            // The other places do not move up, so a gap can stand between two players.
            place = kEmptyPlace;
            return 1;
        }
    }
    return 0;
}

int ShortList_Add_Player(int player) {
    if (player < 0) {
        std::printf("ShortList_Add_Player(): Passed a negative player number\n");
        return 0;
    }
    // 65535 is refused because it marks an empty place, and a larger number does not fit in 16
    // bits. A player already listed answers 0, as a full list does further down.
    if (player >= kEmptyPlace || IsOnShortList(player)) return 0;
    // Searched from the end, so the newcomer takes the last empty place.
    for (int i = kShortListSize - 1; i >= 0; --i) {
        if (ShortList[i] == kEmptyPlace) {
            ShortList[i] = static_cast<uint16_t>(player);
            return 1;
        }
    }
    return 0;
}

// ---- The Short List screen ----

int16_t ShortListTop = 0;
uint8_t ShortListRemoveMode = 0;
ShortListRowDisplay ShortListRows{};

namespace {

constexpr int16_t kBlank16 = -32768;
constexpr int32_t kBlank32 = INT32_MIN;
constexpr int16_t kNoIcon = 2;
// The highest top that still fills a page; beyond it the last rows would lie past the array.
constexpr int16_t kLastTop = kShortListSize - kShortListRows;

enum : int16_t {
    kTextL = 36,
    kTextR = 37,
    kTextLR = 38,
    kTextValue = 60,
    kTextAge = 61,
    kTextNationality = 70,
    kTextBid = 91,
    kTextClub = 173,
    kTextPlayerSearch = 252,
    kTextShortList = 423,
    kTextRemove = 424,
    kTextScrollUp = 450,
    kTextScrollDown = 451,
};

uint16_t g_removeColour = 0;
const MenuItem* g_header = StandardHeader;

// Answers -1 both for a row outside the array and for an empty place, so callers need a single
// test.
int16_t RowPlayer(int16_t row) {
    const int index = ShortListTop + row;
    if (index < 0 || index >= kShortListSize) return -1;
    const uint16_t place = ShortList[size_t(index)];
    return place == kEmptyPlace ? int16_t(-1) : int16_t(place);
}

int16_t SideText(int16_t p) {
    switch (TBX_GetSide(p)) {
        case 1: return kTextL;
        case 2: return kTextR;
        case 3: return kTextLR;
        default: return -1;
    }
}

void FillRows() {
    ShortListRowDisplay& rows = ShortListRows;
    for (int16_t r = 0; r < kShortListRows; ++r) {
        const size_t i = size_t(r);
        const int16_t p = RowPlayer(r);
        if (p < 0) {
            // Each blank suits its kind of item: -1 for a text, kNoIcon for the badge and the
            // lowest number of the type for the figures, since 0 could be a real one.
            rows.name[i] = rows.side[i] = rows.club[i] = rows.nationality[i] = rows.bid[i] = -1;
            rows.badge[i] = kNoIcon;
            rows.age[i] = kBlank16;
            rows.value[i] = kBlank32;
            continue;
        }
        rows.name[i] = TBX_GetPlayerTextId(p);
        rows.badge[i] = PositionTypeBadge(p);
        rows.side[i] = SideText(p);
        rows.age[i] = int16_t(TBX_GetPlayerAge(p));
        rows.club[i] = SearchClubTextId(p);
        rows.nationality[i] = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
        rows.value[i] = TBX_GetPlayerValue(p);
        rows.bid[i] = TBX_NotYetBidToday(CurrentManager, p) == 0 ? int16_t(kTextBid) : int16_t(-1);
    }
}

void ShortListInit() {
    // Default order and mode are set on entry alone, because a redraw must keep what the manager
    // has clicked. ShortListTop is not reset here.
    if (IsMenuSetEntry()) {
        SetSortKeys(kSortAge, kSortValue, kSortPlayerNumber, kNoSortKey, kNoSortKey);
        ShortListRemoveMode = 0;
        g_header = StandardHeader;
    }
    SetScreenHeader(3);
    SortShortList();
    FillRows();
    g_removeColour = ShortListRemoveMode ? 1 : 0;
}

// Changes the keys only; the sorting itself waits for ShortListInit on the redraw.
int16_t SortBy(uint16_t k1, uint16_t k2, uint16_t k3, uint16_t k4, uint16_t k5) {
    SetSortKeys(k1, k2, k3, k4, k5);
    return kMenuRedraw;
}
int16_t SortByType(MenuHotspot*) {
    return SortBy(kSortPositionType, kSortAge, kSortValue, kSortPlayerNumber, kNoSortKey);
}
int16_t SortBySide(MenuHotspot*) {
    return SortBy(kSortSide, kSortAge, kSortValue, kSortPlayerNumber, kNoSortKey);
}
int16_t SortByValue(MenuHotspot*) {
    // The repeated value key ends the list there: no player-number tie-break.
    return SortBy(kSortValue, kSortAge, kSortValue, kSortPlayerNumber, kNoSortKey);
}
int16_t ScrollUp(MenuHotspot*) {
    if (ShortListTop == 0) return kMenuStaySkip;
    // Moves a whole page, or to 0 when less than a page lies above, so the top cannot go negative.
    ShortListTop = int16_t(ShortListTop < kShortListRows ? 0 : ShortListTop - kShortListRows);
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // Stops at kLastTop, so the last page may overlap the one before: from kLastTop - 1 a click
    // moves a single row.
    ShortListTop =
        int16_t(ShortListTop + kShortListRows > kLastTop ? kLastTop : ShortListTop + kShortListRows);
    return kMenuRedraw;
}
int16_t ToggleRemove(MenuHotspot*) {
    ShortListRemoveMode = ShortListRemoveMode ? 0 : 1;
    return kMenuRedraw;
}
int16_t ToPlayerSearch(MenuHotspot*) {
    MenuOption = 16;
    return kMenuLeave;
}
int16_t Exit(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}
int16_t EscapeStays() {
    return kMenuStaySkip;
}

#define ROWVAR(field) &ShortListRows.field[0]
// The strides are bytes per element, 2 for the 16-bit fields and 4 for value, and must follow the
// field types. The number format set for value goes back to 0 before the age is drawn.
const MenuItem kShortListRow[] = {
    {kItemSpecial, 12, 0, 576, 22, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, 12, 0, kAlignLeftTop, 2, ROWVAR(badge), MenuClickHandler(SortByType)},
    {kItemTextIdVar, 44, 0, kAlignLeftTop, 2, ROWVAR(name), MenuClickHandler(Func_SelectPlayer)},
    {kItemTextIdVar, 160, 0, kAlignLeftTop, 2, ROWVAR(side), MenuClickHandler(SortBySide)},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 430, 0, kAlignLeftTop, 4, ROWVAR(value), MenuClickHandler(SortByValue)},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 230, 0, kAlignLeftTop, 2, ROWVAR(club), nullptr},
    {kItemI16, 190, 0, kAlignLeftTop, 2, ROWVAR(age), nullptr},
    {kItemTextIdVar, 480, 0, kAlignLeftTop, 2, ROWVAR(nationality), nullptr},
    {kItemTextIdVar, 428, 0, 7, 2, ROWVAR(bid), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef ROWVAR

} // namespace

void SortShortList() {
    std::array<int16_t, kShortListSize> list{};
    // An empty place of 0xFFFF becomes -1 for the sorter, and the cast back below makes it 0xFFFF
    // again.
    for (size_t i = 0; i < list.size(); ++i) list[i] = int16_t(ShortList[i]);
    SortPlayerList(list);
    for (size_t i = 0; i < list.size(); ++i) ShortList[i] = uint16_t(list[i]);
}

// The remove mode decides what a click on a name does: open the player's data, or take him off the
// list and stay.
int16_t Func_SelectPlayer(MenuHotspot* hotspot) {
    const int16_t p = RowPlayer(hotspot->row);
    if (p < 0) return kMenuStaySkip;
    if (ShortListRemoveMode == 0) {
        PlayerDataReturn = 18;
        PlayerOnShow = p;
        MenuOption = 4;
        return kMenuLeave;
    }
    // RowPlayer has just read p out of ShortList, so a removal that finds nothing means the list
    // is no longer consistent.
    if (RemoveFromShortList(p) == 0)
        FatalError("Func_SelectPlayer() - C_MN4 - removing player thats not on the shortlist - boom?!?!\n");
    return kMenuRedraw;
}

// The colour variable reaches only the remove button, as the text colour goes back to 0 right
// after it.
const MenuItem ShortListScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ShortListInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextShortList), nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 35, 440, 30, 15, int32_t(kTextScrollUp), MenuClickHandler(ScrollUp)},
    {kItemArea, 35, 460, 30, 15, int32_t(kTextScrollDown), MenuClickHandler(ScrollDown)},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, 1210, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 20, 100, kShortListRows, 22, kShortListRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_removeColour, nullptr},
    {kItemButton, 118, 440, 200, 30, int32_t(kTextRemove), MenuClickHandler(ToggleRemove)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 322, 440, 200, 30, int32_t(kTextPlayerSearch), MenuClickHandler(ToPlayerSearch)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 206, 90, 9, 0, int32_t(kTextAge), nullptr},
    {kItemTextId, 250, 90, 9, 0, int32_t(kTextClub), nullptr},
    {kItemTextId, 450, 90, 9, 0, int32_t(kTextValue), nullptr},
    {kItemTextId, 500, 90, 9, 0, int32_t(kTextNationality), nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
