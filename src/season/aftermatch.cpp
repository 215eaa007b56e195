/*
 * Carries the result of one match over into the lasting records of players and clubs.
 * UpdatePlayersAfterMatch runs once per side: it reads each line-up slot into a PlayerMatch, and
 * UpdatePlayer spreads that over appearances, cards, morale, recovery and injuries, depending on
 * the kind of match. Club records, teamwork and season lists follow after the players, and only
 * for competitive matches. The goals come from the shared MatchHomeGoals and MatchAwayGoals and
 * the players from MatchLineUp, so these must still hold the match when the update runs.
 */
#include "season/aftermatch.h"

#include <algorithm>
#include <array>

#include "database/bitfield.h"
#include "database/career.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/matchreports.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/injuries.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/textmess.h"

namespace {

constexpr int kReportedSlots = 16; // the fixture holds 16 reports a side; slot 16 is the manager
constexpr int32_t kGoalkeeper = 0;
constexpr int32_t kFirstSubstituteShirt = 12;
constexpr int32_t kHatTrick = 3;
constexpr int32_t kMostExperience = 63;
constexpr int32_t kGoodRating = 37; // a rating above it is a good game
constexpr int32_t kPoorRating = 27; // below it a poor one
constexpr int32_t kFitnessRest = 5;
constexpr int32_t kFullFatigue = 60;
constexpr int32_t kMostFatigue = 25;
constexpr int32_t kTeamworkPerGoal = 10;
// Out of 100: the chance that an injury the match reported keeps the player out.
constexpr int kMatchInjuryChance = 30;
constexpr int kExperienceChance = 25; // 1 in 25 appearances

constexpr int32_t kBooked = 1;
constexpr int32_t kSentOffForTwoBookings = 2;
constexpr int32_t kSentOff = 3;
constexpr int32_t kSendingOffPoints = 2;
constexpr int32_t kTwoBookingsBan = 1;
constexpr int32_t kRedCardBan = 3;

constexpr int16_t kNewsRecordWin = 12;
constexpr int16_t kNewsRecordDefeat = 13;
constexpr int16_t kNewsThresholdBan = 90;
constexpr int16_t kNewsTwoBookingsBan = 91;
constexpr int16_t kNewsRedCardBan = 92;
constexpr int16_t kNewsToTheClub = 2;

// Stored points reached, the matches of the ban and the points the news names (three times the stored).
struct DisciplineThreshold {
    int32_t points;
    int32_t matches;
    int32_t shownPoints;
};
// The thresholds must stay in rising order, because CheckDisciplineBan stops at the first one
// crossed.
constexpr std::array<DisciplineThreshold, 4> kDisciplineThresholds = {{
    {7, 1, 21},
    {12, 2, 36},
    {17, 3, 51},
    {22, 4, 66},
}};

// What the match left of one player, and what the record of the match says he was.
struct PlayerMatch {
    int32_t rating;
    int32_t goals;
    int32_t cards;
    int32_t tiredness;
    int32_t injury;
    int32_t shirt;    // the shirt he wore today
    int32_t position; // his Position in the match record
};

// Joins two sources that share the same side and slot: the match result gives what he did, the
// match record the shirt and position he had in this match, whatever his player record says by
// now.
PlayerMatch ReadPlayerMatch(const uint8_t* sideResult, int16_t side, int16_t slot) {
    const uint8_t* r = sideResult + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot);
    const uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), side, slot);
    // The cast to int16_t keeps the sign: a stored 0xFFFF reads as -1, not 65535.
    return {static_cast<int16_t>(LoadU16(r + kPlayerResultRating)),
            static_cast<int16_t>(LoadU16(r + kPlayerResultGoals)),
            static_cast<int16_t>(LoadU16(r + kPlayerResultCards)),
            static_cast<int16_t>(LoadU16(r + kPlayerResultFatigue)),
            static_cast<int16_t>(LoadU16(r + kPlayerResultInjury)),
            GetPlayerInfoStat(info, PlayerStat::Shirt),
            GetPlayerInfoStat(info, PlayerStat::Position)};
}

