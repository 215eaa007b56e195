// The Friday training: the computer rule, the human plans and what a week's work does.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/screendata.h"
#include "platform/random.h"
#include "season/seasondrivers.h"
#include "season/training.h"
#include "support/database.h"
#include "support/daywalker.h"

namespace {

constexpr int16_t kClub = 3;
constexpr int32_t kRow = 40;     // every ability and physical stat of the players is 50
constexpr int32_t kStamina = 50; // so a week's work costs 5 Fitness
constexpr int32_t kFitnessCost = 5;

// Puts the calendar inside a season, with one club and flat ability tables, so that a player's
// result depends on the few values a test sets. The five records added first take numbers 0 to 4,
// and those made by Player follow from 5.
class TrainingTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        SetFlatProfile(kRow, kStamina);
        // Players 0 .. 4 are the managers' own records.
        for (int p = 0; p < 5; ++p) AddFullPlayer({.club = 255});
        AddClub(kClub);
        // Training stops once DayNo reaches Finalday, so the day has to lie before it.
        SeasonCalendar.DayNo = 100;
        SeasonCalendar.Finalday = 300;
        // Season 0 treats players past their limit more gently, so the ordinary rules need a later
        // season.
        SeasonCalendar.SeasonNumber = 1;
        // 0xFFFF in the first field marks a slot that holds no player.
        TrainingSlot.fill({0xFFFF, 0, 0, 0, 0, 0, 0});
    }
    // Spirit 50, Outlook 100, Leadership 0.
    static int16_t Player(const PlayerShape& shape) {
        // Works on a copy so that the flat rows replace whatever the caller's shape says about
        // abilities.
        PlayerShape s = shape;
        s.abilityStats = kRow;
        s.physicalStats = kRow;
        const int16_t p = AddFullPlayer(s);
        GivePersonality(p, 10, {0, 0, 0, 50, 0, 0, 100});
        return p;
    }
};

