// Goal kicks and the keeper's distribution: the line-up before a goal kick, who stands offside, and the
// kick that reaches its man, lands loose where it was aimed, is cut out or is miskicked.
#include "predict/goalkicks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/passes.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/sides.h"
#include "predict/watchedstep.h"
#include "recordedlines.h"
#include "watchedtest.h"

namespace {

constexpr int kReceiver = 9;
constexpr int kCutter = 5;

// Choose hands back g_choice whatever it is asked, and keeps its two arguments in the globals
// below so that a test can check what the kick asked for.
int g_choice = kReceiver;
int g_preferred = -99, g_length = -99;
int Choose(int preferred, int maxLength) {
    g_preferred = preferred;
    g_length = maxLength;
    return g_choice;
}

class GoalKickTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        SetUpWatched();
    }
    // Gives all players the same Power and Passing, so the distances and the draw limits in the
    // tables follow from 50 unless a case changes them. Call it first in a case: places and marks
    // set earlier must not carry over.
    void Fresh() {
        SetUpWatched();
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < PlayersPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                p.Set(PP::Tiredness, 0);
                p.Set(PP::Power, 50);
                p.Set(PP::Passing, 50);
            }
        NameEveryPlayer();
    }
    static int Keeper(int side) { return SimSide(side).Get(PS::Keeper); }
    // How far a man is forward from his own goal line, whichever way his side attacks. A larger
    // value is further upfield for either side, so the line-up test can compare men without asking
    // for the direction.
    static int Depth(int side, int slot) {
        const int y = SimSkill(side, slot, PP::PosY);
        return AttackDirection(side) > 0 ? y : kPitchLength - y;
    }
    // The line with {K} the keeper, {I} the man who cut it out, {T} the keeper's team.
    static std::string Expected(std::string line, int side) {
        const std::pair<std::string, std::string> names[] = {{"{K}", kTestNames[side][Keeper(side)]},
                                                             {"{I}", kTestNames[1 - side][kCutter]},
                                                             {"{T}", SideNameText(side)}};
        for (const auto& [mark, name] : names) {
            // Replaces the first occurrence of a mark and leaves a line without it as it is, so
            // one table can hold lines naming different men.
            const size_t at = line.find(mark);
            if (at != std::string::npos) line.replace(at, mark.size(), name);
        }
        return line;
    }
};

TEST_F(GoalKickTest, IsOffsideLooksAtTheLastTwoOfTheOtherSide) {
    struct Case {
        const char* what;
        int y;          // side 0's man, attacking row 60
        // Being beyond either of these two rows is enough in the table: a man on 45 is short of
        // the defender on 50 but past a keeper on 40, and counts as offside.
        int lastY;      // side 1's deepest outfield man
        int keeperY;    // side 1's keeper
        bool noDefence; // side 1 has only its keeper on the pitch
        int offside;
    };
    // clang-format off
    const Case cases[] = {
        {"beyond the last defender", 55, 50, 59, false, 1},
        {"level with him", 50, 50, 59, false, 0},
        {"short of him", 45, 50, 59, false, 0},
        {"beyond a keeper who has come out", 45, 50, 40, false, 1},
        {"nobody offside without a defence", 58, 50, 59, true, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Fresh();
        // Puts the whole side on row 45 before the two men under test are placed; run afterwards,
        // this loop would overwrite their rows.
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            Place(1, slot, 45, 20);
            // Slot 2 goes off as well, so his row 50 no longer counts and the attacker on 58 is
            // onside.
            if (c.noDefence && slot != Keeper(1)) SimPlayer(1, slot).Set(PP::Status, kSentOff);
        }
        Place(1, 2, 20, c.lastY);
        Place(1, Keeper(1), 25, c.keeperY);
        Place(0, kReceiver, 25, c.y);
        EXPECT_EQ(IsOffside(0, kReceiver), c.offside) << c.what;
    }
}

