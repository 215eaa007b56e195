// icon SIZE OUTFILE   draws the desktop icon, SIZE x SIZE pixels (16..512), as a PNG
//
// The picture is painted from shapes in the unit square, each pixel the mean of 4x4 samples, so every
// size is the same drawing. The PNG is written uncompressed (stored deflate blocks): an icon is small,
// and the bytes depend on nothing but the size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "toolusage.h"

namespace {

constexpr const char kUsage[] = "usage: icon SIZE OUTFILE\n";

struct Rgba {
    double r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kGrassLight{0.30, 0.62, 0.24, 1};
constexpr Rgba kGrassDark{0.24, 0.53, 0.19, 1};
constexpr Rgba kEdge{0.10, 0.27, 0.10, 1};
constexpr Rgba kLine{0.95, 0.96, 0.93, 1};
constexpr Rgba kBall{1, 1, 1, 1};
constexpr Rgba kPatch{0.08, 0.08, 0.10, 1};

// Inside a square with rounded corners from lo to hi (corner radius r).
bool InRoundedSquare(double x, double y, double lo, double hi, double r) {
    const double cx = x < lo + r ? lo + r : (x > hi - r ? hi - r : x);
    const double cy = y < lo + r ? lo + r : (y > hi - r ? hi - r : y);
    const double dx = x - cx;
    const double dy = y - cy;
    return x >= lo && x <= hi && y >= lo && y <= hi && dx * dx + dy * dy <= r * r;
}

// On the outline of an upright rectangle, the line half as wide as w.
bool OnRectangle(double x, double y, double x0, double y0, double x1, double y1, double w) {
    const bool inside = x >= x0 - w && x <= x1 + w && y >= y0 - w && y <= y1 + w;
    const bool within = x > x0 + w && x < x1 - w && y > y0 + w && y < y1 - w;
    return inside && !within;
}

// A pitch seen from above, its lines, and a ball on the centre spot with a five-sided patch.
Rgba Paint(double x, double y) {
    if (!InRoundedSquare(x, y, 0.04, 0.96, 0.16)) return kClear;
    if (!InRoundedSquare(x, y, 0.08, 0.92, 0.12)) return kEdge;
    const double dx = x - 0.5;
    const double dy = y - 0.5;
    const double d = std::sqrt(dx * dx + dy * dy);
    constexpr double kBallRadius = 0.17;
    if (d <= kBallRadius) {
        if (d > kBallRadius - 0.025) return kPatch;
        // The patch: a regular pentagon of radius 0.075, one corner up.
        const double angle = std::atan2(dx, -dy);
        const double sector = 2 * M_PI / 5;
        const double within = std::fmod(angle + 2 * M_PI + sector / 2, sector) - sector / 2;
        const double edge = 0.075 * std::cos(sector / 2) / std::cos(within);
        return d <= edge ? kPatch : kBall;
    }
    constexpr double kHalf = 0.012;
    const bool line = OnRectangle(x, y, 0.16, 0.16, 0.84, 0.84, kHalf) ||
                      (std::fabs(x - 0.5) <= kHalf && y > 0.16 && y < 0.84) || std::fabs(d - 0.26) <= kHalf;
    if (line) return kLine;
    return int(x * 8) % 2 == 0 ? kGrassLight : kGrassDark;
}

std::vector<uint8_t> Draw(int size) {
    constexpr int kSamples = 4;
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / size;
                    const double y = (py + (sy + 0.5) / kSamples) / size;
                    const Rgba c = Paint(x, y);
                    // Colours are summed weighted by their cover, so the edges do not darken.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            uint8_t* out = &pixels[(size_t(py) * size + px) * 4];
            const auto byte = [](double v) {
                return uint8_t(std::lround(v < 0 ? 0 : (v > 1 ? 255 : v * 255)));
            };
            out[0] = sum.a > 0 ? byte(sum.r / sum.a) : 0;
            out[1] = sum.a > 0 ? byte(sum.g / sum.a) : 0;
            out[2] = sum.a > 0 ? byte(sum.b / sum.a) : 0;
            out[3] = byte(sum.a / (kSamples * kSamples));
        }
    return pixels;
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutU32(png, Crc32(&png[start], png.size() - start));
}

std::vector<uint8_t> EncodePng(int size, const std::vector<uint8_t>& rgba) {
    // Each row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + std::ptrdiff_t(y) * size * 4,
                   rgba.begin() + std::ptrdiff_t(y + 1) * size * 4);
    }
    // A zlib stream of stored blocks of at most 65,535 bytes, then the Adler-32 of the data.
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || raw.empty();) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, uint32_t(size));
    PutU32(header, uint32_t(size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("icon", kUsage, argc, argv);
    char* end = nullptr;
    const long size = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 3 || end == argv[1] || *end != '\0' || size < 16 || size > 512) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::vector<uint8_t> png = EncodePng(int(size), Draw(int(size)));
    // Written beside its place and renamed, so that a failed write leaves no half picture.
    const std::string temp = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    const bool written = out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    const bool closed = out != nullptr && std::fclose(out) == 0;
    if (!written || !closed || std::rename(temp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "icon: cannot write '%s'\n", argv[2]);
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