TEST_F(TrainingTest, TheComputerRuleSpendsFiveUnits) {
    struct Case {
        const char* what;
        int32_t fatigue, fitness, shirt, training, teamwork, setPieces;
        TrainingAmounts want;
    };
    // The amounts are rest, fitness, skill, teamwork and three kinds of dead ball. A unit is 20,
    // and one dead-ball unit counts for all three kinds, so the unfit player's week is 60 + 20 +
    // 20 = 100. The last row shows that units can stay unspent when nothing is left to train.
    const Case cases[] = {
        {"a tired player only rests", 10, 60, 1, 0, 10, 5, {100, 0, 0, 0, 0, 0, 0}},
        {"a fit player left out learns", 0, 60, 0, 0, 10, 5, {0, 0, 100, 0, 0, 0, 0}},
        {"an unfit player gets fit, then the team's work", 0, 30, 1, 0, 10, 5, {0, 60, 0, 20, 20, 20, 20}},
        {"past his age's limit the team's work twice", 0, 60, 1, 2000, 10, 5, {0, 0, 0, 40, 40, 40, 40}},
        {"below the limit skill after the team's work", 0, 60, 1, 100, 10, 5, {0, 0, 60, 20, 20, 20, 20}},
        {"no teamwork past 60, no set pieces from 0", 0, 60, 1, 2000, 60, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetClubTeamwork(kClub, c.teamwork);
        SetClubSetPieces1(kClub, c.setPieces);
        const int16_t p = Player({.club = kClub, .age = 4, .fitness = c.fitness, .shirt = c.shirt});
        SetPlayerFatigue(p, c.fatigue);
        SetPlayerTraining(p, c.training);
        EXPECT_EQ(ComputerTrainingAmounts(p, kClub), c.want) << c.what;
    }
}

TEST_F(TrainingTest, AnIndividualSlotTrainsTheAreasOfHisPosition) {
    struct Case {
        int32_t position;
        int16_t rest;
        uint8_t outlook;
        int16_t skill, fitness;
    };
    // Keeping 10, defence 20, midfield 30, attack 40, fitness 50.
    const Case cases[] = {
        {0, 0, 100, 10, 50},  {1, 0, 100, 20, 50},  {2, 0, 100, 20, 50},  {4, 0, 100, 20, 50},
        {3, 0, 100, 50, 50},  {5, 0, 100, 50, 50},  {6, 0, 100, 50, 50},  {7, 0, 100, 30, 50},
        {8, 0, 100, 70, 50},  {9, 0, 100, 70, 50},  {10, 0, 100, 70, 50}, {11, 0, 100, 40, 50},
        {12, 0, 100, 40, 50}, {3, 20, 100, 40, 40}, {7, 0, 0, 60, 50},
    };
    for (const Case& c : cases) {
        const int16_t p = Player({.club = kClub, .position = c.position});
        // Replaces the personality that Player has just given, as the outlook varies by row.
        GivePersonality(p, 11, {0, 0, 0, 50, 0, 0, c.outlook});
        // The player is found by the number stored in the slot, not by the slot's place: each row
        // makes a new player, yet slot 5 serves them all.
        TrainingSlot[5] = {static_cast<uint16_t>(p), 10, 20, 30, 40, 50, static_cast<uint16_t>(c.rest)};
        const TrainingAmounts want = {c.rest, c.fitness, c.skill, 0, 0, 0, 0};
        EXPECT_EQ(HumanPlanTrainingAmounts(p), want) << "position " << c.position << " rest " << c.rest;
    }
}

TEST_F(TrainingTest, TheTeamPlanBreakAndExtraTraining) {
    struct Case {
        uint8_t control;
        TrainingAmounts defender, keeper;
        int32_t moraleLost;
    };
    // Shares 50, 60, 70, 80; team work 10 + 20 + 30; skill areas 50, 40, 30; dead ball 100, 50, 0.
    const Case cases[] = {
        {50, {0, 80, 90, 30, 70, 35, 0}, {0, 80, 72, 30, 70, 35, 0}, 0},
        {80, {0, 104, 117, 39, 91, 45, 0}, {0, 104, 93, 39, 91, 45, 0}, 1},
        {20, {60, 32, 36, 12, 28, 14, 0}, {60, 32, 28, 12, 28, 14, 0}, 0},
    };
    for (const Case& c : cases) {
        // All values but the last are stored as 100 minus the figure listed above: 50, 40, 30, 20
        // stand for the shares 50, 60, 70, 80, and 90, 80, 70 for team work 10, 20, 30. No slot
        // names these players, so the team plan applies to them.
        TeamTrainingPlan = {50, 40, 30, 20, 90, 80, 70, 50, 60, 70, 0, 50, 100, c.control};
        const int16_t defender = Player({.club = kClub, .position = 2, .morale = 40});
        const int16_t keeper = Player({.club = kClub, .position = 0, .morale = 40});
        // Spirit 0: the morale risk of extra training always hits.
        GivePersonality(defender, 12, {0, 0, 0, 0, 0, 0, 100});
        EXPECT_EQ(HumanPlanTrainingAmounts(defender), c.defender) << int{c.control};
        // Working out the amounts is what costs the morale, so this check has to follow exactly
        // one call for the defender.
        EXPECT_EQ(GetPlayerMorale(defender), 40 - c.moraleLost) << int{c.control};
        EXPECT_EQ(HumanPlanTrainingAmounts(keeper), c.keeper) << int{c.control};
    }
}

TEST_F(TrainingTest, WhoTrainsByAHumanPlan) {
    // A plan of -1 amounts means no work at all, so a player trained by it keeps even his Fitness.
    constexpr int16_t kComputerWithClause = 4, kHumanOutsideLeague = 5;
    AddClub(kComputerWithClause);
    AddClub(kHumanOutsideLeague, {.division = 5});
    // The clause and a human manager are both needed for a human plan. The three clubs differ in
    // just these points and in the division.
    SetClubTrainingClause(kClub, 1);
    SetClubControl(kClub, 1);
    SetClubTrainingClause(kComputerWithClause, 1);
    SetClubTrainingClause(kHumanOutsideLeague, 1);
    SetClubControl(kHumanOutsideLeague, 2);
    const int16_t human = Player({.club = kClub});
    const int16_t computer = Player({.club = kComputerWithClause});
    const int16_t outside = Player({.club = kHumanOutsideLeague});
    // The last field, rest, reads as -1 when taken as a signed number. All three players get such
    // a slot, so their Fitness afterwards tells whose slot was used.
    for (int16_t p : {human, computer, outside})
        TrainingSlot[static_cast<size_t>(p)] = {static_cast<uint16_t>(p), 0, 0, 0, 0, 0, 0xFFFF};
    TrainAllClubs();
    EXPECT_EQ(GetPlayerFitness(human), 60);
    EXPECT_EQ(GetPlayerFitness(computer), 60 - kFitnessCost) << "a computer club's clause is ignored";
    EXPECT_EQ(GetPlayerFitness(outside), 60) << "his manager runs no league club: no training";
    // The progress counters must be back at their idle value when the run ends.
    EXPECT_EQ(ProgressSteps.total, kNoProgress);
    EXPECT_EQ(ProgressSteps.current, kNoProgress);
}

TEST_F(TrainingTest, AfterTheSeasonOnlyFitnessFades) {
    // The final day itself already counts as after the season.
    SeasonCalendar.DayNo = SeasonCalendar.Finalday;
    SetClubTeamwork(kClub, 10);
    SetClubSetPieces1(kClub, 10);
    const int16_t fit = Player({.club = kClub, .shirt = 1});
    // The three players cover a first-team man, a reserve without a wage and a player without a
    // club, and all must fade alike.
    const int16_t reserve = Player({.club = kClub, .wage = 0});
    const int16_t free = Player({.club = 255});
    SetPlayerFatigue(fit, 20);
    for (int16_t p : {fit, reserve, free}) SetPlayerTraining(p, 500);
    SeedGameRandom(5);
    // Taken after seeding and compared at the end: an unchanged state proves that the run drew no
    // random number at all.
    const uint32_t state = GameRandomState();
    TrainAllClubs();
    for (int16_t p : {fit, reserve, free}) {
        EXPECT_EQ(GetPlayerFitness(p), 60 - kFitnessCost) << p;
        EXPECT_EQ(GetPlayerTraining(p), 500) << p;
    }
    EXPECT_EQ(GetPlayerFatigue(fit), 20);
    EXPECT_EQ(GetClubTeamwork(kClub), 10);
    EXPECT_EQ(GameRandomState(), state);
}

// Properties of a week's work over many draws: the limits never give way, whatever the draws.
TEST_F(TrainingTest, AWeeksWorkKeepsItsLimits) {
    struct Case {
        const char* what;
        int32_t age, fitness, training, caps, season;
    };
    // The order matters: run gives fitness work to the values up to kFitnessPast48 and skill work
    // to the rest.
    enum Want { kFitnessAtMost48, kFitnessPast48, kNoSkill, kGains, kCappedAtLimit, kPastLimit, kBurnsOut };
    // Trains a new player for each of 40 seeds. The checks inside must hold for every draw, while
    // the result tells whether the sought outcome came up at least once, so a limit that is kept
    // merely because nothing happens does not pass.
    auto run = [&](int32_t age, int32_t fitness, int32_t training, int32_t caps, int16_t season, Want want) {
        SeasonCalendar.SeasonNumber = season;
        bool seen = false;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            const int16_t p = Player({.club = kClub, .age = age, .fitness = fitness});
            SetPlayerTraining(p, training);
            SetPlayerCaps(p, caps);
            // Seeded after the player is made, so that draws used in making him cannot shift those
            // of the training.
            SeedGameRandom(seed);
            TrainPlayer(p, 0, want <= kFitnessPast48 ? 100 : 0, want <= kFitnessPast48 ? 0 : 200, 0, 0, 0, 0);
            const int32_t f = GetPlayerFitness(p), t = GetPlayerTraining(p), tired = GetPlayerFatigue(p);
            // Age counts from 16, so age 4 is a player of 20 with a limit of 4 * 312 = 1248. The
            // runs that start at 1246 need a gain of only 3 to cross it.
            const int32_t limit = age * 312;
            switch (want) {
                case kFitnessAtMost48:
                    EXPECT_LE(f, 48);
                    seen |= f == 48;
                    break;
                case kFitnessPast48: seen |= f > 48; break;
                case kNoSkill: EXPECT_EQ(t, training); break;
                case kGains:
                    EXPECT_EQ(tired, 0);
                    seen |= t > training;
                    break;
                case kCappedAtLimit:
                    EXPECT_LE(t, limit);
                    EXPECT_EQ(tired, 0);
                    seen |= t == limit;
                    break;
                case kPastLimit:
                    EXPECT_EQ(tired, 0);
                    seen |= t > limit;
                    break;
                case kBurnsOut:
                    // Past the limit he is burnt out: tired, and cut back unless already worn out.
                    EXPECT_TRUE(t <= limit || tired == 60) << t;
                    // A week without any gain or loss of skill may leave him fresh, so tiredness
                    // is required only when the value moved.
                    if (t != training) {
                        EXPECT_GT(tired, 0);
                    }
                    seen |= tired > 0 && t < limit;
                    break;
            }
        }
        return seen;
    };
    EXPECT_TRUE(run(4, 30, 0, 0, 1, kFitnessAtMost48)) << "below 48 rises to 48 at most";
    EXPECT_TRUE(run(4, 55, 0, 0, 1, kFitnessPast48)) << "from 48 up it may reach past 48";
    // This case never sets the result, so false is the normal outcome and the real check is the
    // comparison inside run.
    EXPECT_FALSE(run(19, 60, 1000, 0, 1, kNoSkill)) << "a player of 35 learns nothing";
    // Age 0 would give a limit of 0, and 4000 is far above it, yet he gains and does not tire.
    EXPECT_TRUE(run(0, 60, 4000, 0, 1, kGains)) << "a 16-year-old has no limit";
    EXPECT_TRUE(run(4, 60, 1246, 0, 0, kCappedAtLimit)) << "the first season only cuts back to the limit";
    EXPECT_TRUE(run(4, 60, 1246, 3, 1, kPastLimit)) << "a capped player is never cut back";
    EXPECT_TRUE(run(4, 60, 1246, 0, 1, kBurnsOut)) << "an uncapped player is burnt out";
}

