/*
 * Builds the menu graphics from text lists and checks them again inside finished pak sets. On the
 * making side the list readers fill one MenuGfxSources, and the painters turn its entries into
 * fonts, icons, raw backgrounds and an areas manifest, with the header ball computed by formula.
 * On the checking side a Check keeps the first failure while fonts, icons, backgrounds, areas and
 * ball are read from the paks in that order. The pak sets have to be open for these reads, and
 * they are closed before the game's own loaders run over the same folder.
 */
#include "menugfx/menugfx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "database/texts.h"
#include "formats/filewrite.h"
#include "formats/gamesets.h"
#include "formats/gfx0write.h"
#include "headless/environment.h"
#include "host/hostcontrol.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/bytes.h"
#include "platform/gfx.h"
#include "platform/gfx0.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "platform/timerint.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

// A background is one such screen of 16-bit pixels without a header: 640 * 480 * 2 = 614400 bytes,
// the size CheckMenuGraphics asks for.
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// Strips the carriage return too, so a list saved with CRLF line ends reads the same. Text of
// nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Pairs each kept line with its number in the file. Blank and '#' lines are dropped but still
// counted, so the numbers in error messages match what an editor shows. Lines are appended; the
// vector is not cleared first.
bool ReadLines(const std::string& path, std::vector<std::pair<int, std::string>>* lines, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = Trim(line);
        if (!line.empty() && line[0] != '#') lines->push_back({n, line});
    }
    return true;
}

std::string Where(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

// Appends one FontSpec per line and stops at the first bad one, leaving the fonts before it in s.
// Cell heights from 4 to 100 are accepted, and words after the fourth are ignored.
bool ReadFonts(const std::string& path, MenuGfxSources* s, std::string* error) {
    std::vector<std::pair<int, std::string>> lines;
    if (!ReadLines(path, &lines, error)) return false;
    for (const auto& [n, text] : lines) {
        std::istringstream in(text);
        FontSpec f;
        if (!(in >> f.name >> f.face >> f.cellHeight >> f.maxCellWidth) || f.cellHeight < 4 ||
            f.cellHeight > 100) {
            *error = Where(path, n) + "expected: name face cell-height widest-cell";
            return false;
        }
        s->fonts.push_back(f);
    }
    return true;
}

// Sizes run from 1 x 1 up to the whole screen, which also keeps width and height within the
// int16_t casts made when the file is written.
bool ReadIcons(const std::string& path, MenuGfxSources* s, std::string* error) {
    std::vector<std::pair<int, std::string>> lines;
    if (!ReadLines(path, &lines, error)) return false;
    for (const auto& [n, text] : lines) {
        std::istringstream in(text);
        IconSpec i;
        if (!(in >> i.name >> i.frames >> i.width >> i.height >> i.painter) || i.frames < 1 || i.width < 1 ||
            i.height < 1 || i.width > kScreenW || i.height > kScreenH) {
            *error = Where(path, n) + "expected: name frames width height painter";
            return false;
        }
        // Looked up while the line number is still known, and before MakeMenuGraphics has created
        // or written anything.
        if (!KnownIconPainter(i.painter)) {
            *error = Where(path, n) + "no painter '" + i.painter + "'";
            return false;
        }
        s->icons.push_back(i);
    }
    return true;
}

// Reads two kinds of line into two lists. They are joined later by background number, so an area
// may stand before or after the bg line it belongs to.
bool ReadBackgrounds(const std::string& path, MenuGfxSources* s, std::string* error) {
    std::vector<std::pair<int, std::string>> lines;
    if (!ReadLines(path, &lines, error)) return false;
    for (const auto& [n, text] : lines) {
        std::istringstream in(text);
        std::string word;
        in >> word;
        if (word == "bg") {
            BackgroundPainting b;
            if (!(in >> b.number >> b.name >> b.painter) || !KnownBackgroundPainter(b.painter)) {
                *error = Where(path, n) + "expected: bg number name painter";
                return false;
            }
            s->backgrounds.push_back(b);
        } else if (word == "area") {
            LabelledArea a;
            if (!ParseAreaLine(text.substr(5), &a)) {
                *error = Where(path, n) + "expected: area number mark|free x y w h label";
                return false;
            }
            s->areas.push_back(a);
        } else {
            *error = Where(path, n) + "unknown line '" + word + "'";
            return false;
        }
    }
    return true;
}

// Returns the names by team number. A file that cannot be opened gives an empty map rather than an
// error, lines without five leading fields are skipped, and a repeated number keeps the last name.
std::map<int, std::string> ReadTeamNames(const std::string& path) {
    std::map<int, std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int team = 0;
        std::string country, division, c0, c1, name;
        if (!(fields >> team >> country >> division >> c0 >> c1)) continue;
        // The stream now stands behind the fifth field, so the rest of the line is the name, inner
        // spaces included: "7 A B 1 2 Some Town" gives names[7] = "Some Town".
        std::getline(fields, name);
        names[team] = Trim(name);
    }
    return names;
}

