/*
 * Ranks a squad by eighteen skill weights set with the pointer, and lays out the menu screen that
 * shows the result. Click handlers change the shared Tactical variables and ask for a redraw;
 * TacticalInit rebuilds the list, scores, order and row texts from them. TacticalRepaint links the
 * two drawers: a change sets it, DrawRowBars paints only while it is set, and DrawTacticalBars
 * clears it after the weight bars. TacticalSkillOrder, TacticalWeights and TacticalShownWeights
 * share one index, the bar's place on the screen, and TacticalSkillRank holds such indexes, not
 * TextIds.
 */
#include "menus/screens/tacticalsearch.h"

#include <cstdio>

#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "platform/debug.h"
#include "query/matchchoices.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

namespace {

// Both public lookups end here and differ only in the line passed in, which is printed when the
// TextId is no known skill. The caller still gets 0 then, so a bad id lowers a score instead of
// stopping the game.
int16_t SkillValue(int16_t player, int16_t skill, const char* line) {
    if (skill >= 41 && skill <= 48) return TBX_GetPlayerAbilityStat(player, int16_t(skill - 41));
    // The offset stays 41 here too, so 49 .. 55 become stats 8 .. 14, following on from the
    // abilities' 0 .. 7.
    if (skill >= 49 && skill <= 55) {
        // The physical stats in their own order: Pace, Agility, Power, Stamina, Resilience, Vision,
        // Composure.
        return TBX_GetPlayerPhysicalStat(player, int16_t(skill - 41));
    }
    switch (skill) {
        case 56: return TBX_GetPlayerPersonalityStat(player, 15);
        case 57: return TBX_GetPlayerPersonalityStat(player, 19);
        case 58: return TBX_GetPlayerPersonalityStat(player, 20);
        case 402: return 0;
        default: std::fputs(line, stdout); return 0;
    }
}

} // namespace

int16_t GiveMeValuefor(int16_t player, int16_t skill) {
    return SkillValue(player, skill, "GiveMeValuefor(): Passing an invalid skill\n");
}

int16_t GivemeValuefor(int16_t player, int16_t skill) {
    return SkillValue(player, skill, "GivemeValuefor(): Passing an invalid skill\n");
}

// The position in this array is the index of the weights, the shown weights and the bar rows.
// Reordering it moves the bars and their labels together, and also changes which skill wins a tie
// in RankSkills.
const std::array<int16_t, kTacticalSkills> TacticalSkillOrder = {44, 45, 43, 42, 46, 41, 47, 58, 48,
                                                                 49, 52, 50, 51, 53, 54, 55, 56, 57};
std::array<int16_t, kTacticalSkills> TacticalWeights{};

// The sum is not divided by the total weight, so scores compare only under the same weights.
// Weights of 100 and 40 on skills worth 70 and 55 give 7000 + 2200 = 9200. With no weight set
// every player scores 0.
int32_t TacticalScore(int16_t player) {
    int32_t score = 0;
    for (size_t i = 0; i < TacticalSkillOrder.size(); ++i) {
        if (TacticalWeights[i] == 0) continue;
        score += int32_t(TacticalWeights[i]) * GiveMeValuefor(player, TacticalSkillOrder[i]);
    }
    return score;
}

std::array<int16_t, kTacticalSkills> TacticalShownWeights{};
uint32_t TacticalRepaint = 1;
int16_t TacticalTypeOn = 0;
int16_t TacticalTop = 0;
int16_t TacticalSwapPick = -1;
uint16_t TacticalColumn = 245;
std::array<int16_t, kTacticalList> TacticalList{};
std::array<int32_t, kTacticalList> TacticalScores{};
std::array<int16_t, kTacticalSkills> TacticalSkillRank{};

