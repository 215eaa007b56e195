// The 3D match's data tool: the clip list, the clips it makes, and the check of the built sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/clipwrite.h"
#include "formats/nodwrite.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "mq/view/mocap.h"
#include "mqdata/clipcheck.h"
#include "mqdata/cliplist.h"
#include "mqdata/figuremodels.h"
#include "mqdata/kitdata.h"
#include "mqdata/matchart.h"
#include "mqdata/matchcheck.h"
#include "mqdata/matchpalette.h"
#include "mqdata/stadiumdata.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/gamerun.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// Loads the list once, on the first call, and hands the same counts to every later caller. The
// expectation sits inside the initialiser, so a list that fails to load is reported in whichever
// test asks first, and later tests then work with whatever was read.
const std::vector<uint32_t>& ListCounts() {
    static const std::vector<uint32_t> counts = [] {
        std::vector<uint32_t> c;
        std::string error;
        EXPECT_TRUE(LoadClipList(std::string(TB_DATA_DIR) + "/mocap/clips.txt", c, &error)) << error;
        return c;
    }();
    return counts;
}

std::string ListText(const std::vector<uint32_t>& counts) {
    std::string text = "# a comment\n\n";
    for (size_t n = 0; n < counts.size(); ++n)
        text += std::to_string(n) + " " + MocapClipNames[n] + " " + std::to_string(counts[n]) + "  # ok\n";
    return text;
}

// Besides the minimum lengths, this sends the counts through ListText and the parser again, so
// comments, blank lines and trailing remarks must all be skipped without changing a number.
TEST(ClipList, TheGamesListParsesAndMeetsEveryMinimum) {
    ASSERT_EQ(ListCounts().size(), 159u);
    for (int n = 0; n < 159; ++n) EXPECT_GE(ListCounts()[static_cast<size_t>(n)], MinimumClipFrames(n)) << n;
    std::vector<uint32_t> again;
    std::string error;
    ASSERT_TRUE(ParseClipList(ListText(ListCounts()), again, &error)) << error;
    EXPECT_EQ(again, ListCounts());
}

