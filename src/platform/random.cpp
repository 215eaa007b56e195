#include "platform/random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

uint32_t StateAhead(uint32_t state, size_t j) {
    return kJump.multiplier[j] * state + kJump.increment[j];
}

uint32_t DrawAhead(uint32_t state, size_t j) {
    return (StateAhead(state, j) >> 16) & 0x7fff;
}

// Up to this modulus (from 2) a run's remainders and their sum fit 16 bits, and so does the multiplier.
constexpr uint32_t kNarrowModulus = 1024;
static_assert(kGameRandomRun * (kNarrowModulus - 1) < 65536);

// The generator's own draws (no script) by a modulus of at most GAME_RAND_MAX.
bool LanesServe(int32_t modulus) {
    return !random_detail::scripted && modulus > 0 && modulus <= GAME_RAND_MAX;
}

// The daily walks and the training spend most of their time in these: where the processor has the wider
// lanes, they take eight or sixteen draws at once (independent lanes of a whole run, so that the compiler
// can work them side by side). Each sees the kGameRandomRun draws after the state given.
#define TB_LANES __attribute__((target_clones("avx512f", "avx2", "default")))

#if defined(__x86_64__)
// Draws and remainders by a modulus of 2 .. kNarrowModulus fit 16 bits, and so does a run's sum: sixteen to
// a register, the remainder by the high half of the product (the same multiplier and shift).
// The remainder's constants, spread over the lanes once a walk; the steps' multipliers and increments are
// read from the jump table as the instructions go.
struct NarrowLanes {
    __m256i low15, magic, m, ones;
    __m128i shift;
};

__attribute__((target("avx2"))) NarrowLanes MakeNarrowLanes(Remainder remainder) {
    NarrowLanes lanes{};
    lanes.low15 = _mm256_set1_epi16(0x7fff);
    lanes.magic = _mm256_set1_epi16(static_cast<short>(remainder.magic));
    lanes.m = _mm256_set1_epi16(static_cast<short>(remainder.m));
    lanes.ones = _mm256_set1_epi16(1);
    lanes.shift = _mm_cvtsi32_si128(remainder.shift - 16);
    return lanes;
}

// The high halves of the states of eight draws from draw `at` on.
__attribute__((target("avx2"))) inline __m256i HighHalvesAhead(__m256i from, size_t at) {
    const __m256i mul = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kJump.multiplier[at]));
    const __m256i inc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kJump.increment[at]));
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(mul, from), inc), 16);
}

// The sum of a run's remainders from the state.
__attribute__((target("avx2"))) inline int32_t NarrowRunSum(const NarrowLanes& lanes, uint32_t state) {
    const __m256i from = _mm256_set1_epi32(static_cast<int>(state));
    __m256i sum = _mm256_setzero_si256();
    for (size_t b = 0; b < 4; ++b) {
        const __m256i first = HighHalvesAhead(from, 1 + 16 * b);
        const __m256i second = HighHalvesAhead(from, 9 + 16 * b);
        // The lanes come out of order, which a sum does not mind.
        const __m256i v = _mm256_and_si256(_mm256_packus_epi32(first, second), lanes.low15);
        const __m256i q = _mm256_srl_epi16(_mm256_mulhi_epu16(v, lanes.magic), lanes.shift);
        sum = _mm256_add_epi16(sum, _mm256_sub_epi16(v, _mm256_mullo_epi16(q, lanes.m)));
    }
    // Pairs of lanes (each below 2^15) into eight sums, then those eight into one.
    const __m256i pairs = _mm256_madd_epi16(sum, lanes.ones);
    __m128i total = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0x4E));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0xB1));
    return _mm_cvtsi128_si32(total);
}

__attribute__((target("avx2"))) uint32_t SumOfNarrowRemainders(uint32_t state, Remainder remainder) {
    return static_cast<uint32_t>(NarrowRunSum(MakeNarrowLanes(remainder), state));
}

// A walk's runs taken at once while the place a run reaches stays below `near`: the new place, the state
// moved on past the runs, and where the next run reaches.
__attribute__((target("avx2"))) int32_t SkipNarrowRuns(uint32_t& state, int32_t k, int32_t near,
                                                       Remainder remainder, int32_t& reach) {
    const NarrowLanes lanes = MakeNarrowLanes(remainder);
    for (;;) {
        reach = k + kGameRandomRun + NarrowRunSum(lanes, state);
        if (reach >= near) return k;
        k = reach;
        state = StateAhead(state, kGameRandomRun);
    }
}
// Set while globals are made, so the processor is looked at first.
const bool g_narrowLanes = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
uint32_t SumOfNarrowRemainders(uint32_t, Remainder) {
    return 0;
}
int32_t SkipNarrowRuns(uint32_t&, int32_t k, int32_t, Remainder, int32_t&) {
    return k;
}
const bool g_narrowLanes = false;
#endif

bool NarrowServes(Remainder remainder) {
    return g_narrowLanes && remainder.m >= 2 && remainder.m <= kNarrowModulus;
}

