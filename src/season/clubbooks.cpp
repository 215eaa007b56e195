#include "season/clubbooks.h"

// Each body is filled in with the rest of its module.

void DailyClubFinances() {}
void ResetSeasonFinances() {}
void CarryBalanceForward() {}
