// The screens' reads and writes of the stored records: a player's and a club's fields, a fixture's,
// the small records', a player's career and the ability a player would have. Each forwards to the
// record's accessor, whose checks hold (a bad index ends the run with the field's message).
#pragma once

#include <cstdint>

#include "database/career.h"

// Player fields.
int32_t TBX_GetPlayerApps(int16_t player);
int32_t TBX_GetPlayerBRClause(int16_t player);
int32_t TBX_GetPlayerCaps(int16_t player);
int32_t TBX_GetPlayerCaretaker(int16_t player);
int32_t TBX_GetPlayerCareerApps(int16_t player);
int32_t TBX_GetPlayerCareerGoals(int16_t player);
int32_t TBX_GetPlayerClub(int16_t player);
int32_t TBX_GetPlayerContract(int16_t player);
int32_t TBX_GetPlayerExperience(int16_t player);
int32_t TBX_GetPlayerGoals(int16_t player);
int32_t TBX_GetPlayerInFlag(int16_t player);
int32_t TBX_GetPlayerIntDuty(int16_t player);
int32_t TBX_GetPlayerIntGoals(int16_t player);
int32_t TBX_GetPlayerLoanClub(int16_t player);
int32_t TBX_GetPlayerLoanList(int16_t player);
int32_t TBX_GetPlayerNationality(int16_t player);
int32_t TBX_GetPlayerOnLoan(int16_t player);
int32_t TBX_GetPlayerPerf(int16_t player);
int32_t TBX_GetPlayerPositionOrManager(int16_t player);
int32_t TBX_GetPlayerReputation(int16_t player);
int32_t TBX_GetPlayerRRClause(int16_t player);
int32_t TBX_GetPlayerSaleStatus(int16_t player);
int32_t TBX_GetPlayerShirt(int16_t player);
int32_t TBX_GetPlayerTarrowby(int16_t player);
int32_t TBX_GetPlayerTraining(int16_t player);
int32_t TBX_GetPlayerTxList(int16_t player);
int32_t TBX_GetPlayerTxReq(int16_t player);
int32_t TBX_GetPlayerFileId(int16_t player);
int32_t TBX_IsPlayerUnderSusp(int16_t player);

void TBX_SetPlayerClub(int16_t player, int32_t club);
void TBX_SetPlayerLoanList(int16_t player, int32_t value);
void TBX_SetPlayerMorale(int16_t player, int32_t value);
void TBX_SetPlayerSaleStatus(int16_t player, int32_t value);
void TBX_SetPlayerShirt(int16_t player, int32_t value);
void TBX_SetPlayerTarrowby(int16_t player, int32_t value);
void TBX_SetPlayerTxList(int16_t player, int32_t value);
void TBX_SetPlayerWage(int16_t player, int32_t value); // the field, in units of 25

// The eleven staff posts: level and months of contract.
#define TB_QUERY_STAFF_POST(Role)                                                                            \
    int32_t TBX_GetClub##Role(int16_t club);                                                                 \
    int32_t TBX_GetClub##Role##Contract(int16_t club);                                                       \
    void TBX_SetClub##Role(int16_t club, int32_t value);                                                     \
    void TBX_SetClub##Role##Contract(int16_t club, int32_t value);
TB_QUERY_STAFF_POST(Coach)
TB_QUERY_STAFF_POST(CoachGK)
TB_QUERY_STAFF_POST(CoachDF)
TB_QUERY_STAFF_POST(CoachMD)
TB_QUERY_STAFF_POST(CoachFW)
TB_QUERY_STAFF_POST(CoachYouth)
TB_QUERY_STAFF_POST(Psycho)
TB_QUERY_STAFF_POST(Physio)
TB_QUERY_STAFF_POST(Dietition)
TB_QUERY_STAFF_POST(YDO)
TB_QUERY_STAFF_POST(Faith)
#undef TB_QUERY_STAFF_POST

// The human manager's contract clauses.
int32_t TBX_GetClubTarrowbyClause(int16_t club);
int32_t TBX_GetClubStadiumClause(int16_t club);
int32_t TBX_GetClubHiringClause(int16_t club);
int32_t TBX_GetClubFinancialClause(int16_t club);
int32_t TBX_GetClubTrainingClause(int16_t club);
int32_t TBX_GetClubContractClause(int16_t club);
void TBX_SetClubTarrowbyClause(int16_t club, int32_t value);
void TBX_SetClubStadiumClause(int16_t club, int32_t value);
void TBX_SetClubHiringClause(int16_t club, int32_t value);
void TBX_SetClubFinancialClause(int16_t club, int32_t value);
void TBX_SetClubTrainingClause(int16_t club, int32_t value);
void TBX_SetClubContractClause(int16_t club, int32_t value);

int32_t TBX_GetClubControl(int16_t club);
void TBX_SetClubControl(int16_t club, int32_t manager);
int32_t TBX_GetClubRep(int16_t club);
int32_t TBX_GetClubBalance(int16_t club);
int32_t TBX_GetClubBalanceCarriedForward(int16_t club);
int32_t TBX_GetClubAvgAtt(int16_t club);
int32_t TBX_GetClubNation(int16_t club);
int32_t TBX_GetClubSetPieces1(int16_t club);
int32_t TBX_GetClubSetPieces2(int16_t club);
int32_t TBX_GetClubSetPieces3(int16_t club);
int32_t TBX_GetClubTeamwork(int16_t club);

// The players the club wants, by position group, and its offers in hundreds.
int32_t TBX_GetClubBidG(int16_t club);
int32_t TBX_GetClubBidD(int16_t club);
int32_t TBX_GetClubBidM(int16_t club);
int32_t TBX_GetClubBidF(int16_t club);
int32_t TBX_GetClubBidPriceG(int16_t club);
int32_t TBX_GetClubBidPriceD(int16_t club);
int32_t TBX_GetClubBidPriceM(int16_t club);
int32_t TBX_GetClubBidPriceF(int16_t club);
void TBX_SetClubBidG(int16_t club, int32_t player, int32_t price);
void TBX_SetClubBidD(int16_t club, int32_t player, int32_t price);
void TBX_SetClubBidM(int16_t club, int32_t player, int32_t price);
void TBX_SetClubBidF(int16_t club, int32_t player, int32_t price);

// Fixture fields of entry 0 .. 3399.
int32_t TBX_GetFixtureDayNo(int16_t fixture);
int32_t TBX_GetFixtureComp(int16_t fixture);
int32_t TBX_GetFixtureHome(int16_t fixture);
int32_t TBX_GetFixtureAway(int16_t fixture);
int32_t TBX_GetFixtureHomeGoals(int16_t fixture);
int32_t TBX_GetFixtureAwayGoals(int16_t fixture);
int32_t TBX_GetFixtureNeutral(int16_t fixture);

// A payment to the club (from it when negative), through the pool for anybody but a league club.
void TBX_ChangeClubBalance(int16_t club, int32_t amount);
int32_t TBX_GetPatientInjuryType(int16_t slot);
int32_t TBX_GetPatientInjuryTime(int16_t slot);
int32_t TBX_GetBidInfoPlayer(int16_t slot);

// The player's seasons, at most 100 into the buffer; their number.
int32_t TBX_GetPlayerCareerHistory(int16_t player, CareerHistoryEntry* buffer);
// Ability k as it would be with the appearances and training value given.
int16_t TBX_GetPlayerAbilityStat2(int16_t player, int16_t k, int16_t apps, int16_t training);
