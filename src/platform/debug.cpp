#include "platform/debug.h"

#include <cstdarg>
#include <cstdio>

#include "host/hostcontrol.h"
#include "platform/gfx.h"
#include "platform/winlib.h"

int32_t DebugLevel = 0;

namespace {

constexpr const char kRule[] =
    "\n---------------------------------------------------------------------------\n\n";
constexpr int kFatalTextLength = 512;

bool g_inFatal = false;

void PrintFramed(const char* text) {
    std::fputs(kRule, stdout);
    std::fputs(text, stdout);
    std::fputs(kRule, stdout);
    std::fflush(stdout);
}

} // namespace

void Log(int threshold, const char* format, ...) {
    if (DebugLevel < threshold) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

void FatalError(const char* format, ...) {
    char text[kFatalTextLength + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    // The desktop comes back before anything is printed or shown.
    if (!g_inFatal && !HostIsExiting() && IsGraphicMode()) {
        g_inFatal = true;
        RestoreGraphicMode();
        g_inFatal = false;
    }

    // Raised while the fatal path itself runs (an exit handler, the message box, leaving the
    // graphic mode): say it, and end the one exit already under way.
    if (g_inFatal || HostIsExiting()) {
        PrintFramed(text);
        HostExit(1);
    }
    g_inFatal = true;
    PrintFramed(text);
    HostBoxTextOnStdout();
    WinMessageBox(text, MB_OK | MB_ICONSTOP);
    HostExit(1);
}

void Abort(const char* module, int line, const char* message) {
    FatalError("Abort error: %s\n(File: %s  Line: %d)\n", message, module, line);
}
