// The pak-file file system: every data file is opened by name through here. Sets are added in
// order (an index with its data file, or a list file of loose files); the first set that names a
// file wins. Also the thin DOS wrappers over the standard library's file calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "platform/bytes.h"
#include "platform/memory.h"

constexpr uint16_t PAK_FLAG_COMPRESSED = 0x0001;
constexpr uint16_t PAK_FLAG_LOOSE = 0x0002;
constexpr uint16_t PAK_INDEX_LOOSE = 0xFFFF;
constexpr int MAX_PAK_DATA_FILES = 32;
constexpr int MAX_PAK_NAME = 79;

// One file of the table: size (4), name offset (4), pak index (2), flags (2), offset (4), packed
// size (4), opens (2). A handle of an open file points at its entry.
struct PakFileEntry {
    uint8_t bytes[22];
};
static_assert(sizeof(PakFileEntry) == 22);

uint32_t PakEntrySize(const PakFileEntry* entry);
const char* PakEntryName(const PakFileEntry* entry);
uint16_t PakEntryPakIndex(const PakFileEntry* entry);
uint16_t PakEntryFlags(const PakFileEntry* entry);
uint32_t PakEntryOffset(const PakFileEntry* entry);
uint32_t PakEntryPackedSize(const PakFileEntry* entry);
uint16_t PakEntryOpens(const PakFileEntry* entry);
// Where an entry comes from, for messages: "'NAME' of pak set 'SET'", or "'NAME'" for a listed file.
std::string PakEntryOrigin(const PakFileEntry* entry);

// An index file: "PAK0", entry table offset, entry count, stride, string table offset; entries of
// flags (2), unused (2), offset, stored size, name offset, size.
constexpr uint32_t PAK_INDEX_HEADER_SIZE = 20;
constexpr uint32_t PAK_INDEX_ENTRY_SIZE = 20;
struct PakIndexEntry {
    uint16_t flags;
    uint32_t offset;
    uint32_t storedSize;
    const char* name; // inside the index bytes
    uint32_t size;
};
// Checks the whole index against itself and a data file of dataSize bytes, then hands every entry
// to visit in table order. Nothing is visited unless all of it is sound.
ReadStatus ReadPakIndex(std::span<const uint8_t> index, uint64_t dataSize,
                        const std::function<void(const PakIndexEntry&)>& visit);

void PakFileInit();
void PakAddFile(const char* base);
void PakFileAddDone();
void PakFileUninit();
int PakFileStatus(); // 0 no tables, 1 adding sets, 2 ready

PakFileEntry* PakOpenFile(const char* name);
void PakReadFile(void* buffer, uint32_t offset, uint32_t count, PakFileEntry* handle);
void PakCloseFile(PakFileEntry* handle);
uint32_t PakFileSize(PakFileEntry* handle);
uint32_t LoadPakFile(const char* name, void* owner, MemType type);
PakFileEntry* SearchFile(const char* name);

// Every entry of the table, in its order (sorted once the sets are done).
int32_t PakFileCount();
PakFileEntry* PakFileAt(int32_t index);

// "dir\name.ext", "dir\name" or "name.ext" in a static buffer of 80 characters.
char* MakeFilename(const char* dir, const char* name, const char* ext);

FILE* DOSOpenFile(const char* path);
void DOSReadFile(FILE* file, void* buffer, uint32_t count);
void DOSCloseFile(FILE* file);
int DOSFileExists(const char* path);
uint32_t LoadDiskFile(const char* path, void* owner, MemType type);
