/*
 * Shows one player's details and handles the buttons beneath them. PlayerDataInit copies the
 * values of the player in PlayerOnShow into PlayerData and PlayerContractText, and the item table
 * PlayerDataScreen reads them back through stored addresses. A click handler either refuses with a
 * message box, or puts the next screen's number in MenuOption and leaves. Buy and Loan hand the
 * decision to BuyChecks and LoanChecks, which test one condition after another, return the text id
 * of the first that fails, and may register the bid themselves. The order of those tests therefore
 * decides which message the manager sees.
 */
#include "menus/screens/playerdata.h"

#include <cstdio>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/compare.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "menus/screens/squad.h"
#include "query/dates.h"
#include "query/humanbusiness.h"
#include "query/league.h"
#include "query/matchchoices.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/teamsheet.h"
#include "query/transfers.h"

// The screen number that Exit leaves to. It starts as 3, and other code can set it before this
// screen is opened.
int16_t PlayerDataReturn = 3;
// PlayerDataScreen holds the addresses of these fields, so the object must keep static storage,
// and a field's width must match the item kind that reads it, such as int16_t for kItemI16.
PlayerDataDisplay PlayerData{};
char PlayerContractText[32] = {};

namespace {

// Text ids, typed int16_t so that they fit the display fields and the return values of the checks.
// The refusals must stay above zero, because the checks use zero and -1 for other outcomes.
// kTextFirstInjury and kTextFirstPosition are bases to which a kind or position type is added.
enum : int16_t {
    kTextLN = 39,
    kTextTX = 40,
    kTextGoals = 64,
    kTextTotalGoals = 66,
    kTextIntGoals = 69,
    kTextOpen = 74,
    kTextMatchBan = 171,
    kTextMonths = 196,
    kTextCleanSheets = 199,
    kTextFirstInjury = 200,
    kTextNo = 248,
    kTextYes = 249,
    kTextCSheetsTotal = 532,
    kTextCSheetsInt = 533,
    kTextFirstPosition = 564,
    kTextWeeks = 748,
    kTextNotForSale = 754,
    kTextLongTerm = 1178,
    // Refusals.
    kTextLoanTarrowby = 1133,
    kTextNoLoan = 1134,
    kTextCannotLoan = 1135,
    kTextTriedLoan = 1136,
    kTextLoanDayFull = 1137,
    kTextWontLend = 1138,
    kTextLoanSlotsFull = 1139,
    kTextLoanSquadFull = 1140,
    kTextLoanTalks = 1141,
    kTextDeadline = 1142,
    kTextOwnPlayer = 1143,
    kTextBuyTarrowby = 1144,
    kTextTriedBid = 1145,
    kTextBidDayFull = 1146,
    kTextWontSell = 1147,
    kTextNotForSaleAtAll = 1148,
    kTextNoInterest = 1149,
    kTextBidSlotsFull = 1150,
    kTextBidSquadFull = 1151,
    kTextBidTalks = 1152,
    kTextStatusNotYours = 1153,
    kTextStatusTarrowby = 1154,
    kTextContractNotYours = 1155,
    kTextNoContractControl = 1156,
    kTextContractTarrowby = 1157,
    kTextNotInterested = 1158,
    kTextCompareOwn = 1159,
    kTextLoanSameDivision = 1179,
    kTextWageTooHigh = 1173,
    kTextLoanWageTooHigh = 1172,
};

// Selects which of three getters Skill calls for a row.
enum class Stat { Ability, Physical, Personality };
// One skill row: the getter to use and the index k handed to it unchanged. The physical rows use k
// from 8 to 14, so k is not counted from zero within a group.
struct SkillRow {
    Stat stat;
    int16_t k;
};
// The position in this array is the row number shared with kSkillLabels, PlayerData.skills and the
// TB_SKILL lines, so a reordering here must be made in kSkillLabels too. Rows 0 to 8 fill the left
// column and 9 to 17 the next one. For example, row 0 has k = 3, and its label is 41 + 3 = 44.
constexpr std::array<SkillRow, 18> kSkills = {{{Stat::Ability, 3},
                                               {Stat::Ability, 4},
                                               {Stat::Ability, 2},
                                               {Stat::Ability, 1},
                                               {Stat::Ability, 5},
                                               {Stat::Ability, 0},
                                               {Stat::Ability, 6},
                                               {Stat::Personality, 20},
                                               {Stat::Ability, 7},
                                               {Stat::Physical, 8},
                                               {Stat::Physical, 11},
                                               {Stat::Physical, 9},
                                               {Stat::Physical, 10},
                                               {Stat::Physical, 12},
                                               {Stat::Physical, 13},
                                               {Stat::Physical, 14},
                                               {Stat::Personality, 15},
                                               {Stat::Personality, 19}}};
// The label of each skill row: its TextId 41 + k, Leadership 58, Aggression 56, Intelligence 57.
constexpr std::array<int16_t, 18> kSkillLabels = {44, 45, 43, 42, 46, 41, 47, 58, 48,
                                                  49, 52, 50, 51, 53, 54, 55, 56, 57};

// The table's string and list items take the address of a pointer, so the text buffer and the
// header each need a pointer variable of their own.
const char* g_contractText = PlayerContractText;
const MenuItem* g_header = StandardHeader;

int16_t ManagersClub() {
    return TBX_FindHumanClub(CurrentManager);
}

// The two calendar arrays are read in pairs, and both end days count as shut. With a deadline on
// day 100 and a reopening on day 120, days 100 and 120 are shut while 99 and 121 are open, unless
// another pair covers them.
bool TransferWindowShut() {
    const int16_t day = TBX_GetDayNo();
    for (size_t i = 0; i < SeasonCalendar.DeadlineDay.size(); ++i)
        if (day >= SeasonCalendar.DeadlineDay[i] && day <= SeasonCalendar.ReopenDay[i]) return true;
    return false;
}

// A player of the club who is marked as on loan does not count here, so the buy and loan checks
// carry on for him.
bool OwnUnloanedPlayer(int16_t player, int16_t club) {
    return TBX_GetPlayerClub(player) == club && TBX_GetPlayerOnLoan(player) == 0;
}

// The club's registered players, its list built afresh.
int16_t SquadSizeOf(int16_t club) {
    // A club number outside 0 to 249 gives an empty squad instead of reaching the list builder.
    // LoanChecks relies on this zero to turn down a player without a club.
    if (club < 0 || club >= 250) return 0;
    // The list has to be rebuilt before the size is read, so that the count belongs to this club
    // as it stands now.
    TBX_BuildSquadList(club);
    return TBX_GetSquadSize(club);
}

// A lower result means a stronger club, as BuyChecks uses it. A club of the current nation is
// measured by league rank less reputation, another by reputation alone. With reputation 30, a home
// club ranked 10 scores 10 - 30 = -20, and a foreign one 50 - 60 = -10.
int32_t Standing(int16_t club) {
    const int32_t rep = TBX_GetClubRep(club);
    if (club >= 0 && club < 250 && TBX_GetClubNation(club) == TBX_GetNation())
        return TBX_GetClubLeagueRank(club) - rep;
    return 50 - 2 * rep;
}

// The position code of the manager's club's first free bid slot in the order G, D, M, F; -1 none.
int16_t FreeBidPosition(int16_t club) {
    // A slot holding 0xFFFFF is free. The returned code is what RegisterBid passes on as the bid's
    // position.
    if (TBX_GetClubBidG(club) == 0xFFFFF) return 0;
    if (TBX_GetClubBidD(club) == 0xFFFFF) return 1;
    if (TBX_GetClubBidM(club) == 0xFFFFF) return 5;
    if (TBX_GetClubBidF(club) == 0xFFFFF) return 11;
    return -1;
}

// Room for one more bid: the squad's room wins over the slots' message.
int16_t RoomForBid(int16_t player, int16_t club, int16_t slotsFull, int16_t squadFull, int16_t talks) {
    // A squad of 31 still has room and one of 32 does not. The third limit is five bids by this
    // club for the same player. Zero means there is room, which cannot be confused with a refusal
    // because the text ids are positive.
    if (SquadSizeOf(club) >= 32) return squadFull;
    if (FreeBidPosition(club) < 0) return slotsFull;
    if (TBX_CountClubBidsForPlayer(club, player) >= 5) return talks;
    return 0;
}

// Expects RoomForBid to have passed, since FreeBidPosition would otherwise give -1. The info slot
// is looked for first, so that when none is free nothing has yet been registered for the club.
void RegisterBid(int16_t player, int16_t club, int32_t price) {
    const int16_t slot = TBX_FindFreeBidInfo();
    if (slot < 0) return;
    if (TBX_RegisterClubBid(club, player, price, FreeBidPosition(club)) < 0) return;
    // A player who already has an info record keeps it, so further bids for him do not take up
    // another slot.
    if (TBX_FindBidInfo(player) < 0) TBX_RecordBidInfo(player, slot);
}

// Returns kMenuRedraw and leaves MenuOption alone, so a refusal does not choose another screen.
int16_t Refuse(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kMenuRedraw;
}

// MenuOption must be set before kMenuLeave is returned, as it carries the choice of the next
// screen.
int16_t Leave(int16_t option) {
    MenuOption = option;
    return kMenuLeave;
}

// ---- Handlers ----

int16_t Compare(MenuHotspot*) {
    // While a bid return is pending, a click just leaves and keeps the MenuOption already set. The
    // other click handlers start with the same test, ahead of any check that could show a message
    // or register a bid.
    if (BidReturnPending == 1) return kMenuLeave;
    if (TBX_GetPlayerClub(PlayerOnShow) == ManagersClub()) return Refuse(kTextCompareOwn);
    CompareReturn = 4;
    return Leave(22);
}

// Acts on the three outcomes of BuyChecks: a positive text id is shown as a refusal, a negative
// result opens screen 10 with the manager's club in OtherClubOnShow, and zero means the checks
// have already dealt with the bid, so a redraw is enough.
int16_t Buy(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    const int16_t refusal = BuyChecks(PlayerOnShow);
    if (refusal > 0) return Refuse(refusal);
    if (refusal < 0) {
        OtherClubOnShow = ManagersClub();
        return Leave(10);
    }
    return kMenuRedraw;
}

// LoanChecks has no negative outcome, because a loan needs no price from the manager. Both results
// stay on this screen.
int16_t Loan(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    const int16_t refusal = LoanChecks(PlayerOnShow);
    if (refusal > 0) return Refuse(refusal);
    return kMenuRedraw;
}

// Judges the club given by ContractClub, not the manager's own club directly, so a loaned player
// is tested against his loan club. The range test comes first because the later getters take the
// club number.
int16_t Contract(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    const int16_t p = PlayerOnShow;
    const int16_t club = ContractClub(p);
    if (club < 0 || club >= 250 || TBX_GetClubControl(club) < 1) return Refuse(kTextContractNotYours);
    if (TBX_GetClubContractClause(club) == 0) return Refuse(kTextNoContractControl);
    if (TBX_GetPlayerTarrowby(p)) return Refuse(kTextContractTarrowby);
    // A wage equal to the club's maximum is accepted. A contract with 23 months left can be
    // discussed, one with 24 is refused.
    if (TBX_GetClubMaxWage(club) < TBX_GetPlayerWage(p) || TBX_GetPlayerContract(p) >= 24)
        return Refuse(kTextNotInterested);
    return Leave(19);
}

// Applies the same club and control rule as Contract, but without the clause, wage and contract
// length conditions.
int16_t Status(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    const int16_t club = ContractClub(PlayerOnShow);
    if (club < 0 || club >= 250 || TBX_GetClubControl(club) < 1) return Refuse(kTextStatusNotYours);
    if (TBX_GetPlayerTarrowby(PlayerOnShow)) return Refuse(kTextStatusTarrowby);
    return Leave(20);
}

int16_t History(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    return Leave(73);
}

int16_t Exit(MenuHotspot*) {
    if (BidReturnPending == 1) return kMenuLeave;
    return Leave(PlayerDataReturn);
}

// The Escape key keeps the player on this screen; leaving goes through the Exit area or a button.
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// ---- The init handler ----

int16_t Skill(const SkillRow& s, int16_t p) {
    switch (s.stat) {
        case Stat::Ability: return TBX_GetPlayerAbilityStat(p, s.k);
        case Stat::Physical: return TBX_GetPlayerPhysicalStat(p, s.k);
        case Stat::Personality: return TBX_GetPlayerPersonalityStat(p, s.k);
    }
    // The switch covers the three Stat values; this gives the function a result for anything else.
    return 0;
}

void PlayerDataInit() {
    const int16_t p = PlayerOnShow;
    // The header and the club's squad and team are prepared just on entry to the menu set, while
    // the copying below runs at each call. The range test skips players without a club.
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        g_header = StandardHeader;
        const int16_t club = int16_t(TBX_GetPlayerClub(p));
        if (club >= 0 && club < 250) {
            TBX_BuildSquadList(club);
            TBX_CompleteClubTeam(club, 5, 0);
        }
    }
    PlayerDataDisplay& d = PlayerData;
    d.name = TBX_GetPlayerTextId(p);
    // Kept for two uses: the position text, where type 3 gives 564 + 3 = 567, and the choice of
    // goal labels at the end, where type 0 gets the clean sheet texts.
    const int16_t type = SquadPositionType(p);
    d.position = int16_t(kTextFirstPosition + type);
    d.side = SideTextId(p);
    d.age = int16_t(TBX_GetPlayerAge(p));
    d.nationality = TBX_GetNationalityTextId(int16_t(TBX_GetPlayerNationality(p)));
    for (size_t i = 0; i < kSkills.size(); ++i) d.skills[i] = Skill(kSkills[i], p);
    d.wage = TBX_GetPlayerWage(p);
    // Player 0 has no value to look up and gets the lowest int32_t instead.
    d.price = p == 0 ? INT32_MIN : TBX_GetPlayerValue(p);
    d.apps = int16_t(TBX_GetPlayerApps(p));
    d.goals = int16_t(TBX_GetPlayerGoals(p));
    d.careerApps = int16_t(TBX_GetPlayerCareerApps(p));
    d.careerGoals = int16_t(TBX_GetPlayerCareerGoals(p));
    d.performance = int16_t(TBX_GetPlayerPerf(p));
    d.caps = int16_t(TBX_GetPlayerCaps(p));
    d.intGoals = int16_t(TBX_GetPlayerIntGoals(p));
    // The size limit cuts a long translation of the months text short instead of overrunning the
    // 32 bytes.
    std::snprintf(PlayerContractText, sizeof PlayerContractText, "%d %s", int(TBX_GetPlayerContract(p)),
                  GetText(kTextMonths));
    // The first match wins, so a player on both the transfer and the loan list is shown as
    // transfer listed.
    if (TBX_GetPlayerTxList(p))
        d.transferStatus = kTextTX;
    else if (TBX_GetPlayerLoanList(p))
        d.transferStatus = kTextLN;
    else if (TBX_GetPlayerSaleStatus(p))
        d.transferStatus = kTextNotForSale;
    else
        d.transferStatus = kTextOpen;
    d.available = kTextYes;
    // Start from a state with no injury and no ban, using -1 for texts and -32768 for numbers.
    // PlayerData outlives the call, so without this reset the previous player's injury or ban
    // would remain.
    d.injuryName = d.injuryTimeText = d.banText = -1;
    d.injuryTime = d.banLength = -32768;
    // An injury takes precedence over a ban. Their items overlap on the same line of the screen,
    // so no more than one of the two sets is filled in.
    if (TBX_GetPlayerInFlag(p)) {
        d.available = kTextNo;
        // Without a patient slot, kind and time become 0, which leaves the general injury text 200
        // and no duration.
        const int16_t slot = TBX_FindPatientSlot(p);
        const int32_t kind = slot >= 0 ? TBX_GetPatientInjuryType(slot) : 0;
        const int32_t time = slot >= 0 ? TBX_GetPatientInjuryTime(slot) : 0;
        // Kinds 0 to 36 map to texts 200 to 236, so kind 5 gives 205. A kind outside that range
        // falls back to 200 instead of picking an unrelated text.
        d.injuryName = int16_t(kTextFirstInjury + (kind >= 0 && kind <= 36 ? kind : 0));
        if (kind != 0) {
            // 25 is shown as a number followed by the weeks text. From 26 on, the long-term text
            // stands alone and injuryTime keeps its -32768.
            if (time < 26) {
                d.injuryTime = int16_t(time);
                d.injuryTimeText = kTextWeeks;
            } else {
                d.injuryTimeText = kTextLongTerm;
            }
        }
    } else if (const int32_t ban = TBX_IsPlayerUnderSusp(p); ban != 0) {
        d.available = kTextNo;
        // The suspension call's result serves both as the flag tested above and as the length
        // shown.
        d.banLength = int16_t(ban);
        d.banText = kTextMatchBan;
    }
    d.discipline = int16_t(TBX_GetPlayerDisciplinePoints(p));
    if (type == 0)
        d.goalLabels = {kTextCleanSheets, kTextCSheetsTotal, kTextCSheetsInt};
    else
        d.goalLabels = {kTextGoals, kTextTotalGoals, kTextIntGoals};
}

