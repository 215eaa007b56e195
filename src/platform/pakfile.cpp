/*
 * Keeps one table of named files, whose bytes lie either in packed data files or loose on disk,
 * and reads them by name. PakFileInit makes the tables, PakAddFile fills them from an index or a
 * list file, and PakFileAddDone trims, pins and sorts them; after that files can be opened, read
 * and closed. All of this shares g_pak, whose status enforces the order. A handle is a pointer to
 * a table entry, and opening only counts up in that entry. The helpers at the end build paths and
 * load plain disk files.
 */
#include "platform/pakfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/windows.h"
#include "platform/compress.h"
#include "platform/debug.h"

namespace {

constexpr const char kModule[] = "pakfile";
constexpr int32_t kFileTableStep = 256;
constexpr uint32_t kStringTableStep = 4096;
constexpr int kListLineLength = 255;

// The status is 0 before PakFileInit, 1 while files are added and 2 once the table is sorted. Both
// tables are arena blocks, so while adding goes on a resize may move them, and files and strings
// must be read afresh from here afterwards.
struct PakState {
    int status = 0;
    PakFileEntry* files = nullptr; // owner of the file table
    char* strings = nullptr;       // owner of the string table
    uint8_t* indexBlock = nullptr; // owner of an index file while it is read
    int32_t count = 0;
    int32_t capacity = 0;
    uint32_t stringsUsed = 0;
    uint32_t stringsCapacity = 0;
    FILE* dataFiles[MAX_PAK_DATA_FILES] = {};
    std::string dataSets[MAX_PAK_DATA_FILES]; // each data file's pak set, for the messages
    int dataFileCount = 0;
    char filename[80] = {};
};

PakState g_pak;

// Field offsets of PakFileEntry.
constexpr int kSize = 0, kNameOffset = 4, kPakIndex = 8, kFlags = 10, kOffset = 12, kPacked = 16, kOpens = 20;

void SetU16(PakFileEntry* e, int at, uint16_t v) {
    PutU16LE(e->bytes + at, v);
}
void SetU32(PakFileEntry* e, int at, uint32_t v) {
    PutU32LE(e->bytes + at, v);
}

// This order must stay the plain strcmp order, since SearchFile halves the sorted table by the
// same comparison.
bool NameLess(const PakFileEntry& a, const PakFileEntry& b) {
    return std::strcmp(PakEntryName(&a), PakEntryName(&b)) < 0;
}

// Appends one record and copies its name, so the caller's string need not outlive the call. It
// must not lie in a block that the two resizes could move, though. Duplicates are not looked for
// here; both callers ask SearchFile first.
void AddEntry(const char* name, uint32_t size, uint16_t pakIndex, uint16_t flags, uint32_t offset,
              uint32_t packed) {
    // Grows one entry early: with a capacity of 256 the table is enlarged when it holds 255.
    if (g_pak.count + 1 >= g_pak.capacity) {
        Log(40, "AddStringEntry(): increasing filelist size\n");
        g_pak.capacity += kFileTableStep;
        ResizeMemory(&g_pak.files, uint32_t(g_pak.capacity) * sizeof(PakFileEntry));
    }
    // The name needs its length plus a terminator. With 4090 bytes used of 4096, a name of 5 makes
    // 4096, which already counts as full, so the table grows to 8192.
    uint32_t length = uint32_t(std::strlen(name));
    // A name longer than one step grows the table as often as it takes.
    while (uint64_t(g_pak.stringsUsed) + length + 1 >= g_pak.stringsCapacity) {
        Log(40, "AddStringEntry(): increasing string table size\n");
        g_pak.stringsCapacity += kStringTableStep;
        ResizeMemory(&g_pak.strings, g_pak.stringsCapacity);
    }
    std::memcpy(g_pak.strings + g_pak.stringsUsed, name, length + 1);
    // Taken only after both resizes, because either may move the file table.
    PakFileEntry* e = &g_pak.files[g_pak.count++];
    SetU32(e, kSize, size);
    // The name is kept as an offset, not a pointer, so it stays right when the string table moves
    // and when the records are sorted.
    SetU32(e, kNameOffset, g_pak.stringsUsed);
    SetU16(e, kPakIndex, pakIndex);
    SetU16(e, kFlags, flags);
    SetU32(e, kOffset, offset);
    SetU32(e, kPacked, packed);
    SetU16(e, kOpens, 0);
    g_pak.stringsUsed += length + 1;
}

// The pak set is named by the scope its adding opened.
[[noreturn]] void IndexFault(ReadStatus status) {
    switch (status) {
        case ReadStatus::BadMagic: ABORT(kModule, "AddIndex(): invalid index file header");
        case ReadStatus::Truncated: ABORT(kModule, "AddIndex(): index file truncated");
        case ReadStatus::BadCount:
            ABORT(kModule, "AddIndex(): bad entry count, stride or size in index file");
        default: ABORT(kModule, "AddIndex(): offset outside the index or data file");
    }
}

// Adds a packed set: the index file is loaded whole and checked, its entries are copied into the
// tables, and the data file stays open for later reads until PakFileUninit.
void AddIndex(const char* base) {
    if (g_pak.dataFileCount == MAX_PAK_DATA_FILES) ABORT(kModule, "AddIndex(): too many open pak files");
    // MakeFilename returns one shared buffer, so each result is copied before the next call
    // overwrites it.
    std::string indexName = MakeFilename(nullptr, base, "pki");
    std::string dataName = MakeFilename(nullptr, base, "pkd");
    uint32_t indexSize = LoadDiskFile(indexName.c_str(), &g_pak.indexBlock, MemType::ManualNoMove);
    // The data file is opened first so that every entry can be checked against its size.
    FILE* data = DOSOpenFile(dataName.c_str());
    std::fseek(data, 0, SEEK_END);
    long dataSize = std::ftell(data);
    // A size that cannot be found counts as 0, so an entry with stored bytes is then refused as
    // lying outside the data file.
    if (dataSize < 0) dataSize = 0;
    // The index block cannot move while entries are added: it is ManualNoMove.
    ReadStatus status =
        ReadPakIndex({g_pak.indexBlock, indexSize}, uint64_t(dataSize), [](const PakIndexEntry& e) {
            // The first file added under a name wins; a later set cannot replace it.
            if (SearchFile(e.name) != nullptr) {
                Log(80, "AddIndex(): '%s' already exists\n", e.name);
                return;
            }
            Log(80, "AddIndex(): adding '%s' - %d bytes\n", e.name, int(e.size));
            // The data file gets slot dataFileCount, which is raised only after the whole index is
            // in, so these entries already carry the right slot. The loose flag is cleared because
            // PakReadFile would otherwise look for the file on disk.
            AddEntry(e.name, e.size, uint16_t(g_pak.dataFileCount), uint16_t(e.flags & ~PAK_FLAG_LOOSE),
                     e.offset, e.storedSize);
        });
    if (status != ReadStatus::Ok) IndexFault(status);
    g_pak.dataSets[g_pak.dataFileCount] = base;
    g_pak.dataFiles[g_pak.dataFileCount++] = data;
    // The names were copied by AddEntry, so nothing points into the index block any more.
    FreeMem(&g_pak.indexBlock);
}

// Matches the whole name, ignoring case. On a mismatch it goes back to the latest star and lets
// that star take one more character, so no recursion is needed.
bool WildcardMatch(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || std::toupper(static_cast<unsigned char>(*pattern)) ==
                                          std::toupper(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            // For "*AB" against "AAB", the first A matches but B then meets A; the star takes the
            // first A and matching starts again at the second, which succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // The name has ended, so only stars, which can match nothing, may be left in the pattern.
    return *pattern == '\0';
}

// Changes ASCII letters only, whatever the locale, just as PakOpenFile does; the two must agree,
// or files added from a list would not be found.
std::string UpperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// The list file is named by the scope its reading opened.
[[noreturn]] void ListFault(const char* what) {
    const std::string message = std::string("ListFile2Index(): ") + what;
    ABORT(kModule, message.c_str());
}

// Patterns may name the installation folder and the data disc, nothing else: no parent folders,
// no rooted paths, no other drives.
void CheckPatternFolder(const std::string& dir) {
    std::string host;
    // A pattern without a folder is checked as the current one.
    HostPathStatus status = HostMapPath(dir.empty() ? "." : dir.c_str(), host);
    bool allowed = status == HostPathStatus::Ok;
    if (allowed && dir.size() >= 2 && dir[1] == ':') {
        char root[4] = {dir[0], ':', '\\', '\0'};
        UINT type = GetDriveType(root);
        allowed = type == DRIVE_FIXED || type == DRIVE_CDROM;
    }
    // A drive of the wrong type still has status Ok and so gets this message; the other is kept
    // for a drive that HostMapPath does not know.
    if (!allowed && status != HostPathStatus::UnknownDrive)
        ListFault("pattern reaches outside the game folders");
    if (!allowed) ListFault("pattern names an unknown drive");
}

// Returns how many entries were added, subfolders included. Files already in the table are not
// counted, so a pattern that finds only those returns 0, as does a folder that cannot be listed.
int AddListPattern(const std::string& pattern, uint16_t flags, bool recurse) {
    Log(60, "AddListPattern(): adding files matching '%s'\n", pattern.c_str());
    // The cut comes after the last backslash: "ART\*.PCX" gives the folder "ART\" and the file
    // part "*.PCX". Wildcards therefore work in the file part only.
    size_t slash = pattern.rfind('\\');
    std::string dir = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    std::string filePart = pattern.substr(dir.size());
    CheckPatternFolder(dir);
    std::vector<HostDirEntry> entries;
    if (!HostListDirectory(dir.c_str(), entries)) return 0;
    int added = 0;
    for (const HostDirEntry& e : entries) {
        if (!e.isFile || e.hidden || !WildcardMatch(filePart.c_str(), e.name.c_str())) continue;
        std::string name = UpperCase(dir + e.name);
        if (SearchFile(name.c_str()) != nullptr) {
            Log(80, "ListFile2Index(): '%s' already exists\n", name.c_str());
            continue;
        }
        if (e.size > 0xFFFFFFFFu) ListFault("file too large for the file table");
        Log(80, "ListFile2Index(): adding '%s' - %d bytes\n", name.c_str(), int(e.size));
        // A loose file has no place in a data file, so offset and packed size are 0; PakReadFile
        // opens it by its name, which includes the folder.
        AddEntry(name.c_str(), uint32_t(e.size), PAK_INDEX_LOOSE, uint16_t(flags | PAK_FLAG_LOOSE), 0, 0);
        ++added;
    }
    if (recurse) {
        for (const HostDirEntry& e : entries) {
            // The two dot entries must be left out, or the recursion would go round in the same
            // folder or climb to its parent.
            if (!e.isDirectory || e.name == "." || e.name == "..") continue;
            std::string sub = dir + e.name;
            Log(80, "AddListPattern(): adding subdir '%s'\n", sub.c_str());
            // The same file part is put behind each subfolder, so "ART\*.PCX" goes on as
            // "ART\MAPS\*.PCX" and passes the folder check again.
            added += AddListPattern(sub + "\\" + filePart, flags, recurse);
        }
    }
    return added;
}

// Each line holds a pattern and, after the first space, its options; blank lines and those
// starting with #, ; or // are skipped. Since the first space ends the pattern, a pattern cannot
// contain one.
void ListFile2Index(const char* listName) {
    Log(10, "ListFile2Index(): virtual filelist from '%s'\n", listName);
    const FatalFileScope scope(std::string("'") + listName + "'");
    // Held so that a fatal hook that throws (the fuzz targets') leaves no file open.
    std::unique_ptr<FILE, int (*)(FILE*)> held(DOSOpenFile(listName), std::fclose);
    FILE* file = held.get();
    char line[kListLineLength + 1];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        char* newline = std::strchr(line, '\n');
        // Reached by a line that overfills the buffer and also by a last line without a line end.
        // With CR and LF counted in the 255 characters, 253 are left for text.
        if (newline == nullptr) ListFault("line too long in list file");
        // Lines must end in CR LF; testing for an empty line first keeps the look at newline[-1]
        // inside the buffer.
        if (newline == line || newline[-1] != '\r') ListFault("bad line in list file");
        newline[-1] = '\0';
        if (line[0] == '\0' || line[0] == '#' || line[0] == ';' || (line[0] == '/' && line[1] == '/'))
            continue;
        char* blank = std::strchr(line, ' ');
        std::string pattern = blank == nullptr ? std::string(line) : std::string(line, blank);
        uint16_t flags = 0;
        bool recurse = false;
        // Spaces and slashes are only separators, so "/S /1" and "S1" both mean recursion with
        // flags 0x0100.
        for (const char* o = blank == nullptr ? "" : blank; *o != '\0'; ++o) {
            switch (*o) {
                case ' ':
                case '/': break;
                case 'S':
                case 's': recurse = true; break;
                case 'C':
                case 'c': flags |= 0x0001; break;
                case 'H':
                case 'h': flags |= 0x0010; break;
                case 'Q':
                case 'q': flags |= 0x0020; break;
                case 'B':
                // The same bits as H and Q together; likewise 1 and 2 together give what 4 gives.
                case 'b': flags |= 0x0030; break;
                case 'R':
                case 'r': flags |= 0x1000; break;
                case '1': flags |= 0x0100; break;
                case '2': flags |= 0x0200; break;
                case '4': flags |= 0x0300; break;
                default: ListFault("unknown option");
            }
        }
        Log(20, "ListFile2Index(): adding files matching '%s'\n", pattern.c_str());
        if (AddListPattern(pattern, flags, recurse) == 0)
            std::printf("Warning: ListFile2Index(): Pattern '%s' matched 0 files", pattern.c_str());
    }
    // Ownership is released first, so that the file is not closed a second time when held goes out
    // of scope.
    DOSCloseFile(held.release());
}

} // namespace

