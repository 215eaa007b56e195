// sounds make OUTDIR   writes every sample of the game's sound banks below OUTDIR (sound\...)
// sounds check GAMEDIR checks them in the pak sets of a game folder, as the game finds them
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/gamesets.h"
#include "formats/wavwrite.h"
#include "host/hostcontrol.h"
#include "sounds/soundcheck.h"
#include "sounds/soundgen.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: sounds make OUTDIR\n       sounds check GAMEDIR\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Make(const std::string& out) {
    std::string error;
    for (const GeneratedSound& s : MakeGameSounds()) {
        std::string path = s.name;
        for (char& c : path)
            if (c == '\\') c = '/';
        const fs::path file = fs::path(out) / path;
        MakeToolFolder("sounds", file.parent_path());
        const std::vector<uint8_t> wav =
            s.loops ? MakeWav(SOUND_RATE, s.samples, WAV_FLAG_LOOPS) : MakeWav(SOUND_RATE, s.samples);
        if (!SaveWav(wav, file.string(), &error)) {
            std::fprintf(stderr, "sounds: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

int Check(const std::string& game) {
    OpenGamePakSets(game);
    const std::vector<std::string> problems = CheckGameSounds();
    CloseGamePakSets();
    for (const std::string& p : problems) std::fprintf(stderr, "sounds: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("sounds", kUsage, argc, argv);
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    return Usage();
}
