/*
 * Generates the screens' record functions as plain forwarders, so no index or value is checked or
 * changed here. Two macros build a reader or a writer from a record and a field name; the staff
 * and bid-slot macros cover groups that repeat. The few functions whose name or parameters do not
 * fit the pattern are written out. No state is kept here.
 */
#include "query/records.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/player.h"
#include "database/smalltables.h"

// TB_QUERY_GET(Player, Apps) becomes TBX_GetPlayerApps(index), which returns GetPlayerApps(index).
// The names are pasted as they stand, so a field without such an accessor does not compile.
#define TB_QUERY_GET(Record, Name)                                                                           \
    int32_t TBX_Get##Record##Name(int16_t index) {                                                           \
        return Get##Record##Name(index);                                                                     \
    }
// The value goes on as 32 bits whatever the field's width; fitting it into the record is left to
// the accessor.
#define TB_QUERY_SET(Record, Name)                                                                           \
    void TBX_Set##Record##Name(int16_t index, int32_t value) {                                               \
        Set##Record##Name(index, value);                                                                     \
    }

// A new field needs its line here and its declaration in the header as well: without the
// declaration this still compiles, but the screens cannot see the function.
TB_QUERY_GET(Player, Apps)
TB_QUERY_GET(Player, BRClause)
TB_QUERY_GET(Player, Caps)
TB_QUERY_GET(Player, Caretaker)
TB_QUERY_GET(Player, CareerApps)
TB_QUERY_GET(Player, CareerGoals)
TB_QUERY_GET(Player, Club)
TB_QUERY_GET(Player, Contract)
TB_QUERY_GET(Player, Experience)
TB_QUERY_GET(Player, Goals)
TB_QUERY_GET(Player, InFlag)
TB_QUERY_GET(Player, IntDuty)
TB_QUERY_GET(Player, IntGoals)
TB_QUERY_GET(Player, LoanClub)
TB_QUERY_GET(Player, LoanList)
TB_QUERY_GET(Player, Nationality)
TB_QUERY_GET(Player, OnLoan)
TB_QUERY_GET(Player, Perf)
TB_QUERY_GET(Player, PositionOrManager)
TB_QUERY_GET(Player, Reputation)
TB_QUERY_GET(Player, RRClause)
TB_QUERY_GET(Player, SaleStatus)
TB_QUERY_GET(Player, Shirt)
TB_QUERY_GET(Player, Tarrowby)
TB_QUERY_GET(Player, Training)
TB_QUERY_GET(Player, TxList)
TB_QUERY_GET(Player, TxReq)
TB_QUERY_GET(Player, FileId)

int32_t TBX_IsPlayerUnderSusp(int16_t player) {
    // Written out because the accessor's name has no Get for the macro to build on.
    return IsPlayerUnderSusp(player);
}

// Fewer player fields can be written than read, and Morale and Wage have a writer but no reader
// here. The staff macro further down reuses both macros: Coach gives a reader and a writer for
// Coach and for CoachContract, so four functions a post and 44 for the eleven posts.
TB_QUERY_SET(Player, Club)
TB_QUERY_SET(Player, LoanList)
TB_QUERY_SET(Player, Morale)
TB_QUERY_SET(Player, SaleStatus)
TB_QUERY_SET(Player, Shirt)
TB_QUERY_SET(Player, Tarrowby)
TB_QUERY_SET(Player, TxList)
TB_QUERY_SET(Player, Wage)

#define TB_QUERY_STAFF_POST(Role)                                                                            \
    TB_QUERY_GET(Club, Role)                                                                                 \
    TB_QUERY_GET(Club, Role##Contract)                                                                       \
    TB_QUERY_SET(Club, Role)                                                                                 \
    TB_QUERY_SET(Club, Role##Contract)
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

TB_QUERY_GET(Club, TarrowbyClause)
TB_QUERY_GET(Club, StadiumClause)
TB_QUERY_GET(Club, HiringClause)
TB_QUERY_GET(Club, FinancialClause)
TB_QUERY_GET(Club, TrainingClause)
TB_QUERY_GET(Club, ContractClause)
TB_QUERY_SET(Club, TarrowbyClause)
TB_QUERY_SET(Club, StadiumClause)
TB_QUERY_SET(Club, HiringClause)
TB_QUERY_SET(Club, FinancialClause)
TB_QUERY_SET(Club, TrainingClause)
TB_QUERY_SET(Club, ContractClause)

TB_QUERY_GET(Club, Control)
TB_QUERY_SET(Club, Control)
TB_QUERY_GET(Club, Rep)
TB_QUERY_GET(Club, Balance)
TB_QUERY_GET(Club, BalanceCarriedForward)
TB_QUERY_GET(Club, AvgAtt)
TB_QUERY_GET(Club, Nation)
TB_QUERY_GET(Club, SetPieces1)
TB_QUERY_GET(Club, SetPieces2)
TB_QUERY_GET(Club, SetPieces3)
TB_QUERY_GET(Club, Teamwork)

TB_QUERY_GET(Club, BidG)
TB_QUERY_GET(Club, BidD)
TB_QUERY_GET(Club, BidM)
TB_QUERY_GET(Club, BidF)
TB_QUERY_GET(Club, BidPriceG)
TB_QUERY_GET(Club, BidPriceD)
TB_QUERY_GET(Club, BidPriceM)
TB_QUERY_GET(Club, BidPriceF)

#define TB_QUERY_BID_SLOT(Group)                                                                             \
    void TBX_SetClubBid##Group(int16_t club, int32_t player, int32_t price) {                                \
        SetClubBid##Group(club, player, price);                                                              \
    }
TB_QUERY_BID_SLOT(G)
TB_QUERY_BID_SLOT(D)
TB_QUERY_BID_SLOT(M)
TB_QUERY_BID_SLOT(F)
#undef TB_QUERY_BID_SLOT

TB_QUERY_GET(Fixture, DayNo)
TB_QUERY_GET(Fixture, Comp)
TB_QUERY_GET(Fixture, Home)
TB_QUERY_GET(Fixture, Away)
TB_QUERY_GET(Fixture, HomeGoals)
TB_QUERY_GET(Fixture, AwayGoals)
TB_QUERY_GET(Fixture, Neutral)

TB_QUERY_GET(Patient, InjuryType)
TB_QUERY_GET(Patient, InjuryTime)
TB_QUERY_GET(BidInfo, Player)

#undef TB_QUERY_GET
#undef TB_QUERY_SET

void TBX_ChangeClubBalance(int16_t club, int32_t amount) {
    // An amount to move, not a new balance, so a second call pays again.
    ChangeClubBalance(club, amount);
}

int32_t TBX_GetPlayerCareerHistory(int16_t player, CareerHistoryEntry* buffer) {
    // The caller owns the buffer, and its size is not passed on, so it must have room for the full
    // 100 entries.
    return CollectPlayerCareerHistory(player, buffer);
}

int16_t TBX_GetPlayerAbilityStat2(int16_t player, int16_t k, int16_t apps, int16_t training) {
    return GetPlayerAbilityStat2(player, k, apps, training);
}
