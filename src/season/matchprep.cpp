/*
 * Prepares a match and launches it. PrepareClubMatch resets the launch record, sets the rules,
 * stands and crowd, and builds both sides; PrepareSpecialMatch does the same job for nations,
 * without crowd or money. LaunchMatch then adds names, kits and tactics and plays the match in 3D
 * or through PlayMatch. Preparation has to come first, since the launch reads the line-ups and
 * rule globals it leaves. Computing an attendance also banks the gate money, so it is a step to
 * take once per match.
 */
#include "season/matchprep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/club.h"
#include "database/competitions.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/kits.h"
#include "database/matchreports.h"
#include "database/player.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "mq/sim/entergame.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/screenhooks.h"
#include "season/squadlist.h"
#include "season/stadiums.h"
#include "season/teamselection.h"

namespace {

constexpr int kNeutralStandLevel = 7;
constexpr int kHalfMinutes = 5;
constexpr int16_t kSubstitutionsAllowed = 3;
constexpr int16_t kNationalBench = 5;
constexpr int32_t kNeutralCapacity = 100000;
constexpr int32_t kPlacesPerCapacityUnit = 1000;
constexpr int kGoldenGoalExtraTime = 4;
constexpr int32_t kNeutralGateShare = 30;
constexpr int32_t kCupGateShare = 20;
constexpr int32_t kMostStoredTotal = (1 << 24) - 1; // the week's totals hold 24 bits
constexpr int16_t kNoClub = 255;
constexpr int16_t kNationNameText = 304;
constexpr int16_t kNationalTeamNumber = 1079;
// FinishLaunchRecord copies kTeamKitSize bytes straight out of a KitRecord, so the two sizes must
// agree.
static_assert(sizeof(KitRecord) == kTeamKitSize);

// The sum is made in 64 bits and then held at the limit: 16777000 plus 500 stays at 16777215
// instead of losing its top bits in the field.
int32_t Saturated24(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMostStoredTotal));
}

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

// Substitutes the home club's division names; a club outside the divisions, at home in a friendly,
// names as many as the top division.
int16_t DivisionSubstitutes(int16_t home) {
    const auto& rules =
        DivisionRules[static_cast<size_t>(std::clamp<int>(SeasonCalendar.PlayedNation, 0, 2))];
    int32_t division = GetClubDivision(home);
    // A division outside the table would index past the row, so it falls back to the top one.
    if (division < 0 || division >= kLeagueDivisions) division = 0;
    return rules[static_cast<size_t>(division)].substitutes;
}

// The goals this match's home and away club scored in the tie's first leg (home and away the other way
// round); none before it is played.
void ReadFirstLeg(int16_t home, int16_t away, int32_t firstLegCode) {
    // The first leg was played at the other ground, hence the clubs in reverse order.
    const auto first = static_cast<int16_t>(FindFixture(away, home, firstLegCode));
    // An unplayed leg holds 15 in both scores; leaving early keeps the zeros from
    // ClearMatchGlobals instead of counting 15 goals each.
    if (GetFixtureHomeGoals(first) == kUnplayedGoals && GetFixtureAwayGoals(first) == kUnplayedGoals) return;
    // A first leg that ended 3-1 gives this match's away club 3 and its home club 1.
    FirstLegHomeGoals = static_cast<int16_t>(GetFixtureAwayGoals(first));
    FirstLegAwayGoals = static_cast<int16_t>(GetFixtureHomeGoals(first));
}

