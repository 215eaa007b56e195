/*
 * Paints the intro's pictures as 8-bit palette indices and packs them into a film.
 * MakeIntroPictures fills the palette once, then gives each frame a blank buffer that DrawScene
 * paints and DrawTitle writes over. The palette ranges tie it together: drawing code stores a
 * range's base plus a brightness level, and the halo pass reads indices back to learn what lies
 * under it. Later layers overwrite earlier ones, so the order of background, halos, towers and
 * title matters.
 */
#include "intro/introgen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/animplay.h"
#include "platform/font8x8.h"

namespace {

constexpr int W = INTRO_WIDTH, H = INTRO_HEIGHT;

// The palette's ranges.
constexpr int kSky = 1;      // 32 levels, top of the sky to the horizon
// Each range starts where the one before it ends (1 + 32 = 33), so a base plus an unclamped level
// would land in the neighbouring range's colours.
constexpr int kStand = 33;   // 32 levels of concrete
constexpr int kCrowd = 65;   // 8 colours x 4 brightness levels
constexpr int kGrassA = 97;  // 32 levels of the lighter stripe
constexpr int kGrassB = 129; // 32 levels of the darker stripe
constexpr int kGlow = 161;   // 32 levels, dim amber to white
constexpr int kGold = 193;   // 32 levels of the title
constexpr int kLine = 225;   // 16 levels of the pitch markings
constexpr int kSteel = 241;  // 8 greys of the towers and the roof
constexpr int kOutline = 249;
constexpr int kWhite = 255;

// DrawTitle splits this at the first " - " and uses the result unchecked, so the separator must
// stay. The hyphen in the season has no spaces round it and is not matched.
constexpr char kTitle[] = "Tarrowby - Season 98-99";

struct Rgb {
    double r, g, b;
};

// Rounds and clamps each channel to the 6-bit range 0 to 63. The palette must already hold three
// bytes for the index.
void SetEntry(std::vector<uint8_t>& palette, int index, Rgb c) {
    auto v = [](double x) { return uint8_t(std::clamp(int(std::lround(x)), 0, 63)); };
    palette[3 * size_t(index)] = v(c.r);
    palette[3 * size_t(index) + 1] = v(c.g);
    palette[3 * size_t(index) + 2] = v(c.b);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::vector<uint8_t> MakePalette() {
    std::vector<uint8_t> p(768, 0);
    for (int i = 0; i < 32; ++i) {
        const double t = i / 31.0;
        SetEntry(p, kSky + i, Mix({1, 2, 9}, {9, 12, 30}, t));
        SetEntry(p, kStand + i, Mix({3, 3, 5}, {44, 45, 50}, t));
        SetEntry(p, kGrassA + i, Mix({1, 5, 1}, {16, 54, 12}, t));
        SetEntry(p, kGrassB + i, Mix({1, 4, 1}, {12, 44, 9}, t));
        // Squaring t keeps the lower half of the ramp dim, so halos fade softly: level 15 gets red
        // 25, where a straight ramp would give 38.
        SetEntry(p, kGlow + i, Mix({14, 10, 4}, {63, 62, 54}, t * t));
        SetEntry(p, kGold + i, Mix({4, 2, 0}, {63, 52, 16}, t));
    }
    const Rgb crowd[8] = {{52, 8, 8},   {10, 16, 52}, {56, 50, 10}, {56, 56, 56},
                          {10, 42, 14}, {56, 30, 6},  {36, 12, 42}, {20, 42, 56}};
    const double light[4] = {0.12, 0.35, 0.65, 1.0};
    // The index is the base + 4 * hue + brightness; the last one, 65 + 28 + 3 = 96, ends just
    // below kGrassA.
    for (int hue = 0; hue < 8; ++hue)
        for (int b = 0; b < 4; ++b)
            SetEntry(p, kCrowd + 4 * hue + b,
                     {crowd[hue].r * light[b], crowd[hue].g * light[b], crowd[hue].b * light[b]});
    for (int i = 0; i < 16; ++i) SetEntry(p, kLine + i, Mix({8, 10, 8}, {63, 63, 60}, i / 15.0));
    for (int i = 0; i < 8; ++i) SetEntry(p, kSteel + i, Mix({4, 4, 6}, {34, 35, 40}, i / 7.0));
    SetEntry(p, kOutline, {2, 2, 4});
    SetEntry(p, kWhite, {63, 63, 63});
    return p;
}

// Mixes a position into a repeatable number, relying on unsigned wraparound. It keeps no state, so
// crowd and stars stay in place from frame to frame.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

struct Tower {
    int x;         // the pole
    int top, base; // rows of the lamp head's centre and the pole's foot
    int headW, headH;
    double litX, litY; // the centre of the pitch it lights
    int onFrame;
};

// Far towers behind the end stand, near towers at the sides of the picture.
constexpr Tower kTowers[4] = {
    {52, 58, 104, 14, 8, 120, 175, 4},
    {348, 58, 104, 14, 8, 280, 175, 10},
    {14, 26, 300, 22, 12, 90, 265, 16},
    {386, 26, 300, 22, 12, 310, 265, 22},
};

// How brightly a tower burns in a frame: it strikes, drops back once, then holds.
double TowerLevel(const Tower& t, int frame) {
    // A tower with onFrame 4 gives 0.9 at frame 4, 0.25 at 5, 0.7 at 6 and 1.0 from 7 on.
    const int since = frame - t.onFrame;
    if (since < 0) return 0.0;
    if (since == 0) return 0.9;
    if (since == 1) return 0.25;
    if (since == 2) return 0.7;
    return 1.0;
}

double PitchLeft(int y) {
    // The edge runs from column 70 at row 150 to about -59 at the last row, so the near pitch is
    // wider than the picture.
    return 70.0 - (y - 150) * 130.0 / 150.0;
}

double PitchRight(int y) {
    return 330.0 + (y - 150) * 130.0 / 150.0;
}

// The length of the pitch seen at a row: 0 at the far goal line, 1 at the bottom of the picture.
double Depth(int y) {
    // Perspective squeezes the far end: halfway down, v = 0.5 gives 0.5 * 3 / 2 = 0.75, so the
    // upper half of the rows holds three quarters of the length.
    const double v = (y - 150) / 150.0, c = 2.0;
    return v * (1 + c) / (1 + c * v);
}

// Takes s from 0 to 1 across the pitch and u from Depth. Tolerances are in pitch units, so lines
// grow thicker on screen towards the viewer.
bool Marking(double s, double u) {
    const double across = 0.012, along = 0.008;
    if (std::fabs(s - 0.05) < across || std::fabs(s - 0.95) < across) return true;
    if (std::fabs(u - 0.03) < along || std::fabs(u - 0.5) < along) return true;
    if (std::fabs(u - 0.19) < along && s > 0.25 && s < 0.75) return true; // the far penalty area
    if (u > 0.03 && u < 0.19 && (std::fabs(s - 0.25) < across || std::fabs(s - 0.75) < across)) return true;
    // Scaling by the two radii turns the centre circle into a unit circle, so one distance test
    // finds its rim.
    const double ds = (s - 0.5) / 0.135, du = (u - 0.5) / 0.087;
    return std::fabs(std::sqrt(ds * ds + du * du) - 1.0) < 0.09;
}

void DrawScene(std::vector<uint8_t>& f, int frame) {
    double level[4];
    int towersOn = 0;
    for (int i = 0; i < 4; ++i) {
        level[i] = TowerLevel(kTowers[i], frame);
        // The threshold counts a tower at 0.9 and 0.7 but not at its 0.25 dip, so the concrete
        // flickers with the lamp.
        towersOn += level[i] >= 0.7 ? 1 : 0;
    }
    double total = 0;
    for (double l : level) total += l;
    // Three steady towers already reach the top of the four crowd levels; the fourth is clamped
    // away.
    const int crowdLight = std::clamp(int(total), 0, 3);

    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint8_t& px = f[size_t(y) * W + size_t(x)];
            const bool sideStand =
                (x < 40 && y > 104 + (40 - x) * 0.6) || (x > 360 && y > 104 + (x - 360) * 0.6);
            // The pitch is tested first because from about row 185 it spreads into the columns
            // that the side stands would otherwise claim.
            if (y >= 150 && x >= PitchLeft(y) && x <= PitchRight(y)) {
                double light = 3.0;
                for (int i = 0; i < 4; ++i) {
                    // Stretching the row distance by 1.6 makes each pool of light wider than it is
                    // tall. One steady tower gives 3 + 24 = 27 at its centre, and overlapping
                    // pools are clamped to 31.
                    const double dx = x - kTowers[i].litX, dy = (y - kTowers[i].litY) * 1.6;
                    light += level[i] * 24.0 * std::exp(-(dx * dx + dy * dy) / (2 * 120.0 * 120.0));
                }
                const int l = std::clamp(int(light), 0, 31);
                const double u = Depth(y), s = (x - PitchLeft(y)) / (PitchRight(y) - PitchLeft(y));
                if (Marking(s, u)) {
                    // Markings have 16 levels against the grass's 32, hence the halving.
                    px = uint8_t(kLine + l / 2);
                } else {
                    px = uint8_t((int(u * 12) % 2 == 0 ? kGrassA : kGrassB) + l);
                }
            } else if ((y >= 104 && y < 150 && x >= 40 && x <= 360) || (y >= 104 && sideStand) ||
                       (y >= 150 && (x < 40 || x > 360))) {
                // Tiers of seats, most of them taken.
                const int tier = (y - 104) % 7;
                // Halving the coordinates gives each 2x2 block one hash. Its remainder decides
                // whether the seat is taken and higher bits pick the colour.
                const uint32_t h = Hash(uint32_t(x / 2), uint32_t(y / 2));
                const int concrete = std::clamp(4 + 6 * towersOn - (tier == 0 ? 3 : 0), 0, 31);
                if (tier != 0 && h % 100 < 82) {
                    px = uint8_t(kCrowd + 4 * int((h >> 8) % 8) + crowdLight);
                } else {
                    px = uint8_t(kStand + concrete);
                }
            } else if (y >= 96 && y < 104 && x >= 30 && x <= 370) {
                px = uint8_t(kSteel + 1 + (y - 96) / 3);
            } else {
                // The ramp reaches 31 at row 104; the minimum holds it there for the sky seen
                // above the sloping side stands.
                px = uint8_t(kSky + std::min(31, y * 31 / 104));
                if (y < 90 && Hash(uint32_t(x), uint32_t(y) + 7777u) % 900 == 0)
                    px = uint8_t(kLine + 6 + int(Hash(uint32_t(y), uint32_t(x)) % 8));
            }
        }
    }