TEST_F(GoalKickTest, BeforeAGoalKickNobodyOfTheOtherSideIsBeyondTheKickersLastMan) {
    // Each side kicks once, and the forward step and the depths are taken from its own attacking
    // direction.
    for (int own = 0; own < 2; ++own) {
        Fresh();
        SetMatchFlag(MF::PossessionSide, own);
        const int other = 1 - own;
        // Scattered first: the line-up starts from the formation places.
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            // Everybody is far from his formation place, so a line-up that merely shifted men from
            // where they stood would fail the checks on position below.
            Place(0, slot, 3, 3);
            Place(1, slot, 47, 57);
        }
        // Taken after the scattering and just before the line-up, so only work added by
        // PushUpForGoalKick could make a difference.
        std::vector<int> work;
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                work.push_back(SimSkill(side, slot, PP::WorkDone));
        PushUpForGoalKick();
        int advanced = -1, deepest = -1;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsOnPitch(own, slot)) continue;
            const PredictPlayer& p = SimPlayer(own, slot);
            EXPECT_EQ(p.Get(PP::PosX), p.Get(PP::HomeX)) << own << " " << slot;
            // Outfield men stand ten rows forward of their formation row in the direction they
            // attack; the keeper stays on his own.
            const int forward = slot == Keeper(own) ? 0 : 10 * AttackDirection(own);
            EXPECT_EQ(p.Get(PP::PosY), p.Get(PP::HomeY) + forward) << own << " " << slot;
            // Keeps the outfield man furthest upfield; -1 means none found yet, and the first slot
            // wins a tie.
            if (slot != Keeper(own) && (advanced < 0 || Depth(own, slot) > Depth(own, advanced)))
                advanced = slot;
        }
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsOnPitch(other, slot) || slot == Keeper(other)) continue;
            EXPECT_EQ(IsOffside(other, slot), 0) << own << " " << slot;
            // The smallest depth is the man nearest his own goal, who is the one facing the
            // kicking side's front man.
            if (deepest < 0 || Depth(other, slot) < Depth(other, deepest)) deepest = slot;
        }
        // The absolute difference serves both directions, since the other side's last man may be
        // one row above or below.
        EXPECT_EQ(std::abs(SimSkill(other, deepest, PP::PosY) - SimSkill(own, advanced, PP::PosY)), 1)
            << own << ": the other side closed up to a unit from the kicking side's front man";
        // Walks sides and slots in the same order as the loop that filled work; the two loops must
        // stay alike for k to match.
        size_t k = 0;
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                EXPECT_EQ(SimSkill(side, slot, PP::WorkDone), work[k++]) << "placements cost nothing";
    }
}

