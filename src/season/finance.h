// The game-wide account between the league clubs of the played nation and everybody else.
#pragma once

#include <cstdint>

constexpr int32_t kMoneyPoolAtStart = 400000000;

extern int32_t MoneyPool;
