/*
 * Checks how the host turns the game's DOS-style names into real files, and what it does when the
 * disc misbehaves. The fixture puts drives C, D and A on three temporary folders; the tests act
 * through the game's names and then look into those folders directly. Two hooks give a closer
 * view: one answers the write calls from a script, the other records each step that changes the
 * disc. Both keep their state in globals, so a test resets that state before it relies on it and
 * takes its hook out afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "host/windows.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

// The drive table is cleared before it is filled, so only these three letters exist. The files are
// written with mixed-case names on purpose, to give the lookups something to match without regard
// to case.
class HostFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostState();
        HostClearDrives();
        HostSetDrive('C', DRIVE_FIXED, install.path());
        HostSetDrive('D', DRIVE_CDROM, disc.path());
        HostSetDrive('A', DRIVE_REMOVABLE, floppy.path());
        install.Write("PakFiles/HDExtra.PKI", "x");
        install.Write("SaveData/save1", "s");
        disc.Write("INSTALL/TB07WIN.EXE", "m");
    }
    void TearDown() override { ResetHostState(); }
    TempDir install, disc, floppy;
};

// A part that exists is found whatever its case and comes back spelled as on the disc; one that
// does not exist keeps the spelling it was given, even below a missing folder, so new files can be
// named. Names without a drive start at C's folder, and doubled separators count as one.
TEST_F(HostFilesTest, MapsDrivesSeparatorsAndCase) {
    struct Case {
        const char* dos;
        std::string host;
    } cases[] = {
        {"pakfiles\\hdextra.pki", install / "PakFiles/HDExtra.PKI"},
        {"PAKFILES/HDEXTRA.PKI", install / "PakFiles/HDExtra.PKI"},
        {"C:\\pakfiles\\hdextra.pki", install / "PakFiles/HDExtra.PKI"},
        {"c:pakfiles\\\\hdextra.pki", install / "PakFiles/HDExtra.PKI"},
        {".\\SaveData\\SAVE1", install / "SaveData/save1"},
        {"D:\\install\\tb07win.exe", disc / "INSTALL/TB07WIN.EXE"},
        {"a:\\SaveTeam", floppy / "SaveTeam"},
        {"SaveData\\newfile", install / "SaveData/newfile"},
        {"NewDir\\NewFile", install / "NewDir/NewFile"},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_EQ(HostMapPath(c.dos, host), HostPathStatus::Ok) << c.dos;
        EXPECT_EQ(host, c.host) << c.dos;
    }
}

// Any parent step is refused, even behind a drive letter or after a real folder. A leading
// separator is refused only when no drive comes before it: D:\install is accepted above, \etc is
// not.
TEST_F(HostFilesTest, RefusesParentsAbsoluteNamesAndUnknownDrives) {
    struct Case {
        const char* dos;
        HostPathStatus status;
    } cases[] = {
        {"", HostPathStatus::Empty},
        {"..\\etc\\passwd", HostPathStatus::ParentDir},
        {"SaveData\\..\\..\\x", HostPathStatus::ParentDir},
        {"D:\\..\\x", HostPathStatus::ParentDir},
        {"\\etc\\passwd", HostPathStatus::Absolute},
        {"/etc/passwd", HostPathStatus::Absolute},
        {"Q:\\x", HostPathStatus::UnknownDrive},
    };
    for (const Case& c : cases) {
        // Starts filled, so the check below proves that a refusal empties the result and leaves no
        // old path to be used by mistake.
        std::string host = "stale";
        EXPECT_EQ(HostMapPath(c.dos, host), c.status) << c.dos;
        EXPECT_TRUE(host.empty()) << c.dos;
    }
    EXPECT_EQ(HostFOpen("..\\x", "w"), nullptr);
    std::string none;
    EXPECT_EQ(HostMapPath(nullptr, none), HostPathStatus::Empty);
}

// Existence means a file: the folder D:\INSTALL answers no. What is written through the name on
// drive A is read back from that drive's own folder.
TEST_F(HostFilesTest, OpensAndChecksFilesThroughTheirGameNames) {
    EXPECT_TRUE(HostFileExists("d:\\INSTALL\\tb07win.EXE"));
    EXPECT_FALSE(HostFileExists("D:\\INSTALL"));
    EXPECT_FALSE(HostFileExists("D:\\INSTALL\\missing"));
    FILE* f = HostFOpen("a:\\SaveTeam", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("team", f);
    std::fclose(f);
    EXPECT_EQ(floppy.Read("SaveTeam"), "team");
}

TEST_F(HostFilesTest, DriveTableAnswersLikeTheSystem) {
    // One bit per letter, counted from A as bit 0, so A, C and D give 1 + 4 + 8 = 13.
    EXPECT_EQ(GetLogicalDrives(), (1u << 0) | (1u << 2) | (1u << 3));
    EXPECT_EQ(GetDriveType("A:\\"), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType("c:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("D:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("E:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveType("nonsense"), DRIVE_NO_ROOT_DIR);
}

TEST(HostSystem, InstalledMemoryIsReadInFullAndCanBeSet) {
    MEMORYSTATUS status;
    // More than 32 bits can hold: 24 << 30 is six times 2^32, so a size cut to 32 bits would read
    // as 0.
    HostSetPhysicalMemory(24ull << 30);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, SIZE_T(24ull << 30));
    // Zero is not taken as an amount: the size reported afterwards must be a real one again.
    HostSetPhysicalMemory(0);
    GlobalMemoryStatus(&status);
    EXPECT_GT(status.dwTotalPhys, SIZE_T(25165824));
}

// What the system's write call answers, call by call: a short write is taken up where it stopped
// and an interrupted one made again; an error, a call that takes nothing, or one that says it took
// bytes it did not, fail the file.
struct WriteScript {
    std::vector<long> answers; // per call: -1 fails with ENOSPC, -4 is interrupted, -9 lies (says 3,
                               // writes none), else the most the call takes
    size_t call = 0;
};
// Refilled for each case, which also sets the call count back to zero.
WriteScript g_script;
// Calls past the end of the script may take up to 1 << 30 bytes, in effect all that is left.
// Otherwise the answer caps a real write, so an answer of 5 puts five true bytes in the file.
long ScriptedWrite(int fd, const void* data, size_t size) {
    const long answer = g_script.call < g_script.answers.size() ? g_script.answers[g_script.call] : 1 << 30;
    ++g_script.call;
    if (answer == -1) {
        errno = ENOSPC;
        return -1;
    }
    if (answer == -4) {
        errno = EINTR;
        return -1;
    }
    if (answer == -9) return 3;
    return long(write(fd, data, std::min(size, size_t(answer))));
}

// The text is 25 bytes. Answers of 5, 1 and 7 take 13 of them, and a fourth call takes the other
// 12. In the last case the first call claims 3 bytes but writes none, so the second writes only
// 22, and the host must notice that the file is short.
TEST_F(HostFilesTest, AWrittenFileHoldsExactlyItsBytesOrFails) {
    const std::string text = "the whole of a saved game";
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const struct {
        const char* name;
        std::vector<long> answers;
        HostWriteResult result;
        size_t calls;
    } cases[] = {
        {"one call", {}, HostWriteResult::Ok, 1},
        {"short calls", {5, 1, 7}, HostWriteResult::Ok, 4},
        {"interrupted", {-4, -4}, HostWriteResult::Ok, 3},
        {"a full disc", {4, -1}, HostWriteResult::WriteFailed, 2},
        {"a call that takes nothing", {0}, HostWriteResult::WriteFailed, 1},
        {"a call that says it took what it did not", {-9}, HostWriteResult::WriteFailed, 2},
    };
    HostSetWriteCallHook(ScriptedWrite);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_script = {c.answers, 0};
        EXPECT_EQ(HostWriteFile("SaveData\\written", bytes), c.result);
        EXPECT_EQ(g_script.call, c.calls);
        // After a failure nothing is promised about the file's contents, so they are compared only
        // on success.
        if (c.result == HostWriteResult::Ok) {
            EXPECT_EQ(install.Read("SaveData/written"), text);
        }
    }
    HostSetWriteCallHook(nullptr);
    // A folder where the file would go, and a path refused.
    EXPECT_EQ(HostWriteFile("SaveData", bytes), HostWriteResult::OpenFailed);
    EXPECT_EQ(HostWriteFile("..\\x", bytes), HostWriteResult::OpenFailed);
}

std::vector<std::pair<HostFileStep, std::string>> g_steps;
// Stores the path as a string of its own, so the record does not depend on the caller's pointer
// afterwards.
void RecordStep(HostFileStep step, const char* dosPath) {
    g_steps.emplace_back(step, dosPath);
}

// Every step that changes the disc is shown to the hook before it is taken, in order.
TEST_F(HostFilesTest, EveryStepThatChangesTheDiscIsSeenFirst) {
    const uint8_t bytes[] = {1, 2, 3};
    g_steps.clear();
    HostSetFileStepHook(RecordStep);
    // One write makes four steps: create, write, flush and close. The flush must come before the
    // close and the rename, so that the new name never stands for bytes not yet flushed.
    ASSERT_EQ(HostWriteFile("SaveData\\a.tmp", bytes), HostWriteResult::Ok);
    ASSERT_TRUE(HostRename("SaveData\\a.tmp", "SaveData\\a"));
    // Takes the name of a file, and the step is recorded under that name, not the folder's.
    ASSERT_TRUE(HostSyncFolder("SaveData\\a"));
    ASSERT_TRUE(HostRemove("SaveData\\a"));
    ASSERT_TRUE(HostMakeDirectory("NewFolder"));
    ASSERT_TRUE(HostMakeDirectory("NewFolder")); // there already: nothing to do
    HostSetFileStepHook(nullptr);
    const std::vector<std::pair<HostFileStep, std::string>> expected = {
        {HostFileStep::Create, "SaveData\\a.tmp"}, {HostFileStep::Write, "SaveData\\a.tmp"},
        {HostFileStep::Flush, "SaveData\\a.tmp"},  {HostFileStep::Close, "SaveData\\a.tmp"},
        {HostFileStep::Rename, "SaveData\\a.tmp"}, {HostFileStep::FlushFolder, "SaveData\\a"},
        {HostFileStep::Remove, "SaveData\\a"},     {HostFileStep::MakeFolder, "NewFolder"},
    };
    EXPECT_EQ(g_steps, expected);
    EXPECT_FALSE(install.Exists("SaveData/a"));
}

} // namespace
