// The query layer sits above the season engine: nothing below it may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// The files of the folder that include a header of src/query/, with the line.
std::vector<std::string> QueryIncludes(const std::filesystem::path& folder, int* files) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]query/)");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++*files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, include))
                found.push_back(entry.path().lexically_relative(TB_SOURCE_DIR).string() + ":" +
                                std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(QueryLayer, NoLowerLayerIncludesIt) {
    for (const char* folder : {"host", "platform", "database", "predict", "mq", "season"}) {
        const std::filesystem::path path = std::filesystem::path(TB_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(path)) continue;
        int files = 0;
        const std::vector<std::string> found = QueryIncludes(path, &files);
        EXPECT_GT(files, 0) << folder;
        for (const std::string& where : found) ADD_FAILURE() << where;
    }
}

// The scan finds what it looks for: the query layer's own files include its headers.
TEST(QueryLayer, TheScanSeesAnInclude) {
    int files = 0;
    EXPECT_FALSE(QueryIncludes(std::filesystem::path(TB_SOURCE_DIR) / "query", &files).empty());
}

} // namespace
