#include "mqdata/kitdata.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

#include "database/handover.h"
#include "database/kits.h"
#include "formats/gamesets.h"
#include "formats/palwrite.h"
#include "formats/texwrite.h"
#include "mq/view/textures.h"
#include "platform/bytes.h"
#include "platform/memory.h"

namespace {

constexpr int kOfficialKit = 999;
constexpr int kKeeperKit = 1;

// ---- The names, as the game builds them ----

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The record is the game's own: whatever a name needs is put there for the call and taken back after.
class SavedRecord {
public:
    SavedRecord() { std::memcpy(saved_.data(), GetEnterGameInfo(), saved_.size()); }
    ~SavedRecord() { std::memcpy(GetEnterGameInfo(), saved_.data(), saved_.size()); }

private:
    std::array<uint8_t, kEnterGameInfoSize> saved_;
};

void PutKit(int side, const KitRecord& kit) {
    uint8_t* at = GetTeamInfo(GetEnterGameInfo(), side) + kTeamKit;
    for (int w = 0; w < kKitWords; ++w) PutU16LE(at + 2 * size_t(w), uint16_t(kit[size_t(w)]));
}

void PutLook(int figure, uint16_t skin, uint16_t hair, uint16_t style) {
    uint8_t* look = GetPlayerInfo(GetEnterGameInfo(), figure / 16, figure % 16) + kPlayerInfoLook;
    const uint16_t words[5] = {skin, hair, 0xFFFF, style, 0xFFFF};
    for (int k = 0; k < 5; ++k) PutU16LE(look + 2 * k, words[k]);
}

bool IsKitKind(int kind) {
    return kind == KIT_SHINS || kind == KIT_SHIRT || kind == KIT_SHIRTTOP || kind == KIT_SHORTS ||
           kind == KIT_LEFT_UPPER_ARM || kind == KIT_RIGHT_UPPER_ARM;
}

// The file of kit number n of a part: every kit word of the first side n - 1, or the officials' kit.
std::string KitFileName(const KitPartTexture& e, int number) {
    if (number == kOfficialKit) return KIT_BuildFilename(4, &e);
    KitRecord kit{};
    kit.fill(int16_t(number - 1));
    PutKit(0, kit);
    return KIT_BuildFilename(1, &e);
}

// The kit numbers the game can ask of a part: every kit's word + 1, 1 for the keepers, 999 for the
// officials.
std::set<int> KitNumbers(const KitPartTexture& e) {
    std::set<int> numbers;
    if ((e.Flags & 0x03) != 0) numbers.insert(kKeeperKit);
    if ((e.Flags & 0x0c) == 0) return numbers;
    numbers.insert(kOfficialKit);
    for (const auto* table : {&HomeKits, &AwayKits})
        for (const KitRecord& kit : *table) {
            PutKit(0, kit);
            numbers.insert(Kit_ReturnKit(e.PartKind, 0));
        }
    return numbers;
}

// Looks that between them give every skin and face type the game has.
struct LookWords {
    uint16_t skin, hair, style;
};
std::vector<LookWords> EveryLook() {
    std::vector<LookWords> looks;
    std::set<int> faces;
    for (uint16_t skin = 0; skin < 8; ++skin)
        for (uint16_t hair = 0; hair < 4; ++hair)
            // Hair style 4 first: its length's folder name is the one the files are written under.
            for (uint16_t style : {0, 4, 3, 1, 2, 5, 6, 7}) {
                PutLook(0, skin, hair, style);
                if (faces.insert(KIT_GetKitType(&KitPartTextures[8], 0)).second)
                    looks.push_back({skin, hair, style});
            }
    return looks;
}

// ---- The pictures ----

struct Ramp {
    int first, count;
};
// The first side's ranges: the design's colours 1, 2 and 3, the socks' colour, the keepers' green.
constexpr Ramp kDesignRamps[4] = {{0, 0}, {0x30, 11}, {0x3c, 12}, {0x48, 9}};
constexpr Ramp kSocks = {0x51, 11};
constexpr Ramp kGreen = {0x88, 8};

// Shade 0 the lightest of the range, 1 the darkest, 0.5 the colour itself.
uint8_t Shade(Ramp r, double s) {
    s = std::clamp(s, 0.0, 1.0);
    return uint8_t(r.first + int(std::lround(s * (r.count - 1))));
}

// Fixed colours: the officials' black and greys, boots, cards, eyes, mouths and numbers.
constexpr uint8_t kBlack = mp::kBlack, kCharcoal = mp::kDarkGrey, kGrey = mp::kGrey, kSilver = mp::kLightGrey;
constexpr uint8_t kWhite = mp::kWhite, kEyeWhite = mp::kLineWhite, kMouth = mp::kDarkRed;
uint8_t OfficialShade(double s) {
    return s < 0.45 ? kCharcoal : kBlack;
}

struct Canvas {
    int w, h;
    std::vector<uint8_t> p;
    Canvas(KitTextureSize s) : w(s.width), h(s.height), p(size_t(s.width) * size_t(s.height)) {}
    uint8_t& at(int x, int y) { return p[size_t(y) * size_t(w) + size_t(x)]; }
};

uint32_t Hash(int x, int y, int seed) {
    uint32_t v = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(seed) * 83492791u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return v ^ (v >> 15);
}

// Cloth round a limb or a body: lighter in the middle of the part, darker at its edges, with folds.
double Cloth(int x, int y, int w, int seed) {
    const double u = (x + 0.5) / w * 2 - 1;
    return 0.40 + 0.18 * u * u + 0.025 * double(Hash(x, y, seed) % 2);
}

// Where a shirt part sits: its pattern is laid on in pixels, so stripes keep their width on every part.
enum ShirtSide { kRightSide, kLeftSide, kFront, kBack };

// Which of the design's colours (0 .. shown - 1) a pixel takes, and how much darker it is.
struct Cloth2 {
    int role;
    double tone;
};
Cloth2 DesignAt(int design, int shown, ShirtSide side, int x, int y, int w, int h) {
    const int p = design % 10, g = design / 10;
    // The back is seen from behind: its left is the wearer's right.
    const int mx = side == kBack ? w - 1 - x : x;
    if (shown == 1) {
        const int style = p == 9 ? g % 5 : p;
        switch (style) {
            case 1: return {0, (x % (3 + g % 3)) == 0 ? 0.18 : 0.0};
            case 2: return {0, (y / (4 + g % 3)) % 2 != 0 ? 0.12 : 0.0};
            case 3: return {0, ((mx + y) / 5) % 3 == 0 ? 0.14 : 0.0};
            case 4: return {0, y < 7 ? 0.16 : 0.0};
            default: return {0, 0.0};
        }
    }
    if (shown == 3) {
        const int k = x % 8;
        return {k < 3 ? 0 : k == 3 || k == 7 ? 2 : 1, 0.0};
    }
    switch (p) {
        case 5: return {(x / (2 + g % 4)) % 2, 0.0};
        case 6: return {(y / (3 + g % 4)) % 2, 0.0};
        case 7:
            if (g % 2 == 0) {
                if (side == kRightSide) return {1, 0.0};
                if (side == kLeftSide) return {0, 0.0};
                return {mx < w / 2 ? 0 : 1, 0.0};
            }
            return {y >= h * 3 / 10 && y < h / 2 ? 1 : 0, 0.0};
        default: // a sash from the right shoulder to the left hip
            if (side == kRightSide || side == kLeftSide) return {0, 0.0};
            return {std::abs((w - 1 - mx) - y * (w - 1) / (h - 1)) < 4 ? 1 : 0, 0.0};
    }
}

void PaintShirt(Canvas& c, int design, ShirtSide side, int seed) {
    std::array<int, 3> slots{};
    int shown = 0;
    for (uint8_t s : DesignColourSlots[size_t(design)])
        if (s != 0) slots[size_t(shown++)] = s;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Cloth2 d = DesignAt(design, shown, side, x, y, c.w, c.h);
            double s = Cloth(x, y, c.w, seed) + d.tone;
            // The collar: a V at the front, a band at the back.
            const int cx = c.w / 2;
            if (side == kFront && y < 5 && std::abs(x - cx) <= 4 - y) s = 0.85;
            if (side == kBack && y < 2) s += 0.2;
            const int role = (side == kFront && y < 5 && std::abs(x - cx) <= 4 - y) ? 0 : d.role;
            c.at(x, y) = Shade(kDesignRamps[slots[size_t(role)]], s);
        }
}

