// Sound banks and streamed channels on a mixer run by hand, and the WAVE header reader.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "formats/pakwrite.h"
#include "formats/wavwrite.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/sounddrv.h"
#include "platform/startup.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The two flag sets differ in the source bits alone, so a test run over both checks that loaded
// and spooled samples sound the same.
constexpr uint32_t kMemory = SND_KIND_SAMPLES | SND_NAMES_LIST | SND_SOURCE_MEMORY;
constexpr uint32_t kSpooled = SND_KIND_SAMPLES | SND_NAMES_LIST | SND_SOURCE_SPOOLED;

// A linear congruential generator: the same seed gives the same bytes, so a mismatch reported at
// some index can be reproduced. Values run from 1 to 254.
Bytes Noise(size_t n, uint32_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        // The arithmetic is unsigned, so it wraps at 32 bits by definition and needs no mask.
        seed = seed * 1103515245u + 12345u;
        b[i] = uint8_t(1 + (seed >> 16) % 254); // never silence, so that every byte shows
    }
    return b;
}

// Widens an unsigned 8 bit sample, whose midpoint is 128, to the signed 16 bit value expected in
// the mix at volume 100 and pan 0: 0 becomes -32768, 128 becomes 0 and 228 becomes 25600.
int16_t Level(uint8_t sample) {
    return int16_t((int(sample) - 128) * 256);
}

