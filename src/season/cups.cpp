/*
 * Runs the cup competitions from draw to prize money. On a round's draw day DoDailyCupWork marks
 * who may enter, draws clubs into the places of CupTable and puts their matches into the fixture
 * table. After a match CupTieResult finds the winner, strikes the loser from CupTable and lets
 * AdvanceCupWinner arrange a next-round tie that was waiting for this result. Places 2k and 2k+1
 * form a tie, and a place listing several clubs stands for a tie still to be decided. The last
 * functions pack CupTable into a compact record and restore it.
 */
#include "season/cups.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/teamnumbers.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/clubnumbers.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/postpone.h"
#include "season/textmess.h"

std::array<std::array<CupRound, kCupRounds>, kCupTableCups> CupTable{};
PackedCupTableRecord PackedCupTable{};
// One flag per cup and club: 0 means the club may be drawn, 1 that it may not. SetDrawFlags
// prepares a cup's row and DrawCupClubs sets a flag back to 1 as it takes the club, so no club is
// drawn twice in one round.
std::array<std::array<uint8_t, 250>, kCupTableCups> CupDrawFlags{};
// Working standings of a single group. JudgeCupGroup overwrites them on every call, so a caller
// must read the result before judging the next group.
std::array<CupGroupEntry, 4> CupGroupTable{};
std::array<std::array<uint16_t, 4>, 4> ChampLeagueGroups = [] {
    std::array<std::array<uint16_t, 4>, 4> groups{};
    for (auto& group : groups) group.fill(kCupTableEmpty);
    return groups;
}();

// The full prize by nation and cup, the same row for all the nations. PercentOfPrize takes shares
// of it: cup 1 is worth 4000000, so at a PoolTax of 15 its winner gets 65 percent, 2600000, and
// its runner-up 1400000.
const std::array<std::array<uint32_t, kCupTableCups>, kCupRuleNations> CupPrizeTable = [] {
    constexpr std::array<uint32_t, kCupTableCups> kPrizes = {10000000, 4000000,  50000,   1000000,
                                                             10000000, 10000000, 20000000};
    return std::array<std::array<uint32_t, kCupTableCups>, kCupRuleNations>{kPrizes, kPrizes, kPrizes};
}();

void ClearCupTable() {
    for (auto& cup : CupTable)
        for (CupRound& round : cup)
            for (CupPlace& place : round) place.fill(kCupTableEmpty);
}

namespace {

constexpr int16_t kNewsCupFinalDrawn = 120;
constexpr int16_t kNewsCupDrawnAtHome = 121;
constexpr int16_t kNewsCupDrawnAway = 122;
constexpr int16_t kNewsGiantKilling = 136;
constexpr int16_t kNewsLeagueFixtureMoved = 146;
// The account the prizes come out of: PayCupPrize takes from its balance what it gives to the
// club.
constexpr int16_t kPoolClub = 255;
constexpr int32_t kLastFixtureDay = kEmptyFixtureDay - 1;
constexpr int kGiantKillingRanks = 20;
constexpr int kReplayDays = 10;
constexpr int kFinalReplayDays = 4;
constexpr int kSecondLegDays = 14;
constexpr int kLateTieDays = 10;
constexpr int kWinnerPercent = 65;
constexpr int kRunnerUpPercent = 35;
constexpr int kGroupWinPoints = 3;
constexpr int kRankingPositions = kClubRankingSize;
// The club's MiscIn field holds 24 bits.
constexpr int64_t kMiscInLimit = (int64_t{1} << 24) - 1;
// The fixed positions of nation 2's draws.
constexpr int kNation2 = 2;
constexpr std::array<std::array<int, 2>, 2> kNation2FirstRoundPositions = {{{16, 43}, {56, 61}}};
constexpr std::array<int, 2> kNation2LaterPositions = {0, 16};

// Does no range check, so the callers must have checked cup and round.
CupRound& Round(int cup, int round) {
    return CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)];
}
CupPlace& Place(int cup, int round, int place) {
    return Round(cup, round)[static_cast<size_t>(place)];
}
// Also true of an empty place, so callers that need a known club test HoldsClub as well.
bool IsSettled(const CupPlace& p) {
    return p[1] == kCupTableEmpty;
}
bool HoldsClub(const CupPlace& p) {
    return p[0] != kCupTableEmpty;
}

bool IsFinal(const CupRoundRule& r) {
    return RuleSigned(r, kRuleClubs) == kFinalClubs;
}

void PostCupNews(int16_t kind, int16_t club0, int16_t club1, int16_t cup, int16_t forClub) {
    SetNewsParams(club0, club1, -1, -1, -1, CompetitionNameTextId(cup), -1, -1, -1);
    PostNews(ComposeNews(kind), 1, forClub, -1);
}