// The other kit parts: a colour with a trim band of a shade of its own.
void PaintBanded(Canvas& c, Ramp r, int bandFrom, int bandTo, double bandShade, int seed) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const bool band = y >= bandFrom && y < bandTo;
            c.at(x, y) = Shade(r, band ? bandShade : Cloth(x, y, c.w, seed));
        }
}

void PaintOfficial(Canvas& c, int part, int seed) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.at(x, y) = OfficialShade(Cloth(x, y, c.w, seed));
    const auto band = [&](int from, int to, uint8_t colour) {
        for (int y = std::max(from, 0); y < std::min(to, c.h); ++y)
            for (int x = 0; x < c.w; ++x) c.at(x, y) = colour;
    };
    switch (KitPartTextures[size_t(part)].PartKind) {
        case KIT_SHINS: band(0, 3, kSilver); break;
        case KIT_SHIRTTOP: band(0, 2, kGrey); break;
        case KIT_LEFT_UPPER_ARM:
        case KIT_RIGHT_UPPER_ARM: band(c.h - 2, c.h, kGrey); break;
        case KIT_SHIRT:
            if (part == 23)
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < c.w; ++x)
                        if (std::abs(x - c.w / 2) <= 4 - y) c.at(x, y) = kGrey;
            break;
        default: break;
    }
}