namespace {

// Goes into the number columns, shirt and value, where a row has nothing to print; the text
// columns use -1 instead.
constexpr int16_t kBlank16 = -32768;
constexpr int16_t kNoIcon = 2;
constexpr int16_t kBarX = 508;
constexpr int16_t kBarY = 70;
constexpr int16_t kBarStep = 20;
constexpr int kTopSkills = 5;

enum : int16_t {
    kTextPassing = 44,
    kTextGoals = 64,
    kTextAge = 61,
    kTextPerformance = 243,
    kTextMorale = 244,
    kTextFitness = 245,
    kTextFatigue = 246,
    kTextReset = 401,
    kTextTypeOn = 439,
    kTextScrollUp = 450,
    kTextScrollDown = 451,
    kTextData = 536,
    kTextPercent = 620,
    kTextTitle = 1100,
};

// One array per column, indexed by the row on screen and not by the list position. kPlayerRow
// holds the address of each column's first element, so the columns must stay contiguous arrays of
// 16-bit values.
struct TacticalRowDisplay {
    std::array<int16_t, kTacticalRows> badge, shirt, name, side, heading, value;
    std::array<uint16_t, kTacticalRows> colour;
};
TacticalRowDisplay g_rows{};
std::array<int16_t, kTopSkills> g_topSkill{};
int16_t g_clubName = -1;
uint16_t g_typeOnColour = 0;
const MenuItem* g_header = StandardHeader;

// Adds the scroll position to the row: with TacticalTop 3, row 5 is list entry 8. Past either end
// it gives -1, the same as an empty slot, so callers need only test for a negative player.
int16_t RowPlayer(int16_t row) {
    const int index = TacticalTop + row;
    return index >= 0 && index < kTacticalList ? TacticalList[size_t(index)] : int16_t(-1);
}

// Each column offered in kDataList needs its case here, since an unlisted TextId ends in
// FatalError.
int16_t ColumnValue(int16_t p) {
    switch (TacticalColumn) {
        case kTextFitness: return int16_t(TBX_GetPlayerFitnessPercent(p));
        case kTextFatigue: return int16_t(TBX_GetPlayerFatiguePercent(p));
        case kTextMorale: return int16_t(TBX_GetPlayerMoralePercent(p));
        case kTextPerformance: return int16_t(TBX_GetPlayerPerf(p));
        case kTextGoals: return int16_t(TBX_GetPlayerGoals(p));
        case kTextAge: return int16_t(TBX_GetPlayerAge(p));
        default: FatalError("invalid case in m_mn1 for DataType");
    }
}

// Sorts skill indexes by weight, starting afresh from screen order so that ties do not depend on
// the previous ranking. The strict comparison keeps equal weights in screen order: weights 0, 30,
// 30, 80 on the first four skills and none elsewhere rank as 3, 1, 2, 0, 4 and so on.
void RankSkills() {
    for (size_t i = 0; i < TacticalSkillRank.size(); ++i) TacticalSkillRank[i] = int16_t(i);
    for (size_t pass = 0; pass < TacticalSkillRank.size(); ++pass) {
        for (size_t j = 0; j + 1 < TacticalSkillRank.size() - pass; ++j) {
            int16_t& a = TacticalSkillRank[j];
            int16_t& b = TacticalSkillRank[j + 1];
            if (TacticalWeights[size_t(a)] < TacticalWeights[size_t(b)]) std::swap(a, b);
        }
    }
    for (size_t k = 0; k < g_topSkill.size(); ++k) {
        const size_t s = size_t(TacticalSkillRank[k]);
        // A skill without weight gets no label even if it ranks among the first five; with two
        // weights set, the last three entries are -1.
        g_topSkill[k] = TacticalWeights[s] != 0 ? TacticalSkillOrder[s] : int16_t(-1);
    }
}

// The block under IsMenuSetEntry resets the screen's state; everything below it runs on every
// call, which is how a changed weight, column or scroll position reaches the rows. TacticalColumn
// is not reset.
void TacticalInit() {
    if (IsMenuSetEntry()) {
        TacticalTop = 0;
        TacticalTypeOn = 0;
        // Whoever opened it, the screen shows human manager 1's club.
        ClubOnShow = TBX_FindHumanClub(1);
        // Slots the builder leaves untouched must read as empty, because all of the list's slots
        // are copied below.
        SquadList.fill(-1);
        TBX_BuildSquadList(ClubOnShow);
        SetScreenHeader(3);
        g_header = StandardHeader;
        TacticalWeights.fill(0);
        TacticalShownWeights.fill(0);
        TacticalSwapPick = -1;
        TacticalRepaint = 1;
    }
    // Cleared up front because the branch for an empty row leaves without setting a colour.
    g_rows.colour.fill(0);
    // The list is copied again from squad order each time, so earlier sorts leave no trace and
    // players with equal scores fall back to squad order. An empty slot scores -1, below the 0 of
    // a player when no weight is set.
    for (size_t i = 0; i < TacticalList.size(); ++i) {
        TacticalList[i] = SquadList[i];
        TacticalScores[i] = TacticalList[i] < 0 ? -1 : TacticalScore(TacticalList[i]);
    }
    // Must come after the scores and before the rows, since RowPlayer reads the sorted list.
    SortTacticalList(TacticalTypeOn != 0);
    for (int16_t r = 0; r < kTacticalRows; ++r) {
        const size_t i = size_t(r);
        const int16_t p = RowPlayer(r);
        if (p < 0) {
            g_rows.badge[i] = kNoIcon;
            g_rows.shirt[i] = kBlank16;
            g_rows.name[i] = g_rows.side[i] = g_rows.heading[i] = -1;
            g_rows.value[i] = kBlank16;
            continue;
        }
        g_rows.name[i] = TBX_GetPlayerTextId(p);
        g_rows.heading[i] = int16_t(TacticalColumn);
        g_rows.value[i] = ColumnValue(p);
        g_rows.side[i] = SideTextId(p);
        g_rows.badge[i] = PositionTypeBadge(p);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // Shirt 0 counts as no shirt and is left blank.
        g_rows.shirt[i] = shirt == 0 ? kBlank16 : int16_t(shirt);
        g_rows.colour[i] = p == TacticalSwapPick ? 1 : 0;
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    // DrawRowBars and the five skill labels both read this ranking, so it has to match the weights
    // before the rows are drawn.
    RankSkills();
    g_typeOnColour = TacticalTypeOn == 1 ? 1 : 0;
}

// The common ending of handlers that altered something. Without the flag, DrawRowBars would return
// at once and bars that had already arrived would be skipped.
int16_t Changed() {
    TacticalRepaint = 1;
    return kMenuRedraw;
}

// Setting the weight a bar already has returns without a redraw.
int16_t SetWeight(MenuHotspot* h, int16_t weight) {
    int16_t& w = TacticalWeights[h->row % kTacticalSkills];
    if (w == weight) return kMenuStaySkip;
    w = weight;
    return Changed();
}
// One pixel is one unit, so a click at x 558 sets 50. The clamp stops at 99; a full 100 comes from
// BarHighEnd.
int16_t BarClick(MenuHotspot* h) {
    const int x = PointerX - kBarX;
    return SetWeight(h, int16_t(x < 0 ? 0 : (x > 99 ? 99 : x)));
}
int16_t BarLowEnd(MenuHotspot* h) {
    return SetWeight(h, 0);
}
int16_t BarHighEnd(MenuHotspot* h) {
    return SetWeight(h, 100);
}

int16_t ToggleTypeOn(MenuHotspot*) {
    TacticalTypeOn = TacticalTypeOn == 0 ? 1 : 0;
    return Changed();
}
// Clears only the target weights; the shown ones then run down step by step in DrawTacticalBars.
int16_t Reset(MenuHotspot*) {
    TacticalWeights.fill(0);
    return Changed();
}
// Does nothing itself; the choices are in the kItemPopUp that follows the button in the screen
// table.
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t ScrollUp(MenuHotspot*) {
    if (TacticalTop <= 0) return kMenuStaySkip;
    --TacticalTop;
    return Changed();
}
int16_t ScrollDown(MenuHotspot*) {
    if (TacticalTop > TBX_GetSquadSize(ClubOnShow) - 6) return kMenuStaySkip;
    ++TacticalTop;
    return Changed();
}
int16_t Exit(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}
// An empty row ignores the click. The 15 is this screen's own MenuOption, stored before leaving
// for option 4.
int16_t NameClick(MenuHotspot* h) {
    const int16_t p = RowPlayer(h->row);
    if (p < 0) return kMenuStaySkip;
    PlayerDataReturn = 15;
    PlayerOnShow = p;
    MenuOption = 4;
    return kMenuLeave;
}
// The first click picks a player and the second swaps shirt numbers with him: 7 and 10 become 10
// and 7. The pick is a player, not a row, so it survives scrolling and sorting. Clicking the same
// player twice writes back his own number and drops the pick.
int16_t BadgeClick(MenuHotspot* h) {
    const int16_t p = RowPlayer(h->row);
    if (p < 0) return kMenuStaySkip;
    if (TacticalSwapPick < 0) {
        TacticalSwapPick = p;
        return Changed();
    }
    // Both numbers are read before either is written, or the second player's number would be lost.
    const int32_t picked = TBX_GetPlayerShirt(TacticalSwapPick);
    const int32_t other = TBX_GetPlayerShirt(p);
    TBX_SetPlayerShirt(TacticalSwapPick, other);
    TBX_SetPlayerShirt(p, picked);
    TacticalSwapPick = -1;
    return Changed();
}

// The TextId is part of the function, so each entry of kDataList has its own handler. It sets the
// repaint flag itself because a pull-down handler returns kPullRedraw and not the menu code that
// Changed gives.
template <int16_t T> int16_t ChooseColumn(PullDownCall*) {
    TacticalColumn = uint16_t(T);
    TacticalRepaint = 1;
    return kPullRedraw;
}
constexpr PullDownEntry Entry(int16_t textId, PullDownHandler h) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), h, nullptr};
}
const PullDownEntry kDataList[] = {
    Entry(kTextFitness, ChooseColumn<kTextFitness>),
    Entry(kTextFatigue, ChooseColumn<kTextFatigue>),
    Entry(kTextAge, ChooseColumn<kTextAge>),
    Entry(kTextMorale, ChooseColumn<kTextMorale>),
    Entry(kTextGoals, ChooseColumn<kTextGoals>),
    Entry(kTextPerformance, ChooseColumn<kTextPerformance>),
    kPullDownListEnd,
};

