/*
 * Shows one club's squad as eleven scrolled rows with nine ratings each, and lets the manager of
 * that club swap shirts and name the captain and set-piece takers. StatsInit copies and sorts the
 * squad, then fills plain arrays that the menu tables at the end address directly. Click handlers
 * change the shared state (scroll, view, sort key, held player, select modes) and ask for a
 * redraw; the new state reaches the screen when StatsInit fills the arrays again. Select modes,
 * display groups and SetPieceChoice each use their own role order, so an index has to be converted
 * between them.
 */
#include "menus/screens/squadstats.h"

#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/playersort.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "platform/debug.h"
#include "query/matchchoices.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"
#include "season/training.h"

uint16_t StatsTypeOn = 0;
uint16_t StatsView = 0;
// Holds a sort key and not a column number, so it has meaning only together with the view it was
// chosen in.
uint16_t StatsSortKey = kNoSortKey;
int16_t StatsScroll = 0;
std::array<int16_t, 32> StatsRowList{};
int16_t StatsRowCount = 0;
int16_t StatsHeldPlayer = -1;
std::array<uint16_t, 4> StatsSelectMode{};
std::array<std::array<int16_t, kStatsRows>, kStatsColumns> StatsValues{};

namespace {

enum : int16_t {
    kTextAttributes = 472,
    kTextSkills = 473,
    kTextSkillsAttributes = 471,
    kTextSquadStats = 497,
    kTextTypeOn = 439,
    kTextCap = 575,
    kTextCnr = 576,
    kTextPen = 577,
    kTextFrk = 578,
    kTextSelectCaptain = 579,
    kTextSelectCorner = 580,
    kTextSelectPenalty = 581,
    kTextSelectFreeKick = 582,
    kTextOnLoan = 1130,
};
enum class Stat { Ability, Physical, Personality };
// One rating column: label is the text on its header button, name the text of the area over that
// button, k the index handed to the getter that stat selects, and key its sort key. The key can't
// be derived from k: Ability 3 has key 10 and Physical 8 has 15, both seven higher, but
// Personality 19 has 23 and 20 has 24.
struct Column {
    int16_t label, name;
    Stat stat;
    int16_t k;
    uint16_t key;
};
// Index: view (0 Attributes, 1 Skills), then the column.
constexpr std::array<std::array<Column, kStatsColumns>, 2> kColumns = {{
    {{{483, 49, Stat::Physical, 8, 15},
      {486, 52, Stat::Physical, 11, 18},
      {484, 50, Stat::Physical, 9, 16},
      {485, 51, Stat::Physical, 10, 17},
      {487, 53, Stat::Physical, 12, 19},
      {488, 54, Stat::Physical, 13, 20},
      {489, 55, Stat::Physical, 14, 21},
      {490, 56, Stat::Personality, 15, 22},
      {491, 57, Stat::Personality, 19, 23}}},
    {{{478, 44, Stat::Ability, 3, 10},
      {479, 45, Stat::Ability, 4, 11},
      {477, 43, Stat::Ability, 2, 9},
      {476, 42, Stat::Ability, 1, 8},
      {480, 46, Stat::Ability, 5, 12},
      {475, 41, Stat::Ability, 0, 7},
      {481, 47, Stat::Ability, 6, 13},
      {492, 58, Stat::Personality, 20, 24},
      {482, 48, Stat::Ability, 7, 14}}},
}};

// Captain, free kick, penalty, corner: the SetPieceChoice index of each select mode.
constexpr std::array<size_t, 4> kModeChoice = {0, 1, 3, 2};

// The menu tables are constant and hold the addresses of these arrays, so a change of view or
// scroll is shown by rewriting the contents, not the tables.
std::array<int16_t, kStatsColumns> g_labels{};
std::array<int16_t, kStatsColumns> g_names{};
std::array<int16_t, kStatsRows> g_badge{}, g_shirt{}, g_name{}, g_side{};
std::array<uint16_t, kStatsRows> g_colour{};
// Cap., Cnr., Pen., Frk.: the label, its colour and the name beside it.
std::array<int16_t, 4> g_roleLabel = {kTextCap, kTextCnr, kTextPen, kTextFrk};
std::array<uint16_t, 4> g_roleColour{};
std::array<int16_t, 4> g_roleName{};
int16_t g_clubName = -1;
const MenuItem* g_header = StandardHeader;

// The closing return is reached only by a stat outside the three enumerators.
int16_t Value(const Column& c, int16_t p) {
    switch (c.stat) {
        case Stat::Ability: return TBX_GetPlayerAbilityStat(p, c.k);
        case Stat::Physical: return TBX_GetPlayerPhysicalStat(p, c.k);
        case Stat::Personality: return TBX_GetPlayerPersonalityStat(p, c.k);
    }
    return 0;
}

// A negative ClubOnShow is ruled out first, so that it can't match a negative answer from the
// search for manager 1's club.
bool ManagersOwnClub() {
    return ClubOnShow >= 0 && ClubOnShow == TBX_FindHumanClub(1);
}

// Turns a row on screen into a player number, or -1 past the end of the list. List entries can be
// negative themselves, so callers test the result for below zero. With 32 players the scroll stops
// at 21, and the last row reads index 21 + 10 = 31.
int16_t RowPlayer(int16_t row) {
    const int index = StatsScroll + row;
    return index >= 0 && index < 32 ? StatsRowList[static_cast<size_t>(index)] : -1;
}

// The captain is kept twice, in SetPieceChoice[0] and as a mark on the player. The old marks must
// be cleared before the new one is set, or the clearing would take the new captain's mark as well.
void MakeCaptain(int16_t p) {
    SetPieceChoice[0] = p;
    TBX_ClearClubCaptains(ClubOnShow);
    TBX_SetPlayerCaptain(p, 1);
}

// Mode m's role (captain, free kick, penalty, corner) for the player.
void TakeRole(int m, int16_t p) {
    // The captain needs his mark updated too, so he doesn't take the plain path. For the others
    // the mode number is converted: mode 2, penalty, writes SetPieceChoice[3] and mode 3, corner,
    // writes SetPieceChoice[2].
    if (m == 0)
        MakeCaptain(p);
    else
        SetPieceChoice[kModeChoice[static_cast<size_t>(m)]] = p;
}

// ---- Handlers ----

int16_t Badge(MenuHotspot* h) {
    if (!ManagersOwnClub()) return kMenuStaySkip;
    const int16_t p = RowPlayer(h->row);
    if (p < 0) return kMenuStaySkip;
    // Tested before a player can be held, so neither side of a swap is a player on loan here.
    if (OnLoanHereFromElsewhere(p, ClubOnShow)) {
        DoMessageBox(GetText(kTextOnLoan), 0);
        return kMenuRedraw;
    }
    if (StatsHeldPlayer >= 0) {
        // Both shirts are read before either is written, otherwise the two players would end with
        // the same number. A second click on the held player's own badge swaps his shirt with
        // itself, which simply lets him go.
        const int32_t held = TBX_GetPlayerShirt(StatsHeldPlayer);
        const int32_t other = TBX_GetPlayerShirt(p);
        TBX_SetPlayerShirt(StatsHeldPlayer, other);
        TBX_SetPlayerShirt(p, held);
        StatsHeldPlayer = -1;
    } else {
        StatsHeldPlayer = p;
    }
    return kMenuRedraw;
}

int16_t Name(MenuHotspot* h) {
    const int16_t p = RowPlayer(h->row);
    // Several modes can be on together. A click serves the first in mode order and clears just
    // that one: with captain and corner on, the first name becomes captain and the second takes
    // corners. An empty row leaves the mode waiting. No club test is needed here, because modes
    // are turned on in Role, which has one.
    for (int m = 0; m < 4; ++m) {
        if (!StatsSelectMode[static_cast<size_t>(m)]) continue;
        if (p < 0) return kMenuStaySkip;
        TakeRole(m, p);
        StatsSelectMode[static_cast<size_t>(m)] = 0;
        return kMenuRedraw;
    }
    if (p < 0) return kMenuStaySkip;
    // With no mode on, the click opens the player's own screen; 30 is this screen's MenuOption,
    // left there as the place to return to.
    PlayerOnShow = p;
    PlayerDataReturn = 30;
    MenuOption = 4;
    return kMenuLeave;
}

// The buttons in the order captain, free kick, penalty, corner.
template <int M> int16_t Role(MenuHotspot*) {
    if (!ManagersOwnClub()) return kMenuStaySkip;
    // A held player takes the role at once and is released without a shirt swap; the select mode
    // stays as it was.
    if (StatsHeldPlayer >= 0) {
        TakeRole(M, StatsHeldPlayer);
        StatsHeldPlayer = -1;
        return kMenuRedraw;
    }
    uint16_t& mode = StatsSelectMode[size_t(M)];
    mode = mode ? 0 : 1;
    return kMenuRedraw;
}

// The column is a template argument because a menu item stores a bare handler with no room for a
// parameter.
template <int C> int16_t SortColumn(MenuHotspot*) {
    StatsSortKey = StatsColumnKey(StatsView, C);
    return kMenuRedraw;
}

int16_t ScrollUp(MenuHotspot*) {
    if (StatsScroll < 1) return kMenuStaySkip;
    --StatsScroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // The last allowed scroll is StatsRowCount - 11, which puts the final player on the bottom
    // row. With 20 players a click at 8 still moves to 9, showing indexes 9 .. 19, and a click at
    // 9 is refused. With 11 or fewer the list never moves.
    if (StatsScroll > StatsRowCount - 12) return kMenuStaySkip;
    ++StatsScroll;
    return kMenuRedraw;
}
int16_t Exit(MenuHotspot*) {
    MenuOption = 7;
    return kMenuLeave;
}
// The click has no work of its own; the list belongs to the pop-up item placed straight after this
// button in the screen table.
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- The view list ----

int16_t ToggleTypeOn(PullDownCall*) {
    StatsTypeOn = StatsTypeOn ? 0 : 1;
    return kPullRedrawToo;
}
// Both view entries use this toggle. The sort key is dropped because it belongs to a column of the
// view being left.
int16_t SwitchView(PullDownCall*) {
    StatsView = StatsView ? 0 : 1;
    StatsSortKey = kNoSortKey;
    return kPullRedrawToo;
}
// Declared ahead because the list names this function and the function's body names the list.
void OpenViewList(PullDownOpenCall*);
PullDownEntry g_viewList[] = {
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextTypeOn), ToggleTypeOn, OpenViewList},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextSkills), SwitchView, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextAttributes), SwitchView, nullptr},
    kPullDownListEnd,
};
// Changes the tick bit alone, so the entry keeps kPullEnabled and its other flags.
void Tick(PullDownEntry& e, bool on) {
    e.flags = uint16_t(on ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
}
// Addresses the entries by position, so the indexes must follow any reordering of g_viewList.
void OpenViewList(PullDownOpenCall*) {
    Tick(g_viewList[0], StatsTypeOn != 0);
    Tick(g_viewList[1], StatsView == 1);
    Tick(g_viewList[2], StatsView == 0);
}

// ---- The init handler ----

void StatsInit() {
    // Entry alone resets the scroll, the held player and the select modes. The view, Type On and
    // the sort key are left as they were, and everything below runs on later passes too.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        StatsScroll = 0;
        TBX_BuildSquadList(ClubOnShow);
        StatsHeldPlayer = -1;
        StatsSelectMode.fill(0);
        g_header = StandardHeader;
    }
    const auto& columns = kColumns[StatsView ? 1 : 0];
    for (size_t c = 0; c < columns.size(); ++c) {
        g_labels[c] = columns[c].label;
        g_names[c] = columns[c].name;
    }
    // Icon 2 is the blank badge. The branch for an empty row below doesn't touch the badge, so
    // without this fill a row would keep the icon of the player it showed before.
    g_badge.fill(2);
    // Another club's automatic choices build its list again, so the rows come from a list of their own.
    TBX_BuildSquadList(ClubOnShow);
    StatsRowList = SquadList;
    StatsRowCount = 0;
    for (int16_t p : StatsRowList)
        if (p >= 0) ++StatsRowCount;
    // Type On puts the position type ahead of the chosen column. Shirt and then player number
    // follow, to settle the order of players with equal values.
    if (StatsTypeOn)
        SetSortKeys(kSortPositionType, StatsSortKey, kSortShirt, kSortPlayerNumber, kNoSortKey);
    else
        SetSortKeys(StatsSortKey, kSortShirt, kSortPlayerNumber, kNoSortKey, kNoSortKey);
    SortPlayerList(StatsRowList);

    for (int16_t r = 0; r < kStatsRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const int16_t p = RowPlayer(r);
        if (p < 0) {
            g_name[i] = -1;
            g_side[i] = -1;
            // -32768 marks a cell with no number to show, here and in the value columns.
            g_shirt[i] = -32768;
            g_colour[i] = 0;
            for (auto& column : StatsValues) column[i] = -32768;
            continue;
        }
        g_name[i] = TBX_GetPlayerTextId(p);
        g_side[i] = SideTextId(p);
        // The flag's colour 4 wins over the held colour 1, so a flagged player looks the same when
        // he is held.
        g_colour[i] = TBX_GetPlayerInFlag(p) ? 4 : (p == StatsHeldPlayer ? 1 : 0);
        g_badge[i] = PositionBadge(p);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // Numbers outside 1 .. 16 are left blank, as is the shirt of a player whose club isn't the
        // one on show.
        g_shirt[i] =
            shirt >= 1 && shirt <= 16 && TBX_GetPlayerClub(p) == ClubOnShow ? int16_t(shirt) : -32768;
        for (size_t c = 0; c < columns.size(); ++c) StatsValues[c][i] = Value(columns[c], p);
    }

    // Cap., Cnr., Pen., Frk.
    std::array<int16_t, 4> chosen{};
    // SetPieceChoice runs captain, free kick, corner, penalty, while the screen groups run
    // captain, corner, penalty, free kick; hence the order 0, 2, 3, 1. Another club has no stored
    // choices here, so its takers are picked afresh.
    if (ManagersOwnClub()) {
        chosen = {SetPieceChoice[0], SetPieceChoice[2], SetPieceChoice[3], SetPieceChoice[1]};
    } else {
        chosen = {TBX_PickCaptain(ClubOnShow), TBX_PickCornerTaker(ClubOnShow),
                  TBX_PickPenaltyTaker(ClubOnShow), TBX_PickFreeKickTaker(ClubOnShow)};
    }
    // The select modes are in the order captain, free kick, penalty, corner.
    constexpr std::array<size_t, 4> kGroupMode = {0, 3, 2, 1};
    // Here g is the screen group: group 1, corner, looks at select mode 3. A mode that is on
    // colours the group's button until a name is clicked.
    for (size_t g = 0; g < 4; ++g) {
        g_roleName[g] = chosen[g] >= 0 ? TBX_GetPlayerTextId(chosen[g]) : -1;
        g_roleColour[g] = StatsSelectMode[kGroupMode[g]] ? 1 : 0;
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
}

// ---- Layout ----

template <int C> constexpr MenuClickHandler kSort = MenuClickHandler(SortColumn<C>);

// C counts from 1. The special item draws nothing: it sets the colour for the number right after
// it and passes the column through its height, as ColourStats receives no other column argument.
// Column 3 has height 9, from which ColourStats gets 9 - 7 = 2, the same StatsValues[2] that the
// number item reads.
#define TB_STATS_VALUE(C)                                                                                    \
    {kItemSpecial, 6 + (C), 1, 1, 6 + (C), MenuSpecialFunction(ColourStats), nullptr}, {                     \
        kItemI16, 176 + 40 * (C), 0, 6, 2, &StatsValues[(C)-1][0], kSort<(C)-1>                              \
    }

// Positions are relative to the list's origin, and the fifth field of the variable items is the
// step in bytes from one row to the next, 2 for int16_t arrays.
const MenuItem kStatsRow[] = {
    {kItemSpecial, -18, -2, 576, 26, MenuSpecialFunction(DrawRowStripe), nullptr},
    // The badge and its shirt number stand as the Squad screen has them before a name: the number clear
    // of the position letter, both level with the name.
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemIconVar, 0, 9, kAlignCentre, 2, &g_badge[0], MenuClickHandler(Badge)},
    {kItemI16, 11, 10, kAlignCentre, 2, &g_shirt[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[0], nullptr},
    {kItemTextIdVar, 24, 0, kAlignLeftTop, 2, &g_name[0], nullptr},
    {kItemTextIdVar, 160, 0, kAlignLeftTop, 2, &g_side[0], nullptr},
    TB_STATS_VALUE(1),
    TB_STATS_VALUE(2),
    TB_STATS_VALUE(3),
    TB_STATS_VALUE(4),
    TB_STATS_VALUE(5),
    TB_STATS_VALUE(6),
    TB_STATS_VALUE(7),
    TB_STATS_VALUE(8),
    TB_STATS_VALUE(9),
    {kItemArea, 24, 0, 120, 26, -1, MenuClickHandler(Name)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef TB_STATS_VALUE

#define TB_STATS_HEADER(C)                                                                                   \
    {kItemButtonVar, 252 + 40 * ((C)-1), 70, 34, 24, &g_labels[(C)-1], kSort<(C)-1>}, {                      \
        kItemAreaTextVar, 252 + 40 * ((C)-1), 70, 34, 24, &g_names[(C)-1], kSort<(C)-1>                      \
    }

// G is the screen group but HANDLER is numbered by select mode, which is why group 1 is paired
// with Role<3> and group 3 with Role<1>.
#define TB_STATS_ROLE(G, X, Y, TIP, HANDLER)                                                                 \
    {kItemTextColourVar, 0, 0, 0, 0, &g_roleColour[G], nullptr},                                             \
        {kItemButtonVar, X, Y, 54, 30, &g_roleLabel[G], MenuClickHandler(HANDLER)},                          \
        {kItemArea, X, Y, 54, 30, int32_t(TIP), MenuClickHandler(HANDLER)}, {                                \
        kItemTextIdVar, (X) + 80, (Y) + 5, kAlignLeftTop, 0, &g_roleName[G], nullptr                         \
    }

} // namespace

// The tests run downwards, so each needs just its lower bound: 91 gives 6, 90 gives 11 and 75
// gives 0.
int16_t StatBandColour(int16_t value) {
    if (value > 90) return 6;
    if (value >= 76) return 11;
    if (value >= 31) return 0;
    if (value >= 16) return 15;
    return 4;
}

void ColourStats(int16_t, int16_t, int16_t, int16_t h, int16_t row) {
    if (h < 7 || h > 15 || row < 0 || row >= kStatsRows)
        FatalError("In c_mn8 invaild switch() type in ColourStats() ");
    SetDrawAttribute(1, StatBandColour(StatsValues[static_cast<size_t>(h - 7)][static_cast<size_t>(row)]));
}

// Any view other than zero counts as 1. The column isn't checked, so c must lie in 0 .. 8.
uint16_t StatsColumnKey(uint16_t view, int c) {
    return kColumns[view ? 1 : 0][static_cast<size_t>(c)].key;
}

// Items take effect in order: a font or colour item governs those after it, so moving one changes
// the look of its neighbours.
const MenuItem SquadStatsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(StatsInit), nullptr},
    // The arrow strip carries its own exit tick: the backdrop without one.
    {kItemBackground, 0, 0, 0, 0, 1, nullptr},
    {kItemIcon, 34, 432, kAlignLeftTop, 0, 1210, nullptr},
    {kItemArea, 40, 440, 30, 15, 450, MenuClickHandler(ScrollUp)},
    {kItemArea, 40, 455, 30, 15, 451, MenuClickHandler(ScrollDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 302, 70, 190, 24,
     MenuSpecialFunction([](int16_t x, int16_t y, int16_t w, int16_t h, int16_t) {
         SetDrawAttribute(2, 0);
         DoShadedBox(x, y, w, h, 15);
     }),
     nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    TB_STATS_HEADER(1),
    TB_STATS_HEADER(2),
    TB_STATS_HEADER(3),
    TB_STATS_HEADER(4),
    TB_STATS_HEADER(5),
    TB_STATS_HEADER(6),
    TB_STATS_HEADER(7),
    TB_STATS_HEADER(8),
    TB_STATS_HEADER(9),
    {kItemList, 50, 108, kStatsRows, 26, kStatsRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 44, 74, 130, 30, int32_t(kTextSkillsAttributes), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_viewList, nullptr},
    TB_STATS_ROLE(0, 90, 405, kTextSelectCaptain, Role<0>),
    TB_STATS_ROLE(1, 90, 440, kTextSelectCorner, Role<3>),
    TB_STATS_ROLE(2, 320, 405, kTextSelectPenalty, Role<2>),
    TB_STATS_ROLE(3, 320, 440, kTextSelectFreeKick, Role<1>),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextSquadStats), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
