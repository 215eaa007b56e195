// Player records: full players, extra players and the permanent record every player has.
#pragma once

#include <array>
#include <cstdint>

#include "database/bitfield.h"

constexpr int kMaxFullPlayers = 7000;
constexpr int kMaxExtraPlayers = 3000;
constexpr int kMaxPlayers = 10000;
constexpr int kCupCount = 7;

constexpr size_t kPlayerRecordSize = 48;
constexpr size_t kExtraPlayerRecordSize = 8;
constexpr size_t kPlayerPermRecordSize = 10;

using PlayerRecord = std::array<uint8_t, kPlayerRecordSize>;
using ExtraPlayerRecord = std::array<uint8_t, kExtraPlayerRecordSize>;
using PlayerPermRecord = std::array<uint8_t, kPlayerPermRecordSize>;
static_assert(sizeof(PlayerRecord) == 48);
static_assert(sizeof(ExtraPlayerRecord) == 8);
static_assert(sizeof(PlayerPermRecord) == 10);

extern std::array<PlayerRecord, kMaxFullPlayers> PlayerRecords;
extern std::array<ExtraPlayerRecord, kMaxExtraPlayers> ExtraPlayerRecords;
extern std::array<PlayerPermRecord, kMaxPlayers> PlayerPermRecords;

// Set at game creation and saved with the game: players below FullPlayerCount are full players, the
// rest up to PlayerTotal extra players.
extern uint16_t FullPlayerCount;
extern uint16_t PlayerTotal;

// Permanent bits that game creation writes directly and the query layer reads directly.
constexpr Field<kPlayerPermRecordSize> kPermSurname{0, 0, 14};
constexpr Field<kPlayerPermRecordSize> kPermPersonalityStats{5, 0, 8, 1};
constexpr Field<kPlayerPermRecordSize> kPermSkinColour{6, 0, 3, 2};
constexpr Field<kPlayerPermRecordSize> kPermHairColour{6, 3, 3, 2};
constexpr Field<kPlayerPermRecordSize> kPermHairStyle{6, 6, 3, 2};
constexpr Field<kPlayerPermRecordSize> kPermTactic{6, 9, 3, 2};

// The fields the hottest readers (the derived stats, the daily passes over every player, the transfer
// searches) read straight from a full player's records (see HasFullRecords).
constexpr Field<kPlayerRecordSize> kFullPhysicalStats{10, 0, 8};
constexpr Field<kPlayerRecordSize> kFullAbilityHigh{10, 8, 5}; // AbilityStats / 8
constexpr Field<kPlayerRecordSize> kFullAbilityCurve{10, 13, 8};
constexpr Field<kPlayerRecordSize> kFullAge{14, 0, 6};
constexpr Field<kPlayerRecordSize> kFullCareerApps{14, 6, 11};
constexpr Field<kPlayerRecordSize> kFullInitial{14, 22, 5};
constexpr Field<kPlayerRecordSize> kFullTarrowby{18, 15, 1};
constexpr Field<kPlayerRecordSize> kFullManager{18, 23, 1};
constexpr Field<kPlayerRecordSize> kFullFatigue{22, 0, 6};
constexpr Field<kPlayerRecordSize> kFullWage{26, 0, 11};
constexpr Field<kPlayerRecordSize> kFullClub{30, 0, 8};
constexpr Field<kPlayerRecordSize> kFullTraining{30, 16, 12};
constexpr Field<kPlayerRecordSize> kFullInFlag{30, 31, 1};
constexpr Field<kPlayerRecordSize> kFullSaleStatus{4, 0, 1};
constexpr Field<kPlayerRecordSize> kFullBRClause{14, 27, 1};
constexpr Field<kPlayerRecordSize> kFullIntDuty{14, 29, 1};
constexpr Field<kPlayerRecordSize> kFullTxList{18, 6, 1};
constexpr Field<kPlayerRecordSize> kFullShirt{26, 11, 5};
constexpr Field<kPlayerRecordSize> kFullLoanList{26, 28, 1};
constexpr Field<kPlayerRecordSize> kFullSusp{26, 29, 3};
constexpr Field<kPlayerRecordSize> kFullOnLoan{30, 28, 1};
constexpr Field<kPlayerPermRecordSize> kPermAbilityLow{0, 16, 3}; // AbilityStats % 8
constexpr Field<kPlayerPermRecordSize> kPermSide{0, 14, 2};
constexpr Field<kPlayerPermRecordSize> kPermPosition{0, 19, 4};
// An extra player's rows of the stat tables.
constexpr Field<kExtraPlayerRecordSize> kExtraPhysicalStats{3, 0, 8, 1};
constexpr Field<kExtraPlayerRecordSize> kExtraAbilityStats{4, 0, 8, 1};
constexpr Field<kExtraPlayerRecordSize> kExtraAbilityCurve{5, 0, 8, 1};

