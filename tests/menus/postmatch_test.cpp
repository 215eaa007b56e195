// The post-match table and graphs over a fixture match: the rows, the tabs' figures and their
// conditions, the graphs' tops, and the way between the two screens until Done.
#include "menus/screens/postmatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/menucont.h"
#include "menus/statbars.h"
#include "support/database.h"
#include "support/menus.h"

namespace {

constexpr int kSubOn = 11;
constexpr int kUnusedSub = 12;

uint8_t* EntryOf(int side, int row) {
    return GetMatchResultSide(side) + kMatchResultPlayerResults +
           kPlayerResultSize * static_cast<size_t>(row);
}

// A player's entry: his number, minutes, where he played.
void Played(int side, int row, int16_t player, int on, int off, bool inGoal, bool outfield) {
    uint8_t* e = EntryOf(side, row);
    StoreU16(e + 10, static_cast<uint16_t>(player));
    e[78] = static_cast<uint8_t>(on);
    e[79] = static_cast<uint8_t>(off);
    e[83] = inGoal ? 1 : 0;
    e[85] = outfield ? 1 : 0;
}

// The match of two sides: the second is the human manager's; each side's keeper in row 0, ten outfield
// players on for 90 minutes, a substitute on at 60 and one who stayed on the bench.
void MakeMatch(const std::vector<int16_t>& players, uint16_t subs = 5, int fullTime = 90) {
    uint8_t* info = ResetEnterGameInfo();
    StoreU16(info + kInfoNumAvailableSubs, subs);
    const char* names[2] = {"Home Town", "Away Rovers"};
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        std::memset(team + kTeamName, 0, kTeamNameSize);
        std::memcpy(team + kTeamName, names[side], std::strlen(names[side]));
        team[kTeamHumanManaged] = side == 1 ? 1 : 0;
        for (int k = 0; k < kMatchResultPlayers - 1; ++k)
            SetPlayerInfoStat(GetPlayerInfo(info, side, k), PlayerStat::Shirt, static_cast<int16_t>(k + 1));
    }
    ClearMatchResult();
    StoreU16(GetMatchResultSide(0) + kMatchResultGoals, 2);
    StoreU16(GetMatchResultSide(1) + kMatchResultGoals, 1);
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 11; ++row)
            Played(side, row, players[static_cast<size_t>(row)], 0, fullTime, row == 0, row != 0);
        Played(side, kSubOn, players[kSubOn], 60, fullTime, false, true);
        Played(side, kUnusedSub, players[kUnusedSub], 0, 0, false, false);
    }
}

class PostMatchTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        ResetDatabaseState();
        AddClub(3, {});
        for (int k = 0; k < 16; ++k) players.push_back(AddFullPlayer({.club = 3}));
        MakeMatch(players);
        PostMatchFlags = 0;
    }
    void TearDown() override {
        PostMatchFlags = 0;
        ResetDatabaseState();
        MenuEngineTest::TearDown();
    }
    void SetTab(int tab) { PostMatchFlags = static_cast<uint8_t>((PostMatchFlags & ~0x78) | tab << 3); }
    int Tab() const { return (PostMatchFlags >> 3) & 0x0F; }
    std::vector<std::string> FirstTexts() const {
        return passes.empty() ? std::vector<std::string>{} : Texts(passes[0].draws);
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
    // The texts of the first pass drawn from the point (left and top), centred on it (top) or ending
    // at it (middle).
    std::vector<std::string> TextsAt(int16_t x, int16_t y) const { return Find(0, x, y); }
    std::vector<std::string> TextsCentredAt(int16_t x, int16_t y) const { return Find(1, x, y); }
    std::vector<std::string> TextsEndingAt(int16_t x, int16_t y) const { return Find(2, x, y); }
    std::vector<std::string> Find(int how, int16_t x, int16_t y) const {
        std::vector<std::string> found;
        if (passes.empty()) return found;
        for (const DrawTraceEntry& e : passes.back().draws) {
            if (e.kind != DrawKind::Text) continue;
            const bool at = how == 0   ? e.x == x && e.y == y
                            : how == 1 ? std::abs(e.x + e.w / 2 - x) <= 1 && e.y == y
                                       : e.x + e.w == x && std::abs(e.y + e.h / 2 - y) <= 1;
            if (at) found.push_back(e.text);
        }
        return found;
    }
    int NamesListed() const {
        int n = 0;
        for (const DrawTraceEntry& e : passes.back().draws)
            n += e.kind == DrawKind::Text && e.x == 44 && !e.text.empty() ? 1 : 0;
        return n;
    }
    std::vector<int16_t> players;
};