    // Halos round the burning lamps, over the sky and the roof.
    for (int i = 0; i < 4; ++i) {
        const Tower& t = kTowers[i];
        if (level[i] <= 0) continue;
        const int radius = t.headW * 3;
        for (int y = std::max(0, t.top - radius); y < std::min(H, t.top + radius); ++y)
            for (int x = std::max(0, t.x - radius); x < std::min(W, t.x + radius); ++x) {
                uint8_t& px = f[size_t(y) * W + size_t(x)];
                // Only sky, roof and earlier glow may be covered; crowd, grass and stars keep
                // their indices. Steel still means just the roof here, since the poles are drawn
                // afterwards.
                const bool open = (px >= kSky && px < kSky + 32) || (px >= kSteel && px < kSteel + 8) ||
                                  (px >= kGlow && px < kGlow + 32);
                if (!open) continue;
                const double d = std::hypot(x - t.x, (y - t.top) * 1.3) / radius;
                if (d >= 1) continue;
                // The squared falloff gives 31 at the centre of a full lamp and 7 at half the
                // radius. Where halos overlap, the brighter level stays.
                const int g = int(31 * level[i] * (1 - d) * (1 - d));
                if (g >= 3 && (px < kGlow || px >= kGlow + 32 || px < kGlow + g)) px = uint8_t(kGlow + g);
            }
    }

