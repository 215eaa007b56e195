// The shared match operations: the grid and the ball, the scripted rolls, the takers, substitutions,
// the goalkeeper's replacement, tiredness, morale and the small queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "matchtest.h"
#include "platform/random.h"
#include "predict/bytelanes.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietreferee.h"
#include "predict/sides.h"

namespace {

class MatchOpsTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        FillSides();
        Reset();
    }
    // The sides set up (side 0 attacks towards row 60, side 1 towards row 0) with every skill back at
    // 50 after the scaling.
    void Reset() {
        SetUpSides(0, 0);
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < kSlotsPerSide; ++slot)
                for (PP::F f :
                     {PP::Shooting, PP::Passing, PP::Tackling, PP::Keeping, PP::Control, PP::Dribble,
                      PP::Agility, PP::Composure, PP::Power, PP::Heading, PP::Deadball})
                    SimPlayer(side, slot).Set(f, 50);
    }
    void TearDown() override {
        ScriptGameRandom({});
        MatchTest::TearDown();
    }
    void Script(std::vector<int> values) {
        script_ = std::move(values);
        ScriptGameRandom(script_);
    }
    void Place(int side, int slot, int x, int y) {
        SimPlayer(side, slot).Set(PP::PosX, x);
        SimPlayer(side, slot).Set(PP::PosY, y);
    }

private:
    std::vector<int> script_;
};

// The multiplication that stands in for the division gives its quotient for every stamina and every
// load up to where the quotient passes 60, and 60 from there on; other values take the division.
TEST(TirednessOf, IsTheDivisionForEveryStaminaAndLoad) {
    for (int stamina = 0; stamina <= 255; ++stamina) {
        const int divisor = 2 * stamina + 1;
        for (int load = 0; load <= (kMaxTiredness + 1) * divisor; ++load)
            ASSERT_EQ(TirednessOf(load, stamina), std::min(kMaxTiredness, load / divisor))
                << stamina << " " << load;
        for (const int load : {INT32_MAX / 2, INT32_MAX, -1, -divisor, -divisor * 61, INT32_MIN})
            EXPECT_EQ(TirednessOf(load, stamina), std::min(kMaxTiredness, load / divisor))
                << stamina << " " << load;
    }
    for (const int stamina : {-1, 256, 1000})
        EXPECT_EQ(TirednessOf(3000, stamina), std::min(kMaxTiredness, 3000 / (2 * stamina + 1)));
}

// The multiplication gives the quotient for every table divisor, over the dividends a skill times a
// tiredness reaches and at the top of the table's range; elsewhere the division does it.
TEST(Quotient, IsTheDivisionForEveryTableDivisor) {
    constexpr int kTop = 1 << 23;
    for (int d = 1; d <= 512; ++d) {
        for (int n = 0; n <= 70000; ++n) ASSERT_EQ(Quotient(n, d), n / d) << n << " / " << d;
        for (int n = kTop - 5000; n < kTop + 5000; ++n) ASSERT_EQ(Quotient(n, d), n / d) << n << " / " << d;
        for (const int n : {-1, -d, -d * 61 - 1, INT32_MAX, INT32_MIN + 1})
            EXPECT_EQ(Quotient(n, d), n / d) << n << " / " << d;
    }
    for (const int d : {-1, -100, 513, 1000, INT32_MAX})
        for (const int n : {0, 1, 599, 60 * 99, -7}) EXPECT_EQ(Quotient(n, d), n / d) << n << " / " << d;
}

// The multiplication with the divisor known gives the quotient of every dividend below 2^23, for each
// divisor the run choices take and at the ends of its range.
template <uint32_t kDivisor> void ExpectSmallQuotientsExact() {
    for (int n = 0; n < (1 << 23); ++n)
        ASSERT_EQ(SmallQuotient<kDivisor>(n), n / static_cast<int>(kDivisor)) << n << " / " << kDivisor;
}
TEST(SmallQuotient, IsTheDivisionBelowTwoToThe23) {
    ExpectSmallQuotientsExact<1>();
    ExpectSmallQuotientsExact<7>();
    ExpectSmallQuotientsExact<19>();
    ExpectSmallQuotientsExact<30>();
    ExpectSmallQuotientsExact<200>();
    ExpectSmallQuotientsExact<300>();
    ExpectSmallQuotientsExact<511>();
    ExpectSmallQuotientsExact<512>();
}

// The remainder of a draw against any divisor is the operator's, inside the table and out of it.
TEST(Remainder, IsTheOperatorsForEveryDrawAndDivisor) {
    for (const int d : {1, 2, 3, 7, 100, 151, 511, 512, 513, 1000, 40000})
        for (int n = 0; n <= GAME_RAND_MAX; ++n) ASSERT_EQ(Remainder(n, d), n % d) << n << " % " << d;
}

