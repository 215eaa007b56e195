// The menu font that text is drawn and measured in. Until the menu engine's text drawing is built this
// only keeps the choice.
#pragma once

#include <cstdint>

constexpr int16_t kMenuFonts = 6;

// Selects font n (0 .. 5); another number leaves the choice as it was.
void SetFont(int16_t n);
int16_t CurrentFont();