// The passed rectangle is used just for the top band; the other boxes have fixed coordinates that
// must be moved together with the table's items.
void Bands(int16_t x, int16_t y, int16_t w, int16_t h, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(x, y, w, h, 50);
    // Nine bands of 24 pixels run from y = 116 to 332. The skill texts start 4 pixels inside them,
    // at 120, 144 and so on to 312.
    for (int16_t i = 0; i < 9; ++i) DoShadedBox(15, int16_t(116 + 24 * i), 610, 24, i % 2 == 0 ? 50 : 25);
    // Three blocks of two rows for the appearance and goal figures. Each block starts where the
    // last one ends, 15 + 200 = 215 and 215 + 172 = 387, and the shades alternate like a
    // chessboard.
    DoShadedBox(15, 358, 200, 22, 50);
    DoShadedBox(15, 380, 200, 22, 25);
    DoShadedBox(215, 358, 172, 22, 25);
    DoShadedBox(215, 380, 172, 22, 50);
    DoShadedBox(387, 358, 226, 22, 50);
    DoShadedBox(387, 380, 226, 22, 25);
}

#define TB_SKILL(I, X, Y)                                                                                    \
    {kItemTextId, X, Y, kAlignLeftTop, 0, int32_t(kSkillLabels[I]), nullptr}, {                              \
        kItemI16, (X) + 134, Y, 7, 0, &PlayerData.skills[I], nullptr                                         \
    }

} // namespace

