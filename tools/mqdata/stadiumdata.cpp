/*
 * Generates the stadium's models and textures, and checks them once they are in the paks.
 * StadiumModelFiles fixes the list and order of the models, and MakeStadium builds them in that
 * same order, pairing each with its name by position. Each model is drawn into a Mesh in
 * world-like units, turned or scaled to what the loader expects, and written as a .nod file, after
 * which AddTextures appends the pictures. CheckStadium goes through the same list, testing layout
 * and textures before it lets the game's loader touch a model.
 */
#include "mqdata/stadiumdata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "formats/gamesets.h"
#include "formats/nodwrite.h"
#include "formats/texwrite.h"
#include "mq/sim/matchstate.h"
#include "mq/view/nodfiles.h"
#include "mq/view/pcmisc.h"
#include "mq/view/pitch.h"
#include "mq/view/pitchlines.h"
#include "mq/view/textures.h"
#include "platform/memory.h"

namespace {

constexpr const char* kTextures = "WORLDGFX\\TEXTURES";
constexpr const char* kBallDir = "MODEL\\Misc";
constexpr int kLevels = 8;
// The first four are corners in the order of Square, the last four sides in the order of
// SideFrame. MakeStadium relies on this split when it takes piece - 4 as the side.
const char* const kPieces[8] = {"ne", "se", "sw", "nw", "north", "east", "south", "west"};

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A model being drawn up in world-like units, turned into file units at the end.
class Mesh {
public:
    // Returns the index of a name already listed, so a model stores each texture once however many
    // surfaces use it.
    int Texture(const std::string& name) {
        for (size_t i = 0; i < model_.textures.size(); ++i)
            if (model_.textures[i] == name) return int(i);
        model_.textures.push_back(name);
        return int(model_.textures.size() - 1);
    }
    // Corners in either order: they are put counter-clockwise seen from the side `front` points to.
    // The texture's bottom edge along a -> b, its top along d -> c, whichever way round they go.
    void Quad(V3 a, V3 b, V3 c, V3 d, V3 front, int texture, uint8_t flags = 0) {
        // The cross product of the first two edges points to the side from which the corners run
        // counter-clockwise. If that is away from `front`, the order becomes a, d, c, b and the
        // coordinates move with the corners: a keeps (0, 1) and c keeps (1, 0), so the picture
        // isn't mirrored or turned by the swap.
        if (Dot(Cross(b - a, c - a), front) < 0)
            Add({a, d, c, b}, 4, texture, flags, {0, 0, 1, 1}, {1, 0, 0, 1});
        else
            Add({a, b, c, d}, 4, texture, flags, {0, 1, 1, 0}, {1, 1, 0, 0});
    }
    void Tri(V3 a, V3 b, V3 c, V3 front, int texture, uint8_t flags = 0) {
        // The fourth entry only fills the array, as Add reads three corners. The triangle shows
        // half of the texture, with a, b and c placed as in Quad.
        if (Dot(Cross(b - a, c - a), front) < 0)
            Add({a, c, b, b}, 3, texture, flags, {0, 1, 1, 0}, {1, 0, 1, 0});
        else
            Add({a, b, c, c}, 3, texture, flags, {0, 1, 1, 0}, {1, 1, 0, 0});
    }
    // An upright box's four sides and top.
    void Box(V3 lo, V3 hi, int texture) {
        const V3 c = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        // Each face names its own outward direction and leaves the winding to Quad. Starting each
        // side with its lower edge keeps the texture upright.
        Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0},
             texture);
        Quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0},
             texture);
        Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0},
             texture);
        Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {1, 0, 0},
             texture);
        Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 0, 1},
             texture);
        (void)c;
    }
    // World points to file points: divided by a scale, or the stands' and horizon's turn back from
    // the centre spot (the loader turns a quarter the other way and moves the origin there).
    NodWriteModel Scaled(double sx, double sy, double sz) const {
        // Works on a copy, so the mesh itself stays in drawing units.
        NodWriteModel m = model_;
        for (NodWritePoint& p : m.points) p = {float(p.x / sx), float(p.y / sy), float(p.z / sz), 0, 0};
        return m;
    }
    NodWriteModel FromCentreSpot() const {
        NodWriteModel m = model_;
        const PitchGeometryRecord g;
        for (NodWritePoint& p : m.points) {
            const double dx = p.x - g.CentreX, dy = p.y - g.HalfwayY;
            // The offset (dx, dy) is stored as (-dy, dx): a point 10 along x from the centre spot
            // becomes (0, 10). A pure turn and shift keeps the winding, so the surfaces still face
            // the way Quad set them.
            p = {float(-dy), float(dx), p.z, 0, 0};
        }
        return m;
    }
    // File normals: the surfaces' own, outward, of length 1 (the ball's drawing turns them).
    void SetFileNormals() {
        // Covers the surfaces present at the time of the call, so it must come after the last one
        // is added and before the model is copied out. The direction follows from the winding.
        for (NodWriteSurface& s : model_.surfaces) {
            const auto pt = [&](int k) {
                const NodWritePoint& p = model_.points[size_t(s.corner[size_t(k)])];
                return V3{p.x, p.y, p.z};
            };
            const V3 n = Cross(pt(1) - pt(0), pt(2) - pt(0));
            const double l = std::sqrt(Dot(n, n));
            // A surface without area has no direction; it keeps its initial normal instead of
            // dividing by zero.
            if (l > 0) s.normal = {float(n.x / l), float(n.y / l), float(n.z / l)};
        }
    }

