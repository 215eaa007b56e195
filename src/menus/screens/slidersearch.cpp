/*
 * Runs a player search screen from one shared state record. Click handlers change the skills,
 * weights, ranges or choices in SliderSearch and ask for a redraw, and SliderSearchInit then turns
 * the raw values into the text ids, ages and amounts in g_show that the item table points at. The
 * bars take a second path: RepaintSliders compares the state with what it last drew and repaints
 * the sliders that differ, so whatever draws over them has to be followed by ForgetDrawnSliders. A
 * click that changes nothing returns kMenuStaySkip.
 */
#include "menus/screens/slidersearch.h"

#include <algorithm>

#include "database/funcs.h"
#include "database/player.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/playersort.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/searchlist.h"
#include "menus/screens/shortlist.h"
#include "query/teamsheet.h"

namespace {

SliderSearchState MakeState() {
    SliderSearchState s;
    s.skill.fill(kSliderSkillNone);
    s.weight.fill(50);
    s.flag.fill(kSliderLocked);
    // Nothing fills the list: its places stay empty.
    s.list.fill(-1);
    return s;
}

} // namespace

SliderSearchState SliderSearch = MakeState();

namespace {

// Eighteen skills and NONE make 19 entries, so skill values run from 0 to 18 and ChangeSkill wraps
// modulo 19.
constexpr int kSkillListSize = kSliderSkillNone + 1;
// Skill n has text id 41 + n, so skill 3 has 44 and the last one, 17, has 58. NONE lies outside
// this run and uses kTextNone.
constexpr int16_t kTextFirstSkill = 41;
constexpr int16_t kTextNone = 402;
constexpr int16_t kTextShortList = 423;
constexpr std::array<int16_t, kSliderColumns> kColumnX = {40, 120, 200, 280, 360};
constexpr int16_t kAgeX = 440;
constexpr int16_t kPriceX = 520;
constexpr int16_t kSliderTop = 40;
constexpr int16_t kSliderHeight = 100;
constexpr int16_t kSliderWidth = 40;
constexpr uint16_t kLockedColour = 0x07EF;
constexpr uint16_t kFreeColour = 0xFFEF;
constexpr std::array<uint16_t, kChoices> kPositionChoices = {32, 33, 34, 35, 403};

SliderSearchState& S() {
    return SliderSearch;
}

// The item tables hold the addresses of these fields, so a change of state becomes visible once
// SliderSearchInit has carried it over to here.
struct SliderDisplay {
    std::array<int16_t, kSliderColumns> label{};
    int16_t team = -1, manager = -1;
    int16_t ageHigh = 0, ageLow = 0;
    int32_t priceHigh = 0, priceLow = 0;
    int16_t position = -1, side = -1, status = -1;
    int16_t shortListColour = 0;
    // The rows' variables, which nothing fills.
    std::array<int16_t, kSliderRows> name{};
    std::array<std::array<int16_t, kSliderColumns>, kSliderRows> figure{};
    // What the sliders showed at their last repaint; -1 before the first.
    std::array<int16_t, kSliderColumns> drawnWeight{}, drawnFlag{};
    int16_t drawnAge = -1, drawnPrice = -1;
};
SliderDisplay g_show = [] {
    SliderDisplay d;
    d.name.fill(-1);
    for (auto& row : d.figure) row.fill(kItemI16Blank);
    return d;
}();

// The handlers keep weights, flags and bounds at zero or above, so -1 matches none of them and
// makes RepaintSliders draw each bar again.
void ForgetDrawnSliders() {
    g_show.drawnWeight.fill(-1);
    g_show.drawnFlag.fill(-1);
    g_show.drawnAge = g_show.drawnPrice = -1;
}

void SliderSearchInit() {
    SliderSearchState& s = S();
    // The defaults belong to the first pass of a visit; set on a redraw, they would undo the click
    // that caused it. shortListMode is not among them and carries over from the last visit.
    if (IsMenuSetEntry()) {
        s.position = s.side = s.status = kChoiceAny;
        s.manager = TBX_FindClubManager(ClubOnShow);
        s.skill.fill(kSliderSkillNone);
        s.weight.fill(50);
        s.flag.fill(kSliderLocked);
        s.ageHigh = s.priceHigh = 80;
        s.ageLow = s.priceLow = 20;
        // The keys have to be in place before SortPlayerList below, which rebuild makes run in
        // this same pass.
        SetSortKeys(kSortCustomScore, kSortAge, kSortSearchMarks, kSortPlayerNumber, kNoSortKey);
        s.rebuild = 1;
        ForgetDrawnSliders();
    }
    // Ordinary redraws skip the sort of 7000 places. After a sort the old row numbers stand for
    // other players, so the page returns to the top.
    if (s.rebuild != 0) {
        s.top = 0;
        SortPlayerList(s.list);
        s.rebuild = 0;
    }
    for (size_t c = 0; c < size_t(kSliderColumns); ++c)
        g_show.label[c] = s.skill[c] == kSliderSkillNone ? kTextNone : int16_t(kTextFirstSkill + s.skill[c]);
    // Without a club the id is -1, and the team lookups are not called with a negative club.
    g_show.team = ClubOnShow >= 0 ? TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow)) : int16_t(-1);
    // A club without a manager of its own has the no-manager record, which names nobody.
    g_show.manager =
        s.manager >= 0 && s.manager != kNoClubManager ? TBX_GetPlayerTextId(s.manager) : int16_t(-1);
    g_show.ageHigh = SliderAge(s.ageHigh);
    g_show.ageLow = SliderAge(s.ageLow);
    g_show.priceHigh = SliderPrice(s.priceHigh);
    g_show.priceLow = SliderLowerPrice(s.priceLow);
    // The three choices index their tables unchecked; NextChoice keeps them below kChoices.
    g_show.position = int16_t(kPositionChoices[size_t(s.position)]);
    g_show.side = int16_t(SideChoiceTable[size_t(s.side)]);
    g_show.status = int16_t(StatusChoiceTable[size_t(s.status)]);
    g_show.shortListColour = s.shortListMode == 1 ? 1 : 0;
}

