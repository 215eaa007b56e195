/*
 * Plays 8-bit mono WAVE samples by copying them block by block into looping ring buffers, one ring
 * per channel. A bank gives the file names and source of its samples; GetSampInfo reads a sample's
 * header at first use, and SndPlay fills the first blocks and starts the ring. After that the
 * polled SndUpdateChanels refills behind the play position, and stops the channel once the end of
 * its data has been heard. State is shared through g_snd, whose on flag gates the driver. The
 * order is SndInit, SndAddSoundBank, SndLoad for memory banks, SndSetActiveChannels and SndPlay;
 * shutting down undoes these before SndUninit, because the undoing calls do nothing once the
 * driver is off.
 */
#include "platform/sounddrv.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/dxsound.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/startup.h"

namespace {

constexpr const char kModule[] = "sounddrv";
constexpr uint32_t kSampleEnded = 0xFFFFFFFFu; // the source offset once all of it is in the ring

// One slot of the bank table; its index is the key given to callers. The description is copied but
// the names it points to are not, so the name array must outlive the bank.
struct SoundBank {
    SoundBankDesc desc{};
    SampleInfo* infos = nullptr; // ManualNoMove: its records stay put, so do their owners
    bool inUse = false;
};

// What a channel is playing and how far its ring has been filled. nextBlock is the ring block to
// fill next, sourceOffset counts from the start of the sample's data rather than of the file, and
// lastPlay is the play position at the previous update. endPosition means something only once
// sourceOffset is kSampleEnded.
struct SoundChannel {
    SoundBank* bank = nullptr; // null: idle
    int32_t sample = 0;
    uint16_t nextBlock = 0;
    uint32_t sourceOffset = 0;
    uint32_t lastPlay = 0;
    uint32_t endPosition = 0;
    int volume = 0; // as last given, 0 .. 100
};

// The driver's whole state. active is 0 while no rings exist, blocks is the size of each ring in
// blocks, and pollIndex is -1 while no poll function is registered.
struct DriverState {
    bool on = false;
    std::array<SoundBank, SND_MAX_BANKS> banks = {};
    std::array<SoundChannel, SND_MAX_CHANNELS> channels = {};
    int active = 0;
    int blocks = 0;
    int16_t pollIndex = -1;
};

DriverState g_snd;
// Holds file data on its way into a ring. One block is enough, since SndFillBlock asks for no more
// than what is left of a block.
uint8_t g_transfer[SND_BLOCK_SIZE];
// Shared result buffer of GetSampFilename: the next call overwrites the name, so use or copy it
// before asking for another.
char g_filename[SND_FILENAME_SIZE];

// Turns a key into its bank and aborts on a key out of range or a free slot. function is the
// caller's name, for the message.
SoundBank& Bank(int16_t key, const char* function) {
    if (key < 0 || key >= SND_MAX_BANKS || !g_snd.banks[size_t(key)].inUse) {
        char message[80];
        std::snprintf(message, sizeof message, "%s(): invalid bank key", function);
        Abort(kModule, __LINE__, message);
    }
    return g_snd.banks[size_t(key)];
}

// The inverse of Bank: the key is the distance from the start of the table, so the pointer must
// point into g_snd.banks.
int16_t KeyOf(const SoundBank* bank) {
    return int16_t(bank - g_snd.banks.data());
}

// Checks against the active channels, not SND_MAX_CHANNELS, so while none are active any channel
// number is refused.
void CheckChannel(int channel, const char* function) {
    if (channel < 0 || channel >= g_snd.active) {
        char message[80];
        std::snprintf(message, sizeof message, "%s(): invalid channel %d", function, channel);
        Abort(kModule, __LINE__, message);
    }
}

// Bytes in one channel's ring. With 3 active channels, 262144 / 3 / 8192 gives 10 whole blocks, so
// 81920 bytes. It is 0 without active channels, so code that takes a remainder by it must run only
// while channels are active.
uint32_t RingBytes() {
    return uint32_t(g_snd.blocks) * SND_BLOCK_SIZE;
}

void SndCopyData(int channel, uint32_t offset, const uint8_t* from, uint32_t count) {
    Log(120, "SndCopyData(): copying %d bytes from 0x%08X to chan %d, offs %d\n", int(count),
        ArenaOffset(from), channel, int(offset));
    std::memcpy(DSoundLockChannel(channel, offset, count), from, count);
    DSoundUnlockChannel(channel);
}

void SndZeroData(int channel, uint32_t offset, uint32_t count) {
    Log(120, "SndZeroData(): clearing %d bytes of chan %d, offs %d\n", int(count), channel, int(offset));
    // In unsigned 8-bit PCM silence is the midpoint 0x80; zero bytes would be a full negative
    // swing.
    std::memset(DSoundLockChannel(channel, offset, count), 0x80, count);
    DSoundUnlockChannel(channel);
}

// Copies the next count bytes of the channel's sample to offset in its ring, from the pak file or
// from loaded memory. It leaves sourceOffset alone; SndFillBlock moves it on afterwards.
void CopyFromSample(int channel, uint32_t offset, uint32_t count) {
    const SoundChannel& c = g_snd.channels[size_t(channel)];
    const int16_t key = KeyOf(c.bank);
    const SampleInfo& info = c.bank->infos[c.sample];
    switch (c.bank->desc.flags & SND_SOURCE_MASK) {
        case SND_SOURCE_SPOOLED: {
            PakFileEntry* file = PakOpenFile(GetSampFilename(key, c.sample));
            // sourceOffset counts within the data chunk, so dataOffset is added to reach the place
            // in the file. A loaded sample holds only the data chunk and needs no such shift.
            PakReadFile(g_transfer, info.dataOffset + c.sourceOffset, count, file);
            PakCloseFile(file);
            SndCopyData(channel, offset, g_transfer, count);
            break;
        }
        case SND_SOURCE_MEMORY:
            if (info.memory == nullptr)
                ABORT(kModule, "_SndCopyFromSample2PlayBuf(): sound not loaded - use SndLoad()");
            SndCopyData(channel, offset, info.memory + c.sourceOffset, count);
            break;
        default: ABORT(kModule, "_SndCopyFromSample2PlayBuf(): Unknown data source for sample data");
    }
}

// Fills the channel's next block completely and moves nextBlock on. A looping sample starts over
// inside the block as often as needed, while one that ends leaves silence behind it. With 10000
// bytes of data and no loop, block 0 takes 8192 and block 1 takes 1808; endPosition becomes 10000
// and the other 6384 bytes of block 1 are silenced.
void SndFillBlock(int channel) {
    SoundChannel& c = g_snd.channels[size_t(channel)];
    const SampleInfo& info = c.bank->infos[c.sample];
    // at and remaining move together, so each copy stays within this block and no lock has to wrap
    // round the end of the ring.
    uint32_t at = uint32_t(c.nextBlock) * SND_BLOCK_SIZE;
    uint32_t remaining = SND_BLOCK_SIZE;
    while (remaining > 0) {
        // Blocks after the end are still filled with silence, because the ring loops and would
        // otherwise replay old data until the channel is stopped.
        if (c.sourceOffset == kSampleEnded) {
            SndZeroData(channel, at, remaining);
            break;
        }
        // A sample without data ends at once, looping or not: there is nothing to repeat.
        if (info.dataSize != 0) {
            const uint32_t n = std::min(remaining, info.dataSize - c.sourceOffset);
            CopyFromSample(channel, at, n);
            c.sourceOffset += n;
            at += n;
            remaining -= n;
        }
        if (c.sourceOffset >= info.dataSize) {
            if ((info.flags & SND_SAMPLE_LOOPS) && info.dataSize != 0) {
                c.sourceOffset = 0;
            } else {
                c.sourceOffset = kSampleEnded;
                // The remainder matters when the data ends exactly at the end of the ring: the end
                // position is then 0, the place the play position wraps to.
                c.endPosition = at % RingBytes();
            }
        }
    }
    c.nextBlock = uint16_t((c.nextBlock + 1) % g_snd.blocks);
}

void SndStopChannel(int channel) {
    Log(120, "SndStopChannel(): stopping channel %d\n", channel);
    DSoundStopChannel(channel);
}

void SndPlayChannel(int channel) {
    Log(120, "SndPlayChannel(): playing channel %d - %s\n", channel, "looping");
    // The ring itself loops whether or not the sample does. A sample that does not loop is ended
    // by SndUpdateChanels.
    DSoundPlayChannel(channel, 1);
}

// The ring's play position, -1 when sound is off or the ring stands stopped.
int64_t SndGetPlayPosition(int channel) {
    if (!g_snd.on) return -1;
    uint32_t play = 0, write = 0;
    DSoundGetChanOffset(channel, &play, &write);
    // Both offsets at zero is how a stopped ring is recognised; SndIsChannelIdle uses the same
    // test.
    if (play == 0 && write == 0) return -1;
    return play;
}

// Whether the ring has played past the end position since the last look. The end lies ahead of
// the last play position by up to a whole lap (it is written into a block not yet playing).
bool EndHasPlayed(const SoundChannel& c, uint32_t play) {
    const uint32_t ring = RingBytes();
    // Distances are taken forward round the ring, so a wrap does no harm. With a ring of 32768,
    // lastPlay 30000, endPosition 1000 and play 2000, toEnd is 3768 and played is 4768, so the end
    // has been heard. This holds only while updates come less than one lap apart, since a full lap
    // looks like no movement.
    uint32_t toEnd = (c.endPosition + ring - c.lastPlay) % ring;
    // An end at the last play position lies a whole lap ahead, not already behind. A sample
    // exactly as long as the ring has its end at 0 while lastPlay is still 0, and would otherwise
    // stop at the first update.
    if (toEnd == 0) toEnd = ring;
    const uint32_t played = (play + ring - c.lastPlay) % ring;
    return toEnd <= played;
}

void SndInitChannels(int count) {
    Log(10, "SndInitChannels(): initialising channels...\n");
    DSoundInitChans(count, RingBytes());
}

void SndUninitChannels() {
    Log(10, "SndUninitChannels(): uninitialising channels...\n");
    DSoundUninitChans();
}

// Visits sample n, or every sample of the bank for -1.
template <typename F> void EachSample(int16_t key, int32_t sample, F&& visit) {
    SoundBank& bank = g_snd.banks[size_t(key)];
    // Only -1 means the whole bank. Other numbers are passed on unchecked, so visit must do its
    // own range check.
    if (sample != -1) {
        visit(bank, sample);
        return;
    }
    for (uint32_t n = 0; n < bank.desc.sampleCount; ++n) visit(bank, int32_t(n));
}

} // namespace

