/*
 * Checks the season layout in stages: the round-robin pairing table, the half-week calendar and
 * the fixture table that BuildSeasonFixtures leaves behind. Input and output are global tables, so
 * a layout test resets the database, builds a world, sets the calendar or last season's honours
 * and only then lays the season out. TableFixtures unpacks the result, and CheckLayout works out
 * the expected days and meetings on its own from the calendar row and the division's shape. The
 * pairing and block checks return a text that names the first fault, empty when there is none, so
 * a failing seed explains itself.
 */
#include "season/leaguefixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/cups.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/messageboxes.h"
#include "support/seasonchecks.h"
#include "support/world.h"

namespace {

// An unpacked copy of a fixture record. Later changes to the table don't reach it, so two layouts
// can be held side by side. For kCompSpecial, home and away are nation numbers, not clubs.
struct Fixture {
    int32_t day, comp, home, away, neutral;
};

// Reads up to the first empty record, so the used records must stand together at the start of the
// table. Table order is kept, and the checks that look at the first international of a day depend
// on that.
std::vector<Fixture> TableFixtures() {
    std::vector<Fixture> all;
    for (const FixtureRecord& f : FixtureTable) {
        auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day == kEmptyFixtureDay) break;
        all.push_back({day, static_cast<int32_t>(Read(f, FixtureBits::Comp)),
                       static_cast<int32_t>(Read(f, FixtureBits::Home)),
                       static_cast<int32_t>(Read(f, FixtureBits::Away)),
                       static_cast<int32_t>(Read(f, FixtureBits::Neutral))});
    }
    return all;
}

// Rounds 0 .. n - 2 of the table each pair every index of 0 .. n - 1 once; every pair meets once; the
// other rounds are empty.
std::string PairingFault(int n) {
    // Unordered pairs, smaller index first, so that 3 against 7 and 7 against 3 count as the same
    // meeting.
    std::set<std::pair<int, int>> met;
    const int rounds = RoundRobinRounds(static_cast<int16_t>(n));
    for (int r = 0; r < kRoundRobinSize; ++r) {
        std::set<int> seen;
        int pairs = 0;
        for (int k = 0; k < kRoundRobinSize / 2; ++k) {
            int h = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(2 * k)];
            int a = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(2 * k + 1)];
            // Both sides negative is an unused place and is allowed in any round. One negative
            // side alone falls through to the next test and is a bad pair.
            if (h < 0 && a < 0) continue;
            if (h < 0 || a < 0 || h >= n || a >= n || h == a)
                return "round " + std::to_string(r) + " has a bad pair";
            if (r >= rounds) return "round " + std::to_string(r) + " is not empty";
            if (!seen.insert(h).second || !seen.insert(a).second)
                return "a club plays twice in round " + std::to_string(r);
            if (!met.insert({std::min(h, a), std::max(h, a)}).second)
                return "a pair meets twice in round " + std::to_string(r);
            ++pairs;
        }
        // With an odd n the division rounds down and one index sits out each round: 5 clubs have 2
        // pairs a round, so their 10 meetings take 5 rounds, where 6 clubs also take 5 with 3
        // pairs each.
        if (r < rounds && pairs != n / 2) return "round " + std::to_string(r) + " is not full";
    }
    // Repeats were refused above, so the number of different pairs is enough to prove that nobody
    // was missed: 20 clubs must give 190.
    if (static_cast<int>(met.size()) != n * (n - 1) / 2) return "some pairs never meet";
    return "";
}

// A table without dummies comes in blocks of two rounds (the last round alone). In a structured block
// every pair is an even index against an odd one, the even index at home in the first round and the
// odd one in the second, so each club plays once at home and once away; in the other kind every pair
// is of equal parity. The two kinds take turns.
std::string BlockFault(int n) {
    const int rounds = n - 1;
    // No block has been seen yet, so the first one may be of either kind.
    int lastKind = -1;
    for (int first = 0; first < rounds; first += 2) {
        int kind = -1; // 1 structured, 0 equal parities
        // The minimum cuts the last block short: 20 clubs have 19 rounds, which are nine blocks of
        // two and round 18 alone.
        for (int r = first; r < std::min(first + 2, rounds); ++r) {
            for (int k = 0; k < n / 2; ++k) {
                int h = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(2 * k)];
                int a = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(2 * k + 1)];
                int pairKind = h % 2 != a % 2 ? 1 : 0;
                if (kind < 0) kind = pairKind;
                if (pairKind != kind) return "the block of round " + std::to_string(r) + " mixes both kinds";
                if (kind == 1 && h % 2 != r % 2)
                    return "round " + std::to_string(r) + " has a home index of the wrong parity";
            }
        }
        // The counts fit this alternation. Of 20 indices, 10 even and 10 odd, the 100 mixed pairs
        // fill ten rounds and the 90 equal ones nine, so the single last round is of equal
        // parities.
        if (kind == lastKind) return "the blocks before and at round " + std::to_string(first) + " are alike";
        lastKind = kind;
    }
    return "";
}