// The rule words of the fixture's competition and round; substitutes as the round names them.
void SetRules(int16_t home, int16_t away, int32_t code, int16_t* substitutes) {
    // Expects cleared rule globals: a competition that matches no branch, such as the league or a
    // play-off first leg, keeps 0 for extra time, penalties and aggregate.
    const int cup = CupOfCode(code);
    if (code == kCompPlayOffSecondLeg) {
        MatchAggregateRule = 1;
        MatchExtraTimeRule = 1;
        MatchPenaltyRule = 1;
        ReadFirstLeg(home, away, kCompPlayOffFirstLeg);
    } else if (code == kCompPlayOffFinal || code == kCompSeasonOpener) {
        MatchExtraTimeRule = 1;
        MatchPenaltyRule = 1;
    } else if (cup >= 0) {
        const int inCup = static_cast<int>(code - CupCode(cup, 0, 0));
        // A round's first and second match share one rule row, so the remainder finds it for
        // either.
        const CupRoundRule& rule = CupRule(cup, inCup % kCupRounds);
        if (inCup < kCupRounds) {
            MatchExtraTimeRule = rule[kRuleExtraTime];
            // May pick up the two-leg or group mark instead of a real penalties rule; the last
            // step of the method turns that into 0.
            MatchPenaltyRule = rule[kRulePenalties];
        } else {
            if (rule[kRulePenalties] == kTwoLegs) {
                // Only a true second leg carries goals over. A replay starts from 0-0 and leaves
                // the aggregate rule off.
                MatchAggregateRule = 1;
                // Second-match codes lie kCupRounds above the first-match codes, so the
                // subtraction gives the first leg of the same round.
                ReadFirstLeg(home, away, code - kCupRounds);
            }
            // A round without a second match names no rules for it.
            MatchExtraTimeRule = rule[kRuleExtraTime2] == kNoSecondMatch ? 0 : rule[kRuleExtraTime2];
            MatchPenaltyRule = rule[kRulePenalties2] == kNoSecondMatch ? 0 : rule[kRulePenalties2];
        }
        *substitutes = rule[kRuleBench];
    }
    // Two legs and group matches have no shoot-out of their own.
    if (MatchPenaltyRule == kTwoLegs || MatchPenaltyRule == kGroupMatch) MatchPenaltyRule = 0;
}

// Has to run before the rules are set, or a league match would inherit the extra time and
// first-leg goals of an earlier cup tie.
void ClearMatchGlobals() {
    MatchHomeGoals = MatchAwayGoals = 0;
    MatchHomeShootOutGoals = MatchAwayShootOutGoals = 0;
    FirstLegHomeGoals = FirstLegAwayGoals = 0;
    MatchExtraTimeRule = MatchPenaltyRule = MatchAggregateRule = 0;
}

void SetPlayOptions(uint8_t* info, int16_t substitutes, int16_t extraTime, int16_t penalties,
                    int16_t aggregate) {
    Put16(info + kInfoNumSubstitutionsAllowed, kSubstitutionsAllowed);
    Put16(info + kInfoNumAvailableSubs, substitutes);
    info[kInfoExtraTime] = static_cast<uint8_t>(extraTime);
    info[kInfoPenalties] = static_cast<uint8_t>(penalties);
    // The golden goal has no argument of its own: extra time 4 is passed on as it is and also
    // switches this on.
    info[kInfoGoldenGoals] = extraTime == kGoldenGoalExtraTime ? 1 : 0;
    info[kInfoAwayGoalsRule] = static_cast<uint8_t>(aggregate);
    info[kInfoPitchCondition] = 0;
}

void SetStadium(uint8_t* info, int16_t home, bool neutral) {
    // Entries 1 and 2 are the stands 2 and 1.
    struct Stand {
        int32_t (*style)(int16_t);
        int32_t (*capacity)(int16_t);
    };
    constexpr Stand kGround[kStands] = {{GetClubStyle0, GetClubCapacity0},
                                        {GetClubStyle2, GetClubCapacity2},
                                        {GetClubStyle1, GetClubCapacity1},
                                        {GetClubStyle3, GetClubCapacity3}};
    for (size_t k = 0; k < static_cast<size_t>(kStands); ++k) {
        const int level = neutral ? kNeutralStandLevel : kGround[k].style(home);
        Put16(info + kInfoStadiumLevel + 2 * k, level);
        // A stand without capacity is marked as under construction; on neutral ground none is.
        info[kInfoUnderConstruction + k] = !neutral && kGround[k].capacity(home) == 0 ? 1 : 0;
    }
}

