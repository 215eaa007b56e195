#include "season/leaguefixtures.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/postpone.h"
#include "season/textmess.h"

RoundRobinRows RoundRobinTable{};
int16_t ClubsInDivision = 0;

namespace {

// Bounds of the pairing search.
constexpr int kSlotAttempts = 2000;
constexpr int kScanCandidates = 1000;
constexpr int kPairMoveRepeats = 2000;
constexpr int kRelaxedSwitch = 200;
constexpr int kMovesPerRound = 4;
constexpr int kStartOffsets = 32;
// A search that fails this often is not going to succeed: the sizes of the leagues need a few at most.
constexpr int kSearchAttempts = 10000;

// The later passes of the walk stop here.
constexpr int16_t kLastWalkDay = 366;

constexpr int kInternationalPairs = 15;
constexpr int kNationCount = 32;
constexpr int kInternationalDraws = 10000;
constexpr int16_t kNewsFixtureRescheduled = 146;
constexpr int16_t kSundayNation = 2; // its weekend rounds are played on Sundays

using IndexRow = std::array<int16_t, kRoundRobinSize>;

struct PairingState {
    RoundRobinRows table;
    RoundRobinRows met; // how often two indexes have met
    IndexRow used;      // indexes placed in the round being paired
};

PairingState g_checkpoint;
RoundRobinRows g_met;
IndexRow g_used;

void TakeCheckpoint() {
    g_checkpoint = {RoundRobinTable, g_met, g_used};
}

void RestoreCheckpoint() {
    RoundRobinTable = g_checkpoint.table;
    g_met = g_checkpoint.met;
    g_used = g_checkpoint.used;
}

// One call of GenerateRoundRobin: its two counters live across failed attempts.
class PairingSearch {
public:
    PairingSearch(int n, int m) : n_(n), m_(m) {}

    bool Attempt() { return PairRounds() && (m_ == n_ || RemoveDummies()) && Compact(); }

private:
    bool Fits(int r, int s, int index, bool structured) const {
        if (g_used[static_cast<size_t>(index)]) return false;
        if (structured && index % 2 != (r + s) % 2) return false;
        if (s % 2 == 1) {
            int home = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(s - 1)];
            if (!structured && index % 2 != home % 2) return false;
            if (g_met[static_cast<size_t>(home)][static_cast<size_t>(index)] != 0) return false;
        }
        return true;
    }

    // The first fitting index of a run of random tries is a uniform choice among the fitting ones; it
    // is drawn as such, so that a slot with none fails at once instead of after its thousand tries.
    int PickStructured(int r, int s) const {
        std::array<int, kRoundRobinSize> fitting{};
        int count = 0;
        for (int index = 0; index < m_; ++index)
            if (Fits(r, s, index, true)) fitting[static_cast<size_t>(count++)] = index;
        if (count == 0) return -1;
        return fitting[static_cast<size_t>(GameRandom() % count)];
    }

    int PickEqualParity(int r, int s) const {
        int c = GameRandom() % m_;
        if (Fits(r, s, c, false)) return c;
        int p = (a_ & 1) ? a_ + s + c : (a_ & 2) ? a_ + s + r + c : (a_ & 4) ? a_ + b_ : r + c;
        if (p < 0) p = 0;
        // The scan wraps round the indexes: after m candidates it only looks again.
        const int candidates = std::min(kScanCandidates - 1, m_);
        for (int k = 0; k < candidates; ++k) {
            int index = (p + k) % m_;
            if (Fits(r, s, index, false)) return index;
        }
        return -1;
    }

