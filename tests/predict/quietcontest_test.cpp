// The open-play contest: the lines, the attacking phase's passes and carries, the defending phase's
// one challenge per place, the advance, the first foul of a step, the running work.
#include <gtest/gtest.h>

#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietcontest.h"
#include "predict/quietrunning.h"
#include "predict/sides.h"

namespace {

class ContestTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        SetUpInPlay(25, 35);
    }
    // Every player of the side in the line but the one kept leaves the pitch.
    static void KeepOneOfLine(int side, int line, int kept) {
        for (int slot = 1; slot < kStarters; ++slot)
            if (slot != kept && InLine(side, slot, line) != 0) TakePlayerOff(side, slot, kSentOff);
    }
    static int Sum(int side, PP::F f) {
        int sum = 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot) sum += SimPlayer(side, slot).Get(f);
        return sum;
    }
};

TEST_F(ContestTest, EachLineHoldsTheRolesAroundIt) {
    struct Case {
        int role;
        std::vector<int> lines;
    };
    const Case cases[] = {{0, {0, 1}},    {1, {0, 1, 2}}, {2, {1, 2, 3}},
                          {3, {2, 3, 4}}, {4, {3, 4, 5}}, {5, {4, 5}}};
    for (const Case& c : cases) {
        PredictTactics[0][5].Set(PT::Role, c.role);
        for (int line = -1; line <= 6; ++line) {
            const bool want = std::find(c.lines.begin(), c.lines.end(), line) != c.lines.end();
            EXPECT_EQ(InLine(0, 5, line), want ? 1 : 0) << "role " << c.role << " line " << line;
        }
    }
    for (int line = 0; line < 6; ++line) {
        EXPECT_EQ(InLine(0, 0, line), 0) << "the goalkeeper's entry is in no line";
        EXPECT_EQ(InLine(0, 12, line), 0) << "nor a man on the bench";
    }
}

TEST_F(ContestTest, TheAttackingLineMeetsTheBallAndTheLastOfItHoldsIt) {
    ContestRecord r;
    r.Advance = 2;
    QuietAttackPhase(0, 3, r);
    EXPECT_EQ(r.Advance, 2) << "left to the defending phase";
    int last = -1, inLine = 0;
    for (int slot = 0; slot < kStarters; ++slot) {
        const PredictPlayer& p = SimPlayer(0, slot);
        if (InLine(0, slot, 3) != 0) {
            last = slot;
            ++inLine;
            EXPECT_EQ(p.Get(PP::PosY), 35) << slot;
            EXPECT_GE(p.Get(PP::Touches), 2) << slot;
        } else {
            EXPECT_EQ(p.Get(PP::PosY), PredictTactics[0][static_cast<size_t>(slot)].Get(PT::Y)) << slot;
        }
    }
    EXPECT_EQ(BallHolder, last);
    EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
    int carries = 0;
    for (int16_t c : r.Carries) carries += c;
    EXPECT_GT(inLine, 1);
    EXPECT_EQ(carries + r.PassesMade + Sum(0, PP::PoorPasses), inLine)
        << "each man of the line passes or runs";
}

TEST_F(ContestTest, EachPlaceChallengesOnceAStepAndCarriesThroughGiveTheAdvance) {
    // Side 1 defends with one man in line 2; the home forward in place 9 carries three times.
    const int defender = 6;
    ASSERT_EQ(InLine(1, defender, 2), 1);
    KeepOneOfLine(1, 2, defender);
    SimPlayer(1, defender).Set(PP::Tackling, 1);
    SimPlayer(1, defender).Set(PP::Aggression, 0);
    ContestRecord r;
    r.Carries[9] = 3;
    {
        const ScriptScope script(std::vector<int>(40, 1)); // no tackle wins, no foul
        EXPECT_EQ(QuietDefencePhase(1, 2, r), 10);
    }
    EXPECT_EQ(SimPlayer(1, defender).Get(PP::TackleAttempts), 1);
    EXPECT_EQ(r.ChallengesWon, 0);
    EXPECT_EQ(r.CarriesThrough, 3);
    EXPECT_EQ(r.Advance, 3);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::KeptPossession), 3) << "two unchallenged, one past his man";
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::ChallengesAvoided), 1);
    EXPECT_EQ(DefenceLineStart[1][2], defender + 1) << "the next search starts past him";

    // Two carries through make an advance of 2; vision passes beyond the passes lost add to it.
    ContestRecord two;
    two.Carries[9] = 2;
    {
        const ScriptScope script(std::vector<int>(40, 1));
        QuietDefencePhase(1, 2, two);
    }
    EXPECT_EQ(two.Advance, 2);
    ContestRecord none;
    none.VisionPasses = 3;
    none.PassesLost = 1;
    QuietDefencePhase(1, 2, none);
    EXPECT_EQ(none.Advance, 3);
    none = ContestRecord{};
    none.VisionPasses = 1;
    QuietDefencePhase(1, 2, none);
    EXPECT_EQ(none.Advance, 2);
    none = ContestRecord{};
    QuietDefencePhase(1, 2, none);
    EXPECT_EQ(none.Advance, 1);
}

