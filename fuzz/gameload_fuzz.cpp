// A saved game and its permanent data on any bytes, loaded as the game loads a slot onto a world it
// has made on the installed data: the load is refused with one of its results, or it goes through
// every check and rebuild. Either way it never ends the game: a fatal error is a fault here.
// The first byte picks the file to change (the other stays the world's own), and whether the rest is
// a whole file or patches to the world's own, sealed again so that they reach the content checks.
// The world is made once: each input is loaded onto it as it was made (its tables put back from their
// snapshot after a load that took, the generator at the same state), so an input does the same alone
// as in a run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "database/player.h"
#include "fatal.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "platform/random.h"
#include "query/savegame.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kInputSeed = 1;
// Room for the patches of an input of libFuzzer's usual length, made before the first input: what an
// input allocates and does not free, libFuzzer runs again to look for a leak.
constexpr size_t kMostChanged = 1024;

// CutAndPatch on a copy of the world's file kept from input to input: the cut is a shorter view of it,
// the patched bytes are put back after the load.
class PatchedFile {
public:
    explicit PatchedFile(const Bytes& own) : own_(own), bytes_(own) { changed_.reserve(kMostChanged); }
    std::span<const uint8_t> Apply(const uint8_t* data, size_t size) {
        size_t length = bytes_.size();
        if (size >= 4) {
            const uint32_t cut = GetU32LE(data) % uint32_t(bytes_.size() + 1);
            if (cut != 0) length = cut;
            data += 4;
            size -= 4;
        }
        for (; size >= 5 && length > 0; data += 5, size -= 5) {
            const size_t at = GetU32LE(data) % length;
            changed_.push_back(at);
            bytes_[at] = data[4];
        }
        if (length == bytes_.size()) {
            changed_.push_back(length - 4);
            PutU32LE(&bytes_[length - 4], FileSeal(std::span<const uint8_t>(bytes_).first(length - 4)));
        }
        return std::span<const uint8_t>(bytes_).first(length);
    }
    void Undo() {
        for (size_t at : changed_) std::memcpy(&bytes_[at], &own_[at], std::min<size_t>(4, own_.size() - at));
        changed_.clear();
    }

private:
    const Bytes own_;
    Bytes bytes_;
    std::vector<size_t> changed_;
};

struct World {
    Bytes save, perm;
    // The world's tables as the load takes them in, to put back after a load that took.
    StagedBlocks saveBlocks, permBlocks;
    PatchedFile patchedSave, patchedPerm;
};

World& TheWorld() {
    static World world = [] {
        // libFuzzer's interrupt stays libFuzzer's: the window would take it as the player's quit.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        HeadlessStartUp(TB_GAME_DIR);
        // What a load writes goes to the fuzz folder, never into the installed game.
        HostSetDriveOverlay('C', FuzzFolder());
        HeadlessNewGame(int8_t(1), 7);
        HeadlessStartOfPlay();
        Bytes save = BuildDataBlockFile(SavedGameBlocks, "SAV0");
        Bytes perm = BuildDataBlockFile(PermanentBlocks, "PRM0");
        StagedBlocks saveBlocks, permBlocks;
        if (ParseDataBlockFile(SavedGameBlocks, save, "SAV0", saveBlocks) != 0 ||
            ParseDataBlockFile(PermanentBlocks, perm, "PRM0", permBlocks) != 0)
            std::abort();
        return World{
            save, perm, std::move(saveBlocks), std::move(permBlocks), PatchedFile(save), PatchedFile(perm)};
    }();
    return world;
}

void RestoreTheWorld(const World& world) {
    CommitBlocks(SavedGameBlocks, world.saveBlocks);
    CommitBlocks(PermanentBlocks, world.permBlocks);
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
    World& world = TheWorld();
    SetFatalHook(FatalIsAFault);
    SeedGameRandom(kInputSeed);
    const bool changePerm = data[0] & 1;
    const bool patches = data[0] & 0x80;
    ++data;
    --size;
    PatchedFile& patched = changePerm ? world.patchedPerm : world.patchedSave;
    const std::span<const uint8_t> changed =
        patches ? patched.Apply(data, size) : std::span<const uint8_t>(data, size);
    const int16_t result =
        changePerm ? LoadGameFromBytes(world.save, changed) : LoadGameFromBytes(changed, world.perm);
    patched.Undo();
    if (result != kFileOk && result >= 0) std::abort();
    if (result == kFileOk && (FullPlayerCount < 0 || FullPlayerCount > PlayerTotal)) std::abort();
    if (result == kFileOk) RestoreTheWorld(world);
    return 0;
}
