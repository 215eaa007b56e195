// Shots and headers of the watched match: the attempt against the keeper (on target or not, the
// woodwork, the save and where it leaves the ball, the last man on the line), and what the shot then
// does: the keeper's figures, the missed penalties, the next state and the lines, shown or not.
#include "predict/shots.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commentarytrace.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedstep.h"
#include "watchedtest.h"

namespace {

// These are slots within a side, and the match code leaves the same numbers in BallHolder and
// Scorer. The keeper's slot is 0, so a zero there names a real player and cannot mean "nobody";
// the tests below rely on -1 or 0xFF for that.
constexpr int kShooter = 9;
constexpr int kKeeper = 0;
constexpr int kLastMan = 1;

// The draws of a shot on target of no extra quality (it comes to the keeper as a plain save), and the
// keeper's answers to it with his skills as set below: held, parried, fumbled (with the shot's power
// 0), tipped away (power 80), beaten (the keeper out of the move). A parry and a fumble then draw the
// side the ball spills to: 0 his right (+1), 1 his left.
const std::vector<int> kOnTarget = {0, 100, 100, 100};
// Each list must be as long as the number of draws the code really takes, because the tests expect
// none left over. A held shot takes the four draws of kOnTarget and these three, seven in all. A
// parry takes four, five and one for the side, ten in all.
const std::vector<int> kHeld = {0, 0, 0};
const std::vector<int> kParried = {0, 0, 100, 0, 0};
const std::vector<int> kFumbled = {0, 0, 100, 100, 100};
// At power 80 the fumble is settled one draw earlier than at power 0, so this list has four
// entries where kFumbled has five. Swapping the two without changing the power would shift the
// draw for the side.
const std::vector<int> kFumbledHard = {0, 0, 100, 100};
const std::vector<int> kTipped = {0, 0, 0, 0};
// One draw is enough here because the tests that use it put the keeper out of the move first. With
// him in the move the save would take more draws, as the other lists show.
const std::vector<int> kBeaten = {199};

// Joins two scripts in playing order. The first is taken by value, so the shared constants stay as
// they are and calls can be nested: Then(Then(kOnTarget, kFumbled), {0}) gives 4 + 5 + 1 = 10
// draws.
std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fixture gives a fixed attack on a fixed goal, so that an outcome depends only on the
// scripted draws and on what a test changes after Fresh. Tables of cases call Fresh again for each
// row, since a shot alters the ball, the possession and the figures of both sides.
class ShotsTest : public WatchedTest {
protected:
    // The order matters: the base set-up comes first, then the trace is installed, and only then
    // Fresh, which already uses the trace. TearDown undoes it the other way round, removing the
    // trace before the base class cleans up.
    void SetUp() override {
        WatchedTest::SetUp();
        trace.Install();
        Fresh();
    }
    void TearDown() override {
        trace.Remove();
        WatchedTest::TearDown();
    }
    // A watched match with side 0's forward on the ball at (25, 50), in the area side 1's keeper guards
    // from (25, 57); a move being recorded.
    void Fresh(int shootingSide = 0) {
        // Everything is set after SetUpWatched, which builds the match anew; values a test wants
        // to differ must in turn be set after Fresh, or they are overwritten.
        SetUpWatched();
        trace.Display();
        const int defending = 1 - shootingSide;
        SetMatchFlag(MF::PossessionSide, shootingSide);
        BallHolder = kShooter;
        // The two ends mirror each other on a length of 60: attacking upwards the keeper is at row
        // 57 and the shot at 50, attacking downwards they are at 60 - 57 = 3 and 60 - 50 = 10. The
        // shot is seven rows from the keeper either way.
        const int goalY = AttackDirection(shootingSide) > 0 ? 57 : 3;
        const int shotY = AttackDirection(shootingSide) > 0 ? 50 : 10;
        MoveBall(25, shotY, 1);
        Place(shootingSide, kShooter, 25, shotY);
        Place(defending, kKeeper, 25, goalY);
        // The results a shot may write are put back to neutral values, so that a later check of
        // the restart, the stopped play or the scorer sees what this attempt did and not what an
        // earlier row left. Scorer takes -1 because 0 is a slot.
        RestartType = 0;
        SetMatchFlag2(MF2::PlayStopped, 0);
        Scorer = -1;
        GoalKind = 0;
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        PredictPlayer& s = SimPlayer(shootingSide, kShooter);
        // Equal skills of 60 on both sides are the base the scripted draws were chosen for.
        // Changing one of them can change the outcome and also the number of draws taken, which
        // then breaks the scripts above.
        for (PP::F f : {PP::Shooting, PP::Heading, PP::Composure, PP::Agility, PP::Deadball, PP::Pace})
            s.Set(f, 60);
        // Power 0 is the plain case; a row that needs a hard shot sets 80 afterwards. With the
        // keeper's same skills, power alone moves a fumble from the soft script to the hard one.
        s.Set(PP::Power, 0);
        PredictPlayer& k = SimPlayer(defending, kKeeper);
        for (PP::F f : {PP::Keeping, PP::Agility, PP::Intelligence}) k.Set(f, 60);
        k.Set(PP::Experience, 0);
        k.Set(PP::Control, 50);
        k.Set(PP::OutOfMove, 0);
        // Lines produced while the match was being set up are thrown away, so the next Take
        // returns only those of the attempt.
        CommentaryTrace::Take();
    }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }
    // Expected lines are built by the trace itself, so they have the same form as the lines Take
    // returns. A null name is passed where the line names nobody.
    static std::string L(const char* code, const char* one, const char* two, int kind) {
        return CommentaryTrace::L(code, one, two, kind);
    }
    static const char* Name(int side, int slot) { return PlayerNameText(side, slot); }

