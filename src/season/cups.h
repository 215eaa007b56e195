// The cup competitions.
#pragma once

#include <cstdint>

// Every day after the day number has moved on: the draws and ties due.
void DoDailyCupWork();
