/*
 * Tests how a player's stats are worked out from the profile and curve tables, and how those
 * tables are built. AttributeTest checks the bare curve functions, StatTest adds a small world of
 * hand-set curves and profiles in which the expected stats can be worked out by hand, and
 * BuilderTest runs the real builders on a seeded generator and checks ranges, order and poll
 * counts. The tables are globals that the fixtures and tests write directly, so a test may change
 * an entry after SetUp and the next getter call sees it. The last tests compare the quick paths
 * with the plain ones.
 */
#include "database/attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/player.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

void SetCurve(int row, int rate, int offset) {
    // Growth is the root of rate * x * 2 / 5 - offset, decline the root of rate * x * 52 / 3 -
    // offset, as the worked cases below show.
    AgeCurveTable[row] = {0, static_cast<int16_t>(rate), static_cast<int16_t>(offset)};
}

void SetStatCurve(int curveRow, int column, int position, int ageCurveRow) {
    // A row holds 8 columns of 13 positions, 104 entries: row 1, column 2, position 3 is entry 104
    // + 26 + 3 = 133.
    StatCurveTable[curveRow * 104 + column * 13 + position] = static_cast<uint16_t>(ageCurveRow);
}

// Curve values and declines, including the low-16-bit wrap of t.
struct CurveCase {
    int rate;
    int offset;
    int x;
    int16_t growth;
    int16_t decline;
};
const CurveCase kCurveCases[] = {
    {10, 0, 100, 20, 131},  // growth t = 400; decline t = 100 x 52 x 10 / 3 = 17333
    {10, 500, 100, 0, 129}, // t below 0 gives 0
    {18, 0, 6552, 0, 112},  // growth 47174 reads as a negative 16-bit number; decline 2044224 wraps to 12608
    {18, 0, 9723, 66, 137}, // growth 70005 wraps to 4469
    {18, 0, 200, 37, 0},    // decline 62400 reads as negative
    {18, 0, 300, 46, 167},  // decline 93600 wraps to 28064
    {3, 599, 1, 0, 0},      // the smallest rate against the largest offset
    {0, 0, 32767, 0, 0},    // a zero rate has no curve
    {5, 100, 50, 0, 65},    // growth t exactly 0
    {5, 99, 50, 1, 65},     // growth t = 1
};

class AttributeTest : public DatabaseTest {};

TEST_F(AttributeTest, CurveAndDeclineValues) {
    for (const CurveCase& c : kCurveCases) {
        SetCurve(7, c.rate, c.offset);
        EXPECT_EQ(GetAgeCurveValue(7, static_cast<int16_t>(c.x)), c.growth)
            << c.rate << " " << c.offset << " " << c.x;
        EXPECT_EQ(GetAgeDeclineValue(7, static_cast<int16_t>(c.x)), c.decline)
            << c.rate << " " << c.offset << " " << c.x;
    }
}

// Every value a curve can take, wrapped ones included, against the square root worked out directly.
TEST_F(AttributeTest, CurveValuesAreTheFloorOfTheSquareRoot) {
    auto expected = [](int64_t t) {
        // Keeps the low 16 bits and reads them as a signed number, as the curve functions must:
        // 70005 becomes 4469, 32768 becomes -32768.
        const auto low = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(t) & 0xFFFF));
        int root = 0;
        while ((root + 1) * (root + 1) <= low) ++root;
        return low < 0 ? int16_t{0} : static_cast<int16_t>(root);
    };
    // With rate 0 and x 0, t is simply -offset, so the sweep goes through each value from -32767
    // to 32767.
    for (int offset = -32767; offset <= 32767; ++offset) {
        SetCurve(7, 0, offset);
        ASSERT_EQ(GetAgeCurveValue(7, 0), expected(-offset)) << offset;
    }
    // Rate 10 makes t = 4x, up to 131068, which runs through the 16-bit range almost twice and so
    // covers wrapped values.
    SetCurve(7, 10, 0);
    for (int x = 0; x <= 32767; ++x) {
        ASSERT_EQ(GetAgeCurveValue(7, static_cast<int16_t>(x)), expected(int64_t{4} * x)) << x;
    }
}

