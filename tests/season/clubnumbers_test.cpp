#include "season/clubnumbers.h"

#include <gtest/gtest.h>

#include "season/calendar.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

class ClubNumberTest : public DatabaseTest {};

TEST_F(ClubNumberTest, NoClubCodesPassThrough) {
    for (int nation : {0, 1}) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
        for (int16_t code : {252, 254, 255}) {
            EXPECT_EQ(GetClubTeamNumber(code), code);
            EXPECT_EQ(FindClubByTeamNumber(code), code);
        }
    }
}

TEST_F(ClubNumberTest, OtherNumbersOutsideTheClubsAreDataErrors) {
    EXPECT_DATA_ERROR(GetClubTeamNumber(250), "Couldn't get team '250'");
    EXPECT_DATA_ERROR(GetClubTeamNumber(253), "Couldn't get team '253'");
    EXPECT_DATA_ERROR(GetClubTeamNumber(-1), "Couldn't get team '-1'");
}

TEST_F(ClubNumberTest, EachNationHasItsOwnWorld) {
    struct {
        int nation;
        int16_t club;
        int16_t team;
    } cases[] = {
        {0, 0, 0},    {0, 113, 113}, {0, 124, 124}, {0, 249, 249}, {1, 0, 0},    {1, 9, 9},
        {1, 10, 124}, {1, 15, 129},  {1, 16, 256},  {1, 57, 297},  {1, 58, 130}, {1, 177, 249},
    };
    for (auto c : cases) {
        SeasonCalendar.PlayedNation = static_cast<int8_t>(c.nation);
        EXPECT_EQ(GetClubTeamNumber(c.club), c.team) << c.nation << " " << c.club;
        EXPECT_EQ(FindClubByTeamNumber(c.team), c.club) << c.nation << " " << c.team;
    }
    SeasonCalendar.PlayedNation = 1;
    EXPECT_EQ(GetClubTeamNumber(178), kNoTeam);
    EXPECT_EQ(FindClubByTeamNumber(20), -1); // a nation-0 club that nation 1's world lacks
    SeasonCalendar.PlayedNation = 0;
    EXPECT_EQ(FindClubByTeamNumber(256), -1);
    EXPECT_EQ(FindClubByTeamNumber(-1), -1);
}

TEST_F(ClubNumberTest, ANationWithoutATableHasNoTeams) {
    SeasonCalendar.PlayedNation = 2;
    EXPECT_EQ(GetClubTeamNumber(3), kNoTeam);
    EXPECT_EQ(FindClubByTeamNumber(3), -1);
}

} // namespace
