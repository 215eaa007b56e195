// The stadium planner's pictures. The planner draws the ground view at (250, 76) and each piece of a
// stand with its top left corner at a place of its own (the far stand, the stands beside the pitch
// and the two far corners, a place for each group of shapes: terraces, the 'A' stands, the 'B'
// stands). Every piece is drawn here in the screen's own coordinates, moved by its place, so that
// the pieces of one view meet around one pitch: the far stand behind its far line, the side stands
// beyond its side lines, the corners between them, and none of them on the grass.
#include "menugfx/stadium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "menugfx/art.h"

namespace {

using namespace palette;

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// A view of the ground: its pitch on the screen (the side lines and the far and near lines, in
// pixels), where the stands beside the pitch begin (a little nearer than the far line, so that a
// corner piece fills the gap between them and the far stand), and how wide on the screen a unit of
// depth of those stands is.
struct View {
    double left, right, far, near;
    double sideStart;
    double sideDepth;
};
// Looking at an end: the pitch's width across the screen. Looking at a side: its length, the width
// foreshortened.
constexpr View kEndView{330, 533, 215, 318, 220, 1.0};
constexpr View kSideView{322, 560, 228, 296, 232, 0.756};
// A far stand's depth runs up the screen foreshortened; a stand beside the pitch leans outward as it
// rises, so that its tiers' fronts show.
constexpr double kFarDepth = 0.3;
constexpr double kLean = 0.12;
constexpr Point kGroundPlace{250, 76};

// A tier of a stand, across its depth (0 at the pitch) and height: its front wall from its foot to
// the first row, then the rows rising to the back row.
struct Tier {
    double front, back, foot, wall, top;
};
struct Profile {
    std::vector<Tier> tiers;
    bool terrace = false;
    double roofFrom = 0, roofTo = 0, roofHeight = 0, fascia = 0; // no roof when roofTo is 0
    double Depth() const { return tiers.back().back; }
    double Top() const { return tiers.back().top; }
};

// Shapes 0 terrace, 1 covered terrace, 2..5 the 'A' stands of 1..3 tiers (2 and 5 alike in tiers:
// 2 is no style's shape and is drawn as one tier), 6..9 the 'B' stands (6 no style's, one tier).
// An 'A' stand's roof covers its back rows; a 'B' stand is steeper under a deep roof.
Profile ShapeProfile(int shape) {
    Profile p;
    if (shape <= 1) {
        p.terrace = true;
        p.tiers = {{0, 41, 0, 2, 14}};
        if (shape == 1) {
            p.roofFrom = 12;
            p.roofTo = 41;
            p.roofHeight = 20;
            p.fascia = 3;
        }
        return p;
    }
    const bool b = shape >= 6;
    const int tiers = std::max(1, shape - (b ? 6 : 2));
    const double depth = b ? 25 : 27, step = b ? 19 : 20, rise = b ? 20 : 18, spacing = b ? 30 : 28;
    for (int t = 0; t < tiers; ++t)
        p.tiers.push_back({t * step, t * step + depth, t * spacing, t * spacing + 4, t * spacing + 4 + rise});
    p.roofFrom = b ? p.Depth() * 0.35 : p.Depth() - 12;
    p.roofTo = p.Depth() + 1;
    p.roofHeight = p.Top() + (b ? 8 : 6);
    p.fascia = 4;
    return p;
}

// A corner piece: the stand's tiers a little lower, without the roof.
Profile CornerProfile(int shape) {
    Profile p = ShapeProfile(shape);
    for (Tier& t : p.tiers) {
        t.foot *= 0.9;
        t.wall *= 0.9;
        t.top *= 0.9;
    }
    p.roofTo = 0;
    return p;
}

enum class Role { Far, Left, Right, CornerLeft, CornerRight };
enum class Group { Terrace, A, B };

struct PieceFile {
    bool end;
    Role role;
    Group group;
};

// The files of the pieces by name, without the planned variants' final "t". West's far stand has
// files of its own, drawn as East's (its planned 'A' stands are East's file).
const std::map<std::string, PieceFile>& PieceFiles() {
    static const std::map<std::string, PieceFile> files = {
        {"nw1", {true, Role::CornerLeft, Group::A}},
        {"nw2", {true, Role::CornerLeft, Group::B}},
        {"nsnterr", {true, Role::Far, Group::Terrace}},
        {"ns1", {true, Role::Far, Group::A}},
        {"ns2", {true, Role::Far, Group::B}},
        {"ne1", {true, Role::CornerRight, Group::A}},
        {"ne4", {true, Role::CornerRight, Group::B}},
        {"nswterr", {true, Role::Left, Group::Terrace}},
        {"nwe1", {true, Role::Left, Group::A}},
        {"nwe2", {true, Role::Left, Group::B}},
        {"nseterr", {true, Role::Right, Group::Terrace}},
        {"nea1", {true, Role::Right, Group::A}},
        {"nea2", {true, Role::Right, Group::B}},
        {"ne2", {false, Role::CornerLeft, Group::A}},
        {"ne3", {false, Role::CornerLeft, Group::B}},
        {"ewnterr", {false, Role::Left, Group::Terrace}},
        {"n1", {false, Role::Left, Group::A}},
        {"n2", {false, Role::Left, Group::B}},
        {"eweterr", {false, Role::Far, Group::Terrace}},
        {"ea1", {false, Role::Far, Group::A}},
        {"ea2", {false, Role::Far, Group::B}},
        {"ewwterr", {false, Role::Far, Group::Terrace}},
        {"wes1", {false, Role::Far, Group::A}},
        {"wes2", {false, Role::Far, Group::B}},
        {"se1", {false, Role::CornerRight, Group::A}},
        {"se2", {false, Role::CornerRight, Group::B}},
        {"ewsterr", {false, Role::Right, Group::Terrace}},
        {"sou1", {false, Role::Right, Group::A}},
        {"sou2", {false, Role::Right, Group::B}},
    };
    return files;
}

// Where the planner puts the top left corner of each place's pieces: by group (terraces, 'A', 'B'),
// a corner's by its two groups of corners.
Point PiecePlace(const PieceFile& f) {
    struct Places {
        Point cornerLeft[2], far[3], cornerRight[2], left[3], right[3];
    };
    static constexpr Places kEnd{{{243, 101}, {240, 117}},
                                 {{318, 174}, {320, 100}, {324, 83}},
                                 {{525, 117}, {533, 116}},
                                 {{247, 184}, {231, 113}, {246, 110}},
                                 {{527, 198}, {525, 127}, {516, 121}}};
    static constexpr Places kSide{{{240, 105}, {241, 112}},
                                  {{292, 161}, {293, 106}, {290, 86}},
                                  {{546, 124}, {556, 124}},
                                  {{244, 172}, {233, 156}, {246, 105}},
                                  {{543, 204}, {544, 144}, {560, 131}}};
    const Places& p = f.end ? kEnd : kSide;
    const int g = int(f.group), corner = f.group == Group::B ? 1 : 0;
    switch (f.role) {
        case Role::CornerLeft: return p.cornerLeft[corner];
        case Role::Far: return p.far[g];
        case Role::CornerRight: return p.cornerRight[corner];
        case Role::Left: return p.left[g];
        case Role::Right: return p.right[g];
    }
    return {0, 0};
}

// The shape that frame f of a place's file shows. A corner's file holds the corners of its group's
// four shapes; the side view's left stand takes a shape above 4 less 1, so its 'A' file has three
// frames (the shapes 2, 3 and 4, where a three-tier 'A' stand shows as its two-tier neighbour).
int PieceShape(const PieceFile& f, int frame) {
    switch (f.group) {
        case Group::Terrace: return frame;
        case Group::A: return 2 + frame;
        case Group::B: return 6 + frame;
    }
    return 0;
}

struct Colours {
    Rgba rows, rowsLit, wall, roof, fascia, cut;
};
constexpr Rgba kStructure = Rgb(44, 46, 54);

Colours PieceColours(bool terrace, bool planned) {
    const Rgba wall = Rgb(214, 214, 204), cut = Rgb(118, 120, 126);
    const Rgba roof = planned ? Rgb(196, 176, 120) : Rgb(150, 158, 170);
    const Rgba fascia = planned ? Rgb(150, 120, 60) : Rgb(96, 104, 118);
    if (terrace)
        return planned ? Colours{Rgb(170, 140, 70), Rgb(214, 184, 100), wall, roof, fascia, cut}
                       : Colours{Rgb(124, 124, 116), Rgb(166, 166, 156), wall, roof, fascia, cut};
    return planned ? Colours{Rgb(196, 140, 36), Rgb(240, 190, 70), wall, roof, fascia, cut}
                   : Colours{Rgb(146, 32, 32), Rgb(194, 52, 46), wall, roof, fascia, cut};
}

// Draws one piece: points of the stand (along its length 0..1 from its far end or, for a corner,
// from the far stand round to the side stand; depth; height) on the screen, filled into the canvas
// that the piece's place puts at its top left corner. A piece that would leave its canvas stops
// the tool: the file's size in icons.txt is too small for it.
class PieceDrawer {
public:
    PieceDrawer(Canvas& c, const View& v, Role role, Point place, const std::string& what)
        : c_(c), v_(v), role_(role), place_(place), what_(what) {}

