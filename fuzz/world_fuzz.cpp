// The world files on any bytes, read and made into a new game as the game does it on the installed
// data: a player file, a team file, or a nation's surname texts in place of the game's own. A file
// is refused by a fatal error that says why, or the new game is made from it without a read or write
// outside the tables, and every player's name is a text of the surname table.
// The first byte picks the file and the nation, and whether the rest is a whole file or patches to
// the game's own.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/texts.h"
#include "fatal.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "host/hostcontrol.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/startup.h"
#include "platform/winlib.h"
#include "season/newgame.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum Kind { kPlayers, kTeams, kSurnames, kKinds };

// Where each file lies, by its pak name and in the fuzz folder.
std::string PakName(int kind, int nation) {
    char name[64];
    const char* const formats[] = {"TBX\\Loaddata\\player%d.Dat", "TBX\\Loaddata\\team%d.Dat",
                                   "menus\\names%d.ci"};
    std::snprintf(name, sizeof name, formats[kind], nation);
    return name;
}
std::string FolderName(int kind, int nation) {
    std::string name = PakName(kind, nation);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

void OpenPakSets(bool withFuzzList) {
    PakFileInit();
    if (withFuzzList) PakAddFile("fuzzworld");
    AddGamePakSets("D:\\");
    PakFileAddDone();
}

// The game's own files, read once.
struct Game {
    Bytes files[kKinds][2];
};

const Game& TheGame() {
    static const Game game = [] {
        // libFuzzer's interrupt stays libFuzzer's: the window would take it as the player's quit.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseGameUnderFuzzFolder(TB_GAME_DIR);
        WinInit(HostInstance(), "Tarrowby fuzz", WIN_FLAG_WINDOWED);
        InitMemory(ARENA_KB_HIGH);
        const std::string& folder = FuzzFolder();
        for (const char* dir : {"/TBX", "/TBX/Loaddata", "/menus"})
            if (mkdir((folder + dir).c_str(), 0700) != 0) std::abort();
        const char list[] = "TBX\\Loaddata\\*.Dat\r\nmenus\\names*.ci\r\n";
        PutFuzzFile("fuzzworld.pkl", std::span(reinterpret_cast<const uint8_t*>(list), sizeof list - 1));
        Game g;
        OpenPakSets(false);
        for (int kind = 0; kind < kKinds; ++kind)
            for (int nation = 0; nation < 2; ++nation) {
                uint8_t* bytes = nullptr;
                const uint32_t size = LoadPakFile(PakName(kind, nation).c_str(), &bytes, MemType::ManualFree);
                g.files[kind][nation].assign(bytes, bytes + size);
                FreeMem(&bytes);
            }
        PakFileUninit();
        return g;
    }();
    return game;
}

} // namespace

// The game is made before the first input, outside any input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Game& game = TheGame();
    const int kind = (data[0] & 0x3F) % kKinds;
    const int nation = (data[0] >> 6) & 1;
    const bool patches = data[0] & 0x80;
    ++data;
    --size;
    Bytes file;
    if (!patches) {
        file.assign(data, data + size);
    } else {
        file = game.files[kind][nation];
        CutAndPatch(file, data, size);
    }

    if (kind == kSurnames) {
        // The table as the game fills it from the file's bytes, under the names of a world made from
        // the game's own files.
        static const bool made = [] {
            OpenPakSets(false);
            HeadlessNewGame(int8_t(1), 7);
            PakFileUninit();
            return true;
        }();
        (void)made;
        FillSurnameTable(file.data(), file.size());
        for (int16_t p = 0; p < PlayerTotal; ++p) {
            const char* name = TBX_GetPlayerName(p);
            if (name < SurnameTable.data() || name >= SurnameTable.data() + SurnameTable.size()) continue;
            if (std::memchr(name, 0, size_t(SurnameTable.data() + SurnameTable.size() - name)) == nullptr)
                std::abort();
        }
        return 0;
    }

    for (int k = 0; k < kSurnames; ++k)
        for (int n = 0; n < 2; ++n) unlink((FuzzFolder() + "/" + FolderName(k, n)).c_str());
    PutFuzzFile(FolderName(kind, nation).c_str(), file);
    OpenPakSets(true);
    const bool made = ReadOrRefuse([nation] { HeadlessNewGame(int8_t(nation), 7); });
    if (!made) FreePlayerFileBuffer();
    if (made && (FullPlayerCount < 0 || FullPlayerCount > PlayerTotal)) std::abort();
    PakFileUninit();
    return 0;
}
