// Open play in the watched match: what the holder chooses by zone, the run with the ball past up to two
// men and its lines, the run at goal with its challenges and the finish, and where the runs take the
// ball and the players.
#include "predict/openplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "commentarytrace.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/shots.h"
#include "predict/watchedstep.h"
#include "watchedtest.h"

namespace {

// Slots in a side's line-up. Slot 0 is the keeper and slot 9 a forward in kSlotPositions, while
// the two challengers are slots 5 and 6 of side 1.
constexpr int kHolder = 9;
constexpr int kFirstMan = 5;
constexpr int kSecondMan = 6;
constexpr int kKeeper = 0;

// A challenger of Tackling and Aggression 0 beaten outright, or winning the ball, away from the area.
const std::vector<int> kBeatsMan = {1, 1, 0};
// Two draws settle a lost ball where a beaten man takes three. Play then passes to the tackler,
// whose own handling may draw too, so steps that end on this script are run with exact false.
const std::vector<int> kLosesBall = {0, 0};
// RunWithBall for a holder without the sense to look: straight on in his column.
const std::vector<int> kStraightOn = {0, 1};

// Joins two scripts in the order in which the game will draw them. The first is taken by value, so
// the shared constants stay as they are and calls can be nested: the run's draws, then the first
// man's, then the second's.
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Open play on a watched match with the commentary traced. Each test puts side 0's forward on the
// ball, scripts the generator's draws, runs one action and then reads the lines, counters and
// positions it left.
class OpenPlayTest : public WatchedTest {
protected:
    // The trace has to be in place before Fresh, which displays through it and empties it.
    // TearDown undoes this in reverse, taking the trace away before the base class clears up.
    void SetUp() override {
        WatchedTest::SetUp();
        trace.Install();
        Fresh();
    }
    void TearDown() override {
        trace.Remove();
        WatchedTest::TearDown();
    }
    // Side 0's forward on the ball at (x, y) in open play, a move being recorded; side 1 far off at the
    // back of its half and without places in the line-up, so that nobody moves it off the ball.
    void Fresh(int x = 25, int y = 35) {
        // The match is set up again first and everything below is laid over it, so a test that
        // loops over cases can call Fresh for each one. Whatever a case changes must be set after
        // Fresh.
        SetUpWatched();
        trace.Display();
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kHolder;
        MoveBall(x, y, 1);
        Place(0, kHolder, x, y);
        // The keeper is put back on his line after SendAway, as that call moves his whole side.
        // The line-up slot of -1 goes to every man of side 1, the keeper included.
        SendAway(1);
        for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::LineUpSlot, -1);
        Place(1, kKeeper, 25, 59);
        RestartType = 0;
        BallState = kHolderActs;
        for (int bit : {MF2::PlayStopped, MF2::RunAnnounced, MF2::LiveCommentary}) SetMatchFlag2(bit, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag(MF::ReboundChance, 0);
        // -1 stands for no challenger, so a test that later finds a slot here knows that the step
        // itself set it.
        Challenger = -1;
        PredictPlayer& h = SimPlayer(0, kHolder);
        h.Name = "Runner";
        for (PP::F f : {PP::Vision, PP::Greed, PP::Pace, PP::Control, PP::Power, PP::Shooting, PP::Composure,
                        PP::Dribble})
            h.Set(f, 50);
        // With no Intelligence the holder does not look for the emptier column, so a run takes a
        // second draw for its drift. That is why kStraightOn has two values; tests that need a
        // thinking holder raise this after Fresh.
        h.Set(PP::Intelligence, 0);
        SimPlayer(1, kFirstMan).Name = "Dee";
        SimPlayer(1, kSecondMan).Name = "Eff";
        SimPlayer(1, kKeeper).Name = "Keeper";
        // kBeatsMan and kLosesBall are written for challengers with both skills at 0. Other values
        // here could turn the same draws into another result.
        for (int slot : {kFirstMan, kSecondMan}) {
            SimPlayer(1, slot).Set(PP::Tackling, 0);
            SimPlayer(1, slot).Set(PP::Aggression, 0);
        }
        // Throws away the lines the set-up itself produced, so that a test's first Take holds
        // nothing but what its own step said.
        CommentaryTrace::Take();
    }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }
    static std::string L(const char* code, const char* one, const char* two, int kind) {
        return CommentaryTrace::L(code, one, two, kind);
    }
    // Whether some line begins with the code. A reverse search held to position 0 can match
    // nowhere but at the start, so digits further along a line do not count.
    static bool Has(const std::vector<std::string>& lines, const std::string& code) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(code, 0) == 0; });
    }
    // Plays one action for side 0 with the draws scripted, the zone worked out from where the ball
    // lies. The count of draws left has to be read while the script is alive, since its end clears
    // the script. Zero left means the whole script was used; draws beyond it come from the
    // generator itself. With exact false the count is not checked.
    static void Step(int action, const std::vector<int>& draws, bool exact = true) {
        const ScriptScope script(draws);
        OpenPlayStep(action, ZoneForSide(0, BallX, BallY));
        if (exact) {
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
    }

    CommentaryTrace trace;
};