TEST_F(GoalKickTest, TheGoalKickReachesItsManLandsLooseIsCutOutOrIsMiskicked) {
    struct Case {
        const char* what;
        int side; // kicking
        int power;
        int choice; // the receiver chosen
        bool noCutter;
        // Random results in the order they are used: accuracy, then strength if that failed, then
        // for a loose ball the row and the column. The expected spots fit squares of ten: aimed at
        // row 23, draw 3 gives 20 + 3 = 23; the other way 57 - 20 = 37 gives 30 + 3 = 33; column
        // 25 with draw 4 gives 24.
        std::vector<int> draws;
        int state, restart;
        std::vector<std::string> lines;
        int holderSide; // -1 nobody's: the ball loose at (ballX, ballY)
        // With a holding side given, -1 leaves the man unchecked: who cuts the kick out depends on
        // the formation places, which this test does not fix.
        int holder;
        int ballX, ballY;
        int completed, poor;
    };
    // Power and Passing 50: the kick is 20 long, from 3 off the line; a draw of 100 below 50 is
    // accurate, then one below 50 strong enough to reach the man.
    // clang-format off
    const Case cases[] = {
        {"it reaches him", 0, 50, kReceiver, false, {49}, 0, 2, {"0054 {K}|{T}"}, 0, kReceiver, 0, 0, 1, 0},
        {"nobody to kick to: loose where aimed",
         0, 50, -1, false, {0, 3, 4}, 4, 2, {"0054 {K}|{T}"}, -1, 0, 24, 23, 0, 1},
        {"the same the other way", 1, 50, -1, false, {0, 3, 4}, 4, 2, {"0054 {K}|{T}"}, -1, 0, 24, 33, 0, 1},
        {"aimed beyond the far end: the edge row",
         0, 255, -1, false, {0, 3, 4}, 4, 2, {"0054 {K}|{T}"}, -1, 0, 24, 59, 0, 1},
        {"aimed beyond the near end: the edge row",
         1, 255, -1, false, {0, 3, 4}, 4, 2, {"0054 {K}|{T}"}, -1, 0, 24, 3, 0, 1},
        {"cut out", 0, 50, kReceiver, false, {50, 49}, 0, 9, {"0054 {K}|{T}"}, 1, -1, 0, 0, 0, 1},
        {"nobody to cut it out: he has it",
         0, 50, kReceiver, true, {50, 49}, 0, 2, {"0054 {K}|{T}"}, 0, kReceiver, 0, 0, 1, 0},
        {"strong but nobody to kick to: loose",
         0, 50, -1, false, {50, 49, 3, 4}, 4, 2, {"0054 {K}|{T}"}, -1, 0, 24, 23, 0, 1},
        {"miskicked: half as far",
         0, 50, kReceiver, false, {50, 50, 3, 4}, 4, 2, {"0054 {K}|{T}", "0060 {K}"}, -1, 0, 24, 13, 0, 1},
    };
    // clang-format on
    const RecordedLines file({{"0013", "<1>"}, {"0054", "<1>|<2>"}, {"0060", "<1>"}});
    for (const Case& c : cases) {
        Fresh();
        const int side = c.side;
        const int keeper = Keeper(side);
        // Must follow Fresh, which sets 50. At 255 the kick is 255 / 5 + 10 = 61 long, so from row
        // 3 it is aimed at row 64, past the end of the pitch.
        SimPlayer(side, keeper).Set(PP::Power, c.power);
        // This slot number should arrive as the first argument of Choose, which is checked after
        // the kick.
        PredictTactics[size_t(side)][0].Set(PT::Feed, 9);
        // Out over the side's goal line, the other side on the ball.
        SetMatchFlag(MF::PossessionSide, 1 - side);
        // The ball starts with the other side, so a kick that failed to change possession would
        // show in the checks.
        BallHolder = 8;
        MoveBall(30, AttackDirection(side) > 0 ? 1 : 59, 1);
        // With all opponents marked out of the move nobody can intercept, and a kick that is
        // inaccurate but strong enough still reaches the receiver.
        if (c.noCutter)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1 - side, slot).Set(PP::OutOfMove, 1);
        g_choice = c.choice;
        const ReplaceScope choice(ReceiverChoice, &Choose);
        const int possession = SimSide(side).Get(PS::Possession);
        RecordedLines::Restart();
        {
            // The script covers the kick alone, and the count of draws left is read while it is
            // still in force. A leftover draw means the kick took a shorter path than the case
            // describes.
            const ScriptScope script(c.draws);
            TakeGoalKick(side);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        const PredictPlayer& k = SimPlayer(side, keeper);
        EXPECT_EQ(k.Get(PP::PosX), 25) << c.what;
        EXPECT_EQ(k.Get(PP::PosY), AttackDirection(side) > 0 ? 3 : 57) << c.what;
        EXPECT_EQ(k.Get(PP::Touches), 2) << c.what;
        EXPECT_EQ(SimSide(side).Get(PS::Possession), possession + 1) << c.what;
        EXPECT_EQ(g_preferred, 9) << c.what << ": the keeper's preferred receiver";
        EXPECT_EQ(g_length, c.power / 5 + 10) << c.what;
        EXPECT_EQ(BallState, c.state) << c.what;
        EXPECT_EQ(RestartType, c.restart) << c.what;
        std::vector<std::string> lines;
        for (const std::string& line : c.lines) lines.push_back(Expected(line, side));
        EXPECT_EQ(RecordedLines::Lines(), lines) << c.what;
        EXPECT_NE(CommentaryRing[0].word & kRingNoReplay, 0u) << c.what;
        // Exactly one of the two counters is 1 in each case. An accurate kick with nobody to
        // receive it still counts as a poor pass.
        EXPECT_EQ(k.Get(PP::CompletedPasses), c.completed) << c.what;
        EXPECT_EQ(k.Get(PP::PoorPasses), c.poor) << c.what;
        // A loose ball has no holder, so these cases check where it landed and where it came from,
        // then skip the checks on possession.
        if (c.holderSide < 0) {
            EXPECT_EQ(BallX, c.ballX) << c.what;
            EXPECT_EQ(BallY, c.ballY) << c.what;
            EXPECT_EQ(PrevBallX, 25) << c.what << ": it flew from the keeper";
            EXPECT_EQ(PrevBallY, AttackDirection(side) > 0 ? 3 : 57) << c.what;
            continue;
        }
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.holderSide) << c.what;
        if (c.holder >= 0) {
            EXPECT_EQ(BallHolder, c.holder) << c.what;
        }
        // Uses the actual holder, so it also covers the cut-out case, where the table does not
        // name him.
        EXPECT_EQ(BallX, SimSkill(c.holderSide, BallHolder, PP::PosX)) << c.what;
        EXPECT_EQ(BallY, SimSkill(c.holderSide, BallHolder, PP::PosY)) << c.what;
        // A single draw means the kick was accurate at once; the cases decided by a second draw
        // are left out here.
        if (c.draws.size() == 1) {
            EXPECT_EQ(PrevBallY, BallY) << c.what << ": placed at his feet";
        }
    }
}