// A club of the played nation's divisions 0 .. 4 takes gate money; the pool takes its tax.
bool TakesGateMoney(int16_t club) {
    return GetClubNation(club) == SeasonCalendar.PlayedNation && GetClubDivision(club) < kLeagueDivisions;
}

// With a tax of 15, a gross of 10000 adds 10000 to the gate receipts, 1500 to the club's MiscOut
// and 8500 to its balance, while the balance under number 255 falls by the same 8500.
void BankGate(int16_t club, int64_t gross) {
    SetClubGateReceipts(club, Saturated24(GetClubGateReceipts(club) + gross));
    const int64_t tax = SeasonCalendar.PoolTax * gross / 100;
    // The balance change takes 32 bits, so the net is worked out in 64 and held within that range.
    const auto net = static_cast<int32_t>(std::clamp<int64_t>(gross - tax, 0, INT32_MAX));
    ChangeClubBalance(club, net);
    ChangeClubBalance(kNoClub, -net);
    SetClubMiscOut(club, Saturated24(GetClubMiscOut(club) + tax));
}

void StoreAttendance(int16_t fixture) {
    Write(*GetFixtureRecord(fixture), FixtureBits::Attendance,
          static_cast<uint32_t>(MatchAttendance) & 0xFFFFFFu);
}

// League fixtures of the club at home before today.
int32_t HomeLeagueMatchesBefore(int16_t club) {
    // Goes by date and not by whether a score is stored; today's match is never in the count.
    int32_t n = 0;
    for (const FixtureRecord& f : FixtureTable) {
        const auto day = static_cast<int32_t>(Read(f, FixtureBits::DayNo));
        if (day >= SeasonCalendar.DayNo) break; // the table is sorted by day, empty records last
        if (static_cast<int32_t>(Read(f, FixtureBits::Comp)) == kCompLeague &&
            static_cast<int32_t>(Read(f, FixtureBits::Home)) == club)
            ++n;
    }
    return n;
}

void PrepareSide(int16_t club, int16_t opponent, int16_t side, int16_t neutral, int16_t substitutes,
                 int32_t code) {
    SquadManager = FindClubManager(club);
    BuildSquadList(club);
    // A computer club gets its team picked from scratch, while a human manager's own selection is
    // only completed.
    if (GetClubControl(club) == 0) {
        // Friendlies before the first league day are picked like real matches; only those from
        // that day on use the friendly selection.
        const bool friendly = code == kCompFriendly && SeasonCalendar.DayNo >= SeasonCalendar.FirstLeagueDay;
        SelectClubTeam(club, substitutes, friendly ? kSelectForFriendly : kSelectForMatch,
                       static_cast<int16_t>(code));
    } else {
        CompleteClubTeam(club, substitutes, kSelectForMatch, static_cast<int16_t>(code));
    }
    // Built a second time so that the match side is made from a list that follows the selection.
    BuildSquadList(club);
    BuildMatchSide(club, opponent, side, neutral, substitutes, static_cast<int16_t>(code));
}

// The text cut to the field and ended there; the bytes after its end stay as they were.
void CopyText(uint8_t* field, size_t size, const char* text) {
    if (size == 0) return;
    // One byte is kept back for the end mark, so a field of 16 takes 15 characters. A null text
    // gives an empty field.
    const size_t n = text != nullptr ? strnlen(text, size - 1) : 0;
    if (n > 0) std::memcpy(field, text, n);
    field[n] = 0;
}

} // namespace

