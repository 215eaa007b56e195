/*
 * Shows one player's contract, condition and market status, lets the manager change them, and puts
 * a loan request to him on a second screen. StatusInit copies the player's data into g, whose
 * fields the menu table points at; the pop-up handlers write to the player and ask for a redraw.
 * Release and Contract act for the club that owns the contract, which need not be the one on show.
 * On the loan screen, a yes goes through AcceptLoanOffer, which registers a club bid with the slot
 * helpers of the transfer bid screen, and both answers remove the pending request.
 */
#include "menus/screens/transferstatus.h"

#include <string>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/playerdata.h"
#include "menus/screens/transferbid.h"
#include "query/humanbusiness.h"
#include "query/records.h"
#include "query/transfers.h"

namespace {

// Ids in the text table. kTextNo and kTextYes must stay neighbours, because StatusInit adds a 0 or
// 1 to kTextNo; kTextFirstPosition is likewise a base for the position type.
enum : int16_t {
    kTextContract = 63,
    kTextAge = 61,
    kTextNationality = 70,
    kTextOpen = 74,
    kTextLoanStatus = 99,
    kTextMonths = 196,
    kTextNo = 248,
    kTextYes = 249,
    kTextRelease = 251,
    kTextName = 273,
    kTextType = 274,
    kTextRelegationRelease = 282,
    kTextBigClubRelease = 283,
    kTextAppearance = 287,
    kTextMorale = 288,
    kTextFitness = 289,
    kTextClubValuation = 290,
    kTextPrice = 241,
    kTextWage = 59,
    kTextFirstPosition = 564,
    kTextContractExpires = 725,
    kTextTransferStatus = 737,
    kTextLoanList = 738,
    kTextTransferListed = 739,
    kTextNoSale = 753,
    kTextNotForSale = 754,
    kTextTransferList = 755,
    kTextReleaseQuestion = 768,
    kTextRecall = 797,
    kTextLoanOut = 798,
    kTextThisWillCost = 1033,
    kTextLoanListed = 1036,
    kTextNoContract = 1163,
    kTextAlreadyListed = 1164,
    kTextNoContractControl = 1165,
    kTextTarrowby = 1166,
    kTextNotInterested = 1167,
    kTextCannotAfford = 1168,
    kTextBackAtClub = 1169,
    kTextNotOnLoan = 1170,
};

// The club number given to a released player, and also the account that receives the cost of his
// release.
constexpr int16_t kNoClub = 255;
// The fee that AcceptLoanOffer registers for a loan, whatever the player is worth.
constexpr int32_t kLoanPrice = 100;

// Holds values and text ids ready for display, since the menu items read through fixed addresses.
// The last row of fields are text ids, not flags.
struct StatusDisplay {
    int16_t club = -1, name = -1, position = -1, age = 0, nationality = -1;
    int16_t apps = 0, morale = 0, fitness = 0, months = 0;
    int32_t price = 0, valuation = 0, wage = 0;
    int16_t transfer = kTextOpen, loan = kTextOpen, bigClub = kTextNo, relegation = kTextNo;
};
StatusDisplay g;
const MenuItem* g_header = StandardHeader;
// Text ids for the loan offer screen, filled by LoanOfferInit.
int16_t g_loanPlayer = -1, g_loanClub = -1;

// The pop-up handlers return this too, so a refusal gives kMenuRedraw where a successful change
// gives kPullRedraw.
int16_t Message(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kMenuRedraw;
}

// The header is set up on entry only; the player's values are read again on each run, so a change
// made in a pop-up shows after the redraw.
void StatusInit() {
    const int16_t p = PlayerOnShow;
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
    }
    g.club = ClubNameTextId(ClubOnShow);
    g.name = TBX_GetPlayerTextId(p);
    g.position = int16_t(kTextFirstPosition + TBX_GetPositionType(p));
    g.age = int16_t(TBX_GetPlayerAge(p));
    g.nationality = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
    g.apps = int16_t(TBX_GetPlayerApps(p));
    g.morale = int16_t(TBX_GetPlayerMoralePercent(p));
    g.fitness = int16_t(TBX_GetPlayerFitnessPercent(p));
    g.price = TBX_GetPlayerMarketValue(p);
    g.valuation = TBX_GetPlayerValue(p);
    g.wage = TBX_GetPlayerWage(p);
    g.months = int16_t(TBX_GetPlayerContract(p));
    // The transfer list takes precedence: a listed player shows as listed whatever his sale
    // status.
    if (TBX_GetPlayerTxList(p))
        g.transfer = kTextTransferListed;
    else if (TBX_GetPlayerSaleStatus(p) == 1)
        g.transfer = kTextNotForSale;
    else
        g.transfer = kTextOpen;
    g.loan = TBX_GetPlayerLoanList(p) ? kTextLoanListed : kTextOpen;
    // A set clause adds 1 to 248 and so shows the Yes text, 249.
    g.bigClub = int16_t(kTextNo + (TBX_GetPlayerBRClause(p) != 0));
    g.relegation = int16_t(kTextNo + (TBX_GetPlayerRRClause(p) != 0));
}

