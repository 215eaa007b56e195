// The front end's modal message box. Until the menu engine draws it, the text goes to the log.
#pragma once

#include <cstdint>

// Shows the text with an OK button and returns when it is pressed.
void DoMessageBox(const char* text, int16_t flag);

// Tests see every box through the hook instead of the log; null restores the log.
using MessageBoxHook = void (*)(const char* text, int16_t flag);
void SetMessageBoxHook(MessageBoxHook hook);
