#include "menus/drawtrace.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/gfx0.h"

namespace {

std::FILE* g_file = nullptr;

// Called right after the text is drawn, so the font in force is the one it was drawn in: the box of
// the pixels each glyph covers, from x and y as drawn.
void TraceText(const DrawTraceEntry& e) {
    if (e.kind != DrawKind::Text || !MenuPassDrawing()) return;
    // The font is in memory, as it was just drawn; the trace leaves the memory manager alone.
    const MenuFont& font = MenuFontTable[size_t(e.font)];
    if (font.glyphs == nullptr || font.widths == nullptr) return;
    const size_t glyphBytes = size_t(font.cellWidth) * size_t(font.cellHeight) * kGfx0FontPixel;
    std::string boxes, shown;
    int x = e.x;
    for (const unsigned char c : e.text) {
        const uint8_t code = font.characterMap ? font.characterMap[c] : c;
        const int width = font.widths[code];
        const uint8_t* glyph = font.glyphs + kGfx0HeaderSize + code * glyphBytes;
        int left = width, top = font.cellHeight, right = 0, bottom = 0;
        for (int r = 0; r < font.cellHeight; ++r)
            for (int k = 0; k < width; ++k)
                if (glyph[(size_t(r) * size_t(font.cellWidth) + size_t(k)) * kGfx0FontPixel] != 0) {
                    left = std::min(left, k);
                    right = std::max(right, k + 1);
                    top = std::min(top, r);
                    bottom = std::max(bottom, r + 1);
                }
        if (left < right) {
            char box[48];
            std::snprintf(box, sizeof box, "%s%d,%d,%d,%d", boxes.empty() ? "" : ";", x + left, e.y + top,
                          right - left, bottom - top);
            boxes += box;
        }
        x += width;
        // One line a text, whatever it holds.
        shown += c < 32 ? '?' : char(c);
    }
    if (boxes.empty()) return; // blanks only
    std::fprintf(g_file, "text %d %s %s\n", e.font, boxes.c_str(), shown.c_str());
}

} // namespace

bool StartDrawTraceFile(const char* path) {
    StopDrawTraceFile();
    g_file = std::fopen(path, "wb");
    if (g_file == nullptr) return false;
    SetDrawTraceHook(TraceText);
    SetMenuPassHook([](const MenuPassReport& pass) {
        std::fprintf(g_file, "pass %d\n", pass.menuOption);
        std::fflush(g_file);
    });
    return true;
}

void StopDrawTraceFile() {
    if (g_file == nullptr) return;
    SetDrawTraceHook(nullptr);
    SetMenuPassHook(nullptr);
    std::fclose(g_file);
    g_file = nullptr;
}
