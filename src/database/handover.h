// The match hand-over records that the match day, both match engines and the screens share: the match
// to be played (EnterGameInfo) and, directly behind it, what the match left (MatchResult). Replay files
// store EnterGameInfo byte for byte, so every offset here is a file format.
// SetMatchTactics reads the human manager's tactics (database/tactics).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/club.h"

// EnterGameInfo: a 42-byte header, then the two TeamInfo (side 0 the home side of a season fixture).
constexpr size_t kEnterGameInfoSize = 8570;
constexpr size_t kTeamInfoSize = 4264;
constexpr size_t kTeamInfoOffsets[2] = {42, 4306};
static_assert(kTeamInfoOffsets[1] == kTeamInfoOffsets[0] + kTeamInfoSize);
static_assert(kTeamInfoOffsets[1] + kTeamInfoSize == kEnterGameInfoSize);

// Header: PlayOptions, LookOptions with StadiumInfo, UserOptions.
constexpr size_t kInfoExtraTime = 0;
constexpr size_t kInfoPenalties = 1;
constexpr size_t kInfoGoldenGoals = 2;
constexpr size_t kInfoDurationMinutes = 3; // i16
constexpr size_t kInfoAwayGoalsRule = 5;
constexpr size_t kInfoOffsides = 6;
constexpr size_t kInfoFouls = 7;
constexpr size_t kInfoInjuries = 8;
constexpr size_t kInfoPitchCondition = 9;
constexpr size_t kInfoHighlightsOnly = 10;
constexpr size_t kInfoNumAvailableSubs = 11;        // i16
constexpr size_t kInfoNumSubstitutionsAllowed = 13; // i16
constexpr size_t kInfoPitchPattern = 15;
constexpr size_t kInfoWeather = 16;
constexpr size_t kInfoStadiumLevel = 17;      // 4 x i16
constexpr size_t kInfoUnderConstruction = 25; // 4 x u8
constexpr size_t kInfoEffectsVolume = 29;     // i16
constexpr size_t kInfoCrowdVolume = 31;       // i16
constexpr size_t kInfoDisplayNamesOrNumbers = 33;
constexpr size_t kInfoDisplayAsNames = 34;
constexpr size_t kInfoAutoReplayMode = 35;
constexpr size_t kInfoReserved = 36;  // 4 bytes nobody writes or reads
constexpr size_t kInfoGameSpeed = 40; // i16
static_assert(kInfoUnderConstruction == kInfoStadiumLevel + 2 * kStands);
static_assert(kInfoGameSpeed + 2 == kTeamInfoOffsets[0]);

// TeamInfo, from its start.
constexpr size_t kTeamName = 0;
constexpr size_t kTeamNameSize = 40;
constexpr size_t kTeamKit = 40;
constexpr size_t kTeamKitSize = 48;
constexpr size_t kTeamHumanManaged = 88;
constexpr size_t kTeamTactic = 89;        // i16 TacticNumber
constexpr size_t kTeamTacticOption = 91;  // i16
constexpr size_t kTeamCustomTactics = 93; // the 12 custom TacticRecords
constexpr int kTeamCustomTacticCount = 12;
constexpr size_t kTeamTacticSize = 220;
constexpr size_t kTeamOldGoals = 2733; // i16, and the takers: i16 shirt numbers
constexpr size_t kTeamCaptain = 2735;
constexpr size_t kTeamCornerTaker = 2737;
constexpr size_t kTeamPenaltyTaker = 2739;
constexpr size_t kTeamFreeKickTaker = 2741;
constexpr size_t kTeamSetPieces1 = 2743;
constexpr size_t kTeamSetPieces2 = 2745;
constexpr size_t kTeamSetPieces3 = 2747;
constexpr size_t kTeamTeamwork = 2749;
constexpr size_t kTeamPlayerInfo = 2751;
constexpr int kTeamPlayers = 17; // in line-up order; entry 16 is the spare
static_assert(kTeamKit + kTeamKitSize == kTeamHumanManaged);
static_assert(kTeamCustomTactics + kTeamCustomTacticCount * kTeamTacticSize == kTeamOldGoals);

