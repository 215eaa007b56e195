/*
 * Packs and unpacks blocks by four methods, chosen by number from one table. Compressors work from
 * memory and write through Output, which refuses to pass its capacity; decoders are templates over
 * a byte source, memory or file, and report a ReadStatus with the count produced. CompressData
 * puts a header before the packed bytes, and DecompressDataMem and DecompressDataFile check that
 * header, decode and end the program on a mismatch. Methods 0 to 2 keep their work tables in
 * globals that each run overwrites, so such runs must not overlap.
 */
#include "platform/compress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

namespace {

constexpr const char kModule[] = "compress";

// ---- Byte sources for the decoders: a window of bytes, refilled from the file when used up.

struct MemSource {
    const uint8_t* p;
    const uint8_t* end;
    // Memory is a single window, so its end is the end of the input.
    bool Fill() { return false; }
};

// Both pointers start null and therefore equal, which makes the first Next fill the chunk. Later
// they point into the object itself, so it has to be passed by reference, not copied.
struct FileSource {
    static constexpr uint32_t kChunk = 256;
    FILE* file;
    uint32_t left; // bytes of the block not read yet
    const uint8_t* p = nullptr;
    const uint8_t* end = nullptr;
    uint8_t chunk[kChunk] = {};
    bool Fill() {
        if (left == 0) return false;
        // Limiting the read to what is left keeps the file position from passing the end of the
        // packed block.
        size_t got = std::fread(chunk, 1, std::min(left, kChunk), file);
        if (got == 0) {
            // After an error or an early end of file, later calls fail at once without reading
            // again.
            left = 0;
            return false;
        }
        left -= uint32_t(got);
        p = chunk;
        end = chunk + got;
        return true;
    }
};

template <typename Source> inline bool Next(Source& s, uint8_t& b) {
    if (s.p == s.end && !s.Fill()) return false;
    b = *s.p++;
    return true;
}

// Takes byte by byte, since the value may lie across two chunks of a file.
template <typename Source> bool NextU32(Source& s, uint32_t& v) {
    uint8_t b[4];
    for (uint8_t& x : b)
        if (!Next(s, x)) return false;
    v = GetU32LE(b);
    return true;
}

// A bounded output for the compressors.
struct Output {
    // The buffer belongs to the caller. When it is full, Put changes nothing and the compressor
    // gives up.
    uint8_t* data;
    uint32_t capacity;
    uint32_t size = 0;
    bool Put(uint8_t b) {
        if (size == capacity) return false;
        data[size++] = b;
        return true;
    }
};

// ---- Method 0: the byte predictor on the two previous bytes.

std::array<uint8_t, 65536> g_guess;

// Each group of up to eight bytes is a flag byte followed by the bytes guessed wrong. Four bytes
// of 0x61 become 08 61 61 61: three misses while the context fills, then a hit in bit 3.
bool Compress0(uint8_t* src, uint32_t n, Output& out) {
    g_guess.fill(0);
    uint16_t ctx = 0;
    for (uint32_t i = 0; i < n; i += 8) {
        // The flag byte's place is taken before its value is known and filled in after the group.
        uint32_t flagAt = out.size;
        if (!out.Put(0)) return false;
        uint8_t flags = 0;
        for (uint32_t k = 0; k < 8 && i + k < n; ++k) {
            uint8_t b = src[i + k];
            if (g_guess[ctx] == b) {
                flags |= uint8_t(1u << k);
            } else {
                // The table changes on a miss only, exactly as in Decode0; any difference would
                // put the two out of step.
                g_guess[ctx] = b;
                if (!out.Put(b)) return false;
            }
            ctx = uint16_t((ctx << 8) | b);
        }
        out.data[flagAt] = flags;
    }
    return true;
}

// The end of the input is the normal end, so a cut block returns Ok with fewer bytes and the
// caller must compare the count.
template <typename Source> ReadStatus Decode0(Source& src, uint8_t* dst, uint32_t cap, uint32_t* produced) {
    g_guess.fill(0);
    uint16_t ctx = 0;
    uint32_t out = 0;
    ReadStatus status = ReadStatus::Ok;
    uint8_t flags;
    while (Next(src, flags)) {
        for (int k = 0; k < 8; ++k) {
            uint8_t b;
            if (flags & (1u << k)) {
                b = g_guess[ctx];
            } else {
                // The unused flag bits of a short last group are 0, so the decoder asks for a byte
                // here, finds none and stops at the right length.
                if (!Next(src, b)) goto done;
                g_guess[ctx] = b;
            }
            if (out == cap) {
                status = ReadStatus::TooLong;
                goto done;
            }
            dst[out++] = b;
            ctx = uint16_t((ctx << 8) | b);
        }
    }
done:
    *produced = out;
    return status;
}

// ---- Method 1: the Huffman code.

constexpr uint32_t kAbsent = 0xFFFFFFFFu;
// Just below kAbsent, so an absent entry compares greater than the sentinel and cannot displace it
// during the search.
constexpr uint32_t kSentinelFreq = 0xFFFFFFFEu;
constexpr int kSentinel = 512;
// A tree with 256 leaves is at most 255 deep, so a code fits in four words and its length in a
// byte.
constexpr int kMaxCodeBits = 256;

struct HuffmanWork {
    uint32_t freq[513];
    // Indexes below 256 are byte values, those from 256 up are inner nodes.
    int16_t child[512][2]; // of the nodes 256-511, as indexes 0-511
    uint8_t codeLength[256];
    uint64_t code[256][kMaxCodeBits / 64]; // bit i of the code: from the root down
    int16_t stream[256][2];                // the decoder's node records
    uint32_t table[1 << 11];
};
HuffmanWork g_huff;

// Walks the tree depth first, with bit number depth of the path naming the branch taken. One path
// array serves the whole walk.
void AssignCodes(int node, int depth, uint64_t* path) {
    if (node < 256 || node > 511) {
        FatalError(node > 511 ? "Comp2_Mem_2_Mem: Error: - Overflowing the tree - Recursive Stage\n"
                              : "Comp2_Mem_2_Mem: Error: - Underflowing the tree - Recursive Stage\n");
    }
    for (int bit = 0; bit < 2; ++bit) {
        int c = g_huff.child[node][bit];
        if (bit)
            path[depth / 64] |= uint64_t(1) << (depth % 64);
        else
            path[depth / 64] &= ~(uint64_t(1) << (depth % 64));
        if (c < 256) {
            g_huff.codeLength[c] = uint8_t(depth + 1);
            // Bits past the code's length may be left over from a branch walked earlier; Compress1
            // masks them off when it writes.
            std::memcpy(g_huff.code[c], path, sizeof g_huff.code[c]);
        } else {
            AssignCodes(c, depth + 1, path);
        }
    }
}

struct BitWriter {
    Output& out;
    uint64_t acc = 0;
    int bits = 0;
    // Bits go out lowest first. At most 7 wait between calls, so 32 more fit easily. The value
    // must have no bits at or above count, or they would mix with the next code.
    bool Put(uint64_t value, int count) { // count <= 32
        acc |= value << bits;
        bits += count;
        while (bits >= 8) {
            if (!out.Put(uint8_t(acc))) return false;
            acc >>= 8;
            bits -= 8;
        }
        return true;
    }
};

// The packed size of a Huffman block; false when it needs more than capacity.
bool Compress1(uint8_t* src, uint32_t n, Output& out) {
    HuffmanWork& h = g_huff;
    uint32_t counts[256] = {};
    for (uint32_t i = 0; i < n; ++i) ++counts[src[i]];
    int distinct = 0;
    for (uint32_t c : counts) distinct += c != 0;

    int root;
    if (distinct >= 2) {
        for (int i = 0; i < 256; ++i) h.freq[i] = counts[i] ? counts[i] : kAbsent;
        for (int i = 256; i < 512; ++i) h.freq[i] = kAbsent;
        h.freq[kSentinel] = kSentinelFreq;
        root = 512;
        // Joins the two rarest entries until one is left, numbering nodes downwards so that the
        // last made, the root, is lowest. Counts 1, 1 and 2 give node 511 for the first two, then
        // node 510 as root.
        for (int node = 511; node >= 256; --node) {
            int c[2] = {kSentinel, kSentinel};
            for (int i = 0; i < 512; ++i) {
                // Of the two candidates held, the one with the larger count is replaced. On equal
                // counts the later index wins, which settles the shape of the tree.
                int larger = h.freq[c[0]] >= h.freq[c[1]] ? 0 : 1;
                if (h.freq[i] <= h.freq[c[larger]]) c[larger] = i;
            }
            // Fewer than two entries are left, so the tree is complete.
            if (c[0] == kSentinel || c[1] == kSentinel) break;
            h.child[node][0] = int16_t(c[0]);
            h.child[node][1] = int16_t(c[1]);
            h.freq[node] = h.freq[c[0]] + h.freq[c[1]];
            // Joined entries leave the search; only their parent takes part from here on.
            h.freq[c[0]] = h.freq[c[1]] = kAbsent;
            root = node;
        }
        uint64_t path[kMaxCodeBits / 64] = {};
        std::memset(h.codeLength, 0, sizeof h.codeLength);
        AssignCodes(root, 0, path);
    } else {
        // One byte value (or none): a single node whose two children are that byte.
        root = 511;
        int b = 0;
        while (b < 255 && counts[b] == 0) ++b;
        // Both branches lead to the same byte, so either bit decodes to it, and each byte costs
        // one bit.
        h.child[511][0] = h.child[511][1] = int16_t(b);
        std::memset(h.codeLength, 0, sizeof h.codeLength);
        h.codeLength[b] = 1;
        std::memset(h.code[b], 0, sizeof h.code[b]);
    }
    // Nodes root to 511 are in use. Empty input stores no nodes and packs to the 8 bytes of the
    // two counts.
    uint32_t k = n == 0 ? 0 : uint32_t(512 - root);

    uint64_t bits = 0;
    for (int b = 0; b < 256; ++b) bits += uint64_t(counts[b]) * h.codeLength[b];
    // With counts 1, 1 and 2 the codes take 2 + 2 + 2 = 6 bits, so the size is 8 + 4 * 2 + 4 = 20.
    // Testing it here means nothing is written when the block does not fit.
    uint64_t packed = 8 + 4 * uint64_t(k) + 4 * ((bits + 31) / 32);
    if (packed > out.capacity) return false;

    ByteWriter w({out.data, out.capacity});
    w.U32(n);
    w.U32(k);
    for (uint32_t j = 0; j < k; ++j)
        for (int bit = 0; bit < 2; ++bit) {
            int c = h.child[root + int(j)][bit];
            // Nodes are renumbered from the root, which becomes 0, and bytes are moved up by 256,
            // so the decoder tells them apart by that limit.
            w.U16(uint16_t(c < 256 ? c + 256 : c - root));
        }
    // The ByteWriter wrote directly into the buffer, so Output has to be moved past those bytes
    // before the codes follow.
    out.size = uint32_t(w.Position());
    BitWriter bw{out};
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t b = src[i];
        int length = h.codeLength[b];
        // Long codes go out in pieces of 32 bits, the most BitWriter accepts. As at is a multiple
        // of 32, no piece spans two words.
        for (int at = 0; at < length; at += 32) {
            int count = std::min(32, length - at);
            uint64_t word = h.code[b][at / 64] >> (at % 64);
            if (count < 32)
                word &= (uint64_t(1) << count) - 1;
            else
                word &= 0xFFFFFFFFu;
            if (!bw.Put(word, count)) return false;
        }
    }
    // Padding to a multiple of 32 bits.
    uint64_t pad = (32 - bits % 32) % 32;
    // The padding also pushes out the last partial byte, as BitWriter has no flush: after 6 bits,
    // 26 more complete four bytes.
    if (!bw.Put(0, int(pad))) return false;
    return out.size == packed;
}

