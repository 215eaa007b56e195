// Kits and their clashes, the choice of the away side's kit, the club colour ramps, the generic
// graphics and the screen header with its ball in the colours of the club on show.
#include <gtest/gtest.h>

#include <cstring>

#include "database/funcs.h"
#include "database/kits.h"
#include "database/screendata.h"
#include "formats/gfx0write.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "menus/screens/mainmenu.h"
#include "platform/colconv.h"
#include "platform/memory.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

// The first design showing exactly these colour slots.
int16_t DesignWith(std::array<uint8_t, 3> slots) {
    // Slots must match in full and in order, and the lowest design number wins. When none matches,
    // the test is marked as failed but runs on with design 0, because a fatal assertion cannot be
    // used in a function that returns a value.
    for (int16_t d = 0; d < kShirtDesigns; ++d)
        if (DesignColourSlots[size_t(d)] == slots) return d;
    ADD_FAILURE() << "no design shows those slots";
    return 0;
}

// The three colours go into neighbouring fields and the others stay 0. A colour may be given even
// if the design does not show it, which the clash test uses.
KitRecord Kit(int16_t design, int16_t c1, int16_t c2 = 0, int16_t c3 = 0) {
    KitRecord k{};
    k[kKitDesign] = design;
    k[kKitDesignColour1] = c1;
    k[kKitDesignColour1 + 1] = c2;
    k[kKitDesignColour1 + 2] = c3;
    return k;
}

TEST(Kits, ColoursClashOnOneHueWithinTwoShades) {
    // A slot of 0 shows no colour, so the first design wears one colour and the second wears two.
    const int16_t one = DesignWith({1, 0, 0}), two = DesignWith({1, 2, 0});
    const struct {
        KitRecord a, b;
        int16_t clashes;
    } cases[] = {
        {Kit(one, 28), Kit(one, 31), 0}, // shades 0 and 3
        {Kit(one, 28), Kit(one, 30), 1},
        {Kit(one, 28), Kit(one, 29), 1},
        {Kit(one, 28), Kit(one, 8), 0}, // another hue
        {Kit(two, 28, 5), Kit(two, 29, 6), 2},
        {Kit(two, 28, 5), Kit(one, 4), 1},      // a's second colour against b's first
        {Kit(one, 28, 29), Kit(one, 4, 29), 0}, // colours a design does not show never clash
    };
    // Colour numbers go in fours, one hue to each group: 28 to 31 are shades 0 to 3 of one hue,
    // and 4 to 7 of another. The result counts clashing pairs: 28 with 29 and 5 with 6 give 2,
    // while 28 and 31 lie three shades apart and give 0.
    for (const auto& c : cases) EXPECT_EQ(DesignsClash(c.a, c.b), c.clashes) << c.a[8] << " " << c.b[8];
}

TEST(Kits, TheTablesHoldEveryTeamAndNoAwayKitClashesWithItsHomeKit) {
    // Here -1 means that no team was found. The loop below asks the same through DesignsClash and
    // names the team on a failure.
    EXPECT_EQ(FirstClashingAwayKit(HomeKits, AwayKits, DesignColourSlots), -1);
    for (int team = 0; team < kKitTeams; ++team) {
        EXPECT_EQ(HomeKits[size_t(team)][4], 0);
        EXPECT_EQ(DesignsClash(HomeKits[size_t(team)], AwayKits[size_t(team)]), 0) << team;
    }
    EXPECT_EQ(GetHomeKitColourA(57), HomeKits[57][8]);
    EXPECT_EQ(GetHomeKitColourB(57), HomeKits[57][9]);
}