// ---- The pop-up lists ----

int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}

// Works as a toggle: choosing it for a listed player takes him off the list. The sale status is
// cleared either way, so he cannot be listed and not for sale at once.
int16_t ListForTransfer(PullDownCall*) {
    const int16_t p = PlayerOnShow;
    if (TBX_GetPlayerContract(p) == 0) return Message(kTextNoContract);
    TBX_SetPlayerSaleStatus(p, 0);
    TBX_SetPlayerTxList(p, TBX_GetPlayerTxList(p) ? 0 : 1);
    return kPullRedraw;
}

// Clears both marks, and unlike the other two choices does not ask for a contract.
int16_t TransferOpen(PullDownCall*) {
    TBX_SetPlayerSaleStatus(PlayerOnShow, 0);
    TBX_SetPlayerTxList(PlayerOnShow, 0);
    return kPullRedraw;
}

int16_t NoSale(PullDownCall*) {
    const int16_t p = PlayerOnShow;
    if (TBX_GetPlayerContract(p) == 0) return Message(kTextNoContract);
    // A listed player must be taken off the list before he can be declared not for sale.
    if (TBX_GetPlayerTxList(p)) return Message(kTextAlreadyListed);
    TBX_SetPlayerSaleStatus(p, 1);
    TBX_SetPlayerTxList(p, 0);
    // Refusing to sell a player whose TxReq is set costs him his whole morale.
    if (TBX_GetPlayerTxReq(p)) TBX_SetPlayerMorale(p, 0);
    return kPullRedraw;
}

int16_t LoanOpen(PullDownCall*) {
    TBX_SetPlayerLoanList(PlayerOnShow, 0);
    return kPullRedraw;
}

// Ends the loan at once; a player who is not on loan is refused before anything changes.
int16_t Recall(PullDownCall*) {
    if (!TBX_GetPlayerOnLoan(PlayerOnShow)) return Message(kTextNotOnLoan);
    TBX_EndPlayerLoans(PlayerOnShow);
    return Message(kTextBackAtClub);
}

// Sets the mark rather than toggling it, so choosing it twice changes nothing; LoanOpen clears it.
int16_t LoanList(PullDownCall*) {
    TBX_SetPlayerLoanList(PlayerOnShow, 1);
    return kPullRedraw;
}

// Builds an enabled entry labelled by a text id, leaving the handler as the only other thing that
// varies between choices.
constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}

// Each list has to finish with kPullDownListEnd, as no length is passed on.
const PullDownEntry kTransferList[] = {Entry(kTextTransferList, ListForTransfer),
                                       Entry(kTextOpen, TransferOpen), Entry(kTextNoSale, NoSale),
                                       kPullDownListEnd};
const PullDownEntry kLoanList[] = {Entry(kTextOpen, LoanOpen), Entry(kTextRecall, Recall),
                                   Entry(kTextLoanList, LoanList), kPullDownListEnd};

// ---- The buttons ----

