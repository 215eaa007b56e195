/*
 * Collects goals, cards, corners and free kicks while a match runs and turns them, with the
 * figures' own counters, into one result block per side. The Record functions add to bounded lists
 * and side counts in MatchState. WriteMatchResult later reads that state and MatchPlayer without
 * changing them, so it can run again as the match goes on and write newer values over the old. For
 * each squad figure it asks the rating, the Result functions and FillFigureMatchStats, which works
 * out the rating again for its own block. ResetMatchStatics has to run before the first event,
 * since it marks the caution minutes as empty.
 */
#include "mq/sim/matchresult.h"

#include <algorithm>
#include <cstdio>

#include "database/bitfield.h"
#include "database/handover.h"
#include "mq/sim/clock.h"
#include "mq/sim/matchstate.h"
#include "platform/debug.h"

namespace {

constexpr const char* kModule = "mq\\matchresult";
constexpr uint8_t kCaution = 1;
constexpr uint8_t kSendingOff = 3;
constexpr int kTirednessCap = 60;
constexpr int16_t kFirstInjuryType = 8; // the database's injury rows; below them the illnesses
constexpr int16_t kLastInjuryType = 36;

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

const MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

struct SideTotals {
    int shotsOnTarget = 0;
    int shots = 0;
    int fouls = 0;
};

// Sums over all 16 squad places, so what a substituted or dismissed player did still counts for
// his side. The four foul counters become one total.
SideTotals TotalsOf(int side) {
    SideTotals t;
    for (int index = 0; index < kSquadFigures; ++index) {
        const MatchPlayerStats& s = Fig(FigureOf(side, index)).Stats;
        t.shotsOnTarget += s.ShotsOnTarget;
        t.shots += s.Shots;
        t.fouls += s.FoulsA + s.FoulsB + s.FoulsC + s.FoulsD;
    }
    return t;
}

// Works in tenths of a percent and rounds to the nearest whole: 1 tick against 2 gives 333, then
// 338 / 10 = 33, and the other side gets 67. Each side is rounded by itself, so 1 against 7 gives
// 13 and 88, a sum of 101. The 64-bit operands keep the multiplication by 1000 from overflowing.
int PossessionPercent(int side) {
    const uint64_t own = MatchState.PossessionTicks[static_cast<size_t>(side)];
    const uint64_t other = MatchState.PossessionTicks[static_cast<size_t>(1 - side)];
    // Before any possession has been counted both sides show 50, which also avoids dividing by
    // zero.
    if (own + other == 0) return 50;
    return static_cast<int>((own * 1000 / (own + other) + 5) / 10);
}

// Writes the side's goals in the order they were recorded. An own goal stands in the list of the
// side that gained it, so the scorer's id there belongs to an opponent.
void WriteGoalList(uint8_t* out, int side) {
    const MatchStateRecord& m = MatchState;
    const int count = m.GoalEventCount[static_cast<size_t>(side)];
    for (int g = 0; g < count; ++g) {
        const MatchGoalEvent& goal = m.GoalEvents[static_cast<size_t>(side)][static_cast<size_t>(g)];
        uint8_t* event = out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
        Put16(event + kGoalEventScorer, Fig(goal.figure).PlayerId);
        event[kGoalEventMinute] = goal.minute;
        const int flag = goal.type == kGoalFreeKick || goal.type == kGoalLongShot ? 1 : 0;
        // Packs the type into bits 0-4, the free-kick or long-shot flag into bit 5 and the side
        // into bit 7. A free kick (6) by side 1 gives 6 + 32 + 128 = 166.
        event[kGoalEventKind] = static_cast<uint8_t>((goal.type & 0x1F) | (flag << 5) | ((side & 1) << 7));
        event[kGoalEventCode] = static_cast<uint8_t>(m.CompetitionCode);
    }
    // A scorer of 0xFFFF ends a list that is not full; a full one has no room for the mark and
    // ends by its length.
    if (count < kMatchResultGoalEvents)
        Put16(out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(count) + kGoalEventScorer,
              0xFFFF);
}

// The players booked once and not sent off, in squad order, then the sendings-off as they came.
void WriteBookingList(uint8_t* out, int side) {
    int written = 0;
    const auto add = [&](uint8_t minute, uint8_t kind) {
        // Cautions are added first, so when the list runs full it is the later sendings-off that
        // are dropped.
        if (written >= kMatchResultBookings) return;
        uint8_t* entry = out + kMatchResultBookingList + 2 * static_cast<size_t>(written++);
        entry[0] = minute;
        entry[1] = kind;
    };
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        const uint8_t minute = MatchState.CautionMinute[static_cast<size_t>(figure)];
        // A player cautioned and later sent off appears only through his dismissal below, not
        // twice.
        if (minute != kNoMinute && Fig(figure).SentOff == 0) add(minute, kCaution);
    }
    const int count = MatchState.DismissalCount[static_cast<size_t>(side)];
    for (int k = 0; k < count; ++k)
        add(MatchState.Dismissals[static_cast<size_t>(side)][static_cast<size_t>(k)].minute, kSendingOff);
}

