/*
 * Lets the player choose an area or simple criteria for the scout and hands the choice to the
 * search screens. Each screen is a constant MenuItem table whose first item runs an Init function;
 * click handlers then change globals and answer whether to stay, redraw or leave for the screen in
 * MenuOption. A click on an area of either map sets ScoutArea and goes to screen 16. The criteria
 * screen edits CriteriaForm, which CriteriaInit turns into digits and highlight flags in g_show,
 * and its search button copies the form into SearchCriteria for screen 28.
 */
#include "menus/screens/scouting.h"

#include <algorithm>
#include <cstdio>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/searchlist.h"
#include "platform/debug.h"

ScoutAssignmentRecord ScoutAssignment{};
CriteriaFormState CriteriaForm{};

// The results are the area numbers that the maps pass to ScoutRegion and ScoutCountry: nationality
// 62 gives 4, the area of the Australasia rectangle. Both sides must be renumbered together.
int16_t ReturnScoutAreaFromCountry(int32_t nationality) {
    switch (nationality) {
        case 44:
        case 47:
        case 54:
        case 55:
        case 59: return 0;
        case 39:
        case 48:
        case 53:
        case 56: return 1;
        case 41:
        case 42:
        case 43:
        case 57: return 2;
        case 61: return 3;
        case 46:
        case 62: return 4;
        case 32: return 5;
        case 6: return 6;
        case 4:
        case 15: return 7;
        case 8:
        case 9:
        case 14: return 8;
        case 2: return 9;
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 23:
        case 24:
        case 25:
        case 26:
        case 28:
        case 29:
        case 30:
        case 33: return 10;
        case 3: return 11;
        case 5:
        case 7:
        case 10:
        case 11:
        case 12:
        case 22:
        case 45:
        case 49: return 12;
        // These five codes share 16 with kScoutImmediate and with the UK rectangle on the map of
        // Europe.
        case 0:
        case 1:
        case 13:
        case 21:
        case 31: return 16;
        default:
            if (DebugLevel > 10) std::printf("ReturnScoutAreaFromCountry() - Unknown country ??\n");
            return 0;
    }
}

