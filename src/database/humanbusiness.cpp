#include "database/humanbusiness.h"

// Each body is filled in with the rest of its module.

void TBX_ClearHumanSales() {}
void TBX_ClearHumanOffers() {}
void TBX_ClearTodaysBids() {}
