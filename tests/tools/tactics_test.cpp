// The standard tactics: the text they are made from, the file in the built sets and the check that
// fails the build.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "formats/gamesets.h"
#include "formats/pakwrite.h"
#include "support/gamerun.h"
#include "support/tactics.h"
#include "support/tempdir.h"
#include "tactics/tacticsfile.h"

namespace {

// Byte offset of a field in the tactics file. Entries count from 0 while shirts count from 1, so
// At(5, 4, kTacticRow) is the row of shirt 5 in tactic 5.
size_t At(int tactic, int entry, size_t field) {
    return kTacticRecordSize * static_cast<size_t>(tactic) + kTacticEntrySize * static_cast<size_t>(entry) +
           field;
}

TEST(TacticsTool, TheBuiltSetHoldsTheTextsTacticsAndPassesTheCheck) {
    OpenGamePakSets(TB_GAME_DIR);
    std::vector<uint8_t> built;
    EXPECT_TRUE(ReadGamePakFile(kTacticsFileName, built));
    CloseGamePakSets();
    // Compares what the game's pak reader returns with the file made from the text, so a stale or
    // damaged set shows up here.
    EXPECT_EQ(built, StandardTacticsFile());

    // Printed and read back, the file is the same to the byte.
    std::vector<uint8_t> again;
    std::string error;
    ASSERT_TRUE(ParseTacticsText(FormatTacticsText(built), again, &error)) << error;
    EXPECT_EQ(again, built);

    // Error output is merged in, so the exact match below also proves that a good file draws no
    // warnings. The 21120 bytes are 96 records of 220.
    const GameRun run = RunCommand(std::string(TB_TACTICS_TOOL) + " check " + TB_GAME_DIR + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "tactics 96 records 21120 bytes\n");
    const GameRun print = RunCommand(std::string(TB_TACTICS_TOOL) + " print " + TB_GAME_DIR);
    EXPECT_EQ(print.exitCode, 0);
    EXPECT_NE(print.output.find("tactic 95  # 4-2-4 All Out Attack\n"), std::string::npos) << print.output;
    // A call without a command exits with 2, which keeps wrong usage apart from the 1 of a failed
    // check.
    EXPECT_EQ(RunCommand(std::string(TB_TACTICS_TOOL) + " 2>&1").exitCode, 2);
}

TEST(TacticsTool, TheTextMustHoldEveryTacticInOrder) {
    const std::string text = FormatTacticsText(StandardTacticsFile());
    // Changes the first match only, so the shirt patterns below hit tactic 0. If the pattern is
    // missing, find gives npos and replace throws, so a case cannot quietly run on unchanged text.
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const std::string tactic1 = "tactic 1  # 4-4-2 Sweeper\n";
    // Cuts out the first shirt 11 line with its closing newline but not the one before it.
    // Replacing it with an empty string therefore removes a whole line, and doubling it gives a
    // clean twelfth shirt.
    const std::string shirt11 = text.substr(
        text.find("\n   11 ") + 1, text.find('\n', text.find("\n   11 ") + 1) - text.find("\n   11 "));
    // The error is a fragment looked for in the parser's message, so the wording around it may
    // differ. Shirt lines hold nine fields: shirt, row, column, run row, run column, feed and
    // three habits, with "-" for no feed.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a tactic left out", replaced(tactic1, "tactic 2\n"), "expected \"tactic 1\""},
        {"a tactic cut short", replaced(shirt11, ""), "ends before shirt 11"},
        {"a twelfth shirt", replaced(shirt11, shirt11 + shirt11), "a twelfth shirt in tactic 0"},
        {"shirts out of order", replaced("\n    2 ", "\n    3 "), "expected shirt 2"},
        {"a field too few", replaced(shirt11, "   11 13 9 13 9 - 0 0\n"), "expected shirt, row, column"},
        {"a word for a number", replaced(shirt11, "   11 x 9 13 9 - 0 0 0\n"), "\"x\" is no 16-bit number"},
        {"a number too large", replaced(shirt11, "   11 40000 9 13 9 - 0 0 0\n"),
         "\"40000\" is no 16-bit number"},
        {"a feed to shirt 12", replaced(shirt11, "   11 13 9 13 9 12 0 0 0\n"),
         "the feed is a shirt 1 to 11"},
        {"a habit of 256", replaced(shirt11, "   11 13 9 13 9 - 256 0 0\n"), "\"256\" is no habit"},
        {"a shirt before any tactic", "    1 7 0 7 0 - 0 0 0\n", "line 1: a shirt before the first"},
        {"the end before tactic 95", text.substr(0, text.find("tactic 95")), "ends before tactic 95"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(ParseTacticsText(c.text, file, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// A game folder whose common set holds only the given tactics file.
std::string TacticsGameFolder(const TempDir& dir, const std::vector<uint8_t>& tactics) {
    const std::string game = dir / "game";
    MakeGameFolder(game);
    // The set made by MakeGameFolder gives way to one of the same name that holds nothing but the
    // tactics file under test.
    std::filesystem::remove(game + "/pakfiles/hdcommon.pkl");
    std::string error;
    EXPECT_TRUE(
        WritePakSet(game + "/pakfiles/hdcommon", {{kTacticsFileName, tactics}}, PAK_STORE_BEST, &error))
        << error;
    return game;
}

TEST(TacticsTool, EveryKindOfFaultFailsTheCheck) {
    // Each change damages a correct file in one respect. Bands are not adjusted when a row or
    // column is, so a case may draw further messages; that is why only a fragment of the output is
    // matched. Moving shirt 4 of tactic 0 from column 8 to 12, for example, turns 4-4-2 into 4-3-3
    // and also leaves its column band behind.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        const char* message;
    };
    // Returns a change that stores a 16-bit field. The arguments are captured by copy because the
    // change runs long after this call has returned. A value of -1 is stored as 0xFFFF and reads
    // back as -1 when taken as signed.
    const auto word = [](int tactic, int entry, size_t field, int value) {
        return
            [=](std::vector<uint8_t>& f) { StoreU16(f.data() + At(tactic, entry, field), uint16_t(value)); };
    };
    // Same for a single byte. A feed is stored as an entry number, one less than the shirt: 5 in
    // entry 5 is shirt 6 feeding himself, 0 is the goalkeeper and 31 means none. Setting the byte
    // after the feed to 1 adds 256, which turns 31 into the 287 of the expected message.
    const auto byte = [](int tactic, int entry, size_t field, int value) {
        return [=](std::vector<uint8_t>& f) { f[At(tactic, entry, field)] = uint8_t(value); };
    };
    // Tactic 0 (4-4-2): shirt 2 the right back at row 12 column 3, 3 the left back at 2/3, 4 in
    // midfield at 8/8, 7 on the left at 1/9, 11 on the right at 13/9; tactic 84 (4-2-4) has no sides.
    const std::vector<Case> cases = {
        {"the file cut short", [](std::vector<uint8_t>& f) { f.resize(f.size() - 1); },
         "'tactics\\tactics.dat' is 21119 bytes, not 21120"},
        {"a record too many", [](std::vector<uint8_t>& f) { f.resize(f.size() + kTacticRecordSize); },
         "is 21340 bytes, not 21120"},
        {"a row off the grid", word(5, 4, kTacticRow, 15),
         "tactic 5 of 'tactics\\tactics.dat' is corrupt: shirt 5 stands off"},
        {"a column off the grid", word(5, 4, kTacticColumn, -1), "shirt 5 stands off the grid"},
        {"a run off the grid", word(7, 9, kTacticRunColumn, 18),
         "tactic 7 of 'tactics\\tactics.dat' is corrupt: shirt 10 runs off"},
        {"an empty goalkeeper", word(3, 0, kTacticRow, -1), "shirt 1 stands off the grid"},
        {"a band off the grid", byte(2, 3, kTacticColumnBand, 6), "shirt 4 has a band off the grid"},
        {"a feed to nobody", byte(2, 3, kTacticFeed, 11), "shirt 4 feeds no team-mate"},
        {"a habit of 2", byte(2, 3, kTacticCross, 2), "shirt 4 has a habit other than 0 or 1"},
        {"two on one cell", word(84, 5, kTacticRow, 5), "tactic 84 shirt 6: stands on the cell of another"},
        {"a column band that is not column / 3", byte(84, 5, kTacticColumnBand, 1),
         "tactic 84 shirt 6: column band"},
        {"a row band that is not row / 3", byte(84, 5, kTacticRowBand, 0x13), "tactic 84 shirt 6: row band"},
        {"a midfielder moved up", word(0, 3, kTacticColumn, 12),
         "tactic 0: defence, midfield and attack hold 4-3-3, not 4-4-2"},
        {"the left back on the right", word(0, 2, kTacticRow, 7),
         "tactic 0 shirt 3: is picked for the left but stands at row 7"},
        {"the right winger on the left", word(0, 10, kTacticRow, 3),
         "tactic 0 shirt 11: is picked for the right"},
        {"a feed to himself", byte(84, 5, kTacticFeed, 5), "tactic 84 shirt 6: feeds himself"},
        {"a feed to the goalkeeper", byte(84, 5, kTacticFeed, 0),
         "tactic 84 shirt 6: feeds 0, not 31 (none) or 1 to 10"},
        {"the feed's other bits", byte(84, 5, kTacticFeed + 1, 1), "feeds 287, not 31"},
        {"a reserved byte", byte(95, 10, 3, 1), "tactic 95 shirt 11: reserved bytes are not 0"},
        {"two styles alike",
         [](std::vector<uint8_t>& f) {
             // Copies a whole record, since entry 0 and field 0 give its start, so tactic 26
             // becomes identical to 25.
             std::memcpy(f.data() + At(26, 0, 0), f.data() + At(25, 0, 0), kTacticRecordSize);
         },
         "tactics 25 and 26: two styles of one formation play alike"},
        {"Tight off its rows", word(32, 6, kTacticRow, 1), "tactic 32 (Tight): shirt 7 stands at row 1"},
        {"a winger who crosses from inside", word(27, 6, kTacticRunRow, 5),
         "tactic 27 (Wingers): shirt 7 crosses but runs to row 5"},
        {"All Out Attack's forward who does not shoot",
         [](std::vector<uint8_t>& f) {
             // Starts at 1 to pass over the goalkeeper. Players at column 12 or beyond count as
             // forwards; the signed cast keeps a negative column from looking like a large one.
             for (int e = 1; e < kTacticEntries; ++e)
                 if (int16_t(LoadU16(f.data() + At(35, e, kTacticColumn))) >= 12)
                     f[At(35, e, kTacticShootOnSight)] = 0;
         },
         "tactic 35 (All Out Attack): a forward does not shoot on sight"},
        {"Long Ball without the long ball",
         [](std::vector<uint8_t>& f) {
             // Clears the habit for all entries, so no defender is left who could meet the rule.
             for (int e = 0; e < kTacticEntries; ++e) f[At(30, e, kTacticLongBall)] = 0;
         },
         "tactic 30 (Long Ball): no defender plays the long ball to a forward"},
    };
    // Every case starts from a new folder and an undamaged file, so faults do not add up from one
    // case to the next.
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<uint8_t> file = StandardTacticsFile();
        c.change(file);
        const GameRun run =
            RunCommand(std::string(TB_TACTICS_TOOL) + " check " + TacticsGameFolder(dir, file) + " 2>&1");
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output;
        // The summary line belongs to a passed check and must not appear beside a fault.
        EXPECT_EQ(run.output.find("tactics 96 records"), std::string::npos) << c.what;
    }
    // Without the file the game's own pak system names it.
    TempDir dir;
    const std::string game = dir / "game";
    // The folder is used as it is made, without a tactics file in its sets. The check exits with 1
    // here as well, just as for a damaged file.
    MakeGameFolder(game);
    const GameRun run = RunCommand(std::string(TB_TACTICS_TOOL) + " check " + game + " 2>&1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("file 'TACTICS\\TACTICS.DAT' not found"), std::string::npos) << run.output;
}

TEST(TacticsTool, MakeWritesTheFileFromTheText) {
    TempDir dir;
    const GameRun run =
        RunCommand(std::string(TB_TACTICS_TOOL) + " make " + TB_DATA_DIR + " " + dir.path() + " 2>&1");
    // Has to stop the test on failure, because file_size throws when the file was not written.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(std::filesystem::file_size(dir / "tactics/tactics.dat"), kTacticsFileSize);
    // The first argument of make is the folder that holds tactics.txt, the second the one to write
    // under. This text stops right after the heading of tactic 0, yet the message names tactic 95,
    // the last one the text must reach, and gives the line where it ended.
    dir.Write("bad/tactics.txt", "tactic 0\n");
    const GameRun bad =
        RunCommand(std::string(TB_TACTICS_TOOL) + " make " + (dir / "bad") + " " + dir.path() + " 2>&1");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("bad/tactics.txt: line 1: the text ends before tactic 95"), std::string::npos)
        << bad.output;
}

} // namespace