// Fixes the byte order as low byte first, whatever machine the tool runs on; 0xF81F becomes 1F F8.
// CheckAreas reads the pixels back with GetU16LE.
std::vector<uint8_t> Rgb565Bytes(const std::vector<uint16_t>& pixels) {
    std::vector<uint8_t> bytes(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) PutU16LE(&bytes[2 * i], pixels[i]);
    return bytes;
}

// ---- Checks ----

struct Check {
    std::string failure;
    // Returns false in every case so a caller can report and leave in one statement. A later
    // failure does not replace the first, which is the one CheckMenuGraphics hands out.
    bool Fail(const std::string& name, const std::string& reason) {
        if (failure.empty()) failure = name + ": " + reason;
        return false;
    }
};

const char* StatusText(ReadStatus s) {
    switch (s) {
        case ReadStatus::Truncated: return "shorter than its header says";
        case ReadStatus::BadMagic: return "not a GFX0 file";
        case ReadStatus::BadCount: return "a width, height or frame count that is not above 0";
        case ReadStatus::TooLong: return "longer than its header says";
        default: return "unreadable";
    }
}

// Loads a file of the paks' menugfx folder and has its header checked against the pixel size the
// caller expects. The bytes keep the header, so pixel offsets have to skip it.
bool ReadGfx(Check& check, const std::string& file, uint32_t pixelBytes, std::vector<uint8_t>* bytes,
             Gfx0Header* header) {
    if (!ReadGamePakFile("menugfx\\" + file, *bytes)) return check.Fail(file, "missing");
    const ReadStatus status = ReadGfx0Header(*bytes, pixelBytes, header);
    if (status != ReadStatus::Ok) return check.Fail(file, StatusText(status));
    return true;
}

// Checks the glyph file and the width table against each other, and adds a report line once both
// have passed.
bool CheckFont(Check& check, const MenuFont& font, std::vector<std::string>* report) {
    const std::string name = font.name;
    std::vector<uint8_t> gfx, wid;
    Gfx0Header h{};
    if (!ReadGfx(check, name + ".gfx", kGfx0FontPixel, &gfx, &h)) return false;
    if (h.frames != kFontGlyphs)
        return check.Fail(name + ".gfx", std::to_string(h.frames) + " glyphs, not 256");
    if (!ReadGamePakFile("menugfx\\" + name + ".wid", wid)) return check.Fail(name + ".wid", "missing");
    // Has to come before the loop below, which indexes the table with every character code from 0
    // to 255.
    if (wid.size() != kFontWidthTableSize)
        return check.Fail(name + ".wid", std::to_string(wid.size()) + " bytes, not 256");
    for (int c = 0; c < 256; ++c) {
        // Zero width stands for a character the font does not cover. The comparison works both
        // ways: a covered character without a width fails, and so does an uncovered one with a
        // width.
        if (FontCovers(c) != (wid[size_t(c)] != 0))
            return check.Fail(name + ".wid", "character " + std::to_string(c) + " has width " +
                                                 std::to_string(wid[size_t(c)]));
        if (wid[size_t(c)] > h.width)
            return check.Fail(name + ".wid", "character " + std::to_string(c) + " is wider than the cell");
    }
    // The other fonts may choose their cell height; this one is held to 16.
    if (name == "fnt16" && h.height != 16)
        return check.Fail(name + ".gfx", "cell " + std::to_string(h.height) + " high, not 16");
    report->push_back("font " + name + " " + std::to_string(h.width) + "x" + std::to_string(h.height) + " " +
                      std::to_string(gfx.size()));
    return true;
}