uint32_t PakEntrySize(const PakFileEntry* e) {
    return GetU32LE(e->bytes + kSize);
}
const char* PakEntryName(const PakFileEntry* e) {
    // The pointer holds only until the string table moves, which can happen while files are added;
    // PakFileAddDone pins the table.
    return g_pak.strings + GetU32LE(e->bytes + kNameOffset);
}
uint16_t PakEntryPakIndex(const PakFileEntry* e) {
    return GetU16LE(e->bytes + kPakIndex);
}
uint16_t PakEntryFlags(const PakFileEntry* e) {
    return GetU16LE(e->bytes + kFlags);
}
uint32_t PakEntryOffset(const PakFileEntry* e) {
    return GetU32LE(e->bytes + kOffset);
}
uint32_t PakEntryPackedSize(const PakFileEntry* e) {
    return GetU32LE(e->bytes + kPacked);
}
uint16_t PakEntryOpens(const PakFileEntry* e) {
    return GetU16LE(e->bytes + kOpens);
}

// Checks the whole index before handing anything out: the first pass only validates, the second
// calls visit. A bad entry anywhere thus means that no entry has been visited. The names passed to
// visit point into the index and live as long as it does.
ReadStatus ReadPakIndex(std::span<const uint8_t> index, uint64_t dataSize,
                        const std::function<void(const PakIndexEntry&)>& visit) {
    ByteReader r(index);
    char magic[4];
    r.Bytes(magic, 4);
    uint32_t tableOffset = r.U32(), count = r.U32(), stride = r.U32(), stringsOffset = r.U32();
    // Tested before the magic, so a file shorter than the header is reported as truncated and
    // unread fields are not used.
    if (r.Overflow()) return ReadStatus::Truncated;
    if (std::memcmp(magic, "PAK0", 4) != 0) return ReadStatus::BadMagic;
    // A longer stride is accepted and its extra bytes are skipped by the seek; a shorter one would
    // make records overlap.
    if (stride < PAK_INDEX_ENTRY_SIZE) return ReadStatus::BadCount;
    // Done in 64 bits: a count of 0x08000000 with a stride of 32 makes 2^32, which would be 0 in
    // 32 bits and pass for an empty table.
    if (uint64_t(tableOffset) + uint64_t(count) * stride > index.size()) return ReadStatus::Truncated;
    if (stringsOffset > index.size()) return ReadStatus::BadIndex;
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t i = 0; i < count; ++i) {
            r.Seek(size_t(tableOffset) + size_t(i) * stride);
            PakIndexEntry e;
            e.flags = r.U16();
            r.Skip(2);
            e.offset = r.U32();
            e.storedSize = r.U32();
            uint32_t nameOffset = r.U32();
            e.size = r.U32();
            if (r.Overflow()) return ReadStatus::Truncated;
            uint64_t nameAt = uint64_t(stringsOffset) + nameOffset;
            // The terminator must lie inside the index, since the name is later handled as a C
            // string and would otherwise be read past the end.
            if (nameAt >= index.size() || std::memchr(&index[nameAt], '\0', index.size() - nameAt) == nullptr)
                return ReadStatus::BadIndex;
            if (uint64_t(e.offset) + e.storedSize > dataSize) return ReadStatus::BadIndex;
            bool compressed = (e.flags & PAK_FLAG_COMPRESSED) != 0;
            // A compressed entry must at least hold its header, and may unpack to more than it
            // stores. A plain one cannot: size 500 with 400 bytes stored is refused.
            if (compressed ? e.storedSize < COMPRESS_HEADER_SIZE : e.size > e.storedSize)
                return ReadStatus::BadCount;
            e.name = reinterpret_cast<const char*>(&index[nameAt]);
            if (pass == 1) visit(e);
        }
    }
    return ReadStatus::Ok;
}