// The news of a tie made: the final to each human finalist, otherwise the home and the away draw.
void PostDrawNews(int16_t home, int16_t away, int16_t cup, const CupRoundRule& rule) {
    if (IsFinal(rule)) {
        if (GetClubControl(home) != 0) PostCupNews(kNewsCupFinalDrawn, home, away, cup, home);
        if (GetClubControl(away) != 0) PostCupNews(kNewsCupFinalDrawn, away, home, cup, away);
        return;
    }
    PostCupNews(kNewsCupDrawnAtHome, home, away, cup, home);
    PostCupNews(kNewsCupDrawnAway, home, away, cup, away);
}

// Both legs, or the one match, of a tie whose clubs are known.
void ArrangeTie(int16_t home, int16_t away, int days, int secondLegDays, int16_t round, int16_t cup,
                int16_t base16, const CupRoundRule& rule) {
    ArrangeCupFixture(home, away, static_cast<int16_t>(days), round, 0, cup, base16);
    if (rule[kRulePenalties] == kTwoLegs)
        ArrangeCupFixture(away, home, static_cast<int16_t>(secondLegDays), round, 1, cup, base16);
}

// Moves the club's first unplayed league fixture of the three days around the target to a later day;
// Blocked when the days hold a competitive fixture of it but no league one.
enum class Around { Clear, Moved, Blocked };
// Moves at most one fixture per call and returns at once, so the caller has to ask again until the
// days are clear.
Around ClearAroundDay(int16_t club, int32_t day) {
    bool blocked = false;
    for (int32_t d : {day, day - 1, day + 1}) {
        if (d < 0) continue;
        const int32_t i = FindCompetitiveFixtureOnDay(club, d);
        if (i < 0) continue;
        if (GetFixtureComp(static_cast<int16_t>(i)) != kCompLeague) {
            // The search goes on after a cup match, because a league match on another of the three
            // days can still be moved. The caller's next call then reports Blocked.
            blocked = true;
            continue;
        }
        // A match already played today stays where it is: moved, it would be played a second time.
        if (GetFixtureHomeGoals(static_cast<int16_t>(i)) != kUnplayedGoals ||
            GetFixtureAwayGoals(static_cast<int16_t>(i)) != kUnplayedGoals)
            continue;
        const auto home = static_cast<int16_t>(GetFixtureHome(static_cast<int16_t>(i)));
        const auto away = static_cast<int16_t>(GetFixtureAway(static_cast<int16_t>(i)));
        RescheduleFixture(d, i);
        if (GetClubControl(home) != 0 || GetClubControl(away) != 0) {
            SetNewsParams(home, away, -1, -1, -1, -1, -1, -1, -1);
            PostNews(ComposeNews(kNewsLeagueFixtureMoved), 2, home, -1);
        }
        // The copy went to a later day, so the record has not moved.
        DeleteFixture(i);
        return Around::Moved;
    }
    return blocked ? Around::Blocked : Around::Clear;
}

// PoolTax scales the prize by 5 percent of its full value for each point away from 15. At 17 the
// factor is 90, so a 10000000 prize becomes 9000000 and a 65 percent share 5850000. At 35 nothing
// is left, and above that the result is negative, which PayCupPrize does not pay out.
int64_t PercentOfPrize(int cup, int percent) {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kCupRuleNations) return 0;
    const int64_t base = CupPrizeTable[static_cast<size_t>(nation)][static_cast<size_t>(cup)];
    return base * (100 - 5 * (SeasonCalendar.PoolTax - 15)) / 100 * percent / 100;
}

void PayCupPrize(int16_t club, int cup, int percent) {
    if (!IsLeagueClub(club)) return;
    const int64_t prize =
        std::min<int64_t>(PercentOfPrize(cup, percent), std::numeric_limits<int32_t>::max());
    if (prize <= 0) return;
    const auto amount = static_cast<int32_t>(prize);
    ChangeClubBalance(club, amount);
    ChangeClubBalance(kPoolClub, -amount);
    // The sum is made in 64 bits and cut off at 16777215, the most the 24-bit field holds. The
    // balance above still receives the full amount.
    const int64_t income = int64_t{GetClubMiscIn(club)} + amount;
    SetClubMiscIn(club, static_cast<int32_t>(std::min(income, kMiscInLimit)));
}

// What the club knocked out of a continental cup in the round gets; 0 for the nation's own cups.
int KnockedOutPercent(int cup, int round) {
    if (cup == 4 || cup == 5) {
        constexpr int kByRound[] = {35, 2, 4, 8, 15};
        return round >= 1 && round <= 4 ? kByRound[round] : 35;
    }
    if (cup == 6) {
        // Indexed by round. At a PoolTax of 15, a club out in round 2 of cup 6 gets 15 percent of
        // 20000000, which is 3000000.
        constexpr int kByRound[] = {4, 8, 15};
        return round >= 0 && round <= 2 ? kByRound[round] : 35;
    }
    return 0;
}

