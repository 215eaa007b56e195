#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/injuries.h"
#include "season/squadlist.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/messageboxes.h"
#include "support/news.h"

namespace {

constexpr int16_t kClub = 0;  // human manager 1's, so that its news is shown
constexpr int16_t kOther = 1; // a computer club
constexpr int32_t kResilience = 50;
constexpr int kInjured = 31, kIll = 32, kCaught = 33, kBackFromAbsence = 56, kBackFromInjury = 57,
              kBackFromIllness = 58, kInjuredInTraining = 148;

// Two clubs of the played nation, both with squads large enough for every kind of injury; players
// are of Resilience 50.
class InjuriesTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        AddClub(kClub);
        AddClub(kOther);
        SetClubControl(kClub, 1);
        ClubAvailablePlayers[kClub] = 16;
        ClubAvailablePlayers[kOther] = 16;
        SetFlatProfile(100, kResilience);
    }
    void TearDown() override {
        ScriptGameRandom({});
        SeasonTest::TearDown();
    }
    static int16_t Player(int16_t club = kClub) { return AddFullPlayer({.club = club, .age = 9}); }
    static void Script(const std::vector<int>& values) { ScriptGameRandom(values); }
    // The entries in use.
    static int UsedEntries() {
        int used = 0;
        for (int16_t slot = 0; slot < kInjurySlots; ++slot) used += GetPatientPlayer(slot) != kFreeSlot;
        return used;
    }
    static NewsSlots About(int16_t player, int16_t text0, int16_t type) {
        return {.club0 = static_cast<int16_t>(GetPlayerClub(player)),
                .person0 = player,
                .text0 = text0,
                .text1 = static_cast<int16_t>(type < 0 ? -1 : kInjuryNameText + type),
                .number0 = GetPlayerAge(player) + 16};
    }
    MessageBoxCapture boxes_;
};

TEST_F(InjuriesTest, ThePlayerGoesOnTheListWithTheNewsOfHisKind) {
    struct Case {
        const char* name;
        int16_t type;
        int16_t training;
        int news; // -1 none
    } cases[] = {
        {"absent without leave", 0, 0, -1},
        {"the flu", 1, 0, kIll},
        {"the mumps", 7, 1, kIll},
        {"a calf strain", 8, 0, kInjured},
        {"in training", 36, 1, kInjuredInTraining},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        const int16_t p = Player();
        InjurePlayer(p, 4, c.type, c.training);
        const int16_t slot = FindPatientSlot(p);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(GetPlayerInFlag(p), 1);
        EXPECT_EQ(GetPatientInjuryType(slot), c.type);
        EXPECT_EQ(GetPatientInjuryTime(slot), 4);
        if (c.news < 0) {
            EXPECT_TRUE(boxes_.Texts().empty());
        } else {
            ASSERT_EQ(boxes_.Texts().size(), 1u);
            EXPECT_TRUE(IsNews(boxes_.Texts()[0], static_cast<int16_t>(c.news), About(p, -1, c.type)))
                << boxes_.Texts()[0];
        }
    }
    // Entries are taken first-free from the start.
    EXPECT_EQ(FindPatientSlot(static_cast<int16_t>(FullPlayerCount - 1)), 4);
}

// An absence of 0 units would never be counted down: at least one is stored.
TEST_F(InjuriesTest, AnAbsenceLastsAtLeastOneUnit) {
    const int16_t p = Player();
    InjurePlayer(p, 0, 0, 0);
    EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(p)), 1);
    const int16_t q = Player();
    InjurePlayer(q, 300, 14, 0);
    EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(q)), 255);
}

// One entry a player: the longer absence stands, a shorter or equal one changes nothing and says nothing.
TEST_F(InjuriesTest, APlayerOnTheListKeepsOneEntryForTheLongerAbsence) {
    const int16_t p = Player();
    InjurePlayer(p, 5, 9, 0);
    boxes_.Clear();
    InjurePlayer(p, 3, 2, 0);
    InjurePlayer(p, 5, 25, 0);
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(UsedEntries(), 1);
    EXPECT_EQ(GetPatientInjuryType(0), 9);
    EXPECT_EQ(GetPatientInjuryTime(0), 5);
    InjurePlayer(p, 12, 25, 0);
    EXPECT_EQ(UsedEntries(), 1);
    EXPECT_EQ(GetPatientInjuryType(0), 25);
    EXPECT_EQ(GetPatientInjuryTime(0), 12);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kInjured, About(p, -1, 25)));
}