// Each case edits one place of an otherwise good list, where every clip has 2 frames, and expects
// the exact message.
TEST(ClipList, ABadListIsRefusedWithItsLine) {
    const std::string good = ListText(std::vector<uint32_t>(159, 2));
    struct Case {
        std::string from, to, why;
    };
    // The upper limit of 11650 frames follows from the clip's size: 8 bytes of header and 90 a
    // frame give 1048508 bytes, within 1048576, while 11651 frames give 1048598. The last case
    // takes out a whole line with its newline, so the list is one clip short and the message has
    // no line number.
    const Case cases[] = {
        {"5 QXR009 2", "5 QXR008 2", "line 8: clip 5 is QXR009, not QXR008"},
        {"5 QXR009 2", "6 QXR009 2", "line 8: clip 6 where 5 comes"},
        {"5 QXR009 2", "5 QXR009 0", "line 8: frame count 0 outside 1..11650"},
        {"5 QXR009 2", "5 QXR009 11651", "line 8: frame count 11651 outside 1..11650"},
        {"5 QXR009 2", "5 QXR009 2 7", "line 8: not \"number name count\""},
        {"5 QXR009 2", "five", "line 8: not \"number name count\""},
        {"158 AX002 2  # ok\n", "", "158 clips, not 159"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Replaces the first match only; the text searched for must be in the good list, or
        // replace throws.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<uint32_t> counts;
        std::string error;
        EXPECT_FALSE(ParseClipList(text, counts, &error)) << c.to;
        EXPECT_EQ(error, c.why);
    }
    std::vector<uint32_t> counts;
    std::string error;
    EXPECT_FALSE(ParseClipList(good + "159 EXTRA 2\n", counts, &error));
    EXPECT_EQ(error, "line 162: more than 159 clips");
}

// Checks the clips in memory, with no pak set: order and names, a readable header for each, and
// the frame count the list asks for.
TEST(ClipWriter, AnimatedClipsOfTheListsLengths) {
    const std::vector<MadeClip> clips = MakeGameClips(ListCounts());
    ASSERT_EQ(clips.size(), 159u);
    EXPECT_EQ(clips[12].name, "RAW.OSM\\QXR021.RAW");
    EXPECT_EQ(clips[158].name, "RAW.OSM\\AX002.RAW");
    for (size_t n = 0; n < clips.size(); ++n) {
        MocapHeader h;
        ASSERT_EQ(ReadMocapHeader(clips[n].bytes, &h), MocapStatus::Ok) << n;
        EXPECT_EQ(h.frameCount, ListCounts()[n]);
    }
    // Made afresh, the same bytes; and the run moves: its frames a quarter of the stride apart differ.
    EXPECT_EQ(MakeGameClips(ListCounts())[12].bytes, clips[12].bytes);
    const std::vector<uint8_t>& run = clips[12].bytes;
    // Frame 0 is bytes 8 to 97 and frame 8 starts at byte 728, so clip 12 needs at least nine
    // frames for this comparison to stay inside its bytes.
    EXPECT_FALSE(std::equal(run.begin() + 8, run.begin() + 98, run.begin() + 8 + 8 * 90));
}

// Base of the fixtures that check a pak set made in a temporary folder. It gives them fresh
// memory, the folder and a shared teardown; a derived fixture writes its own set, mounts it and
// runs its own check.
class ClipCheckTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The base fixture's arena has to go before InitMemory sets up memory of the size these
        // checks use.
        ReleaseArena();
        InitMemory(8 * 1024);
    }
    void TearDown() override {
        // The order matters: the clips are freed and the pak files closed while the arena still
        // exists, and the base fixture is torn down last. The status test lets a test that has no
        // set open pass through.
        FreeMocapClips();
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // The game's clips, some lengths changed first.
    std::vector<std::string> Check(const std::function<void(std::vector<uint32_t>&)>& change) {
        // Works on a copy, because ListCounts returns the one list that all tests share.
        std::vector<uint32_t> counts = ListCounts();
        change(counts);
        std::vector<PakSource> files;
        for (const MadeClip& c : MakeGameClips(counts)) files.push_back({c.name, c.bytes});
        // The folder becomes drive C before the set is opened, since PakAddFile is given the bare
        // name and not the folder's path.
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        EXPECT_TRUE(WritePakSet(folder / "clips", std::move(files), PAK_STORE_BEST, &error)) << error;
        PakFileInit();
        PakAddFile("clips");
        PakFileAddDone();
        return CheckGameClips(&summary);
    }
    // Members outlive TearDown, so the pak set is closed before this folder object is destroyed.
    TempDir folder;
    ClipSummary summary;
};

// The sums are worked out here from the list alone: 90 bytes for each frame and an 8 byte header
// for each of the 159 clips.
TEST_F(ClipCheckTest, TheListsClipsPass) {
    EXPECT_EQ(Check([](std::vector<uint32_t>&) {}), std::vector<std::string>{});
    uint64_t frames = 0;
    for (uint32_t c : ListCounts()) frames += c;
    EXPECT_EQ(summary.clips, 159);
    EXPECT_EQ(summary.frames, frames);
    EXPECT_EQ(summary.bytes, frames * 90 + 159 * 8);
}

