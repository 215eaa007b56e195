// The kits the data tool makes: the files the game can ask for, the check that holds them to their
// rules (sizes, colours, numbers, palettes) and the record it dresses for the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/handover.h"
#include "database/kits.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "mq/view/textures.h"
#include "mqdata/kitdata.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// Names go into a set, so a repeated name fails at its insert, and the later lookups match the
// exact spelling, case included. The loop covers the back of each shirt design; the other folders
// are sampled by hand, and the total at the end catches a file added or dropped elsewhere.
TEST(KitFiles, EveryKitWordOfTheTablesHasItsFiles) {
    std::set<std::string> names;
    for (const KitTextureFile& f : KitTextureFiles()) EXPECT_TRUE(names.insert(f.name).second) << f.name;
    for (int design = 0; design < kShirtDesigns; ++design) {
        char name[80];
        // Designs count from 0 but folders from 1: design 0 is looked up as SHIRT001.
        std::snprintf(name, sizeof name, "MODEL.OSM\\kits\\SHIRTS\\SHIRT%03d\\shirtbac.GFX", design + 1);
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    for (const char* name :
         {"MODEL.OSM\\kits\\SHIRTS\\SHIRT999\\shirtfr.GFX", "MODEL.OSM\\kits\\keeper\\kit001\\kshirtb.GFX",
          "MODEL.OSM\\kits\\SHINS\\SHIN001\\AllShin.GFX", "MODEL.OSM\\kits\\SHINS\\SHIN999\\AllShin.GFX",
          "MODEL.OSM\\kits\\upparms\\uparm003\\uparml.GFX", "MODEL.OSM\\kits\\shorts\\short999\\sback.GFX",
          "MODEL.OSM\\SKINS\\Dafrican\\skin\\hand.GFX",
          "MODEL.OSM\\SKINS\\WestInd\\faces\\Normal\\black\\faceL.GFX",
          "MODEL.OSM\\SKINS\\White\\faces\\Short\\ginger\\neckb.GFX", "MODEL.OSM\\MISC\\CARDyel.GFX"})
        EXPECT_EQ(names.count(name), 1u) << name;
    // The right arm wears the left arm's files; "normal" hair is the "Normal" folder.
    EXPECT_EQ(names.count("MODEL.OSM\\kits\\upparms\\uparm001\\uparmr.GFX"), 0u);
    EXPECT_EQ(names.count("MODEL.OSM\\SKINS\\Latin\\faces\\normal\\brown\\faceF.GFX"), 0u);
    EXPECT_EQ(names.count("MODEL.OSM\\kits\\keeper\\kit002\\glove.GFX"), 0u);
    EXPECT_EQ(names.size(), 620u);
}

TEST(KitFiles, TheDressedRecordWearsEveryFaceAndNumber) {
    // Filled with 0xFF so that a kit word the dressing skips reads back as -1 rather than as a
    // plausible zero.
    std::vector<uint8_t> record(kEnterGameInfoSize, 0xFF);
    DressViewRecord(record.data(), 5, 7);
    for (int side = 0; side < 2; ++side) {
        // The same 5 and 7 that dressed the record, so each side's words must equal the kit chosen
        // for that side.
        const KitRecord* kit = ChooseKit(5, 7, int16_t(side));
        for (int w = 0; w < kKitWords; ++w)
            EXPECT_EQ(int16_t(GetU16LE(GetTeamInfo(record.data(), side) + kTeamKit + 2 * size_t(w))),
                      (*kit)[size_t(w)]);
    }
    // Through the game's record, which the dressing leaves as it was.
    std::vector<uint8_t> before(GetEnterGameInfo(), GetEnterGameInfo() + kEnterGameInfoSize);
    // The two lookups below take no record, so the dressed one has to stand in the game's own
    // place meanwhile. The checks up to the copy back don't end the test on failure, so the game's
    // record is restored for later tests.
    std::copy(record.begin(), record.end(), GetEnterGameInfo());
    std::set<int> faces, shirts;
    for (int f = 0; f < 32; ++f) {
        faces.insert(KIT_GetKitType(&KitPartTextures[8], f));
        // Figures 0 to 15 are one side and 16 to 31 the other. The second side's numbers are
        // raised by 100, so number 7 there counts as 107 and doesn't merge with the first side's
        // 7; 32 distinct values then mean no number repeats within a side.
        shirts.insert(GetFigureShirtNumber(f) + 100 * (f / 16));
    }
    EXPECT_EQ(faces.size(), 26u) << "every skin, hair colour and length the face types tell apart";
    EXPECT_EQ(shirts.size(), 32u);
    EXPECT_EQ(*shirts.begin(), 1);
    std::copy(before.begin(), before.end(), GetEnterGameInfo());
}

// Gives a test its own arena and temporary folder, and a way to run the kit checks on a pak set
// with one fault in it. Check leaves its pak set open when it returns; the next Check or TearDown
// closes it.
class KitCheckTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ReleaseArena();
        InitMemory(8 * 1024);
    }
    void TearDown() override {
        // Closed while the arena still stands, and only if a Check left a set open.
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // The made kits in a pak set, one file changed (or left out when change says so) first.
    std::vector<std::string> Check(const std::string& file,
                                   const std::function<bool(std::vector<uint8_t>&)>& keep) {
        if (PakFileStatus() != 0) PakFileUninit();
        std::vector<PakSource> files;
        // An empty name asks for the unchanged kits, so there is nothing to find. Any other name
        // must turn up among the made files, or a misspelt case would test nothing.
        bool found = file.empty();
        for (MadeFile& m : MakeKits()) {
            if (m.name == file) {
                found = true;
                // The callback edits the bytes in place, which must happen before they are moved
                // into the pak source below. MakeKits runs anew on each call, so one case's change
                // never reaches the next.
                if (!keep(m.bytes)) continue;
            }
            files.push_back({m.name, std::move(m.bytes)});
        }
        EXPECT_TRUE(found) << file;
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        EXPECT_TRUE(WritePakSet(folder / "kits", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("kits");
        PakFileAddDone();
        // CheckKits also reports through the fixture's count how many textures it looked at; the
        // palette problems are added after its own.
        std::vector<std::string> all = CheckKits(&textures);
        for (const std::string& p : CheckKitPalettes()) all.push_back(p);
        return all;
    }
    TempDir folder;
    int textures = 0;
};

TEST_F(KitCheckTest, TheMadeKitsPassAndEachFaultFails) {
    EXPECT_EQ(Check("", [](std::vector<uint8_t>&) { return true; }), std::vector<std::string>{});
    // The count was left by the Check just above: the 620 kit files plus one texture for each
    // shirt number.
    EXPECT_EQ(textures, 620 + kShirtNumbers);
    const auto texel = [](std::vector<uint8_t>& b, int i, uint8_t p) {
        // Texels start after two 16-bit size words, so texel 9 is byte 13.
        b[4 + size_t(i)] = p;
        return true;
    };
    struct Case {
        std::string file;
        std::function<bool(std::vector<uint8_t>&)> change;
        std::string message;
    };
    const std::string shirts = "MODEL.OSM\\kits\\SHIRTS\\";
    // Each message must match in full and gives colours in decimal: 0x3c painted here is reported
    // as 60, 0x5c as 92.
    const Case cases[] = {
        {shirts + "SHIRT005\\shirtfr.GFX", [](std::vector<uint8_t>&) { return false; },
         shirts + "SHIRT005\\shirtfr.GFX: missing"},
        // Design 0 shows its first colour only.
        {shirts + "SHIRT001\\shirtsl.GFX", [&](std::vector<uint8_t>& b) { return texel(b, 9, 0x3c); },
         shirts + "SHIRT001\\shirtsl.GFX: colour 60 outside what its part may use"},
        // A kit file paints the first side's ranges only.
        {"MODEL.OSM\\kits\\SHINS\\SHIN002\\AllShin.GFX",
         [&](std::vector<uint8_t>& b) { return texel(b, 0, 0x5c); },
         "MODEL.OSM\\kits\\SHINS\\SHIN002\\AllShin.GFX: colour 92 outside what its part may use"},
        {shirts + "SHIRT999\\shirtbac.GFX", [&](std::vector<uint8_t>& b) { return texel(b, 3, 0x31); },
         shirts + "SHIRT999\\shirtbac.GFX: colour 49 outside what its part may use"},
        {"MODEL.OSM\\SKINS\\Latin\\faces\\Short\\black\\faceF.GFX",
         [&](std::vector<uint8_t>& b) { return texel(b, 20, 0); },
         "MODEL.OSM\\SKINS\\Latin\\faces\\Short\\black\\faceF.GFX: colour 0 outside what its part may use"},
        {"MODEL.OSM\\SKINS\\White\\skin\\AllLeg.GFX",
         [](std::vector<uint8_t>& b) {
             // The first size word is the second figure of the message, so 15 here reads as 8x15.
             PutU16LE(b.data(), 15);
             return true;
         },
         "MODEL.OSM\\SKINS\\White\\skin\\AllLeg.GFX: 8x15, not its part's 8x16"},
        {"MODEL.OSM\\kits\\keeper\\kit001\\glove.GFX",
         [](std::vector<uint8_t>& b) {
             // Keeps the four size bytes and only six texels.
             b.resize(10);
             return true;
         },
         "MODEL.OSM\\kits\\keeper\\kit001\\glove.GFX: not a texture image"},
        {"MODEL.OSM\\overlays\\numbers\\B_NUM4.GFX",
         [&](std::vector<uint8_t>& b) { return texel(b, 0, 0x40); },
         "MODEL.OSM\\overlays\\numbers\\B_NUM4.GFX: the number is painted in a kit colour"},
        {"MODEL.OSM\\overlays\\numbers\\B_NUM9.GFX",
         [](std::vector<uint8_t>& b) {
             // The size words stay, so the image still has its right size and only the missing
             // digits are at fault.
             std::fill(b.begin() + 4, b.end(), 0);
             return true;
         },
         "MODEL.OSM\\overlays\\numbers\\B_NUM9.GFX: does not show its own number"},
        {"MODEL.OSM\\overlays\\numbers\\B_NUM12.GFX",
         [](std::vector<uint8_t>& b) {
             // The second size word is the message's first figure: 16x32.
             PutU16LE(b.data() + 2, 16);
             return true;
         },
         "MODEL.OSM\\overlays\\numbers\\B_NUM12.GFX: 16x32, not its part's 32x32"},
        {"PALETTES\\kits\\RED2.pal",
         [](std::vector<uint8_t>& b) {
             // A palette entry is three bytes, so these are the first bytes of colours 49 and 50.
             // Afterwards 50 holds what 49 had and 49 holds zero, which breaks the falling order.
             std::swap(b[3 * 0x31], b[3 * 0x32]);
             b[3 * 0x31] = 0;
             return true;
         },
         "PALETTES\\kits\\RED2.pal: colours 48..58 do not run light to dark through RED2"},
        {"PALETTES\\kits\\BLUE1.pal",
         [](std::vector<uint8_t>& b) {
             // 256 colours of three bytes make 768; one byte less gives 767.
             b.pop_back();
             return true;
         },
         "PALETTES\\kits\\BLUE1.pal: 767 bytes, not 768"},
        {"PALETTES\\kits\\WHITE4.pal", [](std::vector<uint8_t>&) { return false; },
         "PALETTES\\kits\\WHITE4.pal: missing"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Check(c.file, c.change);
        // The expected message need only be among the problems, since one fault may raise others
        // too. On failure the first problem found is printed.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.message), problems.end())
            << c.message << "\n"
            << (problems.empty() ? std::string("(none)") : problems[0]);
    }
}

} // namespace
