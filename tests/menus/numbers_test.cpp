#include "menus/menupc.h"

#include <gtest/gtest.h>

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

} // namespace
