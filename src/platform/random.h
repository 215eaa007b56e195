// The game's one random generator (the classic linear congruential one of the C library).
#pragma once

#include <cstdint>

constexpr int GAME_RAND_MAX = 32767;

void SeedGameRandom(uint32_t seed);
int GameRandom(); // 0 to GAME_RAND_MAX
