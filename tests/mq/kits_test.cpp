// The figures' kit textures: the file each part, look and kit word names, the types the looks make,
// the second side's recolouring and the shirt numbers, every figure's textures loaded from the built
// data, the size table's range and the kit palettes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "database/handover.h"
#include "formats/pakwrite.h"
#include "formats/texwrite.h"
#include "host/files.h"
#include "mq/view/pcmisc.h"
#include "mq/view/textures.h"
#include "mq/viewtest.h"
#include "mqdata/kitdata.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// The record that the kit and look code reads. It outlives a single test, so the tests that depend
// on unset words being 0 clear it first.
uint8_t* Record() {
    return GetEnterGameInfo();
}

// Kit words are 16-bit little-endian values, so word w sits 2 * w bytes into the side's kit block.
// They count from 0 while the files count from 1: a shirt word of 16 names SHIRT017.
void SetKitWord(int side, int word, int16_t value) {
    PutU16LE(GetTeamInfo(Record(), side) + kTeamKit + 2 * size_t(word), uint16_t(value));
}

// Figures count 16 to a side, so figure 20 is player 4 of side 1. Only figures 0 to 31 have a look
// to set here; the officials, 32 to 34, lie outside both sides. The word at offset 4 is left as it
// was.
void SetLook(int figure, uint16_t skin, uint16_t hair, uint16_t style) {
    uint8_t* look = GetPlayerInfo(Record(), figure / 16, figure % 16) + kPlayerInfoLook;
    PutU16LE(look, skin);
    PutU16LE(look + 2, hair);
    PutU16LE(look + 6, style);
}

const KitPartTexture* Part(int part) {
    return &KitPartTextures[size_t(part)];
}

// The meaning of a type depends on the part. For clothes it is the wearer: 0 and 1 are the first
// side's keeper and outfield, 2 and 3 the second side's, 4 the officials. For faces it is a sum of
// skin (0 to 3), hair colour (0, 4, 8 or 12) and hair style (0, 16 or 32). So 3 + 12 + 32 is
// white, ginger and "normal", and 17 is 1 + 0 + 16: "Dafrican", black and "Normal".
TEST(KitNames, EachPartLookAndKitWordNamesItsFile) {
    std::memset(Record(), 0, kEnterGameInfoSize);
    SetKitWord(0, 1, 16);
    SetKitWord(1, 1, 100);
    SetKitWord(0, 2, 1);
    SetKitWord(1, 3, 2);
    SetKitWord(0, 6, 1);
    SetKitWord(1, 0, 2);
    const struct {
        int part, type;
        const char* name;
    } cases[] = {
        {0, 0, "MODEL.OSM\\MISC\\shoe.GFX"},
        {5, 1, "MODEL.OSM\\SKINS\\Dafrican\\skin\\forearm.GFX"},
        {7, 3, "MODEL.OSM\\SKINS\\White\\skin\\AllLeg.GFX"},
        {8, 17, "MODEL.OSM\\SKINS\\Dafrican\\faces\\Normal\\black\\faceF.GFX"},
        {9, 3 + 12 + 32, "MODEL.OSM\\SKINS\\White\\faces\\normal\\ginger\\faceb.GFX"},
        {13, 0 + 4 + 0, "MODEL.OSM\\SKINS\\Latin\\faces\\Short\\blonde\\necks.GFX"},
        {23, 1, "MODEL.OSM\\kits\\SHIRTS\\SHIRT017\\shirtfr.GFX"},
        {24, 3, "MODEL.OSM\\kits\\SHIRTS\\SHIRT101\\shirtbac.GFX"},
        {23, 4, "MODEL.OSM\\kits\\SHIRTS\\SHIRT999\\shirtfr.GFX"}, // the officials
        {30, 0, "MODEL.OSM\\kits\\keeper\\kit001\\kshirtfr.GFX"},  // both keepers wear kit 1
        {31, 2, "MODEL.OSM\\kits\\keeper\\kit001\\kshirtb.GFX"},
        {16, 1, "MODEL.OSM\\kits\\upparms\\uparm002\\uparml.GFX"},
        {25, 3, "MODEL.OSM\\kits\\upparms\\uparm003\\uparml.GFX"}, // the left arm's file
        {14, 1, "MODEL.OSM\\kits\\SHINS\\SHIN002\\AllShin.GFX"},
        {14, 2, "MODEL.OSM\\kits\\SHINS\\SHIN001\\AllShin.GFX"},
        {17, 3, "MODEL.OSM\\kits\\shorts\\short001\\sinsidel.GFX"},
        {15, 3, "MODEL.OSM\\kits\\shirttop\\stop003\\shirttop.GFX"},
    };
    for (const auto& c : cases) EXPECT_STREQ(KIT_BuildFilename(c.type, Part(c.part)), c.name) << c.part;
    EXPECT_STREQ(KitBuildOverlayFilename(7, Part(24)), "MODEL.OSM\\overlays\\numbers\\B_NUM7.GFX");
    EXPECT_STREQ(KitBuildOverlayFilename(12, Part(31)), "MODEL.OSM\\overlays\\numbers\\B_NUM12.GFX");
    const struct {
        int kind, word;
    } words[] = {{KIT_SHINS, 6},  {KIT_SHIRT, 1},          {KIT_SHIRTTOP, 0},
                 {KIT_SHORTS, 4}, {KIT_LEFT_UPPER_ARM, 2}, {KIT_RIGHT_UPPER_ARM, 3}};
    // Each word gets a value of its own before it is read back, so a kind that read the wrong word
    // would give the wrong number. Word 6 holds 46 and must come back as 47, the number used in
    // the file name.
    for (const auto& w : words) {
        SetKitWord(1, w.word, int16_t(40 + w.word));
        EXPECT_EQ(Kit_ReturnKit(w.kind, 1), 41 + w.word) << w.kind;
    }
}

