// The highlights screen's palette: the game palette with entries 0 .. 47 and 156 .. 255 taken from
// "miscgfx\hilite\hilight". The highlights screen itself is to come.
#pragma once

void LoadHighlightPalette();