class RoundRobinTest : public SeasonTest {};

TEST_F(RoundRobinTest, TheLeagueSizesAlwaysFinishWithEveryPairOnce) {
    for (int n : {10, 18, 20, 22, 24}) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedGameRandom(seed);
            GenerateRoundRobin(static_cast<int16_t>(n));
            ASSERT_EQ(PairingFault(n), "") << n << " clubs, seed " << seed;
            // Only these sizes can have rounds of equal parities, because the n / 2 even indices
            // must pair among themselves. 20 clubs have 10 of them, which make 5 pairs; 18 clubs
            // have 9, and one would be left over.
            if (n % 4 == 0) {
                EXPECT_EQ(BlockFault(n), "") << n << " clubs, seed " << seed;
            }
        }
    }
}

TEST_F(RoundRobinTest, EverySizeUpToTwentyFourFinishes) {
    for (int n = 2; n <= kRoundRobinSize; ++n) {
        SeedGameRandom(static_cast<uint32_t>(n));
        GenerateRoundRobin(static_cast<int16_t>(n));
        EXPECT_EQ(PairingFault(n), "") << n;
        if (n % 4 == 0) {
            EXPECT_EQ(BlockFault(n), "") << n;
        }
    }
}

// 1 and 25 lie just outside the accepted sizes, 2 to 24, which the test above goes through in
// full.
TEST_F(RoundRobinTest, ASizeThatDoesNotFitIsADataError) {
    EXPECT_DATA_ERROR(GenerateRoundRobin(25), "GenerateRoundRobin(): 25 clubs do not fit a pairing table");
    EXPECT_DATA_ERROR(GenerateRoundRobin(1), "GenerateRoundRobin(): 1 clubs do not fit a pairing table");
}

TEST(HalfWeekCalendarTest, EachRowHoldsItsDivisionsRounds) {
    for (int nation = 0; nation < kFixtureNations; ++nation) {
        for (int d = 0; d < 5; ++d) {
            const DivisionShape shape = ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)];
            const HalfWeekRow& row = HalfWeekCalendar[static_cast<size_t>(nation)][static_cast<size_t>(d)];
            SCOPED_TRACE("nation " + std::to_string(nation) + " division " + std::to_string(d));
            if (shape.clubs == 0) {
                // A division that the nation doesn't have must have a blank row, not leftovers of
                // another league.
                EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](int16_t e) { return e == 0; }));
                continue;
            }
            std::vector<int> league;
            for (int slot = 0; slot < kHalfWeeks; ++slot) {
                int16_t e = row[static_cast<size_t>(slot)];
                EXPECT_GE(e, 0);
                EXPECT_LE(e, kInternationalDate);
                if (e == kInternationalDate) {
                    // CheckLayout takes the international dates from the top division's row alone,
                    // so a date entered lower down would go unnoticed there.
                    EXPECT_EQ(d, 0) << "an international date below the top division";
                }
                if (e != kNoLeagueRound && e != kInternationalDate) league.push_back(slot);
            }
            // One pass is a single round robin of clubs - 1 rounds. 18 clubs in two passes need 34
            // league half-weeks, 10 clubs in four need 36.
            const int passes = shape.fourMeetings ? 4 : 2;
            ASSERT_EQ(static_cast<int>(league.size()), passes * (shape.clubs - 1));
            // Even slots are weekends and odd ones midweeks. The search for the first league day
            // in CheckLayout steps through even slots only and relies on this.
            EXPECT_EQ(league.front() % 2, 0) << "the season opens on a weekend";
            EXPECT_EQ(row[static_cast<size_t>(league.back())], kLastLeagueRound);
            EXPECT_EQ(std::count(row.begin(), row.end(), kLastLeagueRound), 1);
            EXPECT_LE(std::count(row.begin(), row.end(), kFirstLeagueRound), 1);
        }
    }
}

