/*
 * Keeps the season's fixture table sorted by day, with the used records in front and the empty
 * ones behind them. Every insertion depends on that order: it finds the place after the last
 * fixture of the same day, moves or merges whole records, and fills in one built from an empty
 * record. Single insertions work in place through DeleteFixture and OpenFixtureGap, while a batch
 * is merged through a scratch copy. Records are addressed by index, so an index held across an
 * insertion or removal may point at another fixture.
 */
#include "season/fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/gamedate.h"
#include "season/leaguetable.h"

namespace {

int32_t DayOf(int32_t i) {
    return static_cast<int32_t>(Read(FixtureTable[static_cast<size_t>(i)], FixtureBits::DayNo));
}

bool Plays(const FixtureRecord& f, int32_t club) {
    return static_cast<int32_t>(Read(f, FixtureBits::Home)) == club ||
           static_cast<int32_t>(Read(f, FixtureBits::Away)) == club;
}

// Scans the whole table instead of stopping after the day, so it doesn't depend on the sort order.
// When several records match, the lowest index wins.
template <typename Match> int32_t FindOnDay(int32_t club, int32_t day, Match match) {
    for (int32_t i = 0; i < kFixtureCount; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        if (DayOf(i) == day && match(static_cast<int32_t>(Read(f, FixtureBits::Comp))) && Plays(f, club))
            return i;
    }
    return -1;
}

void CheckIndex(int32_t i, const char* operation) {
    if (i < 0 || i >= kFixtureCount) DataError("%s: bad fixture index '%d'", operation, i);
}

} // namespace

// The marker day and the unplayed goals have to be written over the zeroes, or the record would
// pass for a fixture already played.
FixtureRecord EmptyFixtureRecord() {
    FixtureRecord f{};
    Write(f, FixtureBits::DayNo, kEmptyFixtureDay);
    Write(f, FixtureBits::HomeGoals, kUnplayedGoals);
    Write(f, FixtureBits::AwayGoals, kUnplayedGoals);
    // Only the first 16 bits of each report become 0xFFFF; its other bytes stay zero.
    for (int side : {kFixtureHomeReports, kFixtureAwayReports})
        for (int entry = 0; entry < kFixtureReportsPerSide; ++entry)
            StoreU16(f.data() + side + entry * kFixtureReportSize, 0xFFFF);
    return f;
}

namespace {

void CheckCompetition(int32_t comp) {
    if (comp < 0 || comp > kCompSpecial) DataError("illegal competition type '%d'", comp);
}

[[noreturn]] void TableFull(const NewFixture& f) {
    DataError("Fixture table full: no room for Comp & DayNo: '%d,%d' Home Away: '%d,%d'", f.comp, f.day,
              f.home, f.away);
}

// Starting from an empty record gives the new fixture unplayed goals and empty reports; only the
// day, code, clubs and neutral flag are filled in.
FixtureRecord MakeFixture(const NewFixture& want) {
    FixtureRecord f = EmptyFixtureRecord();
    Write(f, FixtureBits::DayNo, static_cast<uint32_t>(want.day));
    Write(f, FixtureBits::Comp, static_cast<uint32_t>(want.comp));
    Write(f, FixtureBits::Home, static_cast<uint32_t>(want.home));
    Write(f, FixtureBits::Away, static_cast<uint32_t>(want.away));
    Write(f, FixtureBits::Neutral, static_cast<uint32_t>(want.neutral));
    return f;
}

// Counts up to the first empty record, which is the number in use only while there are no gaps
// between used records.
int32_t UsedFixtures() {
    int32_t used = 0;
    while (used < kFixtureCount && DayOf(used) != kEmptyFixtureDay) ++used;
    return used;
}

} // namespace

