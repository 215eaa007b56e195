#include "season/reserves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/debug.h"
#include "season/squadlist.h"
#include "support/database.h"

namespace {

constexpr int16_t kFree = 255;

class ReservesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) SetPlayerManager(AddFullPlayer({.club = kFree}), 1);
        for (int16_t club = 0; club < 3; ++club) AddClub(club);
    }
    static int16_t Pool(int32_t position = 5, int32_t club = kReservePoolClub) {
        return AddFullPlayer({.club = static_cast<int16_t>(club), .position = position, .wage = 0});
    }
    // Entry slot lists the player as taken last by owner (255 none), in use or not.
    static void Entry(int16_t slot, int16_t player, int32_t owner, int32_t inUse = 0, int32_t picked = 0) {
        SetReservePlayer(slot, player);
        SetReserveClub(slot, owner);
        SetReserveInUse(slot, inUse);
        SetReservePicked(slot, picked);
    }
    static void EmptyTable() {
        for (int16_t slot = 0; slot < kReserveSlots; ++slot) Entry(slot, -1, 255);
    }
};

TEST_F(ReservesTest, TheRebuildListsThePoolThenFreePlayersButNeverTheSpecialRecordsOrManagers) {
    const int16_t pooled = Pool();
    const int16_t freeManager = AddFullPlayer({.club = kFree});
    SetPlayerManager(freeManager, 1);
    const int16_t freePlayer = AddFullPlayer({.club = kFree, .wage = 7});
    SetPlayerTarrowby(freePlayer, 1);
    const int16_t atClub = AddFullPlayer({.club = 1});
    const int16_t secondPooled = Pool(0);
    RebuildReservePool();

    EXPECT_EQ(GetReservePlayer(0), pooled);
    EXPECT_EQ(GetReservePlayer(1), secondPooled);
    EXPECT_EQ(GetReservePlayer(2), freePlayer);
    for (int16_t slot = 3; slot < kReserveSlots; ++slot)
        EXPECT_EQ(GetReservePlayer(slot), kNoReserve) << slot;
    for (int16_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(GetReserveClub(slot), 255);
        EXPECT_EQ(GetReserveInUse(slot), 0);
    }
    EXPECT_EQ(GetPlayerClub(freePlayer), kReservePoolClub);
    EXPECT_EQ(GetPlayerWage(freePlayer), 0);
    EXPECT_EQ(GetPlayerTarrowby(freePlayer), 0);
    for (int16_t p = 0; p < 5; ++p) {
        EXPECT_EQ(GetPlayerClub(p), kFree);
        EXPECT_EQ(GetPlayerManager(p), 1);
    }
    EXPECT_EQ(GetPlayerClub(freeManager), kFree);
    EXPECT_EQ(GetPlayerManager(freeManager), 1);
    EXPECT_EQ(GetPlayerClub(atClub), 1);
    EXPECT_EQ(FindReserveSlot(atClub), -1) << "an unlisted player with a wage is no reserve";
    EXPECT_EQ(CountReservePool(), 3);
}

// 160 in the pool: 150 are listed, a small computer club takes the next until it has 17, the rest are
// free players on the transfer list.
TEST_F(ReservesTest, APoolOf160ListsOneHundredAndFiftyAndPlacesTheRest) {
    for (int k = 0; k < 12; ++k) AddFullPlayer({.club = 0});
    for (int k = 0; k < 20; ++k) AddFullPlayer({.club = 1});
    SetClubControl(2, 1); // a human manager's club is never given one
    std::vector<int16_t> pool;
    for (int k = 0; k < 160; ++k) pool.push_back(Pool());
    for (int16_t club = 0; club < 3; ++club) BuildSquadList(club);
    RebuildReservePool();

    for (int16_t slot = 0; slot < kReserveSlots; ++slot) EXPECT_EQ(GetReservePlayer(slot), pool[slot]);
    for (size_t k = 150; k < 155; ++k) {
        EXPECT_EQ(GetPlayerClub(pool[k]), 0) << k;
        EXPECT_GT(GetPlayerWage(pool[k]), 0) << k;
        EXPECT_EQ(GetPlayerContract(pool[k]), 12) << k;
        EXPECT_EQ(GetPlayerMorale(pool[k]), 60) << k;
    }
    for (size_t k = 155; k < 160; ++k) {
        EXPECT_EQ(GetPlayerClub(pool[k]), kFree) << k;
        EXPECT_EQ(GetPlayerWage(pool[k]), 1) << k;
        EXPECT_EQ(GetPlayerTxList(pool[k]), 1) << k;
    }
    EXPECT_EQ(getsquadsize(0), 17);
}

struct Search {
    const char* name;
    std::vector<std::vector<int32_t>> entries; // position, owner, in use, picked, ability row
    int16_t club;
    int16_t kind;
    int32_t youthCoach;
    int16_t wantedEntry; // -1: none left
};

