/*
 * Runs a contract negotiation against a clock: the manager sets wage, length and clauses and makes
 * offers until one is accepted or time runs out. ContractInit loads the opening terms on entry and
 * refreshes the display values in g on each pass, while the click handlers change the Contract
 * globals and ask for a redraw. Offer gets back a patience figure, and ClockStep takes twice that
 * figure off the clock at each step. An accepted offer, Exit and the end of the clock each remove
 * the human offer and choose the next screen.
 */
#include "menus/screens/contract.h"

#include <array>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/shortlist.h"
#include "menus/screens/transferbid.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/transfers.h"

int32_t ContractWage = 0;
int16_t ContractMonths = 24;
int16_t ContractRelegationRelease = 0;
int16_t ContractBigClubRelease = 0;
int16_t ContractNonPromotionRelease = 0;
int32_t ContractClock = kBidClockStart;
// It is 0 until the first offer and then held within 1 to 100. The clock loses twice this at each
// step, so it stands still before the first offer.
int16_t ContractPatience = 0;
// Becomes 1 when ClockStep has closed the talks and done the clean-up; handlers that test it then
// leave without changing the chosen MenuOption.
int16_t ContractEnded = 0;

namespace {

enum : int16_t {
    kTextPositionTypes = 32,
    kTextWage = 59,
    kTextAge = 61,
    kTextNationality = 70,
    kTextOffer = 96,
    kTextMonths = 196,
    kTextNo = 248,
    kTextName = 273,
    kTextType = 274,
    kTextDuration = 275,
    kTextFirstLength = 276,
    kTextClauses = 281,
    kTextRelegationRelease = 282,
    kTextBigClubRelease = 283,
    kTextExtended = 286,
    kTextContractExpires = 725,
    kTextWageBudget = 733,
    kTextContract = 734,
    kTextNonPromotionRelease = 735,
    kTextMaxWage = 1127,
    kTextOutOfTime = 1128,
};

constexpr int16_t kWheelFrameIcon = 1488;
constexpr int16_t kFreeAgentClub = 252;
// Indexed by button number: button 2, labelled 3, gives 36 months.
constexpr std::array<int16_t, 5> kLengths = {12, 24, 36, 48, 60};

// The screen items hold the addresses of these fields, so the one instance must outlive the
// screen; ContractInit refills it before the items are drawn.
struct ContractDisplay {
    int16_t club = -1, name = -1, type = -1, age = 0, nationality = -1, months = 0;
    int32_t wage = 0, budget = 0;
    int16_t relegation = kTextNo, bigClub = kTextNo, nonPromotion = kTextNo;
    std::array<int16_t, 5> digits{};
    std::array<int16_t, 3> yesColour{}, noColour{};
    std::array<int16_t, 5> lengthColour{};
};
ContractDisplay g;
const MenuItem* g_header = StandardHeader;

int16_t ManagersClub() {
    return TBX_FindHumanClub(CurrentManager);
}

// The club he plays for now: the borrower while he is on loan.
bool AtComputerClub(int16_t player) {
    return !HumanControlled(int16_t(TBX_GetPlayerClub(player)));
}

// The row numbers must agree with Clause and with the TB_CLAUSE lines of the screen, or the wrong
// button is marked as chosen.
int16_t ClauseOf(int16_t row) {
    return row == 0   ? ContractRelegationRelease
           : row == 1 ? ContractBigClubRelease
                      : ContractNonPromotionRelease;
}

void ContractInit() {
    const int16_t p = PlayerOnShow;
    // The terms are loaded on entry only, since a redraw after a click also runs this function and
    // would wipe out what was just chosen.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        ContractWage = TBX_GetPlayerWage(p);
        const int32_t most = TBX_GetClubMaxWage(ClubOnShow);
        // The offer opens at his present wage, cut to the club's highest: 3,000 against a limit of
        // 2,500 opens at 2,500.
        if (ContractWage > most) ContractWage = most;
        // Comes after the cut, so a 0 from either source becomes 25.
        if (ContractWage == 0) ContractWage = 25;
        ContractRelegationRelease = ContractBigClubRelease = ContractNonPromotionRelease = 0;
        ContractClock = kBidClockStart;
        ContractEnded = 0;
        ContractPatience = 0;
        ContractMonths = 24;
    }
    const int16_t club = int16_t(TBX_GetPlayerClub(p));
    // A free agent has no club to name, so his file id is used directly as the team number; for
    // others the team number is found from the club.
    g.club =
        club == kFreeAgentClub ? TBX_GetTeamTextId(int16_t(TBX_GetPlayerFileId(p))) : ClubNameTextId(club);
    g.name = TBX_GetPlayerTextId(p);
    g.type = int16_t(kTextPositionTypes + TBX_GetPositionType(p));
    g.age = int16_t(TBX_GetPlayerAge(p));
    g.nationality = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
    g.months = int16_t(TBX_GetPlayerContract(p));
    g.wage = TBX_GetPlayerWage(p);
    g.budget = TBX_GetClubMaxWage(ClubOnShow);
    // The comparison adds 0 or 1, giving text 248 for no and 249 for yes, the same ids as on the
    // clause buttons. These show his present contract, not the offer.
    g.relegation = int16_t(kTextNo + (TBX_GetPlayerRRClause(p) != 0));
    g.bigClub = int16_t(kTextNo + (TBX_GetPlayerBRClause(p) != 0));
    g.nonPromotion = kTextNo;
    TBX_SetOfferDigits(0, ContractWage, 0);
    // The last five of the digits are taken, from ten thousands to units: 12,325 shows as 1, 2, 3,
    // 2, 5, one for each wheel.
    for (size_t i = 0; i < g.digits.size(); ++i) g.digits[i] = OfferDigitsA[3 + i];
    for (int16_t row = 0; row < 3; ++row) {
        g.yesColour[size_t(row)] = ClauseOf(row) == 1 ? 1 : 0;
        g.noColour[size_t(row)] = ClauseOf(row) == 0 ? 1 : 0;
    }
    for (size_t i = 0; i < kLengths.size(); ++i) g.lengthColour[i] = ContractMonths == kLengths[i] ? 1 : 0;
}

