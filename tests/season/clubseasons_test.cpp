// Whole seasons through the match day with the clubs' daily life: training, the player passes and the
// week's books.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "season/matchday.h"
#include "season/training.h"
#include "support/daywalker.h"
#include "support/seasonchecks.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

double MeanTeamwork(const World& world) {
    int64_t sum = 0;
    int64_t clubs = 0;
    for (const auto& division : world.divisions)
        for (int16_t club : division) {
            sum += GetClubTeamwork(club);
            ++clubs;
        }
    return clubs == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(clubs);
}

class ClubSeasonsTest : public SeasonTest, public ::testing::WithParamInterface<int8_t> {};

TEST_P(ClubSeasonsTest, TwoSeasonsKeepThePlayersAndBooksInRange) {
    const StandardTacticsScope tactics;
    const World world = BuildWorld({.nation = GetParam(), .squadSize = 16});
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    // A training clause left on every club, with a plan of no work at all: only a club that trained by
    // the plan would stop training.
    walker.AddSeasonStart([&world](DayWalker&) {
        TeamTrainingPlan.fill(100);
        for (const auto& division : world.divisions)
            for (int16_t club : division) SetClubTrainingClause(club, 1);
    });
    walker.AddBeforeDay([](DayWalker&) {
        FindHumanFixtureToday();
        int16_t fixture = 0;
        while (PlayMatchDay(&fixture) != 0) {
        }
    });
    AddSeasonChecks(walker);

    double before = MeanTeamwork(world);
    int fridays = 0, fridaysUp = 0, offSeasonFridaysUp = 0, mondays = 0, mondaysDown = 0;
    walker.AddInvariant("players and books in range", [&](const DayWalker&) {
        bool ok = true;
        for (int32_t p = 0; p < FullPlayerCount; ++p) {
            const auto player = static_cast<int16_t>(p);
            const int32_t morale = GetPlayerMorale(player), fitness = GetPlayerFitness(player);
            const int32_t fatigue = GetPlayerFatigue(player), training = GetPlayerTraining(player);
            if (morale < 0 || morale > 63 || fitness < 0 || fitness > 60 || fatigue < 0 || fatigue > 60 ||
                training < 0 || training > 4095) {
                ADD_FAILURE() << "player " << p << ": morale " << morale << ", fitness " << fitness
                              << ", fatigue " << fatigue << ", training " << training;
                ok = false;
            }
        }
        for (const auto& division : world.divisions)
            for (int16_t club : division) {
                for (int32_t skill : {GetClubTeamwork(club), GetClubSetPieces1(club), GetClubSetPieces2(club),
                                      GetClubSetPieces3(club)})
                    if (skill < 0 || skill > 60) {
                        ADD_FAILURE() << "club " << club << ": team skill " << skill;
                        ok = false;
                    }
                if (GetClubWeeksFakeMiscellaneousIncome(club) != 0 &&
                    GetClubWeeksFakeMiscellaneousExpenditure(club) != 0) {
                    ADD_FAILURE() << "club " << club << ": both miscellaneous entries set";
                    ok = false;
                }
            }
        const double now = MeanTeamwork(world);
        if (SeasonCalendar.Weekday == kFriday) {
            // The date has moved on past the day whose step ran: DayNo - 1 was that day.
            if (SeasonCalendar.DayNo - 1 < SeasonCalendar.Finalday) {
                ++fridays;
                // Clubs at the top of the scale have nothing left to gain.
                fridaysUp += now > before || now == 60.0 ? 1 : 0;
            } else {
                offSeasonFridaysUp += now > before ? 1 : 0;
            }
        }
        if (SeasonCalendar.Weekday == kMonday) {
            ++mondays;
            // Clubs at the bottom of the scale have nothing left to lose.
            mondaysDown += now < before || now == 0.0 ? 1 : 0;
        }
        before = now;
        return ok;
    });
    walker.WalkSeasons(2);
    EXPECT_FALSE(walker.Failed());
    EXPECT_GT(fridays, 60);
    EXPECT_GE(fridaysUp * 10, fridays * 9) << fridaysUp << " of " << fridays << " Fridays";
    EXPECT_EQ(offSeasonFridaysUp, 0);
    EXPECT_GE(mondaysDown * 10, mondays * 9) << mondaysDown << " of " << mondays << " Mondays";
}

INSTANTIATE_TEST_SUITE_P(Nations, ClubSeasonsTest, ::testing::Values(int8_t{0}, int8_t{1}));

} // namespace
