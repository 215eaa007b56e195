#include "platform/random.h"

#include <vector>

namespace {

struct Generator {
    uint32_t state;
    int Next() {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7fff);
    }
};

Generator g_game{1};
Generator g_view{kViewRandomStartSeed};
std::vector<int> g_script;
size_t g_scriptAt = 0;

} // namespace

void SeedGameRandom(uint32_t seed) {
    g_game.state = seed;
}

int GameRandom() {
    if (g_scriptAt < g_script.size()) return g_script[g_scriptAt++] & GAME_RAND_MAX;
    return g_game.Next();
}

uint32_t GameRandomState() {
    return g_game.state;
}

void ScriptGameRandom(std::span<const int> values) {
    g_script.assign(values.begin(), values.end());
    g_scriptAt = 0;
}

int ScriptedDrawsLeft() {
    return static_cast<int>(g_script.size() - g_scriptAt);
}

void SeedViewRandom(uint32_t seed) {
    g_view.state = seed;
}

int ViewRandom() {
    return g_view.Next();
}