TEST_F(AttributeTest, CurveRowOutsideTheTableIsADataError) {
    EXPECT_DATA_ERROR(GetAgeCurveValue(250, 1), "Accessing age curve row: '250'");
    EXPECT_DATA_ERROR(GetAgeDeclineValue(-1, 1), "Accessing age curve row: '-1'");
}

// A world where every column has its own curve: at x = 50 the ability curve of column c is c + 1,
// and at age 15 the decline of column c is 4 (c + 1). Profile byte b is 10 b.
class StatTest : public AttributeTest {
protected:
    static constexpr int kAbilityCurve = 100;
    static constexpr int kAbilityRow = 3;
    static constexpr int kPhysicalRow = 4;
    static constexpr int kPersonalityRow = 5;

    void SetUp() override {
        AttributeTest::SetUp();
        SetCurve(0, 5, 0); // the curve of row 0 is sqrt(2x)
        for (int c = 0; c < 8; ++c) {
            // At x = 50, t = 100 - (100 - (c + 1)^2), so the root is exactly c + 1.
            SetCurve(10 + c, 5, 100 - (c + 1) * (c + 1));
            // At age 15 the product 15 x 52 x 4 / 3 is 1040, which leaves 16 (c + 1)^2 and a root
            // of 4 (c + 1).
            SetCurve(20 + c, 4, 1040 - 16 * (c + 1) * (c + 1));
        }
        for (int position = 0; position < 13; ++position) {
            for (int c = 0; c < 8; ++c) {
                SetStatCurve(kAbilityCurve, c, position, 10 + c);
                // Position 13 of column 7 falls on column 0 of the following row, so the row after
                // the ability curve gets the same curves.
                SetStatCurve(kAbilityCurve + 1, c, position, 10 + c);
                // Rows 0x08 and 0x09 are the physical curve rows that the tests reach; 0xF9 is the
                // highest row number with bits 1 and 2 clear.
                for (int curveRow : {0x08, 0x09, 0xF9}) SetStatCurve(curveRow, c, position, 20 + c);
            }
        }
        for (int b = 0; b < 8; ++b) AbilityProfileTable[kAbilityRow][b] = static_cast<uint8_t>(10 * b);
        for (int b = 0; b < 7; ++b) {
            PhysicalProfileTable[kPhysicalRow][b] = static_cast<uint8_t>(50 + b);
            PersonalityProfileTable[kPersonalityRow][b] = static_cast<uint8_t>(100 + b);
        }
    }

    // A player of the given position whose physical curve row is 0x08 (initial 1 + surname 2 + row 5).
    int16_t MakePlayer(int position, int age = 15) {
        PlayerShape shape;
        shape.position = position;
        shape.age = age;
        shape.abilityStats = kAbilityRow;
        shape.physicalStats = kPhysicalRow;
        shape.abilityCurve = kAbilityCurve;
        shape.initial = 1;
        shape.surname = 2;
        int16_t p = AddFullPlayer(shape);
        Write(PlayerPermRecords[p], kPermPersonalityStats, kPersonalityRow);
        SetPlayerTraining(p, 160);
        SetPlayerCareerApps(p, 20); // x = (160 / 2 + 20) / 2 = 50
        return p;
    }
};

TEST_F(StatTest, AbilityStatsSwapTheLastTwoColumns) {
    int16_t p = MakePlayer(5);
    // Column c gives 10 c + (c + 1), so columns 6 and 7 give 67 and 78; stats 6 and 7 read them
    // the other way round.
    const int16_t expected[8] = {1, 12, 23, 34, 45, 56, 78, 67};
    for (int16_t k = 0; k < 8; ++k) EXPECT_EQ(GetPlayerAbilityStat(p, k), expected[k]) << k;
}

