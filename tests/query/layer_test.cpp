// The folders of src/ are floors, lowest first; a file includes only what lies on its own floor or below.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lowest first; within menus/, the engine lies below the screens, and main.cpp above everything.
const std::vector<std::pair<std::string, int>> kFloors = {
    {"host/", 0},   {"platform/", 1},      {"database/", 2}, {"predict/", 3},
    {"mq/sim/", 4}, {"mq/view/", 5},       {"season/", 6},   {"query/", 7},
    {"menus/", 8},  {"menus/screens/", 9}, {"main.cpp", 10}};

// The floor of a path below src/ by its longest matching folder, or -1.
int FloorOf(const std::string& path) {
    int floor = -1;
    size_t longest = 0;
    for (const auto& [prefix, number] : kFloors)
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > longest) {
            floor = number;
            longest = prefix.size();
        }
    return floor;
}

// Every include of a file of the tree that reaches a floor above the file's own, with its line.
std::vector<std::string> UpwardIncludes(const std::filesystem::path& root, int* files) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string path = entry.path().lexically_relative(root).generic_string();
        const int own = FloorOf(path);
        if (own < 0) {
            found.push_back(path + ": on no floor");
            continue;
        }
        ++*files;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, match, include) && FloorOf(match[1]) > own)
                found.push_back(path + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(Layers, NoFileIncludesAFloorAboveItsOwn) {
    int files = 0;
    for (const std::string& where : UpwardIncludes(TB_SOURCE_DIR, &files)) ADD_FAILURE() << where;
    EXPECT_GT(files, 300) << "the scan found the source tree";
}

TEST(Layers, EachFolderHasItsFloor) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"host/display.cpp", 0},         {"database/club.h", 2}, {"mq/sim/driver.cpp", 4},
        {"mq/view/pcmisc.cpp", 5},       {"season/cups.cpp", 6}, {"menus/machine.cpp", 8},
        {"menus/screens/office.cpp", 9}, {"main.cpp", 10},       {"tools/pak.cpp", -1}};
    for (const auto& [path, floor] : cases) EXPECT_EQ(FloorOf(path), floor) << path;
}

// The scan finds what it looks for: an include from the records up to the screens, in a tree of two
// files, is reported with its line.
TEST(Layers, TheScanSeesAnUpwardInclude) {
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("layers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "database");
    std::filesystem::create_directories(root / "menus");
    std::ofstream(root / "database" / "club.cpp")
        << "#include \"database/club.h\"\n\n#include \"menus/menupc.h\"\n";
    std::ofstream(root / "menus" / "menupc.cpp") << "#include \"database/club.h\"\n";
    int files = 0;
    const std::vector<std::string> found = UpwardIncludes(root, &files);
    std::filesystem::remove_all(root);
    EXPECT_EQ(files, 2);
    EXPECT_EQ(found, (std::vector<std::string>{"database/club.cpp:3: #include \"menus/menupc.h\""}));
}

} // namespace