TEST_F(InjuriesTest, AFullListLeavesThePlayerFitAndSaysNothing) {
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) SetPatientPlayer(slot, 4000 + slot);
    const int16_t p = Player();
    InjurePlayer(p, 3, 8, 0);
    EXPECT_EQ(GetPlayerInFlag(p), 0);
    EXPECT_EQ(FindPatientSlot(p), -1);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(InjuriesTest, AKindBeyondTheTableIsADataError) {
    const int16_t p = Player();
    EXPECT_DATA_ERROR(InjurePlayer(p, 3, 37, 0), "InjurePlayer(): bad injury type '37' for player '0'");
    EXPECT_DATA_ERROR(InjurePlayer(p, 3, -1, 0), "InjurePlayer(): bad injury type '-1' for player '0'");
}

// Draws of a match injury: the kind (value % 29 + 8), the length within its kind, the news, and for an
// absence of 20 units or more the recurring roll against Resilience.
TEST_F(InjuriesTest, OnlyAMatchInjuryOf20UnitsOrMoreCanRecur) {
    struct Case {
        int lengthDraw; // shin splints (29): 7 + draw % 14 units
        int recurringDraw;
        int units;
        bool recurs;
    } cases[] = {{12, 99, 19, false}, {13, 99, 20, true}, {13, 50, 20, false}, {13, 51, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const int16_t p = Player();
        Script({29 - 8, c.lengthDraw, 0, c.recurringDraw});
        InjurePlayerInMatch(p);
        EXPECT_EQ(GetPatientInjuryType(FindPatientSlot(p)), 29);
        EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(p)), c.units);
        EXPECT_EQ(GetPlayerRecuringInjury(p), c.recurs ? 1 : 0);
        // Below 20 units no recurring roll is drawn.
        EXPECT_EQ(ScriptedDrawsLeft(), c.units < 20 ? 1 : 0);
        ScriptGameRandom({});
    }
}

// The draws of a training injury: the Resilience roll, the kind, the length, the rarity roll.
TEST_F(InjuriesTest, ATrainingInjuryOfRarity50AlwaysPassesItsRarityForARecurringInjury) {
    const int16_t prone = Player();
    const int16_t sound = Player();
    SetPlayerRecuringInjury(prone, 1);
    // A calf strain (8, Rarity 50): 50 / 10 / 4 = 1 for the prone player, 50 / 4 = 12 for the other.
    for (int16_t p : {prone, sound}) {
        Script({0, 0, 0, 5, 0});
        InjurePlayerInTraining(p);
    }
    EXPECT_EQ(GetPlayerInFlag(prone), 1);
    EXPECT_EQ(GetPlayerInFlag(sound), 0);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kInjuredInTraining, About(prone, -1, 8)));
    // A roll of Resilience that is not 0 ends it before the kind is drawn.
    Script({1, 0, 0});
    InjurePlayerInTraining(sound);
    EXPECT_EQ(ScriptedDrawsLeft(), 2);
}

// A club of 15 registered players: no training injuries, illnesses or contagion; match injuries still.
TEST_F(InjuriesTest, AClubOf15PlayersOnlyHasMatchInjuries) {
    ClubAvailablePlayers[kClub] = 15;
    const int16_t ill = Player();
    const int16_t mate = Player();
    SetPlayerRecuringInjury(mate, 1);
    Script(std::vector<int>(20, 0));
    InjurePlayerInTraining(mate);
    DailyFatigueAndIllness();
    SpreadIllness(ill, 1);
    EXPECT_EQ(UsedEntries(), 0);
    Script({0, 0, 0});
    InjurePlayerInMatch(mate);
    EXPECT_EQ(GetPlayerInFlag(mate), 1);
}