// Calls ChooseAction directly, so the choice is tested without being played out. Besides the zone,
// it turns on the restart the ball came from, a rebound, the defence's line and whether a
// team-mate is waiting at the goal.
TEST_F(OpenPlayTest, TheHolderChoosesByTheZoneAndHowTheBallCameToHim) {
    struct Case {
        const char* what;
        int zone;
        int x, y;     // the holder and the ball
        int restart;  // RestartType
        bool offside; // side 1's defence pulled up to row 40
        bool rebound; // ReboundChance
        bool waiting; // a team-mate in the middle of the row at the goal
        std::vector<int> draws;
        int action;
        int attackingBalls;
    };
    // Where a choice is rolled, 0 gives the run or the shot and 99 the pass. On the wing with a
    // man waiting there are two rolls: a first 0 leads to the ordinary choice, while a first 99
    // makes him weigh the cross, which counts one attacking ball whether the second roll then says
    // run (0) or cross (99). An empty list scripts no roll because the situation alone decides.
    const Case cases[] = {
        {"a through ball: at goal from anywhere", 0, 25, 10, 8, false, false, false, {}, kActionRunAtGoal, 0},
        {"beyond the last man in the area: at goal",
         4,
         25,
         52,
         0,
         true,
         false,
         false,
         {},
         kActionRunAtGoal,
         0},
        {"beyond the last man before the area: at goal",
         3,
         25,
         47,
         0,
         true,
         false,
         false,
         {},
         kActionRunAtGoal,
         0},
        {"beyond the last man out wide: the wing's choice",
         2,
         45,
         52,
         0,
         true,
         false,
         false,
         {0},
         kActionRun,
         0},
        {"the own third after a rebound: upfield", 0, 25, 10, 7, false, false, false, {}, kActionHoof, 0},
        {"the own third after a clearance gone wrong: upfield",
         0,
         25,
         10,
         16,
         false,
         false,
         false,
         {},
         kActionHoof,
         0},
        {"the own third: run", 0, 25, 10, 0, false, false, false, {0}, kActionRun, 0},
        {"the own third: pass", 0, 25, 10, 0, false, false, false, {99}, kActionPass, 0},
        {"the middle third: pass", 1, 25, 30, 0, false, false, false, {99}, kActionPass, 0},
        {"the wing, nobody waiting: run", 2, 45, 52, 0, false, false, false, {0}, kActionRun, 0},
        {"the wing, somebody waiting, the sense to play it: run",
         2,
         45,
         52,
         0,
         false,
         false,
         true,
         {0, 0},
         kActionRun,
         0},
        {"the wing, somebody waiting, weighing the cross: run",
         2,
         45,
         52,
         0,
         false,
         false,
         true,
         {99, 0},
         kActionRun,
         1},
        {"the wing, somebody waiting, weighing the cross: cross",
         2,
         45,
         52,
         0,
         false,
         false,
         true,
         {99, 99},
         kActionCross,
         1},
        {"before the area after a save: shoot", 3, 25, 47, 0, false, true, false, {}, kActionShoot, 0},
        {"before the area: shoot", 3, 25, 47, 0, false, false, false, {0}, kActionShoot, 0},
        {"before the area: pass", 3, 25, 47, 0, false, false, false, {99}, kActionPass, 0},
        {"the area after a rebound: shoot", 4, 25, 52, 7, false, false, false, {}, kActionShoot, 0},
        {"the area after a clearance gone wrong: shoot",
         4,
         25,
         52,
         16,
         false,
         false,
         false,
         {},
         kActionShoot,
         0},
        {"the area after a save: shoot", 4, 25, 52, 0, false, true, false, {}, kActionShoot, 0},
        {"the area: pass", 4, 25, 52, 0, false, false, false, {99}, kActionPass, 0},
    };
    for (const Case& c : cases) {
        Fresh(c.x, c.y);
        // Fresh leaves Intelligence at 0; at 50 the first wing roll can fall either way, 0 or 99.
        SimPlayer(0, kHolder).Set(PP::Intelligence, 50);
        RestartType = static_cast<uint8_t>(c.restart);
        // The ten outfield men go up to row 40 and the keeper stays on row 59, so a holder on row
        // 47 or 52 is beyond the last man with the goalkeeper still to beat.
        if (c.offside)
            for (int slot = 1; slot < PlayersPerSide; ++slot) Place(1, slot, 30, 40);
        SetMatchFlag(MF::ReboundChance, c.rebound ? 1 : 0);
        if (c.waiting) Place(0, 10, 25, 55);
        // The zone is handed to ChooseAction as a number, so the coordinates must really lie in
        // it; if they do not, the test stops here rather than judge a mismatched case.
        ASSERT_EQ(ZoneForSide(0, c.x, c.y), c.zone) << c.what;
        {
            const ScriptScope script(c.draws);
            EXPECT_EQ(ChooseAction(c.zone), c.action) << c.what;
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(Of(0, kHolder, PP::AttackingBalls), c.attackingBalls) << c.what;
    }
}

// The announcement is state that outlives a single run, so the runs below are one sequence over
// one match. Taken alone or in another order they would give other lines.
TEST_F(OpenPlayTest, ARunIsAnnouncedUntilHisSquareIsEmptyThenOnceMoreUntilTheBallChangesHands) {
    struct Run {
        bool manInSquare;
        bool changeHands; // the ball to a team-mate and back before the run
        std::vector<std::string> lines;
    };
    // Runs 1 and 2 meet a man, so the announcement 0121 comes each time. Run 3 finds the square
    // empty and adds 0120, after which run 4 says nothing and run 5 reports just the man beaten.
    // In run 6 the ball has been to a team-mate and back, and both lines return.
    const Run runs[] = {
        {true, false, {L("0121", "Runner", nullptr, 4), L("0123", "Runner", "Dee", 4)}},
        {true, false, {L("0121", "Runner", nullptr, 4), L("0123", "Runner", "Dee", 4)}},
        {false, false, {L("0121", "Runner", nullptr, 4), L("0120", "Runner", nullptr, 4)}},
        {false, false, {}},
        {true, false, {L("0123", "Runner", "Dee", 4)}},
        {false, true, {L("0121", "Runner", nullptr, 4), L("0120", "Runner", nullptr, 4)}},
    };
    // Called once, before the loop and not inside it, because what has been announced must carry
    // over from run to run.
    Fresh();
    int runsMade = 0;
    for (const Run& r : runs) {
        // Back where he started, the men out of the last move free again.
        MoveBall(25, 35, 1);
        Place(0, kHolder, 25, 35);
        ClearMoveMarks();
        // Straight on from (25, 35) takes him into the column that starts at 20. A man at (24, 44)
        // stands in his way there; one at column 5 is two columns off.
        Place(1, kFirstMan, r.manInSquare ? 24 : 5, r.manInSquare ? 44 : 44);
        if (r.changeHands) {
            // The ball goes through SetBallHolder both times, as the change of holder is what
            // makes the next run worth announcing again. Writing BallHolder directly, as Fresh
            // does, would not show that.
            SetBallHolder(0, 8);
            SetBallHolder(0, kHolder);
        }
        // Two draws for the direction, and three more when there is a man to beat.
        Step(kActionRun, r.manInSquare ? Then(kStraightOn, kBeatsMan) : kStraightOn);
        EXPECT_EQ(CommentaryTrace::Take(), r.lines) << "run " << runsMade;
        // The counter adds up over the whole sequence since nothing resets it, so it must equal
        // the number of runs made so far.
        EXPECT_EQ(Of(0, kHolder, PP::ProgressiveRuns), ++runsMade) << "every run past his man or free";
    }
}

// A run takes its challenges in turn and goes on to the second man when the first is beaten and
// play has not stopped. Touches and possession rise by one for each man beaten, the progressive
// run by one when he comes through.
TEST_F(OpenPlayTest, ARunPassesTwoMenOneAfterTheOther) {
    struct Case {
        const char* what;
        std::vector<int> draws;
        bool stopped; // play has stopped by the end of the first challenge
        bool exact;   // no other handler draws after these
        int progressive, touches;
        bool firstOut, secondChallenged;
        std::vector<std::string> lines; // lines of the challenges
    };
    // Both beaten uses 2 + 3 + 3 = 8 draws and gives two touches and one progressive run. In the
    // stopped case the first challenge still uses its three draws, but nothing is credited and the
    // man is not marked out of the move. A first man who wins the ball is marked, just like one
    // who is beaten.
    const Case cases[] = {
        {"both beaten",
         Then(Then(kStraightOn, kBeatsMan), kBeatsMan),
         false,
         true,
         1,
         2,
         true,
         true,
         {L("0123", "Runner", "Dee", 4), L("0124", "Runner", "Eff", 4)}},
        {"the first wins the ball: the run ends there",
         Then(kStraightOn, kLosesBall),
         false,
         false,
         0,
         0,
         true,
         false,
         {}},
        {"play stopped at the first: the run ends at once",
         Then(kStraightOn, kBeatsMan),
         true,
         true,
         0,
         0,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        Fresh();
        Place(1, kFirstMan, 24, 44);
        Place(1, kSecondMan, 27, 46);
        // Raised before the step, so that the run finds play stopped when the first challenge is
        // over. The last check of the loop expects the flag to be down again once the step has
        // ended.
        if (c.stopped) SetMatchFlag2(MF2::PlayStopped, 1);
        // Earlier set-up may already have counted something, so the checks compare with these
        // starting values and not with 0.
        const int touches = Of(0, kHolder, PP::Touches);
        const int possession = SimSide(0).Get(PS::Possession);
        const int secondTackles = Of(1, kSecondMan, PP::TackleAttempts);
        Step(kActionRun, c.draws, c.exact);
        std::vector<std::string> lines = CommentaryTrace::Take();
        // Stops the test before lines[0] is read, which would be undefined on an empty list. The
        // announcement is then dropped, leaving the challenges' lines to compare.
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines[0], L("0121", "Runner", nullptr, 4)) << c.what;
        lines.erase(lines.begin());
        if (c.exact) {
            EXPECT_EQ(lines, c.lines) << c.what;
        }
        // Also holds for the case that is not exact, where other lines may follow: each of the
        // run's codes must be there or absent as listed, whatever else was said.
        for (const char* code : {"0120", "0123", "0124", "0125"})
            EXPECT_EQ(Has(lines, code), Has(c.lines, code)) << c.what << ": " << code;
        EXPECT_EQ(Of(0, kHolder, PP::ProgressiveRuns), c.progressive) << c.what;
        EXPECT_EQ(Of(0, kHolder, PP::Touches), touches + c.touches) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::Possession), possession + c.touches) << c.what;
        EXPECT_EQ(Of(1, kFirstMan, PP::OutOfMove), c.firstOut ? 1 : 0) << c.what;
        EXPECT_EQ(Of(1, kSecondMan, PP::TackleAttempts), secondTackles + (c.secondChallenged ? 1 : 0))
            << c.what;
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0) << c.what;
    }
}