TEST_F(StatTest, AbilityStatNeverPassesOneHundred) {
    int16_t p = MakePlayer(5);
    // Deadball is stat 7 but reads profile byte 6.
    AbilityProfileTable[kAbilityRow][6] = 99;
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatDeadball), 100); // 99 + 7
}

TEST_F(StatTest, AbilityStatFollowsTrainingAndAppsAtOnce) {
    int16_t p = MakePlayer(5);
    SetPlayerTraining(p, 1000);
    SetPlayerCareerApps(p, 0); // x = 250: t = 500 - 99
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatKeeping), 0 + 20);
    // The appearances come first, then the training: (160 / 2 + 20) / 2 = 50, the MakePlayer
    // figures, though the record now holds others.
    EXPECT_EQ(GetPlayerAbilityStat2(p, kStatKeeping, 20, 160), 0 + 1);
    EXPECT_EQ(GetPlayerAbilityStat2(p, kStatKeeping, 260, 0), 0 + 12); // x = 130: t = 260 - 99
}

TEST_F(StatTest, AbilityPotentialUsesTheAge) {
    int16_t p = MakePlayer(5);
    // x = 1 x 208 / 2 = 104: t = 208 - 99 = 109.
    EXPECT_EQ(GetPlayerAbilityPotential(p, kStatKeeping, 1), 10);
    // Age 157 gives x = 16328 and t = 32560; one year more and t = 32768 wraps to the lowest number.
    EXPECT_EQ(GetPlayerAbilityPotential(p, kStatHeading, 157), 100);
    // The root of 32560 is 180 and is cut to 100 in the check above; the wrapped t gives 0, so
    // just the profile's 10 is left.
    EXPECT_EQ(GetPlayerAbilityPotential(p, kStatHeading, 158), 10);
}

TEST_F(StatTest, ExtraPlayerAgedFiveHasXOf260) {
    PlayerShape shape;
    shape.position = 5;
    shape.age = 5;
    shape.abilityStats = kAbilityRow;
    shape.abilityCurve = kAbilityCurve;
    int16_t p = AddExtraPlayer(shape);
    // Training 5 x 208 and no career apps: t = 520 - 99 = 421.
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatKeeping), 20);
}

TEST_F(StatTest, ManagerPositionReadsTheNextColumn) {
    PlayerShape shape;
    shape.position = 13;
    shape.abilityStats = kAbilityRow;
    shape.abilityCurve = kAbilityCurve;
    shape.age = 3; // x = 156
    int16_t p = AddExtraPlayer(shape);
    // Column 0 of position 13 is entry 13 of the row, the same word as column 1 of position 0,
    // whose offset is 96.
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatKeeping), 0 + 14); // sqrt(312 - 96)
    // Position 0 of the next column is the word that column 0 of position 13 reads.
    SetStatCurve(kAbilityCurve, 1, 0, 0);
    SetStatCurve(kAbilityCurve, 2, 0, 0);
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatKeeping), 0 + 17); // row 0: sqrt(312)
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatHeading), 10 + 17);
}

TEST_F(StatTest, ManagerOfTheLastCurveRowStaysInsideTheTable) {
    PlayerShape shape;
    shape.position = 13;
    shape.abilityStats = kAbilityRow;
    // The last row: entry 249 x 104 + 7 x 13 + 13 = 26000 would be one past a table of 250 x 104.
    shape.abilityCurve = 249;
    shape.age = 3;
    int16_t p = AddExtraPlayer(shape);
    // Control (column 7) of position 13 would be the word after the table: curve row 0 instead.
    EXPECT_EQ(GetPlayerAbilityStat(p, kStatControl), 70 + 17);
}

TEST_F(StatTest, PhysicalStatsInTheirColumnOrderWithTheirDeclines) {
    int16_t p = MakePlayer(5);
    // At curve 0 Stamina takes twice its column's decline, 24 instead of 12; Resilience takes a
    // quarter of its 20.
    SetPlayerAbilityCurve(p, 0);
    // Columns 0, 1, 3, 2, 4, 5, 6 decline by 4, 8, 16, 12, 20, 24, 28.
    const int16_t expected[7] = {50 - 4, 51 - 8, 52 - 16, 53 - 24, 54 - 5, 55 - 24, 56 - 28};
    for (int16_t k = 8; k < 15; ++k) EXPECT_EQ(GetPlayerPhysicalStat(p, k), expected[k - 8]) << k;
}

