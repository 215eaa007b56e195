// What the statistics tests of both match engines share: a new game of nation 0 whose league clubs
// are paired within their divisions, the bands of figures a run is held to, a home side with raised
// skills, and the tallies read from the result of the match last played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/handover.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "support/database.h"
#include "support/host.h"
#include "support/matchchecks.h"

class LeagueStatisticsTest : public ::testing::Test {
public:
    static constexpr uint32_t kGameSeed = 1;
    static constexpr uint32_t kFirstMatchSeed = 1000;

protected:
    static void SetUpTestSuite() {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
        HeadlessNewGame(0, kGameSeed);
        HeadlessStartOfPlay();
        divisions_.clear();
        for (int16_t club : LeagueClubs()) {
            const auto division = static_cast<size_t>(GetClubDivision(club));
            if (divisions_.size() <= division) divisions_.resize(division + 1);
            divisions_[division].push_back(club);
        }
    }
    static void TearDownTestSuite() {
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

    // Pairing j of a division, home and away as given; each pairing is played both ways round.
public:
    static std::array<int16_t, 2> Pairing(int j) {
        const std::vector<int16_t>& clubs = divisions_[static_cast<size_t>(j) % divisions_.size()];
        const int n = static_cast<int>(clubs.size());
        const int a = (j * 7) % n;
        const int b = (a + 1 + (j * 13) % (n - 1)) % n;
        return {clubs[static_cast<size_t>(a)], clubs[static_cast<size_t>(b)]};
    }

protected:
    inline static std::vector<std::vector<int16_t>> divisions_;
};

// A figure's mean per match and the mean's standard error in the run the band comes from.
struct RecordedFigure {
    Figure figure;
    double mean;
    double standardError;
};

// Home and away alike (the simulator knows no home side), and every figure within 4 standard errors
// of its record.
inline void ExpectRecordedFigures(const RunFigures& run, std::span<const RecordedFigure> recorded) {
    EXPECT_LE(std::abs(run.homeWins - run.awayWins), 3.0 * std::sqrt(run.homeWins + run.awayWins));
    for (const RecordedFigure& r : recorded)
        EXPECT_NEAR(run.Mean(r.figure), r.mean, 4 * r.standardError) << kFigureNames[r.figure];
}

// Matches played into the run: pairing i / 2 both ways round, with seed kFirstMatchSeed + i, each by
// play(home, away), which gives its faults; the first fault ends the run.
template <class Play> void PlayLeagueRun(int matches, RunFigures& run, Play play) {
    for (int i = 0; i < matches; ++i) {
        const std::array<int16_t, 2> pair = LeagueStatisticsTest::Pairing(i / 2);
        const int16_t home = pair[static_cast<size_t>(i % 2)];
        const int16_t away = pair[static_cast<size_t>(1 - i % 2)];
        SeedGameRandom(LeagueStatisticsTest::kFirstMatchSeed + static_cast<uint32_t>(i));
        const std::string faults = play(home, away);
        ASSERT_EQ(faults, "") << "match " << i << ": " << home << " v " << away;
        run.AddMatch();
    }
}

// Every player of the home side of the built match raised by 20 in every skill the match uses, to 99
// at the most.
inline void RaiseHomeSkills() {
    constexpr PlayerStat kRaised[] = {PlayerStat::Pace,     PlayerStat::Power,     PlayerStat::Agility,
                                      PlayerStat::Vision,   PlayerStat::Composure, PlayerStat::Keeping,
                                      PlayerStat::Heading,  PlayerStat::Tackling,  PlayerStat::Passing,
                                      PlayerStat::Shooting, PlayerStat::Dribble,   PlayerStat::Deadball,
                                      PlayerStat::Control};
    for (int slot = 0; slot < 16; ++slot) {
        uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), 0, slot);
        for (PlayerStat stat : kRaised)
            SetPlayerInfoStat(info, stat,
                              static_cast<int16_t>(std::min(99, GetPlayerInfoStat(info, stat) + 20)));
    }
}

