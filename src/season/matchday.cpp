/*
 * Plays the fixtures dated today and carries their results to whatever depends on them.
 * PlayMatchDay walks the day-sorted fixture table, PlayFixture prepares, scales and launches one
 * match, and StoreMatchResult reads the match result back and hands it to the players, the fixture
 * record, the news and then the league, play-off or cup. These steps share the match globals:
 * preparation fills the rules, attendance and first-leg goals, and the result then sets the goals.
 * FindHumanFixtureToday has to run before the day's matches, because PlayFixture compares each of
 * them with the competition and division it leaves behind.
 */
#include "season/matchday.h"

#include <algorithm>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "platform/poll.h"
#include "season/aftermatch.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/textmess.h"

int16_t MatchHomeGoals = 0;
int16_t MatchAwayGoals = 0;
int16_t MatchHomeShootOutGoals = 0;
int16_t MatchAwayShootOutGoals = 0;
// Set while the match is prepared and still needed after it, when a play-off second leg is added
// up.
int16_t FirstLegHomeGoals = 0;
int16_t FirstLegAwayGoals = 0;
int16_t MatchAggregateRule = 0;
int16_t MatchExtraTimeRule = 0;
int16_t MatchPenaltyRule = 0;
int32_t MatchAttendance = 0;

int16_t HumanFixtureCompetition = -1;
int16_t HumanFixtureDivision = -1;

