#include "season/squadlist.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

class SquadListTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Players 0 .. 4 stand for the human managers and for no manager.
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(1);
        AddClub(2);
    }
    static std::vector<int16_t> Listed() {
        std::vector<int16_t> listed;
        for (int16_t p : SquadList)
            if (p >= 0) listed.push_back(p);
        return listed;
    }
};

TEST_F(SquadListTest, TheClubsPlayersInNumberOrderWithTheirGroups) {
    std::vector<int16_t> expected;
    for (int32_t position : {5, 0, 12, 3, 7, 1, 10, 0, 9})
        expected.push_back(AddFullPlayer({.club = 1, .position = position}));
    AddFullPlayer({.club = 2});
    int16_t manager = AddFullPlayer({.club = 1});
    SetPlayerManager(manager, 1);
    expected.push_back(AddExtraPlayer({.club = 1, .position = 4}));
    BuildSquadList(1);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(SquadCount, 10);
    EXPECT_EQ(SquadKeepers, 2);
    EXPECT_EQ(SquadDefenders, 3);
    EXPECT_EQ(SquadMidfielders, 3);
    EXPECT_EQ(SquadForwards, 2);
    EXPECT_EQ(ClubSquadSize[1], 10);
    EXPECT_EQ(getsquadsize(1), 10);
}

TEST_F(SquadListTest, UnavailablePlayersAreListedButNotCounted) {
    AddFullPlayer({.club = 1});
    SetPlayerInjFlag(AddFullPlayer({.club = 1}), 1);
    SetPlayerSuspension(AddFullPlayer({.club = 1}), 2);
    int16_t waiting = AddFullPlayer({.club = 1}); // a ban that has not begun
    SetPlayerSuspension(waiting, 2);
    SetPlayerBanwait(waiting, 1);
    AddFullPlayer({.club = 1, .wage = 0}); // a reserve
    int16_t playingManager = AddFullPlayer({.club = 1, .position = 11});
    SetPlayerTarrowby(playingManager, 1);
    SetPlayerManager(playingManager, 1);
    int16_t tarrowby = AddFullPlayer({.club = 1, .position = 2});
    SetPlayerTarrowby(tarrowby, 1);
    SetPlayerIntDuty(AddFullPlayer({.club = 1}), 1); // away with his nation, still available here
    BuildSquadList(1);
    EXPECT_EQ(SquadCount, 8);
    EXPECT_EQ(ClubAvailablePlayers[1], 4);
    EXPECT_EQ(SquadForwards, 1); // the playing manager under his Position
    EXPECT_EQ(getsquadsize(1), 4);
}

TEST_F(SquadListTest, MoreThanThirtyTwoPlayers) {
    std::vector<int16_t> players;
    for (int k = 0; k < 40; ++k) players.push_back(AddFullPlayer({.club = 1, .position = k % 13}));
    SetPlayerInjFlag(players[0], 1);    // entry 0 is never given up
    SetPlayerIntDuty(players[3], 1);    // entry 3 makes way for the 33rd
    SetPlayerSuspension(players[7], 1); // entry 7 for the 34th
    SetPlayerInjFlag(players[20], 1);   // entry 20 for the 35th
    SetPlayerInjFlag(players[36], 1);   // out of room himself
    BuildSquadList(1);
    std::vector<int16_t> expected(players.begin(), players.begin() + 32);
    expected[3] = players[32];
    expected[7] = players[33];
    expected[20] = players[34];
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(SquadCount, 32);
    // Every squad player counts in his group, the unavailable ones too.
    EXPECT_EQ(SquadKeepers + SquadDefenders + SquadMidfielders + SquadForwards, 40);
    EXPECT_EQ(SquadKeepers, 4); // positions 0 of 0, 13, 26 and 39
    EXPECT_EQ(ClubAvailablePlayers[1], 32 - 4);
}