    bool PairRounds() {
        // Every attempt opens with a block of structured rounds: kept from a failed attempt, an odd count
        // would open with equal parities, which cannot fill their share of the rounds, and every later
        // attempt would fail the same way.
        b_ = 0;
        for (auto& round : RoundRobinTable) round.fill(-1);
        g_met = {};
        g_used = {};
        TakeCheckpoint();
        int slotAttempts = 0;
        for (int r = 0; r < m_ - 1; ++r) {
            Poll();
            for (int s = 0; s < m_;) {
                if (++slotAttempts > kSlotAttempts) return false;
                const bool structured = b_ % 2 == 0;
                int index = structured ? PickStructured(r, s) : PickEqualParity(r, s);
                if (index < 0) {
                    Poll();
                    if (!structured) a_ = (a_ + GameRandom() % m_) % kStartOffsets;
                    RestoreCheckpoint();
                    s = 0;
                    continue;
                }
                g_used[static_cast<size_t>(index)] = 1;
                RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(s)] = static_cast<int16_t>(index);
                if (s % 2 == 1) {
                    int home = RoundRobinTable[static_cast<size_t>(r)][static_cast<size_t>(s - 1)];
                    ++g_met[static_cast<size_t>(home)][static_cast<size_t>(index)];
                    ++g_met[static_cast<size_t>(index)][static_cast<size_t>(home)];
                }
                ++s;
            }
            if (r % 2 == 1) ++b_;
            g_used = {};
            TakeCheckpoint();
        }
        return true;
    }

    // Where each pair stands and which clubs each round holds, kept up to date as pairs move.
    void MapPairs() {
        present_ = {};
        pairs_ = {};
        for (int r = 0; r < m_ - 1; ++r) {
            const IndexRow& round = RoundRobinTable[static_cast<size_t>(r)];
            for (int k = 0; k < m_ / 2; ++k) {
                int16_t h = round[static_cast<size_t>(2 * k)];
                int16_t a = round[static_cast<size_t>(2 * k + 1)];
                if (h < 0 || a < 0) continue;
                present_[static_cast<size_t>(r)] |= (1u << h) | (1u << a);
                ++pairs_[static_cast<size_t>(r)];
                where_[static_cast<size_t>(h)][static_cast<size_t>(a)] = static_cast<int16_t>(r * 16 + k);
                where_[static_cast<size_t>(a)][static_cast<size_t>(h)] = static_cast<int16_t>(r * 16 + k);
            }
        }
    }

    bool Full(int r) const { return pairs_[static_cast<size_t>(r)] >= n_ / 2; }
    bool Partial(int r) const { return pairs_[static_cast<size_t>(r)] > 0 && !Full(r); }
    int RoundOf(int x, int y) const { return where_[static_cast<size_t>(x)][static_cast<size_t>(y)] / 16; }

    uint32_t MissingClubs(int r) const { return ~present_[static_cast<size_t>(r)] & ((1u << n_) - 1); }

    // The k-th club (from 0) of a set.
    static int NthClub(uint32_t clubs, int k) {
        for (; k > 0; --k) clubs &= clubs - 1;
        return std::countr_zero(clubs);
    }

    // The pair x-y leaves its round for the first free pair of r2, which holds neither club.
    void MovePair(int x, int y, int r2) {
        const int at = where_[static_cast<size_t>(x)][static_cast<size_t>(y)];
        const int from = at / 16;
        IndexRow& source = RoundRobinTable[static_cast<size_t>(from)];
        source[static_cast<size_t>(2 * (at % 16))] = source[static_cast<size_t>(2 * (at % 16) + 1)] = -1;
        present_[static_cast<size_t>(from)] &= ~((1u << x) | (1u << y));
        --pairs_[static_cast<size_t>(from)];
        IndexRow& target = RoundRobinTable[static_cast<size_t>(r2)];
        for (int f = 0; f < m_ / 2; ++f) {
            if (target[static_cast<size_t>(2 * f)] >= 0) continue;
            target[static_cast<size_t>(2 * f)] = static_cast<int16_t>(x);
            target[static_cast<size_t>(2 * f + 1)] = static_cast<int16_t>(y);
            where_[static_cast<size_t>(x)][static_cast<size_t>(y)] = static_cast<int16_t>(r2 * 16 + f);
            where_[static_cast<size_t>(y)][static_cast<size_t>(x)] = static_cast<int16_t>(r2 * 16 + f);
            break;
        }
        present_[static_cast<size_t>(r2)] |= (1u << x) | (1u << y);
        ++pairs_[static_cast<size_t>(r2)];
    }

    // Whether some pair could move at all outside the relaxed mode: one that stands in a round that
    // is not full and whose clubs are both missing from another partial round.
    bool AnyStrictMove() const {
        for (int r2 = 0; r2 < m_ - 1; ++r2) {
            if (!Partial(r2)) continue;
            const uint32_t missing = MissingClubs(r2);
            for (uint32_t xs = missing; xs; xs &= xs - 1)
                for (uint32_t ys = xs & (xs - 1); ys; ys &= ys - 1)
                    if (!Full(RoundOf(std::countr_zero(xs), std::countr_zero(ys)))) return true;
        }
        return false;
    }

    // One pair moves into a partial round that lacks both its clubs; false when no try finds one.
    bool MoveOnePair(bool relaxed) {
        std::array<int, kRoundRobinSize> partials{};
        int partialCount = 0;
        for (int r = 0; r < m_ - 1; ++r)
            if (Partial(r)) partials[static_cast<size_t>(partialCount++)] = r;
        for (int p1 = 0; p1 < partialCount; ++p1) {
            for (int t = 0; t < kMovesPerRound && partialCount > 1; ++t) {
                // Any partial round but the p1-th.
                int pick = GameRandom() % (partialCount - 1);
                if (pick >= p1) ++pick;
                const int r2 = partials[static_cast<size_t>(pick)];
                const uint32_t missing = MissingClubs(r2);
                const int missingCount = std::popcount(missing);
                if (missingCount < 2) continue;
                int xi = GameRandom() % missingCount;
                int yi = GameRandom() % (missingCount - 1);
                if (yi >= xi) ++yi;
                const int x = NthClub(missing, xi);
                const int y = NthClub(missing, yi);
                // Each pair stands in the table once: the search of the rounds finds it only there.
                if (!relaxed && Full(RoundOf(x, y))) continue;
                MovePair(x, y, r2);
                return true;
            }
        }
        return false;
    }

    // The dummies' pairs go, and the rest move round until n - 1 rounds are full (n when n is odd).
    bool RemoveDummies() {
        for (auto& round : RoundRobinTable)
            for (size_t k = 0; k + 1 < round.size(); k += 2)
                if (round[k] >= n_ || round[k + 1] >= n_) round[k] = round[k + 1] = -1;
        MapPairs();
        const int wanted = RoundRobinRounds(static_cast<int16_t>(n_));
        bool relaxed = false;
        for (int repeat = 0;; ++repeat) {
            Poll();
            int fullRounds = 0;
            int partialRounds = 0;
            for (int r = 0; r < m_ - 1; ++r) {
                if (Full(r)) ++fullRounds;
                if (Partial(r)) ++partialRounds;
            }
            if (repeat > 0 && repeat % kRelaxedSwitch == 0) relaxed = !relaxed;
            if (repeat >= kPairMoveRepeats) return false;
            if (fullRounds >= wanted) return true;
            // Repeats that cannot move anything are skipped: without two partial rounds none can, and
            // outside the relaxed mode none can until it is switched on.
            if (partialRounds < 2) return false;
            if (!relaxed && !AnyStrictMove()) {
                repeat += kRelaxedSwitch - 1 - repeat % kRelaxedSwitch;
                continue;
            }
            MoveOnePair(relaxed);
        }
    }

    // The empty rounds move to the end.
    bool Compact() {
        const int wanted = RoundRobinRounds(static_cast<int16_t>(n_));
        auto empty = [](const IndexRow& round) {
            for (int16_t index : round)
                if (index >= 0) return false;
            return true;
        };
        for (int t = 0; t < m_; ++t) {
            int leading = 0;
            while (leading < kRoundRobinSize && !empty(RoundRobinTable[static_cast<size_t>(leading)]))
                ++leading;
            if (leading >= wanted) return true;
            for (int r = leading; r + 1 < kRoundRobinSize; ++r)
                RoundRobinTable[static_cast<size_t>(r)] = RoundRobinTable[static_cast<size_t>(r) + 1];
            RoundRobinTable[kRoundRobinSize - 1].fill(-1);
        }
        return false;
    }

    const int n_;
    const int m_;
    std::array<uint32_t, kRoundRobinSize> present_{};
    std::array<int, kRoundRobinSize> pairs_{};
    std::array<std::array<int16_t, kRoundRobinSize>, kRoundRobinSize> where_{}; // round * 16 + pair
    int a_ = 0; // start offset of the scans, modulo kStartOffsets
    int b_ = 0; // odd rounds completed
};

