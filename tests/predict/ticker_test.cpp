// The latest-scores ticker: records revealed by their minute, one a step, the hidden ones passed over,
// and the panel of the last six.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "predict/scoreflash.h"
#include "predict/screentest.h"

namespace {

namespace SF = ScoreFlashBits;

struct Flash {
    int kind = 1;
    int minute = 0;
    int event = 0;
    bool hidden = false;
    int side = 0; // the event's club plays at home (0) or away
    int goals = 1, otherGoals = 0;
};

class TickerTest : public MatchScreenTest {
protected:
    void SetFlashes(const std::vector<Flash>& flashes) {
        ScoreFlashCount = int16_t(flashes.size());
        for (size_t k = 0; k < flashes.size(); ++k) {
            const Flash& f = flashes[k];
            ScoreFlashRecord& r = ScoreFlashes[k];
            r = {};
            WriteBits(r.data(), SF::Kind, uint32_t(f.kind));
            WriteBits(r.data(), SF::Club, uint32_t(2 + f.side));
            WriteBits(r.data(), SF::OtherClub, uint32_t(3 - f.side));
            WriteBits(r.data(), SF::Goals, uint32_t(f.goals));
            WriteBits(r.data(), SF::OtherGoals, uint32_t(f.otherGoals));
            WriteBits(r.data(), SF::Minute, uint32_t(f.minute));
            WriteBits(r.data(), SF::Event, uint32_t(f.event));
            WriteBits(r.data(), SF::Side, uint32_t(f.side));
            WriteBits(r.data(), SF::Player, 0x7FFFF);
            WriteBits(r.data(), SF::HideInTicker, f.hidden ? 1u : 0u);
        }
    }
    static int MinuteOf(int k) { return int(ReadBits(ScoreFlashes[size_t(k)].data(), SF::Minute)); }
    static int EventOf(int k) { return int(ReadBits(ScoreFlashes[size_t(k)].data(), SF::Event)); }
    // The detail rows drawn: the minutes they end with, in order.
    std::vector<std::string> DetailRows() const {
        std::vector<std::string> rows;
        for (const DrawTraceEntry& e : Drawn(DrawKind::Text))
            if (e.font == 0) rows.push_back(e.text);
        return rows;
    }
};

TEST_F(TickerTest, TheSortOrdersByMinuteThenByEventNumber) {
    SetFlashes({{.minute = 30, .event = 2},
                {.minute = 12, .event = 5},
                {.minute = 30, .event = 0},
                {.minute = 12, .event = 1},
                {.minute = 88, .event = 0}});
    SortMatchEvents();
    std::vector<std::pair<int, int>> order;
    for (int k = 0; k < 5; ++k) order.push_back({MinuteOf(k), EventOf(k)});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{12, 1}, {12, 5}, {30, 0}, {30, 2}, {88, 0}}));
}

// Per step of the watched match, its minute and whether a record came out.
TEST_F(TickerTest, RecordsComeOutByTheirMinuteOneAStep) {
    struct Case {
        std::vector<Flash> flashes;
        std::vector<int> stepMinutes;
        std::vector<int> revealed;
        int endIndex;
    };
    const Case cases[] = {
        // A record of the very minute comes out; a later one waits.
        {{{.minute = 20}, {.minute = 21}}, {19, 20, 20, 20}, {0, 1, 0, 0}, 1},
        // A burst at one minute comes out over the following steps.
        {{{.minute = 5, .event = 0}, {.minute = 5, .event = 1}, {.minute = 5, .event = 2}},
         {5, 5, 5, 5},
         {1, 1, 1, 0},
         3},
        // A hidden record is passed over unseen and does not hold back the next.
        {{{.minute = 5, .hidden = true}, {.minute = 6}}, {7, 7, 7}, {0, 1, 0}, 2},
        // Nothing to show.
        {{}, {90}, {0}, 0},
    };
    for (const Case& c : cases) {
        SetFlashes(c.flashes);
        TickerIndex = 0;
        std::vector<int> revealed;
        for (int minute : c.stepMinutes) revealed.push_back(ShowNextTickerEntry(int16_t(minute)));
        EXPECT_EQ(revealed, c.revealed);
        EXPECT_EQ(TickerIndex, c.endIndex);
    }
}

TEST_F(TickerTest, ThePanelShowsTheLastSixRevealed) {
    std::vector<Flash> flashes;
    for (int k = 0; k < 7; ++k) flashes.push_back({.minute = 10 + k});
    SetFlashes(flashes);
    SetMatchFlag2(MF2::LatestScoresView, 1);
    for (int k = 0; k < 7; ++k) ASSERT_EQ(ShowNextTickerEntry(90), 1);
    // The last reveal drew the panel with the records 1 .. 6.
    std::vector<DrawTraceEntry> lastPanel;
    for (const DrawTraceEntry& e : trace) {
        if (e.kind == DrawKind::Text && e.y == 232 - 0 && e.x < 204 &&
            e.text.find("Latest") != std::string::npos)
            lastPanel.clear();
        lastPanel.push_back(e);
    }
    std::vector<std::string> details;
    std::vector<int> rowsY;
    for (const DrawTraceEntry& e : lastPanel)
        if (e.kind == DrawKind::Text && e.font == 0) {
            details.push_back(e.text);
            rowsY.push_back(e.y);
        }
    EXPECT_EQ(details, (std::vector<std::string>{" 11", " 12", " 13", " 14", " 15", " 16"}));
    EXPECT_EQ(rowsY, (std::vector<int>{265, 291, 317, 343, 369, 395}));
}

TEST_F(TickerTest, EachKindHasItsDetailRow) {
    struct Case {
        int kind, side;
        std::string detail;
        int colour;
        int x;
    };
    const Case cases[] = {
        {1, 0, " 33", 1, 176},
        {2, 0, " 33 pen", 1, 176},
        {3, 1, " 33 o.g.", 1, 232},
        {4, 1, " sent off 33", 4, 232},
        {5, 0, " missed pen 33", 6, 176},
        {6, 0, " stretchered off 33", 15, 176},
        {7, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        trace.clear();
        SetFlashes({{.kind = c.kind, .minute = 33, .side = c.side, .goals = 2, .otherGoals = 1}});
        DrawTicker(0, 0);
        std::vector<DrawTraceEntry> rows;
        for (const DrawTraceEntry& e : Drawn(DrawKind::Text))
            if (e.font == 0) rows.push_back(e);
        if (c.detail.empty()) {
            EXPECT_TRUE(rows.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(rows.size(), 1u) << c.kind;
        EXPECT_EQ(rows[0].text, c.detail);
        EXPECT_EQ(rows[0].textColour, c.colour) << c.kind;
        EXPECT_EQ(c.side == 0 ? rows[0].x + rows[0].w : rows[0].x, c.x) << c.kind;
        // The event's club is named on its own side of the score, with its goals.
        const std::vector<std::string> texts = Texts();
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(texts[2], c.side == 0 ? "2" : "1") << "home goals";
        EXPECT_EQ(texts[4], c.side == 0 ? "1" : "2") << "away goals";
    }
}

} // namespace