// The test for an existing ban has to come before the matches are added, or a new ban would look
// like a running one and never be set waiting. With 1 match still to serve, a red card makes it 4.
void StartBan(int16_t player, int32_t matches) {
    // A ban on top of a waiting or running one adds to it and starts with it.
    if (GetPlayerSusp(player) == 0 && GetPlayerBanwait(player) == 0) SetPlayerBanwait(player, 1);
    SetPlayerSuspension(player, GetPlayerSusp(player) + matches);
}

// A ban for a card passes -1 as number1, since only the threshold news names points.
void PostBanNews(int16_t kind, int16_t club, int16_t player, int32_t number0, int32_t number1) {
    SetNewsParams(club, -1, player, -1, -1, -1, -1, number0, number1);
    PostNews(ComposeNews(kind), kNewsToTheClub, club, -1);
}

// The points before the card are kept so that CheckDisciplineBan can see which threshold was
// crossed. Both bans can fall together: a red card at 11 points gives 3 matches, then the step to
// 13 crosses 12 and adds 2 more, 5 in all, with two pieces of news.
void ApplyCards(int16_t player, int16_t club, int32_t cards) {
    const int32_t before = GetPlayerDispoints(player);
    if (cards == kBooked) {
        SetPlayerDisp(player, before + 1);
    } else if (cards == kSentOffForTwoBookings || cards == kSentOff) {
        SetPlayerDisp(player, before + kSendingOffPoints);
        const bool red = cards == kSentOff;
        const int32_t matches = red ? kRedCardBan : kTwoBookingsBan;
        StartBan(player, matches);
        PostBanNews(red ? kNewsRedCardBan : kNewsTwoBookingsBan, club, player, matches, -1);
    } else {
        // Without a card the points have not moved, so there is no threshold to check.
        return;
    }
    CheckDisciplineBan(player, before);
}

// The bonuses add up. For a newcomer with experience 0 the step is 63 * 5 / 100 + 2 = 5, so a
// defender in shirt 5 who scores once in a 2:0 win with a rating of 40 gains 5 for the goal, 5 for
// the clean sheet and 5 for the rating. The division rounds down, so from experience 44 on the
// step is 2.
void ChangeMoraleAfterMatch(int16_t player, const PlayerMatch& m, int32_t goalsFor, int32_t goalsAgainst) {
    // 2 for the most experienced, 5 for a newcomer.
    const int32_t step = ((kMostExperience - GetPlayerExperience(player)) * 5) / 100 + 2;
    const bool cleanSheet = goalsAgainst == 0;
    const bool defender = m.position >= 1 && m.position <= 4;
    if (goalsFor > goalsAgainst) {
        if (m.goals > 0) ChangePlayerMorale(player, m.goals * step);
        if (m.shirt == 1 && cleanSheet) ChangePlayerMorale(player, step);
        if (defender && cleanSheet) ChangePlayerMorale(player, step);
        if (m.rating > kGoodRating && m.shirt < 11) ChangePlayerMorale(player, step);
    } else if (goalsFor < goalsAgainst) {
        if (m.goals > 0) ChangePlayerMorale(player, -m.goals * step);
        if (m.rating > kGoodRating) ChangePlayerMorale(player, -1);
        if (m.rating < kPoorRating) ChangePlayerMorale(player, 1);
        // The difference is negative here: a 1:3 defeat costs a player with step 5 another 10.
        ChangePlayerMorale(player, (goalsFor - goalsAgainst) * step);
    } else {
        // In a draw a clean sheet means 0:0.
        if (m.shirt == 1 && cleanSheet) ChangePlayerMorale(player, step);
        if (defender && cleanSheet) ChangePlayerMorale(player, step);
        if (m.rating < kPoorRating) ChangePlayerMorale(player, -step);
    }
}