// Walks the chunks of a RIFF file and takes the rate, the place of the data and the loop flags.
// Each read is preceded by a size check, so read is asked only for bytes inside the file. info is
// reset first and may be partly filled when the status is not Ok.
WavStatus ReadWavHeader(uint32_t fileSize, const WavReadAt& read, WavInfo* info) {
    *info = WavInfo{};
    uint8_t head[16];
    if (fileSize < 4) return WavStatus::NotRiff;
    read(0, 4, head);
    if (std::memcmp(head, "RIFF", 4) != 0) return WavStatus::NotRiff;
    if (fileSize < 8) return WavStatus::WrongSize;
    read(4, 4, head);
    // The RIFF size leaves out its own 8-byte header, so a 1000-byte file must state 992. The sum
    // is made in 64 bits so that a huge stated size cannot wrap round to a match.
    if (uint64_t(GetU32LE(head)) + 8 != fileSize) return WavStatus::WrongSize;
    if (fileSize < 12) return WavStatus::NotWave;
    read(8, 4, head);
    if (std::memcmp(head, "WAVE", 4) != 0) return WavStatus::NotWave;
    bool format = false, data = false;
    // Kept in 64 bits because a chunk's end plus its padding can exceed 32 bits in a file near 4
    // GB.
    uint64_t at = 12;
    while (at + 8 <= fileSize) {
        read(uint32_t(at), 8, head);
        const uint32_t size = GetU32LE(head + 4);
        const uint64_t body = at + 8;
        // The loop condition guarantees body <= fileSize, so the subtraction cannot wrap.
        if (size > fileSize - body) return WavStatus::ChunkPastEnd;
        // The first format chunk counts and later ones are skipped; the same goes for data chunks.
        // The two may come in either order.
        if (std::memcmp(head, "fmt ", 4) == 0 && !format) {
            if (size < 16) return WavStatus::FormatTooShort;
            read(uint32_t(body), 16, head);
            if (GetU16LE(head) != 1) return WavStatus::NotPcm;
            if (GetU16LE(head + 2) != 1) return WavStatus::NotMono;
            if (GetU16LE(head + 14) != 8) return WavStatus::Not8Bit;
            info->rate = GetU32LE(head + 4);
            if (info->rate < WAV_MIN_RATE || info->rate > WAV_MAX_RATE) return WavStatus::BadRate;
            format = true;
        } else if (std::memcmp(head, "data", 4) == 0 && !data) {
            info->dataOffset = uint32_t(body);
            info->dataSize = size;
            data = true;
        } else if (std::memcmp(head, "vRLu", 4) == 0) {
            if (size != 16) return WavStatus::BadLoopChunk;
            read(uint32_t(body), 4, head);
            info->flags = GetU32LE(head);
        }
        // RIFF chunks are padded to an even length, and the stated size leaves the pad byte out. A
        // 5-byte chunk at 12 has its body at 20, and the next chunk starts at 26.
        at = body + size + (size & 1);
    }
    if (!format || !data) return WavStatus::MissingChunks;
    return WavStatus::Ok;
}

