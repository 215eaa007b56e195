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
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/files.h"
#include "host/internal.h"

namespace fs = std::filesystem;

namespace {

struct Drive {
    UINT type = DRIVE_NO_ROOT_DIR;
    std::string folder;
    // Where the drive's files are written, laid over folder; empty when that is folder itself.
    std::string writable;
};

Drive g_drives[26];
bool g_drivesReady = false;
std::string g_userData;
HostFileStepHook g_stepHook = nullptr;
// In SaveData: the lock of the copy of the game that uses the folder.
constexpr const char kLockName[] = ".lock";
HostWriteCallHook g_writeCallHook = nullptr;
HostFolderFlushHook g_folderFlushHook = nullptr;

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
std::string ResolveComponent(const fs::path& dir, const std::string& part, bool* found = nullptr) {
    std::error_code ec;
    if (found != nullptr) *found = true;
    if (fs::exists(dir / part, ec)) return part;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, part)) return name;
    }
    if (found != nullptr) *found = false;
    return part;
}

HostPathStatus MapPath(const char* dosPath, std::string& hostPath, bool writing);

} // namespace

namespace {

void SetDrivesFromEnvironment(const std::string& userData) {
    HostClearDrives();
    g_userData = userData;
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    std::string install = EnvFolder("TARROWBY_INSTALL_DIR", cwd);
    HostSetDrive('C', DRIVE_FIXED, install);
    if (!userData.empty()) HostSetDriveOverlay('C', userData);
    HostSetDrive('D', DRIVE_CDROM, EnvFolder("TARROWBY_DISC_DIR", (fs::path(install) / "disc").string()));
    const fs::path floppyBase = userData.empty() ? fs::path(install) : fs::path(userData);
    HostSetDrive('A', DRIVE_REMOVABLE, EnvFolder("TARROWBY_FLOPPY_DIR", (floppyBase / "floppy").string()));
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The folder the desktop keeps applications' data in, by the XDG base directory rules: a relative
// XDG_DATA_HOME counts as unset.
bool XdgDataHome(std::string& folder, std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
        return true;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        error =
            "TARROWBY_USER_DATA=1 needs a home folder: neither XDG_DATA_HOME nor HOME is an absolute path";
        return false;
    }
    folder = (fs::path(home) / ".local" / "share").string();
    return true;
}

bool MakeWritableFolder(const fs::path& folder, std::string& error) {
    std::error_code made, ec;
    fs::create_directories(folder, made);
    // Why it could not be made, not what a look at it afterwards says.
    if (!fs::is_directory(folder, ec)) {
        error = "cannot make the data folder '" + folder.string() + "'" +
                (made ? ": " + made.message() : std::string(": something else is in its place"));
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder '" + folder.string() + "' is not writable: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool HoldsIgnoringCase(const fs::path& dir, const std::string& name) {
    bool found = false;
    ResolveComponent(dir, name, &found);
    return found;
}

bool IsReplayName(const std::string& name) {
    if (name.size() < 10) return false;
    return SameIgnoringCase(name.substr(0, 6), "Replay") &&
           SameIgnoringCase(name.substr(name.size() - 4), ".sav");
}

struct CopyTally {
    int copied = 0;
    int kept = 0;
    bool failed = false;
    std::vector<std::string> names; // of the files copied, as they are named where they were
};

bool WriteAll(int fd, const char* dosPath, std::span<const uint8_t> data);

// The bytes of from as a new file to, on the disc when it returns true; else false with the system's
// reason.
bool CopyFileBytes(const fs::path& from, const fs::path& to, std::string& why) {
    auto fail = [&why](int error) {
        why = std::strerror(error);
        return false;
    };
    std::vector<uint8_t> bytes;
    {
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return fail(errno);
        uint8_t buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int error = errno;
                ::close(in);
                return fail(error);
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        ::close(in);
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return fail(errno);
    errno = 0;
    bool done = WriteAll(out, to.c_str(), bytes);
    // A write that took nothing says nothing of why: a disc that takes no more is full.
    int error = errno != 0 ? errno : ENOSPC;
    if (done && ::fsync(out) != 0) {
        done = false;
        error = errno;
    }
    if (::close(out) != 0 && done) {
        done = false;
        error = errno;
    }
    return done || fail(error);
}

// Copies the files of from that to lacks, each through a temporary file, so that a copy cut short
// never stands in the place of a saved game; nothing of from is changed.
void CopyMissingFiles(const fs::path& from, const fs::path& to, bool (*wanted)(const std::string&),
                      CopyTally& tally) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && wanted(it->path().filename().string())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (HoldsIgnoringCase(to, name)) {
            ++tally.kept;
            continue;
        }
        const fs::path temp = to / (name + ".copying");
        std::string why;
        bool copied = CopyFileBytes(file, temp, why);
        if (copied) {
            std::error_code renamed;
            fs::rename(temp, to / name, renamed);
            copied = !renamed;
            if (renamed) why = renamed.message();
        }
        if (!copied) {
            std::fprintf(stderr, "tarrowby: could not copy '%s' to '%s': %s (it is left where it was)\n",
                         file.c_str(), to.c_str(), why.c_str());
            fs::remove(temp, ec);
            tally.failed = true;
            continue;
        }
        ++tally.copied;
        tally.names.push_back(name);
    }
}

// The slots' directory, as far as this layer reads it: ten entries of a 50-byte name, a 32-bit used
// word and a 100-byte description, then (in a sealed one) a trailer that only the game can make.
constexpr size_t kIndexEntries = 10;
constexpr size_t kIndexEntrySize = 154;
constexpr size_t kIndexUsedAt = 50;

std::string ReadWholeFile(const fs::path& file) {
    std::string bytes;
    if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

// Saved games copied into a data folder that has a directory of its own would be listed nowhere: the
// entry of each slot whose pair came from the installation is taken from the installation's directory.
// The directory written is the ten entries alone, which the game reads as one written before the
// seal; its next save seals it again.
void MergeCopiedEntries(const fs::path& from, const fs::path& to, const std::vector<std::string>& copied) {
    const fs::path fromIndex = from / ResolveComponent(from, "index.dat");
    const fs::path toIndex = to / ResolveComponent(to, "index.dat");
    // The installation's directory was copied whole, or there is none to take entries from.
    for (const std::string& name : copied)
        if (SameIgnoringCase(name, "index.dat")) return;
    const std::string theirs = ReadWholeFile(fromIndex), ours = ReadWholeFile(toIndex);
    const size_t whole = kIndexEntries * kIndexEntrySize;
    if (theirs.size() < whole || ours.size() < whole) return;
    auto copiedFile = [&copied](const std::string& name) {
        for (const std::string& c : copied)
            if (SameIgnoringCase(c, name)) return true;
        return false;
    };
    std::string merged = ours.substr(0, whole);
    std::vector<size_t> taken;
    for (size_t slot = 0; slot < kIndexEntries; ++slot) {
        const size_t at = slot * kIndexEntrySize;
        const bool used =
            std::any_of(theirs.begin() + ptrdiff_t(at + kIndexUsedAt),
                        theirs.begin() + ptrdiff_t(at + kIndexUsedAt + 4), [](char c) { return c != 0; });
        if (!used || !copiedFile("save" + std::to_string(slot)) || !copiedFile("perm" + std::to_string(slot)))
            continue;
        merged.replace(at, kIndexEntrySize, theirs, at, kIndexEntrySize);
        taken.push_back(slot);
    }
    if (taken.empty()) return;
    const fs::path temp = to / "index.dat.copying";
    std::error_code ec;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool done = fd >= 0 &&
                WriteAll(fd, temp.c_str(),
                         std::span(reinterpret_cast<const uint8_t*>(merged.data()), merged.size())) &&
                ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) done = false;
    if (done) fs::rename(temp, toIndex, ec);
    if (!done || ec) {
        fs::remove(temp, ec);
        std::fprintf(stderr, "tarrowby: could not enter the copied saved games in '%s'\n", toIndex.c_str());
        return;
    }
    std::string slots;
    for (size_t slot : taken) slots += (slots.empty() ? "" : ", ") + std::to_string(slot);
    std::fprintf(stderr, "tarrowby: the copied saved games of slot(s) %s are entered in '%s'\n",
                 slots.c_str(), toIndex.c_str());
}

// Every file of the saved games but the lock of the copy of the game that last ran there.
bool SavedGameFile(const std::string& name) {
    return name != kLockName;
}
bool AnyFile(const std::string&) {
    return true;
}

// The installation folder's own saved games, replays and exported teams, copied into the data folder
// the first time the game meets them; the folders it has copied from are listed in the data folder.
void CopyOldFiles(const fs::path& install, const fs::path& data, bool floppy) {
    std::error_code ec;
    const fs::path old = fs::weakly_canonical(install, ec);
    if (ec || fs::equivalent(old, data, ec)) return;
    const fs::path record = data / ".copied-from";
    {
        std::FILE* in = std::fopen(record.c_str(), "r");
        if (in != nullptr) {
            char line[4096];
            bool seen = false;
            while (!seen && std::fgets(line, sizeof line, in) != nullptr) {
                std::string text = line;
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                seen = text == old.string();
            }
            std::fclose(in);
            if (seen) return;
        }
    }
    CopyTally tally;
    const fs::path oldSaves = old / ResolveComponent(old, "SaveData");
    CopyMissingFiles(oldSaves, data / "SaveData", SavedGameFile, tally);
    MergeCopiedEntries(oldSaves, data / "SaveData", tally.names);
    CopyMissingFiles(old, data, IsReplayName, tally);
    if (floppy) CopyMissingFiles(old / ResolveComponent(old, "floppy"), data / "floppy", AnyFile, tally);
    if (tally.copied == 0 && tally.kept == 0 && !tally.failed) return;
    std::string kept;
    if (tally.kept > 0)
        kept = "; left out " + std::to_string(tally.kept) + " whose names the data folder holds already";
    std::fprintf(stderr,
                 "tarrowby: the saved games live in '%s' now: copied %d file(s) (games, replays, exported "
                 "teams) from '%s', which keeps its own as they were%s\n",
                 data.c_str(), tally.copied, old.c_str(), kept.c_str());
    // A failed copy is tried again next time.
    if (tally.failed) return;
    if (std::FILE* out = std::fopen(record.c_str(), "a")) {
        std::fprintf(out, "%s\n", old.c_str());
        std::fclose(out);
    }
}

} // namespace

void HostResetDrives() {
    SetDrivesFromEnvironment("");
}

bool HostPrepareUserData(std::string& error) {
    error.clear();
    const char* setting = std::getenv("TARROWBY_USER_DATA");
    const std::string value = setting != nullptr ? setting : "";
    if (value != "" && value != "0" && value != "1") {
        error = "TARROWBY_USER_DATA must be 0 or 1, not '" + value + "'";
        return false;
    }
    // A folder given for the installation drive keeps everything there (tests, tools, a portable copy).
    if (value != "1" || IsSet("TARROWBY_INSTALL_DIR")) {
        SetDrivesFromEnvironment("");
        return true;
    }
    std::string base;
    if (!XdgDataHome(base, error)) return false;
    const fs::path data = fs::path(base) / "tarrowby";
    if (!MakeWritableFolder(data, error) || !MakeWritableFolder(data / "SaveData", error)) return false;
    if (!IsSet("TARROWBY_FLOPPY_DIR") && !MakeWritableFolder(data / "floppy", error)) return false;
    std::error_code ec;
    CopyOldFiles(fs::current_path(ec), data, !IsSet("TARROWBY_FLOPPY_DIR"));
    SetDrivesFromEnvironment(data.string());
    return true;
}

std::string HostUserDataFolder() {
    EnsureDrives();
    return g_userData;
}

void HostClearDrives() {
    for (Drive& d : g_drives) d = Drive{};
    g_drivesReady = true;
}

void HostSetDriveOverlay(char letter, const std::string& writable) {
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (index < 0 || index >= 26) return;
    if (!g_drivesReady) HostClearDrives();
    g_drives[index].writable = writable;
}

void HostSetDrive(char letter, UINT type, const std::string& folder) {
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (index < 0 || index >= 26) return;
    if (!g_drivesReady) HostClearDrives();
    g_drives[index] = Drive{type, folder, {}};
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
    return MapPath(dosPath, hostPath, false);
}

namespace {

HostPathStatus MapPath(const char* dosPath, std::string& hostPath, bool writing) {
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
    const std::string& writable = g_drives[drive - 'A'].writable;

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
    // Everything is written to the writable folder; a name is read from it when it holds the name's
    // first part, else from the folder below it.
    if (!writable.empty() && (writing || (!parts.empty() && HoldsIgnoringCase(writable, parts[0]))))
        folder = writable;
    fs::path path(folder);
    for (const std::string& p : parts) path /= ResolveComponent(path, p);
    hostPath = path.string();
    return HostPathStatus::Ok;
}

// A refused path reads to the caller like a file that is not there, or one it may not open.
int MapErrno(HostPathStatus status) {
    return (status == HostPathStatus::Absolute || status == HostPathStatus::ParentDir) ? EACCES : ENOENT;
}

bool Writes(const char* mode) {
    return mode != nullptr && std::strpbrk(mode, "wa+") != nullptr;
}

} // namespace

FILE* HostFOpen(const char* dosPath, const char* mode) {
    std::string path;
    HostPathStatus status = MapPath(dosPath, path, Writes(mode));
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
    if (MapPath(dosPath, path, Writes(mode)) != HostPathStatus::Ok) return nullptr;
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
    if (MapPath(dosPath, path, true) != HostPathStatus::Ok) return false;
    Step(HostFileStep::Remove, dosPath);
    return std::remove(path.c_str()) == 0;
}

bool HostRename(const char* fromDosPath, const char* toDosPath) {
    std::string from;
    std::string to;
    if (HostMapPath(fromDosPath, from) != HostPathStatus::Ok ||
        MapPath(toDosPath, to, true) != HostPathStatus::Ok)
        return false;
    Step(HostFileStep::Rename, fromDosPath);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool HostMakeDirectory(const char* dosPath) {
    std::string path;
    if (MapPath(dosPath, path, true) != HostPathStatus::Ok) return false;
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

void HostSetFolderFlushHook(HostFolderFlushHook hook) {
    g_folderFlushHook = hook;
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
    if (MapPath(dosPath, path, true) != HostPathStatus::Ok) return HostWriteResult::OpenFailed;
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
    if (MapPath(dosPathInFolder, path, true) != HostPathStatus::Ok) return false;
    const std::string folder = fs::path(path).parent_path().string();
    Step(HostFileStep::FlushFolder, dosPathInFolder);
    if (g_folderFlushHook != nullptr) return g_folderFlushHook(dosPathInFolder);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

namespace {

int g_lockFd = -1;

} // namespace

bool HostLockSaveFolder(std::string& error) {
    error.clear();
    if (g_lockFd >= 0) return true;
    std::string path;
    if (!HostMakeDirectory("SaveData") ||
        MapPath((std::string("SaveData\\") + kLockName).c_str(), path, true) != HostPathStatus::Ok)
        return true;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        // The holder wrote its process number into the file.
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        // A file system without locks cannot tell: the game goes on as it did before there was a lock.
        if (!held) return true;
        std::string pid = got > 0 ? std::string(holder, size_t(got)) : "";
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
        error = "another copy of the game" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                " is using the saved games in '" + fs::path(path).parent_path().string() +
                "': close it first, since two copies saving into one folder lose each other's games";
        return false;
    }
    // The number only names the holder to a copy that is refused: the lock holds without it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool named =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    static_cast<void>(named);
    g_lockFd = fd;
    return true;
}

void HostUnlockSaveFolder() {
    if (g_lockFd < 0) return;
    ::close(g_lockFd);
    g_lockFd = -1;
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