namespace {

// Either hook may be null, and PlayFixture tests for that before calling it.
MatchPlayedHook g_playedHook = nullptr;
MatchPlayedHook g_preparedHook = nullptr;

constexpr int16_t kHumanCompetition = 1000;
constexpr int16_t kHighestNation1Club = 177;
constexpr int16_t kNewsRecordCrowd = 11;
// The human manager's news of a result, from the home side and from the away side.
constexpr int16_t kNewsHomeThrashing = 123;
constexpr int16_t kNewsHomeUpset = 124;
constexpr int16_t kNewsHomeRout = 125;
constexpr int16_t kNewsHomeGiantKilling = 126;
constexpr int16_t kNewsHomeRun = 127;
constexpr int16_t kNewsHomeSlump = 128;
constexpr int16_t kNewsAwayThrashing = 129;
constexpr int16_t kNewsAwayUpset = 130;
constexpr int16_t kNewsAwayRout = 131;
constexpr int16_t kNewsAwayGiantKilling = 132;
constexpr int16_t kNewsAwayRun = 133;
constexpr int16_t kNewsAwaySlump = 134;
constexpr int kLateInSeason = 30;
constexpr int kHomeMatchesLooked = 6;
constexpr int kAwayMatchesLooked = 4;
constexpr int16_t kNoClub = 255;

// The skills scaled before kick-off, in this order: Keeping, Passing, Heading, Shooting, Tackling,
// Control.
constexpr int16_t kScaledSkills[] = {0, 3, 1, 4, 2, 6};

struct News {
    int16_t kind = -1;
    int16_t club = kNoClub;
};

// Both scores must hold the unplayed mark. A stored side never exceeds 14 goals, so a played
// fixture cannot be taken for an unplayed one.
bool IsUnplayedToday(int16_t i) {
    return GetFixtureDayNo(i) == SeasonCalendar.DayNo && GetFixtureHomeGoals(i) == kUnplayedGoals &&
           GetFixtureAwayGoals(i) == kUnplayedGoals;
}

// The two bytes are read as a signed number before clamping: 17 goals become 14, and a negative
// value becomes 0.
int16_t StoredGoals(const uint8_t* side, size_t field) {
    return static_cast<int16_t>(
        std::clamp<int>(static_cast<int16_t>(LoadU16(side + field)), 0, kMostStoredGoals));
}

// Of the club's last matches at home (or away), this one included, walking back through the table: the
// wins, or the count given when there were not as many. Internationals are the nations'.
int RecentWins(int16_t club, int16_t from, bool atHome, int look, int fewer) {
    // The walk starts at the current fixture, so its score must already be in the table. A match
    // won only on penalties has level goals and does not count as a win.
    int found = 0, wins = 0;
    for (int16_t i = from; i >= 0 && found < look; --i) {
        if (GetFixtureComp(i) == kCompSpecial) continue;
        const int32_t own = atHome ? GetFixtureHome(i) : GetFixtureAway(i);
        if (own != club) continue;
        ++found;
        const int32_t home = GetFixtureHomeGoals(i);
        const int32_t away = GetFixtureAwayGoals(i);
        if (atHome ? home > away : away > home) ++wins;
    }
    // With too few matches the caller's neutral count comes back. A home club with four wins from
    // four gets 3, which is neither the run of 6 nor the slump below 2.
    return found < look ? fewer : wins;
}

// Day 30 after the first league day is still early; day 31 is the first late one.
bool LateInSeason() {
    return SeasonCalendar.DayNo > SeasonCalendar.FirstLeagueDay + kLateInSeason;
}

// The tests run in order of weight and the first that applies ends the search, so a 5-0 win is a
// rout even when it also completes a winning run. A kind of -1 means no news.
News HomeView(int16_t index, int16_t home, int16_t away, int hg, int ag) {
    const int rankHome = GetClubLeagueRank(home);
    const int rankAway = GetClubLeagueRank(away);
    if (hg > ag) {
        if (hg - ag >= 5) return {kNewsHomeRout, home};
        // A larger rank number is the weaker club. Rank 12 beating rank 7 is a gap of 5 and makes
        // news; a gap of 4 returns -1, and the winning run is then not looked at either.
        if (rankHome > rankAway && LateInSeason())
            return {static_cast<int16_t>(rankHome - rankAway > 4 ? kNewsHomeGiantKilling : -1), home};
        if (RecentWins(home, index, true, kHomeMatchesLooked, 3) == kHomeMatchesLooked)
            return {kNewsHomeRun, home};
        return {};
    }
    if (hg < ag) {
        // Losing to a club of at least twice the Rep is expected and stays silent whatever the
        // score: 40 against 80 ends here, 41 against 80 goes on.
        if (2 * GetClubRep(home) <= GetClubRep(away)) return {};
        if (ag - hg >= 4) return {kNewsHomeThrashing, home};
        // As with the wins, a late defeat by a lower-ranked club ends the search even when the gap
        // is too small for news, so the slump is not tested.
        if (rankHome < rankAway && LateInSeason())
            return {static_cast<int16_t>(rankAway - rankHome > 4 ? kNewsHomeUpset : -1), home};
        if (RecentWins(home, index, true, kHomeMatchesLooked, 3) < 2) return {kNewsHomeSlump, home};
    }
    return {};
}

// Mirrors HomeView with other limits: a four-goal away win is already a rout, any win late in the
// season over a better-ranked club is a giant-killing, and form is judged on four away matches.
News AwayView(int16_t index, int16_t home, int16_t away, int hg, int ag) {
    const int rankHome = GetClubLeagueRank(home);
    const int rankAway = GetClubLeagueRank(away);
    if (ag > hg) {
        if (ag - hg >= 4) return {kNewsAwayRout, away};
        if (rankAway > rankHome && LateInSeason()) return {kNewsAwayGiantKilling, away};
        if (RecentWins(away, index, false, kAwayMatchesLooked, 2) == kAwayMatchesLooked)
            return {kNewsAwayRun, away};
        return {};
    }
    if (ag < hg) {
        if (GetClubRep(home) >= 2 * GetClubRep(away)) return {};
        if (hg - ag >= 4) return {kNewsAwayThrashing, away};
        // Losing away is less of a surprise: the gap must be 13 ranks or more, against 5 at home.
        // A smaller gap still ends the search without news.
        if (rankHome > rankAway && LateInSeason())
            return {static_cast<int16_t>(rankHome - rankAway > 12 ? kNewsAwayUpset : -1), away};
        // Needs four away matches without a win; with fewer than four played the count given is 2,
        // which triggers neither this nor the run.
        if (RecentWins(away, index, false, kAwayMatchesLooked, 2) == 0) return {kNewsAwaySlump, away};
    }
    return {};
}

// The human manager's news of the result: the home club's view when it is human-controlled, else the
// away club's.
void PostResultNews(int16_t index, int16_t home, int16_t away) {
    News news;
    if (GetClubControl(home) != 0)
        news = HomeView(index, home, away, MatchHomeGoals, MatchAwayGoals);
    else if (GetClubControl(away) != 0)
        news = AwayView(index, home, away, MatchHomeGoals, MatchAwayGoals);
    else
        return;
    // Covers both an empty News and a view that stopped on too small a rank gap.
    if (news.kind < 0) return;
    SetNewsParams(home, away, -1, -1, -1, -1, -1, MatchHomeGoals, MatchAwayGoals);
    PostNews(ComposeNews(news.kind), 2, news.club, -1);
}

void RecordCrowd(int16_t home, int16_t away) {
    // Equalling the record is not enough, and the club stored with it stays the earlier visitor.
    if (MatchAttendance <= GetClubRecordCrowd(home)) return;
    SetClubRecordCrowd(home, MatchAttendance, away);
    // In season 0 the new record is kept but not announced.
    if (SeasonCalendar.SeasonNumber == 0) return;
    SetNewsParams(home, away, -1, -1, -1, -1, -1, MatchAttendance, -1);
    PostNews(ComposeNews(kNewsRecordCrowd), 2, home, -1);
}

// Who is out of a play-off tie after its deciding match: the side behind, or level and behind on
// penalties. A tie left level is not decided here.
void EliminateFromPlayOff(int16_t home, int16_t away) {
    // For a second leg these are no longer the match's own goals but the totals DecidePlayOff has
    // put in their place. At 2-2 with a shoot-out of 4-3 only the second test holds, and the away
    // side goes out.
    const int hg = MatchHomeGoals, ag = MatchAwayGoals;
    const int hs = MatchHomeShootOutGoals, as = MatchAwayShootOutGoals;
    if (hg < ag || (hg >= ag && hs < as)) EliminatePlayOffEntrant(home, away);
    if (hg > ag || (hg <= ag && hs > as)) EliminatePlayOffEntrant(away, home);
}

void DecidePlayOff(int32_t code, int16_t home, int16_t away) {
    switch (code) {
        case kCompPlayOffFirstLeg:
            // A first leg puts somebody out only when the semi-finals are single matches;
            // otherwise the tie waits for its second leg.
            if (PlayOffsHaveSingleSemiFinals()) EliminateFromPlayOff(home, away);
            return;
        case kCompPlayOffSecondLeg: {
            // Preparation has already turned the first-leg goals round to this match's home and
            // away, so each sum belongs to one club.
            const int homeTotal = MatchHomeGoals + FirstLegHomeGoals;
            const int awayTotal = MatchAwayGoals + FirstLegAwayGoals;
            if (homeTotal != awayTotal) {
                MatchHomeGoals = static_cast<int16_t>(homeTotal);
                MatchAwayGoals = static_cast<int16_t>(awayTotal);
            } else {
                // Level totals are weighed again with away goals doubled. After losing 1-2 away
                // and winning 1-0 at home, the home club has 1 + 2 * 1 = 3 against 2 * 0 + 2 = 2
                // and goes through.
                MatchHomeGoals = static_cast<int16_t>(MatchHomeGoals + 2 * FirstLegHomeGoals);
                MatchAwayGoals = static_cast<int16_t>(2 * MatchAwayGoals + FirstLegAwayGoals);
            }
            EliminateFromPlayOff(home, away);
            return;
        }
        default: break;
    }
    // The home side needs more goals, or level goals and more shoot-out goals; every other outcome
    // makes the away side the winner.
    const bool homeWins =
        MatchHomeGoals > MatchAwayGoals ||
        (MatchHomeGoals == MatchAwayGoals && MatchHomeShootOutGoals > MatchAwayShootOutGoals);
    const int16_t winner = homeWins ? home : away;
    const int16_t loser = homeWins ? away : home;
    if (code == kCompPlayOffFinal)
        PromoteThroughPlayOffs(winner, loser);
    else
        AddHonour(winner, kHonourSeasonOpener);
}

// A cup match: its tie is settled unless it is the first of two legs or a group match. False when it
// decided nothing.
bool DecideCupTie(int16_t index, int32_t code) {
    const int cup = CupOfCode(code);
    const auto cupBase = static_cast<int16_t>(CupCode(cup, 0, 0));
    // The position within the cup's codes: those below kCupRounds are the first matches of the
    // rounds, the ones after them the second matches.
    const int inCup = static_cast<int>(code) - cupBase;
    if (inCup < kCupRounds) {
        const uint8_t rule = CupRule(cup, inCup)[kRulePenalties];
        // The penalties word doubles as the mark for two legs and group matches. Returning false
        // here is what makes PlayMatchDay go on to the next fixture in the same call.
        if (rule == kTwoLegs || rule == kGroupMatch) return false;
        CupTieResult(index, cupBase, static_cast<int16_t>(cup), HonourCupWinner(cup), cupBase);
    } else {
        CupTieResult(index, cupBase, static_cast<int16_t>(cup), HonourCupWinner(cup),
                     static_cast<int16_t>(CupCode(cup, 1, 0)));
    }
    return true;
}

// Plays and stores fixture i; false when it is a cup match that decides nothing yet.
bool PlayFixture(int16_t i, int16_t* result) {
    Poll();
    const auto home = static_cast<int16_t>(GetFixtureHome(i));
    const auto away = static_cast<int16_t>(GetFixtureAway(i));
    const int32_t code = GetFixtureComp(i);
    if (SeasonCalendar.PlayedNation == 1 && (home > kHighestNation1Club || away > kHighestNation1Club))
        DataError("illegal team on DayNo: '%d'", SeasonCalendar.DayNo);
    // In a special match home and away are nation numbers, so it needs a preparation of its own.
    if (code == kCompSpecial)
        PrepareSpecialMatch(i, home, away);
    else
        PrepareMatch(i, home, away);
    // All league divisions share one competition code, so a league match must also be in the human
    // club's division. Any other match of the same competition today counts too, not just the
    // human club's own.
    const bool human = code == HumanFixtureCompetition &&
                       (code != kCompLeague || GetClubDivision(home) == HumanFixtureDivision);
    // Scaling works on the two prepared sides, so it comes after preparation and before the
    // launch; the prepared hook sees the scaled skills.
    ScaleMatchDaySkills();
    if (g_preparedHook != nullptr) g_preparedHook(i);
    LaunchMatch(home, away, static_cast<int16_t>(code), human ? 1 : 0);
    const bool decided = StoreMatchResult(i);
    // Once a match of the human club's competition is among them, the call says so whatever follows.
    if (human)
        *result = kHumanCompetition;
    else if (*result != kHumanCompetition)
        ++*result;
    if (g_playedHook != nullptr) g_playedHook(i);
    return decided;
}

} // namespace

