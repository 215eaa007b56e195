/*
 * Draws the pieces of a statistics graph through the menu drawing calls. Each operation sets draw
 * attribute 2 before it draws, so a caller's earlier colour does not survive a call.
 */
#include "menus/statbars.h"

#include "menus/machine.h"

uint16_t StatBarColour(const uint8_t* rgb) {
    const int red = rgb[0] * 100 / 255, green = rgb[1] * 100 / 255, blue = rgb[2] * 100 / 255;
    // Dividing by 101 keeps 100 percent inside its field: 100 * 32 / 101 is 31 and 100 * 64 / 101
    // is 63, whereas dividing by 100 would give 32 and 64 and spill into the next bits.
    return uint16_t((red * 32 / 101) << 11 | (green * 64 / 101) << 5 | (blue * 32 / 101));
}

void DoStatBar(int16_t vertical, int16_t x, int16_t y, int16_t length, int16_t thickness, const uint8_t* rgb,
               int16_t edgeLine, int16_t endLine, int16_t translucent) {
    // A negative length would draw a box turned inside out.
    if (length <= 0) return;
    SetDrawAttribute(2, StatBarColour(rgb));
    const int16_t bx = x, by = vertical ? int16_t(y - length) : y;
    const int16_t bw = vertical ? thickness : length, bh = vertical ? length : thickness;
    if (translucent == 1)
        DoShadedBox(bx, by, bw, bh, 70);
    else
        DoFilledBox(bx, by, bw, bh);
    if (!edgeLine) return;
    SetDrawAttribute(2, kStatLineColour);
    if (vertical)
        DoLine(int16_t(x + thickness), int16_t(y - length - 1), 0, int16_t(length + 1));
    else
        DoLine(x, int16_t(y + thickness), int16_t(length + 1), 0);
    if (!endLine) return;
    if (vertical)
        DoLine(x, int16_t(y - length - 1), thickness, 0);
    else
        DoLine(int16_t(x + length), int16_t(y + 1), 0, thickness);
}

void DoStatKey(int16_t x, int16_t y, const uint8_t* rgb) {
    SetDrawAttribute(2, StatBarColour(rgb));
    DoFilledBox(x, y, 7, 7);
}

void DoStatPanel(int16_t x, int16_t y, int16_t w, int16_t h, int16_t percent) {
    SetDrawAttribute(2, kStatLineColour);
    DoShadedBox(x, y, w, h, percent);
}