// Whether a player has a full and a permanent record: for him every getter reads its field as it
// stands, with no check left to fail, so the hottest readers may read the
// fields above in place of the getters (a reader may not write them so: the setters keep copies).
// Any other player takes the getters, with their errors.
inline bool HasFullRecords(int16_t player) {
    return player >= 0 && player < FullPlayerCount && player < kMaxFullPlayers && player < PlayerTotal;
}

// Group code per nationality: equal codes share a group. The codes are nation numbers.
constexpr int kNationalityCount = 103; // 0 .. 102 are accepted
extern const std::array<uint16_t, kNationalityCount> NationalityGroupTable;
// The group of any stored nationality (a value beyond the table is a group of its own).
int32_t NationalityGroup(int32_t nationality);

// Accessors. A getter given a negative player (or one beyond the player total) prints its message
// and ends the run; a setter first brings the value into its field's range.
int32_t GetPlayerSaleStatus(int16_t player);
void SetPlayerSaleStatus(int16_t player, int32_t value);
int32_t GetPlayerFileId(int16_t player);
void SetPlayerFileId(int16_t player, int32_t value);
int32_t GetPlayerPhysicalStats(int16_t player);
void SetPlayerPhysicalStats(int16_t player, int32_t value);
int32_t GetPlayerAbilityStats(int16_t player);
void SetPlayerAbilityStats(int16_t player, int32_t value);
int32_t GetPlayerAbilityCurve(int16_t player);
void SetPlayerAbilityCurve(int16_t player, int32_t value);
int32_t GetPlayerCareerGoals(int16_t player);
void SetPlayerCareerGoals(int16_t player, int32_t value);
int32_t GetPlayerAge(int16_t player);
void SetPlayerAge(int16_t player, int32_t value);
int32_t GetPlayerCareerApps(int16_t player);
void SetPlayerCareerApps(int16_t player, int32_t value);
int32_t GetPlayerDispoints(int16_t player);
void SetPlayerDisp(int16_t player, int32_t value);
int32_t GetPlayerInitial(int16_t player);
void SetPlayerInitial(int16_t player, int32_t value);
int32_t GetPlayerBRClause(int16_t player);
void SetPlayerBRClause(int16_t player, int32_t value);
int32_t GetPlayerRRClause(int16_t player);
void SetPlayerRRClause(int16_t player, int32_t value);
int32_t GetPlayerIntDuty(int16_t player);
void SetPlayerIntDuty(int16_t player, int32_t value);
int32_t GetPlayerPerf(int16_t player); // twice the stored value
void SetPlayerPerf(int16_t player, int32_t value);
int32_t GetPlayerTxList(int16_t player);
void SetPlayerTxList(int16_t player, int32_t value);
int32_t GetPlayerTxReq(int16_t player);
void SetPlayerTxReq(int16_t player, int32_t value);
int32_t GetPlayerGoals(int16_t player);
void SetPlayerGoals(int16_t player, int32_t value);
int32_t GetPlayerTarrowby(int16_t player);
void SetPlayerTarrowby(int16_t player, int32_t value);
int32_t GetPlayerApps(int16_t player);
void SetPlayerApps(int16_t player, int32_t value);
int32_t GetPlayerManager(int16_t player);
void SetPlayerManager(int16_t player, int32_t value);
int32_t GetPlayerContract(int16_t player);
void SetPlayerContract(int16_t player, int32_t value);
int32_t GetPlayerFatigue(int16_t player);
void SetPlayerFatigue(int16_t player, int32_t value);
int32_t GetPlayerFitness(int16_t player);
void SetPlayerFitness(int16_t player, int32_t value);
int32_t GetPlayerCaps(int16_t player);
void SetPlayerCaps(int16_t player, int32_t value);
int32_t GetPlayerIntGoals(int16_t player);
void SetPlayerIntGoals(int16_t player, int32_t value);
int32_t GetPlayerWage(int16_t player);
// Any wage set, a reserve's 0 too, clears the mark of a release below.
void SetPlayerWage(int16_t player, int32_t value);
// A manager let go keeps the club's number in his Wage, marked (bit 1 of the word at byte 4, a bit
// the record leaves free) as that number and no wage. The mark lasts, through a later job, until
// another release or a wage is set, so that the club never takes him back.
void SetPlayerReleasedBy(int16_t player, int16_t club);
// Whether the player's Wage is the marked number of the club.
bool WasPlayerReleasedBy(int16_t player, int16_t club);
int32_t GetPlayerShirt(int16_t player);
void SetPlayerShirt(int16_t player, int32_t value);
int32_t GetPlayerExperience(int16_t player);
void SetPlayerExp(int16_t player, int32_t value);
int32_t GetPlayerMorale(int16_t player);
void SetPlayerMorale(int16_t player, int32_t value);
int32_t GetPlayerLoanList(int16_t player);
void SetPlayerLoanList(int16_t player, int32_t value);
int32_t GetPlayerSusp(int16_t player);
void SetPlayerSuspension(int16_t player, int32_t value);
int32_t GetPlayerClub(int16_t player);
void SetPlayerClub(int16_t player, int32_t value);
int32_t GetPlayerReputation(int16_t player);
void SetPlayerRep(int16_t player, int32_t value);
int32_t GetPlayerRecuringInjury(int16_t player);
void SetPlayerRecuringInjury(int16_t player, int32_t value);
int32_t GetPlayerCaretaker(int16_t player);
void SetPlayerCaretaker(int16_t player, int32_t value);
int32_t GetPlayerTraining(int16_t player);
void SetPlayerTraining(int16_t player, int32_t value);
int32_t GetPlayerOnLoan(int16_t player);
void SetPlayerLoanFlag(int16_t player, int32_t value);
int32_t GetPlayerBanwait(int16_t player);
void SetPlayerBanwait(int16_t player, int32_t value);
int32_t GetPlayerCaptain(int16_t player);
void SetPlayerCaptain(int16_t player, int32_t value);
int32_t GetPlayerInFlag(int16_t player);
void SetPlayerInjFlag(int16_t player, int32_t value);
int32_t GetPlayerCupTied(int16_t player, int32_t cup);
void SetPlayerCupTied(int16_t player, int32_t club, int32_t cup);