// The place of the round whose settled club is the one given, else -1.
int PlaceOf(int cup, int round, uint16_t club) {
    const CupRound& places = Round(cup, round);
    for (int p = 0; p < kCupPlaces; ++p)
        if (places[static_cast<size_t>(p)][0] == club) return p;
    return -1;
}

void RemovePlace(int cup, int round, int place) {
    Place(cup, round, place).fill(kCupTableEmpty);
}

// The groups of the round just played: each run of places whose first place holds a club is judged,
// and the clubs placed below the top two leave the round.
void JudgeGroups(int16_t cup, int16_t round, int16_t size) {
    const auto code = static_cast<int16_t>(CupCode(cup, 0, round));
    for (int first = 0; first + size <= kCupPlaces; first += size) {
        if (!HoldsClub(Place(cup, round, first))) continue;
        JudgeCupGroup(cup, round, static_cast<int16_t>(first), size, code);
        // JudgeCupGroup has sorted the table best first, so entries 2 and up are the clubs that go
        // out. Their order there is no longer the order of the places, hence the search by club
        // number.
        for (int k = 2; k < size; ++k) {
            const uint8_t out = CupGroupTable[static_cast<size_t>(k)][kGroupClub];
            if (out == kNoGroupClub) continue;
            for (int p = first; p < first + size; ++p)
                if (Place(cup, round, p)[0] == out) RemovePlace(cup, round, p);
        }
    }
}

// The range is half open and is cut to the ranking list. The run 16 to 43 admits positions 16 to
// 42, which is 27 clubs; with the 5 of the run 56 to 61 the first round of nation 2 has 32.
void AllowRankingPositions(int cup, int from, int to) {
    for (int pos = std::max(from, 0); pos < std::min(to, kRankingPositions); ++pos) {
        const int16_t club = ClubRankingList[static_cast<size_t>(pos)];
        if (club >= 0 && club < kClubNumbers)
            CupDrawFlags[static_cast<size_t>(cup)][static_cast<size_t>(club)] = 0;
    }
}

void AllowClub(int cup, uint16_t club) {
    if (club < kClubNumbers) CupDrawFlags[static_cast<size_t>(cup)][club] = 0;
}

// Who may be drawn into the round.
void SetDrawFlags(int16_t cup, int16_t round, const CupRoundRule& rule) {
    // Everyone is barred first, then the ranking entrants and the clubs left from the round before
    // are let in. Flags of an earlier round therefore have no effect.
    CupDrawFlags[static_cast<size_t>(cup)].fill(1);
    const int from = RuleSigned(rule, kRuleEntryFrom);
    const int to = RuleSigned(rule, kRuleEntryTo);
    if (from >= 0) {
        if (SeasonCalendar.PlayedNation == kNation2) {
            if (round == 0) {
                for (const auto& run : kNation2FirstRoundPositions)
                    AllowRankingPositions(cup, run[0], run[1]);
            } else {
                AllowRankingPositions(cup, kNation2LaterPositions[0], kNation2LaterPositions[1]);
            }
        } else {
            AllowRankingPositions(cup, from, to);
        }
    }
    if (round == 0) return;
    // A negative entry value says that the round before was played in groups, and its size without
    // the sign is the group size. The groups must be judged first, since that empties the places
    // of the clubs going out; the clubs still there are let in.
    if (from == kGroupsOfThree || from == kGroupsOfFour) {
        JudgeGroups(cup, static_cast<int16_t>(round - 1), static_cast<int16_t>(-from));
        for (const CupPlace& place : Round(cup, round - 1)) AllowClub(cup, place[0]);
        return;
    }
    if (RuleSigned(rule, kRuleClubs) <= 0) return;
    const CupRound& before = Round(cup, round - 1);
    for (int k = 0; k + 1 < kCupPlaces; k += 2) {
        const CupPlace& first = before[static_cast<size_t>(k)];
        // A decided tie has lost its loser, so whichever place still holds a club gives the
        // winner. In an undecided tie both hold one, and the first club is let in to stand for the
        // tie until MergeUnsettledTies adds the rest.
        AllowClub(cup, HoldsClub(first) ? first[0] : before[static_cast<size_t>(k + 1)][0]);
    }
}

