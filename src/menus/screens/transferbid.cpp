/*
 * Runs the haggling over one player's fee, with its state held in the Bid globals. BidInit sets
 * the opening amounts on entry and refills the digits and labels whenever it runs. The wheels
 * change BidOffer or BidAsking; Offer and OfferPrice then have the other side's answer computed,
 * which also yields BidPatience. ClockStep spends BidClock at a rate set by BidPatience and closes
 * the talks when the gauge is full. An agreed fee becomes a club bid in RegisterAgreedBid or
 * OfferPrice, while refusals and timeouts go through LeaveNegotiation, which drops the pending
 * sale and picks the next menu.
 */
#include "menus/screens/transferbid.h"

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
#include "query/humanbusiness.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/transfers.h"

int32_t BidOffer = 0;
int32_t BidAsking = 0;
// The asking price on entry, kept unchanged as the base from which OfferPrice measures how far the
// seller has come down.
int32_t BidFirstAsking = 0;
int32_t BidLastOffer = -1;
// The fee that RegisterAgreedBid books. Computed answers overwrite it but wheel turns do not, so
// Accept books the last computed price even if the wheels have moved since.
int32_t BidAgreedPrice = 0;
int32_t BidClock = kBidClockStart;
// A higher value means less time, since each clock step costs twice this amount. At 0 the clock
// stands still, as it does from entry until the first answer.
int16_t BidPatience = 0;
int16_t BidRound = 0;
// Set to 1 when a lowered offer or the clock closes the talks; Offer and OfferPrice then refuse,
// and ClockStep does not close them a second time.
int16_t BidEnded = 0;
int16_t BidSellerClub = -1;
int16_t BidShowIncrease = 0;
std::array<int16_t, 16> BidDigits{};