WavStatus ReadWavHeader(std::span<const uint8_t> file, WavInfo* info) {
    // Offsets and the RIFF size are 32 bits wide, so a longer file is refused before its size is
    // narrowed.
    if (file.size() > 0xFFFFFFFFu) return WavStatus::WrongSize;
    return ReadWavHeader(
        uint32_t(file.size()),
        [&](uint32_t offset, uint32_t count, uint8_t* out) { std::memcpy(out, file.data() + offset, count); },
        info);
}

// The rate message spells out the limits, so it has to change along with WAV_MIN_RATE and
// WAV_MAX_RATE.
const char* WavStatusMessage(WavStatus status) {
    switch (status) {
        case WavStatus::Ok: return "GetSampInfo(): ok";
        case WavStatus::NotRiff: return "GetSampInfo(): not a RIFF .wav file";
        case WavStatus::WrongSize: return "GetSampInfo(): RIFF .wav file wrong size";
        case WavStatus::NotWave: return "GetSampInfo(): RIFF file is not a .wav";
        case WavStatus::FormatTooShort:
            return "GetSampInfo(): .wav file format header wrong size - not a PCM wav file";
        case WavStatus::NotPcm: return "GetSampInfo(): not a PCM encoded .wav file - wrong format";
        case WavStatus::NotMono: return "GetSampInfo(): only mono samples supported";
        case WavStatus::Not8Bit: return "GetSampInfo(): only 8 bit samples supported";
        case WavStatus::BadRate: return "GetSampInfo(): sample rate out of range (100 to 100000)";
        case WavStatus::BadLoopChunk: return "GetSampInfo(): bad 'vRLu' block in .wav file";
        case WavStatus::ChunkPastEnd: return "GetSampInfo(): a chunk runs past the end of the .wav file";
        case WavStatus::MissingChunks:
            return "GetSampInfo(): failed to find both 'fmt' and 'data' chunks in .wav file";
    }
    // Reached only by a value outside the enum, since each status returns its own text above.
    return "GetSampInfo(): unknown .wav problem";
}

