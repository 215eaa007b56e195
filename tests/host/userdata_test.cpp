// The player's data folder: a writable folder laid over the installation drive, where the settings
// put it, and the installation's old saved games copied into it once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/files.h"
#include "support/host.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettings[] = {"TARROWBY_USER_DATA",  "TARROWBY_INSTALL_DIR", "TARROWBY_DISC_DIR",
                                     "TARROWBY_FLOPPY_DIR", "XDG_DATA_HOME",        "HOME"};

// Every setting the data folder reads is put back as it was, and so is the current folder: the game
// takes its installation folder from there. No test reaches the real home folder.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kSettings) {
            const char* value = std::getenv(name);
            saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", home.path().c_str(), 1);
        cwd = fs::current_path();
        fs::current_path(install.path());
        ResetHostState();
    }
    void TearDown() override {
        fs::current_path(cwd);
        for (size_t i = 0; i < std::size(kSettings); ++i) {
            if (saved[i])
                setenv(kSettings[i], saved[i]->c_str(), 1);
            else
                unsetenv(kSettings[i]);
        }
        ResetHostState();
    }
    // The folder the game would write a new file of this name to.
    static std::string WrittenTo(const char* dosPath) {
        std::FILE* f = HostFOpen(dosPath, "wb");
        if (f == nullptr) return "(not written)";
        std::fclose(f);
        std::string host;
        HostMapPath(dosPath, host);
        return host;
    }
    TempDir install, home, scratch;
    std::vector<std::optional<std::string>> saved;
    fs::path cwd;
};

