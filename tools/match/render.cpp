#include "render.h"

#include <cstdio>
#include <vector>

#include "formats/filewrite.h"
#include "formats/tgawrite.h"
#include "headless/environment.h"
#include "headless/matchbuilder.h"
#include "headless/utf8.h"
#include "host/hostcontrol.h"
#include "mq/sim/presentation.h"
#include "mq/view/camera.h"
#include "mq/view/matchview.h"
#include "mq/view/pcmisc.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/timerint.h"
#include "query/statehash.h"

namespace {

RenderRequest g_request;
long long g_steps = 0;
bool g_written = false;
bool g_writeFailed = false;
std::string g_writeError;

// The visible view through the game palette, rows from the top.
void WritePicture() {
    const std::vector<uint8_t> rgb = ViewRgb(GamePalette, ViewWidth, ViewHeight);
    if (!WriteBytes(g_request.file, Tga24(rgb, ViewWidth, ViewHeight), &g_writeError)) g_writeFailed = true;
    char line[32];
    std::snprintf(line, sizeof line, "render %016llx", static_cast<unsigned long long>(Fnv1a64(rgb)));
    PrintUtf8Line(line);
}

void FirstInit() {
    FirstInitGameEnvironment();
    ResolutionIndex = FindGraphicMode(int16_t(g_request.width), int16_t(g_request.height), GFX_KIND_8BIT);
    if (ResolutionIndex < 0)
        FatalError("Error: match: no 8-bit display mode of %dx%d\n", g_request.width, g_request.height);
}

void Start() {
    StartMatchDisplay();
    SetCameraViewNumber(uint16_t(g_request.view));
}

// Only the asked-for step is drawn: a frame draws everything afresh, and the camera, the crowd and
// the bar move on every step whether or not it is drawn.
void Pace() {
    ++g_steps;
    if (g_written || g_steps != g_request.step) return;
    // Undrawn steps let no tick pass: the schedule starts here, so the frame is drawn, not skipped.
    NextDrawTick = int32_t(TickCount.load());
    PaceAndShowFrame();
    WritePicture();
    g_written = true;
}

} // namespace

bool Play3DLeagueMatchRendered(int16_t home, int16_t away, int16_t minutes, const RenderRequest& request,
                               std::string* error) {
    g_request = request;
    g_steps = 0;
    g_written = g_writeFailed = false;
    BringUpHeadlessDisplay();
    PresentationTable table = FullPresentation();
    table.FirstInitGameEnvironment = FirstInit;
    table.StartMatchDisplay = Start;
    table.PaceAndShowFrame = Pace;
    Play3DLeagueMatch(home, away, minutes, &table);
    TakeDownHeadlessDisplay();
    HostSetManualTimer(false);
    if (g_writeFailed) {
        *error = g_writeError;
        return false;
    }
    if (!g_written) {
        *error = "the match ended after " + std::to_string(g_steps) + " steps, before step " +
                 std::to_string(request.step);
        return false;
    }
    return true;
}