namespace {

// Ids in the text table. kTextPositionTypes is a base to which the player's position type is
// added, so type 2 shows text 34.
enum : int16_t {
    kTextPositionTypes = 32,
    kTextName = 273,
    kTextType = 274,
    kTextAge = 61,
    kTextNationality = 70,
    kTextOffer = 96,
    kTextAccept = 97,
    kTextReject = 83,
    kTextSubjectToTerms = 722,
    kTextStrongInterest = 723,
    kTextBuyPlayer = 759,
    kTextSellPlayer = 760,
    kTextIncreaseOffer = 895,
    kTextNotYourPlayer = 1106,
    kTextClubLeftTalks = 1107,
    kTextWithdrawn = 1108,
    kTextNotYourBid = 1109,
    kTextDecreasedBid = 1110,
    kTextCannotAccept = 1111,
    kTextOutOfTime = 1112,
    kTextCannotReject = 1113,
    kTextCannotChange = 1114,
    kTextNoMoney = 1115,
    kTextQuitBidding = 1214,
    kTextOfferPrice = 1215,
    kTextPlayerInfo = 1567,
};

constexpr int16_t kGaugeIcon = 4;
constexpr int16_t kGaugeFillIcon = 3;
constexpr int16_t kGaugePointerIcon = 5;
constexpr int16_t kPoundIcon = 1261;
constexpr int16_t kOtherCurrencyIcon = 1585;
// The value a club's bid slot holds while it is free; BidSlotFree compares against it.
constexpr int32_t kEmptyBidSlot = 0xFFFFF;
constexpr int32_t kTenMillions = 10000000;

// The menu table below holds the addresses of these fields, so the object must outlive the screen
// and BidInit only has to rewrite the values. -1 in a text field means there is no text to show.
struct BidDisplay {
    int16_t buyer = -1, seller = -1, title = -1;
    int16_t name = -1, type = -1, age = 0, nationality = -1;
    int16_t buyerColour = 0, sellerColour = 2;
    int16_t interest = -1, hint = -1, currency = kPoundIcon;
};
BidDisplay g;
const MenuItem* g_header = StandardHeader;

// Returning kMenuRedraw keeps the screen open and has it drawn again after the box.
int16_t Message(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kMenuRedraw;
}

// Asks whether a human runs the club, not whether it is the current manager's. BuyerHuman and
// SellerHuman can both hold, and then the handlers of both sides work.
bool BuyerHuman() {
    return HumanControlled(OtherClubOnShow);
}

bool SellerHuman() {
    return HumanControlled(BidSellerClub);
}

// Closes the talks without registering anything itself. The pending sale is removed first in
// either direction; a buyer goes on to menu 4, a seller to menu 3 with PlayerDataReturn set to 10.
int16_t LeaveNegotiation() {
    TBX_RemoveHumanSale(PlayerOnShow);
    if (BidBuying()) {
        MenuOption = 4;
    } else {
        MenuOption = 3;
        PlayerDataReturn = 10;
    }
    return kMenuLeave;
}

// An agreement that registers nothing is said so, and the talks end as if refused.
int16_t Agree() {
    // On success RegisterAgreedBid has already chosen the next menu and removed the sale, so only
    // the failure path needs LeaveNegotiation.
    if (RegisterAgreedBid()) return kMenuLeave;
    DoMessageBox(GetText(kTextBidNotRegistered), 0);
    return LeaveNegotiation();
}

// Code 11 has no case of its own: it reaches the forward's slot through the default, as would an
// unknown code.
int32_t BidSlotOf(int16_t club, int16_t code) {
    switch (code) {
        case 0: return TBX_GetClubBidG(club);
        case 1: return TBX_GetClubBidD(club);
        case 5: return TBX_GetClubBidM(club);
        default: return TBX_GetClubBidF(club);
    }
}

// The entry block starts new talks; the rest also serves a redraw, where it must leave the
// amounts, round and clock as the handlers set them.
void BidInit() {
    const int16_t p = PlayerOnShow;
    if (IsMenuSetEntry()) {
        BidShowIncrease = 0;
        SetScreenHeader(3);
        g_header = StandardHeader;
        BidOffer = TBX_GetPlayerValue(p);
        BidAsking = TBX_GetPlayerMarketValue(p);
        // The opening offer is the lowest of the player's value, his market value and the buyer's
        // budget. With 900,000, 1,000,000 and 750,000 it starts at 750,000.
        if (BidAsking < BidOffer) BidOffer = BidAsking;
        BidFirstAsking = BidAsking;
        // For a player on loan the seller is taken from TBX_GetPlayerLoanClub instead of his
        // present club.
        BidSellerClub = int16_t(TBX_GetPlayerOnLoan(p) ? TBX_GetPlayerLoanClub(p) : TBX_GetPlayerClub(p));
        const int32_t money = TBX_GetClubTransferBudget(OtherClubOnShow);
        if (money < BidOffer) BidOffer = money;
        BidLastOffer = -1;
        BidRound = 0;
        BidClock = kBidClockStart;
        BidEnded = 0;
        // A computer buyer has already bid when the screen opens, so its offer counts as round 0
        // and OfferPrice continues with round 1.
        if (!BuyerHuman()) {
            BidOffer = BidAgreedPrice =
                TBX_ComputeClubOffer(p, BidAsking, 0, OtherClubOnShow, &BidPatience, 0);
            BidRound = 1;
        }
        BidReturnPending = 0;
        // Must follow TBX_ComputeClubOffer, which is handed BidPatience to write to; clearing it
        // here keeps the clock still until the manager's first move.
        BidPatience = 0;
    }
    // Splits both amounts into OfferDigitsA and OfferDigitsB, which are copied one after the other
    // because the digit items point into BidDigits.
    TBX_SetRoundedOfferDigits(1, BidOffer, BidAsking);
    for (int i = 0; i < kOfferDigits; ++i) {
        BidDigits[size_t(i)] = OfferDigitsA[size_t(i)];
        BidDigits[size_t(kOfferDigits + i)] = OfferDigitsB[size_t(i)];
    }
    g.buyer = ClubNameTextId(OtherClubOnShow);
    g.seller = ClubNameTextId(BidSellerClub);
    g.name = TBX_GetPlayerTextId(p);
    g.type = int16_t(kTextPositionTypes + TBX_GetPositionType(p));
    g.age = int16_t(TBX_GetPlayerAge(p));
    g.nationality = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
    g.interest = TBX_CountBidsForPlayer(p) != 0 ? int16_t(kTextStrongInterest) : int16_t(-1);
    const bool buying = BidBuying();
    // The current manager's own side gets colour 0 and the opposite side colour 2.
    g.buyerColour = buying ? 0 : 2;
    g.sellerColour = buying ? 2 : 0;
    g.title = int16_t(buying ? kTextBuyPlayer : kTextSellPlayer);
    g.hint = BidShowIncrease == 1 ? int16_t(kTextIncreaseOffer) : int16_t(-1);
    const int16_t nation = TBX_GetNation();
    g.currency = nation == 0 || nation == 1 ? kPoundIcon : kOtherCurrencyIcon;
}

// ---- Handlers ----

int16_t Offer(MenuHotspot*) {
    if (!BuyerHuman()) return Message(kTextNotYourBid);
    if (BidEnded == 1) return Message(kTextClubLeftTalks);
    // An offer may stay the same or rise, but going below the previous one ends the talks at once.
    // After 500,000, an offer of 499,000 closes them.
    if (BidRound > 0 && BidOffer < BidLastOffer) {
        BidClock = 0;
        BidEnded = 1;
        DoMessageBox(GetText(kTextDecreasedBid), 0);
        return LeaveNegotiation();
    }
    // The call needs the previous offer and round, so BidLastOffer and BidRound are updated only
    // afterwards.
    const int32_t answer = TBX_ComputeAskingPrice(PlayerOnShow, BidOffer, BidLastOffer, BidAsking, BidRound,
                                                  OtherClubOnShow, &BidPatience);
    ++BidRound;
    BidLastOffer = BidOffer;
    BidAgreedPrice = BidAsking = answer;
    if (BidPatience > 100) BidPatience = 100;
    // A negative result becomes 1 rather than 0, so the clock keeps running slowly.
    if (BidPatience < 0) BidPatience = 1;
    // Agreement means the answer equals the offer exactly; BidAgreedPrice was set to that same sum
    // just above.
    if (answer == BidOffer) {
        ShortList_Add_Player(PlayerOnShow);
        return Agree();
    }
    BidShowIncrease = 1;
    return kMenuRedraw;
}

int16_t OfferPrice(MenuHotspot*) {
    if (!SellerHuman()) return Message(kTextNotYourPlayer);
    if (BidEnded == 1) return Message(kTextClubLeftTalks);
    // The reduction is the percentage taken off the first asking price: from 2,000,000 a hundredth
    // is 20,000, so asking 1,700,000 gives 100 - 85 = 15. A first price below 100 makes the
    // hundredth 0, and the test avoids dividing by it.
    const int32_t hundredth = BidFirstAsking / 100;
    const int16_t reduction = hundredth == 0 ? int16_t(0) : int16_t(100 - BidAsking / hundredth);
    BidOffer = BidAgreedPrice =
        TBX_ComputeClubOffer(PlayerOnShow, BidAsking, BidRound, OtherClubOnShow, &BidPatience, reduction);
    ++BidRound;
    // A computer club whose bid equals its whole budget is reported as withdrawn, and this returns
    // before the prices are compared.
    if (BidOffer == TBX_GetClubTransferBudget(OtherClubOnShow) && !BuyerHuman())
        return Message(kTextWithdrawn);
    if (BidPatience > 500) BidPatience = 500;
    if (BidPatience < 0) BidPatience = 1;
    // The prices are compared after rounding, so they need not be identical to close the deal. The
    // sum registered below is the buyer's BidOffer, not the asking price.
    if (TBX_RoundPriceToTwoDigits(BidAsking) != TBX_RoundPriceToTwoDigits(BidOffer)) return kMenuRedraw;
    // The price is met: a bid that cannot be registered is said so, and the talks end as if refused.
    const int16_t slot = TBX_FindFreeBidInfo();
    // A human buyer's bid takes the first free slot, while a computer club's goes to the slot of
    // the player's position group without a test that it is free.
    const int16_t code =
        BuyerHuman() ? FirstFreeBidSlotCode(OtherClubOnShow) : PositionBidSlotCode(PlayerOnShow);
    if (slot >= 0 && code >= 0 && TBX_RegisterClubBid(OtherClubOnShow, PlayerOnShow, BidOffer, code) >= 0) {
        // A player who already has a BidInfo entry keeps it, so he is not recorded twice.
        if (TBX_FindBidInfo(PlayerOnShow) < 0) TBX_RecordBidInfo(PlayerOnShow, slot);
    } else {
        DoMessageBox(GetText(kTextBidNotRegistered), 0);
    }
    return LeaveNegotiation();
}

int16_t Accept(MenuHotspot*) {
    if (!SellerHuman()) return Message(kTextCannotAccept);
    if (BidClock <= 0) {
        DoMessageBox(GetText(kTextOutOfTime), 0);
        return LeaveNegotiation();
    }
    return Agree();
}

int16_t Reject(MenuHotspot*) {
    if (!SellerHuman()) return Message(kTextCannotReject);
    return LeaveNegotiation();
}

int16_t QuitBidding(MenuHotspot*) {
    return LeaveNegotiation();
}

// Leaves without ending the talks: the pending sale, amounts and clock are untouched, and
// BidReturnPending marks the visit until BidInit clears it on entry.
int16_t PlayerInfo(MenuHotspot*) {
    BidReturnPending = 1;
    MenuOption = 4;
    return kMenuLeave;
}

bool LeftButton() {
    return (GetPointerButtons() & 1) != 0;
}

// A click handler receives no digit number, so each wheel gets its own instantiation, with D = 0
// for the ten millions.
template <int D> int16_t OfferWheel(MenuHotspot*) {
    if (!BuyerHuman()) return Message(kTextCannotChange);
    if (!TurnOfferWheel(&BidOffer, D, LeftButton(), TBX_GetClubTransferBudget(OtherClubOnShow)))
        return Message(kTextNoMoney);
    return kMenuRedraw;
}

template <int D> int16_t AskingWheel(MenuHotspot*) {
    if (!SellerHuman()) return Message(kTextCannotChange);
    BidAsking = TurnAskingWheel(BidAsking, D, LeftButton());
    return kMenuRedraw;
}

// With a patience of 100 a step costs 200, so the gauge is full after 900 steps, when the clock
// has fallen from 200,000 to 20,000. A full gauge sets the clock to -1, which keeps it full on
// later draws.
void ClockStep(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // A redrawing pass shows the gauge; only the animation's own steps run the clock down.
    const bool step = !MenuPassDrawing();
    if (step) BidClock -= 2 * int32_t(BidPatience);
    if (DrawNegotiationClock(BidClock)) BidClock = -1;
    if (!step || BidClock > 0 || BidEnded != 0) return;
    // The state is settled before the box opens, so a further step meanwhile would stop at the
    // BidEnded test.
    BidPatience = 0;
    BidClock = -1;
    BidEnded = 1;
    DoMessageBox(GetText(kTextOutOfTime), 0);
    // The talks end as any leaving ends them: a club's bid left pending would open them again at once.
    SetMenuLoopResult(LeaveNegotiation());
}

const MenuAnimationRecord kClock = {1, 1, ClockStep};

// Escape would leave with no next menu chosen; the buttons and the clock set MenuOption
// themselves.
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

void Boxes(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(32, 98, 576, 20, 50);
    DoShadedBox(32, 128, 576, 32, 50);
}

void Panel(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(24, 379, 592, 57, 75);
}

void HintBox(int16_t, int16_t, int16_t, int16_t, int16_t) {
    if (BidShowIncrease != 1) return;
    SetDrawAttribute(2, 0);
    DoShadedBox(80, 350, 130, 30, 50);
}

#define TB_OFFER_DIGIT(D)                                                                                    \
    { kItemI16, int16_t(66 + 29 * (D)), 263, kAlignCentre, 0, &BidDigits[D], MenuClickHandler(OfferWheel<D>) }
#define TB_ASKING_DIGIT(D)                                                                                   \
    {                                                                                                        \
        kItemI16, int16_t(392 + 29 * (D)), 263, kAlignCentre, 0, &BidDigits[kOfferDigits + (D)],             \
            MenuClickHandler(AskingWheel<D>)                                                                 \
    }
// Digits without a handler, for the hundreds and below. The index runs over the whole BidDigits
// array, so 13 is the asking price's digit 5, drawn at 392 + 29 * 5 = 537.
#define TB_DIGIT(I)                                                                                          \
    {                                                                                                        \
        kItemI16, int16_t((I) < 8 ? 66 + 29 * (I) : 392 + 29 * ((I)-8)), 263, kAlignCentre, 0,               \
            &BidDigits[I], nullptr                                                                           \
    }

} // namespace