// A player lent out is reached through his borrower's squad: the club that owns his contract pays
// and decides, not the club on show.
int16_t Release(MenuHotspot*) {
    const int16_t p = PlayerOnShow;
    const int16_t owner = ContractClub(p);
    const int64_t cost = ReleaseCost(p);
    // The cost is still 64 bits wide here, so a large one is compared in full and refused before
    // it is narrowed for the question's text.
    if (cost > TBX_GetClubTransferBudget(owner)) return Message(kTextCannotAfford);
    std::string text = GetText(kTextReleaseQuestion);
    text += " ";
    text += GetText(kTextThisWillCost);
    text += Price2str(int32_t(cost));
    text += ".";
    // The order of the buttons matters: result 0, for Yes at the head, goes on to the release, and
    // other results return to the screen. The entry with text -1 closes the list.
    QuestionButton buttons[] = {{320, 240, 80, 30, kTextYes, kAlignCentre, 0, 0},
                                {320, 300, 80, 30, kTextNo, kAlignCentre, 0, 0},
                                {0, 0, 0, 0, -1, 0, 0, 0}};
    if (DoQuestionBox(text.c_str(), 0, buttons) != 0) return kMenuRedraw;
    ReleasePlayer(p, owner, cost);
    MenuOption = 7;
    return kMenuLeave;
}

// Checks in turn that the owning club controls contracts, that the player is not marked Tarrowby,
// and that he would talk. A wage above the club's maximum or 24 months or more left stops it, so
// 23 months passes and 24 does not.
int16_t Contract(MenuHotspot*) {
    const int16_t p = PlayerOnShow;
    const int16_t owner = ContractClub(p);
    if (TBX_GetClubContractClause(owner) == 0) return Message(kTextNoContractControl);
    if (TBX_GetPlayerTarrowby(p)) return Message(kTextTarrowby);
    if (TBX_GetPlayerWage(p) > TBX_GetClubMaxWage(owner) || TBX_GetPlayerContract(p) >= 24)
        return Message(kTextNotInterested);
    MenuOption = 19;
    return kMenuLeave;
}

int16_t Exit(MenuHotspot*) {
    MenuOption = 4;
    return kMenuLeave;
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- The loan offer ----

void LoanOfferInit() {
    g_loanPlayer = TBX_GetPlayerTextId(PlayerOnShow);
    g_loanClub = ClubNameTextId(OtherClubOnShow);
}

// Both answers return to the player's data, with PlayerDataReturn set to 3.
int16_t BackToPlayerData() {
    MenuOption = 4;
    PlayerDataReturn = 3;
    return kMenuLeave;
}

// The result is not needed: AcceptLoanOffer removes the request whether it succeeds or fails, so
// the way back is the same.
int16_t LoanYes(MenuHotspot*) {
    AcceptLoanOffer();
    return BackToPlayerData();
}

int16_t LoanNo(MenuHotspot*) {
    TBX_RemoveHumanSale(PlayerOnShow);
    return BackToPlayerData();
}

// A label in the left column; rows are 20 apart and share their Y with the values drawn to the
// right.
#define TB_LABEL(Y, TEXT)                                                                                    \
    { kItemTextId, 280, Y, 7, 0, TEXT, nullptr }

} // namespace

// Four times the wage for each month left: a wage of 5,000 with 18 months costs 360,000. Widening
// the wage first makes the whole product 64 bits; with no months left the cost is 0.
int64_t ReleaseCost(int16_t player) {
    return int64_t(TBX_GetPlayerWage(player)) * TBX_GetPlayerContract(player) * 4;
}

void ReleasePlayer(int16_t player, int16_t club, int64_t cost) {
    // Capped because the balance changes take 32 bits; the cap can also be negated without
    // overflow.
    const int32_t amount = cost > INT32_MAX ? INT32_MAX : int32_t(cost);
    // The same amount leaves one account and enters the other, so the sum of the two changes is
    // zero.
    TBX_ChangeClubBalance(club, -amount);
    TBX_ChangeClubBalance(kNoClub, amount);
    // Loans are ended while the player still belongs to his old club; only then is he moved to
    // kNoClub, listed, open to offers and on a wage of 1.
    TBX_EndPlayerLoans(player);
    TBX_SetPlayerTxList(player, 1);
    TBX_SetPlayerSaleStatus(player, 0);
    TBX_SetPlayerClub(player, kNoClub);
    TBX_SetPlayerWage(player, 1);
}

