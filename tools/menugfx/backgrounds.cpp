// The background painters: one plain backdrop that most screens share, and the pictures whose
// areas the screens use (the pitches, the maps, the choices, the nation panels, the title).
#include <algorithm>
#include <cmath>
#include <functional>

#include "menugfx/art.h"

namespace {

using namespace palette;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The shared backdrop: a deep blue gradient with faint diagonal stripes and a header band.
void Plain(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double t = y / double(kHeight);
            Rgba p = Mix(Rgb(22, 44, 92), Rgb(8, 18, 42), t);
            if ((x + y) / 6 % 2 == 0) p = Shade(p, 1.04);
            c.at(x, y) = p;
        }
    c.FillRect(0, 0, kWidth, 56, Rgba{0, 0, 0, 90});
    c.FillRect(0, 56, kWidth, 2, kGold);
    c.FillRect(0, kHeight - 2, kWidth, 2, Rgba{232, 190, 72, 160});
}

void LabelIn(Canvas& c, Face& face, int size, const LabelledArea& a, Rgba ink) {
    face.SetPixelSize(size);
    const int x = AlignedPen(face, a.label, a.x + a.w / 2, 2), y = a.y + a.h / 2 + size / 3;
    face.DrawText(c, x + 1, y + 1, a.label, kBlack);
    face.DrawText(c, x, y, a.label, ink);
}

void Pitch(Canvas& c, double x, double y, double w, double h, bool vertical) {
    const int stripes = 12;
    FillShape(c, x, y, x + w, y + h, RoundRect(x, y, w, h, 6), [=](double px, double py) {
        const double u = vertical ? (py - y) / h : (px - x) / w;
        return int(u * stripes) % 2 == 0 ? kGrass : kGrassDark;
    });
    const Rgba line{255, 255, 255, 220};
    auto rect = [&](double rx, double ry, double rw, double rh) {
        c.FillRect(int(rx), int(ry), int(rw), 2, line);
        c.FillRect(int(rx), int(ry + rh) - 2, int(rw), 2, line);
        c.FillRect(int(rx), int(ry), 2, int(rh), line);
        c.FillRect(int(rx + rw) - 2, int(ry), 2, int(rh), line);
    };
    const double m = 8;
    rect(x + m, y + m, w - 2 * m, h - 2 * m);
    if (vertical) {
        c.FillRect(int(x + m), int(y + h / 2) - 1, int(w - 2 * m), 2, line);
        rect(x + w * 0.3, y + m, w * 0.4, h * 0.14);
        rect(x + w * 0.3, y + h - m - h * 0.14, w * 0.4, h * 0.14);
    } else {
        c.FillRect(int(x + w / 2) - 1, int(y + m), 2, int(h - 2 * m), line);
        rect(x + m, y + h * 0.3, w * 0.14, h * 0.4);
        rect(x + w - m - w * 0.14, y + h * 0.3, w * 0.14, h * 0.4);
    }
    const double r = std::min(w, h) * 0.12;
    FillShape(c, x, y, x + w, y + h, Ring(x + w / 2, y + h / 2, r, r - 2), line);
}

// Land masses over the sea: each region a rounded block in its own colour, joined where two
// blocks of one region touch, with the region's name.
void Map(Canvas& c, const std::vector<LabelledArea>& areas, ArtContext& art) {
    FillShape(c, 20, 70, 620, 420, RoundRect(20, 70, 600, 350, 18),
              Vertical(70, 420, Rgb(30, 90, 150), Rgb(16, 50, 100)));
    for (int y = 80; y < 415; y += 24) c.FillRect(30, y, 580, 1, Rgba{255, 255, 255, 28});
    const Rgba lands[] = {Rgb(96, 150, 68),  Rgb(196, 160, 84),  Rgb(70, 140, 120),  Rgb(184, 110, 60),
                          Rgb(150, 160, 60), Rgb(210, 190, 130), Rgb(120, 100, 160), Rgb(170, 80, 80)};
    std::vector<std::string> names;
    for (const LabelledArea& a : areas) {
        if (a.label == "Done" || a.label == "Exit") continue;
        auto it = std::find(names.begin(), names.end(), a.label);
        const size_t index = size_t(it - names.begin());
        if (it == names.end()) names.push_back(a.label);
        const Rgba land = lands[index % std::size(lands)];
        FillRoundRect(c, a.x + 1, a.y + 1, a.w - 2, a.h - 2, std::min(8, std::min(a.w, a.h) / 3),
                      Shade(land, 0.7));
        FillRoundRect(c, a.x + 2, a.y + 2, a.w - 4, a.h - 4, std::min(7, std::min(a.w, a.h) / 3), land);
    }
    // Each name once, in the largest of its blocks.
    for (const std::string& name : names) {
        const LabelledArea* best = nullptr;
        for (const LabelledArea& a : areas)
            if (a.label == name && (best == nullptr || a.w * a.h > best->w * best->h)) best = &a;
        art.bold->SetPixelSize(13);
        if (art.bold->TextWidth(name) > best->w + 30) art.bold->SetPixelSize(10);
        const int x = AlignedPen(*art.bold, name, best->x + best->w / 2, 2), y = best->y + best->h / 2 + 4;
        art.bold->DrawText(c, x + 1, y + 1, name, kBlack);
        art.bold->DrawText(c, x, y, name, kCream);
    }
    for (const LabelledArea& a : areas)
        if (a.label == "Done" || a.label == "Exit") DrawTick(c, a.x, a.y, a.w);
}