// The tables start as ManualFree blocks, which the arena may move, so they can be resized and
// compacted while files are added.
void PakFileInit() {
    if (g_pak.status != 0) ABORT(kModule, "PakFileInit(): already initialised");
    g_pak.capacity = kFileTableStep;
    g_pak.stringsCapacity = kStringTableStep;
    g_pak.count = 0;
    g_pak.stringsUsed = 0;
    g_pak.dataFileCount = 0;
    AllocMem(&g_pak.files, uint32_t(g_pak.capacity) * sizeof(PakFileEntry), MemType::ManualFree);
    AllocMem(&g_pak.strings, g_pak.stringsCapacity, MemType::ManualFree);
    g_pak.status = 1;
}

// Looks for a list (pkl) and an index (pki) of that base name and uses just one; the index wins
// when both exist. It may be called repeatedly until PakFileAddDone, and earlier sets keep their
// names against later ones.
void PakAddFile(const char* base) {
    if (g_pak.status != 1) ABORT(kModule, "PakAddFile(): can only add before PakAddFileDone() is called");
    Log(1, "PakFileAdd(): adding pak file '%s'\n", base);
    const FatalFileScope scope(std::string("pak set '") + base + "'");
    std::string listName = MakeFilename(nullptr, base, "pkl");
    std::string indexName = MakeFilename(nullptr, base, "pki");
    bool list = DOSFileExists(listName.c_str()) != 0;
    bool index = DOSFileExists(indexName.c_str()) != 0;
    if (list && index)
        std::printf("PakAddFile(): Warning: both packed and unpacked files exist - using packed version\n");
    if (!list && !index) FatalError("Error: PakFileAdd(): no index or list file found\n");
    if (index) {
        AddIndex(base);
    } else {
        ListFile2Index(listName.c_str());
    }
}