// ---- The columns ----

bool UsedElsewhere(int column, int16_t skill) {
    // The asking column is left out, so it does not block itself.
    for (int c = 0; c < kSliderColumns; ++c)
        if (c != column && S().skill[size_t(c)] == skill) return true;
    return false;
}

// The column is a template argument, so each column has its own handler. The name area starts 19
// left of the slider and is 78 wide: its right half steps forward, its left half back. For column
// 0, at x 40, the forward half begins at PointerX 60.
template <int C> int16_t ChangeSkill(MenuHotspot*) {
    SliderSearchState& s = S();
    int16_t& skill = s.skill[C];
    int16_t& flag = s.flag[C];
    const bool next = PointerX - (kColumnX[C] - 19) >= 39;
    const int16_t before = skill;
    do {
        // Adding 18 modulo 19 is one step back without a negative remainder: from 0 it gives 18,
        // NONE. Skills held by other columns are passed over, and the loop ends at NONE at the
        // latest, which several columns may share.
        skill = int16_t((skill + (next ? 1 : kSkillListSize - 1)) % kSkillListSize);
    } while (skill != kSliderSkillNone && UsedElsewhere(C, skill));
    // The lock is 2 added to the flag and later taken off again, so a flag of 1 becomes 3 and
    // returns to 1 with the next skill. Comparing with the skill before the step limits this to
    // real changes to or from NONE.
    if (skill == kSliderSkillNone && before != kSliderSkillNone) flag = int16_t(flag + 2);
    if (skill != kSliderSkillNone && before == kSliderSkillNone && flag > 1) flag = int16_t(flag - 2);
    return kMenuRedraw;
}

template <int C> int16_t SetWeight(MenuHotspot*) {
    SliderSearchState& s = S();
    if (s.flag[C] >= kSliderLocked) return kMenuStaySkip;
    // One pixel is one unit, counted from the slider's top: a click at y 90 gives 50.
    const int16_t want = int16_t(std::clamp<int>(PointerY - kSliderTop, 0, kSliderHeight));
    if (s.weight[C] == want) return kMenuStaySkip;
    s.weight[C] = want;
    return kMenuRedraw;
}