// The counters weighed side by side are the fields weighed one by one, whatever the record holds:
// empty, full and many mixtures, the bytes around the counters included.
TEST(CounterLoad, IsTheFieldsWeighedOneByOne) {
    PredictPlayer p;
    EXPECT_EQ(CounterLoad(p), 0);
    p.Data.fill(0xFF);
    EXPECT_EQ(CounterLoad(p), CounterLoadPlain(p));
    EXPECT_EQ(CounterLoad(p), 255 * (3 * 40 + 4 * 3 + 30 + 4 + 2 * 5));
    for (int k = 0; k < 2000; ++k) {
        for (size_t i = 0; i < p.Data.size(); ++i)
            p.Data[i] = static_cast<uint8_t>((i * 37 + k * 11 + i * k) & 0xFF);
        ASSERT_EQ(CounterLoad(p), CounterLoadPlain(p)) << k;
    }
    p.Data.fill(0);
    p.Set(PP::ShotsTipped, 2);
    p.Set(PP::SafeClearances1, 1);
    p.Set(PP::ChallengesAvoided, 3);
    EXPECT_EQ(CounterLoad(p), 2 * 40 + 4 + 3 * 5);
}

// Each write of a weighed counter through Set moves its record's load by the weight times the change of
// its byte (a wrap included); other fields and records outside PredictPlayers leave the loads alone.
TEST(CounterLoad, SetKeepsTheLoadOfItsRecord) {
    PredictPlayers = {};
    CountCounterLoads();
    PredictPlayer& p = SimPlayer(1, 3);
    const size_t at = kSlotsPerSide + 3;
    p.Add(PP::TackleAttempts, 2);
    p.Add(PP::ShotsHeld, 1);
    EXPECT_EQ(PlayerCounterLoads[at], 2 * 5 + 40);
    p.Set(PP::ShotsHeld, 255);
    p.Add(PP::ShotsHeld, 1);
    EXPECT_EQ(p.Get(PP::ShotsHeld), 0);
    EXPECT_EQ(PlayerCounterLoads[at], 2 * 5) << "the byte wrapped to 0";
    p.Add(PP::Goals, 3);
    p.Add(PP::WorkDone, 500);
    p.Set(PP::PlayerFlags, -1);
    EXPECT_EQ(PlayerCounterLoads[at], CounterLoad(p));
    PredictPlayer copy = p;
    copy.Add(PP::CrossesHeld, 4);
    EXPECT_EQ(PlayerCounterLoads[at], CounterLoad(p));
    for (size_t k = 0; k < PlayerCounterLoads.size(); ++k) {
        if (k != at) {
            EXPECT_EQ(PlayerCounterLoads[k], 0) << k;
        }
    }
    PredictPlayers = {};
    CountCounterLoads();
}

TEST(IntSqrtRounded, TheNearerRoot) {
    struct Case {
        int n, r;
    };
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{12, 3},
                         Case{13, 4}, Case{6100, 78}, Case{INT32_MAX, 46341}})
        EXPECT_EQ(IntSqrtRounded(c.n), c.r) << c.n;
    EXPECT_EQ(GridDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(GridDistance(-32768, -32768, 32767, 32767), 46341);
}

TEST_F(MatchOpsTest, TheBallStaysOnThePitchAndDecidesTheTerritory) {
    BallX = 20;
    BallY = 20;
    MoveBall(-5, 70, 0);
    EXPECT_EQ(BallX, 1);
    EXPECT_EQ(BallY, 59);
    EXPECT_EQ(PrevBallX, 20);
    EXPECT_EQ(PrevBallY, 20);
    EXPECT_EQ(BallHalf, 1);
    EXPECT_EQ(MatchFlag(MF::AttackingSide), 0);
    EXPECT_EQ(MatchFlag(MF::DefendingSide), 1);
    MoveBall(30, 30, 1);
    EXPECT_EQ(PrevBallX, 30);
    EXPECT_EQ(PrevBallY, 30);
    EXPECT_EQ(BallHalf, -1);
    EXPECT_EQ(MatchFlag(MF::AttackingSide), 1);
}

TEST_F(MatchOpsTest, DirectionsFollowTheKickOffSideAndTheEnds) {
    EXPECT_EQ(AttackDirection(0), 1);
    EXPECT_EQ(AttackDirection(1), -1);
    SetMatchFlag(MF::EndsChanged, 1);
    EXPECT_EQ(AttackDirection(0), -1);
    SetMatchFlag(MF::StartingSide, 1);
    EXPECT_EQ(AttackDirection(0), 1);
}

TEST_F(MatchOpsTest, ZonesOfBothDirectionsInBothEngines) {
    struct Case {
        int side, x, y;
        int quiet, shown;
    };
    const Case cases[] = {
        // Side 0 attacks row 60.
        {0, 25, 5, 0, 0},
        {0, 25, 25, 1, 1},
        {0, 5, 45, 2, 2},
        {0, 45, 55, 2, 2},
        {0, 25, 55, 4, 4},
        {0, 25, 60, 4, 4},
        {0, 25, 42, 3, 1},
        {0, 25, 47, 3, 3},
        {0, 50, 55, 4, 4},
        {0, -1, 55, 4, 4},
        {0, 25, 70, 0, 0},
        // Side 1 attacks row 0.
        {1, 25, 55, 0, 0},
        {1, 25, 25, 1, 1},
        {1, 5, 15, 2, 2},
        {1, 25, 5, 4, 4},
        {1, 25, 12, 3, 3},
        {1, 25, 17, 3, 1},
        {1, 25, -3, 4, 4},
    };
    for (const Case& c : cases) {
        SetMatchFlag2(MF2::QuietMatch, 1);
        EXPECT_EQ(ZoneForSide(c.side, c.x, c.y), c.quiet) << "quiet " << c.side << " " << c.x << "," << c.y;
        SetMatchFlag2(MF2::QuietMatch, 0);
        EXPECT_EQ(ZoneForSide(c.side, c.x, c.y), c.shown) << "shown " << c.side << " " << c.x << "," << c.y;
    }
}