// The six searches in their order: the club's own, an unattached one of the kind (the first Q + 1 only,
// one with any ability), another club's released one, then the same of any kind; today's picks and
// entries in use elsewhere are passed over.
TEST_F(ReservesTest, TheSearchesInTheirOrder) {
    const std::vector<Search> cases = {
        {"own reserve before an earlier free one", {{0, 255, 0, 0, 1}, {0, 1, 0, 0, 1}}, 1, 0, 0, 1},
        {"free before another club's released one", {{5, 0, 0, 0, 1}, {5, 255, 0, 0, 1}}, 1, 5, 0, 1},
        {"another club's released one last of the kind", {{5, 0, 0, 0, 1}, {0, 255, 0, 0, 1}}, 1, 5, 0, 0},
        {"in use elsewhere is never taken", {{5, 0, 1, 0, 1}}, 1, 5, 0, -1},
        {"picked today is never taken", {{5, 255, 0, 1, 1}}, 1, 5, 0, -1},
        {"any kind when none of the kind", {{5, 255, 0, 0, 1}}, 1, 0, 0, 0},
        {"own of another kind before a free one", {{5, 255, 0, 0, 1}, {5, 1, 0, 0, 1}}, 1, 0, 0, 1},
        {"no youth coach: only the first free one is looked at",
         {{5, 255, 0, 0, 0}, {5, 255, 0, 0, 1}},
         1,
         5,
         0,
         0},
        {"a youth coach looks further", {{5, 255, 0, 0, 0}, {5, 255, 0, 0, 1}}, 1, 5, 1, 1},
        {"an empty table", {}, 1, 5, 0, -1},
    };
    for (const Search& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        std::vector<int16_t> players;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            const auto& e = c.entries[i];
            const int16_t p = Pool(e[0]);
            SetPlayerAbilityStats(p, e[4]);
            SetPlayerAbilityCurve(p, 0);
            if (e[2]) SetPlayerClub(p, e[1]);
            Entry(static_cast<int16_t>(i), p, e[1], e[2], e[3]);
            players.push_back(p);
        }
        SetClubCoachYouth(c.club, c.youthCoach);
        const int16_t taken = TakeReservePlayer(c.club, c.kind);
        if (c.wantedEntry < 0) {
            EXPECT_EQ(taken, -1);
            continue;
        }
        const auto slot = static_cast<int16_t>(c.wantedEntry);
        ASSERT_EQ(taken, players[static_cast<size_t>(slot)]);
        EXPECT_EQ(GetPlayerClub(taken), c.club);
        EXPECT_EQ(GetPlayerWage(taken), 0);
        EXPECT_EQ(GetReserveClub(slot), c.club);
        EXPECT_EQ(GetReserveInUse(slot), 1);
        EXPECT_EQ(FindReserveSlot(taken), slot);
    }
}

// A reserve hurt or banned while lent out is passed over until he is fit and free again.
TEST_F(ReservesTest, AnInjuredOrBannedReserveIsPassedOver) {
    EmptyTable();
    const int16_t injured = Pool(), banned = Pool(), fit = Pool();
    SetPlayerInjFlag(injured, 1);
    SetPlayerSuspension(banned, 2);
    for (int16_t slot = 0; slot < 3; ++slot) Entry(slot, static_cast<int16_t>(injured + slot), 1);
    EXPECT_EQ(TakeReservePlayer(1, 5), fit);
    SetReservePicked(2, 1);
    EXPECT_EQ(TakeReservePlayer(1, 5), -1);
    SetPlayerInjFlag(injured, 0);
    EXPECT_EQ(TakeReservePlayer(1, 5), injured);
}

// Running out leaves the shirt empty and tells the log, with the clubs' sizes and cash, and the squad
// list that the selection walks stays as it was.
TEST_F(ReservesTest, RunningOutGivesNobodyAndKeepsTheSquadList) {
    EmptyTable();
    for (int k = 0; k < 3; ++k) AddFullPlayer({.club = 2});
    BuildSquadList(2);
    const auto list = SquadList;
    DebugLevel = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(TakeReservePlayer(2, 5), -1);
    const std::string log = testing::internal::GetCapturedStdout();
    DebugLevel = 0;
    EXPECT_NE(log.find("Ran out of reserves dumkof 2'"), std::string::npos) << log;
    EXPECT_NE(log.find("Club '0' Size '0'"), std::string::npos) << log;
    EXPECT_EQ(SquadList, list);
    EXPECT_EQ(SquadCount, 3);
    EXPECT_EQ(FindReserveSlot(list[0]), -1);
}

TEST_F(ReservesTest, AClubsUnpickedReservesWithoutAShirtGoBackToThePool) {
    EmptyTable();
    const int16_t unpicked = Pool(), picked = Pool(), shirted = Pool(), elsewhere = Pool();
    for (int16_t p : {unpicked, picked, shirted}) SetPlayerClub(p, 1);
    SetPlayerClub(elsewhere, 2);
    SetPlayerShirt(shirted, 4);
    Entry(0, unpicked, 1, 1, 0);
    Entry(1, picked, 1, 1, 1);
    Entry(2, shirted, 1, 1, 0);
    Entry(3, elsewhere, 2, 1, 0);
    ReleaseUnpickedReserves(1);
    EXPECT_EQ(GetPlayerClub(unpicked), kReservePoolClub);
    EXPECT_EQ(GetReserveInUse(0), 0);
    EXPECT_EQ(GetReserveClub(0), 1) << "the club gets him again first";
    for (int16_t slot = 1; slot < 4; ++slot) EXPECT_EQ(GetReserveInUse(slot), 1) << slot;
    EXPECT_EQ(GetPlayerClub(elsewhere), 2);
    ClearReservePicks();
    EXPECT_EQ(GetReservePicked(1), 0);

    // A new selection takes back the shirts of the club's reserves in use, and only theirs.
    SetPlayerShirt(elsewhere, 3);
    ClearClubReserveShirts(1);
    EXPECT_EQ(GetPlayerShirt(shirted), 0);
    EXPECT_EQ(GetPlayerShirt(elsewhere), 3);
}

} // namespace
