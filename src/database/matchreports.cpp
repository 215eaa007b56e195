/*
 * Writes what one side did in a played match, read from the raw bytes of the match result, into
 * the season's records. Player reports go to fixed slots of the fixture, each a player number and
 * a word of packed bits. Goals and bookings are appended at the first free entry of the club's
 * season lists, and what no longer fits is dropped. Match counters are added up in place, so a
 * second call for the same match counts it twice.
 */
#include "database/matchreports.h"

#include <algorithm>

#include "database/bitfield.h"

namespace {

constexpr uint32_t kReportRating = 0x7F;
constexpr int kReportGoalsShift = 7;
constexpr uint32_t kReportGoals = 0x1F << kReportGoalsShift;
constexpr uint32_t kReportBooked = 1u << 12;
constexpr uint32_t kReportSentOff = 1u << 13;
constexpr uint32_t kReportPlayerOfMatch = 1u << 15;
constexpr uint16_t kFreeHalf = 0xFFFF;
constexpr int kGoalHalfSize = 8;
constexpr int kGoalRowSize = 16;

uint8_t* ReportAt(FixtureRecord* fixture, int16_t side, int slot) {
    const int base = side == 0 ? kFixtureHomeReports : kFixtureAwayReports;
    return fixture->data() + base + kFixtureReportSize * slot;
}

int16_t SignedU16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

// A goal event of a result side into a half of the goal list, field by field.
void CopyGoal(uint8_t* half, const uint8_t* event) {
    StoreU16(half, LoadU16(event));
    half[2] = event[2];
    uint8_t packed = half[3];
    packed = static_cast<uint8_t>((packed & ~0x1Fu) | (event[3] & 0x1Fu));
    packed = static_cast<uint8_t>((packed & ~0x60u) | (event[3] & 0x60u));
    packed = static_cast<uint8_t>((packed & ~0x80u) | (event[3] & 0x80u));
    half[3] = packed;
    half[7] = event[7];
}

// Appends the side's goals to the halves at the offset (0 goals for, 8 against) from the first free one.
void AppendGoals(ClubRecord* club, const uint8_t* side, int halfOffset) {
    uint8_t* list = club->data() + kSeasonGoalListOffset;
    // The two halves of a row fill independently, so the first free row for goals scored can
    // differ from that for goals conceded. In a full list first ends at kSeasonGoalRows and
    // nothing is copied.
    int first = 0;
    while (first < kSeasonGoalRows && LoadU16(list + kGoalRowSize * first + halfOffset) != kFreeHalf) ++first;
    const int goals = SignedU16(side + kMatchResultGoals);
    for (int j = 0; j < goals && j < kMatchResultGoalEvents && first + j < kSeasonGoalRows; ++j)
        CopyGoal(list + kGoalRowSize * (first + j) + halfOffset,
                 side + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(j));
}

} // namespace

void TBX_ClearFixturePlayerReports(FixtureRecord* fixture, int16_t side) {
    for (int slot = 0; slot < kFixtureReportsPerSide; ++slot) {
        uint8_t* report = ReportAt(fixture, side, slot);
        StoreU16(report, 0xFFFF);
        StoreU16(report + 2, 0);
    }
}

void TBX_SetFixturePlayerReport(FixtureRecord* fixture, int16_t side, int16_t player, int16_t slot,
                                const uint8_t* sideResult) {
    uint8_t* report = ReportAt(fixture, side, slot);
    const uint8_t* result =
        sideResult + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(slot);
    StoreU16(report, static_cast<uint16_t>(player));
    // The old word is read first because bit 14 lies outside all the masks and is kept. Rating 70
    // with 2 goals and one card packs to 70 + 256 + 4096 = 4422.
    uint32_t word = LoadU16(report + 2);
    word = (word & ~kReportRating) | (LoadU16(result + kPlayerResultRating) & kReportRating);
    word =
        (word & ~kReportGoals) | ((LoadU16(result + kPlayerResultGoals) << kReportGoalsShift) & kReportGoals);
    word &= ~(kReportBooked | kReportSentOff | kReportPlayerOfMatch);
    const int16_t cards = SignedU16(result + kPlayerResultCards);
    // Two cards set both bits, three or more only the sending-off; zero or a negative count leaves
    // both clear.
    if (cards == 1) word |= kReportBooked;
    if (cards == 2) word |= kReportBooked | kReportSentOff;
    if (cards >= 3) word |= kReportSentOff;
    const int16_t best = SignedU16(sideResult + kMatchResultPlayerOfMatch);
    // The test for -1 keeps an empty slot, whose player may be -1 too, from matching.
    if (best != -1 && best == player) word |= kReportPlayerOfMatch;
    StoreU16(report + 2, word);
}

void TBX_AddMatchGoals(ClubRecord* club, const uint8_t* sideResult, int16_t side,
                       const uint8_t* matchResult) {
    AppendGoals(club, sideResult, 0);
    // side ^ 1 turns 0 into 1 and 1 into 0, which gives the opponent's block.
    const uint8_t* other = matchResult + kMatchResultSideSize * static_cast<size_t>(side ^ 1);
    AppendGoals(club, other, kGoalHalfSize);
}

void TBX_AddMatchBookings(ClubRecord* club, const uint8_t* sideResult) {
    uint8_t* list = club->data() + kSeasonBookingListOffset;
    int at = 0;
    while (at < kSeasonBookings && list[2 * at] != 0xFF) ++at;
    for (int k = 0; k < kMatchResultBookings && at < kSeasonBookings; ++k, ++at) {
        const uint8_t* entry = sideResult + kMatchResultBookingList + 2 * static_cast<size_t>(k);
        // Read as signed, so 0 and the bytes from 0x80 up both end the side's list.
        if (static_cast<int8_t>(entry[1]) <= 0) break;
        list[2 * at] = entry[0];
        list[2 * at + 1] = entry[1];
    }
}

void TBX_AddMatchMiscStats(ClubRecord* club, const uint8_t* sideResult, int16_t column) {
    uint8_t* counters = club->data() + kSeasonMatchCountersOffset + 2 * kMatchCounters * column;
    for (int k = 0; k < kMatchCounters; ++k) {
        // The sum is cut to 16 bits: 65535 plus 1 is stored as 0.
        const auto sum =
            static_cast<uint16_t>(LoadU16(counters + 2 * k) +
                                  LoadU16(sideResult + kMatchResultCounters + 2 * static_cast<size_t>(k)));
        StoreU16(counters + 2 * k, sum);
    }
}
