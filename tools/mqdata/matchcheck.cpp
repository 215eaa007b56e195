/*
 * Checks the match's data files in the open pak sets and turns each fault into a line of text
 * instead of stopping. A font or picture is first read raw and tested for size, and only then
 * fetched through the view's loaders, so the deeper checks work on what the game would draw.
 * LoadViewPalettes fills the global GamePalette and HighlightPalette, and must run before
 * CheckShared compares them. The helpers append to the caller's problem list, and the public
 * functions look at its length or emptiness to decide whether to go on.
 */
#include "mqdata/matchcheck.h"

#include <cmath>
#include <cstring>
#include <set>

#include "formats/gamesets.h"
#include "mq/view/fontgame.h"
#include "mq/view/highlite.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mqdata/matchart.h"
#include "mqdata/matchpalette.h"

namespace {

// 256 colours of three bytes each; colour i starts at byte 3 * i.
constexpr uint32_t kPaletteFileSize = 768;
constexpr double kDarkest = 16;  // a shadow at most this light
constexpr double kReadable = 40; // a menu colour at least this light (of 63)

// The weights add up to 1, so the result stays on the palette's own 0 .. 63 scale: white {63, 63,
// 63} gives 63.
double Light(const uint8_t* c) {
    return 0.3 * c[0] + 0.5 * c[1] + 0.2 * c[2];
}

// The game and highlights palettes as the view builds them.
void LoadViewPalettes() {
    SetupGamePalette();
    LoadHighlightPalette();
    FirstDestroyGameEnvironment();
}

std::string Name(int graphic) {
    return std::string("MISCGFX\\") + kMatchGraphicStyles[graphic].name + ".gfx";
}

// The indices a picture's pixels use.
std::set<int> Used(const uint8_t* pixels, size_t n) {
    // Index 0 is skipped, so an empty result means a blank picture. The set holds each index once,
    // which gives one message per colour rather than one per pixel.
    std::set<int> used;
    for (size_t i = 0; i < n; ++i)
        if (pixels[i] != 0) used.insert(pixels[i]);
    return used;
}

// Glyphs and the menu icons show on both screens: outside the kit ranges, alike in both palettes.
void CheckShared(const std::string& what, const std::set<int>& used, std::vector<std::string>* problems) {
    // The kit range is tested first, so a colour gets at most one message. Both palettes must
    // already be loaded, or the comparison means nothing.
    for (int i : used) {
        if (InKitRange(i))
            problems->push_back(what + ": colour " + std::to_string(i) + " lies in a kit range");
        else if (std::memcmp(&GamePalette[size_t(3 * i)], &HighlightPalette[size_t(3 * i)], 3) != 0)
            problems->push_back(what + ": colour " + std::to_string(i) +
                                " differs between the game and highlights palettes");
    }
}

// Adds at most one problem and returns nothing; callers see a failure by the list having grown.
void CheckFileSize(const std::string& name, uint64_t expected, std::vector<std::string>* problems) {
    std::vector<uint8_t> bytes;
    if (!ReadGamePakFile(name, bytes))
        problems->push_back(name + ": missing");
    else if (bytes.size() != expected)
        problems->push_back(name + ": " + std::to_string(bytes.size()) + " bytes, not " +
                            std::to_string(expected));
}

IndexPicture Frames(const MGraphicEntry& e) {
    IndexPicture p(e.width, e.height, e.frames);
    // The length comes from the picture, so the loaded entry must hold width * height * frames
    // bytes. CheckMatchGraphics compares those sizes with the style before it calls this.
    std::memcpy(p.pixels.data(), e.block, p.pixels.size());
    return p;
}

// Frame pos + 10 * s shows button pos in state s, so button 3 in state 2 is frame 23. The highest
// frame read is 38, so the picture needs at least 39 frames.
void CheckReplayBar(const IndexPicture& p, std::vector<std::string>* problems) {
    const size_t frame = size_t(p.width) * size_t(p.height);
    const auto same = [&](int a, int b) {
        return std::memcmp(&p.pixels[frame * size_t(a)], &p.pixels[frame * size_t(b)], frame) == 0;
    };
    for (int pos = 1; pos <= 8; ++pos) {
        for (int s = 0; s < 4; ++s)
            for (int t = s + 1; t < 4; ++t)
                if (same(pos + 10 * s, pos + 10 * t))
                    problems->push_back(Name(MG_REPBAR) + ": button " + std::to_string(pos) +
                                        " looks the same in states " + std::to_string(s) + " and " +
                                        std::to_string(t));
        // Different buttons are compared with each other in state 0 only.
        for (int other = pos + 1; other <= 8; ++other)
            if (same(pos, other))
                problems->push_back(Name(MG_REPBAR) + ": buttons " + std::to_string(pos) + " and " +
                                    std::to_string(other) + " look the same");
    }
}

void CheckShadow(const IndexPicture& p, std::vector<std::string>* problems) {
    const double cx = p.width / 2.0, cy = p.height / 2.0, r = std::min(cx, cy);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Distances run from pixel centres, hence the 0.5. Between 85% of the radius and the
            // full radius a pixel may be set or not, which leaves room for a ragged edge: with
            // radius 10, pixels nearer than 8.5 must be set and those beyond 10 must be clear.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const bool set = p.at(0, x, y) != 0;
            if ((d < r * 0.85 && !set) || (d > r && set)) {
                problems->push_back(Name(MG_SHADOW) + ": not a disc at (" + std::to_string(x) + ", " +
                                    std::to_string(y) + ")");
                // One message is enough; a wrong shape would otherwise report a great many pixels.
                return;
            }
        }
}

