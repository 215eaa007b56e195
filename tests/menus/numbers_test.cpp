#include "menus/numbers.h"

#include <gtest/gtest.h>

#include "support/fatal.h"

namespace {

TEST(Price2str, LeadingUnitWithItsExactDecimal) {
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
    };
    for (auto c : cases) EXPECT_STREQ(Price2str(c.amount), c.text) << c.amount;
    EXPECT_EQ(Price2str(1), Price2str(2)); // one buffer
}

// The number written by the NumberType the drawing attribute sets.
TEST(Number2Str, WritesByTheNumberType) {
    struct {
        int32_t type;
        int32_t number;
        const char* text;
    } cases[] = {
        {0, -42, "-42"},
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
        {3, 65537, "1st"},
        {4, 2005, "05"},
        {4, 7, "07"},
        {1, 1500,
         "\xA3"
         "1.5K"},
    };
    for (auto c : cases) {
        SetDrawAttribute(3, c.type);
        EXPECT_STREQ(Number2Str(c.number), c.text) << c.type << " " << c.number;
    }
    SetDrawAttribute(5, 3); // no such attribute
    SetDrawAttribute(3, 0);
    EXPECT_EQ(NumberType, 0);
    EXPECT_FATAL(
        {
            SetDrawAttribute(3, 7);
            Number2Str(1);
        },
        "Number2Str\\(\\): Invalid number type \\(7\\)");
}

} // namespace