TEST_F(StatTest, GoalkeeperLosesAQuarterOfTheAgilityDecline) {
    // The outfield player shows the full Agility decline of 8; the keeper's is cut to a quarter,
    // 2. The Resilience cut applies to both.
    int16_t keeper = MakePlayer(0);
    int16_t outfield = MakePlayer(1);
    EXPECT_EQ(GetPlayerPhysicalStat(keeper, kStatAgility), 51 - 2);
    EXPECT_EQ(GetPlayerPhysicalStat(outfield, kStatAgility), 51 - 8);
    EXPECT_EQ(GetPlayerPhysicalStat(keeper, kStatResilience), 54 - 5);
    EXPECT_EQ(GetPlayerPhysicalStat(outfield, kStatResilience), 54 - 5);
}

TEST_F(StatTest, StaminaDeclineShrinksWithTheAbilityCurve) {
    int16_t p = MakePlayer(5);
    // The column's decline is 12: curve 0 doubles it, 125 leaves it as it is and 249 brings it to
    // nothing.
    struct {
        int curve;
        int16_t stamina;
    } cases[] = {{0, 53 - 24}, {249, 53 - 0}, {125, 53 - 12}};
    for (auto c : cases) {
        SetPlayerAbilityCurve(p, c.curve);
        EXPECT_EQ(GetPlayerPhysicalStat(p, kStatStamina), c.stamina) << c.curve;
    }
}

TEST_F(StatTest, PhysicalStatNeverBelowZero) {
    int16_t p = MakePlayer(5);
    // A profile of 10 less the decline of 28 would be -18.
    PhysicalProfileTable[kPhysicalRow][6] = 10;
    EXPECT_EQ(GetPlayerPhysicalStat(p, kStatComposure), 0);
}

TEST_F(StatTest, PhysicalPotentialUsesTheGivenAge) {
    // Made at age 0, so the drop by 4 can come from the age argument alone.
    int16_t p = MakePlayer(5, 0);
    EXPECT_EQ(GetPlayerPhysicalStat(p, kStatPace), 50); // age 0: t below 0
    EXPECT_EQ(GetPlayerPhysicalPotential(p, kStatPace, 15), 50 - 4);
}

TEST_F(StatTest, PhysicalCurveRowIgnoresBitsOneTwoAndAboveSeven) {
    int16_t a = MakePlayer(5);
    int16_t b = MakePlayer(5);
    int16_t c = MakePlayer(5);
    int16_t d = MakePlayer(5);
    // The written surname is 8: 1 + 8 + 5 = 14 = 0x0E, and clearing bits 1 and 2 gives 0x08 again.
    Write(PlayerPermRecords[b], kPermSurname, 2 + 6);   // sum 0x0E: bits 1 and 2 differ
    Write(PlayerPermRecords[c], kPermSurname, 2 + 256); // sum 0x108: above bit 7
    Write(PlayerPermRecords[d], kPermSurname, 2 + 1);   // sum 0x09: another row
    // Row 0x09 is pointed at age curve 0 to make its decline differ from that of row 0x08, which
    // otherwise has the same curves.
    for (int col = 0; col < 8; ++col) SetStatCurve(0x09, col, 5, 0);
    EXPECT_EQ(GetPlayerPhysicalStat(b, kStatPace), GetPlayerPhysicalStat(a, kStatPace));
    EXPECT_EQ(GetPlayerPhysicalStat(c, kStatPace), GetPlayerPhysicalStat(a, kStatPace));
    // Row 0's decline at age 15: sqrt(15 x 52 x 5 / 3) = 36.
    EXPECT_EQ(GetPlayerPhysicalStat(d, kStatPace), 50 - 36);
}