TEST_F(OpenPlayTest, WithNobodyToChallengeHimAManInHisSquareLetsHimRunOn) {
    Place(1, kFirstMan, 24, 44);
    SimPlayer(1, kFirstMan).Set(PP::OutOfMove, 1);
    for (int slot = 1; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
    Step(kActionRun, kStraightOn);
    EXPECT_EQ(CommentaryTrace::Take(), std::vector<std::string>{L("0121", "Runner", nullptr, 4)})
        << "a man in his square: not announced as free";
    EXPECT_EQ(Of(0, kHolder, PP::ProgressiveRuns), 1);
}

TEST_F(OpenPlayTest, OnlyAGoodDribblerMakesAFoolOfHisFirstMan) {
    for (int dribble : {79, 80}) {
        std::set<std::string> codes;
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            Fresh();
            SimPlayer(0, kHolder).Set(PP::Dribble, dribble);
            Place(1, kFirstMan, 24, 44);
            // The choice between the lines comes from the view's own generator, apart from the
            // scripted game draws. Twenty-four seeds give both lines a chance to turn up, and the
            // set gathers the codes that did.
            SeedViewRandom(seed);
            Step(kActionRun, Then(kStraightOn, kBeatsMan));
            const std::vector<std::string> lines = CommentaryTrace::Take();
            // The announcement and the line about the beaten man; the code is read from the
            // second.
            ASSERT_EQ(lines.size(), 2u);
            codes.insert(lines[1].substr(0, 4));
        }
        const std::set<std::string> expected =
            dribble >= 80 ? std::set<std::string>{"0123", "0125"} : std::set<std::string>{"0123"};
        EXPECT_EQ(codes, expected) << dribble;
    }
}