// The range test comes first so that -1, the value for no club, is not looked up.
bool HumanControlled(int16_t club) {
    return club >= 0 && club < kClubNumbers && TBX_GetClubControl(club) != 0;
}

bool BidBuying() {
    const int16_t mine = TBX_FindHumanClub(CurrentManager);
    // Without the test for a negative result, a manager with no club would count as buying
    // whenever OtherClubOnShow is -1 too.
    return mine >= 0 && mine == OtherClubOnShow;
}

int16_t FirstFreeBidSlotCode(int16_t club) {
    for (int16_t code : kBidSlotCodes)
        if (BidSlotFree(club, code)) return code;
    return -1;
}

// A type outside 0 .. 3 falls back to the first code, which keeps the index inside the array.
// Whether the slot is free is left to the caller.
int16_t PositionBidSlotCode(int16_t player) {
    const int16_t type = TBX_GetPositionType(player);
    return kBidSlotCodes[size_t(type >= 0 && type < 4 ? type : 0)];
}

bool BidSlotFree(int16_t club, int16_t code) {
    return BidSlotOf(club, code) == kEmptyBidSlot;
}

namespace {
// Digit 0 gives 10,000,000 and digit 4 gives 1,000.
int32_t StepOf(int digit) {
    int32_t u = kTenMillions;
    for (int i = 0; i < digit; ++i) u /= 10;
    return u;
}
} // namespace

