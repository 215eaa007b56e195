// The draw trace and the search for texts that run into each other, which every golden script's run
// is held to (tests/support/trace/check_trace.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/drawtrace.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

using Box = TraceBox;
using Text = TraceText;
using Pass = TracePass;

// The trace's passes; a line that cannot be read fails the test.
std::vector<Pass> ReadTrace(const std::string& path) {
    // Google Test's ASSERT macros return void, so this helper, which returns the passes, can only
    // use EXPECT. A failed read is recorded as a failure and the caller goes on with whatever came
    // back, which is why callers check that the passes are not empty.
    std::string error;
    std::vector<Pass> passes = ReadDrawTrace(path, &error);
    EXPECT_EQ(error, "");
    return passes;
}

// The cases place a second text around "word", whose last glyph fills columns 120 to 127 and rows
// 100 to 110. A glyph starting at column 127 therefore meets it and one at 128 does not; a box at
// row 110 meets it and one at 111 does not.
TEST(TextOverlap, TextsRunIntoEachOtherOnlyWhereTheirGlyphsShareAPixelAndNotOverTheirShadow) {
    const Text word{1, {{60, 100, 8, 9}, {120, 100, 8, 11}}, "word"};
    // The last three cases divide a shadow from a real overlap: the same text moved by (2, 2) is
    // excused, moved by (3, 2) it counts, and a different text moved by (2, 2) counts too. All
    // three share pixels with "word", so the glyph boxes alone could not tell them apart.
    const struct {
        const char* name;
        Text other;
        bool meets;
    } cases[] = {
        {"a glyph over the last one", {1, {{127, 102, 7, 9}}, "23"}, true},
        {"the next column", {1, {{128, 100, 7, 9}}, "23"}, false},
        {"the row below", {1, {{120, 111, 7, 9}}, "23"}, false},
        {"across the row", {1, {{124, 110, 2, 2}}, "."}, true},
        {"between two glyphs", {1, {{70, 100, 40, 9}}, "-"}, false},
        {"its own shadow", {1, {{62, 102, 8, 9}, {122, 102, 8, 11}}, "word"}, false},
        {"itself farther off", {1, {{63, 102, 8, 9}, {123, 102, 8, 11}}, "word"}, true},
        {"another text over its place", {1, {{62, 102, 8, 9}, {122, 102, 8, 11}}, "ward"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextsRunInto(word, c.other) && !TextShadows(word, c.other), c.meets);
        // The answer must not depend on which text was drawn first, so each pair is also asked the
        // other way round.
        EXPECT_EQ(TextsRunInto(c.other, word) && !TextShadows(c.other, word), c.meets);
        // Only texts of one pass are compared.
        EXPECT_EQ(TextOverlaps({{9, {word, c.other}, {}}}).size(), c.meets ? 1u : 0u);
        // Both passes carry screen 9, so a shared screen number is not enough to bring two texts
        // together.
        EXPECT_TRUE(TextOverlaps({{9, {word}, {}}, {9, {c.other}, {}}}).empty());
    }
}

// A text keeps to the screen, and to the area it starts in (its first glyph wholly inside it): a list's
// row, whose end its columns' texts must not pass.
TEST(TextPlace, ATextLeavingTheScreenOrTheAreaItStartsInIsAFault) {
    // The row spans x 32 to 607 and y 96 to 115. A last glyph at 580 ends at 588 and fits; one at
    // 604 ends at 612 and leaves the row, though it is still on the 640-pixel screen.
    const std::vector<Box> row = {{32, 96, 576, 20}};
    const struct {
        const char* name;
        Text text;
        // A text that starts in no area is held to the screen alone. "Message" begins at y 108
        // with a height of 14 and so reaches 122, past the row's end at 116; its fault is then the
        // glyph at 650, reported against the screen. With two areas around the start it is enough
        // to stay in one: "Wide" ends at 620, beyond the first area's 608 but within the second's
        // 630.
        std::vector<Box> areas;
        const char* fault; // empty: none
    } cases[] = {
        {"inside its row", {1, {{571, 99, 8, 11}, {580, 99, 8, 11}}, "Welsh"}, row, ""},
        {"past the row's end",
         {1, {{571, 99, 8, 11}, {604, 99, 8, 11}}, "Cameroonian"},
         row,
         "screen 28: \"Cameroonian\" at (571, 99) leaves its area (32, 96) 576 x 20"},
        {"past the screen's edge",
         {1, {{571, 99, 8, 11}, {636, 99, 8, 11}}, "Cameroonian"},
         {},
         "screen 28: \"Cameroonian\" at (571, 99) leaves the screen"},
        {"above the screen",
         {1, {{10, -2, 8, 11}}, "x"},
         {},
         "screen 28: \"x\" at (10, -2) leaves the screen"},
        {"starting left of the row", {1, {{20, 99, 8, 11}, {40, 99, 8, 11}}, "Heading"}, row, ""},
        {"its middle below the row", {1, {{40, 112, 8, 11}, {600, 112, 8, 11}}, "Low"}, row, ""},
        {"its first letter across the row's lower edge",
         {1, {{257, 108, 8, 14}, {650, 108, 8, 14}}, "Message"},
         row,
         "screen 28: \"Message\" at (257, 108) leaves the screen"},
        {"in the second of two rows it starts in, past the first's end",
         {1, {{571, 99, 8, 11}, {612, 99, 8, 11}}, "Wide"},
         {{32, 96, 576, 20}, {500, 90, 130, 30}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = TextPlaceFaults({{28, {c.text}, {}, c.areas}});
        if (*c.fault == '\0') {
            // The streamed part is evaluated only when the expectation fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // Comparing whole lists also demands that a text gives one fault and not several.
            EXPECT_EQ(faults, std::vector<std::string>{c.fault});
        }
    }
}

// A trace that cannot be read whole is refused with the line that stops it, never taken as clean.
TEST(DrawTrace, ALineThatCannotBeReadOrTextsAfterTheLastPassRefuseTheTrace) {
    TempDir dir;
    const struct {
        const char* name;
        const char* trace;
        // The expected text is only the end of the message: the trace's path is put in front of it
        // below, giving path, line number and the line itself.
        const char* error; // empty: read
    } cases[] = {
        {"two passes", "text 1 1,2,3,4 a\npass 36\ntext 0 5,6,7,8;9,6,7,8 bc\npass 9\n", ""},
        {"a word that is no line", "text 1 1,2,3,4 a\npass 36\nsomething\n", ":3: something"},
        {"a box of no width", "text 1 1,2,0,4 a\npass 36\n", ":1: text 1 1,2,0,4 a"},
        {"texts after the last pass", "text 1 1,2,3,4 a\npass 36\ntext 1 1,2,3,4 b\n",
         ": texts after the last pass"},
        {"icons refused and over a text",
         "text 1 1,2,3,4 a\npass 36\ntext 0 5,6,7,8;9,6,7,8 bc\nicon 5 630,6,16,16 refused\n"
         "icon 7 5,6,16,16 covers 0\npass 9\n",
         ""},
        {"an icon over a text not yet drawn", "text 1 1,2,3,4 a\nicon 5 1,2,3,4 covers 1\npass 36\n",
         ":2: icon 5 1,2,3,4 covers 1"},
        {"an icon with a word of its own", "icon 5 1,2,3,4 hidden\npass 36\n", ":1: icon 5 1,2,3,4 hidden"},
        {"an icon after the last pass", "text 1 1,2,3,4 a\npass 36\nicon 5 1,2,3,4\n",
         ": texts after the last pass"},
        {"an area", "text 1 1,2,3,4 a\npass 36\narea 0,4,100,20\ntext 0 5,6,7,8;9,6,7,8 bc\npass 9\n", ""},
        {"an area without its size", "area 0,4,100\npass 36\n", ":1: area 0,4,100"},
        {"an area with a word of its own", "area 0,4,100,20 wide\npass 36\n", ":1: area 0,4,100,20 wide"},
        {"an area after the last pass", "text 1 1,2,3,4 a\npass 36\narea 0,4,100,20\n",
         ": texts after the last pass"},
    };
    // The texts, icons and areas of a pass come before its "pass" line, which closes the pass and
    // names its screen. That is why entries after the last "pass" belong to nothing and refuse the
    // trace, and why an icon may only cover a text already listed in its own pass: "covers 1"
    // fails when text 0 is the only one so far.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "trace.txt";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the reader opens the same path. Each case overwrites the file of the one before.
        std::ofstream(path, std::ios::binary) << c.trace;
        std::string error;
        const std::vector<Pass> passes = ReadDrawTrace(path, &error);
        // Every accepted trace is built to the same shape, two passes with the two-glyph text "bc"
        // alone in the second on screen 9, so these checks serve them all. The icon and area
        // checks below apply only to the cases that have such lines.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            ASSERT_EQ(passes.size(), 2u);
            EXPECT_EQ(passes[1].screen, 9);
            ASSERT_EQ(passes[1].texts.size(), 1u);
            EXPECT_EQ(passes[1].texts[0].text, "bc");
            EXPECT_EQ(passes[1].texts[0].glyphs.size(), 2u);
            // The area line stands after "pass 36", so it must be found in the second pass and not
            // in the first.
            EXPECT_TRUE(passes[0].areas.empty());
            if (!passes[1].areas.empty()) {
                ASSERT_EQ(passes[1].areas.size(), 1u);
                EXPECT_EQ(passes[1].areas[0].y, 4);
                EXPECT_EQ(passes[1].areas[0].w, 100);
            }
            if (!passes[1].icons.empty()) {
                ASSERT_EQ(passes[1].icons.size(), 2u);
                EXPECT_TRUE(passes[1].icons[0].refused);
                // Icon 5 spans x 630 to 645 and so crosses the screen's edge at 640. Icon 7 lies
                // over "bc", which is text 0 of the pass.
                EXPECT_TRUE(passes[1].icons[0].covers.empty());
                EXPECT_FALSE(passes[1].icons[1].refused);
                EXPECT_EQ(passes[1].icons[1].covers, std::vector<size_t>{0});
                EXPECT_EQ(
                    IconFaults(passes),
                    (std::vector<std::string>{"screen 9: icon 5 at (630, 6) 16 x 16 leaves the screen",
                                              "screen 9: icon 7 at (5, 6) 16 x 16 covers \"bc\" at (5, 6)"}));
            }
        } else {
            EXPECT_TRUE(passes.empty());
            EXPECT_EQ(error, path + c.error);
        }
    }
    std::string error;
    EXPECT_TRUE(ReadDrawTrace(dir / "none.txt", &error).empty());
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// The trace holds what each pass drew, where its glyphs show: the front menu's buttons in the
// largest font, inside the screen, and nothing of the bar or the box drawn between the passes.
TEST(DrawTrace, TheTitlesPassesHoldItsButtonsAndNothingDrawnBetweenThem) {
    TempDir game;
    LinkBuildGameFolder(game.path());
    const std::string trace = game / "trace.txt";
    const GameRun run = RunGame(game.path(), "-window", "TARROWBY_DRAW_TRACE='" + trace + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Pass> passes = ReadTrace(trace);
    // Without this the loop below would pass on an empty trace having checked nothing.
    ASSERT_FALSE(passes.empty());
    for (const Pass& pass : passes) {
        EXPECT_EQ(pass.screen, 36);
        std::vector<std::string> texts;
        for (const Text& t : pass.texts) {
            texts.push_back(t.text);
            // A space leaves no glyph box, so "New Game" must have seven glyphs for its eight
            // characters.
            EXPECT_EQ(t.glyphs.size(),
                      size_t(std::count_if(t.text.begin(), t.text.end(), [](char c) { return c != ' '; })))
                << t.text;
            for (const Box& g : t.glyphs)
                EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= 640 && g.y + g.h <= 480);
        }
        for (const char* button : {"New Game", "Friendly", "Replay"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), button), texts.end()) << button;
        // The quit script's "File" and the question box come between passes.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "File"), texts.end());
    }
}

// The folders in the path do not exist, so the trace cannot be opened. The run must then end with
// code 2 and name the variable, instead of playing on without a trace.
TEST(DrawTrace, AFileThatCannotBeMadeEndsTheRunBeforeItStarts) {
    TempDir game;
    LinkBuildGameFolder(game.path());
    const GameRun run =
        RunGame(game.path(), "-window", "TARROWBY_DRAW_TRACE='" + game.path() + "/no/such/trace'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("TARROWBY_DRAW_TRACE: cannot write"), std::string::npos) << run.output;
}

} // namespace