// PlayerInfo: entry i wears shirt i + 1.
constexpr size_t kPlayerInfoSize = 89;
constexpr size_t kPlayerInfoName = 0;
constexpr size_t kPlayerInfoNameSize = 20;
constexpr size_t kPlayerInfoType = 20; // the Position code
constexpr size_t kPlayerInfoLook = 21; // skin, hair colour, 0xFFFF, hair style, 0xFFFF
constexpr size_t kPlayerInfoStats = 31;
constexpr size_t kPlayerInfoId = 87;
static_assert(kTeamPlayerInfo + kTeamPlayers * kPlayerInfoSize == kTeamInfoSize);

// The 28 i16 Stats of a PlayerInfo, in their order.
enum class PlayerStat : int {
    Pace,
    Stamina,
    Power,
    Agility,
    Resilience,
    Vision,
    Composure,
    Keeping,
    Heading,
    Tackling,
    Passing,
    Shooting,
    Dribble,
    Deadball,
    Control,
    Aggression,
    Greed,
    Loyalty,
    Spirit,
    Intelligence,
    Leadership,
    Outlook,
    Experience,
    Position,
    Shirt,
    Left,
    Right,
    RecInjury,
};
constexpr int kPlayerStatCount = 28;
constexpr size_t StatOffset(PlayerStat s) {
    return kPlayerInfoStats + 2 * static_cast<size_t>(s);
}
constexpr size_t kPlayerInfoPosition = StatOffset(PlayerStat::Position);
constexpr size_t kPlayerInfoShirt = StatOffset(PlayerStat::Shirt);
static_assert(StatOffset(PlayerStat::RecInjury) + 2 == kPlayerInfoId);
static_assert(kPlayerInfoId + 2 == kPlayerInfoSize);

// MatchResult: two side records of 1770 bytes (side 0 the home side) directly behind EnterGameInfo.
constexpr size_t kMatchResultSideSize = 1770;
constexpr size_t kMatchResultSize = 2 * kMatchResultSideSize;
constexpr size_t kMatchResultGoals = 0;
constexpr size_t kMatchResultShootOutGoals = 2;
constexpr size_t kMatchResultShotsOnTarget = 4;  // the five side totals: shots on and off target,
constexpr size_t kMatchResultShotsOffTarget = 6; // corners, free kicks, fouls
constexpr size_t kMatchResultCorners = 8;
constexpr size_t kMatchResultFreeKicks = 10;
constexpr size_t kMatchResultFouls = 12;
constexpr size_t kMatchResultPossession = 14;
constexpr size_t kMatchResultPlayerResults = 16;
constexpr int kMatchResultPlayers = 17; // the 17th is never written
constexpr size_t kMatchResultPlayerOfMatch = 1546;
constexpr size_t kMatchResultGoalList = 1548;
constexpr int kMatchResultGoalEvents = 20;
constexpr size_t kGoalEventSize = 8;
constexpr size_t kMatchResultBookingList = 1708;
constexpr int kMatchResultBookings = 21;
constexpr size_t kMatchResultCounters = 1750;
constexpr int kMatchCounters = 10;

// A goal event: scorer PlayerId (u16), minute, type bits 0-4 / flag bits 5-6 / side bit 7, three bytes
// no writer sets, the competition code.
constexpr size_t kGoalEventScorer = 0;
constexpr size_t kGoalEventMinute = 2;
constexpr size_t kGoalEventKind = 3;
constexpr size_t kGoalEventCode = 7;

// PlayerResult: 10 bytes of header, then the 80-byte PlayerMatchStats block.
constexpr size_t kPlayerResultSize = 90;
constexpr size_t kPlayerResultRating = 0;
constexpr size_t kPlayerResultGoals = 2;
constexpr size_t kPlayerResultCards = 4;
constexpr size_t kPlayerResultFatigue = 6;
constexpr size_t kPlayerResultInjury = 8;
constexpr size_t kPlayerResultStats = 10;

