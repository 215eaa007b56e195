/*
 * Paints pictures as palette indices and packs each one as a GFX0 file in memory. MakeMatchArt
 * drives the work: fonts first, then the clock digits, then a table of pictures checked against
 * kMatchGraphicStyles. An IndexPicture starts as zeros, and index 0 counts as empty, so shapes are
 * painted back to front with Fill and Rect, and Outline, where used, comes last because it colours
 * only empty pixels. Glyphs take their size and baseline from FitSize and reach their cell through
 * PlaceGlyph. ReadSmallDigits reverses MakeSmallDigits from the same digit table. Failures return
 * false with the reason in error.
 */
#include "mqdata/matchart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/gfx0write.h"
#include "menugfx/raster.h"

// Name without extension, cell side in pixels, core colour. MakeMatchFont derives the glyph size
// from the cell, so the cell is not the point size.
const MatchFontStyle kMatchFontStyles[6] = {
    {"fnt12w", 12, mp::kWhite},  {"fnt16w", 16, mp::kWhite},  {"fnt24w", 24, mp::kWhite},
    {"fnt12y", 12, mp::kYellow}, {"fnt16y", 16, mp::kYellow}, {"fnt24y", 24, mp::kYellow},
};
const char* const kMatchFontFace = "DejaVuSans-Bold.ttf";
const char* const kDigitFace = "DejaVuSansMono-Bold.ttf";

// Name below MISCGFX, width, height, frames. The order must match the pictures array in
// MakeMatchArt, which is paired with this table by index.
const MatchGraphicStyle kMatchGraphicStyles[23] = {
    {"SHADOW", 64, 64, 1},          {"REPBAR", 32, 40, 40},           {"mouse", 16, 16, 1},
    {"fonts\\6high", 10, 6, 16},    {"fonts\\6high_y", 10, 6, 16},    {"hilite\\HiLight", 640, 480, 1},
    {"hilite\\ball2", 8, 8, 1},     {"hilite\\digifont", 12, 16, 11}, {"hilite\\arrows", 40, 25, 3},
    {"hilite\\arrows2", 40, 25, 3}, {"hilite\\plus", 25, 25, 4},      {"hilite\\spin", 12, 12, 35},
    {"hilite\\spin2", 12, 12, 35},  {"hilite\\spinout", 12, 12, 35},  {"hilite\\bars", 294, 10, 2},
    {"hilite\\tickbox", 12, 12, 2}, {"hilite\\cards", 16, 16, 3},     {"hilite\\pitch", 300, 200, 1},
    {"hilite\\players", 12, 9, 16}, {"hilite\\shirts", 16, 16, 10},   {"hilite\\isoicons", 26, 16, 3},
    {"hilite\\smlltck", 10, 10, 2}, {"hilite\\smshirts", 14, 14, 7},
};

// Codes 0 to 31 and 127 to 159 are neither glyph nor space: MakeMatchFont leaves their frames
// empty and their widths 0.
bool MatchFontGlyph(int c) {
    return (c >= 33 && c <= 126) || (c >= 161 && c <= 255);
}

bool MatchFontSpace(int c) {
    return c == 32 || c == 160;
}

namespace {

using namespace mp;
using Point = std::pair<double, double>;

// Pixels whose centre lies inside take the colour.
void Fill(IndexPicture& p, int f, const Inside& inside, uint8_t colour) {
    // Each pixel of the frame is tested, so a shape may reach past the edges and is simply cut off
    // there. ReplayBar relies on this for its end caps.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (inside(x + 0.5, y + 0.5)) p.at(f, x, y) = colour;
}

// Covers columns x to x + w - 1 and rows y to y + h - 1, clipped to the frame. Colour 0 erases
// back to empty.
void Rect(IndexPicture& p, int f, int x, int y, int w, int h, uint8_t colour) {
    for (int r = std::max(y, 0); r < std::min(y + h, p.height); ++r)
        for (int k = std::max(x, 0); k < std::min(x + w, p.width); ++k) p.at(f, k, r) = colour;
}

// Empty pixels touching what is drawn (eight ways) take the outline colour.
void Outline(IndexPicture& p, int f, uint8_t colour) {
    // Neighbours are read from a copy. Reading the picture while it changes would make the result
    // depend on the scan order.
    IndexPicture copy = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Only empty pixels change, so an outline never eats into the drawing. Parts that
            // touch the frame's edge get no outline on that side.
            if (copy.at(f, x, y) != 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                    const uint8_t v = copy.at(f, nx, ny);
                    // Pixels already in the outline colour do not count as drawing, so black parts
                    // get no second black rim.
                    near = v != 0 && v != colour;
                }
            if (near) p.at(f, x, y) = colour;
        }
}

