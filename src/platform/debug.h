// Fatal exits and logging.
#pragma once

#include <cstdint>
#include <string>

// 0 is quiet; a message with threshold t is printed when DebugLevel is t or more.
extern int32_t DebugLevel;

// Prints the formatted text on standard output when DebugLevel reaches the threshold.
void Log(int threshold, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Framed message on standard output, message box, exit code 1. Never returns.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// FatalError("Abort error: %s\n(File: %s  Line: %d)\n", message, module, line).
[[noreturn]] void Abort(const char* module, int line, const char* message);

#define ABORT(module, message) Abort(module, __LINE__, message)

// Called with a fatal error's whole text before anything is printed or shown; a hook that returns
// lets the exit go on. The game installs none: the fuzz targets install one that throws, so that a
// reader's fatal refusal of bad input ends the one input cleanly.
using FatalHook = void (*)(const char* text);
void SetFatalHook(FatalHook hook);

// While one lives, every fatal error names the file being read (a pak entry with its set), unless its
// text already does: a reader deep in a format need not know where its bytes came from. Scopes nest;
// the innermost names.
// A text that ends the run, already on standard output, said on standard error too, unless both go to
// one file (a terminal, a log of both).
void EchoOnStandardError(const char* text);

// The file the innermost FatalFileScope names; nullptr outside every scope.
const char* FatalFileInScope();

class FatalFileScope {
public:
    explicit FatalFileScope(std::string file);
    ~FatalFileScope();
    FatalFileScope(const FatalFileScope&) = delete;
    FatalFileScope& operator=(const FatalFileScope&) = delete;

private:
    std::string file_;
    const FatalFileScope* outer_;
};
