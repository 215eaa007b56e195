// A seeded match played from open play through the frame loop: replays asked for, steered and ended
// at random passes, and the match sound on or off, leave the result, the figures, the match state and
// the game's generator as a plain headless run leaves them. And whole matches of short periods played
// through RunEnterGame, a league match and a cup tie that goes to extra time and the shoot-out: their
// set pieces, the ends of their periods (the ring emptied at each start) and every period with replays
// by key at random passes give the plain run's result.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/entergame.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/matchview.h"
#include "mq/view/sound.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"
#include "support/match3d.h"

namespace {

constexpr uint32_t kSteps = 3000;

enum class Way { Headless, Replays, SoundOn, SoundWithoutDevice, ReplaysAndSound };

struct Outcome {
    std::array<uint8_t, kMatchResultSize> result{};
    std::array<MatchPlayerRecord, kFigures> figures{};
    MatchStateRecord state{};
    uint32_t game = 0;
    int replays = 0;
    int replayFrames = 0;
    int sounds = 0;
};

// The test's own generator for when and how the replays go, apart from the game's and the view's.
uint32_t g_dice = 0;
int Dice(int n) {
    g_dice = g_dice * 1103515245u + 12345u;
    return static_cast<int>((g_dice >> 16) % static_cast<uint32_t>(n));
}

bool g_replays = false;
Outcome* g_outcome = nullptr;

void Pass() {
    MatchStateRecord& m = MatchState;
    if (m.ReplayShowing != 0) {
        ++g_outcome->replayFrames;
        // Any button now and then; leaving by its button or by a request now and then.
        const int button = Dice(7);
        m.ReplayCommand = button == kReplayLeave ? kReplaySave : button;
        if (Dice(80) == 0) m.ReplayCommand = kReplayLeave;
        if (Dice(80) == 0) m.ReplayEndRequest = 1;
        return;
    }
    // Play stays open: a restart is replaced by a new kick-off.
    if (m.MatchPhase != 0) KickOffForOpenPlay();
    if (m.PeriodClock >= kSteps) m.PeriodOver = 1;
    if (!g_replays) return;
    if (Dice(150) == 0) {
        ReplayViewMode = kReplayByKey;
        m.ReplayStartRequest = 1;
        ++g_outcome->replays;
    }
    // An end asked for with no replay showing.
    if (Dice(300) == 0) m.ReplayEndRequest = 1;
}

class ReplayMatchTest : public Match3DTest {
protected:
    Outcome Play(Way run) {
        Reopen({});
        KickOffForOpenPlay();
        Outcome out;
        g_outcome = &out;
        g_dice = 99;
        g_replays = run == Way::Replays || run == Way::ReplaysAndSound;
        const bool sound =
            run == Way::SoundOn || run == Way::SoundWithoutDevice || run == Way::ReplaysAndSound;
        PresentationTable t = HeadlessPresentation();
        t.PaceAndShowFrame = Pass;
        if (sound) {
            HostSetAudioMode(run == Way::SoundWithoutDevice ? HostAudioMode::None : HostAudioMode::Manual);
            TickCount = 0;
            InitTimerInterrupt();
            InitPoll();
            InitGameSoundBanks();
            EXPECT_EQ(SndIsOn(), run == Way::SoundWithoutDevice ? 0 : 1);
            SndSetActiveChannels(kMatchSoundChannels);
            StartMatchSound();
            t.PlayMatchSound = [](int16_t event) {
                ++g_outcome->sounds;
                PlayMatchSound(event);
            };
            t.UpdateFrameDisplay = [] {
                HostFireTimer(2);
                UpdateCrowd();
            };
        } else {
            t.PlayMatchSound = [](int16_t) { ++g_outcome->sounds; };
        }
        SetPresentation(t);
        FrameLoop();
        if (sound) {
            StopMatchSound();
            SndClearActiveChannels();
            UninitGameSoundBanks();
            SndUninit();
            UninitPoll();
            ClearTimerInterrupt();
        }
        std::memcpy(out.result.data(), GetMatchResult(), kMatchResultSize);
        out.figures = MatchPlayer;
        out.state = MatchState;
        // What a replay moves by design: its commands and position.
        out.state.ReplayCommand = 0;
        out.state.ReplayPosition = 0;
        out.game = GameRandomState();
        g_outcome = nullptr;
        return out;
    }
};

TEST_F(ReplayMatchTest, ReplaysAndSoundNeverMoveTheMatch) {
    const Outcome plain = Play(Way::Headless);
    EXPECT_GE(plain.state.PeriodClock, kSteps);
    EXPECT_GT(plain.sounds, 5) << "the match made its sounds";
    for (Way run : {Way::Replays, Way::SoundOn, Way::SoundWithoutDevice, Way::ReplaysAndSound}) {
        const Outcome o = Play(run);
        const int r = static_cast<int>(run);
        EXPECT_EQ(o.result, plain.result) << r;
        EXPECT_EQ(o.figures, plain.figures) << r;
        EXPECT_TRUE(o.state == plain.state) << r;
        EXPECT_EQ(o.game, plain.game) << r;
        EXPECT_EQ(o.sounds, plain.sounds) << r;
        if (run == Way::Replays || run == Way::ReplaysAndSound) {
            EXPECT_GT(o.replays, 5) << r;
            EXPECT_GT(o.replayFrames, 100) << r;
        }
    }
}

// ---- Whole matches through RunEnterGame ----

constexpr int16_t kShortMinutes = 1;
constexpr int kCupCode = 16; // a domestic cup's first round

struct WholeRun {
    bool replays = false;
    int passes = 0, budget = 0;
    bool hung = false;
    int replayFrames = 0;
    std::array<int, 5> shownInPeriod{}; // replays shown in each period, the shoot-out last
    // Requests made on the pass that ended a period, and those the next period's empty ring dropped.
    bool carried = false;
    int carriedOver = 0, dropped = 0;
};
WholeRun* g_run = nullptr;

void WholeReplayStarted() {
    ++g_run->shownInPeriod[std::min<size_t>(MatchState.Period, 4)];
}

// A pass of the frame loop: while a replay shows, a bar button or an end now and then; otherwise now
// and then a replay asked for by key, or an end with none showing, and always on the pass that ends a
// period. Set pieces and the periods' ends stay the match's own.
void WholePass() {
    WholeRun& run = *g_run;
    MatchStateRecord& m = MatchState;
    if (++run.passes > run.budget) {
        run.hung = true;
        m.PeriodOver = 1;
        m.ReplayEndRequest = 1;
    }
    if (!run.replays) return;
    if (run.carried) {
        run.carried = false;
        run.dropped += m.ReplayShowing == 0 ? 1 : 0;
    }
    if (m.ReplayShowing != 0) {
        ++run.replayFrames;
        if (Dice(12) == 0) {
            const int button = Dice(7);
            m.ReplayCommand = button == kReplayLeave ? kReplaySave : button;
        }
        if (Dice(150) == 0) m.ReplayCommand = kReplayLeave;
        if (Dice(150) == 0) m.ReplayEndRequest = 1;
        return;
    }
    if (m.PeriodOver != 0) {
        ReplayViewMode = kReplayByKey;
        m.ReplayStartRequest = 1;
        run.carried = true;
        ++run.carriedOver;
        return;
    }
    if (Dice(200) == 0) {
        ReplayViewMode = kReplayByKey;
        m.ReplayStartRequest = 1;
    }
    if (Dice(400) == 0) m.ReplayEndRequest = 1;
}

struct WholeOutcome {
    std::array<uint8_t, kMatchResultSize> result{};
    std::array<MatchPlayerRecord, kFigures> figures{};
    MatchStateRecord state{};
    uint32_t game = 0;
    WholeRun run;
};

WholeOutcome PlayWhole(uint32_t seed, const MatchOptions& options, bool replays) {
    PrepareMatch3D({.seed = seed, .match = options});
    StoreU16(GetEnterGameInfo() + kInfoDurationMinutes, kShortMinutes);
    WholeOutcome out;
    out.run.replays = replays;
    // Two halves, extra time and a shoot-out, four times over, and as much again for the replays.
    out.run.budget = 8 * 50 * kShortMinutes * (60 + 60 + 20 + 20 + 20);
    g_run = &out.run;
    g_dice = seed * 7919u;
    PresentationTable t = HeadlessPresentation();
    t.PaceAndShowFrame = WholePass;
    t.ReplayStarted = WholeReplayStarted;
    SetPresentation(t);
    SetLaunchRules(int16_t(options.code), false);
    RunEnterGame();
    SetPresentation(HeadlessPresentation());
    ClosePreparedMatch3D();
    g_run = nullptr;
    std::memcpy(out.result.data(), GetMatchResult(), kMatchResultSize);
    out.figures = MatchPlayer;
    out.state = MatchState;
    // What the replays move by design: their commands and position, and a request made on the pass
    // that ended the match, which nothing is left to serve.
    out.state.ReplayCommand = 0;
    out.state.ReplayPosition = 0;
    out.state.ReplayStartRequest = 0;
    out.state.ReplayEndRequest = 0;
    out.game = GameRandomState();
    return out;
}

class WholeMatchReplayTest : public SeasonTest {
protected:
    void TearDown() override {
        SetPresentation(HeadlessPresentation());
        SeasonTest::TearDown();
    }
};

TEST_F(WholeMatchReplayTest, ReplaysByKeyThroughAWholeMatchAndACupTiesShootOutNeverMoveTheResult) {
    struct Case {
        const char* what;
        uint32_t seed;
        MatchOptions options;
        bool shootOut;
    };
    const Case cases[] = {
        {"a league match with goals", 5, {}, false},
        {"a cup tie to the shoot-out", 31, {.code = kCupCode, .extraTime = 1, .penalties = 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WholeOutcome plain = PlayWhole(c.seed, c.options, false);
        const WholeOutcome shown = PlayWhole(c.seed, c.options, true);
        ASSERT_FALSE(plain.run.hung);
        ASSERT_FALSE(shown.run.hung);
        EXPECT_EQ(plain.state.MatchOver, 1);
        if (c.shootOut) {
            EXPECT_EQ(plain.state.ExtraTimePlayed, 1);
            EXPECT_EQ(plain.state.Period, kShootOutPeriod);
            EXPECT_NE(plain.state.ShootOutGoals[0], plain.state.ShootOutGoals[1]);
        } else {
            EXPECT_EQ(plain.state.Period, 1);
            EXPECT_GT(plain.state.Goals[0] + plain.state.Goals[1], 0) << "a seed whose match has goals";
        }
        EXPECT_EQ(shown.result, plain.result);
        EXPECT_EQ(shown.figures, plain.figures);
        EXPECT_TRUE(shown.state == plain.state);
        EXPECT_EQ(shown.game, plain.game);
        // Replays shown in every period the match played.
        const size_t periods = c.shootOut ? 5 : 2;
        for (size_t p = 0; p < periods; ++p) EXPECT_GT(shown.run.shownInPeriod[p], 0) << "period " << p;
        // A request on a period's last pass meets the next period's ring emptied, and is dropped.
        EXPECT_EQ(shown.run.carriedOver, int(periods));
        EXPECT_EQ(shown.run.dropped, int(periods) - 1);
        EXPECT_GT(shown.run.replayFrames, 1000);
    }
}

} // namespace
