// The host's DirectSound: buffers as rings of 8-bit mono samples, mixed by hand here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/dsound.h"
#include "host/hostcontrol.h"
#include "host/internal.h"
#include "support/host.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns an unsigned byte, silent at 128, into the mixer's signed 16 bits: 228 gives 100 * 256 =
// 25600, 28 gives -25600, and 255 gives 32512, the highest a single buffer reaches.
int16_t Level(uint8_t sample) {
    return int16_t((int(sample) - 128) * 256);
}

// In manual mode a test mixes by calling HostMixAudio(n), which returns n frames as 2n values,
// left before right. The buffers move on by just that much, so positions and samples can be
// checked exactly.
class HostSoundTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        HostSetAudioMode(HostAudioMode::Manual);
        ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        ASSERT_EQ(ds->SetCooperativeLevel(HostMainWindow(), DSSCL_EXCLUSIVE), DS_OK);
    }
    void TearDown() override {
        // Buffers go before their device, whose own release must then bring its count to 0. A test
        // that adds a reference has to give it back.
        for (IDirectSoundBuffer* b : buffers) b->Release();
        if (ds != nullptr) {
            EXPECT_EQ(ds->Release(), 0u);
        }
        WindowTest::TearDown();
    }
    // Makes a buffer holding the given bytes. The fixture keeps the reference and releases it in
    // TearDown, so tests must not. The default rate is the mixer's own, at which one byte is one
    // frame.
    IDirectSoundBuffer* Buffer(const Bytes& contents, DWORD rate = 22050) {
        WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, rate, rate, 1, 8, 0};
        DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY,
                       DWORD(contents.size()), 0, &f};
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
        if (b == nullptr) return nullptr;
        Write(b, 0, contents);
        buffers.push_back(b);
        return b;
    }
    // A range that runs past the end comes back in two parts, the second starting at the buffer's
    // beginning. Without a wrap n2 is 0 and p2 is left alone.
    static void Write(IDirectSoundBuffer* b, DWORD at, const Bytes& bytes) {
        void *p1 = nullptr, *p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        ASSERT_EQ(b->Lock(at, DWORD(bytes.size()), &p1, &n1, &p2, &n2, 0), DS_OK);
        std::memcpy(p1, bytes.data(), n1);
        if (n2 != 0) std::memcpy(p2, bytes.data() + n1, n2);
        ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    }
    static std::pair<DWORD, DWORD> Position(IDirectSoundBuffer* b) {
        // Both start at 99 so that a call which fills in neither is not taken for position 0.
        DWORD play = 99, write = 99;
        EXPECT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
        return {play, write};
    }
    IDirectSound* ds = nullptr;
    std::vector<IDirectSoundBuffer*> buffers;
};

Bytes Ramp(size_t n) {
    Bytes b(n);
    // Neighbouring samples differ, by 7 or by the drop at the wrap, so a mix that is off by one
    // shows up. The values stay between 20 and 219.
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(20 + (i * 7) % 200);
    return b;
}

TEST(HostSound, WithoutADeviceThereIsNoDriver) {
    ResetHostState();
    // Starts as a pointer that is not null, to show that a failed creation clears it.
    IDirectSound* ds = reinterpret_cast<IDirectSound*>(1);
    HostSetAudioMode(HostAudioMode::None);
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(ds, nullptr);
    // The tests run with SDL's dummy audio driver, which counts as no device.
    HostSetAudioMode(HostAudioMode::System);
    EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
    EXPECT_FALSE(HostAudioDeviceOpen());
}

TEST_F(HostSoundTest, OneDeviceAtATimeWithItsReferenceCount) {
    IDirectSound* second = nullptr;
    // The fixture's device is still alive, so a second one is refused.
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_ALLOCATED);
    EXPECT_EQ(ds->AddRef(), 2u);
    EXPECT_EQ(ds->Release(), 1u);
    IDirectSoundBuffer* b = Buffer(Bytes(100, 0x80));
    EXPECT_EQ(b->AddRef(), 2u);
    EXPECT_EQ(b->Release(), 1u);
}

