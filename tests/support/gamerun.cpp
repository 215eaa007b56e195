/*
 * Makes game folders on disc and runs the game program in them, with SDL's dummy drivers in place
 * of a screen and sound. RunGame puts together a shell line and hands it to RunCommand, which
 * collects the output and the exit status. The folder has to exist before RunGame, since the line
 * starts by changing into it. MakeGameFolder builds a small folder from nothing, while
 * LinkBuildGameFolder points into the built one.
 */
#include "support/gamerun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/filmwrite.h"
#include "platform/animplay.h"
#include "support/menus.h"

namespace {

// The quit script, written once for the test program and removed as it ends; a death test's child,
// which ends too, leaves it to the program that made it.
struct QuitScript {
    // Taken when the object is made, so the destructor can tell this process from a forked copy.
    pid_t owner = getpid();
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarrowby-quit-" + std::to_string(getpid()) + ".txt");
    QuitScript() { std::ofstream(file) << kQuitScript; }
    ~QuitScript() {
        std::error_code ignored;
        if (getpid() == owner) std::filesystem::remove(file, ignored);
    }
};

std::string QuitScriptFile() {
    static const QuitScript script;
    return script.file.string();
}

} // namespace

GameRun RunGame(const std::string& folder, const std::string& args, const std::string& env) {
    const std::string script = env.find("TARROWBY_SCRIPT=") == std::string::npos
                                   ? " TARROWBY_SCRIPT='" + QuitScriptFile() + "'"
                                   : "";
    // Settings inherited from the surrounding environment are dropped first. The caller's
    // assignments stand after the SDL ones, and env lets the later of two win, so a test can
    // choose another driver.
    std::string command =
        "cd '" + folder +
        "' && env -u TARROWBY_INSTALL_DIR -u TARROWBY_DISC_DIR -u TARROWBY_FLOPPY_DIR -u TARROWBY_USER_DATA "
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
        env + script + " '" TARROWBY_EXE "' " + args;
    return RunCommand(command);
}

GameRun RunCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A status of -1 means that the shell was ended by a signal or, from the initial value, that
    // the pipe did not open.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void LinkBuildGameFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    // The saved games and the floppy are the folder's own: a run writes there.
    for (const auto& entry : fs::directory_iterator(TB_GAME_DIR))
        if (entry.path().filename() != "SaveData" && entry.path().filename() != "floppy")
            fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
    fs::create_directories(fs::path(folder) / "floppy");
}

void MakeGameFolder(const std::string& folder) {
    std::filesystem::create_directories(folder + "/disc/INSTALL");
    std::ofstream(folder + "/disc/INSTALL/TB07WIN.EXE") << "marker\n";
    // Has to come before the list at the end: it creates pakfiles/ and writes an hdcommon.pkl that
    // names nothing, which that list then replaces.
    WriteEmptyPakSets(folder, folder + "/disc");
    // The intro that start-up plays: two frames of a tiny film, a loose file of the common set.
    FilmWriter film = MakeFilmWriter(0x00020000u, 8, 8);
    // The 8 by 8 picture needs 64 pixel bytes, and its palette 256 colours of three bytes, 768 in
    // all.
    AddFilmFrame(film, FRAME_RAW_PALETTE,
                 FilmPaletteFrameData(std::vector<uint8_t>(64, 7), std::vector<uint8_t>(768, 20)));
    AddFilmFrame(film, FRAME_DELTA, {9, 1, 9, 2});
    std::filesystem::create_directories(folder + "/intro");
    std::string error;
    SaveFilm(film, folder + "/intro/stad.fil", &error);
    std::string list = "intro\\stad.fil\r\n";
    // The menu graphics that the front end loads when it starts.
    for (const PakSource& file : FixtureMenuGraphics()) {
        // The list keeps the name with backslashes while the path on disc gets slashes: a\b.x is
        // written to a/b.x.
        std::string path = file.name;
        std::replace(path.begin(), path.end(), '\\', '/');
        std::filesystem::create_directories(std::filesystem::path(folder + "/" + path).parent_path());
        std::ofstream(folder + "/" + path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data.data()), std::streamsize(file.data.size()));
        list += file.name + "\r\n";
    }
    std::ofstream(folder + "/pakfiles/hdcommon.pkl", std::ios::binary) << list;
}

void WriteEmptyPakSets(const std::string& install, const std::string& disc) {
    std::filesystem::create_directories(install + "/pakfiles");
    std::filesystem::create_directories(disc + "/pakfiles");
    for (const char* set : {"hdextra", "hdlang", "hdcommon"})
        std::ofstream(install + "/pakfiles/" + set + ".pkl", std::ios::binary) << "# nothing yet\r\n";
    for (const char* set : {"cdextra", "cdlang", "cdcommon"})
        std::ofstream(disc + "/pakfiles/" + set + ".pkl", std::ios::binary) << "# nothing yet\r\n";
}