// The same draws score in each case, so GoalKind shows which kind of shot the position chose. The
// rebound is weighed before the position: (25, 47) gives a shot from distance without it and a
// first-time shot with it.
TEST_F(OpenPlayTest, AShotIsStruckByWhereTheHolderStands) {
    struct Case {
        const char* what;
        int x, y;
        bool rebound;
        int kind;
    };
    const Case cases[] = {
        {"after a save: first time", 25, 47, true, kShotRebound},
        {"in the area: along the ground", 25, 52, false, kShotAlongGround},
        {"before the area: from distance", 25, 47, false, kShotFromDistance},
    };
    for (const Case& c : cases) {
        Fresh(c.x, c.y);
        SetMatchFlag(MF::ReboundChance, c.rebound ? 1 : 0);
        SimPlayer(1, kKeeper).Set(PP::OutOfMove, 1);
        Step(kActionShoot, {0, 100, 100, 100, 199});
        EXPECT_EQ(BallState, kBallInNet) << c.what;
        EXPECT_EQ(GoalKind, c.kind) << c.what;
        EXPECT_EQ(Scorer, kHolder) << c.what;
        // The shot uses the chance up, so it cannot colour the next one.
        EXPECT_EQ(MatchFlag(MF::ReboundChance), 0) << c.what;
    }
}

