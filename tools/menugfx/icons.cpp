// The icon painters. Every frame is drawn afresh from its number, so a file's frames differ where
// the game tells them apart (states, directions, animation steps, teams).
#include <algorithm>
#include <cmath>
#include <functional>

#include "database/kits.h"
#include "menugfx/art.h"
#include "menugfx/stadium.h"

namespace {

using namespace palette;

constexpr double kPi = 3.14159265358979323846;

constexpr Rgba kKitColours[] = {Rgb(200, 30, 40),   Rgb(30, 70, 180), Rgb(250, 250, 250), Rgb(20, 20, 24),
                                Rgb(250, 200, 30),  Rgb(30, 140, 60), Rgb(120, 30, 120),  Rgb(240, 120, 20),
                                Rgb(110, 180, 230), Rgb(130, 20, 40), Rgb(90, 90, 96),    Rgb(20, 110, 120)};
// Used as the modulus when a player frame picks its shirt, so colours can be added to the table
// without touching that code.
constexpr int kKitColourCount = int(std::size(kKitColours));

void Panel(Canvas& c) {
    const double w = c.width(), h = c.height();
    // The corner radius is a sixth of the shorter side, up to 16: a 60-pixel side gives 10, and 96
    // or more gives 16. The nested shapes below use smaller radii so that their curves follow the
    // outer one.
    const double r = std::min(16.0, std::min(w, h) / 6);
    FillRoundRect(c, 0, 0, w, h, r, kBlack);
    FillShape(c, 2, 2, w - 2, h - 2, RoundRect(2, 2, w - 4, h - 4, r - 2), Vertical(0, h, kSky, kBlue));
    FillShape(c, 6, 6, w - 6, h - 6, RoundRect(6, 6, w - 12, h - 12, r - 5), Vertical(0, h, kBlue, kNavy));
    // A thin, mostly transparent white strip along the top of the inner face. It has to come last,
    // or the inner gradient would cover it.
    FillShape(c, 6, 6, w - 6, 8, RoundRect(6, 6, w - 12, 2, 1), Rgba{255, 255, 255, 70});
}

// Frame 0 is the fill and any other frame the empty tube. Both use half their own width as corner
// radius, which makes the ends semicircles.
void Gauge(Canvas& c, int frame) {
    const double w = c.width(), h = c.height();
    if (frame == 0) {
        FillShape(c, 4, 2, w - 4, h - 2, RoundRect(4, 2, w - 8, h - 4, (w - 8) / 2),
                  Vertical(0, h, kRed, Rgb(250, 210, 60)));
    } else {
        FillShape(c, 1, 0, w - 1, h, Ring(w / 2, w / 2 - 1, w / 2 - 1, w / 2 - 4), kSteel);
        // Subtracting the inner shape from the outer leaves a wall 3 pixels thick and an open
        // middle, so a fill painted earlier stays visible through the tube.
        FillShape(c, 1, 0, w - 1, h,
                  Minus(RoundRect(1, 0, w - 2, h, (w - 2) / 2), RoundRect(4, 3, w - 8, h - 6, (w - 8) / 2)),
                  kSteel);
        // Nine graduations at the tenths of the height: for a height of 100 they sit at 10, 20 and
        // so on to 90. The ends get none, as k stops at 9.
        for (int k = 1; k < 10; ++k) c.FillRect(int(w) - 7, int(h * k / 10), 4, 1, kWhite);
    }
}

void Radio(Canvas& c, int frame) {
    // Centre and radii all come from the width, so the canvas is expected to be square.
    const double m = c.width() / 2.0;
    FillDisc(c, m, m, m - 0.5, kBlack);
    FillDisc(c, m, m, m - 2, kCream);
    if (frame == 1) FillDisc(c, m, m, m - 5, kGreen);
}

// 84 small symbols: a shape and a colour from the frame's number, over a round tile.
void Pictogram(Canvas& c, int frame) {
    const double s = c.width();
    FillRoundRect(c, 1, 1, s - 2, s - 2, 6, kNavy);
    FillShape(c, 2, 2, s - 2, s - 2, RoundRect(2, 2, s - 4, s - 4, 5), Vertical(0, s, kSky, kBlue));
    // The colour changes with every frame and the shape with every seventh, so 7 colours by 12
    // shapes give 84 different pictures before they repeat. Frame 30 takes colour 30 % 7 = 2,
    // green, and shape 30 / 7 = 4, the diagonal cross.
    const Rgba colours[] = {kGold, kCream, kGreen, kRed, kWhite, Rgb(120, 220, 255), Rgb(255, 150, 60)};
    const Rgba ink = colours[frame % 7];
    const double m = s / 2;
    switch (frame / 7 % 12) {
        case 0: FillDisc(c, m, m, s / 4, ink); break;
        case 1: FillRoundRect(c, s / 4, s / 4, s / 2, s / 2, 2, ink); break;
        case 2:
            FillShape(c, 0, 0, s, s, Polygon({{m, s / 5}, {s * 0.8, s * 0.78}, {s * 0.2, s * 0.78}}), ink);
            break;
        case 3:
            DrawStroke(c, s / 4, m, s * 0.75, m, 3, ink);
            DrawStroke(c, m, s / 4, m, s * 0.75, 3, ink);
            break;
        case 4:
            DrawStroke(c, s * 0.25, s * 0.25, s * 0.75, s * 0.75, 3, ink);
            DrawStroke(c, s * 0.75, s * 0.25, s * 0.25, s * 0.75, 3, ink);
            break;
        case 5: FillShape(c, 0, 0, s, s, Ring(m, m, s / 3.2, s / 5), ink); break;
        case 6:
            FillShape(c, 0, 0, s, s, Polygon({{s * 0.2, m}, {m, s * 0.2}, {s * 0.8, m}, {m, s * 0.8}}), ink);
            break;
        case 7:
            DrawStroke(c, s * 0.2, s * 0.7, s * 0.5, s * 0.3, 3, ink);
            DrawStroke(c, s * 0.5, s * 0.3, s * 0.8, s * 0.7, 3, ink);
            break;
        case 8:
            for (int k = 0; k < 3; ++k)
                c.FillRect(int(s * 0.25), int(s * 0.3 + k * s * 0.16), int(s / 2), 2, ink);
            break;
        case 9:
            DrawStroke(c, s * 0.2, m, s * 0.8, m, 3, ink);
            FillShape(c, 0, 0, s, s, Polygon({{s * 0.6, s * 0.3}, {s * 0.85, m}, {s * 0.6, s * 0.7}}), ink);
            break;
        case 10:
            FillDisc(c, s * 0.35, s * 0.4, s / 8, ink);
            FillDisc(c, s * 0.65, s * 0.6, s / 8, ink);
            break;
        // Shape 11, a tick: a short stroke down to the right, then a long one up from the same
        // point.
        default:
            DrawStroke(c, s * 0.25, s * 0.55, s * 0.42, s * 0.72, 3, ink);
            DrawStroke(c, s * 0.42, s * 0.72, s * 0.78, s * 0.3, 3, ink);
            break;
    }
}

// Position badges G, D, M, F, then the player states: injured, badly injured, available,
// suspended, on international duty, ill and cup-tied.
void Badges(Canvas& c, int frame, ArtContext& art) {
    const double w = c.width(), h = c.height();
    // This table and the letters below both have eleven entries indexed directly by the frame, so
    // frames must stay within 0 to 10 and a new state needs an entry in each.
    const Rgba fills[] = {Rgb(230, 180, 30),
                          Rgb(40, 110, 200),
                          Rgb(40, 160, 70),
                          Rgb(200, 50, 50),
                          kRed,
                          Rgb(150, 20, 20),
                          kGreen,
                          Rgb(240, 200, 40),
                          Rgb(60, 90, 200),
                          Rgb(170, 90, 200),
                          Rgb(120, 120, 120)};
    const char* letters[] = {"G", "D", "M", "F", "+", "+", "", "S", "I", "i", "C"};
    FillRoundRect(c, 0, 0, w, h, 4, kBlack);
    FillRoundRect(c, 1, 1, w - 2, h - 2, 3, fills[frame]);
    if (frame < 4) {
        // The screens draw the shirt number on the badge, about (5, 5) - (18, 14): the letter stands
        // in the strip to its left and the number on a darker plate.
        c.FillRect(5, 2, int(w) - 6, int(h) - 4, Shade(fills[frame], 0.6));
        // The letters are drawn as bitmaps because the strip beside the number plate has room for
        // only four columns, x 1 to 4; the plate starts at x 5.
        static const char* const kLetterRows[4][7] = {
            {".###", "#...", "#...", "#.##", "#..#", "#..#", ".###"},
            {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."},
            {"#..#", "####", "####", "#..#", "#..#", "#..#", "#..#"},
            {"####", "#...", "#...", "###.", "#...", "#...", "#..."},
        };
        // Seven rows placed around the middle: on a badge 18 high they fill rows 5 to 11.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 4; ++x)
                if (kLetterRows[frame][y][x] == '#') c.FillRect(1 + x, int(h) / 2 - 4 + y, 1, 1, kWhite);
        return;
    }
    // The available state has an empty letter and gets a tick made of two strokes instead.
    if (frame == 6) {
        DrawStroke(c, w * 0.25, h * 0.55, w * 0.42, h * 0.75, 2.5, kWhite);
        DrawStroke(c, w * 0.42, h * 0.75, w * 0.75, h * 0.25, 2.5, kWhite);
        return;
    }
    // The bold face is shared by the painters that write text, so each one must set its size
    // before measuring or drawing. Here the size follows the badge's height.
    art.bold->SetPixelSize(int(h) - 3);
    const std::string text = letters[frame];
    art.bold->DrawText(c, AlignedPen(*art.bold, text, int(w / 2), 2), int(h) - 3, text, kWhite);
}

void Padlock(Canvas& c, int frame) {
    const double w = c.width(), h = c.height();
    // Frame 1 raises the shackle by 4 pixels while the body stays put, which shows the lock open.
    const double lift = frame == 1 ? 4 : 0;
    FillShape(c, 0, 0, w, h, Ring(w / 2, h * 0.38 - lift, w * 0.32, w * 0.18), kGrey);
    // The body is drawn after the ring and starts just below its centre, hiding the lower part so
    // that only an arch remains.
    FillRoundRect(c, 1, h * 0.42, w - 2, h * 0.56, 2, kGold);
    FillDisc(c, w / 2, h * 0.66, 1.8, kBlack);
}

// A shield in the team's two colours with its initial.
Rgba KitColour(int colour) {
    // The index is used unchecked, so it must be a valid row of the table; the first three values
    // of a row are red, green and blue.
    const auto& rgb = ClubColourTable[size_t(colour)];
    return Rgb(rgb[0], rgb[1], rgb[2]);
}

// A shield in the team's home kit: the colours its shirt design shows, halved, striped or hooped.
void KitBadge(Canvas& c, int team, ArtContext& art) {
    // The team indexes the home kits directly. The table of painters works it out from the digits
    // after the third character of the icon's name and the frame: number 2 and frame 5 give 100 *
    // (2 - 1) + 5 = 105.
    const double s = c.width();
    const KitRecord& kit = HomeKits[size_t(team)];
    // The design lists which of the kit's colour slots it shows. Slots count from 1 and 0 means
    // none, so slot 2 reads the entry one after the first design colour. At least one slot must be
    // in use, because the pattern and the initial both rely on a first colour.
    const auto& slots = DesignColourSlots[size_t(kit[kKitDesign])];
    std::vector<Rgba> shown;
    for (uint8_t slot : slots)
        if (slot != 0) shown.push_back(KitColour(kit[kKitDesignColour1 + slot - 1]));
    const auto shield = Polygon({{2, 2}, {s - 2, 2}, {s - 2, s * 0.55}, {s / 2, s - 1}, {2, s * 0.55}});
    FillShape(c, 0, 0, s, s, shield, kBlack);
    // Inset by 1.5 pixels at the top and sides, so the black shield beneath shows as an outline.
    const auto inner =
        Polygon({{3.5, 3.5}, {s - 3.5, 3.5}, {s - 3.5, s * 0.54}, {s / 2, s - 3}, {3.5, s * 0.54}});
    const int design = kit[kKitDesign] % 3;
    const size_t n = shown.size();
    // Picks a colour for each point. Case 0 splits the width into n equal bands: with s = 24 and
    // two colours, x = 11 gives band 0 and x = 13 band 1, and the minimum keeps the right edge in
    // the last band. Case 1 repeats vertical stripes 4 pixels wide, the default hoops 5 pixels
    // high.
    FillShape(c, 0, 0, s, s, inner, [=](double x, double y) {
        switch (design) {
            case 0: return shown[std::min(n - 1, size_t(x * double(n) / s))];
            case 1: return shown[size_t(x / 4) % n];
            default: return shown[size_t(y / 5) % n];
        }
    });
    const auto name = art.teamNames.find(team);
    // A team without a name keeps the plain shield, with no disc or letter.
    if (name == art.teamNames.end() || name->second.empty()) return;
    const std::string initial(1, name->second[0]);
    const Rgba first = shown[0];
    art.bold->SetPixelSize(11);
    // Bright colours take black ink and the rest white: (200, 30, 40) adds up to 270 and gets
    // white, while (250, 250, 250) adds up to 750 and gets black.
    const Rgba ink = (first.r + first.g + first.b > 500) ? kBlack : kWhite;
    // The disc is a darker shade of the first colour, which sets the letter off from stripes or
    // hoops behind it.
    FillDisc(c, s / 2, s * 0.44, 6, Shade(first, 0.8));
    art.bold->DrawText(c, AlignedPen(*art.bold, initial, int(s / 2), 2), int(s * 0.44) + 4, initial, ink);
}

// The outline is laid out pointing along positive x and then turned by the angle in radians. Since
// y grows downwards, 0 points right, kPi / 2 down and -kPi / 2 up.
void Arrow(Canvas& c, double cx, double cy, double size, double angle, Rgba colour) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    auto p = [&](double x, double y) {
        return std::pair<double, double>{cx + x * ca - y * sa, cy + x * sa + y * ca};
    };
    // The outline's farthest corner lies about 0.95 of the size from the centre, so this square
    // holds the arrow at every angle and nothing is clipped.
    FillShape(c, cx - size, cy - size, cx + size, cy + size,
              Polygon({p(size * 0.9, 0), p(-size * 0.1, -size * 0.8), p(-size * 0.1, -size * 0.3),
                       p(-size * 0.9, -size * 0.3), p(-size * 0.9, size * 0.3), p(-size * 0.1, size * 0.3),
                       p(-size * 0.1, size * 0.8)}),
              colour);
}

// The page-arrow strip: up and down arrows on the left, the tick on the right (frame 0). Placed at
// (32, 434), as the screens place it, the arrows cover their scroll areas (35, 440) and (35, 460), 30 x
// 15, and the tick the exit area (570, 436), 40 x 40, where the blank background has its own tick.
void Arrotick(Canvas& c, int frame) {
    for (int k = 0; k < 2; ++k) {
        // The second button is 20 pixels below the first: with the strip at 434 the tops come to
        // 440 and 460, matching the scroll areas. Moving either means moving those areas too.
        const double y = 6 + 20.0 * k;
        FillRoundRect(c, 3, y, 30, 15, 4, kNavy);
        FillRoundRect(c, 4, y + 1, 28, 13, 3, kBlue);
        Arrow(c, 18, y + 7.5, 7, k == 0 ? -kPi / 2 : kPi / 2, kGold);
    }
    // Frames other than 0 carry the two arrows alone.
    if (frame == 0) DrawTick(c, 538, 2, 40);
}

void Cards(Canvas& c, int frame) {
    const double w = c.width(), h = c.height();
    // Frame 2 is not a card but a white disc with a red cross, so it returns before the card shape
    // is painted.
    if (frame == 2) {
        FillDisc(c, w / 2, h / 2, w / 2, kWhite);
        c.FillRect(int(w / 2) - 1, 3, 3, int(h) - 6, kRed);
        c.FillRect(2, int(h / 2) - 1, int(w) - 4, 3, kRed);
        return;
    }
    FillRoundRect(c, 1, 0, w - 2, h, 2, kBlack);
    FillRoundRect(c, 2, 1, w - 4, h - 2, 1.5, frame == 0 ? kRed : Rgb(250, 220, 30));
}

// The parts are fractions of the canvas and meet each other: the shirt ends at 0.60 of the height
// under shorts that start at 0.58, and the legs start at 0.74, where the shorts end. Painting the
// shorts after the shirt gives a clean waist.
void Figure(Canvas& c, Rgba shirt, Rgba shorts) {
    const double w = c.width(), h = c.height();
    FillDisc(c, w / 2, h * 0.14, h * 0.11, Rgb(230, 190, 150));
    FillRoundRect(c, w * 0.2, h * 0.26, w * 0.6, h * 0.34, 3, shirt);
    FillRoundRect(c, w * 0.25, h * 0.58, w * 0.5, h * 0.16, 2, shorts);
    c.FillRect(int(w * 0.3), int(h * 0.74), 2, int(h * 0.24), Rgb(230, 190, 150));
    c.FillRect(int(w * 0.6), int(h * 0.74), 2, int(h * 0.24), Rgb(230, 190, 150));
}

// The three attacking habits of a player (Cross, Shoot on sight, Long Ball): a grass rhombus with the
// mark the match's own habit pictures carry, small enough for the box that holds it in a list row.
void Iso(Canvas& c, int frame) {
    const double w = c.width(), h = c.height();
    // A black rhombus under a slightly smaller grass one leaves a thin dark edge.
    FillShape(c, 0, 0, w, h, Polygon({{w / 2, 0.5}, {w - 0.5, h / 2}, {w / 2, h - 0.5}, {0.5, h / 2}}),
              kBlack);
    FillShape(c, 0, 0, w, h, Polygon({{w / 2, 1.8}, {w - 2.2, h / 2}, {w / 2, h - 1.8}, {2.2, h / 2}}),
              kGrass);
    // Frame 0 is a diagonal stroke, frame 1 a goal frame of two posts and a bar, and any later
    // frame a red spot.
    switch (frame) {
        case 0: DrawStroke(c, w * 0.3, h * 0.3, w * 0.7, h * 0.7, 1.2, kWhite); break;
        case 1:
            DrawStroke(c, w * 0.36, h * 0.36, w * 0.36, h * 0.68, 1.2, kWhite);
            DrawStroke(c, w * 0.64, h * 0.36, w * 0.64, h * 0.68, 1.2, kWhite);
            DrawStroke(c, w * 0.36, h * 0.36, w * 0.64, h * 0.36, 1.2, kWhite);
            break;
        default: FillDisc(c, w / 2, h / 2, h * 0.19, kRed); break;
    }
}

void Ball(Canvas& c) {
    const double s = c.width();
    FillDisc(c, s / 2, s / 2, s / 2 - 0.3, kBlack);
    // The white disc is 0.9 pixels smaller in radius than the black one, which leaves the ball's
    // outline.
    FillDisc(c, s / 2, s / 2, s / 2 - 1.2, kWhite);
    FillShape(c, 0, 0, s, s,
              Polygon({{s / 2, s * 0.3},
                       {s * 0.68, s * 0.44},
                       {s * 0.61, s * 0.66},
                       {s * 0.39, s * 0.66},
                       {s * 0.32, s * 0.44}}),
              kBlack);
}

void MiniPitch(Canvas& c) {
    const double w = c.width(), h = c.height();
    // Ten mowing stripes share the width: at 200 wide each is 20 pixels, so x = 45 falls in stripe
    // 2, an even one, and gets the lighter grass.
    FillShape(c, 0, 0, w, h, RoundRect(0, 0, w, h, 4),
              [&](double x, double) { return int(x / (w / 10)) % 2 == 0 ? kGrass : kGrassDark; });
    const Rgba line{255, 255, 255, 200};
    // Outlines a rectangle with four one-pixel bars. The far bars are pulled in by one pixel, so
    // the outline stays inside the given width and height.
    auto frame = [&](double x, double y, double fw, double fh) {
        c.FillRect(int(x), int(y), int(fw), 1, line);
        c.FillRect(int(x), int(y + fh - 1), int(fw), 1, line);
        c.FillRect(int(x), int(y), 1, int(fh), line);
        c.FillRect(int(x + fw - 1), int(y), 1, int(fh), line);
    };
    frame(4, 4, w - 8, h - 8);
    c.FillRect(int(w / 2), 4, 1, int(h) - 8, line);
    FillShape(c, 0, 0, w, h, Ring(w / 2, h / 2, h / 6, h / 6 - 1), line);
    // The two penalty areas start at 0.3 of the height and cover 0.4 of it, which centres them.
    // The right one is set back by its own width from the pitch outline, so its outer side falls
    // on that line.
    frame(4, h * 0.3, w * 0.14, h * 0.4);
    frame(w - 4 - w * 0.14, h * 0.3, w * 0.14, h * 0.4);
}

// The post-match graphs' scales: a strip under the axis labels with a tick below each label (every
// 18 pixels, or at the minutes graph's 0, 45, 90 and 120), clear of the title above the labels and of
// the next column; the overlay carries the zero line down the players' rows.
void GraphScale(Canvas& c, int variant) {
    const int w = c.width(), h = c.height();
    // Variant 2 is the overlay: a single dim vertical line and no scale, hence the early return.
    if (variant == 2) {
        c.FillRect(1, 0, 1, h, Shade(kGold, 0.6));
        return;
    }
    c.FillRect(0, h - 2, w, 2, kGold);
    // The minutes scale runs at 88 pixels for 120 minutes, so 45 lands on 33 and 90 on 66. The
    // list must stay in step with the labels above it.
    const std::vector<int> ticks =
        variant == 1 ? std::vector<int>{0, 33, 66, 88} : std::vector<int>{0, 18, 36, 54, 72, 90};
    for (const int x : ticks) c.FillRect(x, 0, 2, h - 2, kGold);
    // The zero mark of the minutes scale is repainted in cream over its gold tick and the base
    // line, so it must come after both.
    if (variant == 1) c.FillRect(0, 0, 2, h, kCream);
}

void Segments(Canvas& c, int frame) {
    const double s = c.width(), m = s / 2;
    // Each of the 14 wedges spans 2 * kPi / 14, about 25.7 degrees. Frame 0 starts at the top and
    // later ones follow clockwise, so frame 7 starts straight down.
    const double a0 = -kPi / 2 + frame * 2 * kPi / 14, a1 = a0 + 2 * kPi / 14;
    FillShape(
        c, 0, 0, s, s,
        [=](double x, double y) {
            const double dx = x - m, dy = y - m;
            if (dx * dx + dy * dy > (m - 1) * (m - 1)) return false;
            // atan2 gives angles between -kPi and kPi, while later wedges run past kPi, so whole
            // turns are added until the angle is not below the start. Frame 10 covers about 167 to
            // 193 degrees: a point at -175 becomes 185 and is counted in.
            double a = std::atan2(dy, dx);
            while (a < a0) a += 2 * kPi;
            return a <= a1;
        },
        Mix(kGold, kRed, frame / 13.0));
}

// Digit wheels: a row of windows 29 pixels apart (one when the icon is small).
// A frame of digit windows, each centred where a screen draws a digit over it: the bid screens' eight
// digits 29 apart from 42 in, the contract's five wage digits, a single digit.
void Wheels(Canvas& c, const std::string& name) {
    const double w = c.width(), h = c.height();
    FillRoundRect(c, 0, 0, w, h, 5, kBlack);
    FillShape(c, 1, 1, w - 1, h - 1, RoundRect(1, 1, w - 2, h - 2, 4), Vertical(0, h, kGrey, kSteel));
    // Window centres are fixed pixel positions chosen by the icon's name, so they must match where
    // the screens draw their digits. The eight run from 42 to 245; the five have a wider gap, 33
    // instead of 29, between the second and the third.
    std::vector<double> centres;
    if (name == "squares")
        for (int k = 0; k < 8; ++k) centres.push_back(42 + 29.0 * k);
    else if (name == "squares2")
        centres = {14, 43, 76, 105, 134};
    else
        centres = {w / 2};
    for (const double m : centres) {
        // Half of the window's 23 pixels goes on each side of the centre.
        const double x = m - 11.5;
        FillShape(c, x, 3, x + 23, h - 3, RoundRect(x, 3, 23, h - 6, 3),
                  Vertical(3, h - 3, Rgb(60, 60, 60), kWhite));
    }
}

// The line lies along the top: the table draws the mark two pixels above the row of the first club
// below the line, so it runs between that row and the one above, clear of both rows' texts.
void TabLine(Canvas& c, int frame) {
    const Rgba colours[] = {kGreen, kGold, kRed};
    // Row 0 stays empty and the line fills rows 1 and 2. The frame picks the colour directly and
    // must be 0, 1 or 2.
    c.FillRect(0, 1, c.width(), 2, colours[frame]);
}

// Seven-segment digits: the unlit segments only a faint ghost of the lit ones, so that a 1 reads as a 1.
void Digit(Canvas& c, int digit) {
    const double w = c.width(), h = c.height();
    // One mask for each digit: bit s lights bar s in the calls below. Digit 1 is 0x06, bits 1 and
    // 2, the two bars on the right. The digit must be 0 to 9.
    const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const double t = 3;
    // The left edges of the two upright columns and the top edges of the three level bars, all
    // from the thickness t.
    const double xs[2] = {2, w - 2 - t}, ys[3] = {1, h / 2 - t / 2, h - 1 - t};
    auto bar = [&](int s, double x, double y, double bw, double bh) {
        FillRoundRect(c, x, y, bw, bh, 1.2, (segments[digit] >> s) & 1 ? Rgb(255, 60, 40) : Rgb(44, 12, 10));
    };
    FillRoundRect(c, 0, 0, w, h, 2, kBlack);
    // Level bars fit exactly between the uprights: at a width of 20 they run from x 5 to 15, and
    // the right column starts at 15. The bar numbers must keep to the masks' bit order.
    bar(0, xs[0] + t, ys[0], w - 4 - 2 * t, t);
    bar(1, xs[1], ys[0] + t, t, h / 2 - 1.5 * t);
    bar(2, xs[1], ys[1] + t, t, h / 2 - 1.5 * t);
    bar(3, xs[0] + t, ys[2], w - 4 - 2 * t, t);
    bar(4, xs[0], ys[1] + t, t, h / 2 - 1.5 * t);
    bar(5, xs[0], ys[0] + t, t, h / 2 - 1.5 * t);
    bar(6, xs[0] + t, ys[1], w - 4 - 2 * t, t);
}

void Axis(Canvas& c, int frame) {
    const int w = c.width(), h = c.height();
    // The canvas's shape decides what is drawn: taller than wide is an upright axis marked every
    // 30 pixels, wider than tall a level one marked every 52, and a square an arrowhead piece that
    // points up in frame 0 and right otherwise.
    if (w < h) {
        c.FillRect(w / 2 - 1, 0, 2, h, kCream);
        for (int y = 0; y < h; y += 30) c.FillRect(w / 2 - 5, y, 10, 1, kCream);
    } else if (h < w) {
        c.FillRect(0, h / 2 - 1, w, 2, kCream);
        for (int x = 0; x < w; x += 52) c.FillRect(x, h / 2 - 5, 1, 10, kCream);
    } else {
        Arrow(c, w / 2.0, h / 2.0, w / 2.0 - 1, frame == 0 ? -kPi / 2 : 0, kCream);
    }
}

void Star(Canvas& c) {
    const double s = c.width(), m = s / 2;
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart, starting at the top, alternate between the tips and the
        // notches. With a size of 20 the tips lie 9.5 from the centre and the notches 4.2.
        const double r = k % 2 == 0 ? m - 0.5 : m * 0.42, a = -kPi / 2 + k * kPi / 5;
        points.push_back({m + r * std::cos(a), m + r * std::sin(a)});
    }
    FillShape(c, 0, 0, s, s, Polygon(points), kGold);
}

