// The match fonts and 2D graphics over small fixture files: placing, clipping, codes without glyphs,
// loading again after a discard, and the files and numbers refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/gfx0write.h"
#include "formats/pakwrite.h"
#include "mq/view/fontgame.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "mq/viewtest.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

// Font 0: 4 x 3 cells, 70 frames (glyph k filled with k), widths for codes 0 .. 68 (width 5, 'B' 0).
std::vector<PakSource> FontFiles(std::vector<uint8_t> gfx = {}) {
    if (gfx.empty()) {
        std::vector<uint8_t> px(4 * 3 * 70);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i / 12);
        gfx = MakeGfx0Indexed(4, 3, 70, px);
    }
    std::vector<uint8_t> wid(69, 5);
    wid['B'] = 0;
    return {{"MISCGFX\\FONTS\\fnt12w.gfx", gfx}, {"MISCGFX\\FONTS\\fnt12w.wid", wid}};
}

// Graphic 2 ("mouse"): 6 x 4, 3 frames, frame f's pixel (x, y) = 10 f + x + 1 (row 3 of frame 0 empty).
std::vector<uint8_t> MouseFile() {
    std::vector<uint8_t> px(6 * 4 * 3);
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) px[size_t((f * 4 + y) * 6 + x)] = uint8_t(10 * f + x + 1);
    return MakeGfx0Indexed(6, 4, 3, px);
}

class FontGfxTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        for (MatchFontItem& f : MatchFontTable) f = {f.name, nullptr, 0, 0, nullptr, nullptr, 0, 0};
        for (MGraphicEntry& e : MGraphicTable) e = {e.name, 0, 0, 0, nullptr};
        MatchCurrentFont = 0;
    }
    void Open(std::vector<PakSource> extra = {}) {
        std::vector<PakSource> files = FontFiles();
        files.push_back({"MISCGFX\\mouse.gfx", MouseFile()});
        for (PakSource& e : extra) files.push_back(std::move(e));
        OpenFiles(std::move(files));
    }
    void View(CanaryBitmap& b) {
        ViewWidth = int32_t(b.buffer()->width) - 2 * kGuardBand;
        ViewHeight = int32_t(b.buffer()->height) - 2 * kGuardBand;
    }
};

TEST_F(FontGfxTest, TextEndsAtZeroAndCodesWithoutAGlyphDrawNothing) {
    Open();
    CanaryBitmap b(200, 140);
    View(b);
    // "A", "B" (width 0), "C", "D", then codes past the width table ('E') and past the frames ('F', 200),
    // ending 15 pixels from the view's right edge.
    const char text[] = {'A', 'B', 'C', 'D', 'E', 'F', char(200), 0, 'A', 0};
    EXPECT_EQ(FONT_TextWidth(text, 0), 15);
    FONT_DisplayText(15, 0, ALIGN_RIGHT | ALIGN_TOP, text, ALIGN_RIGHT | ALIGN_TOP);
    const int x0 = kGuardBand + ViewWidth - 15 - 15, y0 = kGuardBand;
    EXPECT_EQ(b.at(x0, y0), 'A');
    EXPECT_EQ(b.at(x0 + 5, y0), 'C') << "B drew and C drew over it without moving on";
    EXPECT_EQ(b.at(x0 + 10, y0), 'D');
    EXPECT_EQ(b.at(x0 + 15, y0), 0) << "E, F and 200 draw nothing";
    EXPECT_EQ(b.at(x0 + 20, y0), 0);
    // Centred both ways on the view's centre.
    b.Clear();
    FONT_DisplayText(0, 0, ALIGN_HCENTRE | ALIGN_VCENTRE, "A", ALIGN_HCENTRE | ALIGN_VCENTRE);
    EXPECT_EQ(b.at(kGuardBand + ViewWidth / 2 - 2, kGuardBand + ViewHeight / 2 - 1), 'A');
    EXPECT_FATAL(FONT_DisplayText(0, 0, ALIGN_LEFT, "A", ALIGN_LEFT | ALIGN_TOP), "invalid align type");
    EXPECT_FATAL(FONT_Load(6), "FONT_Load\\(\\):- Invalid font number");
    EXPECT_FATAL(FONT_GetItem(6), "FONT_GetItem\\(\\): Invalid font number");
}

// With 67 frames, 'C' (67) and 'D' have an advance but no glyph: the width centring and ending text
// use is what the pen moves.
TEST_F(FontGfxTest, ACodeWithAnAdvanceButNoFrameNeitherDrawsNorCounts) {
    std::vector<uint8_t> px(4 * 3 * 67);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i / 12);
    OpenFiles(FontFiles(MakeGfx0Indexed(4, 3, 67, px)));
    CanaryBitmap b(200, 140);
    View(b);
    EXPECT_EQ(FONT_TextWidth("ACDA", 0), 10);
    FONT_DisplayText(0, 0, ALIGN_LEFT | ALIGN_TOP, "ACDA", ALIGN_LEFT | ALIGN_TOP);
    EXPECT_EQ(b.at(kGuardBand, kGuardBand), 'A');
    EXPECT_EQ(b.at(kGuardBand + 5, kGuardBand), 'A') << "C and D neither drew nor moved the pen";
    EXPECT_EQ(b.at(kGuardBand + 10, kGuardBand), 0);
}

