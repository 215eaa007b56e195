/*
 * Keeps one palette file open and reads runs of colours from it on demand. PAL_Open checks the
 * header and section records with the two Read functions and then stores them beside the file
 * handle in g_pal. PAL_Set uses those tables to work out a file position and reads straight into
 * the caller's array, so it needs an open file. PAL_Close and the exit handler release the same
 * state, and misuse such as opening twice ends in a fatal error.
 */
#include "mq/view/pal0.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/debug.h"
#include "platform/pakfile.h"

namespace {

struct Pal0File {
    FILE* file = nullptr;
    bool haveHeader = false;
    Pal0Header header;
    std::vector<Pal0Section> sections;
    // Stays true after a close, so opening further files does not register the handler again.
    bool atExitRegistered = false;
};
Pal0File g_pal;

void FreeTables(int level) {
    if (!g_pal.sections.empty()) Log(level, "PAL_Close(): freeing section records\n");
    g_pal.sections.clear();
    g_pal.sections.shrink_to_fit();
    if (g_pal.haveHeader) Log(level, "PAL_Close(): freeing header\n");
    g_pal.haveHeader = false;
}

void CloseFile() {
    if (g_pal.file != nullptr) DOSCloseFile(g_pal.file);
    g_pal.file = nullptr;
}

} // namespace

// The fields are stored before anything is checked, so the output counts only when Ok is returned.
// A short header is reported as Truncated before its magic is looked at.
ReadStatus ReadPal0Header(std::span<const uint8_t> header, uint64_t fileSize, Pal0Header* out) {
    ByteReader r(header);
    char magic[4];
    r.Bytes(magic, sizeof magic);
    r.Skip(4);
    out->sectionCount = r.U32();
    out->recordSize = r.U32();
    out->paletteCount = r.U32();
    out->paletteSize = r.U32();
    r.Skip(4);
    if (r.Overflow() || fileSize < kPal0HeaderSize) return ReadStatus::Truncated;
    if (std::memcmp(magic, "PAL0", 4) != 0) return ReadStatus::BadMagic;
    if (out->recordSize < kPal0SectionRecord) return ReadStatus::BadCount;
    // Widened to 64 bits: two large 32-bit factors would otherwise wrap and pass as a small size.
    if (kPal0HeaderSize + uint64_t(out->sectionCount) * out->recordSize > fileSize)
        return ReadStatus::Truncated;
    return ReadStatus::Ok;
}

ReadStatus ReadPal0Sections(std::span<const uint8_t> records, const Pal0Header& header,
                            std::vector<Pal0Section>* sections) {
    sections->clear();
    if (uint64_t(header.sectionCount) * header.recordSize > records.size()) return ReadStatus::Truncated;
    uint64_t offset = 0;
    for (uint32_t s = 0; s < header.sectionCount; ++s) {
        // Steps by the file's record size but views just the 8 bytes that are read. This relies on
        // the header check having refused shorter records, as a last record below 8 bytes would
        // run past the span.
        ByteReader r(records.subspan(size_t(uint64_t(s) * header.recordSize), kPal0SectionRecord));
        Pal0Section section;
        section.first = r.U32();
        section.count = r.U32();
        section.offset = offset;
        // The sum may reach 256: first 250 with count 6 ends at colour 255 and passes, count 7 is
        // refused.
        if (uint64_t(section.first) + section.count > 256) return ReadStatus::BadIndex;
        // Three bytes a colour, so after a section of 10 colours the next one starts at byte 30 of
        // the palette.
        offset += uint64_t(section.count) * 3;
        sections->push_back(section);
    }
    if (offset > header.paletteSize) return ReadStatus::BadCount;
    return ReadStatus::Ok;
}

// With two 8-byte records, palettes of 768 bytes, palette 1 and a section offset of 30, the
// position is 28 + 16 + 768 + 30 = 842.
uint64_t Pal0SectionPosition(const Pal0Header& header, const Pal0Section& section, uint32_t palette) {
    return kPal0HeaderSize + uint64_t(header.sectionCount) * header.recordSize +
           uint64_t(palette) * header.paletteSize + section.offset;
}

