/*
 * Checks a nation's three files against each other and against the game's tables, and gathers a
 * message for what it finds wrong instead of stopping at the first problem. CheckWorld drives it:
 * a wrong file size ends the check at once, because the readers index by fixed record sizes
 * without testing bounds. Then the team records are checked, and the player records up to the end
 * record are turned into a list of Person, with the team number resolved to a club slot through
 * the team table. The later passes share that list and add to the same Problems.
 */
#include "world/worldcheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

namespace {

// Clubs per league division of each nation.
constexpr std::array<std::array<int, kLeagueDivisions>, kWorldNations> kDivisionClubs = {
    {{20, 24, 24, 24, 22}, {10, 10, 10, 10, 0}}};
// The limits below are compared with the totals that the passes count; MakePlayers chooses its
// numbers to stay within them, such as 160 reserves for the minimum of 150.
constexpr int kSmallClubSlots = 140;
constexpr int kMinReservePool = 150;
constexpr int kMinReserveKeepers = 15, kMaxReserveKeepers = 25;
constexpr int kMinFreeManagers = 20;
constexpr int kMinFreePlayers = 40, kMinFreeKeepers = 5;
constexpr int kMinNationalPlayers = 30, kMinNationalKeepers = 4;
constexpr int kMaxSquad = 32;
// The two group tables are indexed by KindGroup's result: goalkeepers, defenders, midfielders,
// forwards. The first is for clubs of the nation itself, the second for foreign ones.
constexpr std::array<int, 4> kMinGroup = {2, 6, 6, 4};
constexpr std::array<int, 4> kMinForeignGroup = {2, 4, 4, 2};
// Records 0 to 3 are the human managers and record 4 the one for a club without a manager. Their
// positions are fixed, and they are left out of the club and job-market counts.
constexpr int kSpecialRecords = 5;

class Problems {
public:
    explicit Problems(int nation) : nation_(nation) {}
    // In the format attribute the hidden this pointer counts as argument 1, so the format is 2 and
    // its values start at 3. A message longer than 255 characters is cut, not overrun.
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        list_.push_back("nation " + std::to_string(nation_) + ": " + text);
    }
    std::vector<std::string> list_;

private:
    int nation_;
};

struct TeamRecord {
    int team, nation, division, rep, tactic;
    uint32_t capacity;
};

// Needs a team file of full size and a slot from 0 to 249; CheckWorld has tested the size before
// the first call. The fields are read unsigned, so none of them is negative.
TeamRecord ReadTeam(std::span<const uint8_t> teams, int c) {
    const std::span<const uint8_t> r = teams.subspan(size_t(c) * kTeamRecordSize, kTeamRecordSize);
    return {ReadU16(r, kTeamNumberAt), ReadU16(r, kTeamNationAt), ReadU16(r, kTeamDivisionAt),
            ReadU16(r, kTeamRepAt),    ReadU16(r, kTeamTacticAt), ReadU32(r, kTeamCapacityAt)};
}

// The team number has to be tested as well: MakeWorld writes some empty slots with the nation's
// own number and division 4, and these would otherwise count as league clubs.
bool IsLeagueClub(int nation, const TeamRecord& t) {
    return t.team != kNoTeamNumber && t.nation == nation && t.division < kLeagueDivisions;
}

// The club of a team number in the nation's world, -1 when it has none.
int ClubOfTeam(const WorldTables& tables, int team) {
    // Empty slots hold 255 in the table too, so that number is refused and gives -1 instead of the
    // first empty slot.
    for (int c = 0; c < kWorldClubs; ++c)
        if (tables.teamTable[c] == team && team != kNoTeamNumber) return c;
    return -1;
}

// These codes stand where a team number would be, so they are tested before the number is looked
// up in the team table.
bool IsNoClubCode(int team) {
    return team == kOverseasClub || team == kReservePool || team == kNoClub;
}

