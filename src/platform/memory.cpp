/*
 * Runs a heap inside one malloc'd arena, tiled without gaps by blocks that begin with a header and
 * closed by an end marker. Each allocated block records the address of its owner, the caller's
 * pointer variable, and the heap rewrites that variable when it moves or discards the block.
 * Callers must therefore reread their pointer after a call that may allocate, and keep the
 * variable itself at a fixed address. AllocMem gets room from GetBlock or GetBlockAtEnd, which
 * merge, discard AutoFree blocks and slide others down until a block fits. CheckMemHeader tests
 * the links between header and owner during the walks.
 */
#include "platform/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/debug.h"
#include "platform/timerint.h"

namespace {

constexpr const char kModule[] = "memory";
constexpr uint8_t kFillByte = 0xF0;
// Block sizes are multiples of 16, which leaves these four bits free: size 0x50 with type code 2
// is stored as 0x52.
constexpr uint32_t kTypeMask = 0xF;

// Type codes kept in the low bits of the size word; 0 (the fill byte's low half) is no type.
struct TypeCode {
    MemType type;
    uint32_t code;
    const char* name;
};
// MemoryStatsText prints entry n - 1 on line n, so the order here is the order of the printed
// table.
constexpr TypeCode kTypes[] = {
    {MemType::Free, 1, "Free"},         {MemType::ManualFree, 2, "ManualFree"},
    {MemType::AutoFree, 3, "AutoFree"}, {MemType::ManualNoMove, 4, "ManualNoMove"},
    {MemType::MemEnd, 5, "MemEnd"},
};

struct Arena {
    // NULL means not initialised; the other functions test for that.
    uint8_t* base = nullptr;
    uint32_t size = 0;
    // The owner of a block being grown: its block is kept out of the discard order meanwhile.
    void* growing = nullptr;
    // Data bytes of the blocks in use (as GetMemorySize(3) counts them), and the most they reached.
    uint32_t inUse = 0;
    uint32_t peak = 0;
    // Shared by all calls of MemoryStatsText, each of which overwrites it.
    char statsLine[96] = {};
};

Arena g_arena;

void TakeUse(uint32_t bytes) {
    g_arena.inUse += bytes;
    if (g_arena.inUse > g_arena.peak) g_arena.peak = g_arena.inUse;
}
void GiveUse(uint32_t bytes) {
    g_arena.inUse -= bytes;
}

uint8_t* Bytes(MemoryHeaderT* h) {
    return reinterpret_cast<uint8_t*>(h);
}
MemoryHeaderT* HeaderAt(uint8_t* p) {
    return reinterpret_cast<MemoryHeaderT*>(p);
}

// Copied as bytes because the header is a plain byte array; this asks nothing of its alignment.
uint32_t Word(const MemoryHeaderT* h, int offset) {
    uint32_t v;
    std::memcpy(&v, h->bytes + offset, 4);
    return v;
}
void SetWord(MemoryHeaderT* h, int offset, uint32_t v) {
    std::memcpy(h->bytes + offset, &v, 4);
}

uint32_t CodeOf(MemType type) {
    for (const TypeCode& t : kTypes)
        if (t.type == type) return t.code;
    return 0;
}

// The pointer takes the first bytes of the header, up to 8 of them, which is why the size word
// starts at offset 8.
void SetOwner(MemoryHeaderT* h, void* owner) {
    std::memcpy(h->bytes, &owner, sizeof owner);
}
void SetSizeAndType(MemoryHeaderT* h, uint32_t size, MemType type) {
    SetWord(h, 8, (size & ~kTypeMask) | CodeOf(type));
}
// Keeps the type bits, as SetType keeps the size; neither touches the owner or the access time.
void SetSize(MemoryHeaderT* h, uint32_t size) {
    SetWord(h, 8, (size & ~kTypeMask) | (Word(h, 8) & kTypeMask));
}
void SetType(MemoryHeaderT* h, MemType type) {
    SetSizeAndType(h, MemHeaderSize(h), type);
}
void SetAccTime(MemoryHeaderT* h, uint32_t time) {
    SetWord(h, 12, time);
}
void WriteHeader(MemoryHeaderT* h, MemType type, void* owner, uint32_t size, uint32_t time) {
    SetOwner(h, owner);
    SetSizeAndType(h, size, type);
    SetAccTime(h, time);
}

// Owner variables are pointer variables of any pointer type; they are read and written as bytes.
void* ReadOwner(void* owner) {
    void* value;
    std::memcpy(&value, owner, sizeof value);
    return value;
}
void WriteOwner(void* owner, void* value) {
    std::memcpy(owner, &value, sizeof value);
}

bool IsKnownCode(uint32_t code) {
    return code >= 1 && code <= 5;
}

bool IsAllocatedType(MemType type) {
    return type == MemType::ManualFree || type == MemType::AutoFree || type == MemType::ManualNoMove;
}

void CheckMemoryInitialised() {
    if (g_arena.base == nullptr) FatalError("Error: Memory not initialised\n");
}

// Rounds the data up to 16 bytes and adds the header. With a 16-byte header, 20 bytes become 32 +
// 16 = 48, and 0 bytes give a block that is only a header. The sum is 64-bit because a size near 4
// GB would wrap in 32.
uint64_t BlockSizeFor(uint32_t size) {
    return ((uint64_t(size) + 15) & ~uint64_t(15)) + MEMORY_HEADER_SIZE;
}

// Looks at one block at a time, so neighbouring free blocks must have been merged first to count
// as one.
MemoryHeaderT* FirstFit(uint32_t n) {
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        if (MemHeaderType(h) == MemType::Free && MemHeaderSize(h) >= n) return h;
    }
    return nullptr;
}

