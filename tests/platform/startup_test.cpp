/*
 * Checks how the program takes its settings and finds its disc at startup. Command lines go
 * through ParseCommandLine into StartOptions and DebugLevel, and the text of TB07.INI goes through
 * LoadINIFile into global settings, with bad lines gathered into one fatal message. The drive
 * tests lay temporary folders under drive letters and then look for the CD-ROM and the memory
 * class. The settings are globals that outlive a test, so they are set before each use and mostly
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/debug.h"
#include "platform/startup.h"
#include "platform/winlib.h"
#include "support/fatal.h"
#include "support/gamerun.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// One command line with the window flag, the DebugLevel and the exact output it must lead to,
// starting from level 0.
struct OptionCase {
    const char* line;
    bool windowed;
    int level;
    const char* printed;
};

TEST(CommandLine, OptionsAreCaseBlindAndLaterOnesWin) {
    // The word after -debug is read as a number by its leading digits, so 12x gives 12 and abc
    // gives 0. It is not used up either: in "-debug -window" the second word reads as 0 and still
    // switches to a window. With no word after it, -debug sets and prints nothing.
    const OptionCase cases[] = {
        {"", false, 0, ""},
        {"-WINDOW", true, 0, ""},
        {"-window -fullscreen", false, 0, ""},
        {"-fullscreen\t-Window", true, 0, ""},
        {"-debug 5", false, 5, "WinMain(): setting debug level to 5\n"},
        {"-debug", false, 0, ""},
        {"-debug abc", false, 0, "WinMain(): setting debug level to 0\n"},
        {"-debug 12x", false, 12, "WinMain(): setting debug level to 12\n"},
        {"-debug -window", true, 0, "WinMain(): setting debug level to 0\n"},
        {"-debug 3 -debug 7 stray words", false, 7,
         "WinMain(): setting debug level to 3\nWinMain(): setting debug level to 7\n"},
        {"  -debug\n20   -window ", true, 20, "WinMain(): setting debug level to 20\n"},
    };
    for (const OptionCase& c : cases) {
        // A line without a level leaves DebugLevel alone, so the previous case's value would show
        // through.
        DebugLevel = 0;
        // ParseCommandLine takes a writable buffer, which a string literal is not.
        std::string line = c.line;
        StartOptions options;
        std::string out = CaptureOutput([&] { options = ParseCommandLine(line.data()); });
        EXPECT_EQ((options.winFlags & WIN_FLAG_WINDOWED) != 0, c.windowed) << c.line;
        EXPECT_EQ(DebugLevel, c.level) << c.line;
        EXPECT_EQ(out, c.printed) << c.line;
        EXPECT_FALSE(options.logToFiles) << c.line;
    }
    DebugLevel = 0;
}

TEST(CommandLine, AtMost255WordsAreLookedAt) {
    std::string line;
    // Fills the 255 places, so that -window is word 256 and must have no effect.
    for (int i = 0; i < 255; ++i) line += "x ";
    line += "-window";
    StartOptions options = ParseCommandLine(line.data());
    EXPECT_EQ(options.winFlags & WIN_FLAG_WINDOWED, 0u);
}

// Makes an empty temporary folder drive C:, where LoadINIFile looks for TB07.INI. DebugLevel is
// not reset here; tests that check it set it themselves.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        HostSetDrive('C', DRIVE_FIXED, dir.path());
        DisableHiColour = 0;
        DisableSound = 0;
    }
    void TearDown() override {
        ResetHostState();
        DisableHiColour = 0;
        DisableSound = 0;
    }
    TempDir dir;
};

TEST_F(IniTest, MissingFileKeepsTheDefaults) {
    // Any value but the usual 0, so that a loader that reset the level would be noticed.
    DebugLevel = 4;
    LoadINIFile();
    EXPECT_EQ(DebugLevel, 4);
    EXPECT_EQ(DisableSound, 0);
}

TEST_F(IniTest, GoodLinesSetTheirValues) {
    // The file's text and the three settings expected after it. The loop starts each case from 5,
    // 0 and 0, so a debug value of 5 means that no line touched the level.
    struct Case {
        const char* text;
        int debug, hiColour, sound;
    } cases[] = {
        {"DebugLevel=3 and more\n", 3, 0, 0},
        {"DebugLevel=   9\n", 9, 0, 0},
        {"DebugLevel=0\n", 0, 0, 0},
        {"DisableHiColour=1\nDisableSound=1\n", 5, 1, 1},
        {"DebugLevel=2147483647\nDisableHiColour=0 # 1 keeps 256 colours\n", 2147483647, 0, 0},
        {"DebugLevel=+4\tverbose\nInstallation Type=-3\n", 4, 0, 0},
        {"# comment\n\nText Language=eng\nInstallation Type=7\n", 5, 0, 0},
        {"Text Language=ENGLISH\n", 5, 0, 0},
        {"DebugLevel=6\r\n\r\n# windows\r\nText Language=ENG\r\nDisableSound=1\r\n", 6, 0, 1},
        {"DebugLevel=2", 2, 0, 0},
    };
    for (const Case& c : cases) {
        DebugLevel = 5;
        DisableHiColour = 0;
        DisableSound = 0;
        dir.Write("TB07.INI", c.text);
        std::string out = CaptureOutput([] { LoadINIFile(); });
        // A good file is read in silence; output here would mean that a line was taken for a bad
        // one.
        EXPECT_EQ(out, "") << c.text;
        EXPECT_EQ(DebugLevel, c.debug) << c.text;
        EXPECT_EQ(DisableHiColour, c.hiColour) << c.text;
        EXPECT_EQ(DisableSound, c.sound) << c.text;
    }
    DebugLevel = 0;
}

// A line is read whole however long it is: a comment of megabytes is a comment, and what follows a
// value after a blank is ignored however much of it there is.
TEST_F(IniTest, LinesOfAnyLengthAreReadWhole) {
    // 5 MiB, used twice, which keeps the file below the 16777216 bytes at which the loader gives
    // up.
    const std::string mass(5 << 20, 'z');
    dir.Write("TB07.INI", "#" + mass + "\nDebugLevel=7 " + mass + "\nDisableSound=1\n");
    DebugLevel = 0;
    std::string out = CaptureOutput([] { LoadINIFile(); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(DebugLevel, 7);
    EXPECT_EQ(DisableSound, 1);
    DebugLevel = 0;
}

// A value no setting can have is a bad line: past the field, outside the setting's range, or a number
// that runs into other text.
TEST_F(IniTest, ValuesNoSettingCanHaveAreBadLines) {
    // Some of these would look valid if they were narrowed before the check: 65536 becomes 0 in 16
    // bits and 4294967297 becomes 1 in 32. The level 2147483648 is one past the largest int.
    const char* const lines[] = {
        "DisableHiColour=70000", "DisableHiColour=65536",
        "DisableHiColour=2",     "DisableHiColour=-1",
        "DisableHiColour=0abc",  "DisableSound=2",
        "DisableSound=1.0",      "DebugLevel=-5",
        "DebugLevel=2147483648", "DebugLevel=99999999999999999999",
        "DebugLevel=3x",         "DebugLevel=",
        "Installation Type=9z",  "Installation Type=4294967297",
        "Text Language=",
    };
    // The file and the expected message are built from the same list, so the bad lines must be
    // reported in file order; the ^ allows nothing before the first.
    std::string text, expected = "^";
    for (const char* line : lines) {
        text += std::string(line) + "\n";
        expected += "Error: LoadINIFile\\(\\): Bad line in TB07.INI: " + QuoteRegex(line) + "\n";
    }
    dir.Write("TB07.INI", text);
    EXPECT_FATAL(LoadINIFile(), expected + "\n-{75}\n\nFailed to load 'TB07.INI' because of errors\n");
}

// A file past any settings file's size (here a link to a device that never ends) is read no further; a
// file of more bad lines than a reader would look at lists the first hundred and counts the rest.
TEST_F(IniTest, AnEndlessFileOrEndlessBadLinesStopTheRunSoon) {
    // The device yields zero bytes without end and has no useful size to ask for, so the limit
    // must hold on the bytes actually read.
    std::filesystem::create_symlink("/dev/zero", std::filesystem::path(dir.path()) / "TB07.INI");
    EXPECT_FATAL(LoadINIFile(),
                 "^Error: LoadINIFile\\(\\): TB07.INI is larger than 16777216 bytes\n\n-{75}\n\n"
                 "Failed to load 'TB07.INI' because of errors\n");
    // The link has to go first, or the next file would be written through it to the device.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "TB07.INI");
    std::string text, expected = "^";
    // 150 bad lines: x0 to x99 are listed and the remaining 50 appear only as a count.
    for (int i = 0; i < 150; ++i) text += "x" + std::to_string(i) + "\n";
    for (int i = 0; i < 100; ++i)
        expected += "Error: LoadINIFile\\(\\): Bad line in TB07.INI: x" + std::to_string(i) + "\n";
    dir.Write("TB07.INI", text);
    EXPECT_FATAL(LoadINIFile(), expected +
                                    "Error: LoadINIFile\\(\\): 50 more bad lines in TB07.INI\n\n-{75}\n\n"
                                    "Failed to load 'TB07.INI' because of errors\n");
}

TEST_F(IniTest, EveryBadLineIsListedBeforeTheStop) {
    // Names must match in case and start in the first column. The good second line is missing from
    // the list, while those around it are reported.
    dir.Write("TB07.INI", "debuglevel=3\nDebugLevel=1\n DebugLevel=3\nDebugLevel=x\n");
    EXPECT_FATAL(LoadINIFile(), "^Error: LoadINIFile\\(\\): Bad line in TB07.INI: debuglevel=3\n"
                                "Error: LoadINIFile\\(\\): Bad line in TB07.INI:  DebugLevel=3\n"
                                "Error: LoadINIFile\\(\\): Bad line in TB07.INI: DebugLevel=x\n\n-{75}\n\n"
                                "Failed to load 'TB07.INI' because of errors\n");
}

TEST_F(IniTest, WrongTextLanguageStopsAtOnce) {
    // The second line is bad too, but the expected text has no word of it: a wrong language ends
    // the run before further lines are read.
    dir.Write("TB07.INI", "Text Language=FRA\nnonsense\n");
    EXPECT_FATAL(LoadINIFile(),
                 "^\n-{75}\n\nError: LoadINIFile\\(\\): bad text language \\(should be ENG\\)\n"
                 ">> Text Language=FRA\n\n-{75}");
}

class CdDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        // Leaves only the drives a test sets up itself, plus the fixed drive C: below.
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, a.path());
    }
    void TearDown() override { ResetHostState(); }
    TempDir a, b;
};

TEST_F(CdDriveTest, OnlyTheFirstCdRomDriveIsExamined) {
    // F is set before E and A is not a CD-ROM, so the answer E shows that the search goes by
    // letter and by drive type, not by order of setting.
    HostSetDrive('F', DRIVE_CDROM, b.path());
    HostSetDrive('E', DRIVE_CDROM, a.path());
    HostSetDrive('A', DRIVE_REMOVABLE, a.path());
    EXPECT_EQ(GetCDDrive(), 'E');
}

TEST_F(CdDriveTest, NoCdRomIsFatal) {
    EXPECT_FATAL(GetCDDrive(), "Error: GetCDDrive\\(\\): no CD-ROM found\n");
}

TEST_F(CdDriveTest, TheMarkerFileMustBeOnTheFirstCdRom) {
    HostSetDrive('E', DRIVE_CDROM, a.path());
    HostSetDrive('F', DRIVE_CDROM, b.path());
    // The marker is on the second CD-ROM only, so a search that went on past E would wrongly
    // succeed.
    b.Write("INSTALL/TB07WIN.EXE", "m");
    // The display comes up before the disc is looked for, and it needs the window.
    EXPECT_FATAL(
        {
            WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
            InitialisePC();
        },
        "Error: Tarrowby - Season 98-99 CD-ROM not found in drive E:\n");
}

TEST_F(CdDriveTest, TwentyFourMegabytesIsHighMemory) {
    HostSetDrive('D', DRIVE_CDROM, b.path());
    b.Write("install/tb07win.exe", "m");
    WriteEmptyPakSets(a.path(), b.path());
    HostSetManualTimer(false);
    // The window is made once and serves all rounds; InitialisePC and UninitialisePC run in pairs
    // inside it.
    WinInit(HostInstance(), "Tarrowby test", WIN_FLAG_WINDOWED);
    struct Case {
        uint64_t bytes;
        int16_t low;
    } cases[] = {{25165824, 0}, {25165823, 1}, {24ull << 30, 0}};
    // 25165824 is 24 * 1024 * 1024, the smallest high memory size, and one byte less is low. 24
    // GiB is a multiple of 2^32, so a size cut to 32 bits would become 0 and be taken for low
    // memory.
    for (const Case& c : cases) {
        HostSetPhysicalMemory(c.bytes);
        DebugLevel = 1;
        std::string out = CaptureOutput([] {
            InitialisePC();
            UninitialisePC();
        });
        DebugLevel = 0;
        // Asked after UninitialisePC, so the answer must outlast the shutdown.
        EXPECT_EQ(IsLowMemory(), c.low) << c.bytes;
        EXPECT_NE(out.find(c.low ? "using low memory settings" : "using high memory settings"),
                  std::string::npos);
        EXPECT_STREQ(GetCDRootPath(), "D:\\");
    }
    WinUninit();
}

} // namespace