private:
    void Add(std::array<V3, 4> p, int corners, int texture, uint8_t flags, std::array<float, 4> u,
             std::array<float, 4> v) {
        NodWriteSurface s;
        s.flags = flags;
        s.texture = int16_t(texture);
        for (int k = 0; k < corners; ++k) {
            // Surfaces don't share points: each corner appends its own, and its index is the count
            // before the append. Indices are 16 bits, which limits a model to 32768 points.
            s.corner[size_t(k)] = int16_t(model_.points.size());
            model_.points.push_back(
                {float(p[size_t(k)].x), float(p[size_t(k)].y), float(p[size_t(k)].z), 0, 0});
            s.u[size_t(k)] = u[size_t(k)];
            s.v[size_t(k)] = v[size_t(k)];
        }
        model_.surfaces.push_back(s);
    }
    NodWriteModel model_;
};

// Stand heights by level (display units): the front wall, the back of the seats, a roof from level 2.
struct Profile {
    double front, back, roof;
    bool roofed;
};
// Level 0 gives front 22 and back 60 with no roof; level 7 gives 36 and 312 under a roof at 342.
// The roof height is 30 above the back at each level.
Profile StandProfile(int level) {
    return {22.0 + 2 * level, 60.0 + 36.0 * level, 90.0 + 36.0 * level, level >= 2};
}

// A side's local frame: s along it, d from the boards (0) back to the wall (192), z up.
struct SideFrame {
    int side; // 0 north, 1 east, 2 south, 3 west
    // Putting the four sides behind one (s, d, z) frame lets AddSide be written once. On side 1, d
    // = 192 gives x = 1884, the outer edge of the corner squares.
    V3 At(double s, double d, double z) const {
        switch (side) {
            case 0: return {s, -134 - d, z};
            case 1: return {1692 + d, s, z};
            case 2: return {s, 2298 + d, z};
            default: return {-100 - d, s, z};
        }
    }
    V3 Pitchward() const {
        static const V3 k[4] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
        return k[side];
    }
    // North and south run along x from -100 to 1692, east and west along y from -134 to 2298. The
    // corner squares begin exactly at these ends.
    double Start() const { return side % 2 == 0 ? -100 : -134; }
    double End() const { return side % 2 == 0 ? 1692 : 2298; }
};

// Also the width of the corner squares (1884 - 1692), so changing it alone would part the sides
// from the corners.
constexpr double kDepth = 192;

// The match's corner camera stands high behind the near side's stand, 208 units behind its boards and
// 450 up; a roof over the front rows would lie across its view of the boards and the near touchline.
// So a roof covers only the back rows, its front edge below the line from that camera to the boards'
// top, with room to spare.
constexpr double kCameraBehindBoards = 1900 - 1692, kCameraHeight = 450, kBoardsTop = 22, kSightRoom = 12;
double RoofFront(const Profile& p) {
    // The sight line climbs 428 units over 208 of depth, from the boards' top to the camera. This
    // solves for the depth where it is 12 above the roof's front edge, which hangs 10 below the
    // roof height. Level 2 (roof 162) gives 142 * 208 / 428, about 69; level 7 (roof 342) gives
    // about 156.
    const double under =
        (p.roof - 10 + kSightRoom - kBoardsTop) * kCameraBehindBoards / (kCameraHeight - kBoardsTop);
    // The clamp leaves the roof at least 16 deep at the back and keeps its edge at least 40 behind
    // the boards.
    return std::clamp(under, 40.0, kDepth - 16);
}

