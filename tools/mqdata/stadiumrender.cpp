/*
 * Turns command-line options into stadium settings, then draws the stadium from four camera views
 * into an off-screen bitmap, giving a picture and a hash line for each. The stand levels and
 * building flags go into the game's info record before the world is created. The views share that
 * one world, the bitmap and the global camera record, so they are drawn in turn and released
 * together after the last.
 */
#include "mqdata/stadiumrender.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "database/handover.h"
#include "formats/filewrite.h"
#include "formats/tgawrite.h"
#include "mq/sim/matchstate.h"
#include "mq/view/camera.h"
#include "mq/view/objects.h"
#include "mq/view/pcmisc.h"
#include "mq/view/stadium.h"
#include "mq/view/textures.h"
#include "mqdata/kitdata.h"
#include "platform/blit.h"
#include "platform/bytes.h"
#include "query/statehash.h"
#include "toolusage.h"

namespace {

// Walks the text once, at standing on the next unread character: "7,3u,0,5" gives levels 7, 3, 0,
// 5 and flags 0, 1, 0, 0. On false, s may already hold the entries read before the bad one.
bool ParseStands(const std::string& text, StadiumRenderSettings* s) {
    size_t at = 0;
    for (int j = 0; j < 4; ++j) {
        if (at >= text.size() || text[at] < '0' || text[at] > '7') return false;
        s->levels[size_t(j)] = text[at++] - '0';
        s->building[size_t(j)] = 0;
        if (at < text.size() && text[at] == 'u') {
            s->building[size_t(j)] = 1;
            ++at;
        }
        if (j < 3) {
            if (at >= text.size() || text[at] != ',') return false;
            ++at;
        }
    }
    // Text left after the fourth entry, such as a trailing comma, makes the whole value bad.
    return at == text.size();
}

} // namespace

bool ParseStadiumRenderArgs(const std::vector<std::string>& args, StadiumRenderSettings* s,
                            std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) {
            *error = "'" + args[i] + "' wants a value";
            return false;
        }
        const std::string& v = args[++i];
        if (args[i - 1] == "--stands") {
            if (!ParseStands(v, s)) {
                *error = "--stands wants four levels 0..7, each with an optional u: '" + v + "'";
                return false;
            }
        } else if (args[i - 1] == "--size") {
            int w = 0, h = 0;
            // Catches leftovers: "640x480" fills two fields and passes, "640x480p" fills a third
            // and is refused.
            char tail = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 320 || w > 2048 || h < 200 ||
                h > 1024) {
                *error = "--size wants WxH within 320x200 .. 2048x1024: '" + v + "'";
                return false;
            }
            s->width = w;
            s->height = h;
        } else {
            *error = "unknown option '" + args[i - 1] + "'";
            return false;
        }
    }
    return true;
}

bool RenderStadiumViews(const std::string& outDir, const StadiumRenderSettings& s,
                        std::vector<std::string>* lines, std::string* error) {
    SetupGamePalette();
    uint8_t* info = GetEnterGameInfo();
    for (int j = 0; j < 4; ++j) {
        // Levels are two-byte little-endian values and flags single bytes, so south (j = 2) lies 4
        // bytes into the levels but 2 into the flags.
        PutU16LE(info + kInfoStadiumLevel + 2 * j, uint16_t(s.levels[size_t(j)]));
        info[kInfoUnderConstruction + j] = s.building[size_t(j)];
    }
    // The world sets the figures up too: two sides dressed, with their numbers and looks.
    DressViewRecord(info, 0, 1);
    ResetMatchStatics();
    MatchPlayer[kBallFigure].X = PitchGeometry.CentreX;
    MatchPlayer[kBallFigure].Y = PitchGeometry.HalfwayY;
    MatchState.CameraFigure = kBallFigure;
    ViewWidth = s.width;
    ViewHeight = s.height;
    // The bitmap has the guard band on all four sides, so it is larger than the picture by twice
    // the band each way.
    CreateBuffer(&ViewBitmap, int16_t(s.width + 2 * kGuardBand), int16_t(s.height + 2 * kGuardBand));
    SetViewScales();
    TEXT_ClearTextures();
    NORMTEXT_Clear();
    Create3DWorld();
    MakeToolFolder("mqdata", outDir);
    bool ok = true;
    for (uint16_t view = 5; view <= 8 && ok; ++view) {
        InitCameraView();
        SetCameraViewNumber(view);
        // The following views start on their target, as after a while of play.
        CameraPoint3D t;
        GetCameraTargetPoint(&t, CameraViewRecord.TargetKind, CameraViewRecord.TargetFigure);
        CameraViewRecord.Target = t;
        ProcessViewPoint(&CameraViewRecord);
        ApplyCameraView(&CameraViewRecord);
        // Without this, pixels the next drawing leaves untouched would keep the previous view's
        // picture and change the hash.
        std::memset(ViewBitmap->pixels, 0, size_t(ViewBitmap->bytesPerLine) * ViewBitmap->height);
        DrawStadium();
        const ObjectType types[] = {StadiumObjectType(), {nullptr, nullptr, nullptr, nullptr}};
        ObjectDisplay(types);
        const std::vector<uint8_t> rgb = ViewRgb(GamePalette, s.width, s.height);
        const std::string name = outDir + "/view" + std::to_string(view) + ".tga";
        ok = WriteBytes(name, Tga24(rgb, s.width, s.height), error);
        char line[64];
        // The hash covers the RGB bytes alone, not the TGA file around them.
        std::snprintf(line, sizeof line, "render view%d %016llx", view,
                      static_cast<unsigned long long>(Fnv1a64(rgb)));
        lines->push_back(line);
    }
    // A failed write only ends the loop, so the release below runs in that case too.
    Free3DWorld();
    TEXT_FreeTextures();
    DestroyBuffer(&ViewBitmap);
    FirstDestroyGameEnvironment();
    return ok;
}