// clang-format off
const std::array<uint16_t, kCompSpecial + 1> CompetitionCrowdFactor = [] {
    // Starts at 0 throughout. A code that gets no value below would draw nobody, because the
    // factor also multiplies the finished attendance.
    std::array<uint16_t, kCompSpecial + 1> f{};
    f[kCompLeague] = 60;
    f[kCompPlayOffFirstLeg] = 120;
    f[kCompPlayOffSecondLeg] = 125;
    f[kCompPlayOffFinal] = 200;
    f[kCompSeasonOpener] = 120;
    // All cups share one scale by round, and a second match draws slightly less than the first.
    constexpr std::array<uint16_t, kCupRounds> first = {70, 80, 100, 120, 140, 190, 200, 200};
    constexpr std::array<uint16_t, kCupRounds> second = {65, 75, 95, 115, 135, 185, 195, 195};
    for (int cup = 0; cup < kCups; ++cup)
        for (int round = 0; round < kCupRounds; ++round) {
            f[static_cast<size_t>(CupCode(cup, 0, round))] = first[static_cast<size_t>(round)];
            f[static_cast<size_t>(CupCode(cup, 1, round))] = second[static_cast<size_t>(round)];
        }
    f[kCompFriendly] = 20;
    f[kCompSpecial] = 100;
    return f;
}();
// clang-format on

int16_t HomeCrowdShare = 0;
bool MatchPlayedIn3D = false;

// PrepareClubMatch knows no fixture and leaves the crowd in MatchAttendance, so it is written to
// the record here afterwards.
void PrepareMatch(int16_t fixture, int16_t home, int16_t away) {
    PrepareClubMatch(home, away, static_cast<int16_t>(GetFixtureComp(fixture)),
                     static_cast<int16_t>(GetFixtureNeutral(fixture)));
    StoreAttendance(fixture);
}

void PrepareClubMatch(int16_t home, int16_t away, int16_t code, int16_t neutral) {
    uint8_t* info = ResetEnterGameInfo();
    ClearMatchGlobals();
    // The division's number is only the default; a cup round replaces it with its own bench in
    // SetRules, so the options are written after that.
    int16_t substitutes = DivisionSubstitutes(home);
    SetRules(home, away, code, &substitutes);
    SetPlayOptions(info, substitutes, MatchExtraTimeRule, MatchPenaltyRule, MatchAggregateRule);
    Put16(info + kInfoDurationMinutes, kHalfMinutes);
    SetStadium(info, home, neutral != 0);
    // Also pays the clubs, so preparing the same match twice would bank its gate twice.
    ComputeClubAttendance(home, away, code, neutral != 0);
    PrepareSide(home, away, 0, neutral, substitutes, code);
    PrepareSide(away, home, 1, neutral, substitutes, code);
    SetMatchTactics(info, home, away);
}

void PrepareSpecialMatch(int16_t /*fixture*/, int16_t home, int16_t away) {
    uint8_t* info = ResetEnterGameInfo();
    ClearMatchGlobals();
    // Nations play at no club's ground: nobody is counted in.
    MatchAttendance = 0;
    HomeCrowdShare = 0;
    const int16_t nations[2] = {home, away};
    // The squad list is shared, so each nation's side is finished before the other nation's squad
    // replaces it.
    for (int16_t side = 0; side < 2; ++side) {
        const int16_t nation = nations[side];
        NationalSquadToSquadList(nation);
        SelectNationalTeam(nation);
        BuildMatchSide(nation, nations[1 - side], side, 0, kNationalBench, kCompSpecial);
    }
    // No extra time, shoot-out or aggregate: a level international stays level.
    SetPlayOptions(info, kNationalBench, 0, 0, 0);
    SetMatchTactics(info, home, away);
}

// Counts the crowd and banks the gate without preparing the sides; like the preparation it pays
// the clubs at each call.
void ComputeAttendance(int16_t fixture) {
    ComputeClubAttendance(static_cast<int16_t>(GetFixtureHome(fixture)),
                          static_cast<int16_t>(GetFixtureAway(fixture)), GetFixtureComp(fixture),
                          GetFixtureNeutral(fixture) != 0);
    StoreAttendance(fixture);
}

