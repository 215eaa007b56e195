/*
 * Runs the search form. On entry PlayerSearchInit loads SearchCriteria into PlayerSearchForm, and
 * on each run it turns the form into the flags and digits of g_show that the screen table reads.
 * The click handlers change the form and ask for a redraw through Changed, while DrawFormBars
 * moves the bars to their settings by animation. The bars are a working copy of one of two sets,
 * minimum or priority, so StoreShownSet has to run before the sets are switched or the form is
 * left. Search then writes the form to SearchCriteria, or to ScoutAssignment for a scout, and
 * opens the Search List.
 */
#include "menus/screens/playersearch.h"

#include <algorithm>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/scouting.h"
#include "menus/screens/searchlist.h"
#include "menus/screens/tacticalsearch.h"

PlayerSearchFormState PlayerSearchForm{};

namespace {

// The screen table and DrawFormBars both use these, so the click areas stay on the drawn bars.
constexpr int16_t kBarX = 508;
constexpr int16_t kBarY = 70;
constexpr int16_t kBarStep = 20;
// Lies outside the bars' range of 0 to 100, so the first comparison with lastDrawn fails and the
// bar is drawn.
constexpr uint8_t kNeverDrawn = 255;
constexpr int16_t kScoutDays = 14;

enum : int16_t {
    kTextDash = 125,
    kTextPlayerSearch = 252,
    kTextReset = 401,
    kTextAny = 403,
    kTextDomestic = 540,
    kTextEuropean = 541,
    kTextWorld = 857,
    kTextMinimumValue = 858,
    kTextPriority = 859,
    kTextMaximumPrice = 1491,
    kTextAgeRange = 1492,
};

// The uint16_t fields are text colours, 1 for the choice in force and 0 for the others, indexed by
// the choice's number.
struct FormDisplay {
    std::array<uint16_t, 5> position{}, side{};
    // Three flags for four regions: region 3, any, can be picked from the pop-up list alone and
    // lights none of the buttons.
    std::array<uint16_t, 3> region{};
    uint16_t minimum = 0, priority = 0;
    // Tens and units of the lowest age, then tens and units of the highest.
    std::array<int16_t, 4> ageDigits{};
    // Ten millions down to thousands; the lower three digits are drawn from g_zero.
    std::array<int16_t, 5> priceDigits{};
    int16_t mode = kTextMinimumValue;
    int16_t clubName = -1;
};
FormDisplay g_show{};
const int16_t g_zero = 0;
const MenuItem* g_header = StandardHeader;

PlayerSearchFormState& F() {
    return PlayerSearchForm;
}

// The bars' values go back into the set they show.
void StoreShownSet() {
    // Until this runs, changes to the bars exist in the working copy alone.
    auto& set = SearchCriteria.ShowPriorities ? F().priority : F().minimum;
    set = F().bars;
}

// The wheels ask this inside their click handlers: the right button turns them down, otherwise
// they turn up.
bool RightButton() {
    return (GetPointerButtons() & 2) != 0;
}

void PlayerSearchInit() {
    PlayerSearchFormState& f = F();
    // Loaded on entry only. Done on a redraw, this would throw away what the manager has just set.
    // The region is not loaded, so the form's own value stays.
    if (IsMenuSetEntry()) {
        f.maxAge = SearchCriteria.MaxAge;
        f.minAge = SearchCriteria.MinAge;
        // Cut to whole thousands, because the form draws the last three digits as fixed zeros:
        // 1234567 becomes 1234000.
        f.maxPrice = SearchCriteria.MaxPrice - SearchCriteria.MaxPrice % 1000;
        f.minPrice = SearchCriteria.MinPrice;
        // A visit starts as an immediate search; Search reads ScoutArea again to decide where the
        // form goes.
        ScoutArea = kScoutImmediate;
        SetScreenHeader(3);
        g_header = StandardHeader;
        f.position = int8_t(SearchCriteria.Position);
        f.side = int8_t(SearchCriteria.Side);
        f.minimum = SearchCriteria.Minimum;
        f.priority = SearchCriteria.Priority;
        f.bars = SearchCriteria.ShowPriorities ? f.priority : f.minimum;
        // The bars start empty and grow to their settings; lastDrawn and repaint make sure that
        // the first pass draws them.
        f.drawn.fill(0);
        f.lastDrawn.fill(kNeverDrawn);
        f.repaint = 1;
    }
    // A manager between jobs (sacked, the bar open on Job Vacancies) has no club to name.
    const int16_t club = TBX_FindHumanClub(CurrentManager);
    g_show.clubName = club >= 0 ? TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)) : int16_t(-1);
    for (size_t i = 0; i < g_show.position.size(); ++i) g_show.position[i] = f.position == int(i) ? 1 : 0;
    for (size_t i = 0; i < g_show.side.size(); ++i) g_show.side[i] = f.side == int(i) ? 1 : 0;
    for (size_t i = 0; i < g_show.region.size(); ++i) g_show.region[i] = f.region == int(i) ? 1 : 0;
    g_show.minimum = SearchCriteria.ShowPriorities ? 0 : 1;
    g_show.priority = SearchCriteria.ShowPriorities ? 1 : 0;
    g_show.mode = SearchCriteria.ShowPriorities ? kTextPriority : kTextMinimumValue;
    // The ten-year wheels can step outside the range, and this brings them back: 38 + 10 = 48
    // becomes 40, and 18 - 10 = 8 becomes 16.
    f.maxAge = std::clamp<int16_t>(f.maxAge, 16, 40);
    f.minAge = std::clamp<int16_t>(f.minAge, 16, 40);
    g_show.ageDigits = {int16_t(f.minAge / 10), int16_t(f.minAge % 10), int16_t(f.maxAge / 10),
                        int16_t(f.maxAge % 10)};
    // Takes the digits from the highest place down: 12345000 gives 1, 2, 3, 4, 5. A digit above
    // the ten millions would be dropped by the remainder.
    uint32_t place = 10000000;
    for (int16_t& digit : g_show.priceDigits) {
        digit = int16_t(f.maxPrice / place % 10);
        place /= 10;
    }
}

