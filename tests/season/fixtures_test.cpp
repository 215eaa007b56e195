/*
 * Exercises the fixture table through the calls that insert, delete, find, swap and clear its
 * records. The rule behind the expected indices is that fixtures lie packed from index 0 in day
 * order, those of one day in order of insertion, with empty records of day 511 behind them. Random
 * runs hold the table against a std::multimap kept by the same rules, and a batch insert against
 * single inserts. Small fixed tables cover displaced friendlies, illegal codes, a full table and a
 * missing fixture. The table is global, so each seed starts by clearing it.
 */
#include "database/fixturetable.h"
#include "season/fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "database/club.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/friendlies.h"
#include "season/leaguetable.h"
#include "support/database.h"
#include "support/fatal.h"

namespace {

// Several tests insert without clearing first and expect their fixtures from index 0, so they
// depend on an empty table at the start.
class FixtureTableTest : public DatabaseTest {};

// What a fixture is, and a tag carried in its attendance and first report to follow it through moves.
struct Fixture {
    int32_t day, comp, home, away, neutral;
    uint32_t tag;
};

uint32_t Field(int i, FixtureBits::F bits) {
    return Read(FixtureTable[static_cast<size_t>(i)], bits);
}

uint32_t Tag(int i) {
    return Field(i, FixtureBits::Attendance);
}

// The tag goes into two separate places of the record, so a move that carried over just one of
// them would show. The second holds 16 bits, hence the mask.
void SetTag(int i, uint32_t tag) {
    Write(FixtureTable[static_cast<size_t>(i)], FixtureBits::Attendance, tag);
    StoreU16(FixtureTable[static_cast<size_t>(i)].data() + kFixtureAwayReports, tag & 0xFFFF);
}

// The table against the reference, record by record; every record after them empty and cleared.
void ExpectTable(const std::multimap<int32_t, Fixture>& reference) {
    int i = 0;
    // A multimap keeps equal keys in insertion order, so the position in this walk is also the
    // index the table must use.
    for (const auto& [day, f] : reference) {
        ASSERT_EQ(Field(i, FixtureBits::DayNo), static_cast<uint32_t>(f.day)) << i;
        ASSERT_EQ(Field(i, FixtureBits::Comp), static_cast<uint32_t>(f.comp)) << i;
        ASSERT_EQ(Field(i, FixtureBits::Home), static_cast<uint32_t>(f.home)) << i;
        ASSERT_EQ(Field(i, FixtureBits::Away), static_cast<uint32_t>(f.away)) << i;
        ASSERT_EQ(Field(i, FixtureBits::Neutral), static_cast<uint32_t>(f.neutral)) << i;
        // The random run writes no goals, so 15, the value of a match without a result, must
        // survive every move.
        ASSERT_EQ(Field(i, FixtureBits::HomeGoals), 15u) << i;
        ASSERT_EQ(Tag(i), f.tag) << i;
        ASSERT_EQ(LoadU16(FixtureTable[static_cast<size_t>(i)].data() + kFixtureAwayReports), f.tag & 0xFFFF)
            << i;
        ++i;
    }
    const FixtureRecord empty = EmptyFixtureRecord();
    // i carries on from the loop above, at the first index behind the reference's last fixture.
    for (; i < kFixtureCount; ++i) ASSERT_EQ(FixtureTable[static_cast<size_t>(i)], empty) << i;
}

// Gives the index of the first fixture of the day with the club on either side and a code that
// wanted accepts, or -1.
template <typename Wanted>
int32_t ReferenceFind(const std::multimap<int32_t, Fixture>& reference, int32_t club, int32_t day,
                      Wanted wanted) {
    int32_t i = 0;
    for (const auto& [d, f] : reference) {
        if (d == day && wanted(f.comp) && (f.home == club || f.away == club)) return i;
        ++i;
    }
    return -1;
}

TEST_F(FixtureTableTest, RandomSequencesMatchAReference) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SeedGameRandom(seed);
        ClearFixturesAndStandings();
        std::multimap<int32_t, Fixture> reference;
        uint32_t nextTag = 1;
        for (int step = 0; step < 3000; ++step) {
            int op = GameRandom() % 10;
            // Of ten draws, 0 to 5 insert, 6 to 8 delete and 9 looks a fixture up. An empty
            // reference forces an insert, since the other two take a remainder by its size.
            if (op < 6 || reference.empty()) {
                // Braces evaluate their members from left to right, so the draws come in a fixed
                // order and a seed gives the same fixtures everywhere.
                Fixture f{GameRandom() % 60, GameRandom() % 4 == 0 ? kCompFriendly : GameRandom() % 119,
                          GameRandom() % 12, GameRandom() % 12,
                          GameRandom() % 2,  nextTag++};
                // The new fixture's home club loses its friendlies of that day, whether it was at
                // home or away in them. The new away club keeps its own, and the new fixture's
                // code makes no difference.
                for (auto it = reference.begin(); it != reference.end();) {
                    if (it->first == f.day && it->second.comp == kCompFriendly &&
                        (it->second.home == f.home || it->second.away == f.home))
                        it = reference.erase(it);
                    else
                        ++it;
                }
                auto at = reference.insert({f.day, f});
                InsertFixture(f.day, f.comp, f.home, f.away, f.neutral);
                // The reference says where the fixture must have gone. Had InsertFixture put it
                // elsewhere, the tag would land on another record and ExpectTable would fail.
                SetTag(static_cast<int>(std::distance(reference.begin(), at)), f.tag);
            } else if (op < 9) {
                int i = GameRandom() % static_cast<int>(reference.size());
                DeleteFixture(i);
                reference.erase(std::next(reference.begin(), i));
            } else {
                auto it = std::next(reference.begin(), GameRandom() % static_cast<int>(reference.size()));
                int32_t first = 0;
                // The same pairing and code can stand on several days, so the drawn fixture need
                // not be the first. FindFixture knows no day and must return the earliest.
                for (auto r = reference.begin(); r != reference.end(); ++r, ++first)
                    if (r->second.home == it->second.home && r->second.away == it->second.away &&
                        r->second.comp == it->second.comp)
                        break;
                ASSERT_EQ(FindFixture(it->second.home, it->second.away, it->second.comp), first);
            }
            int32_t club = GameRandom() % 12, day = GameRandom() % 60;
            ASSERT_EQ(FindFriendlyOnDay(club, day),
                      ReferenceFind(reference, club, day, [](int32_t c) { return c == kCompFriendly; }));
            ASSERT_EQ(FindCompetitiveFixtureOnDay(club, day),
                      ReferenceFind(reference, club, day, [](int32_t c) { return c < kCompFriendly; }));
            // The ASSERTs in ExpectTable leave just that function, so this wrapper is needed to
            // stop the test at the first wrong step.
            ASSERT_NO_FATAL_FAILURE(ExpectTable(reference)) << "seed " << seed << " step " << step;
        }
    }
}