// Each club gets a draw from its Rep, league rank and the competition's factor, and at the home
// ground also from the distance, the time of season and the pool tax. The sum of the draws is
// scaled by the factor once more and cut to the ground's capacity.
void ComputeClubAttendance(int16_t home, int16_t away, int32_t code, bool neutral) {
    const SeasonCalendarRecord& c = SeasonCalendar;

    // Rank 1 gives 495 and rank 20 gives 400. From rank 101 on the value is negative and is set to
    // 1 below.
    int64_t hr = 500 - 5 * GetClubLeagueRank(home);
    int64_t ar = 500 - 5 * GetClubLeagueRank(away);
    const int64_t f = CompetitionCrowdFactor[static_cast<size_t>(code)];
    const int64_t capacity =
        neutral ? kNeutralCapacity
                : kPlacesPerCapacityUnit * (int64_t{GetClubCapacity0(home)} + GetClubCapacity1(home) +
                                            GetClubCapacity2(home) + GetClubCapacity3(home));
    // Falls by one for each step of distance, across plus down: 10 steps leave 20. Clubs of
    // different nations have no comparable positions here and count as next door.
    const int64_t local = GetClubNation(home) != GetClubNation(away)
                              ? 30
                              : 30 - (std::abs(GetClubXcoord(home) - GetClubXcoord(away)) +
                                      std::abs(GetClubYcoord(home) - GetClubYcoord(away)));
    if (hr < 0) hr = 1;
    if (ar < 0) ar = 1;
    // Interest fades from the first league day and returns towards the final day. 40 days in it is
    // 60, halved to 30; 120 days in with 30 left, -20 is replaced by 100 - 30 = 70, halved to 35.
    int64_t season = 100 - (c.DayNo - c.FirstLeagueDay);
    if (season < 0) season = 100 - (c.Finalday - c.DayNo);
    if (season < 0) season = 0;
    season /= 2;
    HomeCrowdShare = 0;

    // A tax of 15 changes nothing; at 25 the shift is 50, which lowers both clubs' draw.
    const int64_t taxShift = 5 * (int64_t{c.PoolTax} - 15);
    const int64_t homeRep = GetClubRep(home) + 1;
    const int64_t awayRep = GetClubRep(away) + 1;
    int64_t drawHome = 0, drawAway = 0;
    // Clubs far apart, or a tax far above its start, would give negative draws: none is below 0.
    if (neutral) {
        // On neutral ground both clubs are treated alike, without distance or season, and
        // HomeCrowdShare stays 0.
        const int64_t p = std::max<int64_t>(1000 - taxShift, 0);
        drawHome = homeRep * (p + hr + f);
        drawAway = awayRep * (p + ar + f);
    } else {
        // With tax 15, factor 60, season 50, ranks 20 and 40, Reps 59 and 49 and a distance of 10:
        // home 60 * 1010 = 60600, times 120 / 100 is 72720; away 60 * 50 = 3000, times 80 / 60 is
        // 4000. The home share is 95 and the attendance 46032, if the ground holds it.
        const int64_t p = std::max<int64_t>(500 - taxShift, 0);
        drawHome = homeRep * (p + hr + f + season);
        drawAway = std::max<int64_t>((20 * ar - taxShift) / 100, 0) * awayRep;
        drawHome = std::max<int64_t>(local + 100, 0) * drawHome / 100;
        drawAway = std::max<int64_t>(local + 60, 0) * drawAway / 60;
        // Being above a draw that is at least 0 also keeps the divisor from being zero. Otherwise
        // the share stays 0.
        if (drawHome > drawAway)
            HomeCrowdShare =
                static_cast<int16_t>(std::clamp<int64_t>(100 - drawAway * 100 / drawHome, 0, 100));
    }
    const int64_t attendance = std::clamp<int64_t>(f * (drawHome + drawAway) / 100, 0, capacity);
    MatchAttendance = static_cast<int32_t>(attendance);

    if (code == kCompLeague) {
        // The test must come before the price lookup, since a club outside the league divisions
        // has no entry in TicketPrice. League takings go to the home club alone.
        if (TakesGateMoney(home)) {
            BankGate(home, TicketPrice[static_cast<size_t>(GetClubDivision(home))] * attendance);
            const int64_t before = HomeLeagueMatchesBefore(home);
            // A running mean: three earlier home matches averaging 20000 and 24000 today give
            // 84000 / 4 = 21000, any fraction dropped.
            SetClubAvgAtt(home,
                          static_cast<int32_t>((GetClubAvgAtt(home) * before + attendance) / (before + 1)));
        }
    } else {
        // This amount goes to each of the two clubs, not to both together. A crowd of 20000 brings
        // each 200000 at a home ground and 600000 on neutral ground.
        const int64_t gross = neutral ? kNeutralGateShare * attendance : kCupGateShare * attendance / 2;
        for (int16_t club : {home, away})
            if (TakesGateMoney(club)) BankGate(club, gross);
    }
}

