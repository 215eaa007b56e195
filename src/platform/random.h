// The game's one random generator (the classic linear congruential one of the C library).
#pragma once

#include <cstdint>
#include <span>

constexpr int GAME_RAND_MAX = 32767;

void SeedGameRandom(uint32_t seed);
int GameRandom(); // 0 to GAME_RAND_MAX

// For tests: while scripted values remain, each draw returns the next of them (0 to GAME_RAND_MAX)
// instead of the generator's, whose state then stays where it is. An empty script ends scripting.
void ScriptGameRandom(std::span<const int> values);
// Scripted values not drawn yet.
int ScriptedDrawsLeft();