// Walks to the end marker and keeps the last match, the highest in the arena.
MemoryHeaderT* LastFit(uint32_t n) {
    MemoryHeaderT* found = nullptr;
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        if (MemHeaderType(h) == MemType::Free && MemHeaderSize(h) >= n) found = h;
    }
    return found;
}

// The rest stays behind as a free block above. The block returned is still marked Free, so the
// caller must write its header before the heap is walked again.
MemoryHeaderT* TakeLowerPart(MemoryHeaderT* h, uint32_t n) {
    if (MemHeaderSize(h) > n) SplitMem(h, n);
    return h;
}

// The AutoFree block with the smallest access time (the lowest of equal ones), or NULL.
MemoryHeaderT* OldestAutoFree() {
    MemoryHeaderT* oldest = nullptr;
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        // Discarding the block being grown would lose the data ResizeMemory is about to copy.
        if (MemHeaderType(h) != MemType::AutoFree || MemHeaderOwner(h) == g_arena.growing) continue;
        if (oldest == nullptr || MemHeaderAccTime(h) < MemHeaderAccTime(oldest)) oldest = h;
    }
    return oldest;
}

void Discard(MemoryHeaderT* h) {
    GiveUse(MemHeaderSize(h) - MEMORY_HEADER_SIZE);
    // The owner variable is cleared while the header still names it. After that the header must
    // lose its owner too, since CheckMemHeader rejects a free block that has one.
    WriteOwner(MemHeaderOwner(h), nullptr);
    SetOwner(h, nullptr);
    SetType(h, MemType::Free);
    SetAccTime(h, 0);
}

// Discards the oldest AutoFree block; its whole size, or 0 when there was none.
uint32_t DiscardOldest() {
    MemoryHeaderT* h = OldestAutoFree();
    if (h == nullptr) return 0;
    Discard(h);
    return MemHeaderSize(h);
}

// Compares the free total, not the largest free block, so reaching n does not promise a fit; the
// callers merge, slide and search again. It stops early when no AutoFree block is left and leaves
// the failure to them.
void DiscardUntilFree(uint32_t n) {
    uint64_t total = GetMemorySize(1);
    while (total < n) {
        uint32_t freed = DiscardOldest();
        if (freed == 0) break;
        total += freed;
    }
}

