// Sound banks of WAVE samples in the pak system, played streamed: 1 to 8 channels share 256 KB of
// rings cut into 8 KB blocks, which a polled function refills behind the play position. Without
// a sound device, or with sound disabled, every call returns at once.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// SoundBankDesc flags: kind, naming and source.
constexpr uint32_t SND_KIND_SAMPLES = 0x001;
constexpr uint32_t SND_KIND_MASK = 0x00F;
constexpr uint32_t SND_NAMES_LIST = 0x010;    // sample n's file is the n-th name
constexpr uint32_t SND_NAMES_PATTERN = 0x020; // the first name is a pattern given n
constexpr uint32_t SND_NAMES_MASK = 0x0F0;
constexpr uint32_t SND_SOURCE_SPOOLED = 0x100; // read from the file while playing
constexpr uint32_t SND_SOURCE_MEMORY = 0x200;  // loaded whole with SndLoad
constexpr uint32_t SND_SOURCE_MASK = 0xF00;

constexpr uint32_t SND_SAMPLE_LOOPS = 0x1; // SampleInfo flags bit 0

constexpr int SND_MAX_BANKS = 32;
constexpr int SND_MAX_CHANNELS = 8;
constexpr uint32_t SND_BLOCK_SIZE = 8192;
constexpr uint32_t SND_RING_BYTES = 262144; // shared by the active channels
constexpr int SND_SPOOLED_START_BLOCKS = 4;
constexpr int SND_FILENAME_SIZE = 82;

struct SoundBankDesc {
    const char* const* names;
    uint16_t namesCount;
    uint32_t sampleCount;
    uint32_t flags;
};

struct SampleInfo {
    uint32_t rate; // samples per second; 0 until the file's header has been read
    uint32_t dataOffset;
    uint32_t dataSize;
    uint32_t flags;  // the first value of the "vRLu" chunk, else 0
    uint8_t* memory; // owner of the loaded data; null when not loaded
};

// Reading a WAVE file's header: 8-bit mono PCM at 100 to 100,000 samples per second.
enum class WavStatus {
    Ok,
    NotRiff,
    WrongSize,
    NotWave,
    FormatTooShort,
    NotPcm,
    NotMono,
    Not8Bit,
    BadRate,
    BadLoopChunk,
    ChunkPastEnd,
    MissingChunks,
};
struct WavInfo {
    uint32_t rate = 0;
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
    uint32_t flags = 0;
};
constexpr uint32_t WAV_MIN_RATE = 100;
constexpr uint32_t WAV_MAX_RATE = 100000;
// read(offset, count, out) fetches bytes that lie inside the file; it is only asked for those.
using WavReadAt = std::function<void(uint32_t offset, uint32_t count, uint8_t* out)>;
WavStatus ReadWavHeader(uint32_t fileSize, const WavReadAt& read, WavInfo* info);
WavStatus ReadWavHeader(std::span<const uint8_t> file, WavInfo* info);
// The fatal message of a status, as GetSampInfo reports it.
const char* WavStatusMessage(WavStatus status);

// A bank's file name of sample n; false when the bank has no such name.
bool BankSampleName(const SoundBankDesc& desc, int32_t sample, char (&name)[SND_FILENAME_SIZE]);

void SndInit();
void SndUninit();
int SndIsOn();
int16_t SndAddSoundBank(const SoundBankDesc& desc);
void SndRemoveSoundBank(int16_t key);
void SndLoad(int16_t key, int32_t sample);
void SndUnload(int16_t key, int32_t sample);
void SndSetActiveChannels(int count);
void SndClearActiveChannels();
int SndPlay(int16_t key, int32_t sample, int channel, int volume, int pan);
void SndStop(int channel);
int SndIsChannelIdle(int channel);
void SndSetVolume(int channel, int volume);
// What a channel plays: its bank's key, the sample and the volume it was last given; false while it
// plays nothing (or sound is off).
bool SndChannelSound(int channel, int16_t* key, int32_t* sample, int* volume);
int SndUpdateChanels();
void SndPollUpdate();
void SndUpdateAll();
const char* GetSampFilename(int16_t bank, int32_t sample);
const SampleInfo* GetSampInfo(int16_t bank, int32_t sample);

int SndActiveChannels();
int SndBlocksPerChannel();
// Blocks per channel for a channel count: each ring is the shared bytes over the count, in whole
// blocks.
int SndBlocksFor(int count);

// The game's four banks, registered at start-up in this order; their keys are -1 while sound is
// off.
constexpr int GAME_SOUND_BANKS = 4;
extern const SoundBankDesc GameSoundBanks[GAME_SOUND_BANKS];
extern int16_t IngameSoundBank;
extern int16_t PreCrowdSoundBank;
extern int16_t CrowdSoundBank;
extern int16_t IntroSoundBank;
void InitGameSoundBanks();
void UninitGameSoundBanks();