// A flag waving: the frame moves the wave along.
void Nation(Canvas& c, int frame, const std::string& name, ArtContext& art) {
    const double w = c.width(), h = c.height();
    const bool first = name == "england";
    // One full wave takes 24 frames, so frame 24 would equal frame 0 and the animation loops
    // without a jump.
    const double phase = frame * 2 * kPi / 24;
    const double fx = 14, fy = 22, fw = w - 22, fh = h * 0.52;
    c.FillRect(6, 8, 4, int(h) - 12, Rgb(200, 200, 200));
    FillDisc(c, 8, 8, 4, kGold);
    // The area reaches 8 pixels above and below the flag because the wave moves the cloth by up to
    // 5; a tighter box would cut off the crests.
    FillShape(
        c, fx, fy - 8, fx + fw, fy + fh + 8,
        [=](double x, double y) {
            // u runs from 0 at the pole to 1 at the free edge. Multiplying the wave by u holds the
            // cloth still at the pole and lets it swing most at the far end.
            const double u = (x - fx) / fw, lift = 5 * std::sin(u * 2.4 * kPi - phase) * u;
            const double v = (y - fy - lift) / fh;
            return u >= 0 && u <= 1 && v >= 0 && v <= 1;
        },
        [=](double x, double y) {
            // The same wave as in the shape above. Both must change together, or the pattern would
            // slide against the flag's edge.
            const double u = (x - fx) / fw, lift = 5 * std::sin(u * 2.4 * kPi - phase) * u;
            const double v = (y - fy - lift) / fh;
            // Brightness swings between 0.7 and 1.0 along the wave, which reads as folds.
            const double light = 0.85 + 0.15 * std::cos(u * 2.4 * kPi - phase);
            Rgba base;
            if (first) {
                // An upright and a level band through the middle make the red cross. As u and v
                // are fractions of the cloth, the bands bend with it.
                base = (std::abs(u - 0.5) < 0.09 || std::abs(v - 0.5) < 0.13) ? Rgb(200, 24, 40) : kWhite;
            } else {
                // Distances from the two diagonals, again in fractions of the flag, give the white
                // saltire on blue.
                const double d1 = std::abs(v - u), d2 = std::abs(v - (1 - u));
                base = (d1 < 0.1 || d2 < 0.1) ? kWhite : Rgb(0, 84, 166);
            }
            return Shade(base, light);
        });
    // The first nation name goes with the \"england\" icon and the second with any other; if the
    // list is too short, the icon's own name is the label.
    const std::string label =
        art.nationNames.size() > (first ? 0u : 1u) ? art.nationNames[first ? 0 : 1] : name;
    art.bold->SetPixelSize(20);
    const int y = int(h) - 18;
    // The black copy, one pixel right and down, goes first and serves as a shadow for the gold
    // text.
    art.bold->DrawText(c, AlignedPen(*art.bold, label, int(w / 2) + 1, 2), y + 1, label, kBlack);
    art.bold->DrawText(c, AlignedPen(*art.bold, label, int(w / 2), 2), y, label, kGold);
}

