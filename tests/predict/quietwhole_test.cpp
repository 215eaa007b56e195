// Whole quiet matches from match records at their limits, each played to the end under the match
// rules; the substitute and the shoot-out of sides short of men, in whole matches; and each form of the
// step's end in the matches of real clubs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/fixturetable.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/bytelanes.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/quietrunning.h"
#include "support/database.h"
#include "support/host.h"
#include "support/matchchecks.h"

namespace {

// The table below has 31 rows, so 12 seeds each make 372 matches.
constexpr int kSeedsPerRow = 12;

// The using lines make the base fixture's helpers public, because the rows' functions reach them
// through a plain WholeMatchTest reference, where protected members would not be accessible.
class WholeMatchTest : public MatchTest {
public:
    using MatchTest::info;
    using MatchTest::SetStat;
    using MatchTest::SetTeamWord;

protected:
    // The clubs are added but the sides are not filled, since each test fills them with the skill
    // it wants.
    void SetUp() override {
        MatchTest::SetUp();
        AddClub(0);
        AddClub(1);
    }
    // A clean database and match record for the next match.
    void Restart() {
        // One test plays many matches, so the fixture is closed and opened by hand between them.
        // The order matters: the test framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
    }
};

// One match record to try. code, extraTime and penalties go to Play and also decide which rules
// the finished match is checked against.
struct LimitRow {
    const char* what;
    // Left null where the filled sides need no change, so it must be tested before it is called.
    std::function<void(WholeMatchTest&)> shape; // after the sides are filled
    int16_t code = 0;
    int16_t extraTime = 0;
    int16_t penalties = 0;
    int skill = 50;
    // Read just by the check at the end; the match itself is given its competition through code.
    bool secondLeg = false;
};

TEST_F(WholeMatchTest, RecordsAtTheirLimitsArePlayedToTheEnd) {
    const auto cup = static_cast<int16_t>(CupCode(0, 0, 2));
    const auto secondLegCup = static_cast<int16_t>(CupCode(1, 1, 2));
    // Each helper returns a function that keeps its own copy of the argument, as the rows are run
    // long after the helper has returned.
    const auto bench = [](int n) {
        return [n](WholeMatchTest& t) { StoreU16(t.info + kInfoNumAvailableSubs, static_cast<uint32_t>(n)); };
    };
    // Writes the same value for the captain and the three takers of both sides, so one number out
    // of range is met in every one of these roles.
    const auto takers = [](int value) {
        return [value](WholeMatchTest& t) {
            for (int side = 0; side < 2; ++side)
                for (size_t f : {kTeamCaptain, kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker})
                    t.SetTeamWord(side, f, value);
        };
    };
    // Empties a place of side 0 alone, with -1 as the mark. The line-up is global, so the fixture
    // passed in is not needed.
    const auto emptySlot = [](int slot) {
        return [slot](WholeMatchTest&) { MatchLineUp[0][static_cast<size_t>(slot)] = -1; };
    };
    std::vector<LimitRow> rows = {
        {"no bench", bench(0)},
        {"five on the bench", bench(5)},
        {"six on the bench", bench(6)},
        {"a bench of 0xFFFF", bench(0xFFFF)},
        {"every skill 1", nullptr, 0, 0, 0, 1},
        {"every skill 99", nullptr, 0, 0, 0, 99},
        {"nobody can shoot",
         [](WholeMatchTest& t) {
             for (int side = 0; side < 2; ++side)
                 for (int slot = 0; slot < 16; ++slot) t.SetStat(side, slot, PlayerStat::Shooting, 0);
         }},
        {"takers 0", takers(0)},
        {"takers 1", takers(1)},
        {"takers 12", takers(12)},
        {"takers 17", takers(17)},
        {"takers -1", takers(0xFFFF)},
        {"takers of a shirt nobody wears",
         [takers](WholeMatchTest& t) {
             // Every role points at shirt 6, then the man in slot 5 of each side is given shirt
             // 40, which leaves nobody wearing 6.
             takers(6)(t);
             for (int side = 0; side < 2; ++side) t.SetStat(side, 5, PlayerStat::Shirt, 40);
         }},
        {"first-leg goals 255 in a second leg",
         [](WholeMatchTest& t) {
             // Both sides bring the largest value a byte holds from the first leg, so the goals of
             // this match are added on top of 255.
             t.info[kInfoAwayGoalsRule] = 1;
             t.SetTeamWord(0, kTeamOldGoals, 255);
             t.SetTeamWord(1, kTeamOldGoals, 255);
         },
         secondLegCup, 1, 1, 50, true},
        {"a second leg after a 2-1 away win",
         [](WholeMatchTest& t) {
             t.info[kInfoAwayGoalsRule] = 1;
             t.SetTeamWord(0, kTeamOldGoals, 2);
             t.SetTeamWord(1, kTeamOldGoals, 1);
         },
         secondLegCup, 1, 1, 50, true},
        {"a special match, captains by player number",
         [](WholeMatchTest& t) {
             // The captain's word gets the number of the player in place 4 of the line-up here,
             // where the takers rows above use small shirt numbers.
             for (int side = 0; side < 2; ++side)
                 t.SetTeamWord(side, kTeamCaptain, MatchLineUp[static_cast<size_t>(side)][4]);
         },
         static_cast<int16_t>(kCompSpecial)},
        {"an empty custom tactic",
         [](WholeMatchTest& t) {
             // The record is cleared before its row is set to 0xFFFF, because clearing it
             // afterwards could wipe that value.
             uint8_t* team = GetTeamInfo(t.info, 1);
             StoreU16(team + kTeamTactic, kStandardTactics);
             std::fill_n(team + kTeamCustomTactics, kTacticRecordSize, 0);
             StoreU16(team + kTeamCustomTactics + kTacticRow, 0xFFFF);
         }},
        {"extra time 0 with penalties", nullptr, cup, 0, 1},
        {"extra time 1 with penalties", nullptr, cup, 1, 1},
        {"extra time 4 with penalties", nullptr, cup, 4, 1},
    };
    // These eleven rows share one text, so the row number in the trace tells them apart: they
    // start at row 20, and row 23 is the one with slot 3 empty.
    for (int slot = 0; slot <= 10; ++slot) rows.push_back({"starting slot empty", emptySlot(slot)});
    for (size_t r = 0; r < rows.size(); ++r) {
        const LimitRow& row = rows[r];
        SCOPED_TRACE(testing::Message() << row.what << " (row " << r << ")");
        for (int seed = 1; seed <= kSeedsPerRow; ++seed) {
            // The order is fixed: a clean record, then the filled sides, then the row's change,
            // which filling would overwrite. The seed comes last, so that the match starts from
            // the same random numbers whatever the setup drew.
            Restart();
            FillSides(row.skill);
            if (row.shape) row.shape(*this);
            // Rows lie 100 seeds apart, so row 2 uses 201 to 212 and no two rows share a seed
            // while kSeedsPerRow stays at 100 or less.
            SeedGameRandom(static_cast<uint32_t>(100 * r + seed));
            Play(row.code, row.extraTime, row.penalties);
            // Any value but 0 counts as extra time allowed, so the row with 4 is checked like the
            // row with 1.
            const std::string faults = MatchFaultText({.extraTime = row.extraTime != 0,
                                                       .penalties = row.penalties != 0,
                                                       .secondLeg = row.secondLeg});
            ASSERT_EQ(faults, "") << "seed " << seed;
        }
    }
}

// A forward carried off gives way to the bench player best by the forwards' substitution weights
// (shooting above all), not by any other row.
TEST_F(WholeMatchTest, ACarriedOffForwardGivesWayToTheBenchsBestForward) {
    // Seeds are tried until three cases are found or 400 matches are played. Both sides of a match
    // can count, so the total may end at 4.
    int found = 0;
    for (int seed = 1; seed <= 400 && found < 3; ++seed) {
        Restart();
        FillSides();
        for (int side = 0; side < 2; ++side) {
            for (int slot = 1; slot < 11; ++slot) {
                // Low resilience and high aggression in the ten outfield men make injuries
                // frequent enough for the search; the goalkeepers are left as filled.
                SetStat(side, slot, PlayerStat::Resilience, 1);
                SetStat(side, slot, PlayerStat::Aggression, 99);
            }
            SetStat(side, 12, PlayerStat::Tackling, 99); // the defenders' choice
            SetStat(side, 13, PlayerStat::Passing, 99);  // the midfielders'
            // Each of the three bench men leads in one skill, so a choice made by the wrong
            // weights would show up as 12 or 13 instead of 14.
            SetStat(side, 14, PlayerStat::Shooting, 99); // the forwards'
        }
        SeedGameRandom(static_cast<uint32_t>(seed));
        Play();
        ASSERT_EQ(MatchFaultText(), "") << seed;
        for (int side = 0; side < 2; ++side) {
            // The side's first substitution, for a forward (places 9 and 10) carried off.
            int first = -1, firstOn = 999;
            for (int slot = 11; slot < 16; ++slot) {
                const PredictPlayer& p = SimPlayer(side, slot);
                // Anyone no longer marked as on the bench has come on, even if he has since left
                // the pitch. The smallest TimeOn is the first substitution, and at equal minutes
                // the lower slot is kept.
                if (p.Get(PP::Status) != kOnBench && p.Get(PP::TimeOn) < firstOn) {
                    first = slot;
                    firstOn = p.Get(PP::TimeOn);
                }
            }
            int forwardOff = -1;
            for (int slot : {9, 10}) {
                const PredictPlayer& p = SimPlayer(side, slot);
                // The records do not say here who replaced whom, so the pair is matched by time:
                // the forward must have left in the minute the first substitute came on.
                if (p.Get(PP::Status) == kCarriedOff && p.Get(PP::TimeOff) == firstOn) forwardOff = slot;
            }
            // A side without such a pair says nothing about the choice and is passed over.
            if (first < 0 || forwardOff < 0) continue;
            ++found;
            EXPECT_EQ(first, 14) << "seed " << seed << " side " << side;
        }
    }
    // Without this the test would pass when the search had found nothing to check.
    EXPECT_GT(found, 0) << "no forward was carried off first in 400 matches";
}

// With four starting places empty and nobody on the bench a side plays with seven and still kicks
// every round of a shoot-out to its end.
TEST_F(WholeMatchTest, ASideOfSevenFinishesAShootOut) {
    int shootOuts = 0;
    for (int seed = 1; seed <= 300 && shootOuts < 3; ++seed) {
        Restart();
        FillSides();
        StoreU16(info + kInfoNumAvailableSubs, 0);
        // Places 7 to 10 are emptied, which leaves 11 - 4 = 7 men, and the empty bench cannot fill
        // them.
        for (int slot = 7; slot <= 10; ++slot) MatchLineUp[1][static_cast<size_t>(slot)] = -1;
        SeedGameRandom(static_cast<uint32_t>(seed));
        // Extra time is 0 and penalties 1, so a match level after normal time goes to the
        // shoot-out.
        Play(static_cast<int16_t>(CupCode(0, 0, 2)), 0, 1);
        ASSERT_EQ(MatchFaultText({.penalties = true}), "") << seed;
        // At most seven rather than exactly seven, since cards and injuries may take more men off.
        EXPECT_LE(SimSide(1).Get(PS::OnPitch), 7);
        const uint8_t* home = GetMatchResultSide(0);
        const uint8_t* away = GetMatchResultSide(1);
        // No shoot-out goal on either side means that the match was settled without one, so the
        // next seed is tried.
        if (LoadU16(home + kMatchResultShootOutGoals) + LoadU16(away + kMatchResultShootOutGoals) == 0)
            continue;
        ++shootOuts;
        EXPECT_NE(LoadU16(home + kMatchResultShootOutGoals), LoadU16(away + kMatchResultShootOutGoals));
        int kicked = 0;
        // A state of 2 or more is counted as having kicked, and at least one man of the short side
        // must have reached it.
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            kicked += SimPlayer(1, slot).Get(PP::ShootOutState) >= 2;
        EXPECT_GE(kicked, 1);
    }
    EXPECT_GT(shootOuts, 0);
}

// The counter loads and the lanes the step's end reads are those of the records after every step of
// whole matches, injuries, cards, substitutions and extra time among them.
int g_loadsOutOfStep = 0;
// Counts the steps looked at, so that a count of 0 mismatches cannot come from checks that never
// ran.
int g_stepsChecked = 0;
// After each step, when asked: of the records of both sides' players, the sides' own records, the ball,
// the match flags and where the game generator stands.
std::vector<uint64_t>* g_stepHashes = nullptr;
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
// The running hash is passed in and returned, so several records can be chained into one value.
// Each byte is mixed in before the multiplication, which makes the order of the bytes matter.
uint64_t Fnv(uint64_t hash, const uint8_t* bytes, size_t count) {
    for (size_t k = 0; k < count; ++k) hash = (hash ^ bytes[k]) * 1099511628211ull;
    return hash;
}
// Two matches are compared by this value step by step, so it covers the generator too: one draw
// more or fewer shows at once, even while the records still agree.
uint64_t StateOfStep() {
    uint64_t hash = kFnvBasis;
    for (const auto& team : PredictPlayers)
        for (const PredictPlayer& p : team) hash = Fnv(hash, p.Data.data(), p.Data.size());
    for (const PredictSide& s : PredictSides) hash = Fnv(hash, s.Data.data(), s.Data.size());
    // Five values of one 32-bit type leave no padding between them, so every byte hashed below is
    // a defined one.
    const std::array<uint32_t, 5> more = {static_cast<uint32_t>(BallX), static_cast<uint32_t>(BallY),
                                          MatchFlags, MatchFlags2, GameRandomState()};
    return Fnv(hash, reinterpret_cast<const uint8_t*>(more.data()), sizeof(more));
}
// Stands in for the engine's step: it plays the real one, then compares the kept values with the
// records they are meant to mirror.
void CheckedStep() {
    // As the engine plays its own steps: the rosters, loads and lanes kept, not looked at afresh.
    roster_detail::kept = true;
    SimStep();
    ++g_stepsChecked;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            // Both sides lie in one flat array, side 1 straight after side 0, so slot 3 of side 1
            // is at kSlotsPerSide + 3.
            const auto at = static_cast<size_t>(side * kSlotsPerSide + slot);
            // The load is worked out again from the record and must equal the one kept. A mismatch
            // is counted rather than reported, to keep a long run from printing one failure for
            // each slot.
            if (PlayerCounterLoads[at] != CounterLoad(SimPlayer(side, slot))) ++g_loadsOutOfStep;
            for (size_t k = 0; k < PP::kLaneFields.size(); ++k)
                if (PlayerLanes.field[k][at] != SimPlayer(side, slot).Get(PP::kLaneFields[k]))
                    ++g_loadsOutOfStep;
        }
    if (g_stepHashes != nullptr) g_stepHashes->push_back(StateOfStep());
}

