// check_trace TRACE: the draw trace of a whole scripted run must hold passes with texts in them, and
// no two texts of one pass may run into each other, no icon may be refused for leaving the screen or
// hide a text of its pass, and no text may leave the screen or the area (a list's row) it is drawn on.
// Exit 0 when it holds, 1 with each fault named.
#include <cstdio>
#include <string>

#include "support/drawtrace.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_trace TRACE\n");
        return 2;
    }
    std::string error;
    const std::vector<TracePass> passes = ReadDrawTrace(argv[1], &error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    size_t texts = 0;
    for (const TracePass& pass : passes) texts += pass.texts.size();
    // A run whose passes drew (almost) nothing has lost its trace, not passed the check.
    if (passes.empty() || texts <= passes.size()) {
        std::fprintf(stderr, "%s: %zu passes with %zu texts in all\n", argv[1], passes.size(), texts);
        return 1;
    }
    const std::vector<std::string> overlaps = TextOverlaps(passes);
    for (const std::string& overlap : overlaps)
        std::fprintf(stderr, "texts run into each other: %s\n", overlap.c_str());
    const std::vector<std::string> icons = IconFaults(passes);
    for (const std::string& icon : icons) std::fprintf(stderr, "%s\n", icon.c_str());
    const std::vector<std::string> places = TextPlaceFaults(passes);
    for (const std::string& place : places) std::fprintf(stderr, "%s\n", place.c_str());
    if (!overlaps.empty() || !icons.empty() || !places.empty()) return 1;
    size_t drawn = 0;
    for (const TracePass& pass : passes) drawn += pass.icons.size();
    std::printf(
        "%s: %zu passes, %zu texts, %zu icons, none runs into another or out of its place, no icon refused "
        "or over a text\n",
        argv[1], passes.size(), texts, drawn);
    return 0;
}
