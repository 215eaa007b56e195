// The game program itself, started as a player starts it.
#include <gtest/gtest.h>

#include <string>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(GameRun, DebugLevelOneStartsAndShutsDownInOrder) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = RunGame(dir.path(), "-window -debug 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const char* expected[] = {
        "WinMain(): setting debug level to 1\n",
        "WinMain(): logging to a console window\n",
        "InitialisePC(): using high memory settings\n",
        "InitTimerInterrupt(): initialising timer...\n",
        "InitTimerInterrupt(): initialised\n",
        "InitPoll(): initialising...\n",
        "InitialisePC(): CPU is fast\n",
        "UninitPoll(): uninitialising\n",
        "ClearTimerInterrupt(): cleared\n",
    };
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << run.output;
        if (found != std::string::npos) at = found + 1;
    }
}

TEST(GameRun, QuietAtLevelZero) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = RunGame(dir.path(), "-window");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
}

TEST(GameRun, SettingsWithBadLinesStopTheRun) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("TB07.INI", "DebugLevel=0\nwhat\nDisableSound=1\nnor this\n");
    GameRun run = RunGame(dir.path(), "-window");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.output, "Error: LoadINIFile(): Bad line in TB07.INI: what\n"
                                "Error: LoadINIFile(): Bad line in TB07.INI: nor this\n"));
    EXPECT_TRUE(Has(run.output, "\n\nFailed to load 'TB07.INI' because of errors\n\n---"));
}

TEST(GameRun, WrongTextLanguageStops) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("TB07.INI", "Text Language=FRA\n");
    GameRun run = RunGame(dir.path(), "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        Has(run.output, "Error: LoadINIFile(): bad text language (should be ENG)\n>> Text Language=FRA\n"));
}

TEST(GameRun, MissingDataDiscIsFatal) {
    TempDir dir;
    GameRun run = RunGame(dir.path(), "-window");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.output,
                    "---------------------------------------------------------------------------\n\n"
                    "Error: Tarrowby - Season 98-99 CD-ROM not found in drive D:\n\n"
                    "---------------------------------------------------------------------------\n"));
}

TEST(GameRun, LogOptionWritesBothLogFiles) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = RunGame(dir.path(), "-log -window -debug 1");
    EXPECT_EQ(run.exitCode, 0);
    // Everything after "-log" goes to the two files.
    EXPECT_EQ(run.output, "");
    ASSERT_TRUE(dir.Exists("stdout.log"));
    ASSERT_TRUE(dir.Exists("stderr.log"));
    std::string log = dir.Read("stdout.log");
    EXPECT_TRUE(Has(log, "WinMain(): setting debug level to 1\n"));
    EXPECT_FALSE(Has(log, "logging to a console window"));
    EXPECT_TRUE(Has(log, "ClearTimerInterrupt(): cleared\n"));
}

TEST(GameRun, SettingsLevelOverridesTheCommandLine) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("TB07.INI", "DebugLevel=0\n");
    GameRun run = RunGame(dir.path(), "-window -debug 5");
    EXPECT_EQ(run.exitCode, 0);
    // The console is opened on the command line's level, before the settings set it back to 0.
    EXPECT_EQ(run.output, "WinMain(): setting debug level to 5\nWinMain(): logging to a console window\n");
}

} // namespace