    // Poles and lamp heads.
    for (int i = 0; i < 4; ++i) {
        const Tower& t = kTowers[i];
        const int poleW = t.headW > 16 ? 3 : 2;
        for (int y = t.top; y < std::min(H, t.base); ++y)
            for (int x = t.x - poleW / 2; x < t.x - poleW / 2 + poleW; ++x)
                if (x >= 0 && x < W) f[size_t(y) * W + size_t(x)] = uint8_t(kSteel + 3 + (x - t.x + 1));
        for (int y = t.top - t.headH / 2; y < t.top + t.headH / 2; ++y)
            for (int x = t.x - t.headW / 2; x < t.x + t.headW / 2; ++x) {
                if (x < 0 || x >= W || y < 0) continue;
                // Every fourth row and column of the head is steel, leaving 3x3 lamps between the
                // bars.
                const bool frameRow =
                    (y - (t.top - t.headH / 2)) % 4 == 0 || (x - (t.x - t.headW / 2)) % 4 == 0;
                uint8_t v = uint8_t(kSteel + 1);
                if (!frameRow) v = level[i] > 0 ? uint8_t(kGlow + int(31 * level[i])) : uint8_t(kSteel + 2);
                f[size_t(y) * W + size_t(x)] = v;
            }
    }
}

// Coordinates are relative to the text's top left corner. Points outside read as unset, which the
// edge search in DrawTitleLine needs because it probes beyond the text.
bool GlyphBit(const char* text, int length, int scale, int x, int y) {
    if (x < 0 || y < 0 || y >= 8 * scale || x >= 8 * length * scale) return false;
    const uint8_t* glyph = Font8x8Glyph(uint8_t(text[x / (8 * scale)]));
    // Bold: each set bit also covers the column to its right.
    const uint8_t row = glyph[y / scale];
    return ((row | (row >> 1)) & (0x80 >> ((x / scale) % 8))) != 0;
}

