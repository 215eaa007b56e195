/*
 * Stores the human managers' pending bids, offers and sales in fixed lists where -1 marks a free
 * entry. A sale is split over two parallel tables, and the player half alone decides whether an
 * entry is taken.
 */
#include "database/humanbusiness.h"

namespace {

constexpr int16_t kFree = -1;

template <size_t N> std::array<std::array<int16_t, N>, 4> FreeLists() {
    std::array<std::array<int16_t, N>, 4> lists{};
    for (auto& list : lists) list.fill(kFree);
    return lists;
}

} // namespace

std::array<std::array<int16_t, kTodaysBidEntries>, 4> TodaysBids = FreeLists<kTodaysBidEntries>();
std::array<std::array<int16_t, kHumanOfferEntries>, 4> HumanOfferSlots = FreeLists<kHumanOfferEntries>();
std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesPlayers = FreeLists<kHumanSaleEntries>();
std::array<std::array<int16_t, kHumanSaleEntries>, 4> HumanSalesClubs = FreeLists<kHumanSaleEntries>();

void ClearHumanBusiness() {
    TBX_ClearTodaysBids();
    TBX_ClearHumanOffers();
    TBX_ClearHumanSales();
    // TBX_ClearHumanSales frees only the player halves, so the clubs are reset here.
    HumanSalesClubs = FreeLists<kHumanSaleEntries>();
}

void TBX_AddHumanSale(int16_t manager, int16_t player, int16_t club) {
    auto* players = ManagerList(HumanSalesPlayers, manager);
    if (players == nullptr) return;
    for (size_t i = 0; i < players->size(); ++i) {
        if ((*players)[i] != kFree) continue;
        (*players)[i] = player;
        // The same index ties the club to its player. The subtraction is in range because
        // ManagerList has already refused numbers outside 1 .. 4.
        HumanSalesClubs[static_cast<size_t>(manager - 1)][i] = club;
        return;
    }
}

void TBX_ClearTodaysBids() {
    TodaysBids = FreeLists<kTodaysBidEntries>();
}

void TBX_ClearHumanOffers() {
    HumanOfferSlots = FreeLists<kHumanOfferEntries>();
}

void TBX_ClearHumanSales() {
    HumanSalesPlayers = FreeLists<kHumanSaleEntries>();
}
