#include "season/cups.h"

std::array<std::array<CupRound, kCupRounds>, kCupTableCups> CupTable{};

void ClearCupTable() {
    for (auto& cup : CupTable)
        for (CupRound& round : cup)
            for (CupPlace& place : round) place.fill(kCupTableEmpty);
}

// Each body is filled in with the rest of its module.

void DoDailyCupWork() {}