Inside Triangle(Point a, Point b, Point c) {
    return Polygon({a, b, c});
}

// GFX0 takes 16-bit sizes, so width, height and frame count must each stay below 32768.
std::vector<uint8_t> Gfx(const IndexPicture& p) {
    return MakeGfx0Indexed(int16_t(p.width), int16_t(p.height), int16_t(p.frames), p.pixels);
}

// ---- Fonts ----

// One glyph into its cell: the core where coverage is at least 44%, the faintest glyphs keeping their
// strongest pixels, then the outline.
void PlaceGlyph(IndexPicture& p, int frame, const Face::Glyph& g, int x0, int y0, uint8_t colour) {
    // The cut is 112 of 255, or the glyph's own peak when that is lower. A thin glyph peaking at
    // 90 keeps its pixels of 90; with a fixed 112 it would vanish.
    int strongest = 0;
    for (uint8_t v : g.coverage) strongest = std::max<int>(strongest, v);
    const int threshold = std::min(112, strongest);
    for (int r = 0; r < g.height; ++r)
        for (int k = 0; k < g.width; ++k) {
            const int x = x0 + k, y = y0 + r;
            // The outermost pixel on each side stays free for the outline, so anything of the
            // glyph falling there is dropped.
            if (x < 1 || y < 1 || x >= p.width - 1 || y >= p.height - 1) continue;
            // A glyph without any coverage has a threshold of 0, which every pixel would meet. The
            // test on strongest keeps it from becoming a solid block.
            if (strongest > 0 && g.coverage[size_t(r) * size_t(g.width) + size_t(k)] >= threshold)
                p.at(frame, x, y) = colour;
        }
    Outline(p, frame, kBlack);
}

// Besides choosing the glyphs to measure, this function's address is what FitSize compares to
// waive the width limit.
bool AsciiGlyph(int c) {
    return c >= 33 && c <= 126;
}

// The largest size whose glyphs fit the cell with a pixel of outline round them.
int FitSize(Face& face, int cellW, int cellH, bool (*covers)(int), int* baseline) {
    // Goes down from the cell's height to 4 pixels and stops at the first size that fits. The
    // return value 0 means none did, and then baseline is left untouched.
    for (int size = cellH; size >= 4; --size) {
        face.SetPixelSize(size);
        int above = 0, below = 0, widest = 0;
        for (int c = 0; c < 256; ++c) {
            if (!covers(c)) continue;
            const Face::Glyph g = face.Render(uint8_t(c));
            if (g.height == 0) continue;
            // Tallest rise and deepest drop may come from different glyphs; their sum is the
            // height a line needs on one shared baseline.
            above = std::max(above, g.top);
            below = std::max(below, g.height - g.top);
            widest = std::max(widest, g.width);
        }
        // Two rows and two columns are held back for the outline. Width is waived for the ASCII
        // set because MakeMatchFont narrows wide glyphs one by one, while MakeDigitFont does not.
        if (above + below <= cellH - 2 && (widest <= cellW - 2 || covers == AsciiGlyph)) {
            *baseline = 1 + above + (cellH - 2 - above - below) / 2;
            return size;
        }
    }
    // The face is left at the last size tried, so callers set the pixel size again before they
    // render.
    return 0;
}

bool DigitOrColon(int c) {
    return (c >= '0' && c <= '9') || c == ':';
}

// ---- Small digits ----

constexpr const char* kSmallDigit[10][5] = {
    {"111", "101", "101", "101", "111"}, {"010", "110", "010", "010", "111"},
    {"111", "001", "111", "100", "111"}, {"111", "001", "111", "001", "111"},
    {"101", "101", "111", "001", "001"}, {"111", "100", "111", "001", "111"},
    {"111", "100", "111", "101", "111"}, {"111", "001", "010", "010", "010"},
    {"111", "101", "111", "101", "111"}, {"111", "101", "111", "001", "111"},
};

// ---- Pictures ----

IndexPicture Shadow() {
    IndexPicture p(64, 64, 1);
    Fill(p, 0, Disc(32, 32, 30), kShadow);
    return p;
}