void AddSide(Mesh& m, int side, int level, bool building) {
    const SideFrame f{side};
    const Profile p = StandProfile(level);
    const V3 in = f.Pitchward(), out = {-in.x, -in.y, 0}, up = {0, 0, 1};
    const int boards = m.Texture("boards.gfx"), wall = m.Texture("concrete.gfx");
    const int seats = m.Texture(building ? "scaffold.gfx" : "seats" + std::to_string(level) + ".gfx");
    const int roof = m.Texture("roof.gfx");
    const double s0 = f.Start(), s1 = f.End();
    // A stand under construction rises only half as far: at level 4, from 30 to 117 instead of
    // 204. It never gets a roof either.
    const double back = building ? p.front + (p.back - p.front) * 0.5 : p.back;
    // The lengths 1792 and 2432 divide evenly, into 14 and 19 pieces of 128 units, so the texture
    // repeats at the same size on all sides.
    const int pieces = int((s1 - s0) / 128);
    for (int k = 0; k < pieces; ++k) {
        // The end of one piece and the start of the next come from the same formula, so no gap
        // opens between them.
        const double a = s0 + (s1 - s0) * k / pieces, b = s0 + (s1 - s0) * (k + 1) / pieces;
        m.Quad(f.At(a, 0, 0), f.At(b, 0, 0), f.At(b, 0, 22), f.At(a, 0, 22), in, boards);
        m.Quad(f.At(a, 8, 22), f.At(b, 8, 22), f.At(b, 8, p.front), f.At(a, 8, p.front), in, wall);
        m.Quad(f.At(a, 0, 22), f.At(b, 0, 22), f.At(b, 8, 22), f.At(a, 8, 22), up, wall);
        // The seats are one slope from the top of the front wall to the back wall. Their `front`
        // leans both towards the pitch and upwards, since the slope faces both ways.
        m.Quad(f.At(a, 8, p.front), f.At(b, 8, p.front), f.At(b, kDepth, back), f.At(a, kDepth, back),
               {in.x, in.y, 1}, seats);
        m.Quad(f.At(a, kDepth, 0), f.At(b, kDepth, 0), f.At(b, kDepth, back + 20), f.At(a, kDepth, back + 20),
               out, wall);
        if (p.roofed && !building) {
            // Closes the strip between the back wall's top, at back + 20, and the roof; only the
            // pitch side is drawn.
            m.Quad(f.At(a, kDepth, back + 20), f.At(b, kDepth, back + 20), f.At(b, kDepth, p.roof),
                   f.At(a, kDepth, p.roof), in, wall);
            const double front = RoofFront(p);
            // The roof is drawn twice from the same corners, facing down and then up, because a
            // plain surface shows from one side only.
            m.Quad(f.At(a, front, p.roof - 10), f.At(b, front, p.roof - 10), f.At(b, kDepth, p.roof),
                   f.At(a, kDepth, p.roof), {0, 0, -1}, roof);
            m.Quad(f.At(a, front, p.roof - 10), f.At(b, front, p.roof - 10), f.At(b, kDepth, p.roof),
                   f.At(a, kDepth, p.roof), up, roof);
        }
    }
    // The ends, hidden where a corner of the same level joins on.
    const double top = p.roofed && !building ? p.roof : back + 20;
    const int ends[2] = {m.Texture("_Lend.gfx"), m.Texture("_Rend.gfx")};
    for (int e = 0; e < 2; ++e) {
        const double s = e == 0 ? s0 : s1;
        // The difference of two frame points gives the outward direction along s whichever side
        // this is, so no case per side is needed.
        const V3 along = e == 0 ? f.At(-1, 0, 0) - f.At(0, 0, 0) : f.At(1, 0, 0) - f.At(0, 0, 0);
        // The outline follows the stand's cross-section, from the front wall's height at the
        // boards to the full height at the back.
        m.Quad(f.At(s, 0, 0), f.At(s, kDepth, 0), f.At(s, kDepth, top), f.At(s, 0, p.front), along, ends[e]);
    }
}

// The corner square between two sides: x and y ranges, and which corner of it touches the pitch.
struct CornerSquare {
    double x0, x1, y0, y1, ix, iy; // (ix, iy) the corner nearest the pitch
};
// The outer edges are the side lines moved out by the stands' depth: 1692 + 192 = 1884 and -134 -
// 192 = -326. The pitch corner repeats one end of each range exactly.
CornerSquare Square(int corner) {
    switch (corner) {
        case 0: return {1692, 1884, -326, -134, 1692, -134};  // ne
        case 1: return {1692, 1884, 2298, 2490, 1692, 2298};  // se
        case 2: return {-292, -100, 2298, 2490, -100, 2298};  // sw
        default: return {-292, -100, -326, -134, -100, -134}; // nw
    }
}

