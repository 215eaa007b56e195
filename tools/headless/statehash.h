// One number for the whole game state: what a saved game and its permanent data hold, so that two
// runs agree exactly when their games do.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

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
