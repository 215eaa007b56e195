// The match sound on the host's hand-run mixer over the built game's banks: each event's sample,
// channel and volume, the crowd beds and extras, the crowd following the ball, the envelopes, and
// highlights-only play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "database/handover.h"
#include "host/hostcontrol.h"
#include "mq/sim/clock.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/officials.h"
#include "mq/sim/presentation.h"
#include "mq/view/sound.h"
#include "mq/viewtest.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"
#include "support/fatal.h"

namespace {

class MatchSoundTest : public ViewPlatformTest {
protected:
    void SetUp() override {
        ViewPlatformTest::SetUp();
        HostSetAudioMode(HostAudioMode::Manual);
        InitGameSoundBanks();
        ASSERT_EQ(SndIsOn(), 1);
        SndSetActiveChannels(kMatchSoundChannels);
        ResetMatchStatics();
        ResetEnterGameInfo()[kInfoHighlightsOnly] = 0;
        SeedViewRandom(1);
        StartMatchSound();
        SndStop(-1);
    }
    void TearDown() override {
        StopMatchSound();
        SndClearActiveChannels();
        UninitGameSoundBanks();
        SndUninit();
        ViewPlatformTest::TearDown();
    }
    struct Heard {
        int16_t bank = -1;
        int32_t sample = -1;
        int volume = -1;
        bool operator==(const Heard&) const = default;
    };
    static Heard On(int channel) {
        Heard h;
        if (!SndChannelSound(channel, &h.bank, &h.sample, &h.volume)) return {};
        return h;
    }
    static std::vector<int> Busy() {
        std::vector<int> channels;
        for (int c = 0; c < kMatchSoundChannels; ++c)
            if (On(c).bank >= 0) channels.push_back(c);
        return channels;
    }
    // The next draw of the view's generator, left where it was.
    static int PeekView() {
        const uint32_t seed = ViewRandomState();
        const int value = ViewRandom();
        SeedViewRandom(seed);
        return value;
    }
    static void PlaceBallAt(int16_t x, int16_t y) {
        MatchPlayer[kBallFigure].X = x;
        MatchPlayer[kBallFigure].Y = y;
    }
    static std::string CrowdName(int32_t sample) {
        const std::string file = GetSampFilename(CrowdSoundBank, sample);
        return file.substr(file.rfind('\\') + 1);
    }
};

// What an event plays: its variants (crowd names, or effects samples), the channel and the volume.
struct EventCase {
    int16_t event;
    std::vector<std::string> crowd;
    std::vector<int32_t> effects;
    int channel; // 5 for the ball's channel
    int volume;
};

TEST_F(MatchSoundTest, EachEventPlaysItsSampleOnItsChannelAtItsVolume) {
    // Ball speed 4 and a fall of 3 units a step, for the events whose volume the ball sets.
    MatchState.BallSpeed = 4;
    MatchState.BallVelZ = 3 * kFixedOne + kFixedOne / 2;
    const std::vector<EventCase> cases = {
        {SFX_GOALFRAME, {}, {6}, 5, 4 * 6},
        {SFX_BOUNCE, {}, {1}, 5, 3 * 6},
        {SFX_BALL_STAND, {}, {5}, 5, 4 * 6},
        {SFX_KICK_ALT, {}, {7, 8, 9, 10, 11}, 5, 60},
        {SFX_PASS, {}, {24, 25, 26}, 5, 60},
        {SFX_KICK_LIGHT, {}, {4}, 5, 60},
        {SFX_KICK, {}, {7, 8, 9, 10, 11}, 5, 60},
        {SFX_KICK_ALT2, {}, {7, 8, 9, 10, 11}, 5, 60},
        {SFX_WHISTLE_END, {}, {27, 28}, 4, 48},
        {SFX_WHISTLE_SHORT, {}, {31}, 4, 48},
        {SFX_WHISTLE, {}, {30}, 4, 48},
        {SFX_CHEER, {"cheers5.wav"}, {}, 7, 80},
        {SFX_CHEER2, {"cheers3.wav"}, {}, 7, 80},
        {SFX_WHISTLE_ALT, {}, {16, 17}, 4, 48},
        {SFX_SAVE, {"c_save1.wav", "c_save2.wav", "c_save3.wav"}, {}, 7, 80},
        {SFX_CLAPS, {"claps1.wav", "claps2.wav"}, {}, 7, 48},
        {SFX_APPLAUSE,
         {"applaus1.wav", "applaus2.wav", "applaus3.wav", "applaus7.wav", "applaus8.wav"},
         {},
         7,
         80},
        {SFX_NEAR_MISS, {"miss1.wav", "miss3.wav", "miss4.wav", "miss5.wav", "miss6.wav"}, {}, 7, 80},
        {SFX_CATCALL, {"catcall1.wav"}, {}, 7, 80},
        {SFX_CLAPS2, {"claps1.wav", "claps2.wav"}, {}, 7, 48},
        {SFX_POLITE_CLAP, {"polclap1.wav"}, {}, 7, 80},
        {SFX_PEN_WIN, {"penwin1a.wav"}, {}, 7, 80},
        {SFX_CLAPS_LOOP, {"claps3lp.wav", "claps4lp.wav"}, {}, 7, 64},
        {SFX_EFFECT0, {}, {0}, 5, 60},
    };
    for (const EventCase& c : cases) {
        const size_t variants = c.crowd.empty() ? c.effects.size() : c.crowd.size();
        std::vector<bool> seen(variants);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SndStop(-1);
            SeedViewRandom(seed);
            const size_t variant = variants > 1 ? size_t(PeekView()) % variants : 0;
            seen[variant] = true;
            PlayMatchSound(c.event);
            const Heard h = On(c.channel);
            EXPECT_EQ(Busy(), std::vector<int>{c.channel}) << c.event;
            EXPECT_EQ(h.volume, c.volume) << c.event;
            if (c.crowd.empty()) {
                EXPECT_EQ(h.bank, IngameSoundBank) << c.event;
                EXPECT_EQ(h.sample, c.effects[variant]) << c.event;
            } else {
                EXPECT_EQ(h.bank, CrowdSoundBank) << c.event;
                EXPECT_EQ(CrowdName(h.sample), c.crowd[variant]) << c.event;
            }
        }
        for (size_t v = 0; v < variants; ++v) EXPECT_TRUE(seen[v]) << c.event << " variant " << v;
    }
    // The ball's second channel while the first plays.
    SndStop(-1);
    PlayMatchSound(SFX_KICK_LIGHT);
    PlayMatchSound(SFX_EFFECT0);
    EXPECT_EQ(On(5).sample, 4);
    EXPECT_EQ(On(6).sample, 0);
    // A goal: the cheer on 7, the roar on 6.
    for (const auto& [event, cheer, roar] : {std::tuple{SFX_GOAL_LEVEL, "cheers5.wav", "pen3.wav"},
                                             std::tuple{SFX_GOAL, "cheers2.wav", "pen4.wav"}}) {
        SndStop(-1);
        PlayMatchSound(event);
        EXPECT_EQ(Busy(), (std::vector<int>{6, 7}));
        EXPECT_EQ(CrowdName(On(7).sample), cheer);
        EXPECT_EQ(CrowdName(On(6).sample), roar);
        EXPECT_EQ(On(7).volume, 80);
        EXPECT_EQ(On(6).volume, 80);
    }
    // The cheat: one time in five.
    int cheats = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SndStop(-1);
        SeedViewRandom(seed);
        const bool sounds = PeekView() % 100 < 20;
        PlayMatchSound(SFX_CHEAT);
        EXPECT_EQ(Busy().size(), sounds ? 1u : 0u) << seed;
        if (sounds) {
            EXPECT_EQ(CrowdName(On(7).sample), "cheat1.wav");
            EXPECT_EQ(On(7).volume, 80);
        }
        cheats += sounds ? 1 : 0;
    }
    EXPECT_GT(cheats, 0);
    EXPECT_LT(cheats, 40);
    // The silent events draw nothing.
    for (int16_t event : {11, 12, 13, 18, 19, 21, 33, 40, -1}) {
        SndStop(-1);
        const uint32_t before = ViewRandomState();
        PlayMatchSound(event);
        EXPECT_TRUE(Busy().empty()) << event;
        EXPECT_EQ(ViewRandomState(), before) << event;
    }
    // What is played is heard.
    SndStop(-1);
    PlayMatchSound(SFX_WHISTLE);
    bool loud = false;
    for (int16_t v : HostMixAudio(2000)) loud = loud || v != 0;
    EXPECT_TRUE(loud);
}

