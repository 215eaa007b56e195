/*
 * Keeps one shared call table, replaced whole by each install.
 */
#include "predict/menucalls.h"

MatchMenuCalls MenuCalls{};

void SetMatchMenuCalls(const MatchMenuCalls& calls) {
    MenuCalls = calls;
}

bool MatchMenuCallsInstalled() {
    // WaitTick alone stands for the whole table.
    return MenuCalls.WaitTick != nullptr;
}