void PaintKit(Canvas& c, int part, int number) {
    if (number == kOfficialKit) return PaintOfficial(c, part, part);
    const KitPartTexture& e = KitPartTextures[size_t(part)];
    const int seed = part * 1000 + number;
    if (part >= 26) { // the keepers' kit: green, with trims of the side's shirt colour
        const Ramp trim = kDesignRamps[1];
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double s = Cloth(x, y, c.w, seed) + (((x + y) / 4) % 2 != 0 ? 0.1 : -0.05);
                if (part == 27) s = 0.1 + 0.2 * double((x % 3) == 0);
                uint8_t colour = Shade(kGreen, s);
                const bool collar = (part == 33 || part == 30) && y < 3;
                const bool cuff = part == 26 && y >= c.h - 3;
                if (collar || cuff) colour = Shade(trim, 0.5);
                c.at(x, y) = colour;
            }
        return;
    }
    switch (e.PartKind) {
        case KIT_SHIRT: {
            static constexpr ShirtSide kSides[4] = {kRightSide, kLeftSide, kFront, kBack};
            PaintShirt(c, number - 1, kSides[part - 21], seed);
            break;
        }
        case KIT_SHIRTTOP:
            PaintBanded(c, kDesignRamps[1], 0, number == 1 ? 0 : 3, number == 2 ? 0.95 : 0.02, seed);
            break;
        case KIT_LEFT_UPPER_ARM:
        case KIT_RIGHT_UPPER_ARM:
            PaintBanded(c, kDesignRamps[1], c.h - (number == 1 ? 0 : 3), c.h, number == 2 ? 0.95 : 0.02,
                        seed);
            break;
        case KIT_SHORTS:
            PaintBanded(c, kSocks, 0, 2, 0.8, seed);
            if (part == 17 || part == 18)
                for (int y = 2; y < c.h; ++y)
                    for (int x = c.w / 2 - 1; x <= c.w / 2; ++x) c.at(x, y) = Shade(kSocks, 0.05);
            break;
        case KIT_SHINS:
            PaintBanded(c, kSocks, 0, 3, 0.75, seed);
            if (number >= 2)
                for (int y = 4; y < 8; ++y)
                    for (int x = 0; x < c.w; ++x)
                        if (y % 2 == 0) c.at(x, y) = Shade(kDesignRamps[1], 0.5);
            break;
        default: break;
    }
}