struct Box {
    int x, y, w, h;
    // Right and bottom edges are exclusive, so a box contains itself. Against the screen, x 600
    // with w 40 ends at 640 and fits, while w 41 does not.
    bool Contains(const Box& b) const {
        return b.x >= x && b.y >= y && b.x + b.w <= x + w && b.y + b.h <= y + h;
    }
};

constexpr Box kScreen{0, 0, kScreenW, kScreenH};

// Where the screens draw the icon (alignment applied) must cover what they rely on it for.
bool CheckLayout(Check& check, const std::string& name, const Gfx0Header& h,
                 const std::vector<uint8_t>& file) {
    // Turns an anchor point and an alignment code into the box the icon occupies. AlignCoords
    // changes the two coordinates in place, hence the int16_t copies.
    auto place = [&](int x, int y, uint16_t align) {
        int16_t px = int16_t(x), py = int16_t(y);
        AlignCoords(&px, &py, h.width, h.height, align);
        return Box{px, py, h.width, h.height};
    };
    // The icon must lie wholly on the screen and contain each needed box by itself; boxes covered
    // jointly with another icon do not count.
    auto covers = [&](const Box& at, std::initializer_list<Box> needs, const char* what) {
        if (!kScreen.Contains(at))
            return check.Fail(name + ".gfx", std::string("does not fit the screen where ") + what);
        for (const Box& b : needs)
            if (!at.Contains(b)) return check.Fail(name + ".gfx", std::string("does not cover ") + what);
        return true;
    };
    // A part the screens click on must be drawn, not left transparent.
    auto drawn = [&](const Box& at, const Box& part) {
        // Counts pixels of the first frame that differ from the key colour 0xF81F, starting behind
        // the 16 header bytes. The offset is taken relative to the icon's own corner, so part has
        // to lie inside at.
        int solid = 0;
        for (int y = part.y; y < part.y + part.h; ++y)
            for (int x = part.x; x < part.x + part.w; ++x)
                if (GetU16LE(&file[16 + 2 * (size_t(y - at.y) * size_t(h.width) + size_t(x - at.x))]) !=
                    0xF81F)
                    ++solid;
        // A quarter of the part has to be solid. An arrow of 30 x 15 has 450 pixels and needs 113
        // of them, the 40 x 40 tick needs 400.
        return solid * 4 >= part.w * part.h ||
               check.Fail(name + ".gfx", "leaves a clickable part transparent");
    };
    if (name == "bigblock")
        return covers(place(320, 240, 10), {{130, 160, 380, 160}}, "the message box's text");
    // Together the two boxes span x 120 to 520 and y 120 to 336, so an icon smaller than 400 x 216
    // cannot pass.
    if (name == "mblock")
        return covers(place(320, 240, 10), {{120, 120, 400, 160}, {130, 320, 380, 16}},
                      "the question and its buttons");
    if (name == "mouse2" && (h.width > 16 || h.height > 24 || h.width < 8 || h.height < 12))
        return check.Fail(name + ".gfx", "not a pointer of about 12 x 19");
    if (name == "hourglas" && (h.width > 32 || h.height > 32 || h.width < 16 || h.height < 16))
        return check.Fail(name + ".gfx", "not a busy icon of about 24 x 24");
    // Matches each name that begins with "kit", so a further badge file falls under the same rule.
    if (name.rfind("kit", 0) == 0 && (h.width != 24 || h.height != 24))
        return check.Fail(name + ".gfx", "badges are not 24 x 24");
    if (name == "arrotick") {
        const Box at = place(24, 430, 5);
        const Box up{30, 436, 30, 15}, down{30, 456, 30, 15}, tick{570, 436, 40, 40};
        // covers has to succeed before drawn runs: drawn does no bounds check and would read
        // outside the icon's pixels for a part that is not inside it.
        return covers(at, {up, down, tick}, "the page arrows and the tick") && drawn(at, up) &&
               drawn(at, down) && drawn(at, tick);
    }
    if (name == "LRScroll") {
        const Box at = place(320, 420, 6);
        const Box left{305, 425, 15, 30}, right{320, 425, 15, 30};
        return covers(at, {left, right}, "its two arrows") && drawn(at, left) && drawn(at, right);
    }
    // The nation's picture may sit anywhere in its panel, x 58 to 292 and y 206 to 456, but must
    // not cross the panel's edge.
    if (name == "england" && !Box{58, 206, 234, 250}.Contains(place(103, 223, 5)))
        return check.Fail(name + ".gfx", "leaves the left nation panel");
    if (name == "scotland" && !Box{348, 206, 234, 250}.Contains(place(403, 215, 5)))
        return check.Fail(name + ".gfx", "leaves the right nation panel");
    // Icons without a rule above pass with whatever size they have.
    return true;
}

