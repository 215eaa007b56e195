// The help panel: a modal scrolling page of a help topic over the screen on show, and the topics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct HelpTopicRecord {
    const char* title;
    int16_t menuOption; // -1 the introduction, -2 the menu controls
    const char* text;   // lines end with '\n'; a line starting with '~' is a sub-heading
};
constexpr int kHelpTopics = 17;
// Made by the build from data/help/.
extern const std::array<HelpTopicRecord, kHelpTopics> HelpTopic;

// The panel's line table: a longer text stops there.
constexpr int kHelpMaxLines = 1024;

// The first topic of the MenuOption, -1 when none.
int16_t FindHelpForMenu(int16_t menu);
// Shows topic value until the panel is closed; a value outside 0 .. 16 ends the run.
void DoHelpPanel(int16_t value);
// The topic's text split as the panel shows it; lines gets at most kHelpMaxLines starts into work,
// which must hold HelpWorkSize(value) bytes. Returns the line count.
size_t HelpWorkSize(int16_t value);
int16_t SplitHelpText(int16_t value, char* work, char** lines);
// The MenuOption whose topic "Screen Help and Tips" shows: 0 while a post-match screen runs.
int16_t HelpMenuOption();
