// A test of a game made from the build's own data set: the headless environment on the game folder and
// a clean database around each test, the played nation its parameter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "headless/environment.h"
#include "support/database.h"
#include "support/host.h"

class GeneratedGameTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
    }
    void TearDown() override {
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }
    int8_t Nation() const { return static_cast<int8_t>(GetParam()); }
};
