// The drawing operations of every statistics graph: a bar, its colour's key and a shaded panel behind
// it. The match screen, the post-match screens and the statistics screens draw with them.
#pragma once

#include <cstdint>

// The edge and end lines of a bar, and the panels' shade.
constexpr uint16_t kStatLineColour = 0x18C3;

// Red, green and blue (0 .. 255) as the 5-6-5 drawing colour, through a percentage of each.
uint16_t StatBarColour(const uint8_t* rgb);

// One bar from (x, y): horizontal (vertical 0) the box (x, y, length, thickness); vertical it grows
// upwards from the base line y. Shaded at 70 percent when translucent is 1, else filled. The edge line
// runs along the bar's far side, the end line (only with the edge line) across its end. A length of 0
// or less draws nothing.
void DoStatBar(int16_t vertical, int16_t x, int16_t y, int16_t length, int16_t thickness, const uint8_t* rgb,
               int16_t edgeLine, int16_t endLine, int16_t translucent);
// A bar colour's key beside its legend: the 7-pixel square from (x, y), filled.
void DoStatKey(int16_t x, int16_t y, const uint8_t* rgb);
// The box shaded in the line colour at the percentage.
void DoStatPanel(int16_t x, int16_t y, int16_t w, int16_t h, int16_t percent);