// What a played sound is, from the mix alone: the windows of 1024 frames that are heard, those whose
// energy lies mostly in a referee's whistle's band (2.7 to 3.5 kHz), and the separate blasts with the
// windows each lasts.
constexpr int kHearingWindow = 1024;
struct Hearing {
    int heard = 0;
    int whistling = 0;
    int blasts = 0;
    std::vector<int> blastWindows;
};

// The mix of the next frames, in mono; the mixer's refill runs after it, as its polled function would.
void Record(std::vector<double>& mono, int frames) {
    const std::vector<int16_t> mix = HostMixAudio(frames);
    for (size_t i = 0; i + 1 < mix.size(); i += 2) mono.push_back((mix[i] + mix[i + 1]) / 65536.0);
    SndUpdateChanels();
}

Hearing Hear(const std::vector<double>& mono) {
    constexpr int kWindow = kHearingWindow;
    Hearing h;
    bool inBlast = false;
    for (size_t at = 0; at + kWindow <= mono.size(); at += kWindow) {
        double energy = 0;
        for (int i = 0; i < kWindow; ++i) energy += mono[at + size_t(i)] * mono[at + size_t(i)];
        const bool heard = energy > kWindow * 1e-5;
        double band = 0;
        const int from = int(2700.0 * kWindow / HOST_MIX_RATE), to = int(3500.0 * kWindow / HOST_MIX_RATE);
        for (int bin = from; bin <= to; ++bin) {
            double re = 0, im = 0;
            for (int i = 0; i < kWindow; ++i) {
                const double a = 2 * 3.14159265358979 * bin * i / kWindow;
                re += mono[at + size_t(i)] * std::cos(a);
                im -= mono[at + size_t(i)] * std::sin(a);
            }
            band += 2 * (re * re + im * im) / kWindow;
        }
        const bool whistling = heard && band > 0.5 * energy;
        h.heard += heard ? 1 : 0;
        h.whistling += whistling ? 1 : 0;
        if (whistling && !inBlast) {
            ++h.blasts;
            h.blastWindows.push_back(0);
        }
        if (whistling) ++h.blastWindows.back();
        inBlast = whistling;
    }
    return h;
}