// Shapes are in pixels of a 32 x 40 frame, centred on row 20. Only the main colour c follows the
// button's state; the details of the disc keep fixed greys.
void ReplayIcon(IndexPicture& p, int f, int command, uint8_t c) {
    const double cx = 16, cy = 20;
    switch (command) {
        case 0: // fast rewind
            Rect(p, f, 7, 14, 2, 12, c);
            Fill(p, f, Triangle({9, cy}, {16, 14}, {16, 26}), c);
            Fill(p, f, Triangle({16, cy}, {23, 14}, {23, 26}), c);
            break;
        case 1: // rewind
            Fill(p, f, Triangle({8, cy}, {15, 14}, {15, 26}), c);
            Fill(p, f, Triangle({16, cy}, {23, 14}, {23, 26}), c);
            break;
        case 2: // pause
            Rect(p, f, 10, 14, 4, 12, c);
            Rect(p, f, 18, 14, 4, 12, c);
            break;
        case 3: // single step
            Fill(p, f, Triangle({11, 14}, {11, 26}, {19, cy}), c);
            Rect(p, f, 20, 14, 3, 12, c);
            break;
        case 4: // play
            Fill(p, f, Triangle({11, 13}, {11, 27}, {23, cy}), c);
            break;
        case 5: // fast forward
            Fill(p, f, Triangle({9, 14}, {9, 26}, {16, cy}), c);
            Fill(p, f, Triangle({16, 14}, {16, 26}, {23, cy}), c);
            break;
        case 6: // leave
            Fill(p, f, Union(Stroke(10, 14, 22, 26, 3), Stroke(22, 14, 10, 26, 3)), c);
            break;
        default: // save: a disc
            Rect(p, f, 9, 13, 14, 14, c);
            Rect(p, f, 12, 13, 8, 5, kDarkGrey);
            Rect(p, f, 11, 21, 10, 6, kLightGrey);
            (void)cx;
            break;
    }
}

// Each state holds ten positions: a left cap, eight buttons and a right cap. Frame 35 is position
// 5 of state 3, the single step's neighbour "play", both selected and active.
IndexPicture ReplayBar() {
    IndexPicture p(32, 40, 40);
    for (int state = 0; state < 4; ++state)
        for (int pos = 0; pos < 10; ++pos) {
            const int f = pos + 10 * state;
            Rect(p, f, 0, 8, 32, 24, kDarkGrey);
            if (pos == 0) {
                // The strip is wiped first, or its square corners would show behind the rounded
                // cap. The cap is 40 wide and runs past the frame, so only its left end looks
                // round and the right side joins the next piece.
                Rect(p, f, 0, 0, 32, 40, 0);
                Fill(p, f, RoundRect(12, 8, 40, 24, 8), kDarkGrey);
            } else if (pos == 9) {
                Rect(p, f, 0, 0, 32, 40, 0);
                Fill(p, f, RoundRect(-20, 8, 40, 24, 8), kDarkGrey);
            } else {
                // Bit 1 of the state adds the yellow frame and lighter face, bit 0 turns the icon
                // yellow. The caps look the same in all four states.
                const bool selected = (state & 2) != 0;
                const bool active = (state & 1) != 0;
                if (selected) Fill(p, f, RoundRect(1, 5, 30, 30, 6), kYellow);
                Fill(p, f, RoundRect(3, 7, 26, 26, 5), selected ? kLightGrey : kGrey);
                ReplayIcon(p, f, pos - 1, active ? kYellow : kWhite);
            }
            Outline(p, f, kBlack);
        }
    return p;
}

IndexPicture Mouse() {
    IndexPicture p(16, 16, 1);
    // The tip sits at (1, 1) rather than in the corner, which leaves row 0 and column 0 for the
    // outline.
    Fill(p, 0, Polygon({{1, 1}, {1, 13}, {4.5, 10}, {7.5, 15}, {9.5, 14}, {6.5, 9}, {11, 9}}), kWhite);
    Outline(p, 0, kBlack);
    return p;
}

// Draws on top of whatever field is there and scales all markings from w and h. Fractional
// positions are fine for the boxes and the circle, since Fill tests pixel centres.
void PitchLines(IndexPicture& p, int f, double x0, double y0, double w, double h, uint8_t line) {
    const auto box = [&](double a, double b, double c, double d) {
        // A one-pixel frame: the rectangle minus the same rectangle shrunk by a pixel on each
        // side.
        Fill(p, f, Minus(RoundRect(a, b, c, d, 0), RoundRect(a + 1, b + 1, c - 2, d - 2, 0)), line);
    };
    box(x0, y0, w, h);
    Rect(p, f, int(x0 + w / 2), int(y0), 1, int(h), line);
    // The extra half pixel centres the circle on the middle of the halfway line's column. With x0
    // = 1 and w = 298 the line is column 150 and the centre is 150.5.
    Fill(p, f, Ring(x0 + w / 2 + 0.5, y0 + h / 2, h * 0.16 + 1, h * 0.16), line);
    const double bw = w * 0.15, bh = h * 0.5, gw = w * 0.05, gh = h * 0.25;
    box(x0, y0 + (h - bh) / 2, bw, bh);
    box(x0 + w - bw, y0 + (h - bh) / 2, bw, bh);
    box(x0, y0 + (h - gh) / 2, gw, gh);
    box(x0 + w - gw, y0 + (h - gh) / 2, gw, gh);
}

