// The game as a player has it: saved games in the data folder outlive the game folder, the installed
// game starts from its prefix, and every developer tool answers --help and refuses what it does not
// know before it writes anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Continue Game, slot 1, the Office of the loaded game, then File, Quit. Slot 1's row answers only
// when the save index lists it.
constexpr const char kLoadSlot1[] = "screen 36\nwait 20\nclick 320 193\nscreen 65\nwait 30\nclick 320 130\n"
                                    "screen 3 2000\nwait 20\nmove 320 2\nmove 40 8\nwait 5\nclick 40 49\n"
                                    "wait 60\nclick 320 240\n";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PlayerData, ASavedGameOutlivesTheGameFolder) {
    const TempDir scratch;
    const std::string home = scratch / "home";
    const std::string data = home + "/.local/share/tarrowby";
    fs::create_directories(home);
    std::ofstream(scratch / "load.txt") << kLoadSlot1;
    const std::string player = "TARROWBY_USER_DATA=1 HOME='" + home + "' XDG_DATA_HOME= ";

    // A game saved where the game used to keep them, the game folder's SaveData.
    const std::string first = scratch / "game";
    LinkBuildGameFolder(first);
    const GameRun saved = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL
                                     "' --nation 0 --seed 1 --days 1 --save 1 --game '" +
                                     first + "'");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_TRUE(fs::exists(first + "/SaveData/save1"));

    // Played as a player plays it, the game copies the save across once and says so.
    const GameRun moved = RunGame(first, "-window", player);
    ASSERT_EQ(moved.exitCode, 0) << moved.output;
    EXPECT_NE(moved.output.find("the saved games live in '" + data + "' now: copied 3 file(s)"),
              std::string::npos)
        << moved.output;
    EXPECT_EQ(ReadFile(data + "/SaveData/save1"), ReadFile(first + "/SaveData/save1"));
    EXPECT_TRUE(fs::exists(first + "/SaveData/save1")) << "the old save stays where it was";

    // The game folder removed and made again, as a clean build does: the save is listed and loads.
    fs::remove_all(first);
    LinkBuildGameFolder(first);
    const std::string script = "TARROWBY_SCRIPT='" + scratch / "load.txt" + "' ";
    const GameRun loaded = RunGame(first, "-window", player + script);
    EXPECT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_EQ(loaded.output.find("copied"), std::string::npos) << loaded.output;
    // Without the setting the game keeps to its own folder, whose SaveData is empty now.
    const GameRun alone = RunGame(first, "-window", script);
    EXPECT_EQ(alone.exitCode, 3) << alone.output;
    EXPECT_NE(alone.output.find("screen 3 did not come"), std::string::npos) << alone.output;
}

// The rows of tests/golden/golden_frames.cmake for the title script: shot name and frame hash.
std::vector<std::pair<std::string, std::string>> TitleShots() {
    const std::string table = ReadFile(fs::path(TB_GOLDEN_DIR) / "golden_frames.cmake");
    std::vector<std::pair<std::string, std::string>> shots;
    const std::regex row("\"title ([a-z-]+) ([0-9a-f]{16})\"");
    for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it)
        shots.emplace_back((*it)[1], (*it)[2]);
    return shots;
}

// Width and height from a PNG's header.
bool PngSize(const std::string& bytes, uint32_t* width, uint32_t* height) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const auto u32 = [&bytes](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    *width = u32(16);
    *height = u32(20);
    return true;
}

