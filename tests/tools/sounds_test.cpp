// The game's sound banks as the data build makes them, the WAV writer, and the banks' check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formats/pakwrite.h"
#include "formats/wavwrite.h"
#include "host/files.h"
#include "platform/pakfile.h"
#include "platform/sounddrv.h"
#include "sounds/soundcheck.h"
#include "sounds/soundgen.h"
#include "support/arena.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// Generates the sounds on the first call and returns the same vector from then on, so the tests
// share one result and must not depend on changing it. Where altered sounds are needed, Check()
// builds its own WAV data from these.
const std::vector<GeneratedSound>& Sounds() {
    static const std::vector<GeneratedSound> sounds = MakeGameSounds();
    return sounds;
}

// Compares folder prefixes, case included. A name outside the first three folders falls through to
// 3, so a stray one would push that bank's count past the single sound expected there.
int BankOf(const std::string& name) {
    if (name.rfind("sound\\ingame\\", 0) == 0) return 0;
    if (name.rfind("sound\\precrowd\\", 0) == 0) return 1;
    if (name.rfind("sound\\Crowd\\", 0) == 0) return 2;
    return 3;
}

TEST(WavWriter, WhatItWritesTheGameReads) {
    // The lengths cover no samples, one, an even count and a longer odd one. RIFF chunks are
    // padded to an even length, so with 1001 samples the file size must be even while dataSize
    // still reads 1001.
    for (bool loops : {false, true})
        for (size_t n : {0u, 1u, 2u, 1001u}) {
            std::vector<uint8_t> samples(n, 0x42);
            const std::vector<uint8_t> wav =
                loops ? MakeWav(11025, samples, WAV_FLAG_LOOPS) : MakeWav(11025, samples);
            EXPECT_EQ(wav.size() % 2, 0u);
            WavInfo info;
            ASSERT_EQ(ReadWavHeader(wav, &info), WavStatus::Ok) << n << loops;
            EXPECT_EQ(info.rate, 11025u);
            EXPECT_EQ(info.dataSize, n);
            EXPECT_EQ(info.flags, loops ? WAV_FLAG_LOOPS : 0u);
            EXPECT_TRUE(std::equal(samples.begin(), samples.end(), wav.begin() + info.dataOffset));
        }
}

TEST(GameSounds, EveryNamedSampleOfTheFourBanksIsMadeOnce) {
    std::set<std::string> names;
    int perBank[GAME_SOUND_BANKS] = {};
    for (const GeneratedSound& s : Sounds()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        ++perBank[BankOf(s.name)];
    }
    EXPECT_EQ(perBank[0], 32);
    EXPECT_EQ(perBank[1], 15);
    EXPECT_EQ(perBank[2], 85);
    EXPECT_EQ(perBank[3], 1);
    EXPECT_TRUE(names.count("sound\\Crowd\\cheerlp3.wav"));
    EXPECT_TRUE(names.count("sound\\intro\\intro.wav"));
}

TEST(GameSounds, TheSameBytesOnEveryRun) {
    // Calls the generator directly, because Sounds() would only hand back its stored result. The
    // sizes must match before the loop, which indexes both vectors.
    const std::vector<GeneratedSound> again = MakeGameSounds();
    ASSERT_EQ(again.size(), Sounds().size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].samples, Sounds()[i].samples) << again[i].name;
}

TEST(GameSounds, EachIsHeardAndTheLoopsRunOnSeamlessly) {
    for (const GeneratedSound& s : Sounds()) {
        ASSERT_FALSE(s.samples.empty()) << s.name;
        // Samples are unsigned bytes with silence at 128, so 98 and 158 both give a peak of 30.
        // widestStep becomes the limit for the loop seam: a loop that ends on 120 and starts on
        // 130 passes only if some neighbouring samples inside it differ by 10 or more.
        int peak = 0, widestStep = 0;
        for (size_t i = 0; i < s.samples.size(); ++i) {
            peak = std::max(peak, std::abs(int(s.samples[i]) - 128));
            if (i > 0) widestStep = std::max(widestStep, std::abs(int(s.samples[i]) - int(s.samples[i - 1])));
        }
        const bool alone = BankOf(s.name) == 3;
        // Sounds of banks 0 to 2 need only 30 scaled by SOUND_MATCH_HEADROOM, cut to a whole
        // number; the intro must reach the full 30.
        EXPECT_GE(peak, alone ? 30 : int(30 * SOUND_MATCH_HEADROOM)) << s.name;
        if (!s.loops) {
            // A one-shot starts and ends at silence.
            EXPECT_LE(std::abs(int(s.samples.front()) - 128), 2) << s.name;
            EXPECT_LE(std::abs(int(s.samples.back()) - 128), 2) << s.name;
            continue;
        }
        // From the last byte back to the first is a step like any other in the sound.
        EXPECT_LE(std::abs(int(s.samples.back()) - int(s.samples.front())), widestStep) << s.name;
    }
}

