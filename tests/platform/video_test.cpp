// Playing clips: the mode, the placement, the pacing, Escape, and the intro as built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/filmwrite.h"
#include "formats/wavwrite.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "intro/introgen.h"
#include "platform/animplay.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"
#include "platform/video.h"
#include "platform/winlib.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ClipTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        InitKeyboardInterrupt();
        saved = FilmClips[0];
        TickCount = 0;
        // Time passes only as the game looks for events: one tick each time.
        HostSetPumpHook([] { TickCount.fetch_add(1); });
        HostSetPresentHook([this](const HostFrame& f) { shown.push_back(f); });
    }
    void TearDown() override {
        FilmClips[0] = saved;
        ClearKeyboardInterrupt();
        GfxTest::TearDown();
    }
    // Replaces the table's modes (takes effect at the next GfxInit).
    void UseModes(const std::vector<HostDisplayMode>& modes) {
        GfxUninit();
        HostSetDisplayModes(modes);
        GfxInit();
    }
    FilmClip saved{};
    std::vector<HostFrame> shown;
};

// A w x h film of n frames; frame k is all k + 1, the first with a palette where entry i is
// (i % 64, 0, 0).
FilmWriter Frames(int16_t w, int16_t h, int n) {
    FilmWriter film = MakeFilmWriter(0x00020000u, w, h);
    Bytes palette(768, 0);
    for (int i = 0; i < 256; ++i) palette[3 * size_t(i)] = uint8_t(i % 64);
    for (int k = 0; k < n; ++k) {
        Bytes picture(size_t(w) * size_t(h), uint8_t(k + 1));
        if (k == 0) {
            AddFilmFrame(film, FRAME_RAW_PALETTE, FilmPaletteFrameData(picture, palette));
        } else {
            AddFilmFrame(film, FRAME_RAW, picture);
        }
    }
    return film;
}

uint32_t Red(int index) {
    return uint32_t(uint8_t((index % 64) << 2)) << 16;
}

TEST(FilmModes, TheSmallestEightBitModeThatHoldsTheFilm) {
    const GraphicMode modes[] = {{320, 200, 1, 0, 1}, {640, 400, 1, 0, 0}, {640, 480, 1, 0, 0},
                                 {800, 600, 1, 0, 0}, {400, 300, 2, 1, 0}, {480, 400, 1, 0, 0}};
    GraphicModeCount = 0;
    for (const GraphicMode& m : modes) GraphicModes[GraphicModeCount++] = m;
    EXPECT_EQ(ChooseFilmMode(400, 300), 5); // 480x400 is smaller than 640x400
    EXPECT_EQ(ChooseFilmMode(320, 200), 0);
    EXPECT_EQ(ChooseFilmMode(641, 300), 3);
    EXPECT_EQ(ChooseFilmMode(801, 10), -1);
    GraphicModes[5] = {640, 400, 1, 0, 0}; // equal areas: the first in the table
    EXPECT_EQ(ChooseFilmMode(400, 300), 1);
}

TEST_F(ClipTest, AFilmSmallerThanTheClipIsCentredInTheModeThatHoldsTheMinimum) {
    UseModes({{320, 200, 8, true}, {640, 400, 8, false}, {640, 480, 8, false}});
    OpenFiles({{"intro/stad.fil", Frames(320, 200, 3).bytes}});
    PlayIntro();
    EXPECT_EQ(IsGraphicMode(), 0);
    EXPECT_EQ(FilmClips[0].minWidth, 400);
    EXPECT_EQ(FilmClips[0].minHeight, 300);
    // Every frame was shown at 640x400 with the film at (160, 100).
    for (int k = 1; k <= 3; ++k) {
        bool seen = false;
        for (const HostFrame& f : shown) {
            if (f.width != 640 || f.height != 400 || f.pixels[100 * 640 + 160] != Red(k)) continue;
            seen = true;
            EXPECT_EQ(f.pixels[100 * 640 + 159], 0u);
            EXPECT_EQ(f.pixels[99 * 640 + 160], 0u);
            EXPECT_EQ(f.pixels[299 * 640 + 479], Red(k));
            EXPECT_EQ(f.pixels[300 * 640 + 479], 0u);
        }
        EXPECT_TRUE(seen) << "frame " << k;
    }
    // It ends on a black screen.
    ASSERT_FALSE(shown.empty());
    for (uint32_t p : shown.back().pixels) ASSERT_EQ(p, 0u);
}

TEST_F(ClipTest, FramesArePacedAtSixAndAQuarterTicks) {
    OpenFiles({{"intro/stad.fil", Frames(400, 300, 8).bytes}});
    std::vector<uint32_t> ticks;
    HostSetPresentHook([&](const HostFrame& f) {
        if (f.width == 400 && f.pixels[0] != 0) ticks.push_back(TickCount.load());
    });
    PlayIntro();
    ASSERT_EQ(ticks.size(), 8u);
    // Frame n keeps its slot, n x 6.25 ticks from the start truncated: 6 or 7 apart, no drift. (The
    // first frame is drawn before the first wait, the others after a wait and a poll.)
    for (size_t n = 2; n < ticks.size(); ++n)
        EXPECT_EQ(ticks[n] - ticks[1], uint32_t(6.25 * double(n)) - 6) << n;
}

