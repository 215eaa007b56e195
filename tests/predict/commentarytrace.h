// The lines a watched match shows or records, caught on a display that draws nothing and a clock that
// moves one tick at each wait. The commentary file holds every code once, its sentence the code in
// letters and both placeholders, so a caught line tells its code, the names put in (an empty place
// stays "<1>" or "<2>") and its display kind: "0100:Name:<2>:5".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "linecapture.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/predict.h"

namespace commentary_trace {

inline std::vector<std::string> lines;
inline std::string live;
inline uint32_t liveTick = 0;
inline bool haveLive = false;
inline int16_t ringSeen = 0;

// The commentary line is drawn here, and this rectangle is restored when a sentence is done.
constexpr int16_t kLineX = 320, kLineY = 36, kDoneW = 600, kDoneH = 40;

inline std::string FileText() {
    return LineCapture::EveryCode([](const std::string& digits) {
        std::string line = digits;
        for (const char d : digits) line += char('A' + (d - '0'));
        return line + ":<1>:<2>\n";
    });
}

// "ABAA:x:y" and the ticks it stayed as "0100:x:y:kind".
inline std::string Decode(const std::string& text, uint32_t ticks) {
    std::string out;
    for (size_t k = 0; k < 4 && k < text.size(); ++k) out += char('0' + (text[k] - 'A'));
    int kind = -1;
    for (int16_t k = 0; k < 8; ++k)
        if (uint32_t(CommentaryHoldTicks(k)) == ticks) kind = k;
    return out + (text.size() > 4 ? text.substr(4) : "") + ":" + std::to_string(kind);
}

inline void Text(int16_t x, int16_t y, const char* text) {
    if (!line_capture::LineFont() || x != kLineX || y != kLineY) return;
    live = text;
    liveTick = TickCount;
    haveLive = true;
}

// Every sentence ends by restoring the line: the one just recorded, or the one just shown live (held
// its ticks after one pointer frame).
inline void Restore(int16_t x, int16_t y, int16_t w, int16_t h) {
    if (x != kLineX || y != kLineY || w != kDoneW || h != kDoneH) return;
    if (CommentaryRingIndex != ringSeen) {
        const CommentaryRingEntry& e =
            CommentaryRing[size_t((CommentaryRingIndex + kCommentaryRingSize - 1) % kCommentaryRingSize)];
        lines.push_back(Decode(e.text, e.word & kRingTicks));
        ringSeen = CommentaryRingIndex;
    } else if (haveLive) {
        lines.push_back(Decode(live, TickCount - liveTick - 1));
    }
    haveLive = false;
}

} // namespace commentary_trace

// Installs the file and the display for the life of a test.
class CommentaryTrace {
public:
    void Install() {
        capture_.Load(commentary_trace::FileText());
        Display();
    }
    // The display again, after a set-up that took it away; nothing caught yet.
    void Display() {
        using namespace commentary_trace;
        lines.clear();
        haveLive = false;
        ringSeen = CommentaryRingIndex;
        SetMinutePace(1);
        LineCapture::Display(Text, Restore);
    }
    void Remove() {
        SetMatchMenuCalls({});
        capture_.Unload();
    }
    // The lines caught since the last call.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(commentary_trace::lines);
        return taken;
    }
    // A line as caught: absent names leave their placeholders.
    static std::string L(const char* code, const char* one, const char* two, int kind) {
        return std::string(code) + ":" + (one != nullptr ? one : "<1>") + ":" +
               (two != nullptr ? two : "<2>") + ":" + std::to_string(kind);
    }

private:
    LineCapture capture_;
};
