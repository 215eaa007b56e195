// The draw trace the program writes under TARROWBY_DRAW_TRACE: per pass, each text with its glyphs'
// boxes. Read here, and searched for texts that run into each other.
#pragma once

#include <string>
#include <vector>

struct TraceBox {
    int x, y, w, h;
};
struct TraceText {
    int font;
    std::vector<TraceBox> glyphs;
    std::string text;
};
// An icon or the part of one: refused when the screen would not draw it for leaving it; covers the
// texts of its pass drawn before it (their places in texts) that a pixel of it hides.
struct TraceIcon {
    int icon;
    TraceBox box;
    bool refused;
    std::vector<size_t> covers;
};
struct TracePass {
    int screen;
    std::vector<TraceText> texts;
    std::vector<TraceIcon> icons;
    std::vector<TraceBox> areas = {}; // where the texts drawn on them are to stay
};

// The trace's passes; a line that cannot be read, or texts after the last pass, leave the passes
// empty and say why in *error.
std::vector<TracePass> ReadDrawTrace(const std::string& path, std::string* error);

// Two texts run into each other when a glyph of one and a glyph of the other share a pixel.
bool TextsRunInto(const TraceText& a, const TraceText& b);

// A shadowed title: the text drawn again in its font a pixel or two off its shadow.
bool TextShadows(const TraceText& a, const TraceText& b);

// Each pair of a pass that runs together, once for every screen and place it is drawn at.
std::vector<std::string> TextOverlaps(const std::vector<TracePass>& passes);

// Each icon refused for leaving the screen, and each icon drawn over a text of its pass, once for
// every screen, icon and place (and text).
std::vector<std::string> IconFaults(const std::vector<TracePass>& passes);

// Each text with a glyph off the 640 x 480 screen, and each text that starts in an area of its pass
// (its first glyph wholly inside it) and leaves it, lying wholly in none of the areas it starts in;
// once for every screen, text and place.
std::vector<std::string> TextPlaceFaults(const std::vector<TracePass>& passes);
