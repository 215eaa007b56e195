// The front end's bodies of the portable menu calls (environment 0): the in-match menus drawn on the
// front end's own screen, as when the watched commentary match opens the team menus. Texts and icons
// take the front end's alignment codes, graphics its icons, lines its colours.
#pragma once

#include <cstdint>

// The menu calls' alignment byte (low nibble 4, 5, 6 across; high nibble 4, 5, 6 down) as the front
// end's alignment code; a nibble outside them adds nothing.
uint16_t FrontEndAlignment(uint8_t alignment);
// The front-end icon of menu graphic 0 .. 34, -1 for another number.
int16_t FrontEndGraphicIcon(int16_t graphic);
// The 5-6-5 colour of menu line colour 0 .. 8, -1 for another number.
int32_t FrontEndLineColour(int16_t colour);

// Installs the bodies as environment 0.
void InstallFrontEndMenuEnvironment();