    Point At(double along, double depth, double height) const {
        const double lean = depth * v_.sideDepth + height * kLean;
        const double sideY = v_.sideStart + along * (v_.near - v_.sideStart) - height;
        switch (role_) {
            case Role::Far:
                return {v_.left + along * (v_.right - v_.left), v_.far - depth * kFarDepth - height};
            case Role::Left: return {v_.left - lean, sideY};
            case Role::Right: return {v_.right + lean, sideY};
            case Role::CornerLeft:
            case Role::CornerRight: {
                const double s = std::sin(along * kPi / 2), co = std::cos(along * kPi / 2);
                const double x = role_ == Role::CornerLeft ? v_.left - lean * s : v_.right + lean * s;
                return {x, v_.far + (v_.sideStart - v_.far) * s - depth * kFarDepth * co - height};
            }
        }
        return {0, 0};
    }

    void Fill(const std::vector<Point>& points, Rgba colour) {
        std::vector<std::pair<double, double>> local;
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Point& p : points) {
            local.push_back({p.x - place_.x, p.y - place_.y});
            x0 = std::min(x0, p.x - place_.x);
            y0 = std::min(y0, p.y - place_.y);
            x1 = std::max(x1, p.x - place_.x);
            y1 = std::max(y1, p.y - place_.y);
        }
        if (x0 < -0.01 || y0 < -0.01 || x1 > c_.width() + 0.01 || y1 > c_.height() + 0.01) {
            std::fprintf(stderr, "menugfx: %s reaches (%.1f, %.1f)-(%.1f, %.1f) of its %d x %d picture\n",
                         what_.c_str(), x0, y0, x1, y1, c_.width(), c_.height());
            std::exit(1);
        }
        FillShape(c_, x0, y0, x1, y1, Polygon(local), colour);
    }