    CommentaryTrace trace;
};

// Runs one attempt per row and checks the outcome together with the ball, the possession and the
// figures. A shot parried from column 25 goes six columns aside, to 31 or 19, while a header goes
// only four, to 29. A hard fumble also comes back up the pitch: from row 57 to 49 for a shot, and
// to 52 for a header.
TEST_F(ShotsTest, TheKeepersSaveDecidesTheOutcomeAndWhereItLeavesTheBall) {
    struct Case {
        const char* what;
        int mode; // 0 a shot, 1 a header
        int kind;
        int power;
        bool keeperOut;
        // The four draws of kOnTarget are put in front when the row runs, so a row lists only the
        // keeper's answer and, for a parry or a fumble, the side of the spill.
        std::vector<int> draws; // after the draws of a shot on target
        int outcome;
        // True for a hold, but also for a parry and a fumble: ResolveShot and ResolveHeader pass
        // possession and the ball to the keeper even when it has spilled away from him. After a
        // tip or a beaten keeper the shooter still has it at (25, 50).
        bool keeperHasIt;
        int ballX, ballY;
    };
    const Case cases[] = {
        {"held", 0, kShotAlongGround, 0, false, kHeld, kShotHeld, true, 25, 57},
        {"parried to his right", 0, kShotAlongGround, 0, false, Then(kParried, {0}), kShotParried, true, 31,
         57},
        {"parried to his left", 0, kShotVolley, 0, false, Then(kParried, {1}), kShotParried, true, 19, 57},
        {"tipped away", 0, kShotAlongGround, 80, false, kTipped, kShotTipped, false, 25, 50},
        {"fumbled", 0, kShotAlongGround, 0, false, Then(kFumbled, {1}), kShotFumbled, true, 41, 57},
        {"fumbled by a hard shot", 0, kShotAlongGround, 80, false, Then(kFumbledHard, {0}), kShotFumbled,
         true, 31, 49},
        {"beaten", 0, kShotAlongGround, 0, true, kBeaten, kKeeperBeaten, false, 25, 50},
        {"a penalty held", 0, kShotPenalty, 0, false, kHeld, kPenaltyHeld, true, 25, 57},
        {"a penalty parried", 0, kShotPenalty, 0, false, Then(kParried, {0}), kPenaltyParried, true, 31, 57},
        {"a penalty tipped away", 0, kShotPenalty, 80, false, kTipped, kPenaltyTipped, false, 25, 50},
        {"a penalty fumbled", 0, kShotPenalty, 0, false, Then(kFumbled, {1}), kPenaltyFumbled, true, 41, 57},
        {"a direct free kick held", 0, kShotDirectFreeKick, 0, false, kHeld, kShotHeld, true, 25, 57},
        {"a header held at his own place", 1, kHeaderInBox, 0, false, kHeld, kShotHeld, true, 25, 57},
        {"a header parried: a shorter spill", 1, kHeaderInBox, 0, false, Then(kParried, {0}), kShotParried,
         true, 29, 57},
        {"a header fumbled", 1, kHeaderEdgeOfArea, 80, false, Then(kFumbledHard, {0}), kShotFumbled, true, 29,
         52},
        {"a header beaten", 1, kHeaderInBox, 0, true, kBeaten, kKeeperBeaten, false, 25, 50},
    };
    for (const Case& c : cases) {
        Fresh();
        SimPlayer(0, kShooter).Set(PP::Power, c.power);
        SimPlayer(1, kKeeper).Set(PP::OutOfMove, c.keeperOut ? 1 : 0);
        // Read after Fresh and before the attempt, as the check further down is on the change and
        // not on an absolute number of touches.
        const int touches = Of(1, kKeeper, PP::Touches);
        ShotOutcome outcome;
        {
            // The script lives only for this block, so the leftover count has to be read inside
            // it. Zero left proves that the attempt took exactly the listed draws; a new draw in
            // the shot code shows up here even when the outcome stays the same.
            const ScriptScope script(Then(kOnTarget, c.draws));
            outcome = c.mode == 0 ? ResolveShot(c.kind, 0) : ResolveHeader(c.kind);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::Shots), 1) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::ShotsOnTarget), 1) << c.what;
        EXPECT_EQ(Of(0, kShooter, PP::ShotsOnTarget), 1) << c.what;
        EXPECT_EQ(Of(0, kShooter, PP::ShotsOffTarget), 0) << c.what;
        EXPECT_EQ(BallX, c.ballX) << c.what;
        EXPECT_EQ(BallY, c.ballY) << c.what;
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.keeperHasIt ? 1 : 0) << c.what;
        EXPECT_EQ(BallHolder, c.keeperHasIt ? kKeeper : kShooter) << c.what;
        // A keeper in the move touches the ball whatever comes of it, even a tip or a fumble. One
        // who is out of the move never reaches it, so his count stays as it was.
        EXPECT_EQ(Of(1, kKeeper, PP::Touches), touches + (c.keeperOut ? 0 : 1)) << c.what;
        const bool fumbled = c.outcome == kShotFumbled || c.outcome == kPenaltyFumbled;
        EXPECT_EQ(Of(1, kKeeper, PP::ClearanceMistakes), fumbled ? 1 : 0) << c.what;
        // The flag is 1 for two different reasons: the row put him out beforehand and it stays so,
        // or he fumbled a shot just now. A fumbled header leaves it 0, which is why the mode is
        // part of the condition.
        EXPECT_EQ(Of(1, kKeeper, PP::OutOfMove), (fumbled && c.mode == 0) || c.keeperOut ? 1 : 0)
            << c.what << ": a fumbled shot, not a header, leaves him out of the next save";
    }
}