// Any button but the left lowers the amount by one step, borrowing from higher digits and stopping
// at 0. The left button raises one digit, which wraps without a carry.
bool TurnOfferWheel(int32_t* offer, int digit, bool left, int32_t money) {
    const int32_t u = StepOf(digit);
    if (!left) {
        *offer = *offer < u ? 0 : *offer - u;
        return true;
    }
    // The ten-millions digit turns through 0 .. 4 only.
    const bool wraps = digit == 0 ? *offer >= 4 * kTenMillions : (*offer / u) % 10 == 9;
    // Turning the hundred thousands of 1,950,000 gives 1,050,000, and the ten millions of
    // 45,000,000 gives 5,000,000. A wrap lowers the offer, so it needs no check against the money.
    if (wraps) {
        *offer -= digit == 0 ? 4 * kTenMillions : 9 * u;
        return true;
    }
    // The sum is formed in 64 bits so that it cannot overflow before the comparison.
    if (int64_t(money) < int64_t(*offer) + u) return false;
    *offer += u;
    return true;
}

// Here the left button carries: 1,950,000 plus a hundred thousand is 2,050,000, and a price above
// 50,000,000 returns to 0. The other button wraps its digit, so the hundred thousands of 2,000,000
// go to 2,900,000. There is no money limit, as the seller pays nothing.
int32_t TurnAskingWheel(int32_t asking, int digit, bool left) {
    const int32_t u = StepOf(digit);
    if (left) return asking > 5 * kTenMillions ? 0 : asking + u;
    if (digit == 0) return asking < kTenMillions ? asking + 4 * kTenMillions : asking - u;
    return (asking / u) % 10 == 0 ? asking + 9 * u : asking - u;
}

