/*
 * Remembers which menu font is chosen, starting with font 0.
 */
#include "menus/menufont.h"

namespace {

int16_t g_font = 0;

} // namespace

void SetFont(int16_t n) {
    if (n >= 0 && n < kMenuFonts) g_font = n;
}

int16_t CurrentFont() {
    return g_font;
}
