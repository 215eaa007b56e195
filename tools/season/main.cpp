// season --nation N --seed S --days D [--game DIR]: a new game with no human manager, played for D days
// through the front end's entry points; prints the league tables and the state hash.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "database/funcs.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/standin.h"
#include "report.h"

namespace {

constexpr const char kUsage[] =
    "usage: season --nation N --seed S --days D [--game DIR]\n"
    "  Creates a new game of nation N (0 or 1) with no human manager, the random generator seeded\n"
    "  with S (0 to 4294967295), plays D days (0 to 36500) and prints each division's table and a\n"
    "  closing line with the date and the hash of the game state.\n"
    "  --game DIR  the game folder (its pakfiles/, disc/ and floppy/); by default the folder game/\n"
    "              beside the folder that holds this program (build/game/ for build/tools/season).\n"
    "  Exit code 0 on success, 2 for bad arguments, 1 for an error of the game or its data.\n";

constexpr long kMaxDays = 36500;
constexpr int kMaxNation = 1;

struct Arguments {
    int nation = -1;
    long long seed = -1;
    long days = -1;
    std::string game;
};

[[noreturn]] void BadArguments(const char* why) {
    std::fprintf(stderr, "season: %s\n%s", why, kUsage);
    std::exit(2);
}

// A whole decimal number within lo .. hi, else the arguments are bad.
long long Number(const char* text, long long lo, long long hi, const char* what) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || text[0] == '+' || value < lo ||
        value > hi) {
        const std::string why = std::string("bad ") + what + " '" + text + "'";
        BadArguments(why.c_str());
    }
    return value;
}

std::string DefaultGameFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "game";
    return (program.parent_path().parent_path() / "game").string();
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) BadArguments(("'" + option + "' needs a value").c_str());
        const char* value = argv[++i];
        if (option == "--nation" && a.nation < 0) {
            a.nation = static_cast<int>(Number(value, 0, kMaxNation, "nation"));
        } else if (option == "--seed" && a.seed < 0) {
            a.seed = Number(value, 0, 0xFFFFFFFFLL, "seed");
        } else if (option == "--days" && a.days < 0) {
            a.days = static_cast<long>(Number(value, 0, kMaxDays, "days"));
        } else if (option == "--game" && a.game.empty() && value[0] != '\0') {
            a.game = value;
        } else {
            BadArguments(("unknown or repeated option '" + option + "'").c_str());
        }
    }
    if (a.nation < 0 || a.seed < 0 || a.days < 0) BadArguments("--nation, --seed and --days are needed");
    if (a.game.empty()) a.game = DefaultGameFolder();
    return a;
}

} // namespace

int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    HeadlessStartUp(a.game);
    HeadlessNewGame(static_cast<int8_t>(a.nation), static_cast<uint32_t>(a.seed));
    HeadlessStartOfPlay();
    ClearStandInPlayedCount();
    for (long day = 0; day < a.days; ++day) HeadlessPlayDay();

    for (int16_t d = 0; d < TBX_GetNumDivisions(); ++d) std::printf("%s\n", DivisionLine(d).c_str());
    std::printf("%s\n", ClosingLine(StandInPlayedCount() > 0).c_str());
    std::fflush(stdout);
    HeadlessShutDown();
    return 0;
}
