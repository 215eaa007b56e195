#include "menus/messagebox.h"

#include "platform/debug.h"

namespace {

MessageBoxHook g_hook = nullptr;

} // namespace

void DoMessageBox(const char* text, int16_t flag) {
    if (g_hook) {
        g_hook(text, flag);
        return;
    }
    Log(1, "Message box: %s\n", text);
}

void SetMessageBoxHook(MessageBoxHook hook) {
    g_hook = hook;
}