TEST(Kits, TheAwaySideChangesOnlyWhenItsAwayKitClashesLess) {
    // The counters show that both outcomes were met, since the comparison in the loop would also
    // hold if one of them never came up.
    int keeps = 0, changes = 0;
    for (int16_t home = 0; home < 40; ++home)
        for (int16_t away = 0; away < 200; ++away) {
            // The last argument picks the side, 0 for home and 1 for away. The result is compared
            // by address, so it must point into the kit tables and not at a copy.
            EXPECT_EQ(ChooseKit(home, away, 0), &HomeKits[size_t(home)]);
            // Both away choices are measured against the home side's home kit. Counts of 2 and 1
            // bring out the away kit; 1 and 1 leave the home kit.
            const int16_t withHome = DesignsClash(HomeKits[size_t(home)], HomeKits[size_t(away)]);
            const int16_t withAway = DesignsClash(HomeKits[size_t(home)], AwayKits[size_t(away)]);
            const KitRecord* chosen = ChooseKit(home, away, 1);
            EXPECT_EQ(chosen, withAway < withHome ? &AwayKits[size_t(away)] : &HomeKits[size_t(away)]);
            (withAway < withHome ? changes : keeps) += 1;
        }
    // Both happen in the tables: a tie keeps the home kit.
    EXPECT_GT(keeps, 0);
    EXPECT_GT(changes, 0);
}

TEST(KitsDeathTest, ATeamWithoutAKitRowEndsTheRun) {
    // The first team number past the table is 1406. The bad number is given once as the home side
    // and once as the away side, and the message has to name it in both cases.
    EXPECT_FATAL(ChooseKit(kKitTeams, 0, 0), "Error: ChooseKit\\(\\): team 1406 has no kit");
    EXPECT_FATAL(ChooseKit(0, -1, 1), "Error: ChooseKit\\(\\): team -1 has no kit");
    EXPECT_FATAL(GetHomeKitColourA(-1), "Error: GetHomeKitColourA\\(\\): team -1 has no kit");
    EXPECT_FATAL(GetHomeKitColourB(2000), "Error: GetHomeKitColourB\\(\\): team 2000 has no kit");
}

TEST(ColourRamps, ARampRunsFromItsFirstColourToItsSecondInWholeSteps) {
    std::array<uint8_t, 3 * 8> palette{};
    // The lowest byte of the colour is the first palette component: 0x3F is 63, 0x28 is 40 and
    // 0x08 is 8. Five entries make four steps, rounded down, so the first component runs 0, 15,
    // 31, 47, 63.
    PaletteRamp(palette.data(), 1, 5, 0x000000, 0x08283F); // to (63, 40, 8) in palette order
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(palette[3 * size_t(i)], 63 * (i - 1) / 4) << i;
        EXPECT_EQ(palette[3 * size_t(i) + 1], 40 * (i - 1) / 4) << i;
        EXPECT_EQ(palette[3 * size_t(i) + 2], 8 * (i - 1) / 4) << i;
    }
    // The entries on either side of the ramp must stay untouched.
    EXPECT_EQ(palette[0], 0);
    EXPECT_EQ(palette[3 * 6], 0);
}

TEST(ColourRamps, AClubRampGoesFromBlackToTheColourAndOnToTheLightTint) {
    // Ramp 1 starts at entry 128 and has two halves of 32 entries. Eight-bit components become
    // six-bit ones, so 0xF0 turns into 60 and 0x80 into 32.
    SetClubColourRamp(1, 0xF0, 0x00, 0x80);
    auto entry = [](int i) {
        return std::array<uint8_t, 3>{GfxGenPalette[3 * size_t(i)], GfxGenPalette[3 * size_t(i) + 1],
                                      GfxGenPalette[3 * size_t(i) + 2]};
    };
    EXPECT_EQ(entry(128), (std::array<uint8_t, 3>{0, 0, 0}));
    // The full colour ends the first half and also begins the second, so it stands twice.
    EXPECT_EQ(entry(159), (std::array<uint8_t, 3>{60, 0, 32}));
    EXPECT_EQ(entry(160), (std::array<uint8_t, 3>{60, 0, 32}));
    EXPECT_EQ(entry(191), (std::array<uint8_t, 3>{47, 63, 58}));
    // Sixteen of the 31 steps from black, rounded down: 60 * 16 / 31 is 30 and 32 * 16 / 31 is 16.
    EXPECT_EQ(entry(144), (std::array<uint8_t, 3>{60 * 16 / 31, 0, 32 * 16 / 31}));
}

// ---- Generic graphics ----