// The manifest's areas against the pictures: marked ones show something, free ones are calm.
bool CheckAreas(Check& check, const std::map<int, std::vector<uint8_t>>& pictures) {
    std::vector<uint8_t> manifest;
    if (!ReadGamePakFile(std::string("menugfx\\") + kAreasManifest, manifest))
        return check.Fail(kAreasManifest, "missing");
    std::istringstream in(std::string(manifest.begin(), manifest.end()));
    std::string line;
    while (std::getline(in, line)) {
        LabelledArea a;
        if (Trim(line).empty()) continue;
        // ParseAreaLine keeps the area on the screen and the number inside BackgroundTable, and
        // the count test makes pictures.at succeed. The pixel reads below rely on this.
        if (!ParseAreaLine(line, &a) || !pictures.count(a.background))
            return check.Fail(kAreasManifest, "bad line '" + line + "'");
        const std::vector<uint8_t>& p = pictures.at(a.background);
        auto at = [&](int x, int y) { return GetU16LE(&p[2 * (size_t(y) * kScreenW + size_t(x))]); };
        const std::string what = BackgroundTable[size_t(a.background)].name + std::string(".bck");
        if (a.kind == "mark") {
            // Two different colours anywhere in the area are enough to count as drawn; one flat
            // colour is not.
            std::set<uint16_t> colours;
            for (int y = a.y; y < a.y + a.h; ++y)
                for (int x = a.x; x < a.x + a.w; ++x) colours.insert(at(x, y));
            if (colours.size() < 2) return check.Fail(what, "nothing drawn for '" + a.label + "'");
        } else {
            // Compares each pixel with its left neighbour. Starting at a.x + 1 keeps both inside
            // the area, so an edge just outside does not count. Rows are not compared with each
            // other, which lets shading from top to bottom pass.
            for (int y = a.y; y < a.y + a.h; ++y)
                for (int x = a.x + 1; x < a.x + a.w; ++x) {
                    const uint16_t u = at(x - 1, y), v = at(x, y);
                    // Splits RGB565 into its 5, 6 and 5 bits. Green has 64 levels against 32 for
                    // red and blue, so its limit is twice as large. A red step from 10 to 12
                    // passes, from 10 to 13 fails.
                    const int dr = std::abs((u >> 11) - (v >> 11)),
                              dg = std::abs(((u >> 5) & 63) - ((v >> 5) & 63)),
                              db = std::abs((u & 31) - (v & 31));
                    if (dr > 2 || dg > 4 || db > 2)
                        return check.Fail(what, "'" + a.label + "' is not left free");
                }
        }
    }
    return true;
}

