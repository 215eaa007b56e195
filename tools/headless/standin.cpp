#include "headless/standin.h"

#include <algorithm>
#include <array>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/matchreports.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/aftermatch.h"
#include "season/cups.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/squadlist.h"
#include "season/teamselection.h"

namespace {

int32_t g_played = 0;

// A home side scores a little more: 0 .. 4 goals at home, 0 .. 3 away.
constexpr int kHomeGoalRange = 5;
constexpr int kAwayGoalRange = 4;
constexpr int kStartingShirts = 11;
constexpr int kMatchMinutes = 90;
constexpr int kLowestRating = 40;
constexpr int kRatingRange = 50;
constexpr uint8_t kAwaySideBit = 0x80;
// A shoot-out's goals of each side before sudden death: 2 .. 5.
constexpr int kShootOutLowest = 2;
constexpr int kShootOutRange = 4;

// Out of the eleven that start: a booking 1 in 12, a sending-off 1 in 150 (half of them for a second
// booking), an injury reported 1 in 40; the tiredness word 0 .. 20.
constexpr int kBookingOdds = 12;
constexpr int kSendingOffOdds = 150;
constexpr int kInjuryOdds = 40;
constexpr int kTirednessRange = 21;
constexpr int kFirstInjuryKind = 8;
constexpr int kInjuryKinds = 29;
constexpr int16_t kNoManagerRecord = 4;

using MatchTeam = std::array<int16_t, kLineUpSlots>;

// The side as the match preparation picks it: a computer club's team afresh (which serves its
// suspensions), a human club's gaps filled.
void PickClubSide(int16_t club, int16_t substitutes, int32_t comp) {
    SquadManager = FindClubManager(club);
    BuildSquadList(club);
    if (GetClubControl(club) == 0) {
        const bool friendly = comp == kCompFriendly && SeasonCalendar.DayNo >= SeasonCalendar.FirstLeagueDay;
        SelectClubTeam(club, substitutes, friendly ? kSelectForFriendly : kSelectForMatch,
                       static_cast<int16_t>(comp));
    } else {
        CompleteClubTeam(club, substitutes, kSelectForMatch, static_cast<int16_t>(comp));
    }
    BuildSquadList(club);
}

int16_t DivisionSubstitutes(int16_t home) {
    const auto& rules =
        DivisionRules[static_cast<size_t>(std::clamp<int>(SeasonCalendar.PlayedNation, 0, 2))];
    int32_t division = GetClubDivision(home);
    if (division < 0 || division >= kLeagueDivisions) division = 0;
    return static_cast<int16_t>(rules[static_cast<size_t>(division)].substitutes);
}

// Slot s of a club's side wears shirt s + 1, the substitutes after the eleven; slot 16 is its manager. A
// nation's side is its team.
MatchTeam SideOf(int16_t club, int16_t substitutes, int32_t comp) {
    MatchTeam team;
    team.fill(-1);
    if (comp == kCompSpecial) {
        const auto& national = NationalTeam[static_cast<size_t>(club)];
        std::copy(national.begin(), national.end(), team.begin());
        return team;
    }
    const int slots = std::min(kStartingShirts + std::max<int>(substitutes, 0), kFixtureReportsPerSide);
    for (int16_t p : SquadList) {
        if (p < 0 || GetPlayerClub(p) != club) continue;
        const int32_t shirt = GetPlayerShirt(p);
        if (shirt >= 1 && shirt <= slots && team[static_cast<size_t>(shirt - 1)] < 0)
            team[static_cast<size_t>(shirt - 1)] = p;
    }
    team[kLineUpManagerSlot] = FindClubManager(club);
    return team;
}

bool FieldsAnEleven(const MatchTeam& team) {
    return std::all_of(team.begin(), team.begin() + kStartingShirts, [](int16_t p) { return p >= 0; });
}

// The match record's entries the after-match update reads: the shirt and Position of each player.
void FillMatchRecordSide(int16_t sideNumber, const MatchTeam& team, bool national) {
    for (int slot = 0; slot < kLineUpSlots; ++slot) {
        const int16_t p = team[static_cast<size_t>(slot)];
        MatchLineUp[static_cast<size_t>(sideNumber)][static_cast<size_t>(slot)] = p;
        if (p < 0) continue;
        uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), sideNumber, slot);
        SetPlayerInfoStat(info, PlayerStat::Position, static_cast<int16_t>(GetPlayerPosition(p)));
        SetPlayerInfoStat(info, PlayerStat::Shirt,
                          static_cast<int16_t>(national ? slot + 1 : GetPlayerShirt(p)));
    }
}