// Draws per team-mate: the Resilience roll, the length (B7 / 2 + draw % B7), the rarity roll.
TEST_F(InjuriesTest, OnlyTheFluAndAColdSpreadAndNeverToTheUnavailable) {
    const int16_t ill = Player();
    const int16_t mate = Player();
    const int16_t onDuty = Player();
    const int16_t reserve = Player();
    const int16_t manager = Player();
    const int16_t injured = Player();
    const int16_t elsewhere = Player(kOther);
    SetPlayerIntDuty(onDuty, 1);
    SetPlayerWage(reserve, 0);
    SetPlayerManager(manager, 1);
    InjurePlayer(injured, 2, 9, 0);
    boxes_.Clear();
    for (int16_t type = 0; type < kInjuryTypes; ++type) {
        if (type == 1 || type == 2) continue;
        Script({0, 0, 0});
        SpreadIllness(ill, type);
        EXPECT_EQ(ScriptedDrawsLeft(), 3) << type;
    }
    Script(std::vector<int>(10, 0));
    SpreadIllness(ill, 2);
    EXPECT_EQ(GetPlayerInFlag(mate), 1);
    EXPECT_EQ(GetPatientInjuryType(FindPatientSlot(mate)), 2);
    EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(mate)), 3);
    for (int16_t p : {ill, onDuty, reserve, manager, elsewhere}) EXPECT_EQ(FindPatientSlot(p), -1) << p;
    EXPECT_EQ(GetPatientInjuryType(FindPatientSlot(injured)), 9);
    // The catching, then the calling in sick.
    ASSERT_EQ(boxes_.Texts().size(), 2u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kCaught,
                       {.club0 = kClub,
                        .person0 = mate,
                        .person1 = ill,
                        .text1 = kInjuryNameText + 2,
                        .number0 = GetPlayerAge(mate) + 16}));
    EXPECT_TRUE(IsNews(boxes_.Texts()[1], kIll, About(mate, -1, 2)));
}

TEST_F(InjuriesTest, TheDailyFatigueFallsAndTheUnavailableNeverFallIll) {
    const int16_t tired = Player();
    const int16_t rested = Player();
    const int16_t free = Player(255);
    const int16_t reserve = Player();
    const int16_t manager = Player();
    const int16_t injured = Player();
    // A Position of 13 with no manager flag (as a raw record may hold) is a manager's too.
    const int16_t rawManager = Player();
    Write(PlayerPermRecords[static_cast<size_t>(rawManager)], kPermPosition, 13);
    SetPlayerFatigue(tired, 10);
    SetPlayerFatigue(rested, 3);
    SetPlayerWage(reserve, 0);
    SetPlayerManager(manager, 1);
    InjurePlayer(injured, 2, 9, 0);
    // tired: fatigue, physio, a Resilience roll that spares him; rested: the same; then one draw each.
    Script({5, 0, 1, 5, 0, 1, 0, 0, 0, 0, 0});
    DailyFatigueAndIllness();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPlayerFatigue(tired), 5);
    EXPECT_EQ(GetPlayerFatigue(rested), 0);
    EXPECT_EQ(UsedEntries(), 1);
    for (int16_t p : {free, reserve, manager, rawManager}) EXPECT_EQ(GetPlayerInFlag(p), 0);
}

// An illness: fatigue, physio, Resilience 0, the kind (value % 7 + 1), the length, the rarity roll
// (2 x Rarity / 4) and the news; a physio of level 10 under contract spares those his roll of 0 .. 9 beats.
TEST_F(InjuriesTest, AnIllnessPassesThePhysioTheResilienceAndTheRarity) {
    const int16_t p = Player();
    Script({0, 0, 0, 1, 0, 0, 0});
    DailyFatigueAndIllness();
    EXPECT_EQ(GetPatientInjuryType(FindPatientSlot(p)), 2);
    EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(p)), 1);
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kIll, About(p, -1, 2)));

    // p is ill now, so only his fatigue is drawn. Without a contract q's physio does not count, and a
    // rarity roll of 1 (of 25) spares him.
    const int16_t q = Player(kOther);
    SetClubPhysio(kOther, 10);
    SetClubPhysioContract(kOther, 0);
    Script({0, 0, 9, 0, 1, 0, 1});
    DailyFatigueAndIllness();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPlayerInFlag(q), 0);
    SetClubPhysioContract(kOther, 3);
    Script({0, 0, 9, 0, 0});
    DailyFatigueAndIllness();
    EXPECT_EQ(ScriptedDrawsLeft(), 2);
    EXPECT_EQ(GetPlayerInFlag(q), 0);
}