// A club with only a small record answers Rep / 6 for each member of staff, under a contract of 1: its
// players train with them. Every draw is 11, which a dietitian of level 10 turns into a fitness success.
TEST_F(TrainingTest, AClubWithOnlyASmallRecordTrainsWithItsStaff) {
    constexpr int16_t kForeign = 200, kForeignNoStaff = 201, kDietitian = 4;
    // Rep 60 / 6 gives staff of level 10, the same as the dietitian set below, while 5 / 6 rounds
    // down to 0 and counts as no staff.
    AddSmallClub(kForeign, {.nation = 5, .rep = 60});
    AddSmallClub(kForeignNoStaff, {.nation = 5, .rep = 5});
    AddClub(kDietitian);
    SetClubDietition(kDietitian, 10);
    SetClubDietitionContract(kDietitian, 12);
    struct Case {
        const char* what;
        int16_t club;
        int32_t fitness;
    };
    // A success lifts Fitness from 30 to 48, the most that a player below 48 can reach. Without
    // one the week only costs him, 30 - 5 = 25.
    const Case cases[] = {
        {"no staff", kClub, 30 - kFitnessCost},
        {"a dietitian under contract", kDietitian, 48},
        {"a small record of Rep 60: level 10", kForeign, 48},
        {"a small record of Rep 5: level 0", kForeignNoStaff, 30 - kFitnessCost},
    };
    for (const Case& c : cases) {
        const int16_t p = Player({.club = c.club, .age = 4, .fitness = 30});
        ScriptGameRandom(std::vector<int>(400, 11));
        TrainPlayer(p, 0, 100, 0, 0, 0, 0, 0);
        // Emptying the script limits the fixed draws to the TrainPlayer call, so the next player
        // is not made with them.
        ScriptGameRandom({});
        EXPECT_EQ(GetPlayerFitness(p), c.fitness) << c.what;
    }
}

TEST_F(TrainingTest, TheManagersOwnRecordsNeverLearn) {
    // Player 2 is one of the five managers' records. With a club and an age that allow learning,
    // only his number can keep him from it.
    SetPlayerClub(2, kClub);
    SetPlayerAge(2, 4);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedGameRandom(seed);
        TrainPlayer(2, 0, 0, 500, 0, 0, 0, 0);
    }
    // The same record goes through all twenty weeks of heavy skill work, so one look at the end
    // covers them together.
    EXPECT_EQ(GetPlayerTraining(2), 0);
}

} // namespace
