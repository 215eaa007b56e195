// Any bytes as a 3D-match font: a width table (its length in the first byte) and a glyph file after
// it. The glyph file is refused with a reason or read to cells inside it; then every character code
// is drawn at positions from the input into a small bitmap whose canary border must stay untouched,
// whatever the advances and however few frames or widths the font has.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "canary.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "platform/gfx0.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t widthCount = size_t(data[0]) + 4 <= size ? size_t(data[0]) : 0;
    std::vector<uint8_t> widths(data + 1, data + 1 + widthCount);
    const std::span<const uint8_t> file(data + 1 + widthCount, size - 1 - widthCount);
    int16_t w = 0, h = 0, frames = 0;
    if (ReadMatchGfx(file, &w, &h, &frames) != ReadStatus::Ok) return 0;
    if (w <= 0 || h <= 0 || frames <= 0) std::abort();
    const uint64_t cell = uint64_t(w) * uint64_t(h);
    if (kGfx0HeaderSize + cell * uint64_t(frames) > file.size()) std::abort();
    if (cell > 4096) return 0;

    std::vector<uint8_t> glyphs(file.begin() + kGfx0HeaderSize,
                                file.begin() + kGfx0HeaderSize + cell * frames);
    MatchFontItem font{"fuzz", nullptr, w, h, glyphs.data(), widths.data(), frames, uint32_t(widths.size())};
    char text[256];
    for (int c = 1; c < 256; ++c) text[c - 1] = char(c);
    text[255] = 0;

    FuzzBitmap bitmap(40, 24);
    const int32_t x = int32_t(data[size - 1]) - 200;
    const int32_t y = int32_t(data[size / 2]) - 128;
    DrawFontText(bitmap.buffer(), x, y, text, font);
    DrawFontText(bitmap.buffer(), -x, y / 4, text + 100, font);
    bitmap.CheckBorder();
    return 0;
}