// Day 0's weekday and the first Saturday's day number of a season starting on 11 July of the year.
struct SeasonStart {
    int16_t year;
    // Counted from Saturday as 0, so Sunday is 1, Tuesday 3 and Friday 6.
    int16_t weekday;
};

class SeasonLayoutTest : public SeasonTest {
protected:
    // Has to come after the database reset and before BuildSeasonFixtures, which lays the days out
    // from this weekday.
    void StartSeasonOn(SeasonStart start) {
        SeasonCalendar.Year = start.year;
        SeasonCalendar.Weekday = start.weekday;
    }
    // The outer remainder turns a Saturday start into day 0 instead of 7. A Sunday start (1) gives
    // day 6, a Friday start (6) day 1.
    static int16_t FirstSaturday() { return static_cast<int16_t>((7 - SeasonCalendar.Weekday) % 7); }
    // The Saturday of a weekend slot or the Tuesday of a midweek one. With the first Saturday on
    // day 6, slot 4 is day 20 and slot 5 is day 23.
    static int16_t SlotDay(int slot) {
        return static_cast<int16_t>(FirstSaturday() + 7 * (slot / 2) + (slot % 2 == 1 ? 3 : 0));
    }
    static int WeekdayOf(int32_t day) { return (SeasonCalendar.Weekday + day) % 7; }

    // The midweek league fixtures that CheckLayout has seen on each day, and the rounds that had both.
    struct MidweekSplit {
        int tuesdays = 0, wednesdays = 0, mixedRounds = 0;
    };
    MidweekSplit midweek_;