// Gives each test a running driver with no channels active, and remembers the banks added through
// AddBank so that TearDown can take them out again.
class SoundTest : public PollTest {
protected:
    void SetUp() override {
        PollTest::SetUp();
        ReleaseArena();
        InitMemory(4096);
        // The mode has to be chosen before SndInit, which decides from it whether there is a
        // device; with mode None the driver stays off.
        HostSetAudioMode(HostAudioMode::Manual);
        SndInit();
        ASSERT_EQ(SndIsOn(), 1);
    }
    // The order matters: a bank with a loaded sample cannot be removed without a fatal error, so
    // samples are unloaded before their bank goes, and both happen while the driver is still on.
    void TearDown() override {
        // Clearing channels that were never set is fatal, hence the question first.
        if (SndActiveChannels() != 0) SndClearActiveChannels();
        for (int16_t key : keys) {
            if (GameBankOrMemory(key)) SndUnload(key, -1);
            SndRemoveSoundBank(key);
        }
        SndUninit();
        // Tests that never call Files have no pak set to close.
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        // A global that outlives the fixture; left at 1 it would silence the tests that follow.
        DisableSound = 0;
        PollTest::TearDown();
    }
    // Looks up the flags AddBank recorded, so the key must have come from there: the vector is
    // empty until the first bank is added.
    bool GameBankOrMemory(int16_t key) { return (flags[size_t(key)] & SND_SOURCE_MASK) == SND_SOURCE_MEMORY; }
    // One pak set of stored files on drive C:.
    void Files(std::vector<PakSource> files) {
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        ASSERT_TRUE(WritePakSet(folder / "sounds", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("sounds");
        PakFileAddDone();
    }
    // Returns the driver's key, or a negative number when the bank is refused. A count of 0 stands
    // for as many samples as there are files.
    int16_t AddBank(const std::vector<std::string>& files, uint32_t bankFlags, uint32_t count = 0) {
        // Each bank gets its own pointer array. A deque does not move its elements when it grows
        // at the end, so the arrays of earlier banks stay where the driver expects them.
        names.emplace_back();
        // The pointer is taken from the string already stored in the deque. In a vector, growth
        // would move short strings, whose characters lie inside the object, and leave the pointers
        // dangling.
        for (const std::string& f : files) names.back().push_back(texts.emplace_back(f).c_str());
        SoundBankDesc desc{names.back().data(), uint16_t(files.size()),
                           count != 0 ? count : uint32_t(files.size()), bankFlags};
        const int16_t key = SndAddSoundBank(desc);
        // A refused bank is not recorded, so TearDown will not try to remove it.
        if (key >= 0) {
            keys.push_back(key);
            // Sized for the whole bank table at once, so that a key can be used directly as the
            // index.
            flags.resize(SND_MAX_BANKS);
            flags[size_t(key)] = bankFlags;
        }
        return key;
    }
    // One bank of one sample, loaded when the bank is in memory.
    int16_t OneSample(const Bytes& data, uint32_t bankFlags, bool loops = false) {
        // The pak set is written with forward slashes and the bank asks with backslashes; both
        // must lead to the same file.
        Files({{"s/one.wav", loops ? MakeWav(22050, data, WAV_FLAG_LOOPS) : MakeWav(22050, data)}});
        const int16_t key = AddBank({"s\\one.wav"}, bankFlags);
        // SndLoad on a spooled bank is fatal, so only a memory bank is loaded here.
        if ((bankFlags & SND_SOURCE_MASK) == SND_SOURCE_MEMORY) SndLoad(key, 0);
        return key;
    }
    // Mixes n frames by hand and keeps the left channel.
    void Mix(int n) {
        // The host returns interleaved stereo: frame i has its left sample at 2 * i and its right
        // one at 2 * i + 1.
        std::vector<int16_t> out = HostMixAudio(n);
        for (int i = 0; i < n; ++i) left.push_back(out[2 * size_t(i)]);
    }
    // Mixes up to an absolute frame count, refilling as the polled function would.
    void MixTo(size_t frames) {
        // The length of left serves as the clock, so the target must not lie behind it: after
        // MixTo(999), MixTo(1000) mixes a single frame. Frames taken straight from HostMixAudio
        // are not counted.
        Mix(int(frames - left.size()));
        SndUpdateChanels();
    }
    TempDir folder;
    std::deque<std::string> texts; // the bank keeps pointers to its names
    std::deque<std::vector<const char*>> names;
    std::vector<int16_t> keys;
    // Indexed by bank key, unlike keys, which is in order of adding.
    std::vector<uint32_t> flags;
    // Everything mixed through Mix so far; the index is the frame number, which lets tests compare
    // it with the sample byte by byte.
    std::vector<int16_t> left;
};

TEST_F(SoundTest, WithoutADeviceEveryCallReturnsAtOnce) {
    // SetUp has already started the driver with a device, so it is shut down and started again in
    // the new mode.
    SndUninit();
    HostSetAudioMode(HostAudioMode::None);
    SndInit();
    EXPECT_EQ(SndIsOn(), 0);
    const char* const list[] = {"x.wav"};
    EXPECT_EQ(SndAddSoundBank({list, 1, 1, kMemory}), -1);
    SndSetActiveChannels(2);
    EXPECT_EQ(SndActiveChannels(), 0);
    // Bank 0 was never added. With the driver on that would be fatal; with it off the call must
    // answer -1 before looking at its arguments.
    EXPECT_EQ(SndPlay(0, 0, -1, 100, 0), -1);
    EXPECT_EQ(SndIsChannelIdle(0), 1);
    SndLoad(0, 0);
    SndStop(-1);
    EXPECT_EQ(SndUpdateChanels(), 0);
    SndClearActiveChannels();
}

TEST_F(SoundTest, DisabledSoundLeavesTheGameBanksUnregistered) {
    // InitGameSoundBanks starts the driver itself, so the one from SetUp is stopped first and
    // DisableSound is set before the call.
    SndUninit();
    DisableSound = 1;
    InitGameSoundBanks();
    EXPECT_EQ(SndIsOn(), 0);
    EXPECT_EQ(IngameSoundBank, -1);
    EXPECT_EQ(IntroSoundBank, -1);
    UninitGameSoundBanks();
}

TEST_F(SoundTest, TheGameBanksAreRegisteredInOrderAndNamedByTheirLists) {
    SndUninit();
    InitGameSoundBanks();
    ASSERT_EQ(SndIsOn(), 1);
    // Keys are handed out from 0 upwards in order of adding, which makes them show the order of
    // registration.
    EXPECT_EQ(IngameSoundBank, 0);
    EXPECT_EQ(PreCrowdSoundBank, 1);
    EXPECT_EQ(CrowdSoundBank, 2);
    EXPECT_EQ(IntroSoundBank, 3);
    EXPECT_STREQ(GetSampFilename(IngameSoundBank, 7), "sound\\ingame\\000007.wav");
    EXPECT_STREQ(GetSampFilename(IngameSoundBank, 31), "sound\\ingame\\000031.wav");
    EXPECT_STREQ(GetSampFilename(PreCrowdSoundBank, 14), "sound\\precrowd\\sparsec4.wav");
    EXPECT_STREQ(GetSampFilename(CrowdSoundBank, 0), "sound\\Crowd\\airhorn1.wav");
    EXPECT_STREQ(GetSampFilename(CrowdSoundBank, 84), "sound\\Crowd\\texair02.wav");
    EXPECT_STREQ(GetSampFilename(IntroSoundBank, 0), "sound\\intro\\intro.wav");
    // The crowd bank counts 86 samples and names 85: the last number has no file.
    EXPECT_FATAL(GetSampFilename(CrowdSoundBank, 85),
                 "Error: GetSampFilename\\(\\): sample no 85 out of range");
    EXPECT_FATAL(GetSampFilename(IngameSoundBank, 32),
                 "Error: GetSampFilename\\(\\): sample no 32 out of range");
    UninitGameSoundBanks();
    EXPECT_EQ(SndIsOn(), 0);
    EXPECT_EQ(CrowdSoundBank, -1);
    // UninitGameSoundBanks has turned the driver off; it is started again so that TearDown finds
    // it as SetUp left it.
    SndInit();
}

TEST_F(SoundTest, EachChannelCountHasItsRing) {
    // The channels share 32 blocks, divided evenly and rounded down: 3 channels get 10 each and
    // leave 2 over, 7 and 8 channels both get 4.
    const int blocks[] = {32, 16, 10, 8, 6, 5, 4, 4};
    for (int n = 1; n <= 8; ++n) {
        SndSetActiveChannels(n);
        EXPECT_EQ(SndBlocksPerChannel(), blocks[n - 1]) << n;
        EXPECT_EQ(SndBlocksFor(n), blocks[n - 1]);
        for (int c = 0; c < n; ++c) EXPECT_EQ(SndIsChannelIdle(c), 1);
        // Setting channels while some are active is fatal, so each round ends by clearing them.
        SndClearActiveChannels();
    }
    // Ten blocks of 8192 bytes.
    EXPECT_EQ(SndBlocksFor(3) * int(SND_BLOCK_SIZE), 81920);
}

// The parameter is the bank's flags; each TEST_P below runs once from memory and once spooled.
class SourceTest : public SoundTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SourceTest, AShortSampleEndsInSilenceAndItsChannelIdlesOnceTheEndHasPlayed) {
    const Bytes data = Noise(1000, 1);
    const int16_t key = OneSample(data, GetParam());
    SndSetActiveChannels(2);
    ASSERT_EQ(SndPlay(key, 0, -1, 100, 0), 0);
    // One byte is played per mixed frame, so 1000 bytes last exactly 1000 frames: at 999 the
    // channel is still busy and one frame later it is idle.
    MixTo(999);
    EXPECT_EQ(SndIsChannelIdle(0), 0);
    MixTo(1000);
    EXPECT_EQ(SndIsChannelIdle(0), 1);
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(left[i], Level(data[i])) << i;
    for (size_t i = data.size(); i < left.size(); ++i) ASSERT_EQ(left[i], 0) << i;
}

TEST_P(SourceTest, ASampleLongerThanTheRingEndsAfterTheWrap) {
    // Eight channels: a ring of 4 blocks, 32768 bytes; the end comes 7232 bytes into the second lap.
    const Bytes data = Noise(40000, 2);
    const int16_t key = OneSample(data, GetParam());
    SndSetActiveChannels(8);
    ASSERT_EQ(SndPlay(key, 0, 3, 100, 0), 3);
    // No step is longer than 6000 frames, less than one block of 8192, so the refills keep ahead
    // of playback. The last stops at frame 39999, one short of the sample's end.
    const size_t steps[] = {3000,  6000,  10000,        14000,        20000,
                            26000, 30000, 32768 + 3000, 32768 + 5000, 32768 + 7231};
    for (size_t at : steps) {
        MixTo(at);
        ASSERT_EQ(SndIsChannelIdle(3), 0) << at;
    }
    // Frame 40068, which leaves 68 frames past the end that must be silent and not a repeat of old
    // ring contents.
    MixTo(32768 + 7300);
    EXPECT_EQ(SndIsChannelIdle(3), 1);
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(left[i], Level(data[i])) << i;
    for (size_t i = data.size(); i < left.size(); ++i) ASSERT_EQ(left[i], 0) << i;
}

TEST_P(SourceTest, ALoopingSampleRestartsInTheSameBlockWithoutAGap) {
    // 3000 bytes do not divide a block of 8192: a block takes two whole passes and 2192 bytes of a
    // third, so restarts fall inside blocks and at changing places.
    const Bytes data = Noise(3000, 3);
    const int16_t key = OneSample(data, GetParam(), true);
    SndSetActiveChannels(4);
    ASSERT_EQ(SndPlay(key, 0, -1, 100, 0), 0);
    // Fifty passes of the sample, and more than two laps of the four-channel ring of 65536 bytes.
    for (size_t at = 2000; at <= 150000; at += 2000) MixTo(at);
    EXPECT_EQ(SndIsChannelIdle(0), 0);
    // A single extra or lost frame at a restart would shift all that follows, so this comparison
    // finds gaps as well as wrong bytes.
    for (size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], Level(data[i % data.size()])) << i;
}