// The result of the match last played: 1 a home win, -1 an away win, 0 a draw.
inline int HomeMargin() {
    const int h = static_cast<int>(LoadU16(GetMatchResultSide(0) + kMatchResultGoals));
    const int a = static_cast<int>(LoadU16(GetMatchResultSide(1) + kMatchResultGoals));
    return h > a ? 1 : (h < a ? -1 : 0);
}

// The home side's wins less its losses over pairings 0 .. runs - 1 (seeds from kFirstMatchSeed) as
// built and then raised: before(home) ahead of each build, and faults(home) after each league match
// played, which gives its faults; the first fault ends the runs.
template <class Before, class Faults>
void RaisedMargins(int runs, std::array<int, 2>& margin, Before before, Faults faults) {
    for (int raised = 0; raised < 2; ++raised)
        for (int i = 0; i < runs; ++i) {
            const std::array<int16_t, 2> pair = LeagueStatisticsTest::Pairing(i);
            SeedGameRandom(LeagueStatisticsTest::kFirstMatchSeed + static_cast<uint32_t>(i));
            before(pair[0]);
            BuildMatch(pair[0], pair[1]);
            if (raised == 1) RaiseHomeSkills();
            PlayMatch(pair[0], pair[1], static_cast<int16_t>(kCompLeague), 0, 0, 0, 0);
            ASSERT_EQ(faults(pair[0]), "") << i;
            margin[static_cast<size_t>(raised)] += HomeMargin();
        }
}

// Whether the tie last played has a winner, on goals or in the shoot-out, and whether it had a shoot-out.
inline bool TieDecided() {
    const uint8_t* home = GetMatchResultSide(0);
    const uint8_t* away = GetMatchResultSide(1);
    return LoadU16(home + kMatchResultGoals) != LoadU16(away + kMatchResultGoals) ||
           LoadU16(home + kMatchResultShootOutGoals) != LoadU16(away + kMatchResultShootOutGoals);
}
inline bool TieWentToShootOut() {
    return LoadU16(GetMatchResultSide(0) + kMatchResultShootOutGoals) +
               LoadU16(GetMatchResultSide(1) + kMatchResultShootOutGoals) >
           0;
}

struct TieEnd {
    bool extraTime = false;
    bool goldenGoal = false;
};
// Cup ties with extra time and penalties over pairings 0 .. ties - 1 (seeds from kFirstMatchSeed), first
// of cup 0 and then of cup 3 with its golden goals: each played by play(home, away, code, goldenGoal),
// which gives its faults (the first ends the ties), and read by end(). Every tie has a winner, some go to
// extra time and some to a shoot-out, and golden goals end ties only in the cup that has them.
template <class Play, class End> void PlayCupTies(int ties, Play play, End end) {
    for (const bool goldenGoal : {false, true}) {
        SCOPED_TRACE(goldenGoal ? "golden goal" : "extra time");
        const auto code = static_cast<int16_t>(CupCode(goldenGoal ? 3 : 0, 0, 2));
        int extraTime = 0, shootOuts = 0, goldenGoals = 0;
        for (int i = 0; i < ties; ++i) {
            const std::array<int16_t, 2> pair = LeagueStatisticsTest::Pairing(i);
            SeedGameRandom(LeagueStatisticsTest::kFirstMatchSeed + static_cast<uint32_t>(i));
            ASSERT_EQ(play(pair[0], pair[1], code, goldenGoal), "") << i;
            EXPECT_TRUE(TieDecided()) << i;
            const TieEnd e = end();
            extraTime += e.extraTime ? 1 : 0;
            shootOuts += TieWentToShootOut() ? 1 : 0;
            goldenGoals += e.goldenGoal ? 1 : 0;
        }
        std::printf("%d ties: %d to extra time, %d shoot-outs, %d golden goals\n", ties, extraTime, shootOuts,
                    goldenGoals);
        EXPECT_GT(extraTime, 0);
        EXPECT_GT(shootOuts, 0);
        if (goldenGoal)
            EXPECT_GT(goldenGoals, 0);
        else
            EXPECT_EQ(goldenGoals, 0);
    }
}