constexpr int kLookupBits = 11;
constexpr uint32_t kLookupMask = (1u << kLookupBits) - 1;
// Marks an entry holding a whole code: the byte in bits 0-7 and its length in bits 8-15. Without
// it bits 0-7 hold a node.
constexpr uint32_t kLeaf = 0x10000;

// One code per entry: the byte and its length, or the node reached after kLookupBits bits.
void FillTable(int node, int depth, uint32_t path) {
    if (depth == kLookupBits) {
        g_huff.table[path] = uint32_t(node) | (kLookupBits << 8);
        return;
    }
    for (uint32_t bit = 0; bit < 2; ++bit) {
        int c = g_huff.stream[node][bit];
        uint32_t p = path | (bit << depth);
        if (c >= 256) {
            uint32_t entry = kLeaf | (uint32_t(depth + 1) << 8) | uint32_t(c - 256);
            // Every index whose low bits match the code gets the entry, whatever follows them: a
            // code of the single bit 0 fills all 1024 even entries.
            for (uint32_t i = p; i < (1u << kLookupBits); i += 1u << (depth + 1)) g_huff.table[i] = entry;
        } else {
            FillTable(c, depth + 1, p);
        }
    }
}

// Up to four whole codes per entry: the bytes (bits 0-31), how many (32-34), their bits (40-47).
uint64_t g_multi[1 << kLookupBits];