[[noreturn]] void NoBlock(uint64_t n) {
    FatalError("Error: GetBlock(): Cannot get block of %lld bytes\n", static_cast<long long>(n));
}

[[noreturn]] void NoBlockAtEnd(uint64_t n) {
    FatalError("Error: GetBlockAtEnd(): failed to find a free block of %lld bytes\n",
               static_cast<long long>(n));
}

// A block size beyond the arena can never be found; said before it is cut to 32 bits.
void CheckFits(uint64_t n, MemType type) {
    if (n <= g_arena.size) return;
    if (type == MemType::ManualNoMove) NoBlockAtEnd(n);
    NoBlock(n);
}

} // namespace

// An unknown code gives MemType(0). CheckMemHeader therefore tests the raw code and not this
// result.
MemType MemHeaderType(const MemoryHeaderT* h) {
    uint32_t code = Word(h, 8) & kTypeMask;
    for (const TypeCode& t : kTypes)
        if (t.code == code) return t.type;
    return MemType(0);
}

void* MemHeaderOwner(const MemoryHeaderT* h) {
    void* owner;
    std::memcpy(&owner, h->bytes, sizeof owner);
    return owner;
}

uint32_t MemHeaderSize(const MemoryHeaderT* h) {
    return Word(h, 8) & ~kTypeMask;
}

uint32_t MemHeaderAccTime(const MemoryHeaderT* h) {
    return Word(h, 12);
}

void* MemHeaderData(MemoryHeaderT* h) {
    return Bytes(h) + MEMORY_HEADER_SIZE;
}

// For messages only. NULL gives 0, as the arena's first byte does, and an address outside the
// arena gives 0xFFFFFFFF, the usual case for an owner variable.
uint32_t ArenaOffset(const void* address) {
    if (address == nullptr) return 0;
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    uintptr_t base = reinterpret_cast<uintptr_t>(g_arena.base);
    if (g_arena.base == nullptr || a < base || a - base >= g_arena.size) return 0xFFFFFFFFu;
    return uint32_t(a - base);
}

bool IsMemoryInitialised() {
    return g_arena.base != nullptr;
}

MemoryHeaderT* FirstMem() {
    CheckMemoryInitialised();
    return HeaderAt(g_arena.base);
}

uint32_t MemoryArenaSize() {
    return g_arena.size;
}

void InitMemory(int32_t kb) {
    if (g_arena.base != nullptr) FatalError("Error: InitMemory(): Cannot initialise memory again\n");
    int64_t bytes = (int64_t(kb) * 1024) & ~int64_t(15);
    Log(10, "InitMemory(): allocating %lld bytes\n", static_cast<long long>(bytes));
    // Room for one free header and the end marker at the least.
    uint8_t* base = nullptr;
    // A negative kb fails the lower bound and ends in the fatal error below. The upper bound keeps
    // the size within the 32-bit size word.
    if (bytes >= 2 * MEMORY_HEADER_SIZE && bytes <= int64_t(0xFFFFFFF0u))
        base = static_cast<uint8_t*>(std::malloc(size_t(bytes)));
    if (base == nullptr)
        FatalError("Error: InitMemory(): malloc() failed: InitMemory() - size %lld\n",
                   static_cast<long long>(bytes));
    std::memset(base, kFillByte, size_t(bytes));
    g_arena.base = base;
    g_arena.size = uint32_t(bytes);
    g_arena.growing = nullptr;
    g_arena.inUse = g_arena.peak = 0;
    // One free block spans everything up to the end marker. With 16-byte headers, 1 KB gives a
    // free block of 1008 bytes and a marker of size 0 at offset 1008.
    WriteHeader(HeaderAt(base), MemType::Free, nullptr, g_arena.size - MEMORY_HEADER_SIZE, 0);
    WriteHeader(HeaderAt(base + g_arena.size - MEMORY_HEADER_SIZE), MemType::MemEnd, nullptr, 0, 0);
    Log(1, "InitMemory(): %d bytes allocated\n", int(g_arena.size));
}

