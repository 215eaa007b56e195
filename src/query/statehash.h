// One number for the whole game state: what a saved game and its permanent data hold, so that two
// runs agree exactly when their games do; and the front end's saves and loads, which log it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "query/savegame.h"

// 64-bit FNV-1a over the bytes.
uint64_t Fnv1a64(std::span<const uint8_t> bytes);

// 64-bit FNV-1a over the byte image of every part below, in this fixed order.
uint64_t GameStateHash();

// Each part on its own, in the same order, to find where two games part.
struct StatePart {
    const char* name;
    uint64_t hash;
};
std::vector<StatePart> GameStateParts();

// The log level at which the front end's saves and loads log the state hash.
constexpr int32_t kStateHashLogLevel = 11;
// SaveGame and LoadGame with their results; at kStateHashLogLevel or above they log
// "Saved slot <n>: state hash <16 hex digits>", the game as written, and
// "Loaded slot <n>: state hash <16 hex digits>, surname 0 "<name>"", the hash taken after the load's
// checks and rebuilds and before its squad business, the name as the loaded game has it.
int16_t SaveGameLogged(int16_t slot, SaveGameFinalStep finalStep = nullptr);
int16_t LoadGameLogged(int16_t slot);