// Fifteen pairs of distinct nations for the day, the first with the played nation.
void DrawInternationals(int32_t day, std::vector<NewFixture>& out) {
    std::array<bool, kNationCount> plays{};
    const int played = SeasonCalendar.PlayedNation;
    for (int k = 0; k < kInternationalPairs; ++k) {
        int home = 0;
        int away = 0;
        bool found = false;
        for (int draw = 0; draw < kInternationalDraws && !found; ++draw) {
            if (k == 0) {
                int other = GameRandom() % kNationCount;
                bool atHome = GameRandom() % 2 == 0;
                home = atHome ? played : other;
                away = atHome ? other : played;
            } else {
                home = GameRandom() % kNationCount;
                away = GameRandom() % kNationCount;
            }
            found = home != away && !plays[static_cast<size_t>(home)] && !plays[static_cast<size_t>(away)];
        }
        if (!found) {
            // Two nations are always free: take the first of them.
            home = k == 0 ? played : -1;
            away = -1;
            for (int nation = 0; nation < kNationCount; ++nation) {
                if (plays[static_cast<size_t>(nation)] || nation == home) continue;
                if (home < 0)
                    home = nation;
                else if (away < 0)
                    away = nation;
            }
        }
        plays[static_cast<size_t>(home)] = plays[static_cast<size_t>(away)] = true;
        out.push_back({day, kCompSpecial, home, away, 1});
    }
}

