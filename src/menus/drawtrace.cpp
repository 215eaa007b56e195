#include "menus/drawtrace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "mq/view/menutrace.h"
#include "platform/bytes.h"
#include "platform/gfx0.h"

namespace {

std::FILE* g_file = nullptr;
bool g_keepIcons = false;
// The icons drawn by the pass being drawn and by the last finished one.
std::vector<HostDrawnIcon> g_passIcons, g_lastPassIcons;

struct Box {
    int x, y, w, h;
};
// The glyph boxes of each text the current pass has traced, in its order, for the icons after it.
std::vector<std::vector<Box>> g_passTexts;
// The text areas the current pass has traced, and those of each screen's last entry pass: the areas
// of its fixed picture stand on the passes after it, which do not draw them again.
std::vector<Box> g_passAreas;
std::map<const MenuItem*, std::vector<Box>> g_entryAreas;

void WriteArea(const Box& a) {
    std::fprintf(g_file, "area %d,%d,%d,%d\n", a.x, a.y, a.w, a.h);
}

void TraceArea(const DrawTraceEntry& e) {
    const Box a{e.x, e.y, e.w, e.h};
    WriteArea(a);
    g_passAreas.push_back(a);
}

// A later pass of the screen restates the areas of its entry pass that it did not draw itself.
void RestateEntryAreas(const MenuPassReport& pass) {
    if (pass.entry) {
        g_entryAreas[pass.set] = g_passAreas;
        return;
    }
    const auto kept = g_entryAreas.find(pass.set);
    if (kept == g_entryAreas.end()) return;
    for (const Box& a : kept->second) {
        const bool drawn = std::any_of(g_passAreas.begin(), g_passAreas.end(), [&](const Box& b) {
            return b.x == a.x && b.y == a.y && b.w == a.w && b.h == a.h;
        });
        if (!drawn) WriteArea(a);
    }
}

// Called right after the text is drawn, so the font in force is the one it was drawn in: the box of
// the pixels each glyph covers, from x and y as drawn.
void TraceText(const DrawTraceEntry& e) {
    if (e.kind != DrawKind::Text) return;
    // The font is in memory, as it was just drawn; the trace leaves the memory manager alone.
    const MenuFont& font = MenuFontTable[size_t(e.font)];
    if (font.glyphs == nullptr || font.widths == nullptr) return;
    const size_t glyphBytes = size_t(font.cellWidth) * size_t(font.cellHeight) * kGfx0FontPixel;
    std::string boxes, shown;
    std::vector<Box> glyphBoxes;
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
            glyphBoxes.push_back({x + left, e.y + top, right - left, bottom - top});
        }
        x += width;
        // One line a text, whatever it holds.
        shown += c < 32 ? '?' : char(c);
    }
    if (boxes.empty()) return; // blanks only
    std::fprintf(g_file, "text %d %s %s\n", e.font, boxes.c_str(), shown.c_str());
    g_passTexts.push_back(std::move(glyphBoxes));
}

// The icon (or the part) lies wholly in its icon's frame and wholly on the screen. Its file is loaded.
bool DrawnWhole(const DrawTraceEntry& e) {
    const IconMapEntry& entry = IconMap[size_t(e.number)];
    const uint8_t* block = IconFileTable[size_t(entry.file)].block;
    const int iconW = GetU16LE(block + 4), iconH = GetU16LE(block + 6);
    const bool inIcon = e.w > 0 && e.h > 0 && e.sourceX >= 0 && e.sourceY >= 0 && e.sourceX + e.w <= iconW &&
                        e.sourceY + e.h <= iconH && entry.frame < GetU16LE(block + 8);
    const bool onScreen = e.x >= 0 && e.y >= 0 && e.x + e.w <= MenuScreenWidth() / MenuScale &&
                          e.y + e.h <= MenuScreenHeight() / MenuScale;
    return inIcon && onScreen;
}