// Permanent record, the same for full and extra players.
int32_t GetPlayerSurname(int16_t player);
int32_t GetPlayerSide(int16_t player);
void SetPlayerSide(int16_t player, int32_t value);
int32_t GetPlayerPosition(int16_t player);
void SetPlayerPosition(int16_t player, int32_t value);
int32_t GetPlayerBidCount(int16_t player);
void SetPlayerBidCount(int16_t player, int32_t value);
int32_t GetPlayerNationality(int16_t player);
void SetPlayerNationality(int16_t player, int32_t value);
int32_t GetPlayerPersonalityStats(int16_t player);
int32_t GetPlayerTactic(int16_t player);
// The formation held in the player's tactic field.
int16_t ReturnPlayerTactic(int16_t player);

constexpr int32_t kManagerPosition = 13;
// kManagerPosition for a manager, else the Position: the position every other computation uses.
int32_t GetPlayerPositionOrManager(int16_t player);
// Matches the player must sit out now.
int32_t IsPlayerUnderSusp(int16_t player);
// What a squad list asks of a player, read in one call with the getters' own checks, in this order:
// the position-or-manager, the Tarrowby flag, the Position when the flag is set; and, unless that
// position is the manager's (13), the injury flag, the suspension and, for a full player, the wage.
struct PlayerSquadFields {
    int32_t role;     // GetPlayerPositionOrManager
    int32_t position; // GetPlayerPosition with the Tarrowby flag, else the role
    bool injured = false;
    int32_t suspension = 0; // IsPlayerUnderSusp
    int32_t wage = 0;       // a full player's GetPlayerWage; 0 for an extra player
};
PlayerSquadFields GetPlayerSquadFields(int16_t player);
void ChangePlayerMorale(int16_t player, int32_t percentage);
// The club that owns a player on loan.
int32_t GetPlayerLoanClub(int16_t player);
// The first player numbered `from` or above whose club is `club`, or -1: a walk over one club's
// players that reads only their club fields. A player beyond the records ends the run as
// GetPlayerClub does.
int16_t NextPlayerOfClub(int32_t club, int32_t from);
// The player record that stands for no manager; his stats steer a club without one.
constexpr int16_t kNoClubManager = 4;
// The club's first manager (player 4 aside), else its first playing manager, else kNoClubManager.
int16_t FindClubManager(int16_t club);
// The walk reads a copy of every player's club that SetPlayerClub keeps in step. Whatever writes
// player records whole (a load, a clearing, a copy put back) calls this after; a change of
// FullPlayerCount or PlayerTotal is noticed by the walk itself.
void RebuildPlayerClubShadow();
// Whether the copy the next walk reads matches the records (for the tests that keep it honest).
bool PlayerClubShadowInStep();
