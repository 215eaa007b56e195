// The memory arena: one area taken once at start-up, cut into blocks that are reached through
// the address of an owner variable (the Ptr2Ptr). The arena rewrites the owner whenever it moves
// a block, and sets it to NULL when it discards an AutoFree block.
#pragma once

#include <cstdint>

enum class MemType : uint32_t {
    Free = 0x6F2E4CFB,
    ManualFree = 0x13246579,
    AutoFree = 0x9ABCDEF0,
    ManualNoMove = 0xBEAC093F,
    MemEnd = 0x70615243,
};

// A block header: the owner variable's address (64 bits), the block size with the type in its
// four low bits (sizes are multiples of 16), and the access time. Sixteen bytes, as on the
// original 32-bit layout, so every block size stays the same.
constexpr uint32_t MEMORY_HEADER_SIZE = 16;
struct MemoryHeaderT {
    uint8_t bytes[MEMORY_HEADER_SIZE];
};
static_assert(sizeof(MemoryHeaderT) == 16);

MemType MemHeaderType(const MemoryHeaderT* header);
void* MemHeaderOwner(const MemoryHeaderT* header);
uint32_t MemHeaderSize(const MemoryHeaderT* header);
uint32_t MemHeaderAccTime(const MemoryHeaderT* header);
void* MemHeaderData(MemoryHeaderT* header);

void InitMemory(int32_t kb);
void UninitMemory();
bool IsMemoryInitialised();

// owner is the address of a pointer variable (T**); it receives the block's data address.
void AllocMem(void* owner, uint32_t size, MemType type);
void FreeMem(void* owner);
void ResizeMemory(void* owner, uint32_t size);
void CompactMemory();
void SetMemType(void* owner, MemType type);
void SetMemAccTime(void* owner, uint32_t time);

// 0 all, 1 Free, 2 Free + AutoFree, 3 in use, 4 in use and kept, 5 largest Free, 6 ManualNoMove.
uint32_t GetMemorySize(int kind);

// The high-water mark: the most the blocks in use held at once (counted as GetMemorySize(3) counts
// them) since the arena was made or the mark was reset; a reset starts it from what is in use now.
uint32_t MemoryPeakUse();
void ResetMemoryPeak();

MemoryHeaderT* GetMemForPtr2Ptr(void* owner);
void CheckMemHeader(MemoryHeaderT* header);
MemoryHeaderT* GetNextMem(MemoryHeaderT* header);
void SplitMem(MemoryHeaderT* header, uint32_t size);
void MergeFreeBlocks();
void SlideMemory();
MemoryHeaderT* GetBlock(uint32_t size);
MemoryHeaderT* GetBlockAtEnd(uint32_t size);

// The first block of the arena; the chain ends at the MemEnd header.
MemoryHeaderT* FirstMem();
uint32_t MemoryArenaSize();

// Where a pointer lies in the arena, for logs that must not depend on addresses: its offset from
// the arena's start, 0 for NULL, 0xFFFFFFFF for an address outside the arena.
uint32_t ArenaOffset(const void* address);

// Line 0 is the heading, lines 1-4 the types Free, ManualFree, AutoFree, ManualNoMove.
constexpr int MEMORY_STATS_LINES = 5;
const char* MemoryStatsText(int line);
void PrintMemoryStats();