void AddCorner(Mesh& m, int corner, int level, bool building) {
    const CornerSquare q = Square(corner);
    const Profile p = StandProfile(level);
    // (ox, oy) is the corner diagonally opposite the pitch. Comparing doubles with == works
    // because Square uses the same literals in both places: for ne, ix equals x0 and gives ox =
    // 1884, while iy differs from y0 and gives oy = -326.
    const double ox = q.ix == q.x0 ? q.x1 : q.x0, oy = q.iy == q.y0 ? q.y1 : q.y0;
    const double back = building ? p.front + (p.back - p.front) * 0.5 : p.back;
    const int seats = m.Texture(building ? "scaffold.gfx" : "seats" + std::to_string(level) + ".gfx");
    const int wall = m.Texture("concrete.gfx"), boards = m.Texture("boards.gfx");
    const V3 inner = {q.ix, q.iy, p.front}, a = {ox, q.iy, back}, b = {q.ix, oy, back}, o = {ox, oy, back};
    const V3 toPitch = {q.ix - ox, q.iy - oy, 0};
    // The seats rise from one low point at the pitch to three points at the back height, so two
    // triangles meet along the diagonal. The 300 tilts the facing upwards, as in the side stands.
    m.Tri(inner, a, o, {toPitch.x, toPitch.y, 300}, seats);
    m.Tri(inner, o, b, {toPitch.x, toPitch.y, 300}, seats);
    // The two outer walls reach back + 20, level with the back walls of the sides.
    m.Quad({ox, q.iy, 0}, {ox, oy, 0}, {ox, oy, back + 20}, {ox, q.iy, back + 20}, {ox - q.ix, 0, 0}, wall);
    m.Quad({q.ix, oy, 0}, {ox, oy, 0}, {ox, oy, back + 20}, {q.ix, oy, back + 20}, {0, oy - q.iy, 0}, wall);
    // Each board is a triangle, 22 high at the pitch corner and running down to the ground at the
    // outer edge.
    m.Tri({q.ix, q.iy, 0}, {ox, q.iy, 0}, {q.ix, q.iy, 22}, {0, q.iy - oy, 0}, boards);
    m.Tri({q.ix, q.iy, 0}, {q.ix, oy, 0}, {q.ix, q.iy, 22}, {q.ix - ox, 0, 0}, boards);
    if (p.roofed && !building) {
        const int roof = m.Texture("roof.gfx");
        // Unlike a side's roof this one is flat and covers the whole square; it too needs a face
        // below and one above.
        m.Quad({q.ix, q.iy, p.roof}, {ox, q.iy, p.roof}, {ox, oy, p.roof}, {q.ix, oy, p.roof}, {0, 0, -1},
               roof);
        m.Quad({q.ix, q.iy, p.roof}, {ox, q.iy, p.roof}, {ox, oy, p.roof}, {q.ix, oy, p.roof}, {0, 0, 1},
               roof);
    }
}

// A corner of no level: a low wall on the boards and a floodlight pylon.
void AddUniversalCorner(Mesh& m, int corner) {
    const CornerSquare q = Square(corner);
    const double ox = q.ix == q.x0 ? q.x1 : q.x0, oy = q.iy == q.y0 ? q.y1 : q.y0;
    const int wall = m.Texture("concrete.gfx"), lamp = m.Texture("flood.gfx");
    const V3 toPitch = {q.ix - ox, q.iy - oy, 0};
    m.Quad({q.ix, q.iy, 0}, {ox, q.iy, 0}, {ox, q.iy, 30}, {q.ix, q.iy, 30}, {0, q.iy - oy, 0}, wall);
    m.Quad({q.ix, q.iy, 0}, {q.ix, oy, 0}, {q.ix, oy, 30}, {q.ix, q.iy, 30}, {q.ix - ox, 0, 0}, wall);
    // The pylon stands three quarters of the way to the outer corner: for ne at x = (1692 + 3 *
    // 1884) / 4 = 1836 and y = -278.
    const double cx = (q.ix + 3 * ox) / 4, cy = (q.iy + 3 * oy) / 4;
    m.Box({cx - 8, cy - 8, 0}, {cx + 8, cy + 8, 520}, wall);
    const double l = std::sqrt(Dot(toPitch, toPitch));
    // (px, py) runs across the line to the pitch and (fx, fy) along it. The lamp panel is
    // therefore 80 wide, set 10 forward of the pylon's axis, and looks diagonally over the pitch.
    const double px = -toPitch.y / l * 40, py = toPitch.x / l * 40, fx = toPitch.x / l * 10,
                 fy = toPitch.y / l * 10;
    m.Quad({cx + fx - px, cy + fy - py, 500}, {cx + fx + px, cy + fy + py, 500},
           {cx + fx + px, cy + fy + py, 580}, {cx + fx - px, cy + fy - py, 580}, {toPitch.x, toPitch.y, 0},
           lamp);
}

NodWriteModel Horizon() {
    Mesh m;
    const int sky = m.Texture("sky.gfx"), ground = m.Texture("ground.gfx");
    const PitchGeometryRecord g;
    const double r = 6000;
    // The sky is a ring of 24 upright panels of 15 degrees each. They face the centre, because the
    // view is from inside.
    for (int k = 0; k < 24; ++k) {
        const double a = k * 6.283185307 / 24, b = (k + 1) * 6.283185307 / 24;
        const V3 pa = {g.CentreX + r * std::cos(a), g.HalfwayY + r * std::sin(a), 0};
        const V3 pb = {g.CentreX + r * std::cos(b), g.HalfwayY + r * std::sin(b), 0};
        const V3 inward = {g.CentreX - (pa.x + pb.x) / 2, g.HalfwayY - (pa.y + pb.y) / 2, 0};
        m.Quad({pa.x, pa.y, -300}, {pb.x, pb.y, -300}, {pb.x, pb.y, 2400}, {pa.x, pa.y, 2400}, inward, sky);
    }
    // The land round the stadium out to the sky, in a ring of four pieces.
    const double x0 = -292, x1 = 1884, y0 = -326, y1 = 2490;
    // The capitals bound a square that encloses the sky's circle, the small letters the rectangle
    // taken up by the stands and corners.
    const double X0 = g.CentreX - r, X1 = g.CentreX + r, Y0 = g.HalfwayY - r, Y1 = g.HalfwayY + r;
    const V3 up = {0, 0, 1};
    // Two strips span the full width beyond the stands and two fill the space left beside them, so
    // no land lies under the stadium. At z = -2 it is just below the stands' base.
    m.Quad({X0, Y0, -2}, {X1, Y0, -2}, {X1, y0, -2}, {X0, y0, -2}, up, ground);
    m.Quad({X0, y1, -2}, {X1, y1, -2}, {X1, Y1, -2}, {X0, Y1, -2}, up, ground);
    m.Quad({X0, y0, -2}, {x0, y0, -2}, {x0, y1, -2}, {X0, y1, -2}, up, ground);
    m.Quad({x1, y0, -2}, {X1, y0, -2}, {X1, y1, -2}, {x1, y1, -2}, up, ground);
    return m.FromCentreSpot();
}

