/*
 * Wraps DirectSound behind plain functions that take a channel index, keeping the device, the
 * primary buffer and the channel buffers in one file-wide state. Calls must come in order:
 * DSoundInit, then DSoundInitChans, then the per-channel calls, then DSoundUninitChans and finally
 * DSoundUninit. A step taken out of order, a bad index or a failed DirectSound call goes to Abort
 * or FatalError; only a missing sound driver is reported back to the caller. An exit handler
 * releases whatever is still held if the normal shutdown did not run.
 */
#include "platform/dxsound.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/debug.h"
#include "platform/dxdraw.h"
#include "platform/winlib.h"

namespace {

constexpr const char kModule[] = "dxsound";

// What one Lock call handed out. DirectSound describes a region of a ring buffer as up to two
// pieces, and Unlock needs the same pointers and sizes again, so they are kept per channel between
// the two calls.
struct LockRecord {
    void* first = nullptr;
    DWORD firstBytes = 0;
    void* second = nullptr;
    DWORD secondBytes = 0;
};

struct DSoundState {
    IDirectSound* device = nullptr;
    IDirectSoundBuffer* primary = nullptr;
    std::array<IDirectSoundBuffer*, DSOUND_MAX_CHANNELS> channels = {};
    std::array<LockRecord, DSOUND_MAX_CHANNELS> locks = {};
    // Number of leading slots in channels that hold a buffer. Zero also means that no channels are
    // set up, which the init and shutdown checks rely on.
    int count = 0;
};

DSoundState g_ds;
// Kept outside DSoundState because it must survive a shutdown: a second DSoundInit must not
// register the handler again.
bool g_atExitRegistered = false;

[[noreturn]] void CallFailed(int line, const char* function, const char* call, HRESULT result) {
    FatalError("Error: [file %s, line %d, func %s()]:\nDirectSound call %s() failed: %s\n", kModule, line,
               function, call, DirectXErrorName(result));
}

// Evaluates the call once and stops the program on a failure code. Being a macro, it makes
// __LINE__ the line of the failing call; the do/while makes it a single statement, usable after an
// if without braces.
#define DS_CHECK(expression, function, call)                                                                 \
    do {                                                                                                     \
        HRESULT result_ = (expression);                                                                      \
        if (FAILED(result_)) CallFailed(__LINE__, function, call, result_);                                  \
    } while (0)

// The line number passed to Abort is the one in this helper, so the message carries the caller's
// name to show which function was called too early.
void NeedDevice(const char* function) {
    if (g_ds.device == nullptr) {
        char message[80];
        std::snprintf(message, sizeof message, "%s(): not initialised", function);
        Abort(kModule, __LINE__, message);
    }
}

// Turns an index into its buffer. While count is 0 every index is refused, so this also catches
// calls made before DSoundInitChans.
IDirectSoundBuffer* Channel(const char* function, int channel) {
    if (channel < 0 || channel >= g_ds.count) {
        char message[80];
        std::snprintf(message, sizeof message, "%s(): bad channel %d", function, channel);
        Abort(kModule, __LINE__, message);
    }
    return g_ds.channels[size_t(channel)];
}

// Derives the dependent PCM fields from the three basic ones. Stereo 16-bit at 22050 Hz gives 2 *
// 16 / 8 = 4 bytes a frame and 88200 bytes a second; mono 8-bit gives 1 and 22050.
WAVEFORMATEX Format(WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = WORD(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

} // namespace

LONG DSoundVolumeToAttenuation(uint32_t volume) {
    // log10(0) has no value: silence is the lowest attenuation.
    if (volume == 0) return DSBVOLUME_MIN;
    // Volume 100 gives 0, 50 gives -301 (from -301.03, cut towards zero) and 1 gives -2000.
    // Volumes above 100 come out positive and are held at DSBVOLUME_MAX, which is 0.
    const double attenuation = std::trunc(1000.0 * std::log10(volume / 100.0));
    if (attenuation < DSBVOLUME_MIN) return DSBVOLUME_MIN;
    if (attenuation > DSBVOLUME_MAX) return DSBVOLUME_MAX;
    return LONG(attenuation);
}

// Scales -100..100 to DirectSound's -10000..10000, negative being left. There is no clamp, so the
// caller must keep to the range.
LONG DSoundPanToDirectSound(int32_t pan) {
    return LONG(pan) * 100;
}

// Returns 1 when sound is ready and 0 when there is no driver. The program's window must exist
// already, since the cooperative level is tied to it.
int DSoundInit() {
    if (g_ds.device != nullptr) ABORT(kModule, "DSoundInit(): already initialised");
    if (!g_atExitRegistered) {
        if (std::atexit(AtExitDSoundUninit) != 0) ABORT(kModule, "DSoundInit(): atexit() failed");
        g_atExitRegistered = true;
    }
    HRESULT result = DirectSoundCreate(nullptr, &g_ds.device, nullptr);
    // Tested before the general check because it is a failure code too, yet a machine without
    // sound is allowed to carry on. The device stays null, so DSoundIsInitialised reports 0.
    if (result == DSERR_NODRIVER) {
        g_ds.device = nullptr;
        return 0;
    }
    if (FAILED(result)) CallFailed(__LINE__, "DSoundInit", "DirectSoundCreate", result);
    // DirectSound refuses to change the primary buffer's format at the normal level, so this has
    // to come before SetFormat.
    DS_CHECK(g_ds.device->SetCooperativeLevel(WinGetWindow(), DSSCL_EXCLUSIVE), "DSoundInit",
             "DS_SetCooperativeLevel");
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    DS_CHECK(g_ds.device->CreateSoundBuffer(&desc, &g_ds.primary, nullptr), "DSoundInit",
             "DS_CreateSoundBuffer");
    WAVEFORMATEX format = Format(2, DSOUND_RATE, 16);
    Log(80, "DSoundInit(): requesting %dHz, %d bit, %d chans\n", int(format.nSamplesPerSec),
        int(format.wBitsPerSample), int(format.nChannels));
    DS_CHECK(g_ds.primary->SetFormat(&format), "DSoundInit", "1st DSB_SetFormat");
    // The driver may settle on another format than the one requested, so the actual one is read
    // back, logged and then set again.
    DS_CHECK(g_ds.primary->GetFormat(&format, sizeof format, nullptr), "DSoundInit", "DSB_GetFormat");
    Log(80, "DSoundInit(): got %dHz, %d bit, %d chans\n", int(format.nSamplesPerSec),
        int(format.wBitsPerSample), int(format.nChannels));
    DS_CHECK(g_ds.primary->SetFormat(&format), "DSoundInit", "2nd DSB_SetFormat");
    return 1;
}

// Expects the channels to be gone already, and releases the primary buffer before the device. Each
// Release must return 0, which proves that nobody else holds a reference.
void DSoundUninit() {
    if (g_ds.count != 0) ABORT(kModule, "DSoindUninit(): channels not released");
    if (g_ds.device == nullptr) ABORT(kModule, "DSoundUninit(): not initialised");
    if (g_ds.primary->Release() != 0) ABORT(kModule, "DSoundUninit(): DSound primary buffer still in use");
    g_ds.primary = nullptr;
    DS_CHECK(g_ds.device->SetCooperativeLevel(WinGetWindow(), DSSCL_NORMAL), "DSoundUninit",
             "DS_SetCooperativeLevel");
    if (g_ds.device->Release() != 0) ABORT(kModule, "DSoundUninit(): DirectSound still in use");
    g_ds.device = nullptr;
}

// Creates count buffers of size bytes each. At one byte a sample, 22050 bytes hold one second of
// sound at the default rate.
void DSoundInitChans(int count, uint32_t size) {
    if (g_ds.count != 0) ABORT(kModule, "DSoundInitChans(): already initialised");
    if (g_ds.device == nullptr) ABORT(kModule, "DSoundInitChans(): not initialised");
    if (count < 1 || count > DSOUND_MAX_CHANNELS) ABORT(kModule, "DSoundInitChans(): bad channel count");
    WAVEFORMATEX format = Format(1, DSOUND_RATE, 8);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    // The volume, pan and frequency setters work only on buffers created with the matching control
    // flag. The last flag asks for a more exact play position, as read by DSoundGetChanOffset.
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = &format;
    for (int c = 0; c < count; ++c) {
        DS_CHECK(g_ds.device->CreateSoundBuffer(&desc, &g_ds.channels[size_t(c)], nullptr), "DSoundInitChans",
                 "DS_CreateSoundBuffer");
        g_ds.locks[size_t(c)] = LockRecord{};
        // Counted as it is made, so that a failure leaves nothing the exit handler misses.
        g_ds.count = c + 1;
    }
}

void DSoundUninitChans() {
    if (g_ds.count == 0) ABORT(kModule, "DSoundUninitChans(): not initialised");
    if (g_ds.device == nullptr) ABORT(kModule, "DSoundUninitChans(): not initialised");
    for (int c = 0; c < g_ds.count; ++c) {
        if (g_ds.channels[size_t(c)]->Release() != 0)
            ABORT(kModule, "DSoundUninitChans(): channel already in use");
        // Cleared one at a time while count still stands, so that the exit handler skips the slots
        // already released.
        g_ds.channels[size_t(c)] = nullptr;
    }
    g_ds.count = 0;
}

// Returns a pointer for writing count bytes at offset; DSoundUnlockChannel must follow. Each
// channel has one record, so a second lock before the unlock would overwrite the first.
uint8_t* DSoundLockChannel(int channel, uint32_t offset, uint32_t count) {
    NeedDevice("DSoundLockChannel");
    IDirectSoundBuffer* buffer = Channel("DSoundLockChannel", channel);
    LockRecord& r = g_ds.locks[size_t(channel)];
    DS_CHECK(buffer->Lock(offset, count, &r.first, &r.firstBytes, &r.second, &r.secondBytes, 0),
             "DSoundLockChannel", "DSB_Lock");
    // Only the first piece is returned, so the region must not run past the buffer's end. With a
    // 4096-byte buffer, offset 4000 and count 200 would split into 96 and 104 bytes and abort.
    if (r.firstBytes != count) ABORT(kModule, "DSoundLockChannel(): failed to lock requested byte count");
    return static_cast<uint8_t*>(r.first);
}

void DSoundUnlockChannel(int channel) {
    NeedDevice("DSoundUnlockChannel");
    IDirectSoundBuffer* buffer = Channel("DSoundUnlockChannel", channel);
    const LockRecord& r = g_ds.locks[size_t(channel)];
    DS_CHECK(buffer->Unlock(r.first, r.firstBytes, r.second, r.secondBytes), "DSoundUnlockChannel",
             "DSB_Unlock");
}

void DSoundPlayChannel(int channel, int looping) {
    NeedDevice("DSoundPlayChannel");
    IDirectSoundBuffer* buffer = Channel("DSoundPlayChannel", channel);
    // Play resumes from the current position, so the rewind makes each start begin at the first
    // sample.
    DS_CHECK(buffer->SetCurrentPosition(0), "DSoundPlayChannel", "DSB_SetCurrentPosition");
    DS_CHECK(buffer->Play(0, 0, looping ? DSBPLAY_LOOPING : 0), "DSoundPlayChannel", "DSB_Play");
}

void DSoundStopChannel(int channel) {
    NeedDevice("DSoundStopChannel");
    IDirectSoundBuffer* buffer = Channel("DSoundStopChannel", channel);
    DS_CHECK(buffer->Stop(), "DSoundStopChannel", "DSB_Stop");
    // Stop leaves the position where it was; rewinding makes a stopped channel report a play
    // offset of 0.
    DS_CHECK(buffer->SetCurrentPosition(0), "DSoundStopChannel", "DSB_SetCurrentPosition");
}

// Gives byte offsets into the buffer, which are also sample numbers as a sample is one byte.
// Either pointer may be null if that offset is not wanted.
void DSoundGetChanOffset(int channel, uint32_t* play, uint32_t* write) {
    IDirectSoundBuffer* buffer = Channel("DSoundGetChanOffset", channel);
    DWORD p = 0, w = 0;
    DS_CHECK(buffer->GetCurrentPosition(&p, &w), "DSoundGetChanOffset", "DSB_GetCurrentPosition");
    if (play != nullptr) *play = p;
    if (write != nullptr) *write = w;
}

void DSoundSetChannelVolume(int channel, uint32_t volume) {
    NeedDevice("DSoundSetChannelVolume");
    IDirectSoundBuffer* buffer = Channel("DSoundSetChannelVolume", channel);
    DS_CHECK(buffer->SetVolume(DSoundVolumeToAttenuation(volume)), "DSoundSetChannelVolume", "DSB_SetVolume");
}

void DSoundSetChannelPan(int channel, int32_t pan) {
    NeedDevice("DSoundSetChannelPan");
    IDirectSoundBuffer* buffer = Channel("DSoundSetChannelPan", channel);
    DS_CHECK(buffer->SetPan(DSoundPanToDirectSound(pan)), "DSoundSetChannelPan", "DSB_SetPan");
}

void DSoundSetChannelFrequency(int channel, uint32_t frequency) {
    NeedDevice("DSoundSetChannelFrequency");
    IDirectSoundBuffer* buffer = Channel("DSoundSetChannelFrequency", channel);
    DS_CHECK(buffer->SetFrequency(frequency), "DSoundSetChannelFrequency", "DSB_SetFrequency");
}

// Works from any half-finished state, so it tests each pointer and ignores results instead of
// aborting. After a normal shutdown it finds nothing to do.
void AtExitDSoundUninit() {
    for (int c = 0; c < g_ds.count; ++c) {
        if (g_ds.channels[size_t(c)] == nullptr) continue;
        Log(20, "AtExitDSoundUninit(): releasing buffer %d\n", c);
        g_ds.channels[size_t(c)]->Release();
        g_ds.channels[size_t(c)] = nullptr;
    }
    g_ds.count = 0;
    if (g_ds.primary != nullptr) {
        g_ds.primary->Release();
        g_ds.primary = nullptr;
    }
    if (g_ds.device != nullptr) {
        // The window may already be gone at exit, and the level can't be set without one.
        if (WinGetWindow() != nullptr) g_ds.device->SetCooperativeLevel(WinGetWindow(), DSSCL_NORMAL);
        Log(20, "AtExitDSoundUninit(): releasing direct sound\n");
        g_ds.device->Release();
        g_ds.device = nullptr;
    }
}

int DSoundIsInitialised() {
    return g_ds.device != nullptr ? 1 : 0;
}

int DSoundChannelCount() {
    return g_ds.count;
}
