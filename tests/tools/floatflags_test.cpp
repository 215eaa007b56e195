// Every file the build compiles, the game's libraries and the tools alike, is compiled without fast-math
// and with floating-point contraction off, so that no result hangs on how a compiler for another
// processor would fuse a product and a sum.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The last value the command gives the option ("-ffp-contract=" and the like), or "" where none.
std::string LastValue(const std::string& command, const std::string& option) {
    const size_t at = command.rfind(" " + option);
    if (at == std::string::npos) return "";
    const size_t from = at + 1 + option.size();
    return command.substr(from, command.find(' ', from) - from);
}

TEST(FloatFlags, EveryCompiledFileHasContractionOffAndNoFastMath) {
    std::ifstream in(std::filesystem::path(TB_BUILD_DIR) / "compile_commands.json");
    ASSERT_TRUE(in) << "the build writes compile_commands.json";
    int commands = 0, ofTheGame = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"command\":") == std::string::npos) continue;
        ++commands;
        if (line.find(std::string(TB_SOURCE_DIR) + "/") != std::string::npos) ++ofTheGame;
        EXPECT_EQ(LastValue(line, "-ffp-contract="), "off") << line;
        EXPECT_EQ(line.find(" -ffast-math"), std::string::npos) << line;
        EXPECT_EQ(line.find(" -Ofast"), std::string::npos) << line;
    }
    EXPECT_GT(ofTheGame, 100) << "the game's own files are among them";
    EXPECT_GT(commands, ofTheGame) << "and the tools' and tests'";
}

} // namespace