    // The surface between two lines of the profile, (d0, z0) and (d1, z1), along a0..a1.
    void Surface(double a0, double a1, double d0, double z0, double d1, double z1, Rgba colour) {
        const bool corner = role_ == Role::CornerLeft || role_ == Role::CornerRight;
        const int steps = corner ? 12 : 1;
        for (int i = 0; i < steps; ++i) {
            const double s = a0 + (a1 - a0) * i / steps, t = a0 + (a1 - a0) * (i + 1) / steps;
            Fill({At(s, d0, z0), At(t, d0, z0), At(t, d1, z1), At(s, d1, z1)}, colour);
        }
    }

    // A section across the stand at the along position (the cut end a side stand shows to the view).
    void Cut(double along, const std::vector<std::pair<double, double>>& shape, Rgba colour) {
        std::vector<Point> points;
        for (const auto& [d, z] : shape) points.push_back(At(along, d, z));
        Fill(points, colour);
    }

private:
    Canvas& c_;
    const View& v_;
    Role role_;
    Point place_;
    std::string what_;
};

// What shows beneath and between the tiers, then each tier: its front wall and its rows.
void DrawTiers(PieceDrawer& d, const Profile& p, const Colours& k) {
    d.Surface(0, 1, 0, 0, p.Depth(), p.Top(), kStructure);
    for (const Tier& t : p.tiers) {
        d.Surface(0, 1, t.front, t.foot, t.front, t.wall, k.wall);
        d.Surface(0, 1, t.front, t.wall, t.back, t.top, k.rows);
        const int rows = std::max(2, int((t.top - t.wall) / (p.terrace ? 3 : 4)));
        for (int r = 0; r < rows; ++r) {
            const double u0 = (r + 0.15) / rows, u1 = (r + 0.6) / rows;
            d.Surface(0, 1, t.front + (t.back - t.front) * u0, t.wall + (t.top - t.wall) * u0,
                      t.front + (t.back - t.front) * u1, t.wall + (t.top - t.wall) * u1, k.rowsLit);
        }
    }
}