// Manual blocks must have been freed by now; AutoFree ones are dropped here. After merging and
// sliding, an empty heap is one free block reaching the end marker, and anything else is fatal.
void UninitMemory() {
    if (g_arena.base == nullptr) FatalError("Error: UninitMemory(): Cannot uninitialise before initialise\n");
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        // Discarding keeps the block's size, so the walk can still step on from it.
        if (MemHeaderType(h) == MemType::AutoFree) Discard(h);
    }
    MergeFreeBlocks();
    SlideMemory();
    MemoryHeaderT* first = FirstMem();
    if (MemHeaderType(first) == MemType::Free && MemHeaderSize(first) == g_arena.size - MEMORY_HEADER_SIZE) {
        Log(1, "UninitMemory(): All allocated memory released\n");
        std::free(g_arena.base);
        // Also resets the counters, and a NULL base lets InitMemory be called again.
        g_arena = Arena{};
        return;
    }
    if (DebugLevel >= 20) {
        for (MemoryHeaderT* h = first;; h = GetNextMem(h)) {
            std::printf("UninitMemory(): Mem: 0x%06X ->Ptr2Ptr: 0x%06X  ->Size: %d  ->Type: %08X\n",
                        ArenaOffset(h), ArenaOffset(MemHeaderOwner(h)), int(MemHeaderSize(h)),
                        unsigned(MemHeaderType(h)));
            if (MemHeaderType(h) == MemType::MemEnd) break;
        }
    }
    if (DebugLevel >= 10) PrintMemoryStats();
    FatalError("Error: UninitMemory(): Not all memory unallocated\n");
}

// Stops the program unless the header lies in the arena, has a known type and agrees with its
// owner. Free blocks and the end marker must have no owner; an allocated block needs one whose
// value is this block's data address. The owner variable is read through, so it must still exist
// for as long as its block does.
void CheckMemHeader(MemoryHeaderT* h) {
    CheckMemoryInitialised();
    if (h == nullptr) FatalError("Error: CheckMemHeader(): NULL pointer passed\n");
    uintptr_t a = reinterpret_cast<uintptr_t>(h);
    uintptr_t base = reinterpret_cast<uintptr_t>(g_arena.base);
    // Offsets from the arena's start stand for addresses, so that messages repeat run to run.
    if (a < base)
        FatalError("Error: CheckMemHeader(): address 0x%08X is before memory base 0x%08X\n",
                   unsigned(a - base), 0u);
    // The last place a header fits is one header size before the arena's end. Subtracting the base
    // first keeps the comparison from overflowing.
    if (a - base > g_arena.size - MEMORY_HEADER_SIZE)
        FatalError("Error: CheckMemHeader(): address 0x%08X is after memory end 0x%08X\n", unsigned(a - base),
                   g_arena.size);
    uint32_t code = Word(h, 8) & kTypeMask;
    if (IsKnownCode(code)) {
        MemType type = MemHeaderType(h);
        void* owner = MemHeaderOwner(h);
        if (!IsAllocatedType(type)) {
            if (owner != nullptr) FatalError("Error: CheckMemHeader(): Found Ptr2Ptr for free memory!\n");
            return;
        }
        if (owner == nullptr) FatalError("Error: CheckMemHeader(): No Ptr2Ptr for allocated memory!\n");
        void* value = ReadOwner(owner);
        if (value != MemHeaderData(h))
            FatalError("Error: CheckMemHeader(): Memory block has bad Ptr2Ptr\n(pointer at address 0x%08X "
                       "should point to 0x%08X, but points to 0x%08X)\n",
                       ArenaOffset(owner), ArenaOffset(MemHeaderData(h)), ArenaOffset(value));
        return;
    }
    FatalError("Error: CheckMemHeader(): bad Mem type in header at 0x%08X\n", ArenaOffset(h));
}