// The frames of the weight bars, drawn once into the screen's picture.
void DrawBarFrames(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0xCE59);
    for (int16_t i = 0; i < kTacticalSkills; ++i) {
        // The frame lies two pixels outside the 100 by 12 bar. The ticks at 25, 50 and 75 start at
        // y + 12, just below the strip that DrawTacticalBars restores, so repainting a bar does
        // not wipe them.
        const int16_t y = int16_t(kBarY + kBarStep * i);
        DoBox(kBarX - 2, int16_t(y - 2), 104, 16);
        for (int16_t t = 25; t <= 75; t += 25) DoLine(int16_t(kBarX + t), int16_t(y + 12), 0, 2);
    }
}

// Colours go by rank, not by skill, so a skill changes colour when its rank changes. The first and
// fifth places share one.
constexpr std::array<uint16_t, kTopSkills> kPlaceColours = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF800};

// The five weighted skills of the row's player, each as its value and its weighted share.
void DrawRowBars(int16_t x, int16_t y, int16_t, int16_t, int16_t row) {
    if (TacticalRepaint == 0) return;
    const int16_t p = row >= 0 ? RowPlayer(row) : int16_t(-1);
    for (int k = 0; k < kTopSkills; ++k) {
        const int16_t by = int16_t(y - 2 + 10 * k);
        // Restored before the test below, so that a bar disappears when its weight drops to 0 or
        // the row becomes empty.
        RestoreBackgroundRect(x, by, 140, 4, kAlignLeftTop);
        const size_t s = size_t(TacticalSkillRank[size_t(k)]);
        const int32_t weight = TacticalWeights[s];
        if (weight == 0 || p < 0) continue;
        const int32_t v = GiveMeValuefor(p, TacticalSkillOrder[s]);
        SetDrawAttribute(2, kPlaceColours[size_t(k)]);
        // The full value comes first and its weighted share is drawn over it from the same left
        // edge. A value of 80 with weight 50 gives 112 and then 56 pixels; at weight 100 the
        // second covers the first. Multiplying before dividing keeps the fraction until the end.
        DoShadedBox(x, by, int16_t(v * 140 / 100), 4, 50);
        DoShadedBox(x, by, int16_t(v * 140 * weight / 10000), 4, 50);
    }
}