// The goal pieces in the bottom goal's frame (x from the centre, y beyond the goal line, z display
// height), scaled back to the file's units: the world scales them by 66, 30 and 50.4.
constexpr double kBarTop = 19 * 2.8, kBarBottom = 13 * 2.8, kNetBack = 35;
// The position here is the `piece` number that GoalPiece switches on, and StadiumModelFiles lists
// the files in this order.
const char* const kGoalPieces[4] = {"Gback", "Gtop", "Gleft", "Gright"};

NodWriteModel GoalPiece(int piece) {
    Mesh m;
    // The post's texture name spells a plain colour and has no picture file, which is why
    // CheckStadium passes over names beginning with R.
    const int post = m.Texture("R252G252B252"), net = m.Texture("net.gfx");
    // The net is a single layer, so it must show from in front and behind, with its index 0 texels
    // left open.
    const uint8_t netFlags = kNodTwoSided | kNodTransparent;
    const V3 toPitch = {0, -1, 0};
    switch (piece) {
        case 0:
            m.Quad({-66, kNetBack, 0}, {66, kNetBack, 0}, {66, kNetBack, kBarTop}, {-66, kNetBack, kBarTop},
                   toPitch, net, netFlags);
            break;
        case 1:
            // The bar runs to 69 on either side, as far as the outer faces of the posts, so the
            // corners close.
            m.Box({-69, -1, kBarBottom}, {69, 2, kBarTop}, post);
            m.Quad({-66, 2, kBarTop}, {66, 2, kBarTop}, {66, kNetBack, kBarTop}, {-66, kNetBack, kBarTop},
                   {0, 0, -1}, net, netFlags);
            break;
        default: {
            // Left and right mirror each other about x = 0. Each post is 5 wide and encloses the
            // line at 66 where the side net hangs.
            const double side = piece == 2 ? -1 : 1;
            const double px0 = piece == 2 ? -69 : 64, px1 = piece == 2 ? -64 : 69;
            m.Box({px0, -1, 0}, {px1, 2, kBarTop}, post);
            m.Quad({66 * side, 2, 0}, {66 * side, kNetBack, 0}, {66 * side, kNetBack, kBarTop},
                   {66 * side, 2, kBarTop}, {-side, 0, 0}, net, netFlags);
            break;
        }
    }
    // With these divisors the net's edge at x = 66 is stored as 1, and the bar's top at 53.2 as
    // about 1.06.
    return m.Scaled(66.0, 30.0, 50.4);
}

NodWriteModel Flag() {
    Mesh m;
    const int pole = m.Texture("R250G250B240"), cloth = m.Texture("flag.gfx");
    m.Box({-1, -1, 0}, {1, 1, 56}, pole);
    // The cloth takes the top 14 units of the 56-unit pole. It has no thickness, so it is drawn
    // two-sided.
    m.Quad({0, 0, 42}, {16, 0, 42}, {16, 0, 56}, {0, 0, 56}, {0, -1, 0}, cloth, kNodTwoSided);
    return m.Scaled(33.6, 33.6, 33.6);
}

// A sphere of radius 1.667 in rings, with its file normals.
NodWriteModel Ball() {
    Mesh m;
    const int skin = m.Texture("ball.gfx");
    const double r = 1.667;
    const int rings = 6, segments = 8;
    // i goes from the top pole (0) to the bottom one (rings), j round the axis; j = segments comes
    // back to the starting point.
    const auto at = [&](int i, int j) {
        const double t = 3.141592653589793 * i / rings, p = 6.283185307179586 * j / segments;
        return V3{r * std::sin(t) * std::cos(p), r * std::sin(t) * std::sin(p), r * std::cos(t)};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const V3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // The ball is centred on the origin, so the midpoint of a patch's diagonal also points
            // outward.
            const V3 out = {(a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2};
            // At a pole two of the four corners fall together: a and b in the first ring, c and d
            // in the last. Triangles there avoid an edge of no length, which in the first ring
            // would leave Quad and the normals without a direction.
            if (i == 0)
                m.Tri(a, c, d, out, skin);
            else if (i == rings - 1)
                m.Tri(a, b, d, out, skin);
            else
                m.Quad(a, b, c, d, out, skin);
        }
    // The normals must be set first, as Scaled hands out a copy of the model. Dividing by 1 leaves
    // the sizes alone.
    m.SetFileNormals();
    return m.Scaled(1, 1, 1);
}

// Pictures: a small deterministic noise keeps them from looking flat.
struct Noise {
    uint32_t state;
    // Gives 0 .. n - 1, so n must be positive. The unsigned state simply wraps, and one seed
    // always yields the same run of numbers, which makes the files the same each time.
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7fff) % n;
    }
};

