#include "support/tempdir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A death test's child runs its test again and ends in exit() without unwinding, so its folders
// would stay behind: the folders still open are removed when the process exits. Each one is tagged
// with the process that made it, so a forked child never removes its parent's.
std::vector<std::pair<pid_t, std::string>>& OpenFolders() {
    static auto* folders = new std::vector<std::pair<pid_t, std::string>>;
    return *folders;
}

void RemoveOpenFolders() {
    const pid_t self = getpid();
    for (const auto& [owner, path] : OpenFolders()) {
        std::error_code ec;
        if (owner == self) fs::remove_all(path, ec);
    }
    OpenFolders().clear();
}

} // namespace

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tarrowby-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    static const bool registered = std::atexit(RemoveOpenFolders) == 0;
    (void)registered;
    OpenFolders().emplace_back(getpid(), path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    auto& folders = OpenFolders();
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [this](const auto& entry) { return entry.second == path_; }),
                  folders.end());
}
void TempDir::Write(const std::string& name, const std::string& content) const {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(fs::path(path_) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::Exists(const std::string& name) const {
    return fs::exists(fs::path(path_) / name);
}
