#include "mq/view/highlite.h"

#include "mq/view/pcmisc.h"

void LoadHighlightPalette() {
    HighlightPalette = GamePalette;
    LoadPaletteRange("miscgfx\\hilite\\hilight", 0, 47, 0, HighlightPalette.data());
    LoadPaletteRange("miscgfx\\hilite\\hilight", 156, 255, 156, HighlightPalette.data());
}
