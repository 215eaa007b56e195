// The ten saved-game slots, for loading and for saving, and their directory "SaveData\index.dat".
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "database/funcs.h"
#include "database/texts.h"
#include "host/files.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "platform/bytes.h"
#include "platform/checksum.h"
#include "platform/debug.h"
#include "query/dates.h"
#include "query/savegame.h"
#include "query/statehash.h"
#include "query/teamsheet.h"

std::array<SaveDirectoryEntry, kSaveSlots> SaveDirectory{};
int16_t SaveSlot = 0;

namespace {

constexpr const char kIndexFile[] = "SaveData\\index.dat";
constexpr const char kIndexTemporary[] = "SaveData\\index.tmp";
// The directory is sealed as the saved games are: the ten entries, then "END0" and the FileSeal of every
// byte before the seal. A file of the ten entries alone was written before the seal.
constexpr size_t kSealedDirectorySize = kSaveDirectorySize + 8;
constexpr int16_t kDirectoryDamaged = -5;
constexpr int16_t kTextBlankSlot = 1631;
constexpr int16_t kTextSaveFailed = 1632;
constexpr int16_t kTextLoadFailed = 1633;
constexpr int16_t kTextDirectoryError = 1634;
constexpr int16_t kTextWrongFormat = 1635;
constexpr int16_t kTextSaving = 865;
constexpr int16_t kTextLoading = 866;
constexpr int16_t kFileWrongFormatCode = -20;

// What was wrong with the directory last read ("" when nothing was).
std::string g_directoryFault;

void LogLine(const char* line) {
    Log(11, "%s", line);
}

void ClearDirectory() {
    for (SaveDirectoryEntry& e : SaveDirectory) {
        e.name.fill(0);
        e.used = 0;
        e.description.fill(0);
    }
}

} // namespace

int16_t ParseSaveDirectory(const uint8_t* bytes, size_t size) {
    std::array<SaveDirectoryEntry, kSaveSlots> read{};
    size_t at = 0;
    for (SaveDirectoryEntry& e : read) {
        if (size - at < kSlotNameSize) return -1;
        std::memcpy(e.name.data(), bytes + at, kSlotNameSize);
        at += kSlotNameSize;
        if (size - at < 4) return -2;
        e.used = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                 uint32_t(bytes[at + 3]) << 24;
        at += 4;
        if (size - at < kSlotDescriptionSize) return -3;
        std::memcpy(e.description.data(), bytes + at, kSlotDescriptionSize);
        at += kSlotDescriptionSize;
        // A text that fills its field has no end of its own: the last byte ends it.
        e.name.back() = '\0';
        e.description.back() = '\0';
    }
    SaveDirectory = read;
    return 0;
}

const char* SaveDirectoryFault(const uint8_t* bytes, size_t size) {
    if (size == kSaveDirectorySize) return "";
    if (size != kSealedDirectorySize) return "its length is not a directory's";
    if (std::memcmp(bytes + kSaveDirectorySize, "END0", 4) != 0) return "its trailer is not END0";
    const uint32_t seal = GetU32LE(bytes + kSaveDirectorySize + 4);
    // This build never writes a seal of 0: that too is damage.
    if (seal == 0 || seal != FileSeal(std::span<const uint8_t>(bytes, kSaveDirectorySize + 4)))
        return "its checksum does not match: the file is damaged";
    return "";
}

const std::string& SaveDirectoryProblem() {
    return g_directoryFault;
}