// A result side as a match engine leaves it: ratings, goals, cards, tiredness and injuries of the eleven,
// the goal events in minute order with their scorers from shirts 2 .. 11, no booking list and no
// counters.
void FillResultSide(uint8_t* side, int16_t sideNumber, int32_t goals, int32_t comp, const MatchTeam& team) {
    StoreU16(side + kMatchResultGoals, static_cast<uint32_t>(goals));
    std::array<int, kStartingShirts> scored{};
    std::array<int, kMatchResultGoalEvents> minutes{};
    for (int g = 0; g < goals; ++g) minutes[static_cast<size_t>(g)] = 1 + GameRandom() % kMatchMinutes;
    std::sort(minutes.begin(), minutes.begin() + goals);
    for (int g = 0; g < goals; ++g) {
        const int slot = 1 + GameRandom() % (kStartingShirts - 1);
        ++scored[static_cast<size_t>(slot)];
        uint8_t* event = side + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
        StoreU16(event, static_cast<uint16_t>(team[static_cast<size_t>(slot)]));
        event[2] = static_cast<uint8_t>(minutes[static_cast<size_t>(g)]);
        event[3] = sideNumber == 1 ? kAwaySideBit : 0;
        event[7] = static_cast<uint8_t>(comp);
    }
    int16_t best = -1;
    int bestRating = -1;
    for (int slot = 0; slot < kStartingShirts; ++slot) {
        uint8_t* result = side + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot);
        const int rating = kLowestRating + GameRandom() % kRatingRange;
        StoreU16(result + kPlayerResultRating, static_cast<uint32_t>(rating));
        StoreU16(result + kPlayerResultGoals, static_cast<uint32_t>(scored[static_cast<size_t>(slot)]));
        int cards = 0;
        if (GameRandom() % kSendingOffOdds == 0) {
            const bool secondBooking = GameRandom() % 2 == 0;
            cards = secondBooking ? 2 : 3;
        } else if (GameRandom() % kBookingOdds == 0) {
            cards = 1;
        }
        StoreU16(result + kPlayerResultCards, static_cast<uint32_t>(cards));
        const int tiredness = GameRandom() % kTirednessRange;
        StoreU16(result + kPlayerResultFatigue, static_cast<uint32_t>(tiredness));
        if (GameRandom() % kInjuryOdds == 0) {
            const int kind = kFirstInjuryKind + GameRandom() % kInjuryKinds;
            StoreU16(result + kPlayerResultInjury, static_cast<uint32_t>(kind));
        }
        if (rating > bestRating) {
            bestRating = rating;
            best = team[static_cast<size_t>(slot)];
        }
    }
    StoreU16(side + kMatchResultPlayerOfMatch, static_cast<uint16_t>(best));
}

// What the match day does with a played match once both sides fielded their eleven: the match record
// and MatchResult filled as the preparation and a match engine leave them, then the after-match update
// of each side.
void PlayAfterMatch(int16_t index, int32_t comp, int32_t homeGoals, int32_t awayGoals) {
    const std::array<int16_t, 2> clubs = {static_cast<int16_t>(GetFixtureHome(index)),
                                          static_cast<int16_t>(GetFixtureAway(index))};
    const bool national = comp == kCompSpecial;
    const int16_t substitutes = national ? int16_t{5} : DivisionSubstitutes(clubs[0]);
    std::array<MatchTeam, 2> teams;
    for (size_t s = 0; s < 2; ++s) {
        if (!national) PickClubSide(clubs[s], substitutes, comp);
        teams[s] = SideOf(clubs[s], substitutes, comp);
        if (!FieldsAnEleven(teams[s])) return;
    }
    if (national)
        for (MatchTeam& team : teams) team[kLineUpManagerSlot] = kNoManagerRecord;
    ResetEnterGameInfo();
    ClearMatchResult();
    for (int16_t s = 0; s < 2; ++s) FillMatchRecordSide(s, teams[static_cast<size_t>(s)], national);
    FillResultSide(GetMatchResultSide(0), 0, homeGoals, comp, teams[0]);
    FillResultSide(GetMatchResultSide(1), 1, awayGoals, comp, teams[1]);
    MatchHomeGoals = static_cast<int16_t>(homeGoals);
    MatchAwayGoals = static_cast<int16_t>(awayGoals);
    MatchPlayedIn3D = false;
    for (int16_t s = 0; s < 2; ++s)
        UpdatePlayersAfterMatch(clubs[static_cast<size_t>(s)], s, static_cast<int16_t>(comp), index);
}