INSTANTIATE_TEST_SUITE_P(Sources, SourceTest, ::testing::Values(kMemory, kSpooled),
                         [](const auto& info) { return info.param == kMemory ? "InMemory" : "Spooled"; });

TEST_F(SoundTest, ALoopingSampleWithoutDataEndsAtOnce) {
    // With no bytes to copy, a restart would never fill the block, so the loop flag must not keep
    // the channel going.
    const int16_t key = OneSample({}, kMemory, true);
    SndSetActiveChannels(1);
    ASSERT_EQ(SndPlay(key, 0, -1, 100, 0), 0);
    MixTo(100);
    EXPECT_EQ(SndIsChannelIdle(0), 1);
    for (int16_t v : left) ASSERT_EQ(v, 0);
}

TEST_F(SoundTest, VolumeAndPanReachTheMix) {
    // A constant level of 25600 makes any single frame enough to measure the gain.
    const int16_t key = OneSample(Bytes(20000, 228), kMemory);
    SndSetActiveChannels(2);
    ASSERT_EQ(SndPlay(key, 0, 1, 50, 100), 1);
    // Read directly from the host, since Mix drops the right channel. Pan 100 puts everything on
    // the right, and volume 50 leaves about 18102 of 25600.
    std::vector<int16_t> out = HostMixAudio(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1], 25600 * 0.7071, 20); // -301 hundredths of a decibel
    // The data is already in the ring, so the new volume must act on playback and show in the very
    // next frame.
    SndSetVolume(1, 0);
    out = HostMixAudio(1);
    EXPECT_EQ(out[1], 0);
}