template <int C> int16_t ClearSkill(MenuHotspot*) {
    SliderSearchState& s = S();
    if (s.skill[C] == kSliderSkillNone) return kMenuStaySkip;
    s.skill[C] = kSliderSkillNone;
    // Sets the flag to exactly 2, where ChangeSkill adds to it, so a flag of 1 is not remembered
    // here.
    s.flag[C] = kSliderLocked;
    return kMenuRedraw;
}

// ---- The ranges ----

// The right half sets the lower bound, raising the upper one to it; the left half the upper bound,
// lowering the lower one to it.
void SetRange(int16_t x, int16_t* high, int16_t* low) {
    // Counts from the bottom, the reverse of SetWeight: y 60 gives 80 and y 140 gives 0.
    const int16_t value = int16_t(std::clamp<int>(kSliderHeight - (PointerY - kSliderTop), 0, kSliderHeight));
    if (PointerX - x >= 20) {
        *low = value;
        // Pushing the other bound keeps low from passing high. A range of 20 to 80 whose lower
        // bound is set to 90 becomes 90 to 90.
        if (*high < value) *high = value;
    } else {
        *high = value;
        if (*low > value) *low = value;
    }
}
int16_t AgeRange(MenuHotspot*) {
    SetRange(kAgeX, &S().ageHigh, &S().ageLow);
    return kMenuRedraw;
}
int16_t PriceRange(MenuHotspot*) {
    SetRange(kPriceX, &S().priceHigh, &S().priceLow);
    return kMenuRedraw;
}

// ---- The choices and the list ----

int16_t NextChoice(int16_t choice) {
    return int16_t((choice + 1) % kChoices);
}
int16_t NextPosition(MenuHotspot*) {
    S().position = NextChoice(S().position);
    return kMenuRedraw;
}
int16_t NextSide(MenuHotspot*) {
    S().side = NextChoice(S().side);
    return kMenuRedraw;
}
int16_t NextStatus(MenuHotspot*) {
    S().status = NextChoice(S().status);
    return kMenuRedraw;
}
int16_t SwitchShortListMode(MenuHotspot*) {
    S().shortListMode = S().shortListMode == 1 ? 0 : 1;
    return kMenuRedraw;
}

int16_t ChooseRow(MenuHotspot* h) {
    SliderSearchState& s = S();
    // The hotspot's row counts from the top of the visible page, so the page's first place is
    // added to it.
    const int place = s.top + h->row;
    const int16_t p = place < kSliderListPlaces ? s.list[size_t(place)] : int16_t(-1);
    if (p < 0) return kMenuStaySkip;
    if (s.shortListMode != 1) {
        PlayerDataReturn = 2;
        PlayerOnShow = p;
        MenuOption = 4;
        return kMenuLeave;
    }
    // The add is tried first and a zero result leads to the removal, so one click serves both
    // ways.
    if (ShortList_Add_Player(p) == 0) RemoveFromShortList(p);
    return kMenuRedraw;
}

int16_t PageUp(MenuHotspot*) {
    SliderSearchState& s = S();
    if (s.top == 0) return kMenuStaySkip;
    // Tops need not be multiples of 16: paging up from 6967 goes through 6951 and ends at 7, which
    // this brings to 0 and not to -9.
    s.top = int16_t(std::max(0, s.top - kSliderRows));
    return kMenuRedraw;
}
int16_t PageDown(MenuHotspot*) {
    SliderSearchState& s = S();
    // The last top leaves room for a full page: 6967 + 15 is 6982, within the 7000 places. Testing
    // the new page's first place is enough as long as empty places come after the players.
    const int16_t next = int16_t(std::min<int>(s.top + kSliderRows, kSliderLastTop));
    if (s.list[size_t(next)] < 0) return kMenuStaySkip;
    s.top = next;
    return kMenuRedraw;
}

