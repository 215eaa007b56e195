// world check GAMEDIR   checks both nations' player, team and surnames files as the game finds
//                       them in the pak sets of a game folder, against the game's own tables
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "toolusage.h"
#include "world/gametables.h"

namespace {

int Check(const std::string& game) {
    OpenGamePakSets(game);
    std::vector<std::string> problems;
    for (int n = 0; n < kWorldNations; ++n) {
        std::vector<uint8_t> players, teams, names;
        bool present = true;
        for (const auto& [name, bytes] :
             {std::pair{PlayerFileName(n), &players}, std::pair{TeamFileName(n), &teams},
              std::pair{NamesFileName(n), &names}})
            if (!ReadGamePakFile(name, *bytes)) {
                problems.push_back(name + ": missing");
                present = false;
            }
        if (!present) continue;
        for (const std::string& p : CheckWorld(n, GameWorldTables(n), players, teams, names))
            problems.push_back(p);
    }
    CloseGamePakSets();
    for (const std::string& p : problems) std::fprintf(stderr, "world: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char kUsage[] = "usage: world check GAMEDIR\n";
    CheckToolOptions("world", kUsage, argc, argv);
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    std::fputs(kUsage, stderr);
    return 2;
}
