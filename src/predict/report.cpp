/*
 * Copies the finished match from the simulator's side and player records into the fixed-layout
 * MatchResult block of each side. WriteMatchReport takes the sides in turn: totals and player
 * records go in for both, the goal list, card list and counters only where the side's club has a
 * record. The writers change nothing in the simulator, so they report whatever its totals hold
 * when called. A side's block can draw on the other side too, for the scorer of an own goal and
 * for the opponent's counters.
 */
#include "predict/report.h"

#include <algorithm>
#include <array>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/handover.h"
#include "predict/matchops.h"
#include "predict/predict.h"

namespace {

// Indexed by goal kind, so the order of the entries matters: kind 0 gives type 2, kind 11 (an own
// goal) gives type 7.
constexpr std::array<uint8_t, 12> kGoalType = {2, 3, 8, 5, 3, 2, 3, 3, 6, 4, 4, 7};
constexpr int kOwnGoalKind = 11;

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

// Bit 0 of the byte from the value; the byte's other bits stay.
void PutBit0(uint8_t* at, int value) {
    *at = static_cast<uint8_t>((*at & ~1u) | (static_cast<uint32_t>(value) & 1u));
}

// Fills one player's record: a short summary first, then the fuller statistics block at
// kPlayerResultStats inside it. Some values go into both, not always in the same form.
void WritePlayerResult(uint8_t* r, const PredictPlayer& p) {
    Put16(r + kPlayerResultRating, p.Get(PP::MatchRating));
    Put16(r + kPlayerResultGoals, p.Get(PP::Goals));
    Put16(r + kPlayerResultCards, p.Get(PP::CardState));
    // The summary holds a third of the tiredness, rounded towards zero, while the statistics below
    // keep the full figure: 100 is stored as 33 here and as 100 there.
    Put16(r + kPlayerResultFatigue, p.Get(PP::Tiredness) / 3);
    // The low byte is read as signed, so 255 becomes -1 here; the statistics block keeps the plain
    // byte.
    Put16(r + kPlayerResultInjury, static_cast<int8_t>(p.Get(PP::InjuryType)));
    uint8_t* stats = r + kPlayerResultStats;
    Put16(stats + kStatsPlayerId, p.Get(PP::PlayerId));
    Put16(stats + kStatsTiredness, p.Get(PP::Tiredness));
    Put16(stats + kStatsWorkDone, p.Get(PP::WorkDone));
    Put16(stats + kStatsWorkrate, p.Get(PP::Workrate));
    Put16(stats + kStatsInvolvement, p.Get(PP::Involvement));
    Put16(stats + kStatsMatchRating, p.Get(PP::MatchRating));
    Put16(stats + kStatsTouches, p.Get(PP::Touches));
    // The counters are copied as raw bytes, with the same offsets used in the player's own block
    // and in the statistics, so the two layouts must stay in step.
    const uint8_t* block = p.Data.data() + kPlayerStatsBlock;
    std::copy_n(block + kStatsKeyCounters, kKeyCounterCount, stats + kStatsKeyCounters);
    Put16(stats + kStatsKeptPossession, p.Get(PP::KeptPossession));
    std::copy_n(block + kStatsByteCounters, kByteCounterCount, stats + kStatsByteCounters);
    Put16(stats + kStatsKnocks, p.Get(PP::Knocks));
    Put16(stats + kStatsInjuryPoints, p.Get(PP::InjuryPoints));
    stats[kStatsTimeOn] = static_cast<uint8_t>(p.Get(PP::TimeOn));
    stats[kStatsTimeOff] = static_cast<uint8_t>(p.Get(PP::TimeOff));
    stats[kStatsCardMinute] = static_cast<uint8_t>(p.Get(PP::CardMinute));
    stats[kStatsStatus] = static_cast<uint8_t>(p.Get(PP::Status));
    stats[kStatsInjuryType] = static_cast<uint8_t>(p.Get(PP::InjuryType));
    PutBit0(stats + kStatsPlayedInGoal, p.Get(PP::PlayedInGoal));
    PutBit0(stats + kStatsPlayedOutfield, p.Get(PP::PlayedOutfield));
    // Only the low ten bits are replaced and the upper six keep what the record held: 0x8401
    // stored with flags of 3 becomes 0x8403.
    constexpr uint32_t kFlagBits = 0x3FF; // shoot-out state and order, card and injury state
    const uint32_t flags = LoadU16(stats + kStatsFlags);
    StoreU16(stats + kStatsFlags,
             (flags & ~kFlagBits) | (static_cast<uint32_t>(p.Get(PP::PlayerFlags)) & kFlagBits));
}

// The goals in order; with a full list of 20 the card list follows at once and no end marker fits.
void WriteGoalList(uint8_t* out, int side) {
    PredictSide& s = SimSide(side);
    int written = 0;
    // Stops at the first entry marked 0xFF, or when either the simulator's list or the report's
    // runs out.
    for (int g = 0; g < kGoalListEntries && written < kMatchResultGoalEvents; ++g) {
        const uint8_t* goal = s.GoalEntry(g);
        if (goal[0] == 0xFF) break;
        const int kind = goal[2];
        // An own goal stands in the list of the side credited with it, but its slot number belongs
        // to the other side, so the scorer's id must be looked up there.
        const int of = kind == kOwnGoalKind ? 1 - side : side;
        uint8_t* event = out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(written++);
        Put16(event + kGoalEventScorer, SimPlayer(of, goal[0]).Get(PP::PlayerId));
        event[kGoalEventMinute] = goal[1];
        // Type in bits 0 to 4, flag in bits 5 and 6, side in bit 7. A goal of kind 2 by side 1 has
        // type 8 and flag 1, giving 8 + 32 + 128 = 168.
        event[kGoalEventKind] = static_cast<uint8_t>((GoalTypeOfKind(kind) & 0x1F) |
                                                     ((GoalFlagOfKind(kind) & 3) << 5) | ((side & 1) << 7));
        event[kGoalEventCode] = MatchCompetitionCode;
    }
    if (written < kMatchResultGoalEvents)
        Put16(out + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(written) + kGoalEventScorer,
              0xFFFF);
}

// The bookings of players booked once, then every sending-off as it came (a second booking's among
// them, as the 3D match lists it), as far as the list has room. The side's Dismissals counts only the
// men sent off directly by now, so it cannot say how many the list of sendings-off holds.
void WriteCardList(uint8_t* out, int side) {
    PredictSide& s = SimSide(side);
    int written = 0;
    const auto add = [&](uint8_t minute, uint8_t kind) {
        // Further cards are dropped once the list is full, so neither loop below needs a check of
        // its own.
        if (written >= kMatchResultBookings) return;
        uint8_t* entry = out + kMatchResultBookingList + 2 * static_cast<size_t>(written++);
        entry[0] = minute;
        entry[1] = kind;
    };
    // Bookings go in by slot and not by minute, and ahead of the sendings-off, so a reader cannot
    // take the list as being in time order.
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        const PredictPlayer& p = SimPlayer(side, slot);
        if (IsFilledSlot(side, slot) && p.Get(PP::CardState) == 1)
            add(static_cast<uint8_t>(p.Get(PP::CardMinute)), 1);
    }
    for (int k = 0; k < kDismissalEntries; ++k) {
        const uint8_t* entry = s.DismissalEntry(k);
        if (entry[0] == 0xFF) break;
        add(entry[1], 3);
    }
}

