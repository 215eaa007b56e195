// The menus' graphics on any bytes, read in place of the installed game's own with the menu display
// up: the generic graphic and its palette, a menu font's glyphs and its width table, the pitch's icon
// file, and a background
// (of its one right size: a background of another size ends the game by its own exit, not a fatal
// error). A file is refused by a fatal error that says why, or it is drawn without a read or write
// outside the file and the screen.
// The first byte picks the file, and whether the rest is a whole file or patches to the game's own.
// The file table is made once, with each of the files a loose file of the fuzz folder holding the
// game's own bytes: an input takes the place of one of them (its entry given the input's size) and the
// game's own goes back after it, so that each input is read onto the same game.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fatal.h"
#include "headless/environment.h"
#include "host/hostcontrol.h"
#include "menus/gfx_gen.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "platform/bytes.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/startup.h"
#include "platform/winlib.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum Kind { kGenericPixels, kGenericPalette, kFontCells, kFontWidths, kPitchIcons, kBackground, kKinds };

// The icon file of the pitch the menus draw the team's places on.
int16_t PitchIconFile() {
    static const int16_t pitch = [] {
        for (int16_t entry = 1; IconFileTable[size_t(entry)].frames != 0; ++entry)
            if (std::string(IconFileTable[size_t(entry)].name) == "pitch") return entry;
        std::abort();
    }();
    return pitch;
}

std::string PakName(int kind) {
    switch (kind) {
        case kGenericPixels: return std::string("gfxgen\\") + GenericGraphics[0].name + ".gfx";
        case kGenericPalette: return std::string("gfxgen\\") + GenericGraphics[0].name + ".pal";
        case kFontCells: return std::string("menugfx\\") + MenuFontTable[0].name + ".gfx";
        case kFontWidths: return std::string("menugfx\\") + MenuFontTable[0].name + ".wid";
        case kPitchIcons:
            return std::string("menugfx\\") + IconFileTable[size_t(PitchIconFile())].name + ".gfx";
        default: return std::string("menugfx\\") + BackgroundTable[1].name + ".bck";
    }
}

std::string FolderName(int kind) {
    std::string name = PakName(kind);
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

void OpenPakSets() {
    PakFileInit();
    PakAddFile("fuzzmenus");
    AddGamePakSets("D:\\");
    PakFileAddDone();
}

// The entry of a loose file of the fuzz folder, told the file's new size as a new file table would,
// and closed (a fatal error in a read leaves it open).
void PutLooseFile(int kind, std::span<const uint8_t> bytes) {
    PutFuzzFile(FolderName(kind).c_str(), bytes);
    std::string name = PakName(kind);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    PakFileEntry* entry = SearchFile(name.c_str());
    if (entry == nullptr || (PakEntryFlags(entry) & PAK_FLAG_LOOSE) == 0) std::abort();
    while (PakEntryOpens(entry) != 0) PakCloseFile(entry);
    PutU32LE(entry->bytes, uint32_t(bytes.size())); // the entry's first field is its size
    if (PakEntrySize(entry) != bytes.size()) std::abort();
}

// Every block read from one of the files goes, so that the next input is read afresh.
void ForgetLoaded() {
    for (uint8_t** block : {&GenericGraphics[0].pixels, &GenericGraphics[0].palette, &MenuFontTable[0].glyphs,
                            &MenuFontTable[0].widths, &IconFileTable[size_t(PitchIconFile())].block,
                            &BackgroundTable[1].picture})
        if (*block != nullptr) FreeMem(block);
}

const std::vector<Bytes>& GameFiles() {
    static const std::vector<Bytes> files = [] {
        // libFuzzer's interrupt stays libFuzzer's: the window would take it as the player's quit.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseGameUnderFuzzFolder(TB_GAME_DIR);
        WinInit(HostInstance(), "Tarrowby fuzz", WIN_FLAG_WINDOWED);
        InitMemory(ARENA_KB_HIGH);
        const std::string& folder = FuzzFolder();
        for (const char* dir : {"/gfxgen", "/menugfx"})
            if (mkdir((folder + dir).c_str(), 0700) != 0) std::abort();
        const char list[] = "gfxgen\\*.*\r\nmenugfx\\*.*\r\n";
        PutFuzzFile("fuzzmenus.pkl", std::span(reinterpret_cast<const uint8_t*>(list), sizeof list - 1));
        OpenPakSets();
        std::vector<Bytes> own;
        for (int kind = 0; kind < kKinds; ++kind) {
            uint8_t* bytes = nullptr;
            const uint32_t size = LoadPakFile(PakName(kind).c_str(), &bytes, MemType::ManualFree);
            own.emplace_back(bytes, bytes + size);
            FreeMem(&bytes);
        }
        // The table again, now with the game's own files loose in the fuzz folder.
        for (int kind = 0; kind < kKinds; ++kind) PutFuzzFile(FolderName(kind).c_str(), own[size_t(kind)]);
        PakFileUninit();
        OpenPakSets();
        BringUpMenuDisplay(false);
        return own;
    }();
    return files;
}

} // namespace

// The game is made before the first input, outside any input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    GameFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::vector<Bytes>& own = GameFiles();
    const int kind = (data[0] & 0x7F) % kKinds;
    const bool patches = data[0] & 0x80;
    ++data;
    --size;
    Bytes file;
    if (!patches) {
        file.assign(data, data + size);
    } else {
        file = own[size_t(kind)];
        CutAndPatch(file, data, size);
    }
    if (kind == kBackground) file.resize(own[size_t(kind)].size());

    PutLooseFile(kind, file);
    ForgetLoaded();
    ReadOrRefuse([kind] {
        switch (kind) {
            case kGenericPixels:
            case kGenericPalette: {
                const GenericGraphic& g = GfxGenLoadGraphic(0);
                if (g.frames <= 0 || g.width <= 0 || g.height <= 0) std::abort();
                GfxGenDrawGraphic(0, int16_t(g.frames - 1), 10, 10);
                break;
            }
            case kFontCells:
            case kFontWidths: {
                LoadFont(0);
                SetFont(0);
                std::string every;
                for (int c = 1; c < kFontGlyphs; ++c) every.push_back(char(c));
                DrawString(every.c_str(), 0, 40);
                break;
            }
            case kPitchIcons: {
                // Every icon of the file, as the menus draw one.
                for (int16_t icon = kFirstIcon; icon <= kLastIcon; ++icon) {
                    if (IconMap[size_t(icon)].file != PitchIconFile()) continue;
                    int16_t w = 0, h = 0;
                    GetIconSize(icon, &w, &h);
                    DrawIconPixels(0, 0, w, h, GetIconAddress(icon), 0);
                }
                break;
            }
            default: DoBackground(1);
        }
    });
    PutLooseFile(kind, own[size_t(kind)]);
    return 0;
}
