// Loan spells in weeks and contracts in months.
#pragma once

#include <cstdint>

// Mondays: a week off every loan; a finished spell sends the player home.
void CountDownLoans();
// On the first day of a month: a month off every contract, then off the staff's.
void CountDownContracts();