// Both nations' teams are picked from their squads, as the match day does before an international.
void PickNationalTeams(int16_t index) {
    for (int32_t nation : {GetFixtureHome(index), GetFixtureAway(index)}) {
        NationalSquadToSquadList(static_cast<int16_t>(nation));
        SelectNationalTeam(static_cast<int16_t>(nation));
    }
}

// A shoot-out always has a winner.
struct ShootOut {
    int32_t home = 0;
    int32_t away = 0;
};
ShootOut PlayShootOut() {
    ShootOut s;
    s.home = kShootOutLowest + GameRandom() % kShootOutRange;
    s.away = kShootOutLowest + GameRandom() % kShootOutRange;
    if (s.home == s.away) {
        const bool homeScoresLast = GameRandom() % 2 == 0;
        (homeScoresLast ? s.home : s.away) += 1;
    }
    return s;
}

// The goals this match's home side scored in the first leg of the tie, and the away side's.
struct FirstLeg {
    int32_t home = 0;
    int32_t away = 0;
};
FirstLeg FirstLegGoals(int16_t index) {
    const int32_t home = GetFixtureHome(index);
    const int32_t away = GetFixtureAway(index);
    for (int16_t i = 0; i < index; ++i) {
        if (GetFixtureComp(i) != kCompPlayOffFirstLeg || GetFixtureHome(i) != away ||
            GetFixtureAway(i) != home || GetFixtureHomeGoals(i) == kUnplayedGoals)
            continue;
        return {GetFixtureAwayGoals(i), GetFixtureHomeGoals(i)};
    }
    return {};
}

} // namespace

void StandInDecidePlayOff(int16_t index) {
    const int32_t comp = GetFixtureComp(index);
    if (comp < kCompPlayOffFirstLeg || comp > kCompSeasonOpener) return;
    int32_t homeGoals = GetFixtureHomeGoals(index);
    int32_t awayGoals = GetFixtureAwayGoals(index);
    const auto home = static_cast<int16_t>(GetFixtureHome(index));
    const auto away = static_cast<int16_t>(GetFixtureAway(index));
    if (comp == kCompPlayOffFirstLeg && !PlayOffsHaveSingleSemiFinals()) return;
    if (comp == kCompPlayOffSecondLeg) {
        // Over both legs, away goals counting double when the goals are level.
        const FirstLeg first = FirstLegGoals(index);
        const int32_t homeTotal = homeGoals + first.home;
        const int32_t awayTotal = awayGoals + first.away;
        if (homeTotal != awayTotal) {
            homeGoals = homeTotal;
            awayGoals = awayTotal;
        } else {
            homeGoals += 2 * first.home;
            awayGoals = 2 * awayGoals + first.away;
        }
    }
    ShootOut shootOut;
    if (homeGoals == awayGoals) {
        shootOut = PlayShootOut();
        Write(*GetFixtureRecord(index), FixtureBits::Penalties, 1);
    }
    const bool homeWins = homeGoals > awayGoals || (homeGoals == awayGoals && shootOut.home > shootOut.away);
    const int16_t winner = homeWins ? home : away;
    const int16_t loser = homeWins ? away : home;
    switch (comp) {
        case kCompPlayOffFinal: PromoteThroughPlayOffs(winner, loser); break;
        case kCompSeasonOpener: AddHonour(winner, kHonourSeasonOpener); break;
        default: EliminatePlayOffEntrant(loser, winner); break;
    }
}