TEST_F(StatTest, PersonalityIsFixed) {
    int16_t p = MakePlayer(5);
    for (int16_t k = 15; k < 22; ++k) EXPECT_EQ(GetPlayerPersonalityStat(p, k), 100 + k - 15);
    // Age, training and appearances move the other two groups of stats, so all three are changed
    // before the second reading.
    SetPlayerAge(p, 40);
    SetPlayerTraining(p, 4000);
    SetPlayerCareerApps(p, 2000);
    for (int16_t k = 15; k < 22; ++k) EXPECT_EQ(GetPlayerPersonalityStat(p, k), 100 + k - 15);
}

std::string Message(const char* format, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST_F(StatTest, BadPlayersAndStatNumbersAreDataErrors) {
    int16_t p = MakePlayer(5);
    // Abilities are stats 0 .. 7, physical stats 8 .. 14 and personality 15 .. 21; the numbers
    // asked lie just outside their group.
    EXPECT_DATA_ERROR(GetPlayerAbilityStat(p, 8), "Accessing as ability: '8'");
    EXPECT_DATA_ERROR(GetPlayerAbilityStat2(p, -1, 0, 0), "Accessing as ability: '-1'");
    EXPECT_DATA_ERROR(GetPlayerAbilityPotential(p, 8, 3), "Accessing as ability: '8'");
    EXPECT_DATA_ERROR(GetPlayerPhysicalStat(p, 15), "Accessing as physical: '15'");
    EXPECT_DATA_ERROR(GetPlayerPhysicalPotential(p, 7, 3), "Accessing as physical: '7'");
    EXPECT_DATA_ERROR(GetPlayerPersonalityStat(p, 22), "Accessing as personality: '22'");
    EXPECT_DATA_ERROR(GetPlayerAbilityStat(-1, 0),
                      Message("Trying to get Ability stat of negative player : '%d,%d'", -1, 0));
    EXPECT_DATA_ERROR(GetPlayerAbilityStat(1, 2),
                      Message("Trying to get Ability stat of non existent player : '%d,%d'", 1, 2));
    EXPECT_DATA_ERROR(GetPlayerAbilityPotential(-3, 1, 2),
                      Message("Trying to get Ability potential stat of negative player : '%d,%d'", -3, 1));
    EXPECT_DATA_ERROR(GetPlayerAbilityPotential(5, 1, 2),
                      Message("Trying to get Ability potential stat of non existent player : '%d,%d'", 5, 1));
    EXPECT_DATA_ERROR(GetPlayerPersonalityStat(-1, 15),
                      Message("Trying to get Personality stat of negative player : '%d,%d'", -1, 15));
    EXPECT_DATA_ERROR(GetPlayerPersonalityStat(1, 15),
                      Message("Trying to get Personality stat of non existent player : '%d,%d'", 1, 15));
    // The physical curve row is read first, so a negative player ends with the initial's message.
    EXPECT_DATA_ERROR(GetPlayerPhysicalStat(-1, 8), "Trying to get Initial of neg player : '-1'");
}

TEST_F(StatTest, ProfileRowsOutsideTheTablesAreDataErrors) {
    int16_t p = MakePlayer(5);
    Write(PlayerPermRecords[p], kPermPersonalityStats, 250);
    EXPECT_DATA_ERROR(GetPlayerPersonalityStat(p, 15), "Accessing personality profile row: '250'");
}

// The builders on a seeded generator.
class BuilderTest : public PollTest {
protected:
    void SetUp() override {
        PollTest::SetUp();
        // The builders write global tables, so the state is reset before and after each test, and
        // a fixed seed keeps the draws repeatable.
        ResetDatabaseState();
        SeedGameRandom(1998);
        polls = 0;
        key = AddPollFunction([] { ++polls; }, -1, 0);
    }
    void TearDown() override {
        RemovePollFunction(key);
        ResetDatabaseState();
        PollTest::TearDown();
    }
    // Static because the poll function is a lambda without captures; SetUp sets it back to 0 for
    // each test.
    static inline int polls = 0;
    int16_t key = -1;
};

template <size_t N>
void ExpectByteRange(const std::array<std::array<uint8_t, N>, kProfileRows>& table, size_t byte, int lo,
                     int hi) {
    // Starts from the opposite ends of a byte so that the first row sets both; the last check
    // fails if the whole column holds one value.
    int seenLo = 255;
    int seenHi = 0;
    for (const auto& row : table) {
        seenLo = std::min<int>(seenLo, row[byte]);
        seenHi = std::max<int>(seenHi, row[byte]);
    }
    EXPECT_GE(seenLo, lo) << "byte " << byte;
    EXPECT_LE(seenHi, hi) << "byte " << byte;
    EXPECT_LT(seenLo, seenHi) << "byte " << byte << " is drawn";
}

TEST_F(BuilderTest, ProfileRanges) {
    BuildPersonalityProfiles();
    BuildPhysicalProfiles();
    BuildAbilityProfiles();
    for (size_t b : {0, 1, 4}) ExpectByteRange(PersonalityProfileTable, b, 1, 199);
    for (size_t b : {2, 3, 5, 6}) ExpectByteRange(PersonalityProfileTable, b, 0, 199);
    ExpectByteRange(PhysicalProfileTable, 0, 10, 99);
    for (size_t b : {1, 2, 5, 6}) ExpectByteRange(PhysicalProfileTable, b, 26, 99);
    ExpectByteRange(PhysicalProfileTable, 3, 81, 100);
    ExpectByteRange(PhysicalProfileTable, 4, 51, 100);
    for (size_t b = 0; b < 8; ++b) ExpectByteRange(AbilityProfileTable, b, 1, 43);
    EXPECT_EQ(polls, 0);
}

int32_t Weight(int position, int row) {
    const auto& b = AbilityProfileTable[row];
    // Six weights that add up to 100 for each position; bytes 6 and 7 of the ability row do not
    // count. Position 8 gives 50 b[3] + 40 b[4] + 10 b[5].
    const int w[13][6] = {{100, 0, 0, 0, 0, 0}, {0, 0, 70, 30, 0, 0}, {0, 30, 70, 0, 0, 0},
                          {0, 0, 55, 45, 0, 0}, {0, 0, 60, 40, 0, 0}, {0, 0, 30, 70, 0, 0},
                          {0, 0, 40, 60, 0, 0}, {0, 0, 0, 100, 0, 0}, {0, 0, 0, 50, 40, 10},
                          {0, 0, 0, 70, 0, 30}, {0, 40, 0, 0, 60, 0}, {0, 20, 0, 0, 80, 0},
                          {0, 0, 0, 0, 90, 10}};
    int32_t sum = 0;
    for (int i = 0; i < 6; ++i) sum += w[position][i] * b[i];
    return sum;
}

TEST_F(BuilderTest, PositionIndexIsAStableAscendingOrderOfWeights) {
    BuildAbilityProfiles();
    for (int position = 0; position < 13; ++position) {
        const auto& index = PositionProfileIndex[position];
        std::array<bool, kProfileRows> seen{};
        for (int16_t row : index) seen[row] = true;
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) << position;
        for (int j = 0; j + 1 < kProfileRows; ++j) {
            int32_t a = Weight(position, index[j]);
            int32_t b = Weight(position, index[j + 1]);
            // Equal weights keep the lower row first, which is the stable part.
            EXPECT_TRUE(a < b || (a == b && index[j] < index[j + 1])) << position << " at " << j;
        }
    }
}