// Each call goes just outside what the lookups accept. Type 5 follows the officials' 4, and figure
// 35 follows the last official. The expected texts are regular expressions, which is why their
// brackets are escaped.
TEST(KitNames, WhatNamesNoFileStopsTheGame) {
    KitPartTexture odd = *Part(23);
    odd.PartKind = 7;
    EXPECT_FATAL(KIT_BuildFilename(5, Part(23)), "ERROR: BuildFilename type = 5");
    EXPECT_FATAL(KIT_BuildFilename(0, &odd), "ERROR: KIT_BuildFilename `default case hit'");
    EXPECT_FATAL(KIT_GetKitType(&odd, 1), "ERROR: KIT_GetKitType\\(\\): `default case hit'");
    // Part 21 belongs to the shirt but is not its back, and part 0 is no shirt at all, so the two
    // calls end in different messages.
    EXPECT_FATAL(KitBuildOverlayFilename(3, Part(21)),
                 "Error: KitBuildOverlayFilename\\(\\): can't build shirt overlay name");
    EXPECT_FATAL(KitBuildOverlayFilename(3, Part(0)), "ERROR: KIT_BuildOverlayFilename `default case hit'");
    EXPECT_FATAL(Kit_ReturnKit(KIT_SKIN, 0), "ERROR: Kit_ReturnKit 1 kitpart not found");
    // The name lookups take their share of the face type as it stands in the sum, not as an index.
    // Hair length goes in steps of 16, so 48 is one step past the last, and hair colour goes in
    // steps of 4, so 2 falls between two of them.
    EXPECT_FATAL(ReturnHairLengthName(48), "ERROR: ReturnHairLengthName default case hit!");
    EXPECT_FATAL(ReturnSkinName(4), "ERROR: ReturnSkinName default case hit!");
    EXPECT_FATAL(ReturnHairColName(2), "ERROR: ReturnHairColName default case hit!");
    EXPECT_FATAL(KIT_GetPlayerPhysLook(35),
                 "Error: KIT_GetPlayerPhysLook\\(\\): player number 35 out of range");
    EXPECT_FATAL(KIT_GetPlayerPhysLook(-1), "player number -1 out of range");
}

