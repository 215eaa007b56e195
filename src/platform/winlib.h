// The main window, its chain of window procedures and the message pump.
#pragma once

#include <cstdint>

#include "host/windows.h"

constexpr uint32_t WIN_FLAG_WINDOWED = 1;
constexpr int WIN_MAX_PROCS = 16;

void WinInit(HINSTANCE instance, const char* appName, uint32_t flags);
void WinUninit();
void CreateMainWindow();
void DestroyMainWindow();

int WinAddWindowProc(WNDPROC proc);
void WinRemoveWindowProc(uint16_t index);
LRESULT WinPassMessageOn(HWND window, UINT message, WPARAM w, LPARAM l);

void WinMessageHandler();
void WinIdleMessageHandler();
int WinWasReactivated();
int WinIsWindowed();
HWND WinGetWindow();
void WinClientOrigin(int32_t* x, int32_t* y);
void WinSetClientSize(int width, int height);
int WinMessageBox(const char* text, UINT style);

// Active: the window and the application are active and no message box is up.
bool WinIsActive();

LRESULT MainWindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