TEST_F(WholeMatchTest, TheCounterLoadsAndLanesFollowEveryStep) {
    // The counters are globals that other tests also change, so they start from 0 here.
    g_loadsOutOfStep = 0;
    g_stepsChecked = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        Restart();
        FillSides();
        SeedGameRandom(static_cast<uint32_t>(seed));
        const StepScope step(CheckedStep);
        Play(static_cast<int16_t>(CupCode(0, 0, 2)), 1, 1);
        // Checked after every match, so that the first seed to go wrong is the one named.
        ASSERT_EQ(g_loadsOutOfStep, 0) << "seed " << seed;
    }
    // 40 matches of at least 90 minutes make 3600 steps the least to expect.
    EXPECT_GE(g_stepsChecked, 40 * 90) << "a step at least each minute";
}

// Each form of the step's end that walks lanes (four, eight or sixteen players at a time) plays the
// matches of real clubs of both nations as the records walked one by one play them: the same state after
// every step and the same MatchResult. A form the processor lacks is skipped.
class RunningFormTest : public ::testing::TestWithParam<RunningKernel> {
protected:
    void SetUp() override {
        // A skip leaves before anything is started, and the framework still calls TearDown
        // afterwards; up_ is then false and nothing is shut down.
        if (!RunningKernelRuns(GetParam())) GTEST_SKIP() << "this processor lacks the form";
        // Remembered before a test changes it, so that TearDown can hand the tests that follow the
        // form they would have had.
        was_ = RunningKernelInUse();
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
        ResetDatabaseState();
        up_ = true;
    }
    void TearDown() override {
        if (!up_) return;
        UseRunningKernel(was_);
        ResetDatabaseState();
        HeadlessShutDown();
        ResetHostState();
    }

private:
    RunningKernel was_ = RunningKernel::Records;
    bool up_ = false;
};

