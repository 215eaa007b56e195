#include "season/squadturnover.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/reserves.h"
#include "season/squadlist.h"
#include "season/valuation.h"
#include "support/database.h"

namespace {

constexpr int16_t kFree = 255;

class SquadTurnoverTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int p = 0; p < 5; ++p) SetPlayerManager(AddFullPlayer({.club = kFree, .age = 14}), 1);
        AddClub(0);
        AddClub(1);
        for (int16_t slot = 0; slot < kReserveSlots; ++slot) SetReservePlayer(slot, kNoReserve);
    }
    void TearDown() override {
        ScriptGameRandom({});
        DatabaseTest::TearDown();
    }
    // Enough managers that every retiring player retires rather than manages.
    static void ManyManagers() {
        for (int k = 0; k < 140; ++k) SetPlayerManager(AddFullPlayer({.club = kFree, .age = 20}), 1);
    }
};

struct Fate {
    const char* name;
    int32_t age; // the age field before the birthday
    int32_t contract;
    int roll; // of the chance to retire, where it is drawn; -1 none drawn
    enum { Stays, Released, Retires } fate;
};

// Out of contract and of no value (the flat stats of the reset are worth nothing) or too old: who stays,
// who is released and who retires.
TEST_F(SquadTurnoverTest, WhoStaysWhoIsReleasedAndWhoRetires) {
    ManyManagers();
    // A full pool takes no released player in.
    for (int k = 0; k < kReserveSlots; ++k) AddFullPlayer({.club = kReservePoolClub, .wage = 0});
    const std::vector<Fate> cases = {
        {"40 under contract", 23, 12, -1, Fate::Stays},
        {"41 under contract", 24, 12, -1, Fate::Retires},
        {"17 out of contract", 0, 0, 0, Fate::Stays},
        {"18 out of contract", 1, 0, 50, Fate::Released},
        {"20 out of contract, the roll 29", 3, 0, 29, Fate::Released},
        {"21 out of contract, the roll 29", 4, 0, 29, Fate::Retires},
        {"21 out of contract, the roll 30", 4, 0, 30, Fate::Released},
        {"29 out of contract, the roll 0", 12, 0, 0, Fate::Retires},
        {"30 out of contract", 13, 0, -1, Fate::Retires},
    };
    for (const Fate& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t p = AddFullPlayer({.club = 1, .age = c.age, .contract = c.contract, .surname = 77});
        SetPlayerFileId(p, 0xFFFF);
        ASSERT_EQ(GetPlayerRawValue(p), 0);
        std::vector<int> script;
        if (c.roll >= 0) script.push_back(c.roll);
        ScriptGameRandom(script);
        EndOfSeasonSquads();
        ScriptGameRandom({});
        switch (c.fate) {
            case Fate::Stays:
                EXPECT_EQ(GetPlayerClub(p), 1);
                EXPECT_EQ(GetPlayerAge(p), c.age + 1);
                EXPECT_EQ(GetPlayerWage(p), 100);
                break;
            case Fate::Released:
                EXPECT_EQ(GetPlayerClub(p), kFree);
                EXPECT_EQ(GetPlayerWage(p), 1);
                EXPECT_EQ(GetPlayerTxList(p), 1);
                break;
            case Fate::Retires:
                EXPECT_EQ(GetPlayerAge(p), 0);
                EXPECT_EQ(GetPlayerSurname(p), 77);
                EXPECT_EQ(GetPlayerClub(p), kReservePoolClub);
                break;
        }
        // Out of the way of the next case.
        SetPlayerClub(p, 0);
        SetPlayerManager(p, 1);
    }
}

// A retiring player becomes a manager without a club by his Intelligence while there are fewer than 114
// managers, by his reputation and experience from 114 to 133, and never from 134.
TEST_F(SquadTurnoverTest, APlayerPastHisDaysManagesWhileManagersAreFew) {
    const struct {
        int managers;
        uint8_t intelligence;
        int32_t reputation, experience;
        bool manages;
    } cases[] = {{100, 81, 0, 0, true},
                 {100, 80, 60, 60, false},
                 {114, 81, 40, 40, false},
                 {114, 0, 41, 40, true},
                 {134, 99, 60, 60, false}};
    for (auto c : cases) {
        ResetDatabaseState();
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = kFree});
        AddClub(0);
        for (int16_t slot = 0; slot < kReserveSlots; ++slot) SetReservePlayer(slot, kNoReserve);
        // The players are counted before the birthdays: record 4 is no manager.
        for (int k = 0; k < c.managers; ++k) SetPlayerManager(AddFullPlayer({.club = kFree, .age = 20}), 1);
        const int16_t p = AddFullPlayer({.club = 0, .age = 14, .contract = 0, .reputation = c.reputation});
        SetPlayerExp(p, c.experience);
        SetPlayerFileId(p, 0xFFFF);
        GivePersonality(p, 3, {0, 0, 0, 0, c.intelligence, 0, 0});
        EndOfSeasonSquads();
        EXPECT_EQ(GetPlayerManager(p), c.manages ? 1 : 0) << c.managers << " " << int(c.intelligence);
        EXPECT_EQ(GetPlayerClub(p), c.manages ? kFree : kReservePoolClub) << c.managers;
    }
}