// A kick of the shoot-out: frame 0 (icon 1559) missed, a red disc with a cross; frame 1 (1560) scored,
// a green disc.
void Shootout(Canvas& c, int frame) {
    const double s = c.width(), m = s / 2;
    FillDisc(c, m, m, m - 0.5, kBlack);
    // Only frame 1 is green; the cross below is added for frame 0 alone.
    FillDisc(c, m, m, m - 2, frame == 1 ? kGreen : kRed);
    if (frame == 0) {
        DrawStroke(c, s * 0.3, s * 0.3, s * 0.7, s * 0.7, 2.2, kWhite);
        DrawStroke(c, s * 0.7, s * 0.3, s * 0.3, s * 0.7, 2.2, kWhite);
    }
}

// Left and right arrows over (5, 5) and (20, 5), 15 x 30 each.
void LRScroll(Canvas& c) {
    FillRoundRect(c, 3, 3, 34, 34, 6, kNavy);
    FillRoundRect(c, 4, 4, 32, 32, 5, kBlue);
    // The arrows sit in the middle of their click areas: 5 + 7.5 = 12.5 and 20 + 7.5 = 27.5
    // across, 5 + 15 = 20 down. The thin bar drawn after them marks the border between the two
    // areas.
    Arrow(c, 12.5, 20, 7, kPi, kGold);
    Arrow(c, 27.5, 20, 7, 0, kGold);
    c.FillRect(20, 8, 1, 24, kNavy);
}