// Keeps two kinds of count: which records take one of the 114 club records, and how many of the
// others need a small-club slot. In nation 0 the leagues have 20 + 24 + 24 + 24 + 22 = 114 clubs
// and use up the club records, which leaves 136 slots against a limit of 140. Nation 1 has 40
// league clubs, so up to 74 empty slots can take club records.
void CheckTeams(int nation, const WorldTables& tables, std::span<const uint8_t> teams, Problems& p) {
    std::array<int, kLeagueDivisions> perDivision{};
    int small = 0;
    int clubRecords = 0;
    for (int c = 0; c < kWorldClubs; ++c) {
        const TeamRecord t = ReadTeam(teams, c);
        if (t.team != tables.teamTable[c])
            p.Add("team file record %d: team %d, but the team table has %d", c, t.team, tables.teamTable[c]);
        // The slot rule of the club set-up: the nation and a division below 5 give a club record.
        if (t.nation == nation && t.division < kLeagueDivisions)
            ++clubRecords;
        else if (t.team == kNoTeamNumber)
            ++small;
        // An empty slot ends here, since its nation 32 and its zero capacity would break the rules
        // for real clubs below. It has already been counted above.
        if (t.team == kNoTeamNumber) continue;
        if (t.nation >= kWorldCountries) p.Add("team file record %d: nation %d out of range", c, t.nation);
        if (t.rep < 3 || t.rep > 63) p.Add("team file record %d: reputation %d outside 3..63", c, t.rep);
        if (t.tactic > 5) p.Add("team file record %d: tactic %d outside 0..5", c, t.tactic);
        if (t.capacity == 0) p.Add("team file record %d: stadium without capacity", c);
        if (IsLeagueClub(nation, t))
            ++perDivision[t.division];
        else
            ++small;
    }
    for (int d = 0; d < kLeagueDivisions; ++d)
        if (perDivision[d] != kDivisionClubs[nation][d])
            p.Add("team file: division %d has %d clubs, not %d", d, perDivision[d],
                  kDivisionClubs[nation][d]);
    if (clubRecords > kWorldClubRecords)
        p.Add("team file: %d records take club records, more than the %d there are", clubRecords,
              kWorldClubRecords);
    if (small > kSmallClubSlots)
        p.Add("team file: %d clubs outside the leagues, more than the %d small-club slots", small,
              kSmallClubSlots);
    // A seeded team must be in the team table and its team-file record must name this nation; an
    // unknown team is skipped after its message, as there is no record to read.
    for (size_t i = 0; i < tables.rankingSeed.size(); ++i) {
        const int c = ClubOfTeam(tables, tables.rankingSeed[i]);
        if (c < 0) {
            p.Add("ranking seed entry %zu: team %d is not in the team table", i, tables.rankingSeed[i]);
            continue;
        }
        const TeamRecord t = ReadTeam(teams, c);
        if (t.nation != nation) p.Add("ranking seed entry %zu: team %d is not of the nation", i, t.team);
    }
}

// The record number is the index in the player file. Records are added without gaps from 0, so it
// is also the position in the list, which CheckSpecial relies on.
struct Person {
    size_t record;
    PlayerFileRecord r;
    int club; // in the nation's world; -1 for the no-club codes
};

// The nationality a record's player has once the game is made: away from any club of the world
// (and not abroad) a player counts as one of the played nation's.
int GameNationality(int nation, const Person& person) {
    // A free or reserve full player recorded with nationality 13 in nation 0's file therefore
    // counts as 0 when CheckPools adds up the national teams. Extra players, players at a club,
    // players abroad and managers keep the nationality of the record.
    const PlayerFileRecord& r = person.r;
    if (r[PW_FULL_OR_EXTRA] != 0 || person.club >= 0 || r[PW_TEAM] == kOverseasClub ||
        r[PW_KIND] == kKindManager)
        return r[PW_NATIONALITY];
    return nation;
}

// A team of the nation's world that is not of the nation.
bool ForeignTeam(int nation, const WorldTables& tables, std::span<const uint8_t> teams, int team) {
    // The file id -1 of a player who is not abroad and the number 255 belong to no club, so the
    // answer for them is false.
    const int c = team < 0 || team == kNoTeamNumber ? -1 : ClubOfTeam(tables, team);
    return c >= 0 && ReadTeam(teams, c).nation != nation;
}