TEST_F(SoundTest, WithEveryChannelPlayingThereIsNoIdleOne) {
    const int16_t key = OneSample(Noise(20000, 4), kMemory);
    SndSetActiveChannels(2);
    EXPECT_EQ(SndPlay(key, 0, -1, 100, 0), 0);
    // Nothing has been mixed yet: a channel counts as busy from the moment SndPlay takes it, so
    // the second call gets the next one.
    EXPECT_EQ(SndPlay(key, 0, -1, 100, 0), 1);
    Mix(500);
    EXPECT_EQ(SndPlay(key, 0, -1, 100, 0), -1);
    EXPECT_EQ(SndIsChannelIdle(0), 0);
    EXPECT_EQ(SndIsChannelIdle(1), 0);
    SndStop(0);
    EXPECT_EQ(SndIsChannelIdle(0), 1);
    // The stopped channel is the one handed out again.
    EXPECT_EQ(SndPlay(key, 0, -1, 100, 0), 0);
}

TEST_F(SoundTest, TheRefillRunsFromPoll) {
    const Bytes data = Noise(100000, 5);
    const int16_t key = OneSample(data, kSpooled);
    SndSetActiveChannels(1);
    SndPlay(key, 0, -1, 100, 0);
    // Only 4 blocks are written at the start; Poll tops the ring up every 11 ticks.
    for (int step = 0; step < 110; ++step) {
        Mix(1000);
        // Makes the next refill due, so each Poll follows 1000 mixed frames. The first 4 blocks
        // cover 32768 frames of the 100000; the rest depends on these calls. In all 110000 frames
        // are mixed, enough for the channel to fall idle.
        HostFireTimer(11);
        Poll();
    }
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(left[i], Level(data[i])) << i;
    EXPECT_EQ(SndIsChannelIdle(0), 1);
}

TEST_F(SoundTest, SamplesStayLoadedUntilUnloaded) {
    const int16_t key = OneSample(Noise(100, 6), kMemory);
    EXPECT_NE(GetSampInfo(key, 0)->memory, nullptr);
    EXPECT_EQ(GetSampInfo(key, 0)->rate, 22050u);
    EXPECT_EQ(GetSampInfo(key, 0)->dataSize, 100u);
    EXPECT_FATAL(SndRemoveSoundBank(key),
                 "SndRemoveSoundBank\\(\\): sample " + std::to_string(key) + ":0 was not unloaded");
    // TearDown unloads this bank once more, so SndUnload has to accept a sample that is already
    // unloaded.
    SndUnload(key, -1);
    EXPECT_EQ(GetSampInfo(key, 0)->memory, nullptr);
}

