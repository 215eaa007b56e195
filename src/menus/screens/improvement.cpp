/*
 * Ranks the squad of the club on show by the change in one ability skill and lists twelve players
 * at a time, each with a bar. ImprovementInit resets the choices on entry and keeps them on its
 * other runs, rebuilding and sorting the slots and then filling the row arrays that the menu
 * tables point to. The click handlers change just the skill, sort mode or scroll position and ask
 * for a redraw. RowSlot is the one way from a visible row to its slot, shared by the text, the
 * bars and the clicks.
 */
#include "menus/screens/improvement.h"

#include <array>
#include <cstdio>
#include <utility>

#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/squad.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "season/squadlist.h"
#include "season/training.h"

int16_t ImprovementSkill = 0;
uint16_t ImprovementTypeOn = 0;
int16_t ImprovementScroll = 0;
std::array<ImprovementSlot, 32> ImprovementSlots{};
// The button number indexes this list, and ImprovementSkillText holds the same order for the
// captions. Change both together, or a button will show one skill and select another.
const std::array<int16_t, 7> ImprovementSkills = {44, 45, 43, 42, 46, 41, 47};

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextTypeOn = 439,
    kTextScrollUp = 450,
    kTextScrollDown = 451,
    kTextImprovement = 840,
};

std::array<int16_t, kImprovementRows> g_badge{}, g_shirt{}, g_name{}, g_current{}, g_recorded{};
std::array<uint16_t, 8> g_buttonColour{};
int16_t g_clubName = -1;
int16_t g_skillName = -1;
const MenuItem* g_header = StandardHeader;

// Gives nullptr for a row past the 32 slots and for a slot without a player, so callers need one
// test for both.
const ImprovementSlot* RowSlot(int16_t row) {
    const int index = ImprovementScroll + row;
    if (index < 0 || index >= 32) return nullptr;
    const ImprovementSlot& s = ImprovementSlots[static_cast<size_t>(index)];
    return s.player >= 0 ? &s : nullptr;
}

void ImprovementInit() {
    // The choices are reset on entry alone; doing it on a redraw would undo the click that asked
    // for it.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        ImprovementSkill = 0;
        ImprovementScroll = 0;
        ImprovementTypeOn = 0;
        g_header = StandardHeader;
        TBX_BuildSquadList(ClubOnShow);
    }
    const int16_t skill = ImprovementSkills[static_cast<size_t>(ImprovementSkill)];
    for (size_t i = 0; i < ImprovementSlots.size(); ++i) {
        ImprovementSlot& s = ImprovementSlots[i];
        // These defaults stay for an empty slot and for a player without a training entry: no bar,
        // blank figures and a key of -1.
        s = {SquadList[i], 0, -32768, -32768, -1};
        if (s.player < 0) continue;
        const SquadTrainingEntry* found = nullptr;
        for (const SquadTrainingEntry& e : SquadTrainingTable)
            if (e.player == static_cast<uint16_t>(s.player)) {
                found = &e;
                break;
            }
        if (found == nullptr) continue;
        // Appearances of -1 make GiveMeValuefor return the present value. An entry with 0
        // appearances takes that path too, so its gain is 0.
        s.current = GiveMeValuefor(s.player, skill, -1, -1);
        s.recorded = GiveMeValuefor(s.player, skill, int16_t(found->appearances), int16_t(found->training));
        s.improvement = int16_t(s.current - s.recorded);
        // The position type weighs a hundred per step, so types stay together while gains are
        // small against that. Type 1 with a gain of 7 gives 407 and comes before type 2 with a
        // gain of 30, which gives 330.
        s.key = ImprovementTypeOn ? int16_t((5 - SquadPositionType(s.player)) * 100 + s.improvement)
                                  : s.improvement;
    }
    // Largest key first; equal keys keep their slot order.
    for (size_t pass = 0; pass < ImprovementSlots.size(); ++pass)
        for (size_t j = 0; j + 1 < ImprovementSlots.size() - pass; ++j)
            if (ImprovementSlots[j].key < ImprovementSlots[j + 1].key)
                std::swap(ImprovementSlots[j], ImprovementSlots[j + 1]);

    g_buttonColour.fill(0);
    if (ImprovementTypeOn) g_buttonColour[0] = 1;
    // Entry 0 belongs to the type button, so skill button N uses entry N + 1.
    g_buttonColour[static_cast<size_t>(ImprovementSkill) + 1] = 1;
    for (int16_t r = 0; r < kImprovementRows; ++r) {
        const size_t i = static_cast<size_t>(r);
        const ImprovementSlot* s = RowSlot(r);
        if (s == nullptr) {
            g_name[i] = -1;
            g_shirt[i] = -32768;
            g_badge[i] = 2;
            g_current[i] = -32768;
            g_recorded[i] = -32768;
            continue;
        }
        g_name[i] = TBX_GetPlayerTextId(s->player);
        const int32_t shirt = TBX_GetPlayerShirt(s->player);
        // A shirt number of 0 means none and is shown blank.
        g_shirt[i] = shirt != 0 ? int16_t(shirt) : -32768;
        g_badge[i] = PositionBadge(s->player);
        g_current[i] = s->current;
        g_recorded[i] = s->recorded;
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    g_skillName = skill;
}