// The zone table against the bands read one by one, on and around the whole grid.
TEST_F(MatchOpsTest, TheZoneTableIsTheBandsReadOneByOne) {
    const auto byBands = [](int side, int x, int y, bool quiet) {
        const int xb = ColumnBand(x);
        const int yb = RowBand(y);
        const bool wide = xb == 0 || xb == 4;
        if (AttackDirection(side) < 0) {
            if (yb >= 4) return 0;
            if (yb >= 2) return 1;
            if (wide) return 2;
            if (yb <= 0) return 4;
            return quiet || IntSqrtRounded(y * y) < 15 ? 3 : 1;
        }
        if (yb <= 1) return 0;
        if (yb <= 3) return 1;
        if (wide) return 2;
        if (yb >= 5) return 4;
        return quiet || IntSqrtRounded((60 - y) * (60 - y)) < 15 ? 3 : 1;
    };
    for (const bool quiet : {true, false}) {
        SetMatchFlag2(MF2::QuietMatch, quiet ? 1 : 0);
        for (int side = 0; side < 2; ++side)
            for (int x = -12; x <= 62; ++x)
                for (int y = -12; y <= 72; ++y)
                    ASSERT_EQ(ZoneForSide(side, x, y), byBands(side, x, y, quiet))
                        << quiet << " " << side << " " << x << "," << y;
    }
}

TEST_F(MatchOpsTest, ADuelChallengerOnAYellowCardHalvesHisAggression) {
    struct Case {
        const char* name;
        int card;
        std::vector<int> draws;
        int result;
    };
    const Case cases[] = {
        {"booked: aggression 50 -> 25 -> 12, no foul", 1, {60, 70, 10, 20}, 1},
        {"not booked: the same roll is a foul", 0, {60, 70, 20, 20}, 3},
        {"the challenger wins the ball", 0, {10, 100}, 2},
        {"a foul on a held man, given as a won ball", 0, {10, 5, 5, 1}, 2},
        {"a foul on a held man", 0, {10, 5, 5, 0}, 3},
    };
    for (const Case& c : cases) {
        Reset();
        Place(0, 9, 25, 30);
        Place(1, 3, 25, 26);
        SimPlayer(1, 3).Set(PP::CardState, c.card);
        Script(c.draws);
        EXPECT_EQ(DuelTest(0, 9, 3), c.result) << c.name;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.name;
        EXPECT_EQ(SimPlayer(1, 3).Get(PP::PosY), 30) << "the challenger comes to the holder";
        EXPECT_EQ(SimPlayer(1, 3).Get(PP::TackleAttempts), 1);
        EXPECT_EQ(SimPlayer(1, 3).Get(PP::WorkDone), 1 + 4);
    }
}

TEST_F(MatchOpsTest, OneOnOneBranches) {
    struct Case {
        std::vector<int> draws;
        int result, tacklesWon;
    };
    // n counts the keeper's Keeping, Tackling and Agility rolls against the attacker's Control and
    // Dribble rolls; then the foul roll and, for a foul with n below 2, who gets the ball.
    const Case cases[] = {
        {{10, 10, 10, 90, 90, 140}, 2, 1},  {{90, 90, 90, 90, 90, 140}, 1, 0},
        {{10, 10, 10, 90, 90, 5}, 3, 0},    {{90, 90, 90, 90, 90, 5, 1}, 2, 1},
        {{90, 90, 90, 90, 90, 5, 0}, 3, 0},
    };
    for (const Case& c : cases) {
        Reset();
        Script(c.draws);
        EXPECT_EQ(OneOnOneTest(0, 9), c.result);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        EXPECT_EQ(SimPlayer(1, 0).Get(PP::TacklesWon), c.tacklesWon);
        EXPECT_EQ(SimPlayer(1, 0).Get(PP::TackleAttempts), 1);
    }
}

