#include "platform/tbmenu.h"

#include <array>
#include <cstddef>

#include "platform/debug.h"

namespace {

std::array<MenuEnvironment, kMenuEnvironments> g_environments{};
int16_t g_current = -1;

} // namespace

void SetMenuEnvironment(int16_t environment, const MenuEnvironment& calls) {
    if (environment < 0 || environment >= kMenuEnvironments)
        FatalError("Error: SetMenuEnvironment(): no environment %d\n", environment);
    g_environments[static_cast<std::size_t>(environment)] = calls;
}

void TB_Init(int16_t environment) {
    if (environment < 0 || environment >= kMenuEnvironments)
        FatalError("Error: TB_Init(): no environment %d\n", environment);
    g_current = environment;
    if (const auto init = g_environments[static_cast<std::size_t>(environment)].init) init();
}

void TB_Uninit() {
    if (g_current < 0) return;
    const auto uninit = g_environments[static_cast<std::size_t>(g_current)].uninit;
    g_current = -1;
    if (uninit) uninit();
}

int16_t CurrentMenuEnvironment() {
    return g_current;
}