TEST(PostMatchRows, TheRowsRunToTheSubstitutesWithinTheSixteenEntries) {
    std::vector<uint8_t> info(kEnterGameInfoSize, 0xFF);
    for (const auto& [subs, rows] : {std::pair<uint16_t, int16_t>{0, 11}, {5, 16}, {4, 15}, {0xFFFF, 16}}) {
        StoreU16(info.data() + kInfoNumAvailableSubs, subs);
        EXPECT_EQ(PostMatchRowCount(info.data()), rows) << subs;
    }
}

TEST(PostMatchCells, MinutesZerosAndTheKeepersDashes) {
    std::array<uint8_t, kPlayerResultSize> keeper{}, sub{}, whole{}, unused{};
    keeper[83] = 1;
    keeper[79] = 90;
    keeper[69] = 4; // crosses held
    keeper[18] = 55;
    keeper[16] = 70;
    sub[85] = 1;
    sub[78] = 60;
    sub[79] = 90;
    whole[85] = 1;
    whole[79] = 120;
    whole[55] = 3;
    whole[12] = 30; // fatigue
    const auto cell = [](const auto& e, int16_t tab, int column, int16_t length = 90) {
        return PostMatchCellOf(e.data(), tab, column, length);
    };
    EXPECT_EQ(cell(sub, kTabOther, 0).number, 29);
    EXPECT_EQ(cell(keeper, kTabOther, 0).number, 90);
    EXPECT_EQ(cell(whole, kTabOther, 0, 120).number, 120);
    EXPECT_EQ(cell(whole, kTabOther, 3, 120).number, 50);
    // A keeper: "-" outfield, figures on Other but "-" for WRT.
    for (int16_t tab : {kTabDefence, kTabPossession, kTabAttacking}) {
        const PostMatchCell c = cell(keeper, tab, 0);
        EXPECT_EQ(c.number, kItemI16Blank);
        EXPECT_EQ(c.text, 125);
        EXPECT_EQ(c.colour, 9);
    }
    EXPECT_EQ(cell(keeper, kTabKeeping, 1).number, 4);
    EXPECT_EQ(cell(keeper, kTabKeeping, 1).colour, 0);
    EXPECT_EQ(cell(keeper, kTabOther, 1).text, 125) << "WRT";
    EXPECT_EQ(cell(keeper, kTabOther, 2).number, 55) << "INV";
    // Zeros in colour 9; an unused substitute "-" everywhere.
    EXPECT_EQ(cell(whole, kTabDefence, 1).number, 0);
    EXPECT_EQ(cell(whole, kTabDefence, 1).colour, 9);
    EXPECT_EQ(cell(whole, kTabDefence, 0).number, 3);
    for (int16_t tab = 0; tab < kPostMatchTabs; ++tab) EXPECT_EQ(cell(unused, tab, 0).text, 125);
    // Columns a tab does not use show nothing.
    EXPECT_EQ(cell(whole, kTabOther, 7).number, kItemI16Blank);
    EXPECT_EQ(cell(whole, kTabOther, 7).text, -1);
}

TEST_F(PostMatchTest, TheManagersSideFirstOnTheTabLeftAndDoneLeaves) {
    SetTab(kTabOther);
    RunSet(PostMatchTableScreen, "wait 20\nclick 590 456\n");
    const std::vector<std::string> texts = FirstTexts();
    EXPECT_EQ(TextsAt(22, 80), std::vector<std::string>{"Away Rovers"}) << "the human side";
    EXPECT_TRUE(Has(texts, "MIN"));
    EXPECT_TRUE(Has(texts, "29")) << "the substitute on at 60";
    EXPECT_TRUE(Has(texts, "Show Graphs"));
    EXPECT_TRUE(Has(texts, GetText(TBX_GetPlayerTextId(players[kSubOn]))));
    EXPECT_NE(PostMatchFlags & kPostMatchLeave, 0);
    EXPECT_NE(PostMatchFlags & kPostMatchSideChosen, 0);
    EXPECT_EQ(PostMatchFlags & 1, 1);
    EXPECT_EQ(Tab(), kTabOther);
}

TEST_F(PostMatchTest, TabsAndTheOtherSideAndGraphsRefusedOnKeeping) {
    // Keeping, then Show Graphs (refused), then the other side, Done.
    RunSet(PostMatchTableScreen,
           "wait 20\nclick 70 431\nwait 10\nclick 230 461\nwait 10\nclick 410 461\nwait 10\n"
           "click 590 456\n");
    EXPECT_EQ(Tab(), kTabKeeping);
    EXPECT_EQ(PostMatchFlags & kPostMatchGraphs, 0) << "no graphs of keeping";
    EXPECT_EQ(PostMatchFlags & 1, 0) << "the other side";
    EXPECT_EQ(TextsAt(22, 80), std::vector<std::string>{"Home Town"});
    EXPECT_TRUE(Has(Texts(passes.back().draws), "CRP"));
}

