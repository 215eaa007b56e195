// The standard tactics until the tactics file exists, and the running match's tactics.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "database/bitfield.h"
#include "database/handover.h"
#include "menus/gfx_gen.h"
#include "menus/livematch.h"
#include "support/fatal.h"

namespace {

int16_t Word(const TacticRecord& t, int entry, size_t field) {
    return static_cast<int16_t>(LoadU16(t.data() + kTacticEntrySize * static_cast<size_t>(entry) + field));
}

TEST(StandardTactics, EveryFormationPlacesItsTenOnDistinctCells) {
    // Defenders, midfielders and forwards by depth band (Column / 3: 0-1, 2-3, 4-5).
    const std::array<std::array<int, 3>, kFormationCount> lines = {
        {{4, 4, 2}, {5, 3, 2}, {3, 5, 2}, {4, 3, 3}, {3, 4, 3}, {4, 5, 1}, {5, 4, 1}, {4, 2, 4}}};
    for (int16_t n = 0; n < kStandardTactics; ++n) {
        TacticRecord t{};
        t.fill(0xEE);
        GetComputerTactics(t, n);
        std::set<std::pair<int, int>> cells;
        std::array<int, 3> count{};
        for (int e = 0; e < kTacticEntries; ++e) {
            const uint8_t* entry = t.data() + kTacticEntrySize * static_cast<size_t>(e);
            const int row = Word(t, e, kTacticRow);
            const int column = Word(t, e, kTacticColumn);
            EXPECT_TRUE(row >= 0 && row <= 14 && column >= 0 && column <= 17) << n << "/" << e;
            EXPECT_EQ(entry[kTacticColumnBand], column / 3);
            EXPECT_EQ(entry[kTacticRowBand], row / 3);
            EXPECT_EQ(Word(t, e, kTacticRunRow), row);
            EXPECT_EQ(Word(t, e, kTacticRunColumn), column);
            EXPECT_EQ(LoadU32(entry + kTacticFeed), kTacticNoFeed);
            EXPECT_EQ(entry[2] | entry[3] | entry[4] | entry[kTacticShootOnSight] | entry[kTacticLongBall] |
                          entry[kTacticCross],
                      0);
            if (e == 0) continue;
            cells.insert({row, column});
            ++count[static_cast<size_t>(column / 3 <= 1 ? 0 : (column / 3 <= 3 ? 1 : 2))];
        }
        EXPECT_EQ(cells.size(), 10u) << n;
        EXPECT_EQ(count, lines[static_cast<size_t>(n / kTacticStyles)]) << n;
        // Row 0 is the left touchline: shirt 7 stands left and 11 right, and with a back four or five
        // (every formation but 3-5-2, whose shirts 2 to 4 are centre backs) 2 is the right back and
        // 3 the left.
        EXPECT_LT(Word(t, 6, kTacticRow), 7) << n;
        EXPECT_GT(Word(t, 10, kTacticRow), 7) << n;
        if (n / kTacticStyles == 2) continue;
        EXPECT_GT(Word(t, 1, kTacticRow), 7) << n;
        EXPECT_LT(Word(t, 2, kTacticRow), 7) << n;
    }
}

TEST(StandardTactics, OnlyNinetySixExist) {
    TacticRecord t{};
    for (int16_t n : {96, 107, -1})
        EXPECT_FATAL(GetComputerTactics(t, n), "Invalid formation requested in GetComputerTactics\\(\\)");
}

TEST(MatchTactics, EachSideLoadsItsStandardOrCustomTactic) {
    uint8_t* info = ResetEnterGameInfo();
    uint8_t* team1 = GetTeamInfo(info, 1);
    StoreU16(GetTeamInfo(info, 0) + kTeamTactic, 37);
    StoreU16(team1 + kTeamTactic, 96 + 11);
    std::memset(team1 + kTeamCustomTactics + 11 * kTacticRecordSize, 0x3C, kTacticRecordSize);
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
    TacticRecord standard{};
    GetComputerTactics(standard, 37);
    EXPECT_EQ(MatchTactics[0], standard);
    TacticRecord custom;
    custom.fill(0x3C);
    EXPECT_EQ(MatchTactics[1], custom);

    // The copy is one shared buffer; the live record is the match's own.
    TacticRecord* copy = Football_CopyTeamTactic(0);
    EXPECT_EQ(*copy, standard);
    EXPECT_EQ(Football_CopyTeamTactic(1), copy);
    EXPECT_EQ(*copy, custom);
    (*copy)[0] = 0;
    EXPECT_EQ(MatchTactics[1], custom);
    (*Football_GetTeamTactic(1))[0] = 0;
    EXPECT_EQ(MatchTactics[1][0], 0);

    StoreU16(team1 + kTeamTactic, 108);
    EXPECT_FATAL(Football_LoadTeamTactic(1), "Football_LoadTeamTactic\\(\\): invalid tactic 108");
    StoreU16(team1 + kTeamTactic, 0xFFFF);
    EXPECT_FATAL(Football_LoadTeamTactic(1), "Football_LoadTeamTactic\\(\\): invalid tactic -1");
}

} // namespace
