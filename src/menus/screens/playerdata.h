// The Player Data screen (MenuOption 4): one player's skills, money, contract, status and record,
// with the ways on to Compare, a bid, a loan, his contract, his transfer status and his history.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem PlayerDataScreen[];

// The MenuOption that the screen returns to; whoever opens it sets it with PlayerOnShow.
extern int16_t PlayerDataReturn;

// What the screen shows of PlayerOnShow.
struct PlayerDataDisplay {
    int16_t name, position, side, age, nationality;
    std::array<int16_t, 18> skills; // column 1 rows 1 .. 9, then column 2
    int32_t wage, price;
    int16_t transferStatus, discipline, performance, apps, goals, careerApps, careerGoals, caps, intGoals;
    int16_t available, injuryName, injuryTime, injuryTimeText, banLength, banText;
    std::array<int16_t, 3> goalLabels;
};
extern PlayerDataDisplay PlayerData;
extern char PlayerContractText[32];

// The transfer and loan checks of "Buy" and "Loan" for the current manager, in order: the TextId of
// the first refusal, 0 when all pass. They change the game as the screen's buttons do: today's bids,
// the human sales list on a refused evaluation, and for a loan or a player without value the bid itself.
// BuyChecks answers -1 when a bid at a price is to be made on the bid screen.
int16_t BuyChecks(int16_t player);
int16_t LoanChecks(int16_t player);
// The club whose squad size and standing "Buy" and "Loan" test: the player's own club.
int16_t SellingClub(int16_t player);
// The club that renews the contract or sets the status: his loan club while on loan, else his club.
int16_t ContractClub(int16_t player);