namespace {

enum : int16_t {
    kTextDone = 75,
    kTextDash = 125,
    kTextModifySearch = 187,
    kTextPlayerSearch = 252,
    kTextAny = 403,
    kTextMinAge = 751,
    kTextMaxAge = 752,
    kTextUK = 817,
    kTextFrance = 818,
    kTextSpain = 819,
    kTextGermany = 820,
    kTextItaly = 821,
    kTextScandinavia = 822,
    kTextEasternBloc = 823,
    kTextNorthAmericas = 824,
    kTextSouthAmericas = 825,
    kTextEurope = 826,
    kTextAfrica = 827,
    kTextAsia = 828,
    kTextAustralasia = 829,
    kTextScoutBusy = 830,
    kTextOrdered = 831,
    kTextSeatsOrdered = 832,
    kTextMaximumPrice = 1491,
    kTextAgeRange = 1492,
};

// The tables hold this pointer's address, not the header itself, so an Init function can set which
// list the kItemListVar item shows.
const MenuItem* g_header = StandardHeader;

int16_t EscapeStays() {
    return kMenuStaySkip;
}

// ---- The world map ----

int16_t g_busyText = -1;

void WorldMapInit() {
    if (IsMenuSetEntry()) {
        // Settled on entry and kept for redraws; -1 stands for no text while the scout is free.
        g_busyText = ScoutAssignment.days > 0 ? int16_t(kTextScoutBusy) : int16_t(-1);
        SetScreenHeader(3);
        g_header = StandardHeader;
    }
}
// The area is a template argument because a click handler receives nothing but its hotspot. A busy
// scout is turned back before ScoutArea is touched.
template <int16_t Area> int16_t ScoutRegion(MenuHotspot*) {
    if (ScoutAssignment.days > 0) return kMenuStaySkip;
    ScoutArea = Area;
    MenuOption = 16;
    return kMenuLeave;
}
// Europe as a whole has no area number, so ScoutArea is left for the country click on the second
// map.
int16_t ToEurope(MenuHotspot*) {
    if (ScoutAssignment.days > 0) return kMenuStaySkip;
    MenuOption = 42;
    return kMenuLeave;
}
int16_t Done(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

// ---- The map of Europe ----

void EuropeMapInit() {
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
    }
}
// Does not test ScoutAssignment.days: ToEurope has done so before it opens this map.
template <int16_t Area> int16_t ScoutCountry(MenuHotspot*) {
    ScoutArea = Area;
    MenuOption = 16;
    return kMenuLeave;
}
int16_t EndFrontEnd(MenuHotspot*) {
    // As the map was left: no question asked.
    MenuOption = -1;
    return kMenuLeave;
}

// ---- The criteria screen ----

struct CriteriaDisplay {
    // 1 for the chosen button and 0 for the rest, read by the colour item ahead of each button.
    std::array<uint16_t, 5> position{}, side{};
    // From the ten millions down to the thousands.
    std::array<int16_t, 5> priceDigits{};
    // Tens and units of the minimum age, then of the maximum age.
    std::array<int16_t, 4> ageDigits{};
    int16_t clubName = -1;
};
// The criteria table stores addresses inside this object, so it is refilled in place and must live
// as long as the table.
CriteriaDisplay g_show{};
// Shown for the hundreds, tens and units of the price, which no wheel can change.
const int16_t g_zero = 0;

// Runs on entry and again for redraws. Everything after the entry block rebuilds g_show from the
// form, so a handler need only change CriteriaForm and answer kMenuRedraw.
void CriteriaInit() {
    CriteriaFormState& f = CriteriaForm;
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        // Each entry starts from the default criteria; choices of an earlier visit do not come
        // back.
        f = CriteriaFormState{};
        // A manager between jobs (sacked, the bar open on Job Vacancies) has no club to name.
        const int16_t club = TBX_FindHumanClub(CurrentManager);
        g_show.clubName = club >= 0 ? TBX_GetTeamTextId(TBX_GetClubTeamNumber(club)) : int16_t(-1);
    }
    for (size_t i = 0; i < 5; ++i) {
        g_show.position[i] = f.position == int(i) ? 1 : 0;
        g_show.side[i] = f.side == int(i) ? 1 : 0;
    }
    // The place shrinks tenfold for each digit: a price of 100000 gives 0, 0, 1, 0, 0.
    uint32_t place = 10000000;
    for (int16_t& digit : g_show.priceDigits) {
        digit = int16_t(f.maxPrice / place % 10);
        place /= 10;
    }
    // A tens step can overshoot: 26 + 10 is 36 and is cut to 34. The cut must come before the
    // split into digits, and it brings the age to the one value from which AgeUp wraps.
    f.minAge = std::clamp<int16_t>(f.minAge, 16, 34);
    f.maxAge = std::clamp<int16_t>(f.maxAge, 16, 34);
    g_show.ageDigits = {int16_t(f.minAge / 10), int16_t(f.minAge % 10), int16_t(f.maxAge / 10),
                        int16_t(f.maxAge % 10)};
}

