/*
 * Tests the career history, a global table of six-byte entries in which each player's seasons
 * stand together and free entries follow the used ones. The first half plays short cases and
 * compares the table as text, including what happens when it is full and the oldest entry must go.
 * The second half runs random steps on the real table and on a plain scanning model side by side,
 * and expects the same bytes and answers from both. New entries take their season from
 * SeasonCalendar, so it is set before anything is added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/career.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "support/database.h"

namespace {

constexpr int kLast = kCareerHistoryEntries - 1;

// "player/club/season/apps/goals", with "L" for a season on loan; "-" for a free entry.
std::string Entry(int i) {
    const CareerHistoryEntry& e = CareerHistory[i];
    // 0xFFFF in the two player bytes marks a free entry; its other bytes are not looked at.
    if (CareerEntryPlayer(e) == 0xFFFF) return "-";
    std::string text = std::to_string(CareerEntryPlayer(e)) + "/" + std::to_string(CareerEntryClub(e)) + "/" +
                       std::to_string(CareerEntrySeason(e)) + "/" + std::to_string(CareerEntryApps(e)) + "/" +
                       std::to_string(CareerEntryGoals(e));
    return CareerEntryOnLoan(e) ? text + "L" : text;
}

// The entries from one index up to and including the first free one.
std::string Entries(int from = 0) {
    std::string text;
    for (int i = from; i < kCareerHistoryEntries; ++i) {
        if (!text.empty()) text += " ";
        text += Entry(i);
        if (Entry(i) == "-") break;
    }
    return text;
}

// Writes an entry straight into the table, past the normal routines: player low byte first, then
// club, season, one match, no goals and no loan mark. Player 6012 becomes 0x7C, 0x17.
// CareerHistoryChanged has to follow each direct write, because lookups go through an index that
// must learn of the new contents.
void Put(int i, int player, int club, int season) {
    CareerHistoryEntry& e = CareerHistory[i];
    e = {uint8_t(player), uint8_t(player >> 8), uint8_t(club), uint8_t(season), 1, 0};
    CareerHistoryChanged();
}

class CareerHistoryTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (int i = 0; i < 4; ++i) AddFullPlayer();
        AddFullPlayer({.wage = 0}); // 4: a reserve
        AddExtraPlayer();           // 5
        SetPlayerLoanFlag(3, 1);    // 3 plays on loan
    }
};

// Arguments of one AddPlayerCareerSeason call plus the season it happens in. They are wider than
// the stored bytes so that cases can go past the limits.
struct Add {
    int16_t season;
    int16_t player;
    int16_t club;
    int32_t apps;
    int32_t goals;
};

struct Scenario {
    const char* name;
    std::vector<Add> adds;
    const char* table;
};

// Apps are kept in 8 bits and goals in 7, the eighth bit being the loan mark. So 255 + 1 apps and
// 127 + 1 goals both give 0, and a first entry of 300 apps and 130 goals is stored as 44 and 2.
// Season 256 is stored as 0.
const Scenario kScenarios[] = {
    {"each player's seasons stay together, oldest first",
     {{0, 0, 3, 1, 0},
      {0, 1, 3, 1, 1},
      {1, 0, 3, 1, 0},
      {1, 1, 5, 1, 0},
      {2, 0, 3, 1, 0},
      {3, 0, 4, 1, 2},
      {4, 0, 4, 1, 0}},
     "0/3/0/1/0 0/3/1/1/0 0/3/2/1/0 0/4/3/1/2 0/4/4/1/0 1/3/0/1/1 1/5/1/1/0 -"},
    {"matches of one season at one club add up", {{0, 0, 3, 1, 1}, {0, 0, 3, 1, 2}}, "0/3/0/2/3 -"},
    {"a move in the season makes a second entry",
     {{0, 0, 3, 1, 0}, {0, 0, 4, 1, 0}, {0, 0, 3, 1, 0}},
     "0/3/0/2/0 0/4/0/1/0 -"},
    {"goals and apps wrap", {{0, 0, 3, 255, 127}, {0, 0, 3, 1, 1}}, "0/3/0/0/0 -"},
    {"a first entry wraps its goals", {{0, 0, 3, 300, 130}}, "0/3/0/44/2 -"},
    {"reserves and extra players get none", {{0, 4, 3, 1, 0}, {0, 5, 3, 1, 0}}, "-"},
    {"a player on loan", {{0, 3, 9, 1, 0}}, "3/9/0/1/0L -"},
    {"the season byte wraps with the season number and still groups the season",
     {{255, 0, 3, 1, 0}, {256, 0, 3, 1, 0}, {256, 0, 3, 1, 1}, {257, 0, 3, 1, 0}},
     "0/3/255/1/0 0/3/0/2/1 0/3/1/1/0 -"},
};

TEST_F(CareerHistoryTest, Scenarios) {
    for (const Scenario& s : kScenarios) {
        // All scenarios share one fixture, so each has to start from an empty table.
        ClearCareerHistory();
        for (const Add& a : s.adds) {
            SeasonCalendar.SeasonNumber = a.season;
            AddPlayerCareerSeason(a.player, a.club, a.apps, a.goals);
        }
        EXPECT_EQ(Entries(), s.table) << s.name;
    }
}

TEST_F(CareerHistoryTest, AFirstEntryTakesTheFirstFreeSlotAndTheNextIsInsertedAfterIt) {
    // Fills indices 0 to 999 with players 6000 to 6099, ten entries each, which makes 1000 the
    // first free one.
    for (int i = 0; i < 1000; ++i) Put(i, 6000 + i / 10, 1, 0);
    AddPlayerCareerSeason(0, 3, 1, 0);
    AddPlayerCareerSeason(1, 3, 1, 0);
    EXPECT_EQ(Entries(1000), "0/3/0/1/0 1/3/0/1/0 -");
    SeasonCalendar.SeasonNumber = 1;
    // Player 0 already has an entry at 1000, so the new season goes to 1001 and player 1 moves up
    // to 1002.
    AddPlayerCareerSeason(0, 3, 1, 0);
    EXPECT_EQ(Entries(999), "6099/1/0/1/0 0/3/0/1/0 0/3/1/1/0 1/3/0/1/0 -");
}

TEST_F(CareerHistoryTest, CollectAndAskForOnePlayer) {
    for (int16_t season = 0; season < 3; ++season) {
        SeasonCalendar.SeasonNumber = season;
        AddPlayerCareerSeason(1, 8, 1, 0);
        AddPlayerCareerSeason(0, 3, 1, 0);
    }
    SeasonCalendar.SeasonNumber = 3;
    AddPlayerCareerSeason(0, 4, 1, 0);
    // Same season and club as the call before: it raises the apps to 2 and adds no fifth entry.
    AddPlayerCareerSeason(0, 4, 1, 0);
    std::vector<CareerHistoryEntry> buffer(kCareerCollectMax);
    ASSERT_EQ(CollectPlayerCareerHistory(0, buffer.data()), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CareerEntrySeason(buffer[i]), i);
    EXPECT_EQ(CareerEntryApps(buffer[3]), 2);
    EXPECT_EQ(HasPlayerPlayedForClub(0, 4), 1);
    EXPECT_EQ(HasPlayerPlayedForClub(0, 8), 0);
    EXPECT_EQ(HasPlayerPlayedForClub(1, 8), 1);
    // The stored club byte is compared with the whole argument, so 260 does not pass for club 4.
    EXPECT_EQ(HasPlayerPlayedForClub(0, 256 + 4), 0);

    // More entries than the buffer holds: collecting stops at the limit and keeps the first ones
    // in table order, so index 99 has club 99.
    for (int i = 0; i < 150; ++i) Put(i, 2, i, 0);
    EXPECT_EQ(CollectPlayerCareerHistory(2, buffer.data()), kCareerCollectMax);
    EXPECT_EQ(CareerEntryClub(buffer[99]), 99);
}

TEST_F(CareerHistoryTest, DeletingAPlayersHistoryClosesTheGap) {
    for (int16_t season = 0; season < 5; ++season) {
        SeasonCalendar.SeasonNumber = season;
        AddPlayerCareerSeason(0, 3, 1, 0);
        AddPlayerCareerSeason(1, 5, 1, 0);
    }
    ASSERT_EQ(Entries(), "0/3/0/1/0 0/3/1/1/0 0/3/2/1/0 0/3/3/1/0 0/3/4/1/0 "
                         "1/5/0/1/0 1/5/1/1/0 1/5/2/1/0 1/5/3/1/0 1/5/4/1/0 -");
    DeletePlayerCareerHistory(0);
    EXPECT_EQ(Entries(), "1/5/0/1/0 1/5/1/1/0 1/5/2/1/0 1/5/3/1/0 1/5/4/1/0 -");
    EXPECT_EQ(HasPlayerPlayedForClub(0, 3), 0);
    // "No player" owns the free entries: nothing to delete, and the walk ends.
    DeletePlayerCareerHistory(-1);
    EXPECT_EQ(Entries(), "1/5/0/1/0 1/5/1/1/0 1/5/2/1/0 1/5/3/1/0 1/5/4/1/0 -");
}

TEST_F(CareerHistoryTest, InsertAndDeleteMoveTheEntriesBehind) {
    Put(0, 10, 1, 0);
    Put(1, 11, 1, 0);
    // An entry at the very end, behind a long run of free ones, shows what an insert does to the
    // last slot.
    Put(kLast, 12, 1, 0);
    // Inserting only shifts: the opened slot keeps the old bytes, so entry 0 appears twice until
    // the caller fills it.
    InsertCareerHistoryEntry(0);
    EXPECT_EQ(Entries(), "10/1/0/1/0 10/1/0/1/0 11/1/0/1/0 -");
    EXPECT_EQ(Entry(kLast), "-"); // pushed out
    DeleteCareerHistoryEntry(0);
    EXPECT_EQ(Entries(), "10/1/0/1/0 11/1/0/1/0 -");
    Put(kLast, 12, 1, 0);
    // Nothing stands behind the last entry, so deleting it just leaves it free.
    DeleteCareerHistoryEntry(kLast);
    EXPECT_EQ(Entry(kLast), "-");
    auto before = CareerHistory;
    // An index below zero or past the end must leave the table untouched.
    for (int32_t index : {-1, kCareerHistoryEntries, 1 << 20}) {
        InsertCareerHistoryEntry(index);
        DeleteCareerHistoryEntry(index);
    }
    EXPECT_EQ(CareerHistory, before);
}

// A full table: fillers of season 5, one entry of season 2 at index 500 and player 0's seasons 4 to 6
// at 70,000 .. 70,002. The current season is 7.
class FullCareerHistoryTest : public CareerHistoryTest {
protected:
    void SetUp() override {
        CareerHistoryTest::SetUp();
        for (int i = 0; i < kCareerHistoryEntries; ++i) Put(i, 6000 + i / 40, 1, 5);
        // Index 500 belongs to player 6012 anyway (500 / 40 = 12), so only the season changes and
        // the filler's entries stay together.
        Put(500, 6012, 1, 2);
        for (int s = 0; s < 3; ++s) Put(70000 + s, 0, 3, 4 + s);
        SeasonCalendar.SeasonNumber = 7;
    }
};

TEST_F(FullCareerHistoryTest, ANewSeasonFirstRemovesTheOldestEntry) {
    std::string last = Entry(kLast);
    std::string after500 = Entry(501);
    // Entry 500 goes and everything behind it moves down one, player 0's block to 69,999 to
    // 70,001. The insert at 70,002 then pushes the rest back up, which is why the last entry ends
    // where it began.
    AddPlayerCareerSeason(0, 3, 1, 0);
    EXPECT_EQ(Entry(500), after500);
    EXPECT_EQ(Entry(69999), "0/3/4/1/0");
    EXPECT_EQ(Entry(70001), "0/3/6/1/0");
    EXPECT_EQ(Entry(70002), "0/3/7/1/0");
    EXPECT_EQ(Entry(kLast), last);
}

TEST_F(FullCareerHistoryTest, ANewPlayerTakesTheSlotFreedAtTheEnd) {
    // Player 1 has no block to join, so the entry goes into the slot that the removal of entry 500
    // left free at the end.
    AddPlayerCareerSeason(1, 9, 1, 0);
    EXPECT_EQ(Entry(kLast), "1/9/7/1/0");
    // The next oldest: player 0's season 4.
    AddPlayerCareerSeason(2, 9, 1, 0);
    EXPECT_EQ(Entry(69999), "0/3/5/1/0");
    EXPECT_EQ(Entry(kLast - 1), "1/9/7/1/0");
    EXPECT_EQ(Entry(kLast), "2/9/7/1/0");
}

TEST_F(FullCareerHistoryTest, APlayerWhoseEntriesReachTheEndMakesRoomFirst) {
    // Player 1's seasons 5 to 7 now fill the last three slots, so there is no entry behind them to
    // insert before. The season 7 entry is for club 3, so a match for club 4 cannot be added to
    // it.
    for (int s = 0; s < 3; ++s) Put(kLast - 2 + s, 1, 3, 5 + s);
    Put(70000, 6000, 1, 5);
    AddPlayerCareerSeason(1, 4, 1, 0);
    EXPECT_EQ(Entry(kLast - 3), "1/3/5/1/0");
    EXPECT_EQ(Entry(kLast - 1), "1/3/7/1/0");
    EXPECT_EQ(Entry(kLast), "1/4/7/1/0");
}

// After the season byte has wrapped the oldest entry is the one of most seasons gone by, not the
// smallest byte.
TEST_F(FullCareerHistoryTest, TheOldestEntryIsCountedAcrossTheWrap) {
    for (int i = 0; i < kCareerHistoryEntries; ++i) Put(i, 6000 + i / 40, 1, 1);
    Put(10, 6000, 1, 0);
    Put(20, 6000, 1, 250);
    // Season 258 is stored as 2. Counted modulo 256, season 1 is 1 year old, season 0 is 2 and
    // season 250 is 8, so index 20 goes although index 10 has the smallest byte.
    SeasonCalendar.SeasonNumber = 258;
    EvictOldestCareerEntry();
    EXPECT_EQ(Entry(10), "6000/1/0/1/0");
    EXPECT_EQ(Entry(20), "6000/1/1/1/0");
    EXPECT_EQ(Entry(kLast), "-");
}

// The table's routines as they were before the index: every walk over the whole table, kept here as the
// measure of what the index must give.
struct ScanningCareerHistory {
    std::vector<CareerHistoryEntry> table;

    // Low byte first; a free entry gives 0xFFFF, which is also what player -1 becomes as 16 bits.
    static uint32_t Player(const CareerHistoryEntry& e) { return e[0] | e[1] << 8; }
    void Free(int i) { table[static_cast<size_t>(i)] = {0xFF, 0xFF, 0, 0, 0, 0}; }
    // Through data(): at the last entry the moved block is empty and its other end is one past the
    // table, which indexing may not name.
    void MoveUp(int i) {
        CareerHistoryEntry* at = table.data() + i;
        // Shifts entries i and up by one and drops the last, so the caller must first see that the
        // last is free. Slot i keeps its old bytes until Fill overwrites them.
        std::memmove(at + 1, at, sizeof(CareerHistoryEntry) * static_cast<size_t>(kLast - i));
    }
    void Delete(int i) {
        CareerHistoryEntry* at = table.data() + i;
        std::memmove(at, at + 1, sizeof(CareerHistoryEntry) * static_cast<size_t>(kLast - i));
        // The shift leaves a second copy of the last entry behind; freeing it keeps the free
        // entries at the end.
        Free(kLast);
    }
    void Fill(int i, int16_t player, int16_t club, int32_t apps, int32_t goals) {
        const auto season = static_cast<uint8_t>(SeasonCalendar.SeasonNumber);
        table[static_cast<size_t>(i)] = {
            uint8_t(player), uint8_t(player >> 8), uint8_t(club),
            season,          uint8_t(apps),        uint8_t((goals & 0x7F) | (GetPlayerOnLoan(player) << 7))};
    }
    // Tries to record a match in one walk: add to the entry of the same club and season, else
    // insert right behind the player's block, else take the first free slot. Returns false, with
    // the table unchanged, when a new entry is needed but the last slot is taken. The walk stops
    // at the first free entry, so it relies on a packed table.
    bool Place(int16_t player, int16_t club, int32_t apps, int32_t goals) {
        const auto season = static_cast<uint8_t>(SeasonCalendar.SeasonNumber);
        bool seenMine = false;
        for (int i = 0; i < kCareerHistoryEntries; ++i) {
            CareerHistoryEntry& e = table[static_cast<size_t>(i)];
            const uint32_t owner = Player(e);
            if (owner == static_cast<uint16_t>(player)) {
                seenMine = true;
                if (e[2] == uint8_t(club) && e[3] == season) {
                    e[4] = uint8_t(e[4] + apps);
                    // The loan bit is masked off before the sum and put back, so goals wrap
                    // without touching it: 0xFF plus 1 goal gives 0x80. The mark stays as it was
                    // when the entry was made.
                    e[5] = uint8_t((e[5] & 0x80) | ((e[5] + goals) & 0x7F));
                    return true;
                }
                continue;
            }
            // First entry behind the player's own block, and so the place where a new one keeps
            // the seasons together and in order.
            if (seenMine) {
                if (Player(table[kLast]) != 0xFFFF) return false;
                MoveUp(i);
                Fill(i, player, club, apps, goals);
                return true;
            }
            if (owner == 0xFFFF) {
                Fill(i, player, club, apps, goals);
                return true;
            }
        }
        return false;
    }
    void Evict() {
        const auto season = static_cast<uint8_t>(SeasonCalendar.SeasonNumber);
        int oldest = -1, oldestAge = 0;
        for (int i = 0; i < kCareerHistoryEntries; ++i) {
            const CareerHistoryEntry& e = table[static_cast<size_t>(i)];
            if (Player(e) == 0xFFFF) continue;
            // Cutting the difference to a byte counts seasons across the wrap: 2 - 250 gives 8.
            const int age = uint8_t(season - e[3]);
            // Strictly greater, so among entries of equal age the one with the lowest index goes.
            if (oldest < 0 || age > oldestAge) oldest = i, oldestAge = age;
        }
        if (oldest >= 0) Delete(oldest);
    }
    // Players without a wage or beyond the full players get no history. For the others Place fails
    // only on a full table, and one eviction frees the last slot, so the loop ends after at most
    // one.
    void Add(int16_t player, int16_t club, int32_t apps, int32_t goals) {
        if (GetPlayerWage(player) == 0 || player >= FullPlayerCount) return;
        while (!Place(player, club, apps, goals)) Evict();
    }
    void DeletePlayer(int16_t player) {
        // After a delete the next entry has moved into slot i, so the index advances only when
        // nothing was removed.
        for (int i = 0; i < kCareerHistoryEntries;) {
            if (Player(table[static_cast<size_t>(i)]) == static_cast<uint16_t>(player))
                Delete(i);
            else
                ++i;
        }
    }
    bool Has(int16_t player, int16_t club) const {
        for (const CareerHistoryEntry& e : table)
            if (Player(e) == static_cast<uint16_t>(player) && e[2] == club) return true;
        return false;
    }
    std::vector<CareerHistoryEntry> Collect(int16_t player) const {
        std::vector<CareerHistoryEntry> found;
        for (const CareerHistoryEntry& e : table)
            if (Player(e) == static_cast<uint16_t>(player) && found.size() < kCareerCollectMax)
                found.push_back(e);
        return found;
    }
};

// Runs the real routines and the scanning model through the same random steps. Start must come
// first, since it gives the model its copy of the table; from then on each change has to be made
// to both.
class CareerHistoryAgainstScanTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        while (FullPlayerCount < kPlayers) AddFullPlayer();
        // One of the drawn players is on loan, so the loan bit takes part in the comparison.
        SetPlayerLoanFlag(7, 1);
        // A fixed seed makes the random steps the same on each run, so a failure can be repeated.
        SeedGameRandom(11);
    }
    static constexpr int16_t kPlayers = 40;

    // The table and the scan's copy of it from now on.
    void Start(int filled) {
        // Fillers are numbered from 1000, 40 entries each, clear of the 40 players the steps draw.
        // The season rises every 20,000 entries, so a long table holds entries of different ages.
        for (int i = 0; i < filled; ++i) Put(i, 1000 + i / 40, 1 + i % 3, i / 20000);
        scan.table.assign(CareerHistory.begin(), CareerHistory.end());
    }
    static int Draw(int n) { return GameRandom() % n; }

    // A random step on both: a match for a player, a new season, a player's history removed.
    void Step() {
        // Of 100 draws, 2 start a new season, 2 delete a player's history and the other 96 add a
        // match.
        const int what = Draw(100);
        if (what < 2) {
            ++SeasonCalendar.SeasonNumber;
        } else if (what < 4) {
            const auto player = static_cast<int16_t>(Draw(kPlayers));
            DeletePlayerCareerHistory(player);
            scan.DeletePlayer(player);
        } else {
            const auto player = static_cast<int16_t>(Draw(kPlayers));
            const auto club = static_cast<int16_t>(Draw(6));
            const int goals = Draw(3);
            AddPlayerCareerSeason(player, club, 1, goals);
            scan.Add(player, club, 1, goals);
        }
    }

    // The same table, and every question about it answered as the scan answers it.
    void ExpectSameAnswers(const std::string& when) {
        // Compares the raw bytes first: the lookups below are only worth comparing when both
        // tables are equal.
        ASSERT_TRUE(std::equal(CareerHistory.begin(), CareerHistory.end(), scan.table.begin())) << when;
        std::vector<CareerHistoryEntry> buffer(kCareerCollectMax);
        // Mixes players the steps draw, among them 7 on loan, with filler numbers; 1500 has
        // entries only in the long table. Club 6 is never written, so it asks for a match that
        // must not be found.
        for (int16_t player : {0, 1, 7, 22, 39, 1000, 1500, 3000}) {
            for (int16_t club = 0; club < 7; ++club)
                ASSERT_EQ(HasPlayerPlayedForClub(player, club), scan.Has(player, club) ? 1 : 0)
                    << when << ": player " << player << ", club " << club;
            const int32_t n = CollectPlayerCareerHistory(player, buffer.data());
            // Only the first n buffer entries belong to this answer; the rest may be left from an
            // earlier player.
            ASSERT_EQ(std::vector<CareerHistoryEntry>(buffer.begin(), buffer.begin() + n),
                      scan.Collect(player))
                << when << ": player " << player;
        }
    }

    ScanningCareerHistory scan;
};

TEST_F(CareerHistoryAgainstScanTest, AddsAndDeletesAnswerAsTheScanDoes) {
    Start(2000);
    for (int step = 0; step < 3000; ++step) {
        Step();
        if (step % 50 == 0) ExpectSameAnswers("step " + std::to_string(step));
    }
    ExpectSameAnswers("the end");
}

TEST_F(CareerHistoryAgainstScanTest, AFullTableEvictsAsTheScanDoes) {
    // Thirty free entries are soon used up by the steps, after which new entries depend on
    // evictions.
    Start(kCareerHistoryEntries - 30);
    SeasonCalendar.SeasonNumber = 5;
    for (int step = 0; step < 400; ++step) {
        Step();
        if (step % 20 == 0) ExpectSameAnswers("step " + std::to_string(step));
    }
    ExpectSameAnswers("the end");
    // An occupied last entry proves that the table did end up full.
    EXPECT_NE(CareerEntryPlayer(CareerHistory[kLast]), 0xFFFF);
}

// A table from a file may have gaps and a player's entries apart: it is packed and grouped, keeping every
// entry and each player's order, and then answers as the scan of the table it came from.
TEST_F(CareerHistoryAgainstScanTest, ALoadedTableInAnyOrderIsPackedAndAnswersTheSame) {
    Start(0);
    std::map<int, std::vector<CareerHistoryEntry>> byPlayer;
    // Several writes may hit the same index, so the expected entries are gathered from the
    // finished table and not from the draws.
    for (int n = 0; n < 3000; ++n) {
        const int at = Draw(kCareerHistoryEntries);
        const int player = Draw(50);
        Put(at, player, Draw(6), Draw(9));
    }
    for (const CareerHistoryEntry& e : CareerHistory)
        if (CareerEntryPlayer(e) != 0xFFFF) byPlayer[CareerEntryPlayer(e)].push_back(e);
    scan.table.assign(CareerHistory.begin(), CareerHistory.end());
    // Lookups must be right even before packing, with gaps and scattered entries.
    ExpectSameAnswers("as written");

    PackCareerHistory();
    int used = 0;
    while (used < kCareerHistoryEntries && CareerEntryPlayer(CareerHistory[used]) != 0xFFFF) ++used;
    for (int i = used; i < kCareerHistoryEntries; ++i) ASSERT_EQ(Entry(i), "-") << i;
    std::map<int, std::vector<CareerHistoryEntry>> packed;
    std::vector<int> order;
    for (int i = 0; i < used; ++i) {
        const int player = CareerEntryPlayer(CareerHistory[i]);
        // Notes a player each time a new run of entries begins. One whose entries were split would
        // be noted twice, making this list longer than the map.
        if (order.empty() || order.back() != player) order.push_back(player);
        packed[player].push_back(CareerHistory[i]);
    }
    EXPECT_EQ(packed, byPlayer);
    EXPECT_EQ(order.size(), byPlayer.size()); // each player's entries together
    // Packing moved the entries, so the model takes a fresh copy. Its Place needs the packed form
    // as well, since it stops at the first free entry.
    scan.table.assign(CareerHistory.begin(), CareerHistory.end());
    ExpectSameAnswers("packed");
    // Adding and deleting must go on working on the packed table, not just looking things up.
    for (int step = 0; step < 500; ++step) Step();
    ExpectSameAnswers("played on");
}

} // namespace