TEST_F(ShotsTest, AFumbleByTheCaptainLowersHisSidesSpirit) {
    SimSide(1).Set(PS::Captain, kKeeper);
    // The spirit is read from slot 5, who has no part in the save, to show that the loss reaches a
    // team-mate and not just the keeper who made the mistake.
    const int spirit = Of(1, 5, PP::Spirit);
    const ScriptScope script(Then(Then(kOnTarget, kFumbled), {0}));
    EXPECT_EQ(ResolveShot(kShotAlongGround, 0), kShotFumbled);
    EXPECT_EQ(Of(1, 5, PP::Spirit), spirit - 7) << "the captain is the keeper";
}

// The spill is kept within columns 1 to 49 and rows 1 to 59. A parry from column 2 would land at 2
// - 6 = -4 and is put on 1; a soft fumble from 45 would go sixteen columns to 61 and is put on 49.
// A hard fumble moves eight rows, so row 5 gives -3 and becomes 1, and row 55 in the other
// direction gives 63 and becomes 59.
TEST_F(ShotsTest, ASaveNearTheEdgeOfThePitchLeavesTheBallOnIt) {
    struct Case {
        const char* what;
        int shootingSide;
        int keeperX, keeperY;
        int power;
        std::vector<int> draws;
        int ballX, ballY;
    };
    const Case cases[] = {
        {"parried past the left touchline", 0, 2, 57, 0, Then(kParried, {1}), 1, 57},
        {"fumbled past the right touchline", 0, 45, 57, 0, Then(kFumbled, {1}), 49, 57},
        {"fumbled back over the goal line towards row 0", 0, 25, 5, 80, Then(kFumbledHard, {0}), 31, 1},
        {"fumbled past row 59", 1, 25, 55, 80, Then(kFumbledHard, {0}), 31, 59},
    };
    for (const Case& c : cases) {
        Fresh(c.shootingSide);
        const int defending = 1 - c.shootingSide;
        // The keeper is moved after Fresh because the spill is measured from where he stands, not
        // from where the shot was taken. Only his place and the power differ from the usual
        // set-up.
        Place(defending, kKeeper, c.keeperX, c.keeperY);
        SimPlayer(c.shootingSide, kShooter).Set(PP::Power, c.power);
        const ScriptScope script(Then(kOnTarget, c.draws));
        ResolveShot(kShotAlongGround, 0);
        EXPECT_EQ(BallX, c.ballX) << c.what;
        EXPECT_EQ(BallY, c.ballY) << c.what;
        EXPECT_EQ(MatchFlag(MF::PossessionSide), defending) << c.what;
    }
}

// The first draw of 100 sends the attempt off target. A second of 99 makes it plainly wide; a
// second of 0 brings it close, and the third then decides: 0 hits the woodwork and 5 does not. An
// open-play shot stops after the first draw, so it has no way to reach the woodwork.
TEST_F(ShotsTest, AShotOffTargetIsWideOrOnTheWoodworkAndCountedByItsKind) {
    struct Case {
        const char* what;
        int mode, kind;
        int shooting; // the shooter's Shooting and Composure
        std::vector<int> draws;
        int outcome;
        // The two counters depend on the kind and not just on the miss: a penalty goes to its own
        // counter, while a shot from distance, a header and any hit on the woodwork add to
        // neither. ShotsOffTarget rises by one in all these rows.
        int wide, penaltiesWide;
    };
    const Case cases[] = {
        {"a shot along the ground wide", 0, kShotAlongGround, 60, {100, 99}, kShotWide, 1, 0},
        {"close, but not the woodwork", 0, kShotAlongGround, 60, {100, 0, 5}, kShotWide, 1, 0},
        {"the woodwork", 0, kShotAlongGround, 60, {100, 0, 0}, kShotWoodwork, 0, 0},
        {"a shot from distance wide: no wide shot counted",
         0,
         kShotFromDistance,
         60,
         {100, 99},
         kShotWide,
         0,
         0},
        {"a penalty wide", 0, kShotPenalty, 60, {100, 99}, kShotWide, 0, 1},
        {"a penalty on the woodwork", 0, kShotPenalty, 60, {100, 0, 0}, kShotWoodwork, 0, 0},
        {"Shooting 0 can still hit the woodwork", 0, kShotAlongGround, 0, {100, 0, 0}, kShotWoodwork, 0, 0},
        {"an open-play shot off target: never the woodwork",
         0,
         kShotOpenPlay,
         0,
         {100},
         kOpenPlayShotOffTarget,
         1,
         0},
        {"a header wide: no kind counter", 1, kHeaderInBox, 60, {100, 99}, kShotWide, 0, 0},
        {"a header on the woodwork", 1, kHeaderEdgeOfArea, 60, {100, 0, 0}, kShotWoodwork, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        PredictPlayer& s = SimPlayer(0, kShooter);
        s.Set(PP::Shooting, c.shooting);
        // Heading gets the same value so that one column of the table serves both shots and
        // headers. Composure follows only for the open-play row; the row along the ground with
        // Shooting 0 keeps its 60, so that it tests Shooting alone.
        s.Set(PP::Heading, c.shooting);
        if (c.kind == kShotOpenPlay) s.Set(PP::Composure, c.shooting);
        ShotOutcome outcome;
        {
            const ScriptScope script(c.draws);
            outcome = c.mode == 0 ? ResolveShot(c.kind, 0) : ResolveHeader(c.kind);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::Shots), 1) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::ShotsOnTarget), 0) << c.what;
        EXPECT_EQ(Of(0, kShooter, PP::ShotsOffTarget), 1) << c.what;
        EXPECT_EQ(Of(0, kShooter, PP::WideShots), c.wide) << c.what;
        EXPECT_EQ(Of(0, kShooter, PP::PenaltiesWide), c.penaltiesWide) << c.what;
        // A miss does not hand the ball over: the shooter is still the holder when the attempt has
        // been resolved.
        EXPECT_EQ(BallHolder, kShooter) << c.what;
    }
}