TEST(Install, TheInstalledGameStartsFromItsPrefixAndReachesTheTitle) {
    const TempDir scratch;
    const std::string prefix = scratch / "prefix";
    const GameRun install =
        RunCommand("'" TB_CMAKE_COMMAND "' --install '" TB_BUILD_DIR "' --prefix '" + prefix + "'");
    ASSERT_EQ(install.exitCode, 0) << install.output;
    for (const char* file :
         {"bin/tarrowby", "libexec/tarrowby/tarrowby", "share/tarrowby/TB07.INI",
          "share/tarrowby/pakfiles/hdcommon.pki", "share/tarrowby/pakfiles/hdcommon.pkd",
          "share/tarrowby/disc/INSTALL/TB07WIN.EXE", "share/tarrowby/disc/pakfiles/cdcommon.pki",
          "share/tarrowby/disc/SaveData/save100", "share/applications/tarrowby.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
    EXPECT_FALSE(fs::exists(prefix + "/share/tarrowby/SaveData")) << "saved games are not installed";
    EXPECT_FALSE(fs::exists(prefix + "/share/tarrowby/floppy"));
    for (uint32_t size : {48u, 128u}) {
        const std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/tarrowby.png";
        uint32_t width = 0, height = 0;
        EXPECT_TRUE(PngSize(ReadFile(icon), &width, &height)) << icon;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
    }
    const std::string entry = ReadFile(prefix + "/share/applications/tarrowby.desktop");
    EXPECT_NE(entry.find("\nCategories=Game;SportsGame;\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=tarrowby\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=tarrowby\n"), std::string::npos) << entry;
    if (RunCommand("command -v desktop-file-validate").exitCode == 0) {
        const GameRun valid =
            RunCommand("desktop-file-validate '" + prefix + "/share/applications/tarrowby.desktop'");
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
        EXPECT_EQ(valid.output, "");
    }

    std::set<std::string> installed;
    const auto listInstalled = [&prefix] {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(prefix + "/share/tarrowby"))
            names.insert(e.path().lexically_relative(prefix + "/share/tarrowby").generic_string());
        return names;
    };
    installed = listInstalled();
    const std::string home = scratch / "home";
    fs::create_directories(home);
    // On an X server of its own when there is one, else under the dummy driver.
    const bool xvfb = RunCommand("command -v xvfb-run").exitCode == 0;
    // Under the sanitizers through SDL's software renderer, as tests/CMakeLists.txt says why.
#ifdef TB_X_SOFTWARE_RENDERER
    const std::string renderer = "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ";
#else
    const std::string renderer;
#endif
    const std::string display =
        xvfb ? renderer + "SDL_VIDEODRIVER=x11 TARROWBY_ALWAYS_ACTIVE=1 xvfb-run --auto-servernum "
                          "--server-args='-screen 0 1024x768x24' "
             : std::string("SDL_VIDEODRIVER=dummy ");
    const GameRun run =
        RunCommand("cd '" + scratch.path() +
                   "' && env -u TARROWBY_INSTALL_DIR -u TARROWBY_DISC_DIR -u TARROWBY_FLOPPY_DIR "
                   "-u TARROWBY_USER_DATA -u XDG_DATA_HOME HOME='" +
                   home + "' SDL_AUDIODRIVER=dummy TARROWBY_SCRIPT='" TB_GOLDEN_DIR "/frames/title.txt' " +
                   display + "'" + prefix + "/bin/tarrowby' -window");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto shots = TitleShots();
    ASSERT_FALSE(shots.empty());
    for (const auto& [shot, hash] : shots)
        EXPECT_NE(run.output.find("shot " + shot + " " + hash), std::string::npos)
            << shot << " " << hash << "\n"
            << run.output;
    // The player's folder is made in the scratch home and holds the script's shots; the installation
    // took nothing new.
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/tarrowby/SaveData"));
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/tarrowby/floppy"));
    for (const auto& [shot, hash] : shots)
        EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/tarrowby/" + shot + ".tga")) << shot;
    EXPECT_EQ(listInstalled(), installed);
}

// Every program the build puts in its tools folder, each run in an empty folder of its own.
TEST(ToolOptions, EveryToolAnswersHelpAndRefusesAnUnknownOption) {
    std::set<std::string> tools;
    for (const auto& e : fs::directory_iterator(fs::path(TB_BUILD_DIR) / "tools"))
        if (e.is_regular_file() && (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
            tools.insert(e.path().filename().string());
    for (const char* expected : {"commentary", "discgame", "icon", "intro", "match", "menugfx", "mqdata",
                                 "pak", "season", "shots", "sounds", "tactics", "world", "worldgen"})
        EXPECT_EQ(tools.count(expected), 1u) << expected;
    const TempDir scratch;
    struct Call {
        const char* args;
        int exitCode;
        bool usageOnStdout; // else on standard error
    } calls[] = {
        {"--help", 0, true},
        {"-h", 0, true},
        {"out --help", 0, true},
        {"--no-such-option", 2, false},
        {"make out --no-such-option", 2, false},
    };
    for (const std::string& tool : tools) {
        for (const Call& c : calls) {
            SCOPED_TRACE(tool + " " + c.args);
            const std::string work = scratch / (tool + "-work");
            fs::create_directories(work);
            const GameRun run =
                RunCommand("{ cd '" + work + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                           (fs::path(TB_BUILD_DIR) / "tools" / tool).string() + "' " + c.args + " >'" +
                           scratch / "out.txt" + "' 2>'" + scratch / "err.txt" + "'; }");
            const std::string out = ReadFile(scratch / "out.txt");
            const std::string err = ReadFile(scratch / "err.txt");
            EXPECT_EQ(run.exitCode, c.exitCode) << out << err;
            const std::string& usage = c.usageOnStdout ? out : err;
            EXPECT_NE(usage.find("usage: " + tool + " "), std::string::npos) << out << err;
            EXPECT_EQ((c.usageOnStdout ? err : out), "");
            EXPECT_TRUE(fs::is_empty(work)) << "the tool wrote into its folder";
            fs::remove_all(work);
        }
    }
}

} // namespace