TEST_F(ContestTest, OnlyTheFirstFoulOfAStepIsJudged) {
    ContestRecord r;
    r.Carries[9] = 1;
    r.Carries[10] = 1;
    int result = 0;
    {
        // Every roll 0: each challenge wins the ball by a bad foul.
        const ScriptScope script(std::vector<int>(200, 0));
        result = QuietDefencePhase(1, 2, r);
    }
    EXPECT_EQ(result, 6) << "a bad foul is a free kick";
    EXPECT_EQ(Sum(1, PP::DirtyFouls), 1);
    EXPECT_EQ(Sum(1, PP::TackleAttempts), 2) << "both challenged";
    EXPECT_EQ(r.ChallengesWon, 0) << "a foul wins no ball";
    EXPECT_EQ(r.CarriesThrough, 0);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Knocks) + SimPlayer(0, 10).Get(PP::Knocks), 1) << "one man hurt";
}

// The running work and tiredness in each form, the records walked one by one and the lanes; a form the
// processor lacks is skipped.
class RunningTest : public ContestTest, public ::testing::WithParamInterface<RunningKernel> {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        was_ = RunningKernelInUse();
        if (!UseRunningKernel(GetParam())) GTEST_SKIP() << "this processor lacks the form";
    }
    void TearDown() override {
        UseRunningKernel(was_);
        ContestTest::TearDown();
    }

private:
    RunningKernel was_ = RunningKernel::Records;
};
INSTANTIATE_TEST_SUITE_P(EachForm, RunningTest,
                         ::testing::Values(RunningKernel::Records, RunningKernel::Sse2, RunningKernel::Avx2,
                                           RunningKernel::Avx512),
                         [](const ::testing::TestParamInfo<RunningKernel>& info) {
                             switch (info.param) {
                                 case RunningKernel::Records: return "Records";
                                 case RunningKernel::Sse2: return "Sse2";
                                 case RunningKernel::Avx2: return "Avx2";
                                 case RunningKernel::Avx512: return "Avx512";
                             }
                             return "Unknown";
                         });

// The form in use is the one reported: eight lanes where the processor has them, else four, and the
// records one by one on a build without any lanes.
TEST(RunningKernelTest, TheWidestFormWorthUsingIsUsedAndOnlyFormsItRunsCanBeForced) {
    const RunningKernel inUse = RunningKernelInUse();
    EXPECT_TRUE(RunningKernelRuns(RunningKernel::Records)) << "the walk runs everywhere";
#if defined(__x86_64__)
    EXPECT_TRUE(RunningKernelRuns(RunningKernel::Sse2)) << "every x86-64 processor has it";
    EXPECT_EQ(inUse, RunningKernelRuns(RunningKernel::Avx2) ? RunningKernel::Avx2 : RunningKernel::Sse2);
#else
    EXPECT_EQ(inUse, RunningKernel::Records);
#endif
    if (RunningKernelRuns(RunningKernel::Avx512)) {
        EXPECT_TRUE(RunningKernelRuns(RunningKernel::Avx2)) << "AVX-512 comes with AVX2";
    }
    for (const RunningKernel k :
         {RunningKernel::Records, RunningKernel::Sse2, RunningKernel::Avx2, RunningKernel::Avx512}) {
        EXPECT_EQ(UseRunningKernel(k), RunningKernelRuns(k));
        EXPECT_EQ(RunningKernelInUse(), RunningKernelRuns(k) ? k : RunningKernel::Records);
        UseRunningKernel(RunningKernel::Records);
    }
    UseRunningKernel(inUse);
}

TEST_P(RunningTest, RunningWorkSparesTheGoalkeepersAndHalvesTheDefendersBehindTheBall) {
    SimPlayer(1, 4).Set(PP::PosY, 50); // behind the ball as side 1 defends towards row 60
    SimPlayer(1, 9).Set(PP::PosY, 20);
    const int keeper = SimPlayer(0, 0).Get(PP::WorkDone);
    const int behind = SimPlayer(1, 4).Get(PP::WorkDone);
    const int ahead = SimPlayer(1, 9).Get(PP::WorkDone);
    ASSERT_EQ(MatchFlag(MF::DefendingSide), 1);
    AddRunningWork(20);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::WorkDone), keeper);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::WorkDone) - behind, 20 * (SimPlayer(1, 4).Get(PP::Pace) / 2) / 50);
    EXPECT_EQ(SimPlayer(1, 9).Get(PP::WorkDone) - ahead, 20 * SimPlayer(1, 9).Get(PP::Pace) / 50);
}

