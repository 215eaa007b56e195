/*
 * Ranks one outside player among the manager's squad by a chosen skill and shows the order as a
 * scrolling list of twelve rows. CompareInit does the work on each pass: it copies SquadList, adds
 * the newcomer in the last place, sorts by the current skill and fills the arrays that the row
 * items and CompareBars read. The scroll and pull-down handlers change shared state and ask for a
 * redraw, which carries the change through CompareInit. PlayerOnShow must be set before the screen
 * is entered, since entry decides from it who is compared.
 */
#include "menus/screens/compare.h"

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/playersort.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "menus/screens/tacticalsearch.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"

int16_t CompareReturn = 4;
int16_t ComparedPlayer = -1;
int16_t CompareSkill = 0;
uint16_t CompareTypeOn = 0;
int16_t CompareScroll = 0;
// Index 32 is the newcomer's place only until the sort; after it he can stand anywhere, so he is
// found again through ComparedPlayer.
std::array<int16_t, kCompareList> CompareRowList{};
// Held by visible row, not by place in the list, so it is valid only for the scroll position of
// the last CompareInit.
std::array<int16_t, kCompareRows> CompareValues{};

// The text id both names the skill and fetches its value, while the key sorts by it; here the key
// is the text id less 34, as with 44 and 10. CompareSkill is an index into this table, so its
// order must match the ChooseSkill numbers in g_dataList.
const std::array<CompareSkillEntry, 18> CompareSkills = {{{44, 10},
                                                          {45, 11},
                                                          {43, 9},
                                                          {42, 8},
                                                          {46, 12},
                                                          {41, 7},
                                                          {47, 13},
                                                          {58, 24},
                                                          {48, 14},
                                                          {49, 15},
                                                          {52, 18},
                                                          {50, 16},
                                                          {51, 17},
                                                          {53, 19},
                                                          {54, 20},
                                                          {55, 21},
                                                          {56, 22},
                                                          {57, 23}}};

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextCompare = 186,
    kTextTypeOn = 439,
    kTextScrollUp = 450,
    kTextScrollDown = 451,
    kTextData = 536,
};

std::array<int16_t, kCompareRows> g_badge{}, g_shirt{}, g_name{};
std::array<uint16_t, kCompareRows> g_colour{};
int16_t g_clubName = -1;
int16_t g_skillName = -1;
const MenuItem* g_header = StandardHeader;

// With CompareScroll at 21, row 11 gives index 32, the last place. An index outside the list gives
// -1, so callers need one test for that and for an empty place.
int16_t RowPlayer(int16_t row) {
    const int index = CompareScroll + row;
    return index >= 0 && index < kCompareList ? CompareRowList[static_cast<size_t>(index)] : -1;
}

void CompareInit() {
    // Redraws come through here too, so the choices are reset on entry alone; otherwise a scroll
    // step or a new skill would be undone at once.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        CompareSkill = 0;
        CompareScroll = 0;
        CompareTypeOn = 0;
        g_header = StandardHeader;
        // Must come before the test below, which tells an own player from a newcomer by this club.
        ClubOnShow = TBX_FindHumanClub(CurrentManager);
        // Back from Player Data of one of his own players: the newcomer of the last visit again.
        if (PlayerOnShow >= 0 && TBX_GetPlayerClub(PlayerOnShow) == ClubOnShow)
            PlayerOnShow = ComparedPlayer;
        else
            ComparedPlayer = PlayerOnShow;
        TBX_BuildSquadList(ClubOnShow);
    }
    // Copied afresh on each pass because the last sort mixed the newcomer in, and writing the last
    // place again would then overwrite a squad player. SquadList must not be longer than
    // CompareRowList.
    for (size_t i = 0; i < SquadList.size(); ++i) CompareRowList[i] = SquadList[i];
    CompareRowList[kCompareList - 1] = PlayerOnShow;
    const CompareSkillEntry& skill = CompareSkills[static_cast<size_t>(CompareSkill)];
    // With the type switch on, players are grouped by position type first and ranked by skill
    // inside each group; the player number settles equal skills either way.
    if (CompareTypeOn)
        SetSortKeys(kSortPositionType, skill.key, kSortPlayerNumber, kNoSortKey, kNoSortKey);
    else
        SetSortKeys(skill.key, kSortPlayerNumber, kNoSortKey, kNoSortKey, kNoSortKey);
    SortPlayerList(CompareRowList);
    for (int16_t r = 0; r < kCompareRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const int16_t p = RowPlayer(r);
        if (p < 0) {
            g_name[i] = -1;
            // The same value marks a missing shirt number further down.
            g_shirt[i] = -32768;
            g_badge[i] = 2;
            g_colour[i] = 0;
            CompareValues[i] = 0;
            continue;
        }
        g_name[i] = TBX_GetPlayerTextId(p);
        CompareValues[i] = GiveMeValuefor(p, skill.textId);
        const int32_t shirt = TBX_GetPlayerShirt(p);
        // The newcomer belongs to another club, so his number there is left out; a squad player
        // shows his own unless it is 0.
        g_shirt[i] = shirt != 0 && TBX_GetPlayerClub(p) == ClubOnShow ? int16_t(shirt) : -32768;
        g_badge[i] = PositionBadge(p);
        g_colour[i] = p == ComparedPlayer ? 1 : 0;
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    g_skillName = skill.textId;
}