IndexPicture HighlightBackground() {
    IndexPicture p(640, 480, 1);
    Rect(p, 0, 0, 0, 640, 480, kPanel + 1);
    Rect(p, 0, 0, 0, 640, 52, kPanel + 3);
    Rect(p, 0, 0, 52, 640, 2, kPanel + 8);
    // Borders here are two rectangles, the second inset by one pixel on each side, so the inner
    // one must be painted after the outer.
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 4 : 508;
        Rect(p, 0, x, 56, 128, 420, kPanel + 7);
        Rect(p, 0, x + 1, 57, 126, 418, kPanel + 2);
    }
    Rect(p, 0, 136, 56, 368, 4, kPanel + 1);
    Rect(p, 0, 118, 65, 406, 286, kPanel + 7);
    Rect(p, 0, 119, 66, 404, 284, kPanel);
    // Multiplying before dividing spreads the rounding: stripes start 0, 36, 73 .. 328 pixels in,
    // and the extra pixel of width closes the gaps of 37. The last stripe ends at column 502, and
    // the white line of PitchLines covers column 503.
    for (int s = 0; s < 10; ++s)
        Rect(p, 0, 138 + s * 365 / 10, 85, 365 / 10 + 1, 246, uint8_t(kPitchHl + 2 + (s & 1)));
    PitchLines(p, 0, 138, 85, 366, 246, kWhite);
    Rect(p, 0, 136, 354, 368, 122, kPanel + 7);
    Rect(p, 0, 137, 355, 366, 120, kPanel + 2);
    Rect(p, 0, 126, 333, 388, 14, kPanel);
    return p;
}

IndexPicture Ball() {
    IndexPicture p(8, 8, 1);
    Fill(p, 0, Disc(4, 4, 3.6), kWhite);
    // Colour 2 is the bars' green in the highlights palette.
    Rect(p, 0, 3, 3, 2, 2, kBlack);
    p.at(0, 1, 5) = kLightGrey;
    p.at(0, 6, 2) = kLightGrey;
    return p;
}

// The last frame is the lit one; with three frames the faces are kPanel + 6, kPanel + 3 and kPanel
// + 12. The icon is a callback so that both arrow sets share one button.
IndexPicture Button(int w, int h, int frames, void (*icon)(IndexPicture&, int, uint8_t)) {
    IndexPicture p(w, h, frames);
    for (int f = 0; f < frames; ++f) {
        const bool lit = f == frames - 1;
        Fill(p, f, RoundRect(1, 1, w - 2, h - 2, 5), kPanel + 9);
        Fill(p, f, RoundRect(2, 2, w - 4, h - 4, 4),
             uint8_t(lit      ? kPanel + 12
                     : f == 1 ? kPanel + 3
                              : kPanel + 6));
        icon(p, f, lit ? kGoldHl : kWhite);
        Outline(p, f, kBlack);
    }
    return p;
}

// The screen writes the buttons' labels over their left part: the icons keep to the right.
void PlayIcon(IndexPicture& p, int f, uint8_t c) {
    Fill(p, f, Triangle({28, 7}, {28, 18}, {36, 12.5}), c);
}

void StepIcon(IndexPicture& p, int f, uint8_t c) {
    Fill(p, f, Triangle({28, 7}, {28, 18}, {34, 12.5}), c);
    Rect(p, f, 34, 7, 2, 11, c);
}

IndexPicture Plus() {
    IndexPicture p(25, 25, 4);
    for (int f = 0; f < 4; ++f) {
        // The frames run plus, lit plus, lit minus, minus. Only the first two get the upright bar.
        const bool lit = f == 1 || f == 2;
        Fill(p, f, Disc(12.5, 12.5, 11.5), kPanel + 9);
        Fill(p, f, Disc(12.5, 12.5, 10), uint8_t(lit ? kPanel + 12 : kPanel + 6));
        const uint8_t c = lit ? kGoldHl : kWhite;
        Rect(p, f, 6, 11, 13, 3, c);
        if (f < 2) Rect(p, f, 11, 6, 3, 13, c);
        Outline(p, f, kBlack);
    }
    return p;
}

