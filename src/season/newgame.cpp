/*
 * Fills the player tables of a new game from the played nation's player and team files.
 * LoadPlayerAndTeamFiles reads both files and checks them whole, ClearGameDatabase wipes what the
 * last game left, and CreateGameDatabase makes the players. It walks the player file twice, full
 * players first and extra players after them, so the full players hold the lowest numbers. Each
 * player passes through MakePlayerStart, ChooseStats and MakePlayerEnd, whose later steps read
 * fields that earlier ones set. Club divisions and reputations are read on the way, so the clubs
 * must be ready by then. The random draws and PersonalityCursor run on from player to player, so
 * the order of the records affects the result.
 */
#include "season/newgame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/clubform.h"
#include "season/contracts.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/nationalsquads.h"
#include "season/squadlist.h"
#include "season/transferlog.h"

// The team file's records as raw bytes; the GetTeamFile functions decode the fields on each call.
std::array<TeamFileRecord, kTeamFileRecords> TeamFile{};
// The profile row where the next personality search starts, so that successive players do not all
// get the first row that fits.
int32_t PersonalityCursor = 0;

namespace {

constexpr const char kModule[] = "newgame";

// The raw player file, null while none is loaded. Word reads it without a check, GetPlayerFileWord
// with one.
uint8_t* g_playerFile = nullptr;

constexpr int32_t kMaxLeagueDivision = 4; // 5 and above: no league
constexpr int32_t kMaxTeamFileDivision = 6;
constexpr int32_t kFreeAgentClub = 252;
constexpr int32_t kNoClubTeam = 255;
constexpr int32_t kMaxQuality = 100;
constexpr int32_t kMaxSide = 4; // 4: drawn by position
constexpr int32_t kHumanManagerRecords = 4;
constexpr int32_t kTrainingPerYear = 208;

// A draw of 0 .. 9 picks an entry, so repeats are weights: position 2 comes up 4 times in 10, 1
// three times, 4 twice and 3 once.
constexpr std::array<int8_t, 10> kDefenderDraw{2, 2, 2, 2, 1, 1, 1, 4, 4, 3};
constexpr std::array<int8_t, 10> kMidfielderDraw{5, 5, 5, 6, 6, 8, 8, 9, 9, 7};
constexpr std::array<int8_t, 10> kForwardDraw{11, 11, 11, 11, 11, 12, 12, 12, 12, 10};
// Tactic 0 fills 14 of the 20 entries; 1, 2 and 3 have two each.
constexpr std::array<int8_t, 20> kTacticDraw{2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 0, 0};

// Per Position: the most caps a year for levels 1 and 2, and the divisor of the career goals.
struct CareerShape {
    int8_t caps1;
    int8_t caps2;
    int8_t goalDivisor;
};
// The last row, position 13, has no caps, which keeps such players out of international careers.
// Fourteen rows allow positions 0 .. 13 only.
constexpr std::array<CareerShape, 14> kCareerShapes{{
    {6, 9, 2},
    {2, 3, 4},
    {2, 3, 5},
    {3, 4, 3},
    {2, 3, 5},
    {3, 4, 3},
    {3, 4, 3},
    {3, 4, 3},
    {3, 4, 2},
    {3, 4, 2},
    {3, 4, 1},
    {3, 4, 1},
    {3, 4, 1},
    {0, 0, 1},
}};

// Gives 0 .. n - 1. n must be above 0, which is why callers that draw up to a count pass the count
// plus 1.
int32_t Draw(int32_t n) {
    return GameRandom() % n;
}

// Unchecked: the file must be loaded and i and w in range. w counts 16-bit words, while TeamWord
// takes a byte offset.
int16_t Word(int32_t i, int w) {
    return static_cast<int16_t>(
        GetU16LE(g_playerFile + static_cast<size_t>(i) * kPlayerFileRecordSize + 2 * w));
}

const TeamFileRecord& TeamRecord(int16_t i) {
    if (i < 0 || i >= kTeamFileRecords) DataError("Trying to read team file record : '%d'", i);
    return TeamFile[static_cast<size_t>(i)];
}

int16_t TeamWord(int16_t i, int byte) {
    return static_cast<int16_t>(GetU16LE(TeamRecord(i).data() + byte));
}

// Reads a data file whole into the buffer; a file longer than the buffer holds more records than
// the tables can take. Returns the file and its pak set, for the checks of what was read to name.
std::string ReadWhole(const char* format, void* buffer, uint32_t size, const char* what, int limit) {
    char name[80];
    // The played nation is part of the file name, so SeasonCalendar must hold it before the
    // loading starts.
    std::snprintf(name, sizeof(name), format, static_cast<int>(SeasonCalendar.PlayedNation));
    PakFileEntry* file = PakOpenFile(name);
    std::string origin = PakEntryOrigin(file);
    const FatalFileScope scope(origin);
    if (PakFileSize(file) > size)
        DataError("Error: LoadPlayerAndTeamFiles(): '%s' holds more than %d %s", name, limit, what);
    PakReadFile(buffer, 0, size, file);
    PakCloseFile(file);
    return origin;
}

// These codes stand in a player's team field without naming a club, so the file check lets them
// pass.
bool IsNoClubCode(int32_t team) {
    return team == 252 || team == 254 || team == kNoClubTeam;
}

// Every rule the creation relies on, over the whole files, before anything is made from them.
void CheckTeamFile() {
    int leagueClubs = 0;
    int otherClubs = 0;
    for (int16_t i = 0; i < kTeamFileRecords; ++i) {
        int32_t division = GetTeamFileDivision(i);
        if (division < 0 || division > kMaxTeamFileDivision)
            DataError("Error: LoadPlayerAndTeamFiles(): team file record %d: division %d outside 0..%d", i,
                      division, kMaxTeamFileDivision);
        // Clubs of the played nation in division 5 or 6 have no league and count with the foreign
        // ones. The two groups are held in separate tables, each with its own limit.
        if (GetTeamFileNation(i) == SeasonCalendar.PlayedNation && division <= kMaxLeagueDivision)
            ++leagueClubs;
        else
            ++otherClubs;
    }
    if (leagueClubs > kClubRecordSlots)
        DataError("Error: LoadPlayerAndTeamFiles(): team file: %d clubs of the played nation's leagues, more "
                  "than the %d club records",
                  leagueClubs, kClubRecordSlots);
    if (otherClubs > kSmallClubSlots)
        DataError("Error: LoadPlayerAndTeamFiles(): team file: %d clubs outside the played nation's leagues, "
                  "more than the %d small "
                  "club records",
                  otherClubs, kSmallClubSlots);
}

void CheckPlayerFile() {
    int full = 0;
    int extra = 0;
    for (int32_t i = 0; i < kPlayerFileRecords; ++i) {
        // Word returns a signed number; the cast makes it comparable with the end mark. Records
        // behind the mark are not checked.
        if (static_cast<uint16_t>(Word(i, kPfInitial)) == kPlayerFileEnd) break;
        int32_t quality = Word(i, kPfQuality);
        if (quality < 0 || quality > kMaxQuality)
            DataError("Error: LoadPlayerAndTeamFiles(): player file record %d: quality %d outside 0..%d", i,
                      quality, kMaxQuality);
        int32_t kind = Word(i, kPfKind);
        if (kind < 0 || kind > kKindLast)
            DataError("Error: LoadPlayerAndTeamFiles(): player file record %d: kind %d outside 0..%d", i,
                      kind, kKindLast);
        int32_t nationality = Word(i, kPfNationality);
        if (nationality < 0 || nationality >= kNationalityCount)
            DataError("Error: LoadPlayerAndTeamFiles(): player file record %d: nationality %d outside 0..%d",
                      i, nationality, kNationalityCount - 1);
        // The value 4 is allowed here although it is no side: it asks MakePlayerStart to draw one.
        int32_t side = Word(i, kPfSide);
        if (side < 0 || side > kMaxSide)
            DataError("Error: LoadPlayerAndTeamFiles(): player file record %d: side %d outside 0..%d", i,
                      side, kMaxSide);
        int16_t team = Word(i, kPfTeam);
        // Creation looks the club up by this number again and does not test the result, so an
        // unknown team has to be stopped here.
        if (!IsNoClubCode(team) && FindClubByTeamNumber(team) < 0)
            DataError("Error: LoadPlayerAndTeamFiles(): player file record %d: team %d is no club of nation "
                      "%d and no no-club code",
                      i, team, static_cast<int>(SeasonCalendar.PlayedNation));
        // The counter moves only when the first condition holds, so each kind is counted by itself
        // and the first record over the limit fails.
        if (Word(i, kPfFullOrExtra) == 0 && ++full > kMaxFullPlayers)
            DataError("Error: LoadPlayerAndTeamFiles(): player file: more than %d full players",
                      kMaxFullPlayers);
        if (Word(i, kPfFullOrExtra) != 0 && ++extra > kMaxExtraPlayers)
            DataError("Error: LoadPlayerAndTeamFiles(): player file: more than %d extra players",
                      kMaxExtraPlayers);
    }
}

// Years above 16, as stored: a player of 28 gives 12.
int16_t Age(int16_t n) {
    return static_cast<int16_t>(GetPlayerAge(n));
}

// The steps of making a player from record i that a full and an extra player share, up to the side.
void MakePlayerStart(int16_t n, int32_t i, bool full) {
    PlayerPermRecord& perm = PlayerPermRecords[static_cast<size_t>(n)];
    SetPlayerInitial(n, Word(i, kPfInitial));
    // The cast to unsigned keeps a negative word from spreading its sign bit; the mask then leaves
    // 14 bits, and 3 bits for each of the looks below.
    Write(perm, kPermSurname, static_cast<uint16_t>(Word(i, kPfSurname)) & 0x3FFFu);
    Write(perm, kPermSkinColour, static_cast<uint16_t>(Word(i, kPfSkin)) & 7u);
    Write(perm, kPermHairColour, static_cast<uint16_t>(Word(i, kPfHairColour)) & 7u);
    Write(perm, kPermHairStyle, static_cast<uint16_t>(Word(i, kPfHairStyle)) & 7u);
    SetPlayerBidCount(n, 0);
    SetPlayerFileId(n, Word(i, kPfFileId));
    // The file gives the birth year without its century: in a year 1998 the entry 70 becomes 1998
    // - 1970 - 16 = 12.
    SetPlayerAge(n, SeasonCalendar.Year - (Word(i, kPfBirthYear) + 1900) - 16);
    // A start value that MakeMoneyAndStanding replaces for managers, club players and free agents;
    // others keep the 1.
    SetPlayerWage(n, 1);

    // Players under 32 get one to four years, older ones one or two. The first four player numbers
    // have a fixed 24 months, whatever was drawn.
    int32_t months = Age(n) < 16 ? 12 * (1 + Draw(4)) : 12 * (1 + Draw(2));
    if (n < kHumanManagerRecords) months = 24;
    SetPlayerContract(n, months);

    SetPlayerGoals(n, 0);
    SetPlayerApps(n, 0);
    SetPlayerFatigue(n, 0);
    SetPlayerFitness(n, 50);
    SetPlayerCaptain(n, 0);
    SetPlayerDisp(n, 0);
    SetPlayerSuspension(n, 0);
    SetPlayerRecuringInjury(n, 0);
    SetPlayerInjFlag(n, 0);
    SetPlayerLoanFlag(n, 0);

    int16_t c = FindClubByTeamNumber(Word(i, kPfTeam));
    SetPlayerClub(n, c);
    // Read back so that the tests below work with the club as the record holds it.
    c = static_cast<int16_t>(GetPlayerClub(n));

    int32_t a = Age(n);
    int32_t kind = Word(i, kPfKind);
    int32_t nationality = Word(i, kPfNationality);
    if (c < kClubNumbers) {
        // An international counts as five years more experienced, unless his stored age is 0.
        int32_t t = Word(i, kPfInternationalLevel) != 0 && a != 0 ? a + 5 : a;
        // A higher division number means less training: a stored age of 10 gives 2080 in division
        // 0 and 520 in division 3; for an international in division 0 it is 15 * 208 = 3120.
        SetPlayerTraining(n, t * kTrainingPerYear / (GetClubDivision(c) + 1));
    } else if (c == kFreeAgentClub) {
        SetPlayerTraining(n, a * kTrainingPerYear);
    } else {
        SetPlayerTraining(n, 0);
        // A full player who is neither at a club nor a free agent takes the played nation's
        // nationality instead of the file's; a manager keeps his own.
        if (full && kind != kKindManager) nationality = SeasonCalendar.PlayedNation;
    }
    // Has to be set before ChooseStats, which picks the personality by nationality.
    SetPlayerNationality(n, nationality);

    SetPlayerPerf(n, 0);
    SetPlayerShirt(n, 0);
    // Cleared before the position is set, because SetPlayerPositionFromFile may turn this flag or
    // the manager flag on again.
    SetPlayerTarrowby(n, 0);
    SetPlayerManager(n, 0);
    SetPlayerCaretaker(n, 0);
    SetPlayerPositionFromFile(n, static_cast<int16_t>(i), full ? 0 : 1);
    // Uses the age and the position, so both must be set by now.
    MakePlayerCareerRecord(n, static_cast<int16_t>(i));

    int32_t side = Word(i, kPfSide);
    if (side == kMaxSide) {
        int32_t position = GetPlayerPosition(n);
        // These positions always get a side of 1 .. 3. The others get 0 in two cases out of three,
        // which leaves 1 in 9 for each of 1, 2 and 3.
        if (position == 1 || position == 3 || position == 9)
            side = 1 + Draw(3);
        else
            side = Draw(3) == 0 ? 1 + Draw(3) : 0;
    }
    SetPlayerSide(n, side);
}

void ChooseStats(int16_t n, int32_t i, bool full) {
    int16_t quality = Word(i, kPfQuality);
    // Half the quality is the lower bound for the profiles: quality 80 asks for at least 40.
    auto m = static_cast<int16_t>(quality / 2);
    // A full player's abilities wait until MakePlayerEnd. An extra player gets them here, so his
    // curve is ready when MakeMoneyAndStanding derives a manager's reputation from it.
    if (full) {
        ChoosePlayerPhysicalStats(n, m);
        ChoosePlayerPersonality(n, static_cast<int16_t>(GetPlayerNationality(n)), m);
        return;
    }
    ChoosePlayerPersonality(n, static_cast<int16_t>(GetPlayerNationality(n)), m);
    ChoosePlayerPhysicalStats(n, m);
    SetPlayerAbilityStats(n, ChoosePlayerAbilityStats(n));
    SetPlayerAbilityCurve(n, ChoosePlayerAbilityCurve(n, quality, Word(i, kPfInternationalLevel)));
}

void MakeMoneyAndStanding(int16_t n, int32_t i) {
    auto c = static_cast<int16_t>(GetPlayerClub(n));
    int32_t quality = Word(i, kPfQuality);
    // A manager with a club takes over its reputation and its tactic from the team file. He
    // returns early, so his experience stays 15 and is not replaced by his age.
    if (GetPlayerPositionOrManager(n) == kKindManager && c < kClubNumbers) {
        SetPlayerWage(n, ComputePlayerWage(n, c) / 25);
        SetPlayerExp(n, 15);
        SetPlayerRep(n, GetClubRep(c));
        // Spreads the managers' appearances over 16 .. 47 by club number, without a random draw.
        SetPlayerApps(n, (c & 31) + 16);
        Write(PlayerPermRecords[static_cast<size_t>(n)], kPermTactic,
              static_cast<uint32_t>(GetTeamFileTactic(c)) & 7u);
        return;
    }
    Write(PlayerPermRecords[static_cast<size_t>(n)], kPermTactic,
          static_cast<uint32_t>(kTacticDraw[static_cast<size_t>(Draw(20))]) & 7u);
    if (GetPlayerPositionOrManager(n) == kKindManager) {
        SetPlayerWage(n, 255);
        // Curves end at 249, so the reputation is at most 20. For a full manager the curve is not
        // chosen yet; MakePlayerEnd sets the value again.
        SetPlayerRep(n, GetPlayerAbilityCurve(n) / 12);
    } else if (c < kClubNumbers) {
        SetPlayerWage(n, ComputePlayerWage(n, c) / 25);
        int32_t rep = GetClubRep(c);
        // Reputation grows with age from a quarter of the club's: at stored age 12 and club
        // reputation 80 it is 12 * 80 / 24 + 20 = 60.
        SetPlayerRep(n, Age(n) * rep / 24 + rep / 4);
    } else if (c == kFreeAgentClub) {
        SetPlayerWage(n, ComputePlayerWage(n, kFreeAgentClub) / 25);
        SetPlayerRep(n, quality / 2);
    }
    SetPlayerExp(n, Age(n));
}

void MakePlayerEnd(int16_t n, int32_t i, bool full) {
    auto c = static_cast<int16_t>(GetPlayerClub(n));
    for (int cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(n, 0xFF, cup);
    SetPlayerMorale(n, 60);
    SetPlayerIntDuty(n, 0);
    SetPlayerBRClause(n, DecidePlayerBRClause(n, c));
    SetPlayerRRClause(n, DecidePlayerRRClause(n, c));
    SetPlayerSaleStatus(n, 0);
    MakeMoneyAndStanding(n, i);
    // An extra player already got his abilities in ChooseStats.
    if (!full) return;
    // The stats come before the curve, because the curve search starts from the value they give
    // the player's main skill.
    SetPlayerAbilityStats(n, ChoosePlayerAbilityStats(n));
    SetPlayerAbilityCurve(n,
                          ChoosePlayerAbilityCurve(n, Word(i, kPfQuality), Word(i, kPfInternationalLevel)));
    // A manager without a league club is as well known as he is able: read before his curve is chosen,
    // his reputation would be that of the record's last occupant.
    if (n > kHumanManagerRecords && GetPlayerPositionOrManager(n) == kKindManager && c >= kClubNumbers)
        SetPlayerRep(n, GetPlayerAbilityCurve(n) / 12);
}

void ClearLoansAndInjuries() {
    // The player number kFreeSlot marks a slot as unused; the remaining fields are reset with it.
    for (int16_t slot = 0; slot < kLoanSlots; ++slot) {
        SetLoanPlayer(slot, kFreeSlot);
        SetLoanClub(slot, 0xFF);
        SetLoanWeeks(slot, 0);
    }
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        SetPatientPlayer(slot, kFreeSlot);
        SetPatientInjuryTime(slot, 0);
        SetPatientInjuryType(slot, 0);
    }
}

// Both creation passes stop at the same record as CheckPlayerFile, so no unchecked record becomes
// a player.
bool IsEndRecord(int32_t i) {
    return static_cast<uint16_t>(Word(i, kPfInitial)) == kPlayerFileEnd;
}

// The personality row meets the wishes of the player's nationality.
bool PersonalityFits(const std::array<uint8_t, 7>& row, int16_t nationality, int16_t m) {
    const int aggression = row[0], greed = row[1], loyalty = row[2], spirit = row[3], intelligence = row[4],
              leadership = row[5];
    // Only the default case looks at m. The nationalities listed have fixed bounds, so there the
    // player's quality has no influence.
    switch (nationality) {
        case 2: return aggression >= 80 && intelligence >= 80;
        case 3: return spirit >= 80 && intelligence >= 80;
        case 42:
            return intelligence <= 100 && aggression >= 80 && loyalty <= 100 && leadership <= 80 &&
                   spirit <= 100;
        case 48:
        case 53:
        case 74:
        case 81:
        case 87:
        case 88:
        case 94:
        case 95: return spirit <= 120 && loyalty <= 120 && aggression >= 80 && greed >= 80;
        default: return intelligence >= m;
    }
}

} // namespace