// The three ways to watch the match, as buttons along the bottom.
void Choices(Canvas& c, const BackgroundPainting& background, const std::vector<LabelledArea>& areas,
             ArtContext& art) {
    const bool floodlit = background.name == "matchlig";
    for (int y = 60; y < 420; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.at(x, y) = Mix(c.at(x, y), floodlit ? Rgb(20, 26, 40) : Rgb(40, 70, 120), 0.5);
    Pitch(c, 60, 160, 520, 240, false);
    c.FillRect(60, 160, 520, 240, Rgba{0, 0, 0, 120});
    // Four floodlight banks across the top, each on its mast's head, lighting the night below it.
    if (floodlit)
        for (int k = 0; k < 4; ++k) {
            const double x = 70 + k * 166.0;
            FillShape(
                c, 0, 92, kWidth, 160,
                [=](double px, double py) {
                    const double dx = (px - x) / 60, dy = (py - 92) / 68;
                    return dy > 0 && std::abs(dx) < dy;
                },
                Rgba{255, 250, 210, 16});
            DrawStroke(c, x, 88, x, 100, 4, kSteel);
            FillRoundRect(c, x - 22, 66, 44, 24, 3, kSteel);
            for (int lamp = 0; lamp < 6; ++lamp)
                FillDisc(c, x - 13 + (lamp % 3) * 13, 73 + (lamp / 3) * 10.0, 4, Rgb(255, 250, 210));
        }
    for (const LabelledArea& a : areas) {
        FillRoundRect(c, a.x, a.y, a.w, a.h, 8, kBlack);
        FillShape(c, a.x + 2, a.y + 2, a.x + a.w - 2, a.y + a.h - 2,
                  RoundRect(a.x + 2, a.y + 2, a.w - 4, a.h - 4, 6), Vertical(a.y, a.y + a.h, kSky, kBlue));
        LabelIn(c, *art.bold, 18, a, kGold);
    }
}

// The panels stay unnamed: the screen's waving flags carry each nation's name.
void Nations(Canvas& c, const std::vector<LabelledArea>& areas, ArtContext& art) {
    for (const LabelledArea& a : areas) {
        FillRoundRect(c, a.x - 3, a.y - 3, a.w + 6, a.h + 6, 14, kGold);
        FillShape(c, a.x, a.y, a.x + a.w, a.y + a.h, RoundRect(a.x, a.y, a.w, a.h, 12),
                  Vertical(a.y, a.y + a.h, kBlue, kNavy));
    }
    art.bold->SetPixelSize(26);
    const std::string heading = "Choose a nation";
    art.bold->DrawText(c, AlignedPen(*art.bold, heading, 320, 2), 150, heading, kGold);
}

// Floodlit towers and a pitch around the calm middle where the front menu's buttons go.
void TitleArt(Canvas& c, const std::vector<LabelledArea>& areas, ArtContext& art) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.at(x, y) = Mix(Rgb(6, 10, 30), Rgb(20, 40, 80), y / double(kHeight));
    // Turf in perspective below the buttons.
    FillShape(c, 0, 380, kWidth, kHeight, Polygon({{140, 380}, {500, 380}, {640, 480}, {0, 480}}),
              [](double x, double y) {
                  return int((x - 320) / (20 + (y - 380) * 0.6) + 40) % 2 ? kGrass : kGrassDark;
              });
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 60 : 580;
        DrawStroke(c, x, 140, x, 380, 6, kSteel);
        FillRoundRect(c, x - 30, 110, 60, 30, 4, kSteel);
        for (int k = 0; k < 6; ++k)
            FillDisc(c, x - 22 + (k % 3) * 22, 119 + (k / 3) * 13.0, 5, Rgb(255, 250, 210));
        FillShape(
            c, 0, 100, kWidth, 400,
            [=](double px, double py) {
                const double dx = (px - x) / 150, dy = (py - 140) / 260;
                return dy > 0 && std::abs(dx) < dy;
            },
            Rgba{255, 250, 210, 18});
    }
    // The middle is left as one smooth gradient.
    for (const LabelledArea& a : areas)
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x)
                c.at(x, y) = Mix(Rgb(10, 20, 50), Rgb(16, 32, 70), (y - a.y) / double(a.h));
    art.bold->SetPixelSize(44);
    const std::string title = "Tarrowby";
    const int tx = AlignedPen(*art.bold, title, 320, 2);
    art.bold->DrawText(c, tx + 2, 82, title, kBlack);
    art.bold->DrawText(c, tx, 80, title, kGold);
    art.sans->SetPixelSize(16);
    const std::string season = "Season 98-99";
    art.sans->DrawText(c, AlignedPen(*art.sans, season, 320, 2), 375, season, kCream);
}

