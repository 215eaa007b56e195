// No text runs into another: the real program, run on each golden-frame script with its draw trace,
// draws no two texts in one pass whose glyphs cover a pixel in common.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

struct Box {
    int x, y, w, h;
};
struct Text {
    int font;
    std::vector<Box> glyphs;
    std::string text;
};
struct Pass {
    int screen;
    std::vector<Text> texts;
};

// The trace's passes; a line that cannot be read fails the test.
std::vector<Pass> ReadTrace(const std::string& path) {
    std::vector<Pass> passes;
    Pass pass;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        int screen = 0, font = 0, used = 0;
        if (std::sscanf(line.c_str(), "pass %d%n", &screen, &used) == 1 && size_t(used) == line.size()) {
            pass.screen = screen;
            passes.push_back(pass);
            pass.texts.clear();
            continue;
        }
        Text text;
        char boxes[4096];
        if (std::sscanf(line.c_str(), "text %d %4095s %n", &font, boxes, &used) != 2) {
            ADD_FAILURE() << path << ":" << number << ": " << line;
            return {};
        }
        text.font = font;
        text.text = line.substr(size_t(used));
        std::stringstream list(boxes);
        std::string one;
        while (std::getline(list, one, ';')) {
            Box b{};
            if (std::sscanf(one.c_str(), "%d,%d,%d,%d", &b.x, &b.y, &b.w, &b.h) != 4 || b.w <= 0 ||
                b.h <= 0) {
                ADD_FAILURE() << path << ":" << number << ": " << line;
                return {};
            }
            text.glyphs.push_back(b);
        }
        pass.texts.push_back(text);
    }
    EXPECT_TRUE(pass.texts.empty()) << path << ": texts after the last pass";
    return passes;
}

bool Meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Two texts run into each other when a glyph of one and a glyph of the other share a pixel.
bool RunInto(const Text& a, const Text& b) {
    for (const Box& g : a.glyphs)
        for (const Box& h : b.glyphs)
            if (Meet(g, h)) return true;
    return false;
}

// A shadowed title: the text drawn again in its font a pixel or two off its shadow.
bool Shadow(const Text& a, const Text& b) {
    if (a.text != b.text || a.font != b.font || a.glyphs.size() != b.glyphs.size()) return false;
    const int dx = b.glyphs[0].x - a.glyphs[0].x, dy = b.glyphs[0].y - a.glyphs[0].y;
    return std::abs(dx) <= 2 && std::abs(dy) <= 2;
}

// Each pair of a pass that runs together, once for every screen and place it is drawn at.
std::vector<std::string> Overlaps(const std::vector<Pass>& passes) {
    std::vector<std::string> found;
    for (const Pass& pass : passes)
        for (size_t i = 0; i < pass.texts.size(); ++i)
            for (size_t j = i + 1; j < pass.texts.size(); ++j) {
                const Text &a = pass.texts[i], &b = pass.texts[j];
                if (!RunInto(a, b) || Shadow(a, b)) continue;
                const Box &p = a.glyphs[0], &q = b.glyphs[0];
                const std::string what = "screen " + std::to_string(pass.screen) + ": \"" + a.text +
                                         "\" at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                         ") and \"" + b.text + "\" at (" + std::to_string(q.x) + ", " +
                                         std::to_string(q.y) + ")";
                if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
            }
    return found;
}

TEST(TextOverlap, TextsRunIntoEachOtherOnlyWhereTheirGlyphsShareAPixelAndNotOverTheirShadow) {
    const Text word{1, {{60, 100, 8, 9}, {120, 100, 8, 11}}, "word"};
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
        EXPECT_EQ(RunInto(word, c.other) && !Shadow(word, c.other), c.meets);
        EXPECT_EQ(RunInto(c.other, word) && !Shadow(c.other, word), c.meets);
        // Only texts of one pass are compared.
        EXPECT_EQ(Overlaps({{9, {word, c.other}}}).size(), c.meets ? 1u : 0u);
        EXPECT_TRUE(Overlaps({{9, {word}}, {9, {c.other}}}).empty());
    }
}