TEST(GameSounds, TheLoopsAreTheCrowdBedsAndTheLoopedCrowdSounds) {
    for (int n = 0; n < 15; ++n) EXPECT_TRUE(GameSoundLoops(1, n));
    EXPECT_FALSE(GameSoundLoops(0, 3));
    EXPECT_FALSE(GameSoundLoops(3, 0));
    int crowdLoops = 0;
    // The total alone would not notice a flag that moved to another number, so the checks on 27
    // and 28 also pin where one loop stands.
    for (int n = 0; n < 86; ++n) crowdLoops += GameSoundLoops(2, n) ? 1 : 0;
    EXPECT_EQ(crowdLoops, 7); // band1lp, bcrowd1, bcrowd2, boos2lp, cheerlp3, claps3lp, claps4lp
    EXPECT_TRUE(GameSoundLoops(2, 27));
    EXPECT_FALSE(GameSoundLoops(2, 28));
}

TEST(GameSounds, TheIntroTuneLastsAsLongAsTheFilm) {
    // Relies on the intro being generated last; the name is asserted first so that the length is
    // not measured on some other sound.
    const GeneratedSound& intro = Sounds().back();
    ASSERT_EQ(intro.name, "sound\\intro\\intro.wav");
    EXPECT_EQ(intro.samples.size(), 3u * SOUND_RATE); // 48 frames at 16 a second
}

TEST(GameSounds, TheBanksHeldInMemoryFitTheirBudget) {
    // One sample is one byte, so the sizes add up directly. Bank 2 is left out of the sum, and WAV
    // headers are not counted.
    size_t bytes = 0;
    for (const GeneratedSound& s : Sounds())
        if (BankOf(s.name) != 2) bytes += s.samples.size();
    EXPECT_LE(bytes, SOUND_MEMORY_BUDGET);
}

class SoundCheckTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ReleaseArena();
        InitMemory(16 * 1024);
    }
    // Undoes SetUp in reverse: the pak files are closed before the arena is released, and only if
    // they were opened. The temporary folder is a member, so it outlives this call.
    void TearDown() override {
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // Every sound in one set, each changed first as the test likes.
    std::vector<std::string> Check(const std::function<bool(PakSource&)>& change, int store = PAK_STORE_RAW) {
        // A change that returns false leaves the sound out of the set; otherwise its edits to the
        // PakSource are what gets written.
        std::vector<PakSource> files;
        for (const GeneratedSound& s : Sounds()) {
            PakSource f{s.name, s.loops ? MakeWav(SOUND_RATE, s.samples, WAV_FLAG_LOOPS)
                                        : MakeWav(SOUND_RATE, s.samples)};
            if (change(f)) files.push_back(std::move(f));
        }
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        // Not an ASSERT, since those return without a value and this method has to return one.
        EXPECT_TRUE(WritePakSet(folder / "sounds", std::move(files), store, &error)) << error;
        PakFileInit();
        PakAddFile("sounds");
        PakFileAddDone();
        return CheckGameSounds();
    }
    TempDir folder;
};

TEST_F(SoundCheckTest, TheMadeBanksPass) {
    EXPECT_EQ(Check([](PakSource&) { return true; }), std::vector<std::string>{});
}

TEST_F(SoundCheckTest, EveryFaultIsNamed) {
    const std::vector<std::string> problems = Check([](PakSource& f) {
        if (f.name == "sound\\Crowd\\hey1.wav") return false;
        if (f.name == "sound\\ingame\\000004.wav") f.data = MakeWav(SOUND_RATE, {1, 2}, WAV_FLAG_LOOPS);
        if (f.name == "sound\\precrowd\\packedc2.wav") f.data = MakeWav(SOUND_RATE, {1, 2});
        // Offset 34 holds the bits per sample in the standard WAV header, so the file now claims
        // 16 bits.
        if (f.name == "sound\\Crowd\\pen1.wav") f.data[34] = 16;
        // One replacement causes two problems: the wrong rate, and 2000000 bytes that alone exceed
        // the memory budget.
        if (f.name == "sound\\intro\\intro.wav") f.data = MakeWav(11025, std::vector<uint8_t>(2000000, 0x80));
        return true;
    });
    std::vector<std::string> want = {
        "sound\\ingame\\000004.wav: loop flag 1 where the bank wants 0",
        "sound\\precrowd\\packedc2.wav: loop flag 0 where the bank wants 1",
        "sound\\Crowd\\hey1.wav: missing",
        "sound\\Crowd\\pen1.wav: GetSampInfo(): only 8 bit samples supported",
        "sound\\intro\\intro.wav: 11025 samples a second, not 22050",
    };
    // What the memory banks hold with the changed samples in place of the made ones.
    size_t held = 0;
    // Crowd sounds are skipped, so the missing hey1 and the altered pen1 do not affect the sum.
    // The two clips with the wrong loop flag count 2 bytes each.
    for (const GeneratedSound& s : Sounds()) {
        if (BankOf(s.name) == 2) continue;
        const bool changed =
            s.name == "sound\\ingame\\000004.wav" || s.name == "sound\\precrowd\\packedc2.wav";
        held += s.name == "sound\\intro\\intro.wav" ? 2000000 : changed ? 2 : s.samples.size();
    }
    want.push_back("the banks held in memory take " + std::to_string(held) + " bytes, more than 1048576");
    // Compares the whole list, so an extra problem or a different order fails too. The expected
    // order goes by bank, not by the order of the edits above.
    EXPECT_EQ(problems, want);
}

} // namespace