    // exactSlots: every league fixture is still on the half-week it was laid out on.
    void CheckLayout(int nation, const World& world, bool exactSlots = true) {
        const std::vector<Fixture> all = TableFixtures();
        // Nation 2 plays its weekend rounds on Sunday, a day after the slot's Saturday.
        const int weekendDay = nation == 2 ? 1 : 0;
        std::map<std::pair<int32_t, int32_t>, int> playsOnDay;
        // Internationals are left out because their sides are nation numbers, which would be
        // mistaken for the clubs of the same numbers.
        for (const Fixture& f : all)
            if (f.comp != kCompSpecial) ++playsOnDay[{f.home, f.day}], ++playsOnDay[{f.away, f.day}];
        for (auto [clubDay, games] : playsOnDay)
            EXPECT_EQ(games, 1) << "club " << clubDay.first << " on day " << clubDay.second;

        for (size_t d = 0; d < world.divisions.size(); ++d) {
            SCOPED_TRACE("division " + std::to_string(d));
            const DivisionShape shape = ClubsPerDivision[static_cast<size_t>(nation)][d];
            const HalfWeekRow& row = HalfWeekCalendar[static_cast<size_t>(nation)][d];
            const int n = shape.clubs;
            // Home matches of each club against each other one. A division with four meetings has
            // two each way, so a club of ten plays 2 * 9 * 2 = 36 matches.
            const int meetings = shape.fourMeetings ? 2 : 1;
            std::set<int32_t> clubs(world.divisions[d].begin(), world.divisions[d].end());
            std::map<std::pair<int32_t, int32_t>, int> pairs;
            std::map<int32_t, int> games;
            std::map<int, std::vector<Fixture>> bySlot;
            for (const Fixture& f : all) {
                // The home club decides the division. An away club from elsewhere is then reported
                // by the next check instead of being skipped.
                if (f.comp != kCompLeague || !clubs.count(f.home)) continue;
                EXPECT_TRUE(clubs.count(f.away));
                EXPECT_EQ(f.neutral, 0);
                ++pairs[{f.home, f.away}];
                ++games[f.home];
                ++games[f.away];
                // When matches have been moved for the season opener, their days no longer tell
                // the slot. Only the pairings and the totals above still hold.
                if (!exactSlots) continue;
                int weekday = WeekdayOf(f.day);
                int slot = -1;
                for (int s = 0; s < kHalfWeeks && slot < 0; ++s) {
                    int16_t base = SlotDay(s);
                    // A weekend slot accepts one day, a midweek slot Tuesday or Wednesday. With
                    // the first Saturday on day 0, slot 1 takes days 3 and 4 and slot 2 day 7, or
                    // 8 in nation 2. The windows never overlap, so the first match is the only
                    // one.
                    if (s % 2 == 0 ? f.day == base + weekendDay : (f.day == base || f.day == base + 1))
                        slot = s;
                }
                ASSERT_GE(slot, 0) << "day " << f.day;
                if (slot % 2 == 0)
                    EXPECT_EQ(weekday, nation == 2 ? 1 : kSaturday);
                else
                    EXPECT_TRUE(weekday == kTuesday || weekday == kTuesday + 1);
                bySlot[slot].push_back(f);
            }
            for (int32_t a : clubs) {
                EXPECT_EQ(games[a], 2 * (n - 1) * meetings) << "club " << a;
                for (int32_t b : clubs)
                    if (a != b) {
                        // The extra parentheses keep the macro from splitting its argument at the
                        // comma inside the braces.
                        EXPECT_EQ((pairs[{a, b}]), meetings) << a << " at home to " << b;
                    }
            }
            if (!exactSlots) continue;
            // One whole round on each league half-week of the row, and on no other.
            std::set<int> leagueSlots;
            for (int s = 0; s < kHalfWeeks; ++s)
                if (row[static_cast<size_t>(s)] != kNoLeagueRound &&
                    row[static_cast<size_t>(s)] != kInternationalDate)
                    leagueSlots.insert(s);
            std::set<int> usedSlots;
            for (const auto& [slot, round] : bySlot) {
                usedSlots.insert(slot);
                // A full round here, together with the one match a day per club checked at the
                // top, means that the whole division plays on this half-week.
                EXPECT_EQ(static_cast<int>(round.size()), n / 2) << "slot " << slot;
                if (slot % 2 == 0) continue;
                int wednesdays = 0;
                for (const Fixture& f : round) wednesdays += WeekdayOf(f.day) != kTuesday;
                midweek_.wednesdays += wednesdays;
                midweek_.tuesdays += static_cast<int>(round.size()) - wednesdays;
                // Adds one for a round that has matches on both days. A round wholly on Tuesday or
                // wholly on Wednesday adds nothing.
                midweek_.mixedRounds += wednesdays > 0 && wednesdays < static_cast<int>(round.size());
            }
            EXPECT_EQ(usedSlots, leagueSlots);
            const int lastSlot = *leagueSlots.rbegin();
            // One field is compared with every division's last slot, so all the leagues of a
            // nation must end on the same half-week.
            EXPECT_EQ(SeasonCalendar.Finalday, SlotDay(lastSlot) + weekendDay);
        }

        // The key days come from the last division laid out.
        const HalfWeekRow& lastRow =
            HalfWeekCalendar[static_cast<size_t>(nation)][world.divisions.size() - 1];
        int first = 0;
        while (lastRow[static_cast<size_t>(first)] == kNoLeagueRound) first += 2;
        // This is the slot's Saturday even in nation 2, whose matches are on the Sunday. The
        // transfer days below and the season opener are counted from it.
        EXPECT_EQ(SeasonCalendar.FirstLeagueDay, SlotDay(first));
        for (size_t k = 0; k < 3; ++k) {
            // The offsets come in pairs, the deadline and then the reopening: k = 1 uses offsets 2
            // and 3.
            EXPECT_EQ(SeasonCalendar.DeadlineDay[k],
                      SeasonCalendar.FirstLeagueDay + DeadlineOffsets[static_cast<size_t>(nation)][2 * k]);
            EXPECT_EQ(SeasonCalendar.ReopenDay[k],
                      SeasonCalendar.FirstLeagueDay +
                          DeadlineOffsets[static_cast<size_t>(nation)][2 * k + 1]);
        }

        // Fifteen internationals on each international date of the top division, the played nation first.
        std::map<int32_t, std::vector<Fixture>> internationals;
        for (const Fixture& f : all)
            if (f.comp == kCompSpecial) internationals[f.day].push_back(f);
        std::set<int32_t> dates;
        const HalfWeekRow& top = HalfWeekCalendar[static_cast<size_t>(nation)][0];
        // Internationals are on the slot's first day, Saturday or Tuesday, without the Sunday
        // shift of nation 2.
        for (int s = 0; s < kHalfWeeks; ++s)
            if (top[static_cast<size_t>(s)] == kInternationalDate) dates.insert(SlotDay(s));
        std::set<int32_t> found;
        for (const auto& [day, matches] : internationals) {
            found.insert(day);
            ASSERT_EQ(matches.size(), 15u) << "day " << day;
            EXPECT_TRUE(matches[0].home == nation || matches[0].away == nation);
            std::set<int32_t> nations;
            for (const Fixture& f : matches) {
                EXPECT_EQ(f.neutral, 1);
                EXPECT_LT(f.home, 32);
                EXPECT_LT(f.away, 32);
                nations.insert(f.home);
                nations.insert(f.away);
            }
            // Fifteen matches with 30 different nations, so nobody plays twice and two of the 32
            // have the day off.
            EXPECT_EQ(nations.size(), 30u);
        }
        // Comparing the sets finds both an international on a wrong day and a date that was left
        // without any.
        EXPECT_EQ(found, dates);
    }
};

