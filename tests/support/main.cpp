#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The timer runs a thread; forked death tests must start afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return RUN_ALL_TESTS();
}