// Several look values fold into one type. Skins 0, 2 and 3 all become type 3, skin 1 becomes 0,
// skin 5 becomes 1, and 4 and 6 become 2. For skins 4, 5 and 6 the hair words are ignored and the
// face type is the skin type plus 16. Values above the tables fall back to white skin, black hair
// and "Normal" style: 3 + 0 + 16 = 19.
TEST(KitTypes, LooksMakeSkinAndFaceTypes) {
    std::memset(Record(), 0, kEnterGameInfoSize);
    const struct {
        uint16_t skin, hair, style;
        int skinType, faceType;
    } cases[] = {
        {5, 2, 3, 1, 17}, // "Dafrican", always "Normal" and "black"
        {4, 3, 0, 2, 18}, // "WestInd"
        {6, 1, 5, 2, 18},
        {0, 0, 4, 3, 3 + 4 + 16},        // white, blonde, "Normal"
        {1, 1, 3, 0, 0 + 12 + 32},       // Latin, ginger, "normal"
        {2, 2, 1, 3, 3 + 8 + 0},         // white, brown, "Short"
        {3, 3, 6, 3, 3 + 0 + 32},        // white, black, "normal"
        {7, 9, 7, 3, 3 + 0 + 16},        // above the tables
        {0xFFFF, 0xFFFF, 0xFFFF, 3, 19}, // the words are taken unsigned
    };
    // The same figure is rewritten for each case, so the types must be worked out from the record
    // on every call. The look read back still holds the raw words, not the folded types.
    for (const auto& c : cases) {
        SetLook(20, c.skin, c.hair, c.style);
        EXPECT_EQ(KIT_GetKitType(Part(6), 20), c.skinType) << c.skin;
        EXPECT_EQ(KIT_GetKitType(Part(10), 20), c.faceType) << c.skin << " " << c.hair << " " << c.style;
        const PhysLook look = KIT_GetPlayerPhysLook(20);
        EXPECT_EQ(look.SkinColour, c.skin);
        EXPECT_EQ(look.HairStyle, c.style);
    }
    // The officials' look is fixed: white skin, brown "Normal" hair.
    EXPECT_EQ(KIT_GetKitType(Part(8), 33), 3 + 8 + 16);
    EXPECT_EQ(KIT_GetPlayerPhysLook(34).Reserved2, 180);
    // These figures sit on both edges of each group: 15 is the last of the first side, 16 the
    // second keeper, 31 the last of the second side and 32 the first official.
    const struct {
        int figure, variant;
    } variants[] = {{0, 0}, {1, 1}, {15, 1}, {16, 2}, {17, 3}, {31, 3}, {32, 4}, {34, 4}};
    for (const auto& v : variants) {
        EXPECT_EQ(KIT_GetKitType(Part(23), v.figure), v.variant) << v.figure;
        EXPECT_EQ(KIT_GetKitType(Part(0), v.figure), 0);
    }
    // Player 4 of side 1 is figure 1 * 16 + 4 = 20. Officials and figures out of range have no
    // shirt number and give -1 rather than stopping the game.
    SetPlayerInfoStat(GetPlayerInfo(Record(), 1, 4), PlayerStat::Shirt, 9);
    EXPECT_EQ(GetFigureShirtNumber(20), 9);
    EXPECT_EQ(GetFigureShirtNumber(32), -1);
    EXPECT_EQ(GetFigureShirtNumber(35), -1);
}

// Gives each test a fresh arena and an empty slot table, so an image can be placed in a slot by
// hand without any pak file.
class KitSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseArena();
        InitMemory(1024);
        TEXT_ClearTextures();
    }
    // The textures are freed while the arena they were allocated from still exists; releasing the
    // arena first would leave the slots pointing at memory that is gone.
    void TearDown() override {
        TEXT_FreeTextures();
        ReleaseArena();
    }
    // An image in slot 0 whose texels are the given ones.
    uint8_t* Put(int width, int height, const std::vector<uint8_t>& texels) {
        const std::vector<uint8_t> image = MakeTextureImage(width, height, texels);
        // The allocation writes its pointer straight into the slot, which makes the image count as
        // loaded. A test that calls this again must free slot 0 first, as the loop over the
        // variants does.
        AllocMem(&TextureSlots[0], uint32_t(image.size()), MemType::ManualFree);
        std::memcpy(TextureSlots[0], image.data(), image.size());
        // The texels start after the image's 4 leading bytes. The pointer stays valid only until
        // slot 0 is freed.
        return TextureSlots[0] + 4;
    }
};