TEST_F(SeasonLayoutTest, EachNationsLeaguesOverSeveralSeasonStarts) {
    // 11 July 1998 is a Saturday, 1999 a Sunday, 2000 a Tuesday, 2003 a Friday.
    const SeasonStart starts[] = {{1998, 0}, {1999, 1}, {2000, 3}, {2003, 6}};
    MidweekSplit all;
    for (int nation = 0; nation < kFixtureNations; ++nation) {
        // CheckLayout only ever adds to these counts, so they are cleared for each nation and then
        // cover its four season starts.
        midweek_ = {};
        for (SeasonStart start : starts) {
            SCOPED_TRACE("nation " + std::to_string(nation) + ", " + std::to_string(start.year));
            ResetDatabaseState();
            World world = BuildWorld({.nation = static_cast<int8_t>(nation),
                                      .squadSize = 0,
                                      .statTables = false,
                                      .seed = static_cast<uint32_t>(start.year)});
            StartSeasonOn(start);
            // A leftover value, so that the 0 expected below can only come from the layout.
            SeasonCalendar.DaysSinceLeagueStart = 9;
            BuildSeasonFixtures();
            EXPECT_TRUE(FixtureTableIsDaySorted());
            CheckLayout(nation, world);
            // The layout must hand the calendar back at the season's first day, 11 July. Months
            // count from 0, so July is 6.
            EXPECT_EQ(SeasonCalendar.DayNo, 0);
            EXPECT_EQ(SeasonCalendar.DayOfMonth, 11);
            EXPECT_EQ(SeasonCalendar.Month, 6);
            EXPECT_EQ(SeasonCalendar.Year, start.year);
            EXPECT_EQ(SeasonCalendar.Weekday, start.weekday);
            EXPECT_EQ(SeasonCalendar.DaysSinceLeagueStart, 0);
            for (size_t d = 0; d < world.divisions.size(); ++d)
                for (size_t k = 0; k < world.divisions[d].size(); ++k)
                    EXPECT_EQ(DivisionList[d][k], world.divisions[d][k]);
        }
        // A midweek round's fixtures go to Tuesday or Wednesday each on its own draw.
        SCOPED_TRACE("nation " + std::to_string(nation));
        EXPECT_GT(midweek_.tuesdays, 0);
        EXPECT_GT(midweek_.wednesdays, 0);
        EXPECT_GT(midweek_.mixedRounds, 0);
        all.tuesdays += midweek_.tuesdays;
        all.wednesdays += midweek_.wednesdays;
    }
    // About half on each day: over some 1,400 fixtures a fair draw stays well within 45% to 55%.
    const int midweekFixtures = all.tuesdays + all.wednesdays;
    EXPECT_GT(midweekFixtures, 1000);
    // Multiplied out to stay in whole numbers. For 1,400 fair draws the standard deviation is
    // about 19 fixtures, while the 5% margin is 70.
    EXPECT_GT(all.wednesdays * 100, midweekFixtures * 45);
    EXPECT_LT(all.wednesdays * 100, midweekFixtures * 55);
}

