// The default world: the generator, the check of its files and the game's tables made with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "database/teamnumbers.h"
#include "formats/gamesets.h"
#include "support/gamerun.h"
#include "support/tempdir.h"
#include "world/gametables.h"
#include "world/worldgen.h"

namespace {

// World is called by the test just below, ahead of its definition, so the two accessors are
// declared first.
const WorldSources& Sources();
const WorldFiles& World(int nation);

// The files packed in the built game folder must equal, byte for byte, the ones made here in
// memory. A folder built from other sources or with another generator therefore fails this test.
TEST(WorldGenerator, TheBuiltSetsHoldTheGeneratedFiles) {
    // The sets stay open for the whole loop. The loop uses EXPECT rather than ASSERT, because an
    // ASSERT would return from the test at the first failure and skip CloseGamePakSets.
    OpenGamePakSets(TB_GAME_DIR);
    for (int n = 0; n < kWorldNations; ++n) {
        std::vector<uint8_t> players, teams, names;
        EXPECT_TRUE(ReadGamePakFile(PlayerFileName(n), players));
        EXPECT_TRUE(ReadGamePakFile(TeamFileName(n), teams));
        EXPECT_TRUE(ReadGamePakFile(NamesFileName(n), names));
        EXPECT_EQ(players, World(n).players) << "nation " << n;
        EXPECT_EQ(teams, World(n).teams) << "nation " << n;
        EXPECT_EQ(names, World(n).names) << "nation " << n;
    }
    CloseGamePakSets();
}

// Loads the sources once, on the first call, and shares them with every later caller. If loading
// fails, the failure is recorded in the test that happened to call first, and later tests work
// with whatever was filled in by then.
const WorldSources& Sources() {
    static const WorldSources sources = [] {
        WorldSources s;
        std::string error;
        EXPECT_TRUE(LoadWorldSources(TB_DATA_DIR, s, &error)) << error;
        return s;
    }();
    return sources;
}

// The first call makes the worlds of all nations and keeps them until the program ends, so the
// returned reference stays valid. The nation is not range-checked and must lie in 0..kWorldNations
// - 1. Tests must copy a file before changing it, as the Fixture does.
const WorldFiles& World(int nation) {
    static const std::array<WorldFiles, kWorldNations> worlds = [] {
        std::array<WorldFiles, kWorldNations> w;
        std::string error;
        for (int n = 0; n < kWorldNations; ++n) EXPECT_TRUE(MakeWorld(Sources(), n, w[n], &error)) << error;
        return w;
    }();
    return worlds[nation];
}

// The tables the game was built with.
WorldTables GameTables(int nation) {
    return GameWorldTables(nation);
}

// Decodes the player file up to its end record, which is left out of the result. Without an end
// record all kPlayerFileRecords are returned. Fixture::Store is the way back and writes a new end
// record.
std::vector<PlayerFileRecord> Records(const std::vector<uint8_t>& players) {
    std::vector<PlayerFileRecord> records;
    for (size_t i = 0; i < kPlayerFileRecords; ++i) {
        const PlayerFileRecord r = ReadPlayerRecord(players, i);
        // The record's words are signed, so the word is made unsigned again before it is compared
        // with the end mark.
        if (uint16_t(r[PW_INITIAL]) == kEndOfPlayers) break;
        records.push_back(r);
    }
    return records;
}

// Each nation is made here from freshly loaded sources, while World made them all in one go from a
// single load. Output that depended on anything left over from an earlier nation or run would
// differ.
TEST(WorldGenerator, SameSourcesSameBytes) {
    for (int n = 0; n < kWorldNations; ++n) {
        WorldSources again;
        std::string error;
        ASSERT_TRUE(LoadWorldSources(TB_DATA_DIR, again, &error)) << error;
        WorldFiles files;
        ASSERT_TRUE(MakeWorld(again, n, files, &error)) << error;
        EXPECT_EQ(files.players, World(n).players) << "nation " << n;
        EXPECT_EQ(files.teams, World(n).teams) << "nation " << n;
        EXPECT_EQ(files.names, World(n).names) << "nation " << n;
        EXPECT_EQ(files.honoursSeed, World(n).honoursSeed) << "nation " << n;
    }
    // Guards against a generator that ignores the nation, which the comparisons above would not
    // notice.
    EXPECT_NE(World(0).players, World(1).players);
}

// The tables in the game must come from the same world as the files. Position matters as well:
// record c of the team file has to carry the number that TeamTable holds at index c.
TEST(WorldGenerator, GameTablesAgreeWithTheFiles) {
    for (int n = 0; n < kWorldNations; ++n) {
        EXPECT_EQ(GameTables(n).honoursSeed, World(n).honoursSeed) << "nation " << n;
        EXPECT_EQ(GameTables(n).cupEntry, World(n).cupEntry) << "nation " << n;
        for (int c = 0; c < kWorldClubs; ++c)
            EXPECT_EQ(ReadU16(World(n).teams, c * kTeamRecordSize + kTeamNumberAt), TeamTable[n][c]);
    }
}

// Both the best and the worst reputation must fall strictly from one division to the next, but the
// ranges may overlap: 40..60 above 30..50 passes, while 40..60 above 40..50 fails on the lowest.
TEST(WorldGenerator, ClubsAreGradedByDivision) {
    for (int n = 0; n < kWorldNations; ++n) {
        std::array<int, kLeagueDivisions> lowest, highest;
        // Reputations run from 3 to 63, so the first club of a division replaces both start
        // values. A highest value still at -1 afterwards marks a division without clubs.
        lowest.fill(64);
        highest.fill(-1);
        for (int c = 0; c < kWorldClubs; ++c) {
            const size_t at = c * kTeamRecordSize;
            // The file also holds clubs of other nations and clubs outside the leagues. Neither
            // takes part in the grading, and the division check below also keeps the array index
            // in range.
            if (ReadU16(World(n).teams, at + kTeamNationAt) != n) continue;
            const int division = ReadU16(World(n).teams, at + kTeamDivisionAt);
            if (division >= kLeagueDivisions) continue;
            const int rep = ReadU16(World(n).teams, at + kTeamRepAt);
            lowest[division] = std::min(lowest[division], rep);
            highest[division] = std::max(highest[division], rep);
        }
        // Stops at the first division without clubs, so a nation may have fewer than
        // kLeagueDivisions.
        for (int d = 1; d < kLeagueDivisions && highest[d] >= 0; ++d) {
            EXPECT_LT(highest[d], highest[d - 1]) << "nation " << n << " division " << d;
            EXPECT_LT(lowest[d], lowest[d - 1]) << "nation " << n << " division " << d;
        }
    }
}

TEST(WorldCheck, AcceptsTheGeneratedWorld) {
    for (int n = 0; n < kWorldNations; ++n) {
        const std::vector<std::string> problems =
            CheckWorld(n, GameTables(n), World(n).players, World(n).teams, World(n).names);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

// A copy of one nation's world that a test can damage freely. The records are a decoded view of
// the player file: changing them has no effect on players until Store runs. Teams, names and
// tables are changed directly. The member order matters, since RefusesBrokenFiles fills the struct
// by position.
struct Fixture {
    std::vector<uint8_t> players, teams, names;
    WorldTables tables;
    std::vector<PlayerFileRecord> records;
    // Rebuilds the player file from the records. Zeroing it first removes what an earlier, longer
    // list left behind, and also any byte a test changed in players directly.
    void Store() {
        std::fill(players.begin(), players.end(), 0);
        for (size_t i = 0; i < records.size(); ++i) WritePlayerRecord(players, i, records[i]);
        PlayerFileRecord end{};
        end[PW_INITIAL] = int16_t(kEndOfPlayers);
        // A list that fills the file leaves no room for the end record, which the "no end record"
        // case relies on. The list must not grow beyond kPlayerFileRecords.
        if (records.size() < kPlayerFileRecords) WritePlayerRecord(players, records.size(), end);
    }
    // Every record of a team (or, with -1, every record) that the test wants changed.
    void ForEach(int team, const std::function<void(PlayerFileRecord&)>& change) {
        for (PlayerFileRecord& r : records)
            if (team < 0 || uint16_t(r[PW_TEAM]) == team) change(r);
        Store();
    }
    // The club is the position of the record in the team file, not its team number, and at is the
    // byte offset within that record. No Store is needed.
    void SetTeamWord(int club, size_t at, uint16_t value) {
        WriteU16(teams, club * kTeamRecordSize + at, value);
    }
};

// The message is a fragment of the expected problem, so texts with a count that depends on the
// world can leave the count out.
struct BrokenCase {
    const char* what;
    std::function<void(Fixture&)> breakIt;
    const char* message;
};

TEST(WorldCheck, RefusesBrokenFiles) {
    // The record numbers and counts in the messages belong to the default world of nation 0. A
    // change to the generator or its sources can shift them: the division case, for instance,
    // needs club 0 to be one of 20 in division 0.
    const std::vector<BrokenCase> cases = {
        {"unknown team number", [](Fixture& f) { f.records[40][PW_TEAM] = 600, f.Store(); },
         "player record 40: unknown team number 600"},
        {"a domestic player with a file id", [](Fixture& f) { f.records[42][PW_FILE_ID] = 42, f.Store(); },
         "player record 42: file id 42, but only a player abroad carries one (-1)"},
        {"a player abroad without a foreign team",
         [](Fixture& f) { f.records[43][PW_TEAM] = kOverseasClub, f.Store(); },
         "player record 43: abroad with file id -1, not the team number of a foreign club"},
        {"a player abroad with a team of his own nation",
         [](Fixture& f) { f.records[44][PW_TEAM] = kOverseasClub, f.records[44][PW_FILE_ID] = 3, f.Store(); },
         "player record 44: abroad with file id 3, not the team number of a foreign club"},
        {"quality above 100", [](Fixture& f) { f.records[41][PW_QUALITY] = 101, f.Store(); },
         "player record 41: quality 101 outside 0..100"},
        {"too many full players",
         [](Fixture& f) {
             while (f.records.size() < 7005) f.records.push_back(f.records[5000]);
             // With at least 7005 records all marked as full players, the limit of 7000 is passed,
             // while the list still fits the file's 10000 records (280000 bytes of 28 each).
             f.ForEach(-1, [](PlayerFileRecord& r) { r[PW_FULL_OR_EXTRA] = 0; });
         },
         "full players, more than 7000"},
        {"too many extra players",
         [](Fixture& f) { f.ForEach(-1, [](PlayerFileRecord& r) { r[PW_FULL_OR_EXTRA] = 1; }); },
         "extra players, more than 3000"},
        {"a short player file", [](Fixture& f) { f.players.resize(kPlayerFileSize - kPlayerRecordSize); },
         "player file: 279972 bytes, not 280000"},
        {"a long team file", [](Fixture& f) { f.teams.push_back(0); }, "team file: 5001 bytes, not 5000"},
        {"a squad without goalkeepers",
         [](Fixture& f) {
             // Kind 0 is the goalkeeper, so giving those of team 7 another kind leaves none while
             // the size of the squad stays the same.
             f.ForEach(7, [](PlayerFileRecord& r) { r[PW_KIND] = r[PW_KIND] == 0 ? 14 : r[PW_KIND]; });
         },
         "club 7 (team 7): 0 goalkeepers, fewer than 2"},
        {"a league club without a manager",
         [](Fixture& f) {
             f.ForEach(9, [](PlayerFileRecord& r) { r[PW_KIND] = r[PW_KIND] == 13 ? 11 : r[PW_KIND]; });
         },
         "club 9 (team 9): 0 managers, not one"},
        {"a squad beyond 32",
         [](Fixture& f) {
             // Works on a copy, so record 20 itself stays in its team. Ten more players take any
             // squad of 23 or more past the limit: 23 + 10 = 33.
             PlayerFileRecord r = f.records[20];
             r[PW_TEAM] = 3;
             for (int i = 0; i < 10; ++i) f.records.push_back(r);
             f.Store();
         },
         "more than a squad of 32 holds"},
        {"no end record",
         [](Fixture& f) {
             while (f.records.size() < kPlayerFileRecords) f.records.push_back(f.records[5000]);
             f.Store();
         },
         "player file: no end record"},
        {"reputation above 63", [](Fixture& f) { f.SetTeamWord(12, kTeamRepAt, 64); },
         "team file record 12: reputation 64 outside 3..63"},
        {"a tactic beyond the formations", [](Fixture& f) { f.SetTeamWord(13, kTeamTacticAt, 6); },
         "team file record 13: tactic 6 outside 0..5"},
        {"a club moved out of its division", [](Fixture& f) { f.SetTeamWord(0, kTeamDivisionAt, 1); },
         "team file: division 0 has 19 clubs, not 20"},
        {"a team number the table does not hold", [](Fixture& f) { f.SetTeamWord(14, kTeamNumberAt, 300); },
         "team file record 14: team 300, but the team table has 14"},
        {"too many small clubs",
         [](Fixture& f) {
             // A club of nation 0 that is given nation 2 counts as one outside the leagues, and
             // ten of them exceed the 140 slots.
             for (int c = 0; c < 10; ++c) f.SetTeamWord(c, kTeamNationAt, 2);
         },
         "clubs outside the leagues, more than the 140 small-club slots"},
        {"a human manager's record at a club", [](Fixture& f) { f.records[2][PW_TEAM] = 0, f.Store(); },
         "player record 2: a human manager's or the no-manager record"},
        {"a player with the typed name", [](Fixture& f) { f.records[100][PW_SURNAME] = 0, f.Store(); },
         "player record 100: surname 0 is the human manager's typed name"},
        {"a small reserve pool",
         [](Fixture& f) {
             // The increment stands last in the condition below, so only outfield records of the
             // pool are counted. Twenty of them leave, and the expected 140 means the pool held
             // 160.
             int moved = 0;
             for (PlayerFileRecord& r : f.records)
                 if (uint16_t(r[PW_TEAM]) == kReservePool && r[PW_KIND] != 0 && moved++ < 20)
                     r[PW_TEAM] = kNoClub;
             f.Store();
         },
         "reserve pool: 140 players, fewer than 150"},
        {"no free managers",
         [](Fixture& f) {
             // The first five records are left alone; record 2, for one, is a human manager's or
             // the no-manager record. The free ones go to the reserve pool and not to a club, so
             // no squad grows.
             for (size_t i = 5; i < f.records.size(); ++i)
                 if (uint16_t(f.records[i][PW_TEAM]) == kNoClub) f.records[i][PW_TEAM] = kReservePool;
             f.Store();
         },
         "job market: 0 free managers"},
        {"no free players for the youth intake",
         [](Fixture& f) {
             // Free managers keep their place here, so that the job market is not emptied along
             // with the youth intake.
             for (size_t i = 5; i < f.records.size(); ++i)
                 if (uint16_t(f.records[i][PW_TEAM]) == kNoClub && f.records[i][PW_KIND] != kKindManager)
                     f.records[i][PW_TEAM] = kReservePool;
             f.Store();
         },
         "youth intake: 0 free players (0 goalkeepers), fewer than 40 (5)"},
        {"a nation without players",
         [](Fixture& f) {
             f.ForEach(-1, [](PlayerFileRecord& r) {
                 r[PW_NATIONALITY] = r[PW_NATIONALITY] == 20 ? 21 : r[PW_NATIONALITY];
             });
         },
         "nationality 20: 0 eligible players, fewer than 30"},
        {"an unterminated surname",
         [](Fixture& f) { std::fill_n(f.names.begin() + 5 * kSurnameSize, kSurnameSize, uint8_t('a')); },
         "surname 5: not terminated within 17 bytes"},
        {"a control character in a surname", [](Fixture& f) { f.names[6 * kSurnameSize] = 0x85; },
         "surname 6: byte 0x85 is not a printable Latin-1 character"},
        {"too few distinct surnames",
         [](Fixture& f) {
             // Surname 0 stays, as it stands for the human manager's typed name. Nine bytes are
             // copied so that the terminating zero goes with the eight letters.
             for (size_t i = 1; i < kSurnameCount; ++i)
                 std::copy_n("Samename", 9, f.names.begin() + long(i * kSurnameSize));
         },
         "distinct, fewer than 4095"},
        {"an award to nobody of the club", [](Fixture& f) { f.tables.honoursSeed[kSeedPlayerNames] = 16000; },
         "honours seed 35: surname 16000 is nobody of team"},
        {"an honours team outside the world", [](Fixture& f) { f.tables.honoursSeed[3] = 900; },
         "honours seed 3: team 900 is not in the team table"},
        {"a cup candidate from abroad", [](Fixture& f) { f.tables.cupEntry[2] = 140; },
         "cup entry team 2: team 140 is not a league club of the nation"},
    };
    for (const BrokenCase& c : cases) {
        // Every case starts from a fresh copy, so the damage of one cannot hide or cause the
        // result of another.
        Fixture f{World(0).players, World(0).teams, World(0).names, GameTables(0), Records(World(0).players)};
        c.breakIt(f);
        const std::vector<std::string> problems = CheckWorld(0, f.tables, f.players, f.teams, f.names);
        // One broken value can raise several problems, so the wanted message may be anywhere in
        // the list, and further problems do not fail the case.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what << ": wanted \"" << c.message << "\", got "
                           << (problems.empty() ? std::string("nothing") : problems.front());
    }
}

// A copy of the real sources with one file replaced.
struct SourcesCase {
    const char* what;
    const char* file;
    std::string content;
    const char* message;
};

// Reads in binary mode to keep the bytes as they are on disk. A file that cannot be opened gives
// an empty text.
std::string RealSource(const std::string& name) {
    std::string text;
    FILE* f = std::fopen((std::string(TB_DATA_DIR) + "/" + name).c_str(), "rb");
    if (!f) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
}

TEST(WorldGenerator, RefusesBadSources) {
    std::string honours = RealSource("world/honours.txt");
    // The 13 characters are exactly "cup-entry 1 2", so the rest of that line follows after the
    // 300. If the honours file has no such text, replace throws std::out_of_range.
    honours.replace(honours.find("cup-entry 1 2"), 13, "cup-entry 1 2 4 5 6 300");
    // In the first case the bytes C4 8D are UTF-8 for U+010D, which lies beyond the last Latin-1
    // character, U+00FF.
    const std::vector<SourcesCase> cases = {
        {"a character beyond Latin-1", "world/surnames.txt", "group x 0\nfirst\nAb\xC4\x8D\nlast\nen\n",
         "\"Ab\xC4\x8D\" is not Latin-1"},
        {"a group without last parts", "world/surnames.txt", "group x 0\nfirst\nAb\n",
         "group x without parts"},
        {"an honours team the nation lacks", "world/honours.txt", honours,
         "cup entry team 300 is not in the nation's world"},
        {"a broken team line", "teams.txt", "0 0 0\n", "teams.txt:1: bad line"},
    };
    for (const SourcesCase& c : cases) {
        TempDir data;
        // All three files are written each time, with only the named one replaced, so a refusal
        // comes from that file and not from a missing one.
        for (const char* name : {"teams.txt", "world/surnames.txt", "world/honours.txt"})
            data.Write(name, name == std::string(c.file) ? c.content : RealSource(name));
        WorldSources sources;
        std::string error;
        bool made = LoadWorldSources(data.path(), sources, &error);
        WorldFiles files;
        // Some faults show up while loading and others only when a world is made. The loop stops
        // at the first refusal, which keeps its message in error.
        for (int n = 0; made && n < kWorldNations; ++n) made = MakeWorld(sources, n, files, &error);
        EXPECT_FALSE(made) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Runs the real tool as a separate process and checks its exit codes: 0 for the built folder, 1
// for a game folder that lacks the world's files.
TEST(WorldTool, ChecksTheBuiltGameFolder) {
    const GameRun good = RunCommand("'" TB_WORLD_TOOL "' check '" TB_GAME_DIR "'");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    TempDir empty;
    MakeGameFolder(empty.path());
    const GameRun missing = RunCommand("'" TB_WORLD_TOOL "' check '" + empty.path() + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("world: TBX\\Loaddata\\player0.Dat: missing"), std::string::npos)
        << missing.output;
}

} // namespace
