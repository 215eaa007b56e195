/*
 * Builds player and team files in memory, packs them into a pak set in a temporary folder mapped
 * as drive C:, and opens the set for the game to read. The rows come from the test or from a
 * generated nation, are turned into little-endian records and go through InstallFiles, which
 * replaces the set opened before. SetUp has to map the drive and prepare the memory first.
 */
#include "support/gamefiles.h"

#include "database/competitions.h"
#include "database/gamedate.h"
#include "database/teamnumbers.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/bytes.h"
#include "platform/pakfile.h"
#include "season/newgame.h"
#include "support/arena.h"

// The file has a fixed size whatever the number of rows: those past the last record are dropped
// and unused records stay zero. The end mark goes right after the last row, and is left out when
// the table is full.
std::vector<uint8_t> PlayerFileBytes(const std::vector<PlayerFileRow>& rows, bool endMark) {
    std::vector<uint8_t> bytes(kPlayerFileSize, 0);
    size_t i = 0;
    for (const PlayerFileRow& r : rows) {
        if (i >= kPlayerFileRecords) break;
        // The order of this list is the order of the words in the file. Word 3, the kind, lies 6
        // bytes into its record.
        const int16_t words[kPlayerFileWords] = {
            r.initial,     r.surname,   r.quality, r.kind, r.skin, r.hairColour, r.hairStyle,
            r.nationality, r.birthYear, r.level,   r.side, r.team, r.fileId,     r.fullOrExtra};
        for (int w = 0; w < kPlayerFileWords; ++w)
            PutU16LE(bytes.data() + i * kPlayerFileRecordSize + 2 * w, static_cast<uint16_t>(words[w]));
        ++i;
    }
    if (endMark && i < kPlayerFileRecords) PutU16LE(bytes.data() + i * kPlayerFileRecordSize, kPlayerFileEnd);
    return bytes;
}

std::vector<uint8_t> TeamFileBytes(const std::vector<TeamFileRow>& rows) {
    std::vector<uint8_t> bytes(kTeamFileSize, 0);
    for (size_t i = 0; i < kTeamFileRecords; ++i) {
        // Records without a row are still written, from the default row.
        const TeamFileRow r = i < rows.size() ? rows[i] : TeamFileRow{};
        uint8_t* at = bytes.data() + i * kTeamFileRecordSize;
        const int16_t words[7] = {r.team, r.nation, r.x, r.y, r.division, r.rep, r.tactic};
        for (int w = 0; w < 7; ++w) PutU16LE(at + 2 * w, static_cast<uint16_t>(words[w]));
        // The seven words fill bytes 0 to 13 and the capacity starts at 16, so bytes 14 and 15
        // stay zero.
        PutU32LE(at + 16, r.capacity);
    }
    return bytes;
}

int16_t FixtureTeam(int nation, int club) {
    return static_cast<int16_t>(TeamTable[static_cast<size_t>(nation)][static_cast<size_t>(club)]);
}