TEST_F(SeasonLayoutTest, TheCupTableIsCleared) {
    BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    CupTable[4][0][3][0] = 17;
    BuildSeasonFixtures();
    EXPECT_EQ(CupTable[4][0][3][0], kCupTableEmpty);
    EXPECT_EQ(CupTable[6][7][249][3], kCupTableEmpty);
}

// The first league fixture of the table, and another of its day and division: a round's clubs differ.
FixtureRecord& FirstLeagueFixture(bool second = false) {
    // Returns a reference into the table, so that the caller can spoil the record in place. The
    // record's division is found through its home club. With second set, the search fails if the
    // first fixture's day has no other match of that division.
    const FixtureRecord* first = nullptr;
    for (FixtureRecord& f : FixtureTable) {
        if (Read(f, FixtureBits::Comp) != kCompLeague) continue;
        if (first == nullptr) {
            if (!second) return f;
            first = &f;
        } else if (Read(f, FixtureBits::DayNo) == Read(*first, FixtureBits::DayNo) &&
                   GetClubDivision(static_cast<int16_t>(Read(f, FixtureBits::Home))) ==
                       GetClubDivision(static_cast<int16_t>(Read(*first, FixtureBits::Home)))) {
            return f;
        }
    }
    throw std::logic_error("no league fixture");
}

