/*
 * Prints log lines by threshold and ends the run on a fatal error. A fatal text is formatted, gets
 * the name of the file in scope and goes to the hook; only then is graphic mode left, the text
 * printed and boxed, and the program exited. FatalFileScope objects form a stack through their
 * outer pointers, with the globals at the innermost, so they must be destroyed in reverse order of
 * construction.
 */
#include "platform/debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/hostcontrol.h"
#include "platform/gfx.h"
#include "platform/winlib.h"

int32_t DebugLevel = 0;

namespace {

constexpr const char kRule[] =
    "\n---------------------------------------------------------------------------\n\n";
constexpr int kFatalTextLength = 512;

bool g_inFatal = false;
FatalHook g_fatalHook = nullptr;
const FatalFileScope* g_fileScope = nullptr;
const std::string* g_fileName = nullptr;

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
    // vsnprintf has already cut the text to 512 characters, so the file name gets whatever room is
    // left.
    if (g_fileName != nullptr && std::strstr(text, g_fileName->c_str()) == nullptr) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "%sWhile reading %s\n",
                      used > 0 && text[used - 1] != '\n' ? "\n" : "", g_fileName->c_str());
    }

    if (g_fatalHook != nullptr) g_fatalHook(text);

    // The desktop comes back before anything is printed or shown.
    if (!g_inFatal && !HostIsExiting() && IsGraphicMode()) {
        // Set while the mode is restored, so a fatal error raised in there skips this block
        // instead of recursing.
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

void SetFatalHook(FatalHook hook) {
    g_fatalHook = hook;
}

void EchoOnStandardError(const char* text) {
    if (HostOutputsShareFile()) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

const char* FatalFileInScope() {
    return g_fileName != nullptr ? g_fileName->c_str() : nullptr;
}

FatalFileScope::FatalFileScope(std::string file) : file_(std::move(file)), outer_(g_fileScope) {
    g_fileScope = this;
    g_fileName = &file_;
}

// Falls back to the enclosing scope's name, or to none when this was the outermost.
FatalFileScope::~FatalFileScope() {
    g_fileScope = outer_;
    g_fileName = outer_ != nullptr ? &outer_->file_ : nullptr;
}
