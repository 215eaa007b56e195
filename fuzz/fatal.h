// For the fuzz targets of readers that end the game on bad input: the fatal error throws instead
// of exiting, so that a refusal ends the one input cleanly, and the files a reader opens by name live
// in a folder of their own that is the game's drives C: and D:.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/windows.h"
#include "platform/bytes.h"
#include "platform/debug.h"

struct FuzzRefusal {
    std::string text;
};

inline void ThrowFuzzRefusal(const char* text) {
    throw FuzzRefusal{text};
}

// Runs read(); true when it returned, false when it ended in a fatal error (whose text is not empty).
template <class Read> bool ReadOrRefuse(Read&& read) {
    SetFatalHook(ThrowFuzzRefusal);
    try {
        read();
        return true;
    } catch (const FuzzRefusal& refusal) {
        if (refusal.text.empty()) std::abort();
        return false;
    }
}

// The folder (made once) the targets write their files in. The readers' own reports on standard
// output go nowhere: the fuzzer's are on standard error.
inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
        // A target is ended by a signal, so it cannot clear up: test.sh points TMPDIR into build-fuzz/.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tarrowby-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        const std::string made = pattern;
        if (mkdir((made + "/disc").c_str(), 0700) != 0) std::abort();
        return made;
    }();
    return folder;
}

// The fuzz folder as drive C:, with an empty D: below it.
inline void UseFuzzFolderAsDrives() {
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, FuzzFolder());
    HostSetDrive('D', DRIVE_CDROM, FuzzFolder() + "/disc");
}

// The installed game as the drives, with the fuzz folder laid over C: so that what a target writes
// there is read in place of the game's own.
inline void UseGameUnderFuzzFolder(const std::string& game) {
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, game);
    HostSetDriveOverlay('C', FuzzFolder());
    HostSetDrive('D', DRIVE_CDROM, game + "/disc");
    HostSetDrive('A', DRIVE_REMOVABLE, game + "/floppy");
}

// Writes bytes as the file of that name in the fuzz folder.
inline void PutFuzzFile(const char* name, std::span<const uint8_t> bytes) {
    const std::string path = FuzzFolder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

// Changes a good file as a patching input asks: a length to cut it to (0 keeps it), then
// (u32 offset, u8 value) pairs.
inline void CutAndPatch(std::vector<uint8_t>& file, const uint8_t* data, size_t size) {
    if (size >= 4) {
        const uint32_t cut = GetU32LE(data) % uint32_t(file.size() + 1);
        if (cut != 0) file.resize(cut);
        data += 4;
        size -= 4;
    }
    for (; size >= 5 && !file.empty(); data += 5, size -= 5) file[GetU32LE(data) % file.size()] = data[4];
}
