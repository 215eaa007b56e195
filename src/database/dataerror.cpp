/*
 * Formats printf-style messages and either ends the run with them or prints them and goes on. The
 * fatal paths meet in DataErrorExit, and they build and flush their text before calling it.
 */
#include "database/dataerror.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/hostcontrol.h"
#include "platform/debug.h"

namespace {

// Measures first, then writes into a string of that size. The first pass works on a copy because
// vsnprintf uses up its va_list; a formatting failure gives an empty text.
std::string Format(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void PrintLine(const char* format, va_list args) {
    std::vprintf(format, args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void DataErrorExit() {
    // A failed run must never look like a successful one.
    HostExit(1);
}

void DataError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args) + "\n";
    va_end(args);
    // A check over a file read whole names the file it was reading.
    if (const char* file = FatalFileInScope(); file != nullptr && text.find(file) == std::string::npos)
        text += std::string("While reading ") + file + "\n";
    // Uses fputs because the text is already formatted; a percent sign in it must not be read as a
    // conversion.
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    EchoOnStandardError(text.c_str());
    DataErrorExit();
}

void DataErrorExitSaying(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args) + "\n";
    va_end(args);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    DataErrorExit();
}

void DataWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintLine(format, args);
    va_end(args);
}