struct FormRow {
    int8_t nation;
    int16_t home, away;
    uint32_t seed; // of the team picks and the match
    MatchOptions options;
};
// What one match leaves for comparison: a hash for each step, a hash of its result and the number
// of kept values that strayed from the records.
struct PlayedMatch {
    std::vector<uint64_t> steps;
    uint64_t result = 0;
    int outOfStep = 0;
};
// Plays the row from its seed with one form of the step's end. Two calls with the same row differ
// in the form alone, so any difference in what they return comes from it.
PlayedMatch PlayWith(RunningKernel kernel, const FormRow& row) {
    EXPECT_TRUE(UseRunningKernel(kernel));
    PlayedMatch m;
    // CheckedStep writes through this pointer into the local list, so it must be null again before
    // the function returns.
    g_stepHashes = &m.steps;
    g_loadsOutOfStep = 0;
    // Seeded before the match is built, because the team picks draw from the same generator as the
    // match.
    SeedGameRandom(row.seed);
    {
        const StepScope step(CheckedStep);
        PlayBuiltMatch(row.home, row.away, row.options);
    }
    g_stepHashes = nullptr;
    m.outOfStep = g_loadsOutOfStep;
    m.result = Fnv(kFnvBasis, GetMatchResultSide(0), kMatchResultSize);
    return m;
}