// The channel's sound until it ends, 100 ms at a time.
Hearing Listen(int channel) {
    std::vector<double> mono;
    for (int k = 0; k < 30 && SndIsChannelIdle(channel) == 0; ++k) Record(mono, HOST_MIX_RATE / 10);
    return Hear(mono);
}

TEST_F(MatchSoundTest, TheRefereesEventsSoundWhistlesAndTheBallsEventsSoundNone) {
    MatchState.BallSpeed = 6;
    MatchState.BallVelZ = 8 * kFixedOne;
    struct Case {
        int16_t event;
        int blasts;            // 0: the ball's sound, no whistle in it; -1: a whistle of any blasts
        int shortest, longest; // heard windows, of 46 ms
    };
    const std::vector<Case> cases = {
        {SFX_GOALFRAME, 0, 1, 25},     {SFX_BOUNCE, 0, 1, 5},     {SFX_BALL_STAND, 0, 1, 15},
        {SFX_KICK_ALT, 0, 1, 10},      {SFX_PASS, 0, 1, 10},      {SFX_KICK_LIGHT, 0, 1, 10},
        {SFX_KICK, 0, 1, 10},          {SFX_KICK_ALT2, 0, 1, 10}, {SFX_EFFECT0, 0, 1, 10},
        {SFX_WHISTLE_SHORT, 1, 3, 10}, {SFX_WHISTLE, -3, 45, 65}, {SFX_WHISTLE_END, 1, 3, 10},
        {SFX_WHISTLE_ALT, 1, 3, 15},
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SndStop(-1);
            SeedViewRandom(seed);
            PlayMatchSound(c.event);
            const int channel = c.blasts == 0 ? 5 : 4;
            const int32_t sample = On(channel).sample;
            const Hearing h = Listen(channel);
            const std::string what = std::to_string(c.event) + " (sample " + std::to_string(sample) + ")";
            EXPECT_GE(h.heard, c.shortest) << what;
            EXPECT_LE(h.heard, c.longest) << what;
            if (c.blasts == 0) {
                EXPECT_EQ(h.whistling, 0) << what << " is the ball's, not a whistle";
            } else {
                EXPECT_GE(h.whistling * 10, h.heard * 7) << what << " is a whistle";
                if (c.blasts > 0) {
                    EXPECT_EQ(h.blasts, c.blasts) << what;
                } else {
                    EXPECT_GE(h.blasts, -c.blasts) << what;
                }
            }
        }
}

