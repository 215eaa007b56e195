/*
 * Checks how amounts and plain numbers become display text. Two tests call the money formatters
 * directly; the others first choose a number type through draw attribute 3, which Number2Str then
 * follows. That attribute outlives the call, so these tests put it back to 0.
 */
#include "database/numbers.h"

#include <gtest/gtest.h>

#include "menus/machine.h"
#include "support/fatal.h"

namespace {

TEST(Price2str, LeadingUnitWithItsExactDecimal) {
    // The pound sign is a literal of its own because a hex escape would swallow the digits after
    // it.
    struct {
        int32_t amount;
        const char* text;
    } cases[] = {
        {0, "\xA3"
            "0"},
        {999, "\xA3"
              "999"},
        {1000, "\xA3"
               "1K"},
        {1500, "\xA3"
               "1.5K"},
        {1005, "\xA3"
               "1.005K"},
        {1050, "\xA3"
               "1.05K"},
        {2500500, "\xA3"
                  "2.5M"},
        {1250000, "\xA3"
                  "1.25M"},
        {12600000, "\xA3"
                   "12.6M"},
        {-1000, "-\xA3"
                "1K"},
        {2147483647, "\xA3"
                     "2.147Bl"},
        {-2147483647 - 1, "-\xA3"
                          "2.147Bl"},
        {2500000, "\xA3"
                  "2.5M"},
        {-250000, "-\xA3"
                  "250K"},
        {1234567890, "\xA3"
                     "1.234Bl"},
    };
    for (auto c : cases) EXPECT_STREQ(Price2str(c.amount), c.text) << c.amount;
    // EXPECT_EQ compares the two pointers, not the text, so a second call overwrites the first
    // result.
    EXPECT_EQ(Price2str(1), Price2str(2)); // one buffer
}

// The decimal is cut, not rounded: 1999999 gives 1.9M. 1050 keeps its zero as 1.0K, while 2000001
// gives plain 2M.
TEST(Fee2str, OneTruncatedDecimalAndFreeForNothing) {
    const struct {
        int32_t amount;
        const char* text;
    } cases[] = {
        {0, "Free"},      {750, "750"},      {1500, "1.5K"},        {1050, "1.0K"},
        {1000, "1K"},     {2750000, "2.7M"}, {2000001, "2M"},       {1999999, "1.9M"},
        {-1500, "-1.5K"}, {-2000, "-2K"},    {1234567890, "1.2Bl"}, {-2147483647 - 1, "-2.1Bl"},
    };
    for (auto c : cases) EXPECT_STREQ(Fee2str(c.amount), c.text) << c.amount;
}

TEST(Number2Str, EachNumberTypeFormatsItsWay) {
    // Ordinals use the low 16 bits, so 65537 reads as 1st; type 4 keeps two digits, 2005 giving
    // 05.
    const struct {
        int32_t type, n;
        const char* text;
    } cases[] = {
        {0, -42, "-42"},
        {0, 7, "7"},
        {1, 1500,
         "\xA3"
         "1.5K"},
        {2, 0, "Free"},
        {3, 1, "1st"},
        {3, 2, "2nd"},
        {3, 3, "3rd"},
        {3, 4, "4th"},
        {3, 11, "11th"},
        {3, 12, "12th"},
        {3, 13, "13th"},
        {3, 21, "21st"},
        {3, 22, "22nd"},
        {3, 111, "111th"},
        {3, 112, "112th"},
        {3, -1, "-1th"},
        {3, 65537, "1st"},
        {4, 2005, "05"},
        {4, 7, "07"},
    };
    for (auto c : cases) {
        SetDrawAttribute(3, c.type);
        EXPECT_STREQ(Number2Str(c.n), c.text) << c.type << " " << c.n;
        EXPECT_STREQ(LastNumberText(), c.text);
    }
    SetDrawAttribute(3, 0);
}

TEST(Number2Str, AnUnknownTypeIsFatal) {
    SetDrawAttribute(3, 5);
    EXPECT_FATAL(Number2Str(1), "Number2Str\\(\\): Invalid number type \\(5\\)\n");
    // Left at 5, the type would make the next Number2Str call fatal too.
    SetDrawAttribute(3, 0);
}

} // namespace
