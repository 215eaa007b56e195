// Game paths keep their DOS form ("D:\pakfiles\cdextra", "SaveData\save1"). Drive letters map to
// folders; relative names are relative to the installation folder (drive C:). Names are resolved
// case-insensitively; ".." and absolute paths are refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "host/windows.h"

enum class HostPathStatus {
    Ok,
    Empty,        // no name at all
    Absolute,     // a rooted name without a drive ("\x", "/x")
    ParentDir,    // a ".." component
    UnknownDrive, // a drive letter with no folder behind it
};

// Maps a game path to a host path. On failure hostPath is left empty.
HostPathStatus HostMapPath(const char* dosPath, std::string& hostPath);

FILE* HostFOpen(const char* dosPath, const char* mode);
FILE* HostFReopen(const char* dosPath, const char* mode, FILE* stream);
bool HostFileExists(const char* dosPath);
bool HostRemove(const char* dosPath); // a file; false when it could not be removed
// Puts a file in the place of another in one step; false when it could not.
bool HostRename(const char* fromDosPath, const char* toDosPath);
// Makes a folder (its parent must exist); true when it exists afterwards.
bool HostMakeDirectory(const char* dosPath);
// Flushes a written file to the disc; false on a write error (a full disc among them).
bool HostSyncFile(FILE* file);

// Writes data as the whole of a file (made, or emptied first). A write the system takes only in part
// goes on from where it stopped, an interrupted one is made again, and one that takes nothing is a
// failure; the file is flushed to the disc and read back, so that Ok means the disc holds exactly
// data. A file that failed is left as far as it got: the caller removes it.
enum class HostWriteResult : uint8_t { Ok, OpenFailed, WriteFailed, CloseFailed };
HostWriteResult HostWriteFile(const char* dosPath, std::span<const uint8_t> data);
// Flushes the folder that holds the file to the disc, so that its renames and removals so far last
// through a crash; false when it could not.
bool HostSyncFolder(const char* dosPathInFolder);

// Tests see every step by which the game changes the disc, just before it is taken, and may end the
// process there: a file made, each call that writes, a file flushed, closed, renamed, removed, a folder
// made or flushed. Null removes the hook.
enum class HostFileStep : uint8_t { Create, Write, Flush, Close, Rename, Remove, MakeFolder, FlushFolder };
using HostFileStepHook = void (*)(HostFileStep step, const char* dosPath);
void HostSetFileStepHook(HostFileStepHook hook);
// Tests stand in for the system's write call of HostWriteFile: the hook is given what the call would
// be and returns what it would (bytes taken, or -1 with errno set). Null removes it.
using HostWriteCallHook = long (*)(int fd, const void* data, size_t size);
void HostSetWriteCallHook(HostWriteCallHook hook);
// Tests stand in for the folder's flush of HostSyncFolder: the hook is given the game path and answers
// whether the flush went through. Null removes it.
using HostFolderFlushHook = bool (*)(const char* dosPathInFolder);
void HostSetFolderFlushHook(HostFolderFlushHook hook);

struct HostDirEntry {
    std::string name;
    bool isFile = false;      // an ordinary file (a symbolic link is neither file nor folder)
    bool isDirectory = false; // a real folder
    bool hidden = false;      // a name that starts with a point
    uint64_t size = 0;
};
// The entries of a game folder ("" or "." is the installation folder), sorted by name; false when
// the path is refused or the folder cannot be read.
bool HostListDirectory(const char* dosDir, std::vector<HostDirEntry>& entries);

// The saved games' folder (drive C:'s SaveData, in the data folder when one is laid over the
// installation) belongs to one copy of the game at a time: a second copy on the same folder would list
// the slots as they were when it read them and write its directory over the other's saves. The lock
// is held until the process ends (or HostUnlockSaveFolder). False with the reason when another
// process holds it; a folder that cannot hold the lock's file (read-only) is left unlocked, since
// nothing can be saved there either.
bool HostLockSaveFolder(std::string& error);
void HostUnlockSaveFolder();

// The drive table: C: installation (fixed), D: data disc (CD-ROM), A: floppy (removable) by
// default, from TARROWBY_INSTALL_DIR (else the current directory), TARROWBY_DISC_DIR (else
// <install>/disc) and TARROWBY_FLOPPY_DIR (else <install>/floppy).
void HostResetDrives();
void HostClearDrives();
void HostSetDrive(char letter, UINT type, const std::string& folder); // with nothing laid over it
std::string HostDriveFolder(char letter);                             // empty when the drive does not exist
// Lays a writable folder over a drive's folder: every file of the drive is written there, and a name
// is read from there when it holds the name's first part ("SaveData" of "SaveData\save1"), else from
// the drive's folder. So a read-only installation keeps its data where it is and the player's files
// go elsewhere. Empty removes it.
void HostSetDriveOverlay(char letter, const std::string& writable);

// With TARROWBY_USER_DATA=1 (play.sh and the installed launcher set it) and no TARROWBY_INSTALL_DIR,
// the player's files leave the installation folder for the data folder $XDG_DATA_HOME/tarrowby (else
// ~/.local/share/tarrowby), made when missing: it is laid over C:, and A: is its floppy/ unless
// TARROWBY_FLOPPY_DIR moves it. The installation folder's own saved games, replays and exported teams
// are copied there the first time (never removed), which standard error reports. Without the setting
// the drives are the plain ones. False with the reason when the setting is bad or the folder cannot
// be made or written; the drives are left as they were then.
bool HostPrepareUserData(std::string& error);
// The data folder in use; empty when the player's files stay in the installation folder.
std::string HostUserDataFolder();
