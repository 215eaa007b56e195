// PAL0 palette files: sections read from each palette, and the files and calls refused.
#include <gtest/gtest.h>

#include <array>

#include "formats/filewrite.h"
#include "formats/palwrite.h"
#include "host/files.h"
#include "mq/view/pal0.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// Builds palette files in memory, writes them to a temporary folder seen as drive C, and checks
// what PAL_Open, PAL_Set and PAL_Close do with them. The open palette is state kept between calls:
// a second open is fatal, and so is a set or a close once it is closed, so the calls must come in
// the order open, set, close. PAL_Reset works on a caller's array and needs no file.
class Pal0Test : public WindowTest {
protected:
    void TearDown() override {
        PAL_AtExit();
        WindowTest::TearDown();
    }
    std::string Write(const std::vector<uint8_t>& bytes) {
        std::string error;
        EXPECT_TRUE(WriteBytes(folder / "colours.pal", bytes, &error)) << error;
        HostSetDrive('C', DRIVE_FIXED, folder.path());
        return "C:\\colours.pal";
    }
    TempDir folder;
};

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// The bytes count 0 to 63 and start again, so a test can work out the value at a position: byte 63
// holds 63, byte 64 holds 0.
std::vector<uint8_t> Colours(int n) {
    std::vector<uint8_t> c;
    for (int i = 0; i < n; ++i) c.push_back(uint8_t(i % 64));
    return c;
}

TEST_F(Pal0Test, SectionsOfEachPalette) {
    // Two sections (colours 10..12 and 250..255), three palettes, records of 12 bytes.
    const std::string name = Write(MakePal0({{10, 3}, {250, 6}}, 3, Colours(27 * 3), 12));
    PAL_Open(name.c_str());
    std::array<uint8_t, 768> palette{};
    PAL_Set(palette.data(), 2, 1);
    // A palette takes 9 colours, 27 bytes, so palette 2 starts at byte 54 and its second section
    // at 63: k = 0 expects 63, k = 1 wraps to 0. Colour 250 lands at byte 750.
    for (int k = 0; k < 18; ++k) EXPECT_EQ(palette[750 + size_t(k)], (27 * 2 + 9 + k) % 64) << k;
    PAL_Set(palette.data(), 0, 0);
    EXPECT_EQ(palette[30], 0);
    EXPECT_EQ(palette[38], 8);
    EXPECT_EQ(palette[29], 0);
    EXPECT_FATAL(PAL_Open(name.c_str()), "ERROR: PAL_Open\\(\\): A palette file is currently open");
    EXPECT_FATAL(PAL_Set(palette.data(), 3, 0), "Palette index is out of range is 3 must be less than 3");
    EXPECT_FATAL(PAL_Set(palette.data(), 0, 2),
                 "Palette Section index is out of range is 2 must be less than 2");
    PAL_Close();
    EXPECT_FALSE(PAL_IsOpen());
    EXPECT_FATAL(PAL_Close(), "ERROR: PAL_Close\\(\\): Palette file is already closed");
    EXPECT_FATAL(PAL_Set(palette.data(), 0, 0), "ERROR: PAL_Set\\(\\): Palette file is closed");
}

TEST_F(Pal0Test, BadHeadersAreRefused) {
    std::vector<uint8_t> wrongMagic = MakePal0({{0, 4}}, 1, Colours(12));
    wrongMagic[3] = '1';
    std::vector<uint8_t> shortRecords = MakePal0({{0, 4}}, 1, Colours(12));
    PutU32LE(&shortRecords[12], 7);
    // Sections may end at colour 255 at the latest, and 250 + 7 needs 256; two sections of 4
    // colours need 24 bytes, more than 20.
    const std::vector<std::vector<uint8_t>> files = {
        wrongMagic,
        shortRecords,
        MakePal0({{250, 7}}, 1, Colours(21)),                      // past colour 255
        MakePal0({{0, 4}, {8, 4}}, 1, Colours(24), 8, 20),         // a palette smaller than its sections
        Truncated(MakePal0({{0, 4}, {4, 4}}, 1, Colours(24)), 30), // records past the end
        std::vector<uint8_t>{'P', 'A', 'L', '0'},
    };
    for (const std::vector<uint8_t>& f : files) {
        const std::string name = Write(f);
        EXPECT_FATAL(PAL_Open(name.c_str()),
                     "ERROR: PAL_Open\\(\\): Invalid palette header 'C:.colours\\.pal'");
    }
}

TEST(Pal0, ResetBlackensAndWhitensTheLastOnlyForOneTo256) {
    std::array<uint8_t, 768> palette;
    palette.fill(9);
    PAL_Reset(palette.data(), 0);
    PAL_Reset(palette.data(), 257);
    PAL_Reset(palette.data(), -1);
    EXPECT_EQ(palette[0], 9);
    // Of three colours the first two, bytes 0 to 5, turn black and the third, bytes 6 to 8, white;
    // byte 9 keeps its 9.
    PAL_Reset(palette.data(), 3);
    EXPECT_EQ(palette[0], 0);
    EXPECT_EQ(palette[5], 0);
    EXPECT_EQ(palette[6], 255);
    EXPECT_EQ(palette[8], 255);
    EXPECT_EQ(palette[9], 9);
    PAL_Reset(palette.data(), 256);
    EXPECT_EQ(palette[767], 255);
}

} // namespace