// The tests are independent, so one bad record can give several messages. Some rules cross over
// into the other data: the team number needs the team table, and the file id of a player abroad
// needs the team file.
void CheckRecord(int nation, const Person& person, const WorldTables& tables, std::span<const uint8_t> teams,
                 Problems& p) {
    const PlayerFileRecord& r = person.r;
    const size_t i = person.record;
    // Initials run from 1 for A to 26 for Z, and 0 means none, as in the human managers' records.
    if (r[PW_INITIAL] < 0 || r[PW_INITIAL] > 26)
        p.Add("player record %zu: initial %d outside 0..26", i, r[PW_INITIAL]);
    // Surname ids have 14 bits, so the names file's entries from 16384 up exist but may not be
    // given to anybody.
    if (r[PW_SURNAME] < 0 || r[PW_SURNAME] >= (1 << 14))
        p.Add("player record %zu: surname %d outside 0..16383", i, r[PW_SURNAME]);
    if (r[PW_QUALITY] < 0 || r[PW_QUALITY] > 100)
        p.Add("player record %zu: quality %d outside 0..100", i, r[PW_QUALITY]);
    if (r[PW_KIND] < 0 || r[PW_KIND] > kLastKind)
        p.Add("player record %zu: kind %d outside 0..%d", i, r[PW_KIND], kLastKind);
    for (int w : {PW_SKIN, PW_HAIR_COLOUR, PW_HAIR_STYLE})
        if (r[w] < 0 || r[w] > 7) p.Add("player record %zu: look %d outside 0..7", i, r[w]);
    if (r[PW_NATIONALITY] < 0 || r[PW_NATIONALITY] > 95)
        p.Add("player record %zu: nationality %d outside 0..95", i, r[PW_NATIONALITY]);
    // Birth years count from 1900: a word of 60 gives 98 - 60 = 38. The higher lower limit of 25
    // holds for pure managers; a player-manager is judged as a player, from 16.
    const int age = kStartYear - 1900 - r[PW_BIRTH_YEAR];
    const int lowest = r[PW_KIND] == kKindManager ? 25 : 16;
    if (age < lowest || age > 79) p.Add("player record %zu: age %d unbelievable", i, age);
    if (r[PW_INTERNATIONAL] < 0 || r[PW_INTERNATIONAL] > 2)
        p.Add("player record %zu: international level %d outside 0..2", i, r[PW_INTERNATIONAL]);
    if (r[PW_SIDE] < 0 || r[PW_SIDE] > 4) p.Add("player record %zu: side %d outside 0..4", i, r[PW_SIDE]);
    // The record's words are signed, so the team number is turned back into an unsigned one before
    // it is compared. The file id below stays signed, because its empty value is -1.
    const int team = uint16_t(r[PW_TEAM]);
    if (!IsNoClubCode(team) && ClubOfTeam(tables, team) < 0)
        p.Add("player record %zu: unknown team number %d", i, team);
    const int fileId = r[PW_FILE_ID];
    if (team != kOverseasClub && fileId != kNoFileId)
        p.Add("player record %zu: file id %d, but only a player abroad carries one (-1)", i, fileId);
    if (team == kOverseasClub && !ForeignTeam(nation, tables, teams, fileId))
        p.Add("player record %zu: abroad with file id %d, not the team number of a foreign club", i, fileId);
}

// The first five records are found by position, so a shorter list ends the check before they are
// indexed.
void CheckSpecial(const std::vector<Person>& people, Problems& p) {
    if (people.size() < kSpecialRecords) {
        p.Add("player file: fewer than %d records", kSpecialRecords);
        return;
    }
    for (int i = 0; i < kSpecialRecords; ++i) {
        const PlayerFileRecord& r = people[i].r;
        if (r[PW_KIND] != kKindManager || uint16_t(r[PW_TEAM]) != kNoClub || r[PW_FULL_OR_EXTRA] != 0)
            p.Add("player record %d: a human manager's or the no-manager record must be a full manager "
                  "without a club",
                  i);
        if (i < 4 && r[PW_SURNAME] != 0)
            p.Add("player record %d: a human manager's record must carry the typed name (surname 0)", i);
    }
    // Starts at record 4, the no-manager record, because that one and those after it need a real
    // surname; entry 0 belongs to records 0 to 3.
    for (size_t i = kSpecialRecords - 1; i < people.size(); ++i)
        if (people[i].r[PW_SURNAME] == 0)
            p.Add("player record %zu: surname 0 is the human manager's typed name", i);
}

