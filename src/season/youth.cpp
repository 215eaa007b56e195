/*
 * Makes new players out of existing records. GenerateNewPlayer reuses a retiring player's record
 * and finds it a place, GenerateYouthPlayer turns a free record into a trainee, and YouthIntake
 * decides which clubs get one. Both generators share ResetCareer for the fields of a fresh career
 * and differ in contract, wage, club and how the ability curve is drawn. The draws come from the
 * shared game generator, so changing their order changes what a given seed produces.
 */
#include "season/youth.h"

#include "database/attributes.h"
#include "database/career.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/newgame.h"
#include "season/reserves.h"
#include "season/squadlist.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kOverseasClub = 252;
constexpr int16_t kFreePlayerClub = 255;
constexpr int16_t kFirstOrdinaryPlayer = 5;
constexpr int16_t kFullSquad = 32;
constexpr int16_t kNewsPlayerRetires = 29;
constexpr int16_t kNewsManagerRetires = 30;
constexpr int16_t kNewsTraineeSigned = 96;
constexpr int16_t kPositionText = 300;
constexpr int16_t kTraineeContract = 12;
constexpr int32_t kTraineeWage = 2;
constexpr int16_t kIntakeLargestSquad = 28;
constexpr int16_t kIntakeSquadLimit = 30;

void DrawInitial(int16_t player) {
    const int index = GameRandom() % kInitialsDrawn;
    // Letters count from 1: index 3 holds C and gives 3. A letter that stands twice in the table
    // is twice as likely.
    SetPlayerInitial(player, InitialsTable[index] - 'A' + 1);
}

// The free injury entry is one nobody is named in.
void LeaveInjuryList(int16_t player) {
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        if (GetPatientPlayer(slot) != player) continue;
        SetPatientPlayer(slot, kFreeSlot);
        SetPatientInjuryTime(slot, 0);
        SetPatientInjuryType(slot, 0);
    }
}

// What both generators write: the record starts a career afresh, fit and available.
void ResetCareer(int16_t player) {
    DrawInitial(player);
    SetPlayerBidCount(player, 0);
    // Age field 0 stands for 16 years.
    SetPlayerAge(player, 0);
    SetPlayerBRClause(player, 0);
    SetPlayerRRClause(player, 0);
    SetPlayerIntDuty(player, 0);
    SetPlayerCareerGoals(player, 0);
    SetPlayerCareerApps(player, 0);
    SetPlayerGoals(player, 0);
    SetPlayerApps(player, 0);
    SetPlayerFatigue(player, 0);
    SetPlayerCaptain(player, 0);
    SetPlayerDisp(player, 0);
    SetPlayerSuspension(player, 0);
    SetPlayerCaps(player, 0);
    SetPlayerIntGoals(player, 0);
    SetPlayerRecuringInjury(player, 0);
    SetPlayerPerf(player, 0);
    SetPlayerTxList(player, 0);
    SetPlayerTxReq(player, 0);
    SetPlayerLoanList(player, 0);
    SetPlayerShirt(player, 0);
    SetPlayerExp(player, 0);
    SetPlayerRep(player, 0);
    SetPlayerTraining(player, 0);
    SetPlayerLoanFlag(player, 0);
    SetPlayerInjFlag(player, 0);
    SetPlayerTarrowby(player, 0);
    SetPlayerManager(player, 0);
    SetPlayerCaretaker(player, 0);
    SetPlayerFitness(player, 30);
    SetPlayerMorale(player, 60);
    const auto minimum = static_cast<int16_t>(GameRandom() % 50);
    ChoosePlayerPhysicalStats(player, minimum);
    SetPlayerAbilityStats(player, ChoosePlayerAbilityStats(player));
    for (int32_t cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(player, 0xFF, cup);
    DeletePlayerCareerHistory(player);
    LeaveInjuryList(player);
}

// A club number without a team is no club of any nation (its record may read as nation 0).
bool IsClubOfNation(int16_t club, int32_t nation) {
    return GetClubTeamNumber(club) != static_cast<int16_t>(kNoTeam) && GetClubNation(club) == nation;
}

bool OfPlayedNation(int16_t player) {
    // Nationality groups are compared, not nationalities, so a player from another nation of the
    // same group counts as one of the played nation.
    return NationalityGroup(GetPlayerNationality(player)) == NationalityGroup(SeasonCalendar.PlayedNation);
}

} // namespace

int16_t SquadMemberClub(int16_t player) {
    const int32_t club = GetPlayerClub(player);
    if (club < 0 || club >= kClubNumbers || !IsSquadMember(player)) return -1;
    return static_cast<int16_t>(club);
}

void CountSquadMembers(SquadMemberCounts& counts) {
    counts.fill(0);
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const int16_t club = SquadMemberClub(static_cast<int16_t>(p));
        if (club >= 0) ++counts[static_cast<size_t>(club)];
    }
}