TEST_F(ClipCheckTest, ShortMirroredOverlongAndTooBigClipsAreNamed) {
    // The near high dive one frame longer than the far one it goes on in.
    const uint32_t far = ListCounts()[118];
    // Clips 119 and 139 are lengthened together, so that the two stay equal to each other and the
    // report holds just their overrun of clips 118 and 138. The wanted text uses one length for
    // both, which needs clips 118 and 138 to be equally long.
    const std::vector<std::string> problems = Check([far](std::vector<uint32_t>& c) {
        c[110] = 371;
        c[3] = 5;
        c[119] = far + 1;
        c[139] = far + 1;
        c[158] = 11651;
    });
    const std::string longer = std::to_string(far + 1) + " frames, more than the " + std::to_string(far);
    // The whole list is compared, so order counts: faults of single clips and mirrored pairs come
    // first, by clip number, and the clips longer than the one they go on in come last.
    const std::vector<std::string> want = {
        "QXR003R (clip 3): 5 frames, but QXR003 (clip 2) has 2",
        "QXR141H (clip 110): 371 frames, fewer than 372",
        "AX002 (clip 158): 1048598 bytes, more than 1048576",
        "QXR145B (clip 119): " + longer + " of QXR145 (clip 118)",
        "QXR145BR (clip 139): " + longer + " of QXR145R (clip 138)",
    };
    EXPECT_EQ(problems, want);
}

// A game folder whose data disc holds the clips given, the other sets empty.
std::string ClipGameFolder(const TempDir& dir, const std::function<void(std::vector<uint32_t>&)>& change) {
    // The path returned lies inside the caller's temporary folder, which must live until the tool
    // has run.
    const std::string game = dir / "game";
    MakeGameFolder(game);
    // The set that MakeGameFolder may have put here gives way to one of the same name that holds
    // the clips.
    std::filesystem::remove(game + "/disc/pakfiles/cdcommon.pkl");
    std::vector<uint32_t> counts = ListCounts();
    change(counts);
    std::vector<PakSource> files;
    for (const MadeClip& c : MakeGameClips(counts)) files.push_back({c.name, c.bytes});
    std::string error;
    EXPECT_TRUE(WritePakSet(game + "/disc/pakfiles/cdcommon", std::move(files), PAK_STORE_BEST, &error))
        << error;
    return game;
}

TEST(MqdataTool, TheBuiltGamesClipsPassAndAreSummed) {
    uint64_t frames = 0;
    for (uint32_t c : ListCounts()) frames += c;
    const GameRun run = RunCommand(std::string(TB_MQDATA_TOOL) + " check " + TB_GAME_DIR);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The complete output is compared, so a line added to the tool's check, or a changed number of
    // models, palettes or textures, has to be followed here.
    EXPECT_EQ(run.output,
              "mqdata: RAW.OSM: 159 clips, " + std::to_string(frames) + " frames, " +
                  std::to_string(frames * 90 + 159 * 8) +
                  " bytes\nmqdata: palettes: 4 ok\nmqdata: fonts: 6 ok\nmqdata: MISCGFX: 23 graphics ok\n"
                  "mqdata: stadium: 139 models ok\nmqdata: kits: " +
                  std::to_string(KitTextureFiles().size() + kShirtNumbers) +
                  " textures ok\nmqdata: kit palettes: 40 ok\nmqdata: figures: 15 models ok\n");
}