// Builds the name without touching driver state, so it works with sound off. For a pattern bank
// names[0] is itself the format string and must take exactly one int.
bool BankSampleName(const SoundBankDesc& desc, int32_t sample, char (&name)[SND_FILENAME_SIZE]) {
    if (sample < 0 || uint32_t(sample) >= desc.sampleCount || desc.names == nullptr || desc.namesCount == 0)
        return false;
    switch (desc.flags & SND_NAMES_MASK) {
        case SND_NAMES_LIST:
            // A bank may count more samples than its list names: those have no file.
            if (uint32_t(sample) >= desc.namesCount) return false;
            std::snprintf(name, sizeof name, "%s", desc.names[sample]);
            return true;
        case SND_NAMES_PATTERN: std::snprintf(name, sizeof name, desc.names[0], int(sample)); return true;
        default: return false;
    }
}

int SndIsOn() {
    return g_snd.on ? 1 : 0;
}

void SndInit() {
    if (g_snd.on) ABORT(kModule, "SndInit(): already initialised");
    Log(1, "SndInit(): initialising windows driver ...\n");
    // Sound stays off unless DSoundInit returns 1, and the other calls then see on as false
    // instead of failing.
    g_snd.on = DSoundInit() == 1;
}

void SndUninit() {
    if (!g_snd.on) return;
    Log(1, "SndUninit(): uninitialising...\n");
    DSoundUninit();
    g_snd.on = false;
}

// Takes the lowest free slot and returns its key, or -1 while sound is off. A removed bank's key
// can therefore be handed out again. No file is opened here; headers are read when a sample is
// first asked for.
int16_t SndAddSoundBank(const SoundBankDesc& desc) {
    if (!g_snd.on) return -1;
    if ((desc.flags & SND_KIND_MASK) != SND_KIND_SAMPLES)
        ABORT(kModule, "SndAddSoundBank(): only sample sound banks supported in this version");
    const uint32_t naming = desc.flags & SND_NAMES_MASK;
    if ((naming != SND_NAMES_LIST && naming != SND_NAMES_PATTERN) || desc.names == nullptr ||
        desc.namesCount == 0)
        ABORT(kModule, "SndAddSoundBank(): sample banks need a file list");
    const uint32_t source = desc.flags & SND_SOURCE_MASK;
    if (source != SND_SOURCE_SPOOLED && source != SND_SOURCE_MEMORY)
        ABORT(kModule, "SndAddSoundBank(): sample banks must be spooled or ram based");
    for (int key = 0; key < SND_MAX_BANKS; ++key) {
        SoundBank& bank = g_snd.banks[size_t(key)];
        if (bank.inUse) continue;
        bank.desc = desc;
        // At least one record is allocated, so a bank without samples still has an infos block for
        // SndRemoveSoundBank to free.
        const uint32_t count = std::max<uint32_t>(desc.sampleCount, 1);
        // The product is checked in 64 bits because the allocation size is narrowed to 32 bits
        // below.
        if (uint64_t(count) * sizeof(SampleInfo) > 0xFFFFFFF0u)
            ABORT(kModule, "SndAddSoundBank(): too many samples");
        AllocMem(&bank.infos, uint32_t(count * sizeof(SampleInfo)), MemType::ManualNoMove);
        // The records must start zeroed: rate 0 tells GetSampInfo to read the header, and null
        // memory tells SndLoad that nothing is loaded.
        for (uint32_t n = 0; n < count; ++n) new (&bank.infos[n]) SampleInfo{};
        bank.inUse = true;
        return int16_t(key);
    }
    ABORT(kModule, "SndAddSoundBank(): too many sound banks");
}

