#include "platform/random.h"

#include <vector>

namespace {
uint32_t g_state = 1;
std::vector<int> g_script;
size_t g_scriptAt = 0;
} // namespace

void SeedGameRandom(uint32_t seed) {
    g_state = seed;
}

int GameRandom() {
    if (g_scriptAt < g_script.size()) return g_script[g_scriptAt++] & GAME_RAND_MAX;
    g_state = g_state * 1103515245u + 12345u;
    return int((g_state >> 16) & 0x7fff);
}

void ScriptGameRandom(std::span<const int> values) {
    g_script.assign(values.begin(), values.end());
    g_scriptAt = 0;
}

int ScriptedDrawsLeft() {
    return static_cast<int>(g_script.size() - g_scriptAt);
}