void ScaleMatchDaySkills() {
    for (int16_t skill : kScaledSkills) ScaleMatchSkills(skill);
}

bool StoreMatchResult(int16_t i) {
    const auto home = static_cast<int16_t>(GetFixtureHome(i));
    const auto away = static_cast<int16_t>(GetFixtureAway(i));
    const int32_t code = GetFixtureComp(i);
    // A side's goals are kept to what the fixture can hold, so that everything the goals reach agrees.
    const uint8_t* homeSide = GetMatchResultSide(0);
    const uint8_t* awaySide = GetMatchResultSide(1);
    MatchHomeGoals = StoredGoals(homeSide, kMatchResultGoals);
    MatchAwayGoals = StoredGoals(awaySide, kMatchResultGoals);
    // Not clamped like the goals, because the fixture keeps only a flag for the shoot-out and not
    // its score.
    MatchHomeShootOutGoals = static_cast<int16_t>(LoadU16(homeSide + kMatchResultShootOutGoals));
    MatchAwayShootOutGoals = static_cast<int16_t>(LoadU16(awaySide + kMatchResultShootOutGoals));

    UpdatePlayersAfterMatch(home, 0, static_cast<int16_t>(code), i);
    UpdatePlayersAfterMatch(away, 1, static_cast<int16_t>(code), i);
    const bool neutral = GetFixtureNeutral(i) != 0;
    // An international's clubs are nations.
    if (!neutral && code != kCompSpecial) RecordCrowd(home, away);
    FixtureRecord& f = *GetFixtureRecord(i);
    Write(f, FixtureBits::HomeGoals, static_cast<uint32_t>(MatchHomeGoals));
    Write(f, FixtureBits::AwayGoals, static_cast<uint32_t>(MatchAwayGoals));
    if (MatchHomeShootOutGoals != MatchAwayShootOutGoals) Write(f, FixtureBits::Penalties, 1);

    // The order matters on both sides: RecentWins reads this score from the table, so it must be
    // written first, and DecidePlayOff may replace the goals with aggregates, so the news has to
    // go out before it.
    if (IsCompetitiveCode(code) && !neutral) PostResultNews(i, home, away);
    if (code == kCompLeague) {
        AddLeagueResult(home, away, MatchHomeGoals, MatchAwayGoals);
    } else if (code <= kCompSeasonOpener) {
        DecidePlayOff(code, home, away);
    } else if (CupOfCode(code) >= 0) {
        return DecideCupTie(i, code);
    }
    return true;
}

