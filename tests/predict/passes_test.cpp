// Passes in open play: the pass that arrives, puts the receiver through or is returned; the one that
// goes astray near him or is cut out by the nearest opponent; and a pass with nobody to receive it or
// nobody to cut it out.
#include "predict/passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/sides.h"
#include "predict/watchedstep.h"
#include "recordedlines.h"
#include "watchedtest.h"

namespace {

constexpr int kPasser = 6;
constexpr int kReceiver = 9;
constexpr int kCutter = 5;  // side 1's man beside the receiver
constexpr int kLastMan = 2; // side 1's deepest outfield man, at row 50
constexpr int kBallX = 25, kBallY = 30;

int g_choice = kReceiver;
int g_preferred = -99, g_length = -99;
int Choose(int preferred, int maxLength) {
    g_preferred = preferred;
    g_length = maxLength;
    return g_choice;
}

class PassTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        SetUpWatched();
    }
    // Side 0's passer on the ball at (25, 30), the receiver at (rx, ry); of side 1 one man beside the
    // receiver a row nearer its own goal line (the deepest unless the receiver is far up), one at row 50
    // and everybody else far away upfield; nobody tired, every skill of the passer 50.
    void Pitch(int rx, int ry) {
        SetUpWatched();
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(side, slot).Set(PP::Tiredness, 0);
        SetMatchFlag(MF::PossessionSide, 0);
        BallHolder = kPasser;
        PrevHolder = static_cast<uint8_t>(PackSideSlot(0, 3));
        MoveBall(kBallX, kBallY, 1);
        SendAway(0);
        for (int slot = 0; slot < PlayersPerSide; ++slot) Place(1, slot, 45, 20);
        Place(0, kPasser, kBallX, kBallY);
        Place(0, kReceiver, rx, ry);
        Place(1, kCutter, rx + 2, ry - 1);
        Place(1, kLastMan, 20, 50);
        SimPlayer(0, kPasser).Set(PP::Passing, 50);
        SimPlayer(0, kPasser).Name = "Ames";
        SimPlayer(0, kReceiver).Name = "Birt";
        SimPlayer(1, kCutter).Name = "Cole";
    }
    static std::string Name(int side, int slot) { return PlayerNameText(side, slot); }
};

