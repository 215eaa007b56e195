// The staff candidates on the market.
#pragma once

#include <cstdint>

// On the first day of a month: some candidates leave the market and others come.
void TurnOverStaffMarket();