// The header ball as the game draws it: a whole GFX0 of 1-byte pixels, its palette's key colour, no
// pixel past the two club colour ramps, and one outline for every frame (the header draws each
// frame over the last without putting the picture back).
bool CheckBall(Check& check, std::vector<std::string>* report) {
    std::vector<uint8_t> gfx, pal;
    // Read directly because ReadGfx looks in the menugfx folder and the ball lives in gfxgen.
    if (!ReadGamePakFile("gfxgen\\ball.gfx", gfx)) return check.Fail("ball.gfx", "missing");
    Gfx0Header h{};
    const ReadStatus status = ReadGfx0Header(gfx, kGfx0IndexedPixel, &h);
    if (status != ReadStatus::Ok) return check.Fail("ball.gfx", StatusText(status));
    // Also makes the constants usable as loop bounds below, since the header now agrees with them.
    if (h.width != kBallSize || h.height != kBallSize || h.frames != kBallFrames)
        return check.Fail("ball.gfx", "not 20 frames of 52 x 52");
    if (!ReadGamePakFile("gfxgen\\ball.pal", pal)) return check.Fail("ball.pal", "missing");
    // A longer palette is accepted; just the first 192 bytes, 64 entries of three components, are
    // looked at.
    if (pal.size() < kGenericPaletteBytes)
        return check.Fail("ball.pal", std::to_string(pal.size()) + " bytes, fewer than 192");
    if (pal[0] != 63 || pal[1] != 0 || pal[2] != 63)
        return check.Fail("ball.pal", "entry 0 is not (63, 0, 63)");
    for (size_t i = 0; i < kGenericPaletteBytes; ++i)
        if (pal[i] > 63) return check.Fail("ball.pal", "a component above 63");
    const size_t frame = size_t(kBallSize) * kBallSize;
    for (size_t i = 0; i < frame * kBallFrames; ++i) {
        const uint8_t p = gfx[kGfx0HeaderSize + i];
        if (p >= kGenericPaletteEntries + 2 * 64) return check.Fail("ball.gfx", "a pixel beyond ramp 1");
        // i % frame is the same place in frame 0. With 52 * 52 = 2704 pixels a frame, i = 5410 is
        // pixel 2 of frame 2 and is compared with pixel 2 of frame 0. Both must be transparent or
        // both drawn.
        if ((p == 0) != (gfx[kGfx0HeaderSize + i % frame] == 0))
            return check.Fail("ball.gfx", "frame " + std::to_string(i / frame) + " has another outline");
    }
    report->push_back("ball " + std::to_string(h.frames) + " frames " + std::to_string(gfx.size()) + " " +
                      std::to_string(pal.size()));
    return true;
}

} // namespace

// Writes the form ParseAreaLine reads, such as "2 mark 10 20 100 40 Some label". The label stands
// last because it may contain spaces. A change here needs the same change there.
std::string AreaLine(const LabelledArea& a) {
    return std::to_string(a.background) + " " + a.kind + " " + std::to_string(a.x) + " " +
           std::to_string(a.y) + " " + std::to_string(a.w) + " " + std::to_string(a.h) + " " + a.label;
}

// Used for the source list, after its leading word, and for the finished manifest, so both follow
// the same rules. The area needs a positive size, a place wholly on the screen and a label. On
// false, *a may already be partly filled.
bool ParseAreaLine(const std::string& line, LabelledArea* a) {
    std::istringstream in(line);
    if (!(in >> a->background >> a->kind >> a->x >> a->y >> a->w >> a->h)) return false;
    std::getline(in, a->label);
    a->label = Trim(a->label);
    return (a->kind == "mark" || a->kind == "free") && a->background >= 0 &&
           a->background < kBackgroundCount && a->w > 0 && a->h > 0 && Box{a->x, a->y, a->w, a->h}.x >= 0 &&
           kScreen.Contains({a->x, a->y, a->w, a->h}) && !a->label.empty();
}