TEST_F(UserDataTest, TheSettingDecidesWhereThePlayersFilesGo) {
    scratch.Write("in-the-way", "a file where a folder should be");
    const std::string xdg = scratch / "xdg";
    const std::string homeData = home / ".local/share/tarrowby";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> env;
        bool ok;
        std::string dataFolder; // empty: the installation folder keeps everything
        std::string floppy;
        std::string error; // a part of the message
    } cases[] = {
        {"unset", {}, true, "", install / "floppy", ""},
        {"off", {{"TARROWBY_USER_DATA", "0"}}, true, "", install / "floppy", ""},
        {"on", {{"TARROWBY_USER_DATA", "1"}}, true, homeData, homeData + "/floppy", ""},
        {"xdg",
         {{"TARROWBY_USER_DATA", "1"}, {"XDG_DATA_HOME", xdg}},
         true,
         xdg + "/tarrowby",
         xdg + "/tarrowby/floppy",
         ""},
        {"relative xdg counts as unset",
         {{"TARROWBY_USER_DATA", "1"}, {"XDG_DATA_HOME", "relative/share"}},
         true,
         homeData,
         homeData + "/floppy",
         ""},
        {"an installation folder given keeps everything there",
         {{"TARROWBY_USER_DATA", "1"}, {"TARROWBY_INSTALL_DIR", install.path()}},
         true,
         "",
         install / "floppy",
         ""},
        {"a floppy folder given",
         {{"TARROWBY_USER_DATA", "1"}, {"TARROWBY_FLOPPY_DIR", scratch / "fl"}},
         true,
         homeData,
         scratch / "fl",
         ""},
        {"bad value",
         {{"TARROWBY_USER_DATA", "yes"}},
         false,
         "",
         "",
         "TARROWBY_USER_DATA must be 0 or 1, not 'yes'"},
        {"no home", {{"TARROWBY_USER_DATA", "1"}, {"HOME", ""}}, false, "", "", "needs a home folder"},
        {"a file in the way",
         {{"TARROWBY_USER_DATA", "1"}, {"XDG_DATA_HOME", scratch / "in-the-way"}},
         false,
         "",
         "",
         "cannot make the data folder '" + scratch / "in-the-way/tarrowby" + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : kSettings) unsetenv(name);
        setenv("HOME", home.path().c_str(), 1);
        for (const auto& [name, value] : c.env) setenv(name, value.c_str(), 1);
        fs::remove_all(home / ".local");
        fs::remove_all(xdg);
        fs::create_directories(install / "SaveData");
        // A failure leaves the drives as they were: a marker drive set before stays.
        HostClearDrives();
        HostSetDrive('Q', DRIVE_FIXED, scratch.path());
        std::string error;
        ASSERT_EQ(HostPrepareUserData(error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(HostDriveFolder('Q'), scratch.path());
            EXPECT_FALSE(fs::exists(home / ".local"));
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(HostUserDataFolder(), c.dataFolder);
        EXPECT_EQ(HostDriveFolder('C'), install.path());
        EXPECT_EQ(HostDriveFolder('A'), c.floppy);
        EXPECT_EQ(WrittenTo("SaveData\\probe"),
                  (c.dataFolder.empty() ? install.path() : c.dataFolder) + "/SaveData/probe");
        if (c.dataFolder.empty()) {
            EXPECT_FALSE(fs::exists(home / ".local"));
        } else {
            EXPECT_TRUE(fs::is_directory(c.dataFolder + "/SaveData"));
            EXPECT_FALSE(fs::exists(install / "SaveData/probe"));
        }
        fs::remove_all(install / "SaveData");
    }
}

TEST_F(UserDataTest, TheInstallationIsReadBelowAndNeverWritten) {
    install.Write("pakfiles/HDEXTRA.PKI", "pak");
    install.Write("TB07.INI", "installed");
    install.Write("Replay01.sav", "old replay");
    install.Write("SaveData/save1", "old save");
    const TempDir data;
    data.Write("SaveData/index.dat", "index");
    HostSetDriveOverlay('C', data.path());
    struct Read {
        const char* dos;
        std::string host;
    } reads[] = {
        {"pakfiles\\hdextra.pki", install / "pakfiles/HDEXTRA.PKI"},
        {"C:\\TB07.INI", install / "TB07.INI"},
        {"replay01.sav", install / "Replay01.sav"},
        // The data folder holds SaveData, so every name in it is read from there.
        {"SaveData\\save1", data / "SaveData/save1"},
        {"SAVEDATA\\INDEX.DAT", data / "SaveData/index.dat"},
        {"nothing\\here", install / "nothing/here"},
    };
    for (const Read& r : reads) {
        std::string host;
        EXPECT_EQ(HostMapPath(r.dos, host), HostPathStatus::Ok) << r.dos;
        EXPECT_EQ(host, r.host) << r.dos;
    }
    // What the game writes lands in the data folder; a player's own settings file is read from there.
    const uint8_t bytes[] = {'s', 'a', 'v', 'e'};
    ASSERT_EQ(HostWriteFile("SaveData\\save2.tmp", bytes), HostWriteResult::Ok);
    ASSERT_TRUE(HostRename("SaveData\\save2.tmp", "SaveData\\save2"));
    ASSERT_TRUE(HostSyncFolder("SaveData\\save2"));
    EXPECT_EQ(data.Read("SaveData/save2"), "save");
    EXPECT_EQ(WrittenTo("Replay01.sav"), data / "Replay01.sav");
    EXPECT_EQ(WrittenTo("stdout.log"), data / "stdout.log");
    ASSERT_TRUE(HostMakeDirectory("Grabs"));
    EXPECT_TRUE(fs::is_directory(data / "Grabs"));
    data.Write("tb07.ini", "the player's");
    std::FILE* ini = HostFOpen("TB07.INI", "r");
    ASSERT_NE(ini, nullptr);
    char text[32] = {};
    ASSERT_NE(std::fgets(text, sizeof text, ini), nullptr);
    std::fclose(ini);
    EXPECT_STREQ(text, "the player's");
    // Nothing removes an installed file.
    EXPECT_FALSE(HostRemove("pakfiles\\hdextra.pki"));
    EXPECT_EQ(install.Read("pakfiles/HDEXTRA.PKI"), "pak");
    EXPECT_EQ(install.Read("TB07.INI"), "installed");
    EXPECT_EQ(install.Read("Replay01.sav"), "old replay");
    EXPECT_EQ(install.Read("SaveData/save1"), "old save");
    EXPECT_FALSE(install.Exists("SaveData/save2"));
    EXPECT_FALSE(install.Exists("stdout.log"));
    EXPECT_FALSE(install.Exists("Grabs"));
}

TEST_F(UserDataTest, OldSavedGamesAreCopiedOnceAndLeftWhereTheyWere) {
    install.Write("SaveData/save1", "old 1");
    install.Write("SaveData/perm1", "old perm 1");
    install.Write("SaveData/index.dat", "old index");
    install.Write("Replay03.sav", "old replay");
    install.Write("floppy/SaveTeam", "old team");
    install.Write("grab0001.tga", "a screen grab");
    install.Write("TB07.INI", "settings");
    const std::string data = home / ".local/share/tarrowby";
    // A file of the same name already there is the player's newer one, and stays.
    home.Write(".local/share/tarrowby/SaveData/SAVE1", "new 1");
    setenv("TARROWBY_USER_DATA", "1", 1);

    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPrepareUserData(error)) << error;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the saved games live in '" + data + "' now: copied 4 file(s)"), std::string::npos)
        << said;
    EXPECT_NE(said.find("left out 1 whose names the data folder holds already"), std::string::npos) << said;
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/SAVE1"), "new 1");
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/perm1"), "old perm 1");
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/index.dat"), "old index");
    EXPECT_EQ(home.Read(".local/share/tarrowby/Replay03.sav"), "old replay");
    EXPECT_EQ(home.Read(".local/share/tarrowby/floppy/SaveTeam"), "old team");
    EXPECT_FALSE(home.Exists(".local/share/tarrowby/grab0001.tga"));
    EXPECT_FALSE(home.Exists(".local/share/tarrowby/TB07.INI"));
    for (const char* name :
         {"SaveData/save1", "SaveData/perm1", "SaveData/index.dat", "Replay03.sav", "floppy/SaveTeam"})
        EXPECT_TRUE(install.Exists(name)) << name;
    // The copies are the game's now: one the player removed does not come back.
    fs::remove(data + "/SaveData/perm1");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPrepareUserData(error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(data + "/SaveData/perm1"));
}