TEST_F(MatchOpsTest, SaveBranches) {
    // Keeper of side 1 at 50 in everything: judgement 50, S = (150 + 100 + 100 + 40) / 8 = 48, Pp = 5.
    struct Case {
        const char* name;
        int kind, situation;
        std::vector<int> draws;
        int result, touches;
    };
    const Case cases[] = {
        {"beaten", 0, 0, {50}, 8, 1},
        {"held", 0, 0, {10, 20, 30}, 0, 2},
        {"fumbled", 0, 0, {10, 2, 60, 60}, 3, 2},
        {"tipped away", 0, 0, {10, 2, 10, 3}, 2, 2},
        {"parried", 0, 0, {10, 2, 10, 40}, 1, 2},
        {"a penalty never saved from situation 3", 3, 3, {}, 8, 1},
        {"situation 3 saved", 0, 3, {10, 20}, 2, 2},
        {"situation 3 beaten", 0, 3, {60}, 8, 1},
        {"situation 2 saved", 0, 2, {10}, 2, 2},
        {"situation 2 beaten", 0, 2, {60, 2}, 8, 1},
    };
    for (const Case& c : cases) {
        Reset();
        Script(c.draws);
        EXPECT_EQ(KeeperSaveContest(1, c.kind, 40, c.situation), c.result) << c.name;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.name;
        EXPECT_EQ(SimPlayer(1, 0).Get(PP::Touches), c.touches) << c.name;
    }
    // Caught out of position: one roll against his agility first.
    Reset();
    SimPlayer(1, 0).Set(PP::OutOfMove, 1);
    Script({150});
    EXPECT_EQ(KeeperSaveContest(1, 0, 40, 0), 8);
    Script({10, 50});
    EXPECT_EQ(KeeperSaveContest(1, 0, 40, 0), 8);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::OutOfMove), 0);
    // A keeper of nothing against a shot of nothing: a save strength of 1, no division by zero.
    for (PP::F f : {PP::Keeping, PP::Agility, PP::Intelligence, PP::Experience, PP::Control})
        SimPlayer(1, 0).Set(f, 0);
    Script({0, 0, 0, 0, 0});
    EXPECT_EQ(KeeperSaveContest(1, 0, 0, 0), 3);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(MatchOpsTest, ShotAccuracyWeighsTheKind) {
    int quality = 0;
    // Kind 3 (a penalty): (50 + 50 + 50 + 90) / 3 = 80.
    Script({79, 10, 90, 20});
    EXPECT_EQ(ShotAccuracyTest(0, 9, 50, 3, &quality), 1);
    EXPECT_EQ(quality, 2);
    Script({80});
    EXPECT_EQ(ShotAccuracyTest(0, 9, 50, 3, &quality), 0);
    EXPECT_EQ(quality, 2);
}

TEST_F(MatchOpsTest, PicksTakeTheFirstBestAndNeverASkillOfNothing) {
    SimPlayer(0, 6).Set(PP::Passing, 70);
    SimPlayer(0, 8).Set(PP::Passing, 70);
    SimPlayer(0, 0).Set(PP::Passing, 99); // the keeper
    SimPlayer(0, 5).Set(PP::Passing, 99);
    SimPlayer(0, 5).Set(PP::InjuryState, 1); // playing on hurt
    EXPECT_EQ(PredictPickBestPasser(0), 6);
    SimPlayer(0, 0).Set(PP::Leadership, 99);
    EXPECT_EQ(PredictPickCaptain(0), 0) << "the keeper may captain";
    for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(1, slot).Set(PP::Deadball, 0);
    EXPECT_EQ(PredictPickBestDeadBall(1), -1);

    SimSide(0).Set(PS::PenaltyTaker, 9);
    SimSide(0).Set(PS::CornerTaker, 9);
    SimPlayer(0, 9).Set(PP::OutOfMove, 1);
    TakePlayerOff(0, 9, kCarriedOff);
    PickRetakers(0, 9);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::OutOfMove), 0);
    EXPECT_NE(SimSide(0).Get(PS::PenaltyTaker), 9);
    EXPECT_EQ(SimSide(0).Get(PS::CornerTaker), 6);
    for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(1, slot).Set(PP::Passing, 0);
    SimSide(1).Set(PS::CornerTaker, 4);
    PickRetakers(1, 4);
    EXPECT_EQ(SimSide(1).Get(PS::CornerTaker), -1) << "nobody qualifies: no taker";
}

TEST_F(MatchOpsTest, TheSubstituteFitsTheManWhoLeft) {
    // A forward (row 3: Shooting 60, Heading 20, Pace 20) on the right flank leaves.
    MatchMinute = 60;
    TakePlayerOff(0, 9, kCarriedOff);
    EXPECT_EQ(PickSubstitute(0, 9), 11) << "all alike: the first";
    SimPlayer(0, 14).Set(PP::Shooting, 90);
    SimPlayer(0, 13).Set(PP::Tackling, 99); // means nothing for a forward
    EXPECT_EQ(PickSubstitute(0, 9), 14);
    SimPlayer(0, 14).Set(PP::Foot, 1); // left foot only: worth half on the right
    EXPECT_EQ(PickSubstitute(0, 9), 11);

    SubstitutePlayer(0, 9);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::Status), kOnPitch);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::FormationSlot), 9);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::LineUpSlot), 9);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::TimeOn), 60);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::PlayedOutfield), 1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::Status), kCarriedOff) << "replaced, and still carried off";
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::TimeOff), 60);
    EXPECT_EQ(SimSide(0).Get(PS::SubstitutionsUsed), 1);
    EXPECT_EQ(SimSide(0).Get(PS::OnPitch), 11);

    // After three substitutions the fourth is refused, whatever the bench holds.
    SimSide(0).Set(PS::SubstitutionsUsed, 3);
    TakePlayerOff(0, 10, kCarriedOff);
    EXPECT_EQ(PickSubstitute(0, 10), -1);
    SubstitutePlayer(0, 10);
    MakeSubstitution(0, 12, 10);
    EXPECT_EQ(SimPlayer(0, 12).Get(PP::Status), kOnBench);
    EXPECT_EQ(SimSide(0).Get(PS::SubstitutionsUsed), 3);
    EXPECT_EQ(SimSide(0).Get(PS::OnPitch), 10);
}