// A tie of the round before still to be decided: the place drawn for its home club also holds the other
// clubs that may yet take it.
void MergeUnsettledTies(int16_t cup, int16_t round) {
    const CupRound& before = Round(cup, round - 1);
    for (int k = 0; k + 1 < kCupPlaces; k += 2) {
        const CupPlace& a = before[static_cast<size_t>(k)];
        const CupPlace& b = before[static_cast<size_t>(k + 1)];
        if (!HoldsClub(a) || !HoldsClub(b)) continue;
        const int p = PlaceOf(cup, round, a[0]);
        if (p < 0) continue;
        CupPlace& into = Place(cup, round, p);
        size_t next = 1;
        for (uint16_t club : {a[1], b[0], b[1]}) {
            // A place has a fixed number of entries; clubs beyond that are dropped.
            if (club == kCupTableEmpty || next >= into.size()) continue;
            into[next++] = club;
        }
    }
}

// The group fixtures of one run of places; the first four groups of four are kept for the screens.
void ArrangeGroups(int16_t cup, int16_t round, int size, int days) {
    static constexpr int kThreeSchedule[][2] = {{0, 1}, {1, 2}, {2, 0}};
    // Two neighbouring pairs make one match day on which all four clubs play. The last six pairs
    // repeat the first six with home and away swapped.
    static constexpr int kFourSchedule[][2] = {{0, 1}, {2, 3}, {1, 2}, {3, 0}, {0, 2}, {1, 3},
                                               {1, 0}, {3, 2}, {2, 1}, {0, 3}, {2, 0}, {3, 1}};
    if (size == 4)
        for (auto& group : ChampLeagueGroups) group.fill(kCupTableEmpty);
    int groups = 0;
    for (int first = 0; first + size <= kCupPlaces; first += size, ++groups) {
        // Draws fill the places from the front, so a run whose first two places are empty ends the
        // groups.
        if (!HoldsClub(Place(cup, round, first)) && !HoldsClub(Place(cup, round, first + 1))) break;
        auto club = [&](int k) { return Place(cup, round, first + k)[0]; };
        if (size == 4 && groups < static_cast<int>(ChampLeagueGroups.size()))
            for (int k = 0; k < 4; ++k)
                ChampLeagueGroups[static_cast<size_t>(groups)][static_cast<size_t>(k)] = club(k);
        const int matches = size == 4 ? 12 : 3;
        for (int m = 0; m < matches; ++m) {
            const auto& pair = size == 4 ? kFourSchedule[m] : kThreeSchedule[m];
            const uint16_t home = club(pair[0]);
            const uint16_t away = club(pair[1]);
            // A group the draw left short plays the matches it has.
            if (home == kCupTableEmpty || away == kCupTableEmpty) continue;
            // Match days are 14 days apart. In a group of four, m = 5 belongs to match day 2 and
            // is played 28 days after the first; in a group of three each match has its own day.
            const int matchDays = days + (size == 4 ? m / 2 : m) * kSecondLegDays;
            ArrangeCupFixture(static_cast<int16_t>(home), static_cast<int16_t>(away),
                              static_cast<int16_t>(matchDays), round, 0, cup, static_cast<int16_t>(16 * cup));
        }
    }
}

void ArrangeDrawnRound(int16_t cup, int16_t round, const CupRoundRule& rule) {
    // Turned into days from today, because ArrangeCupFixture adds DaysSinceLeagueStart again.
    const int days = RuleMatchDay(rule) - SeasonCalendar.DaysSinceLeagueStart;
    const int clubs = RuleSigned(rule, kRuleClubs);
    if (clubs == kGroupsOfThree || clubs == kGroupsOfFour) {
        ArrangeGroups(cup, round, -clubs, days);
        return;
    }
    for (int k = 0; k + 1 < kCupPlaces; k += 2) {
        const CupPlace& a = Place(cup, round, k);
        const CupPlace& b = Place(cup, round, k + 1);
        // A tie with an undecided place gets no fixture here. AdvanceCupWinner arranges it once
        // both places are down to one club.
        if (!HoldsClub(a) || !HoldsClub(b) || !IsSettled(a) || !IsSettled(b)) continue;
        const auto home = static_cast<int16_t>(a[0]);
        const auto away = static_cast<int16_t>(b[0]);
        PostDrawNews(home, away, cup, rule);
        ArrangeTie(home, away, days, days + kSecondLegDays, round, cup, static_cast<int16_t>(16 * cup), rule);
    }
}

void DrawRound(int16_t cup, int16_t round, const CupRoundRule& rule) {
    SetDrawFlags(cup, round, rule);
    const int clubs = RuleSigned(rule, kRuleClubs);
    const int from = RuleSigned(rule, kRuleEntryFrom);
    // The ranking entrants plus the clubs carried over: from 16, to 32 and clubs 16 give 32
    // places. A negative club value is a group size and not a count, so it adds nothing.
    const int n = RuleSigned(rule, kRuleEntryTo) - from + std::max(clubs, 0);
    DrawCupClubs(static_cast<int16_t>(n), round, cup);
    if (clubs > 0 && from >= -1 && round > 0) MergeUnsettledTies(cup, round);
    ArrangeDrawnRound(cup, round, rule);
}

} // namespace