// Decodes as many codes as fit within each 11-bit index. With codes of one bit, an entry holds
// four bytes and uses 4 bits.
void FillMultiTable() {
    for (uint32_t i = 0; i <= kLookupMask; ++i) {
        uint64_t bytes = 0;
        int count = 0, used = 0;
        while (count < 4) {
            uint32_t e = g_huff.table[(i >> used) & kLookupMask];
            int length = int((e >> 8) & 0xFF);
            // The shift brought zeros in at the top, so a code reaching past the real bits is not
            // to be believed. A first code longer than the table leaves the count at 0.
            if (!(e & kLeaf) || used + length > kLookupBits) break;
            bytes |= uint64_t(e & 0xFF) << (8 * count);
            used += length;
            ++count;
        }
        g_multi[i] = bytes | (uint64_t(count) << 32) | (uint64_t(used) << 40);
    }
}

template <typename Source> ReadStatus Decode1(Source& src, uint8_t* dst, uint32_t cap, uint32_t* produced) {
    *produced = 0;
    uint32_t n, k;
    if (!NextU32(src, n) || !NextU32(src, k)) return ReadStatus::Truncated;
    // Checked before reading the records, because stream has room for 256.
    if (k > 256) return ReadStatus::BadCount;
    for (uint32_t j = 0; j < k; ++j)
        for (int bit = 0; bit < 2; ++bit) {
            uint8_t b[2];
            if (!Next(src, b[0]) || !Next(src, b[1])) return ReadStatus::Truncated;
            int16_t v = int16_t(GetU16LE(b));
            // A value from 256 to 511 is a byte, a lower one a node that must exist: with k = 2,
            // node 1 passes and 2 is refused. This keeps the later table walks inside stream.
            if (v < 0 || v >= 512 || (v < 256 && uint32_t(v) >= k)) return ReadStatus::BadIndex;
            g_huff.stream[j][bit] = v;
        }
    if (n == 0) return ReadStatus::Ok;
    // Bytes are announced but there is no tree to decode them with.
    if (k == 0) return ReadStatus::BadCount;
    if (n > cap) return ReadStatus::TooLong;
    FillTable(0, 0, 0);
    FillMultiTable();

    uint64_t acc = 0;
    int bits = 0;
    uint32_t out = 0;
    // Tops up acc, whose lowest bit is the next one of the stream.
    auto refill = [&] {
        if constexpr (std::is_same_v<Source, MemSource>) {
            if (src.end - src.p >= 8) {
                uint64_t v;
                // Loads eight bytes in host order, which matches the stream on a little-endian
                // machine.
                std::memcpy(&v, src.p, 8);
                acc |= v << bits;
                // Only whole bytes are counted: with 10 bits held, 6 bytes are taken and 58 bits
                // held. Bits of the next byte already in acc do no harm, since the next refill ORs
                // the same values onto them.
                int bytes = (63 - bits) >> 3;
                src.p += bytes;
                bits += bytes * 8;
                return;
            }
        }
        while (bits <= 56) {
            uint8_t b;
            if (!Next(src, b)) break;
            acc |= uint64_t(b) << bits;
            bits += 8;
        }
    };
    while (out < n) {
        refill();
        // A full buffer holds five lookups; each writes four bytes and keeps as many as it decoded.
        while (bits >= kLookupBits && n - out >= 4) {
            uint64_t e = g_multi[acc & kLookupMask];
            uint32_t count = uint32_t(e >> 32) & 7;
            // The next code is longer than the table, or no whole code starts here.
            if (count == 0) break;
            uint32_t bytes = uint32_t(e);
            std::memcpy(dst + out, &bytes, 4);
            out += count;
            int length = int((e >> 40) & 0xFF);
            acc >>= length;
            bits -= length;
        }
        if (out == n) break;
        if (bits < 32) refill();
        uint32_t e = g_huff.table[acc & kLookupMask];
        int length = int((e >> 8) & 0xFF);
        // The entry needs more bits than the input still has, so the block is cut short and the
        // check after the loop reports it.
        if (length > bits) break;
        acc >>= length;
        bits -= length;
        if (e & kLeaf) {
            dst[out++] = uint8_t(e);
            continue;
        }
        // The code is longer than 11 bits: go on from the node the table reached, one bit at a
        // time. Each step uses up a bit, so a loop in the tree ends with the input.
        int node = int(e & 0xFF);
        for (;;) {
            if (bits == 0) refill();
            if (bits == 0) goto truncated;
            int c = g_huff.stream[node][acc & 1];
            acc >>= 1;
            --bits;
            if (c >= 256) {
                dst[out++] = uint8_t(c - 256);
                break;
            }
            node = c;
        }
    }
    *produced = out;
    return out == n ? ReadStatus::Ok : ReadStatus::Truncated;
truncated:
    *produced = out;
    return ReadStatus::Truncated;
}