// Prefers the slot of the player's position group and takes another free one if that is occupied:
// a midfielder tries code 5, then 0, 1, 5 and 11 in turn.
bool RegisterAgreedBid() {
    const int16_t slot = TBX_FindFreeBidInfo();
    bool registered = false;
    if (slot >= 0) {
        int16_t code = PositionBidSlotCode(PlayerOnShow);
        if (!BidSlotFree(OtherClubOnShow, code)) code = FirstFreeBidSlotCode(OtherClubOnShow);
        if (code >= 0 && TBX_RegisterClubBid(OtherClubOnShow, PlayerOnShow, BidAgreedPrice, code) >= 0) {
            if (TBX_FindBidInfo(PlayerOnShow) < 0) TBX_RecordBidInfo(PlayerOnShow, slot);
            MenuOption = 3;
            PlayerDataReturn = 10;
            registered = true;
        }
    }
    // The pending sale goes whether or not the bid was registered.
    TBX_RemoveHumanSale(PlayerOnShow);
    return registered;
}

bool DrawNegotiationClock(int32_t clock) {
    DoIcon(300, 200, kGaugeIcon, kAlignLeftTop);
    int16_t w = 0, h = 0;
    GetIconSizeInUnits(kGaugeFillIcon, &w, &h);
    // A clock of 150,000 gives 50,000 / 2,000 = 25. The fill is held between 14 and 100, so
    // nothing visibly moves until the clock is below 172,000, and a clock of -1 still gives 100.
    const int64_t filled = (int64_t(kBidClockStart) - clock) / 2000;
    const int16_t fill = int16_t(filled < 14 ? 14 : filled > 100 ? 100 : filled);
    DoIconPart(300, 200, kGaugeFillIcon, kAlignLeftTop, 0, 0, w, fill);
    // The pointer follows the fill down to 288, and 90 already counts as full.
    if (fill < 90) {
        DoIcon(303, int16_t(198 + fill), kGaugePointerIcon, kAlignLeftTop);
        return false;
    }
    DoIcon(303, 288, kGaugePointerIcon, kAlignLeftTop);
    return true;
}

