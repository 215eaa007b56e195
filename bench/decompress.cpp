// Decompression speed of each CMP0 method on a mixed 4 MB corpus of 64 KB files (text, 16-bit
// pictures, an 8-bit sound), beside zlib's inflate of the same files at its default level.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/compress.h"
#include "platform/random.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Also the size of the output buffer in both benchmarks, so no corpus file may be longer.
constexpr size_t kChunk = 64 * 1024;

// Fills out up to a total size of n, not by n more bytes, so it has to run on an empty buffer to
// give n bytes of text. The last word may run past n and is cut off by the resize.
void AppendText(Bytes& out, size_t n) {
    const char* words[] = {"the",    "club",    "manager", "signed", "a",        "new", "striker", "for",
                           "season", "league",  "cup",     "goal",   "defender", "was", "injured", "in",
                           "match",  "against", "board",   "fans",   "transfer", "fee", "of",      "pounds"};
    size_t line = 0;
    while (out.size() < n) {
        const char* w = words[GameRandom() % 24];
        out.insert(out.end(), w, w + std::strlen(w));
        line += std::strlen(w) + 1;
        if (GameRandom() % 9 == 0) {
            std::string number = std::to_string(GameRandom() % 3000);
            out.push_back(' ');
            out.insert(out.end(), number.begin(), number.end());
        }
        if (line > 70) {
            out.push_back('\r');
            out.push_back('\n');
            line = 0;
        } else {
            out.push_back(' ');
        }
    }
    out.resize(n);
}

void AppendPicture(Bytes& out, int w, int h) {
    // A menu background: a gradient, panels and a little dithering noise, 5-6-5 pixels.
    struct Panel {
        int x, y, w, h;
        uint16_t colour;
    };
    std::vector<Panel> panels;
    for (int i = 0; i < 12; ++i)
        panels.push_back({GameRandom() % w, GameRandom() % h, 40 + GameRandom() % 200,
                          20 + GameRandom() % 120, uint16_t(GameRandom() * 2)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The gradient keeps within its bit fields: r is 0 to 30, g 0 to 62, b 12 or 13. In
            // the middle of a 640x480 picture r = 15, g = 31 and b = 12 give 0x7BEC, stored low
            // byte first as EC 7B.
            int r = (y * 31) / h, g = (x * 63) / w, b = 12 + (GameRandom() % 4 == 0);
            uint16_t pixel = uint16_t((r << 11) | (g << 5) | b);
            // Later panels cover earlier ones. A panel may reach past the picture's edge, as only
            // pixels inside the picture are tested.
            for (const Panel& p : panels)
                if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) pixel = p.colour;
            out.push_back(uint8_t(pixel));
            out.push_back(uint8_t(pixel >> 8));
        }
}

