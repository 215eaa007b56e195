// The game program itself, started as a player starts it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "host/files.h"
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
        "InitMemory(): 9728000 bytes allocated\n",
        "PakFileAdd(): adding pak file 'pakfiles\\hdextra'\n",
        "PakFileAdd(): adding pak file 'D:\\pakfiles\\cdextra'\n",
        "PakFileAdd(): adding pak file 'pakfiles\\hdlang'\n",
        "PakFileAdd(): adding pak file 'pakfiles\\hdcommon'\n",
        "PakFileAdd(): adding pak file 'D:\\pakfiles\\cdlang'\n",
        "PakFileAdd(): adding pak file 'D:\\pakfiles\\cdcommon'\n",
        "InitTimerInterrupt(): initialising timer...\n",
        "InitTimerInterrupt(): initialised\n",
        "InitPoll(): initialising...\n",
        "InitKeyboardInterrupt(): initialised\n",
        "InitialisePC(): CPU is fast\n",
        "InitJoysticks(): initialising joysticks...\n",
        "SndInit(): initialising windows driver ...\n",
        "ClearKeyboardInterrupt(): cleared\n",
        "UninitPoll(): uninitialising\n",
        "ClearTimerInterrupt(): cleared\n",
        "UninitMemory(): All allocated memory released\n",
    };
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << run.output;
        if (found != std::string::npos) at = found + 1;
    }
    // No audio device under the dummy driver: the sound driver stays off, so it is not taken down.
    EXPECT_FALSE(Has(run.output, "SndUninit()")) << run.output;
}

// Two copies of the game on one folder of saved games, this test program the first: the second is
// refused before it reads anything, naming the copy and the folder, and leaves the folder as it was.
// Once the first has let go the second starts.
TEST(GameRun, ASecondCopyOnTheSameSavedGamesIsRefused) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("SaveData/index.dat", "kept");
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, dir.path());
    std::string error;
    ASSERT_TRUE(HostLockSaveFolder(error)) << error;
    GameRun second = RunGame(dir.path(), "-window -debug 1");
    HostUnlockSaveFolder();
    HostResetDrives();
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_TRUE(Has(second.output, "tarrowby: another copy of the game (process " + std::to_string(getpid()) +
                                       ") is using the saved games in '"))
        << second.output;
    EXPECT_TRUE(Has(second.output, "/SaveData': close it first")) << second.output;
    EXPECT_FALSE(Has(second.output, "WinMain()")) << second.output;
    EXPECT_EQ(dir.Read("SaveData/index.dat"), "kept");

    GameRun alone = RunGame(dir.path(), "-window");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

TEST(GameRun, DisabledSoundLeavesTheDriverOff) {
    TempDir dir;
    MakeGameFolder(dir.path());
    dir.Write("TB07.INI", "DisableSound=1\n");
    GameRun run = RunGame(dir.path(), "-window -debug 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "InitJoysticks(): initialising joysticks...\n")) << run.output;
    EXPECT_FALSE(Has(run.output, "SndInit()")) << run.output;
}

TEST(GameRun, TheBuiltGameFolderRegistersItsSixPakSets) {
    GameRun run = RunGame(TB_GAME_DIR, "-debug 10 -window");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    size_t done = run.output.find("PakFileAddDone(): ");
    ASSERT_NE(done, std::string::npos) << run.output;
    unsigned files = 0, megabytes = 0, bytes = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + done, "PakFileAddDone(): %u files, %uMb (%u bytes)\n", &files,
                          &megabytes, &bytes),
              3);
    EXPECT_GE(files, 6u);
    EXPECT_EQ(megabytes, bytes / 1048576);
    size_t at = 0;
    for (const char* set : {"'pakfiles\\hdextra'", "'D:\\pakfiles\\cdextra'", "'pakfiles\\hdlang'",
                            "'pakfiles\\hdcommon'", "'D:\\pakfiles\\cdlang'", "'D:\\pakfiles\\cdcommon'"}) {
        size_t found = run.output.find(std::string("PakFileAdd(): adding pak file ") + set + "\n", at);
        EXPECT_LT(found, done) << set;
        if (found != std::string::npos) at = found;
    }
}

TEST(GameRun, MissingPakSetIsFatal) {
    TempDir dir;
    MakeGameFolder(dir.path());
    std::remove((dir / "pakfiles/hdlang.pkl").c_str());
    GameRun run = RunGame(dir.path(), "-window");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.output, "\n\nError: PakFileAdd(): no index or list file found\nWhile reading pak set "
                                "'pakfiles\\hdlang'\n\n---"))
        << run.output;
}

// Nothing but why it ended, on standard error.
TEST(GameRun, QuietAtLevelZero) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = RunGame(dir.path(), "-window");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "FrontEndMain(): the front end ends: the player quit (File, Quit)\n");
}

TEST(GameRun, WithoutAScriptTheDummyDriverEndsTheFrontEndAtItsTitle) {
    TempDir dir;
    MakeGameFolder(dir.path());
    GameRun run = RunGame(dir.path(), "-window", "TARROWBY_SCRIPT=");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output,
              "Warning: FrontEndMain(): no input script under the dummy video driver, so the front end "
              "ends at its title\n"
              "FrontEndMain(): the front end ends: no input script under the dummy video driver\n");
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

// A termination ends the game even where it never gets to look at its window: here it waits on a
// TB07.INI that is a pipe nobody writes to. The shell holds the pipe's other end once the game has
// opened it, then terminates it; the watchdog is only there so that a failure ends.
TEST(GameRun, ATerminationEndsAGameThatNeverLooksAtItsWindow) {
    TempDir dir;
    MakeGameFolder(dir.path());
    ASSERT_EQ(mkfifo((dir.path() + "/TB07.INI").c_str(), 0600), 0);
    GameRun run = RunCommand(
        "cd '" + dir.path() +
        "' && { env -u TARROWBY_INSTALL_DIR -u TARROWBY_DISC_DIR -u TARROWBY_FLOPPY_DIR -u "
        "TARROWBY_USER_DATA "
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TARROWBY_SCRIPT= '" TARROWBY_EXE "' -window & pid=$!; "
        "(sleep 120; kill -KILL $pid; exec 4<TB07.INI) >/dev/null 2>&1 & watchdog=$!; "
        "exec 3>TB07.INI; kill -TERM $pid; wait $pid; code=$?; kill $watchdog; echo \"ended $code\"; }");
    // The shell may add its own word on the job it saw ended.
    EXPECT_TRUE(Has(run.output, "tarrowby: ended by signal SIGTERM (it did not close within 2 seconds)\n"))
        << run.output;
    EXPECT_TRUE(run.output.ends_with("\nended 143\n")) << run.output;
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
    // The console is opened on the command line's level, before the settings set it back to 0: then only
    // why it ended.
    EXPECT_EQ(run.output, "WinMain(): setting debug level to 5\nWinMain(): logging to a console window\n"
                          "FrontEndMain(): the front end ends: the player quit (File, Quit)\n");
}

} // namespace