// With the keeper passed, the shot is decided by pace: the last man clears it when his Pace is at
// least the shooter's 60, so 60 is enough and 59 is not. The third row gives him 60 as well but
// sends the defence off, which shows that only players on the pitch count.
TEST_F(ShotsTest, AnOpenPlayShotOnTargetIsUpToTheLastMan) {
    struct Case {
        const char* what;
        int lastManPace;
        bool noDefence;
        int outcome;
    };
    const Case cases[] = {
        {"as quick as the shooter: off the line", 60, false, kClearedOffLine},
        {"slower: the keeper is beaten", 59, false, kKeeperBeaten},
        {"nobody to get back", 60, true, kKeeperBeaten},
    };
    for (const Case& c : cases) {
        Fresh();
        // Starting at slot 1 leaves the keeper where he is. The others are put far from the goal
        // at (40, 20), so that the man placed at (30, 56) afterwards is the only one near enough
        // to be the last.
        for (int slot = 1; slot < PlayersPerSide; ++slot) {
            Place(1, slot, 40, 20);
            if (c.noDefence && IsOnPitch(1, slot)) SimPlayer(1, slot).Set(PP::Status, kSentOff);
        }
        // Statuses were changed directly in the records above, so the rosters built from them have
        // to be marked as out of date before the shot looks for a defender.
        MarkRostersStale();
        Place(1, kLastMan, 30, 56);
        SimPlayer(1, kLastMan).Set(PP::Pace, c.lastManPace);
        SimPlayer(1, kKeeper).Set(PP::OutOfMove, 1);
        const int keeperTouches = Of(1, kKeeper, PP::Touches);
        {
            // Past the keeper the shot is on target whatever the draws; no save is tried.
            const ScriptScope script({0, 0, 0, 0});
            EXPECT_EQ(ResolveShot(kShotOpenPlay, 0), c.outcome) << c.what;
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        // The keeper is not credited with a touch in any of the rows, as the ball goes past him to
        // the line or into the net.
        EXPECT_EQ(Of(1, kKeeper, PP::Touches), keeperTouches) << c.what;
        EXPECT_EQ(SimSide(0).Get(PS::ShotsOnTarget), 1) << c.what;
        if (c.outcome == kClearedOffLine) {
            EXPECT_EQ(Of(1, kLastMan, PP::PosX), 25) << c.what;
            EXPECT_EQ(Of(1, kLastMan, PP::PosY), 60) << c.what << ": on his goal line";
            // The run from (30, 56) to (25, 60) costs him effort. The exact amount is left open,
            // so that a change in the cost of running does not break this test.
            EXPECT_GT(Of(1, kLastMan, PP::WorkDone), 1) << c.what << ": he ran there";
            EXPECT_EQ(BallX, 25) << c.what;
            EXPECT_EQ(BallY, 59) << c.what;
            EXPECT_EQ(MatchFlag(MF::PossessionSide), 1) << c.what;
            EXPECT_EQ(BallHolder, kLastMan) << c.what;
        } else {
            EXPECT_EQ(MatchFlag(MF::PossessionSide), 0) << c.what;
            EXPECT_EQ(BallHolder, kShooter) << c.what;
        }
    }
}

// The lines belong to the start of the attempt, so each row uses the same wide shot and needs only
// the two draws {100, 99}. Two lines are given where the same kind and variant may be announced by
// either; an empty list means the kind is not announced at this point.
TEST_F(ShotsTest, EachAttemptIsAnnouncedByItsKind) {
    const char* s = "Shooter";
    const char* k = "Keeper";
    struct Case {
        int mode, kind, variant;
        std::vector<std::string> lines; // either line where two are given
    };
    const Case cases[] = {
        {0, kShotFirstTimeWide, 0, {L("0085", s, nullptr, 2)}},
        {0, kShotAlongGround, 0, {L("0083", s, k, 0), L("0084", s, k, 0)}},
        {0, kShotAlongGround, 1, {L("0081", s, k, 0), L("0082", s, k, 0)}},
        {0, kShotAlongGround, 2, {L("0081", s, k, 0), L("0082", s, k, 0)}},
        {0, kShotFromDistance, 0, {}},
        {0, kShotPenalty, 0, {L("0144", s, nullptr, 3)}},
        {0, kShotOpenPlay, 0, {L("0128", s, k, 3)}},
        {0, kShotVolley, 0, {L("0086", s, k, 1)}},
        {0, kShotOnTheRun, 0, {}},
        {0, kShotRebound, 0, {}},
        {0, kShotDirectFreeKick, 0, {L("0155", s, nullptr, 3)}},
        {1, kHeaderEdgeOfArea, 0, {L("0088", s, nullptr, 2)}},
        {1, kHeaderInBox, 0, {L("0087", s, nullptr, 1)}},
    };
    for (const Case& c : cases) {
        Fresh();
        SimPlayer(0, kShooter).Name = s;
        SimPlayer(1, kKeeper).Name = k;
        // The reverse of what Fresh sets: the commentary begins live, so that the switch to
        // recording made by a penalty or a direct free kick can be seen in the flags afterwards.
        SetMatchFlag2(MF2::LiveCommentary, 1);
        SetMatchFlag2(MF2::RecordCommentary, 0);
        {
            const ScriptScope script({100, 99}); // off target, wide
            if (c.mode == 0)
                ResolveShot(c.kind, c.variant);
            else
                ResolveHeader(c.kind);
        }
        const std::vector<std::string> lines = CommentaryTrace::Take();
        if (c.lines.empty()) {
            EXPECT_TRUE(lines.empty()) << c.kind;
            // The kinds without a line leave here, so the two flags are not checked for them.
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.kind;
        // The size is tested before the second line is read, since rows with a single line have no
        // element 1.
        EXPECT_TRUE(lines[0] == c.lines[0] || (c.lines.size() > 1 && lines[0] == c.lines[1]))
            << c.kind << ": " << lines[0];
        const bool setPiece = c.kind == kShotPenalty || c.kind == kShotDirectFreeKick;
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), setPiece ? 0 : 1) << c.kind << ": a set piece is recorded";
        EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), setPiece ? 1 : 0) << c.kind;
    }
}