void PakFileAddDone() {
    if (g_pak.status != 1) ABORT(kModule, "PakFileAddDone(): not initialised, or already done");
    // No name is added after this point, so the spare room of both tables is given back.
    ResizeMemory(&g_pak.strings, g_pak.stringsUsed);
    g_pak.stringsCapacity = g_pak.stringsUsed;
    ResizeMemory(&g_pak.files, uint32_t(g_pak.count) * sizeof(PakFileEntry));
    g_pak.capacity = g_pak.count;
    Log(60, "PakFileAddDone(): file table size %d bytes, string table size %d bytes\n",
        int(g_pak.count * int32_t(sizeof(PakFileEntry))), int(g_pak.stringsUsed));
    // Compaction comes before pinning, while both tables can still be moved. Once they are
    // ManualNoMove, entry pointers can serve as handles.
    CompactMemory();
    SetMemType(&g_pak.strings, MemType::ManualNoMove);
    SetMemType(&g_pak.files, MemType::ManualNoMove);
    // Sorting moves the records, so an entry pointer or index from the adding phase may now mean
    // another file. Status becomes 2 only afterwards, because it switches SearchFile to the binary
    // search.
    std::sort(g_pak.files, g_pak.files + g_pak.count, NameLess);
    g_pak.status = 2;
    uint64_t total = 0;
    for (int32_t i = 0; i < g_pak.count; ++i) total += PakEntrySize(&g_pak.files[i]);
    Log(10, "PakFileAddDone(): %d files, %lldMb (%lld bytes)\n", int(g_pak.count),
        static_cast<long long>(total / 1048576), static_cast<long long>(total));
}