// ---- Method 2: move-to-front, then method 1.

// The list as 32 little-endian words of 8 bytes: moving position p to the front shifts the
// words before it by one byte each, carrying the top byte into the next word.
void UndoMoveToFront(uint8_t* data, uint32_t n) {
    // Starts as the bytes 0 to 255 in order, the same list Compress2 begins with. Positions 2, 2
    // decode to 2, 1: taking 2 to the front gives 2, 0, 1, so position 2 then holds 1.
    uint64_t list[32];
    for (int w = 0; w < 32; ++w) {
        uint64_t word = 0;
        for (int b = 7; b >= 0; --b) word = (word << 8) | uint64_t(w * 8 + b);
        list[w] = word;
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t p = data[i];
        uint32_t k = p >> 3, r = p & 7;
        uint64_t w = list[k];
        uint64_t v = (w >> (8 * r)) & 0xFF;
        uint64_t low = (uint64_t(1) << (8 * r)) - 1;                      // bytes below r
        // For r = 7 the shift would be by 64, which is undefined, and there are no bytes above it.
        uint64_t high = r == 7 ? 0 : ~((uint64_t(1) << (8 * r + 8)) - 1); // bytes above r
        // The slot freed at the bottom of the word takes the last byte of the word before it, or
        // the moved byte itself in the first word.
        uint64_t carry = k == 0 ? v : list[k - 1] >> 56;
        list[k] = (w & high) | ((w & low) << 8) | carry;
        // Runs from the back, so each word takes its neighbour's top byte before that neighbour is
        // shifted.
        for (uint32_t j = k; j-- > 1;) list[j] = (list[j] << 8) | (list[j - 1] >> 56);
        if (k > 0) list[0] = (list[0] << 8) | v;
        data[i] = uint8_t(v);
    }
}

