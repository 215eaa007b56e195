/*
 * Tests the pak file system from building sets to reading their entries, with temporary folders
 * standing in for DOS drives. A set is either an index with a data file, written here by
 * WritePakSet, or a list file whose patterns pick up loose files from disk. Calls follow a fixed
 * path: PakFileInit, PakAddFile for each set, PakFileAddDone, then opening, reading and closing by
 * handle, and PakFileUninit. The order of adding decides which set answers for a name. Later
 * groups cover damaged indexes, the DOS file wrappers and the built game folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "formats/cmp0write.h"
#include "formats/pakwrite.h"
#include "host/files.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "support/arena.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string Read(PakFileEntry* handle, uint32_t offset, uint32_t count) {
    std::string out(count, '\0');
    PakReadFile(out.data(), offset, count, handle);
    return out;
}

class PakTest : public ArenaTest {
protected:
    PakTest() : ArenaTest(1024) {}
    void SetUp() override {
        ArenaTest::SetUp();
        // Old drives go first, so the tests reach just these three folders: C: is the
        // installation, D: the disc, and A: a drive that list patterns may not name.
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, install.path());
        HostSetDrive('D', DRIVE_CDROM, disc.path());
        HostSetDrive('A', DRIVE_REMOVABLE, floppy.path());
    }
    void TearDown() override {
        // PakFileUninit is fatal when nothing is initialised, so tests that closed the sets
        // themselves or never opened any are passed over.
        if (PakFileStatus() != 0) PakFileUninit();
        ArenaTest::TearDown();
    }
    // An index set in the installation folder, e.g. "pakfiles/one".
    void IndexSet(const std::string& base, std::vector<PakSource> files, int store = PAK_STORE_BEST) {
        std::string error;
        // Writing an empty file creates the folder part of base, such as pakfiles, before the set
        // goes into it. IndexAndListTogetherUseTheIndex also needs this file as a match for its
        // pattern.
        install.Write(base + ".probe", "");
        ASSERT_TRUE(WritePakSet(install / base, std::move(files), store, &error)) << error;
    }
    // Sets can be added only between PakFileInit and PakFileAddDone, and their order here is their
    // priority.
    void Open(std::initializer_list<const char*> sets) {
        PakFileInit();
        for (const char* s : sets) PakAddFile(s);
        PakFileAddDone();
    }
    TempDir install, disc, floppy;
};

TEST_F(PakTest, TheFirstSetThatNamesAFileWins) {
    // Slashes and lower case in the source names are stored as backslashes and capitals, the form
    // the log lines below show.
    IndexSet("pakfiles/one", {{"text/both.txt", B("from one")}, {"TEXT\\ONLY1.TXT", B("1")}});
    IndexSet("pakfiles/two", {{"text\\both.txt", B("from two")}, {"text\\only2.txt", B("2")}});
    install.Write("text/both.txt", "loose");
    install.Write("text/only3.txt", "3");
    install.Write("pakfiles/three.pkl", "text\\*.txt\r\n");
    DebugLevel = 80;
    // The set two goes in first, so its copy wins. AddIndex then skips the copy in one and
    // ListFile2Index the loose file, each with its own log line.
    std::string log = CaptureOutput([&] { Open({"pakfiles\\two", "pakfiles\\one", "pakfiles\\three"}); });
    DebugLevel = 0;
    EXPECT_NE(log.find("AddIndex(): 'TEXT\\BOTH.TXT' already exists\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ListFile2Index(): 'TEXT\\BOTH.TXT' already exists\n"), std::string::npos);
    EXPECT_EQ(PakFileCount(), 4);
    for (const char* name : {"text\\both.txt", "TEXT\\BOTH.TXT", "Text\\Both.Txt"}) {
        PakFileEntry* h = PakOpenFile(name);
        EXPECT_EQ(Read(h, 0, 8), "from two") << name;
        PakCloseFile(h);
    }
    PakFileEntry* loose = PakOpenFile("text\\only3.txt");
    EXPECT_EQ(PakEntryFlags(loose) & PAK_FLAG_LOOSE, PAK_FLAG_LOOSE);
    EXPECT_EQ(PakEntryPakIndex(loose), PAK_INDEX_LOOSE);
    EXPECT_EQ(Read(loose, 0, 1), "3");
    PakCloseFile(loose);
    EXPECT_EQ(SearchFile("text\\only1.txt"), nullptr); // SearchFile itself is exact
    EXPECT_NE(SearchFile("TEXT\\ONLY1.TXT"), nullptr);
    // PakOpenFile raises the name to capitals but leaves slashes alone, so the forward slash
    // misses an entry that does exist.
    EXPECT_FATAL(
        PakOpenFile("text/only1.txt"),
        "Error: PakOpenFile\\(\\): file 'TEXT/ONLY1.TXT' not found \\(is it in the index file\\?\\)\n");
}

TEST_F(PakTest, OpensAndClosesAreCounted) {
    IndexSet("p", {{"A", B("abc")}});
    Open({"p"});
    PakFileEntry* a = PakOpenFile("a");
    PakFileEntry* b = PakOpenFile("A");
    EXPECT_EQ(a, b);
    EXPECT_EQ(PakEntryOpens(a), 2);
    PakCloseFile(a);
    // Both opens gave the same handle, so it takes two closes to bring the count to 0; after that
    // a further close or a read is fatal.
    PakCloseFile(a);
    EXPECT_FATAL(PakCloseFile(a), "Abort error: PakCloseFile\\(\\): already fully closed\n\\(File: pakfile");
    EXPECT_FATAL(Read(a, 0, 1), "PakReadFile\\(\\): already fully closed");
    EXPECT_FATAL(PakCloseFile(nullptr), "PakCloseFile\\(\\): NULL file handle passed");
    // Opened again and left open, so that PakFileUninit has something to warn about.
    PakOpenFile("a");
    std::string out = CaptureOutput([] { PakFileUninit(); });
    EXPECT_EQ(out, "Warning: file 'A' not closed\n");
}

// The data files are only ever read: one that will not close at the end of the run has lost nothing,
// and the run's work is done, so it is a warning and the run ends as it would have.
TEST_F(PakTest, ADataFileThatWillNotCloseAtTheEndIsAWarning) {
    IndexSet("pakfiles/one", {{"A", B("abc")}});
    Open({"pakfiles\\one"});
    // The data file's descriptor goes behind its stream's back just before the end, so that closing the
    // stream fails (and no other file takes the descriptor's number meanwhile).
    static std::string data;
    // The links under /proc hold resolved paths, so the name must be canonical to match. Being
    // static, it can be used by the lambda without a capture.
    data = std::filesystem::canonical(install / "pakfiles/one.pkd").string();
    static int closed = 0;
    const std::string out = CaptureOutput([] {
        // Matching descriptors are collected first and closed afterwards, so that the folder does
        // not change under the iterator. An entry that can no longer be read gives an error code
        // instead of an exception.
        std::vector<int> fds;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (std::filesystem::read_symlink(fd.path(), ec) == data && !ec)
                fds.push_back(std::stoi(fd.path().filename().string()));
        }
        for (int fd : fds) closed += ::close(fd) == 0;
        PakFileUninit();
    });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PakFileStatus(), 0);
    EXPECT_EQ(out, "Warning: PakFileUninit(): a data file did not close: Bad file descriptor\n");
}

TEST_F(PakTest, ReadsMustLieInsideTheFile) {
    // Stored raw, because a compressed entry refuses partial reads and the ranges below could not
    // be tried on it.
    IndexSet("p", {{"TWELVE", B("0123456789AB")}, {"EMPTY", {}}}, PAK_STORE_RAW);
    Open({"p"});
    PakFileEntry* h = PakOpenFile("twelve");
    // 5 + 7 = 12 ends exactly at the end of the file and passes, while 5 + 10 = 15 below does not.
    EXPECT_EQ(Read(h, 5, 7), "56789AB");
    EXPECT_EQ(Read(h, 11, 0), "");
    // The count, the offset and the size, each with the "d" the words give it, and the entry is named
    // with its pak set.
    EXPECT_FATAL(
        Read(h, 5, 10),
        "Error: PakReadFile\\(\\): read in 'TWELVE' of 10d bytes from 5d, but file is only 12d bytes\n"
        "While reading 'TWELVE' of pak set 'p'\n");
    // Offset 12 is good for a count of 0 but not for 1. The case after this one needs a check that
    // does not wrap: 0xFFFFFFF8 + 0x10 is 8 in 32 bits, which would look like a place inside the
    // file.
    EXPECT_FATAL(Read(h, 12, 1), "in 'TWELVE' of 1d bytes from 12d");
    // An offset and count that wrap 32 bits are no short read.
    EXPECT_FATAL(PakReadFile(nullptr, 0xFFFFFFF8u, 0x10, h), "of 16d bytes from 4294967288d,");
    // Nothing at all reads from anywhere up to the end: an empty entry reads as empty.
    EXPECT_EQ(Read(h, 12, 0), "");
    PakFileEntry* e = PakOpenFile("empty");
    EXPECT_EQ(Read(e, 0, 0), "");
    EXPECT_FATAL(Read(e, 0, 1),
                 "in 'EMPTY' of 1d bytes from 0d, but file is only 0d bytes\nWhile reading 'EMPTY' "
                 "of pak set 'p'\n");
    PakCloseFile(h);
    PakCloseFile(e);
}

// Damaged compressed data ends the run naming the entry and its pak set, though the decoder that finds
// the fault knows neither.
TEST_F(PakTest, DamagedCompressedDataNamesItsEntry) {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "the club won the cup ";
    IndexSet("pakfiles/cmp", {{"T.TXT", B(text)}}, 1);
    std::string data = install.Read("pakfiles/cmp.pkd");
    const size_t magic = data.find("CMP0");
    ASSERT_NE(magic, std::string::npos);
    // One letter changes and the length stays the same, so the set still opens and the fault shows
    // up only when the entry is decoded.
    data[magic] = 'X';
    install.Write("pakfiles/cmp.pkd", data);
    Open({"pakfiles\\cmp"});
    PakFileEntry* h = PakOpenFile("t.txt");
    EXPECT_FATAL(Read(h, 0, uint32_t(text.size())),
                 "DecompressDataFile\\(\\): no ID field on compressed data\n\\(File: compress  Line: "
                 "[0-9]+\\)\nWhile reading 'T.TXT' of pak set 'pakfiles\\\\cmp'\n");
}

TEST_F(PakTest, CompressedFilesAreReadWhole) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "the club won the cup ";
    for (int method = 0; method < 4; ++method) {
        std::string base = "m" + std::to_string(method);
        IndexSet(base, {{"T.TXT", B(text)}}, method);
    }
    Open({"m0", "m1", "m2", "m3"});
    // Only m0 holds the name; each set's own copy is checked through a set of its own below.
    PakFileEntry* h = PakOpenFile("t.txt");
    EXPECT_EQ(PakEntryFlags(h) & PAK_FLAG_COMPRESSED, PAK_FLAG_COMPRESSED);
    EXPECT_LT(PakEntryPackedSize(h), text.size());
    EXPECT_EQ(Read(h, 0, uint32_t(text.size())), text);
    // A compressed entry must be read from 0 and in its full length. A later start and a short
    // count are both refused, although the range lies inside the file.
    EXPECT_FATAL(Read(h, 1, 10), "Error: PakReadFile\\(\\): partial read from 'T.TXT', but it's "
                                 "compressed\nWhile reading 'T.TXT' of pak "
                                 "set 'm0'\n");
    EXPECT_FATAL(Read(h, 0, 10),
                 "partial read from 'T.TXT', but it's compressed\nWhile reading 'T.TXT' of pak set 'm0'");
    PakCloseFile(h);
    PakFileUninit();
    // m0 was checked above. Each round ends with PakFileUninit, so that the next Open may call
    // PakFileInit and the name is found in one set alone.
    for (int method = 1; method < 4; ++method) {
        // The temporary string lives until Open has returned, so the name pointer stays valid for
        // the whole call.
        Open({("m" + std::to_string(method)).c_str()});
        h = PakOpenFile("t.txt");
        EXPECT_EQ(Read(h, 0, uint32_t(text.size())), text) << method;
        PakCloseFile(h);
        PakFileUninit();
    }
}

// The loaded block records this variable as its owner, so it has to stay at one address; a global
// does.
uint8_t* g_loaded;

TEST_F(PakTest, LoadPakFileReadsAWholeFileIntoABlock) {
    IndexSet("p", {{"DATA\\X.BIN", B("0123456789")}});
    Open({"p"});
    EXPECT_EQ(LoadPakFile("data\\x.bin", &g_loaded, MemType::AutoFree), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g_loaded), 10), "0123456789");
    EXPECT_EQ(MemHeaderType(GetMemForPtr2Ptr(&g_loaded)), MemType::AutoFree);
    // No open is left on the entry, so the caller has a block to free but no handle to close.
    EXPECT_EQ(PakEntryOpens(SearchFile("DATA\\X.BIN")), 0);
    FreeMem(&g_loaded);
}

TEST_F(PakTest, ListFilesAddPatternsWithTheirOptions) {
    install.Write("sounds/a.wav", "aa");
    install.Write("sounds/b.WAV", "bbb");
    install.Write("sounds/c.txt", "c");
    install.Write("sounds/crowd/d.wav", "dddd");
    install.Write("sounds/crowd/deep/e.wav", "eeeee");
    install.Write("sounds/.hidden.wav", "h");
    install.Write("other/f.wav", "f");
    // Lines that start with two slashes, # or ; and the empty line add nothing. The other three
    // pair a pattern with options, and the table below shows the flags each option text turns
    // into.
    install.Write("list.pkl", "// sounds of the match\r\n"
                              "# and a comment\r\n"
                              "; and another\r\n"
                              "\r\n"
                              "sounds\\*.wav s c/h\r\n"
                              "other\\?.WAV r12\r\n"
                              "sounds\\*.txt B4q\r\n");
    DebugLevel = 20;
    std::string log = CaptureOutput([&] { Open({"list"}); });
    DebugLevel = 0;
    EXPECT_NE(log.find("ListFile2Index(): virtual filelist from 'list.pkl'\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ListFile2Index(): adding files matching 'sounds\\*.wav'\n"), std::string::npos);
    // The first pattern also reaches crowd and the folder deep inside it, so four files share its
    // flags. Matching ignores case, as b.WAV against *.wav and f.wav against ?.WAV show.
    struct Want {
        const char* name;
        uint32_t size;
        uint16_t flags;
    } wants[] = {
        {"SOUNDS\\A.WAV", 2, 0x0013},        {"SOUNDS\\B.WAV", 3, 0x0013},
        {"SOUNDS\\CROWD\\D.WAV", 4, 0x0013}, {"SOUNDS\\CROWD\\DEEP\\E.WAV", 5, 0x0013},
        {"OTHER\\F.WAV", 1, 0x1302},         {"SOUNDS\\C.TXT", 1, 0x0332},
    };
    // Four sounds, one file from other and the text file; .hidden.wav has a matching ending but is
    // left out.
    EXPECT_EQ(PakFileCount(), 6);
    for (const Want& w : wants) {
        PakFileEntry* e = SearchFile(w.name);
        ASSERT_NE(e, nullptr) << w.name;
        EXPECT_EQ(PakEntrySize(e), w.size) << w.name;
        EXPECT_EQ(PakEntryFlags(e), w.flags) << w.name;
    }
    // A loose file is read as it is on the disk, whatever its compressed bit says.
    PakFileEntry* d = PakOpenFile("sounds\\crowd\\d.wav");
    EXPECT_EQ(Read(d, 0, 4), "dddd");
    // The compressed bit causes no decoding for a loose file, yet it still forbids partial reads.
    EXPECT_FATAL(Read(d, 1, 2), "partial read from 'SOUNDS\\\\CROWD\\\\D.WAV', but it's compressed");
    PakCloseFile(d);
}

TEST_F(PakTest, ListFileFaults) {
    struct Case {
        std::string list;
        const char* fatal;
    } cases[] = {
        {"sounds\\*.wav x\r\n", "Abort error: ListFile2Index\\(\\): unknown option\n\\(File: pakfile  Line: "
                                "[0-9]+\\)\nWhile reading "
                                "'list\\.pkl'\n"},
        {"sounds\\*.wav\r\nlast line", "ListFile2Index\\(\\): line too long in list file\n"},
        {"sounds\\*.wav\n", "ListFile2Index\\(\\): bad line in list file\n"},
        {"\n", "ListFile2Index\\(\\): bad line in list file"},
        {std::string(260, 'x') + "\r\n", "ListFile2Index\\(\\): line too long in list file"},
        {"..\\outside\\*.wav\r\n", "ListFile2Index\\(\\): pattern reaches outside the game folders"},
        {"sounds\\..\\..\\*.wav\r\n", "pattern reaches outside the game folders"},
        {"\\etc\\*\r\n", "pattern reaches outside the game folders"},
        {"A:\\*.*\r\n", "pattern reaches outside the game folders"},
        {"Q:\\*.*\r\n", "ListFile2Index\\(\\): pattern names an unknown drive"},
    };
    // The loop counts on a refused Open leaving nothing initialised, since PakFileInit does not
    // accept a second call.
    for (const Case& c : cases) {
        install.Write("list.pkl", c.list);
        EXPECT_FATAL(Open({"list"}), c.fatal) << c.list;
    }
}

TEST_F(PakTest, ListPatternsMayNameTheDisc) {
    disc.Write("Sounds/Crowd.wav", "crowd");
    floppy.Write("x.wav", "x");
    // D: is allowed in a pattern, unlike A:, and stays part of the entry's name. A pattern without
    // matches gives a warning and does not end the run.
    install.Write("list.pkl", "D:\\sounds\\*.wav\r\nnothing\\*.*\r\n");
    std::string out = CaptureOutput([&] { Open({"list"}); });
    EXPECT_EQ(out, "Warning: ListFile2Index(): Pattern 'nothing\\*.*' matched 0 files");
    PakFileEntry* e = PakOpenFile("d:\\sounds\\crowd.wav");
    EXPECT_EQ(Read(e, 0, 5), "crowd");
    PakCloseFile(e);
}

TEST_F(PakTest, ALooseFileThatVanishedIsFatalWhenRead) {
    install.Write("text/gone.txt", "soon gone");
    install.Write("list.pkl", "text\\*.txt\r\n");
    Open({"list"});
    PakFileEntry* e = PakOpenFile("text\\gone.txt");
    // The file disappears after the handle was opened, and still the read fails: a loose file is
    // looked up on disk at read time. It belongs to no pak set, so the message names just the
    // entry.
    std::remove((install / "text/gone.txt").c_str());
    EXPECT_FATAL(Read(e, 0, 4),
                 "Abort error: PakReadFile\\(\\): immediate file not found\n\\(File: pakfile  Line: "
                 "[0-9]+\\)\nWhile reading 'TEXT\\\\GONE\\.TXT'\n");
    PakCloseFile(e);
}

TEST_F(PakTest, IndexAndListTogetherUseTheIndex) {
    IndexSet("both", {{"FROM.INDEX", B("i")}});
    // This pattern matches the both.probe that IndexSet wrote, so reading the list as well would
    // raise the count to 2.
    install.Write("both.pkl", "*.probe\r\n");
    std::string out = CaptureOutput([&] { Open({"both"}); });
    EXPECT_EQ(out, "PakAddFile(): Warning: both packed and unpacked files exist - using packed version\n");
    EXPECT_EQ(PakFileCount(), 1);
    PakFileUninit();
    EXPECT_FATAL(Open({"missing"}),
                 "\nError: PakFileAdd\\(\\): no index or list file found\nWhile reading pak set 'missing'\n");
}

TEST_F(PakTest, StatesAreChecked) {
    // Walks through the states in order: before PakFileInit, while sets may be added, and after
    // PakFileAddDone. Calls are tried where they must be refused. Finishing without having added
    // any set is allowed.
    EXPECT_FATAL(PakFileUninit(), "PakFileUninit\\(\\): not initialised");
    EXPECT_FATAL(PakAddFile("x"), "PakAddFile\\(\\): can only add before PakAddFileDone\\(\\) is called");
    EXPECT_FATAL(PakFileAddDone(), "PakFileAddDone\\(\\): not initialised, or already done");
    EXPECT_FATAL(SearchFile("X"), "SearchFile\\(\\): unknown status");
    PakFileInit();
    EXPECT_FATAL(PakFileInit(), "PakFileInit\\(\\): already initialised");
    EXPECT_FATAL(PakOpenFile("x"), "PakOpenFile\\(\\): not ready - call PakFileAddDone\\(\\)");
    PakFileAddDone();
    EXPECT_FATAL(PakAddFile("x"), "can only add before");
    EXPECT_FATAL(PakFileAddDone(), "not initialised, or already done");
}

TEST_F(PakTest, ManyFilesGrowTheTablesAndAreFoundBySearch) {
    std::vector<PakSource> files;
    // 7919 and 600 share no factor, so i * 7919 % 600 gives each number from 0 to 599 once. The
    // names are therefore distinct but arrive unsorted, and the i % 50 letters vary their length.
    for (int i = 0; i < 600; ++i)
        files.push_back({"DIR\\" + std::string(size_t(i % 50), 'N') + std::to_string(i * 7919 % 600),
                         B(std::to_string(i))});
    files.push_back({std::string(5000, 'L'), B("long")});
    IndexSet("many", files, PAK_STORE_RAW);
    DebugLevel = 60;
    std::string log = CaptureOutput([&] { Open({"many"}); });
    DebugLevel = 0;
    EXPECT_NE(log.find("AddStringEntry(): increasing filelist size\n"), std::string::npos);
    EXPECT_NE(log.find("AddStringEntry(): increasing string table size\n"), std::string::npos);
    // 13222 / 601 is exactly 22 bytes for an entry, so the finished table has no spare room left
    // from growing.
    EXPECT_NE(log.find("PakFileAddDone(): file table size 13222 bytes, string table size"), std::string::npos)
        << log;
    EXPECT_EQ(PakFileCount(), 601);
    // Strictly ascending order also proves that no name is in the table twice.
    for (int i = 1; i < PakFileCount(); ++i)
        ASSERT_LT(std::strcmp(PakEntryName(PakFileAt(i - 1)), PakEntryName(PakFileAt(i))), 0);
    for (const PakSource& f : files) ASSERT_NE(SearchFile(f.name.c_str()), nullptr) << f.name;
    EXPECT_EQ(SearchFile("DIR\\NOT THERE"), nullptr);
}

TEST_F(PakTest, DoneFreezesTheTablesAndLogsTheTotal) {
    IndexSet("p", {{"A", Bytes(3 << 20, 1)}, {"B", B("12345")}});
    DebugLevel = 10;
    std::string log = CaptureOutput([&] { Open({"p"}); });
    DebugLevel = 0;
    // 3 << 20 is 3145728, and the 5 bytes of B make 3145733; the Mb figure drops the fraction.
    EXPECT_NE(log.find("PakFileAddDone(): 2 files, 3Mb (3145733 bytes)\n"), std::string::npos) << log;
    // Kind 6 counts ManualNoMove data and kind 3 all data in use, so equal values mean that no
    // movable or discardable block is left.
    EXPECT_EQ(GetMemorySize(6), GetMemorySize(3)); // everything left is ManualNoMove
}

TEST_F(PakTest, BadIndexesAreRejectedBeforeAnythingIsAdded) {
    IndexSet("good", {{"A", B("abc")}, {"B", B("defg")}}, PAK_STORE_RAW);
    std::string index = install.Read("good.pki");
    // Overwrites four bytes with v, lowest byte first, which is the byte order of the index.
    auto patch = [&](size_t at, uint32_t v) {
        std::string s = index;
        for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(v >> (8 * i));
        return s;
    };
    // The entry count is at 8 and the first entry begins at 20. A count of 3 is too high because
    // just the two short names follow the two entries. The data file holds 3 + 4 = 7 bytes, so
    // moving the data of entry 0 to 6 would make it end at 9.
    struct Case {
        std::string index;
        const char* fatal;
    } cases[] = {
        {"PAK1" + index.substr(4),
         "\nAbort error: AddIndex\\(\\): invalid index file header\n\\(File: pakfile  Line: [0-9]+\\)\nWhile "
         "reading pak set 'bad'\n"},
        {index.substr(0, 12), "AddIndex\\(\\): index file truncated\n.*\nWhile reading pak set 'bad'\n"},
        {patch(8, 3), "AddIndex\\(\\): index file truncated"},
        {patch(8, 0x10000000), "AddIndex\\(\\): index file truncated"},
        {patch(12, 19),
         "AddIndex\\(\\): bad entry count, stride or size in index file\n.*\nWhile reading pak set "
         "'bad'\n"},
        {patch(16, 9999),
         "AddIndex\\(\\): offset outside the index or data file\n.*\nWhile reading pak set 'bad'\n"},
        {patch(20 + 12, 0x7FFFFFFF), "offset outside the index or data file"},        // name of entry 0
        {patch(20 + 4, 6), "offset outside the index or data file"},                  // data of entry 0
        {patch(20 + 16, 4), "bad entry count, stride or size in index file"},         // 4 bytes stored in 3
        {index.substr(0, index.size() - 1), "offset outside the index or data file"}, // name without NUL
    };
    for (const Case& c : cases) {
        // The data file is a copy of the good one, so the index alone is at fault. The good set is
        // added first, so the refusal happens with entries already in the tables.
        install.Write("bad.pki", c.index);
        install.Write("bad.pkd", install.Read("good.pkd"));
        EXPECT_FATAL(Open({"good", "bad"}), c.fatal);
    }
    Bytes compressedTooSmall(index.begin(), index.end());
    // The flags are the first two bytes of the entry. Marked as compressed, its 3 stored bytes
    // could not even hold the four letters of the CMP0 marker.
    PutU16LE(&compressedTooSmall[20], PAK_FLAG_COMPRESSED);
    EXPECT_EQ(ReadPakIndex(compressedTooSmall, 7, [](const PakIndexEntry&) {}), ReadStatus::BadCount);
    int visited = 0;
    // The unpatched index passes with the same data length of 7, so the refusals above come from
    // the patches.
    EXPECT_EQ(ReadPakIndex(Bytes(index.begin(), index.end()), 7, [&](const PakIndexEntry&) { ++visited; }),
              ReadStatus::Ok);
    EXPECT_EQ(visited, 2);
}

TEST_F(PakTest, AtMost32DataFiles) {
    std::vector<std::string> names;
    for (int i = 0; i < 33; ++i) {
        names.push_back("s" + std::to_string(i));
        IndexSet(names.back(), {{"F" + std::to_string(i), B("x")}});
    }
    // The whole sequence from PakFileInit on sits in the lambda, so it runs inside the expected
    // fatal error at the 33rd set. The 32 sets added afterwards need PakFileInit to be possible
    // again.
    auto addAll = [&] {
        PakFileInit();
        for (const std::string& n : names) PakAddFile(n.c_str());
    };
    EXPECT_FATAL(addAll(), "AddIndex\\(\\): too many open pak files");
    PakFileInit();
    for (int i = 0; i < 32; ++i) PakAddFile(names[size_t(i)].c_str());
    PakFileAddDone();
    EXPECT_EQ(PakFileCount(), 32);
}

TEST(PakNames, MakeFilenameForms) {
    // A null folder drops the backslash too, and a null extension drops the dot, so a name that
    // already has its drive and folder can be passed whole.
    EXPECT_STREQ(MakeFilename("pakfiles", "hdextra", "pki"), "pakfiles\\hdextra.pki");
    EXPECT_STREQ(MakeFilename("pakfiles", "hdextra", nullptr), "pakfiles\\hdextra");
    EXPECT_STREQ(MakeFilename(nullptr, "D:\\pakfiles\\cdextra", "pkl"), "D:\\pakfiles\\cdextra.pkl");
    EXPECT_FATAL(MakeFilename("dir", std::string(80, 'x').c_str(), "pki"),
                 "Error: MakeFilename\\(\\): name too long");
}

TEST(DosFiles, WrappersAndTheirMessages) {
    ResetHostState();
    TempDir dir;
    HostClearDrives();
    HostSetDrive('C', DRIVE_FIXED, dir.path());
    dir.Write("Here.Txt", "12345");
    dir.Write("folder/x", "");
    DebugLevel = 20;
    // The starting values are the opposite of the expected ones, so a result that was not written
    // would be noticed.
    int found = 0, folder = 1;
    std::string out = CaptureOutput([&] {
        found = DOSFileExists("here.txt");
        folder = DOSFileExists("folder");
    });
    DebugLevel = 0;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(folder, 0);
    EXPECT_EQ(out, "DOSFileExists(): opening 'here.txt'\nDOSFileExists(): opening 'folder'\n");
    // A path that climbs out of the drive counts as absent here, while opening one below is fatal
    // with Permission denied.
    EXPECT_EQ(DOSFileExists("..\\here.txt"), 0);
    FILE* f = DOSOpenFile("HERE.TXT");
    char buf[8];
    DOSReadFile(f, buf, 5);
    EXPECT_EQ(std::string(buf, 5), "12345");
    // The file's five bytes are already used up, so even one more is past the end. A short read is
    // fatal and not handed to the caller.
    EXPECT_FATAL(DOSReadFile(f, buf, 1), "Error: DOSReadFile\\(\\): Cannot read 1 bytes: end of file\n");
    DOSCloseFile(f);
    EXPECT_FATAL(DOSOpenFile("none.txt"),
                 "Error: DOSOpenFile\\(\\): Cannot open file 'none.txt': No such file or directory\n");
    EXPECT_FATAL(DOSOpenFile("..\\x"),
                 "Error: DOSOpenFile\\(\\): Cannot open file '..\\\\x': Permission denied\n");
    // No fixture tears this test down, so the host state is reset by hand while the temporary
    // folder still exists.
    ResetHostState();
}

// The game folder that the build made: the six sets in their start-up order.
class GameDataTest : public ArenaTest {
protected:
    GameDataTest() : ArenaTest(9500) {}
    void SetUp() override {
        ArenaTest::SetUp();
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, TB_GAME_DIR);
        HostSetDrive('D', DRIVE_CDROM, std::string(TB_GAME_DIR) + "/disc");
    }
    void TearDown() override {
        if (PakFileStatus() != 0) PakFileUninit();
        ArenaTest::TearDown();
    }
};

TEST_F(GameDataTest, TheSixSetsResolveNamesInTheirOrder) {
    PakFileInit();
    // hdextra goes in first, so its setname.txt is the one found below. Sets from the two drives
    // are mixed, and a name is settled by this order, not by the drive.
    for (const char* set : {"pakfiles\\hdextra", "D:\\pakfiles\\cdextra", "pakfiles\\hdlang",
                            "pakfiles\\hdcommon", "D:\\pakfiles\\cdlang", "D:\\pakfiles\\cdcommon"})
        PakAddFile(set);
    PakFileAddDone();
    auto text = [](const char* name) {
        PakFileEntry* h = PakOpenFile(name);
        // The buffer takes the full size and is filled by one read from 0, since a compressed
        // entry such as credits.txt accepts nothing less.
        std::string s(PakFileSize(h), '\0');
        PakReadFile(s.data(), 0, uint32_t(s.size()), h);
        PakCloseFile(h);
        return s;
    };
    EXPECT_EQ(text("text\\setname.txt"), "hdextra\r\n");
    EXPECT_EQ(text("TEXT\\LANGUAGE.TXT").substr(0, 5), "ENG\r\n");
    EXPECT_EQ(text("text\\language.txt"), "ENG\r\nEnglish\r\n"); // hdlang comes before cdlang
    EXPECT_NE(text("text\\credits.txt").find("Every club, player and name in this game is invented."),
              std::string::npos);
    EXPECT_NE(text("text\\readme.txt").find("data disc"), std::string::npos);
    // SearchFile matches exactly, hence the capitals. The bit shows that the credits text read
    // above had to be decompressed.
    EXPECT_NE(PakEntryFlags(SearchFile("TEXT\\CREDITS.TXT")) & PAK_FLAG_COMPRESSED, 0);
}

} // namespace
