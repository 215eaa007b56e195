// The commentary: picking a sentence from the file, composing it with the names, showing it live in
// three frames or recording it and replaying the move, on the menu display with the timer by hand.
#include "predict/commentary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "menus/machine.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "platform/timerint.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "support/fatal.h"
#include "support/menus.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Each wait of the match is one tick of the hand-driven timer.
void OneTick() {
    HostFireTimer(1);
}

class CommentaryTest : public MenuDisplayTest {
protected:
    void SetUp() override {
        MenuDisplayTest::SetUp();
        CommentaryBuffer = nullptr;
        MatchFlags = 0;
        MatchFlags2 = 0;
        SetMatchFlag(MF::Shown, 1);
        SetMinutePace(1);
        CommentaryRingIndex = 0;
        CommentaryRing = {};
        // The menu system's calls as the front end installs them, but each wait a tick of the timer by
        // hand, and no other call moving it.
        HostSetPumpHook(nullptr);
        SetMatchMenuCalls({OneTick, UpdatePointer, HidePointer, ReadPointer, SaveMenuBackground,
                           UpdateMenuScreen, RestoreBackgroundRect, SetDrawAttribute, SetFont, DoButton,
                           DoTextAddr, DoTextId, DoIcon, DoBackground, nullptr});
        SetDrawTraceHook([this](const DrawTraceEntry& e) {
            if (e.kind == DrawKind::Text) drawn.push_back({e, uint32_t(TickCount)});
        });
    }
    void TearDown() override {
        SetMatchMenuCalls(MatchMenuCalls{});
        if (CommentaryBuffer != nullptr) FreeMem(&CommentaryBuffer);
        MenuDisplayTest::TearDown();
    }

    // The file's bytes as the loaded block.
    void Load(const std::string& text) {
        SetCommentaryBlock(&CommentaryBuffer, Bytes(text).data(), text.size());
    }
    std::string Pick(const char* code) { return PickCommentary(code, CommentaryBuffer); }
    // The lines drawn as the last of their three frames (font 5, colour 1), in order.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> lines;
        for (const Drawn& d : drawn)
            if (d.entry.font == 5 && d.entry.textColour == 1) lines.push_back(d.entry.text);
        return lines;
    }

    struct Drawn {
        DrawTraceEntry entry;
        uint32_t tick;
    };
    std::vector<Drawn> drawn;
};

TEST_F(CommentaryTest, APickFindsTheFirstRunOfItsCodeAndNothingPastTheEnd) {
    std::string many;
    for (int i = 0; i < 25; ++i) many += "0005v" + std::to_string(i) + "\n";
    struct Case {
        const char* what;
        std::string file;
        const char* code;
        std::set<std::string> sentences; // empty: the empty text
    };
    const std::vector<Case> cases = {
        {"a run of one", "0001One\n0002Two\n9999\n", "0002", {"Two"}},
        {"the first run only", "0003a\n0003b\n0004x\n0003c\n9999\n", "0003", {"a", "b"}},
        {"the code inside a sentence", "0001x\nThe 0007 line\n9999\n", "0007", {"0007 line"}},
        {"a line of the code alone", "0008\n9999\n", "0008", {""}},
        {"a code after 9999", "0001x\n9999\n0009late\n", "0009", {}},
        {"a code nowhere", "0001x\n9999\n", "0002", {}},
        {"no 9999 and no last line feed", "0001x\n0002last", "0002", {"last"}},
        {"a code missing without 9999", "0001x\n0002last", "0003", {}},
        {"a carriage return stays in the sentence", "0001x\r\n9999\n", "0001", {"x\r"}},
        {"an empty file", "", "0001", {}},
    };
    SetMatchFlag(MF::Shown, 1);
    for (const Case& c : cases) {
        Load(c.file);
        std::set<std::string> seen;
        for (int k = 0; k < 40; ++k) seen.insert(Pick(c.code));
        if (c.sentences.empty())
            EXPECT_EQ(seen, std::set<std::string>{""}) << c.what;
        else
            EXPECT_EQ(seen, c.sentences) << c.what;
    }
    // Of 25 variants only the first 20 count.
    Load(many + "9999\n");
    std::set<std::string> seen;
    for (int k = 0; k < 2000; ++k) seen.insert(Pick("0005"));
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(seen.count("v19"), 1u);
    EXPECT_EQ(seen.count("v20"), 0u);
}