TEST_F(PostMatchTest, TheRowsFollowTheSubstitutesOnTheBench) {
    MakeMatch(players, 0);
    SetTab(kTabOther);
    RunSet(PostMatchTableScreen, "wait 20\nclick 590 456\n");
    EXPECT_EQ(NamesListed(), 11) << "row 11 not listed";
    EXPECT_TRUE(TextsEndingAt(34, 112 + 16 * 11).empty()) << "nor its shirt";
    MakeMatch(players, 0xFFFF);
    passes.clear();
    RunSet(PostMatchTableScreen, "wait 20\nclick 590 456\n");
    EXPECT_EQ(NamesListed(), 13) << "every entry with a player";
    EXPECT_EQ(TextsEndingAt(34, 112 + 16 * 15), std::vector<std::string>{"16"})
        << "the sixteenth row, no more";
}

TEST_F(PostMatchTest, TheGraphsTopsFollowTheBestFigure) {
    PostMatchFlags = kPostMatchSideChosen | 1;
    SetTab(kTabDefence);
    RunSet(PostMatchGraphsScreen, "wait 20\nclick 590 456\n");
    EXPECT_TRUE(Has(FirstTexts(), "Tackling"));
    EXPECT_EQ(TextsCentredAt(193 + 18 * 5, 88), std::vector<std::string>{"20"})
        << "no tackles: the top stays 20";
    EntryOf(1, 4)[55] = 23;
    EntryOf(1, 4)[56] = 10;
    passes.clear();
    RunSet(PostMatchGraphsScreen, "wait 20\nclick 590 456\n");
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(TextsCentredAt(int16_t(193 + 18 * k), 88), std::vector<std::string>{std::to_string(5 * k)});
    EXPECT_TRUE(Has(FirstTexts(), "Unsuccessful"));
}

// The bars of a graph's row: the shaded boxes at its y, and whether a line closes each at its end.
struct Bar {
    int16_t x, w;
    uint16_t colour;
    bool endLine;
    bool operator==(const Bar&) const = default;
};
std::vector<Bar> BarsOfRow(const std::vector<DrawTraceEntry>& draws, int16_t x0, int16_t x1, int row) {
    const int16_t y = static_cast<int16_t>(106 + 16 * row);
    std::vector<Bar> bars;
    for (size_t i = 0; i < draws.size(); ++i) {
        const DrawTraceEntry& e = draws[i];
        if (e.kind != DrawKind::ShadedBox || e.y != y || e.h != 12 || e.x < x0 || e.x >= x1) continue;
        // The edge line follows; the end line, when drawn, after it, across the bar's end.
        const bool end = i + 2 < draws.size() && draws[i + 2].kind == DrawKind::Line &&
                         draws[i + 2].x == e.x + e.w && draws[i + 2].y == y + 1;
        bars.push_back({e.x, e.w, e.drawColour, end});
    }
    return bars;
}

// Interceptions, top 5 (18 pixels a count): no interceptions no bar; only key ones a single yellow segment
// with its end line; key and other a yellow segment then a blue one, the end line on the last only.
TEST_F(PostMatchTest, TheInterceptionsBarsShowTheKeyOnesFirstAndNothingWithoutAny) {
    const uint8_t yellow[3] = {240, 240, 0}, blue[3] = {41, 134, 226};
    EntryOf(1, 3)[49] = 2;
    EntryOf(1, 3)[29] = 2;
    EntryOf(1, 4)[49] = 3;
    EntryOf(1, 4)[29] = 1;
    PostMatchFlags = kPostMatchSideChosen | 1;
    SetTab(kTabDefence);
    RunSet(PostMatchGraphsScreen, "wait 20\nclick 590 456\n");
    ASSERT_FALSE(passes.empty());
    const std::vector<DrawTraceEntry>& draws = passes.back().draws;
    const int16_t x = 417 + 2, next = 529;
    EXPECT_TRUE(BarsOfRow(draws, x, next, 2).empty());
    EXPECT_EQ(BarsOfRow(draws, x, next, 3), (std::vector<Bar>{{x, 35, StatBarColour(yellow), true}}));
    EXPECT_EQ(BarsOfRow(draws, x, next, 4), (std::vector<Bar>{{x, 17, StatBarColour(yellow), false},
                                                              {x + 17, 35, StatBarColour(blue), true}}));
}