// Colour and font entries act on the items after them, so their places matter: buyerColour stands
// before the buyer's buttons and sellerColour before the seller's. QuitBidding is among the
// buyer's but checks no side, so either may use it.
const MenuItem TransferBidScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(BidInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 15, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 128, 190, 6, 0, &g.buyer, nullptr},
    {kItemTextIdVar, 512, 190, 6, 0, &g.seller, nullptr},
    {kItemTextIdVar, 320, 36, kAlignCentre, 0, &g.title, nullptr},
    {kItemSpecial, 32, 98, 576, 62, MenuSpecialFunction(Boxes), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 128, 100, 6, 0, kTextName, nullptr},
    {kItemTextId, 256, 100, 6, 0, kTextType, nullptr},
    {kItemTextId, 384, 100, 6, 0, kTextAge, nullptr},
    {kItemTextId, 512, 100, 6, 0, kTextNationality, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 128, 130, 6, 0, &g.name, nullptr},
    {kItemTextIdVar, 256, 130, 6, 0, &g.type, nullptr},
    {kItemI16, 384, 130, 6, 0, &g.age, nullptr},
    {kItemTextIdVar, 512, 130, 6, 0, &g.nationality, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemIconVar, 24, 250, kAlignLeftTop, 0, &g.currency, nullptr},
    {kItemIconVar, 350, 250, kAlignLeftTop, 0, &g.currency, nullptr},
    {kItemSpecial, 24, 379, 592, 57, MenuSpecialFunction(Panel), nullptr},
    {kItemTextColourVar, 0, 0, 0, 0, &g.buyerColour, nullptr},
    {kItemButton, 80, 300, 130, 20, kTextOffer, MenuClickHandler(Offer)},
    {kItemButton, 80, 325, 130, 20, kTextQuitBidding, MenuClickHandler(QuitBidding)},
    {kItemTextColourVar, 0, 0, 0, 0, &g.sellerColour, nullptr},
    {kItemButton, 455, 300, 130, 20, kTextOfferPrice, MenuClickHandler(OfferPrice)},
    {kItemButton, 455, 325, 130, 20, kTextAccept, MenuClickHandler(Accept)},
    {kItemButton, 455, 350, 130, 20, kTextReject, MenuClickHandler(Reject)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 80, 350, 130, 30, MenuSpecialFunction(HintBox), nullptr},
    {kItemTextIdVar, 145, 355, 6, 0, &g.hint, nullptr},
    {kItemCallbackAnimation, 300, 200, 40, 100, &kClock, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    TB_OFFER_DIGIT(0),
    TB_OFFER_DIGIT(1),
    TB_OFFER_DIGIT(2),
    TB_OFFER_DIGIT(3),
    TB_OFFER_DIGIT(4),
    TB_DIGIT(5),
    TB_DIGIT(6),
    TB_DIGIT(7),
    TB_ASKING_DIGIT(0),
    TB_ASKING_DIGIT(1),
    TB_ASKING_DIGIT(2),
    TB_ASKING_DIGIT(3),
    TB_ASKING_DIGIT(4),
    TB_DIGIT(13),
    TB_DIGIT(14),
    TB_DIGIT(15),
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemButton, 20, 440, 130, 20, kTextPlayerInfo, MenuClickHandler(PlayerInfo)},
    {kItemTextId, 320, 390, 6, 0, kTextSubjectToTerms, nullptr},
    {kItemTextIdVar, 320, 410, 6, 0, &g.interest, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_OFFER_DIGIT
#undef TB_ASKING_DIGIT
#undef TB_DIGIT
