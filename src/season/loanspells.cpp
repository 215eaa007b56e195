#include "season/loanspells.h"

#include "season/staff.h"

// The players' part of each body is filled in with the rest of its module.

void CountDownLoans() {}

void CountDownContracts() {
    // The staff's contracts, last.
    RunDownStaffContracts();
}
