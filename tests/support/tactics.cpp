/*
 * Turns the tactics text into file bytes, packs them into a set in a temporary folder and opens
 * that set for the life of a scope object. Two flags record what Open did, so the destructor
 * undoes that and no more.
 */
#include "support/tactics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/tactics.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/tempdir.h"
#include "tactics/tacticsfile.h"

const std::vector<uint8_t>& StandardTacticsFile() {
    // Parsed on the first call only; later callers share the same bytes.
    static const std::vector<uint8_t> file = [] {
        std::ifstream in(std::string(TB_DATA_DIR) + "/tactics.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ParseTacticsText(text.str(), bytes, &error)) << error;
        return bytes;
    }();
    return file;
}

namespace {

void WriteTacticsSet(const TempDir& dir, const std::vector<uint8_t>& file) {
    std::string error;
    EXPECT_TRUE(WritePakSet(dir / "tactics", {{kTacticsFileName, file}}, PAK_STORE_RAW, &error)) << error;
}

} // namespace

StandardTacticsScope::StandardTacticsScope() {
    // The standard set is made once per test program.
    static const TempDir dir;
    // The comma gives the void call a value, so a static can make it run once.
    static const bool made = (WriteTacticsSet(dir, StandardTacticsFile()), true);
    (void)made;
    Open(dir.path());
}

StandardTacticsScope::StandardTacticsScope(const std::vector<uint8_t>& file) {
    own_.emplace();
    WriteTacticsSet(*own_, file);
    Open(own_->path());
}

void StandardTacticsScope::Open(const std::string& folder) {
    // Both flags stay false here, so the destructor leaves the open sets alone.
    if (PakFileStatus() != 0) return;
    if (!IsMemoryInitialised()) {
        InitMemory(64);
        madeArena_ = true;
    }
    HostSetDrive('T', DRIVE_FIXED, folder);
    PakFileInit();
    PakAddFile("T:\\tactics");
    PakFileAddDone();
    openedSets_ = true;
}

// The body runs before own_ is destroyed, so the set is closed before its folder goes.
StandardTacticsScope::~StandardTacticsScope() {
    if (openedSets_ && PakFileStatus() != 0) PakFileUninit();
    if (madeArena_) ReleaseArena();
}
