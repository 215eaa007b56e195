/*
 * Lets the manager choose who kicks in a shoot-out and in what order, and keeps him on the screen
 * until enough takers are chosen. TakersInit copies the live match into the display record g, the
 * item tables draw from g, and the click handlers change the match through the Football_ calls,
 * then ask for a redraw to fill g again. The choices stay in the live match; only an order lifted
 * for a swap lives here, in g.picked. RunShootOutTakersScreen must set g.side before the menu
 * starts, since the handlers read it.
 */
#include "menus/screens/shootouttakers.h"

#include <array>

#include "database/handover.h"
#include "menus/livematch.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/statbars.h"
#include "predict/shootout.h"

namespace {

constexpr int kRows = kLineUpPlaces;
constexpr int kFigures = 8;
constexpr int16_t kFirstKicks = 5;
constexpr int16_t kTextTitle = 1511;
constexpr int16_t kTextSuddenDeath = 1512;
constexpr int16_t kTextSelectFive = 1513;
constexpr int16_t kTextSelectNext = 1514;
constexpr int16_t kTextTakePenalties = 629;
constexpr int16_t kIconScored = 1560;
constexpr int16_t kIconMissed = 1559;
constexpr int16_t kBlankIcon = 2;
constexpr int16_t kColourChosen = 1;
constexpr int16_t kColourOffPitch = 4;
constexpr uint16_t kPanelColour = 0x2124;
// Headings, long names and the figures filled in TakersInit run in parallel: entry i of all three
// must stay the same column.
constexpr std::array<int16_t, kFigures> kHeadings = {681, 489, 485, 482, 1509, 691, 1510, 692};
constexpr std::array<int16_t, kFigures> kLongNames = {45, 55, 51, 48, 1562, 1442, 1563, 243};

struct TakersShown {
    int16_t side = 0;
    LiveLineUp lineUp{};
    // The order number lifted by PickOrder and waiting for its new player, -1 when there is none;
    // it is an order, not a row.
    int16_t picked = -1;
    const char* team = "";
    int16_t message1 = -1;
    int16_t message2 = -1;
    std::array<const char*, kRows> name{};
    std::array<int16_t, kRows> shirt{};
    std::array<int16_t, kRows> nameColour{};
    std::array<int16_t, kRows> order{};
    std::array<int16_t, kRows> orderColour{};
    std::array<int16_t, kRows> icon{};
    std::array<std::array<int16_t, kFigures>, kRows> figure{};
    std::array<int16_t, kFigures> heading = kHeadings;
};
TakersShown g;

int16_t SlotOfRow(int row) {
    return row >= 0 && row < kRows ? g.lineUp[static_cast<size_t>(row)] : int16_t(-1);
}
// Slots run from 0 to 15. The test comes before the Football_ calls so that the -1 of SlotOfRow or
// a line-up entry of 16 or more is not handed to them.
bool IsSlot(int16_t slot) {
    return slot >= 0 && slot < 16;
}
// A player who can still be chosen: on the pitch, not kicked yet.
bool MayKick(int16_t slot) {
    return IsSlot(slot) && Football_IsPlayerOnPitch(g.side, slot) != 0 &&
           Football_HasTakenPenalty(g.side, slot) == 0;
}

int16_t CountChosen() {
    int16_t n = 0;
    for (int r = 0; r < kRows; ++r) {
        const int16_t slot = SlotOfRow(r);
        if (IsSlot(slot) && Football_IsPenaltyTakerSelected(g.side, slot) != 0) ++n;
    }
    return n;
}
// Gives the next order in sudden death: once five of the listed men have kicked, the next taker is
// number 6.
int16_t CountKicked() {
    int16_t n = 0;
    for (int r = 0; r < kRows; ++r) {
        const int16_t slot = SlotOfRow(r);
        if (IsSlot(slot) && Football_HasTakenPenalty(g.side, slot) != 0) ++n;
    }
    return n;
}
// The row of the eleven whose player may kick and holds the order, -1 none.
int16_t HolderOf(int16_t order) {
    for (int r = 0; r < kRows; ++r) {
        const int16_t slot = SlotOfRow(r);
        // A man who has already kicked with this order is passed over. The answer is a row, which
        // callers turn back into a slot with SlotOfRow.
        if (MayKick(slot) && Football_GetPenaltyOrder(g.side, slot) == order) return static_cast<int16_t>(r);
    }
    return -1;
}

void TakersInit() {
    // Cleared on entry alone, so that a lifted order survives the redraw between the two clicks of
    // a swap.
    if (IsMenuSetEntry() != 0) g.picked = -1;
    Football_GetLineUp(g.side, g.lineUp);
    g.team = reinterpret_cast<const char*>(GetTeamInfo(GetEnterGameInfo(), g.side) + kTeamName);
    const bool sudden = Football_IsSuddenDeath() != 0;
    g.message1 = sudden ? kTextSuddenDeath : -1;
    g.message2 = sudden ? kTextSelectNext : kTextSelectFive;
    for (int r = 0; r < kRows; ++r) {
        const auto row = static_cast<size_t>(r);
        const int16_t slot = SlotOfRow(r);
        // The blanks go in first because the loop leaves a row early for an empty place or a man
        // off the pitch, which would otherwise keep the values of the last fill.
        g.name[row] = "";
        g.shirt[row] = kItemI16Blank;
        g.nameColour[row] = 0;
        g.order[row] = kItemI16Blank;
        g.orderColour[row] = 0;
        g.icon[row] = kBlankIcon;
        g.figure[row].fill(kItemI16Blank);
        if (!IsSlot(slot)) continue;
        const char* name = Football_GetPlayerName(g.side, slot);
        g.name[row] = name != nullptr ? name : "";
        g.shirt[row] = Football_GetPlayerShirt(g.side, slot);
        if (Football_IsPlayerOnPitch(g.side, slot) == 0) {
            g.nameColour[row] = kColourOffPitch;
            continue;
        }
        g.nameColour[row] = Football_IsPenaltyTakerSelected(g.side, slot) != 0 ? kColourChosen : 0;
        // Icon and order are drawn at the same x of 128, so a kick already scored or missed takes
        // the place of the order number.
        if (Football_ScoredPenalty(g.side, slot) != 0) {
            g.icon[row] = kIconScored;
        } else if (Football_MissedPenalty(g.side, slot) != 0) {
            g.icon[row] = kIconMissed;
        } else {
            const int16_t order = Football_GetPenaltyOrder(g.side, slot);
            if (order > 0) g.order[row] = order;
            g.orderColour[row] = order > 0 && order == g.picked ? kColourChosen : 0;
        }
        g.figure[row] = {Football_GetPlayerShooting(g.side, slot),
                         Football_GetPlayerComposure(g.side, slot),
                         Football_GetPlayerPower(g.side, slot),
                         Football_GetPlayerDeadball(g.side, slot),
                         Football_GetPlayerExperiencePercent(g.side, slot),
                         Football_GetPlayerTiredness(g.side, slot),
                         Football_GetPlayerSpirit(g.side, slot),
                         Football_GetPlayerMatchRating(g.side, slot)};
    }
}

void DrawPanel(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, kPanelColour);
    DoShadedBox(40, 124, 560, 276, 50);
    // Shades every second row. 22 is also the row step of the item list, so row 0 lies at 149 and
    // row 2 at 149 + 44 = 193.
    for (int16_t r = 0; r < kRows; r += 2) DoStatPanel(76, static_cast<int16_t>(149 + 22 * r), 492, 22, 60);
}