// The texels are the edges of each colour range. For variants 2 and 3, 0x30 to 0x5b move up by
// 0x2c, so 0x30 becomes 0x5c and 0x5b becomes 0x87. Variant 2 also moves 0x88 to 0x8f up by 8.
// Texels already in a target range, such as 0x5c or 0x90, stay put, and so do the neighbours 0x2f
// and 0x98.
TEST_F(KitSlotTest, TheSecondSideIsShiftedIntoItsOwnRanges) {
    const std::vector<uint8_t> texels = {0x2f, 0x30, 0x31, 0x5b, 0x5c, 0x87, 0x88, 0x8f, 0x90, 0x98};
    const struct {
        int variant;
        std::vector<uint8_t> want;
    } cases[] = {
        {2, {0x2f, 0x5c, 0x5d, 0x87, 0x5c, 0x87, 0x90, 0x97, 0x90, 0x98}}, // the second keeper
        {3, {0x2f, 0x5c, 0x5d, 0x87, 0x5c, 0x87, 0x88, 0x8f, 0x90, 0x98}}, // the second side
        {0, texels},
        {1, texels},
        {4, texels},
    };
    for (const auto& c : cases) {
        uint8_t* t = Put(5, 2, texels);
        TEXT_RecolourForTeam(0, c.variant);
        EXPECT_EQ(std::vector<uint8_t>(t, t + 10), c.want) << c.variant;
        FreeMem(&TextureSlots[0]);
    }
    // More pixels than a 16-bit count holds: the last is shifted too.
    uint8_t* t = Put(256, 200, std::vector<uint8_t>(256 * 200, 0x40));
    // The image has 256 * 200 = 51200 texels, above the 32767 that a signed 16-bit count can
    // reach. Each one is 0x40, and 0x40 + 0x2c = 0x6c.
    TEXT_RecolourForTeam(0, 3);
    EXPECT_EQ(t[0], 0x6c);
    EXPECT_EQ(t[256 * 200 - 1], 0x6c);
    EXPECT_FATAL(TEXT_RecolourForTeam(9, 3), "texture no 9 not loaded");
}

// Kit textures from a pak set of their own: the given files and the boots and cards before them.
class KitFixtureTest : public WindowTest {
protected:
    // The zeroed record gives every player look 0, which is white skin, and kit words of 0. A test
    // then has to supply only the files for what it changes.
    void SetUp() override {
        WindowTest::SetUp();
        ReleaseArena();
        InitMemory(2048);
        TEXT_ClearTextures();
        KIT_ClearFigureTextures();
        std::memset(Record(), 0, kEnterGameInfoSize);
    }
    // The pak files are closed only if a set was opened, since a test may end before it has
    // installed one.
    void TearDown() override {
        TEXT_FreeTextures();
        if (PakFileStatus() != 0) PakFileUninit();
        ReleaseArena();
        WindowTest::TearDown();
    }
    // The boots and cards are added to every set because their parts come before the ones under
    // test. Without them, loading would stop at a missing file before it reached the expected
    // message.
    void Install(std::vector<PakSource> files) {
        for (const char* misc : {"shoe", "shoeb", "bbottom", "CARDred", "CARDyel"})
            files.push_back({std::string("MODEL.OSM\\MISC\\") + misc + ".GFX", MakeTexture(2, 2, Fill)});
        // Drive C is mapped to the temporary folder before the pak set is opened by its bare name,
        // so the set just written there is the one found.
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        std::string error;
        ASSERT_TRUE(WritePakSet(folder / "kits", std::move(files), PAK_STORE_RAW, &error)) << error;
        PakFileInit();
        PakAddFile("kits");
        PakFileAddDone();
    }
    static uint8_t Fill(int, int) { return 0x31; }
    TempDir folder;
};

TEST_F(KitFixtureTest, APartsTexturesMustShareOneSize) {
    // Figure 1 has Latin skin, everyone else white; their forearms differ in size.
    SetLook(1, 1, 0, 0);
    // Both sizes have to appear in the message: 4x4 from the white forearm and 2x3 from the Latin
    // one that figure 1 alone wears. Part 5 is the forearm, so loading stops here and the later
    // parts need no files.
    Install({{"MODEL.OSM\\SKINS\\Latin\\skin\\forearm.GFX", MakeTexture(2, 3, Fill)},
             {"MODEL.OSM\\SKINS\\White\\skin\\forearm.GFX", MakeTexture(4, 4, Fill)}});
    EXPECT_FATAL(KIT_LoadAllTextures(),
                 "Error: KITPLR_GetTextureSizeFromIndex\\(\\): Error in texture sizes for "
                 "'forearm' 5\n       found size 4x4 and 2x3");
}

// A loader that returns at once, leaving its part without a texture for any figure.
void LoadNothing(int32_t, KitPartTexture*) {}

