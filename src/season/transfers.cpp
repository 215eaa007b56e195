#include "season/transfers.h"

// Each body is filled in with the rest of its module.

void TogglePlayerLoan(int16_t /*player*/, int16_t /*club*/) {}
void CompleteTransfer(int16_t /*player*/, int16_t /*buyer*/, int32_t /*fee*/) {}
