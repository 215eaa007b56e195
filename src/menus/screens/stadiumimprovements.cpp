/*
 * Runs two screens: one that plans new structures and seats for the four stands of a human
 * manager's ground, and one that lists a club's season income and spending. StadiumInit combines
 * the style picked in the planner with the manager's stored plan, and works out capacities, costs,
 * dates and the seat limit into variables that the menu table points to. The click handlers change
 * the chosen stand or its seats and ask for a redraw to have all of that worked out again. In mode
 * 1 the visit ends with Confirm or Cancel, which settle the plan and pass it on; in other modes
 * Back leaves the plan standing. The finance screen shares nothing with this state and reads its
 * figures once at entry.
 */
#include "menus/screens/stadiumimprovements.h"

#include <algorithm>
#include <cstdio>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/stadiumplanner.h"
#include "query/dates.h"
#include "query/records.h"
#include "query/stadium.h"

StadiumScreenState StadiumScreen;

namespace {

enum : int16_t {
    kTextBackMenu = 31,
    kTextStadiumImprovements = 80,
    kTextCurrentBalance = 259,
    kTextOrdered = 831,
    kTextSeatsOrdered = 832,
    kTextStand = 1333,
    // First of four consecutive ids; the stand number 0 .. 3 is added to it.
    kTextNorth = 1334,
    // The style number is added to this id, so style 3 is named by text 1341. The style texts must
    // stay consecutive.
    kTextStyleBase = 1338,
    kTextStadiumCapacity = 1349,
    kTextStructure = 1350,
    kTextCurrentCapacity = 1351,
    kTextMaximumCapacity = 1352,
    kTextStartDate = 1357,
    kTextFinishDate = 1358,
    kTextForecastLoss = 1359,
    kTextBuilding = 1361,
    kTextSeating = 1362,
    kTextTotal = 1363,
    kTextGrandTotal = 1364,
    kTextConfirm = 1365,
    kTextCancel = 1366,
    kTextPerThousandSeats = 1371,
    kTextCannotAfford = 1372,
    kTextBoard = 1373,
    // The seven income labels are this id plus 0 .. 6. The last spending row borrows number 5 of
    // them, since both sides have a miscellaneous line.
    kTextIncomeFirst = 1374,
    kTextWages = 1381,
    kTextBalanceCarried = 1386,
};

// The macros TB_COLUMN and TB_STAND_BUTTON have a parameter of the same name; inside them S is a
// stand number, not this state.
StadiumScreenState& S = StadiumScreen;

// One stand's column in the table. The capacities and seats are in single places, although the
// plan and the capacity getters count in thousands; building, seating and total are prices.
struct StandColumn {
    int16_t structure, ordered;
    int32_t current, maximum, plannedMaximum, seats, building, seating, total;
};
std::array<StandColumn, 4> g_col{};
std::array<int16_t, 4> g_standColour{};
int32_t g_capacity = 0, g_price = 0, g_loss = 0, g_grand = 0;
int16_t g_tens = 0, g_units = 0;
int16_t g_confirm = -1, g_cancel = -1;
char g_start[32] = "", g_finish[32] = "";

int16_t Manager() {
    return CurrentManager;
}
// Returns a reference so that callers can assign through it into the manager's plan. When there is
// no plan entry, a local static takes the assignment.
int16_t& PlanStyle(int16_t stand) {
    static int16_t none = -1;
    int16_t* p = TBX_GetStandPlan(Manager(), stand);
    return p != nullptr ? *p : none;
}
// Seats on order in thousands, by reference for the same reason as PlanStyle.
int16_t& PlanSeats(int16_t stand) {
    static int16_t none = 0;
    int16_t* p = TBX_GetStandPlanCapacity(Manager(), stand);
    return p != nullptr ? *p : none;
}
// In thousands of places. A negative club has none; the stand isn't checked and must be 0 .. 3.
int32_t Capacity(int16_t club, int16_t stand) {
    return club < 0 ? 0 : StandCapacityGetters[static_cast<size_t>(stand)](club);
}
// Folds anything outside 0 .. 7 into -1, so the rest of the code can test for a new structure by
// sign alone.
int16_t PlannedOf(int16_t stand) {
    const int16_t s = PlannedStyle(stand);
    return s >= 0 && s <= 7 ? s : int16_t(-1);
}

// Month 0 .. 11 selects texts 9 .. 20. The buffer must hold 32 characters, as g_start and g_finish
// do.
void DateText(char* out, int16_t month, int16_t year) {
    std::snprintf(out, 32, "%s %d", GetText(int16_t(9 + month)), year);
}

void StadiumInit() {
    if (IsMenuSetEntry()) {
        // Entry takes over the planner's stand and copies its picks for all four stands into the
        // stored plan. The month is worked out here once because it depends on the season alone.
        S.stand = PlannerStand();
        S.club = TBX_FindHumanClub(CurrentManager);
        for (int16_t s = 0; s < 4; ++s) PlanStyle(s) = PlannedOf(s);
        SetScreenHeader(3);
        ConstructionMonth(TBX_GetSeasonNumber(), &S.month, &S.year);
    }
    g_capacity = 0;
    for (int16_t s = 0; s < 4; ++s) g_capacity += Capacity(S.club, s) * 1000;
    PlanStyle(S.stand) = PlannedOf(S.stand);
    for (int16_t s = 0; s < 4; ++s) g_standColour[static_cast<size_t>(s)] = s == S.stand ? 1 : 0;
    // Has to start from zero on each pass, because the loop adds to it and a redraw comes through
    // here again.
    S.grandTotal = 0;
    for (int16_t s = 0; s < 4; ++s) {
        StandColumn& c = g_col[static_cast<size_t>(s)];
        const int16_t current = CurrentStandStyle(S.club, s);
        int16_t planned = PlannedOf(s);
        // The structure the stand has already is no change of structure.
        if (planned >= 0 && planned == current) {
            // The pick is withdrawn in all three places. Were PlannedStyle left set, SeatLimit and
            // ForecastLossOfRevenue, called further down, would still treat the stand as being
            // rebuilt.
            planned = -1;
            PlannedStyle(s) = -1;
            PlanStyle(s) = -1;
        }
        c.structure = int16_t(kTextStyleBase + current);
        c.current = Capacity(S.club, s) * 1000;
        c.maximum = StyleMaxCapacity(current, s);
        c.ordered = int16_t(kTextStyleBase + (planned >= 0 ? planned : current));
        // INT32_MIN marks a figure that isn't to be shown; the finance screen uses it in the same
        // way.
        c.plannedMaximum = planned >= 0 ? StyleMaxCapacity(planned, s) : INT32_MIN;
        c.seats = PlanSeats(s) * 1000;
        c.building = planned >= 0 ? TBX_GetStyleBuildCost(planned) : 0;
        // Worked out in 64 bits and capped, so a huge order can't wrap to a negative price. New
        // seats are charged at the rate of the structure they go into: 5 thousand at a place cost
        // of 300 come to 5 * 300 * 1000 = 1,500,000.
        const int64_t seating =
            int64_t(PlanSeats(s)) * TBX_GetStylePlaceCost(planned >= 0 ? planned : current) * 1000;
        c.seating = int32_t(std::min<int64_t>(seating, INT32_MAX));
        c.total = int32_t(std::min<int64_t>(int64_t(c.building) + c.seating, INT32_MAX));
        S.total[static_cast<size_t>(s)] = c.total;
        // The sum is capped at each step, so the running total stays at INT32_MAX once it gets
        // there.
        S.grandTotal = int32_t(std::min<int64_t>(int64_t(S.grandTotal) + c.total, INT32_MAX));
    }
    const int16_t seats = PlanSeats(S.stand);
    // The screen draws these two digits before three fixed zeros: 47 in the plan gives 4 and 7 and
    // reads as 47000.
    g_tens = int16_t(seats / 10 % 10);
    g_units = int16_t(seats % 10);
    const int16_t planned = PlannedOf(S.stand);
    g_price = TBX_GetStylePlaceCost(planned >= 0 ? planned : CurrentStandStyle(S.club, S.stand)) * 1000;
    // Must follow the loop above, which may have withdrawn a pick that this limit and the forecast
    // depend on.
    S.limit = SeatLimit(S.club, S.stand);
    S.forecastLoss = g_loss = ForecastLossOfRevenue(S.club);
    g_grand = S.grandTotal;
    // A new structure takes a year, from the construction month to the same month of the next
    // year. Seats alone start and finish in the same month, and with nothing ordered both dates
    // are empty.
    if (planned >= 0) {
        DateText(g_start, S.month, S.year);
        DateText(g_finish, S.month, int16_t(S.year + 1));
    } else if (seats > 0) {
        DateText(g_start, S.month, S.year);
        DateText(g_finish, S.month, S.year);
    } else {
        g_start[0] = g_finish[0] = '\0';
    }
    // Text id -1 leaves the two choices off the screen in other modes. Their handlers test the
    // mode as well.
    const bool end = StadiumScreenMode == 1;
    g_confirm = end ? int16_t(kTextConfirm) : int16_t(-1);
    g_cancel = end ? int16_t(kTextCancel) : int16_t(-1);
}

template <int16_t Stand> int16_t PickStand(MenuHotspot*) {
    if (S.stand == Stand) return kMenuStaySkip;
    S.stand = Stand;
    return kMenuRedraw;
}

// Left button up a step, right button down; a digit wraps round when the result stays in the limit.
int16_t Wheel(int16_t step) {
    // The buttons of the press that made the click, as the event loop read them.
    const int32_t buttons = GetPointerButtons();
    // A reference into the plan, so an accepted change is stored at once.
    int16_t& seats = PlanSeats(S.stand);
    // Only the digit under the pointer changes, with no carry. Units up from 49 gives 49 - 9 = 40,
    // and tens down from 5 gives 5 + 90 = 95. A result below zero or above S.limit is dropped and
    // the plan keeps its old number.
    const int16_t digit = int16_t(seats / step % 10);
    const bool up = (buttons & 2) == 0;
    int16_t next = seats;
    if (up)
        next = int16_t(digit == 9 ? seats - 9 * step : seats + step);
    else
        next = int16_t(digit == 0 ? seats + 9 * step : seats - step);
    if (next >= 0 && next <= S.limit) seats = next;
    return kMenuRedraw;
}
int16_t Tens(MenuHotspot*) {
    return Wheel(10);
}
int16_t Units(MenuHotspot*) {
    return Wheel(1);
}

int16_t Confirm(MenuHotspot*) {
    if (StadiumScreenMode != 1) return kMenuStaySkip;
    const int32_t balance = TBX_GetClubBalance(S.club);
    // The grand total comes from the last StadiumInit pass. A balance equal to it is enough. On
    // refusal nothing in the plan has been touched, so the manager can change it and try again.
    if (balance < S.grandTotal) {
        char text[160];
        // The text itself is the format, so it must contain one placeholder that fits the result
        // of Price2str.
        std::snprintf(text, sizeof text, GetText(kTextCannotAfford), Price2str(balance));
        DoMessageBox(text, 0);
        return kMenuRedraw;
    }
    // The pick is read before it is cleared. Stands without a new structure get -1 in the plan,
    // while picked styles and seat orders stay there for the redevelopment call.
    for (int16_t s = 0; s < 4; ++s) {
        if (PlannedOf(s) < 0) PlanStyle(s) = -1;
        PlannedStyle(s) = -1;
    }
    TBX_HumanGroundRedevelopment(CurrentManager);
    CheckManagerEvents();
    return kMenuLeave;
}

// Empties the styles, the seat orders and the planner's picks of all four stands, then makes the
// same closing calls as Confirm, so the redevelopment step also runs when nothing is ordered.
int16_t Cancel(MenuHotspot*) {
    if (StadiumScreenMode != 1) return kMenuStaySkip;
    for (int16_t s = 0; s < 4; ++s) {
        PlanStyle(s) = -1;
        PlanSeats(s) = 0;
        PlannedStyle(s) = -1;
    }
    TBX_HumanGroundRedevelopment(CurrentManager);
    CheckManagerEvents();
    return kMenuLeave;
}

int16_t Back(MenuHotspot*) {
    // In mode 1 the plan has to be settled through Confirm or Cancel, so this way out is closed.
    // In other modes nothing is cleared, and the plan is still there on the next visit.
    if (StadiumScreenMode == 1) return kMenuStaySkip;
    MenuOption = 21;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// The four boxes are 110 wide and centred on x 223, 333, 443 and 553. They touch, from 168 to 608,
// so alternate shades tell the columns apart. The right edge matches the seating bar below, 32 +
// 576 = 608.
void DrawStandTable(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    constexpr std::array<int16_t, 4> shade = {50, 25, 50, 25};
    for (int c = 0; c < 4; ++c)
        DoShadedBox(int16_t(223 + 110 * c - 55), 114, 110, 186, shade[static_cast<size_t>(c)]);
    DoShadedBox(32, 320, 576, 30, 50);
}

// Number format 1 is turned on for the three prices and off again at the end; left on, it would
// carry over to the places of the next column. The rows are 20 apart to line up with the TB_LABEL
// texts.
#define TB_COLUMN(S)                                                                                         \
    {kItemTextIdVar, 223 + 110 * (S), 120, 6, 0, &g_col[S].structure, nullptr},                              \
        {kItemI32, 223 + 110 * (S), 140, 6, 0, &g_col[S].current, nullptr},                                  \
        {kItemI32, 223 + 110 * (S), 160, 6, 0, &g_col[S].maximum, nullptr},                                  \
        {kItemTextIdVar, 223 + 110 * (S), 180, 6, 0, &g_col[S].ordered, nullptr},                            \
        {kItemI32, 223 + 110 * (S), 200, 6, 0, &g_col[S].plannedMaximum, nullptr},                           \
        {kItemI32, 223 + 110 * (S), 220, 6, 0, &g_col[S].seats, nullptr},                                    \
        {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},                                                         \
        {kItemI32, 223 + 110 * (S), 240, 6, 0, &g_col[S].building, nullptr},                                 \
        {kItemI32, 223 + 110 * (S), 260, 6, 0, &g_col[S].seating, nullptr},                                  \
        {kItemI32, 223 + 110 * (S), 280, 6, 0, &g_col[S].total, nullptr}, {                                  \
        kItemNumberFormat, 0, 0, 0, 0, 0, nullptr                                                            \
    }
// The button is 80 wide from x 183, which centres it on 223 like the column under it. The colour
// item before it marks the stand being edited.
#define TB_STAND_BUTTON(S)                                                                                   \
    {kItemTextColourVar, 0, 0, 0, 0, &g_standColour[S], nullptr}, {                                          \
        kItemButton, 183 + 110 * (S), 94, 80, 20, int32_t(kTextNorth + (S)), MenuClickHandler(PickStand<S>)  \
    }
#define TB_LABEL(Y, TEXT)                                                                                    \
    { kItemTextId, 32, Y, kAlignLeftTop, 0, int32_t(TEXT), nullptr }

} // namespace

// Stands 0 and 1 are the ends and 2 and 3 the sides. The result is in single places, so callers
// working in thousands divide it.
int32_t StyleMaxCapacity(int16_t style, int16_t stand) {
    return stand <= 1 ? TBX_GetStyleMaxEndCapacity(style) : TBX_GetStyleMaxSideCapacity(style);
}

// In thousands. A stand that keeps its structure can be filled up to the maximum: 25000 with 10
// thousand there leaves 15. For a new structure the present places aren't subtracted, just those
// under construction. The range 0 .. 99 matches the two digits that can be set.
int16_t SeatLimit(int16_t club, int16_t stand) {
    const int16_t planned = PlannedOf(stand);
    int32_t limit = 0;
    if (planned < 0)
        limit = StyleMaxCapacity(CurrentStandStyle(club, stand), stand) / 1000 - Capacity(club, stand);
    else
        limit = StyleMaxCapacity(planned, stand) / 1000 - TBX_GetStandUnderConstruction(Manager(), stand);
    return int16_t(std::clamp<int32_t>(limit, 0, 99));
}

// Counts a full stand for each home game of a season, for stands getting a new structure; ordering
// seats alone costs no revenue. A division of 20 gives 19 home games, so 10 thousand places at a
// price of 15 lose 10 * 1000 * 15 * 19 = 2,850,000.
int32_t ForecastLossOfRevenue(int16_t club) {
    if (club < 0) return 0;
    const int16_t division = int16_t(TBX_GetClubDivision(club));
    const int64_t homeGames = std::max<int64_t>(TBX_GetDivisionSize(division) - 1, 0);
    int64_t loss = 0;
    for (int16_t s = 0; s < 4; ++s)
        if (PlannedOf(s) >= 0)
            loss += int64_t(Capacity(club, s)) * 1000 * TBX_GetTicketPrice(division) * homeGames;
    return int32_t(std::min<int64_t>(loss, INT32_MAX));
}

// Walks 366 days on from day 11 of month 6 (months count from 0) in the year 1998 + season. With a
// 31-day month, 20 days are used up there and 346 remain for the loop.
void ConstructionMonth(int16_t season, int16_t* month, int16_t* year) {
    const int16_t* lengths = TBX_GetMonthLengths();
    int m = 6, y = 1998 + season;
    int days = 366 - (lengths[6] - 11);
    for (;;) {
        if (++m > 11) {
            m = 0;
            ++y;
        }
        // The loop stops in the month that holds the remaining days. With ordinary month lengths
        // season 0 ends in month 6 of 1999 with about 12 days left, so the result is July of the
        // following year.
        if (days <= lengths[m]) break;
        days -= lengths[m];
    }
    *month = int16_t(m);
    *year = int16_t(y);
}

// StadiumInit comes first, and the boxes of DrawStandTable come before the texts that lie on them.
// The units area is 120 wide so that it covers the three fixed zeros too: a click on any of them
// turns the units digit.
const MenuItem StadiumImprovementsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(StadiumInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawStandTable), nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(DrawStadiumHeading), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 30, 78, kAlignLeftTop, 0, int32_t(kTextStadiumCapacity), nullptr},
    {kItemI32, 320, 78, 6, 0, &g_capacity, nullptr},
    TB_LABEL(100, kTextStand),
    TB_LABEL(120, kTextStructure),
    TB_LABEL(140, kTextCurrentCapacity),
    TB_LABEL(160, kTextMaximumCapacity),
    TB_LABEL(180, kTextOrdered),
    TB_LABEL(200, kTextMaximumCapacity),
    TB_LABEL(220, kTextSeatsOrdered),
    TB_LABEL(240, kTextBuilding),
    TB_LABEL(260, kTextSeating),
    TB_LABEL(280, kTextTotal),
    {kItemTextId, 32, 333, 9, 0, int32_t(kTextSeating), nullptr},
    {kItemTextId, 410, 333, 9, 0, int32_t(kTextPerThousandSeats), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 400, 333, 11, 0, &g_price, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 32, 360, kAlignLeftTop, 0, int32_t(kTextStartDate), nullptr},
    {kItemString, 230, 360, kAlignLeftTop, 0, g_start, nullptr},
    {kItemTextId, 330, 360, kAlignLeftTop, 0, int32_t(kTextFinishDate), nullptr},
    {kItemString, 490, 360, kAlignLeftTop, 0, g_finish, nullptr},
    {kItemTextId, 32, 380, kAlignLeftTop, 0, int32_t(kTextForecastLoss), nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 230, 380, kAlignLeftTop, 0, &g_loss, nullptr},
    {kItemTextId, 32, 400, kAlignLeftTop, 0, int32_t(kTextGrandTotal), nullptr},
    {kItemI32, 230, 400, kAlignLeftTop, 0, &g_grand, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 330, 400, kAlignLeftTop, 0, &g_confirm, MenuClickHandler(Confirm)},
    {kItemTextIdVar, 430, 400, kAlignLeftTop, 0, &g_cancel, MenuClickHandler(Cancel)},
    TB_STAND_BUTTON(0),
    TB_STAND_BUTTON(1),
    TB_STAND_BUTTON(2),
    TB_STAND_BUTTON(3),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    TB_COLUMN(0),
    TB_COLUMN(1),
    TB_COLUMN(2),
    TB_COLUMN(3),
    {kItemArea, 177, 317, 30, 32, -1, MenuClickHandler(Tens)},
    {kItemArea, 206, 317, 120, 32, -1, MenuClickHandler(Units)},
    {kItemI16, 192, 333, 10, 0, &g_tens, nullptr},
    {kItemI16, 221, 333, 10, 0, &g_units, nullptr},
    {kItemNumber, 250, 333, 10, 0, 0, nullptr},
    {kItemNumber, 279, 333, 10, 0, 0, nullptr},
    {kItemNumber, 308, 333, 10, 0, 0, nullptr},
    {kItemArea, 565, 431, 46, 46, int32_t(kTextBackMenu), MenuClickHandler(Back)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_COLUMN
#undef TB_STAND_BUTTON
#undef TB_LABEL

// ---- Finance ----

namespace {

// The last element of each array is the total: seven sources and their sum at index 7 here, six
// kinds of spending and their sum at index 6 below.
std::array<int32_t, 8> g_income{};
std::array<int32_t, 7> g_spending{};
int32_t g_carried = 0, g_balance = 0, g_planPrice = INT32_MIN;
int16_t g_boardText = -1;
int16_t g_financeClub = -1;

void FinanceInit() {
    // Nothing on this screen alters the figures, so a redraw keeps those read at entry.
    if (!IsMenuSetEntry()) return;
    SetScreenHeader(3);
    const int16_t c = ClubOnShow;
    g_financeClub = TBX_GetTeamTextId(TBX_GetClubTeamNumber(c));
    g_income = {TBX_GetSeasonGateReceipts(c),  TBX_GetSeasonSales(c),
                TBX_GetSeasonSponsorship(c),   TBX_GetSeasonTVIncome(c),
                TBX_GetSeasonMerchandising(c), TBX_GetSeasonMiscIncome(c),
                TBX_GetSeasonWinBonuses(c),    0};
    g_spending = {TBX_GetSeasonPlayerWages(c),
                  TBX_GetSeasonSignings(c),
                  TBX_GetSeasonCoachingStaffWages(c),
                  TBX_GetSeasonGroundStaffWages(c),
                  TBX_GetSeasonStadiumMaintenance(c),
                  TBX_GetSeasonMiscExpenditure(c),
                  0};
    int64_t in = 0, out = 0;
    for (size_t i = 0; i < 7; ++i) in += g_income[i];
    for (size_t i = 0; i < 6; ++i) out += g_spending[i];
    // The sums are made in 64 bits and then brought into range. The lower bound is INT32_MIN + 1
    // because INT32_MIN itself means that no number is shown.
    g_income[7] = int32_t(std::clamp<int64_t>(in, INT32_MIN + 1, INT32_MAX));
    g_spending[6] = int32_t(std::clamp<int64_t>(out, INT32_MIN + 1, INT32_MAX));
    g_carried = TBX_GetClubBalanceCarriedForward(c);
    g_balance = TBX_GetClubBalance(c);
    const int32_t price = TBX_GetStadiumPlanPrice(c);
    // A price of -1 means there is no figure to show. The price and the board text share one
    // position on the screen, and just one of them is filled.
    g_planPrice = price == -1 ? INT32_MIN : price;
    g_boardText = price == -1 ? int16_t(kTextBoard) : int16_t(-1);
}

int16_t FinanceBack(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

// The 4 is the step in bytes to the next int32_t, so the seven list rows walk through g_income[0]
// .. [6]. The total is drawn by an item of its own, lower down.
const MenuItem kIncomeRow[] = {
    {kItemI32, 260, 0, 7, 4, &g_income[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem kSpendingRow[] = {
    {kItemI32, 580, 0, 7, 4, &g_spending[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

#define TB_ROW(X, Y, TEXT)                                                                                   \
    { kItemTextId, X, Y, 9, 0, int32_t(TEXT), nullptr }

// The labels are placed singly but must match the lists, which start at y 80 with rows 20 high:
// the seventh income label is at 80 + 6 * 20 = 200. The spending list has one row fewer, so its
// total stands at 220 and not 240.
const MenuItem FinanceScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(FinanceInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_financeClub, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    TB_ROW(30, 80, kTextIncomeFirst),
    TB_ROW(30, 100, kTextIncomeFirst + 1),
    TB_ROW(30, 120, kTextIncomeFirst + 2),
    TB_ROW(30, 140, kTextIncomeFirst + 3),
    TB_ROW(30, 160, kTextIncomeFirst + 4),
    TB_ROW(30, 180, kTextIncomeFirst + 5),
    TB_ROW(30, 200, kTextIncomeFirst + 6),
    TB_ROW(30, 240, kTextTotal),
    TB_ROW(350, 80, kTextWages),
    TB_ROW(350, 100, kTextWages + 1),
    TB_ROW(350, 120, kTextWages + 2),
    TB_ROW(350, 140, kTextWages + 3),
    TB_ROW(350, 160, kTextWages + 4),
    TB_ROW(350, 180, kTextIncomeFirst + 5),
    TB_ROW(350, 220, kTextTotal),
    TB_ROW(130, 280, kTextBalanceCarried),
    TB_ROW(130, 300, kTextCurrentBalance),
    TB_ROW(130, 340, kTextStadiumImprovements),
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 0, 80, 7, 20, kIncomeRow, nullptr},
    {kItemI32, 260, 240, 7, 0, &g_income[7], nullptr},
    {kItemList, 0, 80, 6, 20, kSpendingRow, nullptr},
    {kItemI32, 580, 220, 7, 0, &g_spending[6], nullptr},
    {kItemI32, 430, 280, 7, 0, &g_carried, nullptr},
    {kItemI32, 430, 300, 7, 0, &g_balance, nullptr},
    {kItemI32, 430, 340, 7, 0, &g_planPrice, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 430, 340, 7, 0, &g_boardText, nullptr},
    {kItemArea, 565, 431, 46, 46, int32_t(kTextBackMenu), MenuClickHandler(FinanceBack)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
#undef TB_ROW