void PakFileUninit() {
    if (g_pak.status == 0) ABORT(kModule, "PakFileUninit(): not initialised");
    // The open counts and names live in the two tables, so the warnings must come before these are
    // freed.
    for (int32_t i = 0; i < g_pak.count; ++i)
        if (PakEntryOpens(&g_pak.files[i]) != 0)
            std::printf("Warning: file '%s' not closed\n", PakEntryName(&g_pak.files[i]));
    FreeMem(&g_pak.files);
    FreeMem(&g_pak.strings);
    // The data files were only read: one that does not close loses nothing, and the work of the run
    // is done by now, so it is no reason to end the run as failed.
    for (int i = 0; i < g_pak.dataFileCount; ++i)
        if (std::fclose(g_pak.dataFiles[i]) != 0)
            std::printf("Warning: PakFileUninit(): a data file did not close: %s\n", std::strerror(errno));
    // Clears the owners, counts and data sets and puts the status back to 0, so PakFileInit can
    // run again.
    g_pak = PakState{};
}

int PakFileStatus() {
    return g_pak.status;
}

int32_t PakFileCount() {
    return g_pak.status == 0 ? 0 : g_pak.count;
}

// Entries stand in the order of adding until PakFileAddDone and in name order after it.
PakFileEntry* PakFileAt(int32_t index) {
    if (g_pak.status == 0 || index < 0 || index >= g_pak.count) ABORT(kModule, "PakFileAt(): bad index");
    return &g_pak.files[index];
}

