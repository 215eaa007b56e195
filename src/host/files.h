// Game paths keep their DOS form ("D:\pakfiles\cdextra", "SaveData\save1"). Drive letters map to
// folders; relative names are relative to the installation folder (drive C:). Names are resolved
// case-insensitively; ".." and absolute paths are refused.
#pragma once

#include <cstdint>
#include <cstdio>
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

// The drive table: C: installation (fixed), D: data disc (CD-ROM), A: floppy (removable) by
// default, from TARROWBY_INSTALL_DIR (else the current directory), TARROWBY_DISC_DIR (else
// <install>/disc) and TARROWBY_FLOPPY_DIR (else <install>/floppy).
void HostResetDrives();
void HostClearDrives();
void HostSetDrive(char letter, UINT type, const std::string& folder);
std::string HostDriveFolder(char letter); // empty when the drive does not exist
