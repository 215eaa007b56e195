#include <gtest/gtest.h>

#include <string>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "host/windows.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace {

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
        std::string host = "stale";
        EXPECT_EQ(HostMapPath(c.dos, host), c.status) << c.dos;
        EXPECT_TRUE(host.empty()) << c.dos;
    }
    EXPECT_EQ(HostFOpen("..\\x", "w"), nullptr);
    std::string none;
    EXPECT_EQ(HostMapPath(nullptr, none), HostPathStatus::Empty);
}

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
    EXPECT_EQ(GetLogicalDrives(), (1u << 0) | (1u << 2) | (1u << 3));
    EXPECT_EQ(GetDriveType("A:\\"), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType("c:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("D:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("E:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveType("nonsense"), DRIVE_NO_ROOT_DIR);
}

TEST(HostSystem, InstalledMemoryIsReadInFullAndCanBeSet) {
    MEMORYSTATUS status;
    HostSetPhysicalMemory(24ull << 30);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwTotalPhys, SIZE_T(24ull << 30));
    HostSetPhysicalMemory(0);
    GlobalMemoryStatus(&status);
    EXPECT_GT(status.dwTotalPhys, SIZE_T(25165824));
}

} // namespace
