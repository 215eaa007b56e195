// worldgen make DATADIR OUTDIR    writes both nations' player, team and surnames files below OUTDIR
// worldgen tables DATADIR FILE    writes the C++ tables that must agree with them
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "toolusage.h"
#include "world/worldgen.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: worldgen make DATADIR OUTDIR\n       worldgen tables DATADIR FILE\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Writes to a neighbouring ".tmp" file and renames it over the target, so a write that fails
// half-way leaves an earlier file of that name as it was.
bool Save(const fs::path& file, const void* data, size_t size) {
    MakeToolFolder("worldgen", file.parent_path());
    const fs::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so that the buffered bytes have
        // been handed over by the time the file takes its final name.
        std::ofstream out(temporary, std::ios::binary);
        if (!out.write(static_cast<const char*>(data), std::streamsize(size))) return false;
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    return !error;
}

// The game's file names carry backslashes, which many hosts would take as part of one long name;
// as slashes they become folders below the output folder.
fs::path HostPath(const fs::path& out, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return out / name;
}

} // namespace

// Returns 2 for a wrong command line, 1 when loading, making or writing fails, and 0 on success.
int main(int argc, char** argv) {
    CheckToolOptions("worldgen", kUsage, argc, argv);
    if (argc != 4) return Usage();
    const bool make = std::strcmp(argv[1], "make") == 0;
    if (!make && std::strcmp(argv[1], "tables") != 0) return Usage();
    WorldSources sources;
    std::string error;
    if (!LoadWorldSources(argv[2], sources, &error)) {
        std::fprintf(stderr, "worldgen: %s\n", error.c_str());
        return 1;
    }
    // Both worlds are made before the first write, so a failure in the second nation leaves no
    // output of the first. The tables command needs both anyway, as its source text has a row for
    // each nation.
    std::array<WorldFiles, kWorldNations> worlds;
    for (int n = 0; n < kWorldNations; ++n)
        if (!MakeWorld(sources, n, worlds[n], &error)) {
            std::fprintf(stderr, "worldgen: %s\n", error.c_str());
            return 1;
        }
    const fs::path out = argv[3];
    if (!make) {
        const std::string source = WorldTablesSource(worlds);
        if (!Save(out, source.data(), source.size())) {
            std::fprintf(stderr, "worldgen: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    for (int n = 0; n < kWorldNations; ++n) {
        const std::array<std::pair<std::string, const std::vector<uint8_t>*>, 3> files = {
            {{PlayerFileName(n), &worlds[n].players},
             {TeamFileName(n), &worlds[n].teams},
             {NamesFileName(n), &worlds[n].names}}};
        for (const auto& [name, bytes] : files)
            if (!Save(HostPath(out, name), bytes->data(), bytes->size())) {
                std::fprintf(stderr, "worldgen: cannot write %s\n", HostPath(out, name).c_str());
                return 1;
            }
    }
    return 0;
}