TEST_F(MatchOpsTest, AReserveKeeperReplacesTheWeakestForward) {
    MatchMinute = 10;
    SimPlayer(0, 10).Set(PP::Shooting, 20);
    TakePlayerOff(0, 0, kSentOff);
    int off = 0;
    EXPECT_EQ(ReplaceGoalkeeper(0, &off), 11) << "the bench keeper";
    EXPECT_EQ(off, 10);
    EXPECT_EQ(SimPlayer(0, 11).Get(PP::Status), kOnPitch);
    EXPECT_EQ(SimPlayer(0, 10).Get(PP::Status), kSubstituted);

    // From minute 15 the lowest rated forward; with no forward a midfielder, then a defender.
    Reset();
    MatchMinute = 20;
    SimPlayer(0, 9).Set(PP::MatchRating, 30);
    TakePlayerOff(0, 0, kSentOff);
    EXPECT_EQ(ReplaceGoalkeeper(0, &off), 11);
    EXPECT_EQ(off, 9);
    Reset();
    for (int slot = 5; slot <= 10; ++slot) SimPlayer(0, slot).Set(PP::Status, kSentOff);
    TakePlayerOff(0, 0, kSentOff);
    EXPECT_EQ(ReplaceGoalkeeper(0, &off), 11);
    EXPECT_EQ(SimPlayer(0, off).Get(PP::PlayerType), 1);

    // No substitution left: the best at Keeping on the pitch goes in goal.
    Reset();
    SimSide(0).Set(PS::SubstitutionsUsed, 3);
    SimPlayer(0, 4).Set(PP::Keeping, 80);
    TakePlayerOff(0, 0, kCarriedOff);
    EXPECT_EQ(ReplaceGoalkeeper(0, &off), 4);
    EXPECT_EQ(off, -1);
}

TEST_F(MatchOpsTest, TakingOffACaptainPassesTheArmband) {
    SimSide(0).Set(PS::Captain, 6);
    SimPlayer(0, 7).Set(PP::Leadership, 90);
    MatchMinute = 33;
    TakePlayerOff(0, 6, kSentOff);
    EXPECT_EQ(SimSide(0).Get(PS::Captain), 7);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::LineUpSlot), -1);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::TimeOff), 33);
    EXPECT_EQ(LeftLineUpSlot, 6);
    EXPECT_EQ(PackedSlot(LastPlayerOff), 6);
    EXPECT_EQ(StoppageTime, 0) << "a quiet match adds no time";
}

// What a roster holds, as numbers, so that a kept one can be set beside one worked out from the records.
std::vector<int> RosterFigures(const SideRoster& r) {
    std::vector<int> v = {r.count, r.placed, static_cast<int>(r.outfield), static_cast<int>(r.inPosition)};
    for (int k = 0; k < r.count; ++k) v.push_back(r.slots[static_cast<size_t>(k)]);
    for (int k = 0; k < r.placed; ++k) {
        const auto at = static_cast<size_t>(k);
        v.insert(v.end(), {r.placedSlots[at], r.entries[at], r.roles[at], r.depths[at]});
    }
    v.insert(v.end(), r.lineUp.begin(), r.lineUp.end());
    return v;
}

// The kept roster against the records as they stand now.
void ExpectRosterInStep(int side, const char* after) {
    const std::vector<int> kept = RosterFigures(RosterOf(side));
    MarkRostersStale();
    EXPECT_EQ(kept, RosterFigures(RosterOf(side))) << after;
}

