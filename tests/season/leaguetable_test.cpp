#include "season/leaguetable.h"

#include <gtest/gtest.h>

#include "database/club.h"
#include "season/calendar.h"
#include "support/database.h"

namespace {

class LeagueRankTest : public DatabaseTest {};

TEST_F(LeagueRankTest, RanksRunOnFromOneDivisionToTheNext) {
    // Division 0: clubs 19 down to 0; division 1: clubs 20 and 21; club 22 outside; club 23 abroad.
    for (int16_t club = 0; club < 20; ++club) {
        AddClub(club);
        TableOrder[0][static_cast<size_t>(19 - club)] = static_cast<uint8_t>(club);
    }
    AddClub(20, {.division = 1});
    AddClub(21, {.division = 1});
    TableOrder[1][0] = 21;
    TableOrder[1][1] = 20;
    AddSmallClub(22, {.division = 5});
    AddSmallClub(23, {.nation = 4});
    EXPECT_EQ(GetClubLeagueRank(19), 1);
    EXPECT_EQ(GetClubLeagueRank(0), 20);
    EXPECT_EQ(GetClubLeagueRank(21), 21);
    EXPECT_EQ(GetClubLeagueRank(20), 22);
    EXPECT_EQ(GetClubLeagueRank(22), kRankOutsideTables);
    EXPECT_EQ(GetClubLeagueRank(23), 0);
    SeasonCalendar.PlayedNation = 4;
    EXPECT_EQ(GetClubLeagueRank(23), kRankOutsideTables);
}

} // namespace