int16_t SellingClub(int16_t player) {
    return int16_t(TBX_GetPlayerClub(player));
}

// For a player on loan this is his loan club, unlike SellingClub, which ignores the loan. Contract
// and Status use it to decide whether the manager may act.
int16_t ContractClub(int16_t player) {
    return int16_t(TBX_GetPlayerOnLoan(player) ? TBX_GetPlayerLoanClub(player) : TBX_GetPlayerClub(player));
}

// Returns a positive text id for a refusal, -1 when a price still has to be offered, and 0 when a
// bid at price zero was passed to RegisterBid. It is not a pure test: it enters the bid for the
// day and can remove a sale, so call it once per click.
int16_t BuyChecks(int16_t player) {
    const int16_t mine = ManagersClub();
    if (TransferWindowShut()) return kTextDeadline;
    if (OwnUnloanedPlayer(player, mine)) return kTextOwnPlayer;
    if (TBX_GetPlayerTarrowby(player)) return kTextBuyTarrowby;
    const int32_t maxWage = TBX_GetClubMaxWage(mine);
    if (TBX_GetPlayerWage(player) > maxWage) return kTextWageTooHigh;
    // The test for an earlier try must come before the entry for today, or this very attempt would
    // count as the earlier one. Refusals further down come after the entry has been made.
    if (TBX_NotYetBidToday(CurrentManager, player) == 0) return kTextTriedBid;
    if (TBX_AddTodaysBid(CurrentManager, player) == 0) return kTextBidDayFull;
    const int16_t seller = SellingClub(player);
    // A player without a club (a free player, one abroad) has nobody to keep a squad for.
    const bool hasClub = seller >= 0 && seller < 250;
    // The seller must have at least 16 players for the sale to be considered.
    if (hasClub && SquadSizeOf(seller) <= 15) return kTextWontSell;
    if (TBX_GetPlayerSaleStatus(player)) {
        // A player who is not for sale can still be bought if he has the clause and the manager's
        // club stands at least as well as the seller. With -20 against -10 the bid goes on; with
        // -5 against -10 it is refused.
        if (!TBX_GetPlayerBRClause(player) || Standing(mine) > Standing(seller)) return kTextNotForSaleAtAll;
    }
    int16_t code = 0;
    // Integer division: ages 16 to 31 give 1, ages 32 to 47 give 2.
    const int16_t months = int16_t(TBX_GetPlayerAge(player) / 16);
    // Tries the player with the club's maximum wage, rounded down. If even that gets a zero
    // result, his sale entry is removed before the refusal is returned.
    if (TBX_EvaluateContractOffer(player, mine, months, 1, 1, TBX_RoundDownTo25(maxWage), &code) == 0) {
        TBX_RemoveHumanSale(player);
        return kTextNoInterest;
    }
    if (const int16_t room = RoomForBid(player, mine, kTextBidSlotsFull, kTextBidSquadFull, kTextBidTalks);
        room)
        return room;
    // A player with a value needs a price, so nothing is registered yet and Buy opens the next
    // screen. One valued at zero is bid for at once.
    if (TBX_GetPlayerValue(player) != 0) return -1;
    RegisterBid(player, mine, 0);
    return 0;
}

