#include "platform/random.h"

#include <vector>

namespace {

struct Generator {
    uint32_t state;
    int Next() {
        state = random_detail::Step(state);
        return random_detail::Value(state);
    }
};

Generator g_view{kViewRandomStartSeed};
std::vector<int> g_script;
size_t g_scriptAt = 0;

} // namespace

namespace random_detail {
uint32_t gameState = 1;
bool scripted = false;

int NextScripted() {
    const int value = g_script[g_scriptAt++] & GAME_RAND_MAX;
    scripted = g_scriptAt < g_script.size();
    return value;
}
void PeekScripted(int* values, int count) {
    uint32_t state = gameState;
    for (int k = 0; k < count; ++k) {
        const size_t at = g_scriptAt + static_cast<size_t>(k);
        if (at < g_script.size()) {
            values[k] = g_script[at] & GAME_RAND_MAX;
        } else {
            state = Step(state);
            values[k] = Value(state);
        }
    }
}
} // namespace random_detail

void SeedGameRandom(uint32_t seed) {
    random_detail::gameState = seed;
}

uint32_t GameRandomState() {
    return random_detail::gameState;
}

void ScriptGameRandom(std::span<const int> values) {
    g_script.assign(values.begin(), values.end());
    g_scriptAt = 0;
    random_detail::scripted = !g_script.empty();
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