TEST_F(GoalKickTest, TheKeeperDistributesFromTheEdgeOfHisArea) {
    struct Case {
        const char* what;
        int choice;
        bool noCutter;
        std::vector<int> draws;
        int state, restart;
        std::vector<std::string> lines; // after the throw's, which names the receiver
        int holderSide;                 // -1 nobody's
        int holder;
        int ballX, ballY;
        int completed, poor;
    };
    // Power and Passing 50: the ball goes 30 from row 10.
    // clang-format off
    const Case cases[] = {
        {"it reaches him", kReceiver, false, {0}, 0, 2, {}, 0, kReceiver, 20, 30, 1, 0},
        {"nobody to throw to: loose where aimed, no line",
         -1, false, {0, 3, 4}, 4, 2, {}, -1, 0, 24, 43, 0, 1},
        {"cut out", kReceiver, false, {50, 49}, 0, 9, {"0013 {I}"}, 1, kCutter, 22, 30, 0, 1},
        {"nobody to cut it out: he has it", kReceiver, true, {50, 49}, 0, 2, {}, 0, kReceiver, 20, 30, 1, 0},
        {"miskicked: half as far", kReceiver, false, {50, 50, 3, 4}, 4, 3, {"0060 {K}"}, -1, 0, 24, 23, 0, 1},
        {"the keeper himself chosen: the nearest team-mate", 0, false, {0}, 0, 2, {}, 0, 4, 27, 14, 1, 0},
    };
    // clang-format on
    const RecordedLines file({{"0013", "<1>"}, {"0052", "<1>|<2>"}, {"0053", "<1>|<2>"}, {"0060", "<1>"}});
    for (const Case& c : cases) {
        Fresh();
        const int keeper = Keeper(0);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = static_cast<int8_t>(keeper);
        MoveBall(27, 2, 1);
        Place(0, keeper, 25, 2);
        SendAway(0);
        // The opponents are parked together first and the cutter is moved afterwards, two columns
        // from the receiver on the same row, so he is the one man placed to intercept.
        for (int slot = 0; slot < PlayersPerSide; ++slot) Place(1, slot, 45, 50);
        Place(0, keeper, 25, 2);
        Place(0, kReceiver, 20, 30);
        // Four rows from the keeper's throwing place on row 10, against twenty for the receiver,
        // which makes slot 4 the nearest team-mate.
        Place(0, 4, 27, 14);
        Place(1, kCutter, 22, 30);
        if (c.noCutter)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
        g_choice = c.choice;
        const ReplaceScope choice(ReceiverChoice, &Choose);
        RecordedLines::Restart();
        {
            const ScriptScope script(c.draws);
            KeeperDistributes(0);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        // The same Power of 50 gives 30 here against 20 for a goal kick. From row 10 the throw is
        // aimed at row 40, and a miskick of half the length at row 25.
        EXPECT_EQ(g_length, 30) << c.what;
        const int receiver = c.choice == 0 ? 4 : c.choice;
        EXPECT_EQ(Receiver, receiver) << c.what;
        EXPECT_EQ(SimSkill(0, keeper, PP::OutOfMove), 0) << c.what << ": his mark is taken off again";
        EXPECT_EQ(SimSkill(0, keeper, PP::PosY), 10) << c.what;
        EXPECT_EQ(BallState, c.state) << c.what;
        EXPECT_EQ(RestartType, c.restart) << c.what;
        std::vector<std::string> lines = RecordedLines::Lines();
        // A throw with no receiver records no line of its own. Otherwise that line comes first and
        // is taken off, so the rest can be compared with the table.
        if (receiver >= 0) {
            // Stops the test here when nothing was recorded, because front() on an empty vector is
            // undefined.
            ASSERT_FALSE(lines.empty()) << c.what;
            const std::string throwLine = lines.front();
            lines.erase(lines.begin());
            const std::string names = std::string(kTestNames[0][keeper]) + "|" + kTestNames[0][receiver];
            // Either wording is accepted, as the table does not fix which of the two codes is
            // used.
            EXPECT_TRUE(throwLine == "0052 " + names || throwLine == "0053 " + names) << c.what << throwLine;
            EXPECT_NE(CommentaryRing[0].word & kRingMoveStart, 0u) << c.what << ": a new move starts";
        }
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back(Expected(line, 0));
        EXPECT_EQ(lines, expected) << c.what;
        EXPECT_EQ(SimSkill(0, keeper, PP::CompletedPasses), c.completed) << c.what;
        EXPECT_EQ(SimSkill(0, keeper, PP::PoorPasses), c.poor) << c.what;
        // Checked in all cases, unlike after the goal kick, because the men who can end up with
        // the ball have fixed places.
        EXPECT_EQ(BallX, c.ballX) << c.what;
        EXPECT_EQ(BallY, c.ballY) << c.what;
        if (c.holderSide >= 0) {
            EXPECT_EQ(MatchFlag(MF::PossessionSide), c.holderSide) << c.what;
            EXPECT_EQ(BallHolder, c.holder) << c.what;
        }
        // When the throw is cut out the previous column is the receiver's 20, not the 27 the ball
        // started from.
        EXPECT_EQ(PrevBallX, c.holderSide == 1 ? 20 : 27) << c.what << ": from the edge of the area";
    }
}

} // namespace