// Writes two groups of five 16-bit counters, ten bytes each: the side's own first, then its
// opponent's.
void WriteCounters(uint8_t* out, int side) {
    for (int k = 0; k < 2; ++k) {
        const PredictSide& s = SimSide(k == 0 ? side : 1 - side);
        uint8_t* at = out + kMatchResultCounters + 10 * static_cast<size_t>(k);
        Put16(at, s.Get(PS::Corners));
        Put16(at + 2, s.Get(PS::ShotsOnTarget));
        // Shots off target are what is left of all shots: 12 shots with 5 on target give 7.
        Put16(at + 4, s.Get(PS::Shots) - s.Get(PS::ShotsOnTarget));
        Put16(at + 6, s.Get(PS::Bookings));
        Put16(at + 8, s.Get(PS::Dismissals));
    }
}

} // namespace

// A kind outside the table gives 0 instead of reading past its end.
int GoalTypeOfKind(int kind) {
    return kind >= 0 && kind < static_cast<int>(kGoalType.size()) ? kGoalType[static_cast<size_t>(kind)] : 0;
}

int GoalFlagOfKind(int kind) {
    return kind == 2 || kind == 8 ? 1 : 0;
}

void WriteMatchReport(int bestSide, int bestSlot) {
    for (int side = 0; side < 2; ++side) {
        uint8_t* out = GetMatchResultSide(side);
        const PredictSide& s = SimSide(side);
        Put16(out + kMatchResultGoals, s.Get(PS::Goals));
        Put16(out + kMatchResultShootOutGoals, s.Get(PS::ShootOutGoals));
        Put16(out + kMatchResultShotsOnTarget, s.Get(PS::ShotsOnTarget));
        Put16(out + kMatchResultShotsOffTarget, s.Get(PS::Shots) - s.Get(PS::ShotsOnTarget));
        Put16(out + kMatchResultCorners, s.Get(PS::Corners));
        Put16(out + kMatchResultFreeKicks, s.Get(PS::FreeKicks));
        Put16(out + kMatchResultFouls, s.Get(PS::Fouls));
        Put16(out + kMatchResultPossession, PossessionPercentOf(side));
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            WritePlayerResult(out + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot),
                              SimPlayer(side, slot));
        // Only the block of the chosen man's side gets his id; the other gets 0xFFFF, and so do
        // both when bestSide is -1.
        Put16(out + kMatchResultPlayerOfMatch,
              side == bestSide && bestSlot >= 0 ? SimPlayer(side, bestSlot).Get(PP::PlayerId) : 0xFFFF);
        // Must stay after the totals and player records, which are written for every side; the
        // skipped lists and counters keep the bytes they had.
        if (GetClubRecord(static_cast<int16_t>(s.Get(PS::Club))) == nullptr) continue;
        WriteGoalList(out, side);
        WriteCardList(out, side);
        WriteCounters(out, side);
    }
}