void FindHumanFixtureToday() {
    // Only the lowest-numbered human club is looked for, even when several are human-controlled.
    int16_t human = -1;
    for (int16_t club = 0; club < kClubNumbers && human < 0; ++club)
        if (GetClubControl(club) != 0) human = club;
    // Cleared before the search, so that a day without a human fixture does not keep an earlier
    // day's competition.
    HumanFixtureCompetition = -1;
    HumanFixtureDivision = -1;
    if (human < 0) return;
    for (const FixtureRecord& f : FixtureTable) {
        if (static_cast<int32_t>(Read(f, FixtureBits::DayNo)) != SeasonCalendar.DayNo) continue;
        const auto comp = static_cast<int16_t>(Read(f, FixtureBits::Comp));
        // A nation number could equal the human club's number and be mistaken for it.
        if (comp == kCompSpecial) continue;
        if (static_cast<int16_t>(Read(f, FixtureBits::Home)) != human &&
            static_cast<int16_t>(Read(f, FixtureBits::Away)) != human)
            continue;
        HumanFixtureCompetition = comp;
        if (comp == kCompLeague) HumanFixtureDivision = static_cast<int16_t>(GetClubDivision(human));
        return;
    }
}

int16_t PlayMatchDay(int16_t* fixture) {
    int16_t result = 0;
    bool chained = false; // a first match that decided nothing was just played
    // The table is sorted by day, empty records last: nothing of today comes before the day's first
    // record or follows a later day.
    for (auto i = static_cast<int16_t>(FirstFixtureFrom(SeasonCalendar.DayNo)); i < kFixtureCount; ++i) {
        // Not applied while chained: a later day's fixture must then reach the test below, which
        // returns the result of what was just played. Breaking out would report 0 for it.
        if (!chained && GetFixtureDayNo(i) > SeasonCalendar.DayNo) break;
        if (!IsUnplayedToday(i)) {
            if (chained) return result;
            continue;
        }
        const bool decided = PlayFixture(i, &result);
        *fixture = i;
        // Each undecided match keeps the chain going. Two first legs followed by a league match,
        // none of the human club's competition, come back as 3 with the league match's index.
        if (decided) return result;
        chained = true;
    }
    // Runs on the call that finds nothing left to play; calling again on the same day would run it
    // again.
    UpdateNationalDuty();
    return 0;
}

void UpdateNationalDuty() {
    const int32_t today = SeasonCalendar.DayNo;
    for (const FixtureRecord& f : FixtureTable) {
        const auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day == kEmptyFixtureDay) break;
        if (static_cast<int32_t>(Read(f, FixtureBits::Comp)) != kCompSpecial) continue;
        const auto home = static_cast<int16_t>(Read(f, FixtureBits::Home));
        const auto away = static_cast<int16_t>(Read(f, FixtureBits::Away));
        // The days must match exactly, so a day on which this does not run loses its step. On day
        // 100 the squads for day 114 are named, those for day 104 called up and those of day 99
        // released.
        if (day == today + 14) {
            BuildNationalSquad(home, away);
            BuildNationalSquad(away, home);
        } else if (day == today + 4) {
            CallUpNationalSquad(home);
            CallUpNationalSquad(away);
        } else if (day == today - 1) {
            ReleaseNationalSquad(home);
            ReleaseNationalSquad(away);
        }
    }
}

void SetMatchPlayedHook(MatchPlayedHook hook) {
    g_playedHook = hook;
}

void SetMatchPreparedHook(MatchPlayedHook hook) {
    g_preparedHook = hook;
}
