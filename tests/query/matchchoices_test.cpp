/*
 * Checks the choices the game makes for clubs run by the computer: set-piece takers, captain and a
 * manager's style. Two clubs are set up, one of them left empty, and flat profiles give players
 * known stats, so that the sums the pickers compare can be worked out by hand.
 */
#include "query/matchchoices.h"

#include <gtest/gtest.h>

#include <utility>

#include "database/club.h"
#include "database/funcs.h"
#include "database/player.h"
#include "season/squadlist.h"
#include "support/database.h"

namespace {

class MatchChoicesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(0);
        AddClub(1);
        SetFlatProfile(1, 90);
        SetFlatProfile(2, 10);
        SetFlatProfile(3, 50);
        SetFlatProfile(4, 60);
        SetFlatProfile(5, 99);
    }
};

// Corners and free kicks weigh a physical stat with Deadball, penalties two abilities: a strong player
// of little skill takes the first, a skilled one the penalties; the first of equal sums wins.
TEST_F(MatchChoicesTest, TheTakersAreTheBestOfTheStartingOutfield) {
    const int16_t strong = AddFullPlayer({.club = 0, .physicalStats = 1, .abilityStats = 2, .shirt = 7});
    const int16_t skilled = AddFullPlayer({.club = 0, .physicalStats = 2, .abilityStats = 4, .shirt = 9});
    AddFullPlayer({.club = 0, .physicalStats = 3, .abilityStats = 3, .shirt = 10}); // level with the strong
    AddFullPlayer({.club = 0, .physicalStats = 5, .abilityStats = 5, .shirt = 1});  // the goalkeeper
    AddFullPlayer({.club = 0, .physicalStats = 5, .abilityStats = 5, .shirt = 12}); // a substitute
    AddFullPlayer({.club = 0, .physicalStats = 5, .abilityStats = 5});              // not picked
    BuildSquadList(1); // another club's list built last
    // With flat profiles the strong player has 90 and 10, the skilled 10 and 60, the third 50 and
    // 50. For corners that is 100, 70 and 100, and the first of the equals wins; for penalties 20,
    // 120 and 100. The three with 99 throughout are left out for their shirts: 1, 12 and none.
    EXPECT_EQ(TBX_PickCornerTaker(0), strong);
    EXPECT_EQ(TBX_PickFreeKickTaker(0), strong);
    EXPECT_EQ(TBX_PickPenaltyTaker(0), skilled);
    EXPECT_EQ(TBX_PickCornerTaker(1), -1) << "a club without a starting outfield";
    SetClubControl(0, 2);
    EXPECT_EQ(TBX_PickCornerTaker(0), -1) << "a human manager chooses his own";
    EXPECT_EQ(TBX_PickPenaltyTaker(0), -1);
    EXPECT_EQ(TBX_PickFreeKickTaker(0), -1);
}

TEST_F(MatchChoicesTest, TheCaptainIsPickedAfreshAndClearedWithTheOthers) {
    const int16_t a = AddFullPlayer({.club = 0, .shirt = 2});
    const int16_t b = AddFullPlayer({.club = 0, .shirt = 3});
    SetPlayerExp(a, 10);
    SetPlayerExp(b, 40);
    GivePersonality(b, 6, {0, 0, 0, 0, 0, 100, 0});
    GivePersonality(a, 7, {0, 0, 0, 0, 0, 100, 0});
    SetPlayerCaptain(a, 1);
    BuildSquadList(1);
    // Player b has more experience and is chosen; picking also takes the captaincy from a, so that
    // one captain is left.
    EXPECT_EQ(TBX_PickCaptain(0), b);
    EXPECT_EQ(GetPlayerCaptain(a), 0);
    EXPECT_EQ(GetPlayerCaptain(b), 1);
    TBX_ClearClubCaptains(0);
    EXPECT_EQ(GetPlayerCaptain(b), 0);
    EXPECT_EQ(TBX_PickCaptain(1), -1) << "nobody to captain";
}

TEST_F(MatchChoicesTest, TheManagersStyleIsHisOutlookGrade) {
    const int16_t manager = AddFullPlayer({.club = 0});
    // The style is the outlook divided by 20, rounded down: 19 gives 0, 20 gives 1 and 255 gives
    // 12.
    for (auto [outlook, style] : {std::pair{0, 0}, {19, 0}, {20, 1}, {255, 12}}) {
        GivePersonality(manager, 8, {0, 0, 0, 0, 0, 0, static_cast<uint8_t>(outlook)});
        EXPECT_EQ(TBX_GetManagerStyle(manager), style) << outlook;
    }
    SetPlayerManager(manager, 1);
    EXPECT_EQ(TBX_GetClubManagerStyle(0), 12);
}

} // namespace