// The arrow pointer, its hot spot at the top-left corner.
void Pointer(Canvas& c) {
    // The corners are fixed pixels for a 12 x 19 shape and do not scale with the canvas. The tip
    // must stay at (0, 0), where the hot spot is.
    const auto outline =
        Polygon({{0, 0}, {0, 16.5}, {4, 12.8}, {7, 18.8}, {9.6, 17.6}, {6.8, 11.8}, {11.8, 11.8}});
    const auto inner =
        Polygon({{1.2, 2.8}, {1.2, 13.8}, {4.3, 10.8}, {7.6, 16.8}, {8.1, 16.5}, {5.1, 10.6}, {9, 10.6}});
    FillShape(c, 0, 0, 12, 19, outline, kBlack);
    FillShape(c, 0, 0, 12, 19, inner, kWhite);
}

// A spinning ball: the frame turns its panels.
void Hourglass(Canvas& c, int frame) {
    const double s = c.width(), m = s / 2;
    FillDisc(c, m, m, m - 0.5, kBlack);
    FillDisc(c, m, m, m - 1.8, kWhite);
    // Twenty frames make a full turn, 18 degrees each. The five spots are 72 degrees apart, so the
    // picture already repeats every 4 frames, and a different number of spots would change that.
    const double turn = frame * 2 * kPi / 20;
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * kPi / 5;
        FillDisc(c, m + std::cos(a) * m * 0.55, m + std::sin(a) * m * 0.55, m * 0.2, kBlack);
    }
    FillDisc(c, m, m, m * 0.22, Shade(kGold, 0.8));
}