class GenericGraphicTest : public MenuDisplayTest, public ::testing::WithParamInterface<bool> {
protected:
    // The display mode goes to the base class's constructor, so Options has to be static;
    // GoogleTest sets the parameter before it builds the fixture.
    GenericGraphicTest() : MenuDisplayTest(Options()) {}
    static MenuDisplayOptions Options() {
        MenuDisplayOptions o;
        o.palettised = GetParam();
        return o;
    }
    // What palette entry p of the fixture's ball, ramps 0 and 1 as set, becomes on the screen.
    uint32_t Expected(uint8_t p) const {
        uint8_t rgb[3];
        // The first 64 entries are the fixture's own palette, worked out here by formula: entry 10
        // is (10, 53, 5), and entry 0 is the key colour. Higher entries are read from the live
        // palette, so the ramps must be set before this is called.
        if (p < 64) {
            rgb[0] = uint8_t(p == 0 ? 63 : p);
            rgb[1] = uint8_t(p == 0 ? 0 : 63 - p);
            rgb[2] = uint8_t(p == 0 ? 63 : p / 2);
        } else {
            std::memcpy(rgb, &GfxGenPalette[3 * size_t(p)], 3);
        }
        const uint32_t entry = uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16;
        // In palette mode the colour is first reduced to RGB565 and then looked up in the colour
        // cube, and the expected value has to lose the same precision.
        if (MenuPaletteMode)
            return RGB565ToCubeIndex(uint16_t(ColConvertPixel(entry, ColFormatPalette6, ColFormatRGB565)));
        return ColConvertPixel(entry, ColFormatPalette6, MenuScreenFormat);
    }
};
INSTANTIATE_TEST_SUITE_P(Modes, GenericGraphicTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Palettised" : "HiColour";
                         });

TEST_P(GenericGraphicTest, AFrameIsDrawnThroughThePaletteAndItsKeyColourIsTransparent) {
    // A background other than black lets the transparent pixels be told from drawn ones.
    Clear(0x1234);
    SetClubColourRamp(0, 0xF0, 0x10, 0x10);
    SetClubColourRamp(1, 0x10, 0x10, 0xF0);
    GfxGenDrawGraphic(kBallGraphic, 3, 50, 60);
    const GenericGraphic& g = GenericGraphics[kBallGraphic];
    EXPECT_EQ(g.width, kFixtureBallSize);
    EXPECT_EQ(g.frames, 20);
    for (int y = 0; y < kFixtureBallSize; ++y)
        for (int x = 0; x < kFixtureBallSize; ++x) {
            const uint8_t p = FixtureBallPixel(3, x, y);
            EXPECT_EQ(Raw(50 + x, 60 + y), p == 0 ? Screen(0x1234) : Expected(p)) << x << "," << y;
        }
}

TEST_P(GenericGraphicTest, ADiscardedGraphicOrPaletteIsLoadedAgain) {
    GfxGenLoadGraphic(kBallGraphic);
    Clear(0);
    GfxGenDrawGraphic(kBallGraphic, 7, 10, 10);
    const uint32_t before = Raw(12, 12);
    CompactMemory(); // discards every block the memory manager may drop
    EXPECT_EQ(GenericGraphics[kBallGraphic].pixels, nullptr);
    EXPECT_EQ(GenericGraphics[kBallGraphic].palette, nullptr);
    // Clearing again keeps the first drawing from passing for the second.
    Clear(0);
    GfxGenDrawGraphic(kBallGraphic, 7, 10, 10);
    EXPECT_EQ(Raw(12, 12), before);
}

class GenericGraphicFaultTest : public MenuDisplayTest {};