// Each clock digit is nearer to its own character, drawn afresh, than to any other.
void CheckDigits(const IndexPicture& p, const std::string& fontDir, std::vector<std::string>* problems) {
    IndexPicture reference;
    std::string error;
    if (!MakeDigitFont(fontDir, &reference, &error)) {
        problems->push_back(Name(MG_DIGIFONT) + ": " + error);
        return;
    }
    // Both pictures are indexed with this frame size, so the reference frames must be as wide and
    // high as those being checked.
    const size_t frame = size_t(p.width) * size_t(p.height);
    for (int f = 0; f < p.frames; ++f) {
        int best = -1;
        size_t bestDistance = SIZE_MAX;
        for (int r = 0; r < reference.frames; ++r) {
            // The distance counts pixels that are set in one picture and clear in the other; their
            // colours don't matter.
            size_t d = 0;
            for (size_t i = 0; i < frame; ++i)
                d += (p.pixels[frame * size_t(f) + i] != 0) != (reference.pixels[frame * size_t(r) + i] != 0);
            // With a tie the lower frame number wins, as only a strictly smaller distance replaces
            // the best.
            if (d < bestDistance) {
                bestDistance = d;
                best = r;
            }
        }
        // Frames 0 .. 9 stand for the digits and the one after them for the colon.
        if (best != f)
            problems->push_back(Name(MG_DIGIFONT) + ": frame " + std::to_string(f) + " does not show '" +
                                std::string(1, f < 10 ? char('0' + f) : ':') + "'");
    }
}

} // namespace

std::vector<std::string> CheckMatchPalettes() {
    std::vector<std::string> problems;
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : {"PALETTES\\ingame\\master.pal", "PALETTES\\ingame\\skinhair.pal",
                             "PALETTES\\ingame\\stad.pal", "miscgfx\\hilite\\hilight.pal"}) {
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(name, bytes)) {
            problems.push_back(std::string(name) + ": missing");
            continue;
        }
        if (bytes.size() != kPaletteFileSize)
            problems.push_back(std::string(name) + ": " + std::to_string(bytes.size()) + " bytes, not 768");
        // Reports only the first bad component of a file. Dividing the byte's position by three
        // gives its colour: byte 767 belongs to colour 255.
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] > 63) {
                problems.push_back(std::string(name) + ": colour " + std::to_string(i / 3) +
                                   " has a component above 63");
                break;
            }
        files.push_back(bytes);
    }
    // The code below picks files by position, and a missing file would have shifted the later ones
    // or left too few bytes to read.
    if (!problems.empty()) return problems;
    const uint8_t* master = files[0].data();
    // Each ramp has 13 colours, 47 .. 59 and 91 .. 103, giving 12 comparisons of neighbours. Two
    // equally light neighbours fail too.
    for (int first : {47, 91})
        for (int i = first; i < first + 12; ++i)
            if (Light(master + 3 * (i + 1)) >= Light(master + 3 * i))
                problems.push_back("master.pal: colours " + std::to_string(first) + ".." +
                                   std::to_string(first + 12) + " do not run from light to dark at " +
                                   std::to_string(i + 1));
    if (Light(master + 3 * 32) > kDarkest) problems.push_back("master.pal: the shadow colour 32 is not dark");
    for (int i : {232, 234})
        if (Light(files[2].data() + 3 * i) < kReadable)
            problems.push_back("stad.pal: menu colour " + std::to_string(i) + " is too dark to read");
    LoadViewPalettes();
    // Bytes 765 .. 767 are colour 255 in the palette as the view has built it, not as the file
    // holds it.
    if (GamePalette[765] != 63 || GamePalette[766] != 63 || GamePalette[767] != 63)
        problems.push_back("the game palette's colour 255 is not white");
    return problems;
}