TEST_F(SoundTest, BankMistakesAreFatal) {
    const char* const list[] = {"a.wav"};
    EXPECT_FATAL(SndAddSoundBank({list, 1, 1, 2 | SND_NAMES_LIST | SND_SOURCE_MEMORY}),
                 "SndAddSoundBank\\(\\): only sample sound banks supported in this version");
    EXPECT_FATAL(SndAddSoundBank({list, 1, 1, SND_KIND_SAMPLES | SND_SOURCE_MEMORY}),
                 "SndAddSoundBank\\(\\): sample banks need a file list");
    EXPECT_FATAL(SndAddSoundBank({list, 1, 1, SND_KIND_SAMPLES | SND_NAMES_LIST}),
                 "SndAddSoundBank\\(\\): sample banks must be spooled or ram based");
    // One bank more than the table holds. The banks added here do not stay: the lines after it
    // still find bank 5 free.
    EXPECT_FATAL(
        {
            for (int i = 0; i <= SND_MAX_BANKS; ++i) SndAddSoundBank({list, 1, 1, kMemory});
        },
        "SndAddSoundBank\\(\\): too many sound banks");
    // Two different refusals: 32 lies outside the table, while 5 is a possible key with no bank
    // behind it.
    EXPECT_FATAL(SndRemoveSoundBank(32), "SndRemoveSoundBank\\(\\): invalid bank key");
    EXPECT_FATAL(SndRemoveSoundBank(5), "SndRemoveSoundBank\\(\\): bank is already removed");
    EXPECT_FATAL(SndPlay(5, 0, -1, 100, 0), "SndPlay\\(\\): invalid bank key");
    EXPECT_FATAL(SndSetActiveChannels(9), "SndSetActiveChannels\\(\\): invalid no. of channels");
    EXPECT_FATAL(SndClearActiveChannels(), "SndClearActiveChannels\\(\\): not active");
    EXPECT_FATAL(
        {
            SndSetActiveChannels(1);
            SndSetActiveChannels(1);
        },
        "SndSetActiveChannels\\(\\): already active");
    const int16_t spooled = OneSample(Noise(10, 7), kSpooled);
    EXPECT_FATAL(SndLoad(spooled, 0), "SndLoad\\(\\): bank is wrong type for loading samples");
    EXPECT_FATAL(GetSampInfo(spooled, 1), "Error: GetSampInfo\\(\\): sample no 1 out of range");
    SndSetActiveChannels(1);
    // With one channel active the only valid number is 0.
    EXPECT_FATAL(SndPlay(spooled, 0, 1, 100, 0), "SndPlay\\(\\): invalid channel 1");
}

TEST_F(SoundTest, ABadSampleStopsTheRunWhenFirstPlayedOrLoaded) {
    Bytes wide = MakeWav(22050, Noise(10, 8));
    // Low byte of the 16 bit field at offset 34; the rest of the file stays a good one.
    wide[34] = 16; // bits per sample
    Files({{"s/wide.wav", wide}});
    // OneSample would load the sample at once. Adding the bank by itself must succeed, because the
    // header is not read until the sample is first used.
    const int16_t key = AddBank({"s\\wide.wav"}, kMemory);
    // The message names the file as the pak set does, in capitals and with dots for the slashes.
    EXPECT_FATAL(SndLoad(key, 0), "GetSampInfo\\(\\): only 8 bit samples supported\n\\(File: sounddrv  Line: "
                                  "[0-9]+\\)\nWhile reading 'S.WIDE.WAV'");
    SndSetActiveChannels(1);
    EXPECT_FATAL(SndPlay(key, 0, -1, 100, 0), "GetSampInfo\\(\\): only 8 bit samples supported");
}

// ---- The WAVE header ----

Bytes WithChunk(const char id[4], const Bytes& contents) {
    // Three bytes of data, so the added chunk comes after a pad byte.
    Bytes wav = MakeWav(22050, {1, 2, 3});
    AddWavChunk(wav, id, contents);
    return wav;
}

// Takes the file by value, so the original can be patched again for the next case. Four bytes are
// replaced, which may cover two 16 bit fields; at + 4 must lie within the file.
Bytes Patched(Bytes wav, size_t at, uint32_t value) {
    PutU32LE(wav.data() + at, value);
    return wav;
}

