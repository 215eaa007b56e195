// The season tool, run as a developer runs it, on the game folder of the build.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/gamefiles.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

GameRun Season(const std::string& args) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL "' " + args);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(SeasonToolTest, BadArgumentsGiveTheUsageAndExitCode2) {
    const char* const cases[] = {
        "",
        "--nation 0 --seed 1",
        "--nation 2 --seed 1 --days 1",
        "--nation -1 --seed 1 --days 1",
        "--nation 0 --seed 4294967296 --days 1",
        "--nation 0 --seed 1 --days 36501",
        "--nation 0 --seed 1x --days 1",
        "--nation 0 --seed 1 --days",
        "--nation 0 --nation 1 --seed 1 --days 1",
        "--nation 0 --seed 1 --days 1 --colour red",
        "--nation 0 --seed 1 --days 1 --game ''",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        GameRun run = Season(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: season --nation N --seed S --days D [--game DIR]"),
                  std::string::npos)
            << run.output;
    }
    GameRun help = Season("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--game DIR"), std::string::npos);
}

TEST(SeasonToolTest, AMissingGameFolderEndsWithThePakSystemsMessage) {
    TempDir dir;
    GameRun run = Season("--nation 0 --seed 1 --days 1 --game '" + dir / "none" + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Error: PakFileAdd(): no index or list file found"), std::string::npos)
        << run.output;
}

TEST(SeasonToolTest, AGameFolderWithoutTheNationsFilesEndsWithThePakSystemsMessage) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = Season("--nation 1 --seed 1 --days 1 --game '" + dir.path() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Error: PakOpenFile(): file 'TBX\\LOADDATA\\PLAYER1.DAT' not found"),
              std::string::npos)
        << run.output;
}

// A team file that breaks a rule of creation: the game's data error, nothing printed of a game.
TEST(SeasonToolTest, ABrokenDataFileEndsWithTheGamesDataError) {
    TempDir dir;
    MakeGameFolder(dir.path());
    std::vector<TeamFileRow> teams(3);
    teams[2].division = 9;
    auto write = [&dir](const std::string& name, const std::vector<uint8_t>& bytes) {
        dir.Write(name, std::string(bytes.begin(), bytes.end()));
    };
    write("TBX/Loaddata/player0.Dat", PlayerFileBytes({}));
    write("TBX/Loaddata/team0.Dat", TeamFileBytes(teams));
    std::ofstream(dir / "pakfiles/hdcommon.pkl", std::ios::binary)
        << "intro\\stad.fil\r\nTBX\\Loaddata\\player0.Dat\r\nTBX\\Loaddata\\team0.Dat\r\n";
    GameRun run = Season("--nation 0 --seed 1 --days 1 --game '" + dir.path() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Error: LoadPlayerAndTeamFiles(): team file record 2: division 9 outside 0..6\n");
}

// The default game folder is the build's; a run is one line per division and the closing line, the same
// for the same arguments.
TEST(SeasonToolTest, TheSameRunPrintsTheSameTablesAndHash) {
    for (int nation = 0; nation < 2; ++nation) {
        SCOPED_TRACE(nation);
        const std::string args = "--nation " + std::to_string(nation) + " --seed 9 --days 60";
        GameRun first = Season(args);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_EQ(Season(args + " --game '" TB_GAME_DIR "'").output, first.output);
        const std::vector<std::string> lines = Lines(first.output);
        ASSERT_EQ(lines.size(), nation == 0 ? 6u : 5u) << first.output;
        for (size_t d = 0; d + 1 < lines.size(); ++d)
            EXPECT_TRUE(
                std::regex_match(lines[d], std::regex("Division " + std::to_string(d + 1) +
                                                      ": [^(]+ \\(P[0-9]+ Pts[0-9]+ GD[-+][0-9]+\\)(, "
                                                      "[^(]+ \\(P[0-9]+ Pts[0-9]+ GD[-+][0-9]+\\))+")))
                << lines[d];
        EXPECT_TRUE(
            std::regex_match(lines.back(), std::regex("[A-Z][a-z]+ [0-9]+ [A-Z][a-z]+ 1998, season 0 day 81: "
                                                      "state hash [0-9a-f]{16} \\(stand-in results\\)")))
            << lines.back();
        EXPECT_NE(Season("--nation " + std::to_string(nation) + " --seed 10 --days 60").output, first.output);
    }
}

TEST(SeasonToolTest, ARunWithoutMatchesHasNoStandInResults) {
    GameRun run = Season("--nation 0 --seed 1 --days 0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Saturday 1 August 1998, season 0 day 21: state hash "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stand-in"), std::string::npos);
}

} // namespace
