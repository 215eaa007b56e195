/*
 * Reads the club history straight from the bytes of a ClubRecord and looks up club records and
 * transfer log entries for the screens. HistoryRow and ScorerRow turn club, entry and row into an
 * address and do the range checks, so the history getters only have to test for null. The league's
 * record transfer is found by going through the record slots and comparing the fees of the clubs
 * mapped to them.
 */
#include "query/clubhistory.h"

#include <limits>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/teamnumbers.h"

namespace {

constexpr int kScorerRows = 5;
constexpr int kScorerRowSize = 4;
constexpr int16_t kTeamText = 12000;
constexpr int kFreeAgent = 255;

// Entries lie one after another from kClubHistoryOffset, so entry 3 starts three entry sizes
// further on. The result points into the club's record itself and is null when the club has none.
const uint8_t* HistoryRow(int16_t club, int16_t entry) {
    const ClubRecord* record = GetClubRecord(club);
    if (!record || entry < 0 || entry >= kClubHistoryRows) return nullptr;
    return record->data() + kClubHistoryOffset + kClubHistoryEntrySize * entry;
}

const uint8_t* ScorerRow(int16_t club, int16_t entry, int16_t row) {
    const uint8_t* history = HistoryRow(club, entry);
    if (!history || row < 0 || row >= kScorerRows) return nullptr;
    return history + kHistoryScorers + kScorerRowSize * row;
}

// The text of a club's team name; -1 for a number that names no team.
int16_t TeamTextOf(int32_t club) {
    // 252, 254 and 255 are let through beside the ordinary club numbers, because GetClubTeamNumber
    // is asked for these too; any other number stops here.
    if (club < 0 || (club >= kClubNumbers && club != 252 && club != 254 && club != kFreeAgent)) return -1;
    const int16_t team = GetClubTeamNumber(static_cast<int16_t>(club));
    return team < 0 ? int16_t{-1} : static_cast<int16_t>(kTeamText + team);
}

} // namespace

int16_t TBX_GetClubHistoryPlace(int16_t entry, int16_t club) {
    const uint8_t* row = HistoryRow(club, entry);
    // The rank is a single byte, 0 .. 255, so -1 cannot be mistaken for a stored place.
    return row ? int16_t{row[kHistoryRank]} : int16_t{-1};
}

int32_t TBX_GetClubHistoryAvgAtt(int16_t entry, int16_t club) {
    const uint8_t* row = HistoryRow(club, entry);
    return row ? static_cast<int32_t>(LoadU32(row + kHistoryAvgAtt)) : -1;
}

int16_t TBX_GetClubHistoryScorer(int16_t club, int16_t entry, int16_t row) {
    const uint8_t* scorer = ScorerRow(club, entry, row);
    // A scorer row is two 16-bit values, the scorer at byte 0 and his goals at byte 2. A stored
    // 0xFFFF comes out as -1, the same as a row that does not exist.
    return scorer ? static_cast<int16_t>(LoadU16(scorer)) : int16_t{-1};
}

int16_t TBX_GetClubHistoryScorerGoals(int16_t club, int16_t entry, int16_t row) {
    const uint8_t* scorer = ScorerRow(club, entry, row);
    return scorer ? static_cast<int16_t>(LoadU16(scorer + 2)) : int16_t{-1};
}

// All three pointers are written on every path, so none may be null.
int32_t TBX_GetLeagueRecordTransfer(int16_t* person, int16_t* buyer, int16_t* seller) {
    int32_t bestSlot = -1;
    int16_t bestClub = -1;
    ClubRecordBuyEntry best{0, 0, 0};
    // The slots form the outer loop so that ties fall to the lower slot, whatever the club numbers
    // are.
    for (int32_t slot = 0; slot < kClubRecordSlots; ++slot) {
        for (int16_t club = 0; club < kClubNumbers; ++club) {
            if (ClubMap[static_cast<size_t>(club)] != slot) continue;
            const ClubRecordBuyEntry buy = GetClubRecordBuyEntry(club);
            // The first club found is taken even with a fee of 0, after which only a larger fee
            // replaces it: fees of 0, 50 and 50 in slots 0, 1 and 2 leave slot 1 as the best.
            if (bestSlot < 0 || buy.feeHundreds > best.feeHundreds) {
                bestSlot = slot;
                bestClub = club;
                best = buy;
            }
            // A slot is settled by the first club mapped to it, so the search goes on with the
            // next slot.
            break;
        }
    }
    // Covers both cases without a transfer: no club mapped to a slot, where best keeps its zeros,
    // and clubs that all have a fee of 0.
    if (best.feeHundreds == 0) {
        *person = *buyer = *seller = -1;
        return std::numeric_limits<int32_t>::min();
    }
    *person = static_cast<int16_t>(best.surname);
    *buyer = TeamTextOf(bestClub);
    *seller = TeamTextOf(best.seller);
    return best.feeHundreds;
}

// GetClubRecord's pointer is handed on as it is, so the caller has to test it for null as
// HistoryRow does.
ClubRecord* TBX_GetClubRecordAt(int16_t club) {
    return GetClubRecord(club);
}

// The pointer leads into the TransferLog itself and not to a copy, so a write through it changes
// the log.
TransferLogRecord* TBX_GetTransferLogEntry(int16_t index) {
    if (index < 0 || index >= kTransferLogRecords) return nullptr;
    return &TransferLog[static_cast<size_t>(index)];
}

int32_t TBX_GetClubRecordGoals(int16_t club) {
    return GetClubRecordGoals(club);
}

int32_t TBX_GetClubRecordWinGoalsFor(int16_t club) {
    return GetClubRecordWinGoalsFor(club);
}

int32_t TBX_GetClubRecordWinGoalsAgainst(int16_t club) {
    return GetClubRecordWinGoalsAgainst(club);
}

int32_t TBX_GetClubRecordDefeatGoalsFor(int16_t club) {
    return GetClubRecordDefeatGoalsFor(club);
}

int32_t TBX_GetClubRecordDefeatGoalsAgainst(int16_t club) {
    return GetClubRecordDefeatGoalsAgainst(club);
}

int32_t TBX_GetClubRecordCrowd(int16_t club) {
    return GetClubRecordCrowd(club);
}

int32_t TBX_GetClubRecordBuy(int16_t club) {
    return GetClubRecordBuy(club);
}
