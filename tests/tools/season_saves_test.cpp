// The season tool's saved games: --save after the last day, --load to start from one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "host/files.h"
#include "host/windows.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// A game folder of its own that reads the build's data: its saved games stay out of the build's.
class SeasonSavesTest : public ::testing::Test {
protected:
    void SetUp() override { LinkBuildGameFolder(game.path()); }
    GameRun Season(const std::string& args) const {
        return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL "' " + args +
                          " --game '" + game.path() + "'");
    }
    // The closing line: the date, the season, the day and the state hash.
    static std::string Closing(const GameRun& run) {
        std::string text = run.output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        std::string line = text.substr(text.rfind('\n') + 1);
        return line.substr(0, line.find(" (stand-in"));
    }
    // The closing line's state hash.
    static std::string ClosingHash(const GameRun& run) {
        const std::string line = Closing(run);
        return line.substr(line.rfind(' ') + 1);
    }
    // The hash of a load's first line, "Loaded slot <n>: state hash <16 hex>": the game as it was saved,
    // before the squad business that every load runs.
    static std::string LoadedHash(const GameRun& run, const std::string& slot) {
        const std::string head = "Loaded slot " + slot + ": state hash ";
        if (run.output.rfind(head, 0) != 0) return "no loaded line in: " + run.output;
        return run.output.substr(head.size(), 16);
    }
    // The lines before the closing one from the first table on: the tables and the money, without what
    // the days played reported before them (the cups' finals, a season's end).
    static std::string Tables(const GameRun& run) {
        std::string text = run.output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        text = text.substr(0, text.rfind('\n') + 1);
        if (text.rfind("Loaded slot ", 0) == 0) text.erase(0, text.find('\n') + 1);
        if (const size_t first = text.rfind("\nDivision 1: "); first != std::string::npos)
            text.erase(0, first + 1);
        // A data warning of the days played (a surname that a club record cannot hold) is no table.
        std::string tables;
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            if (text.compare(start, 9, "Warning: ") != 0) tables += text.substr(start, end - start + 1);
        return tables;
    }
    TempDir game;
};

// On a day of the season and on the day of its turn, when the new season's tables are just made.
TEST_F(SeasonSavesTest, ALoadedGameHasTheHashOfTheGameSaved) {
    for (int nation = 0; nation < 2; ++nation) {
        for (const char* days : {"45", "344"}) {
            SCOPED_TRACE(std::to_string(nation) + " " + days);
            const std::string slot = std::to_string(nation + 1);
            GameRun saved =
                Season("--nation " + std::to_string(nation) + " --seed 4 --days " + days + " --save " + slot);
            ASSERT_EQ(saved.exitCode, 0) << saved.output;
            if (std::string(days) == "344") {
                ASSERT_NE(Closing(saved).find(", season 1 day 0: "), std::string::npos);
            }
            EXPECT_EQ(fs::file_size(game / ("SaveData/save" + slot)), 2328891u);
            EXPECT_EQ(fs::file_size(game / ("SaveData/perm" + slot)), 184856u);

            GameRun loaded = Season("--load " + slot + " --seed 4 --days 0");
            ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
            EXPECT_EQ(LoadedHash(loaded, slot), ClosingHash(saved));
            // The load's squad business moves no day on.
            EXPECT_EQ(Closing(loaded).substr(0, Closing(loaded).find(": state")),
                      Closing(saved).substr(0, Closing(saved).find(": state")));
            // The tables as they were kept day by day.
            EXPECT_EQ(Tables(loaded), Tables(saved));
            EXPECT_NE(Tables(loaded).find("Division 1: "), std::string::npos);
        }
    }
}

// The random generator's state is not part of a saved game, so the days played on after a load follow
// the seed given to the load: the same seed plays the same days, another seed other days, and a save
// made after them loads with their hash.
TEST_F(SeasonSavesTest, PlayingOnFromALoadFollowsItsSeed) {
    ASSERT_EQ(Season("--nation 0 --seed 8 --days 40 --save 5").exitCode, 0);
    GameRun first = Season("--load 5 --seed 3 --days 20 --save 6");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    GameRun again = Season("--load 5 --seed 3 --days 20");
    EXPECT_EQ(again.output, first.output);
    EXPECT_NE(Closing(Season("--load 5 --seed 9 --days 20")), Closing(first));
    GameRun straight = Season("--nation 0 --seed 8 --days 60");
    EXPECT_EQ(Closing(straight).substr(0, Closing(straight).find(": state")),
              Closing(first).substr(0, Closing(first).find(": state")));
    EXPECT_EQ(LoadedHash(Season("--load 6 --seed 1 --days 0"), "6"), ClosingHash(first));
}