// Replaces the source by list positions while it works and restores it afterwards, even when
// packing fails, so nothing else may read the source meanwhile.
bool Compress2(uint8_t* src, uint32_t n, Output& out) {
    uint8_t list[256];
    for (int i = 0; i < 256; ++i) list[i] = uint8_t(i);
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t v = src[i];
        // The search needs no limit, because the list holds every byte value once.
        uint8_t p = 0;
        while (list[p] != v) ++p;
        std::memmove(list + 1, list, p);
        list[0] = v;
        src[i] = p;
    }
    bool ok = Compress1(src, n, out);
    UndoMoveToFront(src, n);
    return ok;
}

template <typename Source> ReadStatus Decode2(Source& src, uint8_t* dst, uint32_t cap, uint32_t* produced) {
    ReadStatus status = Decode1(src, dst, cap, produced);
    // Each byte depends only on those before it, so the part decoded before an error can be undone
    // too.
    UndoMoveToFront(dst, *produced);
    return status;
}

// ---- Method 3: LZ with an escape byte.

constexpr uint32_t kWindow = 1023;
// The length has the upper six bits of a byte and the distance's top two bits share it: 63 * 4 +
// 1023 / 256 = 255.
constexpr uint32_t kMaxCopy = 63;

bool Compress3(uint8_t* src, uint32_t n, Output& out) {
    uint32_t counts[256] = {};
    for (uint32_t i = 0; i < n; ++i) ++counts[src[i]];
    // Picks the rarest byte, the highest value on a tie, because each literal use of it costs an
    // extra byte.
    int escape = 0;
    for (int v = 0; v < 256; ++v)
        if (counts[v] <= counts[escape]) escape = v;
    const uint8_t e = uint8_t(escape);
    if (!out.Put(e)) return false;
    uint32_t p = 0;
    while (p < n) {
        uint32_t best = 0, bestStart = 0;
        if (p + 4 < n && p > 4) {
            // Works out as the smaller of 65 and n - p, so comparing never runs past the source.
            uint32_t limit = std::min<uint32_t>(64, n - p - 1) + 1;
            uint32_t head;
            std::memcpy(&head, src + p, 4);
            // Candidates start 5 to 1023 bytes back, the farthest first, and a later one must be
            // longer to win. A match may run on into the bytes at p; the decoder repeats them.
            for (uint32_t s = p > kWindow ? p - kWindow : 0; s + 5 <= p; ++s) {
                uint32_t candidate;
                std::memcpy(&candidate, src + s, 4);
                if (candidate != head) continue;
                uint32_t m = 4;
                while (m < limit && src[s + m] == src[p + m]) ++m;
                if (m > best) {
                    best = m;
                    bestStart = s;
                    if (best == limit) break;
                }
            }
        }
        if (best == 0) {
            if (!out.Put(src[p])) return false;
            // A literal escape byte is followed by 0, which no copy can start with: a copy has at
            // least 4 bytes, so its first byte is 16 or more.
            if (src[p] == e && !out.Put(0)) return false;
            ++p;
            continue;
        }
        // A longer match is cut here and the rest is searched for again from the new position.
        uint32_t length = std::min(best, kMaxCopy);
        uint32_t distance = p - bestStart;
        // A copy of 10 bytes from 300 back is stored as the escape byte, 10 * 4 + 1 = 41 and 44.
        if (!out.Put(e) || !out.Put(uint8_t(length * 4 + distance / 256)) ||
            !out.Put(uint8_t(distance % 256)))
            return false;
        p += length;
    }
    return true;
}

