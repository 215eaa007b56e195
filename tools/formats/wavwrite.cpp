/*
 * Builds RIFF WAVE files in a byte vector by appending chunks. The RIFF size near the start
 * depends on the total length, so it is filled in after the last chunk and again whenever
 * AddWavChunk appends another.
 */
#include "formats/wavwrite.h"

#include "formats/filewrite.h"
#include "platform/bytes.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    uint8_t b[2];
    PutU16LE(b, v);
    out.insert(out.end(), b, b + 2);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutU32LE(b, v);
    out.insert(out.end(), b, b + 4);
}

void PutChunk(std::vector<uint8_t>& out, const char id[4], const std::vector<uint8_t>& contents) {
    out.insert(out.end(), id, id + 4);
    Put32(out, uint32_t(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's own size,
    // though it does count in the RIFF size.
    if (contents.size() & 1) out.push_back(0);
}

void FixRiffSize(std::vector<uint8_t>& wav) {
    // Leaves out the id and the size field itself: three samples without flags make 12 + 24 + 12 =
    // 48 bytes, so 40 is stored. The vector must already hold those first 8 bytes.
    PutU32LE(wav.data() + 4, uint32_t(wav.size() - 8));
}

} // namespace

std::vector<uint8_t> MakeWav(uint32_t rate, const std::vector<uint8_t>& samples,
                             std::optional<uint32_t> flags) {
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<uint8_t> format;
    Put16(format, 1); // PCM
    Put16(format, 1); // mono
    Put32(format, rate);
    Put32(format, rate); // bytes per second
    Put16(format, 1);    // block alignment
    Put16(format, 8);    // bits per sample
    PutChunk(wav, "fmt ", format);
    if (flags) {
        std::vector<uint8_t> loop;
        Put32(loop, *flags);
        loop.resize(16, 0);
        PutChunk(wav, "vRLu", loop);
    }
    PutChunk(wav, "data", samples);
    FixRiffSize(wav);
    return wav;
}

void AddWavChunk(std::vector<uint8_t>& wav, const char id[4], const std::vector<uint8_t>& contents) {
    PutChunk(wav, id, contents);
    FixRiffSize(wav);
}

bool SaveWav(const std::vector<uint8_t>& wav, const std::string& path, std::string* error) {
    return WriteBytes(path, wav, error);
}