// Skin tones of the skin-and-hair ranges: 6 tones of 11 shades from 156 on.
uint8_t Skin(int skinCode, double s) {
    static constexpr int kTone[4] = {2, 5, 4, 0}; // Latin, Dafrican, WestInd, White
    return uint8_t(156 + kTone[skinCode] * 11 + int(std::lround(std::clamp(s, 0.0, 1.0) * 10)));
}

void PaintSkin(Canvas& c, int part, int skinCode) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double s = Cloth(x, y, c.w, part);
            if (part == 6 && y >= c.h / 2 && x % 2 == 1) s += 0.2; // fingers
            if (part == 7 && std::abs(y - c.h / 2) < 2) s -= 0.1;  // the knee
            c.at(x, y) = Skin(skinCode, s);
        }
}

struct HairColours {
    uint8_t main, dark;
};
HairColours Hair(int colourCode) {
    switch (colourCode) {
        case 4: return {13, 12};  // blonde
        case 8: return {12, 11};  // brown
        case 12: return {14, 11}; // ginger
        default: return {10, 1};  // black
    }
}

void PaintFace(Canvas& c, int part, int type) {
    const int skin = type & 3;
    const bool longHair = (type & 0x30) != 0;
    const HairColours hair = Hair(type & 0x0c);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t colour = Skin(skin, Cloth(x, y, c.w, part));
            const bool edge = x < 2 || x >= c.w - 2;
            switch (part) {
                case 8: // the front
                    if (y < (longHair ? 4 : 2) || (longHair && edge && y < 8)) colour = hair.main;
                    if (y == 6 && ((x >= 4 && x <= 6) || (x >= 9 && x <= 11))) colour = hair.dark;
                    if (y == 7 && ((x >= 4 && x <= 6) || (x >= 9 && x <= 11)))
                        colour = (x == 5 || x == 10) ? kBlack : kEyeWhite;
                    if (y >= 8 && y <= 10 && (x == 7 || x == 8)) colour = Skin(skin, 0.7);
                    if (y == 12 && x >= 6 && x <= 9) colour = kMouth;
                    break;
                case 9: // the back of the head
                    if (y < (longHair ? 14 : 11))
                        colour = (Hash(x, y, type) % 4) == 0 ? hair.dark : hair.main;
                    break;
                case 10: // the side
                    if (y < (longHair ? 5 : 3) || (x >= (longHair ? 9 : 12) && y < (longHair ? 14 : 10)))
                        colour = hair.main;
                    if (y >= 6 && y <= 9 && x >= 6 && x <= 8) colour = Skin(skin, 0.75); // the ear
                    if (y == 7 && x == 2) colour = kBlack;
                    break;
                case 11: // the back of the neck
                    if (longHair && y < 2) colour = hair.main;
                    break;
                case 12: // the throat, shadowed by the chin
                    if (y == 0) colour = Skin(skin, 0.85);
                    break;
                default: break;
            }
            c.at(x, y) = colour;
        }
}

void PaintMisc(Canvas& c, int part) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t colour = kBlack;
            switch (part) {
                case 0: colour = (x + y) % 4 == 0 && y > 1 ? kEyeWhite : kBlack; break; // boot, its stripes
                case 1: colour = (x % 3 == 1 && y % 3 == 1) ? kGrey : kCharcoal; break; // sole and studs
                case 2: colour = kCharcoal; break;
                case 3: colour = x == 0 || y == 0 ? mp::kDarkRed : mp::kRed; break;
                default: colour = x == 0 || y == 0 ? mp::kAmber : mp::kYellow; break;
            }
            c.at(x, y) = colour;
        }
}

