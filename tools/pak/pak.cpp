// pak build OUT_BASE DIR... [--compress METHOD] writes OUT_BASE.pki and OUT_BASE.pkd from folders
// pak list SET_BASE                             every entry: name, size, stored size, how stored
// pak extract SET_BASE NAME OUTFILE            one file, unpacked
// Listing and extracting run the game's own pak code over the set.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/filewrite.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "host/hostcontrol.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: pak build OUT_BASE DIR... [--compress 0|1|2|3|best|none]\n"
                                "       pak list SET_BASE\n"
                                "       pak extract SET_BASE NAME OUTFILE\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Build(const std::string& base, const std::vector<std::string>& folders, const char* method) {
    int store = PAK_STORE_BEST;
    if (method != nullptr) {
        std::string m = method;
        if (m == "best") {
            store = PAK_STORE_BEST;
        } else if (m == "none") {
            store = PAK_STORE_RAW;
        } else if (m.size() == 1 && m[0] >= '0' && m[0] <= '3') {
            store = m[0] - '0';
        } else {
            return Usage();
        }
    }
    std::vector<PakSource> files;
    std::string error;
    for (const std::string& folder : folders)
        if (!CollectPakFolder(folder, files, &error)) {
            std::fprintf(stderr, "pak: %s\n", error.c_str());
            return 1;
        }
    if (!WritePakSet(base, std::move(files), store, &error)) {
        std::fprintf(stderr, "pak: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The set's folder becomes drive C:, so the game's code finds it by its plain name.
void OpenSet(const std::string& base) {
    fs::path path = fs::absolute(base);
    HostSetDrive('C', DRIVE_FIXED, path.parent_path().string());
    InitMemory(64 * 1024);
    PakFileInit();
    PakAddFile(path.filename().string().c_str());
    PakFileAddDone();
}

void CloseSet() {
    PakFileUninit();
    UninitMemory();
}

int List(const std::string& base) {
    OpenSet(base);
    for (int32_t i = 0; i < PakFileCount(); ++i) {
        const PakFileEntry* e = PakFileAt(i);
        bool compressed = (PakEntryFlags(e) & PAK_FLAG_COMPRESSED) != 0;
        std::printf("%-48s %10u %10u %s\n", PakEntryName(e), PakEntrySize(e), PakEntryPackedSize(e),
                    compressed ? "compressed" : "stored");
    }
    CloseSet();
    return 0;
}

int Extract(const std::string& base, const char* name, const std::string& outFile) {
    OpenSet(base);
    PakFileEntry* handle = PakOpenFile(name);
    std::vector<uint8_t> data(PakFileSize(handle));
    // An empty file has nothing to read (and the game may not read it).
    if (!data.empty()) PakReadFile(data.data(), 0, uint32_t(data.size()), handle);
    PakCloseFile(handle);
    CloseSet();
    std::string error;
    if (!WriteBytes(outFile, data, &error)) {
        std::fprintf(stderr, "pak: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("pak", kUsage, argc, argv, {"--compress"});
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc >= 4 && std::strcmp(argv[1], "build") == 0) {
        // The folders' files make one set, so a name found in two of them is refused.
        std::vector<std::string> folders;
        const char* method = nullptr;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--compress") == 0) {
                if (i + 2 != argc) return Usage();
                method = argv[++i];
            } else {
                folders.push_back(argv[i]);
            }
        }
        if (folders.empty()) return Usage();
        // The set's files are the base's name with .pki and .pkd: a base without a name of its own would
        // make the hidden files ".pki" and ".pkd".
        const fs::path name = fs::path(argv[2]).filename();
        if (name.empty() || name == "." || name == "..") {
            std::fprintf(stderr, "pak: OUT_BASE '%s' names no set\n", argv[2]);
            return Usage();
        }
        return Build(argv[2], folders, method);
    }
    if (argc == 3 && std::strcmp(argv[1], "list") == 0) return List(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "extract") == 0) return Extract(argv[2], argv[3], argv[4]);
    return Usage();
}
