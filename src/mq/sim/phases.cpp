#include "mq/sim/phases.h"

#include <cstdio>
#include <utility>

#include "platform/debug.h"

namespace {

constexpr const char* kModule = "mq\\phases";

void EmptyPhase() {}

template <int16_t N> void PhaseNotBuilt() {
    char message[32];
    std::snprintf(message, sizeof message, "phase %d not built", N);
    ABORT(kModule, message);
}

constexpr std::array<MatchPhaseHandler, kMatchPhases> MakePhaseTable() {
    std::array<MatchPhaseHandler, kMatchPhases> table{};
    [&table]<size_t... P>(std::index_sequence<P...>) {
        ((table[P] = &PhaseNotBuilt<static_cast<int16_t>(P)>), ...);
    }
    (std::make_index_sequence<kMatchPhases>{});
    for (int16_t p : {0, 16, 21, 26}) table[static_cast<size_t>(p)] = &EmptyPhase;
    return table;
}

} // namespace

const std::array<MatchPhaseHandler, kMatchPhases> PhaseTable = MakePhaseTable();

void RunMatchPhase() {
    const int16_t phase = MatchState.MatchPhase;
    if (phase < 0 || phase >= kMatchPhases) {
        char message[48];
        std::snprintf(message, sizeof message, "phase %d out of range", phase);
        ABORT(kModule, message);
    }
    PhaseTable[static_cast<size_t>(phase)]();
}
