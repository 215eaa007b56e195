// The menu graphics: made from data/menugfx (fonts, icons, backgrounds and their areas) and checked
// in the finished pak sets through the game's own loaders.
#pragma once

#include <string>
#include <vector>

#include "headless/environment.h"

#include "menugfx/art.h"
#include "menugfx/fontgen.h"

struct MenuGfxSources {
    std::vector<FontSpec> fonts;
    std::vector<IconSpec> icons;
    std::vector<BackgroundPainting> backgrounds;
    std::vector<LabelledArea> areas;
};

// Reads the three files of data/menugfx; false with "FILE:LINE: reason".
bool ReadMenuGfxSources(const std::string& dataDir, MenuGfxSources* sources, std::string* error);

// The name of the areas' manifest inside the menu graphics folder.
constexpr const char kAreasManifest[] = "areas.txt";
std::string AreaLine(const LabelledArea& a);
bool ParseAreaLine(const std::string& line, LabelledArea* area);

// The header ball: 20 frames of 52 x 52 palette indices (0 transparent, 1 .. 63 its own palette,
// 64 .. 127 club colour ramp 0, 128 .. 191 ramp 1), the same disc in every frame; and its palette.
constexpr int kBallFrames = 20;
constexpr int kBallSize = 52;
std::vector<uint8_t> MakeBallGraphic();
std::vector<uint8_t> MakeBallPalette();

// Writes into a pak set's folder: every font (.gfx and .wid), icon file (.gfx), background (.bck)
// and the areas' manifest into menugfx/, the ball and its palette into gfxgen/. dataDir holds
// data/menugfx and data/teams.txt; fontDir the DejaVu faces.
bool MakeMenuGraphics(const std::string& dataDir, const std::string& fontDir, const std::string& setDir,
                      std::string* error);

// Checks the menu graphics of a built game folder; report gets the lines to print. False with
// "NAME: REASON" for the first fault.
bool CheckMenuGraphics(const std::string& gameDir, std::vector<std::string>* report, std::string* failure);
