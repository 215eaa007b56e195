/*
 * Follows a ban from waiting to running to served at a club under human control, reading the
 * player's counters and the message boxes the game puts up. StartPendingBans clears the waiting
 * flags, and ServeSuspensions then takes one match at a time off the bans of the players in the
 * squad list. That list has to be built first, because serving works through it.
 */
#include <gtest/gtest.h>

#include "database/club.h"
#include "database/player.h"
#include "season/squadlist.h"
#include "season/suspensions.h"
#include "support/database.h"
#include "support/messageboxes.h"
#include "support/news.h"

namespace {

constexpr int16_t kClub = 0; // human manager 1's
constexpr int kBanBegun = 77, kBanServed = 78;

class SuspensionsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(kClub);
        AddClub(1);
        SetClubControl(kClub, 1);
    }
    // A player with this many matches to serve; a waiting value of 1 means the ban has not begun.
    static int16_t Banned(int32_t matches, int32_t waiting, int16_t club = kClub) {
        const int16_t p = AddFullPlayer({.club = club});
        SetPlayerSuspension(p, matches);
        SetPlayerBanwait(p, waiting);
        return p;
    }
    MessageBoxCapture boxes_;
};

TEST_F(SuspensionsTest, SaturdayStartsTheWaitingBans) {
    const int16_t waiting = Banned(3, 1);
    const int16_t empty = Banned(0, 1);
    const int16_t running = Banned(2, 0);
    StartPendingBans();
    // The flag goes even where no matches are left, but just the player with matches to serve
    // brings a message.
    for (int16_t p : {waiting, empty, running}) EXPECT_EQ(GetPlayerBanwait(p), 0) << p;
    EXPECT_EQ(GetPlayerSusp(waiting), 3);
    EXPECT_EQ(IsPlayerUnderSusp(waiting), 3);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kBanBegun, {.club0 = kClub, .person0 = waiting, .number0 = 3}));
}

// A ban of three matches is served at the club's next three competitive selections; the third says so.
TEST_F(SuspensionsTest, ARunningBanIsServedOneSelectionAtATime) {
    const int16_t banned = Banned(3, 0);
    const int16_t waiting = Banned(2, 1);
    const int16_t movedOn = Banned(2, 0);
    BuildSquadList(kClub);
    ASSERT_EQ(SquadCount, 3);
    // Still in the list, but of another club now.
    SetPlayerClub(movedOn, 1);
    for (int match = 1; match <= 3; ++match) {
        ServeSuspensions(kClub);
        EXPECT_EQ(GetPlayerSusp(banned), 3 - match);
        EXPECT_EQ(boxes_.Texts().size(), match == 3 ? 1u : 0u);
    }
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kBanServed, {.club0 = kClub, .person0 = banned, .number0 = 0}));
    // A further selection finds the count at 0: it must not fall below that or announce the end
    // twice.
    ServeSuspensions(kClub);
    EXPECT_EQ(GetPlayerSusp(banned), 0);
    EXPECT_EQ(boxes_.Texts().size(), 1u);
    for (int16_t p : {waiting, movedOn}) EXPECT_EQ(GetPlayerSusp(p), 2) << p;
}

} // namespace
