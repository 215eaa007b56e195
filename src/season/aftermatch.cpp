#include "season/aftermatch.h"

#include "database/club.h"
#include "database/dataerror.h"
#include "database/handover.h"
#include "database/seasonentry.h"
#include "database/smalltables.h"
#include "season/fixtures.h"
#include "season/matchsides.h"

namespace {

constexpr int kReportedSlots = 16;

} // namespace

void UpdatePlayersAfterMatch(int16_t club, int16_t side, int16_t code, int16_t fixture) {
    if (code == kCompFriendly || code == kCompSpecial) return;
    FixtureRecord* record = GetFixtureRecord(fixture);
    if (record == nullptr) DataError("Invalid fixture slot no. %d", fixture);
    TBX_ClearFixturePlayerReports(record, side);
    const uint8_t* result = GetMatchResultSide(side);
    ClubRecord* clubRecord = GetClubRecord(club);
    if (clubRecord == nullptr) return;
    for (int16_t slot = 0; slot < kReportedSlots; ++slot) {
        const int16_t player = MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)];
        if (player >= 0) TBX_SetFixturePlayerReport(record, side, player, slot, result);
    }
    TBX_AddMatchGoals(clubRecord, result, side, GetMatchResult());
    TBX_AddMatchBookings(clubRecord, result);
    TBX_AddMatchMiscStats(clubRecord, result, side);
}
