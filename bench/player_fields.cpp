// Reading and writing every field of all 10,000 players once, through the accessors: the cost of one
// access (target: under 2 ns).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "database/player.h"

namespace {

// Fields that every player has a getter and setter for; writing back what was read keeps every
// value in range and every flag at 0 or 1, so no warning is printed.
#define TB_PLAYER_FIELDS(X)                                                                                  \
    X(GetPlayerSaleStatus, SetPlayerSaleStatus)                                                              \
    X(GetPlayerPhysicalStats, SetPlayerPhysicalStats)                                                        \
    X(GetPlayerAbilityStats, SetPlayerAbilityStats)                                                          \
    X(GetPlayerAbilityCurve, SetPlayerAbilityCurve)                                                          \
    X(GetPlayerCareerGoals, SetPlayerCareerGoals)                                                            \
    X(GetPlayerAge, SetPlayerAge)                                                                            \
    X(GetPlayerCareerApps, SetPlayerCareerApps)                                                              \
    X(GetPlayerDispoints, SetPlayerDisp)                                                                     \
    X(GetPlayerInitial, SetPlayerInitial)                                                                    \
    X(GetPlayerBRClause, SetPlayerBRClause)                                                                  \
    X(GetPlayerRRClause, SetPlayerRRClause)                                                                  \
    X(GetPlayerIntDuty, SetPlayerIntDuty)                                                                    \
    X(GetPlayerPerf, SetPlayerPerf)                                                                          \
    X(GetPlayerTxReq, SetPlayerTxReq)                                                                        \
    X(GetPlayerGoals, SetPlayerGoals)                                                                        \
    X(GetPlayerTarrowby, SetPlayerTarrowby)                                                                  \
    X(GetPlayerApps, SetPlayerApps)                                                                          \
    X(GetPlayerManager, SetPlayerManager)                                                                    \
    X(GetPlayerContract, SetPlayerContract)                                                                  \
    X(GetPlayerFatigue, SetPlayerFatigue)                                                                    \
    X(GetPlayerFitness, SetPlayerFitness)                                                                    \
    X(GetPlayerCaps, SetPlayerCaps)                                                                          \
    X(GetPlayerIntGoals, SetPlayerIntGoals)                                                                  \
    X(GetPlayerWage, SetPlayerWage)                                                                          \
    X(GetPlayerShirt, SetPlayerShirt)                                                                        \
    X(GetPlayerExperience, SetPlayerExp)                                                                     \
    X(GetPlayerMorale, SetPlayerMorale)                                                                      \
    X(GetPlayerLoanList, SetPlayerLoanList)                                                                  \
    X(GetPlayerSusp, SetPlayerSuspension)                                                                    \
    X(GetPlayerClub, SetPlayerClub)                                                                          \
    X(GetPlayerReputation, SetPlayerRep)                                                                     \
    X(GetPlayerRecuringInjury, SetPlayerRecuringInjury)                                                      \
    X(GetPlayerCaretaker, SetPlayerCaretaker)                                                                \
    X(GetPlayerTraining, SetPlayerTraining)                                                                  \
    X(GetPlayerOnLoan, SetPlayerLoanFlag)                                                                    \
    X(GetPlayerBanwait, SetPlayerBanwait)                                                                    \
    X(GetPlayerCaptain, SetPlayerCaptain)                                                                    \
    X(GetPlayerInFlag, SetPlayerInjFlag)                                                                     \
    X(GetPlayerSide, SetPlayerSide)                                                                          \
    X(GetPlayerPosition, SetPlayerPosition)                                                                  \
    X(GetPlayerBidCount, SetPlayerBidCount)                                                                  \
    X(GetPlayerNationality, SetPlayerNationality)

// Takes both names of a pair and uses neither: each entry of the list becomes +1, so a field added
// to the list is counted without a number to keep in step by hand.
#define TB_COUNT(get, set) +1
// The leading 0 starts the sum that the list continues as 0 +1 +1 and so on, worked out at compile
// time. The 42 pairs above give 42.
constexpr int kFields = 0 TB_PLAYER_FIELDS(TB_COUNT);

// Gives eight of the listed fields a spread of values by player number. The other listed fields
// are left as they stand, and the benchmark reads and writes those back too.
void MakePlayers() {
    FullPlayerCount = kMaxFullPlayers;
    PlayerTotal = kMaxPlayers;
    for (int i = 0; i < kMaxPlayers; ++i) {
        // The accessors take a 16-bit player number; 10,000 players stay well below its limit of
        // 32,767, so the cast loses nothing.
        auto p = static_cast<int16_t>(i);
        SetPlayerPosition(p, i % 13);
        // Runs from 3 to 18: player 15 gets 18 and player 16 is back at 3.
        SetPlayerAge(p, 3 + i % 16);
        // Clubs 0 to 249 in turn, so player 250 is at club 0 again and each club ends with 40 of
        // the 10,000 players.
        SetPlayerClub(p, i % 250);
        SetPlayerNationality(p, i % 96);
        SetPlayerAbilityStats(p, i % 250);
        SetPlayerShirt(p, i % 17);
        // From 1 to 2000, so no player has a wage of zero.
        SetPlayerWage(p, 1 + i % 2000);
        SetPlayerMorale(p, i % 61);
    }
}

// Field by field over all players: each field of each player is read once and written back once.
void PlayerFieldAccess(benchmark::State& state) {
    // Done before the timed loop, so filling the table is no part of the measured time. The
    // library may call this function more than once while it settles the iteration count; the same
    // eight fields then get the same values again.
    MakePlayers();
    // Holds one field at a time for all players, and the next field overwrites it. Being static,
    // its 40,000 bytes stay off the stack.
    static int32_t values[kMaxPlayers];
    // In 64 bits because an iteration adds 840,000, which would pass the 32-bit signed limit after
    // about 2,556 iterations.
    int64_t accesses = 0;
    for (auto _ : state) {
// Two loops rather than one: a field is read for all players before any of it is written back, so
// reads and writes each run as a plain pass over the table. They are two separate statements, so
// the macro needs a braced body around it, as the timed loop gives it.
#define TB_ACCESS(get, set)                                                                                  \
    for (int i = 0; i < kMaxPlayers; ++i) values[i] = get(static_cast<int16_t>(i));                          \
    for (int i = 0; i < kMaxPlayers; ++i) set(static_cast<int16_t>(i), values[i]);
        // Needs no semicolon, as each expansion ends in a complete statement. The 42 pairs unroll
        // into 84 loops, with the accessors called by name and not through pointers.
        TB_PLAYER_FIELDS(TB_ACCESS)
#undef TB_ACCESS
        benchmark::ClobberMemory();
        // Added once per iteration, so no counting slows the loops themselves. The factor 2 is the
        // read and the write: 2 * 42 * 10,000 = 840,000, multiplied in 64 bits from the first
        // factor on.
        accesses += int64_t{2} * kFields * kMaxPlayers;
    }
    // An inverted rate of accesses per nanosecond reads as nanoseconds per access (printed with "s").
    state.counters["ns_per_access"] = benchmark::Counter(
        static_cast<double>(accesses) / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// An iteration is a whole sweep of every listed field: at the target of 2 ns an access it takes
// 1.68 ms, hence milliseconds here beside the counter in nanoseconds.
BENCHMARK(PlayerFieldAccess)->Unit(benchmark::kMillisecond);