// ---- Handlers ----

int16_t WageClick(int32_t u) {
    // Bit 0 of the pointer buttons means a left click, which turns a wheel up; without it the
    // wheel turns down. A refused turn leaves the wage as it was and brings the message.
    if (TurnWageWheel(&ContractWage, u, (GetPointerButtons() & 1) != 0, TBX_GetClubMaxWage(ClubOnShow)))
        return kMenuRedraw;
    DoMessageBox(GetText(kTextMaxWage), 0);
    return kMenuRedraw;
}

template <int32_t U> int16_t WageWheel(MenuHotspot*) {
    return WageClick(U);
}

// Serves both the tens and the units wheel, so the last two digits move together in steps of 25
// whichever button is used.
int16_t AddQuarter(MenuHotspot*) {
    return WageClick(25);
}

template <int L> int16_t Length(MenuHotspot*) {
    if (ContractEnded == 1) return kMenuLeave;
    ContractMonths = kLengths[L];
    return kMenuRedraw;
}

// Row and value are template arguments because a click handler receives only its hotspot; each yes
// and no button therefore has its own instance.
template <int Row, int16_t Value> int16_t Clause(MenuHotspot*) {
    if (ContractEnded == 1) return kMenuLeave;
    (Row == 0   ? ContractRelegationRelease
     : Row == 1 ? ContractBigClubRelease
                : ContractNonPromotionRelease) = Value;
    return kMenuRedraw;
}

int16_t Offer(MenuHotspot*) {
    if (ContractEnded == 1) return kMenuLeave;
    // The time has run out but ClockStep has not closed the talks yet, so no further offer is put.
    if (ContractClock < 0) return kMenuRedraw;
    const int16_t p = PlayerOnShow;
    const int16_t accepted =
        TBX_OfferPlayerContract(p, ManagersClub(), ContractMonths, ContractBigClubRelease,
                                ContractRelegationRelease, ContractWage, &ContractPatience);
    // At least 1 keeps the clock moving after any offer, and at most 100 limits the loss to 200 a
    // step.
    if (ContractPatience < 1) ContractPatience = 1;
    if (ContractPatience > 100) ContractPatience = 100;
    // A refusal keeps the terms on screen, so the manager can change them and offer again while
    // the clock runs.
    if (accepted == 0) return kMenuRedraw;
    // Parts a signing from an extension. It asks through ContractClub, while AtComputerClub goes
    // by the club he plays for now, so the two are not interchangeable.
    if (!HumanControlled(ContractClub(p))) {
        TBX_CompleteHumanSigning(p);
        MenuOption = 3;
        TBX_RemoveHumanOffer(p);
        RemoveFromShortList(p);
        return kMenuLeave;
    }
    TBX_RemoveHumanOffer(p);
    DoMessageBox(GetText(kTextExtended), 0);
    MenuOption = 3;
    return kMenuLeave;
}

// Breaking off drops the bids and the offer and goes back to the player's data. Once ContractEnded
// is 1, ClockStep has already cleaned up and chosen the screen, so only the leaving remains.
int16_t Exit(MenuHotspot*) {
    if (ContractEnded == 0) {
        const int16_t p = PlayerOnShow;
        if (AtComputerClub(p)) {
            FreePlayerBidInfo(p);
            TBX_ClearClubBidsForPlayer(ManagersClub(), p);
        }
        TBX_RemoveHumanOffer(p);
        MenuOption = 4;
        PlayerDataReturn = 3;
    }
    return kMenuLeave;
}

