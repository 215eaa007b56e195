#include "mq/sim/matchresult.h"

#include <algorithm>
#include <cstdio>

#include "database/bitfield.h"
#include "database/handover.h"
#include "menus/livematch.h"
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

int PossessionPercent(int side) {
    const uint64_t own = MatchState.PossessionTicks[static_cast<size_t>(side)];
    const uint64_t other = MatchState.PossessionTicks[static_cast<size_t>(1 - side)];
    if (own + other == 0) return 50;
    return static_cast<int>((own * 1000 / (own + other) + 5) / 10);
}

void WriteGoalList(uint8_t* out, int side) {
    const MatchStateRecord& m = MatchState;
    const int count = m.GoalEventCount[static_cast<size_t>(side)];
    for (int g = 0; g < count; ++g) {
        const MatchGoalEvent& goal = m.GoalEvents[static_cast<size_t>(side)][static_cast<size_t>(g)];
        uint8_t* event = out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
        Put16(event + kGoalEventScorer, Fig(goal.figure).PlayerId);
        event[kGoalEventMinute] = goal.minute;
        const int flag = goal.type == kGoalFreeKick || goal.type == kGoalLongShot ? 1 : 0;
        event[kGoalEventKind] = static_cast<uint8_t>((goal.type & 0x1F) | (flag << 5) | ((side & 1) << 7));
        event[kGoalEventCode] = static_cast<uint8_t>(m.CompetitionCode);
    }
    if (count < kMatchResultGoalEvents)
        Put16(out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(count) + kGoalEventScorer,
              0xFFFF);
}

// The players booked once and not sent off, in squad order, then the sendings-off as they came.
void WriteBookingList(uint8_t* out, int side) {
    int written = 0;
    const auto add = [&](uint8_t minute, uint8_t kind) {
        if (written >= kMatchResultBookings) return;
        uint8_t* entry = out + kMatchResultBookingList + 2 * static_cast<size_t>(written++);
        entry[0] = minute;
        entry[1] = kind;
    };
    for (int index = 0; index < kSquadFigures; ++index) {
        const int figure = FigureOf(side, index);
        const uint8_t minute = MatchState.CautionMinute[static_cast<size_t>(figure)];
        if (minute != kNoMinute && Fig(figure).SentOff == 0) add(minute, kCaution);
    }
    const int count = MatchState.DismissalCount[static_cast<size_t>(side)];
    for (int k = 0; k < count; ++k)
        add(MatchState.Dismissals[static_cast<size_t>(side)][static_cast<size_t>(k)].minute, kSendingOff);
}

void WriteCounters(uint8_t* out, int side) {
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

void RecordMatchGoal(int16_t scorer, uint8_t type) {
    if (type < kGoalVolley || type > kGoalLongShot) {
        char message[48];
        std::snprintf(message, sizeof message, "goal type %d", type);
        ABORT(kModule, message);
    }
    MatchStateRecord& m = MatchState;
    if (m.Period >= kShootOutPeriod) return;
    const int side = type == kGoalOwnGoal ? 1 - SideOf(scorer) : SideOf(scorer);
    int16_t& count = m.GoalEventCount[static_cast<size_t>(side)];
    if (count >= kMatchGoalEvents) return;
    m.GoalEvents[static_cast<size_t>(side)][static_cast<size_t>(count++)] = {scorer, MatchClockMinute(),
                                                                             type};
}

void RecordMatchBooking(int16_t figure, uint8_t kind) {
    MatchStateRecord& m = MatchState;
    const auto side = static_cast<size_t>(SideOf(figure));
    if (kind == kCaution) {
        uint8_t& minute = m.CautionMinute[static_cast<size_t>(figure)];
        if (minute == kNoMinute) minute = MatchClockMinute();
        ++m.Bookings[side];
    } else if (kind == kSendingOff) {
        int16_t& count = m.DismissalCount[side];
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

int16_t ResultDiscipline(int16_t figure) {
    const MatchPlayerRecord& f = Fig(figure);
    if (f.SentOff != 0) return f.Cautions >= 2 ? 2 : 3;
    return f.Cautions > 0 ? 1 : 0;
}

int16_t ResultTiredness(int16_t figure) {
    return static_cast<int16_t>(std::clamp<int>(Fig(figure).Fatigue, 0, kTirednessCap) / 3);
}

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
            const int16_t rating = Football_GetMatchRating(static_cast<int16_t>(m.MatchOver), figure);
            Put16(r + kPlayerResultRating, rating < 0 ? 0 : rating);
            Put16(r + kPlayerResultGoals, Fig(figure).Stats.Goals);
            Put16(r + kPlayerResultCards, ResultDiscipline(figure));
            Put16(r + kPlayerResultFatigue, ResultTiredness(figure));
            Put16(r + kPlayerResultInjury, ResultInjury(figure));
            Football_FillPlayerMatchStats(r + kPlayerResultStats, static_cast<int16_t>(side),
                                          static_cast<int16_t>(index));
        }
        WriteGoalList(out, side);
        WriteBookingList(out, side);
        WriteCounters(out, side);
    }
}
