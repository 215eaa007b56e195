// The texts each drawing pass of the screens draws, written to a file as they are drawn, so that a
// scripted run of the real program can be checked for texts that run into one another.
#pragma once

#include <vector>

#include "host/hostcontrol.h"

// From now on every pass appends "text FONT BOXES TEXT" for each text it drew that shows something,
// BOXES the box of the pixels each glyph covers in menu coordinates ("X,Y,W,H;..."), and ends with
// "pass OPTION", the screen it drew. Each icon (or part of one) it drew or meant to draw appends
// "icon ICON X,Y,W,H", then " refused" when it was not drawn for leaving the screen (or its icon), and
// " covers I,J..." with the texts of the pass before it (counted from 0) that a pixel of it hides. Each
// area whose texts are to stay inside it (a list's row stripe) appends "area X,Y,W,H"; a pass that is
// not its screen's entry also appends those of the entry pass it did not draw again (its fixed
// picture's). What is drawn between passes is left out. The 3D match's menus write their passes
// (MenuTracePass) in the same lines under their own numbers. False when the file cannot be made;
// nothing is traced then.
bool StartDrawTraceFile(const char* path);
void StopDrawTraceFile();

// For the input script's "if icon" and "click icon": from now on (until called with false) the icons
// each pass draws wholly on the screen are kept until the next pass ends, in the order drawn.
void KeepLastPassIcons(bool on);
std::vector<HostDrawnIcon> LastPassIcons();