// The whistles as the play blows them, heard on the mix: the referee's signal as each throw-in, goal
// kick, corner and free kick is taken, and at a stoppage and the kick-off, is one short blast; the end
// of a half or of the match is the period's first blast and then long ones.
TEST_F(MatchSoundTest, EachWhistleSoundsAsThePlayBlowsIt) {
    const PresentationTable before = HasPresentation() ? Presentation() : PresentationTable{};
    PresentationTable table{};
    table.PlayMatchSound = PlayMatchSound;
    table.GetMocapFrameCount = [](int16_t) { return int32_t(60); };
    SetPresentation(table);
    constexpr int kShortest = 3, kShortAtMost = 8, kLongAtLeast = 11; // windows of 46 ms
    struct Use {
        const char* what;
        int16_t aux; // the referee's signal; 0: the period's end
        int blasts, longBlasts;
    };
    for (const Use& use : {Use{"a restart", 1, 1, 0}, Use{"a stoppage, the kick-off", 2, 1, 0},
                           Use{"half or full time", 0, 4, 3}})
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SndStop(-1);
            SeedViewRandom(seed);
            ResetMatchStatics();
            MatchPlayerRecord& referee = MatchPlayer[kReferee];
            if (use.aux == 0) {
                EndOfPeriod();
            } else {
                SetPlayerState(kReferee, kRefereeWhistling);
                referee.ResumeState = kRefereeFollowPlay;
                referee.StateAux = use.aux;
            }
            // A step of the officials, then its 20 ms of the mix, until he has blown and it is over.
            std::vector<double> mono;
            Record(mono, HOST_MIX_RATE / 50);
            for (int step = 0; step < 400 && (referee.State == kRefereeWhistling || SndIsChannelIdle(4) == 0);
                 ++step) {
                OfficialsUpdate();
                Record(mono, HOST_MIX_RATE / 50);
            }
            const Hearing h = Hear(mono);
            const std::string what = std::string(use.what) + ", seed " + std::to_string(seed);
            EXPECT_EQ(h.blasts, use.blasts) << what;
            int longBlasts = 0;
            for (size_t b = 0; b < h.blastWindows.size(); ++b) {
                const int windows = h.blastWindows[b];
                EXPECT_GE(windows, kShortest) << what << ", blast " << b;
                if (windows >= kLongAtLeast) {
                    ++longBlasts;
                } else {
                    EXPECT_LE(windows, kShortAtMost)
                        << what << ", blast " << b << " is neither short nor long";
                }
            }
            EXPECT_EQ(longBlasts, use.longBlasts) << what;
            if (use.longBlasts > 0) {
                EXPECT_LE(h.blastWindows.front(), kShortAtMost) << what << ": the first";
            }
        }
    SetPresentation(before);
}

