#include "platform/random.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The generator j steps on from state s is Multiplier[j] x s + Increment[j]: every value of a run comes
// straight from the state before it, with no chain of steps between.
struct Jump {
    std::array<uint32_t, kGameRandomRun + 1> multiplier{};
    std::array<uint32_t, kGameRandomRun + 1> increment{};
};
constexpr Jump kJump = [] {
    Jump jump;
    jump.multiplier[0] = 1;
    jump.increment[0] = 0;
    for (size_t j = 1; j <= kGameRandomRun; ++j) {
        jump.multiplier[j] = jump.multiplier[j - 1] * 1103515245u;
        jump.increment[j] = jump.increment[j - 1] * 1103515245u + 12345u;
    }
    return jump;
}();
static_assert(kJump.increment[1] == random_detail::Step(0));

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

void PeekGameRandom(std::span<int> values) {
    const size_t count = std::min<size_t>(values.size(), kGameRandomRun);
    size_t at = 0;
    if (random_detail::scripted)
        for (size_t k = g_scriptAt; k < g_script.size() && at < count; ++k)
            values[at++] = g_script[k] & GAME_RAND_MAX;
    const uint32_t state = random_detail::gameState;
    for (size_t j = 1; at < count; ++j)
        values[at++] = random_detail::Value(kJump.multiplier[j] * state + kJump.increment[j]);
}

void SkipGameRandom(int draws) {
    int left = std::clamp(draws, 0, kGameRandomRun);
    while (left > 0 && random_detail::scripted) {
        random_detail::NextScripted();
        --left;
    }
    const auto j = static_cast<size_t>(left);
    random_detail::gameState = kJump.multiplier[j] * random_detail::gameState + kJump.increment[j];
}

namespace {

// The remainder of a 15-bit draw by a multiplication that is exact for every draw and stays within 32
// bits.
struct Remainder {
    uint32_t m;
    int shift;
    uint32_t magic;
    explicit Remainder(int32_t modulus)
        : m(static_cast<uint32_t>(modulus)), shift(15 + std::bit_width(m - 1)),
          magic(static_cast<uint32_t>(((uint64_t{1} << shift) + m - 1) / m)) {}
    uint32_t Of(uint32_t v) const { return v - ((v * magic) >> shift) * m; }
};

uint32_t DrawAhead(uint32_t state, size_t j) {
    return ((kJump.multiplier[j] * state + kJump.increment[j]) >> 16) & 0x7fff;
}

// The generator's own draws (no script) by a modulus of at most GAME_RAND_MAX.
bool LanesServe(int32_t modulus) {
    return !random_detail::scripted && modulus > 0 && modulus <= GAME_RAND_MAX;
}

} // namespace

// The daily walks spend most of their time here: where the processor has the wider lanes, they take
// eight draws at once (independent lanes, so that the compiler can work them side by side).
__attribute__((target_clones("avx2", "default"))) int32_t PeekGameRandomStrides(int32_t modulus) {
    if (modulus <= 0) return 0;
    int32_t sum = kGameRandomRun;
    if (!LanesServe(modulus)) {
        std::array<int, kGameRandomRun> values{};
        PeekGameRandom(values);
        for (int v : values) sum += v % modulus;
        return sum;
    }
    const Remainder remainder(modulus);
    const uint32_t state = random_detail::gameState;
    uint32_t remainders = 0;
    for (size_t j = 1; j <= kGameRandomRun; ++j) remainders += remainder.Of(DrawAhead(state, j));
    return sum + static_cast<int32_t>(remainders);
}

__attribute__((target_clones("avx2", "default"))) void PeekGameRandomRemainders(std::span<int> values,
                                                                                 int32_t modulus) {
    const size_t count = std::min<size_t>(values.size(), kGameRandomRun);
    if (!LanesServe(modulus)) {
        PeekGameRandom(values.first(count));
        for (size_t k = 0; k < count; ++k) values[k] = modulus > 0 ? values[k] % modulus : 0;
        return;
    }
    const Remainder remainder(modulus);
    const uint32_t state = random_detail::gameState;
    for (size_t k = 0; k < count; ++k) values[k] = static_cast<int>(remainder.Of(DrawAhead(state, k + 1)));
}

__attribute__((target_clones("avx2", "default"))) int32_t PeekGameRandomHits(int draws, int32_t modulus,
                                                                             int32_t hit) {
    const auto count = static_cast<size_t>(std::clamp(draws, 0, kGameRandomRun));
    if (modulus <= 0) return 0;
    if (!LanesServe(modulus)) {
        std::array<int, kGameRandomRun> values{};
        PeekGameRandom(std::span(values).first(count));
        int32_t hits = 0;
        for (size_t k = 0; k < count; ++k) hits += values[k] % modulus == hit ? 1 : 0;
        return hits;
    }
    const Remainder remainder(modulus);
    const uint32_t state = random_detail::gameState;
    const auto wanted = static_cast<uint32_t>(hit);
    uint32_t hits = 0;
    for (size_t j = 1; j <= count; ++j) hits += remainder.Of(DrawAhead(state, j)) == wanted ? 1u : 0u;
    return static_cast<int32_t>(hits);
}

int32_t WalkRandomStrides(std::span<const int16_t> stops, int32_t modulus, int32_t end) {
    // The first stop beyond where the walk stands.
    auto next = stops.begin();
    auto landed = [&](int32_t k) {
        while (next != stops.end() && *next < k) ++next;
        return next != stops.end() && *next == k;
    };
    int32_t k = GameRandom() % modulus;
    if (k >= end) return -1;
    if (landed(k)) return k;
    std::array<int, kGameRandomRun> strides{};
    for (;;) {
        const int32_t reach = k + PeekGameRandomStrides(modulus);
        if (reach < end && (next == stops.end() || *next > reach)) {
            SkipGameRandom(kGameRandomRun);
            k = reach;
            continue;
        }
        PeekGameRandomRemainders(strides, modulus);
        for (int used = 1; used <= kGameRandomRun; ++used) {
            k += strides[static_cast<size_t>(used - 1)] + 1;
            if (k >= end || landed(k)) {
                SkipGameRandom(used);
                return k >= end ? -1 : k;
            }
        }
        SkipGameRandom(kGameRandomRun);
    }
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