TEST_P(RunningFormTest, PlaysTheMatchesOfRealClubsAsTheRecordsWalk) {
    const MatchOptions cup = {.code = static_cast<int16_t>(CupCode(0, 0, 2)), .extraTime = 1, .penalties = 1};
    const MatchOptions secondLeg = {.code = static_cast<int16_t>(CupCode(1, 1, 2)),
                                    .extraTime = 1,
                                    .penalties = 1,
                                    .awayGoalsRule = 1,
                                    .firstLegGoals = {1, 1}};
    // By nation: the game of each is made once.
    const FormRow rows[] = {
        {0, 0, 1, 1, {}}, {0, 5, 17, 2, {}},   {0, 40, 41, 3, cup},      {0, 60, 90, 4, {.bench = 0}},
        {1, 0, 1, 1, {}}, {1, 20, 30, 7, cup}, {1, 3, 12, 8, secondLeg},
    };
    // No row has nation -1, so the first row makes a game. The rows are grouped by nation; mixing
    // them would still work but would make a new game at each change.
    int8_t nation = -1;
    for (const FormRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "nation " << int{row.nation} << " " << row.home << " v "
                                        << row.away << " seed " << row.seed);
        if (row.nation != nation) {
            nation = row.nation;
            ResetDatabaseState();
            HeadlessNewGame(nation, 1);
            HeadlessStartOfPlay();
        }
        // The walk over the records is the reference, and the form under test must repeat it.
        const PlayedMatch walk = PlayWith(RunningKernel::Records, row);
        const PlayedMatch form = PlayWith(GetParam(), row);
        // Two empty lists would compare as equal, so a real number of steps is required first.
        ASSERT_GE(walk.steps.size(), 90u) << "a step at least each minute";
        EXPECT_EQ(walk.outOfStep, 0);
        EXPECT_EQ(form.outOfStep, 0);
        // This must stop the test when it fails: the comparison below is given no end for the
        // second list and would read past it if that list were shorter.
        ASSERT_EQ(form.steps.size(), walk.steps.size());
        const auto differs = std::mismatch(form.steps.begin(), form.steps.end(), walk.steps.begin());
        // With no difference both values are the number of steps. Otherwise the left one is the
        // index of the first step that differs, which the failure then prints.
        EXPECT_EQ(differs.first - form.steps.begin(), form.steps.end() - form.steps.begin())
            << "the first step that differs";
        EXPECT_EQ(form.result, walk.result);
    }
}
// Records is left out of the values, since it is the reference each of the three is compared with.
INSTANTIATE_TEST_SUITE_P(EachLaneForm, RunningFormTest,
                         ::testing::Values(RunningKernel::Sse2, RunningKernel::Avx2, RunningKernel::Avx512),
                         [](const ::testing::TestParamInfo<RunningKernel>& info) {
                             switch (info.param) {
                                 case RunningKernel::Records: return "Records";
                                 case RunningKernel::Sse2: return "Sse2";
                                 case RunningKernel::Avx2: return "Avx2";
                                 case RunningKernel::Avx512: return "Avx512";
                             }
                             // Reached by no listed form; it gives the function a result for a
                             // value outside the switch.
                             return "Unknown";
                         });

} // namespace