TEST_F(SquadListTest, APlayerOnLoanIsInBothSquads) {
    int16_t before = AddFullPlayer({.club = 1});
    int16_t lent = AddFullPlayer({.club = 2});
    int16_t after = AddFullPlayer({.club = 1});
    SetPlayerLoanFlag(lent, 1);
    SetLoanPlayer(5, lent);
    SetLoanClub(5, 1);
    BuildSquadList(1);
    EXPECT_EQ(Listed(), (std::vector<int16_t>{before, lent, after}));
    BuildSquadList(2);
    EXPECT_EQ(Listed(), std::vector<int16_t>{lent});
}

// The lent players join the club's own in number order, wherever their numbers fall.
TEST_F(SquadListTest, LentPlayersJoinTheClubsOwnInNumberOrder) {
    const int16_t lentFirst = AddFullPlayer({.club = 2});
    const int16_t own = AddFullPlayer({.club = 1});
    const int16_t lentMiddle = AddFullPlayer({.club = 2});
    const int16_t notOnLoan = AddFullPlayer({.club = 2}); // a record names him, his flag does not
    const int16_t elsewhere = AddFullPlayer({.club = 2}); // his first record names another club
    const int16_t ownExtra = AddExtraPlayer({.club = 1});
    const int16_t lentExtra = AddExtraPlayer({.club = 2}); // an extra player has no loan flag to set
    for (int16_t p : {lentFirst, lentMiddle, elsewhere, lentExtra}) SetPlayerLoanFlag(p, 1);
    const std::pair<int16_t, int16_t> records[] = {
        {lentExtra, 1}, {lentMiddle, 1}, {elsewhere, 3},  {lentFirst, 1},
        {notOnLoan, 1}, {elsewhere, 1},  {lentMiddle, 1}, {static_cast<int16_t>(PlayerTotal), 1}};
    int16_t slot = 0;
    for (auto [player, club] : records) {
        SetLoanPlayer(slot, player);
        SetLoanClub(slot++, club);
    }
    BuildSquadList(1);
    const std::vector<int16_t> expected{lentFirst, own, lentMiddle, ownExtra};
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(getsquadsize(1), 4);
    // Counted now, as the list counts them: the two it has lent out too.
    EXPECT_EQ(CountAvailablePlayers(1), 4);
    SetPlayerInjFlag(own, 1);
    EXPECT_EQ(CountAvailablePlayers(1), 3);
    EXPECT_EQ(getsquadsize(1), 4) << "as last built";
    BuildSquadList(3);
    EXPECT_EQ(Listed(), std::vector<int16_t>{elsewhere});
}

TEST_F(SquadListTest, TheClubsManager) {
    EXPECT_EQ(FindClubManager(1), kNoClubManager);
    int16_t tarrowby = AddFullPlayer({.club = 1});
    SetPlayerTarrowby(tarrowby, 1);
    EXPECT_EQ(FindClubManager(1), tarrowby);
    SetPlayerManager(4, 1);
    SetPlayerClub(4, 1); // player 4 stands for no manager even at a club
    EXPECT_EQ(FindClubManager(1), tarrowby);
    int16_t first = AddFullPlayer({.club = 1});
    int16_t second = AddFullPlayer({.club = 1});
    SetPlayerManager(second, 1);
    SetPlayerManager(first, 1);
    EXPECT_EQ(FindClubManager(1), first);
    EXPECT_EQ(FindClubManager(2), kNoClubManager);
    EXPECT_EQ(FindClubManager(250), kNoClubManager);
}

TEST_F(SquadListTest, TheClubsCaptain) {
    EXPECT_EQ(FindClubCaptain(1), -1);
    AddFullPlayer({.club = 1});
    int16_t other = AddFullPlayer({.club = 2});
    SetPlayerCaptain(other, 1);
    int16_t captain = AddFullPlayer({.club = 1});
    SetPlayerCaptain(captain, 1);
    SetPlayerCaptain(AddFullPlayer({.club = 1}), 1);
    EXPECT_EQ(FindClubCaptain(1), captain);
    EXPECT_EQ(FindClubCaptain(2), other);
}

TEST_F(SquadListTest, ASquadSizeOutsideTheClubsIsADataError) {
    EXPECT_DATA_ERROR(getsquadsize(250), "Invalid team access in getsquadsize '250'");
    EXPECT_DATA_ERROR(getsquadsize(-1), "Invalid team access in getsquadsize '-1'");
}

} // namespace