template <int N> int16_t CriteriaPosition(MenuHotspot*) {
    if (CriteriaForm.position == N) return kMenuStaySkip;
    CriteriaForm.position = int8_t(N);
    return kMenuRedraw;
}
// N is the side's choice number, not the button's place in the row: the buttons use 0, 2, 3 and 4.
template <int N> int16_t CriteriaSide(MenuHotspot*) {
    if (CriteriaForm.side == N) return kMenuStaySkip;
    CriteriaForm.side = int8_t(N);
    return kMenuRedraw;
}
// Declared early because each list names its open callback, and that callback ticks the entries of
// the list.
void OpenPositionList(PullDownOpenCall*);
void OpenSideList(PullDownOpenCall*);
// Writes the same field as CriteriaPosition but answers in the pull-down's codes; kPullRedrawToo
// lets the buttons behind the list follow the new choice.
template <int N> int16_t PickPosition(PullDownCall*) {
    if (CriteriaForm.position == N) return kPullKeepOpen;
    CriteriaForm.position = int8_t(N);
    return kPullRedrawToo;
}
template <int N> int16_t PickSide(PullDownCall*) {
    if (CriteriaForm.side == N) return kPullKeepOpen;
    CriteriaForm.side = int8_t(N);
    return kPullRedrawToo;
}
constexpr PullDownEntry Entry(int16_t textId, PullDownHandler h, PullDownOpenCallback open = nullptr) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), h, open};
}
// An entry's index equals its position value, and OpenPositionList depends on that order.
PullDownEntry g_positionList[] = {
    Entry(564, PickPosition<0>, OpenPositionList),
    Entry(565, PickPosition<1>),
    Entry(566, PickPosition<2>),
    Entry(567, PickPosition<3>),
    Entry(kTextAny, PickPosition<4>),
    kPullDownListEnd,
};
// Side 1 is not offered, so index and side value part after the first entry. kSides in
// OpenSideList holds the mapping and must change with this list.
PullDownEntry g_sideList[] = {
    Entry(404, PickSide<0>, OpenSideList), Entry(405, PickSide<2>), Entry(407, PickSide<3>),
    Entry(kTextAny, PickSide<4>),          kPullDownListEnd,
};
// Touches the tick bit alone, so kPullEnabled survives.
void Tick(PullDownEntry& e, bool on) {
    e.flags = uint16_t(on ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
}
void OpenPositionList(PullDownOpenCall*) {
    for (int i = 0; i < 5; ++i) Tick(g_positionList[i], CriteriaForm.position == i);
}
void OpenSideList(PullDownOpenCall*) {
    constexpr std::array<int8_t, 4> kSides = {0, 2, 3, 4};
    // With side 2 chosen, i = 1 matches and the second entry, text 405, gets the tick.
    for (size_t i = 0; i < kSides.size(); ++i) Tick(g_sideList[i], CriteriaForm.side == kSides[i]);
}

// Turns one decimal digit up without a carry, 9 going back to 0. On the hundred thousands wheel
// 100000 becomes 100000 - 100000 + 200000 = 200000, and 900000 becomes 0.
template <uint32_t Place> int16_t CriteriaPrice(MenuHotspot*) {
    CriteriaFormState& f = CriteriaForm;
    const uint32_t digit = f.maxPrice / Place % 10;
    f.maxPrice = f.maxPrice - digit * Place + (digit + 1) % 10 * Place;
    // Keeps the minimum at or below the maximum: a maximum turned to 0 takes a minimum of 10000
    // down with it, and turning the maximum up again does not restore it.
    if (f.minPrice > f.maxPrice) f.minPrice = f.maxPrice;
    return kMenuRedraw;
}
// Wraps from exactly 34. Larger sums pass through and are cut by CriteriaInit, so 30 + 10 shows as
// 34 and the next click gives 16.
int16_t AgeUp(int16_t value, int16_t step) {
    return value == 34 ? int16_t(16) : int16_t(value + step);
}
// Unlike a price wheel, the step is added to the whole age: a units click at 19 gives 20. The
// other limit is pushed along to keep the pair in order, so 18 + 10 = 28 lifts a maximum of 25 to
// 28.
template <int Step> int16_t CriteriaMinAge(MenuHotspot*) {
    CriteriaFormState& f = CriteriaForm;
    f.minAge = AgeUp(f.minAge, Step);
    if (f.minAge > f.maxAge) f.maxAge = f.minAge;
    return kMenuRedraw;
}
// Here the minimum gives way: a maximum going round from 34 to 16 pulls it down to 16.
template <int Step> int16_t CriteriaMaxAge(MenuHotspot*) {
    CriteriaFormState& f = CriteriaForm;
    f.maxAge = AgeUp(f.maxAge, Step);
    if (f.minAge > f.maxAge) f.minAge = f.maxAge;
    return kMenuRedraw;
}
// The two 16s are unrelated: one is an area, the other the option of the player search screen. The
// form is not copied into SearchCriteria on this way out.
int16_t CriteriaModify(MenuHotspot*) {
    ScoutArea = kScoutImmediate;
    MenuOption = 16;
    return kMenuLeave;
}
int16_t CriteriaSearch(MenuHotspot*) {
    const CriteriaFormState& f = CriteriaForm;
    SearchCriteria.Position = uint16_t(f.position);
    SearchCriteria.Side = uint16_t(f.side);
    SearchCriteria.MaxPrice = f.maxPrice;
    SearchCriteria.MinPrice = f.minPrice;
    SearchCriteria.MaxAge = f.maxAge;
    SearchCriteria.MinAge = f.minAge;
    // Makes ScanSearchList store a CustomScore of -1 for its hits in place of a tactical score.
    ScoutArea = kScoutCriteria;
    MenuOption = 28;
    return kMenuLeave;
}

// Expands to two table items. The colour item must stand directly before the button it colours.
#define CHOICE(colour, x, y, w, text, handler)                                                               \
    {kItemTextColourVar, 0, 0, 0, 0, &(colour), nullptr}, {                                                  \
        kItemButton, x, y, w, 30, int32_t(text), MenuClickHandler(handler)                                   \
    }
// A click area with one digit in its middle. dx and dy are screen positions, not offsets: x 177
// and y 239 go with 192 and 255. The digit's address is taken, so it must outlive the table.
#define WHEEL(x, y, dx, dy, digit, handler)                                                                  \
    {kItemArea, x, y, 30, 32, -1, MenuClickHandler(handler)}, {                                              \
        kItemI16, dx, dy, kAlignCentre, 0, &(digit), nullptr                                                 \
    }
#define POPUP(list)                                                                                          \
    { kItemPopUp, 0, 0, 0, 0, list, nullptr }

} // namespace