// What TakeShot leaves after each outcome, and the lines it shows.
struct TakeCase {
    // One row holds both the input of Run and what is expected after it. Tests that check
    // something else fill the expected fields with placeholders, because Run reads only the kind,
    // the variant, the power, the keeper's state, the draws and the shooting skill.
    const char* what;
    int kind, variant, power;
    bool keeperOut;
    std::vector<int> draws;
    int state, restart; // -1: the keeper's distribution decides, or not looked at
    bool stopped;
    // Empty where no save took place, and then all four of the keeper's save counters must stay at
    // 0.
    std::optional<PP::F> counter;   // the keeper's figure the outcome adds one to
    std::vector<std::string> lines; // the first lines shown; all of them when the state is given
    // Last and with a default, so that only the row which needs an unskilled shooter has to name
    // it.
    int shooting = 60;              // the shooter's Shooting and Composure
};

class TakeShotTest : public ShotsTest {
protected:
    // Plays one row from a new match through TakeShot, which goes further than ResolveShot: it
    // also sets the next state, the figures and the lines. The trace is left unread, so the caller
    // can take the lines afterwards.
    void Run(const TakeCase& c, bool shown) {
        Fresh();
        SimPlayer(0, kShooter).Name = "Shooter";
        SimPlayer(1, kKeeper).Name = "Keeper";
        SimPlayer(1, kLastMan).Name = "Back";
        SimPlayer(0, kShooter).Set(PP::Power, c.power);
        SimPlayer(0, kShooter).Set(PP::Shooting, c.shooting);
        SimPlayer(0, kShooter).Set(PP::Composure, c.shooting);
        SimPlayer(1, kKeeper).Set(PP::OutOfMove, c.keeperOut ? 1 : 0);
        SimSide(0).Set(PS::PenaltyTaker, kShooter);
        // An open-play shot needs a last man. With Pace 60 he equals the shooter and clears a shot
        // on target; the others are moved away so that none of them can take his place.
        if (c.kind == kShotOpenPlay) {
            for (int slot = 1; slot < PlayersPerSide; ++slot) Place(1, slot, 40, 20);
            Place(1, kLastMan, 30, 56);
            SimPlayer(1, kLastMan).Set(PP::Pace, 60);
        }
        SetMatchFlag(MF::Shown, shown ? 1 : 0);
        // The same seed before each run makes two runs of one row comparable, shown and not shown,
        // even where the game draws from its generator outside the script.
        SeedGameRandom(17);
        const ScriptScope script(c.draws);
        TakeShot(0, c.kind, c.variant);
    }
};