// The return option 22 is this screen's own, so Player Data can lead back here, where CompareInit
// sees an own player on show and restores the newcomer.
int16_t Row(MenuHotspot* h) {
    const int16_t p = RowPlayer(h->row);
    if (p < 0) return kMenuStaySkip;
    PlayerOnShow = p;
    PlayerDataReturn = 22;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t ScrollUp(MenuHotspot*) {
    if (CompareScroll < 1) return kMenuStaySkip;
    --CompareScroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // The highest scroll is 21: 21 + 11 is 32, the last index of the list.
    if (CompareScroll > 20) return kMenuStaySkip;
    ++CompareScroll;
    return kMenuRedraw;
}
int16_t Back(MenuHotspot*) {
    MenuOption = CompareReturn;
    return kMenuLeave;
}
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

void OpenDataList(PullDownOpenCall*);
int16_t ToggleTypeOn(PullDownCall*);
// The skill number is a template argument because a pull-down handler is a plain function that is
// not told which skill its entry stands for.
template <int16_t S> int16_t ChooseSkill(PullDownCall*) {
    CompareSkill = S;
    return kPullRedrawToo;
}
constexpr PullDownEntry Skill(int16_t textId, PullDownHandler h) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), h, nullptr};
}
// The type switch must stay first, since SetTick changes entry 0.
PullDownEntry g_dataList[] = {
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextTypeOn), ToggleTypeOn, OpenDataList},
    {kPullSeparator, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
    Skill(44, ChooseSkill<0>),
    Skill(45, ChooseSkill<1>),
    Skill(43, ChooseSkill<2>),
    Skill(42, ChooseSkill<3>),
    Skill(46, ChooseSkill<4>),
    Skill(41, ChooseSkill<5>),
    Skill(47, ChooseSkill<6>),
    Skill(58, ChooseSkill<7>),
    Skill(48, ChooseSkill<8>),
    Skill(49, ChooseSkill<9>),
    Skill(52, ChooseSkill<10>),
    Skill(50, ChooseSkill<11>),
    Skill(51, ChooseSkill<12>),
    Skill(53, ChooseSkill<13>),
    Skill(54, ChooseSkill<14>),
    Skill(55, ChooseSkill<15>),
    Skill(56, ChooseSkill<16>),
    Skill(57, ChooseSkill<17>),
    kPullDownListEnd,
};
void SetTick(bool on) {
    PullDownEntry& e = g_dataList[0];
    e.flags = uint16_t(on ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
}
int16_t ToggleTypeOn(PullDownCall*) {
    CompareTypeOn = CompareTypeOn ? 0 : 1;
    SetTick(CompareTypeOn != 0);
    return kPullRedraw;
}
// Entry to the screen clears CompareTypeOn but not the flags in this static list, so the tick is
// brought into line whenever the list opens.
void OpenDataList(PullDownOpenCall*) {
    SetTick(CompareTypeOn != 0);
}

// Positions count from the list's origin at 80, 100, so the stripe at -48 starts at x 32. The
// variable items point at element 0 of the arrays that CompareInit fills.
const MenuItem kCompareRow[] = {
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, -48, -2, 576, 24, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemIconVar, 4, 8, kAlignCentre, 2, &g_badge[0], nullptr},
    {kItemI16, 4, 10, kAlignCentre, 2, &g_shirt[0], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_colour[0], nullptr},
    {kItemTextIdVar, 24, 0, kAlignLeftTop, 2, &g_name[0], nullptr},
    {kItemArea, 0, 0, 420, 24, -1, MenuClickHandler(Row)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

void CompareBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int16_t i = 0; i < kCompareRows; ++i) {
        // A value of 75 gives 150 pixels, from x 300 to 450; a value of 0, as in an empty row,
        // draws no bar.
        const int16_t width = int16_t(CompareValues[static_cast<size_t>(i)] * 200 / 100);
        if (width <= 0) continue;
        SetDrawAttribute(2, i % 2 == 0 ? 0x07E0 : 0xFF20);
        // These are screen positions, so 104 and 24 must follow the list's top of 100 and its row
        // step: row 3 starts at 172 and its bar at 176.
        DoShadedBox(300, int16_t(104 + 24 * i), width, 12, 50);
    }
    // Puts the attribute back to 0, so that the last bar's colour does not stay set for later
    // drawing.
    SetDrawAttribute(2, 0);
}

// CompareInit stands first because the items below read what it fills. The bars come after the
// list, whose row stripes would otherwise cover them.
const MenuItem CompareScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(CompareInit), nullptr},
    // The arrow strip carries its own exit tick: the backdrop without one.
    {kItemBackground, 0, 0, 0, 0, 1, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 80, 100, kCompareRows, 24, kCompareRow, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(CompareBars), nullptr},
    {kItemIcon, 34, 430, kAlignLeftTop, 0, 1210, nullptr},
    {kItemArea, 40, 440, 30, 15, int32_t(kTextScrollUp), MenuClickHandler(ScrollUp)},
    {kItemArea, 40, 455, 30, 15, int32_t(kTextScrollDown), MenuClickHandler(ScrollDown)},
    {kItemArea, 576, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(Back)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 270, 440, 100, 30, int32_t(kTextData), MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_dataList, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextCompare), nullptr},
    {kItemTextIdVar, 320, 80, kAlignCentre, 0, &g_skillName, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
