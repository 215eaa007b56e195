// The game's random generators, both the classic linear congruential one of the C library.
#pragma once

#include <cstdint>
#include <span>

constexpr int GAME_RAND_MAX = 32767;

namespace random_detail {
// The classic generator's step.
constexpr uint32_t Step(uint32_t state) {
    return state * 1103515245u + 12345u;
}
constexpr int Value(uint32_t state) {
    return static_cast<int>((state >> 16) & 0x7fff);
}
extern uint32_t gameState;
// Scripted values remain: the draws take them instead.
extern bool scripted;
int NextScripted();
// The next count draws while scripted: the script's values, then the generator's from where it stands.
void PeekScripted(int* values, int count);
} // namespace random_detail

// Decides everything the game state depends on.
void SeedGameRandom(uint32_t seed);
// 0 to GAME_RAND_MAX. Inline: the match engines draw thousands of times a match.
inline int GameRandom() {
    if (random_detail::scripted) [[unlikely]]
        return random_detail::NextScripted();
    random_detail::gameState = random_detail::Step(random_detail::gameState);
    return random_detail::Value(random_detail::gameState);
}
// The next draws seen before any is taken: Peek(k) is what the k-th call of GameRandom from here would
// give (from 0), and Take(n) takes the first n as n calls would; nothing else draws in between. A branch
// that draws again only when a draw fails can so work out its draws at once and take those it used,
// instead of waiting on each before the next.
template <int N> class GameRandomAhead {
public:
    GameRandomAhead() {
        if (random_detail::scripted) [[unlikely]] {
            random_detail::PeekScripted(values_, N);
            return;
        }
        uint32_t state = random_detail::gameState;
        states_[0] = state;
        // Unrolled, so that the values stay in registers for the Peeks that read them.
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k) {
            state = random_detail::Step(state);
            states_[k + 1] = state;
            values_[k] = random_detail::Value(state);
        }
    }
    int Peek(int k) const {
        return values_[k];
    }
    // 0 <= n <= N.
    void Take(int n) const {
        if (random_detail::scripted) [[unlikely]] {
            for (int k = 0; k < n; ++k) GameRandom();
            return;
        }
        random_detail::gameState = states_[n];
    }

private:
    int values_[N];
    uint32_t states_[N + 1]; // after 0 .. N draws
};

// Long runs of draws, each value straight from the state (no chain of steps): the values of the next draws,
// left undrawn, and then as many draws made at once as GameRandom would make one by one (scripted values
// included). Each call serves at most kGameRandomRun.
constexpr int kGameRandomRun = 64;
void PeekGameRandom(std::span<int> values);
void SkipGameRandom(int draws);
// The sum of draw % modulus + 1 over the next kGameRandomRun draws, left undrawn: how far a walk with
// random strides would go in one run.
int32_t PeekGameRandomStrides(int32_t modulus);
// The remainders by modulus of the next draws (at most kGameRandomRun), left undrawn.
void PeekGameRandomRemainders(std::span<int> values, int32_t modulus);
// How many of the next draws (at most kGameRandomRun) leave the remainder hit by modulus, left undrawn.
int32_t PeekGameRandomHits(int draws, int32_t modulus, int32_t hit);
// A walk with random strides over the places 0 .. end - 1: it starts at draw % modulus and moves on by
// draw % modulus + 1 a step, until it lands on one of the stops (in increasing order) or passes the end.
// The stop it lands on, or -1; it draws as that walk made step by step would, but takes whole runs of
// strides that land on no stop at once.
int32_t WalkRandomStrides(std::span<const int16_t> stops, int32_t modulus, int32_t end);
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
// Where it stands: seeding it with this puts it back there.
uint32_t ViewRandomState();
