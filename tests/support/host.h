// The scripted host: a headless window with a hand-driven timer and clean global state.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Resets the host's queue, drives and timer mode and the platform's logging level.
void ResetHostState();

// A test with the main window up (headless, active) and the timer in manual mode.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same, with the timer and the poll table running as after start-up.
class PollTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Standard output of a statement.
std::string CaptureStdout(void (*statement)(void*), void* context);
template <typename F> std::string CaptureOutput(F&& f) {
    return CaptureStdout([](void* c) { (*static_cast<F*>(c))(); }, &f);
}
