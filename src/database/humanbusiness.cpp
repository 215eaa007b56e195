#include "database/humanbusiness.h"

std::array<std::array<int16_t, kHumanOfferEntries>, 4> HumanOfferSlots{};
std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesPlayers{};
std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesClubs{};

// Each body is filled in with the rest of its module.

void TBX_ClearHumanSales() {}
void TBX_ClearHumanOffers() {}
void TBX_ClearTodaysBids() {}
