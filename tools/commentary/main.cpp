// commentary make DATADIR OUTDIR  writes OUTDIR/menus/Comm_eng.dat from DATADIR/commentary.txt
// commentary check GAMEDIR        loads the file from the pak sets of a game folder as the watched
//                                 match does, picks every code and holds it to the data's rules
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commentary/commentaryfile.h"
#include "formats/filewrite.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "platform/memory.h"
#include "predict/commentary.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: commentary make DATADIR OUTDIR\n       commentary check GAMEDIR\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Make(const std::string& data, const std::string& out) {
    const fs::path source = fs::path(data) / "commentary.txt";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "commentary: cannot read %s\n", source.string().c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> file;
    std::string error;
    if (!MakeCommentaryFile(text.str(), file, &error)) {
        std::fprintf(stderr, "commentary: %s: %s\n", source.string().c_str(), error.c_str());
        return 1;
    }
    const fs::path target = fs::path(out) / "menus" / "Comm_eng.dat";
    MakeToolFolder("commentary", target.parent_path());
    if (!WriteBytes(target.string(), file, &error)) {
        std::fprintf(stderr, "commentary: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::string& game) {
    OpenGamePakSets(game);
    std::vector<uint8_t> file;
    ReadGamePakFile(kCommentaryFileName, file);
    // A missing file ends the run in the game's own loader, with its message.
    LoadCommentary(&CommentaryBuffer);
    std::vector<std::string> faults = CommentaryByteFaults(file);
    int lines = 0;
    for (const std::string& f : CommentaryLineFaults(&lines)) faults.push_back(f);
    FreeMem(&CommentaryBuffer);
    CloseGamePakSets();
    for (const std::string& f : faults) std::fprintf(stderr, "commentary: %s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::printf("commentary: %d codes, %d lines, %zu bytes\n", kCommentaryCodeCount, lines, file.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("commentary", kUsage, argc, argv);
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    return Usage();
}
