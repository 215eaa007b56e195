// "CMP0" blocks: a 16-byte header and the packed bytes of one of four methods (0 predictor,
// 1 Huffman, 2 move-to-front then Huffman, 3 LZ with an escape byte).
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/bytes.h"

constexpr uint32_t COMPRESS_HEADER_SIZE = 16;
constexpr int COMPRESS_METHODS = 4;

// The header as read or to be written, field by field: "CMP0", method, 0, packed, unpacked.
struct CompressHeader {
    char id[4];
    uint16_t method;
    uint16_t zero;
    uint32_t packedSize;   // bytes after the header
    uint32_t unpackedSize; // bytes they unpack to
};
void WriteCompressHeader(const CompressHeader& header, uint8_t* out); // 16 bytes
CompressHeader ReadCompressHeader(const uint8_t* in);                 // 16 bytes
CompressHeader MakeCompressHeader(int method, uint32_t packedSize, uint32_t unpackedSize);

// The most a method packs n bytes into.
uint32_t CompressWorstCase(int method, uint32_t size);

// Packs size bytes into dest. False, with nothing written past capacity, when they do not fit.
// Method 2 transforms the source while it works and restores it before it returns.
bool CompressDataMem2Mem(int method, uint8_t* source, uint32_t size, uint8_t* dest, uint32_t capacity,
                         uint32_t* packedSize);
// Unpacks a method's packed bytes (no header) into at most capacity bytes.
ReadStatus UncompressDataMem2Mem(int method, const uint8_t* source, uint32_t size, uint8_t* dest,
                                 uint32_t capacity, uint32_t* produced);
// The same, reading the packed bytes from the file's position in chunks, never past size bytes.
ReadStatus DecompressDataFile2Mem(int method, FILE* file, uint32_t size, uint8_t* dest, uint32_t capacity,
                                  uint32_t* produced);

// A whole "CMP0" block in memory or at the file's position: its unpacked size. Every fault is fatal.
uint32_t DecompressDataMem(const uint8_t* source, uint32_t size, uint8_t* dest, uint32_t capacity);
uint32_t DecompressDataFile(FILE* file, uint32_t size, uint8_t* dest, uint32_t capacity);

// Packs the source owner's size bytes into a new ManualFree block for destOwner holding a whole
// "CMP0" block; resultSize gets the block's size.
void CompressData(int method, void* sourceOwner, uint32_t size, void* destOwner, uint32_t* resultSize);