// Part 3 is the red card. Its file is in the set, so it is the replaced loader and not a missing
// file that leaves the part without a size to record.
TEST_F(KitFixtureTest, APartNoFigureWearsStopsTheGame) {
    Install({});
    EXPECT_FATAL(
        {
            KitPartTextures[3].Loader = LoadNothing;
            KIT_LoadAllTextures();
        },
        "Error: KITPLR_GetTextureSizeFromIndex\\(\\): failed to find a texture 'CARDred' 3 loaded");
}

TEST_F(KitFixtureTest, AnOverlayMustBeTheSizeOfItsShirt) {
    Install({{"MODEL.OSM\\overlays\\numbers\\B_NUM3.GFX", MakeTexture(4, 6, Fill)}});
    // The size is the 4 leading bytes plus 3 * 2 = 6 texels, exactly what the copy below writes.
    // The message gives the second argument of MakeTexture first, so the 4, 6 overlay reads as 6x4
    // and the 3, 2 shirt as 2x3.
    AllocMem(&TextureSlots[2], 4 + 6, MemType::ManualFree);
    const std::vector<uint8_t> image = MakeTexture(3, 2, Fill);
    std::memcpy(TextureSlots[2], image.data(), image.size());
    EXPECT_FATAL(TEXT_ModifyTextureWithOverlay(2, "MODEL.OSM\\overlays\\numbers\\B_NUM3.GFX"),
                 "Error: TEXT_ModifyTextureWithOverlay sizes dont match Source:6x4, Dest:2x3");
}

// Every figure's kit textures from the built game, for sides dressed with the most texture bytes.
class KitLoadTest : public ViewPlatformTest {
protected:
    // The arena size is a parameter with a default, so a derived fixture can load the same kits in
    // a different amount of memory.
    explicit KitLoadTest(int32_t kb = 9500) : ViewPlatformTest(kb) {}
    void SetUp() override {
        ViewPlatformTest::SetUp();
        DressViewRecord(Record(), 0, 1);
        TEXT_ClearTextures();
        KIT_ClearFigureTextures();
    }
    void TearDown() override {
        TEXT_FreeTextures();
        ViewPlatformTest::TearDown();
    }
    // Gives the index into TextureSlots of what the figure wears for this part, or -1 when he does
    // not wear it.
    static int16_t Slot(int figure, int part) { return FigureKitTextures[size_t(figure)][size_t(part)]; }
    // Copies the texels out without the 4 leading bytes, so they compare directly with File(). The
    // slot must be a loaded one: -1 would index far outside the table, so callers pass only parts
    // the figure wears.
    static std::vector<uint8_t> Texels(int16_t slot) {
        int32_t w = 0, h = 0;
        KIT_GetTextureSize(slot, &w, &h);
        return std::vector<uint8_t>(TextureSlots[size_t(slot)] + 4, TextureSlots[size_t(slot)] + 4 + w * h);
    }
    // Reads a texture as it is in the pak, before any recolouring or number. The bytes are copied
    // before the loaded block is freed.
    static std::vector<uint8_t> File(const char* name) {
        uint8_t* bytes = nullptr;
        const uint32_t size = LoadPakFile(name, &bytes, MemType::ManualFree);
        std::vector<uint8_t> file(bytes + 4, bytes + size);
        FreeMem(&bytes);
        return file;
    }
};