// Frees the bank's records and its slot. Samples of a memory bank must be unloaded first, for
// instance with SndUnload(key, -1); one still loaded is a fatal error, as freeing the records
// would lose the pointer to its data.
void SndRemoveSoundBank(int16_t key) {
    if (!g_snd.on) return;
    if (key < 0 || key >= SND_MAX_BANKS) ABORT(kModule, "SndRemoveSoundBank(): invalid bank key");
    SoundBank& bank = g_snd.banks[size_t(key)];
    if (!bank.inUse) ABORT(kModule, "SndRemoveSoundBank(): bank is already removed");
    if ((bank.desc.flags & SND_SOURCE_MASK) == SND_SOURCE_MEMORY)
        for (uint32_t n = 0; n < bank.desc.sampleCount; ++n)
            if (bank.infos[n].memory != nullptr)
                FatalError("SndRemoveSoundBank(): sample %d:%d was not unloaded\n", int(key), int(n));
    // A channel still playing from the bank would read freed records.
    for (int c = 0; c < g_snd.active; ++c)
        if (g_snd.channels[size_t(c)].bank == &bank) SndStop(c);
    FreeMem(&bank.infos);
    bank = SoundBank{};
}

// Loads one sample, or the whole bank for -1, into memory. A sample already loaded is left as it
// is, so repeated calls cost nothing but do not count up: a single SndUnload frees it.
void SndLoad(int16_t key, int32_t sample) {
    if (!g_snd.on) return;
    Bank(key, "SndLoad");
    EachSample(key, sample, [key](SoundBank& bank, int32_t n) {
        Log(80, "SndLoad(): loading sound %d:%d\n", int(key), int(n));
        // GetSampInfo checks the range and supplies the data's place and size. It hands out a
        // const record, but the driver owns it and has to store the memory pointer.
        SampleInfo* info = const_cast<SampleInfo*>(GetSampInfo(key, n));
        if (info->memory != nullptr) return;
        if ((bank.desc.flags & SND_SOURCE_MASK) != SND_SOURCE_MEMORY)
            ABORT(kModule, "SndLoad(): bank is wrong type for loading samples");
        if (info->dataSize == 0) return; // nothing to hold; it plays as silence at once
        AllocMem(&info->memory, info->dataSize, MemType::ManualFree);
        PakFileEntry* file = PakOpenFile(GetSampFilename(key, n));
        PakReadFile(info->memory, info->dataOffset, info->dataSize, file);
        PakCloseFile(file);
    });
}

void SndUnload(int16_t key, int32_t sample) {
    if (!g_snd.on) return;
    Bank(key, "SndUnload");
    EachSample(key, sample, [key](SoundBank& bank, int32_t n) {
        Log(80, "SndUnload(): unloading sound %d:%d\n", int(key), int(n));
        // Checked here rather than through GetSampInfo, which would open the file of a sample not
        // yet used just to find nothing to free.
        if (n < 0 || uint32_t(n) >= bank.desc.sampleCount)
            FatalError("Error: GetSampInfo(): sample no %d out of range\n", int(n));
        SampleInfo& info = bank.infos[n];
        if (info.memory == nullptr) return;
        if ((bank.desc.flags & SND_SOURCE_MASK) != SND_SOURCE_MEMORY)
            ABORT(kModule, "SndUnload(): bank is wrong type for unloading samples");
        // A channel playing the sample would copy from freed memory at its next refill.
        for (int c = 0; c < g_snd.active; ++c)
            if (g_snd.channels[size_t(c)].bank == &bank && g_snd.channels[size_t(c)].sample == n) SndStop(c);
        FreeMem(&info.memory);
        info.memory = nullptr;
    });
}

// Whole blocks only: 1 channel gets 32, 3 get 10 and 8 get 4. A count below 1 gives 0 and so
// avoids dividing by zero.
int SndBlocksFor(int count) {
    if (count < 1) return 0;
    return int(SND_RING_BYTES / uint32_t(count) / SND_BLOCK_SIZE);
}

void SndSetActiveChannels(int count) {
    if (!g_snd.on) return;
    if (count < 1 || count > SND_MAX_CHANNELS)
        ABORT(kModule, "SndSetActiveChannels(): invalid no. of channels");
    if (g_snd.active != 0) ABORT(kModule, "SndSetActiveChannels(): already active");
    const int blocks = SndBlocksFor(count);
    // With a single block the play position would stay in the very block that is next to fill, so
    // SndUpdateChanels would not refill it.
    if (blocks < 2) ABORT(kModule, "SndSetActiveChannels(): need at least 2 blocks");
    // Must be set before SndInitChannels, which takes the ring size from it. active likewise comes
    // before SndStop(-1), which visits only active channels.
    g_snd.blocks = blocks;
    SndInitChannels(count);
    g_snd.active = count;
    g_snd.channels = {};
    SndStop(-1);
    g_snd.pollIndex = AddPollFunction(SndPollUpdate, 10, 1);
}