TEST_F(HostSoundTest, ThePrimaryBufferReportsTheMixFormat) {
    DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(ds->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
    buffers.push_back(primary);
    WAVEFORMATEX want{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    // The call succeeds, yet GetFormat below still reports 22050: the mix format does not follow
    // the request.
    EXPECT_EQ(primary->SetFormat(&want), DS_OK);
    WAVEFORMATEX got{};
    ASSERT_EQ(primary->GetFormat(&got, sizeof got, nullptr), DS_OK);
    EXPECT_EQ(got.nSamplesPerSec, 22050u);
    EXPECT_EQ(got.nChannels, 2);
    EXPECT_EQ(got.wBitsPerSample, 16);
    ASSERT_EQ(ds->SetCooperativeLevel(HostMainWindow(), DSSCL_NORMAL), DS_OK);
    // At the normal level the same call is refused, because setting the primary format needs a
    // higher one.
    EXPECT_EQ(primary->SetFormat(&want), DSERR_PRIOLEVELNEEDED);
}

TEST_F(HostSoundTest, SecondaryBuffersAreEightBitMonoAtAnyRate) {
    struct Case {
        WORD channels, bits;
        DWORD rate, bytes;
        HRESULT want;
    };
    const Case cases[] = {{1, 8, 22050, 100, DS_OK},
                          {1, 8, 100, 4, DS_OK},
                          {1, 8, 100000, 100, DS_OK},
                          {2, 8, 22050, 100, DSERR_BADFORMAT},
                          {1, 16, 22050, 100, DSERR_BADFORMAT},
                          {1, 8, 99, 100, DSERR_BADFORMAT},
                          {1, 8, 100001, 100, DSERR_BADFORMAT},
                          {1, 8, 22050, 3, DSERR_INVALIDPARAM}};
    // The cases stand on both sides of the limits: rates from 100 to 100000 are taken, 99 and
    // 100001 are not, and 4 bytes is enough where 3 is too few.
    for (const Case& c : cases) {
        WAVEFORMATEX f{WAVE_FORMAT_PCM, c.channels, c.rate, c.rate, 1, c.bits, 0};
        DSBUFFERDESC d{sizeof(DSBUFFERDESC), 0, c.bytes, 0, &f};
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), c.want)
            << c.channels << " " << c.bits << " " << c.rate;
        // The ones that were made go to TearDown, or the device's last release would not be
        // checked against a clean count.
        if (b != nullptr) buffers.push_back(b);
    }
}

TEST_F(HostSoundTest, AtItsOwnRateABufferPlaysItsBytesInBothChannels) {
    const Bytes ramp = Ramp(300);
    IDirectSoundBuffer* b = Buffer(ramp);
    EXPECT_EQ(HostMixAudio(10), std::vector<int16_t>(20, 0)); // not playing yet
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    // 100 frames more than the buffer holds, to see what follows its end. From index 600, which is
    // 300 frames of two channels, there must be silence.
    std::vector<int16_t> out = HostMixAudio(400);
    for (size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(out[2 * i], Level(ramp[i])) << i;
        ASSERT_EQ(out[2 * i + 1], Level(ramp[i])) << i;
    }
    // Not looping: it stopped at its end and stands at 0.
    for (size_t i = 600; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(Position(b), std::make_pair(DWORD(0), DWORD(0)));
}

TEST_F(HostSoundTest, OtherRatesAreResampledBetweenNeighbours) {
    const Bytes samples = {128, 228, 28, 128};
    IDirectSoundBuffer* b = Buffer(samples, 11025);
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // At half the mixer's rate a byte lasts two frames, and the odd frames are the mean of two
    // neighbours: (0 + 25600) / 2 = 12800, then (25600 - 25600) / 2 = 0. The eighth lies between
    // the last byte and the first, as the buffer loops.
    std::vector<int16_t> out = HostMixAudio(8);
    const int16_t want[] = {0, 12800, 25600, 0, -25600, -12800, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[2 * size_t(i)], want[i]) << i;
    // Twice the rate skips every other byte.
    ASSERT_EQ(b->SetFrequency(44100), DS_OK);
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    out = HostMixAudio(2);
    EXPECT_EQ(out[0], 0);
    // At 44100 a frame steps two bytes, from index 0 to index 2, whose 28 gives -25600.
    EXPECT_EQ(out[2], -25600);
    EXPECT_EQ(b->SetFrequency(99), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
}

TEST_F(HostSoundTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    // One constant value, so the position does not matter and the mix shows the gain alone.
    IDirectSoundBuffer* b = Buffer(Bytes(64, 228)); // 25600
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    struct Case {
        LONG volume, pan;
        double left, right;
    };
    const Case cases[] = {{0, 0, 1, 1},      {-600, 0, 0.501, 0.501},   {0, 10000, 0, 1}, {0, -10000, 1, 0},
                          {0, 2000, 0.1, 1}, {-2000, -2000, 0.1, 0.01}, {-10000, 0, 0, 0}};
    // -600 is -6 dB, or 10^(-6/20) = 0.501. A pan above 0 quietens the left side and one below 0
    // the right, on top of the volume: -2000 for both gives 0.1 on the left and 0.1 * 0.1 = 0.01
    // on the right. The tolerance of 20 allows for rounding.
    for (const Case& c : cases) {
        ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
        ASSERT_EQ(b->SetPan(c.pan), DS_OK);
        std::vector<int16_t> out = HostMixAudio(1);
        EXPECT_NEAR(out[0], 25600 * c.left, 20) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], 25600 * c.right, 20) << c.volume << " " << c.pan;
    }
    EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);
}