// Returns a text id or 0, and enters the attempt for the day just as BuyChecks does. Unlike a
// purchase, a loan requires the player to be on the loan list.
int16_t LoanChecks(int16_t player) {
    const int16_t mine = ManagersClub();
    if (TransferWindowShut()) return kTextDeadline;
    if (TBX_GetPlayerTarrowby(player)) return kTextLoanTarrowby;
    if (!TBX_GetPlayerLoanList(player)) return kTextNoLoan;
    const int16_t seller = SellingClub(player);
    // A club in no division shares none with the manager's.
    if (seller >= 0 && seller < 250 && TBX_GetClubNation(seller) == TBX_GetNation()) {
        const int16_t division = FindClubDivision(seller);
        // Division numbers below zero mean that none was found; without that test, two clubs
        // without a division would count as sharing one.
        if (division >= 0 && division == FindClubDivision(mine)) return kTextLoanSameDivision;
    }
    // The loan limit is three times the maximum wage: with 1000, a wage of 3000 passes and 3001 is
    // refused. The 64-bit product cannot overflow, whereas a 32-bit one would from a maximum wage
    // of about 716 million.
    if (int64_t(TBX_GetPlayerWage(player)) > 3 * int64_t(TBX_GetClubMaxWage(mine)))
        return kTextLoanWageTooHigh;
    if (OwnUnloanedPlayer(player, mine)) return kTextCannotLoan;
    if (TBX_NotYetBidToday(CurrentManager, player) == 0) return kTextTriedLoan;
    if (TBX_AddTodaysBid(CurrentManager, player) == 0) return kTextLoanDayFull;
    // This also refuses a player without a club, whose squad size comes back as 0.
    if (SquadSizeOf(seller) <= 15) return kTextWontLend;
    if (const int16_t room = RoomForBid(player, mine, kTextLoanSlotsFull, kTextLoanSquadFull, kTextLoanTalks);
        room)
        return room;
    // A loan is registered at the fixed price 100, without asking the manager.
    RegisterBid(player, mine, 100);
    return 0;
}