// To be called once a day: a second call on a draw day would draw the round again and add a second
// set of fixtures.
void DoDailyCupWork() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    for (int16_t cup = 0; cup < kCupTableCups; ++cup) {
        for (int16_t round = 0; round < kCupRounds; ++round) {
            Poll();
            const CupRoundRule& rule = CupRule(cup, round);
            if (c.DaysSinceLeagueStart != RuleDrawDay(rule)) continue;
            // Before the league starts every day counts 0: a first round is drawn on the season's first day.
            if (c.DaysSinceLeagueStart == 0 && c.DayNo > 1) break;
            DrawRound(cup, round, rule);
        }
    }
}

// Fills places 0 to n - 1, at most kCupPlaces, from the clubs flagged 0. When no such club is left
// it stops early, and the remaining places keep what they held.
void DrawCupClubs(int16_t n, int16_t round, int16_t cup) {
    if (cup < 0 || cup >= kCupTableCups || round < 0 || round >= kCupRounds)
        DataError("DrawCupClubs(): bad cup round '%d,%d'", cup, round);
    auto& flags = CupDrawFlags[static_cast<size_t>(cup)];
    const int places = std::min<int>(n, kCupPlaces);
    for (int i = 0; i < places; ++i) {
        const int start = GameRandom() % kClubNumbers;
        int x = start;
        bool none = false;
        while (flags[static_cast<size_t>(x)] != 0) {
            Poll();
            // From a random start the search steps down for even places and up for odd ones,
            // wrapping at the ends. Coming back to the start means that every club is barred.
            x = i % 2 == 1 ? (x + 1) % kClubNumbers : (x + kClubNumbers - 1) % kClubNumbers;
            if (x == start) {
                none = true;
                break;
            }
        }
        if (none) return;
        flags[static_cast<size_t>(x)] = 1;
        CupPlace& place = Place(cup, round, i);
        place.fill(kCupTableEmpty);
        place[0] = static_cast<uint16_t>(x);
    }
}

void ArrangeCupFixture(int16_t home, int16_t away, int16_t days, int16_t round, int16_t secondLeg,
                       int16_t cup, int16_t cupBase16) {
    const SeasonCalendarRecord& c = SeasonCalendar;
    // The days count from today, not from the start of the league.
    int32_t day = c.FirstLeagueDay + c.DaysSinceLeagueStart + days;
    for (;;) {
        if (day > kLastFixtureDay)
            DataError("ArrangeCupFixture(): no day for the cup tie '%d,%d' of code %d on DayNo: '%d'", home,
                      away, 5 + cupBase16 + round + 8 * secondLeg, c.DayNo);
        // After a move the same day is tried again, since a second match may lie within the three
        // days. The away club is looked at once the home club is clear. A blocked day shifts the
        // tie by two days, and both clubs are checked anew.
        Around around = ClearAroundDay(home, day);
        if (around == Around::Clear) around = ClearAroundDay(away, day);
        if (around == Around::Clear) break;
        if (around == Around::Blocked) day += 2;
    }
    for (int32_t friendly; (friendly = FindFriendlyOnDay(away, day)) != -1;) DeleteFixture(friendly);
    // The code joins cup, round and leg: cup 2, round 3, second leg gives 5 + 32 + 3 + 8 = 48.
    // CupTieResult gets the round back by subtracting the leg's base, here 45.
    InsertFixture(day, 5 + cupBase16 + round + 8 * secondLeg, home, away,
                  CupRule(cup, round)[kRuleNeutral] & 1);
}

void RemoveClubFromCup(int16_t round, int16_t club, int16_t cup) {
    if (cup < 0 || cup >= kCupTableCups) DataError("RemoveClubFromCup(): bad cup '%d'", cup);
    for (int r = std::max<int>(round, 0); r < kCupRounds; ++r) {
        for (CupPlace& place : Round(cup, r)) {
            // The remaining clubs move up, so the first entry stays filled while any club is left:
            // {12, 40, 7} without 12 becomes {40, 7}. IsSettled and HoldsClub depend on this.
            auto end = std::remove(place.begin(), place.end(), static_cast<uint16_t>(club));
            std::fill(end, place.end(), kCupTableEmpty);
        }
    }
}