// A redraw renews the background beneath the bars, so repaint makes DrawFormBars draw those too
// that have not moved.
int16_t Changed() {
    F().repaint = 1;
    return kMenuRedraw;
}

// ---- Bars ----

int16_t BarClick(MenuHotspot* h) {
    // The distance from the bar's left edge is the value, one point to a pixel. A click on the bar
    // gives 0 to 99; 100 comes from the area at its right end.
    const int x = PointerX - kBarX;
    F().bars[h->row % kFormBars] = int16_t(x < 0 ? 0 : (x > 99 ? 99 : x));
    // No redraw is asked for: the animation notices the new setting and moves the bar to it.
    return kMenuStaySkip;
}
// Shared by the two end areas. A bar already at the value needs no redraw.
int16_t SetBar(MenuHotspot* h, int16_t value) {
    int16_t& bar = F().bars[h->row % kFormBars];
    if (bar == value) return kMenuStaySkip;
    bar = value;
    return Changed();
}
int16_t BarLowEnd(MenuHotspot* h) {
    return SetBar(h, 0);
}
int16_t BarHighEnd(MenuHotspot* h) {
    return SetBar(h, 100);
}

// ---- Choices ----

template <int N> int16_t ChoosePosition(MenuHotspot*) {
    // A click on the choice in force changes nothing and saves the redraw.
    if (F().position == N) return kMenuStaySkip;
    F().position = int8_t(N);
    return Changed();
}
template <int N> int16_t ChooseSide(MenuHotspot*) {
    if (F().side == N) return kMenuStaySkip;
    F().side = int8_t(N);
    return Changed();
}
template <int N> int16_t ChooseRegion(MenuHotspot*) {
    if (F().region == N) return kMenuStaySkip;
    F().region = int8_t(N);
    return Changed();
}