// PlayerMatchStats, from the start of the block (the match simulator keeps one inside each player).
constexpr size_t kMatchStatsSize = 80;
constexpr size_t kStatsPlayerId = 0; // i16
constexpr size_t kStatsTiredness = 2;
constexpr size_t kStatsWorkDone = 4;
constexpr size_t kStatsWorkrate = 6;
constexpr size_t kStatsInvolvement = 8;
constexpr size_t kStatsMatchRating = 10;
constexpr size_t kStatsTouches = 12;
constexpr size_t kStatsKeyCounters = 14; // i8: Assists, then the six key-move counters
constexpr int kKeyCounterCount = 7;
constexpr size_t kStatsKeptPossession = 21; // i16
constexpr size_t kStatsByteCounters = 23;   // u8: TackledOff .. ClearanceMistakes
constexpr int kByteCounterCount = 41;
constexpr size_t kStatsKnocks = 64;       // i16
constexpr size_t kStatsInjuryPoints = 66; // i16
constexpr size_t kStatsTimeOn = 68;
constexpr size_t kStatsTimeOff = 69;
constexpr size_t kStatsCardMinute = 70;
constexpr size_t kStatsStatus = 71;
constexpr size_t kStatsInjuryType = 72;
constexpr size_t kStatsPlayedInGoal = 73;   // bit 0
constexpr size_t kStatsPlayedOutfield = 75; // bit 0; the byte before it is not written
constexpr size_t kStatsFlags = 76;          // u32: shoot-out state and order, card and injury state
static_assert(kStatsKeyCounters + kKeyCounterCount == kStatsKeptPossession);
static_assert(kStatsByteCounters + kByteCounterCount == kStatsKnocks);
static_assert(kStatsFlags + 4 == kMatchStatsSize);
static_assert(kPlayerResultStats + kMatchStatsSize == kPlayerResultSize);

static_assert(kMatchResultPlayerResults + kMatchResultPlayers * kPlayerResultSize ==
              kMatchResultPlayerOfMatch);
static_assert(kMatchResultGoalList + kMatchResultGoalEvents * kGoalEventSize == kMatchResultBookingList);
static_assert(kMatchResultBookingList + 2 * kMatchResultBookings == kMatchResultCounters);
static_assert(kMatchResultCounters + kMatchCounters * 2 == kMatchResultSideSize);

// Per side (0 home, 1 away) 17 player numbers, -1 for an empty slot: 0 .. 10 the starting eleven
// (slot i wears shirt i + 1), 11 .. 15 the substitutes, 16 the club's manager.
constexpr int kLineUpSlots = 17;
constexpr int kLineUpManagerSlot = 16;
extern std::array<std::array<int16_t, kLineUpSlots>, 2> MatchLineUp;

// Every byte of EnterGameInfo 0xFF; the record's address.
uint8_t* ResetEnterGameInfo();
uint8_t* GetEnterGameInfo();
uint8_t* GetMatchResult();
// The side record of MatchResult (0 or 1).
uint8_t* GetMatchResultSide(int side);
// MatchResult as before a match: zero, with its end markers (scorer 0xFFFF in every goal event, the
// booking list 0xFF, PlayerOfTheMatch 0xFFFF, every player's PlayerId and InjuryType -1).
void ClearMatchResult();

// The TeamInfo of a side and its PlayerInfo entries, within the record given.
uint8_t* GetTeamInfo(uint8_t* info, int side);
const uint8_t* GetTeamInfo(const uint8_t* info, int side);
uint8_t* GetPlayerInfo(uint8_t* info, int side, int index);
const uint8_t* GetPlayerInfo(const uint8_t* info, int side, int index);
int16_t GetPlayerInfoStat(const uint8_t* playerInfo, PlayerStat stat);
void SetPlayerInfoStat(uint8_t* playerInfo, PlayerStat stat, int16_t value);

// Per side: a human side's current tactic, option and custom tactics; a computer side's formation x 12
// + its manager's style, option 0.
void SetMatchTactics(uint8_t* info, int16_t clubA, int16_t clubB);

// The whole record on standard output, one line per field.
void DumpEnterGameInfo(const uint8_t* info);