void DrawStand(PieceDrawer& d, const Profile& p, const Colours& k, bool cutEnd) {
    const double depth = p.Depth(), top = p.Top();
    DrawTiers(d, p, k);
    if (p.roofTo > 0) {
        d.Surface(0, 1, p.roofFrom, p.roofHeight - p.fascia, p.roofFrom, p.roofHeight, k.fascia);
        d.Surface(0, 1, p.roofFrom, p.roofHeight, p.roofTo, p.roofHeight,
                  cutEnd ? Rgba{k.roof.r, k.roof.g, k.roof.b, 150} : k.roof);
    }
    if (!cutEnd) return;
    // The stand's near end, cut across: each tier, the back wall and the roof on its post.
    for (const Tier& t : p.tiers)
        d.Cut(1, {{t.front, t.foot}, {t.front, t.wall}, {t.back, t.top}, {t.back, t.foot}}, k.cut);
    d.Cut(1, {{depth - 3, 0}, {depth - 3, top}, {depth, top}, {depth, 0}}, k.cut);
    if (p.roofTo > 0) {
        const double post = p.roofTo - 2.5;
        d.Cut(1, {{post, top}, {post, p.roofHeight}, {post + 1.5, p.roofHeight}, {post + 1.5, top}},
              k.fascia);
        d.Cut(1,
              {{p.roofFrom, p.roofHeight - p.fascia},
               {p.roofFrom, p.roofHeight},
               {p.roofTo, p.roofHeight},
               {p.roofTo, p.roofHeight - 2}},
              k.fascia);
    }
}

} // namespace

void PaintStandPiece(Canvas& c, const std::string& name, int frame) {
    const bool planned = name.back() == 't';
    const std::string base = planned ? name.substr(0, name.size() - 1) : name;
    const auto it = PieceFiles().find(base);
    if (it == PieceFiles().end()) {
        std::fprintf(stderr, "menugfx: %s is no piece of the stadium planner\n", name.c_str());
        std::exit(1);
    }
    const PieceFile& f = it->second;
    const int shape = PieceShape(f, frame);
    const bool corner = f.role == Role::CornerLeft || f.role == Role::CornerRight;
    const Profile p = corner ? CornerProfile(shape) : ShapeProfile(shape);
    PieceDrawer d(c, f.end ? kEndView : kSideView, f.role, PiecePlace(f),
                  name + " frame " + std::to_string(frame));
    const Colours k = PieceColours(p.terrace, planned);
    if (corner)
        DrawTiers(d, p, k);
    else
        DrawStand(d, p, k, f.role == Role::Left || f.role == Role::Right);
}