TEST_F(FixtureTableTest, FixturesOfOneDayKeepTheirOrder) {
    InsertFixture(5, 0, 1, 2, 0);
    InsertFixture(3, 0, 3, 4, 0);
    InsertFixture(5, 21, 5, 6, 1);
    InsertFixture(4, 0, 7, 8, 0);
    // Days 3, 4, 5 and 5: home club 1 comes before 5 because it was inserted first.
    const int32_t homes[] = {3, 7, 1, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetFixtureHome(static_cast<int16_t>(i)), homes[i]);
    EXPECT_EQ(GetFixtureNeutral(3), 1);
    EXPECT_EQ(GetFixtureDayNo(4), 511);
}

TEST_F(FixtureTableTest, TheFirstFixtureFromADay) {
    for (int32_t day : {0, 7, 510}) EXPECT_EQ(FirstFixtureFrom(day), 0) << "empty table, day " << day;
    for (int32_t day : {3, 5, 5, 5, 9}) InsertFixture(day, 0, day, 40 + day, 0);
    struct Case {
        // Day 4 gives index 1, the first fixture on a later day. Days 10 to 511 stop at the first
        // empty record, index 5, because its day is 511; 512 lies beyond even that and gives 3400.
        int32_t day, first;
    };
    // Days 3, 5, 5, 5, 9, then the empty records.
    for (Case c :
         {Case{0, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 4}, {9, 4}, {10, 5}, {400, 5}, {511, 5}, {512, 3400}})
        EXPECT_EQ(FirstFixtureFrom(c.day), c.first) << c.day;
}

