#include "season/loanspells.h"

// Each body is filled in with the rest of its module.

void CountDownLoans() {}
void CountDownContracts() {}
