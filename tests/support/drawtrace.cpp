/*
 * Reads a draw trace into passes and searches them for faults in the layout. The reader gathers
 * texts, icons and areas until a pass line closes them, and gives up at the first line it cannot
 * read. The searches compare the boxes of a pass with one another, with its areas or with the
 * screen, and return messages with repeats left out. They use a text's first glyph and an icon's
 * covered texts without checking, which holds for passes from the reader because it refuses lines
 * that would break this.
 */
#include "support/drawtrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// A pass line comes after what it closes: "text 1 10,20,8,12;18,20,4,12 Hi" followed by "pass 3"
// gives one pass of screen 3 holding one text of two glyphs. The error pointer must not be null,
// as failures write through it unchecked.
std::vector<TracePass> ReadDrawTrace(const std::string& path, std::string* error) {
    std::vector<TracePass> passes;
    TracePass pass{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return {};
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        int screen = 0, font = 0, used = 0;
        // %n stores how many characters were read, so comparing it with the line's length refuses
        // anything after the number.
        if (std::sscanf(line.c_str(), "pass %d%n", &screen, &used) == 1 && size_t(used) == line.size()) {
            pass.screen = screen;
            passes.push_back(pass);
            pass.texts.clear();
            pass.icons.clear();
            pass.areas.clear();
            continue;
        }
        // Searching backwards from position 0 can match only there, so this asks whether the line
        // starts with the word.
        if (line.rfind("area ", 0) == 0) {
            TraceBox a{};
            if (std::sscanf(line.c_str(), "area %d,%d,%d,%d%n", &a.x, &a.y, &a.w, &a.h, &used) != 4 ||
                size_t(used) != line.size()) {
                *error = path + ":" + std::to_string(number) + ": " + line;
                return {};
            }
            pass.areas.push_back(a);
            continue;
        }
        if (line.rfind("icon ", 0) == 0) {
            TraceIcon icon{};
            if (std::sscanf(line.c_str(), "icon %d %d,%d,%d,%d%n", &icon.icon, &icon.box.x, &icon.box.y,
                            &icon.box.w, &icon.box.h, &used) != 5) {
                *error = path + ":" + std::to_string(number) + ": " + line;
                return {};
            }
            // What follows the box is optional, but " refused" has to come before " covers ",
            // since the list of covered texts takes the rest of the line.
            std::string rest = line.substr(size_t(used));
            if (rest.rfind(" refused", 0) == 0) {
                icon.refused = true;
                rest.erase(0, 8);
            }
            if (rest.rfind(" covers ", 0) == 0) {
                std::stringstream list(rest.substr(8));
                std::string one;
                while (std::getline(list, one, ',')) {
                    char* end = nullptr;
                    const unsigned long t = std::strtoul(one.c_str(), &end, 10);
                    // An icon can cover only texts already read in its pass, so with two texts so
                    // far 0 and 1 are accepted and 2 is an error. IconFaults relies on this when
                    // it looks them up.
                    if (one.empty() || *end != '\0' || t >= pass.texts.size()) {
                        *error = path + ":" + std::to_string(number) + ": " + line;
                        return {};
                    }
                    icon.covers.push_back(size_t(t));
                }
                rest.clear();
            }
            if (!rest.empty()) {
                *error = path + ":" + std::to_string(number) + ": " + line;
                return {};
            }
            pass.icons.push_back(icon);
            continue;
        }
        TraceText text;
        char boxes[4096];
        // The width 4095 leaves room for the closing null. The blank before %n skips the space
        // after the boxes, so used marks where the text itself begins.
        if (std::sscanf(line.c_str(), "text %d %4095s %n", &font, boxes, &used) != 2) {
            *error = path + ":" + std::to_string(number) + ": " + line;
            return {};
        }
        text.font = font;
        text.text = line.substr(size_t(used));
        std::stringstream list(boxes);
        std::string one;
        while (std::getline(list, one, ';')) {
            TraceBox b{};
            // Boxes must have a positive size, and an empty list fails here too, so a text that is
            // kept has at least one glyph.
            if (std::sscanf(one.c_str(), "%d,%d,%d,%d", &b.x, &b.y, &b.w, &b.h) != 4 || b.w <= 0 ||
                b.h <= 0) {
                *error = path + ":" + std::to_string(number) + ": " + line;
                return {};
            }
            text.glyphs.push_back(b);
        }
        pass.texts.push_back(text);
    }
    // Anything still gathered here was never closed by a pass line, so its screen is unknown.
    if (!pass.texts.empty() || !pass.icons.empty() || !pass.areas.empty()) {
        *error = path + ": texts after the last pass";
        return {};
    }
    return passes;
}

