// A data tool whose output folder cannot be made says which and why and ends with 1, never with an
// abort (the standard library's exception ended eight of them with SIGABRT).
#include <gtest/gtest.h>

#include <string>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

TEST(OutputFolderTest, EachToolThatCannotMakeItsFolderSaysSoAndEndsWithOne) {
    TempDir dir;
    dir.Write("file", "a file where a folder would go");
    const std::string out = dir.path() + "/file/out";
    const std::string data = TB_DATA_DIR;
    struct Case {
        const char* tool;
        std::string command;
    };
    const Case cases[] = {
        {"tactics", std::string("'" TB_TACTICS_TOOL "' make '") + data + "' '" + out + "'"},
        {"commentary", std::string("'" TB_COMMENTARY_TOOL "' make '") + data + "' '" + out + "'"},
        {"worldgen", std::string("'" TB_WORLDGEN_TOOL "' make '") + data + "' '" + out + "'"},
        {"sounds", std::string("'" TB_SOUNDS_TOOL "' make '") + out + "'"},
        {"mqdata", std::string("'" TB_MQDATA_TOOL "' make '") + out + "'"},
        {"menugfx make", std::string("'" TB_MENUGFX_TOOL "' make '") + out + "' '" + data + "'"},
        {"shots", std::string("'" TB_SHOTS_TOOL "' '") + out + "' '" TB_GAME_DIR "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const GameRun run = RunCommand(c.command);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(std::string(c.tool) + ": cannot make the folder '" + out),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
    }
}

} // namespace
