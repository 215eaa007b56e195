// The club history and records screens: a club's ten history rows (0 the last finished season), its
// records, the league's record transfer and the transfer log. A history row outside 0 .. 9, a scorer
// row outside 0 .. 4 or a club without a ClubRecord gives -1; an address, null.
#pragma once

#include <cstdint>

#include "database/club.h"
#include "season/transferlog.h"

int16_t TBX_GetClubHistoryPlace(int16_t entry, int16_t club);
int32_t TBX_GetClubHistoryAvgAtt(int16_t entry, int16_t club);
int16_t TBX_GetClubHistoryScorer(int16_t club, int16_t entry, int16_t row);
int16_t TBX_GetClubHistoryScorerGoals(int16_t club, int16_t entry, int16_t row);
// The largest record fee paid by a league club, in hundreds (the first club in record order among
// equals): the player's surname id and the text numbers of the buying and selling clubs' team names. No
// fee paid: -1 in the three and the most negative result.
int32_t TBX_GetLeagueRecordTransfer(int16_t* person, int16_t* buyer, int16_t* seller);
// The club's ClubRecord; null for a club with only a small record, or none.
ClubRecord* TBX_GetClubRecordAt(int16_t club);
// Record 0 .. 9999 of the transfer log.
TransferLogRecord* TBX_GetTransferLogEntry(int16_t index);

// The club's records.
int32_t TBX_GetClubRecordGoals(int16_t club);
int32_t TBX_GetClubRecordWinGoalsFor(int16_t club);
int32_t TBX_GetClubRecordWinGoalsAgainst(int16_t club);
int32_t TBX_GetClubRecordDefeatGoalsFor(int16_t club);
int32_t TBX_GetClubRecordDefeatGoalsAgainst(int16_t club);
int32_t TBX_GetClubRecordCrowd(int16_t club);
int32_t TBX_GetClubRecordBuy(int16_t club);