TEST_F(ClipTest, EscapeEndsTheClip) {
    OpenFiles({{"intro/stad.fil", Frames(400, 300, 40).bytes}});
    int frames = 0;
    HostSetPresentHook([&](const HostFrame& f) {
        if (f.width == 400 && f.pixels[0] != 0 && ++frames == 3)
            PostMessage(WinGetWindow(), WM_KEYDOWN, VK_ESCAPE, 1 | (LPARAM(1) << KF_SCAN_SHIFT));
    });
    PlayIntro();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(IsGraphicMode(), 0);
}

TEST_F(ClipTest, WithoutSoundTheClipPlaysSilent) {
    OpenFiles({{"intro/stad.fil", Frames(8, 8, 2).bytes}});
    ASSERT_EQ(SndIsOn(), 0);
    PlayIntro();
    EXPECT_EQ(SndActiveChannels(), 0);
    EXPECT_EQ(IsGraphicMode(), 0);
}

// The intro's music on a mixer run by hand: 10 ms of it each time the game looks for events.
TEST_F(ClipTest, TheMusicIsMixedWhileTheFilmPlays) {
    Bytes music(3000);
    for (size_t i = 0; i < music.size(); ++i) music[i] = uint8_t(128 + int(i % 100) - 50);
    OpenFiles({{"intro/stad.fil", Frames(8, 8, 8).bytes}, {"sound/intro/intro.wav", MakeWav(22050, music)}});
    HostSetAudioMode(HostAudioMode::Manual);
    InitTimerInterrupt();
    InitPoll();
    SndInit();
    ASSERT_EQ(SndIsOn(), 1);
    IntroSoundBank = SndAddSoundBank(GameSoundBanks[3]);
    std::vector<int16_t> mixed;
    int graphicTicks = 0;
    HostSetPumpHook([&] {
        TickCount.fetch_add(1);
        if (IsGraphicMode()) ++graphicTicks;
        std::vector<int16_t> part = HostMixAudio(HOST_MIX_RATE / 100);
        mixed.insert(mixed.end(), part.begin(), part.end());
    });
    PlayIntro();
    HostSetPumpHook(nullptr);
    // The music came out whole, at full volume in the middle, then silence.
    auto first = std::find_if(mixed.begin(), mixed.end(), [](int16_t v) { return v != 0; });
    ASSERT_NE(first, mixed.end());
    const size_t start = size_t(first - mixed.begin()) / 2 * 2;
    ASSERT_GE(mixed.size(), start + 2 * music.size() + 200);
    for (size_t i = 0; i < music.size(); ++i) {
        const int16_t want = int16_t((int(music[i]) - 128) * 256);
        ASSERT_EQ(mixed[start + 2 * i], want) << i;
        ASSERT_EQ(mixed[start + 2 * i + 1], want) << i;
    }
    for (size_t i = start + 2 * music.size(); i < mixed.size(); ++i) ASSERT_EQ(mixed[i], 0) << i;
    EXPECT_GT(graphicTicks, 40);
    // Afterwards the channel is gone and the sample unloaded.
    EXPECT_EQ(SndActiveChannels(), 0);
    EXPECT_EQ(GetSampInfo(IntroSoundBank, 0)->memory, nullptr);
    EXPECT_EQ(HostMixAudio(50), std::vector<int16_t>(100, 0));
    SndRemoveSoundBank(IntroSoundBank);
    IntroSoundBank = -1;
    SndUninit();
    UninitPoll();
    ClearTimerInterrupt();
}

TEST_F(ClipTest, AFileThatIsNoFilmIsSkipped) {
    OpenFiles({{"intro/stad.fil", Bytes(80, 'x')}});
    std::string out = CaptureOutput([] { PlayIntro(); });
    EXPECT_EQ(out, "Warning: VidPlayClip(): 'intro\\stad.fil' is not a film\n");
    EXPECT_EQ(IsGraphicMode(), 0);
    EXPECT_EQ(PakEntryOpens(SearchFile("INTRO\\STAD.FIL")), 0);
}

TEST_F(ClipTest, ClipMistakesAreFatal) {
    EXPECT_FATAL(VidPlayClip(1), "VidPlayClip\\(\\): bad clip number");
    UseModes({{320, 200, 8, true}, {640, 480, 16, false}});
    OpenFiles({{"intro/stad.fil", Frames(8, 8, 1).bytes}});
    EXPECT_FATAL(PlayIntro(), "VidPlayClip\\(\\): no suitable mode for the intro");
}

TEST_F(ClipTest, TheBuiltIntroShowsWhatItsGeneratorDrew) {
    HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
    PakFileInit();
    PakAddFile("D:\\pakfiles\\cdcommon");
    PakFileAddDone();
    const IntroPictures pictures = MakeIntroPictures();
    PlayIntro();
    // The palette is the generator's (its entries 0 and 255 already black and white).
    std::vector<uint32_t> colours(256);
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = ShownColour(&pictures.palette[3 * size_t(i)]);
    // Every frame of the film was shown, in order.
    size_t at = 0;
    for (int k = 0; k < INTRO_FRAMES; ++k) {
        std::vector<uint32_t> want(pictures.frames[size_t(k)].size());
        for (size_t i = 0; i < want.size(); ++i) want[i] = colours[pictures.frames[size_t(k)][i]];
        while (at < shown.size() && shown[at].pixels != want) ++at;
        ASSERT_LT(at, shown.size()) << "frame " << k << " was not shown";
        EXPECT_EQ(shown[at].width, INTRO_WIDTH);
        EXPECT_EQ(shown[at].height, INTRO_HEIGHT);
    }
}

} // namespace