namespace {

// The result globals of a cup match as the match day leaves them, a shoot-out played where the round's
// rules allow one and the tie would otherwise stay level, and the tie settled; a first leg or a group
// match decides nothing yet.
void DecideCupTie(int16_t index) {
    const int32_t comp = GetFixtureComp(index);
    const int cup = CupOfCode(comp);
    const int inCup = comp - CupCode(cup, 0, 0);
    const bool secondMatch = inCup >= kCupRounds;
    const CupRoundRule& rule = CupRule(cup, inCup % kCupRounds);
    const uint8_t firstMatch = rule[kRulePenalties];
    if (!secondMatch && (firstMatch == kTwoLegs || firstMatch == kGroupMatch)) return;

    MatchHomeGoals = static_cast<int16_t>(GetFixtureHomeGoals(index));
    MatchAwayGoals = static_cast<int16_t>(GetFixtureAwayGoals(index));
    MatchHomeShootOutGoals = MatchAwayShootOutGoals = 0;
    FirstLegHomeGoals = FirstLegAwayGoals = MatchAggregateRule = 0;
    if (secondMatch && firstMatch == kTwoLegs) {
        const auto first = static_cast<int16_t>(
            FindFixture(GetFixtureAway(index), GetFixtureHome(index), comp - kCupRounds));
        if (GetFixtureHomeGoals(first) != kUnplayedGoals) {
            FirstLegHomeGoals = static_cast<int16_t>(GetFixtureAwayGoals(first));
            FirstLegAwayGoals = static_cast<int16_t>(GetFixtureHomeGoals(first));
        }
        MatchAggregateRule = 1;
    }
    const uint8_t penalties = secondMatch ? rule[kRulePenalties2] : firstMatch;
    const CupTieScore score = CupTieScoreOfMatch();
    if (penalties == kShootOut && score.home == score.away) {
        const ShootOut shootOut = PlayShootOut();
        MatchHomeShootOutGoals = static_cast<int16_t>(shootOut.home);
        MatchAwayShootOutGoals = static_cast<int16_t>(shootOut.away);
        Write(*GetFixtureRecord(index), FixtureBits::Penalties, 1);
    }
    const auto cupBase = static_cast<int16_t>(CupCode(cup, 0, 0));
    CupTieResult(index, cupBase, static_cast<int16_t>(cup), HonourCupWinner(cup),
                 static_cast<int16_t>(secondMatch ? CupCode(cup, 1, 0) : cupBase));
}

void PlayFixture(int16_t index) {
    const int32_t comp = GetFixtureComp(index);
    if (comp == kCompSpecial) PickNationalTeams(index);
    FixtureRecord& f = *GetFixtureRecord(index);
    const auto home = static_cast<uint32_t>(GameRandom() % kHomeGoalRange);
    const auto away = static_cast<uint32_t>(GameRandom() % kAwayGoalRange);
    Write(f, FixtureBits::HomeGoals, home);
    Write(f, FixtureBits::AwayGoals, away);
    if (comp == kCompLeague)
        AddLeagueResult(static_cast<int16_t>(GetFixtureHome(index)),
                        static_cast<int16_t>(GetFixtureAway(index)), static_cast<int32_t>(home),
                        static_cast<int32_t>(away));
    PlayAfterMatch(index, comp, static_cast<int32_t>(home), static_cast<int32_t>(away));
    StandInDecidePlayOff(index);
    if (CupOfCode(comp) >= 0) DecideCupTie(index);
    ++g_played;
}

} // namespace

int16_t StandInPlayMatchDay(int16_t* fixture) {
    const int32_t today = SeasonCalendar.DayNo;
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        const int32_t day = GetFixtureDayNo(i);
        if (day > today) break; // the table is sorted by day, empty records last
        if (day != today || GetFixtureHomeGoals(i) != kUnplayedGoals ||
            GetFixtureAwayGoals(i) != kUnplayedGoals)
            continue;
        PlayFixture(i);
        *fixture = i;
        return 1;
    }
    // Nothing of today is left for the match day either: it runs the day's national duty, once.
    return PlayMatchDay(fixture);
}

void StandInPlayToday() {
    int16_t fixture = 0;
    while (StandInPlayMatchDay(&fixture) != 0) {
    }
}

int32_t StandInPlayedCount() {
    return g_played;
}

void ClearStandInPlayedCount() {
    g_played = 0;
}