// Stops at the first list that fails, so error keeps that list's message; sources may then hold
// entries read before it.
bool ReadMenuGfxSources(const std::string& dataDir, MenuGfxSources* sources, std::string* error) {
    const std::string dir = dataDir + "/menugfx/";
    return ReadFonts(dir + "fonts.txt", sources, error) && ReadIcons(dir + "icons.txt", sources, error) &&
           ReadBackgrounds(dir + "backgrounds.txt", sources, error);
}

std::vector<uint8_t> MakeBallGraphic() {
    // A ball of eight panels in the two club colours, lit from the top left, turning about an axis
    // tilted towards the viewer: two panel pairs pass over the frames, so the last leads into the
    // first.
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kTilt = 0.35;
    constexpr int kPanels = 8;
    // For 52 pixels the centre is 26 and the radius 25, which leaves a transparent margin of one
    // pixel around the disc.
    const double r = kBallSize / 2.0 - 1.0, centre = kBallSize / 2.0;
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t(kBallFrames) * kBallSize * kBallSize);
    for (int f = 0; f < kBallFrames; ++f) {
        // Twenty frames cover half a turn, 9 degrees each. A panel is 45 degrees wide, so a seam
        // needs five frames to reach the place of the next one.
        const double turn = kPi * f / kBallFrames;
        for (int y = 0; y < kBallSize; ++y)
            for (int x = 0; x < kBallSize; ++x) {
                const double px = (x + 0.5 - centre) / r, py = (y + 0.5 - centre) / r;
                // Depends on x and y but not on the frame, so the disc's outline is the same in
                // each frame, as CheckBall demands. Inside the disc no branch writes 0: the rim is
                // 4, seams start at 8 and panels at 64.
                const double d2 = px * px + py * py;
                if (d2 > 1.0) {
                    pixels.push_back(0);
                    continue;
                }
                // Beyond about 0.96 of the radius, which is a rim roughly one pixel wide.
                if (d2 > 0.92) {
                    pixels.push_back(4); // the outline
                    continue;
                }
                // Height of the sphere's surface towards the viewer. The tests above leave d2 at
                // 0.92 or less, so the root is of a positive number.
                const double pz = std::sqrt(1.0 - d2);
                // Into the ball's own frame: untilt about x, then turn back about the axis.
                const double ty = py * std::cos(kTilt) - pz * std::sin(kTilt);
                const double tz = py * std::sin(kTilt) + pz * std::cos(kTilt);
                // Angle around the ball's axis, with the frame's turn added; ty is the position
                // along that axis.
                const double longitude = std::atan2(tz, px) + turn;
                // Counts in panels of 45 degrees: 100 degrees gives band 2.22, and edge is then
                // 0.22, the distance to the nearest panel border.
                const double band = longitude / (2 * kPi / kPanels);
                const double edge = std::abs(band - std::round(band));
                // Lambert-like light from the upper left front. The direction has a length of just
                // under 1, so light stays between 0 and 1; sides facing away are cut to 0.
                const double light = std::max(0.0, -0.45 * px - 0.55 * py + 0.7 * pz);
                // Seams reach 0.06 of a panel to both sides of a border, about 5.4 degrees in
                // total. Near the poles, where the seams converge, a cap in the seam's grey is
                // drawn instead. The values run from 8 to 37, inside the ball's own palette.
                if (edge < 0.06 || std::abs(ty) > 0.93) {
                    pixels.push_back(uint8_t(8 + int(light * 30)));
                    continue;
                }
                // Panels alternate between the ramps. The % of a negative number is negative or
                // zero in C++, so 2 is added: band floor -3 gives -1, then 1.
                const int ramp = (int(std::floor(band)) % 2 + 2) % 2;
                const int shade = std::clamp(int(std::lround(8 + light * 40)), 0, 63);
                // Ramp 0 starts at 64 and ramp 1 at 128; shade 30 on ramp 1 becomes 158. Shades
                // stay between 8 and 48, so a pixel cannot run into the next ramp.
                pixels.push_back(uint8_t(64 + 64 * ramp + shade));
            }
    }
    return MakeGfx0Indexed(kBallSize, kBallSize, kBallFrames, pixels);
}