void AppendSound(Bytes& out, size_t samples) {
    const uint8_t header[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    out.insert(out.end(), header, header + sizeof header);
    double noise = 0;
    for (size_t i = 0; i < samples; ++i) {
        // A running average of random steps from -32 to 31, so it stays within 32 of zero. With
        // the tone's peak of 60 the sample lies between 36 and 220 and never wraps in its byte.
        noise = noise * 0.9 + (GameRandom() % 64 - 32) * 0.1;
        double tone = 30 * std::sin(double(i) * 0.05) * (1 + std::sin(double(i) * 0.0003));
        out.push_back(uint8_t(128 + int(noise + tone)));
    }
}

struct Corpus {
    std::vector<Bytes> files;
    size_t total = 0;
    Corpus() {
        SeedGameRandom(1998);
        Bytes all;
        AppendText(all, 1400 * 1024);
        AppendPicture(all, 640, 480);
        AppendPicture(all, 640, 480);
        // Fills up to exactly 4 MB: 1,433,600 bytes of text and two pictures of 614,400 leave
        // 1,531,892 samples after the 12 header bytes. That cuts into 64 full files, some of which
        // hold the end of one kind of data and the start of the next.
        AppendSound(all, 4 * 1024 * 1024 - all.size() - 12);
        for (size_t at = 0; at < all.size(); at += kChunk)
            files.emplace_back(all.begin() + long(at), all.begin() + long(std::min(all.size(), at + kChunk)));
        total = all.size();
    }
};

const Corpus& TheCorpus() {
    static const Corpus corpus;
    return corpus;
}

struct Packed {
    std::vector<Bytes> blocks;
    size_t total = 0;
};

// Packs the corpus once per method and keeps the result, since the benchmark may be called several
// times. An empty block list marks a method not yet packed; method must be below COMPRESS_METHODS.
const Packed& PackedWith(int method) {
    static Packed packed[COMPRESS_METHODS];
    Packed& p = packed[method];
    if (!p.blocks.empty()) return p;
    // Taken by value because file.data() must be a pointer to non-const bytes here, which the
    // const corpus does not give.
    for (Bytes file : TheCorpus().files) {
        Bytes block(COMPRESS_HEADER_SIZE + CompressWorstCase(method, uint32_t(file.size())) + 1024);
        uint32_t n = 0;
        CompressDataMem2Mem(method, file.data(), uint32_t(file.size()), block.data() + COMPRESS_HEADER_SIZE,
                            uint32_t(block.size() - COMPRESS_HEADER_SIZE), &n);
        // The header needs the packed size n, so it is written after the data, into the space left
        // in front.
        WriteCompressHeader(MakeCompressHeader(method, n, uint32_t(file.size())), block.data());
        block.resize(COMPRESS_HEADER_SIZE + n);
        p.total += block.size();
        p.blocks.push_back(std::move(block));
    }
    return p;
}

// Stays 0 when a filter leaves BM_Inflate out; vs_inflate then shows 0 instead of dividing by it.
double g_inflateRate = 0; // MB/s, measured first

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Inflate(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    std::vector<Bytes> blocks;
    size_t packed = 0;
    for (const Bytes& file : corpus.files) {
        uLongf n = compressBound(uLong(file.size()));
        Bytes block(n);
        compress2(block.data(), &n, file.data(), uLong(file.size()), Z_DEFAULT_COMPRESSION);
        block.resize(n);
        packed += n;
        blocks.push_back(std::move(block));
    }
    Bytes out(kChunk);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const Bytes& block : blocks) {
            // uncompress takes the buffer's capacity in n and returns the unpacked size there, so
            // n is set anew for each block.
            uLongf n = uLongf(out.size());
            uncompress(out.data(), &n, block.data(), uLong(block.size()));
            benchmark::DoNotOptimize(out.data());
        }
    // Counts unpacked bytes in units of 1e6: 10 passes over the 4,194,304 bytes in 0.02 s give
    // about 2,097 MB/s.
    double rate = double(corpus.total) * double(state.iterations()) / Seconds(start) / 1e6;
    g_inflateRate = rate;
    state.SetBytesProcessed(int64_t(corpus.total) * state.iterations());
    state.counters["MB/s"] = rate;
    state.counters["packed%"] = 100.0 * double(packed) / double(corpus.total);
}
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);

void BM_DecompressMethod(benchmark::State& state) {
    int method = int(state.range(0));
    const Packed& packed = PackedWith(method);
    Bytes out(kChunk);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const Bytes& block : packed.blocks) {
            DecompressDataMem(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size()));
            benchmark::DoNotOptimize(out.data());
        }
    double rate = double(TheCorpus().total) * double(state.iterations()) / Seconds(start) / 1e6;
    state.SetBytesProcessed(int64_t(TheCorpus().total) * state.iterations());
    state.counters["MB/s"] = rate;
    state.counters["vs_inflate"] = g_inflateRate > 0 ? rate / g_inflateRate : 0;
    // Includes the header of each block.
    state.counters["packed%"] = 100.0 * double(packed.total) / double(TheCorpus().total);
}
// DenseRange includes both ends, hence the - 1. Registered after BM_Inflate, so that its rate is
// there to compare with.
BENCHMARK(BM_DecompressMethod)->DenseRange(0, COMPRESS_METHODS - 1)->Unit(benchmark::kMillisecond);

} // namespace