void SndClearActiveChannels() {
    if (!g_snd.on) return;
    if (g_snd.active == 0) ABORT(kModule, "SndClearActiveChannels(): not active");
    // Polling ends first, then the channels stop while active still counts them, and only then are
    // the counts cleared and the rings given up.
    RemovePollFunction(g_snd.pollIndex);
    g_snd.pollIndex = -1;
    SndStop(-1);
    g_snd.active = 0;
    g_snd.blocks = 0;
    SndUninitChannels();
}

// Starts a sample and returns its channel, or -1 when sound is off or channel is -1 and none is
// idle. A channel given by number is taken over even if it is playing.
int SndPlay(int16_t key, int32_t sample, int channel, int volume, int pan) {
    if (!g_snd.on) return -1;
    SoundBank& bank = Bank(key, "SndPlay");
    if (channel == -1) {
        for (int c = 0; c < g_snd.active && channel == -1; ++c)
            if (SndIsChannelIdle(c)) channel = c;
        if (channel == -1) return -1;
    }
    CheckChannel(channel, "SndPlay");
    Log(80, "SndPlay(): playing sound %d:%d on channel %d, vol: %d, pan: %d\n", int(key), int(sample),
        channel, volume, pan);
    // The old sound must stop before the ring is overwritten and the channel's record replaced.
    SndStop(channel);
    const SampleInfo* info = GetSampInfo(key, sample);
    SoundChannel& c = g_snd.channels[size_t(channel)];
    // Filling starts at block 0 of the ring and byte 0 of the data, and lastPlay 0 matches a ring
    // that starts from its beginning.
    c = SoundChannel{&bank, sample, 0, 0, 0, 0, volume};
    int ahead = 0;
    switch (bank.desc.flags & SND_SOURCE_MASK) {
        // A spooled sample reads only a few blocks up front, to keep the start short. With one
        // channel that is 4 of 32 blocks, and the updates add the rest one at a time. A memory
        // sample fills the whole ring, which brings nextBlock back to 0, the block about to play.
        case SND_SOURCE_SPOOLED: ahead = std::min(SND_SPOOLED_START_BLOCKS, g_snd.blocks); break;
        case SND_SOURCE_MEMORY: ahead = g_snd.blocks; break;
        default: ABORT(kModule, "SndPlay(): sample banks must be spooled or ram based");
    }
    for (int b = 0; b < ahead; ++b) SndFillBlock(channel);
    // Set on each start, because samples of different rates take turns on the same ring.
    DSoundSetChannelFrequency(channel, info->rate);
    // A negative volume would turn into a huge number when made unsigned, so it is raised to 0.
    // The channel's record keeps the value as given.
    DSoundSetChannelVolume(channel, uint32_t(std::max(volume, 0)));
    DSoundSetChannelPan(channel, pan);
    SndPlayChannel(channel);
    return channel;
}

// Stops one channel, or each active one for -1. Clearing bank marks the channel as idle for the
// updates and for SndChannelSound; stopping an idle channel is allowed.
void SndStop(int channel) {
    if (!g_snd.on) return;
    if (channel == -1) {
        for (int c = 0; c < g_snd.active; ++c) SndStop(c);
        return;
    }
    CheckChannel(channel, "SndStop");
    Log(80, "SndStop(): stopping channel %d\n", channel);
    SndStopChannel(channel);
    g_snd.channels[size_t(channel)].bank = nullptr;
}

// Asks the ring itself rather than the channel's record, so a ring that has stopped counts as idle
// even before an update clears its bank.
int SndIsChannelIdle(int channel) {
    if (!g_snd.on) return 1;
    CheckChannel(channel, "SndIsChannelIdle");
    uint32_t play = 0, write = 0;
    DSoundGetChanOffset(channel, &play, &write);
    return play == 0 && write == 0 ? 1 : 0;
}

void SndSetVolume(int channel, int volume) {
    if (!g_snd.on) return;
    CheckChannel(channel, "SndSetVolume");
    g_snd.channels[size_t(channel)].volume = volume;
    DSoundSetChannelVolume(channel, uint32_t(std::max(volume, 0)));
}

// Goes by the channel's record, not the ring. Unlike most calls here it answers false for a
// channel out of range instead of aborting, and it leaves the outputs untouched when it returns
// false.
bool SndChannelSound(int channel, int16_t* key, int32_t* sample, int* volume) {
    if (!g_snd.on || channel < 0 || channel >= g_snd.active) return false;
    const SoundChannel& c = g_snd.channels[size_t(channel)];
    if (c.bank == nullptr) return false;
    *key = int16_t(c.bank - g_snd.banks.data());
    *sample = c.sample;
    *volume = c.volume;
    return true;
}

