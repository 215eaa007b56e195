// menugfx make SETDIR [DATADIR [FONTDIR]]   writes the menu graphics and the ball into a pak set's folder
// menugfx check GAMEDIR                     checks them in the pak sets of a game folder
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "toolusage.h"

namespace {

constexpr const char kUsage[] =
    "usage: menugfx make SETDIR [DATADIR [FONTDIR]]\n       menugfx check GAMEDIR\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("menugfx", kUsage, argc, argv);
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "make") == 0) {
        std::string error;
        if (!MakeMenuGraphics(argc > 3 ? argv[3] : TB_MENUGFX_DATA_DIR,
                              argc > 4 ? argv[4] : TB_MENUGFX_FONT_DIR, argv[2], &error)) {
            std::fprintf(stderr, "menugfx make: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) {
        std::vector<std::string> report;
        std::string failure;
        const bool ok = CheckMenuGraphics(argv[2], &report, &failure);
        for (const std::string& line : report) std::printf("%s\n", line.c_str());
        if (!ok) {
            std::printf("menugfx check: %s\n", failure.c_str());
            return 1;
        }
        std::printf("menugfx check: ok\n");
        return 0;
    }
    return Usage();
}
