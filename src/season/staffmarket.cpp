/*
 * Keeps one flag per staff candidate and holds 30 of the 92 on the market. Both the first draw and
 * the monthly change pick random numbers and draw again when the flag is already as wanted.
 */
#include "season/staffmarket.h"

#include "platform/random.h"

std::array<uint8_t, kStaffCandidates> StaffMarket{};

void InitStaffMarket() {
    StaffMarket.fill(0);
    for (int on = 0; on < kStaffOnMarket;) {
        const int i = GameRandom() % kStaffCandidates;
        if (StaffMarket[static_cast<size_t>(i)] != 0) continue;
        StaffMarket[static_cast<size_t>(i)] = 1;
        ++on;
    }
}

int CountStaffOnMarket() {
    int on = 0;
    for (uint8_t flag : StaffMarket) on += flag != 0 ? 1 : 0;
    return on;
}

void TurnOverStaffMarket() {
    const int k = GameRandom() % 4 + 2;
    // Counted rather than assumed: the removal ends however many flags a market holds.
    int on = CountStaffOnMarket();
    // With k = 3 the market falls from 30 to 27 and is then filled up. One already at 27 or fewer
    // loses nobody and is just topped up.
    while (on > kStaffOnMarket - k) {
        const int i = GameRandom() % kStaffCandidates;
        if (StaffMarket[static_cast<size_t>(i)] == 0) continue;
        StaffMarket[static_cast<size_t>(i)] = 0;
        --on;
    }
    while (on < kStaffOnMarket) {
        const int i = GameRandom() % kStaffCandidates;
        if (StaffMarket[static_cast<size_t>(i)] != 0) continue;
        StaffMarket[static_cast<size_t>(i)] = 1;
        ++on;
    }
}
