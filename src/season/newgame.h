// A new game's players from the played nation's player file, and the team file the club set-up reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The player file: records of 14 little-endian words, ended by a first word of 0xFFFF.
constexpr int kPlayerFileRecords = 10000;
constexpr int kPlayerFileRecordSize = 28;
constexpr size_t kPlayerFileSize = size_t{kPlayerFileRecords} * kPlayerFileRecordSize;
constexpr uint16_t kPlayerFileEnd = 0xFFFF;

// Word offsets of a player-file record.
constexpr int kPfInitial = 0;
constexpr int kPfSurname = 1;
constexpr int kPfQuality = 2;
constexpr int kPfKind = 3;
constexpr int kPfSkin = 4;
constexpr int kPfHairColour = 5;
constexpr int kPfHairStyle = 6;
constexpr int kPfNationality = 7;
constexpr int kPfBirthYear = 8; // minus 1900
constexpr int kPfInternationalLevel = 9;
constexpr int kPfSide = 10;
constexpr int kPfTeam = 11;
constexpr int kPfFileId = 12;
constexpr int kPfFullOrExtra = 13;
constexpr int kPlayerFileWords = 14;

// Kinds of a player-file record.
constexpr int16_t kKindManager = 13;
constexpr int16_t kKindDefender = 14;
constexpr int16_t kKindMidfielder = 15;
constexpr int16_t kKindForward = 16;
constexpr int16_t kKindTarrowbyBase = 17;
constexpr int16_t kKindLast = kKindTarrowbyBase + 12; // a Tarrowby at Position 12

// The team file: record i is club i of the played nation's list.
constexpr int kTeamFileRecords = 250;
constexpr int kTeamFileRecordSize = 20;
constexpr size_t kTeamFileSize = size_t{kTeamFileRecords} * kTeamFileRecordSize;
using TeamFileRecord = std::array<uint8_t, kTeamFileRecordSize>;
static_assert(sizeof(TeamFileRecord) == 20);
extern std::array<TeamFileRecord, kTeamFileRecords> TeamFile;

// Fields of team-file record i (0 .. 249); any other index is a data error.
int16_t GetTeamFileTeamNumber(int16_t i);
int16_t GetTeamFileNation(int16_t i);
int16_t GetTeamFileMapX(int16_t i);
int16_t GetTeamFileMapY(int16_t i);
int16_t GetTeamFileDivision(int16_t i);
int16_t GetTeamFileRep(int16_t i);
int16_t GetTeamFileTacticWord(int16_t i);
uint32_t GetTeamFileCapacity(int16_t i);

// The personality row that ChoosePlayerPersonality tries next.
extern int32_t PersonalityCursor;

// Reads both files of the played nation whole; the player file into a buffer that lives until
// FreePlayerFileBuffer. Either file breaking a rule the tables rely on is a data error, before
// anything is created from it.
void LoadPlayerAndTeamFiles();
void FreePlayerFileBuffer();
// Word w of player-file record i as a signed value; the buffer must be loaded.
int16_t GetPlayerFileWord(int32_t i, int w);

// Every record array that a game holds back to its cleared state, with the archetype tables, the
// personality cursor and the money pool, so that nothing of an earlier game reaches a new one.
void ClearGameDatabase();

// Builds every player of the new game from the loaded player file.
void CreateGameDatabase();

void ChoosePlayerPhysicalStats(int16_t player, int16_t minimum);
void ChoosePlayerPersonality(int16_t player, int16_t nationality, int16_t minimum);
int16_t ChoosePlayerAbilityCurve(int16_t player, int16_t quality, int16_t level);
void SetPlayerPositionFromFile(int16_t player, int16_t fileIndex, int16_t keep);
// The tactic word of the first team-file record whose team maps to the club; 0 when none does.
int16_t GetTeamFileTactic(int16_t club);
void MakePlayerCareerRecord(int16_t player, int16_t fileIndex);