// The order matters. The init item stands first so that the fields are filled before the items
// that read them, and font, colour and number format items affect what follows, which is why the
// format is set to 1 for wage and price and then back to 0. kItemEnd must stay last, and it also
// carries the Escape handler.
const MenuItem PlayerDataScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(PlayerDataInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 280, 34, kAlignCentre, 0, 574, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemSpecial, 30, 66, 576, 35, MenuSpecialFunction(Bands), nullptr},
    {kItemTextIdVar, 36, 76, kAlignLeftTop, 0, &PlayerData.name, nullptr},
    {kItemTextIdVar, 310, 76, 7, 0, &PlayerData.position, nullptr},
    {kItemTextIdVar, 320, 76, kAlignLeftTop, 0, &PlayerData.side, nullptr},
    {kItemI16, 400, 76, 7, 0, &PlayerData.age, nullptr},
    {kItemTextId, 404, 76, kAlignLeftTop, 0, 185, nullptr},
    {kItemTextIdVar, 600, 76, 7, 0, &PlayerData.nationality, nullptr},
    TB_SKILL(0, 36, 120),
    TB_SKILL(1, 36, 144),
    TB_SKILL(2, 36, 168),
    TB_SKILL(3, 36, 192),
    TB_SKILL(4, 36, 216),
    TB_SKILL(5, 36, 240),
    TB_SKILL(6, 36, 264),
    TB_SKILL(7, 36, 288),
    TB_SKILL(8, 36, 312),
    TB_SKILL(9, 226, 120),
    TB_SKILL(10, 226, 144),
    TB_SKILL(11, 226, 168),
    TB_SKILL(12, 226, 192),
    TB_SKILL(13, 226, 216),
    TB_SKILL(14, 226, 240),
    TB_SKILL(15, 226, 264),
    TB_SKILL(16, 226, 288),
    TB_SKILL(17, 226, 312),
    {kItemTextId, 36, 360, kAlignLeftTop, 0, 62, nullptr},
    {kItemI16, 170, 360, 7, 0, &PlayerData.apps, nullptr},
    {kItemTextIdVar, 36, 384, kAlignLeftTop, 0, &PlayerData.goalLabels[0], nullptr},
    {kItemI16, 170, 384, 7, 0, &PlayerData.goals, nullptr},
    {kItemTextId, 226, 360, kAlignLeftTop, 0, 65, nullptr},
    {kItemI16, 360, 360, 7, 0, &PlayerData.careerApps, nullptr},
    {kItemTextIdVar, 226, 384, kAlignLeftTop, 0, &PlayerData.goalLabels[1], nullptr},
    {kItemI16, 360, 384, 7, 0, &PlayerData.careerGoals, nullptr},
    {kItemTextId, 400, 360, kAlignLeftTop, 0, 68, nullptr},
    {kItemI16, 576, 360, 7, 0, &PlayerData.caps, nullptr},
    {kItemTextIdVar, 400, 384, kAlignLeftTop, 0, &PlayerData.goalLabels[2], nullptr},
    {kItemI16, 576, 384, 7, 0, &PlayerData.intGoals, nullptr},
    {kItemTextId, 400, 120, kAlignLeftTop, 0, 59, nullptr},
    {kItemTextId, 400, 144, kAlignLeftTop, 0, 241, nullptr},
    {kItemTextId, 400, 168, kAlignLeftTop, 0, 63, nullptr},
    {kItemTextId, 400, 192, kAlignLeftTop, 0, 71, nullptr},
    {kItemTextId, 400, 216, kAlignLeftTop, 0, 198, nullptr},
    {kItemTextId, 400, 240, kAlignLeftTop, 0, 67, nullptr},
    {kItemTextId, 400, 264, kAlignLeftTop, 0, 905, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 610, 120, 7, 0, &PlayerData.wage, nullptr},
    {kItemI32, 610, 144, 7, 0, &PlayerData.price, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemStringVar, 610, 168, 7, 0, &g_contractText, nullptr},
    {kItemTextIdVar, 610, 192, 7, 0, &PlayerData.transferStatus, nullptr},
    {kItemI16, 610, 216, 7, 0, &PlayerData.discipline, nullptr},
    {kItemI16, 610, 240, 7, 0, &PlayerData.performance, nullptr},
    {kItemTextIdVar, 520, 264, kAlignLeftTop, 0, &PlayerData.available, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 4, nullptr},
    {kItemI16, 470, 312, 7, 0, &PlayerData.injuryTime, nullptr},
    {kItemTextIdVar, 490, 312, kAlignLeftTop, 0, &PlayerData.injuryTimeText, nullptr},
    {kItemI16, 490, 312, 7, 0, &PlayerData.banLength, nullptr},
    {kItemTextIdVar, 510, 312, kAlignLeftTop, 0, &PlayerData.banText, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 610, 288, 7, 0, &PlayerData.injuryName, nullptr},
    {kItemButton, 20, 440, 90, 30, 186, MenuClickHandler(Compare)},
    {kItemButton, 114, 440, 64, 30, 534, MenuClickHandler(Buy)},
    {kItemButton, 182, 440, 64, 30, 250, MenuClickHandler(Loan)},
    {kItemButton, 250, 440, 88, 30, 63, MenuClickHandler(Contract)},
    {kItemButton, 342, 440, 100, 30, 71, MenuClickHandler(Status)},
    {kItemButton, 446, 440, 90, 30, 296, MenuClickHandler(History)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(Exit)},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_SKILL