std::vector<uint8_t> Paint(const KitTextureFile& f) {
    Canvas c(KitPartSize(f.part));
    const int kind = KitPartTextures[size_t(f.part)].PartKind;
    if (IsKitKind(kind))
        PaintKit(c, f.part, f.number);
    else if (kind == KIT_SKIN)
        PaintSkin(c, f.part, f.number & 3);
    else if (kind == KIT_FACE)
        PaintFace(c, f.part, f.number);
    else
        PaintMisc(c, f.part);
    return MakeTextureImage(c.w, c.h, c.p);
}

// Digits 5 wide and 7 high, a row a byte (bit 4 the left column).
constexpr uint8_t kDigits[10][7] = {
    {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}, {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e},
    {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}, {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e},
    {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}, {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e},
    {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}, {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}, {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c},
};

// The number in white twice the digits' size, outlined in black, across the upper back.
std::vector<uint8_t> Overlay(int number) {
    const KitTextureSize size = KitPartSize(24);
    Canvas c(size);
    const std::string text = std::to_string(number);
    constexpr int kScale = 2, kGap = 2, kTop = 7;
    const int width = int(text.size()) * 5 * kScale + (int(text.size()) - 1) * kGap;
    const int left = (c.w - width) / 2;
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t* rows = kDigits[text[k] - '0'];
        const int x0 = left + int(k) * (5 * kScale + kGap);
        for (int y = 0; y < 7 * kScale; ++y)
            for (int x = 0; x < 5 * kScale; ++x)
                if ((rows[y / kScale] >> (4 - x / kScale)) & 1) c.at(x0 + x, kTop + y) = kWhite;
    }
    std::vector<uint8_t> filled = c.p;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (filled[size_t(y * c.w + x)] != 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < c.w && ny < c.h && filled[size_t(ny * c.w + nx)] == kWhite)
                        near = true;
                }
            if (near) c.at(x, y) = kBlack;
        }
    return MakeTextureImage(c.w, c.h, c.p);
}

// ---- The palettes ----

struct PaletteRange {
    int first, count;
};
// The ranges of a kit palette file that the game reads (Part of the game palette's build).
constexpr PaletteRange kPaletteRanges[] = {{0x30, 11}, {0x3c, 12}, {0x48, 9}, {0x51, 11}, {0x98, 2}};

std::array<int, 3> Colour6(int colour) {
    const auto& c = ClubColourTable[size_t(colour)];
    return {c[0] >> 2, c[1] >> 2, c[2] >> 2};
}

// Entry k of n: halfway to white at the light end, the colour itself in the middle, 38% of it at the
// dark end.
std::array<int, 3> RampEntry(std::array<int, 3> c, int k, int n) {
    const double t = n == 1 ? 0.5 : double(k) / (n - 1);
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double v = t < 0.5 ? c[size_t(i)] + (63 - c[size_t(i)]) * 0.5 * (1 - 2 * t)
                                 : c[size_t(i)] * (1 - 0.62 * (2 * t - 1));
        out[size_t(i)] = std::clamp(int(std::lround(v)), 0, 63);
    }
    return out;
}

std::vector<uint8_t> KitPalette(int colour) {
    std::vector<uint8_t> rgb(768, 0);
    for (const PaletteRange& r : kPaletteRanges)
        for (int k = 0; k < r.count; ++k) {
            const std::array<int, 3> e = RampEntry(Colour6(colour), k, r.count);
            for (int i = 0; i < 3; ++i) rgb[size_t(3 * (r.first + k) + i)] = uint8_t(e[size_t(i)]);
        }
    return MakeRawPalette(rgb);
}

std::string KitPaletteFile(int colour) {
    return std::string("PALETTES\\kits\\") + KitPaletteNames[size_t(colour)] + ".pal";
}

// ---- The rules ----

