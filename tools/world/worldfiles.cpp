/*
 * Reads and writes the binary fields one byte at a time, low byte first, so that the files come
 * out alike on any host, and builds the player records on top of that. Bounds are not tested: the
 * caller's span must reach past the last byte of the field or record.
 */
#include "world/worldfiles.h"

#include <cstdio>

int KindGroup(int kind) {
    // A player-manager counts by his position: 29 becomes 12, a forward. The difference is at most
    // 12, so the call nests once.
    if (kind >= kKindPlayerManager && kind <= kLastKind) return KindGroup(kind - kKindPlayerManager);
    if (kind == 0) return 0;
    if ((kind >= 1 && kind <= 4) || kind == kKindDefender) return 1;
    if ((kind >= 5 && kind <= 9) || kind == kKindMidfielder) return 2;
    if ((kind >= 10 && kind <= 12) || kind == kKindForward) return 3;
    return -1;
}

uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(ReadU16(bytes, at)) | (uint32_t(ReadU16(bytes, at + 2)) << 16);
}

void WriteU16(std::span<uint8_t> bytes, size_t at, uint16_t value) {
    bytes[at] = uint8_t(value & 0xFF);
    bytes[at + 1] = uint8_t(value >> 8);
}

void WriteU32(std::span<uint8_t> bytes, size_t at, uint32_t value) {
    WriteU16(bytes, at, uint16_t(value & 0xFFFF));
    WriteU16(bytes, at + 2, uint16_t(value >> 16));
}

PlayerFileRecord ReadPlayerRecord(std::span<const uint8_t> file, size_t index) {
    PlayerFileRecord record{};
    for (int w = 0; w < PW_WORDS; ++w) record[w] = int16_t(ReadU16(file, index * kPlayerRecordSize + 2 * w));
    return record;
}

void WritePlayerRecord(std::span<uint8_t> file, size_t index, const PlayerFileRecord& record) {
    // The casts between signed and unsigned keep the bits: a file id of -1 is stored as 0xFFFF and
    // read back as -1.
    for (int w = 0; w < PW_WORDS; ++w) WriteU16(file, index * kPlayerRecordSize + 2 * w, uint16_t(record[w]));
}

namespace {
std::string Numbered(const char* format, int nation) {
    char name[64];
    std::snprintf(name, sizeof name, format, nation);
    return name;
}
} // namespace

std::string PlayerFileName(int nation) {
    return Numbered("TBX\\Loaddata\\player%d.Dat", nation);
}

std::string TeamFileName(int nation) {
    return Numbered("TBX\\Loaddata\\team%d.Dat", nation);
}

std::string NamesFileName(int nation) {
    return Numbered("menus\\names%d.ci", nation);
}
