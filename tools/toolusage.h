// The first look every developer tool takes at its command line, before it reads or writes anything:
// "--help" or "-h" prints the usage on standard output and ends the program with 0; a word that
// starts with '-' and is none of the tool's own options prints the usage on standard error and ends
// it with 2. So a mistyped option never becomes a file or folder name.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

// A whole decimal number within lo .. hi, in digits only (the number reader would take a sign or
// leading blanks as well); false for anything else.
inline bool ToolNumber(const char* text, long long lo, long long hi, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return text[0] >= '0' && text[0] <= '9' && errno == 0 && *end == '\0' && value >= lo && value <= hi;
}

// Help, wherever it stands among the arguments; for tools that read their own options.
inline void AnswerToolHelp(const char* usage, int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            std::exit(0);
        }
}

inline void CheckToolOptions(const char* tool, const char* usage, int argc, char** argv,
                             std::initializer_list<const char*> options = {}) {
    AnswerToolHelp(usage, argc, argv);
    for (int i = 1; i < argc; ++i) {
        // A lone "-" is a name, not an option.
        if (argv[i][0] != '-' || argv[i][1] == '\0') continue;
        bool known = false;
        for (const char* option : options) known = known || std::strcmp(argv[i], option) == 0;
        if (!known) {
            std::fprintf(stderr, "%s: unknown option '%s'\n%s", tool, argv[i], usage);
            std::exit(2);
        }
    }
}

// The tool's output folder, with the folders above it: one that cannot be made ends the tool with 1 and
// says which and why, where the library's exception would end it with an abort.
inline bool MakeFolder(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec) return true;
    *error = "cannot make the folder '" + dir.string() + "': " + ec.message();
    return false;
}
inline void MakeToolFolder(const char* tool, const std::filesystem::path& dir) {
    std::string error;
    if (MakeFolder(dir, &error)) return;
    std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    std::exit(1);
}