// Takes the address of the pointer variable, not the pointer. Only the variable recorded in the
// header is accepted; a copy of the pointer held elsewhere ends in the fatal error below.
MemoryHeaderT* GetMemForPtr2Ptr(void* owner) {
    CheckMemoryInitialised();
    // Passing NULL on is how the fatal NULL message is raised; the same goes for an owner variable
    // that holds NULL, such as one already freed.
    if (owner == nullptr) CheckMemHeader(nullptr);
    uint8_t* data = static_cast<uint8_t*>(ReadOwner(owner));
    if (data == nullptr) CheckMemHeader(nullptr);
    uintptr_t a = reinterpret_cast<uintptr_t>(data) - MEMORY_HEADER_SIZE;
    MemoryHeaderT* h = reinterpret_cast<MemoryHeaderT*>(a);
    uintptr_t base = reinterpret_cast<uintptr_t>(g_arena.base);
    // Out of the arena: CheckMemHeader names it before anything is read there.
    if (a < base || a - base > g_arena.size - MEMORY_HEADER_SIZE) CheckMemHeader(h);
    if (MemHeaderOwner(h) != owner)
        FatalError("Error: GetMemForPtr2Ptr(): Pointer is not for this memory (Ptr2Ptr=0x%08X, "
                   "Mem->Ptr2Ptr=0x%08X)\n",
                   ArenaOffset(owner), ArenaOffset(MemHeaderOwner(h)));
    CheckMemHeader(h);
    return h;
}

MemoryHeaderT* GetNextMem(MemoryHeaderT* h) {
    CheckMemoryInitialised();
    uint32_t size = MemHeaderSize(h);
    // The end marker has size 0, so loops must test for MemEnd before stepping on.
    if (size == 0) ABORT(kModule, "GetNextMem(): memory list badly linked");
    // A size that runs past the end marker is as badly linked as a size of 0.
    if (uint64_t(ArenaOffset(h)) + size > g_arena.size - MEMORY_HEADER_SIZE)
        ABORT(kModule, "GetNextMem(): memory list badly linked");
    return HeaderAt(Bytes(h) + size);
}

// Leaves n bytes in h and makes the rest a new free block: 96 split at 32 gives 32 at h and 64
// just above. Both sizes include their headers, so the rest may hold a header and no data.
void SplitMem(MemoryHeaderT* h, uint32_t n) {
    CheckMemoryInitialised();
    CheckMemHeader(h);
    if (MemHeaderType(h) != MemType::Free) FatalError("Error: SplitMem(): Cannot split non-free block\n");
    if (n % MEMORY_HEADER_SIZE != 0)
        FatalError("Error: SplitMem(): Split size must be a multiple of MemoryHeaderT\n");
    uint32_t size = MemHeaderSize(h);
    if (n >= size) FatalError("Error: SplitMem(): Split size must be smaller than block size!\n");
    SetSize(h, n);
    WriteHeader(HeaderAt(Bytes(h) + n), MemType::Free, nullptr, size - n, 0);
}

void MergeFreeBlocks() {
    CheckMemoryInitialised();
    MemoryHeaderT* h = FirstMem();
    while (MemHeaderType(h) != MemType::MemEnd) {
        CheckMemHeader(h);
        MemoryHeaderT* next = GetNextMem(h);
        if (MemHeaderType(h) == MemType::Free && MemHeaderType(next) == MemType::Free) {
            CheckMemHeader(next);
            SetSize(h, MemHeaderSize(h) + MemHeaderSize(next));
            // Stays on the same block so that a run collapses into one: sizes 32, 48, 16 become
            // 80, 16 and then 96.
            continue;
        }
        h = next;
    }
}