void SmallArrow(Canvas& c) {
    // Fixed for a cell of 12 x 12: centre 6, with the arrow reaching just under 6 pixels.
    Arrow(c, 6, 6, 5.5, 0, kGold);
}

void Trophy(Canvas& c) {
    const double s = c.width();
    // The handles are rings painted before the cup, which then covers their inner sides and leaves
    // only the outer curves showing.
    FillShape(c, 0, 0, s, s, Ring(s * 0.2, s * 0.34, s * 0.16, s * 0.1), kGold);
    FillShape(c, 0, 0, s, s, Ring(s * 0.8, s * 0.34, s * 0.16, s * 0.1), kGold);
    FillShape(
        c, 0, 0, s, s,
        Polygon({{s * 0.24, s * 0.12}, {s * 0.76, s * 0.12}, {s * 0.66, s * 0.56}, {s * 0.34, s * 0.56}}),
        Vertical(0, s, Rgb(255, 230, 140), Rgb(190, 140, 30)));
    // The stem runs from the bottom of the cup at 0.56 to the foot at 0.76. The extra pixel keeps
    // it visible on small icons, where 0.08 of the size rounds down to 0.
    c.FillRect(int(s * 0.46), int(s * 0.56), int(s * 0.08) + 1, int(s * 0.2), Rgb(190, 140, 30));
    FillRoundRect(c, s * 0.28, s * 0.76, s * 0.44, s * 0.16, 2, kSteel);
}