void StepDay() {
    DailyStep(0);
    ++SeasonCalendar.DayNo;
}

// Rows 0 .. 5 from the clubs of the played nation; each league division must hold exactly its clubs.
void RebuildDivisionList(int nation) {
    for (auto& row : DivisionList) row.fill(kNoTableClub);
    std::array<int, kTableRows> counts{};
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!ClubHasRecord(club) || GetClubNation(club) != nation) continue;
        int32_t d = GetClubDivision(club);
        if (d < 0 || d >= kTableRows) continue;
        int& count = counts[static_cast<size_t>(d)];
        if (count == kTableRowSize)
            DataError("BuildSeasonFixtures(): division %d has more than %d clubs", d, kTableRowSize);
        DivisionList[static_cast<size_t>(d)][static_cast<size_t>(count++)] = static_cast<uint8_t>(club);
    }
    for (int d = 0; d < kLeagueDivisions; ++d) {
        int wanted = ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs;
        if (counts[static_cast<size_t>(d)] != wanted)
            DataError("BuildSeasonFixtures(): division %d has %d clubs where its league has %d", d,
                      counts[static_cast<size_t>(d)], wanted);
    }
}

// The walk of one division's season through its half-weeks.
class DivisionWalk {
public:
    DivisionWalk(int nation, int division, std::vector<NewFixture>& out)
        : nation_(nation), division_(division),
          row_(HalfWeekCalendar[static_cast<size_t>(nation)][static_cast<size_t>(division)]), out_(out) {}