// Moves movable blocks down into the free room below them, so the free room travels up to the end
// marker or to the next ManualNoMove block. Data addresses change here, and owner variables are
// updated to match.
void SlideMemory() {
    CheckMemoryInitialised();
    MemoryHeaderT* h = FirstMem();
    while (MemHeaderType(h) != MemType::MemEnd) {
        CheckMemHeader(h);
        MemoryHeaderT* next = GetNextMem(h);
        if (MemHeaderType(h) != MemType::Free) {
            h = next;
            continue;
        }
        CheckMemHeader(next);
        MemType type = MemHeaderType(next);
        // The free room has reached the end marker, so nothing above is left to move.
        if (type == MemType::MemEnd) break;
        if (type == MemType::Free) {
            // Two free blocks in a row (a block discarded beside free room): one block.
            SetSize(h, MemHeaderSize(h) + MemHeaderSize(next));
            continue;
        }
        if (type == MemType::ManualNoMove) {
            // A pinned block stays put, and so does the free room below it; sliding starts afresh
            // above it.
            h = GetNextMem(next);
            continue;
        }
        uint32_t freeSize = MemHeaderSize(h);
        // Both sizes are read before the move, which can overwrite the header they come from.
        uint32_t blockSize = MemHeaderSize(next);
        // The ranges overlap when the block is larger than the gap. The header travels with the
        // data: free 32 at offset 0 and a block of 64 at 32 become the block at 0 and free 32 at
        // 64.
        std::memmove(h, next, blockSize);
        WriteOwner(MemHeaderOwner(h), MemHeaderData(h));
        MemoryHeaderT* room = HeaderAt(Bytes(h) + blockSize);
        WriteHeader(room, MemType::Free, nullptr, freeSize, 0);
        // Only the room just made can have a free neighbour that is not merged yet.
        for (MemoryHeaderT* after = GetNextMem(room); MemHeaderType(after) == MemType::Free;
             after = GetNextMem(room))
            SetSize(room, MemHeaderSize(room) + MemHeaderSize(after));
    }
}

// Tries the cheaper steps first: an existing gap, then discarding until the free total would do,
// then sliding, then discarding one block at a time. n is the whole block size, header included.
// The result is still typed Free and must be given a header by the caller.
MemoryHeaderT* GetBlock(uint32_t n) {
    CheckMemoryInitialised();
    if (n > g_arena.size) NoBlock(n);
    MergeFreeBlocks();
    if (MemoryHeaderT* h = FirstFit(n)) return TakeLowerPart(h, n);
    DiscardUntilFree(n);
    MergeFreeBlocks();
    if (MemoryHeaderT* h = FirstFit(n)) return TakeLowerPart(h, n);
    SlideMemory();
    if (MemoryHeaderT* h = FirstFit(n)) return TakeLowerPart(h, n);
    for (;;) {
        if (DiscardOldest() == 0) NoBlock(n);
        // Sliding also joins free neighbours, so no separate merge is needed before the next
        // search.
        SlideMemory();
        if (MemoryHeaderT* h = FirstFit(n)) return TakeLowerPart(h, n);
    }
}

// Places pinned blocks as high as possible so that they do not split the room others slide in. It
// slides before searching, which gathers the free room towards the top.
MemoryHeaderT* GetBlockAtEnd(uint32_t n) {
    CheckMemoryInitialised();
    if (n > g_arena.size) NoBlockAtEnd(n);
    MergeFreeBlocks();
    SlideMemory();
    DiscardUntilFree(n);
    MergeFreeBlocks();
    SlideMemory();
    MemoryHeaderT* h;
    while ((h = LastFit(n)) == nullptr) {
        if (DiscardOldest() == 0) NoBlockAtEnd(n);
        MergeFreeBlocks();
        SlideMemory();
    }
    uint32_t size = MemHeaderSize(h);
    if (size > n) {
        // Takes the upper end: for a free block of 96 and n of 32 it splits at 64 and returns the
        // part at +64.
        SplitMem(h, size - n);
        h = HeaderAt(Bytes(h) + (size - n));
    }
    return h;
}