using IconPainter = std::function<void(Canvas&, int frame, const IconSpec&, ArtContext&)>;

// Maps the painter name in an icon's spec to its drawing code. The map is built once, on the first
// call, and both functions at the end of the file read it. The entries share one signature, and
// each passes on just what its painter needs.
const std::map<std::string, IconPainter>& Painters() {
    static const std::map<std::string, IconPainter> painters = {
        {"panel", [](Canvas& c, int, const IconSpec&, ArtContext&) { Panel(c); }},
        {"blank", [](Canvas&, int, const IconSpec&, ArtContext&) {}},
        {"gauge",
         [](Canvas& c, int f, const IconSpec& s, ArtContext&) {
             // The clock's gauge fills from its top (frame 0 the fill, frame 1 the tube); a training
             // gauge shows the empty tube above its knob (frame 0) and the share below it, filled.
             if (s.name == "tube2" && f == 1) Gauge(c, 0);
             // On frame 1 of \"tube2\" the fill has already been painted, so the tube's wall and
             // graduations land on top of it. Icons with other names pass their frame straight
             // through.
             Gauge(c, s.name == "tube2" ? 1 : f);
         }},
        {"disc",
         [](Canvas& c, int, const IconSpec&, ArtContext&) {
             FillDisc(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 0.5, kBlack);
             FillDisc(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1.5, kRed);
         }},
        {"radio", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Radio(c, f); }},
        {"pictogram", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Pictogram(c, f); }},
        {"badges", [](Canvas& c, int f, const IconSpec&, ArtContext& a) { Badges(c, f, a); }},
        {"padlock", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Padlock(c, f); }},
        {"kitbadge", [](Canvas& c, int f, const IconSpec& s,
                        ArtContext& a) { KitBadge(c, 100 * (std::stoi(s.name.substr(3)) - 1) + f, a); }},
        {"arrotick", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Arrotick(c, f); }},
        {"cards", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Cards(c, f); }},
        {"players",
         [](Canvas& c, int f, const IconSpec&, ArtContext&) {
             // Shirt colours wrap after twelve while the shorts turn black from frame 8, so frames
             // 2 and 14 share a shirt but differ in their shorts.
             Figure(c, kKitColours[f % kKitColourCount], f < 8 ? kWhite : kBlack);
         }},
        {"iso", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Iso(c, f); }},
        {"ball", [](Canvas& c, int, const IconSpec&, ArtContext&) { Ball(c); }},
        {"arrows",
         [](Canvas& c, int f, const IconSpec&, ArtContext&) {
             // Frame 0 points up and each further frame turns 45 degrees clockwise: 2 is right, 4
             // down and 6 left.
             Arrow(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 1, -kPi / 2 + f * kPi / 4, kGold);
         }},
        {"pitch", [](Canvas& c, int, const IconSpec&, ArtContext&) { MiniPitch(c); }},
        {"graphscale",
         [](Canvas& c, int, const IconSpec& s, ArtContext&) {
             // The icon's name selects the variant: \"line\" is the evenly spaced scale, \"line2\"
             // the minutes scale, and any other name the overlay.
             GraphScale(c, s.name == "line" ? 0 : s.name == "line2" ? 1 : 2);
         }},
        {"segments", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Segments(c, f); }},
        {"wheels", [](Canvas& c, int, const IconSpec& s, ArtContext&) { Wheels(c, s.name); }},
        {"tabline", [](Canvas& c, int f, const IconSpec&, ArtContext&) { TabLine(c, f); }},
        {"digits", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Digit(c, f); }},
        {"stand", [](Canvas& c, int f, const IconSpec& s, ArtContext&) { PaintStandPiece(c, s.name, f); }},
        {"axis", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Axis(c, f); }},
        {"star", [](Canvas& c, int, const IconSpec&, ArtContext&) { Star(c); }},
        {"groundmap", [](Canvas& c, int, const IconSpec& s, ArtContext&) { PaintGroundView(c, s.name); }},
        {"nation", [](Canvas& c, int f, const IconSpec& s, ArtContext& a) { Nation(c, f, s.name, a); }},
        {"section",
         [](Canvas& c, int f, const IconSpec& s, ArtContext&) { PaintStandSection(c, s.name, f); }},
        {"shootout", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Shootout(c, f); }},
        {"lrscroll", [](Canvas& c, int, const IconSpec&, ArtContext&) { LRScroll(c); }},
        {"pointer", [](Canvas& c, int, const IconSpec&, ArtContext&) { Pointer(c); }},
        {"hourglass", [](Canvas& c, int f, const IconSpec&, ArtContext&) { Hourglass(c, f); }},
        {"smallarrow", [](Canvas& c, int, const IconSpec&, ArtContext&) { SmallArrow(c); }},
        {"trophy", [](Canvas& c, int, const IconSpec&, ArtContext&) { Trophy(c); }},
    };
    return painters;
}

} // namespace

// Lets a caller check a spec's painter name beforehand, since PaintIcon throws on one that is not
// in the map.
bool KnownIconPainter(const std::string& painter) {
    return Painters().count(painter) != 0;
}

// Each call starts from a new canvas of the spec's size, so frames can be painted in any order.
// The art context is not const because painters that write text change the size of its bold face.
Canvas PaintIcon(const IconSpec& background, int frame, ArtContext& art) {
    Canvas canvas(background.width, background.height);
    // at() throws std::out_of_range for an unknown painter name. The frame is passed on unchecked,
    // and several painters index tables with it, so it must be in the range of the chosen painter.
    Painters().at(background.painter)(canvas, frame, background, art);
    return canvas;
}
