// The sound half of the host: DirectSound's device and buffers over one SDL audio device. The SDL
// audio callback mixes under a lock; Lock hands out a staging copy of the range and Unlock copies
// it into the ring the mixer reads, so the game never writes what the mixer is reading.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/dsound.h"
#include "host/hostcontrol.h"
#include "host/internal.h"

namespace {

constexpr int kMixRate = HOST_MIX_RATE;
constexpr int kCallbackFrames = 512;
// The minimum keeps size - 1 at 3 or more, so the clamp in GetCurrentPosition has a valid range.
constexpr DWORD kMinBufferBytes = 4;
// A size stays below 2^28, so size << 32 in MixBuffer stays below 2^60 and adding a step to the
// position cannot overflow 64 bits.
constexpr DWORD kMaxBufferBytes = 0x0FFFFFFF;
constexpr int kUnity = 1 << 15; // gains are fixed point with 15 fraction bits

// A primary buffer has empty vectors and is not in the mixer's list. For a secondary one, ring and
// staging get the same size at creation and keep it, so an offset into one is valid in the other.
struct HostSoundBuffer : IDirectSoundBuffer {
    ULONG refs = 1;
    bool primary = false;
    WAVEFORMATEX format{};
    std::vector<uint8_t> ring;    // what the mixer plays
    std::vector<uint8_t> staging; // what Lock hands out
    bool playing = false;
    bool looping = false;
    // The high half is the byte index into ring and the low half the fraction between two samples:
    // 0x180000000 is byte 1.5. One byte is one frame, as secondary buffers are 8-bit mono.
    uint64_t position = 0; // bytes, 32.32 fixed point
    DWORD frequency = 0;   // 0: the format's own rate
    LONG volume = 0;
    LONG pan = 0;
    int gainLeft = kUnity;
    int gainRight = kUnity;
};

struct HostDirectSound : IDirectSound {
    ULONG refs = 1;
    DWORD level = 0;
};

// The lock guards the device, the list, the sums and the playing state of each buffer in the list.
// It is not recursive, so code that holds it must call Mix and not HostMixAudio.
struct Mixer {
    std::mutex lock;
    HostAudioMode mode = HostAudioMode::System;
    HostDirectSound* device = nullptr;
    SDL_AudioDeviceID sdl = 0;
    // The list does not own the buffers: IDirectSoundBuffer::Release takes one out before it
    // deletes it.
    std::vector<HostSoundBuffer*> buffers; // the secondary buffers that exist
    std::vector<int32_t> sum;
};

Mixer g_mix;

// Turns an attenuation into a fixed-point factor: 0 gives 32768 (unity), -600 gives 16423 (about
// half), and -10000 rounds to 0, which is silence.
int Gain(double hundredthsOfDecibel) {
    return int(std::lround(kUnity * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

// Pan only ever lowers one side: a positive pan takes from the left, a negative one from the
// right. With volume -200 and pan 600, left is Gain(-800) and right Gain(-200). Called with the
// lock held, so the mixer sees a matching pair.
void UpdateGains(HostSoundBuffer* b) {
    b->gainLeft = Gain(b->volume - std::max<LONG>(b->pan, 0));
    b->gainRight = Gain(b->volume + std::min<LONG>(b->pan, 0));
}

DWORD RateOf(const HostSoundBuffer* b) {
    return b->frequency != 0 ? b->frequency : b->format.nSamplesPerSec;
}

// Adds one buffer's next frames into the stereo sums (the lock is held).
void MixBuffer(HostSoundBuffer* b, int32_t* sum, int frames) {
    const uint64_t size = b->ring.size();
    if (!b->playing || size == 0) return;
    const uint8_t* data = b->ring.data();
    // Bytes to advance per output frame, in the same 32.32 form as position. A buffer at half the
    // mix rate gets 0x80000000, so each of its samples spans two output frames.
    const uint64_t step = (uint64_t(RateOf(b)) << 32) / kMixRate;
    const uint64_t end = size << 32;
    const int64_t gl = b->gainLeft, gr = b->gainRight;
    uint64_t pos = b->position;
    for (int i = 0; i < frames; ++i) {
        const uint32_t at = uint32_t(pos >> 32);
        // The last sample blends into the first when looping, so the seam does not click. Without
        // looping it blends with itself, which also keeps the read inside the ring.
        const uint32_t next = at + 1 < size ? at + 1 : (b->looping ? 0 : at);
        // 8-bit PCM is unsigned around 128, so this widens it to the signed 16-bit range: 128
        // becomes 0, 0 becomes -32768 and 255 becomes 32512.
        const int32_t s0 = (int32_t(data[at]) - 128) << 8;
        const int32_t s1 = (int32_t(data[next]) - 128) << 8;
        // Linear interpolation by the fraction: from 0 to 256 at half a byte gives 128. The
        // product needs 64 bits because the fraction alone fills 32.
        const int32_t v = s0 + int32_t((int64_t(s1 - s0) * int64_t(pos & 0xFFFFFFFFu)) >> 32);
        sum[2 * i] += int32_t((v * gl) >> 15);
        sum[2 * i + 1] += int32_t((v * gr) >> 15);
        pos += step;
        if (pos >= end) {
            if (!b->looping) {
                b->playing = false;
                // A one-shot rewinds when it ends, so the next Play starts from the beginning.
                pos = 0;
                break;
            }
            // Carries the overshoot, fraction included, into the next pass, so the loop does not
            // drift: in a 4-byte ring, 4.25 becomes 0.25.
            pos %= end;
        }
    }
    b->position = pos;
}

// The caller holds the lock. Without a device the output is silence and no buffer advances.
void Mix(int16_t* out, int frames) {
    g_mix.sum.assign(size_t(frames) * 2, 0);
    if (g_mix.device != nullptr)
        for (HostSoundBuffer* b : g_mix.buffers) MixBuffer(b, g_mix.sum.data(), frames);
    // Clamping waits until all buffers are summed, so loud overlaps saturate instead of wrapping:
    // 30000 + 10000 becomes 32767.
    for (size_t i = 0; i < g_mix.sum.size(); ++i) out[i] = int16_t(std::clamp(g_mix.sum[i], -32768, 32767));
}

void AudioCallback(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    // A frame is two 16-bit samples, 4 bytes, so 2048 bytes are 512 frames.
    Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

bool DummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && SDL_strcasecmp(driver, "dummy") == 0;
}

// Opens the system's audio device; 0 when there is none to open.
SDL_AudioDeviceID OpenDevice() {
    if (DummyDriver() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = AudioCallback;
    // The last 0 allows no change of format, so SDL converts if the hardware differs and the
    // callback can rely on 16-bit stereo at kMixRate.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // SDL opens a device paused; the callback starts to run only from here.
    SDL_PauseAudioDevice(id, 0);
    return id;
}

WAVEFORMATEX MixFormat() {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = kMixRate;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = kMixRate * 4;
    return f;
}

// The cast is unchecked. It holds because CreateSoundBuffer makes its buffers as HostSoundBuffer.
HostSoundBuffer* Of(IDirectSoundBuffer* b) {
    return static_cast<HostSoundBuffer*>(b);
}

} // namespace

// The mode is read only in DirectSoundCreate, so a change leaves a device that already exists as
// it is.
void HostSetAudioMode(HostAudioMode mode) {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    g_mix.mode = mode;
}

// Mixes on the caller's thread and moves the play positions on just as the callback does. The
// output must have room for frames * 2 samples.
void HostMixAudio(int16_t* out, int frames) {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    Mix(out, frames);
}

std::vector<int16_t> HostMixAudio(int frames) {
    std::vector<int16_t> out(size_t(std::max(frames, 0)) * 2);
    HostMixAudio(out.data(), int(out.size() / 2));
    return out;
}

bool HostAudioDeviceOpen() {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    return g_mix.sdl != 0;
}

HRESULT DirectSoundCreate(GUID*, IDirectSound** out, IUnknown*) {
    if (out == nullptr) return DSERR_INVALIDPARAM;
    *out = nullptr;
    // The mode is copied out so that OpenDevice runs with the lock free. A callback that comes
    // before the device is set finds none and writes silence.
    HostAudioMode mode;
    {
        std::lock_guard<std::mutex> hold(g_mix.lock);
        if (g_mix.device != nullptr) return DSERR_ALLOCATED;
        mode = g_mix.mode;
    }
    SDL_AudioDeviceID sdl = 0;
    if (mode == HostAudioMode::None) return DSERR_NODRIVER;
    // A mode other than None and System gets a device with sdl 0, which sounds only through
    // HostMixAudio.
    if (mode == HostAudioMode::System && (sdl = OpenDevice()) == 0) return DSERR_NODRIVER;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    g_mix.device = new HostDirectSound;
    g_mix.sdl = sdl;
    *out = g_mix.device;
    return DS_OK;
}

ULONG IDirectSound::AddRef() {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    return ++static_cast<HostDirectSound*>(this)->refs;
}

ULONG IDirectSound::Release() {
    SDL_AudioDeviceID sdl = 0;
    {
        std::lock_guard<std::mutex> hold(g_mix.lock);
        HostDirectSound* ds = static_cast<HostDirectSound*>(this);
        if (--ds->refs != 0) return ds->refs;
        if (g_mix.device == ds) {
            // From here Mix gives silence. Buffers that still exist stay in the list until their
            // own Release.
            g_mix.device = nullptr;
            sdl = g_mix.sdl;
            g_mix.sdl = 0;
        }
        delete ds;
    }
    // Closing waits for a running callback, which takes the lock: so outside it.
    if (sdl != 0) {
        SDL_CloseAudioDevice(sdl);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return 0;
}

HRESULT IDirectSound::SetCooperativeLevel(HWND window, DWORD level) {
    if (window == nullptr || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    static_cast<HostDirectSound*>(this)->level = level;
    return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** out, IUnknown*) {
    if (desc == nullptr || out == nullptr || desc->dwSize < sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
    *out = nullptr;
    auto* b = new HostSoundBuffer;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        // The primary buffer takes its format from the mixer, so a description that brings a size
        // or a format is refused.
        if (desc->dwBufferBytes != 0 || desc->lpwfxFormat != nullptr) {
            delete b;
            return DSERR_INVALIDPARAM;
        }
        b->primary = true;
        b->format = MixFormat();
        *out = b;
        return DS_OK;
    }
    const WAVEFORMATEX* f = desc->lpwfxFormat;
    if (f == nullptr || desc->dwBufferBytes < kMinBufferBytes || desc->dwBufferBytes > kMaxBufferBytes) {
        delete b;
        return DSERR_INVALIDPARAM;
    }
    // The mixer plays 8-bit mono PCM only, at any rate the system allows.
    if (f->wFormatTag != WAVE_FORMAT_PCM || f->nChannels != 1 || f->wBitsPerSample != 8 ||
        f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX) {
        delete b;
        return DSERR_BADFORMAT;
    }
    b->format = *f;
    // 0x80 is the zero level of unsigned 8-bit PCM, so a new buffer is silent until it is written.
    // Staging starts as the same bytes.
    b->ring.assign(desc->dwBufferBytes, 0x80);
    b->staging = b->ring;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    g_mix.buffers.push_back(b);
    *out = b;
    return DS_OK;
}

ULONG IDirectSoundBuffer::AddRef() {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    return ++Of(this)->refs;
}

ULONG IDirectSoundBuffer::Release() {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    HostSoundBuffer* b = Of(this);
    if (--b->refs != 0) return b->refs;
    // The callback walks the list under the same lock, so it never meets a deleted buffer. For a
    // primary buffer nothing is found to erase.
    g_mix.buffers.erase(std::remove(g_mix.buffers.begin(), g_mix.buffers.end(), b), g_mix.buffers.end());
    delete b;
    return 0;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) {
    if (format == nullptr || size < sizeof(WAVEFORMATEX)) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    *format = Of(this)->format;
    if (written != nullptr) *written = sizeof(WAVEFORMATEX);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
    HostSoundBuffer* b = Of(this);
    if (!b->primary) return DSERR_INVALIDCALL;
    if (format == nullptr) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    if (g_mix.device == nullptr || g_mix.device->level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
    if (format->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
    // The device mixes in one format whatever is asked for; reading it back tells which.
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                                 DWORD* bytes2, DWORD) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DSERR_INVALIDCALL;
    const DWORD size = DWORD(b->staging.size());
    if (part1 == nullptr || bytes1 == nullptr || offset >= size || bytes == 0 || bytes > size)
        return DSERR_INVALIDPARAM;
    // A range past the end wraps to the start: with size 1000, offset 900 and 300 bytes, part1 is
    // the last 100 bytes and part2 the first 200.
    const DWORD first = std::min(bytes, size - offset);
    *part1 = b->staging.data() + offset;
    *bytes1 = first;
    if (part2 != nullptr) *part2 = first < bytes ? b->staging.data() : nullptr;
    if (bytes2 != nullptr) *bytes2 = bytes - first;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DSERR_INVALIDCALL;
    uint8_t* base = b->staging.data();
    const size_t size = b->staging.size();
    auto inside = [&](void* p, DWORD n) {
        auto* q = static_cast<uint8_t*>(p);
        // Compares the length with the room left rather than adding it to the pointer, so a huge n
        // cannot wrap round and pass.
        return q >= base && q <= base + size && n <= size_t(base + size - q);
    };
    if ((part1 != nullptr && !inside(part1, bytes1)) || (part2 != nullptr && !inside(part2, bytes2)))
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    for (auto [p, n] : {std::pair{part1, bytes1}, std::pair{part2, bytes2}}) {
        if (p == nullptr || n == 0) continue;
        // The pointer's offset in staging is its place in the ring. Only the byte counts given
        // here are copied, which may be fewer than Lock handed out.
        const size_t at = size_t(static_cast<uint8_t*>(p) - base);
        std::memcpy(b->ring.data() + at, base + at, n);
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DS_OK; // the primary buffer always plays while the device is open
    std::lock_guard<std::mutex> hold(g_mix.lock);
    // The position is left alone, so Play resumes where Stop halted. On a buffer already playing
    // it changes only the looping.
    b->playing = true;
    b->looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
    std::lock_guard<std::mutex> hold(g_mix.lock);
    Of(this)->playing = false;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DSERR_INVALIDCALL;
    if (position >= b->ring.size()) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    b->position = uint64_t(position) << 32;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DSERR_INVALIDCALL;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    const DWORD size = DWORD(b->ring.size());
    const DWORD at = DWORD(b->position >> 32);
    // The write position leads by about 10 ms, as the system's mixing ahead does.
    const DWORD lead = std::clamp<DWORD>(RateOf(b) / 100, 1, size - 1);
    if (play != nullptr) *play = at;
    if (write != nullptr) *write = b->playing ? (at + lead) % size : at;
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
    HostSoundBuffer* b = Of(this);
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    b->volume = volume;
    UpdateGains(b);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
    HostSoundBuffer* b = Of(this);
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    b->pan = pan;
    UpdateGains(b);
    return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD frequency) {
    HostSoundBuffer* b = Of(this);
    if (b->primary) return DSERR_INVALIDCALL;
    if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
        return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> hold(g_mix.lock);
    // DSBFREQUENCY_ORIGINAL is 0, which RateOf reads as the format's own rate. The position stays,
    // so the pitch changes without a jump.
    b->frequency = frequency;
    return DS_OK;
}