void InsertFixture(int32_t day, int32_t comp, int32_t home, int32_t away, int32_t neutral) {
    CheckCompetition(comp);
    // Each deletion shifts the later records down, so the search starts afresh until none is left.
    // This comes before the place is worked out, because the shift would make that index stale,
    // and it may also free a record in a full table. The away club's friendlies stay.
    for (int32_t friendly; (friendly = FindFriendlyOnDay(home, day)) != -1;) DeleteFixture(friendly);
    // With days 3, 5, 5, 9 in the table, a fixture for day 5 goes to index 3, behind both others
    // of its day.
    int32_t i = 0;
    while (i < kFixtureCount && DayOf(i) != kEmptyFixtureDay && DayOf(i) <= day) ++i;
    // Tested before the gap is opened: in a full table i can reach kFixtureCount, which
    // OpenFixtureGap would report as a bad index instead of naming the fixture.
    if (DayOf(kFixtureCount - 1) != kEmptyFixtureDay) TableFull({day, comp, home, away, neutral});
    OpenFixtureGap(i);
    FixtureTable[static_cast<size_t>(i)] = MakeFixture({day, comp, home, away, neutral});
}

// All codes are checked before the table is touched. Friendlies are refused because displacement
// is tested only against records already in the table, whereas inserting one by one could let a
// later fixture remove a friendly from the same batch.
void InsertFixtures(const NewFixture* fixtures, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        CheckCompetition(fixtures[k].comp);
        if (fixtures[k].comp == kCompFriendly) DataError("InsertFixtures(): a friendly cannot join a batch");
    }
    // The friendlies that the fixtures' home clubs displace; the rest keep their order.
    static std::array<FixtureRecord, kFixtureCount> merged;
    const int32_t used = UsedFixtures();
    int32_t kept = 0;
    for (int32_t i = 0; i < used; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        // A friendly goes when either of its clubs is the home club of a new fixture on that day.
        bool displaced = false;
        if (static_cast<int32_t>(Read(f, FixtureBits::Comp)) == kCompFriendly)
            for (size_t k = 0; k < count && !displaced; ++k)
                displaced = fixtures[k].day == DayOf(i) && Plays(f, fixtures[k].home);
        if (!displaced) merged[static_cast<size_t>(kept++)] = f;
    }
    // Still ahead of the first write to the table. With room for 2 and a batch of 3, fixtures[2]
    // is the one reported.
    if (static_cast<size_t>(kFixtureCount - kept) < count)
        TableFull(fixtures[static_cast<size_t>(kFixtureCount - kept)]);

    // Each goes after every fixture of its day already there, in the order given.
    std::vector<size_t> order(count);
    for (size_t k = 0; k < count; ++k) order[k] = k;
    // The sort must be stable, or fixtures of one day could lose the order they were given in.
    std::stable_sort(order.begin(), order.end(),
                     [fixtures](size_t a, size_t b) { return fixtures[a].day < fixtures[b].day; });
    auto dayOf = [](const FixtureRecord& f) { return static_cast<int32_t>(Read(f, FixtureBits::DayNo)); };
    // old reads from the scratch copy while out writes to the table, so no record is overwritten
    // before it has been read.
    int32_t old = 0;
    int32_t out = 0;
    // Kept days 4, 7, 9 and new days 7, 4 give 4, new 4, 7, new 7, 9.
    for (size_t k : order) {
        while (old < kept && dayOf(merged[static_cast<size_t>(old)]) <= fixtures[k].day)
            FixtureTable[static_cast<size_t>(out++)] = merged[static_cast<size_t>(old++)];
        FixtureTable[static_cast<size_t>(out++)] = MakeFixture(fixtures[k]);
    }
    while (old < kept) FixtureTable[static_cast<size_t>(out++)] = merged[static_cast<size_t>(old++)];
    // Clears what the old table leaves behind when more friendlies were displaced than fixtures
    // added.
    for (int32_t i = out; i < kFixtureCount; ++i) FixtureTable[static_cast<size_t>(i)] = EmptyFixtureRecord();
}