TB_LANES uint32_t SumOfWideRemainders(uint32_t state, Remainder remainder) {
    uint32_t sum = 0;
    for (size_t j = 1; j <= kGameRandomRun; ++j) sum += remainder.Of(DrawAhead(state, j));
    return sum;
}

uint32_t SumOfRemainders(uint32_t state, Remainder remainder) {
    if (NarrowServes(remainder)) return SumOfNarrowRemainders(state, remainder);
    return SumOfWideRemainders(state, remainder);
}

TB_LANES void RemaindersAhead(uint32_t state, Remainder remainder, std::array<int, kGameRandomRun>& values) {
    for (size_t k = 0; k < kGameRandomRun; ++k)
        values[k] = static_cast<int>(remainder.Of(DrawAhead(state, k + 1)));
}

// Of the first `count` draws.
TB_LANES uint32_t HitsAhead(uint32_t state, Remainder remainder, uint32_t count, uint32_t hit) {
    uint32_t hits = 0;
    for (size_t j = 1; j <= kGameRandomRun; ++j)
        hits += (j <= count && remainder.Of(DrawAhead(state, j)) == hit) ? 1u : 0u;
    return hits;
}

#undef TB_LANES

} // namespace

int32_t PeekGameRandomStrides(int32_t modulus) {
    if (modulus <= 0) return 0;
    int32_t sum = kGameRandomRun;
    if (!LanesServe(modulus)) {
        std::array<int, kGameRandomRun> values{};
        PeekGameRandom(values);
        for (int v : values) sum += v % modulus;
        return sum;
    }
    return sum + static_cast<int32_t>(SumOfRemainders(random_detail::gameState, Remainder(modulus)));
}

void PeekGameRandomRemainders(std::span<int> values, int32_t modulus) {
    const size_t count = std::min<size_t>(values.size(), kGameRandomRun);
    if (!LanesServe(modulus)) {
        PeekGameRandom(values.first(count));
        for (size_t k = 0; k < count; ++k) values[k] = modulus > 0 ? values[k] % modulus : 0;
        return;
    }
    std::array<int, kGameRandomRun> all{};
    RemaindersAhead(random_detail::gameState, Remainder(modulus), all);
    std::copy_n(all.begin(), count, values.begin());
}

int32_t PeekGameRandomHits(int draws, int32_t modulus, int32_t hit) {
    const auto count = static_cast<size_t>(std::clamp(draws, 0, kGameRandomRun));
    if (modulus <= 0) return 0;
    if (!LanesServe(modulus)) {
        std::array<int, kGameRandomRun> values{};
        PeekGameRandom(std::span(values).first(count));
        int32_t hits = 0;
        for (size_t k = 0; k < count; ++k) hits += values[k] % modulus == hit ? 1 : 0;
        return hits;
    }
    if (hit < 0 || hit >= modulus) return 0;
    return static_cast<int32_t>(HitsAhead(random_detail::gameState, Remainder(modulus),
                                          static_cast<uint32_t>(count), static_cast<uint32_t>(hit)));
}

int32_t WalkRandomStrides(std::span<const int16_t> stops, int32_t modulus, int32_t end) {
    // The first stop beyond where the walk stands.
    auto next = stops.begin();
    auto landed = [&](int32_t k) {
        while (next != stops.end() && *next < k) ++next;
        return next != stops.end() && *next == k;
    };
    // The nearer of the end and the next stop: a step short of it lands on nothing.
    auto nearest = [&] { return next == stops.end() ? end : std::min<int32_t>(end, *next); };
    int32_t k = GameRandom() % modulus;
    if (k >= end) return -1;
    if (landed(k)) return k;
    // Worked out once for the whole walk; a script in the way takes the slow peeks until it runs out.
    const Remainder remainder(std::clamp(modulus, 1, GAME_RAND_MAX));
    const bool narrow = NarrowServes(remainder);
    std::array<int, kGameRandomRun> strides{};
    for (;;) {
        const bool lanes = LanesServe(modulus);
        const int32_t near = nearest();
        int32_t reach = 0;
        if (lanes && narrow) {
            // Every run short of the end and the next stop at once.
            k = SkipNarrowRuns(random_detail::gameState, k, near, remainder, reach);
        } else {
            reach = k + (lanes ? kGameRandomRun + static_cast<int32_t>(
                                                      SumOfRemainders(random_detail::gameState, remainder))
                               : PeekGameRandomStrides(modulus));
            if (reach < near) {
                SkipGameRandom(kGameRandomRun);
                k = reach;
                continue;
            }
        }
        // The run that reaches the end or the next stop, step by step; only a step that reaches the
        // nearer of them needs a closer look.
        if (lanes)
            RemaindersAhead(random_detail::gameState, remainder, strides);
        else
            PeekGameRandomRemainders(strides, modulus);
        int32_t closer = near;
        for (int used = 1; used <= kGameRandomRun; ++used) {
            k += strides[static_cast<size_t>(used - 1)] + 1;
            if (k < closer) continue;
            if (k >= end || landed(k)) {
                SkipGameRandom(used);
                return k >= end ? -1 : k;
            }
            closer = nearest();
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

uint32_t ViewRandomState() {
    return g_view.state;
}
