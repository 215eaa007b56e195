#include "database/dataerror.h"

#include <cstdarg>
#include <cstdio>

#include "host/hostcontrol.h"

namespace {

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
    PrintLine(format, args);
    va_end(args);
    DataErrorExit();
}

void DataWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintLine(format, args);
    va_end(args);
}
