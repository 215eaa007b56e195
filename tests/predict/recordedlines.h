// What the tests of the restarts and passes share: the commentary as the lines recorded, each
// code's one sentence repeating the code with the names put in; and a call of the handler replaced by
// the test's own while a scope lives.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "linecapture.h"
#include "predict/commentary.h"
#include "predict/predict.h"

// The commentary file of the codes given, each with its placeholders as the game's lines hold them
// ({"0143", "<1>|<2>"} gives the sentence "0143 <1>|<2>"), recording from an empty ring.
class RecordedLines {
public:
    explicit RecordedLines(std::initializer_list<std::pair<std::string, std::string>> codes) {
        std::string text;
        for (const auto& [code, names] : codes) text += code + code + " " + names + "\n";
        capture_.Load(text + "9999\n", 64);
        Restart();
    }
    ~RecordedLines() { capture_.Unload(); }
    RecordedLines(const RecordedLines&) = delete;
    RecordedLines& operator=(const RecordedLines&) = delete;

    // Nothing recorded yet, and the next lines recorded rather than shown.
    static void Restart() {
        CommentaryRingIndex = 0;
        CommentaryRing = {};
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
    }
    // The lines recorded since, oldest first.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int k = 0; k < CommentaryRingIndex; ++k) lines.emplace_back(CommentaryRing[size_t(k)].text);
        return lines;
    }

private:
    LineCapture capture_;
};

// Short names for every slot of both sides, different from one another.
inline constexpr const char* kTestNames[2][16] = {{"Keep", "Ada", "Bea", "Cy", "Di", "Ed", "Flo", "Gus",
                                                   "Hal", "Ida", "Jo", "Kit", "Lu", "Max", "Ned", "Oz"},
                                                  {"Wall", "Pam", "Quin", "Ray", "Sue", "Tom", "Ula", "Vic",
                                                   "Wes", "Xan", "Yul", "Zed", "Abe", "Bo", "Cal", "Dot"}};
inline void NameEveryPlayer() {
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 16; ++slot) SimPlayer(side, slot).Name = kTestNames[side][slot];
}

// While it lives the pointer holds the value given, then its own again.
template <class T> class ReplaceScope {
public:
    ReplaceScope(T& target, T value) : target_(target), saved_(target) { target_ = value; }
    ~ReplaceScope() { target_ = saved_; }
    ReplaceScope(const ReplaceScope&) = delete;
    ReplaceScope& operator=(const ReplaceScope&) = delete;

private:
    T& target_;
    T saved_;
};