void PaintGroundView(Canvas& c, const std::string& name) {
    const double w = c.width(), h = c.height();
    const View& v = name == "north" || name == "south" ? kEndView : kSideView;
    const bool end = &v == &kEndView;
    FillShape(c, 0, 0, w, h, RoundRect(0, 0, w, h, 10), Vertical(0, h, Rgb(26, 36, 58), Rgb(52, 54, 60)));
    const double l = v.left - kGroundPlace.x, r = v.right - kGroundPlace.x;
    const double f = v.far - kGroundPlace.y, n = v.near - kGroundPlace.y;
    // The ground in front of the stand the view is seen from.
    FillShape(c, l - 30, n, r + 30, n + 10, Polygon({{l, n}, {r, n}, {r + 30, n + 10}, {l - 30, n + 10}}),
              Rgb(96, 98, 104));
    const int stripes = end ? 8 : 12;
    FillShape(c, l, f, r, n, Polygon({{l, f}, {r, f}, {r, n}, {l, n}}), [&](double x, double y) {
        const double u = end ? (y - f) / (n - f) : (x - l) / (r - l);
        return int(u * stripes) % 2 == 0 ? kGrass : kGrassDark;
    });
    const Rgba line{255, 255, 255, 220};
    const double il = l + 3, ir = r - 3, iff = f + 3, in = n - 3, cx = (il + ir) / 2, cy = (iff + in) / 2;
    const double pw = ir - il, ph = in - iff;
    auto box = [&](double x0, double y0, double x1, double y1) {
        DrawStroke(c, x0, y0, x1, y0, 1, line);
        DrawStroke(c, x1, y0, x1, y1, 1, line);
        DrawStroke(c, x1, y1, x0, y1, 1, line);
        DrawStroke(c, x0, y1, x0, y0, 1, line);
    };
    box(il, iff, ir, in);
    // The pitch is 105 x 68: across the screen its width (an end) or its length (a side).
    const double across = end ? 68 : 105, deep = end ? 105 : 68;
    const double rx = 9.15 / across * pw, ry = 9.15 / deep * ph;
    FillShape(
        c, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
        [&](double x, double y) {
            const double e = std::hypot((x - cx) / rx, (y - cy) / ry);
            return e <= 1 && e >= 1 - 1.0 / std::min(rx, ry);
        },
        line);
    if (end) {
        DrawStroke(c, il, cy, ir, cy, 1, line);
        for (const double g : {iff, in}) {
            const double dir = g == iff ? 1 : -1;
            box(cx - 20.15 / 68 * pw, g, cx + 20.15 / 68 * pw, g + dir * 16.5 / 105 * ph);
            box(cx - 9.16 / 68 * pw, g, cx + 9.16 / 68 * pw, g + dir * 5.5 / 105 * ph);
        }
        // The near goal: posts and bar on its line.
        const double gw = 3.66 / 68 * pw;
        box(cx - gw, in - 7, cx + gw, in);
    } else {
        DrawStroke(c, cx, iff, cx, in, 1, line);
        for (const double g : {il, ir}) {
            const double dir = g == il ? 1 : -1;
            box(g, cy - 20.15 / 68 * ph, g + dir * 16.5 / 105 * pw, cy + 20.15 / 68 * ph);
            box(g, cy - 9.16 / 68 * ph, g + dir * 5.5 / 105 * pw, cy + 9.16 / 68 * ph);
            // The goal: two posts standing on the line and the bar between them.
            const double gy = 3.66 / 68 * ph;
            DrawStroke(c, g, cy - gy, g, cy - gy - 5, 1, line);
            DrawStroke(c, g, cy + gy, g, cy + gy - 5, 1, line);
            DrawStroke(c, g, cy - gy - 5, g, cy + gy - 5, 1, line);
        }
    }
}

