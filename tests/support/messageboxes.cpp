/*
 * Passes the game's message boxes to the living MessageBoxCapture through a file-level pointer, as
 * the static hook has no object of its own.
 */
#include "support/messageboxes.h"

#include <gtest/gtest.h>

#include "menus/messagebox.h"

namespace {
MessageBoxCapture* g_capture = nullptr;
} // namespace

MessageBoxCapture::MessageBoxCapture(int32_t onlyFlag) : onlyFlag_(onlyFlag) {
    g_capture = this;
    SetMessageBoxHook(Record);
}

MessageBoxCapture::~MessageBoxCapture() {
    SetMessageBoxHook(nullptr);
    g_capture = nullptr;
}

void MessageBoxCapture::Record(const char* text, int16_t flag) {
    if (!g_capture) return;
    // A null text is kept as an empty string, so every box still counts.
    g_capture->texts_.emplace_back(text ? text : "");
    if (g_capture->onlyFlag_ != kAnyFlag) {
        EXPECT_EQ(flag, g_capture->onlyFlag_) << g_capture->texts_.back();
    }
}
