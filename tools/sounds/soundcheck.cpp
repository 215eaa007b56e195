/*
 * Takes each sample the banks name through lookup, storage flag, whole-file read and header parse,
 * collecting a line of text per problem. A missing, compressed or unreadable sample is dropped at
 * that point, because the later tests need its header. Rate, length and loop flag are then tested
 * independently, so one sample can add three lines. The pak sets must be open before the call.
 */
#include "sounds/soundcheck.h"

#include <cstdio>

#include "platform/pakfile.h"
#include "platform/sounddrv.h"
#include "sounds/soundgen.h"

namespace {

// The name fills the first placeholder; a and b may go unused, as printf ignores surplus
// arguments. Text beyond 199 characters is cut.
std::string Line(const char* format, const std::string& name, unsigned a = 0, unsigned b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, name.c_str(), a, b);
    return text;
}

} // namespace

std::vector<std::string> CheckGameSounds() {
    std::vector<std::string> problems;
    uint64_t inMemory = 0;
    for (int bank = 0; bank < GAME_SOUND_BANKS; ++bank) {
        const SoundBankDesc& desc = GameSoundBanks[bank];
        for (uint32_t n = 0; n < desc.sampleCount; ++n) {
            char name[SND_FILENAME_SIZE];
            if (!BankSampleName(desc, int32_t(n), name)) continue; // a number the bank names no file for
            // The table holds its names in upper case, as PakOpenFile asks for them.
            std::string upper = name;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            PakFileEntry* entry = SearchFile(upper.c_str());
            if (entry == nullptr) {
                problems.push_back(Line("%s: missing", name));
                continue;
            }
            if (PakEntryFlags(entry) & PAK_FLAG_COMPRESSED) {
                problems.push_back(Line("%s: compressed, but it is read in parts", name));
                continue;
            }
            std::vector<uint8_t> file(PakEntrySize(entry));
            // An empty entry skips the read and reaches the header parser as zero bytes.
            if (!file.empty()) {
                PakFileEntry* handle = PakOpenFile(name);
                PakReadFile(file.data(), 0, uint32_t(file.size()), handle);
                PakCloseFile(handle);
            }
            WavInfo info;
            const WavStatus status = ReadWavHeader(file, &info);
            if (status != WavStatus::Ok) {
                problems.push_back(std::string(name) + ": " + WavStatusMessage(status));
                continue;
            }
            if (info.rate != SOUND_RATE)
                problems.push_back(Line("%s: %u samples a second, not %u", name, info.rate, SOUND_RATE));
            if (info.dataSize == 0) problems.push_back(Line("%s: no sound in it", name));
            const bool loops = (info.flags & SND_SAMPLE_LOOPS) != 0;
            // A loop flag on a one-shot is reported just like a missing flag on a loop.
            if (loops != GameSoundLoops(bank, int(n)))
                problems.push_back(Line("%s: loop flag %u where the bank wants %u", name, loops ? 1 : 0,
                                        GameSoundLoops(bank, int(n)) ? 1 : 0));
            // Counts sound data without headers; samples dropped above add nothing, so the total
            // is complete only when none was.
            if ((desc.flags & SND_SOURCE_MASK) == SND_SOURCE_MEMORY) inMemory += info.dataSize;
        }
    }
    if (inMemory > SOUND_MEMORY_BUDGET)
        problems.push_back(Line("%sthe banks held in memory take %u bytes, more than %u", "",
                                unsigned(inMemory), SOUND_MEMORY_BUDGET));
    return problems;
}