std::vector<uint8_t> MakeBallPalette() {
    // Entry 0 is the key colour, magenta; the others a grey ramp for the seams and the outline.
    std::vector<uint8_t> palette(kGenericPaletteBytes, 0);
    palette[0] = 63;
    palette[1] = 0;
    palette[2] = 63;
    // Entry i is the grey (i, i, i), so entry 10 fills bytes 30 to 32 with 10. Components end at
    // 63, the limit CheckBall enforces.
    for (int i = 1; i < kGenericPaletteEntries; ++i)
        palette[3 * size_t(i)] = palette[3 * size_t(i) + 1] = palette[3 * size_t(i) + 2] = uint8_t(i);
    return palette;
}

bool MakeMenuGraphics(const std::string& dataDir, const std::string& fontDir, const std::string& setDir,
                      std::string* error) {
    MenuGfxSources sources;
    // Done before a folder is made, so a mistake in the lists leaves the pak set as it was. Later
    // errors can leave files already written.
    if (!ReadMenuGfxSources(dataDir, &sources, error)) return false;
    const std::string outDir = setDir + "/menugfx";
    if (!MakeFolder(outDir, error) || !MakeFolder(setDir + "/gfxgen", error)) return false;
    if (!WriteBytes(setDir + "/gfxgen/ball.gfx", MakeBallGraphic(), error) ||
        !WriteBytes(setDir + "/gfxgen/ball.pal", MakeBallPalette(), error))
        return false;
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        return WriteBytes(outDir + "/" + name, bytes, error);
    };
    // Each font yields two files that belong together, the glyph cells and the width table.
    for (const FontSpec& background : sources.fonts) {
        GeneratedFont font;
        if (!MakeFont(background, fontDir, &font, error)) return false;
        if (!write(background.name + ".gfx", font.gfx) || !write(background.name + ".wid", font.wid))
            return false;
    }
    // Both faces have to outlive art, which keeps pointers to them.
    Face sans(fontDir, "DejaVuSans.ttf"), bold(fontDir, "DejaVuSans-Bold.ttf");
    if (!sans.ok() || !bold.ok()) {
        *error = sans.ok() ? bold.error() : sans.error();
        return false;
    }
    ArtContext art{&sans, &bold, ReadTeamNames(dataDir + "/teams.txt"), {GetText(304), GetText(305)}};
    for (const IconSpec& background : sources.icons) {
        std::vector<uint16_t> pixels;
        // Frames are laid one behind the other in a single pixel vector, frame 0 first, and go
        // into the file under one header.
        for (int f = 0; f < background.frames; ++f) {
            const std::vector<uint16_t> frame = PaintIcon(background, f, art).ToRgb565();
            pixels.insert(pixels.end(), frame.begin(), frame.end());
        }
        if (!write(background.name + ".gfx",
                   MakeGfx0Icons(int16_t(background.width), int16_t(background.height),
                                 int16_t(background.frames), pixels)))
            return false;
    }
    std::string manifest;
    for (const BackgroundPainting& background : sources.backgrounds) {
        std::vector<LabelledArea> areas;
        // The painter gets just the areas of its own background, and the same ones go into the
        // manifest. Areas whose number has no bg line end up in neither.
        for (const LabelledArea& a : sources.areas)
            if (a.background == background.number) areas.push_back(a);
        for (const LabelledArea& a : areas) manifest += AreaLine(a) + "\n";
        if (!write(background.name + ".bck", Rgb565Bytes(PaintBackground(background, areas, art).ToRgb565())))
            return false;
    }
    return write(kAreasManifest, std::vector<uint8_t>(manifest.begin(), manifest.end()));
}