TEST_F(FixtureTableTest, ACompetitiveFixtureDisplacesOnlyTheHomeClubsFriendlies) {
    InsertFixture(8, kCompFriendly, 1, 9, 0); // the home club's
    InsertFixture(8, kCompFriendly, 7, 1, 0); // the home club away
    InsertFixture(8, kCompFriendly, 2, 3, 0); // the away club's
    InsertFixture(9, kCompFriendly, 1, 4, 0); // another day
    InsertFixture(8, kCompLeague, 1, 2, 0);
    // What remains is 2 v 3 at index 0, the league match at 1 and the friendly of day 9 at 2, with
    // index 3 empty.
    EXPECT_EQ(FindFriendlyOnDay(1, 8), -1);
    EXPECT_EQ(FindFriendlyOnDay(2, 8), 0);
    EXPECT_EQ(FindFriendlyOnDay(1, 9), 2);
    EXPECT_EQ(FindCompetitiveFixtureOnDay(2, 8), 1);
    EXPECT_EQ(GetFixtureDayNo(3), 511);
}

TEST_F(FixtureTableTest, DeletingTheLastRecordLeavesTheRestEmpty) {
    InsertFixture(1, 0, 1, 2, 0);
    InsertFixture(2, 0, 3, 4, 0);
    // The tag makes the deleted record differ from an empty one in its report bytes too, so
    // clearing the day and clubs alone would not pass.
    SetTag(1, 77);
    DeleteFixture(1);
    EXPECT_EQ(GetFixtureHome(0), 1);
    for (int i = 1; i < kFixtureCount; ++i)
        ASSERT_EQ(FixtureTable[static_cast<size_t>(i)], EmptyFixtureRecord());
}

TEST_F(FixtureTableTest, EveryCodeUpToTheSpecialMatchIsAccepted) {
    // The code doubles as the day, so code i ends up at index i and no two fixtures share a day on
    // which one could displace the other.
    for (int32_t code = 0; code <= kCompSpecial; ++code) InsertFixture(code, code, 1, 2, 0);
    for (int16_t i = 0; i <= kCompSpecial; ++i) EXPECT_EQ(GetFixtureComp(i), i);
}

// The table as a test left it, and what the run that ends finds of it in its last moments.
std::array<FixtureRecord, kFixtureCount> g_tableBefore;
// std::atexit takes a function without arguments, which is why the snapshot is a global.
void SayIfTheTableChanged() {
    std::printf(FixtureTable == g_tableBefore ? "the table as it was\n" : "the table changed\n");
}

TEST_F(FixtureTableTest, AnIllegalCodeEndsTheRunAndChangesNothing) {
    // The home club's friendly of the day would make way and the later fixture move down.
    InsertFixture(1, kCompFriendly, 1, 9, 0);
    InsertFixture(3, kCompLeague, 4, 5, 0);
    g_tableBefore = FixtureTable;
    // The codes just outside the accepted range 0 to 118.
    for (int32_t code : {119, -1}) {
        // The handler runs at exit, after the error message, and the pattern is anchored at both
        // ends. It shows that the code is refused before the friendly is removed or a record
        // moved.
        EXPECT_FATAL(
            {
                std::atexit(SayIfTheTableChanged);
                InsertFixture(1, code, 1, 2, 0);
            },
            "^" +
                QuoteRegex("illegal competition type '" + std::to_string(code) + "'\nthe table as it was\n") +
                "$");
    }
}