// One pass over the active channels: stops those that have ended and refills at most one block of
// each other. Returns how many blocks were filled, which SndUpdateAll uses to tell when all have
// caught up.
int SndUpdateChanels() {
    int refilled = 0;
    for (int channel = 0; channel < g_snd.active; ++channel) {
        SoundChannel& c = g_snd.channels[size_t(channel)];
        if (c.bank == nullptr) continue;
        const int64_t p = SndGetPlayPosition(channel);
        if (p == -1) {
            SndStop(channel);
            continue;
        }
        const uint32_t play = uint32_t(p);
        // A sample without data has nothing to play: its end is where it started.
        if (c.sourceOffset == kSampleEnded &&
            (c.bank->infos[c.sample].dataSize == 0 || EndHasPlayed(c, play))) {
            SndStop(channel);
            continue;
        }
        // The block being played is not overwritten. Once nextBlock reaches it the ring is full,
        // and filling resumes when play moves on: with nextBlock 0 and play at 8200, play is in
        // block 1, so block 0 is refilled.
        if (play / SND_BLOCK_SIZE != c.nextBlock) {
            SndFillBlock(channel);
            ++refilled;
        }
        // Updated only after EndHasPlayed has used the old value, which it needs to measure the
        // movement since the last pass.
        c.lastPlay = play;
    }
    Log(120, "SndUpdateChanels(): upadted %d channels\n", refilled);
    return refilled;
}

void SndPollUpdate() {
    if (g_snd.on) SndUpdateChanels();
}

// Repeats the pass until no channel has a block left to fill, so the rings are as full as they can
// be, for instance before a long stretch without polling.
void SndUpdateAll() {
    while (SndUpdateChanels() != 0) {
    }
}

const char* GetSampFilename(int16_t key, int32_t sample) {
    const SoundBank& bank = Bank(key, "GetSampFilename");
    if (sample < 0 || uint32_t(sample) >= bank.desc.sampleCount ||
        ((bank.desc.flags & SND_NAMES_MASK) == SND_NAMES_LIST && uint32_t(sample) >= bank.desc.namesCount))
        FatalError("Error: GetSampFilename(): sample no %d out of range\n", int(sample));
    if (!BankSampleName(bank.desc, sample, g_filename))
        ABORT(kModule, "GetSampFilename(): bad filename type");
    return g_filename;
}

// Returns the sample's record, reading its header from the file on the first call only. The
// pointer stays good until the bank is removed. A sample out of range or a file that cannot be
// used is fatal.
const SampleInfo* GetSampInfo(int16_t key, int32_t sample) {
    SoundBank& bank = Bank(key, "GetSampInfo");
    if (sample < 0 || uint32_t(sample) >= bank.desc.sampleCount)
        FatalError("Error: GetSampInfo(): sample no %d out of range\n", int(sample));
    SampleInfo& info = bank.infos[sample];
    // A rate of 0 can stand for "not read yet" because ReadWavHeader accepts none below
    // WAV_MIN_RATE.
    if (info.rate != 0) return &info;
    PakFileEntry* file = PakOpenFile(GetSampFilename(key, sample));
    WavInfo wav;
    const WavStatus status = ReadWavHeader(
        PakFileSize(file),
        [file](uint32_t offset, uint32_t count, uint8_t* out) { PakReadFile(out, offset, count, file); },
        &wav);
    // Made while the file is still open, since it needs the entry, and kept in scope for the Abort
    // below.
    const FatalFileScope scope(PakEntryOrigin(file));
    PakCloseFile(file);
    if (status != WavStatus::Ok) Abort(kModule, __LINE__, WavStatusMessage(status));
    // The fields are set one by one so that memory, which belongs to SndLoad and SndUnload, is
    // left alone.
    info.rate = wav.rate;
    info.dataOffset = wav.dataOffset;
    info.dataSize = wav.dataSize;
    info.flags = wav.flags;
    return &info;
}

int SndActiveChannels() {
    return g_snd.active;
}

int SndBlocksPerChannel() {
    return g_snd.blocks;
}

// ---- The game's banks ----