    void Run() {
        const DivisionShape shape =
            ClubsPerDivision[static_cast<size_t>(nation_)][static_cast<size_t>(division_)];
        SeasonCalendarRecord& c = SeasonCalendar;
        ClubsInDivision = shape.clubs;
        GenerateRoundRobin(shape.clubs);

        while (c.Weekday != kSaturday) StepDay();
        while (row_[static_cast<size_t>(slot_)] == kNoLeagueRound) {
            do StepDay();
            while (c.Weekday != kSaturday);
            slot_ += 2;
            if (slot_ >= kHalfWeeks)
                DataError("BuildSeasonFixtures(): division %d has no league dates", division_);
        }
        c.FirstLeagueDay = c.DayNo;
        const auto& offsets = DeadlineOffsets[static_cast<size_t>(nation_)];
        for (size_t k = 0; k < 3; ++k) {
            c.DeadlineDay[k] = static_cast<int16_t>(c.DayNo + offsets[2 * k]);
            c.ReopenDay[k] = static_cast<int16_t>(c.DayNo + offsets[2 * k + 1]);
        }

        const int passes = shape.fourMeetings ? 4 : 2;
        const int16_t rounds = RoundRobinRounds(shape.clubs);
        for (int pass = 0; pass < passes; ++pass) {
            for (int16_t r = 0; r < rounds; ++r) {
                Poll();
                PlaceRound(r, pass % 2 == 1);
                NextSlot(pass > 0, pass % 2 == 1);
            }
        }
    }

private:
    bool Midweek() const { return slot_ % 2 == 1; }

    // The day of a weekend round, or the last day of a midweek one.
    int32_t RoundDay() const {
        if (Midweek()) return SeasonCalendar.DayNo + 1;
        return SeasonCalendar.DayNo + (nation_ == kSundayNation ? 1 : 0);
    }

    void PlaceRound(int16_t r, bool reversed) {
        const IndexRow& round = RoundRobinTable[static_cast<size_t>(r)];
        const auto& clubs = DivisionList[static_cast<size_t>(division_)];
        for (size_t k = 0; k + 1 < round.size(); k += 2) {
            if (round[k] < 0 || round[k + 1] < 0) continue;
            int32_t home = clubs[static_cast<size_t>(round[k])];
            int32_t away = clubs[static_cast<size_t>(round[k + 1])];
            if (reversed) std::swap(home, away);
            int32_t day = Midweek() ? SeasonCalendar.DayNo + GameRandom() % 2 : RoundDay();
            out_.push_back({day, kCompLeague, home, away, 0});
        }
    }

    // On to the next half-week with a league round, past the international dates, which division 0's
    // walk lays out. A bounded search stops at the end of the calendar and leaves the rest of the
    // rounds on that day; the first pass needs none, its rows hold all its rounds.
    void NextSlot(bool bounded, bool setsFinalday) {
        SeasonCalendarRecord& c = SeasonCalendar;
        for (;;) {
            if (bounded && (slot_ >= kHalfWeeks || c.DayNo > kLastWalkDay)) return;
            do StepDay();
            while (c.Weekday != kSaturday && c.Weekday != kTuesday);
            ++slot_;
            if (slot_ >= kHalfWeeks) {
                if (!bounded)
                    DataError("BuildSeasonFixtures(): division %d runs out of league dates", division_);
                return;
            }
            int16_t entry = row_[static_cast<size_t>(slot_)];
            if (division_ == 0 && entry == kInternationalDate) DrawInternationals(c.DayNo, out_);
            if (entry == kNoLeagueRound || entry == kInternationalDate) continue;
            // The last round ends the season once it has all been played.
            if (setsFinalday && entry == kLastLeagueRound) c.Finalday = static_cast<int16_t>(RoundDay());
            return;
        }
    }

    const int nation_;
    const int division_;
    const HalfWeekRow& row_;
    std::vector<NewFixture>& out_;
    int slot_ = 0;
};