// Areas give x, y, width and height. A region that is no plain rectangle is built from several
// with the same handler: Africa's first runs from x 276 to 346, where its second begins.
const MenuItem WorldMapScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(WorldMapInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 5, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 320, 400, kAlignCentre, 0, &g_busyText, nullptr},
    {kItemArea, 96, 152, 180, 98, int32_t(kTextNorthAmericas), MenuClickHandler(ScoutRegion<0>)},
    {kItemArea, 200, 250, 76, 100, int32_t(kTextSouthAmericas), MenuClickHandler(ScoutRegion<1>)},
    {kItemArea, 276, 216, 70, 100, int32_t(kTextAfrica), MenuClickHandler(ScoutRegion<2>)},
    {kItemArea, 346, 242, 38, 74, int32_t(kTextAfrica), MenuClickHandler(ScoutRegion<2>)},
    {kItemArea, 346, 200, 28, 42, int32_t(kTextAsia), MenuClickHandler(ScoutRegion<3>)},
    {kItemArea, 374, 136, 166, 106, int32_t(kTextAsia), MenuClickHandler(ScoutRegion<3>)},
    {kItemArea, 384, 242, 156, 74, int32_t(kTextAustralasia), MenuClickHandler(ScoutRegion<4>)},
    {kItemArea, 276, 152, 70, 64, int32_t(kTextEurope), MenuClickHandler(ToEurope)},
    {kItemArea, 346, 152, 28, 50, int32_t(kTextEurope), MenuClickHandler(ToEurope)},
    {kItemArea, 40, 440, 30, 30, int32_t(kTextDone), MenuClickHandler(Done)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// Built like the world map: area 11 is three stacked rectangles that meet at y 280 and y 300.
const MenuItem EuropeMapScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(EuropeMapInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 6, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 170, 230, 60, 50, int32_t(kTextUK), MenuClickHandler(ScoutCountry<16>)},
    {kItemArea, 170, 280, 88, 44, int32_t(kTextFrance), MenuClickHandler(ScoutCountry<6>)},
    {kItemArea, 170, 324, 88, 46, int32_t(kTextSpain), MenuClickHandler(ScoutCountry<7>)},
    {kItemArea, 230, 138, 72, 118, int32_t(kTextScandinavia), MenuClickHandler(ScoutCountry<8>)},
    {kItemArea, 258, 300, 24, 70, int32_t(kTextItaly), MenuClickHandler(ScoutCountry<9>)},
    {kItemArea, 282, 318, 20, 52, int32_t(kTextItaly), MenuClickHandler(ScoutCountry<9>)},
    {kItemArea, 354, 138, 40, 68, int32_t(kTextEasternBloc), MenuClickHandler(ScoutCountry<10>)},
    {kItemArea, 318, 206, 76, 50, int32_t(kTextEasternBloc), MenuClickHandler(ScoutCountry<10>)},
    {kItemArea, 394, 138, 78, 172, int32_t(kTextEasternBloc), MenuClickHandler(ScoutCountry<10>)},
    {kItemArea, 230, 256, 72, 24, int32_t(kTextGermany), MenuClickHandler(ScoutCountry<11>)},
    {kItemArea, 258, 280, 44, 20, int32_t(kTextGermany), MenuClickHandler(ScoutCountry<11>)},
    {kItemArea, 282, 300, 20, 18, int32_t(kTextGermany), MenuClickHandler(ScoutCountry<11>)},
    {kItemArea, 302, 310, 60, 52, int32_t(kTextGermany), MenuClickHandler(ScoutCountry<15>)},
    {kItemArea, 40, 440, 30, 30, -1, MenuClickHandler(EndFrontEnd)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};

// Font and colour items set the state for the items after them, so colour 0 is put back after the
// choice buttons. Each price wheel's Place must match the digit it shows: priceDigits[2] goes with
// 100000.
const MenuItem SearchCriteriaScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(CriteriaInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 2, &g_show.clubName, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextPlayerSearch), nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    CHOICE(g_show.position[0], 50, 90, 100, 564, CriteriaPosition<0>),
    POPUP(g_positionList),
    CHOICE(g_show.position[1], 155, 90, 100, 565, CriteriaPosition<1>),
    POPUP(g_positionList),
    CHOICE(g_show.position[2], 260, 90, 100, 566, CriteriaPosition<2>),
    POPUP(g_positionList),
    CHOICE(g_show.position[3], 365, 90, 100, 567, CriteriaPosition<3>),
    POPUP(g_positionList),
    CHOICE(g_show.position[4], 470, 90, 100, kTextAny, CriteriaPosition<4>),
    POPUP(g_positionList),
    CHOICE(g_show.side[0], 70, 140, 120, 404, CriteriaSide<0>),
    CHOICE(g_show.side[2], 200, 140, 120, 405, CriteriaSide<2>),
    CHOICE(g_show.side[3], 330, 140, 120, 407, CriteriaSide<3>),
    POPUP(g_sideList),
    CHOICE(g_show.side[4], 460, 140, 120, kTextAny, CriteriaSide<4>),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 180, 200, kAlignLeftTop, 0, int32_t(kTextMaximumPrice), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemIcon, 150, 242, kAlignLeftTop, 0, 1261, nullptr},
    WHEEL(177, 239, 192, 255, g_show.priceDigits[0], CriteriaPrice<10000000>),
    WHEEL(206, 239, 221, 255, g_show.priceDigits[1], CriteriaPrice<1000000>),
    WHEEL(235, 239, 250, 255, g_show.priceDigits[2], CriteriaPrice<100000>),
    WHEEL(264, 239, 279, 255, g_show.priceDigits[3], CriteriaPrice<10000>),
    WHEEL(293, 239, 308, 255, g_show.priceDigits[4], CriteriaPrice<1000>),
    {kItemI16, 337, 255, kAlignCentre, 0, &g_zero, nullptr},
    {kItemI16, 366, 255, kAlignCentre, 0, &g_zero, nullptr},
    {kItemI16, 395, 255, kAlignCentre, 0, &g_zero, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 325, 6, 0, int32_t(kTextAgeRange), nullptr},
    {kItemTextId, 320, 372, 6, 0, int32_t(kTextDash), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 165, 350, 6, 0, int32_t(kTextMinAge), nullptr},
    {kItemTextId, 469, 350, 6, 0, int32_t(kTextMaxAge), nullptr},
    {kItemIcon, 140, 372, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 170, 372, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 444, 372, kAlignLeftTop, 0, 1262, nullptr},
    {kItemIcon, 474, 372, kAlignLeftTop, 0, 1262, nullptr},
    WHEEL(138, 369, 153, 385, g_show.ageDigits[0], CriteriaMinAge<10>),
    WHEEL(168, 369, 183, 385, g_show.ageDigits[1], CriteriaMinAge<1>),
    WHEEL(442, 369, 457, 385, g_show.ageDigits[2], CriteriaMaxAge<10>),
    WHEEL(472, 369, 487, 385, g_show.ageDigits[3], CriteriaMaxAge<1>),
    {kItemTextId, 160, 194, kAlignCentre, 0, int32_t(kTextOrdered), nullptr},
    {kItemTextId, 164, 386, 9, 0, int32_t(kTextOrdered), nullptr},
    {kItemTextId, 480, 194, kAlignCentre, 0, int32_t(kTextSeatsOrdered), nullptr},
    {kItemTextId, 474, 386, 11, 0, int32_t(kTextSeatsOrdered), nullptr},
    {kItemButton, 400, 440, 120, 30, int32_t(kTextModifySearch), MenuClickHandler(CriteriaModify)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(CriteriaSearch)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)},
};