TEST_F(TakeShotTest, EveryOutcomeLeavesItsStateFiguresAndLines) {
    const char* k = "Keeper";
    const char* s = "Shooter";
    const std::string home = SideNameText(0);
    const std::vector<int> on = kOnTarget;
    // Both scripts end with 0 for the side of the spill. The side is not checked in this table,
    // but the draw is still taken and must be in the script.
    const std::vector<int> parried = Then(Then(on, kParried), {0});
    const std::vector<int> fumbled = Then(Then(on, kFumbled), {0});
    const std::vector<int> woodwork = {100, 0, 0};
    const std::vector<int> wide = {100, 99};
    // The first four zeros are the shot on target. The 3 and the 7 are drawn after it to place the
    // clearance, which is why the tests of ResolveShot alone have only the zeros.
    const std::vector<int> cleared = {0, 0, 0, 0, 3, 7};
    const TakeCase cases[] = {
        {"held",
         kShotFromDistance,
         0,
         0,
         false,
         Then(on, kHeld),
         -1,
         -1,
         false,
         PP::ShotsHeld,
         {L("0100", k, nullptr, 5)}},
        {"parried",
         kShotFromDistance,
         2,
         0,
         false,
         parried,
         kLooseBallContest,
         7,
         false,
         PP::ShotsParried,
         {L("0101", k, nullptr, 3)}},
        {"parried, another variant",
         kShotFromDistance,
         0,
         0,
         false,
         parried,
         kLooseBallContest,
         7,
         false,
         PP::ShotsParried,
         {L("0119", k, nullptr, 3)}},
        {"tipped away",
         kShotFromDistance,
         0,
         80,
         false,
         Then(on, kTipped),
         kCornerKick,
         -1,
         true,
         PP::ShotsTipped,
         {L("0104", k, nullptr, 1), L("0102", k, nullptr, 4)}},
        {"tipped away, another variant",
         kShotFromDistance,
         1,
         80,
         false,
         Then(on, kTipped),
         kCornerKick,
         -1,
         true,
         PP::ShotsTipped,
         {L("0104", k, nullptr, 1), L("0103", k, nullptr, 4)}},
        {"fumbled",
         kShotFromDistance,
         0,
         0,
         false,
         fumbled,
         kLooseBallContest,
         7,
         false,
         PP::ShotsFumbled,
         {L("0105", k, nullptr, 1), L("0106", k, nullptr, 0)}},
        {"a penalty parried",
         kShotPenalty,
         0,
         0,
         false,
         parried,
         kLooseBallContest,
         7,
         false,
         PP::ShotsParried,
         {L("0144", s, nullptr, 3), L("0113", k, nullptr, 1)}},
        {"a penalty held",
         kShotPenalty,
         0,
         0,
         false,
         Then(on, kHeld),
         -1,
         -1,
         false,
         PP::ShotsHeld,
         {L("0144", s, nullptr, 3), L("0113", k, nullptr, 1), L("0260", k, nullptr, 5)}},
        {"a penalty tipped away",
         kShotPenalty,
         0,
         80,
         false,
         Then(on, kTipped),
         kCornerKick,
         -1,
         true,
         PP::ShotsTipped,
         {L("0144", s, nullptr, 3), L("0113", k, nullptr, 1), L("0260", k, nullptr, 7),
          L("0241", home.c_str(), nullptr, 7)}},
        {"a penalty fumbled",
         kShotPenalty,
         0,
         0,
         false,
         fumbled,
         kLooseBallContest,
         7,
         false,
         PP::ShotsFumbled,
         {L("0144", s, nullptr, 3), L("0113", k, nullptr, 1), L("0114", k, nullptr, 0)}},
        {"beaten", kShotFromDistance, 0, 0, true, Then(on, kBeaten), kBallInNet, -1, false, std::nullopt, {}},
        {"the woodwork",
         kShotFromDistance,
         0,
         0,
         false,
         woodwork,
         kLooseBallContest,
         7,
         false,
         std::nullopt,
         {L("0107", nullptr, nullptr, 1)}},
        {"the woodwork, another variant",
         kShotFromDistance,
         1,
         0,
         false,
         woodwork,
         kLooseBallContest,
         7,
         false,
         std::nullopt,
         {L("0108", nullptr, nullptr, 1)}},
        {"a penalty on the woodwork: loose like any other",
         kShotPenalty,
         0,
         0,
         false,
         woodwork,
         kLooseBallContest,
         7,
         false,
         std::nullopt,
         {L("0144", s, nullptr, 3), L("0117", nullptr, nullptr, 1)}},
        {"a penalty on the woodwork, another variant",
         kShotPenalty,
         2,
         0,
         false,
         woodwork,
         kLooseBallContest,
         7,
         false,
         std::nullopt,
         {L("0144", s, nullptr, 3), L("0118", nullptr, nullptr, 1)}},
        {"wide",
         kShotFromDistance,
         0,
         0,
         false,
         wide,
         kGoalKickState,
         -1,
         true,
         std::nullopt,
         {L("0109", nullptr, nullptr, 2)}},
        {"wide, another variant",
         kShotFromDistance,
         1,
         0,
         false,
         wide,
         kGoalKickState,
         -1,
         true,
         std::nullopt,
         {L("0110", nullptr, nullptr, 2)}},
        {"a penalty wide",
         kShotPenalty,
         0,
         0,
         false,
         wide,
         kGoalKickState,
         -1,
         true,
         std::nullopt,
         {L("0144", s, nullptr, 3), L("0115", nullptr, nullptr, 2)}},
        {"a penalty wide, another variant",
         kShotPenalty,
         1,
         0,
         false,
         wide,
         kGoalKickState,
         -1,
         true,
         std::nullopt,
         {L("0144", s, nullptr, 3), L("0116", nullptr, nullptr, 2)}},
        {"cleared off the line",
         kShotOpenPlay,
         0,
         0,
         false,
         cleared,
         kLooseBallContest,
         1,
         false,
         std::nullopt,
         {L("0128", s, k, 3), L("0112", "Back", nullptr, 1), L("0129", nullptr, nullptr, 5)}},
        {"an open-play shot off target",
         kShotOpenPlay,
         0,
         0,
         false,
         {100},
         kGoalKickState,
         -1,
         true,
         std::nullopt,
         {L("0128", s, k, 3), L("0177", nullptr, nullptr, 2)},
         0},
    };
    // A spill, the woodwork and a clearance leave a contest for the loose ball with play going on,
    // while a tip and a miss stop play for a corner or a goal kick. RestartType is 7 for the loose
    // ball after a save or the woodwork, and 1 after a clearance off the line.
    for (const TakeCase& c : cases) {
        Run(c, true);
        const std::vector<std::string> lines = CommentaryTrace::Take();
        // Has to stop the test when too few lines came, because the next check builds a range of
        // that length from the start and would run past the end.
        ASSERT_GE(lines.size(), c.lines.size()) << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + ptrdiff_t(c.lines.size())), c.lines)
            << c.what;
        // A held ball is played on by the keeper at once, so the state then is not fixed and more
        // lines may follow; such rows check only the first lines. With a known state the number of
        // lines must match too, so the row for a beaten keeper proves that TakeShot shows nothing
        // itself.
        if (c.state >= 0) {
            EXPECT_EQ(lines.size(), c.lines.size()) << c.what;
            EXPECT_EQ(BallState, c.state) << c.what;
            EXPECT_EQ(MatchFlag2(MF2::PlayStopped), c.stopped ? 1 : 0) << c.what;
        }
        if (c.restart >= 0) {
            EXPECT_EQ(RestartType, c.restart) << c.what;
        }
        for (PP::F f : {PP::ShotsHeld, PP::ShotsParried, PP::ShotsTipped, PP::ShotsFumbled}) {
            // Fields are told apart by their byte in the record. A counter that shared its byte
            // with another of the four would be expected to count along with it.
            const bool counted = c.counter.has_value() && c.counter->bits.byte == f.bits.byte;
            EXPECT_EQ(Of(1, kKeeper, f), counted ? 1 : 0) << c.what;
        }
    }
}