template <typename Source> ReadStatus Decode3(Source& src, uint8_t* dst, uint32_t cap, uint32_t* produced) {
    uint32_t out = 0;
    ReadStatus status = ReadStatus::Ok;
    uint8_t e, b;
    if (!Next(src, e)) {
        *produced = 0;
        // Even empty data has its escape byte, so an empty input is an error. After it, running
        // out between two items is the normal end.
        return ReadStatus::Truncated;
    }
    while (Next(src, b)) {
        if (b != e) {
            if (out == cap) {
                status = ReadStatus::TooLong;
                break;
            }
            dst[out++] = b;
            continue;
        }
        uint8_t b1, b2;
        if (!Next(src, b1)) {
            status = ReadStatus::Truncated;
            break;
        }
        if (b1 == 0) {
            if (out == cap) {
                status = ReadStatus::TooLong;
                break;
            }
            dst[out++] = e;
            continue;
        }
        if (!Next(src, b2)) {
            status = ReadStatus::Truncated;
            break;
        }
        uint32_t length = b1 / 4u;
        uint32_t distance = (b1 % 4u) * 256u + b2;
        // The copy must start within the bytes already produced.
        if (distance == 0 || distance > out) {
            status = ReadStatus::BadIndex;
            break;
        }
        // Compared with the room left rather than by adding to out, so the test cannot overflow.
        if (length > cap - out) {
            status = ReadStatus::TooLong;
            break;
        }
        uint8_t* d = dst + out;
        const uint8_t* s = d - distance;
        if (distance >= length) {
            std::memcpy(d, s, length);
        } else {
            // Source and destination overlap, and going byte by byte repeats the pattern: distance
            // 5 and length 12 give the five bytes twice and two more. memcpy does not allow this.
            for (uint32_t i = 0; i < length; ++i) d[i] = s[i];
        }
        out += length;
    }
    *produced = out;
    return status;
}

// ---- The method table.

using Compressor = bool (*)(uint8_t*, uint32_t, Output&);
using MemDecoder = ReadStatus (*)(MemSource&, uint8_t*, uint32_t, uint32_t*);
using FileDecoder = ReadStatus (*)(FileSource&, uint8_t*, uint32_t, uint32_t*);
using WorstCase = uint64_t (*)(uint64_t);