// Deals the nation's clubs into its divisions in table order, then gives the league clubs their
// squads. Nothing is random, so the same nation comes out the same each time.
FixtureNation MakeFixtureNation(int nation) {
    FixtureNation world;
    const auto& sizes = ClubsPerDivision[static_cast<size_t>(nation)];
    int division = 0;
    int inDivision = 0;
    std::vector<int> league;
    for (int c = 0; c < kTeamFileRecords; ++c) {
        TeamFileRow row;
        row.team = FixtureTeam(nation, c);
        row.x = static_cast<int16_t>(c);
        row.y = static_cast<int16_t>(250 - c);
        row.tactic = static_cast<int16_t>(c % 6);
        // A loop rather than a single test, so that divisions without clubs are passed over.
        while (division < 5 && inDivision == sizes[static_cast<size_t>(division)].clubs) {
            ++division;
            inDivision = 0;
        }
        if (row.team == 255) {
            // Blank club numbers take empty records of the nation, so the small records suffice.
            row.nation = static_cast<int16_t>(nation);
            row.division = 4;
        } else if (division < 5) {
            row.nation = static_cast<int16_t>(nation);
            row.division = static_cast<int16_t>(division);
            // The third club of division 1 gets 60 - 10 - 2 = 48, and a capacity of 33000.
            row.rep = static_cast<int16_t>(60 - 10 * division - inDivision % 10);
            row.capacity = static_cast<uint32_t>(40000 - 7000 * division);
            league.push_back(c);
            ++inDivision;
        } else {
            // Clubs left over once the five divisions are full go to nation 5 and get no squad.
            row.nation = 5;
            row.division = 0;
            row.rep = 30;
        }
        world.teams.push_back(row);
    }

    auto add = [&](int16_t kind, int16_t team, int16_t quality, int16_t fullOrExtra) {
        PlayerFileRow p;
        // The number of players so far varies the other fields and becomes the file id. Player 30
        // gets initial 5 and birth year 64 + 13 = 77.
        const auto n = static_cast<int16_t>(world.players.size());
        p.initial = static_cast<int16_t>(1 + n % 26);
        p.surname = static_cast<int16_t>(1 + n % 4000);
        p.quality = quality;
        p.kind = kind;
        p.skin = static_cast<int16_t>(n % 5);
        p.hairColour = static_cast<int16_t>(n % 7);
        p.hairStyle = static_cast<int16_t>(n % 6);
        p.nationality = static_cast<int16_t>(nation);
        p.birthYear = static_cast<int16_t>(64 + n % 17);
        p.level = static_cast<int16_t>(quality > 80 ? 1 : 0);
        p.side = static_cast<int16_t>(n % 5);
        p.team = team;
        p.fileId = n;
        p.fullOrExtra = fullOrExtra;
        world.players.push_back(p);
    };
    for (int k = 0; k < 5; ++k) add(13, 255, 50, 0);
    // These 18 and the one of kind 13 added before them make 19 players for a league club.
    constexpr int16_t kSquad[18] = {0, 0, 14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 16, 16, 16, 16};
    for (int c : league) {
        const int16_t team = FixtureTeam(nation, c);
        // Team rows were added one for each club number, so the number finds its row. Quality
        // starts at 90 in division 0 and 30 in division 4, and squad players lose up to 19 of it.
        const int16_t quality = static_cast<int16_t>(90 - 15 * world.teams[static_cast<size_t>(c)].division);
        add(13, team, quality, 0);
        for (int16_t kind : kSquad)
            add(kind, team, static_cast<int16_t>(quality - world.players.size() % 20), 0);
    }
    for (int k = 0; k < 20; ++k) add(static_cast<int16_t>(k < 3 ? 0 : 14 + k % 3), 252, 40, 0);
    // Rows marked as extra come after all the full ones.
    for (int k = 0; k < 10; ++k) add(static_cast<int16_t>(k == 0 ? 13 : k % 13), 255, 45, 1);
    return world;
}

void NewGameTest::SetUp() {
    SeasonTest::SetUp();
    ReleaseArena();
    InitMemory(4096);
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, install.path());
}

void NewGameTest::TearDown() {
    FreePlayerFileBuffer();
    if (PakFileStatus() != 0) PakFileUninit();
    ReleaseArena();
    SeasonTest::TearDown();
}

void NewGameTest::InstallFiles(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    // A test may install more than once, so a set still open is closed before its files are
    // written again.
    if (PakFileStatus() != 0) PakFileUninit();
    std::vector<PakSource> sources;
    for (const auto& [name, data] : files) sources.push_back({name, data});
    install.Write("pakfiles/probe", "");
    std::string error;
    ASSERT_TRUE(WritePakSet(install / "pakfiles/hdcommon", std::move(sources), PAK_STORE_RAW, &error))
        << error;
    PakFileInit();
    // The game's own path, with a backslash, for the set just written through the host's path.
    PakAddFile("pakfiles\\hdcommon");
    PakFileAddDone();
}

void NewGameTest::InstallNation(int nation, const std::vector<TeamFileRow>& teams,
                                const std::vector<PlayerFileRow>& players) {
    // The played nation is set along with its files, which InstallFixtureNations leaves to the
    // test.
    SeasonCalendar.PlayedNation = static_cast<int8_t>(nation);
    const std::string n = std::to_string(nation);
    InstallFiles({{"TBX\\Loaddata\\player" + n + ".Dat", PlayerFileBytes(players)},
                  {"TBX\\Loaddata\\team" + n + ".Dat", TeamFileBytes(teams)}});
}

void NewGameTest::InstallFixtureNations() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int nation = 0; nation < 2; ++nation) {
        const FixtureNation world = MakeFixtureNation(nation);
        const std::string n = std::to_string(nation);
        files.push_back({"TBX\\Loaddata\\player" + n + ".Dat", PlayerFileBytes(world.players)});
        files.push_back({"TBX\\Loaddata\\team" + n + ".Dat", TeamFileBytes(world.teams)});
    }
    // Both nations go in with one call, as a second call would write the same set over the first.
    InstallFiles(files);
}