// A player-manager past his playing days hangs up his boots and manages on at his club as a manager who
// no longer plays, so the weekly reviews reach him; the next turn treats him as a manager.
TEST_F(SquadTurnoverTest, APlayerManagerWhoHangsUpHisBootsManagesOnWithoutPlaying) {
    ManyManagers();
    const int16_t p = AddFullPlayer({.club = 1, .age = 14, .contract = 0});
    SetPlayerTarrowby(p, 1);
    SetPlayerFileId(p, 0xFFFF);
    EndOfSeasonSquads();
    EXPECT_EQ(GetPlayerManager(p), 1);
    EXPECT_EQ(GetPlayerTarrowby(p), 0);
    EXPECT_EQ(GetPlayerClub(p), 1);
    EXPECT_EQ(FindClubManager(1), p);
    EndOfSeasonSquads();
    EXPECT_EQ(GetPlayerApps(p), 16 + 1 % 32) << "a manager's countdown, not a player's appearances";
    EXPECT_EQ(GetPlayerClub(p), 1);
}

TEST_F(SquadTurnoverTest, ManagersRetireAfter62AndTheSpecialRecordsStay) {
    const int16_t keeps = AddFullPlayer({.club = 0, .age = 45});
    const int16_t retires = AddFullPlayer({.club = 1, .age = 46});
    for (int16_t m : {keeps, retires}) SetPlayerManager(m, 1);
    SetPlayerRep(4, 30);
    SetPlayerApps(4, 9);
    SetPlayerTarrowby(2, 1);
    EndOfSeasonSquads();
    EXPECT_EQ(GetPlayerAge(keeps), 46);
    EXPECT_EQ(GetPlayerManager(keeps), 1);
    EXPECT_EQ(GetPlayerApps(keeps), 16);
    EXPECT_EQ(GetPlayerAge(retires), 0);
    EXPECT_EQ(GetPlayerManager(retires), 0);
    EXPECT_EQ(GetPlayerAge(4), 14);
    EXPECT_EQ(GetPlayerApps(4), 9);
    EXPECT_EQ(GetPlayerReputation(4), 0);
    EXPECT_EQ(GetPlayerAge(2), 15) << "a playing manager's own record ages";
    for (int16_t p = 0; p < 5; ++p) {
        EXPECT_EQ(GetPlayerClub(p), kFree) << p;
        EXPECT_EQ(GetPlayerManager(p), 1) << p;
    }
    EXPECT_EQ(GetPlayerAge(0), 14);
}

// Loans end with the player at home without the borrower's shirt, reserves go home, bids are cancelled,
// and the pool is refilled with free players under 24 (never a manager).
TEST_F(SquadTurnoverTest, LoansReservesAndBidsEndAndThePoolIsRefilled) {
    const int16_t loaned = AddFullPlayer({.club = 1, .age = 3, .shirt = 7});
    SetPlayerLoanFlag(loaned, 1);
    SetLoanPlayer(5, loaned);
    SetLoanClub(5, 0);
    SetLoanWeeks(5, 4);
    const int16_t reserve = AddFullPlayer({.club = 1, .age = 3, .wage = 0});
    SetReservePlayer(0, reserve);
    SetReserveInUse(0, 1);
    SetReserveClub(0, 1);
    SetBidInfoPlayer(9, loaned);
    SetBidInfoDays(9, 2);
    const int16_t young = AddFullPlayer({.club = kFree, .age = 6, .contract = 0});
    const int16_t old = AddFullPlayer({.club = kFree, .age = 7, .contract = 0});
    const int16_t manager = AddFullPlayer({.club = kFree, .age = 3});
    SetPlayerManager(manager, 1);
    ScriptGameRandom(std::vector<int>{99, 99});
    EndOfSeasonSquads();
    ScriptGameRandom({});

    EXPECT_EQ(GetPlayerClub(loaned), 0);
    EXPECT_EQ(GetPlayerOnLoan(loaned), 0);
    EXPECT_EQ(GetPlayerShirt(loaned), 0);
    EXPECT_EQ(GetLoanPlayer(5), kFreeSlot);
    EXPECT_EQ(GetPlayerClub(reserve), kReservePoolClub);
    EXPECT_EQ(GetBidInfoPlayer(9), kFreeSlot);
    EXPECT_EQ(GetPlayerClub(young), kReservePoolClub) << "23 after the birthday";
    EXPECT_EQ(GetPlayerWage(young), 0);
    EXPECT_EQ(GetPlayerClub(old), kFree) << "24 after the birthday";
    EXPECT_EQ(GetPlayerClub(manager), kFree);
    for (int16_t p = 0; p < 5; ++p) EXPECT_EQ(GetPlayerClub(p), kFree);
}

} // namespace