TEST_F(FontGfxTest, TextAndGraphicsFarOutsideLeaveTheBorder) {
    Open();
    CanaryBitmap b(200, 140);
    View(b);
    for (int at : {-1000, -70, -3, 60, 140, 1000})
        for (uint8_t a : {uint8_t(ALIGN_LEFT | ALIGN_TOP), uint8_t(ALIGN_RIGHT | ALIGN_BOTTOM)}) {
            FONT_DisplayText(at, at / 2, a, "ACDACD", a);
            FONT_DrawTextToBitmap(b.buffer(), at, -at, "ACD", 0);
            MGraphDisplay2DGraphic(at, at, a, 0, 0, MG_MOUSE, 1);
        }
    ViewWidth = 300;
    MGraphDisplay2DGraphic(-1000, 20, ALIGN_LEFT | ALIGN_TOP, 0, 0, MG_MOUSE, 1);
    MGraphDisplay2DGraphic(1000, 2000, ALIGN_LEFT | ALIGN_TOP, 0, 0, MG_MOUSE, 1);
    EXPECT_TRUE(b.BorderIntact());
}

TEST_F(FontGfxTest, GraphicFramesSizesAndTheSmallView) {
    Open();
    CanaryBitmap large(700, 300);
    View(large);
    // Frame -1 is frame 0; w 0 the whole width; h 2 the top two rows.
    MGraphDisplay2DGraphic(3, 4, ALIGN_LEFT | ALIGN_TOP, 0, 2, MG_MOUSE, -1);
    EXPECT_EQ(large.at(64 + 3, 64 + 4), 1);
    EXPECT_EQ(large.at(64 + 8, 64 + 5), 6);
    EXPECT_EQ(large.at(64 + 3, 64 + 6), 0);
    MGraphDisplay2DGraphic(0, 0, ALIGN_HCENTRE | ALIGN_VCENTRE, 0, 0, MG_MOUSE, 2);
    EXPECT_EQ(large.at(64 + ViewWidth / 2 - 3, 64 + ViewHeight / 2 - 2), 21);
    EXPECT_FATAL(MGraphDisplay2DGraphic(0, 0, ALIGN_TOP, 0, 0, MG_MOUSE, 0), "invalid align type");
    EXPECT_FATAL(MGraphGetItem(23), "MGraphGetItem\\(\\):- Invalid graphic number - 23");
    EXPECT_FATAL(MGraphic_Load(-1), "MGraphGetItem\\(\\):- Invalid graphic number -1");
    // Small view: (10, 10) from the bottom right lands at (5, 5) from it, at half size.
    CanaryBitmap small(400, 300);
    View(small);
    MGraphDisplay2DGraphic(10, 10, ALIGN_RIGHT | ALIGN_BOTTOM, 0, 0, MG_MOUSE, 1);
    const int right = 64 + ViewWidth - 5, bottom = 64 + ViewHeight - 5;
    EXPECT_EQ(small.at(right - 3, bottom - 2), 11);
    EXPECT_EQ(small.at(right - 1, bottom - 1), 15);
    EXPECT_EQ(small.at(right, bottom - 1), 0);
    EXPECT_EQ(small.at(right - 4, bottom - 1), 0);
    EXPECT_EQ(small.at(right - 1, bottom - 3), 0);
}

TEST_F(FontGfxTest, DiscardedBlocksAreLoadedAgain) {
    Open();
    CanaryBitmap b(700, 200);
    View(b);
    FONT_GetItem(0);
    MGraphGetItem(MG_MOUSE);
    CompactMemory();
    EXPECT_EQ(MatchFontTable[0].glyphs, nullptr) << "discardable";
    EXPECT_EQ(MGraphicTable[MG_MOUSE].block, nullptr);
    FONT_DisplayText(0, 0, ALIGN_LEFT | ALIGN_TOP, "A", ALIGN_LEFT | ALIGN_TOP);
    MGraphDisplay2DGraphic(0, 10, ALIGN_LEFT | ALIGN_TOP, 0, 0, MG_MOUSE, 0);
    EXPECT_EQ(b.at(64, 64), 'A');
    EXPECT_EQ(b.at(64, 74), 1);
}

TEST_F(FontGfxTest, BadPictureFilesAreRefusedWithTheirName) {
    std::vector<uint8_t> wrongMagic = MakeGfx0Indexed(4, 3, 70, std::vector<uint8_t>(840, 1));
    wrongMagic[3] = '1';
    const std::vector<std::vector<uint8_t>> bad = {
        wrongMagic,
        MakeGfx0(0, 3, 70, std::vector<uint8_t>(840, 1)),
        MakeGfx0(4, 3, 0, {}),
        MakeGfx0(4, -3, 70, std::vector<uint8_t>(840, 1)),
        MakeGfx0(4, 3, 70, std::vector<uint8_t>(839, 1)),
        std::vector<uint8_t>{'G', 'F', 'X', '0'},
    };
    for (const std::vector<uint8_t>& file : bad) {
        if (PakFileStatus() != 0) PakFileUninit();
        OpenFiles({FontFiles(file)[0], FontFiles(file)[1], {"MISCGFX\\mouse.gfx", file}});
        EXPECT_FATAL(FONT_Load(0), "FONT_Load\\(\\):- Invalid header - MISCGFX.FONTS.fnt12w\\.gfx");
        EXPECT_FATAL(MGraphic_Load(MG_MOUSE), "MGraphic_Load\\(\\):- Invalid header - MISCGFX.mouse\\.gfx");
    }
    // A longer file is read up to its frames.
    if (PakFileStatus() != 0) PakFileUninit();
    std::vector<uint8_t> longer = MouseFile();
    longer.resize(longer.size() + 9, 3);
    OpenFiles({{"MISCGFX\\mouse.gfx", longer}});
    EXPECT_EQ(MGraphGetItem(MG_MOUSE).frames, 3);
}

} // namespace