// Applies to competitive matches only. It runs before the morale change, which therefore sees any
// experience gained here.
void RecordAppearance(int16_t player, int16_t club, int32_t code, const PlayerMatch& m) {
    const int cup = CupOfCode(code);
    // This is the tie that CanPlay reads for the team sheet: from now on he cannot play in this
    // cup for another club. A code that is no cup gives a negative number and ties nobody.
    if (cup >= 0) SetPlayerCupTied(player, club, cup);
    AddPlayerCareerSeason(player, club, 1, m.goals);

    // Both are read before the appearance is added, because the new average weighs the old one by
    // the old count: performance 30 after 4 matches and a rating of 40 give (30 * 4 + 40) / 5 =
    // 32. Adding 1 to the count also keeps the divisor above 0 in the first match.
    const int32_t perf = GetPlayerPerf(player);
    const int32_t apps = GetPlayerApps(player);
    SetPlayerApps(player, apps + 1);
    SetPlayerCareerApps(player, GetPlayerCareerApps(player) + 1);
    if (GameRandom() % kExperienceChance == 0) SetPlayerExp(player, GetPlayerExperience(player) + 1);
    SetPlayerPerf(player, (perf * apps + m.rating) / (apps + 1));

    // A goalkeeper's clean sheets sit in the same goals field, but without a goal of his own he
    // leaves here and does not come up for the club's scoring record.
    if (m.goals <= 0) return;
    const int32_t goals = GetPlayerGoals(player) + m.goals;
    SetPlayerGoals(player, goals);
    SetPlayerCareerGoals(player, GetPlayerCareerGoals(player) + m.goals);
    // The record is for goals in the player's current tally, not in one match, and an equal tally
    // leaves the old holder in place.
    if (GetClubRecordGoals(club) < GetPlayerGoals(player))
        SetClubRecordGoals(club, player, GetPlayerGoals(player));
    if (m.goals >= kHatTrick) SetPlayerRep(player, GetPlayerReputation(player) + 1);
}

// Sets the fatigue anew instead of adding to it. With fatigue 20 and tiredness 40, f is 40 * 2 *
// 40 / 100 = 32. An age field of 5 (21 years) gives 25 * 32 / 100 = 8 and a result of 8 to 15; an
// age field of 10 gives 32, cut to 25, and a result of 25 to 49. The fitness rises by 5 + 20 in
// both cases.
void RecoverAfterMatch(int16_t player, int32_t tiredness) {
    SetPlayerFitness(player, GetPlayerFitness(player) + kFitnessRest + tiredness / 2);
    if (tiredness == 0) return;
    const int32_t f = ((kFullFatigue - GetPlayerFatigue(player)) * 2 * tiredness) / 100;
    // A small effort rounds down to nothing: fatigue 40 and tiredness 2 give 80 / 100 = 0, and the
    // fatigue is cleared.
    if (f == 0) {
        SetPlayerFatigue(player, 0);
        return;
    }
    const int32_t age = GetPlayerAge(player);
    const int32_t v = std::min(age * age * f / 100, kMostFatigue);
    // The test guards the remainder: a very young player can reach v = 0, and a remainder by 0 is
    // undefined.
    const int32_t spread = v > 0 ? GameRandom() % v : 0;
    SetPlayerFatigue(player, v + spread);
}

