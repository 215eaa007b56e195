#include "season/staffmarket.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "support/database.h"

namespace {

class StaffMarketTest : public DatabaseTest {};

// Thirty on the market after a new game and after every month's turnover, at most five of them new.
TEST_F(StaffMarketTest, ThirtyAreOnTheMarketAndAtMostFiveChangeAMonth) {
    SeedGameRandom(219);
    InitStaffMarket();
    EXPECT_EQ(CountStaffOnMarket(), kStaffOnMarket);
    int changedMonths = 0;
    for (int month = 0; month < 200; ++month) {
        const auto before = StaffMarket;
        TurnOverStaffMarket();
        ASSERT_EQ(CountStaffOnMarket(), kStaffOnMarket) << month;
        int gone = 0;
        for (size_t i = 0; i < before.size(); ++i) gone += before[i] == 1 && StaffMarket[i] == 0 ? 1 : 0;
        EXPECT_LE(gone, 5) << month;
        changedMonths += gone > 0 ? 1 : 0;
    }
    EXPECT_GT(changedMonths, 150);
}

// A market of any other size (as a damaged game might hold) is brought back to thirty.
TEST_F(StaffMarketTest, TheTurnoverCountsTheFlagsItFinds) {
    SeedGameRandom(5);
    for (int on : {0, 29, 31, 92}) {
        StaffMarket.fill(0);
        for (int i = 0; i < on; ++i) StaffMarket[static_cast<size_t>(i)] = 1;
        TurnOverStaffMarket();
        EXPECT_EQ(CountStaffOnMarket(), kStaffOnMarket) << on;
    }
}

} // namespace