TEST_F(BuilderTest, AgeCurveRowsAreDrawnAndSortedWithPolls) {
    BuildPhysicalProfiles();
    auto before = PhysicalProfileTable;
    BuildAgeCurveTable();
    EXPECT_EQ(polls, 250 + 250 * 249);
    int offsetZero = 0;
    for (int r = 0; r < kAgeCurveRows; ++r) {
        const auto& row = AgeCurveTable[r];
        EXPECT_GE(row[kAgeCurveRate], 3);
        EXPECT_LE(row[kAgeCurveRate], 18);
        EXPECT_GE(row[kAgeCurveSpread], 4);
        EXPECT_LE(row[kAgeCurveSpread] + row[kAgeCurveRate], 27);
        EXPECT_GE(row[kAgeCurveOffset], 0);
        EXPECT_LT(row[kAgeCurveOffset], 600);
        offsetZero += row[kAgeCurveOffset] == 0;
        if (r > 0) {
            // The rows are in ascending order of their growth value at x = 728.
            EXPECT_LE(GetAgeCurveValue(static_cast<int16_t>(r - 1), 728),
                      GetAgeCurveValue(static_cast<int16_t>(r), 728));
        }
    }
    // About 83 of the 250 rows are expected; 50 leaves room for chance.
    EXPECT_GT(offsetZero, 50); // a third of the rows start at once
    // Pace rises with the row number; the rest of each physical row stays put.
    for (int r = 0; r < kProfileRows; ++r) {
        // Pace is sorted on its own, so a row may now hold a Pace drawn for another row; the copy
        // taken before shows that the other bytes did not move with it.
        if (r > 0) {
            EXPECT_LE(PhysicalProfileTable[r - 1][0], PhysicalProfileTable[r][0]);
        }
        for (int b = 1; b < 7; ++b) EXPECT_EQ(PhysicalProfileTable[r][b], before[r][b]);
    }
}

