// The pictures of the menu graphics: a painter per kind of icon file and per background, drawn in
// code from the sizes and labels of data/menugfx.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "menugfx/raster.h"

// The front end's colours.
namespace palette {
constexpr Rgba kNavy = Rgb(14, 30, 64);
constexpr Rgba kBlue = Rgb(36, 70, 128);
constexpr Rgba kSky = Rgb(96, 140, 200);
constexpr Rgba kGold = Rgb(232, 190, 72);
constexpr Rgba kCream = Rgb(250, 244, 214);
constexpr Rgba kGrass = Rgb(46, 130, 60);
constexpr Rgba kGrassDark = Rgb(36, 108, 48);
constexpr Rgba kWhite = Rgb(255, 255, 255);
constexpr Rgba kBlack = Rgb(0, 0, 0);
constexpr Rgba kRed = Rgb(208, 40, 40);
constexpr Rgba kGreen = Rgb(40, 176, 72);
constexpr Rgba kGrey = Rgb(150, 154, 160);
constexpr Rgba kSteel = Rgb(88, 96, 110);
} // namespace palette

// What the painters share: the faces for labels and the teams' names for their badges.
struct ArtContext {
    Face* sans = nullptr;
    Face* bold = nullptr;
    std::map<int, std::string> teamNames; // TeamNumber -> name
    std::vector<std::string> nationNames; // nation 0, 1
};

// The green exit tick, s x s at (x, y).
void DrawTick(Canvas& c, double x, double y, double s);

struct IconSpec {
    std::string name;
    int frames = 0;
    int width = 0;
    int height = 0;
    std::string painter;
};

// False when the painter is unknown.
bool KnownIconPainter(const std::string& painter);
// Frame f of the file, width x height.
Canvas PaintIcon(const IconSpec& background, int frame, ArtContext& art);

// A labelled area of a background, written to the manifest: "mark" areas show something there,
// "free" areas are left calm for what the screens draw over them.
struct LabelledArea {
    int background = 0;
    std::string kind; // "mark" or "free"
    std::string label;
    int x = 0, y = 0, w = 0, h = 0;
    std::string text; // drawn inside when not empty
};

struct BackgroundPainting {
    int number = 0;
    std::string name;
    std::string painter;
};

bool KnownBackgroundPainter(const std::string& painter);
// The 640 x 480 picture, opaque; the areas are those of this background.
Canvas PaintBackground(const BackgroundPainting& background, const std::vector<LabelledArea>& areas,
                       ArtContext& art);