TEST_F(MatchSoundTest, TheBedsAndTheExtrasComeFromTheViewsGenerator) {
    StopMatchSound();
    const uint32_t game = GameRandomState();
    SeedViewRandom(77);
    const int a = PeekView() % 4;
    StartMatchSound();
    EXPECT_EQ(On(0).bank, PreCrowdSoundBank);
    EXPECT_EQ(On(0).sample, a);
    EXPECT_EQ(On(0).volume, 16);
    EXPECT_EQ(On(1).bank, PreCrowdSoundBank);
    EXPECT_NE(On(1).sample, a) << "two beds where the draws allow";
    EXPECT_GE(ChantCountdown, 300);
    EXPECT_LT(ChantCountdown, 1300);
    EXPECT_NE(GetSampInfo(IngameSoundBank, 31)->memory, nullptr) << "the effects are loaded";
    EXPECT_EQ(GameRandomState(), game);

    // An extra starts once its countdown runs out with channel 2 free: entry, pan, countdown drawn in
    // that order.
    PlaceBallAt(PitchGeometry.CentreX, PitchGeometry.HalfwayY);
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SndStop(2);
        SfxChannel[2] = {};
        ChantCountdown = 1;
        SeedViewRandom(seed);
        const int entry = ViewRandom() % kAmbientExtras;
        const int pan = ViewRandom() % 80 - 40;
        const int countdown = ViewRandom() % 1000 + 300;
        SeedViewRandom(seed);
        UpdateCrowd();
        const AmbientExtra& extra = AmbientExtras[size_t(entry)];
        EXPECT_EQ(On(2).bank, CrowdSoundBank);
        EXPECT_EQ(On(2).sample, extra.sample);
        EXPECT_EQ(ChantCountdown, countdown);
        if (extra.faded) {
            EXPECT_EQ(SfxChannel[2].Status, kEnvelopeFadeIn);
            EXPECT_EQ(SfxChannel[2].Pan, pan);
            EXPECT_EQ(SfxChannel[2].Volume, std::min(int(CrowdLevel * 1.25), 100));
        } else {
            EXPECT_EQ(On(2).volume, std::min(int(CrowdLevel * 1.25), 100));
            EXPECT_EQ(SfxChannel[2].Status, kEnvelopeIdle);
        }
    }
    // While channel 2 plays the countdown waits.
    ChantCountdown = 5;
    UpdateCrowd();
    EXPECT_EQ(ChantCountdown, 5);
    EXPECT_EQ(GameRandomState(), game);
}

TEST_F(MatchSoundTest, TheCrowdFollowsTheBall) {
    const PitchGeometryRecord& g = PitchGeometry;
    const auto settle = [](int steps) {
        for (int k = 0; k < steps; ++k) UpdateCrowd();
    };
    StopMatchSound();
    StartMatchSound();
    // On the halfway line the ball is in the opening side's half: quiet with that side on it.
    MatchState.OpeningSide = 0;
    MatchState.Possession = 0;
    PlaceBallAt(g.CentreX, g.HalfwayY);
    ChantCountdown = 100000;
    UpdateCrowd();
    EXPECT_EQ(CrowdLevel, 8) << "the floor from the first step";
    settle(100);
    EXPECT_EQ(CrowdLevel, 10); // 50 / 5
    // Both beds at full volume with the ball in the middle.
    EXPECT_EQ(On(0).volume, 8 * 10 / 10);
    EXPECT_EQ(On(1).volume, 8 * 10 / 10);
    // The other side in possession there: loud; one unit every other step.
    MatchState.Possession = 1;
    UpdateCrowd();
    UpdateCrowd();
    EXPECT_EQ(CrowdLevel, 11);
    settle(100);
    EXPECT_EQ(CrowdLevel, 25);
    // Near the other goal line with the opening side on the ball: 150 / 2 at the line.
    MatchState.Possession = 0;
    PlaceBallAt(g.TouchLineLeftX, g.GoalLineBottomY);
    settle(400);
    EXPECT_EQ(CrowdLevel, 75);
    // Out on the left the right bed is turned down by up to 70%.
    EXPECT_EQ(On(0).volume, 60);
    EXPECT_EQ(On(1).volume, 30 * 60 / 100);
    // A penalty holds the crowd at its floor.
    MatchState.MatchPhase = 19;
    settle(2);
    EXPECT_EQ(CrowdLevel, 8);
}