bool InRamp(int p, Ramp r) {
    return p >= r.first && p < r.first + r.count;
}

// What a file's pixels may be: kit files their side's ranges (a shirt its design's colours only),
// everything else opaque colours outside every kit range.
bool PixelAllowed(const KitTextureFile& f, uint8_t p) {
    const int kind = KitPartTextures[size_t(f.part)].PartKind;
    if (!IsKitKind(kind) || f.number == kOfficialKit) return p != 0 && !InKitRange(p);
    if (kind == KIT_SHIRT && f.part < 26) {
        for (uint8_t s : DesignColourSlots[size_t(f.number - 1)])
            if (s != 0 && InRamp(p, kDesignRamps[s])) return true;
        return false;
    }
    if (f.part >= 26 && InRamp(p, kGreen)) return true;
    return InRamp(p, kDesignRamps[1]) || InRamp(p, kDesignRamps[2]) || InRamp(p, kDesignRamps[3]) ||
           InRamp(p, kSocks);
}

std::string CheckImage(const std::string& name, const std::vector<uint8_t>& bytes, KitTextureSize size) {
    if (CheckTextureImage(bytes) != ReadStatus::Ok) return name + ": not a texture image";
    const int h = GetU16LE(bytes.data()), w = GetU16LE(bytes.data() + 2);
    if (w != size.width || h != size.height)
        return name + ": " + std::to_string(w) + "x" + std::to_string(h) + ", not its part's " +
               std::to_string(size.width) + "x" + std::to_string(size.height);
    return "";
}

// Sides that between them wear every kit file: a team's home kit against its away kit, for as few
// teams as that takes.
std::vector<std::pair<KitRecord, KitRecord>> CoveringPairs() {
    std::set<std::pair<int, int>> worn;
    std::vector<std::pair<KitRecord, KitRecord>> pairs;
    for (int t = 0; t < kKitTeams; ++t) {
        bool adds = false;
        for (const KitRecord* kit : {&HomeKits[size_t(t)], &AwayKits[size_t(t)]}) {
            PutKit(0, *kit);
            for (int kind :
                 {KIT_SHINS, KIT_SHIRT, KIT_SHIRTTOP, KIT_SHORTS, KIT_LEFT_UPPER_ARM, KIT_RIGHT_UPPER_ARM})
                adds = worn.insert({kind, Kit_ReturnKit(kind, 0)}).second || adds;
        }
        if (adds) pairs.push_back({HomeKits[size_t(t)], AwayKits[size_t(t)]});
    }
    return pairs;
}

} // namespace

KitTextureSize KitPartSize(int part) {
    static constexpr KitTextureSize kSizes[kKitParts] = {
        {8, 8},   {8, 8},   {8, 8},   {4, 4},   {4, 4},            // boots, sole, bottom, cards
        {8, 16},  {8, 8},   {8, 16},                               // forearm, hand, legs
        {16, 16}, {16, 16}, {16, 16}, {16, 8},  {16, 8},  {16, 8}, // faces and necks
        {16, 16},                                                  // socks
        {16, 16}, {16, 16},                                        // shirt top, left upper arm
        {16, 16}, {16, 16}, {16, 16}, {16, 16},                    // shorts
        {16, 32}, {16, 32}, {32, 32}, {32, 32},                    // shirt sides, front, back
        {16, 16},                                                  // right upper arm (the left's files)
        {16, 16}, {8, 8},   {16, 32}, {16, 32}, {32, 32}, {32, 32}, {16, 16}, {16, 16}, // keepers
    };
    return kSizes[part];
}

