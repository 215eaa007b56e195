// What the tests of the watched match's handlers share: a commentary file of the test's own, in an
// arena of its own where none is set up, and a display that draws nothing on a clock moving one tick
// at each wait, handing the test each text drawn and each rectangle restored.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/memory.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/menucalls.h"
#include "support/arena.h"

namespace line_capture {

using TextHook = void (*)(int16_t x, int16_t y, const char* text);
using RestoreHook = void (*)(int16_t x, int16_t y, int16_t w, int16_t h);
inline int16_t font = 0;
inline int32_t colour = 0;
inline TextHook onText = nullptr;
inline RestoreHook onRestore = nullptr;

// The commentary line is drawn in font 5 and colour 1.
inline bool LineFont() {
    return font == 5 && colour == 1;
}

} // namespace line_capture

class LineCapture {
public:
    // An arena of megabytes where none is set up.
    void Arena(int megabytes = 256) {
        if (IsMemoryInitialised()) return;
        InitMemory(megabytes);
        madeArena_ = true;
    }
    // The file, in the arena (made where none is set up).
    void Load(const std::string& text, int megabytes = 256) {
        Arena(megabytes);
        SetCommentaryBlock(&CommentaryBuffer, reinterpret_cast<const uint8_t*>(text.data()),
                           static_cast<uint32_t>(text.size()));
    }
    // The file freed, and the arena where it was made here.
    void Unload() {
        if (CommentaryBuffer != nullptr) FreeMem(&CommentaryBuffer);
        CommentaryBuffer = nullptr;
        if (madeArena_) ReleaseArena();
        madeArena_ = false;
    }
    // The display, handing on what is drawn in text and restored in restore (either may be null).
    static void Display(line_capture::TextHook text, line_capture::RestoreHook restore = nullptr) {
        line_capture::onText = text;
        line_capture::onRestore = restore;
        SetMatchMenuCalls(
            {[] { ++TickCount; }, [] {}, [] {},
             [](int16_t* x, int16_t* y, int32_t* buttons) { *x = *y = 0, *buttons = 0; }, [] {}, [] {},
             [](int16_t x, int16_t y, int16_t w, int16_t h, uint16_t) {
                 if (line_capture::onRestore != nullptr) line_capture::onRestore(x, y, w, h);
             },
             [](int16_t kind, int32_t value) {
                 if (kind == 1) line_capture::colour = value;
             },
             [](int16_t f) { line_capture::font = f; }, [](int16_t, int16_t, int16_t, int16_t) {},
             [](int16_t x, int16_t y, const char* t, uint16_t) {
                 if (line_capture::onText != nullptr) line_capture::onText(x, y, t);
             },
             [](int16_t, int16_t, int16_t, uint16_t) {}, [](int16_t, int16_t, int16_t, uint16_t) {},
             [](int16_t) {},
             [](int16_t, int16_t, int16_t, int16_t, int16_t, const uint8_t*, int16_t, int16_t, int16_t) {}});
    }
    // Every code 0001 .. 0301 once, each line what line makes of the code's four digits, then the end.
    template <class F> static std::string EveryCode(F line) {
        std::string text;
        for (int code = 1; code <= 301; ++code) {
            char digits[5];
            std::snprintf(digits, sizeof digits, "%04d", code);
            text += line(std::string(digits));
        }
        return text + "9999\n";
    }

private:
    bool madeArena_ = false;
};