// Counts managers, players and position groups per club slot in one pass over the people, then
// judges the slots in a second.
void CheckClubs(int nation, std::span<const uint8_t> teams, const std::vector<Person>& people, Problems& p) {
    struct Count {
        int managers = 0, players = 0;
        std::array<int, 4> groups{};
    };
    std::array<Count, kWorldClubs> counts{};
    for (const Person& person : people) {
        // A person without a club has slot -1, which must not index the counts.
        if (person.record < kSpecialRecords || person.club < 0) continue;
        Count& count = counts[person.club];
        const int kind = person.r[PW_KIND];
        if (kind == kKindManager) {
            ++count.managers;
            continue;
        }
        // A player-manager counts twice, as the club's manager and as a player. KindGroup gives
        // him the group of his position: kind 22 is position 5, a midfielder.
        if (kind >= kKindPlayerManager) ++count.managers;
        ++count.players;
        const int group = KindGroup(kind);
        if (group >= 0) ++count.groups[group];
    }
    for (int c = 0; c < kWorldClubs; ++c) {
        const TeamRecord t = ReadTeam(teams, c);
        if (t.team == kNoTeamNumber) continue;
        const Count& count = counts[c];
        const bool league = IsLeagueClub(nation, t);
        if (league && count.managers != 1)
            p.Add("club %d (team %d): %d managers, not one", c, t.team, count.managers);
        // The manager takes one of the 32 places, so a club with a manager passes with 31 players
        // and is reported with 32.
        if (count.players + (count.managers > 0 ? 1 : 0) > kMaxSquad)
            p.Add("club %d (team %d): %d players, more than a squad of %d holds", c, t.team, count.players,
                  kMaxSquad);
        const auto& minimum = t.nation == nation ? kMinGroup : kMinForeignGroup;
        static constexpr const char* kGroupNames[] = {"goalkeepers", "defenders", "midfielders", "forwards"};
        // A club of the nation outside its leagues has no minimum per group. A foreign club has
        // the lower one, and a league club needs 2, 6, 6 and 4.
        if (league || t.nation != nation)
            for (int g = 0; g < 4; ++g)
                if (count.groups[g] < minimum[g])
                    p.Add("club %d (team %d): %d %s, fewer than %d", c, t.team, count.groups[g],
                          kGroupNames[g], minimum[g]);
    }
}

// One pass sorts the people into the reserve pool, the free managers, the free players and the
// nationalities; the limits are compared after it.
void CheckPools(int nation, const std::vector<Person>& people, Problems& p) {
    int reserves = 0, reserveKeepers = 0, freeManagers = 0, freePlayers = 0, freeKeepers = 0;
    std::array<int, kWorldCountries> national{}, nationalKeepers{};
    for (const Person& person : people) {
        const PlayerFileRecord& r = person.r;
        const int team = uint16_t(r[PW_TEAM]);
        if (team == kReservePool) {
            if (r[PW_FULL_OR_EXTRA] != 0 || r[PW_KIND] == kKindManager || r[PW_KIND] >= kKindPlayerManager)
                p.Add("player record %zu: a reserve must be a full player", person.record);
            ++reserves;
            if (r[PW_KIND] == 0) ++reserveKeepers;
            continue; // reserves play for no nation: they have no wage
        }
        // The five special records also have club 255, so without the test on the record number
        // they would pass for managers looking for work.
        const bool free = person.record >= kSpecialRecords && team == kNoClub && r[PW_FULL_OR_EXTRA] == 0;
        if (free && r[PW_KIND] == kKindManager) ++freeManagers;
        if (free && KindGroup(r[PW_KIND]) >= 0 && r[PW_KIND] < kKindPlayerManager) {
            ++freePlayers;
            if (r[PW_KIND] == 0) ++freeKeepers;
        }
        if (r[PW_KIND] == kKindManager) continue;
        const int nationality = GameNationality(nation, person);
        // Nationalities up to 95 are allowed, but just 0 to 31 have a national team to fill.
        // Player-managers count among its players, not among its goalkeepers.
        if (nationality < kWorldCountries) {
            ++national[nationality];
            if (KindGroup(r[PW_KIND]) == 0 && r[PW_KIND] < kKindPlayerManager) ++nationalKeepers[nationality];
        }
    }
    if (reserves < kMinReservePool)
        p.Add("reserve pool: %d players, fewer than %d", reserves, kMinReservePool);
    if (reserveKeepers < kMinReserveKeepers || reserveKeepers > kMaxReserveKeepers)
        p.Add("reserve pool: %d goalkeepers, not %d..%d", reserveKeepers, kMinReserveKeepers,
              kMaxReserveKeepers);
    if (freeManagers < kMinFreeManagers)
        p.Add("job market: %d free managers, fewer than %d", freeManagers, kMinFreeManagers);
    if (freePlayers < kMinFreePlayers || freeKeepers < kMinFreeKeepers)
        p.Add("youth intake: %d free players (%d goalkeepers), fewer than %d (%d)", freePlayers, freeKeepers,
              kMinFreePlayers, kMinFreeKeepers);
    for (int n = 0; n < kWorldCountries; ++n) {
        if (national[n] < kMinNationalPlayers)
            p.Add("nationality %d: %d eligible players, fewer than %d", n, national[n], kMinNationalPlayers);
        if (nationalKeepers[n] < kMinNationalKeepers)
            p.Add("nationality %d: %d eligible goalkeepers, fewer than %d", n, nationalKeepers[n],
                  kMinNationalKeepers);
    }
}