// Turns the request into a bid from OtherClubOnShow; false means that nothing was registered.
bool AcceptLoanOffer() {
    const int16_t p = PlayerOnShow, club = OtherClubOnShow;
    const int16_t slot = TBX_FindFreeBidInfo();
    int16_t code = FirstFreeBidSlotCode(club);
    // With all four slots taken it still tries the one of the player's position group, and
    // TBX_RegisterClubBid decides whether that is accepted.
    if (code < 0) code = PositionBidSlotCode(p);
    // Without a free entry or slot the request lapses, or it would come back every day.
    if (slot < 0 || TBX_RegisterClubBid(club, p, kLoanPrice, code) < 0) {
        TBX_RemoveHumanSale(p);
        return false;
    }
    // An existing BidInfo entry for the player is kept; the free one found above is used only if
    // he has none.
    if (TBX_FindBidInfo(p) < 0) TBX_RecordBidInfo(p, slot);
    TBX_RemoveHumanSale(p);
    return true;
}

// Number format 1 is switched on just before the price, valuation and wage and back to 0 after
// them, so items added between those entries take on that format. Each pop-up must directly follow
// the button that opens it.
const MenuItem TransferStatusScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(StatusInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g.club, nullptr},
    {kItemTextId, 480, 36, 11, 0, kTextTransferStatus, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 150, 100, 6, 0, kTextName, nullptr},
    {kItemTextId, 250, 100, 6, 0, kTextType, nullptr},
    {kItemTextId, 350, 100, 6, 0, kTextAge, nullptr},
    {kItemTextId, 450, 100, 6, 0, kTextNationality, nullptr},
    {kItemTextIdVar, 150, 120, 6, 0, &g.name, nullptr},
    {kItemTextIdVar, 250, 120, 6, 0, &g.position, nullptr},
    {kItemI16, 350, 120, 6, 0, &g.age, nullptr},
    {kItemTextIdVar, 450, 120, 6, 0, &g.nationality, nullptr},
    TB_LABEL(170, kTextAppearance),
    TB_LABEL(190, kTextMorale),
    TB_LABEL(210, kTextFitness),
    TB_LABEL(230, kTextPrice),
    TB_LABEL(250, kTextClubValuation),
    TB_LABEL(270, kTextWage),
    TB_LABEL(290, kTextContractExpires),
    TB_LABEL(310, kTextTransferStatus),
    TB_LABEL(330, kTextLoanStatus),
    TB_LABEL(350, kTextBigClubRelease),
    TB_LABEL(370, kTextRelegationRelease),
    {kItemI16, 360, 170, kAlignLeftTop, 0, &g.apps, nullptr},
    {kItemI16, 360, 190, kAlignLeftTop, 0, &g.morale, nullptr},
    {kItemI16, 360, 210, kAlignLeftTop, 0, &g.fitness, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 360, 230, kAlignLeftTop, 0, &g.price, nullptr},
    {kItemI32, 360, 250, kAlignLeftTop, 0, &g.valuation, nullptr},
    {kItemI32, 360, 270, kAlignLeftTop, 0, &g.wage, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 380, 290, 7, 0, &g.months, nullptr},
    {kItemTextId, 390, 290, kAlignLeftTop, 0, kTextMonths, nullptr},
    {kItemTextIdVar, 360, 310, kAlignLeftTop, 0, &g.transfer, nullptr},
    {kItemTextIdVar, 360, 330, kAlignLeftTop, 0, &g.loan, nullptr},
    {kItemTextIdVar, 360, 350, kAlignLeftTop, 0, &g.bigClub, nullptr},
    {kItemTextIdVar, 360, 370, kAlignLeftTop, 0, &g.relegation, nullptr},
    {kItemButton, 40, 440, 120, 30, kTextTransferStatus, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kTransferList, nullptr},
    {kItemButton, 190, 440, 96, 30, kTextLoanStatus, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kLoanList, nullptr},
    {kItemButton, 320, 440, 116, 30, kTextRelease, MenuClickHandler(Release)},
    {kItemButton, 470, 440, 80, 30, kTextContract, MenuClickHandler(Contract)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The two answers are plain text items with click handlers, and Escape is ignored, so the request
// is met with a yes or a no.
const MenuItem LoanOfferScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(LoanOfferInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 100, 6, 0, &g_loanPlayer, nullptr},
    {kItemTextId, 320, 300, 6, 0, kTextLoanOut, nullptr},
    {kItemTextIdVar, 320, 350, 6, 0, &g_loanClub, nullptr},
    {kItemTextId, 300, 400, 7, 0, kTextYes, MenuClickHandler(LoanYes)},
    {kItemTextId, 340, 400, kAlignLeftTop, 0, kTextNo, MenuClickHandler(LoanNo)},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_LABEL
