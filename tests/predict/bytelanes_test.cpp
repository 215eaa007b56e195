// The byte-lane kernels: each plain form against what it means, and the SSE2 form against the plain one
// over many drawn inputs, the edges of every byte and word among them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/random.h"
#include "predict/bytelanes.h"

namespace {

// Returns a value from low to high, both included; high must not be below low. The remainder is
// taken unsigned, so it cannot be negative: Draw(-5, 65) adds 0 to 70 to -5.
int Draw(int low, int high) {
    return low +
           static_cast<int>(static_cast<uint32_t>(GameRandom()) % static_cast<uint32_t>(high - low + 1));
}
// One time in four one of the edges, else a value of the range.
template <size_t N> int DrawWithEdges(const int (&edges)[N], int low, int high) {
    // The edges need not lie within low and high, so a narrow range can still be mixed with
    // extreme values.
    return Draw(0, 3) == 0 ? edges[static_cast<size_t>(Draw(0, static_cast<int>(N) - 1))] : Draw(low, high);
}
// The ends of a signed 16-bit word, and both sides of the points where a byte overflows (255,
// 256), goes negative (-1, 0) or has its top bit set (127, 128).
constexpr int kWordEdges[] = {-32768, -32767, -256, -1, 0, 1, 127, 128, 254, 255, 256, 32767};

// Stores word k low byte first, the order in which SSE2 reads 16-bit lanes on x86. 300 becomes 2C
// 01 and -1 becomes FF FF.
void PutWord(std::array<uint8_t, 2 * kStatWords>& words, int k, int value) {
    words[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(value & 0xFF);
    words[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

TEST(ByteLanesTest, EachStatIsClampedIntoItsByte) {
    struct Case {
        int word;
        int byte;
    };
    constexpr Case kCases[] = {{-32768, 0}, {-1, 0},    {0, 0},     {1, 1},     {99, 99},
                               {254, 254},  {255, 255}, {256, 255}, {300, 255}, {32767, 255}};
    constexpr int kCaseCount = static_cast<int>(std::size(kCases));
    std::array<uint8_t, 2 * kStatWords> words{};
    // The cases repeat over the words, so word k holds case k modulo 10 and the check below finds
    // its expected byte the same way.
    for (int k = 0; k < kStatWords; ++k) PutWord(words, k, kCases[k % kCaseCount].word);
    std::array<uint8_t, 32> bytes{};
    StatBytesPlain(words.data(), bytes);
    for (int k = 0; k < kStatWords; ++k)
        EXPECT_EQ(bytes[StatByteAt(k)], kCases[k % kCaseCount].byte) << "stat " << k;
    // Bytes 20 to 23 appear a second time at 24 to 27. StatByteAt alone would not show this, as it
    // gives one place for each stat.
    for (int k = 20; k < 24; ++k) EXPECT_EQ(bytes[static_cast<size_t>(k + 4)], bytes[static_cast<size_t>(k)]);
}

TEST(ByteLanesTest, TheStatBytesOfTheVectorFormAreThePlainOnes) {
#if defined(__SSE2__)
    // A fixed seed draws the same inputs on every run, so the round number in a failure is enough
    // to find the case again.
    SeedGameRandom(5);
    for (int round = 0; round < 20000; ++round) {
        std::array<uint8_t, 2 * kStatWords> words{};
        // The range from -400 to 400 reaches past both ends of a byte, so clamping to 0 and to 255
        // both come up often, even without the edges.
        for (int k = 0; k < kStatWords; ++k) PutWord(words, k, DrawWithEdges(kWordEdges, -400, 400));
        std::array<uint8_t, 32> plain{}, lanes{};
        StatBytesPlain(words.data(), plain);
        StatBytesSse2(words.data(), lanes);
        ASSERT_EQ(lanes, plain) << "round " << round;
    }
#else
    // Without SSE2 the test reports itself as skipped, not as passed.
    GTEST_SKIP() << "this build has no SSE2 form";
#endif
}

TEST(ByteLanesTest, TheCounterLoadOfTheVectorFormIsThePlainOne) {
#if defined(__SSE2__)
    SeedGameRandom(8);
    constexpr int kByteEdges[] = {0, 1, 127, 128, 254, 255};
    for (int round = 0; round < 20000; ++round) {
        PredictPlayer p;
        // Fills the whole record with drawn bytes, not only plausible skills, so the two forms
        // must agree on any content.
        for (uint8_t& b : p.Data) b = static_cast<uint8_t>(DrawWithEdges(kByteEdges, 0, 255));
        ASSERT_EQ(CounterLoadSse2(p), CounterLoadPlain(p)) << "round " << round;
    }
#else
    GTEST_SKIP() << "this build has no SSE2 form";
#endif
}

TEST(ByteLanesTest, TheMenOfALineMeetTheBallAndTheOthersStandAtTheirPlaces) {
    SideRoster roster;
    roster.placed = 9;
    roster.roles = {0, 1, 2, 3, 4, 5, 6, 255, 2, 2, 2, 2, 2, 2, 2, 2};
    for (size_t k = 0; k < kSlotsPerSide; ++k) roster.depths[k] = static_cast<int16_t>(10 + k);
    struct Case {
        int line;
        uint32_t members; // of the first nine
    };
    // Lines take roles 0-1, 0-2, 1-3, 2-4, 3-5 and 4-5; role 6 (the keeper's) and 255 are of none.
    constexpr Case kCases[] = {{0, 0b000000011}, {1, 0b100000111}, {2, 0b100001110},
                               {3, 0b100011100}, {4, 0b000111000}, {5, 0b000110000}};
    for (const Case& c : kCases) {
        std::array<int16_t, kSlotsPerSide> ys{};
        EXPECT_EQ(LineMembersPlain(roster, c.line, 42, ys), c.members) << "line " << c.line;
        for (size_t k = 0; k < kSlotsPerSide; ++k) {
            const bool in =
                k < 9 ? ((c.members >> k) & 1u) != 0 : roster.roles[k] == 2 && c.line >= 1 && c.line <= 3;
            EXPECT_EQ(ys[k], in ? 42 : roster.depths[k]) << "line " << c.line << " place " << k;
        }
    }
}

TEST(ByteLanesTest, TheLineOfTheVectorFormIsThePlainOne) {
#if defined(__SSE2__)
    SeedGameRandom(6);
    // Roles above 6 belong to no line. 127 and 128 matter because SSE2 compares bytes as signed,
    // so a role from 128 up could pass for a negative number.
    constexpr int kRoleEdges[] = {0, 1, 5, 6, 7, 127, 128, 200, 255};
    constexpr int kBallEdges[] = {-32768, -1, 0, 30, 60, 61, 32767};
    for (int round = 0; round < 20000; ++round) {
        SideRoster roster;
        roster.placed = Draw(0, 16);
        for (size_t k = 0; k < kSlotsPerSide; ++k) {
            roster.roles[k] = static_cast<uint8_t>(DrawWithEdges(kRoleEdges, 0, 6));
            roster.depths[k] = static_cast<int16_t>(DrawWithEdges(kWordEdges, -5, 65));
        }
        const int line = Draw(0, 5);
        const int ballY = DrawWithEdges(kBallEdges, 0, 60);
        std::array<int16_t, kSlotsPerSide> plainYs{}, laneYs{};
        const uint32_t plain = LineMembersPlain(roster, line, ballY, plainYs);
        // The mask and the positions are separate results, so both are compared.
        ASSERT_EQ(LineMembersSse2(roster, line, ballY, laneYs), plain) << "round " << round;
        ASSERT_EQ(laneYs, plainYs) << "round " << round;
    }
#else
    GTEST_SKIP() << "this build has no SSE2 form";
#endif
}

// Each entry is an index into the carries, and bit k is set when man k is placed and his entry has
// a positive count. With five placed, entries 3, 10 and 3 at places 1, 3 and 4 give 0b11010. Entry
// 7 at place 2 drops out because its count is -1.
TEST(ByteLanesTest, TheCarriersAreThePlacedMenOfPlacesWithCarries) {
    SideRoster roster;
    roster.entries = {0, 3, 7, 10, 3, 11, -1, 2, 5, 6, 10, 3, 3, 3, 3, 3};
    std::array<int16_t, kStarters> carries{};
    carries[3] = 2;
    carries[7] = -1; // no carry
    carries[10] = 1;
    carries[5] = 32767;
    struct Case {
        int placed;
        uint32_t members;
    };
    // Entries 11 and -1 are no place; the men past the placed ones are left out.
    constexpr Case kCases[] = {
        {0, 0}, {1, 0}, {2, 0b10}, {5, 0b11010}, {11, 0b10100011010}, {16, 0b1111110100011010}};
    for (const Case& c : kCases) {
        roster.placed = c.placed;
        EXPECT_EQ(CarrierMembersPlain(roster, carries), c.members) << "placed " << c.placed;
    }
}

TEST(ByteLanesTest, TheCarriersOfTheVectorFormAreThePlainOnes) {
#if defined(__SSE2__)
    SeedGameRandom(7);
    // Entries outside 0 to 10 must be rejected before they serve as an index, so the edges lie on
    // both sides of that range.
    constexpr int kEntryEdges[] = {-128, -1, 0, 10, 11, 15, 127};
    for (int round = 0; round < 20000; ++round) {
        SideRoster roster;
        roster.placed = Draw(0, 16);
        for (size_t k = 0; k < kSlotsPerSide; ++k)
            roster.entries[k] = static_cast<int8_t>(DrawWithEdges(kEntryEdges, 0, 10));
        std::array<int16_t, kStarters> carries{};
        // Half the counts are forced to 0, so men with and without carries are mixed in most
        // rounds.
        for (int16_t& c : carries)
            c = static_cast<int16_t>(Draw(0, 1) == 0 ? 0 : DrawWithEdges(kWordEdges, -2, 3));
        ASSERT_EQ(CarrierMembersSse2(roster, carries), CarrierMembersPlain(roster, carries))
            << "round " << round;
    }
#else
    GTEST_SKIP() << "this build has no SSE2 form";
#endif
}

// The best is sought among all three players, but only the first two are rewritten. For Tackling
// the best is 9, so 9 becomes 9 x 90/9 + 1 = 91 and 1 becomes 11. A best of 0 leaves the skill
// alone, which also avoids a division by zero.
TEST(ByteLanesTest, AStretchedSkillIsNinetyTimesItsShareOfTheBestPlusOne) {
    std::array<PredictPlayer, 3> records{};
    records[0].Set(PP::Passing, 80);
    records[1].Set(PP::Passing, 40);
    records[2].Set(PP::Passing, 120); // the best, but not among those stretched
    records[0].Set(PP::Tackling, 9);
    records[1].Set(PP::Tackling, 1);
    records[0].Set(PP::Pace, 200);
    std::array<PredictPlayer*, 3> players = {&records[0], &records[1], &records[2]};
    StretchSkillsPlain(players.data(), 3, 2);
    EXPECT_EQ(records[0].Get(PP::Passing), 61); // 80 x 90/120 + 1
    EXPECT_EQ(records[1].Get(PP::Passing), 31);
    EXPECT_EQ(records[2].Get(PP::Passing), 120) << "past the masked players nothing is written";
    EXPECT_EQ(records[0].Get(PP::Tackling), 91);
    EXPECT_EQ(records[1].Get(PP::Tackling), 11);
    EXPECT_EQ(records[0].Get(PP::Heading), 0) << "a skill nobody has stays as it is";
    EXPECT_EQ(records[0].Get(PP::Pace), 200) << "Pace is not stretched";
}

TEST(ByteLanesTest, TheSkillsStretchedByTheVectorFormAreThePlainOnes) {
#if defined(__SSE2__)
    SeedGameRandom(9);
    // 89 to 91 lie around the factor 90 and the top result 91; the others are the ends of a byte
    // and the point where its top bit is set.
    constexpr int kByteEdges[] = {0, 1, 2, 89, 90, 91, 127, 128, 254, 255};
    for (int round = 0; round < 5000; ++round) {
        std::array<PredictPlayer, 2 * kSlotsPerSide> records{};
        for (PredictPlayer& p : records)
            for (uint8_t& b : p.Data) {
                // Now and then a skill nobody has.
                const int value = DrawWithEdges(kByteEdges, 0, 255);
                b = static_cast<uint8_t>(Draw(0, 15) == 0 ? 0 : value);
            }
        // A zero drawn here and there rarely clears a skill for a whole group, so every seventh
        // round clears Heading for everyone to reach the case where the best is 0.
        if (round % 7 == 0)
            for (PredictPlayer& p : records) p.Set(PP::Heading, 0);
        std::array<PredictPlayer*, 2 * kSlotsPerSide> players{};
        for (size_t k = 0; k < records.size(); ++k) players[k] = &records[k];
        const int count = Draw(0, 2 * kSlotsPerSide);
        // Never more than count, since the stretched players are the first of those searched for
        // the best. Both may be 0.
        const int masked = Draw(0, count);
        // Stretching overwrites the records in place, so the input is kept to give the second form
        // the same start.
        const auto before = records;
        StretchSkillsPlain(players.data(), count, masked);
        const auto plain = records;
        // Assigns into the same array, so the pointers in players stay valid.
        records = before;
        StretchSkillsSse2(players.data(), count, masked);
        // Compares all the records, also those past masked and past count, so a vector write
        // beyond the players meant to change is caught.
        for (size_t k = 0; k < records.size(); ++k)
            ASSERT_EQ(records[k].Data, plain[k].Data) << "round " << round << " player " << k;
    }
#else
    GTEST_SKIP() << "this build has no SSE2 form";
#endif
}

} // namespace