void ClockStep(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // Calls made while the menu is being drawn show the clock without moving it, so redraws after
    // clicks cost no time.
    const bool step = !MenuPassDrawing();
    if (step) ContractClock -= 2 * int32_t(ContractPatience);
    if (DrawNegotiationClock(ContractClock)) ContractClock = -1;
    // The ending below runs once: on a stepping call, with the clock below 0 and the talks still
    // open.
    if (!step || ContractClock >= 0 || ContractEnded != 0) return;
    const int16_t p = PlayerOnShow;
    // A player on loan at a computer club meets both reasons to free his entry: it goes once, and only
    // when there is one (one's own player out on loan has none).
    const bool awayOnLoan = TBX_GetPlayerClub(p) != ManagersClub() && TBX_GetPlayerOnLoan(p) != 0;
    const bool computerClub = AtComputerClub(p);
    if (awayOnLoan || computerClub) FreePlayerBidInfo(p);
    // Settles any overshoot on one value: 3 left with a patience of 5 would have given -7.
    ContractClock = -1;
    // Set before the message box, so that a clock call made while it is open would return at the
    // test above.
    ContractEnded = 1;
    DoMessageBox(GetText(kTextOutOfTime), 0);
    MenuOption = 3;
    TBX_RemoveHumanOffer(p);
    RestoreBackgroundRect(0, 0, 640, 480, kAlignLeftTop);
    if (computerClub) TBX_ClearClubBidsForPlayer(ManagersClub(), p);
    // An animation callback returns nothing, so it asks the menu loop to leave through this call
    // instead of a handler's return value.
    SetMenuLoopResult(kMenuLeave);
}

const MenuAnimationRecord kClock = {1, 1, ClockStep};

// Leaving by Escape would skip the removal of bids and offer that Exit does.
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

void Boxes(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(32, 98, 576, 20, 50);
    DoShadedBox(32, 138, 576, 20, 50);
}

// The colour item must come before the label it marks. Button L sits at x 340 + 40 * L, so button
// 4 is at 500 with text 280.
#define TB_LENGTH_FIRST(L)                                                                                   \
    {kItemTextColourVar, 0, 0, 0, 0, &g.lengthColour[L], nullptr},                                           \
        {kItemButtonString, int16_t(340 + 40 * (L)), 440, 20, 20, "1", MenuClickHandler(Length<L>)}, {       \
        kItemArea, int16_t(340 + 40 * (L)), 440, 20, 20, int32_t(kTextFirstLength + (L)),                    \
            MenuClickHandler(Length<L>)                                                                      \
    }
// Places the buttons as TB_LENGTH_FIRST does, but with the area ahead of the label; both items
// call the same handler.
#define TB_LENGTH(L, LABEL)                                                                                  \
    {kItemArea,                                                                                              \
     int16_t(340 + 40 * (L)),                                                                                \
     440,                                                                                                    \
     20,                                                                                                     \
     20,                                                                                                     \
     int32_t(kTextFirstLength + (L)),                                                                        \
     MenuClickHandler(Length<L>)},                                                                           \
        {kItemTextColourVar, 0, 0, 0, 0, &g.lengthColour[L], nullptr}, {                                     \
        kItemButtonString, int16_t(340 + 40 * (L)), 440, 20, 20, LABEL, MenuClickHandler(Length<L>)          \
    }
// VALUE is the clause in his present contract, while the yes and no buttons after it set the one
// on offer and are coloured from g.
#define TB_CLAUSE(ROW, Y, LABEL, VALUE)                                                                      \
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr}, {kItemTextId, 320, Y, 7, 0, LABEL, nullptr},                  \
        {kItemTextIdVar, 340, Y, kAlignLeftTop, 0, VALUE, nullptr},                                          \
        {kItemTextColourVar, 0, 0, 0, 0, &g.yesColour[ROW], nullptr},                                        \
        {kItemButton, 440, Y, 30, 20, 249, MenuClickHandler(Clause<ROW, 1>)},                                \
        {kItemTextColourVar, 0, 0, 0, 0, &g.noColour[ROW], nullptr}, {                                       \
        kItemButton, 480, Y, 30, 20, kTextNo, MenuClickHandler(Clause<ROW, 0>)                               \
    }

} // namespace

