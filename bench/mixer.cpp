// Mixing eight channels of 8-bit mono at 22,050 Hz into 16-bit stereo, with volumes and pans, as
// the audio callback does. The "realtime" counter is seconds of sound mixed per second: the
// multiple of real time (the target is above 500).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/dsound.h"
#include "host/hostcontrol.h"

namespace {

void MixEightChannels(benchmark::State& state) {
    HostSetAudioMode(HostAudioMode::Manual);
    IDirectSound* ds = nullptr;
    if (DirectSoundCreate(nullptr, &ds, nullptr) != DS_OK) {
        state.SkipWithError("no mixer");
        return;
    }
    std::vector<IDirectSoundBuffer*> channels;
    for (int c = 0; c < 8; ++c) {
        WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8, 0};
        DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY,
                       32768, 0, &f};
        IDirectSoundBuffer* b = nullptr;
        ds->CreateSoundBuffer(&d, &b, nullptr);
        void *p1, *p2;
        DWORD n1, n2;
        b->Lock(0, 32768, &p1, &n1, &p2, &n2, 0);
        for (DWORD i = 0; i < n1; ++i) static_cast<uint8_t*>(p1)[i] = uint8_t((i * (c + 3)) ^ (i >> 5));
        b->Unlock(p1, n1, p2, n2);
        b->SetVolume(-100 * c);
        b->SetPan(-7000 + 2000 * c);
        b->Play(0, 0, DSBPLAY_LOOPING);
        channels.push_back(b);
    }
    constexpr int kFrames = 512; // one callback's worth
    std::vector<int16_t> out(2 * kFrames);
    for (auto _ : state) {
        HostMixAudio(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] =
        benchmark::Counter(double(state.iterations()) * kFrames / HOST_MIX_RATE, benchmark::Counter::kIsRate);
    for (IDirectSoundBuffer* b : channels) b->Release();
    ds->Release();
}
BENCHMARK(MixEightChannels);

} // namespace
