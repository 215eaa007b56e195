// tactics make DATADIR OUTDIR  writes OUTDIR/tactics/tactics.dat from DATADIR/tactics.txt
// tactics check GAMEDIR        reads every standard tactic from the pak sets of a game folder as the
//                              game does and holds it to the data's rules
// tactics print GAMEDIR        prints the game folder's tactics as the text they are made from
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/tactics.h"
#include "formats/filewrite.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "tactics/tacticsfile.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] =
    "usage: tactics make DATADIR OUTDIR\n       tactics check GAMEDIR\n       tactics print GAMEDIR\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Make(const std::string& data, const std::string& out) {
    const fs::path source = fs::path(data) / "tactics.txt";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tactics: cannot read %s\n", source.string().c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> file;
    std::string error;
    if (!ParseTacticsText(text.str(), file, &error)) {
        std::fprintf(stderr, "tactics: %s: %s\n", source.string().c_str(), error.c_str());
        return 1;
    }
    const fs::path target = fs::path(out) / "tactics" / "tactics.dat";
    MakeToolFolder("tactics", target.parent_path());
    if (!WriteBytes(target.string(), file, &error)) {
        std::fprintf(stderr, "tactics: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::string& game) {
    OpenGamePakSets(game);
    std::vector<uint8_t> file;
    const bool present = ReadGamePakFile(kTacticsFileName, file);
    // A missing or short file ends the run in the game's own reader, with its message.
    const std::vector<std::string> faults = CheckStandardTactics();
    CloseGamePakSets();
    for (const std::string& f : faults) std::fprintf(stderr, "tactics: %s\n", f.c_str());
    if (!present || !faults.empty()) return 1;
    std::printf("tactics %d records %zu bytes\n", kStandardTactics, file.size());
    return 0;
}

int Print(const std::string& game) {
    OpenGamePakSets(game);
    std::vector<uint8_t> file;
    const bool present = ReadGamePakFile(kTacticsFileName, file);
    CloseGamePakSets();
    if (!present) {
        std::fprintf(stderr, "tactics: %s is in no pak set\n", kTacticsFileName);
        return 1;
    }
    std::fputs(FormatTacticsText(file).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("tactics", kUsage, argc, argv);
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "print") == 0) return Print(argv[2]);
    return Usage();
}
