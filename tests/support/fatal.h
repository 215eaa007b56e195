// Fatal exits print on standard output; death tests read standard error. The statement runs with
// standard output joined to standard error so both the framed text and the box are matched.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#define EXPECT_FATAL(statement, regex)                                                                       \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            dup2(2, 1);                                                                                      \
            statement;                                                                                       \
        },                                                                                                   \
        ::testing::ExitedWithCode(1), regex)
