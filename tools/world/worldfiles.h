// The layouts of a nation's player file, team file and surnames file, shared by the world
// generator and its check.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

constexpr int kWorldNations = 2;
constexpr int kWorldClubs = 250;
constexpr int kWorldCountries = 32;

constexpr size_t kPlayerRecordSize = 28;
constexpr size_t kPlayerFileRecords = 10000;
constexpr size_t kPlayerFileSize = kPlayerRecordSize * kPlayerFileRecords;
constexpr size_t kTeamRecordSize = 20;
constexpr size_t kTeamFileSize = kTeamRecordSize * kWorldClubs;
constexpr size_t kSurnameSize = 17;
constexpr size_t kSurnameCount = 20000;
constexpr size_t kNamesFileSize = kSurnameSize * kSurnameCount;
static_assert(kPlayerFileSize == 280000 && kTeamFileSize == 5000 && kNamesFileSize == 340000);

constexpr int kMaxFullPlayers = 7000;
constexpr int kMaxExtraPlayers = 3000;
constexpr uint16_t kEndOfPlayers = 0xFFFF;

// Club codes of a player without a club record: abroad, in the reserve pool, without a club.
constexpr int kOverseasClub = 252;
constexpr int kReservePool = 254;
constexpr int kNoClub = 255;
constexpr int kNoTeamNumber = 255;
// The file id of a player who is not abroad: the game sends a retiring player with any other id
// overseas (to club 252) for good. A player abroad carries the team number of his foreign club.
constexpr int16_t kNoFileId = -1;
// The team file's nation of a record without a club.
constexpr int kNoNation = 32;

// Word indexes of a player-file record (14 little-endian 16-bit words).
enum PlayerWord : int {
    PW_INITIAL,
    PW_SURNAME,
    PW_QUALITY,
    PW_KIND,
    PW_SKIN,
    PW_HAIR_COLOUR,
    PW_HAIR_STYLE,
    PW_NATIONALITY,
    PW_BIRTH_YEAR,
    PW_INTERNATIONAL,
    PW_SIDE,
    PW_TEAM,
    PW_FILE_ID,
    PW_FULL_OR_EXTRA,
    PW_WORDS
};
static_assert(PW_WORDS * 2 == kPlayerRecordSize);
using PlayerFileRecord = std::array<int16_t, PW_WORDS>;

// Kinds: 0..12 a position, 13 a manager, 14..16 a defender, midfielder or forward whose position is
// drawn at creation, 17 and above a player-manager whose position is kind - 17.
constexpr int kKindManager = 13;
constexpr int kKindDefender = 14;
constexpr int kKindMidfielder = 15;
constexpr int kKindForward = 16;
constexpr int kKindPlayerManager = 17;
constexpr int kLastKind = kKindPlayerManager + 12;
// 0 goalkeeper, 1 defender, 2 midfielder, 3 forward, -1 manager (or no valid kind).
int KindGroup(int kind);

// Byte offsets of a team-file record.
constexpr size_t kTeamNumberAt = 0;
constexpr size_t kTeamNationAt = 2;
constexpr size_t kTeamMapXAt = 4;
constexpr size_t kTeamMapYAt = 6;
constexpr size_t kTeamDivisionAt = 8;
constexpr size_t kTeamRepAt = 10;
constexpr size_t kTeamTacticAt = 12;
constexpr size_t kTeamCapacityAt = 16;
constexpr int kLeagueDivisions = 5;
constexpr int kWorldClubRecords = 114;
constexpr int kNonLeagueDivision = 5;

// The season a new game starts in: birth years are counted from it.
constexpr int kStartYear = 1998;

PlayerFileRecord ReadPlayerRecord(std::span<const uint8_t> file, size_t index);
void WritePlayerRecord(std::span<uint8_t> file, size_t index, const PlayerFileRecord& record);
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at);
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at);
void WriteU16(std::span<uint8_t> bytes, size_t at, uint16_t value);
void WriteU32(std::span<uint8_t> bytes, size_t at, uint32_t value);

// The names by which the game asks for the files, %d the nation.
std::string PlayerFileName(int nation);
std::string TeamFileName(int nation);
std::string NamesFileName(int nation);

// Layout of the honours seed: 25 team numbers of the title bytes, then the award groups.
constexpr int kHonoursSeedValues = 70;
constexpr int kSeedTitleTeams = 25;
constexpr int kSeedManagerClubs = 25;
constexpr int kSeedManagerNames = 30;
constexpr int kSeedPlayerNames = 35;
constexpr int kSeedPlayerClubs = 40;
constexpr int kSeedYoungNames = 45;
constexpr int kSeedYoungClubs = 50;
constexpr int kSeedBootNames = 55;
constexpr int kSeedBootClubs = 60;
constexpr int kSeedBootGoals = 65;
constexpr int kCupEntryTeams = 6;
using HonoursSeedValues = std::array<int16_t, kHonoursSeedValues>;
using CupEntryValues = std::array<int16_t, kCupEntryTeams>;
