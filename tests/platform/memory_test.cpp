/*
 * Checks the arena allocator against exact block layouts. A block is a 16-byte header followed by
 * data rounded up to 16, and the header records the address of the owner variable, which the
 * allocator rewrites when a block moves and sets to null when it is freed or discarded. Many of
 * the expected numbers are offsets or sizes worked out from those two rules. The cases run from
 * layout through sliding, discarding and resizing to accounting and broken headers, and end with a
 * random run compared with a shadow model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

using Layout = std::vector<std::pair<MemType, uint32_t>>;
// Blocks can fill at most 65520 of these 65536 bytes, because the end marker is itself a 16-byte
// header at the top.
constexpr uint32_t kArena64 = 64 * 1024;
constexpr MemType F = MemType::Free, M = MemType::ManualFree, A = MemType::AutoFree,
                  N = MemType::ManualNoMove, E = MemType::MemEnd;

// Owner variables must stay in place while they own a block: globals.
uint8_t* g_a;
uint8_t* g_b;
uint8_t* g_c;
uint8_t* g_d;
uint8_t* g_owners[48];

uint32_t Offset(const void* p) {
    return ArenaOffset(p);
}

class MemoryTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        TickCount = 0;
        g_a = g_b = g_c = g_d = nullptr;
        for (uint8_t*& o : g_owners) o = nullptr;
    }
};

TEST_F(MemoryTest, NewArenaIsOneFreeBlockAndTheEndMarkerFilledWithF0) {
    EXPECT_EQ(MemoryArenaSize(), kArena64);
    EXPECT_EQ(ArenaLayout(), (Layout{{F, kArena64 - 16}, {E, 0}}));
    EXPECT_EQ(GetMemorySize(1), kArena64 - 32);
    AllocMem(&g_a, 100, M);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(g_a[i], 0xF0) << i;
    FreeMem(&g_a);
}

TEST(MemoryInit, SizeIsRoundedDownToSixteenAndLogged) {
    ResetHostState();
    DebugLevel = 10;
    // The argument is in kilobytes: 3400 * 1024 = 3481600, already a multiple of 16, so nothing is
    // lost to rounding here.
    std::string out = CaptureOutput([] { InitMemory(3400); });
    EXPECT_EQ(out, "InitMemory(): allocating 3481600 bytes\nInitMemory(): 3481600 bytes allocated\n");
    out = CaptureOutput([] { UninitMemory(); });
    EXPECT_EQ(out, "UninitMemory(): All allocated memory released\n");
    EXPECT_FALSE(IsMemoryInitialised());
    DebugLevel = 0;
}

TEST(MemoryInit, StateIsChecked) {
    ResetHostState();
    ReleaseArena();
    EXPECT_FATAL(AllocMem(&g_a, 1, MemType::ManualFree), "Error: Memory not initialised\n");
    EXPECT_FATAL(UninitMemory(), "Error: UninitMemory\\(\\): Cannot uninitialise before initialise\n");
    InitMemory(1);
    EXPECT_FATAL(InitMemory(1), "Error: InitMemory\\(\\): Cannot initialise memory again\n");
    UninitMemory();
}

TEST_F(MemoryTest, BlockSizesAreRoundedToSixteenPlusTheHeader) {
    struct Case {
        uint32_t size, block;
    } cases[] = {{0, 16}, {1, 32}, {16, 32}, {17, 48}, {100, 128}};
    // Data rounds up to 16 and the header adds 16: 17 becomes 32 + 16 = 48, 100 becomes 112 + 16 =
    // 128, and 0 is a bare header.
    for (const Case& c : cases) {
        AllocMem(&g_a, c.size, M);
        MemoryHeaderT* h = GetMemForPtr2Ptr(&g_a);
        EXPECT_EQ(MemHeaderSize(h), c.block) << c.size;
        EXPECT_EQ(g_a, reinterpret_cast<uint8_t*>(h) + 16) << c.size;
        EXPECT_EQ(MemHeaderOwner(h), &g_a);
        FreeMem(&g_a);
        EXPECT_EQ(g_a, nullptr);
    }
}

TEST_F(MemoryTest, ExactFitIsNotSplitAndSixteenMoreLeavesABareHeader) {
    // The blocks start at 0, 48, 64 and 144. The empty blocks b and d keep the two holes made
    // below from touching each other or the big free block.
    AllocMem(&g_a, 32, M); // 48
    AllocMem(&g_b, 0, M);  // 16
    AllocMem(&g_c, 64, M); // 80
    AllocMem(&g_d, 0, M);
    FreeMem(&g_a);
    FreeMem(&g_c);
    AllocMem(&g_a, 32, M);
    EXPECT_EQ(Offset(g_a), 16u); // the first hole, exactly 48
    // The 80-byte hole at 64 is split, and its last 16 bytes stay behind as a free block that is
    // nothing but a header.
    AllocMem(&g_c, 48, M);       // 64 into the 80 hole
    EXPECT_EQ(Offset(g_c), 80u);
    Layout layout = ArenaLayout();
    ASSERT_GE(layout.size(), 6u);
    EXPECT_EQ(layout[0], (std::pair{M, 48u}));
    EXPECT_EQ(layout[2], (std::pair{M, 64u}));
    EXPECT_EQ(layout[3], (std::pair{F, 16u}));
    EXPECT_EQ(layout[4], (std::pair{M, 16u}));
}

TEST_F(MemoryTest, ManualNoMoveGoesToTheTopAndNeverSlides) {
    AllocMem(&g_a, 1000, N);
    // 1000 rounds up to 1008, and the end of that data touches the end marker at 65520.
    EXPECT_EQ(Offset(g_a) + 1008, kArena64 - 16);
    AllocMem(&g_b, 100, M);
    AllocMem(&g_c, 100, M);
    EXPECT_EQ(Offset(g_b), 16u);
    // Free room below and around a no-move block in the middle: each side packs on its own.
    AllocMem(&g_d, 32000, M);
    uint8_t* wall = nullptr;
    AllocMem(&wall, 16, N);
    std::memset(g_c, 0x3C, 100);
    FreeMem(&g_b);
    FreeMem(&g_d);
    // Noted before the slide, because both no-move blocks must stay put while g_c drops from 144
    // into the room g_b left.
    uint32_t wallAt = Offset(wall), aAt = Offset(g_a);
    SlideMemory();
    EXPECT_EQ(Offset(g_c), 16u);
    EXPECT_EQ(g_c[0], 0x3C);
    EXPECT_EQ(g_c[99], 0x3C);
    EXPECT_EQ(Offset(wall), wallAt);
    EXPECT_EQ(Offset(g_a), aAt);
    FreeMem(&wall);
    FreeMem(&g_c);
    FreeMem(&g_a);
}

TEST_F(MemoryTest, SlidePacksEachStretchBetweenNoMoveBlocks) {
    // [b][x][NoMove y][c][z]... then free b and c: b's stretch and c's stretch pack apart.
    uint8_t *x = nullptr, *z = nullptr;
    // In 32-byte blocks the layout is b 0, x 32, c 64, z 96, d 128. Once b is freed x can drop to
    // 0, but z already touches the wall at 64 and stays.
    AllocMem(&g_b, 16, M);
    AllocMem(&x, 16, M);
    AllocMem(&g_c, 16, M);
    AllocMem(&z, 16, M);
    // Turn c into the middle wall, in place.
    SetMemType(&g_c, N);
    AllocMem(&g_d, 16, M);
    std::memset(x, 1, 16);
    std::memset(z, 2, 16);
    FreeMem(&g_b);
    uint32_t wall = Offset(g_c);
    SlideMemory();
    EXPECT_EQ(Offset(x), 16u);
    EXPECT_EQ(Offset(g_c), wall);
    EXPECT_EQ(Offset(z), wall + 32);
    EXPECT_EQ(x[15], 1);
    EXPECT_EQ(z[0], 2);
    Layout layout = ArenaLayout();
    EXPECT_EQ(layout[0], (std::pair{M, 32u}));
    EXPECT_EQ(layout[1], (std::pair{F, 32u}));
    EXPECT_EQ(layout[2], (std::pair{N, 32u}));
    FreeMem(&x);
    FreeMem(&z);
    FreeMem(&g_c);
    FreeMem(&g_d);
}

TEST_F(MemoryTest, DiscardsAutoFreeOldestFirstAndEqualTimesInAddressOrder) {
    // Fill the arena with four AutoFree blocks of about a quarter each.
    const uint32_t quarter = 16352; // blocks of 16368, 48 bytes left over
    // Four blocks take 4 * 16368 = 65472 of the 65520 usable bytes. The 48 left over cannot hold
    // the 128-byte block asked for below, so something must be discarded.
    uint8_t** owners[] = {&g_a, &g_b, &g_c, &g_d};
    // b and d share time 10, so only their place in the arena decides which goes first.
    uint32_t times[] = {30, 10, 20, 10};
    for (int i = 0; i < 4; ++i) {
        AllocMem(owners[i], quarter, A);
        SetMemAccTime(owners[i], times[i]);
    }
    EXPECT_LT(GetMemorySize(1), 100u);
    AllocMem(&g_owners[0], 100, M); // one victim: b (time 10, lower than d)
    EXPECT_EQ(g_b, nullptr);
    EXPECT_NE(g_d, nullptr);
    EXPECT_NE(g_a, nullptr);
    EXPECT_NE(g_c, nullptr);
    // The free room is now 16368 + 48 - 128 = 16288 bytes in total. Even packed together it cannot
    // hold another block of 16368, so a second victim is needed.
    AllocMem(&g_owners[1], quarter, M); // next: d (10), then c (20) if needed
    EXPECT_EQ(g_d, nullptr);
    EXPECT_NE(g_a, nullptr);
    FreeMem(&g_owners[0]);
    FreeMem(&g_owners[1]);
}

TEST_F(MemoryTest, ResizeStaysShrinksAndGrowsInPlace) {
    AllocMem(&g_a, 100, M); // 128
    AllocMem(&g_b, 100, M);
    uint8_t* before = g_a;
    ResizeMemory(&g_a, 112); // still 128
    EXPECT_EQ(ArenaLayout()[0], (std::pair{M, 128u}));
    ResizeMemory(&g_a, 40); // 64, then a free 64
    Layout layout = ArenaLayout();
    EXPECT_EQ(layout[0], (std::pair{M, 64u}));
    EXPECT_EQ(layout[1], (std::pair{F, 64u}));
    std::memset(g_a, 7, 40);
    ResizeMemory(&g_a, 100); // back into the free block behind it
    EXPECT_EQ(g_a, before);
    EXPECT_EQ(ArenaLayout()[0], (std::pair{M, 128u}));
    EXPECT_EQ(g_a[39], 7);
    // Growing past the neighbour moves the block and keeps the data.
    ResizeMemory(&g_a, 1000);
    // g_b begins right behind the old 128 bytes, so a block of 1008 + 16 = 1024 has to be found
    // elsewhere.
    EXPECT_NE(g_a, before);
    EXPECT_EQ(g_a[0], 7);
    EXPECT_EQ(g_a[39], 7);
    EXPECT_EQ(MemHeaderSize(GetMemForPtr2Ptr(&g_a)), 1024u);
    FreeMem(&g_a);
    FreeMem(&g_b);
}

TEST_F(MemoryTest, ResizeLogsAtLevel80) {
    AllocMem(&g_a, 100, M);
    DebugLevel = 120;
    // 10 makes a block of 32 and leaves 96 free behind it; 50 rounds to 64, makes 80, and is met
    // from those 96. The level is raised after the allocation, so just the resizes are captured.
    std::string out = CaptureOutput([] {
        ResizeMemory(&g_a, 100);
        ResizeMemory(&g_a, 10);
        ResizeMemory(&g_a, 50);
    });
    DebugLevel = 0;
    EXPECT_EQ(out, "ResizeMemory(): memory size staying at 128\n"
                   "ResizeMemory(): memory size shrinking from 128 to 32\n"
                   "ResizeMemory(): memory size growing from 32 to 80\n"
                   "ResizeMemory(): adding following free block for resize\n");
    FreeMem(&g_a);
}

TEST_F(MemoryTest, GrowingAnAutoFreeBlockNeverDiscardsIt) {
    // The block to grow is the oldest AutoFree block and the arena is nearly full.
    AllocMem(&g_a, 1000, A);
    // Time 0 makes g_a the first choice for discarding, although its data is still needed for the
    // copy when it grows.
    SetMemAccTime(&g_a, 0);
    std::memset(g_a, 0x5A, 1000);
    AllocMem(&g_b, 16, M);    // a wall right behind it
    AllocMem(&g_c, 63440, A); // leaves 1008 bytes free at the end
    SetMemAccTime(&g_c, 50);
    // 2500 bytes need a block of 2528, more than the 1008 at the end, and g_b blocks growth in
    // place. That forces a discard, with g_c the one candidate besides g_a.
    ResizeMemory(&g_a, 2500);
    ASSERT_NE(g_a, nullptr);
    EXPECT_EQ(g_c, nullptr); // the other cache made the room
    EXPECT_EQ(g_a[0], 0x5A);
    EXPECT_EQ(g_a[999], 0x5A);
    EXPECT_EQ(MemHeaderType(GetMemForPtr2Ptr(&g_a)), A);
    FreeMem(&g_a);
    FreeMem(&g_b);
}

TEST_F(MemoryTest, GrowingTheOnlyAutoFreeBlockBeyondTheRoomIsFatalNotLost) {
    AllocMem(&g_a, 1000, A);
    // This is 64424 bytes, rounded to 64432 plus a header. With the 1024 of g_a it fills 65472
    // bytes and leaves 48, far short of the 2016 needed below, and a ManualFree block may not be
    // discarded to make room.
    AllocMem(&g_b, kArena64 - 32 - 1016 - 64, M);
    EXPECT_FATAL(ResizeMemory(&g_a, 2000), "Error: GetBlock\\(\\): Cannot get block of 2016 bytes\n");
    FreeMem(&g_a);
    FreeMem(&g_b);
}

TEST_F(MemoryTest, CompactDiscardsAutoFreeAndPacksTheRest) {
    AllocMem(&g_a, 100, A);
    AllocMem(&g_b, 100, M);
    AllocMem(&g_c, 100, M);
    FreeMem(&g_b);
    std::memset(g_c, 9, 100);
    // g_c starts in a block at 256. With g_a discarded and g_b's hole closed it slides to 0, and
    // the free room joins into one block.
    CompactMemory();
    EXPECT_EQ(g_a, nullptr);
    EXPECT_EQ(Offset(g_c), 16u);
    EXPECT_EQ(g_c[50], 9);
    EXPECT_EQ(ArenaLayout(), (Layout{{M, 128}, {F, kArena64 - 16 - 128}, {E, 0}}));
    FreeMem(&g_c);
}

TEST_F(MemoryTest, TotalsByKind) {
    AllocMem(&g_a, 100, M); // 128
    AllocMem(&g_b, 200, A); // 224
    AllocMem(&g_c, 300, N); // 320
    AllocMem(&g_d, 16, M);  // 32
    FreeMem(&g_d);          // a free 32 below the big free block
    // The end marker, the four blocks and the free block's own header come to 736, which leaves
    // 64800. FreeMem does not join g_d's 32 bytes to the big block, so their 16 data bytes count
    // in the free total but not in the largest free block.
    uint32_t freeBig = kArena64 - 16 - 128 - 224 - 32 - 320 - 16;
    // Headers are not counted. Kind 1 is free data, 2 adds AutoFree to it, 3 is data in use, 4 is
    // that without AutoFree, 5 the largest free block, 6 ManualNoMove, and 0 is 1 plus 3.
    EXPECT_EQ(GetMemorySize(1), 16 + freeBig);
    EXPECT_EQ(GetMemorySize(2), 16 + freeBig + 208);
    EXPECT_EQ(GetMemorySize(3), 112u + 208 + 304);
    EXPECT_EQ(GetMemorySize(4), 112u + 304);
    EXPECT_EQ(GetMemorySize(5), freeBig);
    EXPECT_EQ(GetMemorySize(6), 304u);
    EXPECT_EQ(GetMemorySize(0), GetMemorySize(1) + GetMemorySize(3));
    EXPECT_FATAL(GetMemorySize(7),
                 "Abort error: GetMemorySize\\(\\): Unknown type parameter\n\\(File: memory");
    EXPECT_STREQ(MemoryStatsText(0), "MEM TYPE      NUM  TOTAL               LARGEST");
    // The statistics count whole blocks, so the AutoFree block that is 208 in GetMemorySize is 224
    // here.
    EXPECT_EQ(std::string(MemoryStatsText(3)), "AutoFree        1        224 (    0k)        224 (    0k)");
    FreeMem(&g_a);
    FreeMem(&g_b);
    FreeMem(&g_c);
}

TEST_F(MemoryTest, ThePeakIsTheMostInUseAtOnceAndAResetStartsItFromWhatIsInUse) {
    EXPECT_EQ(MemoryPeakUse(), 0u);
    AllocMem(&g_a, 100, M); // 128: 112 of data
    AllocMem(&g_b, 100, M);
    EXPECT_EQ(MemoryPeakUse(), 224u);
    // Growing past its neighbour holds the old block and the new one while the data is copied.
    ResizeMemory(&g_a, 1000); // 1024: 1008
    EXPECT_EQ(GetMemorySize(3), 1120u);
    // Both copies count during the move: 112 + 112 + 1008 = 1232, though 1120 remain in use
    // afterwards.
    EXPECT_EQ(MemoryPeakUse(), 1232u);
    ResizeMemory(&g_a, 40); // 64: 48
    FreeMem(&g_b);
    EXPECT_EQ(MemoryPeakUse(), 1232u) << "giving back keeps the mark";
    ResetMemoryPeak();
    EXPECT_EQ(MemoryPeakUse(), 48u);
    ResizeMemory(&g_a, 100); // in place, into the free room behind it
    // Growing in place keeps a single copy, so the mark is 112 and not 48 + 112.
    EXPECT_EQ(MemoryPeakUse(), 112u);
    AllocMem(&g_c, 300, A); // 320: 304
    EXPECT_EQ(MemoryPeakUse(), 416u);
    CompactMemory(); // discards g_c
    EXPECT_EQ(g_c, nullptr);
    ResetMemoryPeak();
    EXPECT_EQ(MemoryPeakUse(), 112u);
    FreeMem(&g_a);
    ResetMemoryPeak();
    EXPECT_EQ(MemoryPeakUse(), 0u);
}

TEST(MemoryInit, ThePeakNeedsAnArenaAndANewArenaStartsAtNothing) {
    ResetHostState();
    ReleaseArena();
    EXPECT_FATAL(MemoryPeakUse(), "Error: Memory not initialised\n");
    EXPECT_FATAL(ResetMemoryPeak(), "Error: Memory not initialised\n");
    InitMemory(64);
    AllocMem(&g_a, 1000, A);
    EXPECT_EQ(MemoryPeakUse(), 1008u);
    UninitMemory(); // an AutoFree block is given back with the arena
    InitMemory(64);
    EXPECT_EQ(MemoryPeakUse(), 0u);
    UninitMemory();
}

TEST_F(MemoryTest, SplitRules) {
    MemoryHeaderT* free = FirstMem();
    EXPECT_FATAL(SplitMem(free, 24), "Split size must be a multiple of MemoryHeaderT\n");
    EXPECT_FATAL(SplitMem(free, kArena64 - 16), "Split size must be smaller than block size!\n");
    AllocMem(&g_a, 16, M);
    EXPECT_FATAL(SplitMem(GetMemForPtr2Ptr(&g_a), 16), "Cannot split non-free block\n");
    SplitMem(GetNextMem(GetMemForPtr2Ptr(&g_a)), 16);
    EXPECT_EQ(ArenaLayout()[1], (std::pair{F, 16u}));
    FreeMem(&g_a);
}

TEST_F(MemoryTest, BrokenHeadersAndOwnersAreFatal) {
    AllocMem(&g_a, 16, M);
    AllocMem(&g_b, 16, M);
    uint8_t* saved = g_a;
    // The header records &g_a, so a lookup through &g_c fails although both variables hold the
    // same data pointer.
    g_c = g_a; // an owner that points into the block but is not its owner
    EXPECT_FATAL(FreeMem(&g_c), "Error: GetMemForPtr2Ptr\\(\\): Pointer is not for this memory \\(Ptr2Ptr="
                                "0xFFFFFFFF, Mem->Ptr2Ptr=0xFFFFFFFF\\)\n");
    g_a = saved + 16; // the owner moved on: the next header is not for it
    EXPECT_FATAL(FreeMem(&g_a), "Pointer is not for this memory");
    g_a = saved;
    // The size word starts 8 bytes before the data. Sizes are multiples of 16, so its low four
    // bits are free for the type: 0x22 is size 32 with type 2, and 0 is no valid type.
    g_a[-8] = 0x00; // the type code in the size word
    EXPECT_FATAL(CheckMemHeader(GetMemForPtr2Ptr(&g_b) - 2),
                 "Error: CheckMemHeader\\(\\): bad Mem type in header at 0x00000000\n");
    g_a[-8] = 0x22; // size 32, ManualFree again
    EXPECT_FATAL(CheckMemHeader(nullptr), "Error: CheckMemHeader\\(\\): NULL pointer passed\n");
    uint8_t* nothing = nullptr;
    EXPECT_FATAL(FreeMem(&nothing), "NULL pointer passed");
    // g_b's data is at 48 (0x30), so adding the arena size gives 0x10030, beyond the end at
    // 0x10000.
    EXPECT_FATAL(CheckMemHeader(reinterpret_cast<MemoryHeaderT*>(g_b + kArena64)),
                 "Error: CheckMemHeader\\(\\): address 0x00010030 is after memory end 0x00010000\n");
    // An allocated block whose owner was overwritten.
    uint8_t* h = g_b - 16;
    g_b = nullptr;
    EXPECT_FATAL(
        CheckMemHeader(reinterpret_cast<MemoryHeaderT*>(h)),
        "Error: CheckMemHeader\\(\\): Memory block has bad Ptr2Ptr\n\\(pointer at address 0xFFFFFFFF "
        "should point to 0x00000030, but points to 0x00000000\\)\n");
    g_b = h + 16;
    FreeMem(&g_a);
    FreeMem(&g_b);
}

TEST_F(MemoryTest, UninitFreesAutoFreeButStopsOnAnythingElse) {
    AllocMem(&g_a, 100, A);
    std::string out = CaptureOutput([] {
        DebugLevel = 1;
        UninitMemory();
        DebugLevel = 0;
    });
    EXPECT_EQ(out, "UninitMemory(): All allocated memory released\n");
    EXPECT_EQ(g_a, nullptr);
    InitMemory(64);
    AllocMem(&g_a, 100, A);
    AllocMem(&g_b, 40, M);
    // The dump shows g_b's 64-byte block at offset 0 although it was allocated behind g_a's 128
    // bytes: the AutoFree block is discarded and the rest packed before the refusal. In the
    // pattern a space followed by a plus matches a run of padding spaces.
    EXPECT_FATAL(
        {
            DebugLevel = 20;
            UninitMemory();
        },
        "UninitMemory\\(\\): Mem: 0x000000 ->Ptr2Ptr: 0xFFFFFFFF  ->Size: 64  ->Type: 13246579\n"
        "UninitMemory\\(\\): Mem: 0x000040 ->Ptr2Ptr: 0x000000  ->Size: 65456  ->Type: 6F2E4CFB\n"
        "UninitMemory\\(\\): Mem: 0x00FFF0 ->Ptr2Ptr: 0x000000  ->Size: 0  ->Type: 70615243\n"
        "MEM TYPE      NUM  TOTAL               LARGEST\n"
        "Free +1 +65456 \\(   63k\\) +65456 \\(   63k\\)\n"
        "ManualFree +1 +64 \\(    0k\\) +64 \\(    0k\\)\n"
        "AutoFree +0 +0 \\(    0k\\) +0 \\(    0k\\)\n"
        "ManualNoMove +0 +0 \\(    0k\\) +0 \\(    0k\\)\n"
        "(.|\n)*Error: UninitMemory\\(\\): Not all memory unallocated\n");
    FreeMem(&g_b);
    FreeMem(&g_a);
}

TEST_F(MemoryTest, RunningOutIsFatalWithTheSize) {
    EXPECT_FATAL(AllocMem(&g_a, kArena64, M), "Error: GetBlock\\(\\): Cannot get block of 65552 bytes\n");
    EXPECT_FATAL(AllocMem(&g_a, kArena64 - 16, N),
                 "Error: GetBlockAtEnd\\(\\): failed to find a free block of 65536 bytes\n");
    // 0xFFFFFFFF rounds up to 4294967296 and gains a header, so the sum must be wider than 32
    // bits; wrapped, it would look like a block of 16 bytes.
    EXPECT_FATAL(AllocMem(&g_a, 0xFFFFFFFFu, M), "Cannot get block of 4294967312 bytes\n");
    EXPECT_FATAL(AllocMem(&g_a, 1, MemType::Free), "AllocMem\\(\\): bad memory type");
}

class MemoryModelTest : public ArenaTest {
protected:
    MemoryModelTest() : ArenaTest(256) {}
};

// Random allocations, frees, resizes and compactions: every owner keeps seeing its own bytes,
// and only AutoFree blocks may vanish.
TEST_F(MemoryModelTest, RandomModelKeepsEveryOwnersData) {
    // MemoryTest::SetUp does not run for this fixture, and check() expects null for each owner
    // without a live block.
    for (uint8_t*& o : g_owners) o = nullptr;
    // With sizes up to 3999 a block takes at most 4016 bytes, so 48 owners need up to 192768.
    // Raising either limit means looking at the arena size again.
    constexpr int kOwners = 48;
    struct Model {
        uint32_t size = 0;
        uint8_t fill = 0;
        MemType type = F;
        bool live = false;
    } model[kOwners];
    SeedGameRandom(20240611);
    // Besides comparing, this updates the model: a live AutoFree entry whose owner became null is
    // marked dead, so a later step may allocate there again. A failed ASSERT leaves just this
    // lambda, which is why the loop asks HasFatalFailure after the call.
    auto check = [&] {
        for (int i = 0; i < kOwners; ++i) {
            Model& m = model[i];
            if (!m.live) {
                ASSERT_EQ(g_owners[i], nullptr) << i;
                continue;
            }
            if (g_owners[i] == nullptr) {
                ASSERT_EQ(m.type, A) << "a kept block vanished: " << i;
                m.live = false;
                continue;
            }
            MemoryHeaderT* h = GetMemForPtr2Ptr(&g_owners[i]);
            ASSERT_EQ(MemHeaderType(h), m.type);
            for (uint32_t k = 0; k < m.size; ++k) ASSERT_EQ(g_owners[i][k], uint8_t(m.fill + k)) << i;
        }
    };
    uint32_t before = 0;
    for (int step = 0; step < 4000; ++step) {
        TickCount = uint32_t(step);
        int i = GameRandom() % kOwners;
        Model& m = model[i];
        int op = GameRandom() % 10;
        if (!m.live) {
            const MemType types[] = {M, M, A, A, N};
            m.type = types[GameRandom() % 5];
            m.size = uint32_t(GameRandom() % 3000);
            m.fill = uint8_t(GameRandom());
            AllocMem(&g_owners[i], m.size, m.type);
            for (uint32_t k = 0; k < m.size; ++k) g_owners[i][k] = uint8_t(m.fill + k);
            m.live = true;
        } else if (op < 4) {
            FreeMem(&g_owners[i]);
            m.live = false;
        } else if (op < 8) {
            uint32_t size = uint32_t(GameRandom() % 4000);
            ResizeMemory(&g_owners[i], size);
            // Only the bytes beyond the old size are written, so check() still proves that the old
            // ones survived. When shrinking, the loop does not run.
            for (uint32_t k = m.size; k < size; ++k) g_owners[i][k] = uint8_t(m.fill + k);
            m.size = size;
        } else if (op == 8) {
            CompactMemory();
        } else {
            SetMemAccTime(&g_owners[i], uint32_t(GameRandom()));
        }
        check();
        if (HasFatalFailure()) return;
        // The mark kept in the allocator: at least what was in use before the step and after it,
        // and what is in use once reset, as the blocks count it.
        const uint32_t inUse = GetMemorySize(3);
        // The mark may lie above both values, since a resize that moves a block holds two copies
        // for a while.
        ASSERT_GE(MemoryPeakUse(), std::max(inUse, before)) << step;
        ResetMemoryPeak();
        ASSERT_EQ(MemoryPeakUse(), inUse) << step;
        before = inUse;
    }
    // Adding 16 for the header of every block but the end marker must give back the whole arena
    // below that marker.
    EXPECT_EQ(GetMemorySize(0) + 16 * uint32_t(ArenaLayout().size() - 1), MemoryArenaSize() - 16);
}

} // namespace