TEST_F(MatchSoundTest, AnEnvelopeFadesInHoldsAndFadesOutAndFollowsTheChannel) {
    const auto faded = [] {
        SndPlay(CrowdSoundBank, AmbientExtras[0].sample, 2, 0, 10);
        SfxChannel[2] = {kEnvelopeFadeIn, 0, 200, 900, 500, 80, 10};
        LastSoundUpdate = int32_t(TickCount.load());
    };
    faded();
    TickCount += 100;
    ChUpdate();
    EXPECT_EQ(On(2).volume, 50); // 80 x 100 / 200, x 1.25
    TickCount += 100;
    ChUpdate();
    EXPECT_EQ(SfxChannel[2].Status, kEnvelopeHold);
    EXPECT_EQ(On(2).volume, 100);
    TickCount += 900;
    ChUpdate();
    EXPECT_EQ(SfxChannel[2].Status, kEnvelopeFadeOut);
    TickCount += 250;
    ChUpdate();
    EXPECT_EQ(On(2).volume, 50);
    TickCount += 250;
    ChUpdate();
    EXPECT_EQ(SfxChannel[2].Status, kEnvelopeIdle);
    EXPECT_EQ(On(2).bank, -1) << "stopped at the envelope's end";
    // Stopped by the platform on the way: idle at the next update.
    faded();
    SndStop(2);
    TickCount += 10;
    ChUpdate();
    EXPECT_EQ(SfxChannel[2].Status, kEnvelopeIdle);
    SfxChannel[3].Status = 7;
    EXPECT_FATAL(ChUpdate(), "ChUpdate\\(\\): unknown status");
    SfxChannel[3].Status = 0;
}

TEST_F(MatchSoundTest, HighlightsOnlyPlayKeepsTheCrowdLowAndSilent) {
    StopMatchSound();
    GetEnterGameInfo()[kInfoHighlightsOnly] = 1;
    StartMatchSound();
    EXPECT_EQ(On(0).volume, 12);
    EXPECT_EQ(On(1).volume, 12);
    ChantCountdown = 1;
    for (int k = 0; k < 50; ++k) UpdateCrowd();
    EXPECT_EQ(On(0).volume, 12) << "the crowd does not follow the ball";
    EXPECT_EQ(On(2).bank, -1) << "no extras";
    PlayMatchSound(SFX_SAVE);
    EXPECT_EQ(On(7).bank, -1) << "no reactions";
    PlayMatchSound(SFX_WHISTLE);
    EXPECT_EQ(On(4).sample, 30) << "the effects still sound";
}

// A goal at its loudest: both crowd beds and an extra at the full volumes the crowd can reach, the
// kick, the whistle and the goal's cheer and roar started together, through every extra. The sum
// must stay inside 16 bits: a frame at full scale is a clipped one.
TEST_F(MatchSoundTest, AGoalsSoundsMixedTogetherHoldNoClippedFrame) {
    SndLoad(PreCrowdSoundBank, -1);
    for (int extra = 0; extra < kAmbientExtras; ++extra) {
        SndStop(-1);
        SeedViewRandom(uint32_t(extra) + 1);
        const int bed = extra % 4;
        // The crowd at 100: the beds at 8 x 100 / 10, an extra at min(100 x 1.25, 100).
        SndPlay(PreCrowdSoundBank, bed, 0, 80, -100);
        SndPlay(PreCrowdSoundBank, (bed + 1) % 4, 1, 80, 100);
        SndPlay(CrowdSoundBank, AmbientExtras[size_t(extra)].sample, 2, 100, 0);
        PlayMatchSound(SFX_KICK);
        PlayMatchSound(extra % 2 == 0 ? SFX_GOAL : SFX_GOAL_LEVEL);
        PlayMatchSound(SFX_WHISTLE);
        int clipped = 0;
        for (int k = 0; k < 40 && SndIsChannelIdle(7) == 0; ++k) {
            const std::vector<int16_t> mix = HostMixAudio(2205);
            for (size_t i = 0; i + 1 < mix.size(); i += 2) {
                const int peak = std::max(std::abs(int(mix[i])), std::abs(int(mix[i + 1])));
                clipped += peak >= 32767 ? 1 : 0;
            }
            SndUpdateChanels();
        }
        EXPECT_EQ(clipped, 0) << "extra " << extra << ": " << CrowdName(AmbientExtras[size_t(extra)].sample);
    }
}

} // namespace