IndexPicture Spin(uint8_t body, uint8_t pointer, bool ring) {
    IndexPicture p(12, 12, 35);
    for (int f = 0; f < 35; ++f) {
        // The half step puts each frame in the middle of its 35th of a turn: frame 0 points about
        // 5 degrees below right, frame 17 exactly left. Rows grow downwards, so the pointer turns
        // clockwise.
        const double a = (f + 0.5) * 2 * std::numbers::pi / 35;
        const double c = std::cos(a), s = std::sin(a);
        const Point tip{6 + 5.6 * c, 6 + 5.6 * s};
        // The pointer's base runs through the centre at right angles to its direction, 2.6 pixels
        // to either side.
        const Point l{6 - 2.6 * s, 6 + 2.6 * c}, r{6 + 2.6 * s, 6 - 2.6 * c};
        Fill(p, f, ring ? Ring(6, 6, 3.6, 2.0) : Disc(6, 6, 3.4), body);
        Fill(p, f, Triangle(tip, l, r), pointer);
        // Painted last to cover the middle of the pointer's base. In the ring version it also
        // leaves a dot in the hole.
        Fill(p, f, Disc(6, 6, 1.6), body);
    }
    return p;
}

IndexPicture Bars() {
    IndexPicture p(294, 10, 2);
    // Ten rows share eight shades: y * 7 / 9 gives 0, 0, 1, 2, 3, 3, 4, 5, 6, 7. Each bar
    // therefore needs eight consecutive palette entries from its base colour.
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 10; ++y)
            Rect(p, f, 0, y, 294, 1, uint8_t((f == 0 ? kRedHl : kBlueHl) + y * 7 / 9));
    return p;
}

void Tick(IndexPicture& p, int f, double s, uint8_t c) {
    Fill(p, f,
         Union(Stroke(s * 0.2, s * 0.5, s * 0.42, s * 0.75, s * 0.16),
               Stroke(s * 0.42, s * 0.75, s * 0.8, s * 0.2, s * 0.16)),
         c);
}

IndexPicture TickBox(int size, bool tickedFirst) {
    IndexPicture p(size, size, 2);
    for (int f = 0; f < 2; ++f) {
        Rect(p, f, 0, 0, size, size, kGreyHl);
        Rect(p, f, 1, 1, size - 2, size - 2, kPanel);
        // With tickedFirst the tick is in frame 0, otherwise in frame 1. The two tick box sets use
        // opposite orders, so the flag must not be unified.
        if ((f == 0) == tickedFirst) Tick(p, f, size, kGoldHl);
    }
    return p;
}

void Card(IndexPicture& p, int f, double x, double y, uint8_t c) {
    Fill(p, f, RoundRect(x, y, 8, 11, 1.2), c);
}

// The menus' icons 3, 4 and 5: sent off, booked, injured (the front end's card icons in that order).
IndexPicture Cards() {
    IndexPicture p(16, 16, 3);
    Card(p, 0, 4, 2.5, kRed);
    Card(p, 1, 4, 2.5, kYellow);
    Fill(p, 2, Disc(8, 8, 7), kWhite);
    Rect(p, 2, 7, 3, 3, 11, kRed);
    Rect(p, 2, 3, 7, 11, 3, kRed);
    for (int f = 0; f < 3; ++f) Outline(p, f, kBlack);
    return p;
}

// The changes diagram's grid spans the whole picture and its outer rows and columns stand a few
// pixels from its edge: the field and its lines run to the edge so that every man stands on it.
IndexPicture PitchIcon() {
    IndexPicture p(300, 200, 1);
    for (int s = 0; s < 10; ++s) Rect(p, 0, s * 30, 0, 30, 200, uint8_t(s & 1 ? kGrass : kGrassStripe));
    // Lines start one pixel in because the black border drawn next takes the outermost rows and
    // columns.
    PitchLines(p, 0, 1, 1, 298, 198, kWhite);
    Rect(p, 0, 0, 0, 300, 1, kBlack);
    Rect(p, 0, 0, 199, 300, 1, kBlack);
    Rect(p, 0, 0, 0, 1, 200, kBlack);
    Rect(p, 0, 299, 0, 1, 200, kBlack);
    return p;
}

// Indexed by the frame number in Players, so it needs one entry for each of the 16 frames.
constexpr uint8_t kKitColours[16] = {kRed,      kBlue,   kYellow,    kGreen, kWhite,  kLightBlue,
                                     kAmber,    kPurple, kCyan,      kPink,  kOrange, kDarkRed,
                                     kDarkBlue, kCream,  kDarkGreen, kGrey};