int16_t GetTeamFileTeamNumber(int16_t i) {
    return TeamWord(i, 0);
}
int16_t GetTeamFileNation(int16_t i) {
    return TeamWord(i, 2);
}
int16_t GetTeamFileMapX(int16_t i) {
    return TeamWord(i, 4);
}
int16_t GetTeamFileMapY(int16_t i) {
    return TeamWord(i, 6);
}
int16_t GetTeamFileDivision(int16_t i) {
    return TeamWord(i, 8);
}
int16_t GetTeamFileRep(int16_t i) {
    return TeamWord(i, 10);
}
int16_t GetTeamFileTacticWord(int16_t i) {
    return TeamWord(i, 12);
}
// The one 32-bit field; the other getters read 16-bit words at even offsets from 0 to 12.
uint32_t GetTeamFileCapacity(int16_t i) {
    return GetU32LE(TeamRecord(i).data() + 16);
}

void LoadPlayerAndTeamFiles() {
    // A second load gives back the earlier buffer first, or its memory would be lost.
    if (g_playerFile) FreePlayerFileBuffer();
    AllocMem(&g_playerFile, static_cast<uint32_t>(kPlayerFileSize), MemType::ManualNoMove);
    const std::string players =
        ReadWhole("TBX\\Loaddata\\player%d.Dat", g_playerFile, static_cast<uint32_t>(kPlayerFileSize),
                  "records", kPlayerFileRecords);
    std::array<uint8_t, kTeamFileSize> teams{};
    const std::string clubs = ReadWhole("TBX\\Loaddata\\team%d.Dat", teams.data(),
                                        static_cast<uint32_t>(kTeamFileSize), "clubs", kTeamFileRecords);
    // Copied record by record before the checks, because CheckTeamFile reads through TeamFile.
    for (int i = 0; i < kTeamFileRecords; ++i)
        std::memcpy(TeamFile[static_cast<size_t>(i)].data(), teams.data() + i * kTeamFileRecordSize,
                    kTeamFileRecordSize);
    {
        // Within this block an error names the team file; the scope after it does the same for the
        // player file.
        const FatalFileScope scope(clubs);
        CheckTeamFile();
    }
    const FatalFileScope scope(players);
    CheckPlayerFile();
}