void PAL_Open(const char* fileName) {
    Log(100, "PAL_Open(): Opening palette file '%s'\n", fileName);
    if (g_pal.file != nullptr) FatalError("ERROR: PAL_Open(): A palette file is currently open\n");
    if (!g_pal.atExitRegistered) {
        if (std::atexit(PAL_AtExit) != 0) FatalError("ERROR: PAL_Open(): AtExit failed\n");
        g_pal.atExitRegistered = true;
    }
    FILE* file = DOSOpenFile(fileName);
    uint64_t size = 0;
    // If the seek fails the size stays 0, which the header check refuses as truncated.
    if (fseeko(file, 0, SEEK_END) == 0) size = uint64_t(ftello(file));
    fseeko(file, 0, SEEK_SET);
    uint8_t head[kPal0HeaderSize] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    Pal0Header header;
    std::vector<Pal0Section> sections;
    bool ok = ReadPal0Header({head, got}, size, &header) == ReadStatus::Ok;
    if (ok) {
        std::vector<uint8_t> records(size_t(uint64_t(header.sectionCount) * header.recordSize));
        // The records are read from where the header read stopped, at byte 28, so no seek may come
        // between the two.
        ok = std::fread(records.data(), 1, records.size(), file) == records.size() &&
             ReadPal0Sections(records, header, &sections) == ReadStatus::Ok;
    }
    if (!ok) {
        DOSCloseFile(file);
        FatalError("ERROR: PAL_Open(): Invalid palette header '%s'\n", fileName);
    }
    // The shared state is set only after every check has passed.
    g_pal.file = file;
    g_pal.header = header;
    g_pal.haveHeader = true;
    g_pal.sections = std::move(sections);
}

// Overwrites the section's own entries, from colour s.first on, and leaves the rest of the array
// alone. The array must have room for 256 colours, as a section may reach the last one.
void PAL_Set(uint8_t* palette, uint32_t paletteIndex, uint32_t section) {
    Log(100, "PAL_Set(): palette %u section %u\n", paletteIndex, section);
    if (g_pal.file == nullptr) FatalError("ERROR: PAL_Set(): Palette file is closed\n");
    if (!g_pal.haveHeader) FatalError("ERROR: PAL_Set(): Palette header is missing\n");
    if (g_pal.sections.size() != g_pal.header.sectionCount)
        FatalError("ERROR: PAL_Set(): Palette section records are missing\n");
    const Pal0Header& h = g_pal.header;
    if (paletteIndex >= h.paletteCount)
        FatalError("ERROR: PAL_Set(): Palette index is out of range is %d must be less than %d\n",
                   static_cast<int>(paletteIndex), static_cast<int>(h.paletteCount));
    if (section >= h.sectionCount)
        FatalError("ERROR: PAL_Set(): Palette Section index is out of range is %d must be less than %d\n",
                   static_cast<int>(section), static_cast<int>(h.sectionCount));
    const Pal0Section& s = g_pal.sections[section];
    const uint64_t position = Pal0SectionPosition(h, s, paletteIndex);
    if (position > uint64_t(INT64_MAX) || fseeko(g_pal.file, off_t(position), SEEK_SET) != 0)
        FatalError("ERROR: DOSSeekFile(): Cannot seek %d bytes: %s\n", static_cast<int>(position),
                   std::strerror(errno));
    if (s.count > 0) DOSReadFile(g_pal.file, palette + size_t(s.first) * 3, s.count * 3);
}

void PAL_Close() {
    Log(100, "PAL_Close(): closing palette file\n");
    if (g_pal.file == nullptr) FatalError("ERROR: PAL_Close(): Palette file is already closed\n");
    FreeTables(150);
    CloseFile();
}

// Unlike PAL_Close this accepts that no file is open, since it also runs at exit after a normal
// close.
void PAL_AtExit() {
    FreeTables(150);
    CloseFile();
}

void PAL_Reset(uint8_t* palette, int32_t n) {
    Log(100, "PAL_Reset(): %d entries\n", n);
    if (n < 1 || n > 256) return;
    std::memset(palette, 0, size_t(n) * 3);
    // For n = 16 the clear covers bytes 0 to 47 and this sets bytes 45 to 47, so it has to come
    // second.
    std::memset(palette + size_t(n - 1) * 3, 255, 3);
}

bool PAL_IsOpen() {
    return g_pal.file != nullptr;
}
