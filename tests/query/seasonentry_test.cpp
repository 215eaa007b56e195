/*
 * Exercises clearing the transfer log, finding a human club's fixture of today and playing days
 * across a season's end. The tests write globals such as TransferLog and SeasonCalendar directly,
 * call the TBX_ function and read the outcome back from globals. The calendar must therefore be
 * set before the call that depends on it.
 */
#include "query/seasonentry.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "season/fixtures.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/training.h"
#include "season/transferlog.h"
#include "support/database.h"
#include "support/world.h"

namespace {

class SeasonEntryTest : public SeasonTest {};

TEST_F(SeasonEntryTest, TheTransferLogIsClearedToAllOnes) {
    // One byte is changed first, so a clear that did nothing could not pass on a log already full
    // of 0xFF.
    TransferLog[17][3] = 0;
    TBX_ClearTransferLog();
    for (const TransferLogRecord& record : TransferLog)
        for (uint8_t byte : record) ASSERT_EQ(byte, 0xFF);
}

TEST_F(SeasonEntryTest, TheHumanClubsFixtureOfTodaySetsTheCompetitionAndDivision) {
    BuildWorld({.nation = 1});
    SetClubControl(13, 1);
    InsertFixture(0, kCompSpecial, 13, 2, 0);
    // Club 13 appears in both fixtures, and the league one must win although the special one was
    // inserted first.
    InsertFixture(0, kCompLeague, 12, 13, 0);
    TBX_FindHumanFixtureToday();
    EXPECT_EQ(HumanFixtureCompetition, kCompLeague);
    EXPECT_EQ(HumanFixtureDivision, 1);
    // Neither fixture falls on day 1, so -1 must replace the values left by the first call.
    SeasonCalendar.DayNo = 1;
    TBX_FindHumanFixtureToday();
    EXPECT_EQ(HumanFixtureCompetition, -1);
    EXPECT_EQ(HumanFixtureDivision, -1);
}

TEST_F(SeasonEntryTest, TheTrainingTableIsRebuiltOnceAcrossTheEndOfASeason) {
    World world = BuildWorld({.nation = 1});
    const int16_t club = world.divisions[0][4];
    SetClubControl(club, 1);
    ClearFixturesAndStandings();
    BuildSeasonFixtures();
    SortLeagueTables();
    // A season ending in 1999: days 0 .. 364.
    SeasonCalendar.DayNo = 362;
    SeasonCalendar.Year = 1999;
    SeasonCalendar.Month = 6;
    SeasonCalendar.DayOfMonth = 5;
    std::vector<int16_t> rebuiltOnSeason;
    for (int day = 0; day < 6; ++day) {
        // A marker is planted before each day; if it is gone afterwards, the day rebuilt the
        // table. The season is read before TBX_DoDay because that call may move to the next one.
        SquadTrainingTable[0].player = 0xABCD;
        const int16_t season = SeasonCalendar.SeasonNumber;
        TBX_DoDay();
        if (SquadTrainingTable[0].player != 0xABCD) rebuiltOnSeason.push_back(season);
    }
    // The braces make a vector of one element, 0: a single rebuild, on a day that began in season
    // 0.
    EXPECT_EQ(rebuiltOnSeason, std::vector<int16_t>{0});
    EXPECT_EQ(SeasonCalendar.SeasonNumber, 1);
    EXPECT_EQ(SquadTrainingTable[0].player, 0xABCD);
    SquadTrainingTable[0].player = 0;
    BuildSquadTrainingTable(club);
    for (const SquadTrainingEntry& entry : SquadTrainingTable) {
        if (entry.player == 0xFFFF) continue;
        EXPECT_EQ(GetPlayerClub(static_cast<int16_t>(entry.player)), club);
        EXPECT_EQ(entry.training, GetPlayerTraining(static_cast<int16_t>(entry.player)));
    }
    EXPECT_NE(SquadTrainingTable[19].player, 0xFFFF) << "a squad of 20";
}

} // namespace
