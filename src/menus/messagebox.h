// Screen sections (saved rectangles of the back buffer) and the front end's two modal boxes.
#pragma once

#include <cstdint>

constexpr int kScreenSections = 5;
constexpr int16_t kMessageBoxSection = 4;
constexpr int16_t kMessageBoxIcon = 1;     // "bigblock"
constexpr int16_t kQuestionBoxIcon = 1583; // "mblock"

void PreserveScreenSection(int16_t n, int16_t x, int16_t y, int16_t w, int16_t h);
void RestoreScreenSection(int16_t n);
void ResetScreenSection(int16_t n);
bool ScreenSectionSaved(int16_t n);

// Shows the text and waits for a click, or for timeout ticks (0: no limit). Without the menu
// display the text goes to the hook, else to the log, and nothing waits.
void DoMessageBox(const char* text, int16_t timeout);

// True while a message or a question box waits for its click.
bool BoxWaiting();

// Tests see every box through the hook instead of the log; null restores the log.
using MessageBoxHook = void (*)(const char* text, int16_t timeout);
void SetMessageBoxHook(MessageBoxHook hook);

// A button of a question; a list ends with a negative TextId. left and top are filled in.
struct QuestionButton {
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
    int16_t textId;
    uint16_t align;
    int16_t left;
    int16_t top;
};
static_assert(sizeof(QuestionButton) == 16);

// The index of the button clicked, or -1 when the time limit (ticks, 0 for none) ran out.
int32_t DoQuestionBox(const char* text, int16_t timeout, QuestionButton* buttons);