TEST_F(KitLoadTest, FiguresOfOneTypeShareTexturesButNotTheirNumbers) {
    // Both sides in the first side's kit: the second's copies are its colours shifted.
    std::memcpy(GetTeamInfo(Record(), 1) + kTeamKit, GetTeamInfo(Record(), 0) + kTeamKit, kTeamKitSize);
    KIT_LoadAllTextures();
    // The keepers, figures 0 and 16, are left out because they wear other shirt parts. A set of
    // size 1 means the whole group points at one slot, while the two sides must differ because the
    // second side's copy is recoloured in place.
    for (int part : {21, 22, 23, 15, 16, 17, 14}) {
        std::set<int16_t> first, second, officials;
        for (int f = 1; f < 16; ++f) first.insert(Slot(f, part));
        for (int f = 17; f < 32; ++f) second.insert(Slot(f, part));
        for (int f = 32; f < 35; ++f) officials.insert(Slot(f, part));
        EXPECT_EQ(first.size(), 1u) << part;
        EXPECT_EQ(second.size(), 1u) << part;
        EXPECT_EQ(officials.size(), 1u) << part;
        EXPECT_NE(*first.begin(), *second.begin());
        std::vector<uint8_t> shifted = Texels(*first.begin());
        for (uint8_t& p : shifted)
            if (p >= 0x30 && p <= 0x5b) p = uint8_t(p + 0x2c);
        EXPECT_EQ(Texels(*second.begin()), shifted) << part;
    }
    // Each outfield back carries its own number; the officials share one plain back.
    std::set<int16_t> backs;
    // The slots show that each back is a separate texture, and the texels show that the contents
    // differ as well. The same number on both sides still counts twice, because the second side's
    // shirt colours are shifted.
    std::set<std::vector<uint8_t>> numbered;
    for (int f = 1; f < 32; ++f) {
        // Figure 16 is the second keeper, whose part 24 is -1, so reading its texels would go
        // outside the slot table.
        if (f == 16) continue;
        backs.insert(Slot(f, 24));
        numbered.insert(Texels(Slot(f, 24)));
    }
    EXPECT_EQ(backs.size(), 30u);
    EXPECT_EQ(numbered.size(), 30u);
    EXPECT_EQ(Slot(32, 24), Slot(34, 24));
    EXPECT_EQ(Texels(Slot(33, 24)), File("MODEL.OSM\\kits\\SHIRTS\\SHIRT999\\shirtbac.GFX"));
    // The keepers wear kit 1 and their own numbered backs; nobody else wears the keepers' kit.
    for (int part = 21; part <= 25; ++part) {
        EXPECT_EQ(Slot(0, part), -1);
        EXPECT_EQ(Slot(16, part), -1);
    }
    // Parts 26 to 33 are the keepers' counterpart of 21 to 25, and a figure has slots for one
    // group or the other. One figure from each group of non-keepers is checked.
    for (int part = 26; part <= 33; ++part)
        for (int f : {1, 17, 32}) EXPECT_EQ(Slot(f, part), -1) << part;
    EXPECT_NE(Slot(0, 31), Slot(16, 31));
    std::vector<uint8_t> green = File("MODEL.OSM\\kits\\keeper\\kit001\\kshirtfr.GFX");
    EXPECT_EQ(Texels(Slot(0, 30)), green);
    // The second keeper gets both shifts, 0x88 to 0x8f by 8 and 0x30 to 0x5b by 0x2c. Each texel
    // is tested once on its old value, so one that moves to 0x90 or 0x5c is not moved again.
    for (uint8_t& p : green)
        p = uint8_t(p >= 0x88 && p <= 0x8f ? p + 8 : p >= 0x30 && p <= 0x5b ? p + 0x2c : p);
    EXPECT_EQ(Texels(Slot(16, 30)), green);
    // A back shows its number's overlay over the shirt.
    const std::vector<uint8_t> number = File("MODEL.OSM\\overlays\\numbers\\B_NUM5.GFX");
    // Figure 4 wears number 5 and is on the first side, so no colour shift gets in the way.
    // Overlay texels of 0 are see-through and say nothing about the back, so only the others are
    // compared.
    const std::vector<uint8_t> back = Texels(Slot(4, 24));
    for (size_t i = 0; i < number.size(); ++i)
        if (number[i] != 0) {
            ASSERT_EQ(back[i], number[i]) << i;
        }
    // Every part's size is recorded, and a figure's texture is reached through its slot.
    for (int part = 0; part < kKitParts; ++part) {
        int32_t w = 0, h = 0, fw = 0, fh = 0;
        KITPLR_GetTextureSizeFromIndex(part, &w, &h);
        // The size is checked through a figure who wears the part: the first keeper from part 26
        // on, an outfield player below that.
        const int figure = part >= 26 ? 0 : 1;
        KIT_GetTextureSize(Slot(figure, part), &fw, &fh);
        EXPECT_EQ(w, fw) << part;
        EXPECT_EQ(h, fh) << part;
        EXPECT_EQ(KIT_GetFigureTexture(figure, part), TEXT_GetTexture(Slot(figure, part)));
    }
    // A part the figure does not wear, a figure past the officials and a part past the last one
    // all give null instead of stopping the game.
    EXPECT_EQ(KIT_GetFigureTexture(0, 23), nullptr);
    EXPECT_EQ(KIT_GetFigureTexture(35, 0), nullptr);
    EXPECT_EQ(KIT_GetFigureTexture(1, 37), nullptr);
}