namespace {

// A pattern for the sample number: sample 7 is sound\ingame\000007.wav.
const char* const kIngameNames[] = {"sound\\ingame\\%06d.wav"};

const char* const kPreCrowdNames[] = {
    "sound\\precrowd\\packedc1.wav", "sound\\precrowd\\packedc2.wav", "sound\\precrowd\\packedc3.wav",
    "sound\\precrowd\\packedc4.wav", "sound\\precrowd\\packedc5.wav", "sound\\precrowd\\packedc6.wav",
    "sound\\precrowd\\respecc1.wav", "sound\\precrowd\\respecc2.wav", "sound\\precrowd\\respecc3.wav",
    "sound\\precrowd\\respecc4.wav", "sound\\precrowd\\respecc5.wav", "sound\\precrowd\\sparsec1.wav",
    "sound\\precrowd\\sparsec2.wav", "sound\\precrowd\\sparsec3.wav", "sound\\precrowd\\sparsec4.wav",
};

#define CROWD(name) "sound\\Crowd\\" name ".wav"
// A sample's number is its place in this list, so inserting or reordering names changes what
// existing numbers play.
const char* const kCrowdNames[] = {
    CROWD("airhorn1"), CROWD("airhorn2"), CROWD("applaus1"), CROWD("applaus2"), CROWD("applaus3"),
    CROWD("applaus4"), CROWD("applaus5"), CROWD("applaus6"), CROWD("applaus7"), CROWD("applaus8"),
    CROWD("band1lp"),  CROWD("band2"),    CROWD("bcrowd1"),  CROWD("bcrowd2"),  CROWD("boos2lp"),
    CROWD("boos7"),    CROWD("c_save1"),  CROWD("c_save2"),  CROWD("c_save3"),  CROWD("catcall1"),
    CROWD("chant1"),   CROWD("chant3"),   CROWD("chant4"),   CROWD("chant5"),   CROWD("chant6h"),
    CROWD("chant7b"),  CROWD("cheat1"),   CROWD("cheerlp3"), CROWD("cheers1"),  CROWD("cheers2"),
    CROWD("cheers3"),  CROWD("cheers4"),  CROWD("cheers5"),  CROWD("cheers6"),  CROWD("chering1"),
    CROWD("claps1"),   CROWD("claps2"),   CROWD("claps3lp"), CROWD("claps4lp"), CROWD("cz_fra"),
    CROWD("cz_fra3"),  CROWD("cz_fra4"),  CROWD("cz_fra5"),  CROWD("drumcrd1"), CROWD("drums4"),
    CROWD("england1"), CROWD("england2"), CROWD("good_c1"),  CROWD("good_c2"),  CROWD("good_c3"),
    CROWD("hey1"),     CROWD("horns1"),   CROWD("horns2"),   CROWD("horns3"),   CROWD("metal2"),
    CROWD("miss1"),    CROWD("miss3"),    CROWD("miss4"),    CROWD("miss5"),    CROWD("miss6"),
    CROWD("ocheers1"), CROWD("opp_pen1"), CROWD("pass1"),    CROWD("pass2"),    CROWD("pcheers1"),
    CROWD("pcheers2"), CROWD("pcheers3"), CROWD("pen1"),     CROWD("pen3"),     CROWD("pen4"),
    CROWD("penmiss1"), CROWD("penwin1a"), CROWD("polclap1"), CROWD("realtnoy"), CROWD("sameric1"),
    CROWD("sameric2"), CROWD("seamen1"),  CROWD("stomps1"),  CROWD("stomps2"),  CROWD("stomps4"),
    CROWD("swinglo"),  CROWD("tannoy1"),  CROWD("tannoy2"),  CROWD("texair01"), CROWD("texair02"),
};
#undef CROWD
static_assert(std::size(kCrowdNames) == 85);

const char* const kIntroNames[] = {"sound\\intro\\intro.wav"};

} // namespace

// The crowd bank counts 86 samples but names 85: sample 85 has no file and is refused.
const SoundBankDesc GameSoundBanks[GAME_SOUND_BANKS] = {
    {kIngameNames, 1, 32, SND_KIND_SAMPLES | SND_NAMES_PATTERN | SND_SOURCE_MEMORY},
    {kPreCrowdNames, uint16_t(std::size(kPreCrowdNames)), 15,
     SND_KIND_SAMPLES | SND_NAMES_LIST | SND_SOURCE_MEMORY},
    {kCrowdNames, uint16_t(std::size(kCrowdNames)), 86,
     SND_KIND_SAMPLES | SND_NAMES_LIST | SND_SOURCE_SPOOLED},
    {kIntroNames, 1, 1, SND_KIND_SAMPLES | SND_NAMES_LIST | SND_SOURCE_MEMORY},
};

int16_t IngameSoundBank = -1;
int16_t PreCrowdSoundBank = -1;
int16_t CrowdSoundBank = -1;
int16_t IntroSoundBank = -1;

namespace {
// In the same order as GameSoundBanks: InitGameSoundBanks pairs the two by index, so a bank added
// to one needs its place in the other.
int16_t* const kGameBankKeys[GAME_SOUND_BANKS] = {&IngameSoundBank, &PreCrowdSoundBank, &CrowdSoundBank,
                                                  &IntroSoundBank};
} // namespace

// With sound disabled SndInit is skipped, and SndAddSoundBank then returns -1 for each key, so
// callers need no separate check.
void InitGameSoundBanks() {
    if (DisableSound == 0) SndInit();
    for (int b = 0; b < GAME_SOUND_BANKS; ++b) *kGameBankKeys[b] = SndAddSoundBank(GameSoundBanks[b]);
}

// Samples loaded from the memory banks must be unloaded before this. The banks go before
// SndUninit, because SndRemoveSoundBank does nothing once sound is off and their records would not
// be freed.
void UninitGameSoundBanks() {
    for (int b = 0; b < GAME_SOUND_BANKS; ++b) {
        SndRemoveSoundBank(*kGameBankKeys[b]);
        *kGameBankKeys[b] = -1;
    }
    SndUninit();
}
