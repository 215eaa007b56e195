// The menu graphics as the data build makes them, and their check: the built game's pass, and a
// refusal for each kind of fault in a copy of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/kits.h"
#include "formats/gamesets.h"
#include "formats/gfx0write.h"
#include "formats/pakwrite.h"
#include "menugfx/menugfx.h"
#include "menugfx/raster.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/bytes.h"
#include "platform/pakfile.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

// Every file of the built game's menu graphics and generic graphics folders.
const std::map<std::string, std::vector<uint8_t>>& BuiltGraphics() {
    static const std::map<std::string, std::vector<uint8_t>> files = [] {
        std::map<std::string, std::vector<uint8_t>> out;
        OpenGamePakSets(TB_GAME_DIR);
        for (int32_t i = 0; i < PakFileCount(); ++i) {
            const std::string name = PakEntryName(PakFileAt(i));
            if (name.rfind("MENUGFX\\", 0) != 0 && name.rfind("GFXGEN\\", 0) != 0) continue;
            ReadGamePakFile(name, out[name]);
        }
        CloseGamePakSets();
        return out;
    }();
    return files;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A game folder whose common set holds the built graphics with these files changed (an empty
// vector removes one).
void MakeFolder(const TempDir& dir, const std::map<std::string, std::vector<uint8_t>>& changes) {
    MakeGameFolder(dir.path());
    std::remove((dir / "pakfiles/hdcommon.pkl").c_str());
    std::vector<PakSource> files;
    for (const auto& [name, bytes] : BuiltGraphics()) {
        const auto change = changes.find(name);
        if (change == changes.end())
            files.push_back({name, bytes});
        else if (!change->second.empty())
            files.push_back({name, change->second});
    }
    std::string error;
    ASSERT_TRUE(WritePakSet(dir / "pakfiles/hdcommon", files, PAK_STORE_RAW, &error)) << error;
}

// A file of the menu graphics by its name, or of another folder by its full name.
std::string FullName(const std::string& name) {
    return Upper(name.find('\\') == std::string::npos ? "menugfx\\" + name : name);
}

std::vector<uint8_t> Built(const std::string& name) {
    return BuiltGraphics().at(FullName(name));
}

// A bar thinner than twice its corner radius: its corners shrink to half its height, so it is a pill,
// the same at the top as at the bottom and round at both ends.
TEST(Raster, ARoundedBarThinnerThanItsCornersIsRoundAtItsEnds) {
    const Inside bar = RoundRect(0, 0, 8, 4, 3);
    for (double x = 0.125; x < 8; x += 0.25)
        for (double d = 0.125; d < 2; d += 0.25) EXPECT_EQ(bar(x, d), bar(x, 4 - d)) << x << ", " << d;
    EXPECT_TRUE(bar(4, 0.125));
    EXPECT_TRUE(bar(0.125, 2));
    EXPECT_FALSE(bar(0.25, 0.25));
    EXPECT_FALSE(bar(7.75, 3.75));
}

TEST(MenuGraphics, TheBuiltSetPassesItsCheckWithEverySize) {
    const GameRun run = RunCommand("'" TB_MENUGFX_TOOL "' check '" TB_GAME_DIR "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string fonts =
        "font fnt12 10x12 92176\nfont fnt16 13x16 159760\nfont fnt24 20x24 368656\n"
        "font fnt50 30x36 829456\nfont eurost20 14x20 215056\nfont eurosb22 18x22 304144\n";
    EXPECT_EQ(run.output.substr(0, fonts.size()), fonts);
    EXPECT_NE(run.output.find("\nicons 127 files 1585 icons "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nbackgrounds 19\nmenugfx check: ok\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nball 20 frames 54096 192\n"), std::string::npos) << run.output;
    // 19 backgrounds, six fonts with their width tables, 127 icon files, the areas, the ball and its
    // palette.
    EXPECT_EQ(BuiltGraphics().size(), 19u + 12u + 127u + 1u + 2u);
    for (const auto& [name, bytes] : BuiltGraphics()) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".BCK") {
            EXPECT_EQ(bytes.size(), 614400u) << name;
        }
    }
}

TEST(MenuGraphics, TheFontsCoverLatin1WithThePoundSign) {
    for (const MenuFont& font : MenuFontTable) {
        const std::vector<uint8_t> wid = Built(std::string(font.name) + ".wid");
        ASSERT_EQ(wid.size(), 256u);
        EXPECT_GT(wid[163], 0) << font.name;
        EXPECT_GT(wid[' '], 0) << font.name;
        EXPECT_EQ(wid[127], 0) << font.name;
        EXPECT_EQ(wid[159], 0) << font.name;
        // The pound sign has ink.
        const std::vector<uint8_t> gfx = Built(std::string(font.name) + ".gfx");
        const int cw = GetU16LE(&gfx[4]), ch = GetU16LE(&gfx[6]);
        int ink = 0;
        for (int p = 0; p < cw * ch; ++p)
            ink += gfx[16 + (size_t(163) * size_t(cw * ch) + size_t(p)) * 3] > 128;
        EXPECT_GT(ink, 3) << font.name;
    }
}

TEST(MenuGraphics, EachKindOfFaultIsRefusedByName) {
    std::vector<uint8_t> narrowA = Built("fnt12.wid");
    narrowA['A'] = 0;
    std::vector<uint8_t> wideA = Built("fnt12.wid");
    wideA['A'] = 200;
    std::vector<uint8_t> plainBlank(614400);
    for (size_t i = 0; i < plainBlank.size(); i += 2) PutU16LE(&plainBlank[i], 0x1234);
    std::vector<uint8_t> busyBegin = Built("begin.bck");
    for (int x = 200; x < 300; x += 2) PutU16LE(&busyBegin[2 * (200 * 640 + x)], 0xFFFF);
    std::vector<uint8_t> shortBall = Built("ball.gfx");
    shortBall.pop_back();
    std::vector<uint8_t> noTick = Built("arrotick.gfx");
    const int w = GetU16LE(&noTick[4]);
    for (int y = 6; y < 46; ++y)
        for (int x = 546; x < 586; ++x)
            PutU16LE(&noTick[16 + 2 * (size_t(y) * size_t(w) + size_t(x))], 0xF81F);
    std::vector<uint8_t> longBall = Built("gfxgen\\ball.gfx");
    longBall.push_back(0);
    std::vector<uint8_t> pastRamps = Built("gfxgen\\ball.gfx");
    pastRamps[16 + 26 * 52 + 26] = 192;
    std::vector<uint8_t> otherOutline = Built("gfxgen\\ball.gfx");
    otherOutline[16 + 7 * 52 * 52] = 5; // a corner of frame 7, transparent in every other frame
    std::vector<uint8_t> greenKey = Built("gfxgen\\ball.pal");
    greenKey[1] = 63;
    const struct {
        std::string file;
        std::vector<uint8_t> bytes;
        std::string failure;
    } cases[] = {
        {"fnt16.wid", std::vector<uint8_t>(255, 8), "fnt16.wid: 255 bytes, not 256"},
        {"fnt24.gfx", MakeGfx0Font(4, 24, 255, std::vector<uint8_t>(4 * 24 * 255)),
         "fnt24.gfx: 255 glyphs, not 256"},
        {"fnt12.wid", narrowA, "fnt12.wid: character 65 has width 0"},
        {"fnt12.wid", wideA, "fnt12.wid: character 65 is wider than the cell"},
        {"fnt16.gfx", MakeGfx0Font(13, 15, 256, std::vector<uint8_t>(13 * 15 * 256)),
         "fnt16.gfx: cell 15 high, not 16"},
        {"radio.gfx", MakeGfx0Icons(16, 16, 3, std::vector<uint16_t>(16 * 16 * 3)),
         "radio.gfx: 3 frames, not 2"},
        {"mouse2.gfx", MakeGfx0Icons(40, 40, 1, std::vector<uint16_t>(1600)),
         "mouse2.gfx: not a pointer of about 12 x 19"},
        {"bigblock.gfx", MakeGfx0Icons(300, 200, 1, std::vector<uint16_t>(60000)),
         "bigblock.gfx: does not cover the message box's text"},
        {"LRScroll.gfx", MakeGfx0Icons(20, 40, 1, std::vector<uint16_t>(800)),
         "LRScroll.gfx: does not cover its two arrows"},
        {"england.gfx", MakeGfx0Icons(200, 100, 24, std::vector<uint16_t>(200 * 100 * 24)),
         "england.gfx: leaves the left nation panel"},
        {"arrotick.gfx", noTick, "arrotick.gfx: leaves a clickable part transparent"},
        {"kit3.gfx", MakeGfx0Icons(20, 20, 100, std::vector<uint16_t>(20 * 20 * 100)),
         "kit3.gfx: badges are not 24 x 24"},
        {"ball.gfx", shortBall, "ball.gfx: shorter than its header says"},
        {"eurocon.gfx", {}, "eurocon.gfx: missing"},
        {"globe.bck", std::vector<uint8_t>(614399), "globe.bck: 614399 bytes, not 614400"},
        {"blank.bck", plainBlank, "blank.bck: nothing drawn for 'exit tick'"},
        {"begin.bck", busyBegin, "begin.bck: 'front menu buttons' is not left free"},
        {"gfxgen\\ball.gfx", MakeGfx0Indexed(52, 52, 19, std::vector<uint8_t>(52 * 52 * 19)),
         "ball.gfx: not 20 frames of 52 x 52"},
        {"gfxgen\\ball.gfx", longBall, "ball.gfx: longer than its header says"},
        {"gfxgen\\ball.gfx", pastRamps, "ball.gfx: a pixel beyond ramp 1"},
        {"gfxgen\\ball.gfx", otherOutline, "ball.gfx: frame 7 has another outline"},
        {"gfxgen\\ball.pal", std::vector<uint8_t>(191, 1), "ball.pal: 191 bytes, fewer than 192"},
        {"gfxgen\\ball.pal", greenKey, "ball.pal: entry 0 is not (63, 0, 63)"},
        {"gfxgen\\ball.pal", {}, "ball.pal: missing"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        MakeFolder(dir, {{FullName(c.file), c.bytes}});
        std::vector<std::string> report;
        std::string failure;
        EXPECT_FALSE(CheckMenuGraphics(dir.path(), &report, &failure)) << c.file;
        EXPECT_EQ(failure, c.failure) << c.file;
    }
}

TEST(MenuGraphics, TheKitBadgesWearTheirTeamsHomeKits) {
    for (int team : {0, 1, 57, 130, 252, 1078, 1099}) {
        const std::vector<uint8_t> file = Built("kit" + std::to_string(team / 100 + 1) + ".gfx");
        const size_t frame = size_t(team % 100);
        std::set<uint16_t> pixels;
        for (size_t i = 0; i < 24 * 24; ++i) pixels.insert(GetU16LE(&file[16 + 2 * (frame * 576 + i)]));
        const KitRecord& kit = HomeKits[size_t(team)];
        for (uint8_t slot : DesignColourSlots[size_t(kit[kKitDesign])]) {
            if (slot == 0) break;
            const auto& rgb = ClubColourTable[size_t(kit[kKitDesignColour1 + slot - 1])];
            const uint16_t colour = uint16_t(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
            EXPECT_TRUE(pixels.count(colour)) << "team " << team << ", design colour " << int(slot);
        }
    }
}

// Tactical Search and Individual Training draw a shirt number in font 0 centred on the position badge,
// the designer centred at (12, 10) of it: numbers 1 to 16 cover about (5, 5) - (18, 14). The four
// badges leave that place one plain colour, and their letter stands beside it.
TEST(MenuGraphics, ThePositionBadgesLeaveTheShirtNumbersPlaceClear) {
    const std::vector<uint8_t> file = Built("i_sq2.gfx");
    constexpr size_t kW = 20, kH = 16;
    ASSERT_EQ(file.size(), 16 + 11 * kW * kH * 2);
    const auto pixel = [&](size_t frame, size_t x, size_t y) {
        return GetU16LE(&file[16 + 2 * (frame * kW * kH + y * kW + x)]);
    };
    for (size_t frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const uint16_t plate = pixel(frame, 5, 5);
        for (size_t y = 5; y < 14; ++y)
            for (size_t x = 5; x < 18; ++x) ASSERT_EQ(pixel(frame, x, y), plate) << x << ", " << y;
        size_t ink = 0;
        for (size_t y = 0; y < kH; ++y)
            for (size_t x = 0; x < 5; ++x) ink += pixel(frame, x, y) == 0xFFFF;
        EXPECT_GE(ink, 8u);
    }
}

// The League Table draws a zone mark two pixels above the row of the first club below the line: the line
// lies along the mark's top, between that row and the one above, and leaves both rows' texts clear.
TEST(MenuGraphics, TheTableLinesLieAlongTheTopOfTheirMarks) {
    const std::vector<uint8_t> file = Built("tabline.gfx");
    constexpr size_t kW = 600, kH = 20;
    ASSERT_EQ(file.size(), 16 + 3 * kW * kH * 2);
    for (size_t frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        size_t drawn = 0, low = 0;
        for (size_t y = 0; y < kH; ++y)
            for (size_t x = 0; x < kW; ++x) {
                if (GetU16LE(&file[16 + 2 * (frame * kW * kH + y * kW + x)]) == 0xF81F) continue;
                ++drawn;
                if (y > 3) ++low;
            }
        EXPECT_GE(drawn, kW);
        EXPECT_EQ(low, 0u);
    }
}

// The habit pictures (Cross, Shoot on sight, Long Ball) are drawn centred in the 25 x 18 button of a
// Tactics Designer row and in the 26 x 16 place of a row of the match's team changes: each fits both.
TEST(MenuGraphics, TheHabitPicturesFitTheBoxesThatHoldThem) {
    const std::vector<uint8_t> file = Built("isoicons.gfx");
    ASSERT_GE(file.size(), 16u);
    const uint16_t w = GetU16LE(&file[4]), h = GetU16LE(&file[6]);
    EXPECT_EQ(GetU16LE(&file[8]), 3);
    EXPECT_LE(w, 25);
    EXPECT_LE(h, 16);
}

// The match screen's clock digits: a segment that a digit leaves unlit (lit in 8, not in 1) shows at most
// a fifth of a lit segment's red, so that a 1 is not read as an 8.
TEST(MenuGraphics, TheClockDigitsUnlitSegmentsAreFarDarkerThanTheLitOnes) {
    const std::vector<uint8_t> file = Built("digifont.gfx");
    ASSERT_GE(file.size(), 16u);
    const size_t w = GetU16LE(&file[4]), h = GetU16LE(&file[6]);
    ASSERT_EQ(GetU16LE(&file[8]), 10);
    ASSERT_EQ(file.size(), 16 + 10 * w * h * 2);
    auto red = [&](size_t frame, size_t i) { return GetU16LE(&file[16 + 2 * (frame * w * h + i)]) >> 11; };
    int litRed = 0, unlitRed = 0, unlitPixels = 0;
    for (size_t i = 0; i < w * h; ++i) {
        litRed = std::max(litRed, int(red(8, i)));
        if (red(8, i) > red(1, i) + 8) {
            ++unlitPixels;
            unlitRed = std::max(unlitRed, int(red(1, i)));
        }
    }
    EXPECT_GT(unlitPixels, 20);
    EXPECT_GE(litRed, 28);
    EXPECT_LE(unlitRed * 5, litRed);
}

struct Gfx0Frames {
    size_t width = 0, height = 0, frames = 0;
    std::vector<uint8_t> bytes;
    uint16_t At(size_t frame, size_t x, size_t y) const {
        return GetU16LE(&bytes[16 + 2 * ((frame * height + y) * width + x)]);
    }
};
Gfx0Frames Frames(const std::string& name) {
    Gfx0Frames g;
    g.bytes = Built(name);
    g.width = GetU16LE(&g.bytes[4]);
    g.height = GetU16LE(&g.bytes[6]);
    g.frames = GetU16LE(&g.bytes[8]);
    EXPECT_EQ(g.bytes.size(), 16 + g.frames * g.width * g.height * 2) << name;
    return g;
}

// The stadium planner draws a view's ground at (250, 76) and each stand or corner piece with its
// top left corner at its place (the places of the planner's screen, by file). Every piece stays on
// the ground's picture and off its pitch: the grass the ground view draws, found by its colour.
TEST(MenuGraphics, TheStadiumPlannersPiecesStandAroundThePitchNotOnIt) {
    struct Piece {
        const char* file;
        int x, y;
        bool end; // drawn on the views of an end (north, south), else of a side (east, west)
    };
    const Piece pieces[] = {
        {"nw1", 243, 101, true},      {"nw2", 240, 117, true},     {"nsnterr", 318, 174, true},
        {"ns1", 320, 100, true},      {"ns2", 324, 83, true},      {"ne1", 525, 117, true},
        {"ne4", 533, 116, true},      {"nswterr", 247, 184, true}, {"nwe1", 231, 113, true},
        {"nwe2", 246, 110, true},     {"nseterr", 527, 198, true}, {"nea1", 525, 127, true},
        {"nea2", 516, 121, true},     {"ne2", 240, 105, false},    {"ne3", 241, 112, false},
        {"ewnterr", 244, 172, false}, {"n1", 233, 156, false},     {"n2", 246, 105, false},
        {"eweterr", 292, 161, false}, {"ea1", 293, 106, false},    {"ea2", 290, 86, false},
        {"ewwterr", 292, 161, false}, {"wes1", 293, 106, false},   {"wes2", 290, 86, false},
        {"se1", 546, 124, false},     {"se2", 556, 124, false},    {"ewsterr", 543, 204, false},
        {"sou1", 544, 144, false},    {"sou2", 560, 131, false},
    };
    constexpr int kGroundX = 250, kGroundY = 76;
    struct Ground {
        int left = 640, top = 480, right = -1, bottom = -1;                     // the picture's drawn pixels
        int pitchLeft = 640, pitchTop = 480, pitchRight = -1, pitchBottom = -1; // its grass
    };
    auto ground = [&](const std::string& name) {
        const Gfx0Frames g = Frames(name + ".gfx");
        Ground out;
        for (size_t y = 0; y < g.height; ++y)
            for (size_t x = 0; x < g.width; ++x) {
                const uint16_t v = g.At(0, x, y);
                if (v == 0xF81F) continue;
                const int sx = kGroundX + int(x), sy = kGroundY + int(y);
                out.left = std::min(out.left, sx);
                out.top = std::min(out.top, sy);
                out.right = std::max(out.right, sx);
                out.bottom = std::max(out.bottom, sy);
                const int r = (v >> 11) * 255 / 31, gr = ((v >> 5) & 63) * 255 / 63, b = (v & 31) * 255 / 31;
                if (gr > r + 40 && gr > b + 40) {
                    out.pitchLeft = std::min(out.pitchLeft, sx);
                    out.pitchTop = std::min(out.pitchTop, sy);
                    out.pitchRight = std::max(out.pitchRight, sx);
                    out.pitchBottom = std::max(out.pitchBottom, sy);
                }
            }
        EXPECT_LT(out.pitchLeft, out.pitchRight) << name << " draws no pitch";
        return out;
    };
    const Ground views[2] = {ground("north"), ground("east")};
    for (const char* other : {"south", "west"}) {
        const Ground g = ground(other), &same = views[other[0] == 's' ? 0 : 1];
        EXPECT_EQ(g.pitchLeft, same.pitchLeft) << other;
        EXPECT_EQ(g.pitchBottom, same.pitchBottom) << other;
    }
    for (const Piece& p : pieces)
        for (const std::string planned : {"", "t"}) {
            if (std::string(p.file) == "wes1" && !planned.empty()) continue; // the planned West uses ea1t
            const std::string name = p.file + planned;
            const Gfx0Frames g = Frames(name + ".gfx");
            const Ground& v = views[p.end ? 0 : 1];
            EXPECT_LE(p.x + int(g.width), 640) << name;
            EXPECT_LE(p.y + int(g.height), 480) << name;
            for (size_t f = 0; f < g.frames; ++f) {
                int onPitch = 0, offGround = 0, drawn = 0;
                for (size_t y = 0; y < g.height; ++y)
                    for (size_t x = 0; x < g.width; ++x) {
                        if (g.At(f, x, y) == 0xF81F) continue;
                        ++drawn;
                        const int sx = p.x + int(x), sy = p.y + int(y);
                        if (sx >= v.pitchLeft && sx <= v.pitchRight && sy >= v.pitchTop &&
                            sy <= v.pitchBottom)
                            ++onPitch;
                        if (sx < v.left || sx > v.right || sy < v.top || sy > v.bottom) ++offGround;
                    }
                EXPECT_GT(drawn, 0) << name << " frame " << f;
                EXPECT_EQ(onPitch, 0) << name << " frame " << f << " covers the pitch";
                EXPECT_EQ(offGround, 0) << name << " frame " << f << " leaves the ground's picture";
            }
        }
    // The elevation's stand (centred at x 134) leaves room for its joining pieces, which end at x 79
    // on its left and begin at x 189 on its right.
    for (const char* tiers : {"sidetie1.gfx", "sidetie2.gfx", "sidetie3.gfx"})
        EXPECT_LE(Frames(tiers).width, 110u);
}

// The nation screen's flags carry the nations' names: the panels under them are left unnamed, each row of
// their inside one colour.
TEST(MenuGraphics, TheNationPanelsLeaveTheNamesToTheFlags) {
    const std::vector<uint8_t> file = Built("title.bck");
    ASSERT_EQ(file.size(), 640u * 480u * 2u);
    for (const int left : {58, 348}) {
        SCOPED_TRACE(left);
        for (int y = 206 + 14; y < 206 + 250 - 14; ++y) {
            const uint16_t first = GetU16LE(&file[2 * size_t(y * 640 + left + 14)]);
            for (int x = left + 14; x < left + 234 - 14; ++x)
                ASSERT_EQ(GetU16LE(&file[2 * size_t(y * 640 + x)]), first) << x << ", " << y;
        }
    }
}

TEST(MenuGraphics, TheToolNamesTheFaultAndFails) {
    TempDir dir;
    MakeFolder(dir, {{"MENUGFX\\FNT16.WID", std::vector<uint8_t>(255, 8)}});
    const GameRun run = RunCommand("'" TB_MENUGFX_TOOL "' check '" + dir.path() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "font fnt12 10x12 92176\nmenugfx check: fnt16.wid: 255 bytes, not 256\n");
}

TEST(MenuGraphics, ACopyOfTheBuiltSetPassesTheCheck) {
    TempDir dir;
    MakeFolder(dir, {});
    std::vector<std::string> report;
    std::string failure;
    EXPECT_TRUE(CheckMenuGraphics(dir.path(), &report, &failure)) << failure;
    EXPECT_EQ(report.size(), 9u);
}

TEST(ShotsTool, DrawsEveryFontIconFileAndBackgroundAndTheScreensAfterAMatch) {
    TempDir dir;
    const GameRun run = RunCommand("'" TB_SHOTS_TOOL "' '" + dir.path() + "' '" TB_GAME_DIR "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(dir.Exists("font-fnt50.tga"));
    EXPECT_TRUE(dir.Exists("icons-ea1t.tga"));
    EXPECT_TRUE(dir.Exists("icons-hourglas.tga"));
    EXPECT_TRUE(dir.Exists("background-18-MchDayI.tga"));
    for (const char* shot :
         {"messagebox", "questionbox", "busy", "postmatch-other", "postmatch-keeping", "postmatch-defence",
          "postmatch-possession", "postmatch-attacking", "graphs-defence", "graphs-possession",
          "graphs-attacking", "graphs-other", "takers", "takers-chosen"}) {
        EXPECT_TRUE(dir.Exists(std::string(shot) + ".tga")) << shot;
        EXPECT_NE(run.output.find(std::string("shot ") + shot + " "), std::string::npos) << run.output;
    }
}

} // namespace
