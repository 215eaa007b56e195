#include "season/european.h"

std::array<uint8_t, 16> Entrants16{};
std::array<uint8_t, 32> Entrants32{};
std::array<uint8_t, 64> Entrants64{};

// Each body is filled in with the rest of its module.

void CarryOverEuropeanHolders() {}
void SelectEuropeanEntrants() {}
void SeedEuropeanCups() {}