// Compares names exactly, case included, and returns nullptr if there is none. While files are
// added the table is unsorted and is searched from the front; once sorted, it is halved at each
// step.
PakFileEntry* SearchFile(const char* name) {
    if (g_pak.status == 1) {
        for (int32_t i = 0; i < g_pak.count; ++i)
            if (std::strcmp(PakEntryName(&g_pak.files[i]), name) == 0) return &g_pak.files[i];
        return nullptr;
    }
    if (g_pak.status != 2) ABORT(kModule, "SearchFile(): unknown status");
    // An empty table gives high -1, and the loop does not run. With five entries the first look is
    // at index 2, and a name sorting after it leaves 3 to 4.
    int32_t low = 0, high = g_pak.count - 1;
    while (low <= high) {
        int32_t mid = low + (high - low) / 2;
        int c = std::strcmp(PakEntryName(&g_pak.files[mid]), name);
        if (c == 0) return &g_pak.files[mid];
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return nullptr;
}

// Returns the table entry itself, so opening a file twice gives the same handle with a count of 2,
// and each open needs its own PakCloseFile.
PakFileEntry* PakOpenFile(const char* name) {
    if (g_pak.status != 2) ABORT(kModule, "PakOpenFile(): not ready - call PakFileAddDone()");
    char upper[MAX_PAK_NAME + 1];
    // The copy is cut to MAX_PAK_NAME characters and folded to upper case, because SearchFile does
    // not ignore case.
    std::snprintf(upper, sizeof upper, "%s", name);
    for (char* c = upper; *c != '\0'; ++c)
        if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
    Log(80, "PakOpenFile(): opening '%s'\n", upper);
    PakFileEntry* e = SearchFile(upper);
    if (e == nullptr)
        FatalError("Error: PakOpenFile(): file '%s' not found (is it in the index file?)\n", upper);
    SetU16(e, kOpens, uint16_t(PakEntryOpens(e) + 1));
    return e;
}

// Copies count bytes from offset into the buffer, which must have room for them. No read position
// is kept in the handle: the caller gives the offset each time, and a compressed file can be read
// only whole.
void PakReadFile(void* buffer, uint32_t offset, uint32_t count, PakFileEntry* handle) {
    const char* name = PakEntryName(handle);
    Log(80, "PakReadFile(): reading from '%s' (%d,+%d)\n", name, int(offset), int(count));
    if (PakEntryOpens(handle) == 0) ABORT(kModule, "PakReadFile(): already fully closed");
    uint32_t size = PakEntrySize(handle);
    uint16_t flags = PakEntryFlags(handle);
    const std::string origin = PakEntryOrigin(handle);
    // The decoders below name no file of their own, nor do the faults.
    const FatalFileScope scope(origin);
    if ((flags & PAK_FLAG_COMPRESSED) && (offset != 0 || count != size))
        FatalError("Error: PakReadFile(): partial read from '%s', but it's compressed\n", name);
    // In 64 bits: a count and an offset that wrap 32 bits must not pass for a short read. Nothing at
    // all may be read from anywhere up to the end, so an empty file reads as empty.
    if (uint64_t(offset) + count > size)
        FatalError("Error: PakReadFile(): read in '%s' of %ud bytes from %ud, but file is only %ud bytes\n",
                   name, count, offset, size);
    if (count == 0) return;
    // Must be decided before the data file is looked up, as a loose entry carries PAK_INDEX_LOOSE
    // in place of a slot.
    if (flags & PAK_FLAG_LOOSE) {
        // Held so that a fatal hook that throws (the fuzz targets') leaves no file open.
        std::unique_ptr<FILE, int (*)(FILE*)> file(HostFOpen(name, "rb"), std::fclose);
        if (file == nullptr) ABORT(kModule, "PakReadFile(): immediate file not found");
        if (fseeko(file.get(), off_t(offset), SEEK_SET) != 0)
            ABORT(kModule, "PakReadFile(): immediate file seek failed");
        // The size was taken when the list was read, so a file that has shrunk since then ends
        // here.
        if (std::fread(buffer, 1, count, file.get()) != count)
            ABORT(kModule, "PakReadFile(): immediate file read failed");
        return;
    }
    // The stream is shared by all the entries of the set, so its position means nothing between
    // calls and each read seeks first.
    FILE* data = g_pak.dataFiles[PakEntryPakIndex(handle)];
    if (flags & PAK_FLAG_COMPRESSED) {
        if (fseeko(data, off_t(PakEntryOffset(handle)), SEEK_SET) != 0)
            ABORT(kModule, "PakReadFile(): seek in data file failed");
        if (DecompressDataFile(data, PakEntryPackedSize(handle), static_cast<uint8_t*>(buffer), size) != size)
            ABORT(kModule, "PakReadFile(): decompressed data wasn't the correct size");
        return;
    }
    // The offset counts from the entry's start: 20 into an entry stored at 1000 seeks to 1020.
    if (fseeko(data, off_t(PakEntryOffset(handle)) + off_t(offset), SEEK_SET) != 0)
        ABORT(kModule, "PakReadFile(): seek in data file failed");
    if (std::fread(buffer, 1, count, data) != count)
        ABORT(kModule, "PakReadFile(): read in data file failed");
}

// Builds the text for messages, the quoted name followed by the pak set. A loose file, or a slot
// with no data file, gives the name alone.
std::string PakEntryOrigin(const PakFileEntry* entry) {
    const std::string name = std::string("'") + PakEntryName(entry) + "'";
    if ((PakEntryFlags(entry) & PAK_FLAG_LOOSE) != 0) return name;
    const uint16_t set = PakEntryPakIndex(entry);
    if (set >= g_pak.dataFileCount) return name;
    return name + " of pak set '" + g_pak.dataSets[set] + "'";
}

// Only lowers the count; the data file stays open for the other entries.
void PakCloseFile(PakFileEntry* handle) {
    if (handle == nullptr) ABORT(kModule, "PakCloseFile(): NULL file handle passed");
    Log(80, "PakCloseFile(): closing '%s'\n", PakEntryName(handle));
    if (PakEntryOpens(handle) == 0) ABORT(kModule, "PakCloseFile(): already fully closed");
    SetU16(handle, kOpens, uint16_t(PakEntryOpens(handle) - 1));
}

uint32_t PakFileSize(PakFileEntry* handle) {
    return PakEntrySize(handle);
}

// Allocates a block of the file's size for the owner variable, fills it and returns the size. The
// block is left to the caller, who frees it through the same owner.
uint32_t LoadPakFile(const char* name, void* owner, MemType type) {
    PakFileEntry* handle = PakOpenFile(name);
    uint32_t size = PakFileSize(handle);
    AllocMem(owner, size, type);
    void* data;
    // AllocMem has stored the block's address in the owner variable; copying its bytes reads it
    // without knowing the pointer's type.
    std::memcpy(&data, owner, sizeof data);
    PakReadFile(data, 0, size, handle);
    PakCloseFile(handle);
    return size;
}

// Joins the parts that are not null: "ART", "LOGO" and "PCX" give "ART\LOGO.PCX". The result lies
// in a shared buffer of 80 bytes, so it holds up to 79 characters and only until the next call.
char* MakeFilename(const char* dir, const char* name, const char* ext) {
    char* out = g_pak.filename;
    int n;
    if (dir != nullptr && ext != nullptr) {
        n = std::snprintf(out, sizeof g_pak.filename, "%s\\%s.%s", dir, name, ext);
    } else if (dir != nullptr) {
        n = std::snprintf(out, sizeof g_pak.filename, "%s\\%s", dir, name);
    } else if (ext != nullptr) {
        n = std::snprintf(out, sizeof g_pak.filename, "%s.%s", name, ext);
    } else {
        n = std::snprintf(out, sizeof g_pak.filename, "%s", name);
    }
    // A cut name would open some other file.
    if (n < 0 || size_t(n) >= sizeof g_pak.filename)
        FatalError("Error: MakeFilename(): name too long: %s\n", name);
    return out;
}

// Failure ends in FatalError, so the callers use the result without testing it.
FILE* DOSOpenFile(const char* path) {
    Log(20, "DOSOpenFile(): opening '%s'\n", path);
    FILE* file = HostFOpen(path, "rb");
    if (file == nullptr)
        FatalError("Error: DOSOpenFile(): Cannot open file '%s': %s\n", path, std::strerror(errno));
    return file;
}

void DOSReadFile(FILE* file, void* buffer, uint32_t count) {
    // Cleared so that an error left by an earlier call is not reported; at a plain end of file the
    // stream has no error and the message says so.
    errno = 0;
    if (std::fread(buffer, 1, count, file) != count)
        FatalError("Error: DOSReadFile(): Cannot read %d bytes: %s\n", int(count),
                   std::ferror(file) ? std::strerror(errno) : "end of file");
}

void DOSCloseFile(FILE* file) {
    if (std::fclose(file) != 0)
        FatalError("Error: DOSCloseFile(): Failed to close file: %s\n", std::strerror(errno));
}

// The test is opening for reading, so a file that exists but cannot be opened counts as absent.
int DOSFileExists(const char* path) {
    Log(20, "DOSFileExists(): opening '%s'\n", path);
    FILE* file = HostFOpen(path, "rb");
    if (file == nullptr) return 0;
    std::fclose(file);
    return 1;
}

uint32_t LoadDiskFile(const char* path, void* owner, MemType type) {
    FILE* file = DOSOpenFile(path);
    if (fseeko(file, 0, SEEK_END) != 0)
        FatalError("Error: LoadDiskFile(): Cannot find the size of '%s'\n", path);
    off_t size = ftello(file);
    // The upper bound is the largest multiple of 16 in 32 bits, and arena block sizes are
    // multiples of 16.
    if (size < 0 || size > off_t(0xFFFFFFF0))
        FatalError("Error: LoadDiskFile(): Cannot find the size of '%s'\n", path);
    AllocMem(owner, uint32_t(size), type);
    void* data;
    std::memcpy(&data, owner, sizeof data);
    // Finding the size left the position at the end of the file.
    std::rewind(file);
    DOSReadFile(file, data, uint32_t(size));
    DOSCloseFile(file);
    return uint32_t(size);
}