// The owner variable must not already own a block: its old value is overwritten, and the earlier
// block would then fail CheckMemHeader. Existing movable blocks may move and AutoFree ones may
// vanish during the call.
void AllocMem(void* owner, uint32_t size, MemType type) {
    CheckMemoryInitialised();
    if (owner == nullptr) ABORT(kModule, "AllocMem(): NULL Ptr2Ptr passed");
    if (!IsAllocatedType(type)) ABORT(kModule, "AllocMem(): bad memory type");
    uint64_t n = BlockSizeFor(size);
    CheckFits(n, type);
    MemoryHeaderT* h = type == MemType::ManualNoMove ? GetBlockAtEnd(uint32_t(n)) : GetBlock(uint32_t(n));
    // The header goes in before the owner variable is set, and no walk may come between, because a
    // check needs the two to agree.
    WriteHeader(h, type, owner, uint32_t(n), TickCount);
    WriteOwner(owner, MemHeaderData(h));
    TakeUse(uint32_t(n) - MEMORY_HEADER_SIZE);
}

// Only marks the block free and clears the owner variable; joining it to its neighbours waits for
// the next merge. The variable must hold a block, as NULL is fatal in GetMemForPtr2Ptr.
void FreeMem(void* owner) {
    MemoryHeaderT* h = GetMemForPtr2Ptr(owner);
    GiveUse(MemHeaderSize(h) - MEMORY_HEADER_SIZE);
    WriteHeader(h, MemType::Free, nullptr, MemHeaderSize(h), 0);
    WriteOwner(owner, nullptr);
}

// Keeps the contents up to the smaller size. Shrinking, and growing into a free block just above,
// leave the address alone; otherwise the data is copied to a new block and the owner variable
// changes, even for ManualNoMove.
void ResizeMemory(void* owner, uint32_t size) {
    MemoryHeaderT* h = GetMemForPtr2Ptr(owner);
    uint64_t wanted = BlockSizeFor(size);
    uint32_t old = MemHeaderSize(h);
    if (wanted == old) {
        Log(80, "ResizeMemory(): memory size staying at %d\n", int(old));
        return;
    }
    if (wanted < old) {
        uint32_t n = uint32_t(wanted);
        Log(80, "ResizeMemory(): memory size shrinking from %d to %d\n", int(old), int(n));
        SetSize(h, n);
        // The part cut off becomes a free block, which needs a header of its own.
        WriteHeader(HeaderAt(Bytes(h) + n), MemType::Free, nullptr, old - n, 0);
        GiveUse(old - n);
        return;
    }
    Log(80, "ResizeMemory(): memory size growing from %d to %lld\n", int(old),
        static_cast<long long>(wanted));
    MemType type = MemHeaderType(h);
    CheckFits(wanted, type);
    uint32_t n = uint32_t(wanted);
    MemoryHeaderT* next = GetNextMem(h);
    CheckMemHeader(next);
    if (MemHeaderType(next) == MemType::Free && uint64_t(old) + MemHeaderSize(next) >= n) {
        Log(120, "ResizeMemory(): adding following free block for resize\n");
        // Cuts just what is missing from the free block above. Growing from 48 to 80 beside a free
        // 64 splits that at 32, and SetSize then takes those 32 bytes in, header and all.
        if (old + MemHeaderSize(next) > n) SplitMem(next, n - old);
        if (old + MemHeaderSize(next) != n)
            FatalError("Error: ResizeMemory(): Memory block not split correctly\n");
        SetSize(h, n);
        TakeUse(n - old);
        return;
    }
    Log(120, "ResizeMemory(): creating a new block for resize\n");
    // The search may discard AutoFree blocks; never the one being grown.
    g_arena.growing = owner;
    MemoryHeaderT* block = type == MemType::ManualNoMove ? GetBlockAtEnd(n) : GetBlock(n);
    g_arena.growing = nullptr;
    // Looked up again because the search may have slid the old block to another address.
    h = GetMemForPtr2Ptr(owner);
    // Copies the old data size, without the header; the bytes beyond it in the new block are not
    // set here.
    std::memcpy(MemHeaderData(block), MemHeaderData(h), old - MEMORY_HEADER_SIZE);
    WriteHeader(block, type, owner, n, TickCount);
    WriteOwner(owner, MemHeaderData(block));
    // Both blocks are held while the data is copied: that moment is the peak's too.
    TakeUse(n - MEMORY_HEADER_SIZE);
    // From the moment the owner variable names the new block, the old header no longer passes
    // CheckMemHeader, so it is freed before anything walks the heap.
    WriteHeader(h, MemType::Free, nullptr, old, 0);
    GiveUse(old - MEMORY_HEADER_SIZE);
}

