// The game's random generators, both the classic linear congruential one of the C library.
#pragma once

#include <cstdint>
#include <span>

constexpr int GAME_RAND_MAX = 32767;

// Decides everything the game state depends on.
void SeedGameRandom(uint32_t seed);
int GameRandom(); // 0 to GAME_RAND_MAX
// Where the game generator stands, so that a check can see that something left it alone.
uint32_t GameRandomState();

// For tests: while scripted values remain, each draw returns the next of them (0 to GAME_RAND_MAX)
// instead of the generator's, whose state then stays where it is. An empty script ends scripting.
void ScriptGameRandom(std::span<const int> values);
// Scripted values not drawn yet.
int ScriptedDrawsLeft();

// Serves only what is shown (a screen's random lists, the match view's variants) and never changes the
// game, so a match plays the same watched or not. Start-up seeds it with a fixed value.
constexpr uint32_t kViewRandomStartSeed = 1;
void SeedViewRandom(uint32_t seed);
int ViewRandom(); // 0 to GAME_RAND_MAX