// Uses the clip fixture for its memory, folder and teardown, but mounts a set of its own.
// CheckWith can be called many times in one test.
class StadiumCheckTest : public ClipCheckTest {
protected:
    // The made stadium (with the palettes it needs), one file changed or left out first, checked.
    std::vector<std::string> CheckWith(const std::string& file,
                                       const std::function<bool(std::vector<uint8_t>&)>& keep) {
        // An earlier call's set is closed first, because the new one is written under the same
        // name.
        if (PakFileStatus() != 0) PakFileUninit();
        std::vector<MadeFile> made = MakeMatchPalettes();
        for (MadeFile& f : MakeStadium()) made.push_back(std::move(f));
        // Of the kit files only the palettes are taken; the textures are left out of this set.
        for (MadeFile& f : MakeKits())
            if (f.name.rfind("PALETTES", 0) == 0) made.push_back(std::move(f));
        std::vector<PakSource> files;
        bool found = false;
        for (MadeFile& m : made) {
            if (m.name == file) {
                found = true;
                // The callback may edit the bytes in place and return true, or return false to
                // leave the file out altogether.
                if (!keep(m.bytes)) continue;
            }
            files.push_back({m.name, m.bytes});
        }
        // Guards against a misspelt name, with which nothing would be changed and the test would
        // check a sound set. An empty name asks for no change.
        EXPECT_TRUE(found || file.empty()) << file;
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        EXPECT_TRUE(WritePakSet(folder / "stadium", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("stadium");
        PakFileAddDone();
        return CheckStadium(&models);
    }
    int models = 0;
};

TEST_F(StadiumCheckTest, TheMadeStadiumPassesAndEachFaultFails) {
    EXPECT_EQ(CheckWith("", [](std::vector<uint8_t>&) { return true; }), std::vector<std::string>{});
    EXPECT_EQ(models, 139);
    // Requires a single problem, so a fault that also sets off other complaints does not pass.
    const auto one = [](const std::vector<std::string>& problems, const std::string& part) {
        return problems.size() == 1 && problems[0].find(part) != std::string::npos;
    };
    // Every side names the end textures: each reports the one left out.
    std::vector<std::string> p =
        CheckWith("WORLDGFX\\TEXTURES\\_Rend.gfx", [](std::vector<uint8_t>&) { return false; });
    EXPECT_EQ(p.size(), 64u);
    for (const std::string& line : p) EXPECT_NE(line.find("_Rend.gfx missing"), std::string::npos) << line;
    p = CheckWith("WORLDGFX\\TEXTURES\\goal02\\net.gfx", [](std::vector<uint8_t>&) { return false; });
    EXPECT_FALSE(p.empty());
    for (const std::string& line : p)
        EXPECT_NE(line.find("goal02\\net.gfx missing"), std::string::npos) << line;
    // A corner index past the model's points.
    p = CheckWith("WORLDGFX\\misc\\flag\\flag.nod", [](std::vector<uint8_t>& b) {
        // Steps over 57 bytes and 12 for each point, the number of points being read at byte 5,
        // then 48 bytes into what follows. With 100 points the changed byte would be 57 + 1200 +
        // 48 = 1305.
        b[57 + 12 * GetU32LE(&b[5]) + 48] = 0xEE;
        return true;
    });
    EXPECT_TRUE(one(p, "flag.nod: refused")) << (p.empty() ? "" : p[0]);
    // A short texture, and a line pattern of the wrong size.
    p = CheckWith("WORLDGFX\\TEXTURES\\sky.gfx", [](std::vector<uint8_t>& b) {
        b.resize(100);
        return true;
    });
    // A sky cut to 100 bytes may be reported more than once, so only the presence of a problem is
    // tested here, unlike the line pattern below.
    EXPECT_FALSE(p.empty());
    p = CheckWith("worldgfx\\line.gfx", [](std::vector<uint8_t>& b) {
        b.pop_back();
        return true;
    });
    EXPECT_TRUE(one(p, "line.gfx: 4095 bytes, not 4096"));
}

// The land round the stadium and the hills under the sky stand hundreds of units to a texel: the land
// is one colour and each column of the sky has one hill edge (a texel-by-texel noise of greens there
// showed a checkerboard above the stands and beyond them).
TEST(StadiumArt, TheLandAndTheHillsHaveNoCheckerOfTexels) {
    // Returns a copy of the texture's bytes, header included. For a name not found it records a
    // failure and returns four zero bytes, so the land's size assertion stops the test before any
    // texel is read.
    const auto texture = [](const std::string& name) {
        for (const MadeFile& f : MakeStadium())
            if (f.name == "WORLDGFX\\TEXTURES\\" + name) return f.bytes;
        ADD_FAILURE() << name;
        return std::vector<uint8_t>(4, 0);
    };
    const std::vector<uint8_t> ground = texture("ground.gfx");
    ASSERT_GT(ground.size(), 4u);
    for (size_t i = 4; i < ground.size(); ++i) EXPECT_EQ(ground[i], ground[4]) << "land texel " << i - 4;
    const std::vector<uint8_t> sky = texture("sky.gfx");
    // The header holds the height first and then the width, each as 16 bits with the low byte
    // first; the texels follow from byte 4, row by row.
    const int h = sky[0] | sky[1] << 8, w = sky[2] | sky[3] << 8;
    ASSERT_EQ(sky.size(), size_t(4 + w * h));
    // The first texel of the bottom row gives the hills' colour, so the test does not depend on a
    // palette number.
    const uint8_t hills = sky[size_t(4 + (h - 1) * w)];
    // Walks each column from the top and counts the steps from sky to hill. Sky, sky, hill, hill
    // has one edge and passes; sky, hill, sky, hill has two, and its third row is reported as
    // well. A column with no hill has none and fails too.
    for (int x = 0; x < w; ++x) {
        int edges = 0;
        bool below = false;
        for (int y = 0; y < h; ++y) {
            const bool hill = sky[size_t(4 + y * w + x)] == hills;
            EXPECT_TRUE(!below || hill) << "column " << x << " row " << y << ": sky under the hills";
            if (hill && !below) ++edges;
            below = hill;
        }
        EXPECT_EQ(edges, 1) << "column " << x;
    }
}

class MatchArtCheckTest : public ClipCheckTest {
protected:
    // The made palettes, fonts and pictures, one changed first, checked in a pak set.
    std::vector<std::string> CheckArt(const std::string& file,
                                      const std::function<void(std::vector<uint8_t>&)>& change) {
        // The last set's fonts and pictures are discarded, so they load from this one.
        if (PakFileStatus() != 0) PakFileUninit();
        // This has to follow the closing of the old set and precede the checks, which would
        // otherwise meet what an earlier case loaded.
        CompactMemory();
        std::vector<MadeFile> made = MakeMatchPalettes();
        std::string error;
        EXPECT_TRUE(MakeMatchArt(TB_MENUGFX_FONT_DIR, &made, &error)) << error;
        for (MadeFile& f : MakeKits())
            if (f.name.rfind("PALETTES", 0) == 0) made.push_back(std::move(f));
        std::vector<PakSource> files;
        bool found = false;
        for (MadeFile& m : made) {
            if (m.name == file) {
                change(m.bytes);
                found = true;
            }
            files.push_back({m.name, m.bytes});
        }
        // There is no empty name here as in the stadium's fixture: a run without a fault names a
        // real file and passes a change that does nothing.
        EXPECT_TRUE(found) << file;
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        EXPECT_TRUE(WritePakSet(folder / "art", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("art");
        PakFileAddDone();
        // The three checks run one after another and their problems are joined, so a changed
        // palette can also show up as faults in the fonts and pictures that use it.
        std::vector<std::string> all = CheckMatchPalettes();
        for (const std::string& p : CheckMatchFonts()) all.push_back(p);
        for (const std::string& p : CheckMatchGraphics(TB_MENUGFX_FONT_DIR)) all.push_back(p);
        return all;
    }
};

TEST_F(MatchArtCheckTest, EachFaultFailsTheCheck) {
    EXPECT_EQ(CheckArt("miscgfx\\hilite\\hilight.pal", [](std::vector<uint8_t>&) {}),
              std::vector<std::string>{});
    struct Case {
        std::string file;
        std::function<void(std::vector<uint8_t>&)> change;
        std::string message;
    };
    // Points at the first pixel of frame f, after a 16 byte header, with one byte to a pixel.
    // Frame 65 of a 16 x 16 font starts at 16 + 256 * 65 = 16656. Frame f + 1 gives the end of
    // frame f.
    const auto frame = [](std::vector<uint8_t>& b, int w, int h, int f) {
        return b.begin() + 16 + w * h * f;
    };
    // Palette edits count three bytes to a colour: byte 700 is the second component of colour 233,
    // which starts at byte 699. In the fonts the frame number is the character code, so clearing
    // frame 65 takes away the glyph of code 65.
    const Case cases[] = {
        {"PALETTES\\ingame\\master.pal", [](std::vector<uint8_t>& b) { b[3 * 50 + 1] = 63; },
         "master.pal: colours 47..59 do not run from light to dark at 50"},
        {"PALETTES\\ingame\\master.pal", [](std::vector<uint8_t>& b) { b[3 * 32] = 40; },
         "master.pal: the shadow colour 32 is not dark"},
        {"PALETTES\\ingame\\stad.pal",
         [](std::vector<uint8_t>& b) { b[3 * 232] = b[3 * 232 + 1] = b[3 * 232 + 2] = 9; },
         "stad.pal: menu colour 232 is too dark to read"},
        {"PALETTES\\ingame\\skinhair.pal", [](std::vector<uint8_t>& b) { b[700] = 64; },
         "PALETTES\\ingame\\skinhair.pal: colour 233 has a component above 63"},
        {"PALETTES\\ingame\\stad.pal", [](std::vector<uint8_t>& b) { b.pop_back(); },
         "PALETTES\\ingame\\stad.pal: 767 bytes, not 768"},
        {"miscgfx\\hilite\\hilight.pal", [](std::vector<uint8_t>& b) { b[3 * 1] = 30; },
         "MISCGFX\\FONTS\\fnt12w.gfx: code 33: colour 1 differs between the game and highlights palettes"},
        {"MISCGFX\\FONTS\\fnt16y.gfx",
         [&](std::vector<uint8_t>& b) { std::fill(frame(b, 16, 16, 65), frame(b, 16, 16, 66), 0); },
         "MISCGFX\\FONTS\\fnt16y.gfx: code 65 has no glyph"},
        {"MISCGFX\\FONTS\\fnt24w.gfx", [&](std::vector<uint8_t>& b) { *frame(b, 24, 24, 32) = 255; },
         "MISCGFX\\FONTS\\fnt24w.gfx: code 32 has a glyph"},
        {"MISCGFX\\FONTS\\fnt12y.wid", [](std::vector<uint8_t>& b) { b[66] = 13; },
         "MISCGFX\\FONTS\\fnt12y.gfx: code 66 advances 13, not 1..12"},
        {"MISCGFX\\FONTS\\fnt12w.gfx", [&](std::vector<uint8_t>& b) { *(frame(b, 12, 12, 70) + 13) = 100; },
         "MISCGFX\\FONTS\\fnt12w.gfx: code 70: colour 100 lies in a kit range"},
        {"MISCGFX\\fonts\\6high.gfx",
         [&](std::vector<uint8_t>& b) {
             // Frame 3 now holds the picture of frame 4. The frames here are not numbered by what
             // they show: frame 3 stands for 4, whereas in the clock digits below frame 1 stands
             // for 1.
             std::swap_ranges(frame(b, 10, 6, 3), frame(b, 10, 6, 4), frame(b, 10, 6, 4));
         },
         "MISCGFX\\fonts\\6high.gfx: frame 3 does not show 4"},
        {"MISCGFX\\hilite\\digifont.gfx",
         [&](std::vector<uint8_t>& b) {
             std::swap_ranges(frame(b, 12, 16, 1), frame(b, 12, 16, 2), frame(b, 12, 16, 7));
         },
         "MISCGFX\\hilite\\digifont.gfx: frame 1 does not show '1'"},
        {"MISCGFX\\SHADOW.gfx", [&](std::vector<uint8_t>& b) { *(frame(b, 64, 64, 0) + 64 * 32 + 32) = 0; },
         "MISCGFX\\SHADOW.gfx: not a disc at (32, 32)"},
        {"MISCGFX\\REPBAR.gfx",
         [&](std::vector<uint8_t>& b) {
             // Button 3 is frame 3 in state 0 and frame 13 in state 1, so copying one over the
             // other makes the two states look alike.
             std::copy(frame(b, 32, 40, 3), frame(b, 32, 40, 4), frame(b, 32, 40, 13));
         },
         "MISCGFX\\REPBAR.gfx: button 3 looks the same in states 0 and 1"},
        {"MISCGFX\\hilite\\cards.gfx", [&](std::vector<uint8_t>& b) { *frame(b, 16, 16, 1) = 160; },
         "MISCGFX\\hilite\\cards.gfx: colour 160 differs between the game and highlights palettes"},
        {"MISCGFX\\hilite\\bars.gfx", [&](std::vector<uint8_t>& b) { *frame(b, 294, 10, 0) = 90; },
         "MISCGFX\\hilite\\bars.gfx: colour 90 is not set by hilight.pal"},
        {"MISCGFX\\hilite\\plus.gfx", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); },
         "MISCGFX\\hilite\\plus.gfx: 2515 bytes, not 2516"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckArt(c.file, c.change);
        // Looks for the message anywhere among the problems, because one edit can break several
        // rules; on failure only the first problem found is printed.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.message), problems.end())
            << c.message << "\n"
            << (problems.empty() ? std::string("(none)") : problems[0]);
    }
}

// Runs the tool itself on a game folder with one clip length changed, to see that a problem
// reaches its output and its exit code. Exit code 1 means a fault was found, and 2 that the
// arguments were missing.
TEST(MqdataTool, EachFaultFailsTheCheck) {
    struct Case {
        std::function<void(std::vector<uint32_t>&)> change;
        std::string message;
    };
    const Case cases[] = {
        {[](std::vector<uint32_t>& c) { c[51] = 115; },
         "mqdata: QXR057 (clip 51): 115 frames, fewer than 116\n"},
        {[](std::vector<uint32_t>& c) { c[22] = 10; },
         "mqdata: QXR027R (clip 22): 10 frames, but QXR027 (clip 16) has 9\n"},
        {[](std::vector<uint32_t>& c) { c[40] = 11651; }, "mqdata: QXR046R (clip 40): 1048598 bytes"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Error output is joined to the normal output, so the message is found whichever of the
        // two it is written to.
        const GameRun run =
            RunCommand(std::string(TB_MQDATA_TOOL) + " check " + ClipGameFolder(dir, c.change) + " 2>&1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    const GameRun usage = RunCommand(std::string(TB_MQDATA_TOOL) + " 2>&1");
    EXPECT_EQ(usage.exitCode, 2);
}

TEST(MqdataTool, MakeWritesEveryClipOfTheList) {
    TempDir dir;
    const GameRun run = RunCommand(std::string(TB_MQDATA_TOOL) + " make " + dir.path() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Clip 110 has to be exactly 372 frames long in the list, the least that the check allows it:
    // 372 * 90 + 8 = 33488 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir / "RAW.OSM/QXR141H.RAW"), 372u * 90 + 8);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "RAW.OSM"))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 159);
    std::ofstream(dir / "bad.txt") << "0 QXR001 0\n";
    const GameRun bad =
        RunCommand(std::string(TB_MQDATA_TOOL) + " make " + dir.path() + " " + (dir / "bad.txt") + " 2>&1");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("bad.txt: line 1: frame count 0 outside 1..11650"), std::string::npos)
        << bad.output;
}

// Mounts the figure models together with the kits and clips, since the check compares the textures
// a model wears with its figure's kit and poses the model by the clips. A fault can be put into
// one model, into the clips, or both.
class FigureCheckTest : public ClipCheckTest {
protected:
    // The made kits, clips and figure models in a pak set, one model changed first, checked.
    std::vector<std::string> CheckFigures(int kind, int step,
                                          const std::function<void(NodWriteModel&)>& change,
                                          const std::function<void(std::vector<MadeClip>&)>& clips = {}) {
        if (PakFileStatus() != 0) PakFileUninit();
        CompactMemory();
        std::vector<PakSource> files;
        for (MadeFile& f : MakeKits()) files.push_back({f.name, f.bytes});
        std::vector<MadeClip> made = MakeGameClips(ListCounts());
        // The clip change is optional: a default std::function is empty, and calling it would
        // throw.
        if (clips) clips(made);
        for (MadeClip& c : made) files.push_back({c.name, c.bytes});
        // Three kinds and five steps make the 15 models. They are made anew on each call, so a
        // fault does not carry over to the next.
        for (int k = 0; k < 3; ++k)
            for (int st = 0; st < 5; ++st) {
                NodWriteModel m = MakeFigureModel(k, st);
                if (k == kind && st == step) change(m);
                files.push_back({FigureModelName(k, st), MakeNod02(m)});
            }
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        EXPECT_TRUE(WritePakSet(folder / "figures", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("figures");
        PakFileAddDone();
        return CheckFigureModels(&models);
    }
    int models = 0;
};

TEST_F(FigureCheckTest, TheMadeFiguresPassAndEachFaultFails) {
    EXPECT_EQ(CheckFigures(0, 0, [](NodWriteModel&) {}), std::vector<std::string>{});
    EXPECT_EQ(models, 15);
    // Accepts the part in any problem, as one fault may bring others with it.
    const auto has = [](const std::vector<std::string>& problems, const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    // A face wound the other way round.
    std::vector<std::string> p = CheckFigures(1, 2, [](NodWriteModel& m) {
        // Exchanging two corners of a surface reverses its winding. The u values move with their
        // corners, so each corner keeps its own.
        NodWriteSurface& s = m.surfaces[40];
        std::swap(s.corner[0], s.corner[2]);
        std::swap(s.u[0], s.u[2]);
    });
    EXPECT_TRUE(has(p, "keeper\\200man.nod: surface 40 faces inwards")) << (p.empty() ? "" : p[0]);
    // A refused model is left out of the count, so one bad model of 15 leaves 14.
    EXPECT_EQ(models, 14);
    // A polygon short of the step's count, the joint table naming another point, a keeper's part on a
    // player, a flat colour on a player.
    p = CheckFigures(0, 4, [](NodWriteModel& m) {
        // The last end is lowered along with the surface taken away, so the model stays consistent
        // in itself and the number of polygons is what the check objects to.
        m.surfaces.pop_back();
        --m.ends.back();
    });
    EXPECT_TRUE(has(p, "player\\60man.nod: 59 polygons, not 60"));
    // Both entries are now wrong, but finding the complaint about joint 8 is enough.
    p = CheckFigures(0, 1, [](NodWriteModel& m) { std::swap(m.joints[8], m.joints[12]); });
    EXPECT_TRUE(has(p, "joint 8 is not its skeleton's joint"));
    // Renames the texture entry that surface 0 points to, so any other surface using that entry
    // changes with it.
    p = CheckFigures(0, 3, [](NodWriteModel& m) { m.textures[size_t(m.surfaces[0].texture)] = "glove.GFX"; });
    EXPECT_TRUE(has(p, "wears 'glove.GFX', which figure 1 has not"));
    p = CheckFigures(0, 3, [](NodWriteModel& m) { m.textures[size_t(m.surfaces[0].texture)] = "R0G255B0"; });
    EXPECT_TRUE(has(p, "surface 0 is a flat colour"));
    // A clip that pushes the figure into the ground.
    p = CheckFigures(
        0, 0, [](NodWriteModel&) {},
        [](std::vector<MadeClip>& clips) {
            // Frame 5 starts at 8 + 5 * 90 = 458 and the float lies 8 bytes into it, at byte 466.
            // That offset is not a multiple of 4, so the value is copied in bytewise. The models
            // are left as made, and the fault comes from the clip alone.
            std::vector<uint8_t>& bytes = clips[12].bytes;
            const float down = -6.0f;
            std::memcpy(&bytes[8 + 5 * 90 + 8], &down, 4);
        });
    EXPECT_TRUE(has(p, "posed by QXR021 frame 5"));
}

} // namespace
