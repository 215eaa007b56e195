// The DirectSound layer: the device, the channel rings, locking and the volume and pan units.
#include <gtest/gtest.h>

#include <cstring>

#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/dxsound.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

// Takes the sound layer through its whole life: start the device, make the channels, fill and play
// them, then release the channels before the device. The fixture puts the host in manual mode,
// where a test pulls the mix itself with HostMixAudio, so sample values and ring positions come
// out exact. Teardown closes sound while the window still exists, and it has to cope with a device
// that is running, already closed or was not started, because the tests end in all three states.
class DSoundTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        HostSetAudioMode(HostAudioMode::Manual);
    }
    void TearDown() override {
        AtExitDSoundUninit();
        WindowTest::TearDown();
    }
};

TEST(DSoundUnits, VolumeAndPan) {
    // Between 1 and 100 the result is 1000 * log10(volume / 100), in hundredths of a decibel with
    // the fraction dropped: 50 gives -301.03, so -301, and 99 gives -4.36, so -4. Zero has no
    // logarithm and takes the floor of -10000; 150 is held at 0.
    const std::pair<uint32_t, LONG> volumes[] = {{0, -10000}, {1, -2000}, {10, -1000}, {50, -301},
                                                 {99, -4},    {100, 0},   {150, 0}};
    for (auto [volume, want] : volumes) EXPECT_EQ(DSoundVolumeToAttenuation(volume), want) << volume;
    const std::pair<int32_t, LONG> pans[] = {{-100, -10000}, {-37, -3700}, {0, 0}, {100, 10000}};
    for (auto [pan, want] : pans) EXPECT_EQ(DSoundPanToDirectSound(pan), want) << pan;
}

TEST_F(DSoundTest, WithoutASoundDriverNothingStarts) {
    HostSetAudioMode(HostAudioMode::None);
    EXPECT_EQ(DSoundInit(), 0);
    EXPECT_EQ(DSoundIsInitialised(), 0);
}

TEST_F(DSoundTest, StartsWithTheMixFormatAndStopsCleanly) {
    DebugLevel = 80;
    std::string out = CaptureOutput([] { EXPECT_EQ(DSoundInit(), 1); });
    EXPECT_EQ(out, "DSoundInit(): requesting 22050Hz, 16 bit, 2 chans\n"
                   "DSoundInit(): got 22050Hz, 16 bit, 2 chans\n");
    DSoundInitChans(3, 81920);
    EXPECT_EQ(DSoundChannelCount(), 3);
    DSoundUninitChans();
    DSoundUninit();
    EXPECT_EQ(DSoundIsInitialised(), 0);
}

TEST_F(DSoundTest, ChannelsPlayAsRingsAndStopAtZero) {
    ASSERT_EQ(DSoundInit(), 1);
    DSoundInitChans(2, 16384);
    // The samples are unsigned 8 bit with silence at 128, so 228 mixes to (228 - 128) * 256 =
    // 25600.
    std::memset(DSoundLockChannel(1, 0, 16384), 228, 16384);
    DSoundUnlockChannel(1);
    DSoundSetChannelVolume(1, 100);
    DSoundSetChannelPan(1, 100);
    DSoundSetChannelFrequency(1, 22050);
    // Starting from 1 proves that the call writes both zeros.
    uint32_t play = 1, write = 1;
    DSoundGetChanOffset(1, &play, &write);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(write, 0u);
    DSoundPlayChannel(1, 1);
    // Left and right alternate, so 17000 frames make 34000 values, and the last one belongs to the
    // right.
    std::vector<int16_t> out = HostMixAudio(17000);
    EXPECT_EQ(out[0], 0);         // panned right
    EXPECT_EQ(out[1], 25600);     // full volume
    EXPECT_EQ(out.back(), 25600); // round the ring
    DSoundGetChanOffset(1, &play, nullptr);
    EXPECT_EQ(play, 17000u - 16384u);
    DSoundStopChannel(1);
    DSoundGetChanOffset(1, &play, &write);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(write, 0u);
    EXPECT_EQ(HostMixAudio(10), std::vector<int16_t>(20, 0));
    DSoundUninitChans();
    DSoundUninit();
}

TEST_F(DSoundTest, MistakesAreFatal) {
    EXPECT_FATAL(DSoundPlayChannel(0, 1), "DSoundPlayChannel\\(\\): not initialised");
    EXPECT_FATAL(DSoundSetChannelVolume(0, 1), "DSoundSetChannelVolume\\(\\): not initialised");
    EXPECT_FATAL(DSoundUninit(), "DSoundUninit\\(\\): not initialised");
    EXPECT_FATAL(DSoundInitChans(1, 8192), "DSoundInitChans\\(\\): not initialised");
    ASSERT_EQ(DSoundInit(), 1);
    EXPECT_FATAL(DSoundInit(), "DSoundInit\\(\\): already initialised");
    EXPECT_FATAL(DSoundUninitChans(), "DSoundUninitChans\\(\\): not initialised");
    // Channel 0 gets a ring of 8192 bytes, and 8000 + 400 would end 208 bytes past it.
    DSoundInitChans(1, 8192);
    EXPECT_FATAL(DSoundInitChans(1, 8192), "DSoundInitChans\\(\\): already initialised");
    EXPECT_FATAL(DSoundUninit(), "DSoindUninit\\(\\): channels not released");
    // A lock that would wrap round the ring's end.
    EXPECT_FATAL(DSoundLockChannel(0, 8000, 400),
                 "DSoundLockChannel\\(\\): failed to lock requested byte count");
    EXPECT_FATAL(DSoundSetChannelFrequency(0, 50),
                 "Error: \\[file dxsound, line [0-9]+, func DSoundSetChannelFrequency\\(\\)\\]:\n"
                 "DirectSound call DSB_SetFrequency\\(\\) failed: E_INVALIDARG");
    EXPECT_FATAL(DSoundStopChannel(1), "DSoundStopChannel\\(\\): bad channel 1");
}

} // namespace
