#include <gtest/gtest.h>

#include "database/screendata.h"
#include "menus/screens/shortlist.h"

namespace {

TEST(ShortList, AddFillsFromTheLastPlaceWithoutDuplicates) {
    ClearShortList();
    EXPECT_EQ(ShortList_Add_Player(17), 1);
    EXPECT_EQ(ShortList[kShortListSize - 1], 17);
    EXPECT_EQ(ShortList_Add_Player(0), 1);
    EXPECT_EQ(ShortList[kShortListSize - 2], 0);
    EXPECT_EQ(ShortList_Add_Player(17), 0);
    EXPECT_EQ(IsOnShortList(17), 1);
    EXPECT_EQ(IsOnShortList(18), 0);
    // A freed place in the middle is the highest empty one, so it is filled next.
    ShortList[5] = 900;
    ShortList[kShortListSize - 1] = 0xFFFF;
    EXPECT_EQ(ShortList_Add_Player(33), 1);
    EXPECT_EQ(ShortList[kShortListSize - 1], 33);
}

TEST(ShortList, FullListAndNegativeNumbersAreRefused) {
    ClearShortList();
    for (int i = 0; i < kShortListSize; ++i) ASSERT_EQ(ShortList_Add_Player(100 + i), 1);
    EXPECT_EQ(ShortList_Add_Player(5), 0);
    EXPECT_EQ(IsOnShortList(5), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShortList_Add_Player(-3), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ShortList_Add_Player(): Passed a negative player number\n");
    // The empty marker is never a player, so it is neither added nor found.
    ClearShortList();
    EXPECT_EQ(ShortList_Add_Player(0xFFFF), 0);
    EXPECT_EQ(IsOnShortList(0xFFFF), 0);
}

TEST(ShortList, RemoveEmptiesTheFirstPlaceOnly) {
    ClearShortList();
    ShortList[3] = 42;
    ShortList[9] = 42; // a loaded list may hold a player twice
    EXPECT_EQ(RemoveFromShortList(42), 1);
    EXPECT_EQ(ShortList[3], 0xFFFF);
    EXPECT_EQ(ShortList[9], 42);
    EXPECT_EQ(RemoveFromShortList(42), 1);
    EXPECT_EQ(RemoveFromShortList(42), 0);
}

} // namespace