void PaintStandSection(Canvas& c, const std::string& name, int frame) {
    const double w = c.width(), h = c.height();
    const Colours k = PieceColours(false, false), t = PieceColours(true, false);
    if (name.rfind("sidetie", 0) == 0 || name.rfind("corners", 0) == 0) {
        // The stand's face as the pitch sees it, tier above tier under its roof, or the joining piece
        // at one of its ends, lower and falling away from it (frames 2 and 0 stand on the stand's
        // right, 3 and 1 on its left). A joining piece leaves its last two rows clear: the planner
        // sets it two pixels lower than the stand.
        const int tiers = name.back() - '0';
        const bool joining = name[0] == 'c';
        const double foot = joining ? h - 2 : h, scale = joining ? 0.9 : 1.0;
        const double band = tiers == 1 ? 20 : 14, gap = 3, height = tiers * band + (tiers - 1) * gap;
        const bool standOnLeft = frame % 2 == 0;
        auto rise = [&](double x) { return joining ? 1 - 0.55 * (standOnLeft ? x / w : 1 - x / w) : 1.0; };
        FillShape(
            c, 0, 0, w, h,
            [&](double x, double y) { return y <= foot && y >= foot - height * scale * rise(x); },
            [&](double x, double y) {
                const double own = (foot - y) / (scale * rise(x)), inBand = std::fmod(own, band + gap);
                if (inBand > band) return kStructure;
                if (inBand < 1.5) return k.wall;
                return int(inBand / 3) % 2 == 0 ? k.rowsLit : k.rows;
            });
        if (!joining) {
            const int y = int(foot - height - 6);
            c.FillRect(0, y, int(w), 3, k.fascia);
            for (const double x : {3.0, w / 2 - 1, w - 5}) c.FillRect(int(x), y + 3, 2, 3, k.fascia);
        }
        return;
    }
    const bool cornerPiece = name == "Lcorntop" || name == "Rcorntop";
    if (cornerPiece) {
        // A corner from above, the pitch's corner at the top of the side it joins the stand on: its
        // rows curve from the stand's run round to the side stand's.
        const bool left = name[0] == 'L';
        const double cx = left ? w : 0, cy = 2, inner = 6, outer = h - 2;
        FillShape(
            c, 0, 0, w, h,
            [&](double x, double y) {
                const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
                return dy >= 0 && (left ? dx <= 0 : dx >= 0) && r >= inner && r <= outer;
            },
            [&](double x, double y) {
                const double r = std::hypot(x - cx, y - cy);
                return int((r - inner) / 3) % 2 == 0 ? k.rowsLit : k.rows;
            });
        return;
    }
    // A stand from above, the pitch along the top: terrace steps, a covered terrace's roof over its
    // back, an 'A' stand's tiers ("topstadb") with a roof over its back rows, a 'B' stand's
    // ("topstada", "toptier") under a deep roof.
    const bool terrace = name == "topter" || name == "topteroo";
    const Colours& rows = terrace ? t : k;
    c.FillRect(0, 1, int(w), 1, Rgba{255, 255, 255, 220});
    FillShape(c, 0, 3, w, h, Polygon({{0, 3}, {w, 3}, {w, h}, {0, h}}),
              [&](double, double y) { return int((y - 3) / 3) % 2 == 0 ? rows.rowsLit : rows.rows; });
    if (!terrace)
        for (const double y : {h * 0.38, h * 0.66}) c.FillRect(0, int(y), int(w), 2, kStructure);
    const double roofFrom = name == "topter" ? h : name == "topstadb" ? h * 0.72 : h * 0.4;
    if (name == "topteroo") {
        FillShape(c, 0, h * 0.5, w, h, Polygon({{0, h * 0.5}, {w, h * 0.5}, {w, h}, {0, h}}),
                  Rgba{k.roof.r, k.roof.g, k.roof.b, 170});
    } else if (roofFrom < h) {
        FillShape(c, 0, roofFrom, w, h, Polygon({{0, roofFrom}, {w, roofFrom}, {w, h}, {0, h}}),
                  Rgba{k.roof.r, k.roof.g, k.roof.b, 170});
        c.FillRect(0, int(roofFrom), int(w), 2, k.fascia);
    }
}