// An entry takes 17 bytes with its closing zero, so a name has at most 16 characters. Entries that
// somebody uses must not be empty.
void CheckNames(std::span<const uint8_t> names, const std::vector<Person>& people, Problems& p) {
    std::set<std::string> distinct;
    std::vector<bool> empty(kSurnameCount, false);
    for (size_t i = 0; i < kSurnameCount; ++i) {
        const std::span<const uint8_t> entry = names.subspan(i * kSurnameSize, kSurnameSize);
        const auto end = std::find(entry.begin(), entry.end(), uint8_t(0));
        // An entry without a zero is reported and left marked as not empty, so the people who
        // carry it cause no second message.
        if (end == entry.end()) {
            p.Add("surname %zu: not terminated within %zu bytes", i, kSurnameSize);
            continue;
        }
        const std::string name(entry.begin(), end);
        for (uint8_t ch : name)
            if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
                p.Add("surname %zu: byte 0x%02X is not a printable Latin-1 character", i, ch);
                break;
            }
        empty[i] = name.empty();
        distinct.insert(name);
    }
    if (distinct.size() < 4095) p.Add("surnames: %zu distinct, fewer than 4095", distinct.size());
    for (const Person& person : people) {
        const int id = person.r[PW_SURNAME];
        // The range test protects the lookup from ids that CheckRecord has reported but that stay
        // in the list. Entry 0 is exempt, as the typed name replaces it.
        if (id >= 0 && size_t(id) < kSurnameCount && empty[id] && id != 0)
            p.Add("player record %zu: surname %d is empty", person.record, id);
    }
}