void FreePlayerFileBuffer() {
    if (g_playerFile) FreeMem(&g_playerFile);
    // A null pointer is what the other functions take as no file loaded, so a second call here
    // does nothing.
    g_playerFile = nullptr;
}

// The checked way to a word of the file, for code that cannot vouch for its index; it stops when
// no file is loaded.
int16_t GetPlayerFileWord(int32_t i, int w) {
    if (!g_playerFile) ABORT(kModule, "GetPlayerFileWord(): no player file loaded");
    if (i < 0 || i >= kPlayerFileRecords || w < 0 || w >= kPlayerFileWords)
        DataError("Trying to read player file record : '%d,%d'", i, w);
    return Word(i, w);
}

void ClearGameDatabase() {
    PlayerRecords = {};
    ExtraPlayerRecords = {};
    PlayerPermRecords = {};
    FullPlayerCount = 0;
    PlayerTotal = 0;
    RebuildPlayerClubShadow();

    // A slot of 0 is valid, so clubs without a record need -1.
    ClubMap.fill(-1);
    ClubRecords = {};
    SmallClubRecords = {};
    for (int16_t club = 0; club < kClubNumbers; ++club) ClearClubBids(club);

    ClearLoansAndInjuries();
    ClearAllBidInfo();
    for (ReserveRecord& r : ReserveRecords) r = {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0};
    Entrants16.fill(kNoEntrant);
    Entrants32.fill(kNoEntrant);
    Entrants64.fill(kNoEntrant);
    ClearCareerHistory();

    AgeCurveTable = {};
    StatCurveTable = {};
    AbilityProfileTable = {};
    PhysicalProfileTable = {};
    PersonalityProfileTable = {};
    PositionProfileIndex = {};
    // Every new game deals the personalities from the first row again.
    PersonalityCursor = 0;
    MoneyPool = kMoneyPoolAtStart;
    ClearClubStrengthTable();
    SackedManager = 0;
    JobOfferClub = -1;
    JobOfferManager = 0;
    SackingClub = -1;

    // A club's place survives the clearing of the standings; a club outside the new game's tables
    // would keep the one it had in the last game.
    LeagueStanding = {};
    for (auto& row : DivisionList) row.fill(kNoTableClub);
    for (auto& row : TableOrder) row.fill(kNoTableClub);
    ClearCupTable();
    for (auto& flags : CupDrawFlags) flags.fill(0);
    for (CupGroupEntry& entry : CupGroupTable) entry = {};
    for (auto& group : ChampLeagueGroups) group.fill(kCupTableEmpty);
    for (auto& row : DivisionClubLists) row.fill(-1);
    for (auto& team : NationalTeam) team.fill(-1);
    // Player numbers are given out anew. A squad left from the last game would make the next
    // release change the duty of unrelated players.
    for (auto& squad : NationalSquad) squad.fill(-1);
    NationalCaptain.fill(-1);
    for (auto& row : PlayOffEntrants) row.fill(kNoHonour);
    ClubSquadSize.fill(0);
    ClubAvailablePlayers.fill(0);
    TransferLogNext = 0;
    ClearHumanBusiness();
}