TEST_F(MatchOpsTest, AKeptRosterFollowsEveryChangeTheEngineMakes) {
    KeepRosters(true);
    const SideRoster before = RosterOf(0);
    EXPECT_EQ(before.count, kStarters);
    EXPECT_EQ(before.placed, kStarters);
    EXPECT_EQ(before.outfield, 0x7FEu) << "slots 1 .. 10";
    // A record written by hand is not seen until the roster is marked stale.
    SimPlayer(0, 4).Set(PP::Status, kOnBench);
    EXPECT_EQ(RosterOf(0).count, kStarters);
    MarkRostersStale();
    EXPECT_EQ(RosterOf(0).count, kStarters - 1);
    SimPlayer(0, 4).Set(PP::Status, kOnPitch);
    MarkRostersStale();

    MatchMinute = 20;
    TakePlayerOff(0, 6, kCarriedOff);
    ExpectRosterInStep(0, "a man taken off");
    EXPECT_EQ(RosterOf(0).count, kStarters - 1);
    MakeSubstitution(0, 12, 6);
    ExpectRosterInStep(0, "a substitution");
    EXPECT_NE((RosterOf(0).outfield >> 12) & 1u, 0u);
    SwapPlayerPlaces(0, 2, 3);
    ExpectRosterInStep(0, "two men swapping places");
    MirrorPredictTactics(0);
    ExpectRosterInStep(0, "the tactic turned round");
    GiveCard(1, 0, 3);
    QuietCheckSendingOff(1, 0);
    ExpectRosterInStep(1, "a goalkeeper sent off and replaced");
    const SideRoster& away = RosterOf(1);
    const auto inGoal = std::find(away.entries.begin(), away.entries.begin() + away.placed, 0);
    ASSERT_NE(inGoal, away.entries.begin() + away.placed);
    EXPECT_NE(away.placedSlots[static_cast<size_t>(inGoal - away.entries.begin())], 0)
        << "another man holds the goalkeeper's entry";

    KeepRosters(false);
    SimPlayer(0, 5).Set(PP::Status, kSentOff);
    EXPECT_EQ(RosterOf(0).count, kStarters - 1) << "outside a match every ask looks at the records";
}

TEST_F(MatchOpsTest, CardsKeepTheFirstBookingMinute) {
    MatchMinute = 20;
    GiveCard(0, 4, 1);
    MatchMinute = 70;
    GiveCard(0, 4, 1);
    EXPECT_EQ(SimPlayer(0, 4).Get(PP::CardState), 2);
    EXPECT_EQ(SimPlayer(0, 4).Get(PP::CardMinute), 20);
    GiveCard(1, 4, 3);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::CardState), 3);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::CardMinute), 0xFF);
}

TEST_F(MatchOpsTest, InjuryTypesComeFromTheirRows) {
    struct Case {
        const char* name;
        int severity;
        std::vector<int> draws;
        int type;
    };
    const Case cases[] = {
        {"severity 0 reads the lightest row", 0, {5, 1}, 14},
        {"severity 1", 1, {5, 3}, 30},
        {"above 7 reads the heaviest row", 9, {5, 0}, 26},
        {"empty entries are drawn again", 5, {5, 2, 3, 1}, 13},
        {"the second table, one time in fifteen", 0, {15, 1}, 0},
    };
    for (const Case& c : cases) {
        Script(c.draws);
        EXPECT_EQ(PickInjuryType(c.severity, 0), c.type) << c.name;
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.name;
    }
    SetMatchFlag(MF::Shown, 1);
    Script({1});
    EXPECT_EQ(PickInjuryType(4, 5), 19) << "shown: the foul kind chooses the table";
    SetMatchFlag(MF::Shown, 0);
}

TEST_F(MatchOpsTest, OffsideNeedsALastDefender) {
    for (int slot = 1; slot < kStarters; ++slot) Place(1, slot, 25, 30);
    Place(1, 4, 25, 50);
    Place(0, 9, 25, 55);
    EXPECT_EQ(LastDefender(1), 4);
    EXPECT_EQ(IsOffsidePosition(0, 9), 1);
    Place(0, 9, 25, 45);
    EXPECT_EQ(IsOffsidePosition(0, 9), 0);
    Place(0, 9, 25, 55);
    SimPlayer(0, 9).Set(PP::InjuryState, 1);
    EXPECT_EQ(IsOffsidePosition(0, 9), 0);
    SimPlayer(0, 9).Set(PP::InjuryState, 0);
    for (int slot = 1; slot < kStarters; ++slot) SimPlayer(1, slot).Set(PP::Status, kSentOff);
    EXPECT_EQ(LastDefender(1), -1);
    EXPECT_EQ(IsOffsidePosition(0, 9), 0) << "nobody to be beyond";
}

