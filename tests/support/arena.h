// Tests that need the memory arena: a small arena for each test, released whatever was left.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory.h"

// Frees every block still allocated and takes the arena down (nothing when there is none).
void ReleaseArena();

// The chain of blocks from the first to the end marker, as (type, size) pairs.
std::vector<std::pair<MemType, uint32_t>> ArenaLayout();

class ArenaTest : public ::testing::Test {
protected:
    explicit ArenaTest(int32_t kb = 64) : kb_(kb) {}
    void SetUp() override;
    void TearDown() override;

private:
    int32_t kb_;
};