std::vector<std::string> GoldenScripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TB_GOLDEN_DIR) + "/frames"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenScriptLayout : public ::testing::TestWithParam<std::string> {
protected:
    // The game run on the script in a folder of its own, after what the script continues.
    std::vector<Pass> TraceOf(const std::string& script) {
        LinkBuildGameFolder(game.path());
        std::filesystem::create_directories(game / "SaveData");
        const std::string frames = std::string(TB_GOLDEN_DIR) + "/frames/";
        // "continue" loads what "spine" saves, "trainingcontinue" what "training" saves, "friendly" what
        // "tactics" saves; "competitions" and "stats" continue the season tool's game, "shootout" the
        // cup game that "cupgame" saves and the season tool plays on.
        if (script == "continue" || script == "trainingcontinue" || script == "friendly" ||
            script == "shootout") {
            const std::string first = script == "continue"   ? "spine"
                                      : script == "friendly" ? "tactics"
                                      : script == "shootout" ? "cupgame"
                                                             : "training";
            const GameRun before =
                RunGame(game.path(), "-window", "TARROWBY_SCRIPT='" + frames + first + ".txt'");
            EXPECT_EQ(before.exitCode, 0) << before.output;
            if (script == "shootout") {
                const GameRun season =
                    RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL
                               "' --load 1 --seed 3 --days 45 --save 9 --game '" +
                               game.path() + "'");
                EXPECT_EQ(season.exitCode, 0) << season.output;
            }
        } else if (script == "competitions" || script == "stats") {
            // "stats" continues one of two and a half seasons.
            const std::string days = script == "stats" ? "900" : "200";
            const GameRun before = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL
                                              "' --nation 0 --seed 1 --days " +
                                              days + " --save 9 --game '" + game.path() + "'");
            EXPECT_EQ(before.exitCode, 0) << before.output;
        }
        const std::string trace = game / "trace.txt";
        // "smallmatchday" runs below 24 MB installed.
        const std::string memory = script == "smallmatchday" ? " TARROWBY_PHYS_MEMORY=20000000" : "";
        const GameRun run = RunGame(game.path(), "-window",
                                    "TARROWBY_DRAW_TRACE='" + trace + "' TARROWBY_SCRIPT='" + frames +
                                        script + ".txt'" + memory);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadTrace(trace);
    }

    TempDir game;
};

TEST_P(GoldenScriptLayout, NoTextRunsIntoAnotherInAnyPass) {
    const std::vector<Pass> passes = TraceOf(GetParam());
    ASSERT_FALSE(passes.empty());
    size_t texts = 0;
    for (const Pass& pass : passes) texts += pass.texts.size();
    EXPECT_GT(texts, passes.size());
    for (const std::string& overlap : Overlaps(passes)) ADD_FAILURE() << overlap;
}

INSTANTIATE_TEST_SUITE_P(Frames, GoldenScriptLayout, ::testing::ValuesIn(GoldenScripts()),
                         [](const auto& info) { return info.param; });

// The trace holds what each pass drew, where its glyphs show: the front menu's buttons in the
// largest font, inside the screen, and nothing of the bar or the box drawn between the passes.
TEST(DrawTrace, TheTitlesPassesHoldItsButtonsAndNothingDrawnBetweenThem) {
    TempDir game;
    LinkBuildGameFolder(game.path());
    const std::string trace = game / "trace.txt";
    const GameRun run = RunGame(game.path(), "-window", "TARROWBY_DRAW_TRACE='" + trace + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Pass> passes = ReadTrace(trace);
    ASSERT_FALSE(passes.empty());
    for (const Pass& pass : passes) {
        EXPECT_EQ(pass.screen, 36);
        std::vector<std::string> texts;
        for (const Text& t : pass.texts) {
            texts.push_back(t.text);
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

TEST(DrawTrace, AFileThatCannotBeMadeEndsTheRunBeforeItStarts) {
    TempDir game;
    LinkBuildGameFolder(game.path());
    const GameRun run =
        RunGame(game.path(), "-window", "TARROWBY_DRAW_TRACE='" + game.path() + "/no/such/trace'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("TARROWBY_DRAW_TRACE: cannot write"), std::string::npos) << run.output;
}

} // namespace