struct CompressMethod {
    Compressor compress;
    MemDecoder decodeMem;
    FileDecoder decodeFile;
    WorstCase worstCase;
};

// The index is the method number stored in the header, so reordering the entries would make
// existing packed data unreadable.
constexpr CompressMethod kMethods[COMPRESS_METHODS] = {
    {Compress0, Decode0<MemSource>, Decode0<FileSource>, [](uint64_t n) { return (n + 8) * 9 / 8; }},
    {Compress1, Decode1<MemSource>, Decode1<FileSource>, [](uint64_t n) { return n + 1024; }},
    {Compress2, Decode2<MemSource>, Decode2<FileSource>, [](uint64_t n) { return n + 1024; }},
    // The escape byte alone needs one byte, so empty input still fits.
    {Compress3, Decode3<MemSource>, Decode3<FileSource>, [](uint64_t n) { return n == 0 ? 1 : 2 * n; }},
};

bool ValidMethod(int method) {
    return method >= 0 && method < COMPRESS_METHODS;
}

} // namespace

// Field order and sizes here must match ReadCompressHeader. The output needs room for
// COMPRESS_HEADER_SIZE bytes.
void WriteCompressHeader(const CompressHeader& header, uint8_t* out) {
    ByteWriter w({out, COMPRESS_HEADER_SIZE});
    w.Bytes(header.id, 4);
    w.U16(header.method);
    w.U16(header.zero);
    w.U32(header.packedSize);
    w.U32(header.unpackedSize);
}

CompressHeader ReadCompressHeader(const uint8_t* in) {
    ByteReader r({in, COMPRESS_HEADER_SIZE});
    CompressHeader header;
    r.Bytes(header.id, 4);
    header.method = r.U16();
    header.zero = r.U16();
    header.packedSize = r.U32();
    header.unpackedSize = r.U32();
    return header;
}

CompressHeader MakeCompressHeader(int method, uint32_t packedSize, uint32_t unpackedSize) {
    return CompressHeader{{'C', 'M', 'P', '0'}, uint16_t(method), 0, packedSize, unpackedSize};
}

uint32_t CompressWorstCase(int method, uint32_t size) {
    if (!ValidMethod(method)) ABORT(kModule, "CompressWorstCase(): compression number out of range");
    // Computed in 64 bits because doubling can overflow: 3000000000 bytes by method 3 give
    // 6000000000, which is returned as 0xFFFFFFFF.
    uint64_t w = kMethods[method].worstCase(size);
    return w > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(w);
}

// Returns false when the result does not fit, and packedSize is then just what was written so far.
// The source must be writable, as method 2 changes it during the call.
bool CompressDataMem2Mem(int method, uint8_t* source, uint32_t size, uint8_t* dest, uint32_t capacity,
                         uint32_t* packedSize) {
    if (!ValidMethod(method)) ABORT(kModule, "CompressDataMem2Mem(): compression number out of range");
    Output out{dest, capacity};
    bool ok = kMethods[method].compress(source, size, out);
    *packedSize = out.size;
    return ok;
}

ReadStatus UncompressDataMem2Mem(int method, const uint8_t* source, uint32_t size, uint8_t* dest,
                                 uint32_t capacity, uint32_t* produced) {
    if (!ValidMethod(method)) ABORT(kModule, "UncompressDataMem2Mem(): compression number out of range");
    MemSource src{source, source + size};
    return kMethods[method].decodeMem(src, dest, capacity, produced);
}

// The file must stand at the first packed byte. Reading goes by chunks and stops once the decoder
// is done, so the position afterwards need not be the end of the block.
ReadStatus DecompressDataFile2Mem(int method, FILE* file, uint32_t size, uint8_t* dest, uint32_t capacity,
                                  uint32_t* produced) {
    if (!ValidMethod(method)) ABORT(kModule, "DecompressDataFile2Mem(): compression number out of range");
    FileSource src{file, size};
    return kMethods[method].decodeFile(src, dest, capacity, produced);
}