namespace {

// The comparisons are strict, so boxes that merely touch do not meet: one at x 0 of width 8 ends
// at pixel 7, and its neighbour at x 8 shares none.
bool Meet(const TraceBox& a, const TraceBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

// Glyphs are compared one by one rather than as whole texts, so a text lying in a gap of another
// does not count.
bool TextsRunInto(const TraceText& a, const TraceText& b) {
    for (const TraceBox& g : a.glyphs)
        for (const TraceBox& h : b.glyphs)
            if (Meet(g, h)) return true;
    return false;
}

// The shift is taken from the first glyphs alone, so both texts need one. Titles at (100, 50) and
// (102, 51) are a shadow, but a shift of 3 is not. A shift of 0 also counts.
bool TextShadows(const TraceText& a, const TraceText& b) {
    if (a.text != b.text || a.font != b.font || a.glyphs.size() != b.glyphs.size()) return false;
    const int dx = b.glyphs[0].x - a.glyphs[0].x, dy = b.glyphs[0].y - a.glyphs[0].y;
    return std::abs(dx) <= 2 && std::abs(dy) <= 2;
}

std::vector<std::string> TextOverlaps(const std::vector<TracePass>& passes) {
    std::vector<std::string> found;
    for (const TracePass& pass : passes)
        for (size_t i = 0; i < pass.texts.size(); ++i)
            for (size_t j = i + 1; j < pass.texts.size(); ++j) {
                const TraceText &a = pass.texts[i], &b = pass.texts[j];
                if (!TextsRunInto(a, b) || TextShadows(a, b)) continue;
                const TraceBox &p = a.glyphs[0], &q = b.glyphs[0];
                const std::string what = "screen " + std::to_string(pass.screen) + ": \"" + a.text +
                                         "\" at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                         ") and \"" + b.text + "\" at (" + std::to_string(q.x) + ", " +
                                         std::to_string(q.y) + ")";
                // The message serves as the key: a screen drawn again in a later pass gives the
                // same words and is not listed twice.
                if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
            }
    return found;
}

std::vector<std::string> IconFaults(const std::vector<TracePass>& passes) {
    std::vector<std::string> found;
    auto add = [&found](const std::string& what) {
        if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
    };
    for (const TracePass& pass : passes)
        for (const TraceIcon& icon : pass.icons) {
            const std::string where = "screen " + std::to_string(pass.screen) + ": icon " +
                                      std::to_string(icon.icon) + " at (" + std::to_string(icon.box.x) +
                                      ", " + std::to_string(icon.box.y) + ") " + std::to_string(icon.box.w) +
                                      " x " + std::to_string(icon.box.h);
            // A refused icon is still searched for covered texts, so one icon can give several
            // messages.
            if (icon.refused) add(where + " leaves the screen");
            for (const size_t t : icon.covers) {
                const TraceText& text = pass.texts[t];
                add(where + " covers \"" + text.text + "\" at (" + std::to_string(text.glyphs[0].x) + ", " +
                    std::to_string(text.glyphs[0].y) + ")");
            }
        }
    return found;
}

namespace {

// Shared edges count as inside: a glyph at x 632 of width 8 ends at 640 and fits the screen, while
// one at 633 does not.
bool Inside(const TraceBox& g, const TraceBox& a) {
    return g.x >= a.x && g.y >= a.y && g.x + g.w <= a.x + a.w && g.y + g.h <= a.y + a.h;
}

} // namespace

std::vector<std::string> TextPlaceFaults(const std::vector<TracePass>& passes) {
    constexpr TraceBox kScreen{0, 0, 640, 480};
    std::vector<std::string> found;
    auto add = [&found](const std::string& what) {
        if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
    };
    for (const TracePass& pass : passes)
        for (const TraceText& text : pass.texts) {
            const TraceBox& first = text.glyphs[0];
            const std::string where = "screen " + std::to_string(pass.screen) + ": \"" + text.text +
                                      "\" at (" + std::to_string(first.x) + ", " + std::to_string(first.y) +
                                      ")";
            auto within = [&](const TraceBox& a) {
                return std::all_of(text.glyphs.begin(), text.glyphs.end(),
                                   [&](const TraceBox& g) { return Inside(g, a); });
            };
            if (!within(kScreen)) add(where + " leaves the screen");
            const TraceBox* left = nullptr;
            bool kept = false;
            for (const TraceBox& a : pass.areas) {
                // Areas the text does not start in have no say. With overlapping areas it is
                // enough that one holds the whole text: from x 10 to 150 it leaves an area 100
                // wide but stays in one 200 wide, so there is no fault.
                if (!Inside(first, a)) continue;
                if (within(a)) kept = true;
                // The first area it starts in is kept for the message.
                if (left == nullptr) left = &a;
            }
            if (left != nullptr && !kept)
                add(where + " leaves its area (" + std::to_string(left->x) + ", " + std::to_string(left->y) +
                    ") " + std::to_string(left->w) + " x " + std::to_string(left->h));
        }
    return found;
}
