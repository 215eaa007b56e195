// Loan spells in weeks and contracts in months.
#pragma once

#include <cstdint>

// Mondays: a week off every loan; a player whose spell is over goes back to his own club without a
// shirt. A loan of 0 weeks runs until the season's end.
void CountDownLoans();
// On the first day of a month: a month off every contract (the human managers' own records 0 .. 3 aside);
// a contract at 0 takes the player out of sale, and a human manager hears of one that has just run out.
// Then a month off the staff's.
void CountDownContracts();
