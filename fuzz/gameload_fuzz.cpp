// A saved game and its permanent data on any bytes, loaded as the game loads a slot onto a world it
// has made on the installed data: the load is refused with one of its results, or it goes through
// every check and rebuild. Either way it never ends the game: a fatal error is a fault here.
// The first byte picks the file to change (the other stays the world's own), and whether the rest is
// a whole file or patches to the world's own, sealed again so that they reach the content checks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "database/player.h"
#include "fatal.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "query/savegame.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct World {
    Bytes save, perm;
};

const World& TheWorld() {
    static const World world = [] {
        // libFuzzer's interrupt stays libFuzzer's: the window would take it as the player's quit.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        HeadlessStartUp(TB_GAME_DIR);
        // What a load writes goes to the fuzz folder, never into the installed game.
        HostSetDriveOverlay('C', FuzzFolder());
        HeadlessNewGame(int8_t(1), 7);
        HeadlessStartOfPlay();
        return World{BuildDataBlockFile(SavedGameBlocks, "SAV0"),
                     BuildDataBlockFile(PermanentBlocks, "PRM0")};
    }();
    return world;
}

[[noreturn]] void FatalIsAFault(const char* text) {
    std::fprintf(stderr, "fatal error in a load: %s\n", text);
    std::abort();
}

} // namespace

// The game is made before the first input, outside any input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const World& world = TheWorld();
    SetFatalHook(FatalIsAFault);
    const bool changePerm = data[0] & 1;
    const bool patches = data[0] & 0x80;
    ++data;
    --size;
    Bytes changed;
    const Bytes& own = changePerm ? world.perm : world.save;
    if (!patches) {
        changed.assign(data, data + size);
    } else {
        changed = own;
        CutAndPatch(changed, data, size);
        if (changed.size() == own.size())
            PutU32LE(&changed[changed.size() - 4],
                     FileSeal(std::span<const uint8_t>(changed).first(changed.size() - 4)));
    }
    const int16_t result =
        changePerm ? LoadGameFromBytes(world.save, changed) : LoadGameFromBytes(changed, world.perm);
    if (result != kFileOk && result >= 0) std::abort();
    if (result == kFileOk && (FullPlayerCount < 0 || FullPlayerCount > PlayerTotal)) std::abort();
    return 0;
}
