// The built-in words of the screens, messages, competitions, injuries, nations and staff posts,
// made by the build from data/texts.txt.
#pragma once

#include <array>

constexpr int kInterfaceTextCount = 2022; // GetText reaches the first 2000
constexpr int kReachableInterfaceTexts = 2000;

// Single-byte Latin-1 texts; an entry without words is the empty string, never null.
extern const std::array<const char*, kInterfaceTextCount> InterfaceTexts;