TEST_F(BuilderTest, StatCurveEntriesFollowTheirPositionsFill) {
    BuildStatCurveTable();
    EXPECT_EQ(polls, 13);
    auto entry = [](int row, int column, int position) {
        return StatCurveTable[row * 104 + column * 13 + position];
    };
    for (int c = 0; c < 8; ++c)
        for (int p = 0; p < 13; ++p) EXPECT_EQ(entry(0, c, p), 0);
    int drawnAbove = 0;
    for (int i = 1; i < kProfileRows; ++i) {
        // Checks one entry of several fill rules: the full row number, nothing, or a fixed share
        // cut to a whole number, so i = 5 gives 5 / 2 = 2 and 15 / 4 = 3.
        EXPECT_EQ(entry(i, 0, 0), i);
        EXPECT_EQ(entry(i, 0, 7), 0);
        EXPECT_EQ(entry(i, 2, 1), i);
        EXPECT_EQ(entry(i, 3, 1), i / 2);
        EXPECT_EQ(entry(i, 3, 4), i * 3 / 4);
        EXPECT_EQ(entry(i, 2, 6), i * 3 / 4);
        // r is at most i - 1, and the drawn shares follow from it, so these bounds hold for
        // whatever was drawn.
        EXPECT_LE(entry(i, 5, 1), i - 1);        // r
        EXPECT_LE(entry(i, 2, 10), (i - 1) / 6); // r/6
        EXPECT_LE(entry(i, 1, 0), (i - 1) / 2);  // r/2
        EXPECT_LE(entry(i, 6, 0), (i - 1) / 8);  // r/8
        EXPECT_LE(entry(i, 1, 3), (i - 1) / 4);  // r/4
        // A share such as r / 2 could not pass i / 2, so counting the entries above it shows that
        // r is used whole.
        drawnAbove += entry(i, 5, 1) > i / 2;
    }
    EXPECT_GT(drawnAbove, 50); // r is a fresh draw over the whole row range
}

TEST_F(BuilderTest, SameSeedSameTables) {
    auto build = [] {
        // Seeding inside the lambda puts both builds at the same starting point; the copies must
        // be taken before the second build overwrites the tables.
        SeedGameRandom(77);
        BuildPersonalityProfiles();
        BuildPhysicalProfiles();
        BuildAbilityProfiles();
        BuildAgeCurveTable();
        BuildStatCurveTable();
    };
    build();
    auto curves = AgeCurveTable;
    auto stats = StatCurveTable;
    auto physical = PhysicalProfileTable;
    build();
    EXPECT_EQ(curves, AgeCurveTable);
    EXPECT_EQ(stats, StatCurveTable);
    EXPECT_EQ(physical, PhysicalProfileTable);
}