std::vector<KitTextureFile> KitTextureFiles() {
    const SavedRecord saved;
    std::vector<KitTextureFile> files;
    std::set<std::string> seen;
    const auto add = [&](const std::string& name, int part, int number) {
        if (seen.insert(Lower(name)).second) files.push_back({name, part, number});
    };
    const std::vector<LookWords> looks = EveryLook();
    for (int part = 0; part < kKitParts; ++part) {
        const KitPartTexture& e = KitPartTextures[size_t(part)];
        if (IsKitKind(e.PartKind)) {
            for (int n : KitNumbers(e)) add(KitFileName(e, n), part, n);
        } else if (e.PartKind == KIT_SKIN || e.PartKind == KIT_FACE) {
            for (const LookWords& l : looks) {
                PutLook(0, l.skin, l.hair, l.style);
                const int type = KIT_GetKitType(&e, 0);
                add(KIT_BuildFilename(type, &e), part, type);
            }
        } else {
            add(KIT_BuildFilename(0, &e), part, 0);
        }
    }
    return files;
}

std::string KitOverlayName(int number) {
    return KitBuildOverlayFilename(number, &KitPartTextures[24]);
}

std::vector<MadeFile> MakeKits() {
    std::vector<MadeFile> out;
    for (const KitTextureFile& f : KitTextureFiles()) out.push_back({f.name, Paint(f)});
    for (int n = 1; n <= kShirtNumbers; ++n) out.push_back({KitOverlayName(n), Overlay(n)});
    for (int colour = 0; colour < kKitColours; ++colour)
        out.push_back({KitPaletteFile(colour), KitPalette(colour)});
    return out;
}

std::vector<std::string> CheckKits(int* textures) {
    std::vector<std::string> problems;
    *textures = 0;
    const std::vector<KitTextureFile> files = KitTextureFiles();
    for (const KitTextureFile& f : files) {
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(f.name, bytes)) {
            problems.push_back(f.name + ": missing");
            continue;
        }
        const KitTextureSize size = KitPartSize(f.part);
        const std::string bad = CheckImage(f.name, bytes, size);
        if (!bad.empty()) {
            problems.push_back(bad);
            continue;
        }
        const size_t texels = size_t(size.width) * size_t(size.height);
        const auto wrong = std::find_if(bytes.begin() + 4, bytes.begin() + 4 + ptrdiff_t(texels),
                                        [&](uint8_t p) { return !PixelAllowed(f, p); });
        if (wrong != bytes.begin() + 4 + ptrdiff_t(texels))
            problems.push_back(f.name + ": colour " + std::to_string(*wrong) +
                               " outside what its part may use");
        ++*textures;
    }
    // Kit textures stay below 32,768 pixels, what a 16-bit count of them holds.
    for (int part = 0; part < kKitParts; ++part)
        if (KitPartSize(part).width * KitPartSize(part).height > 32767)
            problems.push_back(std::string(KitPartTextures[size_t(part)].Name) + ": more than 32767 pixels");
    // The numbers go onto both shirt backs, so the three sizes are one.
    const KitTextureSize back = KitPartSize(24), keeperBack = KitPartSize(31);
    if (back.width != keeperBack.width || back.height != keeperBack.height)
        problems.push_back("the shirt backs and the keepers' differ in size");
    std::set<std::vector<uint8_t>> numbers;
    for (int n = 1; n <= kShirtNumbers; ++n) {
        const std::string name = KitOverlayName(n);
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(name, bytes)) {
            problems.push_back(name + ": missing");
            continue;
        }
        const std::string bad = CheckImage(name, bytes, back);
        if (!bad.empty()) {
            problems.push_back(bad);
            continue;
        }
        const auto painted = std::count_if(bytes.begin() + 4, bytes.end(), [](uint8_t p) { return p != 0; });
        if (std::any_of(bytes.begin() + 4, bytes.end(), [](uint8_t p) { return InKitRange(p); }))
            problems.push_back(name + ": the number is painted in a kit colour");
        if (painted < 20 || !numbers.insert(bytes).second)
            problems.push_back(name + ": does not show its own number");
        ++*textures;
    }
    if (!problems.empty()) return problems;

    // Loaded as a match loads them: every part through its loader and the size check, for sides that
    // wear every kit file, with every look and every shirt number.
    const SavedRecord saved;
    const bool arena = IsMemoryInitialised();
    if (!arena) InitMemory(9500);
    const std::vector<LookWords> looks = EveryLook();
    for (int f = 0; f < 32; ++f) {
        const LookWords& l = looks[size_t(f) % looks.size()];
        PutLook(f, l.skin, l.hair, l.style);
        SetPlayerInfoStat(GetPlayerInfo(GetEnterGameInfo(), f / 16, f % 16), PlayerStat::Shirt,
                          int16_t(f % 16 + 1));
    }
    for (const auto& [home, away] : CoveringPairs()) {
        PutKit(0, home);
        PutKit(1, away);
        TEXT_ClearTextures();
        KIT_ClearFigureTextures();
        KIT_LoadAllTextures();
        for (int part = 0; part < kKitParts; ++part) {
            int32_t w = 0, h = 0;
            KITPLR_GetTextureSizeFromIndex(part, &w, &h);
            const KitTextureSize size = KitPartSize(part);
            if (w != size.width || h != size.height)
                problems.push_back(std::string(KitPartTextures[size_t(part)].Name) + ": loaded at " +
                                   std::to_string(w) + "x" + std::to_string(h));
        }
        TEXT_FreeTextures();
    }
    if (!arena) UninitMemory();
    return problems;
}