void CreateGameDatabase() {
    if (!g_playerFile) ABORT(kModule, "CreateGameDatabase(): no player file loaded");
    SeasonCalendar.DayNo = 0;
    ClearLoansAndInjuries();
    // The players' profiles and curves are chosen from these tables, which ClearGameDatabase
    // leaves all zero, so they must be built before the first player.
    BuildPersonalityProfiles();
    BuildPhysicalProfiles();
    BuildAbilityProfiles();
    BuildAgeCurveTable();
    BuildStatCurveTable();

    // The next free player number; it runs on through both passes, so there are no gaps.
    int32_t n = 0;
    for (int32_t i = 0; i < kPlayerFileRecords; ++i) {
        Poll();
        if (IsEndRecord(i)) break;
        if (Word(i, kPfFullOrExtra) != 0) continue;
        // Both counts are raised before the player is made, so his number already counts as a full
        // player while his fields are written.
        FullPlayerCount = static_cast<uint16_t>(n + 1);
        PlayerTotal = static_cast<uint16_t>(n + 1);
        auto p = static_cast<int16_t>(n);
        MakePlayerStart(p, i, true);
        ChooseStats(p, i, true);
        MakePlayerEnd(p, i, true);
        ++n;
    }
    ClearAllBidInfo();
    FullPlayerCount = static_cast<uint16_t>(n);

    // FullPlayerCount stays fixed from here on and only PlayerTotal grows; that is what tells an
    // extra player's number from a full one's.
    for (int32_t i = 0; i < kPlayerFileRecords; ++i) {
        Poll();
        if (IsEndRecord(i)) break;
        if (Word(i, kPfFullOrExtra) == 0) continue;
        PlayerTotal = static_cast<uint16_t>(n + 1);
        auto p = static_cast<int16_t>(n);
        MakePlayerStart(p, i, false);
        ChooseStats(p, i, false);
        MakePlayerEnd(p, i, false);
        ++n;
    }
    ClearAllBidInfo();
    // Sets the total also when the second pass made nobody.
    PlayerTotal = static_cast<uint16_t>(n);
}

