// Data errors of the record accessors and the season engine: the message, then the end of the run.
#pragma once

// Ends the program at once with exit code 1 through the normal exit, without a message box.
[[noreturn]] void DataErrorExit();

// Prints the formatted message and a line feed on standard output, and on standard error unless both
// go to one file, then calls DataErrorExit. Raised while a file's FatalFileScope lives, the message
// names the file.
[[noreturn]] void DataError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// DataErrorExit for the ends whose words on standard output are their own (or none): the formatted
// message and a line feed say why on standard error.
[[noreturn]] void DataErrorExitSaying(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the formatted message and a line feed on standard output and goes on.
void DataWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