TEST_F(CommentaryTest, APickIsTheViewsDrawAndAKeptCopy) {
    Load("0001first\n0001second\n9999\n");
    const uint32_t game = GameRandomState();
    SeedViewRandom(7);
    std::vector<std::string> picks;
    for (int k = 0; k < 6; ++k) picks.push_back(Pick("0001"));
    EXPECT_EQ(GameRandomState(), game);
    SeedViewRandom(7);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Pick("0001"), picks[size_t(k)]);

    // The sentence stays whole when the block moves or goes.
    const char* kept = PickCommentary("0001", CommentaryBuffer);
    const std::string before = kept;
    FreeMem(&CommentaryBuffer);
    EXPECT_EQ(std::string(kept), before);
    // No pick from a freed block, from a block not loaded, or when the match is not shown.
    EXPECT_EQ(Pick("0001"), "");
    Load("0001x\n9999\n");
    const uint8_t other[] = {'0', '0', '0', '1', 'y', 0};
    EXPECT_EQ(std::string(PickCommentary("0001", other)), "");
    SetMatchFlag(MF::Shown, 0);
    EXPECT_EQ(Pick("0001"), "");
}

TEST_F(CommentaryTest, TheFileIsLoadedWholeAndEndedWhateverItHolds) {
    const std::string text = "0001First\n0002Second";
    ReplaceGraphics({{kCommentaryFileName, Bytes(text)}});
    LoadCommentary(&CommentaryBuffer);
    ASSERT_NE(CommentaryBuffer, nullptr);
    EXPECT_EQ(CommentarySize, text.size());
    EXPECT_EQ(CommentaryBuffer[4 + 5], 0); // the line feed
    EXPECT_EQ(CommentaryBuffer[text.size()], 0);
    EXPECT_EQ(Pick("0002"), "Second");
    // Loaded again, the old block is freed first.
    const uint32_t used = GetMemorySize(3);
    LoadCommentary(&CommentaryBuffer);
    EXPECT_EQ(GetMemorySize(3), used);
    EXPECT_EQ(Pick("0001"), "First");

    ReplaceGraphics({});
    EXPECT_FATAL(LoadCommentary(&CommentaryBuffer),
                 "PakOpenFile\\(\\): file 'MENUS\\\\COMM_ENG.DAT' not found");
}

TEST_F(CommentaryTest, TheNamesFillTheirPlaceholdersAndTheLineIsCutTo200) {
    const std::string long1(150, 'a'), long2(150, 'b');
    struct Case {
        const char* sentence;
        const char* name1;
        const char* name2;
        std::string composed;
    };
    const std::vector<Case> cases = {
        {"<1> to <2>.", "Ames", "Birt", "Ames to Birt."},
        {"<1> to <2>.", nullptr, "Birt", "<1> to Birt."},
        {"<1> to <2>.", "Ames", nullptr, "Ames to <2>."},
        {"<1> to <2>.", "", "", " to ."},
        {"No names.", "Ames", "Birt", "No names."},
        {"<2> and <1> and <1>.", "Ames", "Birt", "Birt and Ames and <1>."},
        {"<1>!<2>", long1.c_str(), long2.c_str(), long1 + "!" + std::string(49, 'b')},
        {"<1> scores.", long1.c_str(), nullptr, long1 + " scores."},
    };
    for (const Case& c : cases) {
        char out[kCommentaryTextMax + 1];
        ComposeCommentary(out, c.sentence, c.name1, c.name2);
        EXPECT_EQ(std::string(out), c.composed) << c.sentence;
    }
    const std::string huge(300, 'x');
    char out[kCommentaryTextMax + 1];
    ComposeCommentary(out, huge.c_str(), "A", "B");
    EXPECT_EQ(std::string(out), std::string(200, 'x'));
    CopyCommentary(out, huge.c_str());
    EXPECT_EQ(std::string(out), std::string(200, 'x'));
}

