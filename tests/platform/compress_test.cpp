/*
 * Tests the four packing methods, numbered 0 to 3, and the CMP0 block that puts a 16-byte header
 * before their output. Pack yields the bare packed bytes, Block adds the header, and
 * UnpackFromFile sends a block through the file decoder, so a test can enter at the layer it
 * needs. Fixed vectors pin the byte format, generated inputs go there and back through memory and
 * file, and damaged input must be refused. The bare decoder reports a ReadStatus, while the
 * decoders that read the header end the program. Random data is seeded first, so it repeats from
 * run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/compress.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "support/arena.h"
#include "support/fatal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The packed bytes of a method, without the header; the capacity leaves room past the worst case.
Bytes Pack(int method, Bytes data) {
    // CompressWorstCase is not a true bound for methods 1 and 2, as
    // EvenlySpreadBytesExceedTheHuffmanWorstCase shows. Without the extra 1024 bytes some inputs
    // of these tests could not be packed at all.
    Bytes out(CompressWorstCase(method, uint32_t(data.size())) + 1024);
    uint32_t packed = 0;
    EXPECT_TRUE(CompressDataMem2Mem(method, data.data(), uint32_t(data.size()), out.data(),
                                    uint32_t(out.size()), &packed));
    out.resize(packed);
    return out;
}

Bytes Block(int method, const Bytes& data) {
    // Packing comes first because the header has to state the packed size.
    Bytes packed = Pack(method, data);
    Bytes block(COMPRESS_HEADER_SIZE);
    WriteCompressHeader(MakeCompressHeader(method, uint32_t(packed.size()), uint32_t(data.size())),
                        block.data());
    block.insert(block.end(), packed.begin(), packed.end());
    return block;
}

Bytes UnpackFromFile(const Bytes& block, uint32_t capacity) {
    Bytes out(capacity);
    FILE* file = std::tmpfile();
    std::fwrite(block.data(), 1, block.size(), file);
    // These bytes catch a decoder that reads on to the end of the file instead of stopping at the
    // size it was given.
    std::fputs("trailing bytes of the next file", file);
    std::rewind(file);
    uint32_t n = DecompressDataFile(file, uint32_t(block.size()), out.data(), capacity);
    std::fclose(file);
    // Cut to the count the decoder reports, so that comparing with the source checks the length as
    // well.
    out.resize(n);
    return out;
}

Bytes Repeated(uint8_t value, size_t n) {
    return Bytes(n, value);
}

TEST(Compression, PredictorVectors) {
    // Each group of up to eight bytes starts with a flag byte, lowest bit first, where a set bit
    // marks a byte that was guessed right and is left out. Eight zeros pack to 0xFF alone, since
    // the guess before anything has been seen is 0.
    EXPECT_EQ(Pack(0, {1, 2, 3, 4, 5, 6, 7, 8}), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Pack(0, Repeated(0, 8)), (Bytes{0xFF}));
    EXPECT_EQ(Pack(0, {}), Bytes{});
    // Once "ab" and "ba" have been seen, the two previous bytes guess every repeat; the short
    // last group leaves its unused flag bits 0.
    EXPECT_EQ(Pack(0, {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'}),
              (Bytes{0xF0, 'a', 'b', 'a', 'b', 0x03}));
}

TEST(Compression, DictionaryVectors) {
    EXPECT_EQ(Pack(3, {1, 2, 3}), (Bytes{255, 1, 2, 3}));
    // The length of a copy is the byte after the escape divided by four: 252 / 4 = 63 and 148 / 4
    // = 37, and with the five literals 5 + 63 + 37 = 105. The distances 5 and 68 both reach back
    // to the start of the output. Each step back may be shorter than the copy, as in the first
    // one, which reads bytes it has itself just written.
    EXPECT_EQ(Pack(3, Repeated(7, 105)), (Bytes{255, 7, 7, 7, 7, 7, 255, 252, 5, 255, 148, 68}));
    // Every value once: the escape is the highest of the least frequent (255), written as 255 0.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[size_t(i)] = uint8_t(i);
    Bytes packed = Pack(3, all);
    // One escape byte in front, 255 plain values, and two bytes for the value 255 itself.
    ASSERT_EQ(packed.size(), 258u);
    EXPECT_EQ(packed[0], 255);
    EXPECT_EQ(packed[256], 255);
    EXPECT_EQ(packed[257], 0);
    // Empty input still holds its escape byte, and that fits the worst case.
    EXPECT_EQ(Pack(3, {}), (Bytes{255}));
    EXPECT_GE(CompressWorstCase(3, 0), 1u);
}

TEST(Compression, HuffmanOfTwoValuesHasOneNodeAndOneBitCodes) {
    Bytes data = {'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B'};
    // The layout is the unpacked size, the node count, two 16-bit children for the node, then the
    // code bits. A child of 256 or more is a leaf holding its value + 256, so 0x41 0x01 is 'A'.
    // With A = 0 and B = 1, lowest bit first, eight letters give 0xAA and the last two give 0x02,
    // filled up with zeros to a 32-bit word.
    EXPECT_EQ(Pack(1, data), (Bytes{10, 0, 0, 0, 1, 0, 0, 0, 0x41, 0x01, 0x42, 0x01, 0xAA, 0x02, 0, 0}));
}

TEST(Compression, HuffmanTreeIsBuiltInTheFixedOrder) {
    // Counts a=1 b=1 c=2: nodes 511 = (a, b), 510 = (c, 511); root 510, K = 2.
    Bytes packed = Pack(1, {'a', 'b', 'c', 'c'});
    Bytes head(packed.begin(), packed.begin() + 16);
    // The root is written first: build numbers 510 and 511 become 0 and 1, so the child 1, 0 is
    // node 1, whose leaves are a and b.
    EXPECT_EQ(head, (Bytes{4, 0, 0, 0, 2, 0, 0, 0, 'c', 1, 1, 0, 'a', 1, 'b', 1}));
    // Codes: c = 0, a = 10, b = 11 (bits from the root down, lowest bit first): 1,0 1,1 0 0.
    EXPECT_EQ(Bytes(packed.begin() + 16, packed.end()), (Bytes{0x0D, 0, 0, 0}));
}

TEST(Compression, MoveToFrontFeedsTheHuffmanCode) {
    // 1 1 1 1: positions 1, 0, 0, 0.
    Bytes mtf = Pack(2, {1, 1, 1, 1});
    // The packed bytes carry no mark of their own for method 2, so a decoder depends on being told
    // the method to turn the positions back into values.
    EXPECT_EQ(mtf, Pack(1, {1, 0, 0, 0}));
    Bytes source = {'x', 'y', 'x', 'x', 'z', 'y'};
    Bytes copy = source;
    Bytes out(2000);
    uint32_t packed;
    ASSERT_TRUE(CompressDataMem2Mem(2, source.data(), 6, out.data(), 2000, &packed));
    // Working out the positions must not overwrite the caller's input.
    EXPECT_EQ(source, copy);
}

// The longest code of a packed Huffman block: the depth of the deepest leaf of its node records.
int CodeLength(const Bytes& packed, int node = 0) {
    int longest = 0;
    for (int bit = 0; bit < 2; ++bit) {
        // Records start after the two 32-bit counts and take 4 bytes each, with the root as node
        // 0. The recursion ends only on a well-formed tree, so pass nothing but the output of Pack
        // for method 1 or 2.
        const uint8_t* child = &packed[size_t(8 + 4 * node + 2 * bit)];
        int c = int16_t(child[0] | child[1] << 8);
        longest = std::max(longest, 1 + (c >= 256 ? 0 : CodeLength(packed, c)));
    }
    return longest;
}

// Byte values with the counts 1, 1, 2, 3, 5, 8, ... make a tree of one long chain: with 22 values
// the rarest two have 21-bit codes, far past the decoder's look-up of 11 bits. Shuffled, so that
// long and short codes sit at every bit offset.
Bytes FibonacciCounts(int values) {
    Bytes data;
    uint32_t count = 1, next = 1;
    for (int v = 0; v < values; ++v) {
        // The highest value is 21 * 11 = 231, so the products stay distinct as bytes.
        data.insert(data.end(), count, uint8_t(v * 11));
        uint32_t sum = count + next;
        count = next;
        next = sum;
    }
    SeedGameRandom(5);
    for (size_t i = data.size(); i > 1; --i) {
        // Two draws joined at bit 15 can reach all 46367 bytes, which 15 bits alone (32768) could
        // not. Separate statements fix the order of the draws, which a single expression would
        // leave to the compiler.
        uint32_t high = uint32_t(GameRandom());
        uint32_t low = uint32_t(GameRandom());
        std::swap(data[i - 1], data[((high << 15) | low) % i]);
    }
    return data;
}

// The bytes whose move-to-front positions are the given ones.
Bytes FromPositions(const Bytes& positions) {
    std::vector<uint8_t> list(256);
    for (int i = 0; i < 256; ++i) list[size_t(i)] = uint8_t(i);
    Bytes data;
    for (uint8_t p : positions) {
        // Read before the erase, which moves the later entries down. Positions 1, 0, 0, 0 give 1,
        // 1, 1, 1: the value 1 goes to the front at the first step and is then found there.
        uint8_t v = list[p];
        list.erase(list.begin() + p);
        list.insert(list.begin(), v);
        data.push_back(v);
    }
    return data;
}

TEST(Compression, HuffmanCodesLongerThanTheLookUpDecode) {
    const Bytes fibonacci = FibonacciCounts(22);
    // The sum of the first 22 Fibonacci numbers, so the counts are the ones the long chain needs.
    ASSERT_EQ(fibonacci.size(), 46367u);
    // Method 2 codes the positions, so its input is made to have them.
    for (int method : {1, 2}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Bytes data = method == 1 ? fibonacci : FromPositions(fibonacci);
        // Proves that the data really has codes past the look-up; otherwise the round trip below
        // could pass without touching that path.
        EXPECT_EQ(CodeLength(Pack(method, data)), 21);
        Bytes block = Block(method, data);
        Bytes out(data.size());
        EXPECT_EQ(DecompressDataMem(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size())),
                  data.size());
        EXPECT_EQ(out, data);
        EXPECT_EQ(UnpackFromFile(block, uint32_t(data.size())), data);
    }
}

std::vector<std::pair<std::string, Bytes>> Inputs() {
    SeedGameRandom(77);
    Bytes random(5000), runs, text, uniform(4096);
    for (uint8_t& b : random) b = uint8_t(GameRandom());
    while (runs.size() < 6000) {
        const auto value = uint8_t(GameRandom() % 4);
        const auto length = size_t(GameRandom() % 90 + 1);
        // Whole runs are appended, so the size may pass 6000 by up to 89.
        runs.insert(runs.end(), length, value);
    }
    const char* words[] = {"club ", "player ", "goal ", "season ", "the ", "a ", "match ", "\r\n"};
    while (text.size() < 7000)
        for (const char* c = words[GameRandom() % 8]; *c; ++c) text.push_back(uint8_t(*c));
    // Each value occurs 16 times, which leaves Huffman coding nothing to gain while it still pays
    // for a full tree.
    for (size_t i = 0; i < uniform.size(); ++i) uniform[i] = uint8_t(i);
    return {{"random", random},
            {"runs", runs},
            {"text", text},
            {"uniform", uniform},
            {"one value", Repeated(0x42, 3000)},
            {"one byte", {9}},
            {"empty", {}}};
}

TEST(Compression, EveryMethodRoundTripsInMemoryAndFromAFile) {
    for (const auto& [label, data] : Inputs())
        for (int method = 0; method < COMPRESS_METHODS; ++method) {
            Bytes block = Block(method, data);
            // Three bytes more than needed, so the length compared is the decoder's own count and
            // not the capacity. The file decoder below gets exactly the room it needs, which is
            // none for the empty input.
            Bytes out(data.size() + 3);
            uint32_t n =
                DecompressDataMem(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size()));
            out.resize(n);
            EXPECT_EQ(out, data) << label << " method " << method;
            EXPECT_EQ(UnpackFromFile(block, uint32_t(data.size())), data) << label << " method " << method;
        }
}

TEST(Compression, RunsPackSmallAndTheWorstCaseHoldsWhereTheTableSaysSo) {
    // Methods 1 and 2 are left out because "uniform" goes past their bound: 8 + 255 * 4 bytes of
    // counts and nodes and 4096 bytes of codes make 5124, against 4096 + 1024 = 5120.
    for (const auto& [label, data] : Inputs()) {
        uint32_t n = uint32_t(data.size());
        EXPECT_LE(Pack(0, data).size(), CompressWorstCase(0, n)) << label;
        EXPECT_LE(Pack(3, data).size(), CompressWorstCase(3, n)) << label;
    }
    EXPECT_LT(Pack(3, Repeated(1, 10000)).size(), 500u);
    EXPECT_EQ(CompressWorstCase(0, 100), 121u);
    EXPECT_EQ(CompressWorstCase(1, 100), 1124u);
    EXPECT_EQ(CompressWorstCase(2, 100), 1124u);
    EXPECT_EQ(CompressWorstCase(3, 100), 200u);
}

TEST(Compression, PackingStopsAtTheCapacityWithoutWritingPastIt) {
    Bytes data(300);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    for (int method = 0; method < COMPRESS_METHODS; ++method) {
        // The eight bytes past the capacity of 100 are guards that must keep their 0xCC. Method 1
        // cannot fit, for instance, because all 256 values occur and its nodes alone take 1020
        // bytes.
        Bytes out(100 + 8, 0xCC);
        uint32_t packed = 0;
        EXPECT_FALSE(CompressDataMem2Mem(method, data.data(), 300, out.data(), 100, &packed)) << method;
        for (size_t i = 100; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCC) << method;
    }
}

// The arena finds a block through the address of its pointer, as GetMemForPtr2Ptr shows, so these
// must stay in one place while they own blocks.
uint8_t* g_source;
uint8_t* g_packed;

class CompressDataTest : public ArenaTest {};

TEST_F(CompressDataTest, MakesAFittedCmp0Block) {
    Bytes text(2000);
    for (size_t i = 0; i < text.size(); ++i) text[i] = uint8_t("abcab"[i % 5]);
    for (int method = 0; method < COMPRESS_METHODS; ++method) {
        AllocMem(&g_source, 2000, MemType::ManualFree);
        std::memcpy(g_source, text.data(), 2000);
        uint32_t size = 0;
        CompressData(method, &g_source, 2000, &g_packed, &size);
        CompressHeader h = ReadCompressHeader(g_packed);
        EXPECT_EQ(std::memcmp(h.id, "CMP0", 4), 0);
        EXPECT_EQ(h.method, method);
        EXPECT_EQ(h.zero, 0);
        EXPECT_EQ(h.unpackedSize, 2000u);
        // The size handed back counts the header, while the packed size inside the header does
        // not.
        EXPECT_EQ(size, h.packedSize + 16);
        // The block must be fitted to the packed size and not left at the worst case: the size is
        // rounded up to 16 and 16 is added, so 100 would give 112 + 16 = 128.
        EXPECT_EQ(MemHeaderSize(GetMemForPtr2Ptr(&g_packed)), ((size + 15) & ~15u) + 16);
        Bytes out(2000);
        EXPECT_EQ(DecompressDataMem(g_packed, size, out.data(), 2000), 2000u);
        EXPECT_EQ(out, text);
        // The source stays allocated and unchanged, so the caller has two blocks to free.
        EXPECT_EQ(std::memcmp(g_source, text.data(), 2000), 0) << method;
        FreeMem(&g_packed);
        FreeMem(&g_source);
    }
}

TEST_F(CompressDataTest, EvenlySpreadBytesExceedTheHuffmanWorstCase) {
    for (int method : {1, 2}) {
        AllocMem(&g_source, 256, MemType::ManualFree);
        // With 256 equal counts each code has 8 bits, which makes 8 + 255 * 4 + 256 = 1284 bytes,
        // four over the worst case of 256 + 1024. For method 2 the positions of 0, 1, 2 and so on
        // are again 0, 1, 2 and so on, so the sum is the same.
        for (int i = 0; i < 256; ++i) g_source[i] = uint8_t(i);
        uint32_t size;
        EXPECT_FATAL(
            CompressData(method, &g_source, 256, &g_packed, &size),
            "Abort error: CompressData\\(\\): data was larger than worst case value!\n\\(File: compress");
        // The fatal call ended a child process, so the block is still owned here.
        FreeMem(&g_source);
    }
    EXPECT_FATAL(CompressData(4, &g_source, 1, &g_packed, nullptr),
                 "CompressWorstCase\\(\\): compression number out of range");
}

TEST(Compression, BadBlocksAreFatalBeforeDecoding) {
    Bytes data = {1, 2, 3, 4, 5, 6, 7};
    Bytes block = Block(3, data);
    Bytes out(16);
    auto mem = [&](Bytes b, uint32_t capacity) {
        DecompressDataMem(b.data(), uint32_t(b.size()), out.data(), capacity);
    };
    // Each damaged copy breaks one thing and leaves the rest right, so that only the check under
    // test can object.
    Bytes badId = block;
    badId[3] = '1';
    EXPECT_FATAL(mem(badId, 16), "DecompressDataMem\\(\\): no ID field on compressed data");
    Bytes badMethod = block;
    badMethod[4] = 4;
    EXPECT_FATAL(mem(badMethod, 16), "DecompressDataMem\\(\\): unknown compression type");
    Bytes longer = block;
    longer.push_back(0);
    EXPECT_FATAL(mem(longer, 16), "DecompressDataMem\\(\\): header does not match compressed data size");
    EXPECT_FATAL(mem(block, 6), "DecompressDataMem\\(\\): buffer too small for decompression");
    Bytes wrongSize = block;
    // Byte 12 is the lowest byte of the unpacked size.
    wrongSize[12] = 6; // says 6 bytes, makes 7
    EXPECT_FATAL(mem(wrongSize, 16),
                 "DecompressDataMem\\(\\): real decompress data size did not match header!");
    // Decoding stops at the header's size: what lies past it is not counted.
    EXPECT_FATAL(
        UnpackFromFile(wrongSize, 16),
        "Error: DecompressDataFile\\(\\): real decompress data size did not match header! \\(wanted 6, "
        "but got more than 6\\)\n");
    Bytes longRun(40);
    for (size_t i = 0; i < longRun.size(); ++i) longRun[i] = uint8_t(i % 3);
    for (int method = 0; method < COMPRESS_METHODS; ++method) {
        Bytes saysHalf = Block(method, longRun);
        // Writes all four bytes of the size. The room of 64 would hold the full 40 bytes, so it is
        // the stated 20 that must stop each method.
        PutU32LE(&saysHalf[12], 20);
        EXPECT_FATAL(UnpackFromFile(saysHalf, 64), "\\(wanted 20, but got more than 20\\)\n") << method;
    }
    Bytes shortOne = block;
    shortOne[12] = 9;
    EXPECT_FATAL(UnpackFromFile(shortOne, 16), "\\(wanted 9, but got 7\\)\n");
    EXPECT_FATAL(UnpackFromFile(longer, 16),
                 "DecompressDataFile\\(\\): header does not match compressed data size");
    EXPECT_FATAL(UnpackFromFile(badId, 16), "DecompressDataFile\\(\\): no ID field on compressed data");
}

TEST(Compression, MalformedStreamsAreRejected) {
    // The room is 16 bytes. 257 nodes are too many because 256 leaves need only 255, a child of 1
    // is out of range when node 0 is the only one, and 0x00 0x02 is 512. The loop is two nodes
    // pointing at each other, so only the end of the bits stops it. A copy of 252 / 4 = 63 bytes,
    // or three flag bytes standing for 24 guesses, overruns the room.
    struct Case {
        const char* what;
        int method;
        Bytes packed;
        ReadStatus status;
    } cases[] = {
        {"too many nodes", 1, {1, 0, 0, 0, 1, 1, 0, 0}, ReadStatus::BadCount},
        {"node out of range", 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x41, 1}, ReadStatus::BadIndex},
        {"negative child", 1, {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0x41, 1}, ReadStatus::BadIndex},
        {"leaf past 511", 1, {1, 0, 0, 0, 1, 0, 0, 0, 0x00, 2, 0x41, 1}, ReadStatus::BadIndex},
        {"no tree", 1, {1, 0, 0, 0, 0, 0, 0, 0}, ReadStatus::BadCount},
        {"nodes cut off", 1, {1, 0, 0, 0, 1, 0, 0, 0, 0x41}, ReadStatus::Truncated},
        {"bits run out", 1, {9, 0, 0, 0, 1, 0, 0, 0, 0x41, 1, 0x42, 1, 0xFF}, ReadStatus::Truncated},
        {"more than the room", 1, {200, 0, 0, 0, 1, 0, 0, 0, 0x41, 1, 0x42, 1}, ReadStatus::TooLong},
        {"a loop of nodes", 1, {5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0xFF}, ReadStatus::Truncated},
        {"copy before the start", 3, {255, 1, 2, 255, 20, 3}, ReadStatus::BadIndex},
        {"copy from nowhere", 3, {255, 1, 255, 20, 0}, ReadStatus::BadIndex},
        {"escape at the end", 3, {255, 1, 255}, ReadStatus::Truncated},
        {"copy cut off", 3, {255, 1, 255, 8}, ReadStatus::Truncated},
        {"no escape byte", 3, {}, ReadStatus::Truncated},
        {"copy past the room", 3, {255, 1, 255, 252, 1}, ReadStatus::TooLong},
        {"guesses past the room", 0, {0xFF, 0xFF, 0xFF}, ReadStatus::TooLong},
    };
    for (const Case& c : cases) {
        Bytes out(16, 0xCC);
        // 99 is above the room, so a count that was never set fails the check below.
        uint32_t produced = 99;
        ReadStatus status = UncompressDataMem2Mem(c.method, c.packed.data(), uint32_t(c.packed.size()),
                                                  out.data(), 16, &produced);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_LE(produced, 16u) << c.what;
    }
}

TEST(Compression, CorruptBlocksHaveTheirOwnMessage) {
    Bytes block(COMPRESS_HEADER_SIZE);
    // One literal and a copy of 20 / 4 = 5 bytes add up to the 6 in the header. Only the distance
    // of 3 is wrong, since a single byte has been written by then.
    Bytes packed = {255, 1, 255, 20, 3};
    WriteCompressHeader(MakeCompressHeader(3, uint32_t(packed.size()), 6), block.data());
    block.insert(block.end(), packed.begin(), packed.end());
    Bytes out(6);
    EXPECT_FATAL(DecompressDataMem(block.data(), uint32_t(block.size()), out.data(), 6),
                 "DecompressDataMem\\(\\): corrupt compressed data");
    EXPECT_FATAL(UnpackFromFile(block, 6), "DecompressDataFile\\(\\): corrupt compressed data");
}

TEST(Compression, MethodNumbersOutsideTheTableAbort) {
    Bytes out(8);
    uint32_t n;
    uint8_t in[1] = {0};
    EXPECT_FATAL(CompressDataMem2Mem(4, in, 1, out.data(), 8, &n),
                 "CompressDataMem2Mem\\(\\): compression number out of range");
    EXPECT_FATAL(UncompressDataMem2Mem(-1, in, 1, out.data(), 8, &n),
                 "UncompressDataMem2Mem\\(\\): compression number out of range");
    EXPECT_FATAL(DecompressDataFile2Mem(7, stdin, 1, out.data(), 8, &n),
                 "DecompressDataFile2Mem\\(\\): compression number out of range");
}

} // namespace