// Turns one decimal digit of the wage without carrying into the next, or adds 25 when u is 25.
// False means that the limit refused the rise and the wage is unchanged. The unit u must not be 0,
// as the wage is divided by it.
bool TurnWageWheel(int32_t* wage, int32_t u, bool left, int32_t most) {
    // The wage may rise to the club's highest, but never to 50,000.
    const auto mayRiseTo = [&](int64_t w) { return int64_t(most) >= w && w < kWageCeiling; };
    // Unlike the digit wheels this step carries: 975 becomes 1,000. It ignores the button.
    if (u == 25) {
        if (!mayRiseTo(int64_t(*wage) + 25)) return false;
        *wage += 25;
        return true;
    }
    // Picks out the wheel's digit: for 1,925 and a unit of 100, 19 % 10 gives 9.
    const int32_t d = (*wage / u) % 10;
    if (left) {
        // Turning up from 9 goes round to 0, so 1,925 becomes 1,025. That lowers the wage and
        // needs no check against the limit.
        if (d == 9) {
            *wage -= 9 * u;
        } else {
            if (!mayRiseTo(int64_t(*wage) + u)) return false;
            *wage += u;
        }
    } else if (d == 0) {
        // Turning down from 0 goes round to 9 and so raises the wage: 1,025 becomes 1,925, which
        // must pass the limit like any other rise.
        if (!mayRiseTo(int64_t(*wage) + 9 * u)) return false;
        *wage += 9 * u;
    } else if (*wage - u >= 0) {
        *wage -= u;
    }
    return true;
}

// A player without an entry gives a negative slot and nothing is cleared, so callers need not
// check first.
void FreePlayerBidInfo(int16_t player) {
    const int16_t slot = TBX_FindBidInfo(player);
    if (slot >= 0) TBX_ClearBidInfo(slot);
}

// Font, colour and number format items act on what follows them, so their order matters: the
// format is set to 1 for the wage and the budget and put back to 0 after them.
const MenuItem ContractScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(ContractInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g.club, nullptr},
    {kItemTextId, 480, 36, 11, 0, kTextContract, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 32, 98, 576, 60, MenuSpecialFunction(Boxes), nullptr},
    {kItemTextId, 100, 100, 6, 0, kTextName, nullptr},
    {kItemTextId, 200, 100, 6, 0, kTextType, nullptr},
    {kItemTextId, 300, 100, 6, 0, kTextAge, nullptr},
    {kItemTextId, 400, 100, 6, 0, kTextNationality, nullptr},
    {kItemTextId, 520, 100, 6, 0, kTextContractExpires, nullptr},
    {kItemTextIdVar, 100, 140, 6, 0, &g.name, nullptr},
    {kItemTextIdVar, 200, 140, 6, 0, &g.type, nullptr},
    {kItemI16, 300, 140, 6, 0, &g.age, nullptr},
    {kItemTextIdVar, 400, 140, 6, 0, &g.nationality, nullptr},
    {kItemI16, 500, 140, 7, 0, &g.months, nullptr},
    {kItemTextId, 510, 140, kAlignLeftTop, 0, kTextMonths, nullptr},
    {kItemIcon, 448, 173, kAlignLeftTop, 0, kWheelFrameIcon, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemI16, 462, 187, kAlignCentre, 0, &g.digits[0], MenuClickHandler(WageWheel<10000>)},
    {kItemI16, 491, 187, kAlignCentre, 0, &g.digits[1], MenuClickHandler(WageWheel<1000>)},
    {kItemI16, 524, 187, kAlignCentre, 0, &g.digits[2], MenuClickHandler(WageWheel<100>)},
    {kItemI16, 553, 187, kAlignCentre, 0, &g.digits[3], MenuClickHandler(AddQuarter)},
    {kItemI16, 582, 187, kAlignCentre, 0, &g.digits[4], MenuClickHandler(AddQuarter)},
    {kItemButton, 500, 240, 80, 30, kTextOffer, MenuClickHandler(Offer)},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 320, 440, 7, 0, kTextDuration, nullptr},
    TB_LENGTH_FIRST(0),
    TB_LENGTH(1, "2"),
    TB_LENGTH(2, "3"),
    TB_LENGTH(3, "4"),
    TB_LENGTH(4, "5"),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 40, 180, kAlignLeftTop, 0, kTextWage, nullptr},
    {kItemI32, 40, 200, kAlignLeftTop, 0, &g.wage, nullptr},
    {kItemTextId, 40, 240, kAlignLeftTop, 0, kTextWageBudget, nullptr},
    {kItemI32, 40, 260, kAlignLeftTop, 0, &g.budget, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 100, 300, kAlignLeftTop, 0, kTextClauses, nullptr},
    TB_CLAUSE(0, 330, kTextRelegationRelease, &g.relegation),
    TB_CLAUSE(1, 370, kTextBigClubRelease, &g.bigClub),
    TB_CLAUSE(2, 410, kTextNonPromotionRelease, &g.nonPromotion),
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemCallbackAnimation, 300, 200, 40, 100, &kClock, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_LENGTH_FIRST
#undef TB_LENGTH
#undef TB_CLAUSE