// The award of the goal comes later and reads what is left here. Fresh has put Scorer to -1, so
// finding the shooter's slot proves that TakeShot wrote it. A scored penalty must not enter the
// list of missed ones, nor give the keeper any save.
TEST_F(TakeShotTest, AGoalLeavesTheScorerAndTheKindForTheAward) {
    for (int kind : {kShotAlongGround, kShotFromDistance, kShotOnTheRun, kShotRebound, kShotPenalty}) {
        const TakeCase c{"beaten", kind,         0, 0, true, Then(kOnTarget, kBeaten), kBallInNet, -1,
                         false,    std::nullopt, {}};
        Run(c, true);
        EXPECT_EQ(BallState, kBallInNet) << kind;
        EXPECT_EQ(Scorer, kShooter) << kind;
        EXPECT_EQ(GoalKind, kind) << kind;
        EXPECT_EQ(SimSide(0).Get(PS::MissedPenalties), 0) << kind;
        for (PP::F f :
             {PP::ShotsHeld, PP::ShotsParried, PP::ShotsTipped, PP::ShotsFumbled, PP::PenaltiesSaved})
            EXPECT_EQ(Of(1, kKeeper, f), 0) << kind;
    }
}

TEST_F(TakeShotTest, AHeldShotCountsOnceForTheKeeper) {
    const TakeCase c{"held", kShotFromDistance, 0, 0, false, Then(kOnTarget, kHeld), -1, -1,
                     false,  PP::ShotsHeld,     {}};
    Run(c, true);
    // The keeper goes on to distribute a held ball within the same call, so the exact 1 guards
    // against the hold being counted a second time on the way.
    EXPECT_EQ(Of(1, kKeeper, PP::ShotsHeld), 1);
    for (PP::F f : {PP::ShotsParried, PP::ShotsTipped, PP::ShotsFumbled, PP::PenaltiesSaved})
        EXPECT_EQ(Of(1, kKeeper, f), 0);
}

// Being listed and being credited are separate. After a hold, a parry or a tip the keeper is both;
// after a fumble he gets the saved penalty but not the entry; after the woodwork or a miss he gets
// neither. The penalty itself is recorded as missed in all six rows.
TEST_F(TakeShotTest, APenaltyNotScoredIsListedWithTheKeeperOnlyWhenHeSavedIt) {
    struct Case {
        const char* what;
        int power;
        std::vector<int> draws;
        bool keeperListed;
        int penaltiesSaved;
    };
    const Case cases[] = {
        {"held", 0, Then(kOnTarget, kHeld), true, 1},
        {"parried", 0, Then(Then(kOnTarget, kParried), {0}), true, 1},
        {"tipped away", 80, Then(kOnTarget, kTipped), true, 1},
        {"fumbled", 0, Then(Then(kOnTarget, kFumbled), {0}), false, 1},
        {"on the woodwork", 0, {100, 0, 0}, false, 0},
        {"wide", 0, {100, 99}, false, 0},
    };
    for (const Case& c : cases) {
        const TakeCase t{c.what, kShotPenalty, 0, c.power, false, c.draws, -1, -1, false, std::nullopt, {}};
        // Minute 0 is the edge case: the entry must still say 1.
        MatchMinute = 0;
        Run(t, true);
        // The count is asserted first, as entry 0 means something only when one has been written.
        ASSERT_EQ(SimSide(0).Get(PS::MissedPenalties), 1) << c.what;
        const uint8_t* entry = SimSide(0).MissedPenaltyEntry(0);
        EXPECT_EQ(entry[0], kShooter) << c.what;
        EXPECT_EQ(entry[1], 1) << c.what << ": at least minute 1";
        // The keeper's slot is 0, so an entry without a keeper needs a value that is no slot, here
        // 0xFF.
        EXPECT_EQ(entry[2], c.keeperListed ? kKeeper : 0xFF) << c.what;
        EXPECT_EQ(Of(1, kKeeper, PP::PenaltiesSaved), c.penaltiesSaved) << c.what;
    }
}