void ChoosePlayerPhysicalStats(int16_t player, int16_t minimum) {
    const int32_t m = minimum;
    // Tries at most 250 rows. If none reaches the wanted composure, the last one drawn stays.
    for (int draw = 0; draw < 250; ++draw) {
        int32_t row;
        // The position decides which stretch of the profile table is drawn from, and m moves it
        // up: with m = 40, position 1 draws rows 190 .. 289 and position 6 rows 40 .. 164.
        switch (GetPlayerPosition(player)) {
            case 1:
            case 3:
            case 8:
            case 12: row = m + 150 + Draw(100); break;
            case 9: row = m + 175 + Draw(75); break;
            case 6:
            case 10: row = m + Draw(125); break;
            case 11: row = m + 100 + Draw(250); break;
            // Two draws in three stay within the first 125 rows above m; the third may reach 249
            // above it.
            default: row = Draw(3) == 0 ? m + Draw(250) : m + Draw(125); break;
        }
        // Stored before the test, because the composure is read through the player's own record.
        SetPlayerPhysicalStats(player, row);
        if (GetPlayerPhysicalStat(player, kStatComposure) >= m) return;
    }
}

void ChoosePlayerPersonality(int16_t player, int16_t nationality, int16_t minimum) {
    // The double remainder brings a negative cursor into range as well: -1 becomes the last row.
    const int32_t start = ((PersonalityCursor % kProfileRows) + kProfileRows) % kProfileRows;
    int32_t chosen = start;
    // Goes round the table once at most; when no row fits, the start row is taken.
    for (int k = 0; k < kProfileRows; ++k) {
        int32_t row = (start + k) % kProfileRows;
        if (PersonalityFits(PersonalityProfileTable[static_cast<size_t>(row)], nationality, minimum)) {
            chosen = row;
            break;
        }
    }
    Write(PlayerPermRecords[static_cast<size_t>(player)], kPermPersonalityStats,
          static_cast<uint32_t>(chosen));
    // The next search begins behind the row just used and wraps at the end of the table.
    PersonalityCursor = (chosen + 1) % kProfileRows;
}