// Gives up all AutoFree blocks whatever their age, then closes the gaps. Free room may still be in
// several pieces where ManualNoMove blocks stand between.
void CompactMemory() {
    CheckMemoryInitialised();
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        if (MemHeaderType(h) == MemType::AutoFree) Discard(h);
    }
    MergeFreeBlocks();
    SlideMemory();
}

// Takes effect where the block stands: ManualNoMove pins it there without moving it to the top,
// and AutoFree lets the next search discard it.
void SetMemType(void* owner, MemType type) {
    MemoryHeaderT* h = GetMemForPtr2Ptr(owner);
    if (!IsAllocatedType(type)) ABORT(kModule, "SetMemType(): bad memory type");
    SetType(h, type);
}

// The smallest time is discarded first, so a block gets a later time to be kept longer.
void SetMemAccTime(void* owner, uint32_t time) {
    SetAccTime(GetMemForPtr2Ptr(owner), time);
}

// Counts data bytes without the headers. With 16-byte headers, free blocks of 48 and 112 give 32 +
// 96 = 128 for kind 1, but 96 for kind 5, which is the largest single block and not a sum.
uint32_t GetMemorySize(int kind) {
    CheckMemoryInitialised();
    if (kind < 0 || kind > 6) ABORT(kModule, "GetMemorySize(): Unknown type parameter");
    uint32_t total = 0;
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        CheckMemHeader(h);
        MemType type = MemHeaderType(h);
        uint32_t data = MemHeaderSize(h) - MEMORY_HEADER_SIZE;
        bool counts = false;
        switch (kind) {
            case 0: counts = true; break;
            case 1: counts = type == MemType::Free; break;
            case 2: counts = type == MemType::Free || type == MemType::AutoFree; break;
            case 3: counts = type != MemType::Free; break;
            case 4: counts = type == MemType::ManualFree || type == MemType::ManualNoMove; break;
            case 5:
                if (type == MemType::Free && data > total) total = data;
                break;
            case 6: counts = type == MemType::ManualNoMove; break;
        }
        if (counts) total += data;
    }
    return total;
}

uint32_t MemoryPeakUse() {
    CheckMemoryInitialised();
    return g_arena.peak;
}

void ResetMemoryPeak() {
    CheckMemoryInitialised();
    // Starts again from what is in use now, not from 0, so the peak is never below the current
    // use.
    g_arena.peak = g_arena.inUse;
}

// Any line outside the table gives the heading. Sizes here include the headers, unlike those of
// GetMemorySize. A table row is valid only until the next call.
const char* MemoryStatsText(int line) {
    CheckMemoryInitialised();
    if (line <= 0 || line >= MEMORY_STATS_LINES) return "MEM TYPE      NUM  TOTAL               LARGEST";
    const TypeCode& t = kTypes[line - 1];
    int count = 0;
    uint32_t total = 0, largest = 0;
    for (MemoryHeaderT* h = FirstMem(); MemHeaderType(h) != MemType::MemEnd; h = GetNextMem(h)) {
        if (MemHeaderType(h) != t.type) continue;
        ++count;
        total += MemHeaderSize(h);
        if (MemHeaderSize(h) > largest) largest = MemHeaderSize(h);
    }
    std::snprintf(g_arena.statsLine, sizeof g_arena.statsLine, "%-12s  %3d  %9d (%5dk)  %9d (%5dk)", t.name,
                  count, int(total), int(total / 1024), int(largest), int(largest / 1024));
    return g_arena.statsLine;
}

void PrintMemoryStats() {
    for (int line = 0; line < MEMORY_STATS_LINES; ++line) std::printf("%s\n", MemoryStatsText(line));
}