// With an order lifted before the first kicks, a click on a name gives it to that man; otherwise
// it drops a chosen man or adds a new one. In sudden death the newcomer replaces whoever was
// chosen.
int16_t ChooseByName(MenuHotspot* hotspot) {
    const int16_t slot = SlotOfRow(hotspot->row);
    if (!MayKick(slot)) return kMenuStaySkip;
    const bool sudden = Football_IsSuddenDeath() != 0;
    if (g.picked >= 0 && !sudden) {
        // Holder and old order are both read before the first change, which would overwrite them.
        // With 2 lifted from A and a click on B, who holds 4, B gets 2 and A gets 4.
        const int16_t holder = HolderOf(g.picked);
        const int16_t old = Football_GetPenaltyOrder(g.side, slot);
        Football_SelectPenaltyTaker(g.side, slot, g.picked);
        if (holder >= 0 && SlotOfRow(holder) != slot)
            Football_SelectPenaltyTaker(g.side, SlotOfRow(holder), old);
        g.picked = -1;
        return kMenuRedraw;
    }
    if (Football_IsPenaltyTakerSelected(g.side, slot) != 0) {
        Football_UnselectPenaltyTaker(g.side, slot);
        return kMenuRedraw;
    }
    if (!sudden) {
        // With three chosen the new man gets 4; with five the click does nothing until one is
        // dropped.
        const int16_t chosen = CountChosen();
        if (chosen >= kFirstKicks) return kMenuStaySkip;
        Football_SelectPenaltyTaker(g.side, slot, static_cast<int16_t>(chosen + 1));
        return kMenuRedraw;
    }
    const int16_t next = static_cast<int16_t>(CountKicked() + 1);
    const int16_t holder = HolderOf(next);
    if (holder >= 0 && SlotOfRow(holder) != slot) Football_UnselectPenaltyTaker(g.side, SlotOfRow(holder));
    for (int r = 0; r < kRows; ++r) {
        // Sudden death takes one taker: whoever else is still chosen makes way.
        const int16_t other = SlotOfRow(r);
        if (other != slot && MayKick(other) && Football_IsPenaltyTakerSelected(g.side, other) != 0)
            Football_UnselectPenaltyTaker(g.side, other);
    }
    Football_SelectPenaltyTaker(g.side, slot, next);
    return kMenuRedraw;
}

