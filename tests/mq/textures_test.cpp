// The texture slots and the shared-texture name table: what a texture image must hold, the slots'
// and the table's look-ups and their fatal messages.
#include <gtest/gtest.h>

#include <vector>

#include "mq/view/textures.h"
#include "platform/memory.h"
#include "support/arena.h"
#include "support/fatal.h"

namespace {

// An image is a little-endian 16-bit height, then the width, then one byte per texel. The first
// case is height 2, width 3 and 2 * 3 = 6 texels, 10 bytes in all; a byte short is Truncated,
// while bytes beyond the need are accepted. A width of 0 and a height of 0x8000, which is -32768
// as a signed value, are both BadCount.
TEST(TextureImage, TheSizesAndTexelsMustBeThere) {
    const struct {
        std::vector<uint8_t> bytes;
        ReadStatus status;
    } cases[] = {
        {{2, 0, 3, 0, 1, 2, 3, 4, 5, 6}, ReadStatus::Ok},
        {{2, 0, 3, 0, 1, 2, 3, 4, 5, 6, 7}, ReadStatus::Ok}, // more than it needs
        {{2, 0, 3, 0, 1, 2, 3, 4, 5}, ReadStatus::Truncated},
        {{2, 0, 0, 0}, ReadStatus::BadCount},
        {{2, 0}, ReadStatus::Truncated},
        {{0, 0x80, 1, 0}, ReadStatus::BadCount},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckTextureImage(c.bytes), c.status);
}

class TextureSlotTest : public ::testing::Test {
protected:
    // The slots and the name table are globals that outlive a test, so they are cleared once a
    // fresh arena stands.
    void SetUp() override {
        ReleaseArena();
        InitMemory(1024);
        TEXT_ClearTextures();
        NORMTEXT_Clear();
    }
    // The slots hold arena blocks, so they are freed while the arena still exists.
    void TearDown() override {
        TEXT_FreeTextures();
        ReleaseArena();
    }
};

TEST_F(TextureSlotTest, SizesAreReadFromTheImage) {
    // Four bytes for the two sizes and six for the 2 x 3 texels, which stay unset because only the
    // sizes are read.
    AllocMem(&TextureSlots[3], 4 + 6, MemType::ManualFree);
    const uint8_t image[4] = {2, 0, 3, 0};
    std::copy(image, image + 4, TextureSlots[3]);
    int32_t w = 0, h = 0;
    KIT_GetTextureSize(3, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The table index and the slot number differ on purpose, so a look-up that used index 5 as a
    // slot would find nothing loaded.
    NormTextTable[5].Slot = 3;
    KIT_GetTextureSizeFromIndex(5, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(NORMTEXT_GetTexture(5), TextureSlots[3]);
    TEXT_FreeTextures();
    EXPECT_EQ(TextureSlots[3], nullptr);
}

TEST_F(TextureSlotTest, BadSlotsAndIndicesStopTheGame) {
    int32_t w = 0, h = 0;
    EXPECT_FATAL(KIT_GetTextureSize(10255, &w, &h),
                 "Error: KIT_GetTextureSize\\(\\): invalid texture number - 10255");
    // Slot 7 is in range but empty, which has its own message, apart from the one for a number out
    // of range.
    EXPECT_FATAL(KIT_GetTextureSize(7, &w, &h), "Error: KIT_GetTextureSize\\(\\): texture no 7 not loaded");
    EXPECT_FATAL(KIT_GetTextureSizeFromIndex(1024, &w, &h),
                 "Error: KIT_GetTextureSizeFromIndex\\(\\): invalid index 1024");
    EXPECT_FATAL(NORMTEXT_GetTexture(-1), "Error: KIT_GetTextureSizeFromIndex\\(\\): invalid index -1");
    EXPECT_FATAL(KITPLR_GetTextureIndexFromName("nothing.GFX"), "cannot find 'nothing.GFX' texture in list");
    EXPECT_EQ(KITPLR_GetTextureIndexFromName("SHIRTBAC.gfx"), 24);
}

TEST_F(TextureSlotTest, AFullNameTableStopsTheGame) {
    // A non-empty name marks an entry as taken, so one letter in each leaves no room for another
    // texture.
    for (NormTextEntry& e : NormTextTable) e.Name[0] = 'x', e.Name[1] = '\0';
    EXPECT_FATAL(NORMTEXT_LoadTexture("WORLDGFX\\TEXTURES\\a.gfx"),
                 "ERROR:NORMTEXT_LoadTexture MAX Textures reached");
}

} // namespace
