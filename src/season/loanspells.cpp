/*
 * Runs down the loan and contract counters and acts when one reaches zero. CountDownLoans hands a
 * finished loan to EndLoanSpell, which posts the news, returns the player and frees the slot.
 * CountDownContracts works through the players' contracts and then leaves the staff's to
 * RunDownStaffContracts.
 */
#include "season/loanspells.h"

#include "database/club.h"
#include "database/funcs.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "season/staff.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kNoClubCodes = 250;
constexpr int16_t kNoLoanClub = 255;
constexpr int16_t kPositionWordText = 300;
constexpr int32_t kAgeBase = 16;
constexpr int32_t kFirstOrdinaryPlayer = 4; // 0 .. 3 are the human managers' own records
constexpr int16_t kNewsBackFromLoan = 97;
constexpr int16_t kNewsFreeTransfer = 143;
constexpr int16_t kNewsByFilter = 1;

// The borrower is known only as the player's current club and the owner only from the slot, so
// both are read before either is overwritten. Setting the slot's player to kFreeSlot is what makes
// CountDownLoans pass over it.
void EndLoanSpell(int16_t slot) {
    const auto player = static_cast<int16_t>(GetLoanPlayer(slot));
    const auto borrower = static_cast<int16_t>(GetPlayerClub(player));
    const auto owner = static_cast<int16_t>(GetLoanClub(slot));
    SetNewsParams(borrower, -1, player, -1, -1,
                  static_cast<int16_t>(kPositionWordText + TBX_GetPositionType(player)), -1, -1, -1);
    PostNews(ComposeNews(kNewsBackFromLoan), kNewsByFilter, borrower, owner);
    SetPlayerLoanFlag(player, 0);
    SetPlayerLoanList(player, 0);
    SetPlayerClub(player, owner);
    // The borrower's shirt is not his at his own club.
    SetPlayerShirt(player, 0);
    SetLoanWeeks(slot, 0);
    SetLoanClub(slot, kNoLoanClub);
    SetLoanPlayer(slot, kFreeSlot);
}

} // namespace

void CountDownLoans() {
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        if (GetLoanPlayer(slot) == kFreeSlot) continue;
        const int32_t weeks = GetLoanWeeks(slot) - 1;
        // A count of 1 reaches 0 and ends the loan. A count of 0 becomes -1, which is not 0, so a
        // season-long loan is not ended here.
        if (weeks != 0) {
            SetLoanWeeks(slot, weeks);
            continue;
        }
        EndLoanSpell(slot);
    }
}

void CountDownContracts() {
    for (int32_t p = kFirstOrdinaryPlayer; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        const int32_t before = GetPlayerContract(player);
        // A contract already at 0 stays there and takes the player off sale again each month. The
        // news needs before > 0, so it goes out only in the month the count falls from 1 to 0.
        const int32_t months = before > 0 ? before - 1 : before;
        if (months == 0) SetPlayerSaleStatus(player, 0);
        const auto club = static_cast<int16_t>(GetPlayerClub(player));
        // Club codes from 250 up are not clubs, so they must be ruled out before GetClubControl is
        // asked.
        if (club < kNoClubCodes && months == 0 && before > 0 && GetClubControl(club) != 0) {
            SetNewsParams(club, -1, player, -1, -1, -1, -1, GetPlayerAge(player) + kAgeBase, -1);
            PostNews(ComposeNews(kNewsFreeTransfer), kNewsByFilter, club, -1);
        }
        SetPlayerContract(player, months);
    }
    RunDownStaffContracts();
}
