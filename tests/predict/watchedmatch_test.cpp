// The watched match's driver on sides made by hand: the halves, the breaks, extra time and the
// shoot-out, paced by a clock that moves one tick at each wait. The football stands in, so the ball
// stays with its holder and every match is goalless.
#include "predict/watchedmatch.h"

#include <gtest/gtest.h>

#include <string>

#include "database/screendata.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "matchtest.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "support/arena.h"
#include "support/tactics.h"
#include "support/tempdir.h"

namespace {

constexpr const char kLines[] = "0001<1> kick off.\n0006Half time.\n0007Full time.\n0292Extra time.\n9999\n";

class WatchedMatchTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // One set with the standard tactics and a small commentary file.
        tactics.reset();
        if (!IsMemoryInitialised()) {
            InitMemory(256);
            madeArena_ = true;
        }
        std::string error;
        const std::string text = kLines;
        ASSERT_TRUE(WritePakSet(dir / "watched",
                                {{kTacticsFileName, StandardTacticsFile()},
                                 {kCommentaryFileName, std::vector<uint8_t>(text.begin(), text.end())}},
                                PAK_STORE_RAW, &error))
            << error;
        HostSetDrive('W', DRIVE_FIXED, dir.path());
        PakFileInit();
        PakAddFile("W:\\watched");
        PakFileAddDone();
        // A display that shows nothing, on a clock that moves one tick at each wait.
        SetMatchMenuCalls(
            {[] { ++TickCount; }, [] {}, [] {},
             [](int16_t* x, int16_t* y, int32_t* buttons) { *x = *y = 0, *buttons = 0; }, [] {}, [] {},
             [](int16_t, int16_t, int16_t, int16_t, uint16_t) {}, [](int16_t, int32_t) {}, [](int16_t) {},
             [](int16_t, int16_t, int16_t, int16_t) {}, [](int16_t, int16_t, const char*, uint16_t) {},
             [](int16_t, int16_t, int16_t, uint16_t) {}, [](int16_t, int16_t, int16_t, uint16_t) {},
             [](int16_t) {},
             [](int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t) {}});
        WatchedMatchShown = true;
        FillSides();
        Football_LoadTeamTactic(0);
        Football_LoadTeamTactic(1);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag2(MF2::QuietMatch, 0);
        MatchOutcome = kOutcomeUndecided;
        PostMatchFlags = 0;
    }
    void TearDown() override {
        WatchedMatchShown = false;
        SetMatchMenuCalls({});
        if (PakFileStatus() != 0) PakFileUninit();
        if (madeArena_) ReleaseArena();
        MatchTest::TearDown();
    }
    // The match with the rules given; the ticks it took.
    uint32_t Watch(int16_t code, int16_t extraTime, int16_t penalties) {
        const uint32_t start = TickCount;
        EXPECT_EQ(PlayWatchedMatch(clubs[0], clubs[1], code, extraTime, 0, penalties, 0), 1);
        return TickCount - start;
    }
    TempDir dir;
    bool madeArena_ = false;
};

// Nine steps for each minute value the clock shows: 0-45 and 45-90, and in extra time 90-105 and
// 105-120; each minute lasts at least the Normal pace's 60 ticks.
TEST_F(WatchedMatchTest, EachPeriodPlaysNineStepsAMinuteOnTheClock) {
    struct Case {
        const char* what;
        int16_t extraTime, penalties;
        int steps;
        bool extraTimeBegun, shootOut;
        uint8_t outcome;
    };
    const Case cases[] = {
        {"no rules: the score decides", 0, 0, 92 * 9, false, false, 2},
        {"level with extra time", 1, 0, (92 + 32) * 9, true, false, 2},
        {"level after extra time: the shoot-out", 1, 1, (92 + 32) * 9, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::Shown, 1);
        MatchOutcome = kOutcomeUndecided;
        const uint32_t ticks = Watch(0, c.extraTime, c.penalties);
        EXPECT_EQ(WatchedStepsPlayed, c.steps);
        EXPECT_GE(ticks, uint32_t(c.steps / 9 * 60));
        EXPECT_EQ(MatchMinute >= 120, c.extraTimeBegun) << int(MatchMinute);
        if (c.shootOut)
            EXPECT_TRUE(MatchOutcome == 0 || MatchOutcome == 1) << "a shoot-out leaves a winner";
        else
            EXPECT_EQ(MatchOutcome, c.outcome);
        EXPECT_EQ((PostMatchFlags >> 3) & 0x0F, 4) << "the post-match screens' bits of a watched match";
        EXPECT_EQ(CommentaryBuffer, nullptr) << "the commentary freed";
        EXPECT_EQ(PressedButton, -1);
    }
}

// Without the front end's menu calls nothing can be shown: the match is played quietly.
TEST_F(WatchedMatchTest, WithoutTheMenuCallsTheMatchIsPlayedQuietly) {
    SetMatchMenuCalls({});
    WatchedStepsPlayed = 0;
    EXPECT_EQ(PlayWatchedMatch(clubs[0], clubs[1], 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(MatchFlag(MF::Shown), 0);
    EXPECT_EQ(WatchedStepsPlayed, 0);
}

} // namespace