// Ten fixtures a day, home clubs 0 to 9 against club 20, the tenth a friendly. Record 59 is thus
// club 9's friendly of day 5. Writing the records directly leaves no empty one.
void FillTable() {
    for (int i = 0; i < kFixtureCount; ++i) {
        FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        f = EmptyFixtureRecord();
        Write(f, FixtureBits::DayNo, static_cast<uint32_t>(i / 10));
        Write(f, FixtureBits::Comp, i % 10 == 9 ? kCompFriendly : kCompLeague);
        Write(f, FixtureBits::Home, static_cast<uint32_t>(i % 10));
        Write(f, FixtureBits::Away, 20);
    }
}

TEST_F(FixtureTableTest, AFullTableIsADataError) {
    FillTable();
    // Club 1 has no friendly on day 400, so nothing can make way.
    EXPECT_DATA_ERROR(InsertFixture(400, 0, 1, 2, 0),
                      "Fixture table full: no room for Comp & DayNo: '0,400' Home Away: '1,2'");
    EXPECT_DATA_ERROR(OpenFixtureGap(0), "Fixture table full: cannot open a gap at '0'");
}

TEST_F(FixtureTableTest, ADisplacedFriendlyMakesRoomInAFullTable) {
    FillTable();
    InsertFixture(5, kCompLeague, 9, 3, 0); // club 9's friendly of day 5 makes way
    EXPECT_EQ(FindFriendlyOnDay(9, 5), -1);
    // The friendly leaves index 59 and the league match, as the last of day 5, takes the same
    // place. Day 6 still starts at 60, so nothing behind it has moved.
    EXPECT_EQ(GetFixtureComp(59), kCompLeague);
    EXPECT_EQ(GetFixtureHome(59), 9);
    EXPECT_EQ(GetFixtureAway(59), 3);
    EXPECT_EQ(GetFixtureDayNo(60), 6);
}

TEST_F(FixtureTableTest, AMissingFixtureEndsTheRunWithADumpOfTheTable) {
    InsertFixture(4, 0, 1, 2, 0);
    SeasonCalendar.DayNo = 7;
    // The table has 1 v 2, not 2 v 1, so the sides must match as well. Day 7 in the message is the
    // calendar's, not the fixture's. The pattern has no closing $ because the dump goes on past
    // the first empty record.
    EXPECT_FATAL(FindFixture(2, 1, 0), "^WARNING !! Cannot find this fixture matey Comp & DayNo: '0,7'\n"
                                       "Home Away: '2,1'\n"
                                       "Competition Day Club Club Score Score: '0,4,1,2,15,15'\n"
                                       "Competition Day Club Club Score Score: '0,511,0,0,15,15'\n");
    // Standard error has why without the dump.
    EXPECT_EXIT(FindFixture(2, 1, 0), ::testing::ExitedWithCode(1),
                "^WARNING !! Cannot find this fixture matey Comp & DayNo: '0,7'\nHome Away: '2,1'\n$");
}

TEST_F(FixtureTableTest, ClearingEmptiesTheTableAndTheStandingsButNotThePlaces) {
    AddClub(3);
    InsertFixture(4, 0, 3, 2, 1);
    SetTag(0, 1234);
    // The last of the thirteen values is Place, the one expected to survive.
    LeagueStanding[3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    SetClubAvgAtt(3, 5000);
    ClearFixturesAndStandings();
    for (const FixtureRecord& f : FixtureTable) ASSERT_EQ(f, EmptyFixtureRecord());
    EXPECT_EQ(GetFixtureDayNo(0), 511);
    EXPECT_EQ(GetFixtureHomeGoals(0), 15);
    EXPECT_EQ(GetFixtureAwayGoals(0), 15);
    EXPECT_EQ(LeagueStanding[3].Points, 0);
    EXPECT_EQ(LeagueStanding[3].Played, 0);
    EXPECT_EQ(LeagueStanding[3].Place, 13);
    EXPECT_EQ(GetClubAvgAtt(3), 0);
}

TEST_F(FixtureTableTest, SwappedFixturesTakeTheirResultsAlong) {
    // Both fixtures are on day 4, so swapping them leaves the table in day order.
    InsertFixture(4, 0, 1, 2, 0);
    InsertFixture(4, 0, 3, 4, 0);
    Write(FixtureTable[0], FixtureBits::HomeGoals, 2);
    SetTag(0, 55);
    SwapFixtures(0, 1);
    EXPECT_EQ(GetFixtureHome(1), 1);
    EXPECT_EQ(GetFixtureHomeGoals(1), 2);
    EXPECT_EQ(Tag(1), 55u);
    EXPECT_EQ(GetFixtureHomeGoals(0), 15);
    EXPECT_EQ(Tag(0), 0u);
}

TEST(CompetitionCodeTest, CupsOwnSixteenCodesEach) {
    // These values fit 5 + 16 * cup + 8 * second + third: the last one is 5 + 96 + 8 + 7 = 116.
    EXPECT_EQ(CupCode(0, 0, 0), 5);
    EXPECT_EQ(CupCode(0, 1, 7), 20);
    EXPECT_EQ(CupCode(6, 1, 7), 116);
    for (int32_t code = 0; code <= kCompSpecial; ++code) {
        int cup = CupOfCode(code);
        // The range check matters below 5 too: (0 - 5) / 16 is 0 in C++, which would put code 0 in
        // cup 0.
        EXPECT_EQ(cup, code >= 5 && code <= 116 ? (code - 5) / 16 : -1) << code;
        EXPECT_EQ(IsCompetitiveCode(code), code < 117) << code;
    }
}

} // namespace