int16_t ChoosePlayerAbilityCurve(int16_t player, int16_t quality, int16_t level) {
    // Quality in percent of 250 curve rows: 80 gives 200. Except at level 1, this is the result
    // itself.
    int32_t limit = quality * 250 / 100;
    int32_t result = limit;
    if (level == 1) {
        int32_t position = GetPlayerPosition(player);
        // The skill that matters for the position: keeping in goal, tackling for 1 .. 4, passing
        // for 5 .. 9, shooting from 10 up.
        int s = position == 0   ? kStatKeeping
                : position <= 4 ? kStatTackling
                : position <= 9 ? kStatPassing
                                : kStatShooting;
        // How far along the age curve the player stands: training 2080 and 300 career appearances
        // give (1040 + 300) / 2 = 670.
        int32_t x = (GetPlayerTraining(player) / 2 + GetPlayerCareerApps(player)) / 2;
        int32_t base =
            AbilityProfileTable[static_cast<size_t>(GetPlayerAbilityStats(player))][static_cast<size_t>(s)];
        result = -1;
        int32_t best = 0;
        for (int32_t r = 0; r < limit; ++r) {
            // The table is flat, with the position running fastest, then the skill, then the row;
            // an index beyond its end counts as entry 0.
            int32_t word = r * kStatCurveColumns * kStatPositions + s * kStatPositions + position;
            auto e = static_cast<int16_t>(
                word >= 0 && word < kStatCurveWords ? StatCurveTable[static_cast<size_t>(word)] : 0);
            int32_t value = base + GetAgeCurveValue(e, static_cast<int16_t>(x));
            // Of several rows with the same best value the lowest is kept.
            if (value > best) {
                best = value;
                result = r;
            }
        }
    }
    // Quality 100 gives 250, one past the last row.
    if (result >= 250) result = 249;
    return static_cast<int16_t>(result);
}