void WriteCounters(uint8_t* out, int side) {
    // Two groups of five 16-bit counters, 10 bytes each: the side's own first, then its
    // opponent's. For side 1 the first group therefore comes from side 1 and the second from side
    // 0.
    for (int k = 0; k < 2; ++k) {
        const int of = k == 0 ? side : 1 - side;
        const SideTotals t = TotalsOf(of);
        uint8_t* at = out + kMatchResultCounters + 10 * static_cast<size_t>(k);
        Put16(at, MatchState.Corners[static_cast<size_t>(of)]);
        Put16(at + 2, t.shotsOnTarget);
        Put16(at + 4, t.shots - t.shotsOnTarget);
        Put16(at + 6, MatchState.Bookings[static_cast<size_t>(of)]);
        Put16(at + 8, MatchState.SendingsOff[static_cast<size_t>(of)]);
    }
}

} // namespace

// Only the list changes here; the score in MatchState.Goals is left alone. The type is checked
// before the period, so a wrong type aborts during a shoot-out too.
void RecordMatchGoal(int16_t scorer, uint8_t type) {
    if (type < kGoalVolley || type > kGoalLongShot) {
        char message[48];
        std::snprintf(message, sizeof message, "goal type %d", type);
        ABORT(kModule, message);
    }
    MatchStateRecord& m = MatchState;
    if (m.Period >= kShootOutPeriod) return;
    // An own goal is credited across: figure 20 belongs to side 1, so his own goal goes into side
    // 0's list.
    const int side = type == kGoalOwnGoal ? 1 - SideOf(scorer) : SideOf(scorer);
    int16_t& count = m.GoalEventCount[static_cast<size_t>(side)];
    // Goals beyond the 20 places are left out of the list.
    if (count >= kMatchGoalEvents) return;
    m.GoalEvents[static_cast<size_t>(side)][static_cast<size_t>(count++)] = {scorer, MatchClockMinute(),
                                                                             type};
}

void RecordMatchBooking(int16_t figure, uint8_t kind) {
    MatchStateRecord& m = MatchState;
    const auto side = static_cast<size_t>(SideOf(figure));
    if (kind == kCaution) {
        uint8_t& minute = m.CautionMinute[static_cast<size_t>(figure)];
        // Keeps the minute of the first caution. A second one still raises Bookings, so a player
        // sent off for two cautions adds 2 to Bookings and 1 to SendingsOff.
        if (minute == kNoMinute) minute = MatchClockMinute();
        ++m.Bookings[side];
    } else if (kind == kSendingOff) {
        int16_t& count = m.DismissalCount[side];
        // A full list loses the entry, but the side's count below still rises.
        if (count < kMatchDismissals)
            m.Dismissals[side][static_cast<size_t>(count++)] = {figure, MatchClockMinute()};
        ++m.SendingsOff[side];
    } else {
        char message[48];
        std::snprintf(message, sizeof message, "booking kind %d", kind);
        ABORT(kModule, message);
    }
}

void RecordCorner(int side) {
    ++MatchState.Corners[static_cast<size_t>(side & 1)];
}

void RecordFreeKick(int side) {
    ++MatchState.FreeKicks[static_cast<size_t>(side & 1)];
}

// Gives 0 for no card, 1 for a caution, 2 for a sending-off with at least two cautions and 3 for
// one with fewer, so a caution followed by a direct sending-off is still 3.
int16_t ResultDiscipline(int16_t figure) {
    const MatchPlayerRecord& f = Fig(figure);
    if (f.SentOff != 0) return f.Cautions >= 2 ? 2 : 3;
    return f.Cautions > 0 ? 1 : 0;
}