// The soak's check of the league fixtures holds for a layout and sees a fixture turned round, two
// fixtures of a round that exchanged their away clubs, and a match against a club of another division.
TEST_F(SeasonLayoutTest, TheBalanceCheckSeesEveryBrokenPairing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything and find their fixtures
        // through the table.
        void (*spoil)();
        const char* says;
    };
    const Case cases[] = {
        {"turned round",
         [] {
             // The clubs still meet as often as before, but one now has a home match too many and
             // the other one too few.
             FixtureRecord& f = FirstLeagueFixture();
             const uint32_t home = Read(f, FixtureBits::Home);
             Write(f, FixtureBits::Home, Read(f, FixtureBits::Away));
             Write(f, FixtureBits::Away, home);
         },
         "league matches at home"},
        {"away clubs exchanged",
         [] {
             // Both matches are on one day in one division, so each club keeps its numbers of home
             // and away matches. Only the count of the single pairings can show this fault.
             FixtureRecord& f = FirstLeagueFixture();
             FixtureRecord& g = FirstLeagueFixture(true);
             const uint32_t away = Read(f, FixtureBits::Away);
             Write(f, FixtureBits::Away, Read(g, FixtureBits::Away));
             Write(g, FixtureBits::Away, away);
         },
         "times, not 1"},
        {"another division",
         [] {
             FixtureRecord& f = FirstLeagueFixture();
             const int16_t division = GetClubDivision(static_cast<int16_t>(Read(f, FixtureBits::Home)));
             Write(f, FixtureBits::Away, DivisionList[division == 0 ? 1 : 0][0]);
         },
         "is not between two clubs of one division"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages the table, so the next one starts from a new layout, which must pass
        // the check before it is spoilt.
        ResetDatabaseState();
        BuildWorld({.nation = 0, .squadSize = 0, .statTables = false});
        BuildSeasonFixtures();
        std::string why;
        EXPECT_TRUE(LeagueFixturesBalanced(&why)) << why;
        c.spoil();
        EXPECT_FALSE(LeagueFixturesBalanced(&why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

class SeasonOpenerTest : public SeasonLayoutTest {
protected:
    // Writes entry 1, last season's place in the roll, so it must follow the database reset and
    // precede the layout. 255 stands for no club. Slot 0 is the cup whose finalists matter for the
    // opener.
    static void SetLastSeason(int champion, int cupWinner, int cupRunnerUp) {
        HonoursEntry& last = HonoursRoll[1];
        last[static_cast<size_t>(HonoursWinnerByte(kHonoursLeagueSlot))] = static_cast<uint8_t>(champion);
        last[static_cast<size_t>(HonoursWinnerByte(0))] = static_cast<uint8_t>(cupWinner);
        last[static_cast<size_t>(HonoursRunnerUpByte(0))] = static_cast<uint8_t>(cupRunnerUp);
    }
    static std::vector<Fixture> Openers() {
        std::vector<Fixture> openers;
        for (const Fixture& f : TableFixtures())
            if (f.comp == kCompSeasonOpener) openers.push_back(f);
        return openers;
    }
    MessageBoxCapture boxes_;
};

TEST_F(SeasonOpenerTest, TheChampionsMeetTheCupWinnersTheDayAfterTheFirstLeagueDay) {
    struct {
        int nation;
        int cupWinner;
        size_t displaced;
    } cases[] = {
        {0, 7, 0},  // the top division starts a fortnight after the first league day: no clash
        {0, 25, 1}, // cup winners of the second division play on the first league day
        {2, 7, 2},  // every division starts the day of the opener: both clubs' first matches move
    };
    for (auto c : cases) {
        const int nation = c.nation;
        const int cupWinner = c.cupWinner;
        SCOPED_TRACE("nation " + std::to_string(nation) + ", cup winners " + std::to_string(cupWinner));
        // The same season laid out with and without the opener, and then with the managers of the
        // clubs whose matches make way.
        World world;
        // Lays out the same season from nothing each time, so that two results differ only by the
        // opener and the matches it moves.
        auto layOut = [&](bool opener, const std::vector<int32_t>& humanClubs) {
            ResetDatabaseState();
            world = BuildWorld({.nation = static_cast<int8_t>(nation), .squadSize = 0, .statTables = false});
            StartSeasonOn({1999, 1});
            if (opener) SetLastSeason(3, cupWinner, 12);
            int16_t manager = 1;
            for (int32_t club : humanClubs) SetClubControl(static_cast<int16_t>(club), manager++);
            boxes_.Clear();
            BuildSeasonFixtures();
            return TableFixtures();
        };
        auto key = [](const Fixture& f) { return std::make_tuple(f.day, f.comp, f.home, f.away); };
        std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t>> with;
        for (const Fixture& f : layOut(true, {})) with.insert(key(f));
        std::vector<Fixture> displaced;
        // Takes the fixtures of the plain layout out of the other one, a single copy at a time.
        // Those that can't be found there are the matches that the opener pushed to another day.
        for (const Fixture& f : layOut(false, {})) {
            auto at = with.find(key(f));
            if (at == with.end())
                displaced.push_back(f);
            else
                with.erase(at);
        }
        ASSERT_EQ(displaced.size(), c.displaced);
        if (!displaced.empty()) {
            EXPECT_TRUE(displaced[0].home == cupWinner || displaced[0].away == cupWinner);
        }
        EXPECT_TRUE(boxes_.Texts().empty());

        // The news goes to the home club's manager, when the champions or the cup winners have one.
        std::vector<int32_t> humans = {3, cupWinner};
        // The managed clubs are kept unique, since a club listed twice would be given a second
        // manager number.
        for (const Fixture& f : displaced)
            if (std::find(humans.begin(), humans.end(), f.home) == humans.end()) humans.push_back(f.home);
        layOut(true, humans);
        std::vector<Fixture> openers = Openers();
        ASSERT_EQ(openers.size(), 1u);
        // The first league day is a Saturday, so this is the Sunday, on which nation 2 also opens
        // its leagues.
        EXPECT_EQ(openers[0].day, SeasonCalendar.FirstLeagueDay + 1);
        EXPECT_EQ(openers[0].home, 3);
        EXPECT_EQ(openers[0].away, cupWinner);
        EXPECT_EQ(openers[0].neutral, nation == 0 ? 1 : 0);
        // The moved matches are still played, and nobody plays twice on one day.
        CheckLayout(nation, world, false);
        EXPECT_EQ(boxes_.Texts().size(), displaced.size());
        for (const std::string& box : boxes_.Texts()) EXPECT_NE(box.find("league"), std::string::npos) << box;
    }
}

TEST_F(SeasonOpenerTest, WhoPlaysIt) {
    struct {
        int nation, champion, cupWinner, cupRunnerUp;
        int home, away; // -1: no opener
    } cases[] = {
        {0, 3, 3, 9, 3, 9},     // the double: the cup's runners-up
        {0, 255, 7, 9, -1, -1}, // no champion
        {0, 3, 255, 9, -1, -1}, // no cup winner
        {0, 3, 3, 255, -1, -1}, // the double and no runner-up
        {0, 3, 3, 3, -1, -1},   // a club cannot meet itself
        {1, 3, 7, 9, -1, -1},   // none in nation 1
        {2, 1, 2, 9, 1, 2},
    };
    for (auto c : cases) {
        ResetDatabaseState();
        BuildWorld({.nation = static_cast<int8_t>(c.nation), .squadSize = 0, .statTables = false});
        SetLastSeason(c.champion, c.cupWinner, c.cupRunnerUp);
        BuildSeasonFixtures();
        std::vector<Fixture> openers = Openers();
        if (c.home < 0) {
            EXPECT_TRUE(openers.empty()) << c.nation << " " << c.champion << " " << c.cupWinner;
            continue;
        }
        ASSERT_EQ(openers.size(), 1u);
        EXPECT_EQ(openers[0].home, c.home);
        EXPECT_EQ(openers[0].away, c.away);
        EXPECT_TRUE(boxes_.Texts().empty()) << "no human manager, no news";
    }
}

TEST_F(SeasonLayoutTest, InternationalDayPairsFifteenDistinctNations) {
    for (int8_t nation = 0; nation < 3; ++nation) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            ResetDatabaseState();
            SeasonCalendar.PlayedNation = nation;
            // AddInternationalDay takes its date from the calendar's current day, so the day is
            // set first and is expected back in each fixture.
            SeasonCalendar.DayNo = 40;
            SeedGameRandom(seed);
            AddInternationalDay();
            std::vector<Fixture> all = TableFixtures();
            ASSERT_EQ(all.size(), 15u);
            EXPECT_TRUE(all[0].home == nation || all[0].away == nation);
            std::set<int32_t> nations;
            for (const Fixture& f : all) {
                EXPECT_EQ(f.day, 40);
                EXPECT_EQ(f.comp, kCompSpecial);
                EXPECT_EQ(f.neutral, 1);
                nations.insert(f.home);
                nations.insert(f.away);
            }
            EXPECT_EQ(nations.size(), 30u);
            // The set is sorted, so its last element is the highest nation number.
            EXPECT_LT(*nations.rbegin(), 32);
        }
    }
}

TEST_F(SeasonLayoutTest, ADivisionThatDoesNotMatchItsLeagueIsADataError) {
    World world = BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    // This leaves division 1 with 11 clubs and division 2 with 9. The error names division 1, as
    // the divisions are checked in order.
    SetClubDivision(world.divisions[2][4], 1);
    EXPECT_DATA_ERROR(BuildSeasonFixtures(),
                      "BuildSeasonFixtures(): division 1 has 11 clubs where its league has 10");
    SetClubDivision(world.divisions[2][4], 5);
    EXPECT_DATA_ERROR(BuildSeasonFixtures(),
                      "BuildSeasonFixtures(): division 2 has 9 clubs where its league has 10");
    // With the club moved above, division 5 now has 26. Division 2 is still a club short, yet the
    // error is about division 5: the limit of 24 is applied before the league sizes are compared.
    for (int k = 0; k < 25; ++k) AddSmallClub(static_cast<int16_t>(100 + k), {.nation = 1, .division = 5});
    EXPECT_DATA_ERROR(BuildSeasonFixtures(), "BuildSeasonFixtures(): division 5 has more than 24 clubs");
    // The divisions are still wrong at this point, so the nation must be refused before they are
    // looked at.
    SeasonCalendar.PlayedNation = 3;
    EXPECT_DATA_ERROR(BuildSeasonFixtures(), "BuildSeasonFixtures(): no leagues for nation 3");
}

TEST_F(SeasonLayoutTest, ClubsOfOtherNationsAndNumbersWithoutARecordStayOut) {
    World world = BuildWorld({.nation = 1, .squadSize = 0, .statTables = false});
    AddSmallClub(200, {.nation = 0, .division = 0});
    AddSmallClub(201, {.nation = 1, .division = 5});
    BuildSeasonFixtures();
    // Division 5 has no league in this nation, but its club is listed all the same, with no error
    // about its size.
    EXPECT_EQ(DivisionList[5][0], 201);
    EXPECT_EQ(DivisionList[5][1], kNoTableClub);
    EXPECT_EQ(DivisionList[0][9], world.divisions[0][9]);
    // Club 200 has division 0 but belongs to another nation. Had it been taken in, it would stand
    // here, after the ten clubs of the league.
    EXPECT_EQ(DivisionList[0][10], kNoTableClub);
}

} // namespace