// Runs the checks on the files first, then loads everything through the menu code. ok
// short-circuits the chain, so after the first failure no later check runs and failure names that
// one.
bool CheckMenuGraphics(const std::string& gameDir, std::vector<std::string>* report, std::string* failure) {
    Check check;
    OpenGamePakSets(gameDir);
    bool ok = true;
    for (const MenuFont& font : MenuFontTable) ok = ok && CheckFont(check, font, report);
    uint64_t iconBytes = 0;
    std::map<std::string, int> frames;
    for (int entry = 1; ok && entry < kIconFiles; ++entry) {
        const IconFile& file = IconFileTable[size_t(entry)];
        // Several table entries can name the same file. It is read, checked and counted once; a
        // repeated entry is just compared for its frame count.
        if (frames.count(file.name)) {
            if (frames[file.name] != file.frames)
                ok = check.Fail(file.name, "listed twice with two frame counts");
            continue;
        }
        std::vector<uint8_t> bytes;
        Gfx0Header h{};
        ok = ReadGfx(check, std::string(file.name) + ".gfx", kGfx0IconPixel, &bytes, &h);
        if (ok && h.frames != file.frames)
            ok = check.Fail(std::string(file.name) + ".gfx",
                            std::to_string(h.frames) + " frames, not " + std::to_string(file.frames));
        // Needs a good header and whole pixel data, since drawn indexes the bytes without a test
        // of its own.
        ok = ok && CheckLayout(check, file.name, h, bytes);
        frames[file.name] = file.frames;
        iconBytes += bytes.size();
    }
    std::map<int, std::vector<uint8_t>> pictures;
    for (int n = 0; ok && n < kBackgroundCount; ++n) {
        const std::string name = std::string(BackgroundTable[size_t(n)].name) + ".bck";
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile("menugfx\\" + name, bytes))
            ok = check.Fail(name, "missing");
        else if (bytes.size() != size_t(kScreenW) * kScreenH * 2)
            ok = check.Fail(name, std::to_string(bytes.size()) + " bytes, not 614400");
        // Keyed by the table index, which is the background number the manifest's areas use.
        pictures[n] = std::move(bytes);
    }
    ok = ok && CheckAreas(check, pictures) && CheckBall(check, report);
    // Reached after a failure too, because the checks above set ok instead of returning.
    CloseGamePakSets();
    if (ok) {
        // Then as the game loads them, in both kinds of display.
        for (bool palettised : {false, true}) {
            StartMenuDisplay(gameDir, palettised);
            // The loads' results are not looked at and ok no longer changes from here on, so a
            // fault in a loader does not come back through failure.
            for (int16_t icon = kFirstIcon; icon <= kLastIcon; ++icon) GetIconAddress(icon);
            for (int16_t n = 0; n < kBackgroundCount; ++n) DoBackground(n);
            // Both ramps are set before the ball is drawn because its pixels from 64 to 191 take
            // their colours from them.
            SetClubColourRamp(0, 0xF0, 0, 0);
            SetClubColourRamp(1, 0, 0, 0xF0);
            for (int16_t f = 0; f < kBallFrames; ++f) GfxGenDrawGraphic(kBallGraphic, f, 20, 10);
            StopMenuDisplay();
        }
        report->push_back("icons " + std::to_string(frames.size()) + " files " + std::to_string(kLastIcon) +
                          " icons " + std::to_string(iconBytes));
        report->push_back("backgrounds " + std::to_string(kBackgroundCount));
    }
    *failure = check.failure;
    return ok;
}
