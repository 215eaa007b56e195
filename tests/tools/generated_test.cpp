// Every file the data build generates, pinned by its recorded hash (tests/golden/generated_files.cmake):
// the bytes must be the same whatever compiler, flags or sanitizers built the generators.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RecordedFile {
    const char* path; // below the build folder
    uint64_t hash;
};

constexpr RecordedFile kRecorded[] = {
#include "golden/generated_files.inc"
};

// The 64-bit FNV-1a of a file below the build folder; false when it cannot be read.
bool HashOf(const std::string& path, uint64_t* hash) {
    std::ifstream in(fs::path(TB_BUILD_DIR) / path, std::ios::binary);
    if (!in) return false;
    uint64_t h = 0xcbf29ce484222325ULL;
    for (std::istreambuf_iterator<char> c(in), end; c != end; ++c)
        h = (h ^ static_cast<uint8_t>(*c)) * 0x100000001b3ULL;
    *hash = h;
    return !in.bad();
}

// The row as the table records it, for pasting when a change moves a hash on purpose.
std::string Row(const std::string& path, uint64_t hash) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return "\"" + path + " " + hex + "\"";
}

TEST(GeneratedFiles, EachHoldsTheBytesItsHashRecords) {
    ASSERT_GT(std::size(kRecorded), 0u);
    for (const RecordedFile& r : kRecorded) {
        uint64_t hash = 0;
        if (!HashOf(r.path, &hash)) {
            ADD_FAILURE() << r.path << " was not generated";
            continue;
        }
        // The row for what the file holds now, beside the recorded one.
        EXPECT_EQ(Row(r.path, hash), Row(r.path, r.hash)) << r.path << " differs from its recorded bytes";
    }
}

// A file the data build starts to make is pinned too, and a row names each file once.
TEST(GeneratedFiles, EveryGeneratedFileHasOneRow) {
    std::set<std::string> recorded;
    for (const RecordedFile& r : kRecorded) EXPECT_TRUE(recorded.insert(r.path).second) << r.path << " twice";
    const fs::path build = TB_BUILD_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(build / "data" / "generated")) {
        if (!entry.is_regular_file() || entry.path().extension() == ".stamp") continue;
        const std::string path = entry.path().lexically_relative(build).generic_string();
        uint64_t hash = 0;
        ASSERT_TRUE(HashOf(path, &hash)) << path;
        EXPECT_TRUE(recorded.count(path) == 1)
            << path << " has no row in tests/golden/generated_files.cmake; its row: " << Row(path, hash);
    }
    EXPECT_TRUE(recorded.count("src/generated/worldtables.cpp") == 1);
}

} // namespace