// Texels are made row by row, and the noise is drawn in that order, so changing how often a texel
// function calls Next alters the rest of its picture. The function is a plain pointer, so the
// lambdas passed in can't capture anything.
std::vector<uint8_t> Picture(int w, int h, uint32_t seed, uint8_t (*texel)(int x, int y, Noise& n)) {
    Noise n{seed};
    std::vector<uint8_t> p(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y * w + x)] = texel(x, y, n);
    return p;
}

MadeFile TextureFile(const std::string& name, int w, int h, const std::vector<uint8_t>& pixels) {
    return {name, MakeTextureImage(w, h, pixels)};
}

void AddTextures(std::vector<MadeFile>* out) {
    const auto add = [&](const std::string& name, int w, int h, uint32_t seed,
                         uint8_t (*t)(int, int, Noise&)) {
        out->push_back(TextureFile(std::string(kTextures) + "\\" + name, w, h, Picture(w, h, seed, t)));
    };
    // The sky's texels and the land's stand hundreds of units wide round the stadium: a texel-by-texel
    // noise of greens there read as a checkerboard. The hills are one green under a smooth line, the
    // land one green.
    add("sky.gfx", 64, 64, 1, [](int x, int y, Noise& n) -> uint8_t {
        // The waves repeat once and three times over the 64 columns, so the ridge meets itself
        // where one copy of the picture joins the next. Row 0 is the top.
        const double ridge =
            57 - 2.5 * std::sin(x * 6.283185307 / 64) - 1.5 * std::sin(x * 6.283185307 * 3 / 64);
        if (y >= ridge) return mp::kDarkGreen; // the hills along the bottom
        // Four sky colours, 247 .. 250, change about every 14 rows. The noise blurs the borders:
        // in row 12 the sum is 12 .. 15, giving 247 or 248.
        return uint8_t(247 + std::min(3, (y + n.Next(4)) / 14));
    });
    add("ground.gfx", 32, 32, 2, [](int, int, Noise&) -> uint8_t { return mp::kDarkGreen; });
    add("boards.gfx", 64, 16, 3, [](int x, int y, Noise&) -> uint8_t {
        if (y < 2 || y > 13) return 224;
        // Four panels of 16 columns take colours 235 .. 238, each with a white bar 8 wide and 4
        // high between darker edges.
        const int panel = x / 16;
        return uint8_t(((x % 16) > 3 && (x % 16) < 12 && y > 5 && y < 10) ? 255 : 235 + panel);
    });
    add("concrete.gfx", 32, 32, 4,
        [](int, int y, Noise& n) -> uint8_t { return uint8_t(y % 16 == 0 ? 225 : 222 + n.Next(2)); });
    // Static because the texel lambda can't capture. It is read while `add` runs, so it must be
    // set before each call.
    static uint8_t seatColour;
    // Levels 0 and 1 use 223. Levels 2 .. 6 take 227 .. 231, and level 7 wraps round to 227.
    for (int level = 0; level < kLevels; ++level) {
        // Terraces below level 2; seats in the style's colour above, rows of a crowd in them.
        seatColour = uint8_t(level < 2 ? 223 : 227 + (level - 2) % 5);
        add("seats" + std::to_string(level) + ".gfx", 32, 32, uint32_t(10 + level),
            [](int, int y, Noise& n) -> uint8_t {
                if (y % 4 == 0) return 224;
                // About one texel in three becomes a spectator in one of the crowd colours 241 ..
                // 246; the others show the seat.
                return n.Next(3) == 0 ? uint8_t(241 + n.Next(6)) : seatColour;
            });
    }
    add("roof.gfx", 32, 32, 20,
        [](int x, int, Noise&) -> uint8_t { return uint8_t(x % 8 == 0 ? 222 : 233); });
    add("scaffold.gfx", 32, 32, 21, [](int x, int y, Noise&) -> uint8_t {
        // Uprights, rails and diagonals, each 16 texels apart, over a dark grey.
        return uint8_t((x % 16 == 0 || y % 16 == 0 || (x + y) % 16 == 0) ? 6 : 226);
    });
    add("_Lend.gfx", 32, 32, 22, [](int x, int y, Noise& n) -> uint8_t {
        return uint8_t((x % 16 == 0 || y % 8 == 0) ? 225 : 222 + n.Next(2));
    });
    // The mirror image of the left end: the upright falls in the last column of each 16 instead of
    // the first.
    add("_Rend.gfx", 32, 32, 23, [](int x, int y, Noise& n) -> uint8_t {
        return uint8_t((x % 16 == 15 || y % 8 == 0) ? 225 : 222 + n.Next(2));
    });
    add("flood.gfx", 16, 8, 24, [](int x, int y, Noise&) -> uint8_t {
        return uint8_t((x % 4 == 0 || y % 4 == 0) ? 2 : 251 + (x + y) % 4);
    });
    add("flag.gfx", 16, 16, 25, [](int x, int y, Noise&) -> uint8_t {
        return uint8_t(((x / 4 + y / 4) % 2) != 0 ? mp::kYellow : mp::kRed);
    });
    // Nets of three meshes, the holes transparent.
    static int spacing;
    for (int l = 0; l < 3; ++l) {
        // The meshes are 4, 8 and 16 texels wide. The variable is static for the same reason as
        // the seat colour.
        spacing = 4 << l;
        char name[64];
        std::snprintf(name, sizeof name, "%s\\goal%02d\\net.gfx", kTextures, l);
        out->push_back(
            TextureFile(name, 32, 32, Picture(32, 32, uint32_t(30 + l), [](int x, int y, Noise&) -> uint8_t {
                            return uint8_t((x % spacing == 0 || y % spacing == 0) ? mp::kLineWhite : 0);
                        })));
    }
    out->push_back(TextureFile(std::string(kBallDir) + "\\ball.gfx", 32, 32,
                               Picture(32, 32, 40, [](int x, int y, Noise&) -> uint8_t {
                                   return uint8_t(((x / 8 + y / 8) % 3) == 0 ? mp::kBlack : mp::kWhite);
                               })));
    // The grass, 64 x 64 raw, and the sixteen rows of the markings' pattern.
    out->push_back(
        {std::string(GrassFileName()) + ".gfx", Picture(64, 64, 50, [](int x, int y, Noise& n) -> uint8_t {
             // Gives 19 .. 22: three random shades plus one more on alternate squares of 8 x 8
             // texels.
             return uint8_t(19 + n.Next(3) + ((x / 8 + y / 8) % 2));
         })});
    out->push_back({"worldgfx\\line.gfx", Picture(256, 16, 51, [](int, int y, Noise& n) -> uint8_t {
                        // Near rows (low numbers) bright, far ones greyer.
                        const int r = n.Next(16);
                        // The chance of grey grows with the row: none in rows 0 and 1, 7 in 16 in
                        // row 15.
                        if (r < y / 2) return mp::kLineGrey;
                        return r < 12 ? mp::kWhite : mp::kLineWhite;
                    })});
}