TEST_F(OpenPlayTest, ARunAtGoalMeetsItsChallengesThenShootsOrTakesOnTheKeeper) {
    // The one-on-one's draws: the keeper's three rolls, the holder's two, the keeper's foul.
    const std::vector<int> roundsHim = {99, 99, 0, 0, 0, 0};
    // The same six draws serve for a tackle won and for a foul. What differs is the keeper's
    // Aggression in the case: the last draw of 0 brings no foul at 0 and a foul at 99.
    const std::vector<int> keeperWins = {0, 0, 0, 99, 99, 0};
    const std::vector<int> keeperFouls = {0, 0, 0, 99, 99, 0};
    const std::vector<int> goal = {0, 100, 100, 100, 199};
    // A finish after the one-on-one, or into an empty goal, takes one draw fewer than an ordinary
    // shot, so the closing 199 is left out.
    const std::vector<int> goalPastTheKeeper = {0, 100, 100, 100};
    struct Case {
        const char* what;
        int manX, manY; // the nearest man
        bool announced;
        int keeperAggression;
        bool keeperOff;
        std::vector<int> draws;
        bool exact;
        int shots, goalKind; // goalKind -1: no goal
        std::vector<std::string> lines;
        int keeperTackles;
    };
    const Case cases[] = {
        {"both challenges beaten, then a shot on the run",
         27,
         48,
         false,
         0,
         false,
         Then(Then(Then(Then(kBeatsMan, {1, 1, 0, 0}), {0}), goal), {}),
         true,
         1,
         kShotOnTheRun,
         {L("0126", "Runner", "Keeper", 3)},
         0},
        {"nobody near: round the keeper and in",
         10,
         20,
         false,
         0,
         false,
         Then(Then({99}, roundsHim), goalPastTheKeeper),
         true,
         1,
         kShotOpenPlay,
         {L("0126", "Runner", "Keeper", 3), L("0127", "Runner", "Keeper", 3),
          L("0128", "Runner", "Keeper", 3)},
         0},
        {"already announced",
         10,
         20,
         true,
         0,
         false,
         Then(Then({99}, roundsHim), goalPastTheKeeper),
         true,
         1,
         kShotOpenPlay,
         {L("0127", "Runner", "Keeper", 3), L("0128", "Runner", "Keeper", 3)},
         0},
        {"the keeper takes it off him",
         10,
         20,
         false,
         0,
         false,
         Then({99}, keeperWins),
         false,
         0,
         -1,
         {L("0126", "Runner", "Keeper", 3)},
         1},
        {"the keeper brings him down",
         10,
         20,
         false,
         99,
         false,
         Then({99}, keeperFouls),
         false,
         0,
         -1,
         {L("0126", "Runner", "Keeper", 3)},
         0},
        {"the first man wins the ball",
         27,
         48,
         false,
         0,
         false,
         kLosesBall,
         false,
         0,
         -1,
         {L("0126", "Runner", "Keeper", 3)},
         0},
        {"an empty goal",
         10,
         20,
         false,
         0,
         true,
         Then({99}, goalPastTheKeeper),
         true,
         1,
         kShotOpenPlay,
         {L("0126", "Runner", "Home", 3), L("0128", "Runner", "Home", 3)},
         0},
    };
    for (const Case& c : cases) {
        Fresh(25, 47);
        SimSide(1).Data[kSideTeamName] = 0;
        // The name the lines use when there is no keeper to speak of. It is written into the
        // side's raw record, bounded by the field's length.
        std::snprintf(reinterpret_cast<char*>(SimSide(1).Data.data() + kSideTeamName), kTeamNameLength,
                      "Home");
        // Of side 1's outfield men just the first is given pace again, so the challenges on this
        // run are his.
        for (int slot = 1; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::Pace, 0);
        Place(1, kFirstMan, c.manX, c.manY);
        SimPlayer(1, kFirstMan).Set(PP::Pace, 50);
        PredictPlayer& k = SimPlayer(1, kKeeper);
        k.Set(PP::Keeping, 60);
        k.Set(PP::Tackling, 60);
        k.Set(PP::Composure, 0);
        k.Set(PP::Aggression, c.keeperAggression);
        // Being marked out of the move does not keep him from the one-on-one: he wins the ball or
        // fouls in the cases below with this set.
        k.Set(PP::OutOfMove, 1);
        if (c.keeperOff) k.Set(PP::Status, kSentOff);
        SetMatchFlag2(MF2::RunAnnounced, c.announced ? 1 : 0);
        const int keeperTouches = Of(1, kKeeper, PP::Touches);
        Step(kActionRunAtGoal, c.draws, c.exact);
        const std::vector<std::string> lines = CommentaryTrace::Take();
        // The range built next would run past the end if there were fewer lines than expected.
        // Lines after those listed, such as the goal's, are left unchecked.
        ASSERT_GE(lines.size(), c.lines.size()) << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + ptrdiff_t(c.lines.size())), c.lines)
            << c.what;
        // Of these cases the flag falls in the one where the keeper wins the ball; a goal, his
        // foul and the first man's tackle leave it raised.
        EXPECT_EQ(MatchFlag2(MF2::RunAnnounced), c.keeperTackles > 0 ? 0 : 1)
            << c.what << ": announced until the ball changes hands";
        EXPECT_EQ(SimSide(0).Get(PS::Shots), c.shots) << c.what;
        if (c.goalKind >= 0) {
            EXPECT_EQ(BallState, kBallInNet) << c.what;
            EXPECT_EQ(GoalKind, c.goalKind) << c.what;
        }
        EXPECT_EQ(Of(1, kKeeper, PP::TacklesWon), c.keeperTackles) << c.what;
        if (c.keeperTackles > 0) {
            EXPECT_EQ(Of(1, kKeeper, PP::Touches), keeperTouches + 1) << c.what << ": his ball";
        }
        if (c.keeperAggression > 0) {
            EXPECT_EQ(Challenger, kKeeper) << c.what << ": the foul is the keeper's";
        }
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), 0) << c.what;
    }
}