// The one pass of the step's end leaves every player as the running work and then the tiredness do,
// tired, injured (losing stamina) and off the pitch alike, with the ball moved or not.
TEST_P(RunningTest, RunningWorkThenTirednessIsTheTwoInTurn) {
    SimPlayer(0, 3).Set(PP::Tiredness, 30);
    SimPlayer(0, 5).Set(PP::InjuryState, 1);
    SimPlayer(1, 4).Set(PP::PosY, 50);
    SimPlayer(1, 6).Set(PP::WorkDone, 3000);
    TakePlayerOff(1, 7, kSentOff);
    const auto start = PredictPlayers;
    for (const int distance : {0, 20}) {
        PredictPlayers = start;
        AddRunningWork(distance);
        UpdateTiredness();
        const auto inTurn = PredictPlayers;
        PredictPlayers = start;
        AddRunningWorkThenTiredness(distance);
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kSlotsPerSide; ++slot)
                EXPECT_EQ(SimPlayer(side, slot).Data, inTurn[side][slot].Data)
                    << distance << " " << side << "/" << slot;
    }
    EXPECT_NE(SimPlayer(1, 6).Get(PP::Tiredness), 0) << "the fixture tires somebody";
}

// The lanes, four, eight or sixteen players at a time, give what the records walked one by one give, at
// the edges of every field: tiredness and work wrapping their 16 bits, negative loads, stamina at 0 and 255,
// the injured, men off the pitch, either side defending, and a distance past the lanes' reach.
TEST_P(RunningTest, TheLanesGiveWhatTheRecordsGive) {
    SeedGameRandom(21);
    const auto draw = [](int low, int high) {
        return low + static_cast<int>(GameRandom() % static_cast<uint32_t>(high - low + 1));
    };
    const int edges16[] = {-32768, -32767, -1, 0, 1, 59, 60, 61, 32766, 32767};
    const auto field16 = [&](int low, int high) {
        return draw(0, 3) == 0 ? edges16[static_cast<size_t>(draw(0, 9))] : draw(low, high);
    };
    const PP::F weighed[] = {PP::ShotsHeld,      PP::CompletedPasses, PP::CrossesHeld,
                             PP::TackleAttempts, PP::SafeClearances1, PP::PoorPasses};
    const int distances[] = {0, 1, 7, 30, 60, 352, 353, 1000};
    int differences = 0;
    for (int round = 0; round < 3000; ++round) {
        for (int side = 0; side < 2; ++side) {
            SimSide(side).Set(PS::Keeper, draw(-1, 15));
            for (int slot = 0; slot < kSlotsPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                p.Set(PP::Status, draw(0, 3) == 0 ? kSentOff : kOnPitch);
                p.Set(PP::Pace, draw(0, 255));
                p.Set(PP::Urgency, draw(0, 3) == 0 ? draw(40, 60) : draw(0, 255));
                p.Set(PP::Tiredness, field16(-5, 70));
                p.Set(PP::Stamina, draw(0, 3) == 0 ? draw(0, 6) : draw(0, 255));
                p.Set(PP::WorkDone, field16(-100, 32767));
                p.Set(PP::InjuryPoints, field16(-50, 500));
                p.Set(PP::InjuryState, draw(0, 3));
                p.Set(PP::PosY, draw(-10, 70));
                for (const PP::F f : weighed) p.Set(f, draw(0, 255));
            }
        }
        SetMatchFlag(MF::DefendingSide, draw(0, 1));
        SetMatchFlag(MF::StartingSide, draw(0, 1));
        BallY = static_cast<int16_t>(draw(0, 60));
        const int distance = distances[static_cast<size_t>(draw(0, 7))];
        const auto start = PredictPlayers;
        AddRunningWorkThenTiredness(distance);
        const auto byLanes = PredictPlayers;
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kSlotsPerSide; ++slot)
                for (size_t k = 0; k < PP::kLaneFields.size(); ++k)
                    differences += PlayerLanes.field[k][static_cast<size_t>(side * kSlotsPerSide + slot)] !=
                                   SimPlayer(side, slot).Get(PP::kLaneFields[k]);
        PredictPlayers = start;
        AddRunningWorkThenTirednessByRecords(distance);
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kSlotsPerSide; ++slot) {
                const bool same = SimPlayer(side, slot).Data == byLanes[side][slot].Data;
                differences += same ? 0 : 1;
                EXPECT_TRUE(same) << "round " << round << " distance " << distance << " " << side << "/"
                                  << slot;
            }
        ASSERT_EQ(differences, 0) << "round " << round;
    }
}

} // namespace