void SetPlayerPositionFromFile(int16_t player, int16_t fileIndex, int16_t keep) {
    int32_t kind = GetPlayerFileWord(fileIndex, kPfKind);
    // Kinds 0 .. 12 are positions already; the kinds above them name a group to draw from or a
    // special role.
    if (kind >= 0 && kind <= 12) {
        SetPlayerPosition(player, kind);
    } else if (kind == kKindManager) {
        SetPlayerManager(player, 1);
        // With keep at 0 the manager gets a playing position of 0 .. 12; otherwise he gets 13,
        // which no player kind up to 12 can give.
        SetPlayerPosition(player, keep == 0 ? Draw(13) : 13);
    } else if (kind == kKindDefender) {
        SetPlayerPosition(player, kDefenderDraw[static_cast<size_t>(Draw(10))]);
    } else if (kind == kKindMidfielder) {
        SetPlayerPosition(player, kMidfielderDraw[static_cast<size_t>(Draw(10))]);
    } else if (kind == kKindForward) {
        SetPlayerPosition(player, kForwardDraw[static_cast<size_t>(Draw(10))]);
    } else {
        // Whatever kind is left carries its position as the distance from kKindTarrowbyBase.
        SetPlayerTarrowby(player, 1);
        SetPlayerPosition(player, kind - kKindTarrowbyBase);
    }
}

