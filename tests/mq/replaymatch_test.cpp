// A seeded match played from open play through the frame loop: replays asked for, steered and ended
// at random passes, and the match sound on or off, leave the result, the figures, the match state and
// the game's generator as a plain headless run leaves them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchstate.h"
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

} // namespace