// The outline is given in fractions of s, so one shape serves both shirt sets. Pattern 0 is plain
// and ignores the second colour.
void Shirt(IndexPicture& p, int f, double x, double y, double s, uint8_t colour, uint8_t second,
           int pattern) {
    const Inside shirt = Polygon({{x + s * 0.3, y},
                                  {x + s * 0.7, y},
                                  {x + s, y + s * 0.25},
                                  {x + s * 0.88, y + s * 0.45},
                                  {x + s * 0.78, y + s * 0.38},
                                  {x + s * 0.78, y + s},
                                  {x + s * 0.22, y + s},
                                  {x + s * 0.22, y + s * 0.38},
                                  {x + s * 0.12, y + s * 0.45},
                                  {x, y + s * 0.25}});
    Fill(p, f, shirt, colour);
    // Each pattern also asks for the shirt itself, so it cannot spill outside. At s = 14 a stripe
    // is 2.24 pixels wide: a point 3.5 from the left gives 1.56, cut to 1, which is odd and takes
    // the second colour.
    if (pattern == 1) // stripes
        Fill(
            p, f, [=](double px, double py) { return shirt(px, py) && int((px - x) / (s * 0.16)) % 2 == 1; },
            second);
    if (pattern == 2) // halves
        Fill(
            p, f, [=](double px, double py) { return shirt(px, py) && px > x + s / 2; }, second);
    if (pattern == 3) // hoops
        Fill(
            p, f, [=](double px, double py) { return shirt(px, py) && int((py - y) / (s * 0.18)) % 2 == 1; },
            second);
}

// A man in the changes diagram stands bottom-aligned 5 pixels below his cell's centre: 9 pixels
// tall and 12 wide he stays inside his 13 x 16 cell, so a click on him picks his own cell.
IndexPicture Players() {
    IndexPicture p(12, 9, 16);
    for (int f = 0; f < 16; ++f) {
        Fill(p, f, Disc(6, 1.6, 1.5), kSkin);
        Rect(p, f, 3, 3, 6, 3, kKitColours[f]);
        Rect(p, f, 4, 6, 4, 1, kKitColours[f] == kBlack ? kWhite : kBlack);
        Rect(p, f, 4, 7, 1, 2, kSkin);
        Rect(p, f, 7, 7, 1, 2, kSkin);
        // This also blackens the two-pixel gap between the legs, as each of its pixels touches
        // one.
        Outline(p, f, kBlack);
    }
    return p;
}

IndexPicture Shirts() {
    IndexPicture p(16, 16, 10);
    struct Kit {
        uint8_t colour, second;
        int pattern;
    };
    const Kit kits[10] = {{kRed, kWhite, 0},      {kBlue, kWhite, 0},  {kRed, kWhite, 1},
                          {kBlue, kWhite, 1},     {kGreen, kWhite, 3}, {kYellow, kBlue, 2},
                          {kWhite, kRed, 3},      {kAmber, kBlack, 1}, {kPurple, kWhite, 2},
                          {kLightBlue, kWhite, 0}};
    for (int f = 0; f < 10; ++f) {
        Shirt(p, f, 1, 1.5, 14, kits[f].colour, kits[f].second, kits[f].pattern);
        Outline(p, f, kBlack);
    }
    return p;
}

IndexPicture IsoIcons() {
    IndexPicture p(26, 16, 3);
    const Inside rhombus = Polygon({{13, 1}, {25, 8}, {13, 15}, {1, 8}});
    // All three frames share the same rhombus and differ only in the mark laid over it.
    for (int f = 0; f < 3; ++f) Fill(p, f, rhombus, kGrass);
    Fill(p, 0, Stroke(7, 4.5, 19, 11.5, 1), kWhite);
    Fill(p, 1, Union(Stroke(9, 6, 9, 11, 1.2), Union(Stroke(17, 6, 17, 11, 1.2), Stroke(9, 6, 17, 6, 1.2))),
         kWhite);
    Fill(p, 2, Disc(13, 7, 3), kRed);
    for (int f = 0; f < 3; ++f) Outline(p, f, kBlack);
    return p;
}

IndexPicture SmallShirts() {
    IndexPicture p(14, 14, 7);
    const uint8_t shirt[4] = {kGreen, kBlue, kYellow, kRed};
    for (int f = 0; f < 4; ++f) Shirt(p, f, 1, 1, 12, shirt[f], kWhite, 0);
    Fill(p, 4, Disc(7, 7, 6), kWhite);
    Rect(p, 4, 6, 3, 3, 9, kRed);
    Rect(p, 4, 3, 6, 9, 3, kRed);
    // Yellow comes before red here, the reverse of the order in Cards.
    Card(p, 5, 3, 1.5, kYellow);
    Card(p, 6, 3, 1.5, kRed);
    for (int f = 0; f < 7; ++f) Outline(p, f, kBlack);
    return p;
}

} // namespace