// An icon, or the part of one, as drawn: refused when it does not lie wholly on the screen (or the
// part not wholly in its icon), and the texts of the pass so far that a pixel of it covers (its
// transparent pixels cover nothing). The icon's file is in memory, as it was just drawn.
void TraceIcon(const DrawTraceEntry& e) {
    if (e.number < kFirstIcon || e.number > kLastIcon) return;
    const IconMapEntry& entry = IconMap[size_t(e.number)];
    const IconFile& file = IconFileTable[size_t(entry.file)];
    if (file.block == nullptr) return;
    const int iconW = GetU16LE(file.block + 4), iconH = GetU16LE(file.block + 6);
    const bool drawn = DrawnWhole(e);
    std::string covers;
    if (drawn) {
        const size_t bytes = size_t(MenuBytesPerPixel);
        const uint8_t* pixels =
            file.block + kGfx0HeaderSize + size_t(entry.frame) * size_t(iconW) * size_t(iconH) * bytes;
        // A palette screen's key is 0; the others compare the whole pixel with the key colour.
        auto shows = [&](int px, int py) {
            const uint8_t* p = pixels + (size_t(py) * size_t(iconW) + size_t(px)) * bytes;
            if (MenuPaletteMode) return p[0] != 0;
            return std::memcmp(p, &MenuKeyColour, bytes) != 0;
        };
        for (size_t t = 0; t < g_passTexts.size(); ++t) {
            bool covered = false;
            for (const Box& g : g_passTexts[t]) {
                const int left = std::max(g.x, int(e.x)), right = std::min(g.x + g.w, e.x + e.w);
                const int top = std::max(g.y, int(e.y)), bottom = std::min(g.y + g.h, e.y + e.h);
                for (int py = top; py < bottom && !covered; ++py)
                    for (int px = left; px < right && !covered; ++px)
                        covered = shows(e.sourceX + px - e.x, e.sourceY + py - e.y);
                if (covered) break;
            }
            if (covered) covers += (covers.empty() ? " covers " : ",") + std::to_string(t);
        }
    }
    std::fprintf(g_file, "icon %d %d,%d,%d,%d%s%s\n", e.number, e.x, e.y, e.w, e.h, drawn ? "" : " refused",
                 covers.c_str());
}

// Only what was drawn: an icon (or a part within it) that lies wholly on the screen.
void KeepIcon(const DrawTraceEntry& e) {
    if (e.number < kFirstIcon || e.number > kLastIcon) return;
    if (IconFileTable[size_t(IconMap[size_t(e.number)].file)].block == nullptr) return;
    if (DrawnWhole(e)) g_passIcons.push_back({e.number, e.x, e.y, e.w, e.h});
}

void TraceEntry(const DrawTraceEntry& e) {
    if (!MenuPassDrawing()) return;
    if (g_file != nullptr && e.kind == DrawKind::Text) TraceText(e);
    if (g_file != nullptr && e.kind == DrawKind::Area) TraceArea(e);
    if (e.kind == DrawKind::Icon || e.kind == DrawKind::IconPart) {
        if (g_file != nullptr) TraceIcon(e);
        if (g_keepIcons) KeepIcon(e);
    }
}

void PassEnds(const MenuPassReport& pass) {
    if (g_file != nullptr) {
        RestateEntryAreas(pass);
        std::fprintf(g_file, "pass %d\n", pass.menuOption);
        std::fflush(g_file);
    }
    g_passTexts.clear();
    g_passAreas.clear();
    g_lastPassIcons.swap(g_passIcons);
    g_passIcons.clear();
}

// A pass of the in-game menus, in the screens' lines: its page is their 640 x 480 screen.
void WriteMenuPass(const MenuTracePass& pass) {
    if (g_file == nullptr) return;
    for (const MenuTraceText& t : pass.texts) {
        std::string boxes;
        for (const MenuTraceBox& b : t.glyphs) {
            char box[48];
            std::snprintf(box, sizeof box, "%s%d,%d,%d,%d", boxes.empty() ? "" : ";", b.x, b.y, b.w, b.h);
            boxes += box;
        }
        std::fprintf(g_file, "text %d %s %s\n", t.font, boxes.c_str(), t.text.c_str());
    }
    for (const MenuTraceIcon& i : pass.icons) {
        std::string covers;
        for (const size_t t : i.covers) covers += (covers.empty() ? " covers " : ",") + std::to_string(t);
        std::fprintf(g_file, "icon %d %d,%d,%d,%d%s%s\n", i.icon, i.box.x, i.box.y, i.box.w, i.box.h,
                     i.refused ? " refused" : "", covers.c_str());
    }
    std::fprintf(g_file, "pass %d\n", pass.screen);
    std::fflush(g_file);
}

void Hook() {
    SetMenuTraceHook(g_file != nullptr ? WriteMenuPass : std::function<void(const MenuTracePass&)>());
    if (g_file == nullptr && !g_keepIcons) {
        SetDrawTraceHook(nullptr);
        SetMenuPassHook(nullptr);
        return;
    }
    SetDrawTraceHook(TraceEntry);
    SetMenuPassHook(PassEnds);
}

} // namespace

bool StartDrawTraceFile(const char* path) {
    StopDrawTraceFile();
    g_passAreas.clear();
    g_entryAreas.clear();
    g_file = std::fopen(path, "wb");
    if (g_file == nullptr) return false;
    Hook();
    return true;
}

void StopDrawTraceFile() {
    if (g_file == nullptr) return;
    std::fclose(g_file);
    g_file = nullptr;
    Hook();
}

void KeepLastPassIcons(bool on) {
    g_keepIcons = on;
    g_passIcons.clear();
    g_lastPassIcons.clear();
    Hook();
}

std::vector<HostDrawnIcon> LastPassIcons() {
    return g_lastPassIcons;
}
