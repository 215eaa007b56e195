/*
 * Sets up drives, memory and the pak file table for a tool, and reads whole files through them.
 * OpenGamePakSets must come before any read, and CloseGamePakSets takes things down in the reverse
 * order.
 */
#include "formats/gamesets.h"

#include <filesystem>

#include "host/files.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/startup.h"

void OpenGamePakSets(const std::string& gameFolder) {
    HostSetDrive('C', DRIVE_FIXED, gameFolder);
    HostSetDrive('D', DRIVE_CDROM, (std::filesystem::path(gameFolder) / "disc").string());
    InitMemory(64 * 1024);
    PakFileInit();
    AddGamePakSets("D:\\");
    PakFileAddDone();
}

void CloseGamePakSets() {
    PakFileUninit();
    UninitMemory();
}

// When the name is not found, bytes keeps its old content.
bool ReadGamePakFile(const std::string& name, std::vector<uint8_t>& bytes) {
    // The table holds its names in upper case, as PakOpenFile asks for them.
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    PakFileEntry* entry = SearchFile(upper.c_str());
    if (entry == nullptr) return false;
    bytes.assign(PakEntrySize(entry), 0);
    // An empty file is a success with no bytes, and is never opened.
    if (!bytes.empty()) {
        PakFileEntry* handle = PakOpenFile(name.c_str());
        PakReadFile(bytes.data(), 0, uint32_t(bytes.size()), handle);
        PakCloseFile(handle);
    }
    return true;
}
