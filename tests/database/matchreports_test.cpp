/*
 * Checks what is carried from a finished match into the season's books: goals, bookings and
 * counters into the club record, and player reports into the fixture. Result() builds a raw
 * two-sided match result, tests adjust single fields of it, and the TBX_ functions copy it on. The
 * club lists are cleared in SetUp because adding looks for the first free place, and a free place
 * is recognised by its end mark. The lists have a fixed length, so what no longer fits is dropped.
 */
#include <gtest/gtest.h>

#include <array>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/matchreports.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "support/database.h"

namespace {

using MatchResultBlock = std::array<uint8_t, 2 * kMatchResultSideSize>;

// A result: per side its goals with scorers 100 + side x 10 + j and minutes j.
MatchResultBlock Result(int homeGoals, int awayGoals) {
    MatchResultBlock r{};
    const int goals[2] = {homeGoals, awayGoals};
    for (int side = 0; side < 2; ++side) {
        uint8_t* s = r.data() + kMatchResultSideSize * side;
        StoreU16(s + kMatchResultGoals, static_cast<uint32_t>(goals[side]));
        // The block starts as zeros, and a zero here would make player 0 the player of the match.
        StoreU16(s + kMatchResultPlayerOfMatch, 0xFFFF);
        for (int j = 0; j < goals[side] && j < kMatchResultGoalEvents; ++j) {
            uint8_t* e = s + kMatchResultGoalList + kGoalEventSize * j;
            StoreU16(e, static_cast<uint32_t>(100 + 10 * side + j));
            e[2] = static_cast<uint8_t>(j);
            // Bit 7 carries the scoring side, so an away goal gets 0x23 | 0x80 = 0xA3. The low
            // bits are a pattern to show that the byte is copied whole.
            e[3] = static_cast<uint8_t>(0x23 | (side << 7));
            e[7] = 9;
        }
    }
    return r;
}

class AfterMatchTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AddClub(0);
        ClearClubGoalList(0);
        ClearClubBookings(0);
        ClearClubMiscStats(0);
    }
    ClubRecord* Club() { return &ClubRecords[0]; }
    uint8_t* Half(int row, int against) {
        // A row is 16 bytes: the first 8 for a goal scored by the club, the other 8 for one scored
        // against it.
        return Club()->data() + kSeasonGoalListOffset + 16 * row + 8 * against;
    }
    int UsedHalves(int against) {
        int used = 0;
        // A half whose scorer is 0xFFFF is free.
        for (int row = 0; row < kSeasonGoalRows; ++row) used += LoadU16(Half(row, against)) != 0xFFFF;
        return used;
    }
};

TEST_F(AfterMatchTest, GoalsGoToConsecutiveRowsFromTheFirstFreeHalf) {
    MatchResultBlock r = Result(0, 3);
    TBX_AddMatchGoals(Club(), r.data(), 0, r.data());
    EXPECT_EQ(UsedHalves(0), 0) << "no goals of its own";
    ASSERT_EQ(UsedHalves(1), 3);
    // Third away goal: scorer 100 + 10 + 2 = 112, in row 2 of the "against" halves.
    EXPECT_EQ(LoadU16(Half(2, 1)), 112);
    EXPECT_EQ(Half(2, 1)[2], 2);
    EXPECT_EQ(Half(2, 1)[3], 0xA3); // type fields and the scoring side copied
    EXPECT_EQ(Half(2, 1)[7], 9);
}

TEST_F(AfterMatchTest, AFullGoalListKeepsWhatFits) {
    // Leaves rows 125 and 126 free, so of the four goals 100 to 103 the first two are kept.
    for (int row = 0; row < 125; ++row) StoreU16(Half(row, 0), 7);
    MatchResultBlock r = Result(4, 0);
    TBX_AddMatchGoals(Club(), r.data(), 0, r.data());
    EXPECT_EQ(UsedHalves(0), 127);
    EXPECT_EQ(LoadU16(Half(125, 0)), 100);
    EXPECT_EQ(LoadU16(Half(126, 0)), 101);
    EXPECT_EQ(UsedHalves(1), 0);
}

TEST_F(AfterMatchTest, AnAwaySideAddsItsOwnGoalsAndTheHomeSidesAgainst) {
    MatchResultBlock r = Result(2, 1);
    TBX_AddMatchGoals(Club(), r.data() + kMatchResultSideSize, 1, r.data());
    // The two columns fill independently: the club's own goal and the first goal against share row
    // 0.
    EXPECT_EQ(UsedHalves(0), 1);
    EXPECT_EQ(LoadU16(Half(0, 0)), 110);
    EXPECT_EQ(UsedHalves(1), 2);
    EXPECT_EQ(LoadU16(Half(1, 1)), 101);
}