TEST(WavHeader, GoodFilesAreRead) {
    WavInfo info;
    ASSERT_EQ(ReadWavHeader(MakeWav(11025, {1, 2, 3}), &info), WavStatus::Ok);
    EXPECT_EQ(info.rate, 11025u);
    // 12 bytes of RIFF header, 24 of "fmt " chunk and 8 of data chunk header.
    EXPECT_EQ(info.dataOffset, 44u);
    EXPECT_EQ(info.dataSize, 3u);
    EXPECT_EQ(info.flags, 0u);
    ASSERT_EQ(ReadWavHeader(MakeWav(22050, {1, 2}, WAV_FLAG_LOOPS), &info), WavStatus::Ok);
    EXPECT_EQ(info.flags, WAV_FLAG_LOOPS);
    // 24 bytes further than without the flag: the loop chunk stands before the data.
    EXPECT_EQ(info.dataOffset, 68u);
    // Other chunks are skipped, an odd one with its pad byte.
    ASSERT_EQ(ReadWavHeader(WithChunk("LIST", {1, 2, 3, 4, 5}), &info), WavStatus::Ok);
    EXPECT_EQ(info.dataSize, 3u);
    // The last chunk's pad byte may be missing.
    Bytes unpadded = MakeWav(22050, {1, 2, 3});
    unpadded.pop_back();
    // The RIFF size must equal the file size less 8, otherwise the shorter file would be refused
    // for that instead.
    PutU32LE(unpadded.data() + 4, uint32_t(unpadded.size() - 8));
    EXPECT_EQ(ReadWavHeader(unpadded, &info), WavStatus::Ok);
}

TEST(WavHeader, BadFilesAreRefusedWithTheirReason) {
    const Bytes good = MakeWav(22050, {1, 2, 3, 4});
    Bytes truncated = good;
    truncated.resize(36); // the header and "fmt " only
    // 36 - 8, so that the missing data chunk is the only thing wrong.
    PutU32LE(truncated.data() + 4, 28);
    struct Case {
        const char* what;
        Bytes file;
        WavStatus want;
    };
    // The good file has 48 bytes and a RIFF size of 40, so 39 and 48 are wrong; 0xFFFFFFF8 plus 8
    // wraps to 0 in 32 bits. A patch at 20 sets the format in its low half and the channels in its
    // high half, and one at 32 has the bits per sample in the high half. At 40 lies the data size,
    // where 5 is one more than the bytes present.
    const Case cases[] = {
        {"empty", {}, WavStatus::NotRiff},
        {"not RIFF", Patched(good, 0, 0x46464952u + 1), WavStatus::NotRiff},
        {"RIFF size short", Patched(good, 4, uint32_t(good.size() - 9)), WavStatus::WrongSize},
        {"RIFF size long", Patched(good, 4, uint32_t(good.size())), WavStatus::WrongSize},
        {"RIFF size wraps", Patched(good, 4, 0xFFFFFFF8u), WavStatus::WrongSize},
        {"not WAVE", Patched(good, 8, 0x45564157u + 1), WavStatus::NotWave},
        {"fmt short", Patched(good, 16, 14), WavStatus::FormatTooShort},
        {"not PCM", Patched(good, 20, 0x00010003u), WavStatus::NotPcm},
        {"stereo", Patched(good, 20, 0x00020001u), WavStatus::NotMono},
        {"16 bits", Patched(good, 32, 0x00100001u), WavStatus::Not8Bit},
        {"rate 99", Patched(good, 24, 99), WavStatus::BadRate},
        {"rate 100001", Patched(good, 24, 100001), WavStatus::BadRate},
        {"loop chunk of 12", WithChunk("vRLu", Bytes(12, 0)), WavStatus::BadLoopChunk},
        {"chunk past the end", Patched(good, 40, 5), WavStatus::ChunkPastEnd},
        {"chunk size wraps", Patched(good, 40, 0xFFFFFFFFu), WavStatus::ChunkPastEnd},
        {"no data", truncated, WavStatus::MissingChunks},
        {"no fmt", Patched(good, 12, 0x20746D66u + 1), WavStatus::MissingChunks},
    };
    for (const Case& c : cases) {
        WavInfo info;
        EXPECT_EQ(ReadWavHeader(c.file, &info), c.want) << c.what;
    }
    EXPECT_STREQ(WavStatusMessage(WavStatus::NotRiff), "GetSampInfo(): not a RIFF .wav file");
    EXPECT_STREQ(WavStatusMessage(WavStatus::MissingChunks),
                 "GetSampInfo(): failed to find both 'fmt' and 'data' chunks in .wav file");
}

} // namespace
