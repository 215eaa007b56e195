// The 3D view's bodies of the portable menu calls (environment 1): the in-match menus drawn over the
// frozen match on a 640 x 480 page in the middle of ViewBitmap, over a darkened copy of the frame,
// with the match fonts, the match's pictures and the match pointer. A set of menus raises a smaller
// view to 640 x 480 and puts it back at its end, or changes it to the resolution the pause menu chose.
#pragma once

#include <cstdint>

constexpr int16_t kMenuPageWidth = 640;
constexpr int16_t kMenuPageHeight = 480;
// The darkened panel behind every menu on the page, and how far in from its edge a text ends.
constexpr int32_t kMenuPanelX = 32, kMenuPanelY = 32, kMenuPanelW = 576, kMenuPanelH = 416;
constexpr int32_t kMenuPanelMargin = 8;

// The page as it stood after its static items, held while a set of menus runs.
extern uint8_t* MenuPageCopy;
// The match font of menu text: 1 (white) or 4 (yellow).
extern int16_t MenuFont;
// The pointer in page coordinates, 0 .. 634 and 0 .. 474.
extern int16_t MenuPointerX;
extern int16_t MenuPointerY;
// The display mode to go back to when the set of menus ends, -1 none.
extern int16_t MenuReturnResolution;

// The page's corner in ViewBitmap.
int32_t MenuPageX();
int32_t MenuPageY();
// (x, y) moved by the alignment byte for a w x h thing: the low nibble across (5 centre, 6 right), the
// high one down (5 middle, 6 bottom); any other value of either is 4, the left or top edge.
void MenuAlign(uint8_t alignment, int32_t w, int32_t h, int32_t* x, int32_t* y);
// Menu colour 0 .. 8 as a palette index (another colour is white).
uint8_t MenuColourIndex(int16_t colour);
// Icon 1 .. 34 as a picture and frame of the match's 2D graphics; false for icon 0 or another number.
bool MenuIconGraphic(int16_t icon, int32_t* graphic, int32_t* frame);

// A set of the in-game menus is up on these bodies (from its start to its end), the frame behind it
// frozen.
bool InGameMenusUp();

// The match view current, a smaller view raised to 640 x 480 (remembering the mode to go back to),
// and the page copy taken. No 640 x 480 8-bit mode is an Abort.
void IGTB_StartSetOfMenus();
// Changes only the mode in force after the menus: one step that way from the mode they go back to.
void ShiftMenuResolution(int direction);
// The mode the menus go back to: MenuReturnResolution, or the current one when it is -1.
int16_t GetMenuReturnResolution();

// How wide the match font draws a menu text, in whichever of its two colours is the wider; 0 while
// the in-match environment does not hold the menus (the front end's menus measure their own fonts).
int32_t MenuTextWidth(const char* text);
// Cuts the text at its end until the match font draws it at most that wide (MenuTextWidth: elsewhere
// it stays whole).
void FitMenuText(char* text, int32_t width);

// Installs the bodies as environment 1.
void InstallMatchMenuEnvironment();
// The menu pointer and the resolution to go back to as at the program's start.
void ResetMatchMenuStatics();