TEST_F(CommentaryTest, ALiveLineIsThreeFramesThenHeldForItsKindAtThePace) {
    // kind 0 .. 7 at Normal, Fast and Frantic.
    const int16_t kTicks[3][8] = {{38, 46, 54, 70, 86, 106, 124, 140},
                                  {19, 23, 27, 35, 43, 53, 62, 70},
                                  {9, 11, 13, 17, 21, 26, 31, 35}};
    SetMatchFlag2(MF2::LiveCommentary, 1);
    for (int pace = 1; pace <= 3; ++pace)
        for (int16_t kind = 0; kind < 8; ++kind) {
            SetMinutePace(pace);
            const int16_t ticks = kTicks[pace - 1][kind];
            EXPECT_EQ(CommentaryHoldTicks(kind), ticks) << pace << " " << kind;
            drawn.clear();
            SetMatchFlag2(MF2::ReplayMark, 1);
            SetMatchFlag2(MF2::NoReplayMark, 1);
            SetMatchFlag2(MF2::MoveStartMark, 1);
            const uint32_t start = TickCount;
            ShowCommentary("<1> shoots at <2>!", "Ames", "Birt", kind);
            // Two frames held a tick each, a pointer frame, then the hold.
            EXPECT_EQ(TickCount - start, uint32_t(ticks) + 3) << pace << " " << kind;
            EXPECT_EQ(MatchFlag2(MF2::ReplayMark) + MatchFlag2(MF2::NoReplayMark) +
                          MatchFlag2(MF2::MoveStartMark),
                      0);
            std::vector<Drawn> line;
            for (const Drawn& d : drawn)
                if (d.entry.text == "Ames shoots at Birt!") line.push_back(d);
            ASSERT_EQ(line.size(), 4u);
            const int16_t fonts[] = {0, 1, 5, 5};
            const int16_t colours[] = {1, 1, 2, 1};
            const uint32_t ticksIn[] = {0, 1, 2, 2};
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(line[i].entry.font, fonts[i]);
                EXPECT_EQ(line[i].entry.textColour, colours[i]);
                EXPECT_EQ(line[i].tick - start, ticksIn[i]);
            }
            EXPECT_EQ(line[2].entry.x, line[3].entry.x + 2);
            EXPECT_EQ(line[2].entry.y, line[3].entry.y + 2);
        }
    // Neither live nor recording: nothing shown, no time taken.
    SetMatchFlag2(MF2::LiveCommentary, 0);
    drawn.clear();
    const uint32_t start = TickCount;
    ShowCommentary("Quiet.", nullptr, nullptr, 7);
    EXPECT_EQ(TickCount, start);
    EXPECT_TRUE(ShownLines().empty());
}

TEST_F(CommentaryTest, AMoveIsReplayedFromItsStartOrByItsLastFourLines) {
    // Records the lines, the first with the start mark when asked, then the key moment.
    const auto record = [this](int plain, bool startMark, uint32_t noReplayFirst) {
        SetMatchFlag2(MF2::LiveCommentary, 0);
        EXPECT_EQ(StartRecording(), 1);
        for (int i = 0; i < plain; ++i) {
            if (i == 0 && startMark) SetMatchFlag2(MF2::MoveStartMark, 1);
            if (uint32_t(i) < noReplayFirst) SetMatchFlag2(MF2::NoReplayMark, 1);
            ShowCommentary(("Line " + std::to_string(i)).c_str(), nullptr, nullptr, 0);
        }
        EXPECT_TRUE(ShownLines().empty());
        SetMatchFlag2(MF2::ReplayMark, 1);
        ShowCommentary("Goal!", nullptr, nullptr, 1);
    };
    const auto lines = [](std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back("Line " + std::to_string(n));
        out.push_back("Goal!");
        return out;
    };
    drawn.clear();
    record(12, false, 0);
    EXPECT_EQ(ShownLines(), lines({8, 9, 10, 11}));
    // The start, five lines and the key moment; each held its own time.
    drawn.clear();
    const uint32_t start = TickCount;
    record(6, true, 0);
    EXPECT_EQ(ShownLines(), lines({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(TickCount - start, 6 * (38 + 2) + (46 + 2) + 1u);
    // A short move after a replay starts just after it, here back over slot 0 of the ring.
    drawn.clear();
    record(3, false, 0);
    EXPECT_EQ(ShownLines(), lines({0, 1, 2}));
    // Lines not to be replayed at the start of a move are passed over.
    drawn.clear();
    record(4, true, 2);
    EXPECT_EQ(ShownLines(), lines({2, 3}));
    EXPECT_EQ(CommentaryRingIndex, (12 + 1 + 6 + 1 + 3 + 1 + 4 + 1) % kCommentaryRingSize);
    // Seven lines after a replay: the move whole.
    drawn.clear();
    record(7, false, 0);
    EXPECT_EQ(ShownLines(), lines({0, 1, 2, 3, 4, 5, 6}));
    // Live, nothing is recorded.
    SetMatchFlag2(MF2::LiveCommentary, 1);
    EXPECT_EQ(StartRecording(), 0);
}

} // namespace