namespace {

// A directory file's bytes, up to one more than a sealed directory's; false when it does not open.
// closed says whether it closed.
bool ReadDirectoryFile(const char* name, std::vector<uint8_t>& bytes, bool& closed) {
    std::FILE* file = HostFOpen(name, "rb");
    if (file == nullptr) return false;
    bytes.resize(kSealedDirectorySize + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    closed = std::fclose(file) == 0;
    return true;
}

// index.dat into SaveDirectory, with LoadSaveDirectory's results; g_directoryFault says what was wrong
// with a file that is there. The entries of a file read whole but damaged stay in SaveDirectory, for
// the names they may still hold.
int16_t ReadSaveDirectory() {
    g_directoryFault.clear();
    std::vector<uint8_t> bytes;
    bool closed = false;
    if (!ReadDirectoryFile(kIndexFile, bytes, closed)) {
        ClearDirectory();
        LogLine("Opening directory names (Load) - failed\n");
        return 1;
    }
    int16_t result = ParseSaveDirectory(bytes.data(), bytes.size());
    if (result == 0 && !closed) result = -4;
    if (result == 0) {
        g_directoryFault = SaveDirectoryFault(bytes.data(), bytes.size());
        return g_directoryFault.empty() ? int16_t(0) : kDirectoryDamaged;
    }
    ClearDirectory();
    static constexpr const char* kLines[] = {"Reading directory names - failed\n",
                                             "Reading directory flags - failed\n",
                                             "Reading game disription - failed\n", ""};
    LogLine(kLines[size_t(-result - 1)]);
    g_directoryFault = result == -4 ? "it could not be closed" : "it ends inside an entry";
    return result;
}

bool SameEntry(const SaveDirectoryEntry& a, const SaveDirectoryEntry& b) {
    return a.name == b.name && a.used == b.used && a.description == b.description;
}

// A save cut short leaves the directory it meant to put in place beside the one read. Where the two
// differ, the entry of the game the slot holds once put right stands: the new one where the slot holds
// the new game (its old pair still beside it, or a game in a slot the directory calls free).
int16_t SettleDirectory(int16_t readResult) {
    const std::array<SaveDirectoryEntry, kSaveSlots> read = SaveDirectory;
    std::vector<uint8_t> bytes;
    bool closed = false;
    if (!ReadDirectoryFile(kIndexTemporary, bytes, closed)) return readResult;
    // A directory cut short while it was written is no directory.
    if (*SaveDirectoryFault(bytes.data(), bytes.size()) != '\0' ||
        ParseSaveDirectory(bytes.data(), bytes.size()) != 0) {
        SaveDirectory = read;
        HostRemove(kIndexTemporary);
        return readResult;
    }
    const std::array<SaveDirectoryEntry, kSaveSlots> beside = SaveDirectory;
    SaveDirectory = read;
    bool took = false, kept = false;
    for (int16_t s = 0; s < kSaveSlots; ++s) {
        if (SameEntry(read[size_t(s)], beside[size_t(s)])) continue;
        const SlotState state = RecoverSlot(s);
        if (state == SlotState::NewPutIn || state == SlotState::WholeWithOldBeside ||
            (state == SlotState::Whole && read[size_t(s)].used == 0)) {
            SaveDirectory[size_t(s)] = beside[size_t(s)];
            took = true;
            Log(1, "Warning: slot %d: a save was cut short; the directory names the game it saved\n", s);
            std::fprintf(
                stderr, "Warning: slot %d: a save was cut short; the directory names the game it saved\n", s);
        } else {
            kept = true;
        }
    }
    if (!took) {
        HostRemove(kIndexTemporary);
        return readResult;
    }
    // The directory beside is the one to keep whole when no slot kept its old entry.
    const bool inPlace = kept ? WriteSaveDirectory() == 0 : PutSaveDirectoryInPlace();
    if (!inPlace) LogLine("Saving directory names - failed\n");
    return 0;
}

// A name as the manager could have typed it: a text of printable characters.
bool IsTypedName(const std::array<char, kSlotNameSize>& name) {
    if (name[0] == '\0') return false;
    for (char c : name) {
        if (c == '\0') return true;
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) return false;
    }
    return true;
}

// Every slot's entry made again from the slot's own files, which are sealed: a slot whose pair loads is
// used, described by its game's date and manager and named as the entry read names it, where that is
// still a name, else by his club. The rest are blank. Said on standard error and in the log.
void RebuildDirectory(const char* why) {
    const std::array<SaveDirectoryEntry, kSaveSlots> read = SaveDirectory;
    int found = 0;
    bool anyFiles = false;
    for (int16_t s = 0; s < kSaveSlots; ++s) {
        SaveDirectoryEntry& e = SaveDirectory[size_t(s)];
        e = {};
        char save[32];
        std::snprintf(save, sizeof save, "SaveData\\save%d", s);
        const std::string name = save;
        if (!HostFileExists(save) && !HostFileExists((name + ".old").c_str()) &&
            !HostFileExists((name + ".tmp").c_str()))
            continue;
        anyFiles = true;
        SavedGameSummary summary;
        if (!SummariseSlotGame(s, summary)) continue;
        ++found;
        e.used = 1;
        DescribeSavedGame(&e, summary.season,
                          DateText(summary.weekday, summary.day, summary.month, summary.year),
                          summary.manager.c_str());
        const SaveDirectoryEntry& old = read[size_t(s)];
        if (old.used != 0 && IsTypedName(old.name))
            e.name = old.name;
        else if (summary.team >= 0)
            std::snprintf(e.name.data(), e.name.size(), "%s", TBX_GetTeamName(summary.team));
    }
    // No directory and no saved games: a folder where nothing was saved yet.
    if (*why == '\0' && !anyFiles) return;
    char line[256];
    std::snprintf(line, sizeof line,
                  "Warning: '%s' %s%s; the slots are listed from their saved games' own files (%d found)\n",
                  kIndexFile, *why == '\0' ? "is missing" : "not loaded: ", why, found);
    Log(1, "%s", line);
    std::fputs(line, stderr);
}

} // namespace