namespace {

class FixtureBatchTest : public DatabaseTest {};

// A table with friendlies and other fixtures, and a batch that lands among them: one pass gives
// the table that one insert after another gives.
TEST_F(FixtureBatchTest, ABatchEndsAsInsertsOneByOne) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedGameRandom(seed);
        ClearFixturesAndStandings();
        for (int i = 0; i < 300; ++i) {
            // Each draw has its own statement because the order in which function arguments are
            // evaluated is not fixed, and the table would then depend on the compiler.
            const int32_t neutral = GameRandom() % 2;
            const int32_t away = GameRandom() % 30;
            const int32_t home = GameRandom() % 30;
            const int32_t comp = GameRandom() % 2 ? kCompFriendly : GameRandom() % 117;
            const int32_t day = GameRandom() % 60;
            InsertFixture(day, comp, home, away, neutral);
        }
        std::vector<NewFixture> batch;
        for (int i = 0; i < 400; ++i) {
            // A batch may not hold friendlies, so the codes are either kCompSpecial or below
            // kCompFriendly.
            int32_t comp = GameRandom() % 3 == 0 ? kCompSpecial : GameRandom() % kCompFriendly;
            batch.push_back(
                {GameRandom() % 60, comp, GameRandom() % 30, GameRandom() % 30, GameRandom() % 2});
        }
        const auto before = FixtureTable;
        for (const NewFixture& f : batch) InsertFixture(f.day, f.comp, f.home, f.away, f.neutral);
        const auto oneByOne = FixtureTable;
        // Both ways must start from the same table, including the friendlies that the single
        // inserts have displaced.
        FixtureTable = before;
        InsertFixtures(batch.data(), batch.size());
        // Comparing inside ASSERT_TRUE keeps a failure from printing both tables.
        ASSERT_TRUE(FixtureTable == oneByOne) << "seed " << seed;
    }
}

TEST_F(FixtureBatchTest, ABatchTooBigForTheTableIsADataError) {
    // Two records stay empty for a batch of three. The match of day 8 is last both in the batch
    // and by day, and it is the one the message names.
    for (int i = 0; i < kFixtureCount - 2; ++i) InsertFixture(5, kCompLeague, 1, 2, 0);
    const NewFixture batch[] = {
        {7, kCompLeague, 3, 4, 0}, {6, kCompLeague, 5, 6, 0}, {8, kCompSpecial, 9, 10, 1}};
    EXPECT_DATA_ERROR(InsertFixtures(batch, 3),
                      "Fixture table full: no room for Comp & DayNo: '118,8' Home Away: '9,10'");
    const NewFixture friendly[] = {{7, kCompFriendly, 3, 4, 0}};
    EXPECT_DATA_ERROR(InsertFixtures(friendly, 1), "InsertFixtures(): a friendly cannot join a batch");
}

} // namespace
