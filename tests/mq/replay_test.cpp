// The action-replay ring: the frame's layout, the ring's order, the replay's commands, and the live
// state put back whole after a replay through the frame loop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "database/handover.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/replay.h"
#include "mqtest.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "support/arena.h"

namespace {

class ReplayTest : public MatchStateTest {
protected:
    void SetUp() override {
        MatchStateTest::SetUp();
        ReleaseArena();
        InitMemory(1024);
        ReplayAlloc();
        ResetEnterGameInfo();
        Stand();
    }
    // Everybody held still, so that a step moves nobody: the players in an empty state, the officials
    // in theirs.
    static void Stand() {
        for (int k = 0; k < kReferee; ++k) MatchPlayer[k].State = 92;
        for (int k = kReferee; k <= kLinesmanB; ++k) MatchPlayer[k].State = 0;
    }
    void TearDown() override {
        g_pass = nullptr;
        ReplayFree();
        ReleaseArena();
        MatchStateTest::TearDown();
    }
    // Steps recorded with figure 0's X (and the clock) telling which step each frame is.
    static void RecordSteps(int first, int count) {
        for (int k = first; k < first + count; ++k) {
            MatchPlayer[0].X = static_cast<int16_t>(k);
            MatchState.PeriodClock = static_cast<uint32_t>(k);
            ReplayRecord();
        }
    }
    // A replay started as the frame loop starts one, then n frames played: the step each showed.
    static std::vector<int> Play(int n, int32_t command = kReplayPlay) {
        ReplaySaveFrame(&LiveFrame);
        MatchState.ReplayShowing = 1;
        MatchState.ReplayPosition = 0;
        MatchState.ReplayCommand = command;
        std::vector<int> shown;
        for (int k = 0; k < n; ++k) {
            ReplayPlayFrame();
            shown.push_back(MatchPlayer[0].X);
        }
        return shown;
    }
    static void Loop(std::function<void(int pass)> pass) {
        g_pass = std::move(pass);
        g_passes = 0;
        PresentationTable t = CountingPresentation();
        t.PaceAndShowFrame = [] {
            ++Reports.paced;
            g_pass(++g_passes);
        };
        SetPresentation(t);
        FrameLoop();
    }
    static inline std::function<void(int)> g_pass;
    static inline int g_passes = 0;
};

std::vector<int> Range(int first, int count) {
    std::vector<int> v;
    for (int k = first; k < first + count; ++k) v.push_back(k);
    return v;
}

// Every field at its place, little-endian, and the values the frame leaves out.
TEST_F(ReplayTest, TheFrameHoldsEachFieldAtItsPlace) {
    for (int k = 0; k < kFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        f.X = static_cast<int16_t>(1000 + k);
        f.Y = static_cast<int16_t>(-2000 - k);
        f.Height = static_cast<int16_t>(k);
        f.Clip = static_cast<int16_t>(k == 3 ? -1 : 100 + k);
        f.ShownFrame = static_cast<int16_t>(7 * k);
        f.ShownFacing = static_cast<int16_t>(255 - k);
    }
    MatchStateRecord& m = MatchState;
    m.BallHeight = -5;
    m.BallX16 = 0x01234567;
    m.BallY16 = -0x7654321;
    m.BallHeight16 = 0x00FF00FF;
    m.KeeperHolding = 0x1234;
    m.BallInHands = 17;
    m.MatchPhase = 29;
    m.CameraFigure = 36;
    m.PeriodClock = 0x12345;
    m.Goals = {3, -1};
    m.ShootOutGoals = {5, 4};
    m.Period = 4;
    m.TimeUp = 1;
    MatchPlayer[kReferee].State = 15;
    m.BallTurnX = 1.5f;
    m.BallTurnY = 2.25f;
    m.BallHolder = -1;
    m.ClockRunning = 1;
    ReplayFrame frame;
    std::memset(frame.bytes, 0xEE, sizeof frame.bytes);
    ReplaySaveFrame(&frame);
    const uint8_t* b = frame.bytes;
    const auto i16 = [b](int at) { return static_cast<int16_t>(GetU16LE(b + at)); };
    const auto i32 = [b](int at) { return static_cast<int32_t>(GetU32LE(b + at)); };
    const auto f32 = [b](int at) {
        float v;
        const uint32_t u = GetU32LE(b + at);
        std::memcpy(&v, &u, 4);
        return v;
    };
    EXPECT_EQ(i16(0), 1000);
    EXPECT_EQ(i16(2), -2000);
    EXPECT_EQ(i16(3 * 12 + 6), -1);
    EXPECT_EQ(i16(36 * 12 + 8), 7 * 36);
    EXPECT_EQ(i16(36 * 12 + 10), 255 - 36);
    EXPECT_EQ(i16(444), -5);
    EXPECT_EQ(i32(446), 0x01234567);
    EXPECT_EQ(i32(450), -0x7654321);
    EXPECT_EQ(i32(454), 0x00FF00FF);
    EXPECT_EQ(b[458], 0x34) << "the low byte of KeeperHolding";
    EXPECT_EQ(b[459], 17);
    EXPECT_EQ(i16(460), 29);
    EXPECT_EQ(i16(462), 36);
    EXPECT_EQ(GetU16LE(b + 464), 0x2345) << "the low 16 bits of the clock";
    EXPECT_EQ(i16(466), 3);
    EXPECT_EQ(i16(468), -1);
    EXPECT_EQ(i16(470), 5);
    EXPECT_EQ(i16(472), 4);
    EXPECT_EQ(i16(474), 4);
    EXPECT_EQ(i16(476), 1);
    EXPECT_EQ(i16(478), 15);
    EXPECT_EQ(i16(480), 0);
    EXPECT_EQ(f32(482), 0.0f);
    EXPECT_EQ(f32(486), 1.5f);
    EXPECT_EQ(f32(490), -2.25f);
    EXPECT_EQ(i16(494), -1);
    EXPECT_EQ(i16(496), 0x1234);
    EXPECT_EQ(i16(498), 0);
    EXPECT_EQ(i16(500), 0);
    EXPECT_EQ(b[502], 1);

    // Back into a cleared match: the table's fields return, the clock widened against the live one
    // kept in LiveFrame, the spin handed to the view; Period and everything else stay.
    const auto figures = MatchPlayer;
    const MatchStateRecord saved = MatchState;
    ResetMatchStatics();
    Stand();
    LiveFrame.PeriodClock = 0x12400;
    Reports.spins.clear();
    ReplayRestoreFrame(frame);
    EXPECT_EQ(MatchPlayer, figures);
    EXPECT_EQ(MatchState.BallX16, saved.BallX16);
    EXPECT_EQ(MatchState.BallInHands, 17);
    EXPECT_EQ(MatchState.KeeperHolding, 0x1234);
    EXPECT_EQ(MatchState.CameraFigure, 36);
    EXPECT_EQ(MatchState.PeriodClock, 0x12345u);
    EXPECT_EQ(MatchState.Goals, saved.Goals);
    EXPECT_EQ(MatchState.ShootOutGoals, saved.ShootOutGoals);
    EXPECT_EQ(MatchState.TimeUp, 1);
    EXPECT_EQ(MatchState.ClockRunning, 1);
    EXPECT_EQ(MatchState.BallHolder, -1);
    EXPECT_EQ(MatchState.Period, 0) << "not restored";
    EXPECT_EQ(MatchState.BallTurnX, 0.0f) << "the view's spin, not the simulation's accumulators";
    ASSERT_EQ(Reports.spins.size(), 1u);
    EXPECT_EQ(Reports.spins[0], 1.5f);
}

TEST_F(ReplayTest, ARecordedClockIsTheLatestWithItsLowBitsNotAfterTheLiveOne) {
    struct Case {
        uint16_t low;
        uint32_t live;
        uint32_t clock;
    };
    const Case cases[] = {
        {100, 700, 100},
        {0xFFFF, 0x10005, 0xFFFF},
        {5, 0x10005, 0x10005},
        {0x8000, 0x9000, 0x8000},
        {0x9000, 0x100, 0x9000}, // before 65536: the bits alone
        {0xFF00, 0x30010, 0x2FF00},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayFrameClock(c.low, c.live), c.clock) << c.low << " " << c.live;
}

TEST_F(ReplayTest, AReplayShowsTheRecordedStepsOldestFirst) {
    RecordSteps(0, 10);
    EXPECT_EQ(MatchState.ReplayFrameCount, 10);
    EXPECT_EQ(Play(12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
    EXPECT_EQ(MatchState.ReplayCommand, kReplayPause) << "it stops on its last frame and waits";
    EXPECT_EQ(MatchState.ReplayEndRequest, 0u);

    // Past 750 steps the ring holds the last 750.
    ReplayReset();
    RecordSteps(0, 760);
    EXPECT_EQ(MatchState.ReplayFrameCount, 750);
    EXPECT_EQ(MatchState.ReplayWriteIndex, 10);
    EXPECT_EQ(Play(750), Range(10, 750));
}

TEST_F(ReplayTest, TheCommandsMoveThePositionWithinTheRecordedFrames) {
    RecordSteps(0, 750);
    struct Case {
        const char* what;
        int32_t command;
        int32_t from;
        int32_t to;
        int32_t after;
        uint32_t end;
    };
    const Case cases[] = {
        {"fast forward stops at the last frame", kReplayFastForward, 745, 748, kReplayFastForward, 0},
        {"and pauses there", kReplayFastForward, 748, 749, kReplayPause, 0},
        {"rewinding past the oldest stops at it", kReplayFastRewind, 1, 0, kReplayPause, 0},
        {"rewind", kReplayRewind, 5, 4, kReplayRewind, 0},
        {"a single step, then a pause", kReplayStep, 5, 6, kReplayPause, 0},
        {"pause", kReplayPause, 5, 5, kReplayPause, 0},
        {"leave", kReplayLeave, 5, 5, kReplayLeave, 1},
        {"the save button moves nothing", kReplaySave, 5, 5, kReplaySave, 0},
    };
    for (const Case& c : cases) {
        MatchState.ReplayPosition = c.from;
        MatchState.ReplayCommand = c.command;
        MatchState.ReplayEndRequest = 0;
        ReplayPlayFrame();
        EXPECT_EQ(MatchPlayer[0].X, c.from) << c.what << ": the frame shown is the position's";
        EXPECT_EQ(MatchState.ReplayPosition, c.to) << c.what;
        EXPECT_EQ(MatchState.ReplayCommand, c.after) << c.what;
        EXPECT_EQ(MatchState.ReplayEndRequest, c.end) << c.what;
    }
    // A highlight ends by itself at its last frame.
    ReplayViewMode = kReplayHighlight;
    MatchState.ReplayEndRequest = 0;
    MatchState.ReplayPosition = 748;
    MatchState.ReplayCommand = kReplayPlay;
    ReplayPlayFrame();
    EXPECT_EQ(MatchState.ReplayEndRequest, 1u);
    EXPECT_EQ(MatchState.ReplayPosition, 749);
}

// The state of a replay's control, which a replay moves by design.
void ForgetReplayControl(MatchStateRecord& m) {
    m.ReplayCommand = 0;
    m.ReplayPosition = 0;
}

// Through the frame loop: a replay with every command, ended by request; then the match is as it was
// to the byte, and Period and the values outside the frame never moved while it showed.
TEST_F(ReplayTest, TheLiveStateComesBackWholeAfterAReplay) {
    MatchState.SimulationHold = 1; // nothing moves but the replay
    MatchState.Period = 3;
    // Recorded steps whose frames differ from the live state in every field.
    for (int k = 0; k < 40; ++k) {
        for (int f = 0; f < kFigures; ++f) {
            MatchPlayerRecord& p = MatchPlayer[static_cast<size_t>(f)];
            p.X = p.Y = p.Height = p.Clip = p.ShownFrame = p.ShownFacing = static_cast<int16_t>(k + f);
        }
        MatchState.BallX16 = MatchState.BallY16 = MatchState.BallHeight16 = k;
        MatchState.BallHeight = MatchState.MatchPhase = MatchState.CameraFigure =
            static_cast<int16_t>(k % 30);
        MatchState.BallInHands = MatchState.KeeperHolding = MatchState.BallHolder =
            static_cast<int16_t>(k % 37);
        MatchState.PeriodClock = 100000u + static_cast<uint32_t>(k);
        MatchState.Goals = {static_cast<int16_t>(k), 1};
        MatchState.ShootOutGoals = {2, static_cast<int16_t>(k)};
        MatchState.TimeUp = MatchState.ClockRunning = static_cast<uint8_t>(k & 1);
        MatchPlayer[kReferee].State = static_cast<int16_t>(k % 16);
        ReplayRecord();
    }
    // The live state: values no frame holds, some beyond what a frame's narrower fields can.
    for (int f = 0; f < kFigures; ++f) MatchPlayer[static_cast<size_t>(f)].X = static_cast<int16_t>(-f);
    MatchState.PeriodClock = 100045;
    MatchState.BallInHands = 300;
    MatchState.KeeperHolding = 300;
    MatchState.MatchPhase = 19;
    MatchState.Goals = {7, 8};
    MatchState.ShootOutGoals = {9, 10};
    MatchPlayer[kReferee].State = 12;
    MatchState.ReplayStartRequest = 1;
    ReplayViewMode = kReplayByKey;
    const auto figures = MatchPlayer;
    MatchStateRecord before = MatchState;
    const std::vector<int32_t> commands = {kReplayPlay,   kReplayFastForward, kReplayPause, kReplayStep,
                                           kReplayRewind, kReplayFastRewind,  kReplayLeave};
    std::vector<uint32_t> clocks;
    bool checked = false;
    Loop([&](int pass) {
        const MatchStateRecord& m = MatchState;
        if (m.ReplayShowing != 0) {
            clocks.push_back(m.PeriodClock);
            EXPECT_EQ(m.Period, 3);
            EXPECT_EQ(m.StepCounter, before.StepCounter);
            MatchState.ReplayCommand = commands[static_cast<size_t>(pass - 1) % commands.size()];
            return;
        }
        MatchStateRecord after = MatchState;
        ForgetReplayControl(after);
        ForgetReplayControl(before);
        before.ReplayStartRequest = 0;
        EXPECT_EQ(MatchPlayer, figures);
        EXPECT_TRUE(after == before);
        EXPECT_EQ(MatchState.PeriodClock, 100045u);
        EXPECT_EQ(MatchState.BallInHands, 300);
        EXPECT_EQ(ReplayViewMode, 0u);
        checked = true;
        MatchState.PeriodOver = 1;
    });
    EXPECT_TRUE(checked);
    ASSERT_FALSE(clocks.empty());
    for (uint32_t c : clocks) EXPECT_TRUE(c >= 100000u && c < 100040u) << c;
}

TEST_F(ReplayTest, ARequestWithNothingRecordedIsDropped) {
    // Asked for by key: the match goes on.
    MatchState.ReplayStartRequest = 1;
    ReplayViewMode = kReplayByKey;
    Loop([](int pass) {
        EXPECT_EQ(MatchState.ReplayShowing, 0u);
        if (pass == 3) MatchState.PeriodOver = 1;
    });
    EXPECT_EQ(MatchState.StepCounter, 3) << "every pass stepped";
    EXPECT_EQ(Reports.replaysStarted, 0);
    EXPECT_EQ(ReplayViewMode, 0u);

    // From the pause menu it goes back there; an empty replay file ends its playback at once.
    ResetMatchStatics();
    ReplayReset();
    Stand();
    MatchState.SimulationHold = 1;
    MatchState.ReplayStartRequest = 1;
    ReplayViewMode = kReplayFromPauseMenu;
    Loop([](int pass) {
        if (pass == 1) {
            EXPECT_EQ(MatchState.MenuRequest, 1u);
        }
        if (pass == 2) MatchState.PeriodOver = 1;
    });
    EXPECT_EQ(Reports.menus, 1);
    ResetMatchStatics();
    ReplayReset();
    Stand();
    MatchState.ReplayStartRequest = 1;
    ReplayViewMode = kReplayFile;
    Loop([](int pass) { ASSERT_LT(pass, 2); });
    EXPECT_EQ(MatchState.StepCounter, 0);
    EXPECT_EQ(ReplayViewMode, 0u);
}

// An end request with no replay showing has no live state to put back: the match is left alone.
TEST_F(ReplayTest, AnEndRequestOutsideAReplayChangesNothing) {
    MatchState.SimulationHold = 1;
    RecordSteps(0, 5);
    ReplaySaveFrame(&LiveFrame); // a live frame of long ago
    MatchPlayer[0].X = 4321;
    MatchState.PeriodClock = 99;
    MatchState.ReplayEndRequest = 1;
    ReplayViewMode = kReplayFromPauseMenu;
    Loop([](int) { MatchState.PeriodOver = 1; });
    EXPECT_EQ(MatchPlayer[0].X, 4321);
    EXPECT_EQ(MatchState.PeriodClock, 99u);
    EXPECT_EQ(MatchState.ReplayEndRequest, 0u);
    EXPECT_EQ(MatchState.MenuRequest, 0u);
}

} // namespace