int16_t LoadSaveDirectory() {
    const int16_t result = ReadSaveDirectory();
    if (result != 0) {
        RebuildDirectory(g_directoryFault.c_str());
        return result;
    }
    if (!HostFileExists(kIndexTemporary)) return result;
    return SettleDirectory(result);
}

int16_t WriteSaveDirectoryBeside() {
    std::array<uint8_t, kSealedDirectorySize> bytes{};
    size_t at = 0;
    for (const SaveDirectoryEntry& e : SaveDirectory) {
        std::memcpy(bytes.data() + at, e.name.data(), kSlotNameSize);
        at += kSlotNameSize;
        for (int b = 0; b < 4; ++b) bytes[at++] = uint8_t(e.used >> (8 * b));
        std::memcpy(bytes.data() + at, e.description.data(), kSlotDescriptionSize);
        at += kSlotDescriptionSize;
    }
    std::memcpy(bytes.data() + at, "END0", 4);
    PutU32LE(bytes.data() + at + 4, FileSeal(std::span<const uint8_t>(bytes).first(at + 4)));
    switch (HostWriteFile(kIndexTemporary, bytes)) {
        case HostWriteResult::Ok: return 0;
        case HostWriteResult::OpenFailed: LogLine("Opening directory names (Save) - failed\n"); return -1;
        case HostWriteResult::WriteFailed:
            HostRemove(kIndexTemporary);
            LogLine("Saving directory names - failed\n");
            return -2;
        case HostWriteResult::CloseFailed: break;
    }
    HostRemove(kIndexTemporary);
    return -5;
}

bool PutSaveDirectoryInPlace() {
    if (HostRename(kIndexTemporary, kIndexFile)) return HostSyncFolder(kIndexFile);
    HostRemove(kIndexTemporary);
    return false;
}

int16_t WriteSaveDirectory() {
    // The new directory replaces the old one whole or not at all.
    const int16_t result = WriteSaveDirectoryBeside();
    if (result != 0) return result;
    return PutSaveDirectoryInPlace() ? int16_t(0) : int16_t(-5);
}

void DescribeSavedGame(SaveDirectoryEntry* entry, int16_t season, const char* date, const char* manager) {
    std::snprintf(entry->description.data(), entry->description.size(), "%s : %d/%d %s : %s %s : %s",
                  GetText(554), season + 1998, season + 1999, GetText(593), date, GetText(30), manager);
}

void DescribeSavedGame(SaveDirectoryEntry* entry) {
    // A game without a human manager (the season tool's) names none.
    const int16_t club = TBX_FindHumanClub(1);
    const char* manager = club >= 0 ? TBX_GetPlayerName(TBX_FindClubManager(club)) : "";
    DescribeSavedGame(entry, TBX_GetSeasonNumber(), TBX_GetDateText(), manager);
}

SlotSave SaveIntoSlot(int16_t slot, const char* name, int16_t* gameResult) {
    SaveDirectoryEntry& e = SaveDirectory[size_t(slot)];
    const SaveDirectoryEntry before = e;
    std::snprintf(e.name.data(), e.name.size(), "%s", name);
    DescribeSavedGame(&e);
    e.used = 1;
    HostMakeDirectory("SaveData");
    // What an earlier save cut short left is put right first: files aside are then this save's alone.
    SettleSlot(slot);
    // The new directory waits beside the old one, and goes in place only with the new game, so the slot
    // never names a game it does not hold; a save that fails leaves both as they were.
    SlotSave result = SlotSave::Saved;
    if (WriteSaveDirectoryBeside() != 0) {
        result = SlotSave::DirectoryNotWritten;
    } else if (const int16_t saved = SaveGameLogged(slot, PutSaveDirectoryInPlace); saved < 0) {
        result = SlotSave::GameNotSaved;
        if (gameResult != nullptr) *gameResult = saved;
    }
    HostRemove(kIndexTemporary);
    if (result != SlotSave::Saved) e = before;
    return result;
}

