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

// Each body is filled in with the rest of its module.

void TurnOverStaffMarket() {}