// After extra time the players are off at 120, and Time on pitch keeps its top of 120 and its labels:
// 88 pixels for the whole match, 44 for a substitute on at 60. In 90 minutes a whole match is 66.
TEST_F(PostMatchTest, TimeOnPitchKeepsItsTopOfOneHundredAndTwentyAfterExtraTime) {
    const uint8_t green[3] = {41, 211, 0};
    for (const auto& [fullTime, whole, sub] : {std::tuple{120, 88, 44}, std::tuple{90, 66, 22}}) {
        SCOPED_TRACE(fullTime);
        MakeMatch(players, 5, fullTime);
        PostMatchFlags = kPostMatchSideChosen | 1;
        SetTab(kTabOther);
        passes.clear();
        RunSet(PostMatchGraphsScreen, "wait 20\nclick 590 456\n");
        ASSERT_FALSE(passes.empty());
        const std::vector<DrawTraceEntry>& draws = passes.back().draws;
        EXPECT_EQ(BarsOfRow(draws, 193, 343, 1),
                  (std::vector<Bar>{{194, int16_t(whole), StatBarColour(green), true}}));
        EXPECT_EQ(BarsOfRow(draws, 193, 343, kSubOn),
                  (std::vector<Bar>{{194, int16_t(sub), StatBarColour(green), true}}));
        for (const auto& [at, label] : {std::pair{193, "0"}, {226, "45"}, {259, "90"}, {281, "120"}})
            EXPECT_EQ(TextsCentredAt(int16_t(at), 88), std::vector<std::string>{label}) << at;
    }
}

// The fonts of the texts of the last pass that are the name.
std::vector<int16_t> FontsOf(const std::vector<DrawTraceEntry>& draws, const std::string& name) {
    std::vector<int16_t> fonts;
    for (const DrawTraceEntry& e : draws)
        if (e.kind == DrawKind::Text && e.text == name) fonts.push_back(e.font);
    return fonts;
}

void NameTeam(int side, const char* name) {
    uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
    std::memset(team + kTeamName, 0, kTeamNameSize);
    std::memcpy(team + kTeamName, name, std::strlen(name));
}

// The fixture's glyphs are all 10 wide: the date "August 1998" starts at 604 - 110 = 494, the graphs'
// first frame at 193.
TEST_F(PostMatchTest, ALongNameDropsToTheSmallerFontWhereItWouldRunIntoTheDateOrTheFirstGraph) {
    // The manager's side, second in the score line, 180 wide: past 494 from 320, clear of 232 from 22.
    const char* longName = "Norbrecken Unitedd";
    NameTeam(1, longName);
    SetTab(kTabOther);
    RunSet(PostMatchTableScreen, "wait 20\nclick 590 456\n");
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(FontsOf(passes.back().draws, longName), (std::vector<int16_t>{2, 1}))
        << "the side's name keeps its font, the score line's drops";
    EXPECT_EQ(TextsAt(320, 24), std::vector<std::string>{longName}) << "in its place";
    EXPECT_EQ(FontsOf(passes.back().draws, "Home Town"), (std::vector<int16_t>{2, 1}))
        << "the score line's first name, then the side button's in its own font";

    // The first side on show, as long: clear of the table's headings at 232, not of the graphs' frame at
    // 193; first in the score line it ends at 240 and stays.
    const char* firstName = "Home Town Wanderer";
    NameTeam(0, firstName);
    NameTeam(1, "Away Rovers");
    PostMatchFlags = static_cast<uint8_t>((PostMatchFlags & ~1) | kPostMatchSideChosen);
    passes.clear();
    RunSet(PostMatchTableScreen, "wait 20\nclick 590 456\n");
    EXPECT_EQ(FontsOf(passes.back().draws, firstName), (std::vector<int16_t>{2, 2}));
    SetTab(kTabDefence);
    passes.clear();
    RunSet(PostMatchGraphsScreen, "wait 20\nclick 590 456\n");
    EXPECT_EQ(FontsOf(passes.back().draws, firstName), (std::vector<int16_t>{1, 2}))
        << "the side's name beside the first graph, then the score line's";
}

TEST_F(PostMatchTest, TheLoopRunsTheTableAndTheGraphsUntilDone) {
    SetTab(kTabAttacking);
    PostMatchFlags |= kPostMatchLeave;
    {
        // Show Graphs, Show Stats, Done.
        ScriptRun run("wait 20\nclick 230 461\nwait 20\nclick 230 461\nwait 20\nclick 590 456\n");
        RunPostMatchLoop();
    }
    int tablePasses = 0, graphPasses = 0;
    for (const RecordedPass& pass : passes) {
        if (pass.entry && Has(Texts(pass.draws), "Show Graphs")) ++tablePasses;
        if (pass.entry && Has(Texts(pass.draws), "Show Stats")) ++graphPasses;
    }
    EXPECT_EQ(tablePasses, 2);
    EXPECT_GT(graphPasses, 0);
    EXPECT_NE(PostMatchFlags & kPostMatchLeave, 0);
    EXPECT_EQ(PostMatchFlags & kPostMatchGraphs, 0);
    EXPECT_EQ(PostMatchFlags & kPostMatchSideChosen, 0) << "chosen afresh next match";
    EXPECT_EQ(Tab(), kTabAttacking) << "the tab lasts";
}

} // namespace
