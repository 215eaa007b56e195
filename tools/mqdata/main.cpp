// mqdata make OUTDIR [CLIPLIST]  writes the 3D match's data below OUTDIR: the clips (RAW.OSM\...) from
//                                the clip list (data/mocap/clips.txt unless given), the palettes, the
//                                fonts and the pictures of MISCGFX, the stadium, the kits and the
//                                figures
// mqdata check GAMEDIR           loads and checks them in the pak sets of a game folder, as the game finds
//                                them
// mqdata render GAMEDIR OUTDIR [--stands N,E,S,W] [--size WxH]
//                                draws the empty stadium from views 5 .. 8 into OUTDIR/view5.tga ..
//                                view8.tga and prints each picture's hash
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/filewrite.h"
#include "formats/gamesets.h"
#include "host/hostcontrol.h"
#include "mq/view/mocap.h"
#include "mqdata/clipcheck.h"
#include "mqdata/cliplist.h"
#include "mqdata/figuremodels.h"
#include "mqdata/kitdata.h"
#include "mqdata/matchart.h"
#include "mqdata/matchcheck.h"
#include "mqdata/matchpalette.h"
#include "mqdata/stadiumdata.h"
#include "mqdata/stadiumrender.h"
#include "toolusage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] = "usage: mqdata make OUTDIR [CLIPLIST]\n       mqdata check GAMEDIR\n"
                                "       mqdata render GAMEDIR OUTDIR [--stands N,E,S,W] [--size WxH]\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The game's name made a path below OUT; folders in upper case, as the pak index holds them.
bool Write(const std::string& out, const std::string& name, const std::vector<uint8_t>& bytes,
           std::string* error) {
    std::string path = name;
    const size_t slash = path.rfind('\\');
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') path[i] = '/';
        if (slash != std::string::npos && i < slash && path[i] >= 'a' && path[i] <= 'z')
            path[i] = char(path[i] - 32);
    }
    const fs::path file = fs::path(out) / path;
    MakeToolFolder("mqdata", file.parent_path());
    return WriteBytes(file.string(), bytes, error);
}

int Make(const std::string& out, const std::string& list) {
    std::vector<uint32_t> counts;
    std::string error;
    if (!LoadClipList(list, counts, &error)) {
        std::fprintf(stderr, "mqdata: %s\n", error.c_str());
        return 1;
    }
    std::vector<MadeFile> files = MakeMatchPalettes();
    if (!MakeMatchArt(TB_MENUGFX_FONT_DIR, &files, &error)) {
        std::fprintf(stderr, "mqdata: %s\n", error.c_str());
        return 1;
    }
    for (MadeClip& clip : MakeGameClips(counts)) files.push_back({clip.name, std::move(clip.bytes)});
    for (MadeFile& f : MakeStadium()) files.push_back(std::move(f));
    for (MadeFile& f : MakeKits()) files.push_back(std::move(f));
    for (MadeFile& f : MakeFigureModels()) files.push_back(std::move(f));
    for (const MadeFile& f : files) {
        if (!Write(out, f.name, f.bytes, &error)) {
            std::fprintf(stderr, "mqdata: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// Prints what failed, or the line of what holds.
bool Report(const std::vector<std::string>& problems, const std::string& ok) {
    for (const std::string& p : problems) std::fprintf(stderr, "mqdata: %s\n", p.c_str());
    if (problems.empty()) std::printf("mqdata: %s\n", ok.c_str());
    return problems.empty();
}

int Check(const std::string& game) {
    OpenGamePakSets(game);
    ClipSummary summary;
    const std::vector<std::string> problems = CheckGameClips(&summary);
    FreeMocapClips();
    char clips[128];
    std::snprintf(clips, sizeof clips, "RAW.OSM: %d clips, %llu frames, %llu bytes", summary.clips,
                  static_cast<unsigned long long>(summary.frames),
                  static_cast<unsigned long long>(summary.bytes));
    bool ok = Report(problems, clips);
    ok = Report(CheckMatchPalettes(), "palettes: 4 ok") && ok;
    ok = Report(CheckMatchFonts(), "fonts: 6 ok") && ok;
    ok = Report(CheckMatchGraphics(TB_MENUGFX_FONT_DIR), "MISCGFX: 23 graphics ok") && ok;
    int models = 0;
    const std::vector<std::string> stadium = CheckStadium(&models);
    ok = Report(stadium, "stadium: " + std::to_string(models) + " models ok") && ok;
    int textures = 0;
    const std::vector<std::string> kits = CheckKits(&textures);
    ok = Report(kits, "kits: " + std::to_string(textures) + " textures ok") && ok;
    ok = Report(CheckKitPalettes(), "kit palettes: 40 ok") && ok;
    int figures = 0;
    const std::vector<std::string> figureProblems = CheckFigureModels(&figures);
    ok = Report(figureProblems, "figures: " + std::to_string(figures) + " models ok") && ok;
    CloseGamePakSets();
    return ok ? 0 : 1;
}

int Render(const std::string& game, const std::string& out, const std::vector<std::string>& args) {
    StadiumRenderSettings settings;
    std::string error;
    if (!ParseStadiumRenderArgs(args, &settings, &error)) {
        std::fprintf(stderr, "mqdata: %s\n", error.c_str());
        return 2;
    }
    OpenGamePakSets(game);
    std::vector<std::string> lines;
    const bool ok = RenderStadiumViews(out, settings, &lines, &error);
    CloseGamePakSets();
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    if (!ok) std::fprintf(stderr, "mqdata: %s\n", error.c_str());
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CheckToolOptions("mqdata", kUsage, argc, argv, {"--stands", "--size"});
    // Fatal errors print their framed text; a tool shows no message box.
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2], argc == 4 ? argv[3] : MQDATA_CLIP_LIST);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "render") == 0)
        return Render(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    return Usage();
}