// A line of the title: gold, brighter at the top of each letter, with a dark edge round it.
void DrawTitleLine(std::vector<uint8_t>& f, const char* text, int length, int scale, int top, double fade) {
    const int width = 8 * length * scale, left = (W - width) / 2;
    for (int y = -2; y < 8 * scale + 2; ++y)
        for (int x = -2; x < width + 2; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sx >= W || sy < 0 || sy >= H) continue;
            uint8_t& px = f[size_t(sy) * W + size_t(sx)];
            if (GlyphBit(text, length, scale, x, y)) {
                // With scale 4 the shade falls from 31 in the top row to 20 in the bottom one.
                const int shade = 31 - (y % (8 * scale)) * 12 / (8 * scale);
                px = uint8_t(kGold + std::clamp(int(shade * fade), 0, 31));
                continue;
            }
            bool edge = false;
            // A pixel within two columns and two rows of a letter becomes edge, which is why the
            // loops start at -2.
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx)
                    edge = GlyphBit(text, length, scale, x + dx, y + dy);
            if (edge && fade > 0.2) px = uint8_t(kOutline);
        }
}

void DrawTitle(std::vector<uint8_t>& f, int frame) {
    // The last tower is in its third burning frame here. The fade starts at 1/6, too low for the
    // dark edge, and is full at frame 29.
    const int start = 24;
    if (frame < start) return;
    const double fade = std::min(1.0, (frame - start + 1) / 6.0);
    // "Tarrowby" large, the season below it.
    const char* split = std::strstr(kTitle, " - ");
    const int nameLength = int(split - kTitle);
    const char* season = split + 3;
    DrawTitleLine(f, kTitle, nameLength, 4, 12, fade);
    DrawTitleLine(f, season, int(std::strlen(season)), 2, 52, fade);
}

} // namespace

IntroPictures MakeIntroPictures() {
    IntroPictures pictures;
    pictures.palette = MakePalette();
    for (int frame = 0; frame < INTRO_FRAMES; ++frame) {
        std::vector<uint8_t> f(size_t(W) * H, 0);
        DrawScene(f, frame);
        DrawTitle(f, frame);
        pictures.frames.push_back(std::move(f));
    }
    return pictures;
}

// Only the first frame carries the palette; the later ones hold indices that depend on it.
FilmWriter MakeIntroFilm(const IntroPictures& pictures) {
    FilmWriter film = MakeFilmWriter(0x00030000u, W, H);
    for (size_t i = 0; i < pictures.frames.size(); ++i) {
        if (i == 0) {
            AddFilmFrame(film, FRAME_RAW_PALETTE, FilmPaletteFrameData(pictures.frames[0], pictures.palette));
        } else {
            AddFilmFrame(film, FRAME_RAW, pictures.frames[i]);
        }
    }
    return film;
}