TEST_F(TakeShotTest, AClearanceOffTheLineIsTheDefendersKeyMoveAndTheBallLandsInItsSquare) {
    const TakeCase c{"cleared", kShotOpenPlay, 0, 0, false, {0, 0, 0, 0, 3, 7}, kLooseBallContest, 1,
                     false,     std::nullopt,  {}};
    Run(c, true);
    EXPECT_EQ(Of(1, kLastMan, PP::KeyClearances), 1);
    // KeyMove holds the side and the slot in one value, so both parts are unpacked and checked;
    // slot 1 of the wrong side would otherwise pass.
    EXPECT_EQ(PackedSide(KeyMove), 1);
    EXPECT_EQ(PackedSlot(KeyMove), kLastMan);
    EXPECT_EQ(BallY, 53) << "row 5 of the line at 59";
    EXPECT_EQ(BallX, 27) << "the column of the goal mouth";
    // The clearance starts on the line at (25, 59), kept as the previous place of the ball, and
    // the draws 3 and 7 put it down at (27, 53), two columns across and six rows out.
    EXPECT_EQ(PrevBallX, 25);
    EXPECT_EQ(PrevBallY, 59);
}

// Everything but what is shown: the records, the ball and the state.
struct Played {
    std::array<std::array<uint8_t, kPredictPlayerSize>, 2 * kSlotsPerSide> players;
    std::array<std::array<uint8_t, kPredictSideSize>, 2> sides;
    int ballX, ballY, state, restart, holder, scorer, goalKind;
    uint32_t flags, flags2;
    bool operator==(const Played&) const = default;
};

Played Snapshot() {
    Played p{};
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            // Each set-up makes new players: their numbers differ.
            PredictPlayer copy = SimPlayer(side, slot);
            // The number is cleared in the copy, so the match being played keeps its own.
            SetRecordField(copy.Data, PP::PlayerId, 0);
            p.players[size_t(side * kSlotsPerSide + slot)] = copy.Data;
        }
        p.sides[size_t(side)] = SimSide(side).Data;
    }
    p.ballX = BallX, p.ballY = BallY, p.state = BallState, p.restart = RestartType, p.holder = BallHolder;
    p.scorer = Scorer, p.goalKind = GoalKind;
    // Shown is the one flag the two runs differ in on purpose. From the second word the five bits
    // starting at LiveCommentary are masked out, as they belong to the showing of the commentary;
    // a difference in any other flag fails the test.
    p.flags = MatchFlags & ~(1u << MF::Shown);
    p.flags2 = MatchFlags2 & ~(0x1Fu << MF2::LiveCommentary);
    return p;
}

// Plays each row twice with the same seed and script, first shown and then not, and expects equal
// snapshots. This catches a game draw or a change of state that happens only while lines are being
// shown.
TEST_F(TakeShotTest, NotShownNothingIsPickedOrDrawnButEverythingHappens) {
    const TakeCase cases[] = {
        {"tipped away",
         kShotAlongGround,
         0,
         80,
         false,
         Then(kOnTarget, kTipped),
         0,
         0,
         false,
         std::nullopt,
         {}},
        {"fumbled",
         kShotVolley,
         0,
         0,
         false,
         Then(Then(kOnTarget, kFumbled), {1}),
         0,
         0,
         false,
         std::nullopt,
         {}},
        {"a penalty tipped away",
         kShotPenalty,
         0,
         80,
         false,
         Then(kOnTarget, kTipped),
         0,
         0,
         false,
         std::nullopt,
         {}},
        {"a penalty wide", kShotPenalty, 0, 0, false, {100, 99}, 0, 0, false, std::nullopt, {}},
        {"cleared off the line",
         kShotOpenPlay,
         0,
         0,
         false,
         {0, 0, 0, 0, 3, 7},
         0,
         0,
         false,
         std::nullopt,
         {}},
        {"a penalty held", kShotPenalty, 0, 0, false, Then(kOnTarget, kHeld), 0, 0, false, std::nullopt, {}},
        {"beaten", kShotFromDistance, 0, 0, true, Then(kOnTarget, kBeaten), 0, 0, false, std::nullopt, {}},
    };
    for (const TakeCase& c : cases) {
        Run(c, true);
        // Must be taken before the second run, which sets up a new match over the first.
        const Played shown = Snapshot();
        CommentaryTrace::Take();
        // Seeding just before the quiet run and drawing one number after it tells whether the run
        // used the view's generator: the same seed must give that same number as its first. Fresh
        // runs in between, so the set-up may not draw from it either.
        SeedViewRandom(5);
        Run(c, false);
        const int next = ViewRandom();
        EXPECT_EQ(Snapshot(), shown) << c.what;
        EXPECT_TRUE(CommentaryTrace::Take().empty()) << c.what;
        SeedViewRandom(5);
        EXPECT_EQ(ViewRandom(), next) << c.what << ": the view's generator untouched";
    }
}

} // namespace