const MenuAnimationRecord kBarAnimation = {1, 1, DrawTacticalBars};

#define ROWVAR(field) &g_rows.field[0]
const MenuItem kStripeRow[] = {
    {kItemSpecial, -18, -2, 406, 58, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// The narrow areas on either side of the bar make the exact ends easy to hit: 8 pixels to the left
// for 0, 8 to the right for 100.
const MenuItem kBarRow[] = {
    {kItemArea, 0, 0, 100, 12, -1, MenuClickHandler(BarClick)},
    {kItemArea, -8, 0, 8, 12, -1, MenuClickHandler(BarLowEnd)},
    {kItemArea, 100, 0, 8, 12, -1, MenuClickHandler(BarHighEnd)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem kLabelRow[] = {
    {kItemTextIdVar, 0, 0, 11, 2, &TacticalSkillOrder[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// Items bound to a per-row column carry 2 as their fifth field, the byte size of an element, while
// the g_topSkill labels carry 0 because every row shows the same five. The two click areas meet at
// x 66 without overlapping. The colour is set back to 0 at the end so that a picked player's
// colour does not run on.
const MenuItem kPlayerRow[] = {
    {kItemIconVar, 46, 8, kAlignCentre, 2, ROWVAR(badge), nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 46, 10, kAlignCentre, 2, ROWVAR(shirt), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 270, 6, 11, 0, &g_topSkill[0], nullptr},
    {kItemTextIdVar, 270, 16, 11, 0, &g_topSkill[1], nullptr},
    {kItemTextIdVar, 270, 26, 11, 0, &g_topSkill[2], nullptr},
    {kItemTextIdVar, 270, 36, 11, 0, &g_topSkill[3], nullptr},
    {kItemTextIdVar, 270, 46, 11, 0, &g_topSkill[4], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 280, 8, 100, 48, MenuSpecialFunction(DrawRowBars), nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, ROWVAR(colour), nullptr},
    {kItemTextIdVar, 64, 0, kAlignLeftTop, 2, ROWVAR(name), nullptr},
    {kItemTextIdVar, 220, 0, 7, 2, ROWVAR(side), nullptr},
    {kItemI16, 220, 25, 7, 2, ROWVAR(value), nullptr},
    {kItemTextIdVar, 180, 25, 7, 2, ROWVAR(heading), nullptr},
    {kItemArea, 66, 0, 374, 58, -1, MenuClickHandler(NameClick)},
    {kItemArea, 20, 0, 46, 58, -1, MenuClickHandler(BadgeClick)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef ROWVAR

int16_t EscapeStays() {
    return kMenuStaySkip;
}

} // namespace

// Expects TacticalScores to be filled already and swaps both arrays together, so that index i
// stays the same player in each. Equal entries keep their order.
void SortTacticalList(bool typeOn) {
    auto& list = TacticalList;
    auto& scores = TacticalScores;
    for (size_t pass = 0; pass < list.size(); ++pass) {
        for (size_t j = 0; j + 1 < list.size() - pass; ++j) {
            bool swap;
            if (typeOn) {
                // Pairs with an empty slot are left alone, as it has no position type to ask for.
                // No player therefore crosses an empty slot, and the players sort as one run when
                // the empty slots are at the end.
                if (list[j] < 0 || list[j + 1] < 0) continue;
                const int16_t ta = TBX_GetPositionType(list[j]);
                const int16_t tb = TBX_GetPositionType(list[j + 1]);
                // The lower type comes first whatever the score; within a type the higher score
                // leads. Scores of 900 in type 1 and 200 in type 0 therefore change places.
                swap = ta != tb ? ta > tb : scores[j] < scores[j + 1];
            } else {
                swap = scores[j] < scores[j + 1];
            }
            if (swap) {
                std::swap(list[j], list[j + 1]);
                std::swap(scores[j], scores[j + 1]);
            }
        }
    }
}

// Each call moves a bar one unit towards its weight, so going from 40 to 42 takes two calls. A bar
// that has arrived is skipped unless a repaint is due, when it is drawn again with its figure.
void DrawTacticalBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    char text[16];
    for (size_t i = 0; i < TacticalWeights.size(); ++i) {
        int16_t& shown = TacticalShownWeights[i];
        const int16_t weight = TacticalWeights[i];
        if (shown == weight && TacticalRepaint == 0) continue;
        if (shown < weight) ++shown;
        if (shown > weight) --shown;
        const int16_t y = int16_t(kBarY + kBarStep * int(i));
        // Clears the whole strip first, or a shrinking bar would leave its old end and figure
        // behind.
        RestoreBackgroundRect(kBarX, y, 100, 12, kAlignLeftTop);
        SetDrawAttribute(2, 0xF800);
        DoShadedBox(kBarX, y, shown, 12, 50);
        // The figure once the bar has arrived: written at every step it would pile up on itself.
        if (shown != weight) continue;
        std::snprintf(text, sizeof text, "%d%s", weight, GetText(kTextPercent));
        SetFont(1);
        SetDrawAttribute(1, 0);
        DoTextAddr(kBarX + 50, int16_t(y + 6), text, kAlignCentre);
    }
    // Cleared only after the loop, so that one request repaints all the bars.
    TacticalRepaint = 0;
}

// The init item stands first because the later items read what TacticalInit fills in. Font and
// colour items apply to what follows them, so moving an item can change its look. The click list
// and the drawn bars both use kBarX, kBarY and kBarStep and must keep doing so for clicks to match
// the picture.
const MenuItem TacticalSearchScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(TacticalInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 12, 78, kTacticalRows, 58, kStripeRow, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawBarFrames), nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemList, kBarX, kBarY, kTacticalSkills, kBarStep, kBarRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 500, 76, kTacticalSkills, kBarStep, kLabelRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 12, 78, kTacticalRows, 58, kPlayerRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextTitle), nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemCallbackAnimation, 0, 0, 640, 480, &kBarAnimation, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 40, 440, 30, 15, int32_t(kTextScrollUp), MenuClickHandler(ScrollUp)},
    {kItemArea, 40, 455, 30, 15, int32_t(kTextScrollDown), MenuClickHandler(ScrollDown)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 76, 440, 160, 30, int32_t(kTextData), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kDataList, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_typeOnColour, nullptr},
    {kItemButton, 238, 440, 160, 30, int32_t(kTextTypeOn), MenuClickHandler(ToggleTypeOn)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 400, 440, 160, 30, int32_t(kTextReset), MenuClickHandler(Reset)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, 1210, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