std::string StandDir(int level, int piece, bool building) {
    char dir[64];
    // Both formats take the same two arguments, so one call serves the finished stands and those
    // being built.
    std::snprintf(dir, sizeof dir, building ? "WORLDGFX\\empstads\\multi%d\\%s" : "WORLDGFX\\multi%d\\%s",
                  level, kPieces[piece]);
    return dir;
}

} // namespace

// The order is an agreement with MakeStadium, which fetches entries by a running index: horizon,
// 128 stand pieces, 4 corners, 4 goal pieces, flag and ball, 139 in all. Adding or moving an entry
// here without the same change there gives models the wrong names.
std::vector<StadiumModelFile> StadiumModelFiles() {
    std::vector<StadiumModelFile> files = {{"WORLDGFX\\misc\\horizon", "HORIZON", false, kTextures}};
    for (int building = 0; building < 2; ++building)
        for (int level = 0; level < kLevels; ++level)
            for (int piece = 0; piece < 8; ++piece)
                files.push_back({StandDir(level, piece, building != 0), kPieces[piece], false, kTextures});
    for (int corner = 0; corner < 4; ++corner)
        files.push_back(
            {std::string("WORLDGFX\\uni_corn\\") + kPieces[corner], kPieces[corner], false, kTextures});
    for (const char* g : kGoalPieces)
        files.push_back(
            {"WORLDGFX\\misc", std::string("goal\\") + g, false, std::string(kTextures) + "\\goal00"});
    files.push_back({"WORLDGFX\\misc", "flag\\flag", false, kTextures});
    // The ball is the only entry marked as an object, which sends it through the other loader in
    // CheckStadium, and its texture lies beside the model.
    files.push_back({kBallDir, "116ball", true, kBallDir});
    return files;
}