TEST_F(AfterMatchTest, PlayerReportsCarryRatingGoalsCardsAndThePlayerOfTheMatch) {
    struct Case {
        int rating, goals, cards;
        bool best;
        uint16_t word;
    } cases[] = {
        {70, 2, 0, false, 70 | 2 << 7},
        {60, 0, 1, false, 60 | 1 << 12},
        {55, 0, 2, false, 55 | 1 << 12 | 1 << 13},
        {40, 1, 3, false, 40 | 1 << 7 | 1 << 13},
        {99, 31, 0, true, 99 | 31 << 7 | 1 << 15},
    };
    // The word holds the rating in bits 0 to 6, goals from bit 7, cards in bits 12 and 13, and the
    // player of the match in bit 15. Rating 70 with 2 goals is 70 + 256 = 326. Card value 1 sets
    // bit 12, 2 sets both and 3 sets bit 13 alone.
    FixtureRecord fixture = EmptyFixtureRecord();
    for (int slot = 0; slot < 5; ++slot) {
        const Case& c = cases[slot];
        MatchResultBlock r = Result(0, 0);
        uint8_t* side = r.data() + kMatchResultSideSize;
        uint8_t* pr = side + kMatchResultPlayerResults + kPlayerResultSize * slot;
        StoreU16(pr + kPlayerResultRating, static_cast<uint32_t>(c.rating));
        StoreU16(pr + kPlayerResultGoals, static_cast<uint32_t>(c.goals));
        StoreU16(pr + kPlayerResultCards, static_cast<uint32_t>(c.cards));
        StoreU16(side + kMatchResultPlayerOfMatch, c.best ? 300u + slot : 0xFFFFu);
        // A report word left over from before keeps its bit 14.
        StoreU16(fixture.data() + kFixtureAwayReports + 6 * slot + 2, 0xFFFF);
        TBX_SetFixturePlayerReport(&fixture, 1, static_cast<int16_t>(300 + slot), static_cast<int16_t>(slot),
                                   side);
        const uint8_t* report = fixture.data() + kFixtureAwayReports + 6 * slot;
        EXPECT_EQ(LoadU16(report), 300u + slot);
        EXPECT_EQ(LoadU16(report + 2), c.word | 1u << 14) << slot;
    }
}

TEST_F(AfterMatchTest, NoPlayerOfTheMatchMarksNobody) {
    FixtureRecord fixture = EmptyFixtureRecord();
    // Player -1 stored in 16 bits equals the "nobody" mark 0xFFFF, so a bare comparison would give
    // him the award.
    MatchResultBlock r = Result(0, 0);
    // The player number -1 itself is no player of the match.
    TBX_SetFixturePlayerReport(&fixture, 0, -1, 0, r.data());
    EXPECT_EQ(LoadU16(fixture.data() + kFixtureHomeReports + 2) & 0x8000u, 0u);
    TBX_ClearFixturePlayerReports(&fixture, 0);
    for (int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(LoadU16(fixture.data() + kFixtureHomeReports + 6 * slot), 0xFFFFu);
        EXPECT_EQ(LoadU16(fixture.data() + kFixtureHomeReports + 6 * slot + 2), 0u);
    }
}

TEST_F(AfterMatchTest, BookingsStopAtTheEndMarkAndAtAFullList) {
    MatchResultBlock r = Result(0, 0);
    uint8_t* b = r.data() + kMatchResultBookingList;
    // Entries are pairs of bytes. The fourth pair is the end mark, so the fifth must not be
    // copied.
    const uint8_t entries[] = {10, 1, 44, 3, 80, 1, 0, 0, 90, 1};
    std::copy(std::begin(entries), std::end(entries), b);
    uint8_t* list = Club()->data() + kSeasonBookingListOffset;
    list[0] = 5;
    list[1] = 1;
    TBX_AddMatchBookings(Club(), r.data());
    EXPECT_EQ(list[2], 10);
    EXPECT_EQ(list[5], 3);
    EXPECT_EQ(list[6], 80);
    EXPECT_EQ(list[8], 0xFF) << "the end mark stops the copy";

    // Fills 199 of the 200 places; of the three bookings offered, only the first finds room.
    for (int k = 0; k < 199; ++k) list[2 * k] = 1;
    TBX_AddMatchBookings(Club(), r.data());
    EXPECT_EQ(list[2 * 199], 10);
    EXPECT_EQ(list[2 * 199 + 1], 1);
}

TEST_F(AfterMatchTest, CountersAddUpWithWrapAround) {
    MatchResultBlock r = Result(0, 0);
    uint8_t* side = r.data() + kMatchResultSideSize;
    for (int k = 0; k < kMatchCounters; ++k) StoreU16(side + kMatchResultCounters + 2 * k, 1u + k);
    uint8_t* column1 = Club()->data() + kSeasonMatchCountersOffset + 20;
    // Counter ten adds 10 to 65535, which wraps to 9 in 16 bits.
    StoreU16(column1 + 18, 0xFFFF);
    TBX_AddMatchMiscStats(Club(), side, 1);
    EXPECT_EQ(LoadU16(column1), 1u);
    EXPECT_EQ(LoadU16(column1 + 16), 9u);
    EXPECT_EQ(LoadU16(column1 + 18), 9u);
    EXPECT_EQ(LoadU16(Club()->data() + kSeasonMatchCountersOffset), 0u) << "the other column";
}

} // namespace