TEST_F(HostSoundTest, BuffersAreSummedAndClipped) {
    IDirectSoundBuffer* a = Buffer(Bytes(16, 255));
    IDirectSoundBuffer* b = Buffer(Bytes(16, 200));
    a->Play(0, 0, DSBPLAY_LOOPING);
    b->Play(0, 0, DSBPLAY_LOOPING);
    std::vector<int16_t> out = HostMixAudio(1);
    // 32512 + 18432 = 50944 does not fit 16 bits and must stop at 32767, not wrap to a negative
    // value.
    EXPECT_EQ(out[0], 32767);
    b->SetVolume(-10000);
    out = HostMixAudio(1);
    // At -10000 the second buffer adds exactly nothing, though it is still playing.
    EXPECT_EQ(out[0], Level(255));
}

TEST_F(HostSoundTest, ALoopingRingWrapsAndItsWritePositionLeads) {
    IDirectSoundBuffer* b = Buffer(Ramp(1000));
    EXPECT_EQ(Position(b), std::make_pair(DWORD(0), DWORD(0)));
    ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    auto [play, write] = Position(b);
    EXPECT_EQ(play, 0u);
    EXPECT_GT(write, 0u); // playing at 0 is told apart from stopped
    HostMixAudio(2500);
    std::tie(play, write) = Position(b);
    // 2500 frames at one byte each go round the ring of 1000 twice and end at 500.
    EXPECT_EQ(play, 500u);
    // While playing, the write position leads by 220 bytes, just under 10 ms at 22050 a second.
    // The remainder keeps it in the ring when the lead passes the end.
    EXPECT_EQ(write, (500u + 220u) % 1000u);
    ASSERT_EQ(b->Stop(), DS_OK);
    // Stopping keeps the place, and without playing there is no lead.
    EXPECT_EQ(Position(b), std::make_pair(DWORD(500), DWORD(500)));
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    EXPECT_EQ(Position(b), std::make_pair(DWORD(0), DWORD(0)));
    // Positions run from 0 to 999, so the size itself is already out of range.
    EXPECT_EQ(b->SetCurrentPosition(1000), DSERR_INVALIDPARAM);
}

TEST_F(HostSoundTest, ALockWrapsInTwoPartsAndTakesEffectAtUnlock) {
    IDirectSoundBuffer* b = Buffer(Bytes(100, 0x80));
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // 20 bytes from 90 in a ring of 100: 10 up to the end, then 10 from the start.
    ASSERT_EQ(b->Lock(90, 20, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 10u);
    EXPECT_EQ(n2, 10u);
    ASSERT_NE(p2, nullptr);
    std::memset(p1, 228, n1);
    std::memset(p2, 28, n2);
    b->Play(0, 0, DSBPLAY_LOOPING);
    // The mixer still plays what was there before the unlock.
    EXPECT_EQ(HostMixAudio(1)[0], 0);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    std::vector<int16_t> out = HostMixAudio(1);
    EXPECT_EQ(out[0], Level(28)); // position 1: the second part
    // 95 falls in the first part, bytes 90 to 99, which was filled with 228.
    b->SetCurrentPosition(95);
    EXPECT_EQ(HostMixAudio(1)[0], Level(228));
    EXPECT_EQ(b->Lock(100, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    char elsewhere[4];
    // Memory that did not come from a lock is refused.
    EXPECT_EQ(b->Unlock(elsewhere, 4, nullptr, 0), DSERR_INVALIDPARAM);
}

} // namespace