// A side short of players leaves slots of shirt 0: they wear the side's plain back, and the match
// sets up rather than stop for a number file that does not exist; so does a number past 16.
TEST_F(KitLoadTest, ASlotWithoutANumberWearsAPlainBack) {
    SetPlayerInfoStat(GetPlayerInfo(Record(), 0, 14), PlayerStat::Shirt, 0);
    SetPlayerInfoStat(GetPlayerInfo(Record(), 0, 15), PlayerStat::Shirt, 17);
    KIT_LoadAllTextures();
    // Both unnumbered players point at the same slot, so the plain back is loaded once and shared,
    // while player 13 keeps a numbered copy of his own.
    EXPECT_EQ(Slot(14, 24), Slot(15, 24));
    EXPECT_NE(Slot(13, 24), Slot(14, 24));
    const std::vector<uint8_t> plain = Texels(Slot(14, 24));
    const std::vector<uint8_t> numbered = Texels(Slot(13, 24));
    EXPECT_NE(plain, numbered);
    EXPECT_EQ(plain, Texels(Slot(15, 24)));
}

TEST_F(KitLoadTest, TheSizeTableHoldsPartsZeroToThirtyThree) {
    int32_t w = -1, h = -1;
    // The sizes start at -1, so a result of 0 or more shows that the call wrote to them.
    KITPLR_GetTextureSizeFromIndex(33, &w, &h);
    EXPECT_GE(w, 0);
    for (int part : {34, 36, -1})
        EXPECT_FATAL(KITPLR_GetTextureSizeFromIndex(part, &w, &h),
                     "Error: KITPLR_GetTextureSizeFromIndex\\(\\): invalid index " + std::to_string(part));
}

TEST_F(KitLoadTest, EachSidesColoursFillItsPaletteRanges) {
    LoadKitPalettes();
    // Palette files are read from their first byte, unlike textures, and hold 3 bytes for each
    // colour.
    const auto colourFile = [](int colour) {
        std::string name = std::string("PALETTES\\kits\\") + KitPaletteNames[size_t(colour)] + ".pal";
        uint8_t* bytes = nullptr;
        const uint32_t size = LoadPakFile(name.c_str(), &bytes, MemType::ManualFree);
        std::vector<uint8_t> file(bytes, bytes + size);
        FreeMem(&bytes);
        return file;
    };
    const auto word = [](int side, int w) {
        return int16_t(GetU16LE(GetTeamInfo(Record(), side) + kTeamKit + 2 * size_t(w)));
    };
    // A side of -1 marks a fixed colour file: the word is then the colour number itself, 19 for
    // both keepers' ranges. The second side takes its colours from the same file entries as the
    // first but stores them 0x2c higher, at 0x5c instead of 0x30, which matches the shift given to
    // its texels. Word 12 fills two ranges on each side.
    const struct {
        int side, word, first, last, fileStart;
    } ranges[] = {{0, 8, 0x30, 0x3a, 0x30},  {0, 9, 0x3c, 0x47, 0x3c},   {0, 10, 0x48, 0x50, 0x48},
                  {0, 12, 0x51, 0x5b, 0x51}, {0, 12, 0x98, 0x99, 0x98},  {1, 8, 0x5c, 0x66, 0x30},
                  {1, 9, 0x68, 0x73, 0x3c},  {1, 10, 0x74, 0x7c, 0x48},  {1, 12, 0x7d, 0x87, 0x51},
                  {1, 12, 0x9a, 0x9b, 0x98}, {-1, 19, 0x88, 0x8f, 0x30}, {-1, 19, 0x90, 0x97, 0x30}};
    for (const auto& r : ranges) {
        const std::vector<uint8_t> file = colourFile(r.side < 0 ? r.word : word(r.side, r.word));
        // Palette entry i comes from file entry fileStart + i - first. For the second side's word
        // 8, entry 0x5e is read from 0x30 + 2 = 0x32, which starts at byte 150 of the file.
        for (int i = r.first; i <= r.last; ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(GamePalette[size_t(3 * i + k)], file[size_t(3 * (r.fileStart + i - r.first) + k)])
                    << i;
    }
    // Colours run from 0 to 39, so 40 is the first value without a palette name.
    SetKitWord(1, 9, 40);
    EXPECT_FATAL(LoadKitPalettes(),
                 "Error: LoadKitPalettes\\(\\): team 1 kit word 9 holds colour 40, not 0..39");
}

} // namespace