int16_t GetTeamFileTactic(int16_t club) {
    // Only the club's own team (or a no-club code for itself) can map to it; the search confirms it.
    const bool listed = club >= 0 && club < kClubNumbers;
    const int16_t candidate = listed ? GetClubTeamNumber(club) : club;
    for (int16_t i = 0; i < kTeamFileRecords; ++i) {
        const int16_t team = GetTeamFileTeamNumber(i);
        // The plain comparison of numbers comes first and spares the club search for nearly every
        // record. A negative club has no number to compare and goes through the search each time.
        if ((club < 0 || team == candidate) && FindClubByTeamNumber(team) == club)
            return GetTeamFileTacticWord(i);
    }
    // A club that no record maps to plays tactic 0.
    return 0;
}

void MakePlayerCareerRecord(int16_t player, int16_t fileIndex) {
    int32_t a = GetPlayerAge(player);
    int32_t b = GetPlayerFileWord(fileIndex, kPfQuality) / 4;
    // Low qualities draw a yearly limit of 9 .. 19 instead; quality 80 gives 20, so 0 .. 19
    // appearances a year.
    if (b <= 10) b = 9 + Draw(11);
    int32_t level = GetPlayerFileWord(fileIndex, kPfInternationalLevel);
    int32_t position = GetPlayerPosition(player);
    // kCareerShapes has no row beyond 13, so a higher position must not get past this line.
    if (position > 13) FatalError("invalid player position for player : %d ,INDEX:%d", player, fileIndex);
    const CareerShape& shape = kCareerShapes[static_cast<size_t>(position)];
    const bool international = (level == 1 || level == 2) && shape.caps1 > 0;

    int32_t apps = 0;
    int32_t caps = 0;
    // One round for each year above 16; a player of 16 has no career yet.
    for (int32_t year = 0; year < a; ++year) {
        apps += Draw(b);
        // An international gets at least one cap a year: at position 5, 1 .. 3 for level 1 and 1
        // .. 4 for level 2.
        if (international) caps += 1 + Draw(level == 1 ? shape.caps1 : shape.caps2);
    }
    int32_t intGoals = international ? Draw(caps + 1) : 0;
    // The divisor makes defenders score less: from 100 appearances a divisor of 4 allows up to 25
    // goals, a divisor of 1 up to 100.
    int32_t goals = Draw(apps + 1) / shape.goalDivisor;
    SetPlayerCareerGoals(player, goals);
    // Doubled only after the goals were drawn, so career goals never exceed half the appearances
    // stored.
    SetPlayerCareerApps(player, apps * 2);
    SetPlayerIntGoals(player, intGoals);
    SetPlayerCaps(player, caps);
}