// A data folder the system refuses to make is reported with the system's reason, not with what a look
// at the folder that is not there says afterwards.
TEST_F(UserDataTest, AFolderThatCannotBeMadeSaysWhy) {
    if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no sysfs to refuse a folder";
    setenv("TARROWBY_USER_DATA", "1", 1);
    setenv("XDG_DATA_HOME", "/sys", 1);
    std::string error;
    ASSERT_FALSE(HostPrepareUserData(error));
    EXPECT_NE(error.find("cannot make the data folder '/sys/tarrowby': "), std::string::npos) << error;
    EXPECT_EQ(error.find("No such file or directory"), std::string::npos) << error;
}

// A copy the disc will not take says the disc's reason, leaves nothing half-made and is tried again at
// the next start.
TEST_F(UserDataTest, ACopyThatFailsSaysWhyAndIsTriedAgain) {
    install.Write("SaveData/save1", "old 1");
    const std::string data = home / ".local/share/tarrowby";
    setenv("TARROWBY_USER_DATA", "1", 1);
    HostSetWriteCallHook([](int, const void*, size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    std::string error;
    testing::internal::CaptureStderr();
    const bool prepared = HostPrepareUserData(error);
    const std::string said = testing::internal::GetCapturedStderr();
    HostSetWriteCallHook(nullptr);
    ASSERT_TRUE(prepared) << error;
    EXPECT_NE(said.find("could not copy '" + install / "SaveData/save1" + "' to '" + data +
                        "/SaveData': No space left on device (it is left where it was)"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(data + "/SaveData/save1"));
    EXPECT_FALSE(fs::exists(data + "/SaveData/save1.copying"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPrepareUserData(error)) << error;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("copied 1 file(s)"), std::string::npos);
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/save1"), "old 1");
}

// Saved games copied into a data folder that has a directory of its own are entered in it: each slot
// whose pair came from the installation takes the installation's entry, the others keep the data
// folder's; the lock of a copy of the game that ran there is not copied.
TEST_F(UserDataTest, CopiedSavedGamesAreEnteredInTheDataFoldersDirectory) {
    auto directory = [](const std::string& who, std::initializer_list<int> used) {
        std::string bytes(1540, '\0');
        for (int slot : used) {
            const std::string name = who + " " + std::to_string(slot);
            bytes.replace(size_t(slot) * 154, name.size(), name);
            bytes[size_t(slot) * 154 + 50] = 1;
        }
        return bytes;
    };
    for (const char* file : {"save2", "perm2", "save5", "perm5", ".lock"})
        install.Write("SaveData/" + std::string(file), std::string("install ") + file);
    install.Write("SaveData/index.dat", directory("install", {2, 5}));
    for (const char* file : {"save5", "perm5", "save7", "perm7"})
        home.Write(".local/share/tarrowby/SaveData/" + std::string(file), std::string("data ") + file);
    // The data folder's directory is a sealed one: its trailer goes, its entries stay.
    home.Write(".local/share/tarrowby/SaveData/index.dat", directory("data", {5, 7}) + "END0seal");
    setenv("TARROWBY_USER_DATA", "1", 1);
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(HostPrepareUserData(error)) << error;
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string data = home / ".local/share/tarrowby";
    EXPECT_NE(
        said.find("the copied saved games of slot(s) 2 are entered in '" + data + "/SaveData/index.dat'"),
        std::string::npos)
        << said;
    std::string expected = directory("data", {5, 7});
    expected.replace(2 * 154, 154, directory("install", {2}), 2 * 154, 154);
    EXPECT_TRUE(home.Read(".local/share/tarrowby/SaveData/index.dat") == expected);
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/save2"), "install save2");
    EXPECT_EQ(home.Read(".local/share/tarrowby/SaveData/save5"), "data save5");
    EXPECT_FALSE(home.Exists(".local/share/tarrowby/SaveData/.lock"));
    EXPECT_FALSE(home.Exists(".local/share/tarrowby/SaveData/index.dat.copying"));
}

} // namespace