// Fills one frame and one width byte per character code. The ASCII glyphs fix the size and
// baseline for the whole font, then each glyph that still does not fit is adjusted alone.
bool MakeMatchFont(const MatchFontStyle& style, const std::string& fontDir, IndexPicture* glyphs,
                   std::vector<uint8_t>* widths, std::string* error) {
    Face face(fontDir, kMatchFontFace);
    if (!face.ok()) {
        *error = face.error();
        return false;
    }
    int baseline = 0;
    // Sized by the ASCII glyphs; a taller accented letter is drawn smaller to fit.
    const int size = FitSize(face, style.cell, style.cell, AsciiGlyph, &baseline);
    if (size == 0) {
        *error = std::string(style.name) + ": no size fits a cell of " + std::to_string(style.cell);
        return false;
    }
    face.SetPixelSize(size);
    *glyphs = IndexPicture(style.cell, style.cell, 256);
    widths->assign(256, 0);
    for (int c = 0; c < 256; ++c) {
        // Needed on every pass, because an accented letter may have left the face at a smaller
        // size.
        face.SetPixelSize(size);
        if (MatchFontSpace(c))
            (*widths)[size_t(c)] = uint8_t(std::clamp(face.Advance(uint8_t(c)), 1, style.cell));
        // Spaces leave here with their advance as width and an empty frame; codes that are neither
        // keep width 0.
        if (!MatchFontGlyph(c)) continue;
        Face::Glyph g = face.Render(uint8_t(c));
        // Shrinks until the glyph lies between row 1 and row cell - 2 on the shared baseline, or
        // size 4 is reached. Whatever still sticks out then is cut by PlaceGlyph.
        for (int smaller = size - 1;
             smaller >= 4 && (baseline - g.top < 1 || baseline - g.top + g.height > style.cell - 1);
             --smaller) {
            face.SetPixelSize(smaller);
            g = face.Render(uint8_t(c));
        }
        int advance = g.advance;
        const int room = style.cell - 2;
        // A glyph too wide is rendered again at the ratio that fits, and its advance shrinks with
        // it. In a cell of 12, width 13 and advance 14 give the scale 10 / 13 and an advance of
        // 11.
        if (g.width > room) {
            const double scale = double(room) / g.width;
            g = face.Render(uint8_t(c), scale);
            advance = int(std::lround(advance * scale));
        }
        // Column 0 belongs to the outline, so a negative left bearing is pushed to 1. The inner
        // max keeps the upper bound from dropping below 1, as std::clamp requires. The stored
        // width then covers at least the glyph and its right outline column.
        const int x0 = std::clamp(1 + g.left, 1, std::max(1, style.cell - 1 - g.width));
        PlaceGlyph(*glyphs, c, g, x0, baseline - g.top, style.colour);
        (*widths)[size_t(c)] = uint8_t(std::clamp(std::max(advance, x0 + g.width) + 1, 1, style.cell));
    }
    return true;
}

bool MakeDigitFont(const std::string& fontDir, IndexPicture* out, std::string* error) {
    Face face(fontDir, kDigitFace);
    if (!face.ok()) {
        *error = face.error();
        return false;
    }
    int baseline = 0;
    const int size = FitSize(face, 12, 16, DigitOrColon, &baseline);
    if (size == 0) {
        *error = "digifont: no size fits 12 x 16";
        return false;
    }
    face.SetPixelSize(size);
    *out = IndexPicture(12, 16, 11);
    // Frames 0 to 9 are the digits by value, frame 10 is the colon.
    for (int f = 0; f < 11; ++f) {
        const uint8_t c = uint8_t(f < 10 ? '0' + f : ':');
        const Face::Glyph g = face.Render(c);
        // Digits are centred by their own width instead of the bearing: a glyph 7 wide starts at
        // column 2.
        PlaceGlyph(*out, f, g, (12 - g.width) / 2, baseline - g.top, kYellow);
    }
    return true;
}