void AdvanceCupWinner(int16_t round, int16_t club, int16_t cup, int16_t legBase16) {
    if (cup < 0 || cup >= kCupTableCups || round < 0 || round >= kCupRounds) return;
    const CupRoundRule& rule = CupRule(cup, round);
    const int matchDay = RuleMatchDay(rule);
    const int today = SeasonCalendar.DaysSinceLeagueStart;
    const bool late = today >= matchDay;
    // When the round's match day has come or gone, the tie is set 10 days from today and a second
    // leg 24 days. Otherwise it keeps the match day: on day 100 with match day 120 the legs are 20
    // and 34 days away.
    const int days = late ? kLateTieDays : matchDay - today;
    const int secondLegDays = late ? kLateTieDays + kSecondLegDays : days + kSecondLegDays;
    for (int k = 0; k + 1 < kCupPlaces; k += 2) {
        const CupPlace& a = Place(cup, round, k);
        const CupPlace& b = Place(cup, round, k + 1);
        const bool alone = (a[0] == club && IsSettled(a)) || (b[0] == club && IsSettled(b));
        // While the opponent's place is empty or still shared, nothing is arranged; the result
        // that settles it brings the call that does.
        if (!alone || !HoldsClub(a) || !HoldsClub(b) || !IsSettled(a) || !IsSettled(b)) continue;
        const auto home = static_cast<int16_t>(a[0]);
        const auto away = static_cast<int16_t>(b[0]);
        PostDrawNews(home, away, cup, rule);
        // The mask drops the second-leg 8 from the base: 40 becomes 32, the base of cup 2.
        ArrangeTie(home, away, days, secondLegDays, round, cup, static_cast<int16_t>(legBase16 & 0xF0), rule);
    }
}

CupTieScore CupTieScoreOfMatch() {
    CupTieScore s{MatchHomeGoals, MatchAwayGoals};
    if (MatchAggregateRule != 0) {
        s.home += FirstLegHomeGoals;
        s.away += FirstLegAwayGoals;
        // Away goals count double when the aggregate is level. FirstLegHomeGoals are those of the
        // club at home today, scored away. With a first leg of 1 and 2 and 1-0 today it stands
        // 2-2, and the extra goals make it 3-2 for the home club. The totals serve to compare, not
        // to show.
        if (s.home == s.away) {
            s.home += FirstLegHomeGoals;
            s.away += MatchAwayGoals;
        }
    }
    return s;
}

void CupTieResult(int16_t fixture, int16_t /*cupBase*/, int16_t cup, int16_t honour, int16_t legBase) {
    if (cup < 0 || cup >= kCupTableCups) DataError("CupTieResult(): bad cup '%d'", cup);
    const int round = GetFixtureComp(fixture) - legBase;
    if (round < 0 || round >= kCupRounds) DataError("CupTieResult(): bad code '%d'", GetFixtureComp(fixture));
    const auto home = static_cast<int16_t>(GetFixtureHome(fixture));
    const int place = PlaceOf(cup, round, static_cast<uint16_t>(home));
    if (place < 0) return;
    // Flipping the lowest bit gives the other place of the pair: 6 and 7 belong together.
    const uint16_t otherClub = Place(cup, round, place ^ 1)[0];
    if (otherClub == kCupTableEmpty) return;
    const auto other = static_cast<int16_t>(otherClub);

    const CupTieScore score = CupTieScoreOfMatch();
    // The shoot-out only decides a tie that the goals leave level.
    const bool level = score.home == score.away;
    int16_t winner = -1;
    int16_t loser = -1;
    if (score.home > score.away || (level && MatchHomeShootOutGoals > MatchAwayShootOutGoals)) {
        winner = home;
        loser = other;
    } else if (score.away > score.home || (level && MatchAwayShootOutGoals > MatchHomeShootOutGoals)) {
        winner = other;
        loser = home;
    }
    const CupRoundRule& rule = CupRule(cup, round);
    const auto r = static_cast<int16_t>(round);
    // Neither goals nor shoot-out decided it, so there is a replay at the other club's ground, 4
    // days on for a final and 10 otherwise. Both clubs stay in CupTable, and the replay carries
    // the second-leg code.
    if (winner < 0) {
        const int days = IsFinal(rule) ? kFinalReplayDays : kReplayDays;
        ArrangeCupFixture(other, home, static_cast<int16_t>(days), r, 1, cup, static_cast<int16_t>(16 * cup));
        return;
    }

    // A club of another nation has no rank here, so beating one is no giant-killing.
    const int16_t loserRank = GetClubLeagueRank(loser);
    // A higher rank number is a weaker club, and the gap must exceed 20: rank 60 beating rank 39
    // counts, beating rank 40 does not.
    if (GetClubControl(winner) != 0 && loserRank != 0 &&
        GetClubLeagueRank(winner) - loserRank > kGiantKillingRanks) {
        SetNewsParams(winner, loser, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsGiantKilling), 2, winner, -1);
    }
    // Must come before AdvanceCupWinner: striking the loser from this round and the later ones is
    // what turns a shared next-round place into a settled one.
    RemoveClubFromCup(r, loser, cup);
    if (round < kCupRounds - 1)
        AdvanceCupWinner(static_cast<int16_t>(round + 1), winner, cup, static_cast<int16_t>(legBase - 5));
    if (IsFinal(rule)) {
        // The honour after the winner's is the runner-up's, and the two shares of 65 and 35
        // percent use up the whole prize.
        AddHonour(winner, honour);
        PayCupPrize(winner, cup, kWinnerPercent);
        AddHonour(loser, static_cast<int16_t>(honour + 1));
        PayCupPrize(loser, cup, kRunnerUpPercent);
    } else {
        const int percent = KnockedOutPercent(cup, round);
        if (percent > 0) PayCupPrize(loser, cup, percent);
    }
}