// Follows the layout of the honours seed: 25 title teams, then four award groups of five clubs and
// five surnames, and after that the separate cup entries.
void CheckSeeds(int nation, const WorldTables& tables, std::span<const uint8_t> teams,
                const std::vector<Person>& people, Problems& p) {
    const HonoursSeedValues& seed = tables.honoursSeed;
    auto known = [&](int team, int index) {
        if (team != kNoTeamNumber && ClubOfTeam(tables, team) < 0)
            p.Add("honours seed %d: team %d is not in the team table", index, team);
    };
    for (int i = 0; i < kSeedTitleTeams; ++i) known(seed[i], i);
    // The pairs name their places outright because the order differs: the manager group has its
    // clubs at 25 before the names at 30, the player group its names at 35 before the clubs at 40.
    const std::array<std::array<int, 2>, 4> groups = {{{kSeedManagerClubs, kSeedManagerNames},
                                                       {kSeedPlayerClubs, kSeedPlayerNames},
                                                       {kSeedYoungClubs, kSeedYoungNames},
                                                       {kSeedBootClubs, kSeedBootNames}}};
    for (const auto& [clubsAt, namesAt] : groups)
        for (int d = 0; d < 5; ++d) {
            const int team = seed[clubsAt + d], surname = seed[namesAt + d];
            known(team, clubsAt + d);
            // An award without a club is written as team 255 with surname -1, and the two must go
            // together.
            if (team == kNoTeamNumber) {
                if (surname != -1) p.Add("honours seed %d: a surname without a club", namesAt + d);
                continue;
            }
            // It is enough that somebody of that team has the surname; whether he is its manager
            // or best forward is not tested here.
            const bool found = std::any_of(people.begin(), people.end(), [&](const Person& person) {
                return uint16_t(person.r[PW_TEAM]) == team && person.r[PW_SURNAME] == surname;
            });
            if (!found) p.Add("honours seed %d: surname %d is nobody of team %d", namesAt + d, surname, team);
        }
    // Unlike the honours, a cup entry may not be left open: 255 gives no club and is reported.
    for (int i = 0; i < kCupEntryTeams; ++i) {
        const int c = ClubOfTeam(tables, tables.cupEntry[i]);
        if (c < 0 || !IsLeagueClub(nation, ReadTeam(teams, c)))
            p.Add("cup entry team %d: team %d is not a league club of the nation", i, tables.cupEntry[i]);
    }
}

} // namespace

std::vector<std::string> CheckWorld(int nation, const WorldTables& tables, std::span<const uint8_t> players,
                                    std::span<const uint8_t> teams, std::span<const uint8_t> names) {
    Problems p(nation);
    if (players.size() != kPlayerFileSize)
        p.Add("player file: %zu bytes, not %zu", players.size(), kPlayerFileSize);
    if (teams.size() != kTeamFileSize) p.Add("team file: %zu bytes, not %zu", teams.size(), kTeamFileSize);
    if (names.size() != kNamesFileSize)
        p.Add("surnames file: %zu bytes, not %zu", names.size(), kNamesFileSize);
    // The passes below read at fixed offsets, so they may run just when all three sizes are right.
    if (!p.list_.empty()) return p.list_;

    CheckTeams(nation, tables, teams, p);
    std::vector<Person> people;
    // Stays at the record count when no end record turns up, which the test after the loop uses.
    size_t end = kPlayerFileRecords;
    int full = 0, extra = 0;
    for (size_t i = 0; i < kPlayerFileRecords; ++i) {
        const PlayerFileRecord r = ReadPlayerRecord(players, i);
        // The end mark stands in the word of the initial, where a real record has 0 to 26, so the
        // two cannot be confused.
        if (uint16_t(r[PW_INITIAL]) == kEndOfPlayers) {
            end = i;
            break;
        }
        const int team = uint16_t(r[PW_TEAM]);
        // A team number missing from the table also gives slot -1; CheckRecord reports it, and the
        // club counts then pass over the person.
        people.push_back({i, r, IsNoClubCode(team) ? -1 : ClubOfTeam(tables, team)});
        CheckRecord(nation, people.back(), tables, teams, p);
        ++(r[PW_FULL_OR_EXTRA] == 0 ? full : extra);
    }
    if (end == kPlayerFileRecords) p.Add("player file: no end record");
    // With the end at record 5000 the test starts at byte 5001 * 28 = 140028. Without an end
    // record the start lies beyond the file and the loop does not run.
    for (size_t b = (end + 1) * kPlayerRecordSize; b < kPlayerFileSize; ++b)
        if (players[b] != 0) {
            p.Add("player file: byte %zu after the end record is not zero", b);
            break;
        }
    if (full > kMaxFullPlayers) p.Add("player file: %d full players, more than %d", full, kMaxFullPlayers);
    if (extra > kMaxExtraPlayers)
        p.Add("player file: %d extra players, more than %d", extra, kMaxExtraPlayers);

    CheckSpecial(people, p);
    CheckClubs(nation, teams, people, p);
    CheckPools(nation, people, p);
    CheckNames(names, people, p);
    CheckSeeds(nation, tables, teams, people, p);
    return p.list_;
}
