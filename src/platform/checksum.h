// The checksum written with a saved file, so that a load can tell a whole file from a damaged one.
#pragma once

#include <cstdint>
#include <span>

// CRC-32 (the reflected 0xEDB88320 polynomial, as zip and PNG use it); crc is that of the bytes before,
// so that a file's parts can be taken one after another.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

// The word a file stores for its bytes: never 0, which marks a file written before files carried one,
// and never a single bit, so that no one flipped bit turns a checked file into an unchecked one.
uint32_t FileSeal(std::span<const uint8_t> bytes);
// The same of a CRC-32 already taken.
uint32_t SealOfCrc(uint32_t crc);