// Works in two clicks: the first lifts the order of the clicked man, the second gives it to
// another man and passes his order to the holder. A second click on the same number just puts it
// down.
int16_t PickOrder(MenuHotspot* hotspot) {
    const int16_t slot = SlotOfRow(hotspot->row);
    if (!MayKick(slot)) return kMenuStaySkip;
    const int16_t order = Football_GetPenaltyOrder(g.side, slot);
    if (g.picked < 0) {
        if (order <= 0) return kMenuStaySkip;
        g.picked = order;
        return kMenuRedraw;
    }
    if (order != g.picked) {
        const int16_t holder = HolderOf(g.picked);
        Football_SelectPenaltyTaker(g.side, slot, g.picked);
        if (holder >= 0) Football_SelectPenaltyTaker(g.side, SlotOfRow(holder), order);
    }
    g.picked = -1;
    return kMenuRedraw;
}

// The one handler here that leaves the screen, as Escape is refused. When nobody may kick,
// TakersNeeded is 0 and the click still leaves, so the manager is not held for ever.
int16_t TakePenalties(MenuHotspot*) {
    return CountChosen() >= TakersNeeded(g.side) ? kMenuLeave : kMenuStaySkip;
}

int16_t DoNothing(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

constexpr int16_t kStride = static_cast<int16_t>(sizeof(int16_t));
constexpr int16_t kPointerStride = static_cast<int16_t>(sizeof(const char*));
// One whole row of figures, 8 values of 2 bytes or 16 bytes, so that ST_FIGURE(i) stays in column
// i as the list goes down the rows.
constexpr int16_t kFigureStride = static_cast<int16_t>(sizeof(int16_t) * kFigures);

// The x counts from the list's own 104: 104 + 176 is 280, where the heading columns start, and
// both step by 36.
#define ST_FIGURE(i)                                                                                         \
    { kItemI16, int16_t(176 + 36 * (i)), 0, 11, kFigureStride, &g.figure[0][i], nullptr }

const MenuItem kTakerRow[] = {
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 12, 0, 11, kStride, &g.shirt[0], nullptr},
    {kItemIconVar, 128, 0, 11, kStride, &g.icon[0], nullptr},
    ST_FIGURE(0),
    ST_FIGURE(1),
    ST_FIGURE(2),
    ST_FIGURE(3),
    ST_FIGURE(4),
    ST_FIGURE(5),
    ST_FIGURE(6),
    ST_FIGURE(7),
    {kItemTextColourVar, 0, 0, 0, kStride, &g.nameColour[0], nullptr},
    {kItemStringVar, 28, 0, 9, kPointerStride, &g.name[0], MenuClickHandler(ChooseByName)},
    {kItemTextColourVar, 0, 0, 0, kStride, &g.orderColour[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemI16, 128, 0, 11, kStride, &g.order[0], MenuClickHandler(PickOrder)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

const MenuItem kHeadingColumn[] = {
    {kItemTextIdVar, 0, 0, 11, kStride, &g.heading[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

#define ST_AREA(i)                                                                                           \
    { kItemArea, int16_t(250 + 36 * (i)), 134, 30, 12, kLongNames[i], MenuClickHandler(DoNothing) }

} // namespace

// TakersInit comes first because the later items read g, and the panel comes before the list
// because it would otherwise be drawn over the rows.
const MenuItem ShootOutTakersScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TakersInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 0, 0, MenuSpecialFunction(DrawPanel), nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemStringVar, 320, 24, 6, 0, &g.team, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 322, 82, 6, 0, kTextTitle, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 320, 80, 6, 0, kTextTitle, nullptr},
    {kItemTextIdVar, 320, 400, 6, 0, &g.message1, nullptr},
    {kItemTextIdVar, 320, 422, 6, 0, &g.message2, nullptr},
    {kItemList, 104, 160, kRows, 22, kTakerRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemColumns, 280, 140, kFigures, 36, kHeadingColumn, nullptr},
    ST_AREA(0),
    ST_AREA(1),
    ST_AREA(2),
    ST_AREA(3),
    ST_AREA(4),
    ST_AREA(5),
    ST_AREA(6),
    ST_AREA(7),
    {kItemArea, 570, 436, 40, 40, kTextTakePenalties, MenuClickHandler(TakePenalties)},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

#undef ST_FIGURE
#undef ST_AREA

// Reads the line-up afresh instead of using g, so it can be asked about either side without the
// screen. With five wanted and three men left to kick, the answer is 3.
int16_t TakersNeeded(int16_t side) {
    const int16_t wanted = Football_IsSuddenDeath() != 0 ? 1 : kFirstKicks;
    LiveLineUp lineUp{};
    Football_GetLineUp(side, lineUp);
    int16_t mayKick = 0;
    for (const uint8_t slot : lineUp)
        if (slot < 16 && Football_IsPlayerOnPitch(side, slot) != 0 &&
            Football_HasTakenPenalty(side, slot) == 0)
            ++mayKick;
    return mayKick < wanted ? mayKick : wanted;
}

void RunShootOutTakersScreen(int side) {
    // Only the lowest bit counts, so g.side is 0 or 1.
    g.side = static_cast<int16_t>(side & 1);
    if (!MenuEngineUp()) return;
    DoSubMenu(ShootOutTakersScreen);
}

void InstallShootOutTakersScreen() {
    SetShootOutTakersScreen(RunShootOutTakersScreen);
}