IndexPicture MakeSmallDigits(uint8_t colour) {
    IndexPicture p(10, 6, 16);
    for (int n = 1; n <= 16; ++n) {
        const std::string text = std::to_string(n);
        // Each digit takes three columns and a gap. For 16 the width is 8, so the digits start at
        // columns 1 and 5; for 7 it is 4 and the digit starts at column 3.
        const int width = 4 * int(text.size());
        int x = (10 - width) / 2;
        for (char d : text) {
            for (int r = 0; r < 5; ++r)
                for (int k = 0; k < 3; ++k)
                    if (kSmallDigit[d - '0'][r][k] == '1') p.at(n - 1, x + k, r) = colour;
            x += 4;
        }
        // Adds a black shadow one pixel down and right of each digit pixel, on empty pixels only.
        // Digits use rows 0 to 4, which leaves row 5 for the lowest shadow.
        for (int r = 5; r >= 0; --r)
            for (int k = 9; k >= 0; --k)
                if (p.at(n - 1, k, r) == 0 && r > 0 && k > 0 && p.at(n - 1, k - 1, r - 1) == colour)
                    p.at(n - 1, k, r) = kBlack;
    }
    return p;
}

int ReadSmallDigits(const IndexPicture& p, int frame) {
    // The shadow is ignored, so only the digits' own pixels are compared, whatever their colour.
    const auto core = [&](int x, int y) {
        const uint8_t v = p.at(frame, x, y);
        return v != 0 && v != kBlack;
    };
    int number = 0, digits = 0;
    for (int x = 0; x < p.width;) {
        bool any = false;
        // Empty columns are skipped, and the first filled one is taken as a digit's left edge.
        // That works because every digit in the table has a pixel in its first column.
        for (int y = 0; y < p.height; ++y) any = any || core(x, y);
        if (!any) {
            ++x;
            continue;
        }
        if (x + 3 > p.width) return -1;
        int found = -1;
        for (int d = 0; d < 10 && found < 0; ++d) {
            bool same = true;
            // All rows must agree, including that rows below the fifth hold no digit pixel. The
            // test r < 5 also keeps the table index in range.
            for (int r = 0; r < p.height && same; ++r)
                for (int k = 0; k < 3 && same; ++k)
                    same = core(x + k, r) == (r < 5 && kSmallDigit[d][r][k] == '1');
            if (same) found = d;
        }
        if (found < 0) return -1;
        number = number * 10 + found;
        ++digits;
        x += 3;
        // The column after a digit must be free, so digits that run together are rejected with -1
        // and not misread.
        if (x < p.width)
            for (int y = 0; y < p.height; ++y)
                if (core(x, y)) return -1;
    }
    return digits == 0 ? -1 : number;
}

bool MakeMatchArt(const std::string& fontDir, std::vector<MadeFile>* out, std::string* error) {
    for (const MatchFontStyle& style : kMatchFontStyles) {
        IndexPicture glyphs;
        std::vector<uint8_t> widths;
        // An error ends the run at once; files already added stay in out, so the caller must not
        // use the list after false.
        if (!MakeMatchFont(style, fontDir, &glyphs, &widths, error)) return false;
        out->push_back({std::string("MISCGFX\\FONTS\\") + style.name + ".gfx", Gfx(glyphs)});
        out->push_back({std::string("MISCGFX\\FONTS\\") + style.name + ".wid", widths});
    }
    IndexPicture digits;
    if (!MakeDigitFont(fontDir, &digits, error)) return false;
    // Listed in the order of kMatchGraphicStyles. The size check below catches a shift only where
    // sizes differ: swapping the two 40 x 25 buttons or the two small digit sets would pass
    // unnoticed.
    const IndexPicture pictures[23] = {
        Shadow(),
        ReplayBar(),
        Mouse(),
        MakeSmallDigits(kWhite),
        MakeSmallDigits(kYellow),
        HighlightBackground(),
        Ball(),
        digits,
        Button(40, 25, 3, PlayIcon),
        Button(40, 25, 3, StepIcon),
        Plus(),
        Spin(kRedHl + 2, kWhite, false),
        Spin(kBlueHl + 2, kWhite, false),
        Spin(kGoldHl, kGoldHl + 1, true),
        Bars(),
        TickBox(12, true),
        Cards(),
        PitchIcon(),
        Players(),
        Shirts(),
        IsoIcons(),
        TickBox(10, false),
        SmallShirts(),
    };
    for (int g = 0; g < 23; ++g) {
        const MatchGraphicStyle& s = kMatchGraphicStyles[g];
        const IndexPicture& p = pictures[g];
        if (p.width != s.width || p.height != s.height || p.frames != s.frames) {
            *error = std::string(s.name) + ": drawn at the wrong size";
            return false;
        }
        // Table names may carry a lower-case folder, such as fonts\6high. The tool's Write raises
        // folders to upper case, so these files land beside the fonts in MISCGFX/FONTS.
        out->push_back({std::string("MISCGFX\\") + s.name + ".gfx", Gfx(p)});
    }
    return true;
}