namespace {

struct SlotLines {
    std::array<const char*, kSaveSlots> line1{}, line2{};
};
SlotLines g{};
int16_t g_title = 863;
bool g_directoryRead = false;
std::array<char, kSlotNameSize> g_editName{};

void ReadDirectory() {
    if (LoadSaveDirectory() < 0) {
        const std::string text = std::string(GetText(kTextDirectoryError)) + "\n\n'" + kIndexFile +
                                 "': " + SaveDirectoryProblem() +
                                 ".\n\nThe slots show the games their own files hold.";
        DoMessageBox(text.c_str(), 0);
    }
    g_directoryRead = true;
}

void SlotsInit() {
    if (IsMenuSetEntry()) {
        SetScreenHeader(0);
        g_directoryRead = false;
    }
    // The directory is read on entry and after a save, not on every pass: its message would repeat.
    if (!g_directoryRead) ReadDirectory();
    for (int s = 0; s < kSaveSlots; ++s) {
        const SaveDirectoryEntry& e = SaveDirectory[size_t(s)];
        g.line1[size_t(s)] = e.used ? e.name.data() : GetText(kTextBlankSlot);
        g.line2[size_t(s)] = e.used ? e.description.data() : "";
    }
    g_title = SaveMode == 1 ? 863 : 864;
}

void Notice(int16_t textId) {
    SetDrawAttribute(2, 0);
    DoShadedBox(220, 440, 200, 30, 50);
    DoTextId(320, 455, textId, kAlignCentre);
    PresentMenuScreen();
}

int16_t LoadSlot(int16_t slot) {
    if (SaveDirectory[size_t(slot)].used == 0) return kMenuRedraw;
    Notice(kTextLoading);
    SetBusyPointer(1);
    const int16_t result = LoadGameLogged(slot);
    SetBusyPointer(0);
    if (result == kFileWrongFormatCode) {
        DoMessageBox(GetText(kTextWrongFormat), 0);
        return kMenuRedraw;
    }
    if (result < 0) {
        DoMessageBox(GetText(kTextLoadFailed), 0);
        return kMenuRedraw;
    }
    MenuOption = 3;
    return kMenuLeave;
}

int16_t NameTyped(int16_t result) {
    if (result == 0) return kMenuRedraw;
    SetDrawAttribute(2, 0);
    Notice(kTextSaving);
    SetBusyPointer(1);
    const bool saved = SaveIntoSlot(SaveSlot, g_editName.data()) == SlotSave::Saved;
    SetBusyPointer(0);
    g_directoryRead = false;
    if (!saved) {
        DoMessageBox(GetText(kTextSaveFailed), 0);
        return kMenuRedraw;
    }
    MenuOption = 3;
    return kMenuLeave;
}

int16_t SaveSlotClicked(int16_t slot) {
    SaveSlot = slot;
    const SaveDirectoryEntry& e = SaveDirectory[size_t(slot)];
    // A used slot's name is offered for keeping, padded so that any name of 49 can replace it.
    if (e.used)
        std::snprintf(g_editName.data(), g_editName.size(), "%-49.49s", e.name.data());
    else
        std::snprintf(g_editName.data(), g_editName.size(), "%49s", "");
    InitTextInput(64, int16_t(80 + 36 * slot), 512, kAlignLeftTop, g_editName.data(), g_editName.data(),
                  nullptr, NameTyped);
    ReplaceTextInputOnType();
    return kMenuStaySkip;
}

template <int16_t Slot> int16_t SlotClicked(MenuHotspot*) {
    return SaveMode == 1 ? LoadSlot(Slot) : SaveSlotClicked(Slot);
}

int16_t BackMenu(MenuHotspot*) {
    MenuOption = SaveMode == 1 ? int16_t(36) : int16_t(3);
    return kMenuLeave;
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

} // namespace

#define TB_SLOT(s)                                                                                           \
    {kItemButton, 32, 78 + 36 * s, 576, 34, -1, MenuClickHandler(SlotClicked<s>)},                           \
        {kItemFont, 0, 0, 0, 0, 1, nullptr},                                                                 \
        {kItemStringVar, 64, 80 + 36 * s, kAlignLeftTop, 0, &g.line1[s], nullptr},                           \
        {kItemFont, 0, 0, 0, 0, 0, nullptr}, {                                                               \
        kItemStringVar, 64, 95 + 36 * s, kAlignLeftTop, 0, &g.line2[s], nullptr                              \
    }

const MenuItem SaveSlotsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(SlotsInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 320, 36, kAlignCentre, 0, &g_title, nullptr},
    TB_SLOT(0),
    TB_SLOT(1),
    TB_SLOT(2),
    TB_SLOT(3),
    TB_SLOT(4),
    TB_SLOT(5),
    TB_SLOT(6),
    TB_SLOT(7),
    TB_SLOT(8),
    TB_SLOT(9),
    {kItemArea, 570, 440, 40, 40, -1, MenuClickHandler(BackMenu)},
    {kItemList, 0, 0, 1, 0, GameStartHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
#undef TB_SLOT