// Brings fatigue to a scale of 0 .. 20, rounding down: 47 gives 15, and anything from 60 up gives
// 20. Negative fatigue counts as 0.
int16_t ResultTiredness(int16_t figure) {
    return static_cast<int16_t>(std::clamp<int>(Fig(figure).Fatigue, 0, kTirednessCap) / 3);
}

// Lets only types 8 .. 36 through; a knock (-1), an illness row and no injury all become 0.
int16_t ResultInjury(int16_t figure) {
    const int16_t kind = Fig(figure).Injury;
    return kind >= kFirstInjuryType && kind <= kLastInjuryType ? kind : 0;
}

void WriteMatchResult() {
    const MatchStateRecord& m = MatchState;
    for (int side = 0; side < 2; ++side) {
        uint8_t* out = GetMatchResultSide(side);
        const SideTotals t = TotalsOf(side);
        Put16(out + kMatchResultGoals, m.Goals[static_cast<size_t>(side)]);
        Put16(out + kMatchResultShootOutGoals, m.ShootOutGoals[static_cast<size_t>(side)]);
        Put16(out + kMatchResultShotsOnTarget, t.shotsOnTarget);
        Put16(out + kMatchResultShotsOffTarget, t.shots - t.shotsOnTarget);
        Put16(out + kMatchResultCorners, m.Corners[static_cast<size_t>(side)]);
        Put16(out + kMatchResultFreeKicks, m.FreeKicks[static_cast<size_t>(side)]);
        Put16(out + kMatchResultFouls, t.fouls);
        Put16(out + kMatchResultPossession, PossessionPercent(side));
        for (int index = 0; index < kSquadFigures; ++index) {
            const auto figure = static_cast<int16_t>(FigureOf(side, index));
            uint8_t* r = out + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(index);
            // MatchOver serves as the bonus flag, so the side ahead gets its bonus only once the
            // match is over.
            const int16_t rating = Football_GetMatchRating(static_cast<int16_t>(m.MatchOver), figure);
            // A player outside the squad rates -1, which this field shows as 0. The statistics
            // block below stores the rating as it comes.
            Put16(r + kPlayerResultRating, rating < 0 ? 0 : rating);
            Put16(r + kPlayerResultGoals, Fig(figure).Stats.Goals);
            Put16(r + kPlayerResultCards, ResultDiscipline(figure));
            Put16(r + kPlayerResultFatigue, ResultTiredness(figure));
            Put16(r + kPlayerResultInjury, ResultInjury(figure));
            FillFigureMatchStats(r + kPlayerResultStats, static_cast<int16_t>(side),
                                 static_cast<int16_t>(index));
        }
        WriteGoalList(out, side);
        WriteBookingList(out, side);
        WriteCounters(out, side);
    }
}