// Adds the match with entry i at home and entry j away; the reverse match needs a call of its own.
// An unplayed match adds nothing.
void AddCupGroupResult(int16_t i, int16_t j, int16_t code) {
    if (i < 0 || i >= 4 || j < 0 || j >= 4) DataError("AddCupGroupResult(): bad entries '%d,%d'", i, j);
    CupGroupEntry& a = CupGroupTable[static_cast<size_t>(i)];
    CupGroupEntry& b = CupGroupTable[static_cast<size_t>(j)];
    const auto f = static_cast<int16_t>(FindFixture(a[kGroupClub], b[kGroupClub], code));
    const int32_t homeGoals = GetFixtureHomeGoals(f);
    const int32_t awayGoals = GetFixtureAwayGoals(f);
    if (homeGoals == kUnplayedGoals && awayGoals == kUnplayedGoals) return;
    a[kGroupGoals] = static_cast<uint8_t>(a[kGroupGoals] + homeGoals);
    b[kGroupGoals] = static_cast<uint8_t>(b[kGroupGoals] + awayGoals);
    // Kept modulo 256 in a byte: a 1-3 defeat from zero stores 254, which RanksBelow reads back as
    // -2.
    a[kGroupDifference] = static_cast<uint8_t>(a[kGroupDifference] + homeGoals - awayGoals);
    b[kGroupDifference] = static_cast<uint8_t>(b[kGroupDifference] + awayGoals - homeGoals);
    if (homeGoals > awayGoals) {
        a[kGroupPoints] = static_cast<uint8_t>(a[kGroupPoints] + kGroupWinPoints);
    } else if (awayGoals > homeGoals) {
        b[kGroupPoints] = static_cast<uint8_t>(b[kGroupPoints] + kGroupWinPoints);
    } else {
        a[kGroupPoints] = static_cast<uint8_t>(a[kGroupPoints] + 1);
        b[kGroupPoints] = static_cast<uint8_t>(b[kGroupPoints] + 1);
    }
}

void SwapCupGroupEntries(int16_t i, int16_t j) {
    if (i < 0 || i >= 4 || j < 0 || j >= 4) DataError("SwapCupGroupEntries(): bad entries '%d,%d'", i, j);
    std::swap(CupGroupTable[static_cast<size_t>(i)], CupGroupTable[static_cast<size_t>(j)]);
}

namespace {

// Entry i goes below entry i + 1: fewer points, then a smaller goal difference, then fewer goals. A place
// the draw left empty goes below every club.
bool RanksBelow(const CupGroupEntry& a, const CupGroupEntry& b) {
    if (a[kGroupClub] == kNoGroupClub || b[kGroupClub] == kNoGroupClub)
        return a[kGroupClub] == kNoGroupClub && b[kGroupClub] != kNoGroupClub;
    if (a[kGroupPoints] != b[kGroupPoints]) return a[kGroupPoints] < b[kGroupPoints];
    const auto da = static_cast<int8_t>(a[kGroupDifference]);
    const auto db = static_cast<int8_t>(b[kGroupDifference]);
    if (da != db) return da < db;
    // Entries equal in everything give false, so the sort does not swap them and they keep the
    // order of their places.
    return a[kGroupGoals] < b[kGroupGoals];
}

} // namespace

void JudgeCupGroup(int16_t cup, int16_t round, int16_t first, int16_t size, int16_t code) {
    if (size != 3 && size != 4) DataError("JudgeCupGroup(): bad group size '%d'", size);
    // All four entries are reset, as the totals are built up from zero. In a group of three the
    // last one is marked as having no club.
    for (int k = 0; k < 4; ++k) {
        const uint16_t club = k < size ? Place(cup, round, first + k)[0] : kCupTableEmpty;
        CupGroupTable[static_cast<size_t>(k)] = {
            static_cast<uint8_t>(club < kClubNumbers ? club : kNoGroupClub), 0, 0, 0};
    }
    auto add = [code](int i, int j) {
        if (CupGroupTable[static_cast<size_t>(i)][kGroupClub] == kNoGroupClub ||
            CupGroupTable[static_cast<size_t>(j)][kGroupClub] == kNoGroupClub)
            return;
        AddCupGroupResult(static_cast<int16_t>(i), static_cast<int16_t>(j), code);
    };
    // The pairs match the schedules of ArrangeGroups: three single matches in a group of three,
    // and each pair home and away, twelve matches, in a group of four.
    if (size == 3) {
        add(0, 1);
        add(1, 2);
        add(2, 0);
    } else {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (i != j) add(i, j);
    }
    // Bubble sort, best entry first; as many passes as entries are enough for any starting order.
    for (int pass = 0; pass < size; ++pass)
        for (int i = 0; i + 1 < size; ++i)
            if (RanksBelow(CupGroupTable[static_cast<size_t>(i)], CupGroupTable[static_cast<size_t>(i + 1)]))
                SwapCupGroupEntries(static_cast<int16_t>(i), static_cast<int16_t>(i + 1));
}