// A tackle that ends a run at goal is credited twice over: in the tackler's own count and as the
// move's key moment, where KeyMove packs his side and slot into one value.
TEST_F(OpenPlayTest, AChallengeWonOnARunAtGoalIsTheTacklersKeyMove) {
    Fresh(25, 47);
    Place(1, kFirstMan, 27, 48);
    Step(kActionRunAtGoal, kLosesBall, false);
    EXPECT_EQ(Of(1, kFirstMan, PP::KeyTackles), 1);
    EXPECT_EQ(PackedSide(KeyMove), 1);
    EXPECT_EQ(PackedSlot(KeyMove), kFirstMan);
    EXPECT_EQ(Of(0, kHolder, PP::ProgressiveRuns), 0) << "he never reached the area";
}

TEST_F(OpenPlayTest, RunningIntoTheBoxTakesEveryoneAlongAsFarAsHisSpeedAllows) {
    struct Man {
        int side, slot, pace, x, y;
        int toX, toY;
    };
    struct Case {
        const char* what;
        int side; // the runner's
        int runnerX, runnerY;
        int challenger;
        std::vector<Man> men;
        int lineY;
    };
    // The runner goes eight rows, 42 to 50 or 18 to 10. A man of his own pace covers the same
    // eight, 30 to 38 or 30 to 22, and nobody passes row 59 or row 1. Keepers stay put. The
    // challenger is drawn into the runner's column: with equal pace he ends a row ahead at (25,
    // 51), with half of it at (25, 43), seven rows behind.
    const Case cases[] = {
        {"towards row 60",
         0,
         25,
         42,
         7,
         {{0, 5, 50, 10, 30, 10, 38},
          {1, 6, 100, 30, 55, 30, 59},
          {1, 7, 50, 28, 44, 25, 51},
          {0, kKeeper, 50, 25, 1, 25, 1},
          {1, kKeeper, 50, 25, 59, 25, 59}},
         50},
        {"a slow challenger steps back behind the runner", 0, 25, 42, 7, {{1, 7, 25, 40, 44, 25, 43}}, 50},
        {"towards row 0", 1, 25, 18, -1, {{1, 5, 50, 20, 30, 20, 22}, {0, 6, 50, 30, 3, 30, 1}}, 10},
    };
    for (const Case& c : cases) {
        Fresh();
        // Fresh always gives the ball to side 0, so possession, holder, ball and runner are set
        // anew for the case's side.
        SetMatchFlag(MF::PossessionSide, c.side);
        BallHolder = kHolder;
        MoveBall(c.runnerX, c.runnerY, 1);
        Place(c.side, kHolder, c.runnerX, c.runnerY);
        SimPlayer(c.side, kHolder).Set(PP::Pace, 50);
        // RunIntoBox treats this man apart from the others, so it is set by hand here; no
        // challenge is played that would do it.
        Challenger = static_cast<int8_t>(c.challenger);
        for (const Man& m : c.men) {
            Place(m.side, m.slot, m.x, m.y);
            SimPlayer(m.side, m.slot).Set(PP::Pace, m.pace);
        }
        const int runs = Of(c.side, kHolder, PP::ProgressiveRuns);
        const int work = Of(c.side, kHolder, PP::WorkDone);
        RunIntoBox(c.side, kHolder);
        EXPECT_EQ(Of(c.side, kHolder, PP::PosX), c.runnerX) << c.what;
        EXPECT_EQ(Of(c.side, kHolder, PP::PosY), c.lineY) << c.what;
        // Eight rows run are eight units of work.
        EXPECT_EQ(Of(c.side, kHolder, PP::WorkDone), work + 8) << c.what;
        EXPECT_EQ(Of(c.side, kHolder, PP::ProgressiveRuns), runs + 1) << c.what;
        EXPECT_EQ(BallX, c.runnerX) << c.what;
        EXPECT_EQ(BallY, c.lineY) << c.what;
        EXPECT_EQ(PrevBallY, c.runnerY) << c.what;
        for (const Man& m : c.men) {
            EXPECT_EQ(Of(m.side, m.slot, PP::PosX), m.toX) << c.what << ": " << m.side << "/" << m.slot;
            EXPECT_EQ(Of(m.side, m.slot, PP::PosY), m.toY) << c.what << ": " << m.side << "/" << m.slot;
        }
    }
}