// The player and the return screen must be set before leaving, since the player page is chosen by
// MenuOption. The 40 is this screen's own option. An empty row ignores the click.
int16_t Row(MenuHotspot* h) {
    const ImprovementSlot* s = RowSlot(h->row);
    if (s == nullptr) return kMenuStaySkip;
    PlayerOnShow = s->player;
    PlayerDataReturn = 40;
    MenuOption = 4;
    return kMenuLeave;
}
int16_t ScrollUp(MenuHotspot*) {
    if (ImprovementScroll < 1) return kMenuStaySkip;
    --ImprovementScroll;
    return kMenuRedraw;
}
int16_t ScrollDown(MenuHotspot*) {
    // The last position is 20, where the twelve rows show slots 20 to 31.
    if (ImprovementScroll > 19) return kMenuStaySkip;
    ++ImprovementScroll;
    return kMenuRedraw;
}
int16_t Back(MenuHotspot*) {
    MenuOption = 35;
    return kMenuLeave;
}
int16_t TypeOn(MenuHotspot*) {
    ImprovementTypeOn = ImprovementTypeOn ? 0 : 1;
    return kMenuRedraw;
}
// A handler is given just the hotspot, so each button gets its own instance with the skill's
// index, not its TextId, built in.
template <int16_t S> int16_t ChooseSkill(MenuHotspot*) {
    ImprovementSkill = S;
    return kMenuRedraw;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// Offsets count from the row's own point in the list, so -11 with a height of 22 centres the
// stripe and click area on it. The stripe comes first to lie under the figures, and the badge
// before the shirt number printed on it.
const MenuItem kImprovementRow[] = {
    {kItemSpecial, -8, -11, 472, 22, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemI16, 170, 0, kAlignCentre, 2, &g_current[0], nullptr},
    {kItemI16, 210, 0, kAlignCentre, 2, &g_recorded[0], nullptr},
    {kItemIconVar, 12, 0, kAlignCentre, 2, &g_badge[0], nullptr},
    {kItemI16, 12, 0, kAlignCentre, 2, &g_shirt[0], nullptr},
    {kItemTextIdVar, 28, 0, 9, 2, &g_name[0], nullptr},
    {kItemArea, 0, -11, 470, 22, -1, MenuClickHandler(Row)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Makes two items, the colour first because it applies to the button after it. Button 3 lands at y
// 132 + 96 = 228.
#define TB_SKILL_BUTTON(N)                                                                                   \
    {kItemTextColourVar, 0, 0, 0, 0, &g_buttonColour[(N) + 1], nullptr}, {                                   \
        kItemButton, 508, 132 + 32 * (N), 100, 30, int32_t(ImprovementSkillText<N>),                         \
            MenuClickHandler(ChooseSkill<N>)                                                                 \
    }
// Repeats ImprovementSkills because a plain const array cannot be read in a constant expression.
template <int N>
constexpr int16_t ImprovementSkillText = std::array<int16_t, 7>{44, 45, 43, 42, 46, 41, 47}[N];

} // namespace

int16_t GiveMeValuefor(int16_t player, int16_t skill, int16_t appearances, int16_t training) {
    if (skill >= 41 && skill <= 48) {
        const int16_t k = int16_t(skill - 41);
        // Here the appearances choose the source: above 0 the stat is worked out for the given
        // appearances and training, otherwise the stored one is used and training is ignored.
        if (appearances > 0) return TBX_GetPlayerAbilityStat2(player, k, appearances, training);
        return TBX_GetPlayerAbilityStat(player, k);
    }
    if (skill == 402) return 0;
    std::printf("GiveMeValuefor(): Passing an invalid skill\n");
    return 0;
}

// The arguments are unused; each row's place is worked out here and must follow the list at y 130
// with rows of 22. Row 3 has its bar at y 191. One point is one pixel: a gain of 8 covers 270 to
// 278, and a loss of 5 starts at 265 and ends at 270.
void ImprovementBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    for (int16_t i = 0; i < kImprovementRows; ++i) {
        const ImprovementSlot* s = RowSlot(i);
        const int16_t d = s ? s->improvement : 0;
        const int16_t y = int16_t(125 + 22 * i);
        if (d > 0) {
            SetDrawAttribute(2, i % 2 == 0 ? 0xFFE0 : 0x07FF);
            DoShadedBox(270, y, d, 11, 50);
        } else if (d < 0) {
            SetDrawAttribute(2, 0xF800);
            DoShadedBox(int16_t(270 + d), y, int16_t(-d), 11, 50);
        }
    }
    SetDrawAttribute(2, 0);
}

// ImprovementInit stands first because the items after it read the arrays it fills. The bars
// follow the list so that they lie over the row stripes.
const MenuItem ImprovementScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ImprovementInit), nullptr},
    // The arrow strip carries its own exit tick: the backdrop without one.
    {kItemBackground, 0, 0, 0, 0, 1, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 40, 130, kImprovementRows, 22, kImprovementRow, nullptr},
    {kItemSpecial, 40, 130, 12, 22, MenuSpecialFunction(ImprovementBars), nullptr},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, 1210, nullptr},
    {kItemArea, 40, 440, 30, 15, int32_t(kTextScrollUp), MenuClickHandler(ScrollUp)},
    {kItemArea, 40, 455, 30, 15, int32_t(kTextScrollDown), MenuClickHandler(ScrollDown)},
    {kItemArea, 576, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(Back)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g_buttonColour[0], nullptr},
    {kItemButton, 508, 100, 100, 30, int32_t(kTextTypeOn), MenuClickHandler(TypeOn)},
    TB_SKILL_BUTTON(0),
    TB_SKILL_BUTTON(1),
    TB_SKILL_BUTTON(2),
    TB_SKILL_BUTTON(3),
    TB_SKILL_BUTTON(4),
    TB_SKILL_BUTTON(5),
    TB_SKILL_BUTTON(6),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextImprovement), nullptr},
    {kItemTextIdVar, 316, 86, 11, 0, &g_skillName, nullptr},
    {kItemTextId, 324, 86, 9, 0, int32_t(kTextImprovement), nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_SKILL_BUTTON