// A slot of the program's ten is entered in SaveData/index.dat beside the slots already there, so that
// Continue Game lists the game; slots past the ten are saved but not entered; a directory that cannot
// be read is left as it was and nothing is saved.
TEST_F(SeasonSavesTest, AProgramSlotIsEnteredInTheDirectory) {
    const fs::path index = game / "SaveData/index.dat";
    auto entry = [&](int slot) {
        std::ifstream in(index, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string e = bytes.substr(size_t(slot) * 154, 154);
        return std::make_pair(e.substr(0, e.find('\0')), e.substr(54, e.find('\0', 54) - 54));
    };
    ASSERT_EQ(Season("--nation 0 --seed 1 --days 3 --save 2").exitCode, 0);
    GameRun nine = Season("--nation 1 --seed 5 --days 10 --save 9");
    ASSERT_EQ(nine.exitCode, 0) << nine.output;
    // The ten entries of 154 bytes, then "END0" and the seal.
    EXPECT_EQ(fs::file_size(index), 1548u);
    EXPECT_EQ(entry(2).first, "season --seed 1 --days 3");
    EXPECT_EQ(entry(9).first, "season --seed 5 --days 10");
    // The date of the closing line; a game without a human manager names none.
    const std::string closing = Closing(nine);
    EXPECT_EQ(entry(9).second,
              "Season : 1998/1999 Date : " + closing.substr(0, closing.find(',')) + " Manager : ");

    ASSERT_EQ(Season("--nation 0 --seed 1 --days 1 --save 10").exitCode, 0);
    EXPECT_TRUE(fs::exists(game / "SaveData/save10"));
    EXPECT_EQ(fs::file_size(index), 1548u);

    fs::resize_file(index, 100);
    GameRun refused = Season("--nation 0 --seed 1 --days 1 --save 4");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("index.dat cannot be read"), std::string::npos) << refused.output;
    EXPECT_EQ(fs::file_size(index), 100u);
    EXPECT_FALSE(fs::exists(game / "SaveData/save4"));
}

// A save into a program slot goes as the program's own: the new directory beside the old one first,
// then the game's files, the directory in place last; wherever it fails, the slot keeps its old game
// and its old entry, and nothing is left beside them.
TEST_F(SeasonSavesTest, AFailedSaveLeavesTheSlotsGameAndEntryAsTheyWere) {
    const fs::path saves = fs::path(game.path()) / "SaveData";
    auto read = [&](const char* name) {
        std::ifstream in(saves / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(Season("--nation 0 --seed 1 --days 2 --save 3").exitCode, 0);
    const std::string oldSave = read("save3"), oldPerm = read("perm3"), oldIndex = read("index.dat");
    const struct {
        const char* inTheWay; // a folder where a file must go
        const char* says;
    } cases[] = {
        {"index.tmp", "index.dat could not be written; slot 3 is not saved"},
        {"save3.tmp", "saving slot 3 failed: the saved game's file could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        fs::create_directories(saves / c.inTheWay);
        GameRun run = Season("--nation 1 --seed 2 --days 1 --save 3");
        fs::remove_all(saves / c.inTheWay);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_TRUE(read("save3") == oldSave);
        EXPECT_TRUE(read("perm3") == oldPerm);
        EXPECT_TRUE(read("index.dat") == oldIndex);
        for (const char* left : {"index.tmp", "save3.tmp", "perm3.tmp", "save3.old", "perm3.old"})
            EXPECT_FALSE(fs::exists(saves / left)) << left;
    }
}

// While a copy of the game uses the folder's saved games (this test program stands in for it), the
// tool neither loads nor saves there; a run that does neither goes ahead.
TEST_F(SeasonSavesTest, NoSaveOrLoadWhileTheGameUsesTheFolder) {
    ASSERT_EQ(Season("--nation 0 --seed 1 --days 1 --save 2").exitCode, 0);
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, game.path());
    std::string error;
    ASSERT_TRUE(HostLockSaveFolder(error)) << error;
    const GameRun save = Season("--nation 0 --seed 1 --days 1 --save 3");
    const GameRun load = Season("--load 2 --seed 1 --days 1");
    const GameRun neither = Season("--nation 0 --seed 1 --days 1");
    HostUnlockSaveFolder();
    HostResetDrives();
    for (const GameRun* run : {&save, &load}) {
        EXPECT_EQ(run->exitCode, 1) << run->output;
        EXPECT_NE(run->output.find("season: another copy of the game"), std::string::npos) << run->output;
    }
    EXPECT_FALSE(fs::exists(game / "SaveData/save3"));
    EXPECT_EQ(neither.exitCode, 0) << neither.output;
    EXPECT_EQ(Season("--load 2 --seed 1 --days 1").exitCode, 0);
}

TEST_F(SeasonSavesTest, BadSaveArgumentsGiveTheUsage) {
    for (const char* args :
         {"--load 1 --days 1", "--load 1 --seed 1", "--load 1 --nation 0 --seed 1 --days 1",
          "--nation 0 --seed 1 --days 1 --save 32768", "--load -1 --seed 1 --days 1",
          "--nation 0 --seed 1 --days 1 --save 1 --save 2"}) {
        SCOPED_TRACE(args);
        GameRun run = Season(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: season --nation N"), std::string::npos);
    }
}

} // namespace
