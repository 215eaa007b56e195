// The loaders of saved games, permanent data and exported teams on any bytes: the container never
// reads outside the file or hands out a block of the wrong size, and whatever the content checks pass
// goes into the game and through the load's rebuilds without a read or write outside the tables.
// The first byte picks the kind, and whether the rest is a whole file or patches to a valid one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "host/hostcontrol.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "platform/winlib.h"
#include "query/savegame.h"
#include "season/cups.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Kind {
    SaveBlockList list;
    const char* name;
    Bytes valid;
};

// A game that passes every check: no clubs, free small tables, a plain date.
void MakeValidGame() {
    ClubMap.fill(-1);
    FullPlayerCount = 100;
    PlayerTotal = 100;
    SeasonCalendar.DayOfMonth = 11;
    SeasonCalendar.Month = 6;
    SeasonCalendar.Year = 1998;
    SeasonCalendar.CupHolder = {255, 255, 255};
    ClearCupTable();
    PackCupTable();
}

std::vector<Kind>& Kinds() {
    static std::vector<Kind> kinds = [] {
        // The reader yields to Poll after each block, which wants the window up.
        // libFuzzer's interrupt stays libFuzzer's: the window would take it as the player's quit.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        WinInit(HostInstance(), "Tarrowby fuzz", WIN_FLAG_WINDOWED);
        MakeValidGame();
        return std::vector<Kind>{
            {SavedGameBlocks, "SAV0", BuildDataBlockFile(SavedGameBlocks, "SAV0")},
            {PermanentBlocks, "PRM0", BuildDataBlockFile(PermanentBlocks, "PRM0")},
            {TeamBlocks, "TEM1", BuildDataBlockFile(TeamBlocks, "TEM1")},
        };
    }();
    return kinds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Kind& kind = Kinds()[data[0] % 3];
    const bool patches = data[0] & 0x80;
    ++data;
    --size;

    // Each kind's valid file stays in its own staging buffer; patches go in place and are undone after.
    static StagedBlocks stagedKinds[3];
    StagedBlocks& staged = stagedKinds[data[-1] % 3];
    std::vector<std::pair<size_t, uint8_t>> undo;
    std::span<const uint8_t> file;
    Bytes raw;
    if (!patches) {
        raw.assign(data, data + size);
        file = raw;
    } else {
        if (staged.data != kind.valid) staged.data = kind.valid;
        size_t length = staged.data.size();
        // A length to cut the valid file to, then (u32 offset, u8 value) pairs.
        if (size >= 4) {
            uint32_t cut = (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) % (length + 1);
            if (cut != 0) length = cut;
            data += 4;
            size -= 4;
        }
        for (; size >= 5; data += 5, size -= 5) {
            uint32_t at = (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) % length;
            undo.push_back({at, staged.data[at]});
            staged.data[at] = data[4];
        }
        // A whole file is sealed again, so that the patches reach the content checks behind the seal
        // (whole files of the fuzzer's own bytes meet the seal as written).
        if (length == staged.data.size() && length >= 4) {
            for (size_t i = length - 4; i < length; ++i) undo.push_back({i, staged.data[i]});
            PutU32LE(&staged.data[length - 4],
                     FileSeal(std::span<const uint8_t>(staged.data).first(length - 4)));
        }
        file = std::span<const uint8_t>(staged.data).first(length);
    }
    struct Undo {
        StagedBlocks& staged;
        std::vector<std::pair<size_t, uint8_t>>& undo;
        ~Undo() {
            for (auto it = undo.rbegin(); it != undo.rend(); ++it) staged.data[it->first] = it->second;
        }
    } restore{staged, undo};

    int16_t code = ParseDataBlockFile(kind.list, file, kind.name, staged);
    if (code < 0) return 0;
    if (staged.offsets.size() + static_cast<size_t>(code) != kind.list.size()) std::abort();
    for (size_t i = 0; i < staged.offsets.size(); ++i)
        if (staged.Block(i).size() != kind.list[i].size) std::abort();

    if (kind.list.data() == SavedGameBlocks.data()) {
        static StagedBlocks perm;
        if (perm.offsets.empty() && ParseDataBlockFile(PermanentBlocks, Kinds()[1].valid, "PRM0", perm) != 0)
            std::abort();
        if (code != 0 || !IsSavedGameValid(staged, perm)) return 0;
        CommitBlocks(SavedGameBlocks, staged);
        RebuildLeagueStandings();
        UnpackCupTable();
    } else if (kind.list.data() == PermanentBlocks.data()) {
        if (code != 0 || !IsPermanentDataValid(staged, PlayerTotal)) return 0;
        CommitBlocks(PermanentBlocks, staged);
        BuildPositionProfileIndex();
    } else {
        int16_t result = LoadTeamFromBytes(file, 0);
        if (result != kFileOk && result != kFileReadWriteFailed) std::abort();
    }
    return 0;
}
