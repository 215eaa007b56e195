/*
 * Lets the manager choose a structure for each of the four stands and draws the ground with those
 * choices. RunStadiumPlanner sets the club and stand and fills unset plans before it opens the
 * menu table, whose stand and style buttons then change only PlannerStand or PlannedStyle and ask
 * for a redraw. PlannerInit turns that state into the highlight colours and the map icon, and the
 * two painters read it again through Planned. Nothing is costed here: the plan stays in
 * PlannedStyle when MenuOption 56 takes over.
 */
#include "menus/screens/stadiumplanner.h"

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "query/records.h"
#include "query/stadium.h"

namespace {

// kTextNorth is the first of four consecutive ids, 1334 to 1337, which TB_STAND reaches by adding
// the stand number.
enum : int16_t {
    kTextBackMenu = 31,
    kTextOne = 190,
    kTextTwo = 191,
    kTextThree = 192,
    kTextA = 103,
    kTextNorth = 1334,
    kTextTerrace = 1338,
    kTextCovered = 1339,
    kTextTiers = 1347,
    kTextStyle = 712,
    kTextCostsAndOrder = 1348,
    kTextStadiumImprovements = 80,
    kTextBoard = 1373,
};

int16_t g_groundMap = 2;
std::array<int16_t, 4> g_standColour{};
std::array<int16_t, 7> g_styleColour{}; // Terrace, Covered, 1, 2, 3, A, B

// An unset (-1) or out-of-range plan falls back to the stand's present style, so the result can
// index kStyleShape without a further check.
int16_t Planned(int stand) {
    const int16_t style = PlannedStyle(stand);
    return style >= 0 && style <= 7 ? style : CurrentStandStyle(PlannerClub(), int16_t(stand));
}

bool Changed(int stand) {
    return Planned(stand) != CurrentStandStyle(PlannerClub(), int16_t(stand));
}

void PlannerInit() {
    if (IsMenuSetEntry()) SetScreenHeader(3);
    for (int s = 0; s < 4; ++s) g_standColour[static_cast<size_t>(s)] = s == PlannerStand() ? 1 : 0;
    g_groundMap = int16_t(1484 + PlannerStand());
    const int16_t style = Planned(PlannerStand());
    // Styles from 2 up are 2 * tiers + variant: style 5 gives 5 / 2 = 2 tiers with remainder 1,
    // which lights Two and B. The style >= 2 tests keep terrace and covered from lighting A or B
    // by their parity.
    const int16_t tiers = style >= 2 ? int16_t(style / 2) : int16_t(0);
    g_styleColour = {int16_t(style == 0),
                     int16_t(style == 1),
                     int16_t(tiers == 1),
                     int16_t(tiers == 2),
                     int16_t(tiers == 3),
                     int16_t(style >= 2 && style % 2 == 0),
                     int16_t(style >= 2 && style % 2 == 1)};
}

template <int16_t Stand> int16_t PickStand(MenuHotspot*) {
    if (PlannerStand() == Stand) return kMenuStaySkip;
    PlannerStand() = Stand;
    return kMenuRedraw;
}
template <int16_t Style> int16_t PickStyle(MenuHotspot*) {
    PlannedStyle(PlannerStand()) = Style;
    return kMenuRedraw;
}
// Starts from Planned and not the raw plan, so an unset stand is altered from what stands there
// now.
template <int16_t Tiers> int16_t PickTiers(MenuHotspot*) {
    PlannedStyle(PlannerStand()) = StyleWithTiers(Planned(PlannerStand()), Tiers);
    return kMenuRedraw;
}
template <int16_t Variant> int16_t PickVariant(MenuHotspot*) {
    PlannedStyle(PlannerStand()) = StyleWithVariant(Planned(PlannerStand()), Variant);
    return kMenuRedraw;
}
// With a stadium clause of 0 MenuOption is left alone and the planner is redrawn after the
// message.
int16_t CostsAndOrder(MenuHotspot*) {
    if (TBX_GetClubStadiumClause(PlannerClub()) == 0) {
        DoMessageBox(GetText(kTextBoard), 0);
        return kMenuRedraw;
    }
    MenuOption = 56;
    return kMenuLeave;
}
// The plan is not cleared here, and RunStadiumPlanner fills only stands at -1, so leaving by this
// button does not itself undo a choice.
int16_t Back(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

int16_t Shape(int stand) {
    return kStyleShape[static_cast<size_t>(Planned(stand))];
}

// The corner piece between two stands: only between stands of one shape.
int16_t Corner(int a, int b) {
    if (Shape(a) != Shape(b)) return -1;
    // Equal shapes are not enough: shapes 0 and 1 map to -1, so two terraces or two covered stands
    // have no corner piece and callers must test for a negative result.
    return kShapeCorner[static_cast<size_t>(Shape(a))];
}

// Each run of pictures holds the unchanged pieces first and the changed ones step places later:
// base 1293 with shape 4 and step 10 is icon 1297, or 1307 when changed.
void Piece(int16_t base, int16_t piece, int16_t step, bool changed, int16_t x, int16_t y) {
    DoIcon(x, y, int16_t(base + piece + (changed ? step : 0)), kAlignLeftTop);
}

// Three places by a shape's range: 0 .. 1, 2 .. split, above.
void PlaceByShape(int16_t shape, int16_t split, const std::array<std::array<int16_t, 2>, 3>& at, int16_t* x,
                  int16_t* y) {
    // With split 5 the A shapes 3, 4 and 5 take the middle place and the B shapes 7, 8 and 9 the
    // last.
    const size_t i = shape <= 1 ? 0 : shape <= split ? 1 : 2;
    *x = at[i][0];
    *y = at[i][1];
}

} // namespace

// No club, a bad stand number or a stored style outside 0 to 7 all give 0, the terrace.
int16_t CurrentStandStyle(int16_t club, int16_t stand) {
    if (club < 0 || stand < 0 || stand > 3) return 0;
    const int32_t style = StandStyleGetters[static_cast<size_t>(stand)](club);
    return style >= 0 && style <= 7 ? int16_t(style) : int16_t(0);
}

// B is found by listing 3, 5 and 7 because covered, style 1, is odd too but has no variant. Style
// 5 with three tiers gives 2 * 3 + 1 = 7; covered with two tiers gives 4, variant A.
int16_t StyleWithTiers(int16_t style, int16_t tiers) {
    const bool b = style == 3 || style == 5 || style == 7;
    return int16_t(2 * tiers + (b ? 1 : 0));
}

int16_t StyleWithVariant(int16_t style, int16_t variant) {
    // A terrace becomes one tier.
    const int16_t tiers = style >= 6 ? 3 : style >= 4 ? 2 : 1;
    // Covered also counts as one tier here, so style 1 with B gives 3, while style 6 with B keeps
    // its three tiers and gives 7.
    return int16_t(2 * tiers + variant);
}

void DrawStadiumHeading(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const int16_t club = TBX_FindHumanClub(CurrentManager);
    SetFont(2);
    int16_t titleW = 0, nameW = 0, h = 0;
    GetTextIdSize(kTextStadiumImprovements, &titleW, &h);
    DoTextId(480, 36, kTextStadiumImprovements, 11);
    if (club < 0) return;
    const int16_t name = TBX_GetTeamTextId(TBX_GetClubTeamNumber(club));
    GetTextIdSize(name, &nameW, &h);
    // The title ends at x 480 and 8 pixels stay free before it. If it is 200 wide, a name of 192
    // still fits in font 2 and one of 193 goes to font 1.
    if (80 + nameW + 8 > 480 - titleW) SetFont(1);
    DoTextId(80, 36, name, 9);
    SetFont(2);
}

void RunStadiumPlanner() {
    PlannerStand() = 0;
    ClubOnShow = TBX_FindHumanClub(CurrentManager);
    // Must be set before the loop, which reads this club's stands.
    PlannerClub() = ClubOnShow;
    for (int s = 0; s < 4; ++s)
        if (PlannedStyle(s) == -1) PlannedStyle(s) = CurrentStandStyle(PlannerClub(), int16_t(s));
    DoSubMenu(StadiumPlannerScreen);
}

// Stands 0 and 1 share one set of pictures and places; 2 and 3 share another, except for the
// selected stand's own run. Keep the order of the calls, as the pieces are painted one after
// another.
void DrawPlannedGround(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const int16_t s = PlannerStand();
    const int16_t l = kLeftStand[static_cast<size_t>(s)], r = kRightStand[static_cast<size_t>(s)];
    int16_t x = 0, y = 0;
    const int16_t cl = Corner(s, l), cr = Corner(s, r);
    // A corner counts as changed when either stand it joins is changed.
    const bool chl = Changed(s) || Changed(l), chr = Changed(s) || Changed(r);
    if (s <= 1) {
        if (cl >= 0) Piece(1277, cl, 8, chl, cl <= 3 ? 243 : 240, cl <= 3 ? 101 : 117);
        PlaceByShape(Shape(s), 5, {{{318, 174}, {320, 100}, {324, 83}}}, &x, &y);
        Piece(1293, Shape(s), 10, Changed(s), x, y);
        if (cr >= 0) Piece(1313, cr, 8, chr, cr <= 3 ? 525 : 533, cr <= 3 ? 117 : 116);
        PlaceByShape(Shape(l), 5, {{{247, 184}, {231, 113}, {246, 110}}}, &x, &y);
        Piece(1329, Shape(l), 10, Changed(l), x, y);
        PlaceByShape(Shape(r), 5, {{{527, 198}, {525, 127}, {516, 121}}}, &x, &y);
        Piece(1349, Shape(r), 10, Changed(r), x, y);
        return;
    }
    if (cl >= 0) Piece(1369, cl, 8, chl, cl <= 3 ? 240 : 241, cl <= 3 ? 105 : 112);
    // This run has nine pictures, not ten: shapes 4 and 5 both use number 4 and the higher ones
    // move down by one, so 9 becomes 8. Hence the split of 4 and the step of 9.
    const int16_t ls = Shape(l) > 4 ? int16_t(Shape(l) - 1) : Shape(l);
    PlaceByShape(ls, 4, {{{244, 172}, {233, 156}, {246, 105}}}, &x, &y);
    Piece(1385, ls, 9, Changed(l), x, y);
    PlaceByShape(Shape(s), 5, {{{292, 161}, {293, 106}, {290, 86}}}, &x, &y);
    Piece(s == 2 ? 1403 : 1423, Shape(s), 10, Changed(s), x, y);
    if (cr >= 0) Piece(1443, cr, 8, chr, cr <= 3 ? 546 : 556, 124);
    PlaceByShape(Shape(r), 5, {{{543, 204}, {544, 144}, {560, 131}}}, &x, &y);
    Piece(1459, Shape(r), 10, Changed(r), x, y);
}

void DrawStandSection(int16_t, int16_t, int16_t, int16_t, int16_t) {
    const int16_t s = PlannerStand();
    const int16_t style = Planned(s);
    SetDrawAttribute(2, 0);
    DoShadedBox(22, 90, 226, 70, 75);
    DoShadedBox(100, 380, 440, 70, 75);
    // Covered must be tested before the parity, or style 1 would get the picture of the B styles.
    const int16_t section = style == 0 ? 1537 : style == 1 ? 1538 : style % 2 == 0 ? 1541 : 1540;
    DoIcon(320, 416, section, 10);
    const size_t band = style <= 3 ? 0 : style <= 5 ? 1 : 2;
    DoIcon(134, 150, int16_t(1544 + band), 14);
    // A neighbour's piece is chosen only when its planned style equals this stand's exactly;
    // otherwise icon 2 is drawn. The left neighbour goes at x 469 and the right one at 171.
    const bool left = Planned(kLeftStand[static_cast<size_t>(s)]) == style;
    const bool right = Planned(kRightStand[static_cast<size_t>(s)]) == style;
    DoIcon(469, 416, left ? int16_t(1543) : int16_t(2), 9);
    DoIcon(189, 152, left ? std::array<int16_t, 3>{1549, 1553, 1557}[band] : int16_t(2), 13);
    DoIcon(171, 416, right ? int16_t(1542) : int16_t(2), 11);
    DoIcon(79, 152, right ? std::array<int16_t, 3>{1550, 1554, 1558}[band] : int16_t(2), 15);
}

// Expands to two items, the colour first so that it applies to the button after it.
#define TB_STAND(S)                                                                                          \
    {kItemTextColourVar, 0, 0, 0, 0, &g_standColour[S], nullptr}, {                                          \
        kItemButton, 32, 170 + 40 * (S), 196, 30, int32_t(kTextNorth + (S)), MenuClickHandler(PickStand<S>)  \
    }
#define TB_STYLE(I, X, W, TEXT, HANDLER)                                                                     \
    {kItemTextColourVar, 0, 0, 0, 0, &g_styleColour[I], nullptr}, {                                          \
        kItemButton, X, 348, W, 30, int32_t(TEXT), MenuClickHandler(HANDLER)                                 \
    }

// The B button is written out by hand because its label is a literal string, while TB_STYLE takes
// a text id.
const MenuItem StadiumPlannerScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(PlannerInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemIconVar, 250, 76, kAlignLeftTop, 0, &g_groundMap, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawStadiumHeading), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    TB_STAND(0),
    TB_STAND(1),
    TB_STAND(2),
    TB_STAND(3),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 314, 363, 11, 0, int32_t(kTextTiers), nullptr},
    {kItemTextId, 468, 363, 11, 0, int32_t(kTextStyle), nullptr},
    {kItemButton, 520, 348, 100, 30, int32_t(kTextCostsAndOrder), MenuClickHandler(CostsAndOrder)},
    TB_STYLE(0, 32, 80, kTextTerrace, PickStyle<0>),
    TB_STYLE(1, 114, 150, kTextCovered, PickStyle<1>),
    TB_STYLE(2, 318, 30, kTextOne, PickTiers<1>),
    TB_STYLE(3, 352, 30, kTextTwo, PickTiers<2>),
    TB_STYLE(4, 386, 30, kTextThree, PickTiers<3>),
    TB_STYLE(5, 472, 20, kTextA, PickVariant<0>),
    {kItemTextColourVar, 0, 0, 0, 0, &g_styleColour[6], nullptr},
    {kItemButtonString, 496, 348, 20, 30, "B", MenuClickHandler(PickVariant<1>)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 565, 431, 46, 46, int32_t(kTextBackMenu), MenuClickHandler(Back)},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawPlannedGround), nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawStandSection), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_STAND
#undef TB_STYLE