TEST_F(BuilderTest, ChosenAbilityRowsAreAmongTheBestForThePosition) {
    BuildAbilityProfiles();
    PlayerShape shape;
    for (int position = 0; position <= 13; ++position) {
        shape.position = position;
        int16_t p = AddExtraPlayer(shape);
        for (int draw = 0; draw < 50; ++draw) {
            int16_t row = ChoosePlayerAbilityStats(p);
            if (position == 13) {
                // PositionProfileIndex is checked above for positions 0 .. 12; for a manager's 13
                // the row number itself has to lie in 150 .. 249.
                EXPECT_GE(row, 150);
                EXPECT_LE(row, 249);
                continue;
            }
            const auto& index = PositionProfileIndex[position];
            auto at = std::find(index.begin(), index.end(), row) - index.begin();
            // The index runs from the lowest weight to the highest, so places 150 and up are the
            // best 100 rows for the position.
            EXPECT_GE(at, 150) << position;
        }
    }
}

} // namespace

namespace {

// A full player's stats are read from his fields in place; they agree with the getters' path for every
// position (a manager's 13 and the raw 14 and 15 too), age and stat, and so does an extra player's.
TEST_F(StatTest, FastStatsAgreeWithThePlainPath) {
    std::vector<int16_t> players;
    for (int position = 0; position < 16; ++position) {
        for (int age : {0, 16, 40, 63}) {
            int16_t p = MakePlayer(5, age);
            // Writes the position field itself, so that 13, 14 and 15 occur in full players'
            // records as well.
            Write(PlayerPermRecords[p], kPermPosition, static_cast<uint32_t>(position));
            SetPlayerAbilityCurve(p, 7 * position);
            players.push_back(p);
        }
    }
    players.push_back(AddExtraPlayer());
    // The extra player goes in last, and this makes sure that his number lies beyond the full
    // players, whose fields are read in place.
    ASSERT_GE(players.back(), FullPlayerCount);
    for (int16_t p : players) {
        const PlayerStatSheet sheet(p);
        for (int16_t k = 0; k < kStatCount; ++k) {
            EXPECT_EQ(GetPlayerStat(p, k), GetPlayerStatPlain(p, k)) << p << " " << k;
            EXPECT_EQ(sheet.Stat(k), GetPlayerStatPlain(p, k)) << p << " " << k;
            EXPECT_EQ(GetPlayerStatPotential(p, k, 3), GetPlayerStatPotentialPlain(p, k, 3)) << p << " " << k;
            EXPECT_EQ(sheet.Potential(k, 3), GetPlayerStatPotentialPlain(p, k, 3)) << p << " " << k;
        }
    }
}

// A sheet of a bad player or asked a bad stat ends the run as the getters do, when the stat is asked.
TEST_F(StatTest, SheetErrorsAreTheGettersErrors) {
    const PlayerStatSheet sheet(MakePlayer(5));
    EXPECT_DATA_ERROR(sheet.Stat(22), "Accessing as personality: '22'");
    EXPECT_DATA_ERROR(sheet.Stat(-1), "Accessing as ability: '-1'");
    // Building a sheet of a bad player must not fail; the error comes with the first stat asked.
    const PlayerStatSheet negative(-1);
    EXPECT_DATA_ERROR(negative.Stat(0),
                      Message("Trying to get Ability stat of negative player : '%d,%d'", -1, 0));
    EXPECT_DATA_ERROR(negative.Stat(8), "Trying to get Initial of neg player : '-1'");
    const PlayerStatSheet beyond(PlayerTotal);
    EXPECT_DATA_ERROR(
        beyond.Potential(2, 4),
        Message("Trying to get Ability potential stat of non existent player : '%d,%d'", PlayerTotal, 2));
}

} // namespace