void UpdatePlayer(int16_t player, int16_t club, int16_t code, const PlayerMatch& m, int32_t goalsFor,
                  int32_t goalsAgainst) {
    // A rating of 0 marks a player who did not take part, so nothing about him changes, not even
    // his fitness.
    if (m.rating == 0) return;
    // Stands before the split by kind of match, so the clean sheet counts whatever the code is.
    if (goalsAgainst == 0 && GetPlayerPositionOrManager(player) == kGoalkeeper &&
        m.shirt < kFirstSubstituteShirt) {
        // A goalkeeper's goals count his clean sheets.
        SetPlayerGoals(player, GetPlayerGoals(player) + 1);
        SetPlayerCareerGoals(player, GetPlayerCareerGoals(player) + 1);
    }
    // An international leaves the club figures, cards and morale alone. Two goals in it raise the
    // reputation by 3: 1 for the cap and 1 for each goal.
    if (code == kCompSpecial) {
        SetPlayerCaps(player, GetPlayerCaps(player) + 1);
        SetPlayerRep(player, GetPlayerReputation(player) + 1);
        if (m.goals > 0) {
            SetPlayerIntGoals(player, GetPlayerIntGoals(player) + m.goals);
            SetPlayerRep(player, GetPlayerReputation(player) + m.goals);
        }
    } else if (code != kCompFriendly) {
        RecordAppearance(player, club, code, m);
        ApplyCards(player, club, m.cards);
        ChangeMoraleAfterMatch(player, m, goalsFor, goalsAgainst);
    }
    // Recovery and injuries follow every kind of match, friendlies included.
    RecoverAfterMatch(player, m.tiredness);
    // After a 3D match every injury it reported stands; the match simulator's are often knocks.
    if (m.injury > 0 && (MatchPlayedIn3D || GameRandom() % 100 < kMatchInjuryChance))
        InjurePlayerInMatch(player);
}

// A result beats a record by its margin, or by its goals at an equal margin.
bool BeatsRecord(int32_t margin, int32_t goals, int32_t recordMargin, int32_t recordGoals) {
    // 4:1 beats 3:0, since both have a margin of 3 but 5 goals count more than 3. An equal result
    // does not beat the record, so the older one stays.
    return margin > recordMargin || (margin == recordMargin && goals > recordGoals);
}

// After the first season a new record is news and moves the club's reputation.
void AnnounceRecord(int16_t kind, int16_t club, int16_t opponent, int32_t number0, int32_t number1,
                    int32_t reputation) {
    // The callers have stored the record by now, so the first season fills the records without
    // news or reputation.
    if (SeasonCalendar.SeasonNumber == 0) return;
    SetNewsParams(club, opponent, -1, -1, -1, -1, -1, number0, number1);
    PostNews(ComposeNews(kind), kNewsToTheClub, club, -1);
    SetClubRep(club, GetClubRep(club) + reputation);
}

// The margin must be positive: a defeat by 3 costs 30.
void LoseTeamwork(int16_t club, int32_t margin) {
    SetClubTeamwork(club, GetClubTeamwork(club) - kTeamworkPerGoal * margin);
}

// Runs for both sides of the match but acts only on the winner's, where it updates both clubs at
// once; otherwise teamwork would drop twice. A home win by 3:1 is dealt with entirely in the call
// for side 0, and a draw changes nothing. Each club's own goals are passed first.
void UpdateClubRecords(int16_t fixture, int16_t side) {
    const auto home = static_cast<int16_t>(GetFixtureHome(fixture));
    const auto away = static_cast<int16_t>(GetFixtureAway(fixture));
    const int32_t homeGoals = MatchHomeGoals;
    const int32_t awayGoals = MatchAwayGoals;
    if (homeGoals > awayGoals && side == 0) {
        UpdateRecordWin(home, away, homeGoals, awayGoals);
        UpdateRecordDefeat(away, home, awayGoals, homeGoals);
        LoseTeamwork(away, homeGoals - awayGoals);
    } else if (awayGoals > homeGoals && side == 1) {
        UpdateRecordDefeat(home, away, homeGoals, awayGoals);
        UpdateRecordWin(away, home, awayGoals, homeGoals);
        LoseTeamwork(home, awayGoals - homeGoals);
    }
}

} // namespace

