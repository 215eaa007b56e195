// Data errors of the record accessors and the season engine: the message, then the end of the run.
#pragma once

// Ends the program at once with exit code 1 through the normal exit, without a message box.
[[noreturn]] void DataErrorExit();

// Prints the formatted message and a line feed on standard output, then calls DataErrorExit.
[[noreturn]] void DataError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the formatted message and a line feed on standard output and goes on.
void DataWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
