#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/files.h"
#include "host/internal.h"

namespace fs = std::filesystem;

namespace {

struct Drive {
    UINT type = DRIVE_NO_ROOT_DIR;
    std::string folder;
};

Drive g_drives[26];
bool g_drivesReady = false;
HostFileStepHook g_stepHook = nullptr;
HostWriteCallHook g_writeCallHook = nullptr;

void Step(HostFileStep step, const char* dosPath) {
    if (g_stepHook != nullptr) g_stepHook(step, dosPath);
}

std::string EnvFolder(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? std::string(value) : fallback;
}

void EnsureDrives() {
    if (!g_drivesReady) HostResetDrives();
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name of the entry of dir that matches part, ignoring case; part itself when none does.
std::string ResolveComponent(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    if (fs::exists(dir / part, ec)) return part;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, part)) return name;
    }
    return part;
}

} // namespace

void HostResetDrives() {
    HostClearDrives();
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    std::string install = EnvFolder("TARROWBY_INSTALL_DIR", cwd);
    HostSetDrive('C', DRIVE_FIXED, install);
    HostSetDrive('D', DRIVE_CDROM, EnvFolder("TARROWBY_DISC_DIR", (fs::path(install) / "disc").string()));
    HostSetDrive('A', DRIVE_REMOVABLE,
                 EnvFolder("TARROWBY_FLOPPY_DIR", (fs::path(install) / "floppy").string()));
}

void HostClearDrives() {
    for (Drive& d : g_drives) d = Drive{};
    g_drivesReady = true;
}

void HostSetDrive(char letter, UINT type, const std::string& folder) {
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (index < 0 || index >= 26) return;
    if (!g_drivesReady) HostClearDrives();
    g_drives[index] = Drive{type, folder};
}

std::string HostDriveFolder(char letter) {
    EnsureDrives();
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (index < 0 || index >= 26 || g_drives[index].type == DRIVE_NO_ROOT_DIR) return {};
    return g_drives[index].folder;
}

UINT GetDriveType(const char* rootPath) {
    EnsureDrives();
    if (rootPath == nullptr || !std::isalpha(static_cast<unsigned char>(rootPath[0])) || rootPath[1] != ':')
        return DRIVE_NO_ROOT_DIR;
    return g_drives[std::toupper(static_cast<unsigned char>(rootPath[0])) - 'A'].type;
}

HostPathStatus HostMapPath(const char* dosPath, std::string& hostPath) {
    hostPath.clear();
    if (dosPath == nullptr || *dosPath == '\0') return HostPathStatus::Empty;
    EnsureDrives();
    std::string rest = dosPath;
    char drive = 'C';
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        drive = char(std::toupper(static_cast<unsigned char>(rest[0])));
        rest.erase(0, 2);
        // "D:\x" and "D:x" both name x on the drive's root.
        while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
    } else if (rest[0] == '\\' || rest[0] == '/') {
        return HostPathStatus::Absolute;
    }
    std::string folder = HostDriveFolder(drive);
    if (folder.empty()) return HostPathStatus::UnknownDrive;

    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
            if (part == "..") return HostPathStatus::ParentDir;
            if (!part.empty() && part != ".") parts.push_back(part);
            part.clear();
        } else {
            part += rest[i];
        }
    }
    fs::path path(folder);
    for (const std::string& p : parts) path /= ResolveComponent(path, p);
    hostPath = path.string();
    return HostPathStatus::Ok;
}

namespace {

// A refused path reads to the caller like a file that is not there, or one it may not open.
int MapErrno(HostPathStatus status) {
    return (status == HostPathStatus::Absolute || status == HostPathStatus::ParentDir) ? EACCES : ENOENT;
}

} // namespace