// Declared ahead because the list names this function and the function changes the list.
void OpenRegionList(PullDownOpenCall*);
// Sets repaint itself instead of calling Changed, since a pull-down handler answers with its own
// kind of code.
template <int N> int16_t PickRegion(PullDownCall*) {
    F().region = int8_t(N);
    F().repaint = 1;
    return kPullRedrawToo;
}
// The first entry carries the open handler, which sets the tick for the whole list. The place of
// an entry must equal its region number, as OpenRegionList compares the two.
PullDownEntry g_regionList[] = {
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextDomestic), PickRegion<0>, OpenRegionList},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextEuropean), PickRegion<1>, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextWorld), PickRegion<2>, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextAny), PickRegion<3>, nullptr},
    kPullDownListEnd,
};
void OpenRegionList(PullDownOpenCall*) {
    for (int i = 0; i < 4; ++i) {
        PullDownEntry& e = g_regionList[i];
        // Sets or clears the tick bit alone, so the enabled flag stays. Clearing is needed because
        // the list keeps its flags from one opening to the next.
        e.flags = uint16_t(F().region == i ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
    }
}

// ---- Wheels ----

int16_t Up(int16_t value, int16_t step) {
    // Wraps from exactly 40 to 16. Other values may pass 40, as 35 + 10 = 45 does, and wait for
    // the clamp in PlayerSearchInit.
    return value == 40 ? int16_t(16) : int16_t(value + step);
}
int16_t Down(int16_t value, int16_t step) {
    return value == 16 ? int16_t(40) : int16_t(value - step);
}
// Keeps the lowest age from passing the highest by pushing the latter along: with 30 and 34, a
// step of ten up gives 40 and 40.
template <int Step> int16_t MinAgeWheel(MenuHotspot*) {
    PlayerSearchFormState& f = F();
    f.minAge = RightButton() ? Down(f.minAge, Step) : Up(f.minAge, Step);
    if (f.minAge > f.maxAge) f.maxAge = f.minAge;
    return Changed();
}
// The mirror case pulls the lowest age down: a step up from 40 wraps the highest to 16, and the
// lowest follows to 16.
template <int Step> int16_t MaxAgeWheel(MenuHotspot*) {
    PlayerSearchFormState& f = F();
    f.maxAge = RightButton() ? Down(f.maxAge, Step) : Up(f.maxAge, Step);
    if (f.maxAge < f.minAge) f.minAge = f.maxAge;
    return Changed();
}
// Turns one decimal digit without a carry: in 1900000 the 100000 wheel goes from 9 to 0 and gives
// 1000000. Adding 9 before the remainder steps down by one without going below zero in unsigned
// arithmetic.
template <uint32_t Place> int16_t PriceWheel(MenuHotspot*) {
    PlayerSearchFormState& f = F();
    const uint32_t digit = f.maxPrice / Place % 10;
    const uint32_t next = RightButton() ? (digit + 9) % 10 : (digit + 1) % 10;
    f.maxPrice = f.maxPrice - digit * Place + next * Place;
    return Changed();
}

// ---- Sets, reset and the search ----

int16_t SwitchSet(MenuHotspot*) {
    // The bars must be stored before the flag flips, or they would overwrite the other set.
    StoreShownSet();
    SearchCriteria.ShowPriorities = SearchCriteria.ShowPriorities ? 0 : 1;
    F().bars = SearchCriteria.ShowPriorities ? F().priority : F().minimum;
    return Changed();
}
// Clears the bars on show; the set behind them follows at the next StoreShownSet, and the other
// set is left alone.
int16_t Reset(MenuHotspot*) {
    F().bars.fill(0);
    return Changed();
}
int16_t Search(MenuHotspot*) {
    PlayerSearchFormState& f = F();
    // Without this the last changes to the bars would be missing from f.minimum or f.priority
    // below.
    StoreShownSet();
    if (ScoutArea == kScoutImmediate) {
        SearchCriteria.Position = uint16_t(f.position);
        SearchCriteria.Side = uint16_t(f.side);
        SearchCriteria.MaxPrice = f.maxPrice;
        // No control of the form changes the lowest price, so it goes back as it was loaded.
        SearchCriteria.MinPrice = f.minPrice;
        SearchCriteria.MaxAge = f.maxAge;
        SearchCriteria.MinAge = f.minAge;
        SearchCriteria.Region = uint16_t(f.region);
        SearchCriteria.Priority = f.priority;
        SearchCriteria.Minimum = f.minimum;
    } else {
        // A scout sent to the area with the form; only the prices go to the criteria.
        ScoutAssignment.days = kScoutDays;
        ScoutAssignment.position = f.position;
        ScoutAssignment.side = f.side;
        ScoutAssignment.maxAge = f.maxAge;
        ScoutAssignment.minAge = f.minAge;
        ScoutAssignment.area = ScoutArea;
        // A scout gets the minimum set alone. The ages, position and side of this branch do not
        // reach SearchCriteria, so the next entry loads the earlier ones.
        ScoutAssignment.skills = f.minimum;
        SearchCriteria.MaxPrice = f.maxPrice;
        SearchCriteria.MinPrice = f.minPrice;
    }
    MenuOption = 28;
    return kMenuLeave;
}
int16_t EscapeStays() {
    return kMenuStaySkip;
}

constexpr std::array<uint16_t, 4> kBarColours = {0xF800, 0x07E0, 0x07FF, 0xFFE0};

const MenuAnimationRecord kBarAnimation = {1, 1, DrawFormBars};

// Positions are relative to the bar's left end: the bar itself, then eight pixels on either side
// for the two extreme values.
const MenuItem kBarRow[] = {
    {kItemArea, 0, 0, 100, 12, -1, MenuClickHandler(BarClick)},
    {kItemArea, -8, 0, 8, 12, -1, MenuClickHandler(BarLowEnd)},
    {kItemArea, 100, 0, 8, 12, -1, MenuClickHandler(BarHighEnd)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
// The label of bar i is TacticalSkillOrder[i], so the elements of the three bar arrays follow that
// order too.
const MenuItem kLabelRow[] = {
    {kItemTextIdVar, 0, 0, 11, 2, &TacticalSkillOrder[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Gives two items, the colour before the button, since the button's text takes the colour last
// set.
#define CHOICE(colour, x, y, w, text, handler)                                                               \
    {kItemTextColourVar, 0, 0, 0, 0, &(colour), nullptr}, {                                                  \
        kItemButton, x, y, w, 30, int32_t(text), MenuClickHandler(handler)                                   \
    }
// Gives a click area and the digit at its middle: 15 and 16 are half of the width of 30 and the
// height of 32.
#define WHEEL(x, y, w, digit, handler)                                                                       \
    {kItemArea, x, y, w, 32, -1, MenuClickHandler(handler)}, {                                               \
        kItemI16, int16_t(x + 15), int16_t(y + 16), kAlignCentre, 0, &(digit), nullptr                       \
    }

} // namespace

void DrawFormBars(int16_t, int16_t, int16_t, int16_t, int16_t) {
    PlayerSearchFormState& f = F();
    for (size_t i = 0; i < size_t(kFormBars); ++i) {
        int16_t& drawn = f.drawn[i];
        const int16_t want = f.bars[i];
        // Moves two pixels a call and stops exactly on the setting: towards 75 it goes 72, 74, 75.
        drawn = int16_t(drawn < want ? std::min<int>(drawn + 2, want) : std::max<int>(drawn - 2, want));
        // Resting bars are skipped unless a redraw has asked for them again.
        if (drawn == f.lastDrawn[i] && f.repaint == 0) continue;
        f.lastDrawn[i] = uint8_t(drawn);
        const int16_t y = int16_t(kBarY + kBarStep * int(i));
        // The old bar has to go first, because a shrinking one would leave its end behind.
        RestoreBackgroundRect(kBarX, y, 100, 12, kAlignLeftTop);
        SetDrawAttribute(2, 0xFFFF);
        DoBox(kBarX - 1, int16_t(y - 1), 102, 14);
        for (int16_t t = 25; t <= 75; t += 25) DoLine(int16_t(kBarX + t), int16_t(y + 8), 0, 4);
        SetDrawAttribute(2, kBarColours[i % kBarColours.size()]);
        DoShadedBox(kBarX, y, drawn, 12, 50);
    }
    // Cleared after the loop, not inside it, so that one request repaints all the bars.
    f.repaint = 0;
}

// The pop-up item after each region button attaches the same list to it. The thousands wheel has a
// wider area than the others because it also covers the three fixed zeros. The side buttons stand
// in the order 0, 2, 3, 1, so flag and handler must be changed in pairs.
const MenuItem PlayerSearchScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(PlayerSearchInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemList, kBarX, kBarY, kFormBars, kBarStep, kBarRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 500, 76, kFormBars, kBarStep, kLabelRow, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_show.clubName, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemIcon, 100, 412, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 130, 412, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 326, 412, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 356, 412, kAlignLeftTop, 0, 1262, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    WHEEL(98, 409, 30, g_show.ageDigits[0], MinAgeWheel<10>),
    WHEEL(128, 409, 30, g_show.ageDigits[1], MinAgeWheel<1>),
    WHEEL(324, 409, 30, g_show.ageDigits[2], MaxAgeWheel<10>),
    WHEEL(354, 409, 30, g_show.ageDigits[3], MaxAgeWheel<1>),
    {kItemTextId, 224, 326, kAlignCentre, 0, int32_t(kTextMaximumPrice), nullptr},
    {kItemTextId, 240, 390, kAlignCentre, 0, int32_t(kTextAgeRange), nullptr},
    {kItemTextId, 240, 420, kAlignCentre, 0, int32_t(kTextDash), nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Search)},
    CHOICE(g_show.position[0], 32, 90, 190, 564, ChoosePosition<0>),
    CHOICE(g_show.position[1], 32, 122, 190, 565, ChoosePosition<1>),
    CHOICE(g_show.position[2], 224, 90, 190, 566, ChoosePosition<2>),
    CHOICE(g_show.position[3], 224, 122, 190, 567, ChoosePosition<3>),
    CHOICE(g_show.position[4], 32, 154, 382, kTextAny, ChoosePosition<4>),
    CHOICE(g_show.side[0], 32, 186, 190, 404, ChooseSide<0>),
    CHOICE(g_show.side[2], 32, 218, 190, 405, ChooseSide<2>),
    CHOICE(g_show.side[3], 224, 186, 190, 407, ChooseSide<3>),
    CHOICE(g_show.side[1], 224, 218, 190, 406, ChooseSide<1>),
    CHOICE(g_show.side[4], 32, 250, 382, kTextAny, ChooseSide<4>),
    CHOICE(g_show.region[0], 100, 290, 90, kTextDomestic, ChooseRegion<0>),
    {kItemPopUp, 0, 0, 0, 0, g_regionList, nullptr},
    CHOICE(g_show.region[1], 200, 290, 90, kTextEuropean, ChooseRegion<1>),
    {kItemPopUp, 0, 0, 0, 0, g_regionList, nullptr},
    CHOICE(g_show.region[2], 300, 290, 90, kTextWorld, ChooseRegion<2>),
    {kItemPopUp, 0, 0, 0, 0, g_regionList, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemCallbackAnimation, 0, 0, 640, 480, &kBarAnimation, nullptr},
    {kItemIcon, 121, 342, kAlignLeftTop, 0, 1261, nullptr},
    WHEEL(148, 340, 30, g_show.priceDigits[0], PriceWheel<10000000>),
    WHEEL(177, 340, 30, g_show.priceDigits[1], PriceWheel<1000000>),
    WHEEL(206, 340, 30, g_show.priceDigits[2], PriceWheel<100000>),
    WHEEL(235, 340, 30, g_show.priceDigits[3], PriceWheel<10000>),
    {kItemArea, 264, 340, 120, 32, -1, MenuClickHandler(PriceWheel<1000>)},
    {kItemI16, 279, 356, kAlignCentre, 0, &g_show.priceDigits[4], nullptr},
    {kItemI16, 308, 356, kAlignCentre, 0, &g_zero, nullptr},
    {kItemI16, 337, 356, kAlignCentre, 0, &g_zero, nullptr},
    {kItemI16, 366, 356, kAlignCentre, 0, &g_zero, nullptr},
    CHOICE(g_show.minimum, 136, 440, 118, kTextMinimumValue, SwitchSet),
    CHOICE(g_show.priority, 256, 440, 118, kTextPriority, SwitchSet),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 376, 440, 118, 30, int32_t(kTextReset), MenuClickHandler(Reset)},
    {kItemTextIdVar, 550, 60, kAlignCentre, 0, &g_show.mode, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextPlayerSearch), nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