std::vector<MadeFile> MakeStadium() {
    std::vector<MadeFile> out;
    const auto model = [&](const StadiumModelFile& f, const NodWriteModel& m) {
        out.push_back({f.dir + "\\" + f.name + ".nod", MakeNod01(m)});
    };
    const std::vector<StadiumModelFile> files = StadiumModelFiles();
    // Moves on by one for each model; the loops below must nest as in StadiumModelFiles.
    size_t i = 0;
    model(files[i++], Horizon());
    for (int building = 0; building < 2; ++building)
        for (int level = 0; level < kLevels; ++level)
            for (int piece = 0; piece < 8; ++piece) {
                Mesh m;
                if (piece < 4)
                    AddCorner(m, piece, level, building != 0);
                else
                    AddSide(m, piece - 4, level, building != 0);
                model(files[i++], m.FromCentreSpot());
            }
    for (int corner = 0; corner < 4; ++corner) {
        Mesh m;
        AddUniversalCorner(m, corner);
        model(files[i++], m.FromCentreSpot());
    }
    for (int g = 0; g < 4; ++g) model(files[i++], GoalPiece(g));
    model(files[i++], Flag());
    model(files[i++], Ball());
    AddTextures(&out);
    return out;
}

// `models` must point to an int; it ends up counting the models that passed the tests and were
// loaded.
std::vector<std::string> CheckStadium(int* models) {
    std::vector<std::string> problems;
    *models = 0;
    // Remembers whether the caller had already set up the memory, so that only an arena made here
    // is taken down at the end.
    const bool arena = IsMemoryInitialised();
    if (!arena) InitMemory(9500);
    // The palette is set up and the texture lists are emptied before the first model is loaded, so
    // nothing from earlier work is mixed in.
    SetupGamePalette();
    TEXT_ClearTextures();
    NORMTEXT_Clear();
    for (const StadiumModelFile& f : StadiumModelFiles()) {
        const std::string path = f.dir + "\\" + f.name + ".nod";
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(path, bytes)) {
            problems.push_back(path + ": missing");
            continue;
        }
        NodLayout layout;
        const NodStatus st = ReadNodLayout(bytes, 1, !f.object, &layout);
        if (st != NodStatus::Ok) {
            problems.push_back(path + ": refused (" + std::to_string(int(st)) + ") at record " +
                               std::to_string(layout.record));
            continue;
        }
        // Every texture file a surface may need, the end pieces' too (they show beside other levels).
        const auto names = [&](uint32_t t) {
            // Texture records have a fixed size, and a name that fills its 16 bytes has no
            // terminating zero, hence the bounded length.
            const uint8_t* r = bytes.data() + layout.textures.offset + uint64_t(t) * layout.textures.size;
            return std::string(reinterpret_cast<const char*>(r),
                               strnlen(reinterpret_cast<const char*>(r), 16));
        };
        bool texturesOk = true;
        std::vector<std::string> dirs = {f.textureDir};
        // The list names only goal00 for the goals, but the net exists in three meshes, so the
        // picture is looked for in each directory.
        if (f.name.rfind("goal\\", 0) == 0)
            dirs = {f.textureDir, std::string(kTextures) + "\\goal01", std::string(kTextures) + "\\goal02"};
        for (uint32_t t = 0; t < layout.textures.count; ++t) {
            const std::string name = names(t);
            if (name.empty() || name[0] == 'R') continue;
            for (const std::string& dir : dirs) {
                std::vector<uint8_t> image;
                if (!ReadGamePakFile(dir + "\\" + name, image)) {
                    problems.push_back(path + ": texture " + dir + "\\" + name + " missing");
                    texturesOk = false;
                } else if (CheckTextureImage(image) != ReadStatus::Ok) {
                    problems.push_back(dir + "\\" + name + ": not a texture image");
                    texturesOk = false;
                }
            }
        }
        // Going on to the loader with a bad texture could end the whole check there, losing the
        // problems collected so far.
        if (!texturesOk) continue;
        // Loaded as the game loads it (a fault here stops the check with its message).
        if (f.object) {
            static NodObjectModel ball[1];
            NOD_LoadObjectModel(ball, f.name.c_str(), f.dir.c_str(), 0, 0);
            // Each model is freed straight after loading, so memory use doesn't grow with the
            // length of the list.
            NOD_FreeObjectModel(&ball[0]);
        } else {
            NodWorldModel* m = nullptr;
            NOD_LoadWorldModel(&m, f.name.c_str(), f.dir.c_str(), f.textureDir.c_str(), 0);
            NOD_FreeWorldModel(&m);
        }
        ++*models;
    }
    TEXT_FreeTextures();
    const auto size = [&](const std::string& name, size_t expected) {
        std::vector<uint8_t> bytes;
        if (!ReadGamePakFile(name, bytes))
            problems.push_back(name + ": missing");
        else if (bytes.size() != expected)
            problems.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, not " +
                               std::to_string(expected));
    };
    // The grass is raw, 64 * 64 = 4096 bytes with nothing in front, so its size is the one thing
    // tested. The line pattern is treated the same way.
    size(std::string(GrassFileName()) + ".gfx", 4096);
    size("worldgfx\\line.gfx", kLineGraphicsBytes);
    FirstDestroyGameEnvironment();
    // Comes last, after the textures and the view's environment have been released.
    if (!arena) UninitMemory();
    return problems;
}