void UpdatePlayersAfterMatch(int16_t club, int16_t side, int16_t code, int16_t fixture) {
    const bool counts = code != kCompFriendly && code != kCompSpecial;
    FixtureRecord* record = nullptr;
    // Friendlies and internationals do not look up the fixture, so the record stays null for them
    // and is used only where counts holds.
    if (counts) {
        record = GetFixtureRecord(fixture);
        if (record == nullptr) DataError("Invalid fixture slot no. %d", fixture);
        // The side's old reports go before the loop writes the new ones.
        TBX_ClearFixturePlayerReports(record, side);
    }
    const uint8_t* sideResult = GetMatchResultSide(side);
    const int32_t goalsFor = side == 0 ? MatchHomeGoals : MatchAwayGoals;
    const int32_t goalsAgainst = side == 0 ? MatchAwayGoals : MatchHomeGoals;
    ClubRecord* clubRecord = GetClubRecord(club);
    for (int16_t slot = 0; slot < kLineUpSlots; ++slot) {
        const int16_t player = MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)];
        // A negative number is an empty slot.
        if (player < 0) continue;
        UpdatePlayer(player, club, code, ReadPlayerMatch(sideResult, side, slot), goalsFor, goalsAgainst);
        if (counts && clubRecord != nullptr && slot < kReportedSlots)
            TBX_SetFixturePlayerReport(record, side, player, slot, sideResult);
    }
    if (!counts) return;
    UpdateClubRecords(fixture, side);
    // A club without a record of its own still gets its players, record win and record defeat
    // updated; only the reports and the season lists need it.
    if (clubRecord == nullptr) return;
    TBX_AddMatchGoals(clubRecord, sideResult, side, GetMatchResult());
    TBX_AddMatchBookings(clubRecord, sideResult);
    TBX_AddMatchMiscStats(clubRecord, sideResult, side);
}

// The new points must already be stored, as they are read from the player here. From 6 to 8 points
// crosses 7 and bans for 1 match; starting at 7 does not cross it again. One match adds at most 2
// points and the thresholds lie 5 apart, so it cannot cross two.
void CheckDisciplineBan(int16_t player, int32_t pointsBefore) {
    const int32_t now = GetPlayerDispoints(player);
    for (const DisciplineThreshold& t : kDisciplineThresholds) {
        if (pointsBefore >= t.points || now < t.points) continue;
        StartBan(player, t.matches);
        PostBanNews(kNewsThresholdBan, static_cast<int16_t>(GetPlayerClub(player)), player, t.matches,
                    t.shownPoints);
        return;
    }
}

void UpdateRecordWin(int16_t club, int16_t opponent, int32_t goalsFor, int32_t goalsAgainst) {
    const int32_t storedFor = GetClubRecordWinGoalsFor(club);
    const int32_t storedAgainst = GetClubRecordWinGoalsAgainst(club);
    // The goals are added up for the tie-break, so the order of the two sides matters only for the
    // margin.
    if (!BeatsRecord(goalsFor - goalsAgainst, goalsFor + goalsAgainst, storedFor - storedAgainst,
                     storedFor + storedAgainst))
        return;
    SetClubRecordWin(club, goalsFor, goalsAgainst, opponent);
    AnnounceRecord(kNewsRecordWin, club, opponent, goalsFor, goalsAgainst, 1);
}

void UpdateRecordDefeat(int16_t club, int16_t opponent, int32_t goalsFor, int32_t goalsAgainst) {
    const int32_t storedFor = GetClubRecordDefeatGoalsFor(club);
    const int32_t storedAgainst = GetClubRecordDefeatGoalsAgainst(club);
    // The margins are turned round, so that a heavier defeat is the larger number and BeatsRecord
    // serves both records.
    if (!BeatsRecord(goalsAgainst - goalsFor, goalsFor + goalsAgainst, storedAgainst - storedFor,
                     storedFor + storedAgainst))
        return;
    SetClubRecordDefeat(club, goalsFor, goalsAgainst, opponent);
    // The winner's goals go first in the news: a 1:5 defeat is announced with 5 and 1, while the
    // stored record keeps the club's own goals first.
    AnnounceRecord(kNewsRecordDefeat, club, opponent, goalsAgainst, goalsFor, -1);
}
