// The 100 Hz time base.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/mmsystem.h"

// +1 every 10 ms, written only by the timer's thread.
extern std::atomic<uint32_t> TickCount;

void InitTimerInterrupt();
void ClearTimerInterrupt();
int IsTimerRunning();
void AtExitClearTimer();
void TimerCallback(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);