FILE* HostFOpen(const char* dosPath, const char* mode) {
    std::string path;
    HostPathStatus status = HostMapPath(dosPath, path);
    if (status != HostPathStatus::Ok) {
        errno = MapErrno(status);
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), mode);
    // As on the original system, a folder is not a file that can be opened.
    std::error_code ec;
    if (file != nullptr && fs::is_directory(path, ec)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

FILE* HostFReopen(const char* dosPath, const char* mode, FILE* stream) {
    std::string path;
    if (HostMapPath(dosPath, path) != HostPathStatus::Ok) return nullptr;
    return std::freopen(path.c_str(), mode, stream);
}

bool HostFileExists(const char* dosPath) {
    std::string path;
    if (HostMapPath(dosPath, path) != HostPathStatus::Ok) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool HostRemove(const char* dosPath) {
    std::string path;
    if (HostMapPath(dosPath, path) != HostPathStatus::Ok) return false;
    Step(HostFileStep::Remove, dosPath);
    return std::remove(path.c_str()) == 0;
}

bool HostRename(const char* fromDosPath, const char* toDosPath) {
    std::string from;
    std::string to;
    if (HostMapPath(fromDosPath, from) != HostPathStatus::Ok ||
        HostMapPath(toDosPath, to) != HostPathStatus::Ok)
        return false;
    Step(HostFileStep::Rename, fromDosPath);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool HostMakeDirectory(const char* dosPath) {
    std::string path;
    if (HostMapPath(dosPath, path) != HostPathStatus::Ok) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    Step(HostFileStep::MakeFolder, dosPath);
    fs::create_directory(path, ec);
    return fs::is_directory(path, ec);
}

bool HostSyncFile(FILE* file) {
    if (std::fflush(file) != 0 || std::ferror(file)) return false;
    return fsync(fileno(file)) == 0;
}

void HostSetFileStepHook(HostFileStepHook hook) {
    g_stepHook = hook;
}

void HostSetWriteCallHook(HostWriteCallHook hook) {
    g_writeCallHook = hook;
}

namespace {

bool WriteAll(int fd, const char* dosPath, std::span<const uint8_t> data) {
    while (!data.empty()) {
        Step(HostFileStep::Write, dosPath);
        const long n = g_writeCallHook != nullptr ? g_writeCallHook(fd, data.data(), data.size())
                                                  : long(::write(fd, data.data(), data.size()));
        if (n < 0 && errno == EINTR) continue;
        // A call that takes nothing would take nothing again: the disc is full or gone.
        if (n <= 0 || size_t(n) > data.size()) return false;
        data = data.subspan(size_t(n));
    }
    return true;
}

// What the write calls said is not trusted: the file must be data's size and hold data's bytes.
bool HoldsExactly(int fd, std::span<const uint8_t> data) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || uint64_t(st.st_size) != data.size()) return false;
    std::vector<uint8_t> buffer(size_t(1) << 16);
    size_t at = 0;
    while (at < data.size()) {
        const ssize_t n = pread(fd, buffer.data(), std::min(buffer.size(), data.size() - at), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || std::memcmp(buffer.data(), data.data() + at, size_t(n)) != 0) return false;
        at += size_t(n);
    }
    return true;
}

} // namespace

HostWriteResult HostWriteFile(const char* dosPath, std::span<const uint8_t> data) {
    std::string path;
    if (HostMapPath(dosPath, path) != HostPathStatus::Ok) return HostWriteResult::OpenFailed;
    Step(HostFileStep::Create, dosPath);
    // Read and write, for the reading back; a folder cannot be opened so.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return HostWriteResult::OpenFailed;
    bool written = WriteAll(fd, dosPath, data);
    if (written) {
        Step(HostFileStep::Flush, dosPath);
        written = fsync(fd) == 0 && HoldsExactly(fd, data);
    }
    Step(HostFileStep::Close, dosPath);
    const bool closed = ::close(fd) == 0;
    if (!written) return HostWriteResult::WriteFailed;
    return closed ? HostWriteResult::Ok : HostWriteResult::CloseFailed;
}

bool HostSyncFolder(const char* dosPathInFolder) {
    std::string path;
    if (HostMapPath(dosPathInFolder, path) != HostPathStatus::Ok) return false;
    const std::string folder = fs::path(path).parent_path().string();
    Step(HostFileStep::FlushFolder, dosPathInFolder);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

bool HostListDirectory(const char* dosDir, std::vector<HostDirEntry>& entries) {
    entries.clear();
    std::string path;
    if (HostMapPath((dosDir == nullptr || *dosDir == '\0') ? "." : dosDir, path) != HostPathStatus::Ok)
        return false;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return false;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        HostDirEntry e;
        e.name = it->path().filename().string();
        fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        e.isFile = fs::is_regular_file(st);
        e.isDirectory = fs::is_directory(st);
        e.hidden = !e.name.empty() && e.name[0] == '.';
        if (e.isFile) e.size = it->file_size(ec);
        if (ec) break;
        entries.push_back(std::move(e));
    }
    if (ec) return false;
    std::sort(entries.begin(), entries.end(),
              [](const HostDirEntry& a, const HostDirEntry& b) { return a.name < b.name; });
    return true;
}
