// The portable menu calls that the front end and the in-match menus share. Each runs in an environment
// whose drawing and input its owner installs: 0 the front end's, 1 the 3D view's. An environment with
// nothing installed has nothing to set up.
#pragma once

#include <cstdint>

constexpr int16_t kMenuEnvironments = 2;
struct MenuEnvironment {
    void (*init)();
    void (*uninit)();
};
void SetMenuEnvironment(int16_t environment, const MenuEnvironment& calls);

// Makes the environment current and sets it up; a number outside the table ends the run.
void TB_Init(int16_t environment);
// Tears the current environment down.
void TB_Uninit();
// The current environment, -1 between TB_Uninit and the next TB_Init.
int16_t CurrentMenuEnvironment();