// As written, one area leaves the front end without its quit question; nothing reaches the screen.
int16_t EndFrontEnd(MenuHotspot*) {
    MenuOption = -1;
    return kMenuLeave;
}
int16_t ToOffice(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

// ---- The sliders' repaint ----

void DrawSlider(int16_t x, int16_t top, int16_t bottom, uint16_t colour) {
    // The old bar has to go first, or a shorter new one would leave part of it on the screen.
    RestoreBackgroundRect(x, kSliderTop, kSliderWidth, kSliderHeight, kAlignLeftTop);
    SetDrawAttribute(2, 0xFFFF);
    DoBox(int16_t(x - 1), int16_t(kSliderTop - 1), int16_t(kSliderWidth + 2), int16_t(kSliderHeight + 2));
    // A weight of 0 or two equal bounds leave just the frame.
    if (bottom <= top) return;
    SetDrawAttribute(2, colour);
    DoShadedBox(x, int16_t(kSliderTop + top), kSliderWidth, int16_t(bottom - top), 50);
}

// A column's bar runs down from the top to its weight; a range's between its two bounds, the higher
// value the higher on the screen.
void RepaintSliders(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const SliderSearchState& s = S();
    for (size_t c = 0; c < size_t(kSliderColumns); ++c) {
        // The flag is compared too, because locking changes the colour while the weight stays the
        // same.
        if (g_show.drawnWeight[c] == s.weight[c] && g_show.drawnFlag[c] == s.flag[c]) continue;
        g_show.drawnWeight[c] = s.weight[c];
        g_show.drawnFlag[c] = s.flag[c];
        DrawSlider(kColumnX[c], 0, s.weight[c], s.flag[c] >= kSliderLocked ? kLockedColour : kFreeColour);
    }
    // Both bounds go into one number, so one comparison finds a change in either: 80 and 20 give
    // 80 x 256 + 20 = 20500. The largest pair, 100 and 100, gives 25700 and still fits in a signed
    // 16-bit value.
    const int16_t age = int16_t(s.ageHigh * 256 + s.ageLow), price = int16_t(s.priceHigh * 256 + s.priceLow);
    if (g_show.drawnAge != age) {
        g_show.drawnAge = age;
        // Bounds count from the bottom and pixels from the top, so 80 and 20 become 20 and 80.
        DrawSlider(kAgeX, int16_t(kSliderHeight - s.ageHigh), int16_t(kSliderHeight - s.ageLow), kFreeColour);
    }
    if (g_show.drawnPrice != price) {
        g_show.drawnPrice = price;
        DrawSlider(kPriceX, int16_t(kSliderHeight - s.priceHigh), int16_t(kSliderHeight - s.priceLow),
                   kFreeColour);
    }
}

// A pass puts the fixed picture back under the sliders: the next step repaints them all.
void SlidersRedrawn(int16_t, int16_t, int16_t, int16_t, int16_t) {
    ForgetDrawnSliders();
}

// Escape neither leaves nor redraws; the ways out are the click handlers that return kMenuLeave.
int16_t EscapeStays() {
    return kMenuStaySkip;
}

const MenuAnimationRecord kSliderAnimation = {1, 1, RepaintSliders};

constexpr int16_t kStride = int16_t(sizeof(int16_t));
// The step in bytes from one row of figures to the next: five 16-bit values, 10.
constexpr int16_t kFigureStride = int16_t(sizeof(int16_t) * kSliderColumns);

#define SLIDER_FIGURE(c)                                                                                     \
    { kItemI16, int16_t(kColumnX[c] + 20), 0, 6, kFigureStride, &g_show.figure[0][c], nullptr }

// One list row, which the screen table repeats sixteen times. The click area is 16 high, the same
// as the row step, so neighbouring rows meet without overlapping.
const MenuItem kRow[] = {
    {kItemArea, 0, 0, 320, 16, -1, MenuClickHandler(ChooseRow)},
    {kItemTextIdVar, 4, 0, kAlignLeftTop, kStride, &g_show.name[0], nullptr},
    SLIDER_FIGURE(0),
    SLIDER_FIGURE(1),
    SLIDER_FIGURE(2),
    SLIDER_FIGURE(3),
    SLIDER_FIGURE(4),
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// The column number has to be a constant, since it selects template instances. A name area is 78
// wide and the columns are 80 apart, so clicks cannot fall into two of them; the clear area starts
// 4 to the right of the slider.
#define SLIDER_COLUMN(c)                                                                                       \
    {kItemArea, int16_t(kColumnX[c] - 19), 14, 78, 20, -1, MenuClickHandler(ChangeSkill<c>)},                  \
        {kItemTextIdVar, int16_t(kColumnX[c] + 20), 24, kAlignCentre, 0, &g_show.label[c], nullptr},           \
        {kItemArea, kColumnX[c], kSliderTop, kSliderWidth, kSliderHeight, -1, MenuClickHandler(SetWeight<c>)}, \
    {                                                                                                          \
        kItemArea, int16_t(kColumnX[c] + 44), 50, 12, 30, -1, MenuClickHandler(ClearSkill<c>)                  \
    }

} // namespace

// The init comes first so that g_show is filled before the items read it. Number format 1
// surrounds the two prices and is set back to 0 after them, as a format stays in force for the
// items that follow.
const MenuItem SliderSearchScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SliderSearchInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, -1, -1, 0, 0, MenuSpecialFunction(SlidersRedrawn), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    SLIDER_COLUMN(0),
    SLIDER_COLUMN(1),
    SLIDER_COLUMN(2),
    SLIDER_COLUMN(3),
    SLIDER_COLUMN(4),
    {kItemArea, kAgeX, kSliderTop, kSliderWidth, kSliderHeight, -1, MenuClickHandler(AgeRange)},
    {kItemArea, kPriceX, kSliderTop, kSliderWidth, kSliderHeight, -1, MenuClickHandler(PriceRange)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, kAgeX + 20, 150, kAlignCentre, 0, &g_show.ageHigh, nullptr},
    {kItemI16, kAgeX + 20, 164, kAlignCentre, 0, &g_show.ageLow, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, kPriceX + 20, 150, kAlignCentre, 0, &g_show.priceHigh, nullptr},
    {kItemI32, kPriceX + 20, 164, kAlignCentre, 0, &g_show.priceLow, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButtonVar, 400, 200, 150, 20, &g_show.position, MenuClickHandler(NextPosition)},
    {kItemButtonVar, 400, 230, 150, 20, &g_show.side, MenuClickHandler(NextSide)},
    {kItemButtonVar, 400, 260, 150, 20, &g_show.status, MenuClickHandler(NextStatus)},
    {kItemTextColourVar, 0, 0, 0, 0, &g_show.shortListColour, nullptr},
    {kItemButton, 400, 290, 150, 20, kTextShortList, MenuClickHandler(SwitchShortListMode)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 400, 330, kAlignLeftTop, 0, &g_show.team, nullptr},
    {kItemTextIdVar, 400, 350, kAlignLeftTop, 0, &g_show.manager, nullptr},
    {kItemList, 0, 150, kSliderRows, 16, kRow, nullptr},
    {kItemArea, 0, 50, 30, 30, -1, MenuClickHandler(PageUp)},
    {kItemArea, 0, 400, 30, 30, -1, MenuClickHandler(PageDown)},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(EndFrontEnd)},
    {kItemArea, 80, 440, 30, 30, -1, MenuClickHandler(ToOffice)},
    {kItemCallbackAnimation, 0, 0, 640, 480, &kSliderAnimation, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

#undef SLIDER_FIGURE
#undef SLIDER_COLUMN

// The cube gives fine steps at the low end and coarse ones at the top: from 1 to 2 the amount
// grows by 70, from 99 to 100 by 297,010. The slider's maximum of 100 gives 10,000,000, well
// within 32 bits.
int32_t SliderPrice(int16_t value) {
    const int64_t v = value;
    return int32_t(v * v * v * 10);
}

// Values 0 and 1 both give no lower limit; the first real amount is 80, at value 2.
int32_t SliderLowerPrice(int16_t value) {
    return value < 2 ? 0 : SliderPrice(value);
}

// The division drops the fraction: 80 gives 16 + 19 = 35 and 20 gives 16 + 4 = 20. The slider's 0
// to 100 covers ages 16 to 40.
int16_t SliderAge(int16_t value) {
    return int16_t(16 + value * 24 / 100);
}
