// Any bytes as the commentary file, loaded as the watched match loads it, then codes picked and shown
// live or recorded with names from the same bytes: every pick and every recorded line stays within 200
// characters, and nothing reads past the block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/menucalls.h"
#include "predict/predict.h"

namespace {

void Tick() {
    TickCount += 1;
}
void Nothing() {}
void NoRect(int16_t, int16_t, int16_t, int16_t, uint16_t) {}
void NoAttribute(int16_t, int32_t) {}
void NoFont(int16_t) {}
void NoButton(int16_t, int16_t, int16_t, int16_t) {}
void NoText(int16_t, int16_t, const char* text, uint16_t) {
    if (std::strlen(text) > size_t(kCommentaryTextMax)) std::abort();
}
void NoTextId(int16_t, int16_t, int16_t, uint16_t) {}
void NoIcon(int16_t, int16_t, int16_t, uint16_t) {}
void NoBackground(int16_t) {}
void NoPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    *x = 0;
    *y = 0;
    *buttons = 0;
}

void CheckKept(const char* text) {
    if (std::strlen(text) > size_t(kCommentaryTextMax)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        InitMemory(4096);
        SetMatchMenuCalls({Tick, Nothing, Nothing, NoPointer, Nothing, Nothing, NoRect, NoAttribute, NoFont,
                           NoButton, NoText, NoTextId, NoIcon, NoBackground, nullptr});
        return true;
    }();
    (void)ready;
    // Eight bytes steer: the flags, the kind, a code, the two names' lengths; the rest is the file.
    if (size < 8) return 0;
    const uint8_t flags = data[0];
    const auto kind = int16_t(int8_t(data[1]));
    char code[5];
    std::memcpy(code, data + 2, 4);
    code[4] = 0;
    const std::string file(reinterpret_cast<const char*>(data + 8), size - 8);
    const std::string name1 = file.substr(0, std::min<size_t>(data[6], file.size()));
    const std::string name2 = file.substr(file.size() - std::min<size_t>(data[7], file.size()));

    MatchFlags = 0;
    SetMatchFlag(MF::Shown, 1);
    SetMinutePace(flags & 3);
    MatchFlags2 = uint32_t(flags >> 2) << MF2::LiveCommentary;
    SetCommentaryBlock(&CommentaryBuffer, reinterpret_cast<const uint8_t*>(file.data()),
                       uint32_t(file.size()));
    if (CommentaryBuffer[CommentarySize] != 0) std::abort();
    // The code given, and each line's own first four bytes as a code.
    for (int round = 0; round < 24; ++round) {
        const char* pick = PickCommentary(code, CommentaryBuffer);
        CheckKept(pick);
        CurrentCommentary = pick;
        if (round % 3 == 1) SetMatchFlag2(MF2::ReplayMark, 1);
        if (round % 5 == 2) StartRecording();
        ShowCommentary(CurrentCommentary, (flags & 0x80) ? nullptr : name1.c_str(), name2.c_str(),
                       int16_t(kind + round));
        if (CommentaryRingIndex < 0 || CommentaryRingIndex >= kCommentaryRingSize) std::abort();
        if (round < int(file.size()) / 5) std::memcpy(code, file.data() + 5 * round, 4);
    }
    for (const CommentaryRingEntry& e : CommentaryRing)
        if (strnlen(e.text, sizeof e.text) > size_t(kCommentaryTextMax)) std::abort();
    FreeMem(&CommentaryBuffer);
    return 0;
}
