// mqdata make OUTDIR [CLIPLIST]  writes the 3D match's clips below OUTDIR (RAW.OSM\...) from the clip
//                                list (data/mocap/clips.txt unless given)
// mqdata check GAMEDIR           loads and checks them in the pak sets of a game folder, as the game finds
//                                them
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "formats/filewrite.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/view/mocap.h"
#include "mqdata/clipcheck.h"
#include "mqdata/cliplist.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mqdata make OUTDIR [CLIPLIST]\n       mqdata check GAMEDIR\n");
    return 2;
}

int Make(const std::string& out, const std::string& list) {
    std::vector<uint32_t> counts;
    std::string error;
    if (!LoadClipList(list, counts, &error)) {
        std::fprintf(stderr, "mqdata: %s\n", error.c_str());
        return 1;
    }
    for (const MadeClip& clip : MakeGameClips(counts)) {
        std::string path = clip.name;
        for (char& c : path)
            if (c == '\\') c = '/';
        const fs::path file = fs::path(out) / path;
        fs::create_directories(file.parent_path());
        if (!WriteBytes(file.string(), clip.bytes, &error)) {
            std::fprintf(stderr, "mqdata: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

int Check(const std::string& game) {
    OpenGamePakSets(game);
    ClipSummary summary;
    const std::vector<std::string> problems = CheckGameClips(&summary);
    FreeMocapClips();
    CloseGamePakSets();
    for (const std::string& p : problems) std::fprintf(stderr, "mqdata: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("mqdata: RAW.OSM: %d clips, %llu frames, %llu bytes\n", summary.clips,
                static_cast<unsigned long long>(summary.frames),
                static_cast<unsigned long long>(summary.bytes));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2], argc == 4 ? argv[3] : MQDATA_CLIP_LIST);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    return Usage();
}