// The season's eleven: a pitch seen end on with a place for each slot.
void Awards(Canvas& c, const std::vector<LabelledArea>& areas) {
    Pitch(c, 80, 76, 480, 340, true);
    for (const LabelledArea& a : areas) {
        FillRoundRect(c, a.x + 6, a.y + 2, a.w - 12, a.h - 4, 10, Rgba{0, 0, 0, 120});
        FillDisc(c, a.x + a.w / 2.0, a.y + 14.0, 14, Rgba{255, 255, 255, 60});
    }
}

// The match screen: a band for the commentary line and the goal display, the scoreboard, the
// information panel, the statistics beside it and the row of buttons. Every part the screen puts
// back before it draws is one flat colour, framed outside itself; the Saturday picture is floodlit.
void MatchScreen(Canvas& c, const BackgroundPainting& background) {
    const bool floodlit = background.name == "Predictl";
    const Rgba band = floodlit ? Rgb(12, 30, 22) : Rgb(8, 18, 42);
    const Rgba panel = floodlit ? Rgb(20, 58, 40) : Rgb(20, 40, 84);
    auto framed = [&](int x, int y, int w, int h) {
        c.FillRect(x - 2, y - 2, w + 4, h + 4, kGold);
        c.FillRect(x, y, w, h, panel);
    };
    c.FillRect(0, 2, kWidth, 66, band);
    c.FillRect(0, 68, kWidth, 1, kGold);
    framed(40, 72, 560, 154);
    framed(5, 232, 398, 198);
    // The statistics hang from the scoreboard's frame: their period label starts right below it.
    c.FillRect(414, 227, 208, 198, kGold);
    c.FillRect(416, 227, 204, 196, panel);
    c.FillRect(0, 433, kWidth, 26, band);
    c.FillRect(0, 459, kWidth, 1, kGold);
}

} // namespace

void DrawTick(Canvas& c, double x, double y, double s) {
    FillRoundRect(c, x, y, s, s, s / 5, kBlack);
    FillShape(c, x + 2, y + 2, x + s - 2, y + s - 2, RoundRect(x + 2, y + 2, s - 4, s - 4, s / 5 - 1),
              Vertical(y, y + s, Rgb(90, 210, 110), Rgb(20, 120, 40)));
    DrawStroke(c, x + s * 0.25, y + s * 0.52, x + s * 0.43, y + s * 0.72, s / 8, kWhite);
    DrawStroke(c, x + s * 0.43, y + s * 0.72, x + s * 0.77, y + s * 0.28, s / 8, kWhite);
}

bool KnownBackgroundPainter(const std::string& painter) {
    return painter == "plain" || painter == "isopitch" || painter == "map" || painter == "choices" ||
           painter == "nations" || painter == "titleart" || painter == "awards" || painter == "matchscreen";
}

Canvas PaintBackground(const BackgroundPainting& background, const std::vector<LabelledArea>& areas,
                       ArtContext& art) {
    Canvas c(kWidth, kHeight, kBlack);
    Plain(c);
    if (background.painter == "isopitch") {
        // The designer's backdrop: the pitch, and the tick over its exit.
        for (const LabelledArea& a : areas) {
            if (a.label == "exit tick")
                DrawTick(c, a.x, a.y, std::min(a.w, a.h));
            else
                Pitch(c, a.x, a.y, a.w, a.h, false);
        }
    } else if (background.painter == "map") {
        Map(c, areas, art);
    } else if (background.painter == "choices") {
        Choices(c, background, areas, art);
    } else if (background.painter == "nations") {
        Nations(c, areas, art);
    } else if (background.painter == "titleart") {
        TitleArt(c, areas, art);
    } else if (background.painter == "awards") {
        Awards(c, areas);
    } else if (background.painter == "matchscreen") {
        MatchScreen(c, background);
    } else {
        // Plain backdrops: a marked area (the exit) gets the tick.
        for (const LabelledArea& a : areas)
            if (a.kind == "mark") DrawTick(c, a.x, a.y, std::min(a.w, a.h));
    }
    return c;
}