namespace {

constexpr int kRatingBase = 45;
constexpr int kLeadBonus = 5;
constexpr int kActivityScale = 95;
constexpr int kStepsPerMinute = 333;

// The masks keep the index within the 32 player figures whatever the arguments: slot 16 wraps to
// slot 0.
const MatchPlayerRecord& Figure(int16_t side, int16_t slot) {
    return MatchPlayer[static_cast<size_t>(FigureOf(side & 1, slot & 15))];
}

// The 3D match's passes and tackles are shown 3.8 times larger; a byte holds at most 255 of them.
int Scaled(int count) {
    // Integer division drops the fraction: 10 becomes 38, but 1 becomes 3.
    return count + count * 280 / 100;
}
uint8_t Saturated(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void PutBits(uint8_t* at, uint32_t mask, uint32_t value) {
    *at = static_cast<uint8_t>((*at & ~mask) | (value & mask));
}

} // namespace

// Fills the block in two passes: the first finds the highest activity counts among all 32 players
// of both sides, the second writes this figure's values, with his activity relative to those.
// Single-byte fields without Saturated keep only the low 8 bits of their counter.
void FillFigureMatchStats(uint8_t* b, int16_t side, int16_t slot) {
    // Starting from 1 keeps the divisor in share above zero when nobody has a count yet.
    uint32_t mostOpenPlay = 1, mostPressing = 1, mostPicks = 1;
    for (int k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerStats& s = MatchPlayer[static_cast<size_t>(k)].Stats;
        mostOpenPlay = std::max(mostOpenPlay, s.OpenPlaySteps);
        mostPressing = std::max(mostPressing, s.PressingSteps);
        mostPicks = std::max<uint32_t>(mostPicks, s.ChaserPicks);
    }
    const auto figure = static_cast<int16_t>(FigureOf(side & 1, slot & 15));
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    const MatchPlayerStats& s = f.Stats;
    const auto share = [](uint32_t value, uint32_t most) {
        // The most active player gets 95 and the others a proportion, rounded down: 600 steps
        // against a highest of 1200 give 47.
        return static_cast<int>(static_cast<uint64_t>(value) * kActivityScale / most);
    };
    Put16(b + 0, f.PlayerId);
    Put16(b + 2, f.Fatigue);
    Put16(b + 4, share(s.OpenPlaySteps, mostOpenPlay));
    Put16(b + 6, share(s.PressingSteps, mostPressing));
    Put16(b + 8, share(s.ChaserPicks, mostPicks));
    Put16(b + 10, Football_GetMatchRating(static_cast<int16_t>(MatchState.MatchOver), figure));
    Put16(b + 12, s.Touches); // a count, never negative
    // The order of this array fixes bytes 14 .. 20, so moving an entry moves its field; runs and
    // rest below work the same way.
    const uint16_t key[7] = {s.Assists,    s.KeyPasses,        s.KeyRuns,      s.KeyCrosses,
                             s.KeyTackles, s.KeyInterceptions, s.KeyClearances};
    for (size_t k = 0; k < 7; ++k) b[14 + k] = static_cast<uint8_t>(key[k]);
    // Fills bytes 21 and 22; byte 24 holds the same count in 8 bits.
    Put16(b + 21, s.PassesReceived);
    b[23] = static_cast<uint8_t>(s.TimesTackled);
    b[24] = static_cast<uint8_t>(s.PassesReceived);
    b[25] = static_cast<uint8_t>(s.SetPieceCrossesReceived);
    b[26] = static_cast<uint8_t>(s.OpenPlayCrossesReceived);
    b[27] = static_cast<uint8_t>(s.GoodTouches);
    // The weaker the skill, the larger the share of received passes: Control 80 with 20 passes
    // gives 20 * 20 / 40 = 10. The next line does the same with Composure.
    b[28] = static_cast<uint8_t>((100 - f.Control) * s.PassesReceived / 40);
    b[29] = static_cast<uint8_t>((100 - f.Composure) * s.PassesReceived / 40);
    b[30] = static_cast<uint8_t>(s.ShotsOnTarget);
    b[31] = static_cast<uint8_t>(s.Shots - s.ShotsOnTarget);
    b[32] = static_cast<uint8_t>(s.UnusedShotCounterA);
    b[33] = static_cast<uint8_t>(s.UnusedShotCounterB);
    b[34] = static_cast<uint8_t>(s.Goals);
    b[35] = static_cast<uint8_t>(s.SecondGoals);
    b[36] = static_cast<uint8_t>(s.OwnGoals);
    b[37] = Saturated(Scaled(s.PassesCompleted));
    // The passes that failed, taken from the scaled total, so byte 37 must be written first. With
    // 20 completed of 25 the bytes are 76 and 95 - 76 = 19.
    b[38] = Saturated(Scaled(s.PassesMade) - b[37]);
    const uint16_t runs[6] = {s.Interceptions, s.ProgressiveRuns, s.TacklesAvoided,
                              s.CrossesTried,  s.UsefulCrosses,   s.CrossesBlind};
    for (size_t k = 0; k < 6; ++k) b[39 + k] = static_cast<uint8_t>(runs[k]);
    b[45] = Saturated(Scaled(s.TackleAttempts));
    b[46] = Saturated(Scaled(s.Tackles));
    const uint16_t rest[17] = {
        s.FoulsA,         s.FoulsB,        s.FoulsC,      s.FoulsD,  s.Handballs,
        s.Catches,        s.Parries,       s.Tips,        s.Fumbles, s.UnusedKeeperCounter,
        s.PenaltiesSaved, s.GoalsConceded, s.CrossesHeld, s.Punches, s.Clearances,
        s.CrossesFumbled, s.Mistakes};
    for (size_t k = 0; k < 17; ++k) b[47 + k] = static_cast<uint8_t>(rest[k]);
    Put16(b + 64, s.InjuryTime);
    Put16(b + 66, s.UnusedInjuryCounter);
    // Clock steps become whole minutes, rounded down: step 15000 is minute 45.
    b[68] = static_cast<uint8_t>(s.FirstStep / kStepsPerMinute);
    b[69] = static_cast<uint8_t>(s.LastStep / kStepsPerMinute);
    PutBits(b + kStatsPlayedInGoal, 1, s.PlayedInGoal);
    PutBits(b + kStatsPlayedOutfield, 1, f.PlayedOutfield);
    // Bits 6-7 hold the card: one caution gives 0x40, any sending-off 0xC0. Unlike
    // ResultDiscipline, this does not tell the two kinds of sending-off apart.
    const uint32_t card = f.SentOff != 0 ? 3u : static_cast<uint32_t>(f.Cautions & 3);
    PutBits(b + kStatsFlags, 0xC0, card << 6);
    // Bits 8-9 say injured when non-zero; an injury type's own low bits can be 0.
    PutBits(b + kStatsFlags + 1, 0x03, ResultInjury(figure) > 0 ? 1u : 0u);
}

// Adds weighted counters to a base of 45 and then squeezes the top of the range. One goal from one
// shot on target, with all else zero, gives 45 + 2 + 8 = 55, or 60 with the bonus. Level scores
// give neither side a bonus.
int16_t Football_GetMatchRating(int16_t bonusFlag, int16_t figure) {
    int bonus[2] = {0, 0};
    if (bonusFlag != 0) {
        if (MatchState.Goals[0] > MatchState.Goals[1]) bonus[0] = kLeadBonus;
        if (MatchState.Goals[0] < MatchState.Goals[1]) bonus[1] = kLeadBonus;
    }
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    // These exits come before the sum, because the base alone would give a player who took no part
    // a rating of 45.
    if (f.Played == 0) return 0;
    if (f.Played < 0) return -1;
    const MatchPlayerStats& s = f.Stats;
    const int sum = kRatingBase + 2 * s.Assists + s.KeyPasses + s.KeyCrosses + s.KeyTackles +
                    s.KeyInterceptions + 3 * s.KeyRuns + 5 * s.KeyClearances + 2 * s.ShotsOnTarget -
                    (s.Shots - s.ShotsOnTarget) - 2 * s.UnusedShotCounterA - 3 * s.UnusedShotCounterB +
                    8 * s.Goals + 3 * s.SecondGoals - 4 * s.OwnGoals + s.PassesCompleted -
                    2 * (s.PassesMade - s.PassesCompleted) + s.Interceptions + 2 * s.TacklesAvoided +
                    3 * s.UsefulCrosses - 2 * s.CrossesBlind + 2 * s.Tackles - 2 * (s.FoulsA + s.FoulsB) -
                    4 * (s.FoulsC + s.FoulsD) - s.Handballs + 8 * s.Catches + 5 * (s.Parries + s.Tips) -
                    3 * s.Fumbles + 10 * s.PenaltiesSaved + 3 * s.CrossesHeld + s.Punches + s.Clearances -
                    3 * (s.CrossesFumbled + s.Mistakes) - s.BadTouches - s.Dribbles +
                    bonus[SideOf(figure) & 1];
    const auto rating = static_cast<int16_t>(sum); // the sum is kept in 16 bits
    if (rating < 10) return 10;
    // The highest limit is tested first. Sums of 98 .. 100 become 97, 101 .. 120 become 98 and
    // larger ones 99.
    if (rating > 120) return 99;
    if (rating > 100) return 98;
    if (rating > 97) return 97;
    return rating;
}

// PlayedOutfield and PlayedInGoal are separate marks, so a player can have both.
int16_t FigurePlayedOutfield(int16_t side, int16_t slot) {
    return static_cast<int16_t>(Figure(side, slot).PlayedOutfield);
}

int16_t FigurePlayedInGoal(int16_t side, int16_t slot) {
    return static_cast<int16_t>(Figure(side, slot).Stats.PlayedInGoal);
}