void GenerateNewPlayer(int16_t player, const SquadMemberCounts* counts) {
    const bool manager = GetPlayerPositionOrManager(player) == 13;
    // A player's farewell may name his position ("$0n year old $0g $0p ..."), a manager's none.
    const int16_t position =
        manager ? int16_t{-1} : static_cast<int16_t>(kPositionText + TBX_GetPositionType(player));
    // The farewell comes before the reset, because it uses his old age and club, which are
    // overwritten below.
    SetNewsParams(static_cast<int16_t>(GetPlayerClub(player)), -1, player, -1, -1, position, -1,
                  GetPlayerAge(player) + 16, -1);
    PostNews(ComposeNews(manager ? kNewsManagerRetires : kNewsPlayerRetires), 1,
             static_cast<int16_t>(GetPlayerClub(player)), -1);

    ResetCareer(player);
    SetPlayerContract(player, 0);
    SetPlayerClub(player, kReservePoolClub);
    SetPlayerWage(player, 0);
    SetPlayerSaleStatus(player, 0);
    const int32_t band = GameRandom() % 50;
    const int32_t step = GameRandom() % 5;
    // Bands 0 to 49 and steps 0 to 4 give 0 to 249 with equal chance; the highest is 5 x 49 + 4.
    SetPlayerAbilityCurve(player, 5 * band + step);
    if (static_cast<uint16_t>(GetPlayerFileId(player)) != 0xFFFF) SetPlayerClub(player, kOverseasClub);

    if (OfPlayedNation(player)) return;
    SquadMemberCounts fresh;
    if (!counts) {
        // Counted after his club code was changed. A caller that passes counts must have taken him
        // out of them itself, and must add him to the chosen club afterwards, since the counts are
        // not changed here.
        CountSquadMembers(fresh);
        counts = &fresh;
    }
    const int32_t nationality = GetPlayerNationality(player);
    int16_t chosen = -1;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        const int16_t size = (*counts)[static_cast<size_t>(club)];
        if (size >= kFullSquad || !IsClubOfNation(club, nationality)) continue;
        // The strict comparison gives a tie to the lowest club number.
        if (chosen < 0 || size < (*counts)[static_cast<size_t>(chosen)]) chosen = club;
    }
    // Without a club that has room he keeps the code set above.
    if (chosen >= 0) SetPlayerClub(player, chosen);
}

void GenerateYouthPlayer(int16_t player, int16_t club, int16_t quality) {
    // Kept to 0 .. 10 so that the divisor 50 - 3q below stays positive; at 10 it is 20.
    const int32_t q = quality < 0 ? 0 : (quality > 10 ? 10 : quality);
    const int32_t talent = GameRandom() % (3 * q + 1);
    const int32_t rest = GameRandom() % (50 - 3 * q);
    const int32_t step = GameRandom() % 5;
    // talent is at most 3q and rest at most 49 - 3q, so their sum stays within 49 and the curve
    // within 249 whatever the quality.
    SetPlayerAbilityCurve(player, 5 * (talent + rest) + step);
    ResetCareer(player);
    SetPlayerContract(player, kTraineeContract);
    SetPlayerClub(player, club);
    SetPlayerWage(player, kTraineeWage);
    SetNewsParams(club, -1, player, -1, -1, static_cast<int16_t>(kPositionText + TBX_GetPositionType(player)),
                  -1, 16, -1);
    PostNews(ComposeNews(kNewsTraineeSigned), 1, club, -1);
}

void YouthIntake() {
    // Drawn once for the whole intake: one time in seven every club that signs gets a keeper,
    // otherwise none does.
    const bool wantKeeper = GameRandom() % 7 == 0;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsClubOfNation(club, SeasonCalendar.PlayedNation) || GetClubDivision(club) >= 5 ||
            getsquadsize(club) > kIntakeLargestSquad)
            continue;
        const int32_t coach = GetClubCoachYouth(club);
        if (coach == 0) continue;
        // A coach value of 30 passes one time in four; 120 or more passes whatever is drawn.
        if (GameRandom() % 120 >= coach) continue;
        if (getsquadsize(club) > kIntakeSquadLimit) continue;
        for (int32_t p = kFirstOrdinaryPlayer; p < FullPlayerCount; ++p) {
            const auto player = static_cast<int16_t>(p);
            // The first fitting record by number is taken; once signed it no longer has the free
            // code, so the next club finds another.
            if (GetPlayerClub(player) != kFreePlayerClub || GetPlayerManager(player) ||
                (GetPlayerPosition(player) == 0) != wantKeeper || FindBidInfo(player) != -1)
                continue;
            GenerateYouthPlayer(player, club, static_cast<int16_t>(GetClubYDO(club)));
            break;
        }
    }
}
