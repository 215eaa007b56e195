// The disc game's tool, run as the build runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

GameRun DiscGame(const std::string& args) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_DISCGAME_TOOL "' " + args);
}

// A folder that is no game, or a scratch folder that would take the game or the output with it when it
// is cleared, is refused before any folder is made or cleared.
TEST(DiscGameToolTest, BadFoldersAreRefusedBeforeAnythingIsMade) {
    TempDir work;
    work.Write("notagame/readme", "kept");
    work.Write("game/pakfiles/x", "");
    work.Write("game/disc/x", "");
    work.Write("out/kept", "kept");
    const struct {
        const char* name;
        std::string args;
        std::string says;
    } cases[] = {
        {"no game folder",
         "make '" + work / "notagame" + "' '" + work / "scratch" + "' '" + work / "new-out" + "'",
         "discgame: '" + work / "notagame" + "' is no game folder: it has no pakfiles/"},
        {"the scratch folder is the game's",
         "make '" + work / "game" + "' '" + work / "game" + "' '" + work / "new-out" + "'",
         "discgame: the scratch folder '" + work / "game" + "' would take '" + work / "game" + "' with it"},
        {"the scratch folder holds the output",
         "make '" + work / "game" + "' '" + work.path() + "' '" + work / "out" + "'",
         "would take '" + work / "game" + "' with it"},
        {"the output in the scratch folder",
         "make '" + work / "game" + "' '" + work / "scratch" + "' '" + work / "scratch/out" + "'",
         "would take '" + work / "scratch/out" + "' with it"},
        {"no game folder to check", "check '" + work / "notagame" + "'", "is no game folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = DiscGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(work / "new-out"));
        EXPECT_FALSE(fs::exists(work / "scratch"));
        EXPECT_EQ(work.Read("notagame/readme"), "kept");
        EXPECT_EQ(work.Read("out/kept"), "kept");
        EXPECT_TRUE(fs::is_directory(work / "game/pakfiles"));
    }
}

} // namespace