std::vector<std::string> CheckKitPalettes() {
    std::vector<std::string> problems;
    for (int colour = 0; colour < kKitColours; ++colour) {
        const std::string name = KitPaletteFile(colour);
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(name, bytes)) {
            problems.push_back(name + ": missing");
            continue;
        }
        if (bytes.size() != 768) {
            problems.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, not 768");
            continue;
        }
        if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t v) { return v > 63; }))
            problems.push_back(name + ": a component above 63");
        const std::array<int, 3> c = Colour6(colour);
        for (const PaletteRange& r : kPaletteRanges) {
            const auto entry = [&](int k, int i) { return int(bytes[size_t(3 * (r.first + k) + i)]); };
            bool ok = true;
            for (int k = 1; k < r.count; ++k)
                for (int i = 0; i < 3; ++i) ok = ok && entry(k, i) <= entry(k - 1, i);
            // The colour itself in the middle, or between the two middle entries.
            const int lo = (r.count - 1) / 2, hi = r.count / 2;
            for (int i = 0; i < 3; ++i)
                ok = ok && entry(lo, i) >= c[size_t(i)] && entry(hi, i) <= c[size_t(i)];
            if (!ok)
                problems.push_back(name + ": colours " + std::to_string(r.first) + ".." +
                                   std::to_string(r.first + r.count - 1) +
                                   " do not run light to dark through " + KitPaletteNames[size_t(colour)]);
        }
    }
    return problems;
}

void DressViewRecord(uint8_t* info, int16_t homeTeam, int16_t awayTeam) {
    for (int side = 0; side < 2; ++side) {
        const KitRecord* kit = ChooseKit(homeTeam, awayTeam, int16_t(side));
        uint8_t* at = GetTeamInfo(info, side) + kTeamKit;
        for (int w = 0; w < kKitWords; ++w) PutU16LE(at + 2 * size_t(w), uint16_t((*kit)[size_t(w)]));
    }
    // The looks are found through the game's own record: keep it as it was.
    std::vector<LookWords> looks;
    {
        const SavedRecord saved;
        looks = EveryLook();
    }
    for (int f = 0; f < 32; ++f) {
        uint8_t* player = GetPlayerInfo(info, f / 16, f % 16);
        const LookWords& l = looks[size_t(f) % looks.size()];
        const uint16_t words[5] = {l.skin, l.hair, 0xFFFF, l.style, 0xFFFF};
        for (int k = 0; k < 5; ++k) PutU16LE(player + kPlayerInfoLook + 2 * size_t(k), words[k]);
        SetPlayerInfoStat(player, PlayerStat::Shirt, int16_t(f % 16 + 1));
    }
}
