// Clean database state and builders of players and clubs, made through the game's own accessors.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// Every record table and the values the records read (player counts, club map, calendar, money pool,
// fixtures, standings, the stat tables, surnames, news slots and filters) as before a new game: no players,
// no clubs, free slots everywhere, the first day of the first season (Saturday 11 July 1998) in nation 0.
void ResetDatabaseState();

struct PlayerShape {
    int16_t club = 0;
    int32_t position = 5;
    int32_t age = 10; // years minus 16
    int32_t wage = 100;
    int32_t nationality = 0;
    int32_t morale = 40;
    int32_t fitness = 60;
    int32_t contract = 24;
    int32_t reputation = 20;
    int32_t physicalStats = 100;
    int32_t abilityStats = 100;
    int32_t abilityCurve = 100;
    int32_t surname = 1;
    int32_t initial = 1;
    int32_t shirt = 0;
};

// Appends a full player and returns his number; full players must all be made before extra ones.
int16_t AddFullPlayer(const PlayerShape& want = {});
// Appends an extra player and returns his number.
int16_t AddExtraPlayer(const PlayerShape& want = {});

struct ClubShape {
    int32_t nation = 0;
    int32_t division = 0;
    int32_t rep = 30;
    int32_t balance = 1000000;
};

// Gives the club number the next free ClubRecord slot and fills it.
void AddClub(int16_t club, const ClubShape& want = {});
// Gives the club number the next free SmallClubRecord slot and fills it.
void AddSmallClub(int16_t club, const ClubShape& want = {});

// Players of the ability and physical profile row have every such stat equal to the value, as long as
// the stat curves are flat (as after the reset).
void SetFlatProfile(int32_t row, uint8_t value);
// Gives the player a personality row of his own holding the seven stats, Aggression to Outlook.
void GivePersonality(int16_t player, int32_t row, const std::array<uint8_t, 7>& stats);
// The same with only Greed, Loyalty and Spirit set and the other four 0.
void GiveTemper(int16_t player, int32_t row, uint8_t greed, uint8_t loyalty, uint8_t spirit);

// A test that starts from a clean database.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ResetDatabaseState(); }
    void TearDown() override { ResetDatabaseState(); }
};