namespace {

[[noreturn]] void Fail(const char* function, const char* problem) {
    char message[128];
    std::snprintf(message, sizeof message, "%s(): %s", function, problem);
    ABORT(kModule, message);
}

// What both decompressors check before decoding; function names the caller in the messages.
CompressHeader CheckHeader(const char* function, const uint8_t* raw, bool whole, uint32_t size,
                           uint32_t capacity) {
    // The length is tested first, so a source shorter than a header is not read.
    if (!whole || std::memcmp(raw, "CMP0", 4) != 0) Fail(function, "no ID field on compressed data");
    CompressHeader header = ReadCompressHeader(raw);
    if (header.method >= COMPRESS_METHODS) Fail(function, "unknown compression type");
    // Added in 64 bits, so a huge packed size cannot wrap round and match a small one.
    if (uint64_t(header.packedSize) + COMPRESS_HEADER_SIZE != size)
        Fail(function, "header does not match compressed data size");
    if (capacity < header.unpackedSize) Fail(function, "buffer too small for decompression");
    return header;
}

} // namespace

uint32_t DecompressDataMem(const uint8_t* source, uint32_t size, uint8_t* dest, uint32_t capacity) {
    const char* function = "DecompressDataMem";
    CompressHeader header = CheckHeader(function, source, size >= COMPRESS_HEADER_SIZE, size, capacity);
    uint32_t produced = 0;
    // The decoder is given the size from the header, not the whole capacity, so data producing
    // more is reported as TooLong instead of filling the rest of the buffer.
    ReadStatus status = UncompressDataMem2Mem(header.method, source + COMPRESS_HEADER_SIZE, header.packedSize,
                                              dest, header.unpackedSize, &produced);
    if (status == ReadStatus::BadIndex || status == ReadStatus::BadCount)
        Fail(function, "corrupt compressed data");
    // The count is compared even after Ok, since methods 0 and 3 can end early without an error.
    if (status != ReadStatus::Ok || produced != header.unpackedSize)
        Fail(function, "real decompress data size did not match header!");
    return produced;
}

uint32_t DecompressDataFile(FILE* file, uint32_t size, uint8_t* dest, uint32_t capacity) {
    const char* function = "DecompressDataFile";
    uint8_t raw[COMPRESS_HEADER_SIZE];
    DOSReadFile(file, raw, COMPRESS_HEADER_SIZE);
    CompressHeader header = CheckHeader(function, raw, true, size, capacity);
    uint32_t produced = 0;
    ReadStatus status =
        DecompressDataFile2Mem(header.method, file, header.packedSize, dest, header.unpackedSize, &produced);
    if (status == ReadStatus::BadIndex || status == ReadStatus::BadCount)
        Fail(function, "corrupt compressed data");
    // Decoding stops at the room the header gives, so past it the real count is not known.
    if (status == ReadStatus::TooLong)
        FatalError(
            "Error: DecompressDataFile(): real decompress data size did not match header! (wanted %d, but "
            "got more than %d)\n",
            int(header.unpackedSize), int(header.unpackedSize));
    if (status != ReadStatus::Ok || produced != header.unpackedSize)
        FatalError(
            "Error: DecompressDataFile(): real decompress data size did not match header! (wanted %d, but "
            "got %d)\n",
            int(header.unpackedSize), int(produced));
    return produced;
}

void CompressData(int method, void* sourceOwner, uint32_t size, void* destOwner, uint32_t* resultSize) {
    uint32_t worst = CompressWorstCase(method, size);
    AllocMem(destOwner, worst + COMPRESS_HEADER_SIZE, MemType::ManualFree);
    // The allocation may have moved the source: read both owners afresh.
    uint8_t* source;
    uint8_t* dest;
    // An owner is the address of a pointer variable whose type is not known here, so the pointer
    // is copied out as bytes.
    std::memcpy(&source, sourceOwner, sizeof source);
    std::memcpy(&dest, destOwner, sizeof dest);
    uint32_t packed = 0;
    if (!CompressDataMem2Mem(method, source, size, dest + COMPRESS_HEADER_SIZE, worst, &packed))
        ABORT(kModule, "CompressData(): data was larger than worst case value!");
    // The header goes in last, once the packed size is known; its room was left free in front. The
    // block is then cut down from the worst case to what is used.
    WriteCompressHeader(MakeCompressHeader(method, packed, size), dest);
    ResizeMemory(destOwner, packed + COMPRESS_HEADER_SIZE);
    *resultSize = packed + COMPRESS_HEADER_SIZE;
}
