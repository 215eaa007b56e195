/*
 * Plays one match through a copy of the full presentation's table in which three entries are
 * replaced by hooks that count and then, or first, call the originals. The counters, options and
 * result line are file-level state shared by the hooks, so only one match can run at a time.
 * PlayHighlightsMatch resets them, and HighlightsLine reads the counts afterwards.
 */
#include "highlights.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "formats/tgawrite.h"
#include "headless/matchbuilder.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "mq/view/highlite.h"
#include "mq/view/matchview.h"
#include "mq/view/pcmisc.h"
#include "platform/bytes.h"
#include "query/statehash.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

long long g_steps = 0;
int g_replays = 0;
long long g_screens = 0;
// Points at the caller's options only while a match is being played.
const HighlightOptions* g_options = nullptr;
std::string g_line;

void CountStep(const uint8_t* info) {
    ++g_steps;
    FullPresentation().UpdateFrameCaptions(info);
}

void WriteRender() {
    const std::vector<uint8_t> rgb = ViewRgb(HighlightPalette, kWidth, kHeight);
    const std::vector<uint8_t> tga = Tga24(rgb, kWidth, kHeight);
    std::ofstream out(g_options->renderFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    if (!out) {
        std::fprintf(stderr, "match: cannot write '%s'\n", g_options->renderFile.c_str());
        std::exit(1);
    }
    char line[80];
    std::snprintf(line, sizeof line, "Render: step %lld %016llx", g_steps,
                  static_cast<unsigned long long>(Fnv1a64(rgb)));
    g_line = line;
}

void CountReplay() {
    if (ReplayViewMode == kReplayHighlight) ++g_replays;
    FullPresentation().ReplayStarted();
}

// The original runs first, so that SkippedDraws and the view describe this pass. The step test is
// "at or after" because a drawn pass need not fall on the requested step, and a filled g_line
// stops a second picture.
void ShowAndRender() {
    FullPresentation().ProcessHighlights();
    if (SkippedDraws == 0) ++g_screens;
    // Only a pass that drew the analysis screen.
    if (g_line.empty() && g_options->renderStep >= 0 && g_steps >= g_options->renderStep &&
        DisplayState == 0 && SkippedDraws == 0)
        WriteRender();
}

} // namespace

bool ParseHighlightOption(const std::string& option, HighlightOptions* o, std::string* error) {
    if (option != "--highlights") return false;
    if (o->highlights) *error = "repeated option '--highlights'";
    o->highlights = true;
    return true;
}

std::string PlayHighlightsMatch(int16_t home, int16_t away, int16_t minutes, const HighlightOptions& o) {
    g_steps = 0;
    g_replays = 0;
    g_screens = 0;
    g_options = &o;
    g_line.clear();
    PresentationTable view = FullPresentation();
    view.UpdateFrameCaptions = CountStep;
    view.ProcessHighlights = ShowAndRender;
    view.ReplayStarted = CountReplay;
    Play3DLeagueMatch(home, away, minutes, &view, true);
    g_options = nullptr;
    return g_line;
}

std::string HighlightsLine() {
    return "Highlights: " + std::to_string(g_replays) + " replays, " + std::to_string(g_screens) +
           " analysis screens drawn";
}
