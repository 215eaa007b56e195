// Any bytes as a .pkl list of loose files, on a small tree of files: refused by a fatal error that
// says why, or made into a table whose every entry is one of the tree's files, once, found by its name.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fatal.h"
#include "platform/memory.h"
#include "platform/pakfile.h"

namespace {

constexpr int kTreeFiles = 6; // with the list itself

void MakeTree() {
    UseFuzzFolderAsDrives();
    const std::string& folder = FuzzFolder();
    for (const char* dir : {"/sounds", "/sounds/crowd", "/other"})
        if (mkdir((folder + dir).c_str(), 0700) != 0) std::abort();
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    PutFuzzFile("sounds/a.wav", std::span(bytes).first(1));
    PutFuzzFile("sounds/B.WAV", std::span(bytes).first(2));
    PutFuzzFile("sounds/crowd/d.wav", std::span(bytes).first(3));
    PutFuzzFile("other/f.txt", std::span(bytes).first(4));
    PutFuzzFile("disc/g.dat", std::span(bytes).first(5));
    InitMemory(4096);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (MakeTree(), true);
    (void)ready;
    PutFuzzFile("list.pkl", std::span<const uint8_t>(data, size));
    const bool read = ReadOrRefuse([] {
        PakFileInit();
        PakAddFile("list");
        PakFileAddDone();
    });
    if (read) {
        const int32_t count = PakFileCount();
        if (count < 0 || count > kTreeFiles) std::abort();
        for (int32_t i = 0; i < count; ++i) {
            PakFileEntry* e = PakFileAt(i);
            if (SearchFile(PakEntryName(e)) != e) std::abort();
            if (PakEntryPakIndex(e) != PAK_INDEX_LOOSE || !(PakEntryFlags(e) & PAK_FLAG_LOOSE)) std::abort();
            if (PakEntrySize(e) > 5 && PakEntrySize(e) != size) std::abort();
        }
    }
    if (PakFileStatus() != 0) PakFileUninit();
    return 0;
}
