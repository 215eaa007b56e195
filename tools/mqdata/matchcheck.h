// The check of the 3D match's palettes, fonts and pictures in the open pak sets, loaded through the
// game's own loaders: sizes, the colour ramps and the shadow and menu colours the view relies on,
// glyphs and advances, the digits, the replay bar's frames, the shadow's disc, and the colours each
// picture may use. Each returns the faults found, empty when all holds.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> CheckMatchPalettes();
std::vector<std::string> CheckMatchFonts();
// fontDir holds the DejaVu faces the clock digits are compared with.
std::vector<std::string> CheckMatchGraphics(const std::string& fontDir);