// A line's run choices, worked out once for the line where they can be, are RunChoiceOf's man by man:
// on the ball's row and off it, wide and central, beyond an offside line or none, injured, both
// directions and both engines' zones; then for skills, tiredness and goals at and past their ranges.
TEST_F(MatchOpsTest, ALinesRunChoicesAreEachMansOwn) {
    int cases = 0;
    const auto expectSame = [&cases](int side, int slot, int y) {
        OffsideLine fastLine(1 - side);
        OffsideLine plainLine(1 - side);
        const LineRunChoices shared = LineRunChoicesOf(side, y, fastLine);
        const RunChoice fast = RunChoiceInLine(side, slot, shared, fastLine);
        const RunChoice plain = RunChoiceOf(side, slot, plainLine);
        ++cases;
        const PredictPlayer& p = SimPlayer(side, slot);
        const auto what = [&] {
            return ::testing::Message()
                   << "side " << side << " row " << y << " at " << p.Get(PP::PosX) << "," << p.Get(PP::PosY)
                   << " injured " << p.Get(PP::InjuryState) << " vision " << p.Get(PP::Vision) << " greed "
                   << p.Get(PP::Greed) << " tired " << p.Get(PP::Tiredness) << " pace " << p.Get(PP::Pace)
                   << " control " << p.Get(PP::Control) << " goals " << SimSide(side).Get(PS::Goals);
        };
        ASSERT_EQ(fast.decided, plain.decided) << what();
        ASSERT_EQ(fast.threshold, plain.threshold) << what();
    };
    constexpr int kSlot = 9;
    for (int side = 0; side < 2; ++side) {
        for (int ends = 0; ends < 2; ++ends) {
            SetMatchFlag(MF::EndsChanged, ends);
            for (int quiet = 0; quiet < 2; ++quiet) {
                SetMatchFlag2(MF2::QuietMatch, quiet);
                // The other side's outfield men all on one row; off the grid there is no last defender.
                for (const int lastY : {-1, 10, 30, 50}) {
                    for (int slot = 1; slot < kStarters; ++slot) Place(1 - side, slot, 25, lastY);
                    for (const int y : {0, 5, 9, 10, 15, 25, 35, 45, 49, 50, 55, 60}) {
                        for (const int offRow : {0, 1}) {
                            for (const int x : {-1, 0, 9, 10, 25, 39, 40, 49, 50, 51}) {
                                for (const int injury : {0, 1}) {
                                    Place(side, kSlot, x, y + offRow);
                                    SimPlayer(side, kSlot).Set(PP::InjuryState, injury);
                                    expectSame(side, kSlot, y);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    SetMatchFlag(MF::EndsChanged, 0);
    SetMatchFlag2(MF2::QuietMatch, 1);
    for (int slot = 1; slot < kStarters; ++slot) Place(1, slot, 25, 55);
    Place(0, kSlot, 25, 35);
    SimPlayer(0, kSlot).Set(PP::InjuryState, 0);
    PredictPlayer& p = SimPlayer(0, kSlot);
    // Tiredness far outside the match's 0 .. 60 on both sides, but not the field's ends: there the plain
    // choice's own products pass 32 bits, and a state no match reaches has no answer to agree with.
    for (const int goals : {4, 5}) {
        SimSide(0).Set(PS::Goals, goals);
        for (const int vision : {0, 1, 50, 99, 100, 255}) {
            for (const int greed : {0, 1, 50, 99, 100, 255}) {
                for (const int tired : {-10000, -301, -1, 0, 1, 59, 60, 61, 299, 300, 301, 1000, 10000}) {
                    for (const int pace : {0, 1, 50, 99, 255}) {
                        for (const int control : {0, 50, 255}) {
                            p.Set(PP::Vision, vision);
                            p.Set(PP::Greed, greed);
                            p.Set(PP::Tiredness, tired);
                            p.Set(PP::Pace, pace);
                            p.Set(PP::Control, control);
                            expectSame(0, kSlot, 35);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(cases, 2 * 2 * 2 * 4 * 12 * 2 * 10 * 2 + 2 * 6 * 6 * 13 * 5 * 3);
}

// The offside line is the last defender's row, as LastDefender finds him, whatever the rows of the
// side: off the grid, equal, the goalkeeper deepest, men off the pitch, both directions.
TEST_F(MatchOpsTest, TheOffsideLineIsTheLastDefendersRow) {
    const int rows[] = {-5, -1, 0, 1, 9, 30, 31, 59, 60, 61, 200};
    uint32_t mix = 12345;
    const auto next = [&mix] {
        mix = mix * 1103515245u + 12345u;
        return static_cast<int>((mix >> 16) & 0x7fff);
    };
    for (int round = 0; round < 2000; ++round) {
        const int side = round & 1;
        SetMatchFlag(MF::EndsChanged, (round >> 1) & 1);
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            Place(side, slot, 25, rows[static_cast<size_t>(next()) % std::size(rows)]);
        if (round % 7 == 0) SimPlayer(side, 1 + next() % 10).Set(PP::Status, kSentOff);
        if (round % 11 == 0) SimSide(side).Set(PS::Keeper, next() % 3 == 0 ? -1 : next() % kStarters);
        MarkRostersStale();
        const int last = LastDefender(side);
        OffsideLine line(side);
        ASSERT_EQ(line.Y(), last < 0 ? -1 : SimPlayer(side, last).Get(PP::PosY)) << "round " << round;
        if (round % 50 == 0) Reset();
    }
}

// The ball passed along a line at once leaves the holder, the previous holder and the flags as the
// passes one by one do, from every kind of start: the same side holding or the other, the first man
// of the line already holding, nobody holding, a run announced or not.
TEST_F(MatchOpsTest, TheBallPassedAlongALineEndsAsOneByOne) {
    const int8_t line[] = {4, 7, 2, 9};
    struct State {
        int8_t holder;
        uint8_t prev;
        uint32_t flags, flags2;
        bool operator==(const State&) const = default;
    };
    const auto now = [] { return State{BallHolder, PrevHolder, MatchFlags, MatchFlags2}; };
    for (int count = 0; count <= 4; ++count) {
        for (const int side : {0, 1}) {
            for (const int holdingSide : {0, 1}) {
                for (const int holder : {-1, 4, 7, 11}) {
                    for (const int announced : {0, 1}) {
                        const auto start = [&] {
                            SetMatchFlag(MF::PossessionSide, holdingSide);
                            BallHolder = static_cast<int8_t>(holder);
                            PrevHolder = 0x55;
                            SetMatchFlag2(MF2::RunAnnounced, announced);
                        };
                        start();
                        for (int k = 0; k < count; ++k) SetBallHolder(side, line[k]);
                        const State oneByOne = now();
                        start();
                        SetBallHolders(side, line, count);
                        EXPECT_TRUE(now() == oneByOne) << count << " " << side << " " << holdingSide << " "
                                                       << holder << " " << announced;
                    }
                }
            }
        }
    }
}

TEST_F(MatchOpsTest, TirednessMoraleAndKeyMoves) {
    SimPlayer(0, 5).Set(PP::WorkDone, 300);
    SimPlayer(0, 6).Set(PP::WorkDone, 300);
    SimPlayer(0, 6).Set(PP::InjuryState, 1);
    UpdateTiredness();
    EXPECT_EQ(SimPlayer(0, 5).Get(PP::Tiredness), 300 / 101);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::Stamina), 46);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::Tiredness), 600 / 93);

    for (int slot = 0; slot < kSlotsPerSide; ++slot) SimPlayer(1, slot).Set(PP::Spirit, 70);
    SimSide(0).Set(PS::Goals, 1);
    BallHolder = 9;
    AfterGoalMorale(0);
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Urgency), 50);
    EXPECT_EQ(SimPlayer(1, 3).Get(PP::Urgency), 60);
    SimSide(0).Set(PS::Goals, 2);
    AfterGoalMorale(0);
    EXPECT_EQ(SimPlayer(1, 3).Get(PP::Urgency), 70);

    AddSpirit(0, 3, 60);
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Spirit), 50) << "beyond 100: unchanged";
    SimSide(0).Set(PS::Captain, 8);
    NoteKeyMove(0, 8, 1, 1);
    EXPECT_EQ(SimPlayer(0, 8).Get(PP::KeyRuns), 1);
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Spirit), 55) << "the captain's key move lifts the side";
    NoteKeyMove(0, -1, 4, 1);
    EXPECT_EQ(SimPlayer(0, 8).Get(PP::KeyRuns), 2) << "no new mover: the last one is credited";
}

TEST_F(MatchOpsTest, MissedPenaltiesAreListedWithinTheList) {
    MatchMinute = 0;
    SetMatchFlag(MF::PenaltySaved, 1);
    RecordMissedPenalty(0, 10, 0);
    PredictSide& s = SimSide(0);
    EXPECT_EQ(s.MissedPenaltyEntry(0)[0], 10);
    EXPECT_EQ(s.MissedPenaltyEntry(0)[1], 1) << "a minute of at least 1";
    EXPECT_EQ(s.MissedPenaltyEntry(0)[2], 0) << "the saving keeper";
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::Spirit), 57) << "their keeper captains them";
    EXPECT_EQ(SimPlayer(0, 10).Get(PP::Spirit), 47);
    SetMatchFlag(MF::PenaltySaved, 0);
    for (int k = 0; k < 30; ++k) RecordMissedPenalty(0, 10, 7);
    EXPECT_EQ(s.Get(PS::MissedPenalties), kMissedPenaltyEntries);
    EXPECT_EQ(s.MissedPenaltyEntry(1)[2], 0xFF);
    EXPECT_EQ(MatchEventNumber, 31);
    EXPECT_EQ(SimPlayer(0, 10).Get(PP::Spirit), 47) << "reason 7 spares the kicker";

    s.Set(PS::PenaltiesAwarded, 1);
    s.MissedPenaltyEntry(kMissedPenaltyEntries - 1)[1] = 40;
    EXPECT_EQ(PenaltyIncidentRecently(0, 43), 1);
    EXPECT_EQ(PenaltyIncidentRecently(0, 44), 0);
    uint8_t* goal = s.GoalEntry(0);
    goal[0] = 9;
    goal[1] = 42;
    goal[2] = 3;
    EXPECT_EQ(PenaltyIncidentRecently(0, 44), 1);
    s.Set(PS::PenaltiesAwarded, 0);
    EXPECT_EQ(PenaltyIncidentRecently(0, 44), 0);
}

TEST_F(MatchOpsTest, PossessionShares) {
    struct Case {
        int own, other, percent;
    };
    for (const Case c : {Case{2, 1, 67}, Case{1, 2, 33}, Case{0, 0, 50}, Case{5, 5, 50}, Case{1, 0, 100}}) {
        SimSide(0).Set(PS::Possession, c.own);
        SimSide(1).Set(PS::Possession, c.other);
        EXPECT_EQ(PossessionPercentOf(0), c.percent) << c.own << "-" << c.other;
    }
}

TEST(SubstituteWeights, EveryRowSumsToAHundred) {
    for (const auto& row : SubstituteWeights) {
        int sum = 0;
        for (uint8_t w : row) sum += w;
        EXPECT_EQ(sum, 100);
    }
    EXPECT_EQ(SubstituteWeights[3][3], 60);
    EXPECT_EQ(SubstituteWeights[3][4], 20);
    EXPECT_EQ(SubstituteWeights[3][8], 20);
}

} // namespace