// Columns are ten wide and a run ends on a column's left edge, so straight on from 25 leads to 20.
// A holder who looks compares the men ahead in the columns that meet at his position; one who does
// not drifts by a draw of 0 left, 1 straight, 2 right. Both directions of play are covered.
TEST_F(OpenPlayTest, RunningWithTheBallGoesARowOnTowardsTheEmptiestColumnHeSees) {
    struct Case {
        const char* what;
        int side, x, y;
        int intelligence, vision, pace, tiredness;
        std::vector<std::pair<int, int>> opponents;
        std::vector<int> draws; // whether he looks, then the drift when he does not
        int toX, toY, passLength;
    };
    // From column 20 there is one man ahead at 15 against two at 25 and 26, so he goes to 10. The
    // first draw of 0 makes him look at Intelligence 99 but not at 0, which is why the latter
    // cases need a second draw. Tiredness 30 cuts the ten rows to five and the pass length from 50
    // to 40; Pace 10 still leaves a pass length of 20.
    const Case cases[] = {
        {"the column with fewer men ahead",
         0,
         20,
         20,
         99,
         60,
         50,
         0,
         {{15, 35}, {25, 35}, {26, 36}},
         {0},
         10,
         30,
         50},
        {"equal counts: the first column", 0, 20, 20, 99, 60, 50, 0, {}, {0}, 10, 30, 50},
        {"short sight: his own column", 0, 20, 20, 99, 40, 50, 0, {}, {0}, 20, 30, 50},
        {"on the right touchline, short sight: no column on the pitch, his own",
         0,
         50,
         20,
         99,
         40,
         50,
         0,
         {},
         {0},
         40,
         30,
         50},
        {"on the right touchline: only the pitch's column",
         0,
         50,
         20,
         99,
         60,
         50,
         0,
         {{45, 35}},
         {0},
         40,
         30,
         50},
        {"on the left touchline: only the pitch's column",
         0,
         0,
         20,
         99,
         60,
         50,
         0,
         {{5, 35}},
         {0},
         0,
         30,
         50},
        {"not looking: straight on", 0, 25, 20, 0, 60, 50, 0, {}, {0, 1}, 20, 30, 50},
        {"not looking: a column to the left", 0, 25, 20, 0, 60, 50, 0, {}, {0, 0}, 10, 30, 50},
        {"not looking: a column to the right", 0, 25, 20, 0, 60, 50, 0, {}, {0, 2}, 30, 30, 50},
        {"not looking, off the left touchline", 0, 5, 20, 0, 60, 50, 0, {}, {0, 0}, 0, 30, 50},
        {"up to the goal line", 0, 25, 55, 0, 60, 50, 0, {}, {0, 1}, 20, 60, 50},
        {"tired: half the way", 0, 25, 20, 0, 60, 50, 30, {}, {0, 1}, 20, 25, 40},
        {"slow: the pass length at least 20", 0, 25, 20, 0, 60, 10, 0, {}, {0, 1}, 20, 30, 20},
        {"towards row 0", 1, 20, 40, 99, 60, 50, 0, {{15, 35}, {25, 35}, {26, 36}}, {0}, 10, 30, 50},
    };
    for (const Case& c : cases) {
        Fresh();
        SetMatchFlag(MF::PossessionSide, c.side);
        BallHolder = kHolder;
        MoveBall(c.x, c.y, 1);
        Place(c.side, kHolder, c.x, c.y);
        PredictPlayer& h = SimPlayer(c.side, kHolder);
        h.Set(PP::Intelligence, c.intelligence);
        h.Set(PP::Vision, c.vision);
        h.Set(PP::Pace, c.pace);
        h.Set(PP::Tiredness, c.tiredness);
        SendAway(1 - c.side);
        int slot = 1;
        // Placed after SendAway, which would move them again, and from slot 1 up so that the
        // keeper is not among them.
        for (const auto& [ox, oy] : c.opponents) Place(1 - c.side, slot++, ox, oy);
        const int work = h.Get(PP::WorkDone);
        const int keyRuns = h.Get(PP::KeyRuns);
        {
            const ScriptScope script(c.draws);
            RunWithBall();
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(h.Get(PP::PosX), c.toX) << c.what;
        EXPECT_EQ(h.Get(PP::PosY), c.toY) << c.what;
        // A player may stand on the touchline or the goal line, but the ball is kept one inside.
        // At (20, 60) he has it at (20, 59), and at column 0 it lies at 1.
        EXPECT_EQ(BallX, std::clamp(c.toX, 1, 49)) << c.what;
        EXPECT_EQ(BallY, std::clamp(c.toY, 1, 59)) << c.what;
        EXPECT_EQ(PrevBallX, std::clamp(c.x, 1, 49)) << c.what;
        EXPECT_EQ(PrevBallY, c.y) << c.what;
        EXPECT_EQ(PassLength, c.passLength) << c.what;
        // Work is measured to where he really ends, so the shift to the column's edge counts as
        // well as the rows.
        EXPECT_EQ(h.Get(PP::WorkDone), work + GridDistance(c.x, c.y, c.toX, c.toY)) << c.what;
        EXPECT_EQ(PackedSide(KeyMove), c.side) << c.what;
        EXPECT_EQ(PackedSlot(KeyMove), kHolder) << c.what;
        // The run is noted as the key move without raising his KeyRuns here.
        EXPECT_EQ(KeyMoveKind(), 1) << c.what;
        EXPECT_EQ(h.Get(PP::KeyRuns), keyRuns) << c.what << ": noted, not credited";
    }
}

// 0 and 7 lie just outside the six actions and -1 is below them all. An unchanged generator state
// shows that not even a draw was made, which holder and ball alone would not reveal.
TEST_F(OpenPlayTest, AnActionOutsideTheSixDoesNothing) {
    const uint32_t state = GameRandomState();
    for (int action : {0, 7, -1}) OpenPlayStep(action, 1);
    EXPECT_EQ(GameRandomState(), state);
    EXPECT_EQ(BallHolder, kHolder);
    EXPECT_EQ(BallX, 25);
    EXPECT_EQ(BallY, 35);
    EXPECT_TRUE(CommentaryTrace::Take().empty());
}

} // namespace
