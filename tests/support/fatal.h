// Fatal exits print on standard output; death tests read standard error. The statement runs with
// standard output joined to standard error so both the framed text and the box are matched.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#define EXPECT_FATAL(statement, regex)                                                                       \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            dup2(2, 1);                                                                                      \
            statement;                                                                                       \
        },                                                                                                   \
        ::testing::ExitedWithCode(1), regex)

// The text as a regular expression that matches exactly it.
inline std::string QuoteRegex(const std::string& text) {
    std::string quoted;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) quoted += '\\';
        quoted += c;
    }
    return quoted;
}

// A data error: exit code 1 with exactly this line as all the output, no frame and no message box.
#define EXPECT_DATA_ERROR(statement, message)                                                                \
    EXPECT_FATAL(statement, "^" + QuoteRegex(std::string(message) + "\n") + "$")