std::vector<std::string> CheckMatchFonts() {
    std::vector<std::string> problems;
    LoadViewPalettes();
    for (uint32_t n = 0; n < kMatchFonts; ++n) {
        const MatchFontStyle& style = kMatchFontStyles[n];
        const std::string gfx = std::string("MISCGFX\\FONTS\\") + style.name + ".gfx";
        // 16 bytes, then a square cell for each of 256 codes: a cell of 16 makes 16 + 16 * 16 *
        // 256 = 65552 bytes.
        CheckFileSize(gfx, 16 + uint64_t(style.cell) * style.cell * 256, &problems);
        CheckFileSize(std::string("MISCGFX\\FONTS\\") + style.name + ".wid", 256, &problems);
        // Once a fault is on the list no further font is loaded, though the later ones still have
        // their file sizes checked.
        if (!problems.empty()) continue;
        const MatchFontItem& f = FONT_GetItem(n);
        const size_t cell = size_t(f.cellWidth) * size_t(f.cellHeight);
        for (int c = 32; c < 256; ++c) {
            const bool glyph = MatchFontGlyph(c);
            // Codes without a glyph are passed over, except the space: it must be blank but still
            // needs a valid advance.
            if (!glyph && c != 32) continue;
            const std::set<int> used = Used(f.glyphs + cell * size_t(c), cell);
            const int advance = f.widths[c];
            const std::string what = gfx + ": code " + std::to_string(c);
            if (glyph && used.empty()) problems.push_back(what + " has no glyph");
            if (!glyph && !used.empty()) problems.push_back(what + " has a glyph");
            if (advance < 1 || advance > f.cellWidth)
                problems.push_back(what + " advances " + std::to_string(advance) + ", not 1.." +
                                   std::to_string(f.cellWidth));
            CheckShared(what, used, &problems);
        }
    }
    return problems;
}

std::vector<std::string> CheckMatchGraphics(const std::string& fontDir) {
    std::vector<std::string> problems;
    LoadViewPalettes();
    for (int g = 0; g < kMatchGraphics; ++g) {
        const MatchGraphicStyle& s = kMatchGraphicStyles[g];
        // Remembering the length lets a bad file skip only its own picture, while the others are
        // still examined in full.
        const size_t before = problems.size();
        CheckFileSize(Name(g), 16 + uint64_t(s.width) * s.height * s.frames, &problems);
        if (problems.size() != before) continue;
        const MGraphicEntry& e = MGraphGetItem(g);
        if (e.width != s.width || e.height != s.height || e.frames != s.frames) {
            problems.push_back(Name(g) + ": not " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                               "x" + std::to_string(s.frames));
            continue;
        }
        const IndexPicture p = Frames(e);
        const std::set<int> used = Used(p.pixels.data(), p.pixels.size());
        // Menu icons are held to the colours both screens share. Other pictures from MG_HILIGHT on
        // need only colours the highlights palette sets, and the rest have no colour rule here.
        const bool menuIcon = g == MG_BALL2 || (g >= MG_CARDS && g <= MG_ISOICONS);
        if (menuIcon) {
            CheckShared(Name(g), used, &problems);
        } else if (g >= MG_HILIGHT) {
            for (int i : used)
                if (!HighlightColour(i))
                    problems.push_back(Name(g) + ": colour " + std::to_string(i) +
                                       " is not set by hilight.pal");
        }
        if (g == MG_SHADOW) CheckShadow(p, &problems);
        if (g == MG_REPBAR) CheckReplayBar(p, &problems);
        if (g == MG_DIGIFONT) CheckDigits(p, fontDir, &problems);
        // Frame f shows the number f + 1, so the first frame must read as 1.
        if (g == MG_6HIGH || g == MG_6HIGH_Y)
            for (int f = 0; f < p.frames; ++f)
                if (ReadSmallDigits(p, f) != f + 1)
                    problems.push_back(Name(g) + ": frame " + std::to_string(f) + " does not show " +
                                       std::to_string(f + 1));
    }
    return problems;
}
