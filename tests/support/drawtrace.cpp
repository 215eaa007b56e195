#include "support/drawtrace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
        if (std::sscanf(line.c_str(), "pass %d%n", &screen, &used) == 1 && size_t(used) == line.size()) {
            pass.screen = screen;
            passes.push_back(pass);
            pass.texts.clear();
            continue;
        }
        TraceText text;
        char boxes[4096];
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
            if (std::sscanf(one.c_str(), "%d,%d,%d,%d", &b.x, &b.y, &b.w, &b.h) != 4 || b.w <= 0 ||
                b.h <= 0) {
                *error = path + ":" + std::to_string(number) + ": " + line;
                return {};
            }
            text.glyphs.push_back(b);
        }
        pass.texts.push_back(text);
    }
    if (!pass.texts.empty()) {
        *error = path + ": texts after the last pass";
        return {};
    }
    return passes;
}

namespace {

bool Meet(const TraceBox& a, const TraceBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

bool TextsRunInto(const TraceText& a, const TraceText& b) {
    for (const TraceBox& g : a.glyphs)
        for (const TraceBox& h : b.glyphs)
            if (Meet(g, h)) return true;
    return false;
}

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
                if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
            }
    return found;
}
