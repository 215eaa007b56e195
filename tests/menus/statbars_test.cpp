// The bars and panels of the statistics graphs: where the body and the lines go, in which colour.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "menus/machine.h"
#include "menus/statbars.h"
#include "support/menus.h"

namespace {

// Checks the drawing helpers of the statistics graphs through the draw calls they make, not
// through pixels. The colour test compares converted RGB values directly; the bar and panel tests
// collect each traced draw in the fixture's trace and compare kind, place, size and colour in
// drawing order.
TEST(StatBarColour, GoesThroughAPercentageOfEachComponent) {
    struct Case {
        std::array<uint8_t, 3> rgb;
        uint16_t colour;
    };
    // Fractions are cut at both steps: 128 of 255 is 50 per cent, and 50 per cent of 31 is 15.5,
    // so 15. Merely dropping the low bits of 128 would give 16.
    const Case cases[] = {
        {{255, 255, 255}, 0xFFFF}, {{0, 0, 0}, 0x0000},     {{128, 64, 0}, 15 << 11 | 15 << 5},
        {{3, 3, 3}, 0x0000},       {{255, 0, 0}, 31 << 11}, {{0, 0, 130}, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatBarColour(c.rgb.data()), c.colour)
            << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
}

class StatBarTest : public MenuDisplayTest {
protected:
    void SetUp() override {
        MenuDisplayTest::SetUp();
        SetDrawTraceHook([this](const DrawTraceEntry& e) { trace.push_back(e); });
    }
    std::vector<DrawTraceEntry> trace;
};

struct Drawn {
    DrawKind kind;
    int x, y, w, h;
    uint16_t colour;
    int number;
};

TEST_F(StatBarTest, TheBodyAndItsLines) {
    const uint8_t red[3] = {255, 0, 0};
    const uint16_t r = 31 << 11;
    struct Case {
        int vertical, length, edge, end, translucent;
        std::vector<Drawn> drawn;
    };
    // Nothing is drawn for a length of 0 or less, and the end line appears only when the edge is
    // on too. A horizontal bar grows right from x 100; a vertical one grows up from y 200, so
    // length 30 puts its top at 170. The edge line is one longer than the body, 51 for 50, to meet
    // the end line. Only translucent 1 shades the body; 2 fills it.
    const Case cases[] = {
        {0, 0, 1, 1, 0, {}},
        {0, -5, 1, 1, 0, {}},
        {0, 50, 0, 1, 0, {{DrawKind::FilledBox, 100, 200, 50, 8, r, 0}}},
        {0,
         50,
         1,
         0,
         1,
         {{DrawKind::ShadedBox, 100, 200, 50, 8, r, 70}, {DrawKind::Line, 100, 208, 51, 0, 0x18C3, 0}}},
        {0,
         50,
         1,
         1,
         0,
         {{DrawKind::FilledBox, 100, 200, 50, 8, r, 0},
          {DrawKind::Line, 100, 208, 51, 0, 0x18C3, 0},
          {DrawKind::Line, 150, 201, 0, 8, 0x18C3, 0}}},
        {1,
         30,
         1,
         1,
         0,
         {{DrawKind::FilledBox, 100, 170, 8, 30, r, 0},
          {DrawKind::Line, 108, 169, 0, 31, 0x18C3, 0},
          {DrawKind::Line, 100, 169, 8, 0, 0x18C3, 0}}},
        {1, 30, 0, 0, 2, {{DrawKind::FilledBox, 100, 170, 8, 30, r, 0}}},
    };
    for (const Case& c : cases) {
        // Without this the entries of earlier cases would be counted in this one.
        trace.clear();
        DoStatBar(int16_t(c.vertical), 100, 200, int16_t(c.length), 8, red, int16_t(c.edge), int16_t(c.end),
                  int16_t(c.translucent));
        // Must stop the test on a mismatch, because the loop below indexes the expected entries by
        // the trace's size.
        ASSERT_EQ(trace.size(), c.drawn.size()) << c.vertical << " " << c.length;
        for (size_t k = 0; k < trace.size(); ++k) {
            const DrawTraceEntry& e = trace[k];
            const Drawn& d = c.drawn[k];
            EXPECT_EQ(e.kind, d.kind) << k;
            EXPECT_EQ(std::vector<int>({e.x, e.y, e.w, e.h}), std::vector<int>({d.x, d.y, d.w, d.h}))
                << c.vertical << " " << c.length << " entry " << k;
            EXPECT_EQ(e.drawColour, d.colour) << k;
            // The number is compared for shaded boxes alone, where it is the shading strength; the
            // zeros in the other rows are placeholders.
            if (d.kind == DrawKind::ShadedBox) {
                EXPECT_EQ(e.number, d.number);
            }
        }
    }
}

TEST_F(StatBarTest, APanelIsShadedInTheLineColour) {
    DoStatPanel(20, 30, 200, 100, 45);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].kind, DrawKind::ShadedBox);
    EXPECT_EQ(trace[0].drawColour, kStatLineColour);
    // The caller chooses a panel's shading, here 45, while a translucent bar has a fixed 70.
    EXPECT_EQ(trace[0].number, 45);
    EXPECT_EQ(std::vector<int>({trace[0].x, trace[0].y, trace[0].w, trace[0].h}),
              std::vector<int>({20, 30, 200, 100}));
}

} // namespace