void FinishLaunchRecord(int16_t home, int16_t away, int16_t code) {
    uint8_t* info = GetEnterGameInfo();
    Poll();
    // What is only shown of this match draws from a generator of its own, seeded from the game's.
    const int viewSeed = GameRandom();
    SeedViewRandom(static_cast<uint32_t>(viewSeed));
    const bool national = code == kCompSpecial;
    const int16_t clubs[2] = {home, away};
    int16_t teams[2];
    for (int side = 0; side < 2; ++side) {
        const int16_t club = clubs[side];
        // Nations have team numbers and name texts in blocks of their own: nation 3 is team 1082
        // and its name is text 307.
        teams[side] =
            national ? static_cast<int16_t>(kNationalTeamNumber + club) : TBX_GetClubTeamNumber(club);
        uint8_t* team = GetTeamInfo(info, side);
        CopyText(team + kTeamName, kTeamNameSize,
                 national ? GetText(static_cast<int16_t>(kNationNameText + club))
                          : TBX_GetTeamName(teams[side]));
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            const int16_t player = MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)];
            // An empty place in the line-up leaves its entry in the record untouched.
            if (player < 0) continue;
            uint8_t* entry = GetPlayerInfo(info, side, slot);
            CopyText(entry + kPlayerInfoName, kPlayerInfoNameSize, TBX_GetPlayerSurnameString(player));
            entry[kPlayerInfoType] = static_cast<uint8_t>(GetPlayerPosition(player));
        }
    }
    // A loop of its own, because choosing either kit needs both team numbers.
    for (int side = 0; side < 2; ++side) {
        const KitRecord* kit = ChooseKit(teams[0], teams[1], static_cast<int16_t>(side));
        std::memcpy(GetTeamInfo(info, side) + kTeamKit, kit->data(), kTeamKitSize);
    }
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
}

void PlayIn3D(int16_t code, bool highlightsOnly) {
    TextMatchLive = 0;
    GetEnterGameInfo()[kInfoHighlightsOnly] = highlightsOnly ? 1 : 0;
    // The record carries no competition: the 3D match is told which, and how away goals count.
    SetLaunchRules(code, MatchAggregateRule != 0 && AwayGoalsCountAfter90(code));
    // Comes last, once the highlights flag and the launch rules are in place.
    TBX_PlayMatch3D();
}

void LaunchMatch(int16_t home, int16_t away, int16_t code, int16_t flag) {
    FinishLaunchRecord(home, away, code);
    const bool national = code == kCompSpecial;
    MatchPlayedIn3D = false;
    // An international's numbers are nations, and asking for their control would look up unrelated
    // clubs. It therefore never gets the match day screen or 3D.
    if (!national && (GetClubControl(home) != 0 || GetClubControl(away) != 0)) {
        TBX_RunMatchDayScreen(home, away, code);
        // MatchPresentation is read only after the match day screen has returned.
        if (MatchPresentation == kHighlights3D || MatchPresentation == kWhole3D) {
            PlayIn3D(code, MatchPresentation == kHighlights3D);
            TBX_ShowBlankBackground();
            MatchPlayedIn3D = true;
        }
    }
    // Stays 1 after a 3D match, so the post-match screens follow it; otherwise PlayMatch decides,
    // and a 0 from it skips them.
    int16_t shown = 1;
    if (!MatchPlayedIn3D) {
        TextMatchLive = 1;
        shown = PlayMatch(home, away, code, MatchExtraTimeRule, 0, MatchPenaltyRule, flag);
    }
    if (shown != 0) RunPostMatchScreens();
}
