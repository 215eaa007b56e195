// The start-up estimate of the processor's speed.
#pragma once

#include <cstdint>

int16_t CPUSpeedTest();