TEST_F(PassTest, APassArrivesGoesAstrayOrIsCutOut) {
    struct Case {
        const char* what;
        int rx, ry;
        int passing;
        bool returned; // the receiver had the ball before the passer
        bool noCutter; // every man of side 1 out of the move
        int choice;    // the receiver chosen
        std::vector<int> draws;
        int state, restart;
        std::vector<std::string> lines; // P passer, R receiver, I the man who cut it out
        int holderSide, holder;
        int ballX, ballY;
        int completed, poor;
        bool keyInterception;
    };
    // Passing 50: a draw of 125 below 75 arrives, then a draw of 100 below 50 goes astray.
    // clang-format off
    const Case cases[] = {
        {"it arrives",
         25, 40, 50, false, false, kReceiver, {74},
         0, 12, {"0010 P|R"}, 0, kReceiver, 25, 40, 1, 0, false},
        {"a return pass",
         25, 40, 50, true, false, kReceiver, {0},
         0, 12, {"0017 P|R"}, 0, kReceiver, 25, 40, 1, 0, false},
        {"beyond the last man: through on goal",
         25, 55, 50, false, false, kReceiver, {0},
         7, 8, {"0011 P|R"}, 0, kReceiver, 25, 55, 1, 0, false},
        {"Passing 0 arrives below 25",
         25, 40, 0, false, false, kReceiver, {24},
         0, 12, {"0010 P|R"}, 0, kReceiver, 25, 40, 1, 0, false},
        {"Passing 0 fails at 25 and is never astray",
         25, 40, 0, false, false, kReceiver, {25, 0},
         0, 9, {"0016 P|R", "0013 I"}, 1, kCutter, 25, 39, 0, 1, false},
        {"astray into the next column",
         25, 40, 50, false, false, kReceiver, {75, 49, 2, 3, 4},
         4, 13, {"0016 P|R", "0012 P|R"}, 0, kPasser, 34, 43, 0, 1, false},
        {"astray from column 4 stays in it",
         45, 40, 50, false, false, kReceiver, {75, 0, 2, 3, 4},
         4, 13, {"0016 P|R", "0012 P|R"}, 0, kPasser, 44, 43, 0, 1, false},
        {"astray from column 0 stays in it",
         5, 40, 50, false, false, kReceiver, {75, 0, 0, 3, 4},
         4, 13, {"0016 P|R", "0012 P|R"}, 0, kPasser, 4, 43, 0, 1, false},
        {"astray from column 0 inward",
         5, 40, 50, false, false, kReceiver, {75, 0, 2, 3, 4},
         4, 13, {"0016 P|R", "0012 P|R"}, 0, kPasser, 14, 43, 0, 1, false},
        {"cut out",
         25, 40, 50, false, false, kReceiver, {75, 50},
         0, 9, {"0016 P|R", "0013 I"}, 1, kCutter, 25, 39, 0, 1, false},
        {"cut out beyond the last man: a key interception",
         25, 55, 50, false, false, kReceiver, {75, 50},
         0, 9, {"0016 P|R", "0013 I"}, 1, kCutter, 25, 54, 0, 1, true},
        {"nobody to cut it out: astray",
         25, 40, 50, false, true, kReceiver, {75, 50, 1, 3, 4},
         4, 13, {"0016 P|R", "0012 P|R"}, 0, kPasser, 24, 43, 0, 1, false},
        {"nobody to pass to: loose a row ahead",
         25, 40, 50, false, false, -1, {},
         4, 13, {}, 0, kPasser, 25, 40, 0, 1, false},
    };
    // clang-format on
    const RecordedLines file({{"0010", "<1>|<2>"},
                              {"0011", "<1>|<2>"},
                              {"0012", "<1>|<2>"},
                              {"0013", "<1>"},
                              {"0016", "<1>|<2>"},
                              {"0017", "<1>|<2>"}});
    for (const Case& c : cases) {
        Pitch(c.rx, c.ry);
        SimPlayer(0, kPasser).Set(PP::Passing, c.passing);
        if (c.returned) PrevHolder = static_cast<uint8_t>(PackSideSlot(0, kReceiver));
        if (c.noCutter)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(1, slot).Set(PP::OutOfMove, 1);
        g_choice = c.choice;
        const ReplaceScope choice(ReceiverChoice, &Choose);
        const int cutterWork = SimSkill(1, kCutter, PP::WorkDone);
        RecordedLines::Restart();
        {
            const ScriptScope script(c.draws);
            PassBall(1, 1);
            EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        }
        EXPECT_EQ(Receiver, c.choice) << c.what;
        EXPECT_EQ(BallState, c.state) << c.what;
        EXPECT_EQ(RestartType, c.restart) << c.what;
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.holderSide) << c.what;
        EXPECT_EQ(BallHolder, c.holder) << c.what;
        EXPECT_EQ(BallX, c.ballX) << c.what;
        EXPECT_EQ(BallY, c.ballY) << c.what;
        EXPECT_EQ(PassLength, 100) << c.what;
        std::vector<std::string> lines;
        for (std::string line : c.lines) {
            for (const auto& [mark, name] :
                 {std::pair{'P', Name(0, kPasser)}, {'R', Name(0, kReceiver)}, {'I', Name(1, kCutter)}}) {
                const size_t at = line.find(mark, 5);
                if (at != std::string::npos) line.replace(at, 1, name);
            }
            lines.push_back(line);
        }
        EXPECT_EQ(RecordedLines::Lines(), lines) << c.what;
        const PredictPlayer& passer = SimPlayer(0, kPasser);
        EXPECT_EQ(passer.Get(PP::CompletedPasses), c.completed) << c.what;
        EXPECT_EQ(passer.Get(PP::PoorPasses), c.poor) << c.what;
        EXPECT_EQ(passer.Get(PP::OutOfMove), c.poor)
            << c.what << ": a failed pass leaves him out of the move";
        if (c.completed == 1) {
            EXPECT_EQ(KeyMove, PackSideSlot(0, kPasser)) << c.what << ": a key pass, not credited yet";
            EXPECT_EQ(passer.Get(PP::KeyPasses), 0) << c.what;
        }
        EXPECT_EQ(SimSkill(1, kCutter, PP::KeyInterceptions), c.keyInterception ? 1 : 0) << c.what;
        if (c.holderSide == 1) {
            // One unit back from the receiver's place toward the passing side's own goal, as work done.
            EXPECT_EQ(SimSkill(1, kCutter, PP::PosX), c.rx) << c.what;
            EXPECT_EQ(SimSkill(1, kCutter, PP::PosY), c.ry - 1) << c.what;
            EXPECT_GT(SimSkill(1, kCutter, PP::WorkDone), cutterWork) << c.what;
            EXPECT_NE(CommentaryRing[1].word & kRingNoReplay, 0u)
                << c.what << ": the cut-out is not replayed";
        }
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 0) << c.what;
        EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 1) << c.what;
    }
}

TEST_F(PassTest, ThePreferredReceiverComesFromThePassersTacticEntry) {
    struct Case {
        int feed; // the 5-bit field
        int preferred;
    };
    const Case cases[] = {{7, 7}, {0, 0}, {31, -1}, {20, -12}};
    const int entry = SimSkill(0, kPasser, PP::LineUpSlot);
    ASSERT_GE(entry, 0);
    for (const Case& c : cases) {
        Pitch(25, 40);
        PredictTactics[0][size_t(entry)].Set(PT::Feed, c.feed);
        g_choice = kReceiver;
        const ReplaceScope choice(ReceiverChoice, &Choose);
        const ScriptScope script({0});
        PassBall(1, 2);
        EXPECT_EQ(g_preferred, c.preferred) << c.feed;
        EXPECT_EQ(g_length, 60) << c.feed;
    }
    SimPlayer(0, kPasser).Set(PP::LineUpSlot, -1);
    EXPECT_EQ(PreferredReceiver(0, kPasser), -1) << "a man without an entry prefers nobody";
}

TEST_F(PassTest, TheKickOffGoesToThePartner) {
    Pitch(26, 30);
    Receiver = kReceiver;
    const ScriptScope script({});
    PassBall(0, 1);
    EXPECT_EQ(BallHolder, kReceiver);
    EXPECT_EQ(BallState, kHolderActs);
    EXPECT_EQ(PassLength, 20);
    BallState = kMayBeChallenged;
    PassBall(2, 1);
    EXPECT_EQ(BallState, kMayBeChallenged) << "another mode does nothing";
}

} // namespace