// Per entry: [faith], physio, the unit roll (1 counts a unit off), else the fitness roll; the news.
TEST_F(InjuriesTest, AnEntryOfOneUnitHealsTheSameDayWithNewsBelowClub250) {
    const int16_t injured = Player();
    const int16_t ill = Player();
    const int16_t absent = Player();
    const int16_t abroad = Player(252);
    for (auto [p, type] : {std::pair{injured, 8}, {ill, 3}, {absent, 0}, {abroad, 9}})
        InjurePlayer(p, 1, static_cast<int16_t>(type), 0);
    boxes_.Clear();
    Script({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    HealInjuries();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(UsedEntries(), 0);
    for (int16_t p : {injured, ill, absent, abroad}) EXPECT_EQ(GetPlayerInFlag(p), 0) << p;
    ASSERT_EQ(boxes_.Texts().size(), 3u);
    // Text 300 + position type: "midfielder".
    EXPECT_TRUE(IsNews(boxes_.Texts()[0], kBackFromInjury, About(injured, 302, 8)));
    EXPECT_TRUE(IsNews(boxes_.Texts()[1], kBackFromIllness, About(ill, 302, 3)));
    EXPECT_TRUE(IsNews(boxes_.Texts()[2], kBackFromAbsence, About(absent, 302, -1)));
}

TEST_F(InjuriesTest, TheHealingCountsDownItsOwnWayAndLeavesAnEntryAtZero) {
    const int16_t p = Player();
    const int16_t q = Player();
    SetPlayerFitness(p, 40);
    InjurePlayer(p, 3, 9, 0);
    // An entry at 0 units is never counted down or freed; a free entry with time left is cleared.
    SetPatientPlayer(5, q);
    SetPatientInjuryType(5, 9);
    SetPlayerInjFlag(q, 1);
    SetPatientInjuryTime(6, 4);
    SetPatientInjuryType(6, 12);
    // No unit off (draw 2 of 7), the fitness roll below 30 takes a point.
    Script({0, 2, 29});
    HealInjuries();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPatientInjuryTime(0), 3);
    EXPECT_EQ(GetPlayerFitness(p), 39);
    EXPECT_EQ(GetPatientPlayer(5), q);
    EXPECT_EQ(GetPlayerInFlag(q), 1);
    EXPECT_EQ(GetPatientPlayer(6), kFreeSlot);
    EXPECT_EQ(GetPatientInjuryTime(6), 0);
    EXPECT_EQ(GetPatientInjuryType(6), 0);

    // A Faith man under contract and a physio take a day each off the unit: 7 - 2 = 5, so 6 % 5 == 1.
    SetClubFaithContract(kClub, 2);
    SetClubPhysio(kClub, 10);
    SetClubPhysioContract(kClub, 2);
    Script({0, 0, 6});
    HealInjuries();
    EXPECT_EQ(GetPatientInjuryTime(0), 2);
}

// A contagious illness passes on when its unit is counted off.
TEST_F(InjuriesTest, TheFluSpreadsAsItsUnitIsCountedOff) {
    const int16_t ill = Player();
    const int16_t mate = Player();
    InjurePlayer(ill, 2, 1, 0);
    // The ill: physio, unit off; the mate: Resilience, length, rarity, two news; then his new entry:
    // physio, no unit off, no fitness loss.
    Script({0, 1, 0, 0, 0, 0, 0, 0, 0, 99});
    HealInjuries();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(GetPatientInjuryTime(0), 1);
    EXPECT_EQ(GetPatientInjuryType(FindPatientSlot(mate)), 1);
    EXPECT_EQ(GetPatientInjuryTime(FindPatientSlot(mate)), 3);
}

} // namespace