namespace {

constexpr int kGroupsPerRound = 32;
constexpr int kPlacesPerGroup = 8;

// Maps a bit of a 32-bit mask to its table entry; a group is eight neighbouring places of one
// round. With four entries to a place, group 33 and bit 5 mean cup 0, round 1, place 9, entry 1.
uint16_t& CupEntry(int group, int bit) {
    int cup = group / (kCupRounds * kGroupsPerRound);
    int round = group / kGroupsPerRound % kCupRounds;
    int place = group % kGroupsPerRound * kPlacesPerGroup + bit / kCupPlaceEntries;
    return CupTable[static_cast<size_t>(cup)][static_cast<size_t>(round)][static_cast<size_t>(place)]
                   [static_cast<size_t>(bit % kCupPlaceEntries)];
}

// The bits of a group that name places the table has.
uint32_t GroupRoom(int group) {
    int first = group % kGroupsPerRound * kPlacesPerGroup;
    int places = kCupPlaces - first < kPlacesPerGroup ? kCupPlaces - first : kPlacesPerGroup;
    // A full group is handled apart because shifting a 32-bit value by 32 is undefined. Two
    // remaining places of four entries give 0xFF.
    return places >= kPlacesPerGroup ? 0xFFFFFFFFu : (1u << (places * kCupPlaceEntries)) - 1u;
}

} // namespace

// Stores a presence bit per group, a mask for each group in use and one byte per club, all in
// scanning order. Returns false when the masks or entries do not fit; the record is built in a
// local copy, so PackedCupTable then keeps its former contents.
bool PackCupTable() {
    PackedCupTableRecord packed{};
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        uint32_t mask = 0;
        uint32_t room = GroupRoom(group);
        for (int bit = 0; bit < 32; ++bit) {
            if (!(room >> bit & 1u) || CupEntry(group, bit) == kCupTableEmpty) continue;
            if (entries == kPackedCupEntries) return false;
            mask |= 1u << bit;
            packed.entries[static_cast<size_t>(entries++)] = static_cast<uint8_t>(CupEntry(group, bit));
        }
        if (mask == 0) continue;
        if (masks == kPackedCupMasks) return false;
        packed.masks[static_cast<size_t>(masks++)] = mask;
        packed.presence[static_cast<size_t>(group / 32)] |= 1u << (group % 32);
    }
    PackedCupTable = packed;
    return true;
}

// Walks the record in the order UnpackCupTable reads it and changes nothing. The counts are
// checked before the arrays are read, and masks naming places outside the table or club numbers
// out of range are refused.
bool IsPackedCupTableValid(const PackedCupTableRecord& packed) {
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        if (!(packed.presence[static_cast<size_t>(group / 32)] >> (group % 32) & 1u)) continue;
        if (masks == kPackedCupMasks) return false;
        uint32_t mask = packed.masks[static_cast<size_t>(masks++)];
        if (mask & ~GroupRoom(group)) return false;
        const int first = entries;
        entries += std::popcount(mask);
        if (entries > kPackedCupEntries) return false;
        for (int e = first; e < entries; ++e)
            if (packed.entries[static_cast<size_t>(e)] >= kClubNumbers) return false;
    }
    return true;
}

void UnpackCupTable() {
    ClearCupTable();
    int masks = 0;
    int entries = 0;
    for (int group = 0; group < kCupGroups; ++group) {
        if (!(PackedCupTable.presence[static_cast<size_t>(group / 32)] >> (group % 32) & 1u)) continue;
        if (masks == kPackedCupMasks) return;
        // Bits outside the table are cut off so that CupEntry stays within it. The entries follow
        // one another without positions, so bits must be taken in the order PackCupTable wrote
        // them. If the masks or entries run out, the rest of the table stays empty.
        uint32_t mask = PackedCupTable.masks[static_cast<size_t>(masks++)] & GroupRoom(group);
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mask >> bit & 1u)) continue;
            if (entries == kPackedCupEntries) return;
            CupEntry(group, bit) = PackedCupTable.entries[static_cast<size_t>(entries++)];
        }
    }
}