void DeleteFixture(int32_t i) {
    CheckIndex(i, "DeleteFixture");
    // Whole records move, so a fixture keeps its own attendance and player reports.
    std::memmove(FixtureTable[static_cast<size_t>(i)].data(), FixtureTable[static_cast<size_t>(i) + 1].data(),
                 static_cast<size_t>(kFixtureCount - 1 - i) * kFixtureRecordSize);
    // After the move the last record would otherwise be a second copy of the one before it.
    FixtureTable[kFixtureCount - 1] = EmptyFixtureRecord();
}

// The empty record in the middle breaks the day order and hides later fixtures from scans that
// stop at the first empty one, so the caller must fill it at once, as InsertFixture does.
void OpenFixtureGap(int32_t i) {
    CheckIndex(i, "OpenFixtureGap");
    if (DayOf(kFixtureCount - 1) != kEmptyFixtureDay)
        DataError("Fixture table full: cannot open a gap at '%d'", i);
    std::memmove(FixtureTable[static_cast<size_t>(i) + 1].data(), FixtureTable[static_cast<size_t>(i)].data(),
                 static_cast<size_t>(kFixtureCount - 1 - i) * kFixtureRecordSize);
    FixtureTable[static_cast<size_t>(i)] = EmptyFixtureRecord();
}

// The day plays no part, and home and away are not interchangeable. Callers get a valid index or
// no return at all.
int32_t FindFixture(int32_t home, int32_t away, int32_t comp) {
    for (int32_t i = 0; i < kFixtureCount; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        if (static_cast<int32_t>(Read(f, FixtureBits::Home)) == home &&
            static_cast<int32_t>(Read(f, FixtureBits::Away)) == away &&
            static_cast<int32_t>(Read(f, FixtureBits::Comp)) == comp)
            return i;
    }
    DataWarning("WARNING !! Cannot find this fixture matey Comp & DayNo: '%d,%d'", comp,
                SeasonCalendar.DayNo);
    DataWarning("Home Away: '%d,%d'", home, away);
    DumpFixtures();
    DataErrorExitSaying("WARNING !! Cannot find this fixture matey Comp & DayNo: '%d,%d'\nHome Away: '%d,%d'",
                        comp, SeasonCalendar.DayNo, home, away);
}

int32_t FindFriendlyOnDay(int32_t club, int32_t day) {
    return FindOnDay(club, day, [](int32_t comp) { return comp == kCompFriendly; });
}

int32_t FindCompetitiveFixtureOnDay(int32_t club, int32_t day) {
    return FindOnDay(club, day, IsCompetitiveCode);
}

// Halves the range, keeping every record below lo earlier than the day and every record from hi on
// not earlier. This holds only while the table is sorted and empty records compare later than any
// day asked for.
int32_t FirstFixtureFrom(int32_t day) {
    int32_t lo = 0;
    int32_t hi = kFixtureCount;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (DayOf(mid) < day)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void DumpFixtures() {
    for (const FixtureRecord& f : FixtureTable) {
        auto field = [&f](FixtureBits::F bits) { return static_cast<int>(Read(f, bits)); };
        std::printf("Competition Day Club Club Score Score: '%d,%d,%d,%d,%d,%d'\n", field(FixtureBits::Comp),
                    field(FixtureBits::DayNo), field(FixtureBits::Home), field(FixtureBits::Away),
                    field(FixtureBits::HomeGoals), field(FixtureBits::AwayGoals));
    }
    std::fflush(stdout);
}

void ClearFixturesAndStandings() {
    FixtureTable.fill(EmptyFixtureRecord());
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        LeagueStandingRecord& s = LeagueStanding[static_cast<size_t>(club)];
        // The place is carried across the reset, which zeroes the rest of the standing.
        int16_t place = s.Place;
        s = {};
        s.Place = place;
        SetClubAvgAtt(club, 0);
    }
}