// A fixture of the club on the day makes way for the season-opening match.
void MakeWayForOpener(int16_t club, int32_t day, int16_t champion, int16_t cupWinner) {
    int32_t i = FindCompetitiveFixtureOnDay(club, day);
    if (i < 0) return;
    RescheduleFixture(SeasonCalendar.FirstLeagueDay, i);
    if (GetClubControl(champion) != 0 || GetClubControl(cupWinner) != 0) {
        auto home = static_cast<int16_t>(GetFixtureHome(static_cast<int16_t>(i)));
        auto away = static_cast<int16_t>(GetFixtureAway(static_cast<int16_t>(i)));
        SetNewsParams(home, away, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsFixtureRescheduled), 2, home, -1);
    }
    DeleteFixture(i);
}

// Last season's champions against the cup winners (the cup's runners-up when they did the double).
void AddSeasonOpener(int nation) {
    if (nation == 1) return;
    const HonoursEntry& last = HonoursRoll[1];
    int16_t champion = last[HonoursWinnerByte(kHonoursLeagueSlot)];
    int16_t cupWinner = last[HonoursWinnerByte(0)];
    if (champion == cupWinner) cupWinner = last[HonoursRunnerUpByte(0)];
    // A club cannot meet itself when the roll names it runner-up as well.
    if (champion == kNoHonour || cupWinner == kNoHonour || champion == cupWinner) return;
    const int32_t firstLeague = SeasonCalendar.FirstLeagueDay;
    const int32_t firstRound = firstLeague + (nation == kSundayNation ? 1 : 0);
    const int32_t openerDay = firstLeague + 1;
    MakeWayForOpener(cupWinner, firstRound, champion, cupWinner);
    // Where the first round is played on the opener's day, both clubs' matches of that day move.
    MakeWayForOpener(champion, openerDay, champion, cupWinner);
    MakeWayForOpener(cupWinner, openerDay, champion, cupWinner);
    InsertFixture(openerDay, kCompSeasonOpener, champion, cupWinner, nation == 0 ? 1 : 0);
}

} // namespace

void GenerateRoundRobin(int16_t n) {
    if (n < 2 || n > kRoundRobinSize)
        DataError("GenerateRoundRobin(): %d clubs do not fit a pairing table", n);
    int m = n % 2 == 0 ? n : n + 1;
    if (m % 4 == 2) m += 2;
    PairingSearch search(n, m);
    for (int attempt = 0; attempt < kSearchAttempts; ++attempt)
        if (search.Attempt()) return;
    DataError("GenerateRoundRobin(): no pairing table for %d clubs in %d attempts", n, kSearchAttempts);
}

void AddInternationalDay() {
    std::vector<NewFixture> pairs;
    DrawInternationals(SeasonCalendar.DayNo, pairs);
    for (const NewFixture& f : pairs) InsertFixture(f.day, f.comp, f.home, f.away, f.neutral);
}

void BuildSeasonFixtures() {
    SeasonCalendarRecord& c = SeasonCalendar;
    const int nation = c.PlayedNation;
    if (nation < 0 || nation >= kFixtureNations)
        DataError("BuildSeasonFixtures(): no leagues for nation %d", nation);
    const SeasonCalendarRecord saved = c;
    auto restoreDate = [&] {
        c.DayOfMonth = saved.DayOfMonth;
        c.Month = saved.Month;
        c.Year = saved.Year;
        c.Weekday = saved.Weekday;
        c.DayNo = 0;
    };
    RebuildDivisionList(nation);

    // Inserted at once: one at a time, each would move the fixtures of the later days.
    std::vector<NewFixture> fixtures;
    fixtures.reserve(kFixtureCount);
    for (int d = 0; d < kLeagueDivisions; ++d) {
        if (ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(d)].clubs == 0) continue;
        restoreDate();
        Poll();
        DivisionWalk(nation, d, fixtures).Run();
    }
    restoreDate();
    InsertFixtures(fixtures.data(), fixtures.size());

    AddSeasonOpener(nation);
    ClearCupTable();
    restoreDate();
    c.DaysSinceLeagueStart = 0;
}