TEST_F(GenericGraphicFaultTest, AGraphicNotWholeOrAShortPaletteIsRefused) {
    const std::vector<uint8_t> ball = MakeGfx0Indexed(6, 6, 20, std::vector<uint8_t>(6 * 6 * 20, 1));
    std::vector<uint8_t> shortBall = ball, longBall = ball, badMagic = ball;
    // One byte too few and one too many are both refused, so the size has to match the header
    // exactly. The palette below has 191 bytes, one less than 64 colours of three bytes need.
    shortBall.pop_back();
    longBall.push_back(1);
    badMagic[0] = 'X';
    for (const PakSource& change :
         {PakSource{"gfxgen\\ball.gfx", shortBall}, PakSource{"gfxgen\\ball.gfx", longBall},
          PakSource{"gfxgen\\ball.gfx", badMagic},
          PakSource{"gfxgen\\ball.pal", std::vector<uint8_t>(191)}}) {
        ReplaceGraphics({change});
        EXPECT_FATAL(GfxGenLoadGraphic(kBallGraphic),
                     "Abort error: GfxGenLoadGraphic\\(\\): invalid graphic\n\\(File: gfx_gen")
            << change.name << " " << change.data.size();
    }
    // The usual graphics come back first, because the ball must load before its frame number can
    // be checked. Its frames run from 0 to 19.
    ReplaceGraphics({});
    EXPECT_FATAL(GfxGenDrawGraphic(kBallGraphic, 20, 0, 0),
                 "Error: GfxGenDrawGraphic\\(\\): 'ball' has no frame 20");
}

// ---- The screen header ----

class HeaderTest : public MenuDisplayTest {
protected:
    void SetUp() override {
        MenuDisplayTest::SetUp();
        ResetDatabaseState();
    }
    // The database is reset while the display still stands, the reverse of the order in SetUp.
    void TearDown() override {
        ResetDatabaseState();
        MenuDisplayTest::TearDown();
    }
};

TEST_F(HeaderTest, TheDateReadsWeekdayAndDayThenMonthAndYear) {
    // A valid club is on show, so the -1 below comes from the header's mode and not from a lack of
    // a club.
    ClubOnShow = 5;
    SetScreenHeader(2);
    EXPECT_STREQ(DateLine1, "Saturday 11");
    EXPECT_STREQ(DateLine2, "July 1998");
    EXPECT_EQ(HeaderTeam, -1);
    // Mode 0 also has to wipe the date that the call before left behind.
    SetScreenHeader(0);
    EXPECT_STREQ(DateLine1, "");
    EXPECT_STREQ(DateLine2, "");
    EXPECT_EQ(HeaderTeam, -1);
}

TEST_F(HeaderTest, TheBallTakesTheClubOnShowsTeamAndNoneForANumberThatIsNoClub) {
    // Most numbers outside the clubs give no team, but 252 and 255 pass through as team numbers of
    // their own.
    const struct {
        int16_t club;
        int32_t team;
    } cases[] = {{5, TBX_GetClubTeamNumber(5)},
                 {0, TBX_GetClubTeamNumber(0)},
                 {-1, -1},
                 {250, -1},
                 {253, -1},
                 {252, 252},
                 {255, 255}};
    for (const auto& c : cases) {
        ClubOnShow = c.club;
        SetScreenHeader(1);
        EXPECT_EQ(HeaderTeam, c.team) << c.club;
        EXPECT_STREQ(DateLine1, "") << c.club;
    }
}

TEST_F(HeaderTest, TheBallWearsItsTeamsHomeColoursAndNoTeamDrawsNothing) {
    Clear(0x1234);
    HeaderTeam = -1;
    DrawHeaderBall(20, 10, 52, 52, 0);
    EXPECT_EQ(MenuChangeCount, 0);
    HeaderTeam = 57;
    DrawHeaderBall(20, 10, 52, 52, 4);
    const auto& a = ClubColourTable[size_t(HomeKits[57][8])];
    const auto& b = ClubColourTable[size_t(HomeKits[57][9])];
    // The full colour of each ramp is its entry 31.
    EXPECT_EQ(GfxGenPalette[3 * 95], ColRGBAToPixel(ColFormatPalette6, a[0], a[1], a[2], 0) & 0x3F);
    EXPECT_EQ(GfxGenPalette[3 * 159 + 1],
              (ColRGBAToPixel(ColFormatPalette6, b[0], b[1], b[2], 0) >> 8) & 0x3F);
    EXPECT_GT(MenuChangeCount, 0);
    EXPECT_EQ(Raw(20, 10), Screen(0x1234)); // a corner of the fixture's ball is transparent
    HeaderTeam = kKitTeams;
    EXPECT_FATAL(DrawHeaderBall(20, 10, 52, 52, 0), "Error: DrawHeaderBall\\(\\): team 1406 has no kit");
}

} // namespace
