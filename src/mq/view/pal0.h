// Palette files of the "PAL0" kind: a 28-byte header (magic, a word not read, the section count, the
// size of a section record, the palette count, the size of a palette, a word not read), the section
// records (first colour, colour count), then the palettes, each holding its sections' colours one
// after another. One file is open at a time; PAL_Set reads one section of one palette into a
// 256-colour array. A section past colour 255, a record shorter than 8 bytes, a palette smaller than
// its sections or records past the file's end are refused as an invalid header.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bytes.h"

constexpr uint32_t kPal0HeaderSize = 28;
constexpr uint32_t kPal0SectionRecord = 8; // the bytes of a record that are read

struct Pal0Header {
    uint32_t sectionCount = 0;
    uint32_t recordSize = 0;
    uint32_t paletteCount = 0;
    uint32_t paletteSize = 0;
};
struct Pal0Section {
    uint32_t first = 0;
    uint32_t count = 0;
    uint64_t offset = 0; // inside a palette
};

// The header of a file of fileSize bytes (its first 28 bytes given).
ReadStatus ReadPal0Header(std::span<const uint8_t> header, uint64_t fileSize, Pal0Header* out);
// The section records that follow the header, checked against it; offsets computed.
ReadStatus ReadPal0Sections(std::span<const uint8_t> records, const Pal0Header& header,
                            std::vector<Pal0Section>* sections);
// Where palette p's section s lies in the file.
uint64_t Pal0SectionPosition(const Pal0Header& header, const Pal0Section& section, uint32_t palette);

void PAL_Open(const char* fileName);
void PAL_Set(uint8_t* palette, uint32_t paletteIndex, uint32_t section);
void PAL_Close();
void PAL_AtExit();
// n entries black, entry n - 1 white; n outside 1 .. 256 changes nothing.
void PAL_Reset(uint8_t* palette, int32_t n);
bool PAL_IsOpen();
