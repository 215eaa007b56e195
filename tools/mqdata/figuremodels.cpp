/*
 * Builds the polygon figures of the match in code and checks the ones the program loads.
 * MakeFigureModel takes a row of kDetails and a set of texture names, lets the Build functions
 * hang rings of points on the skeleton's joints and join them with textured faces in one Mesh,
 * then has the mesh split up to its polygon count and turned into a writable model.
 * MakeFigureModels does this for every kind and detail step and encodes the results as files.
 * PoseModelPoints places such a model's points for one clip frame. CheckFigureModels works from
 * the other end: it loads textures, clips and models into the program's shared tables, reports
 * what is wrong with each model and puts the game record back.
 */
#include "mqdata/figuremodels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/handover.h"
#include "mq/view/mocap.h"
#include "mq/view/nodfiles.h"
#include "mq/view/polyman.h"
#include "mq/view/textures.h"
#include "mqdata/kitdata.h"

// The position in this table is what counts: Finish writes the model's joints in this order and
// CheckModel expects entry j to lie on this joint. The hip sockets are joints of the skeleton too,
// but have no entry here.
const std::array<RigJoint, kRigBones> FigureJointTable = {
    kJointRoot,        kJointHip,        kJointChest,         kJointNeck,         kJointHead,
    kJointLeftKnee,    kJointLeftAnkle,  kJointLeftBall,      kJointLeftToe,      kJointRightKnee,
    kJointRightAnkle,  kJointRightBall,  kJointRightToe,      kJointLeftShoulder, kJointLeftElbow,
    kJointLeftWrist,   kJointLeftFinger, kJointRightShoulder, kJointRightElbow,   kJointRightWrist,
    kJointRightFinger, kJointWaist,
};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPlayer = 0, kKeeper = 1, kReferee = 2;

// ---- The textures of each kind ----

struct Wear {
    // Names without the .GFX ending, which Finish adds.
    const char *front, *back, *left, *right, *top; // the shirt
    const char *leftSleeve, *rightSleeve, *forearm, *hand;
};
// Any kind other than the keeper, the referee included, gets the second set; what tells their
// shirts apart is the figure the texture is looked up for, not the name.
Wear WearOf(int kind) {
    if (kind == kKeeper)
        return {"kshirtfr", "kshirtb", "kshirtsl", "kshirtsr", "kshirtt",
                "kuparml",  "kuparml", "sleve",    "glove"};
    return {"shirtfr", "shirtbac", "shirtsl", "shirtsr", "shirttop", "uparml", "uparmr", "forearm", "hand"};
}

// ---- The mesh ----

struct MeshPoint {
    // The bone whose turn swings this point's offset from its parent; it need not be the bone that
    // moves the parent.
    int bone;
    int parent; // the point it hangs from (-1 for the root)
    // A place in the standing figure's own space, not an offset; Finish takes the parent's place
    // away when the model is written.
    V3 rest;
};
struct MeshFace {
    // 3 or 4. A triangle has -1 as its fourth corner, and its fourth u and v are not read.
    int corners;
    std::array<int, 4> c;
    std::array<double, 4> u, v;
    std::string texture;
    uint8_t flags;
};
struct MeshPart {
    // The two joints whose points are written as the part's sort pair; CheckModel also takes the
    // line between them as the part's axis.
    RigJoint sortA, sortB;
    std::vector<MeshFace> faces;
};

// A ring of points round a part's axis: its points and the angle of each from +x towards +y.
struct Ring {
    std::vector<int> point;
    std::vector<double> angle; // degrees, rising round the ring
    double v = 0;              // the texture row it lies on
};

class Mesh {
public:
    // The skeleton's joints go in first, in their own order, so a RigJoint's value is also its
    // index in points_. Point, the sort pairs and the joint table all rely on this; a point added
    // before the joints would shift every one of them.
    Mesh() {
        for (int j = 0; j < kRigJoints; ++j) {
            const RigJointInfo& info = RigJoints[size_t(j)];
            points_.push_back({info.bone, j == kJointRoot ? -1 : int(info.parent), info.rest});
        }
    }
    // Added points hang straight from a joint, never from one another. The returned index holds
    // until Finish, which gives the points new numbers.
    int Point(int bone, RigJoint parent, V3 rest) {
        points_.push_back({bone, int(parent), rest});
        return int(points_.size()) - 1;
    }
    V3 At(int point) const { return points_[size_t(point)].rest; }
    // Parts are written in the order they are added here, and their surfaces with them.
    int Part(RigJoint a, RigJoint b) {
        parts_.push_back({a, b, {}});
        return int(parts_.size()) - 1;
    }
    // A face wound so that its normal points away from `inside`.
    void Face(int part, std::vector<int> c, std::vector<double> u, std::vector<double> v,
              const std::string& texture, V3 inside, uint8_t flags = 0) {
        MeshFace f{int(c.size()), {-1, -1, -1, -1}, {}, {}, texture, flags};
        for (size_t k = 0; k < c.size(); ++k) f.c[k] = c[k], f.u[k] = u[k], f.v[k] = v[k];
        const V3 p0 = At(f.c[0]), p1 = At(f.c[1]), p2 = At(f.c[2]);
        // The first three corners alone decide which way the face looks, so a quad should be close
        // to flat and its first three corners must not lie on one line.
        const V3 n = Cross(p1 - p0, p2 - p0);
        V3 centre;
        for (int k = 0; k < f.corners; ++k) centre = centre + At(f.c[size_t(k)]) * (1.0 / f.corners);
        // The first corner stays and the second changes places with the last: 0 1 2 3 becomes 0 3
        // 2 1, and 0 1 2 becomes 0 2 1. Callers may therefore list corners in either direction, as
        // long as they go round the edge and `inside` lies behind the face.
        if (Dot(n, centre - inside) < 0) {
            // Walked the other way round, the same corners with their texels.
            std::swap(f.c[1], f.c[size_t(f.corners - 1)]);
            std::swap(f.u[1], f.u[size_t(f.corners - 1)]);
            std::swap(f.v[1], f.v[size_t(f.corners - 1)]);
        }
        parts_[size_t(part)].faces.push_back(f);
    }
    int FaceCount() const {
        int n = 0;
        for (const MeshPart& p : parts_) n += int(p.faces.size());
        return n;
    }
    // Quads made two triangles, the broadest parts' first, until the model has `target` faces.
    void SplitTo(int target) {
        // Parts are taken in the order they were added, so the legs are split first. Each split
        // adds exactly one face, and the count is taken afresh before each, so the total stops at
        // the target. Nothing is ever removed: a mesh that starts above the target, or runs out of
        // quads below it, keeps its own count.
        for (MeshPart& p : parts_) {
            for (size_t i = 0; i < p.faces.size() && FaceCount() < target; ++i) {
                MeshFace& f = p.faces[i];
                if (f.corners != 4) continue;
                // Copied before f is cut down, since the second triangle needs the fourth corner.
                // Quad 0 1 2 3 becomes 0 1 2 and 0 2 3, which share a diagonal and keep the quad's
                // winding.
                MeshFace second = f;
                second.corners = 3;
                second.c = {f.c[0], f.c[2], f.c[3], -1};
                second.u = {f.u[0], f.u[2], f.u[3], 0};
                second.v = {f.v[0], f.v[2], f.v[3], 0};
                f.corners = 3;
                f.c[3] = -1;
                // The insertion may move the whole vector, so f must not be used after this. The
                // new triangle goes right behind its other half, inside the same part.
                p.faces.insert(p.faces.begin() + long(i) + 1, second);
                ++i;
            }
        }
    }
    NodWriteModel Finish() const;

private:
    std::vector<MeshPoint> points_;
    std::vector<MeshPart> parts_;
};

NodWriteModel Mesh::Finish() const {
    // The root first, then every bone's points in one run: each bone's joints (parents first), then
    // the rest of its points.
    std::vector<int> order, index(points_.size(), -1);
    for (int bone = 0; bone < kRigBones; ++bone)
        for (size_t i = 0; i < points_.size(); ++i)
            if (points_[i].bone == bone) {
                // Points are taken in their old order within a bone, which puts the joints before
                // the points added later. A reader that places points one after another, as
                // PoseModelPoints does, needs each parent to have a lower number than its
                // children.
                index[i] = int(order.size());
                order.push_back(int(i));
            }
    NodWriteModel m;
    for (int i : order) {
        const MeshPoint& p = points_[size_t(i)];
        // The root has no parent and keeps its own place as its offset.
        const V3 offset = p.parent < 0 ? p.rest : p.rest - points_[size_t(p.parent)].rest;
        m.points.push_back({float(offset.x), float(offset.y), float(offset.z), int16_t(p.bone),
                            int16_t(p.parent < 0 ? -1 : index[size_t(p.parent)])});
    }
    // The end marker is a point in the list but not of the figure; PoseModelPoints leaves the last
    // entry out for that reason.
    m.points.push_back({0, 0, 0, kNodEndMarkerBone, 0});
    const auto texture = [&m](const std::string& name) {
        // A name beginning with a capital R, such as R255G0B0, is a flat colour and is written as
        // it stands; any other becomes a file name, so shoe is written as shoe.GFX. A picture's
        // name must not begin with that letter.
        const std::string file = name[0] == 'R' ? name : name + ".GFX";
        for (size_t t = 0; t < m.textures.size(); ++t)
            if (m.textures[t] == file) return int16_t(t);
        m.textures.push_back(file);
        return int16_t(m.textures.size() - 1);
    };
    for (const MeshPart& part : parts_) {
        // Start and end enclose the part's surfaces with the end left out, so each part starts at
        // the number where the one before it ended. CheckModel tests for this.
        m.starts.push_back(uint32_t(m.surfaces.size()));
        for (const MeshFace& f : part.faces) {
            NodWriteSurface s;
            s.flags = f.flags;
            for (int k = 0; k < f.corners; ++k) {
                // Faces hold the mesh's old point numbers up to here; from now on only the new
                // ones count.
                s.corner[size_t(k)] = int16_t(index[size_t(f.c[size_t(k)])]);
                s.u[size_t(k)] = float(f.u[size_t(k)]);
                s.v[size_t(k)] = float(f.v[size_t(k)]);
            }
            s.texture = texture(f.texture);
            m.surfaces.push_back(s);
        }
        m.ends.push_back(uint32_t(m.surfaces.size()));
        m.sorts.push_back(uint32_t(index[size_t(part.sortA)]));
        m.sorts.push_back(uint32_t(index[size_t(part.sortB)]));
    }
    for (RigJoint j : FigureJointTable) m.joints.push_back(uint32_t(index[size_t(j)]));
    m.jointCount = kRigBones;
    m.sortPairCount = uint32_t(parts_.size());
    return m;
}

// ---- Rings and bands ----

// A ring round centre in the horizontal plane: half-depth dx along x, half-width dy along y. Boxed
// rings (a multiple of four points, one side's faces between 45-degree marks) are squared off by
// `square` (2 an ellipse, higher a box with rounded corners); tubes start at +x.
Ring MakeRing(Mesh& mesh, int bone, RigJoint parent, V3 centre, double dx, double dy, int sides, bool boxed,
              double square = 2.0) {
    Ring r;
    for (int k = 0; k < sides; ++k) {
        // The angles are not brought back under 360: a boxed ring of 16 runs from 45 to 382.5. A
        // boxed ring of four has its points at 45, 135, 225 and 315, the corners of the box.
        const double a = (boxed ? 45.0 : 0.0) + 360.0 * k / sides;
        const double c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
        // The power applied to the cosine and sine. With square 2 it is 1 and the ring is an
        // ellipse; with 3.5 it is about 0.57, which moves the point at 45 degrees from 0.71 of
        // each half-width out to about 0.82.
        const double e = 2.0 / square;
        // The sign is put back by hand, as pow of a negative number with a fractional power gives
        // no number.
        const double x = (c < 0 ? -1 : 1) * std::pow(std::fabs(c), e),
                     y = (s < 0 ? -1 : 1) * std::pow(std::fabs(s), e);
        r.point.push_back(mesh.Point(bone, parent, centre + V3{dx * x, dy * y, 0}));
        // The angle before squaring off is kept, so the texels are spread by angle and not by the
        // moved points.
        r.angle.push_back(a);
    }
    return r;
}

// The side of a boxed part a face between two angles looks out of, and its texels across that side.
enum Side { kBack, kLeft, kFront, kRight };
// The figure looks towards -x: its back is centred on 0 degrees, its left on 90, its front on 180
// and its right on 270. Angles past 360 are brought round first, so 393.75 counts as 33.75, the
// back.
Side SideAt(double mid) {
    const double a = std::fmod(mid + 360.0, 360.0);
    if (a >= 315 || a < 45) return kBack;
    if (a < 135) return kLeft;
    if (a < 225) return kFront;
    return kRight;
}
// Column 0 of a texture is its left as seen from outside: on every side that is the higher angle.
double SideU(Side side, double angle, bool mirrored) {
    // The angle at which each side's column 0 lies; the column rises to 1 over the 90 degrees
    // below it. On the left side 135 gives 0, 90 gives 0.5 and 45 gives 1.
    static constexpr double kTop[4] = {45, 135, 225, 315};
    double a = angle;
    // The back runs across 0 degrees, from -45 to 45, so its high angles are taken below zero
    // first: 337.5 becomes -22.5 and gives 0.75.
    if (side == kBack && a > 180) a -= 360;
    if (side == kBack && a < -45) a += 360;
    double u = std::clamp((kTop[side] - a) / 90.0, 0.0, 1.0);
    // On the left side column 0 is the edge nearest the front, on the right side the edge nearest
    // the back. Turning the right side round puts column 0 to the front on both, which one shared
    // side texture needs.
    if (mirrored && side == kRight) u = 1.0 - u;
    return u;
}

struct SideTextures {
    std::string back, left, front, right;
    bool mirrorRight = false; // the right side wears the left's texture turned round
};

// Both rings must have the same number of points at the same angles; only the first ring's angles
// are read. The number must be a multiple of four, or a face would lie across a 45-degree mark and
// belong to two sides.
void BoxedBand(Mesh& mesh, int part, const Ring& a, const Ring& b, const SideTextures& t, V3 inside) {
    const size_t n = a.point.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t k1 = (k + 1) % n;
        // The last face ends at the first point, one turn on. In a ring of four it runs from 315
        // to 405, whose middle is 360, the back; without the added turn the middle would be 180
        // and it would be taken for the front.
        const double a0 = a.angle[k], a1 = k1 == 0 ? a.angle[k1] + 360 : a.angle[k1];
        const Side side = SideAt((a0 + a1) / 2);
        const std::string& tex = side == kBack    ? t.back
                                 : side == kLeft  ? t.left
                                 : side == kFront ? t.front
                                                  : t.right;
        // On that last face of a ring of four, 315 becomes -45 and gives column 1, and 405 becomes
        // 45 and gives column 0, so the back texture crosses it once.
        const double u0 = SideU(side, side == kBack && a0 >= 315 ? a0 - 360 : a0, t.mirrorRight);
        const double u1 = SideU(side, side == kBack && a1 >= 315 ? a1 - 360 : a1, t.mirrorRight);
        mesh.Face(part, {a.point[k], b.point[k], b.point[k1], a.point[k1]}, {u0, u0, u1, u1},
                  {a.v, b.v, b.v, a.v}, tex, inside);
    }
}

// A limb's band wrapped once round with one texture.
void TubeBand(Mesh& mesh, int part, const Ring& a, const Ring& b, const std::string& tex, V3 inside) {
    // Both rings need the same number of points.
    const size_t n = a.point.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t k1 = (k + 1) % n;
        // Counted from k + 1 and not from k1, so the last face ends at 1. With k1 it would end at
        // 0 and run the whole texture backwards across one face. Texels belong to a face's
        // corners, so the seam needs no second set of points.
        const double u0 = double(k) / double(n), u1 = double(k + 1) / double(n);
        mesh.Face(part, {a.point[k], b.point[k], b.point[k1], a.point[k1]}, {u0, u0, u1, u1},
                  {a.v, b.v, b.v, a.v}, tex, inside);
    }
}

// A ring closed by a fan from a point on the axis (three rings' worth of quads for a box of four).
void Cap(Mesh& mesh, int part, const Ring& r, int bone, RigJoint parent, V3 tip, const std::string& tex,
         V3 inside) {
    const size_t n = r.point.size();
    // A ring of four is closed flat by one quad; no point is added, and the tip, bone and parent
    // go unused.
    if (n == 4) {
        mesh.Face(part, {r.point[0], r.point[1], r.point[2], r.point[3]}, {1, 1, 0, 0}, {0, 1, 1, 0}, tex,
                  inside);
        return;
    }
    const int centre = mesh.Point(bone, parent, tip);
    for (size_t k = 0; k < n; ++k) {
        const size_t k1 = (k + 1) % n;
        const double a0 = r.angle[k] * kPi / 180, a1 = r.angle[k1] * kPi / 180;
        // The texture is laid on as a disc about its middle: 0 degrees gives (1, 0.5) and 90
        // degrees gives (0.5, 0).
        mesh.Face(part, {centre, r.point[k], r.point[k1]},
                  {0.5, 0.5 + 0.5 * std::cos(a0), 0.5 + 0.5 * std::cos(a1)},
                  {0.5, 0.5 - 0.5 * std::sin(a0), 0.5 - 0.5 * std::sin(a1)}, tex, inside);
    }
}

// A box between two ends, each end's four corners given (bottom-left, bottom-right, top-right, top-left
// as seen along the box), with a texture for the top, bottom, sides and each end.
struct BoxEnd {
    std::array<int, 4> p;
};
// Corner k of one end is joined to corner k of the other, so both ends must be listed in the same
// order.
void BoxFaces(Mesh& mesh, int part, const BoxEnd& a, const BoxEnd& b, V3 inside, const std::string& sides,
              const std::string& top, const std::string& bottom, const std::string& endA,
              const std::string& endB) {
    const std::vector<double> u = {0, 0, 1, 1}, v = {0, 1, 1, 0};
    // bottom 0-1, right 1-2, top 2-3, left 3-0
    for (int e = 0; e < 4; ++e) {
        const int e1 = (e + 1) % 4;
        const std::string& t = e == 0 ? bottom : e == 2 ? top : sides;
        mesh.Face(part, {a.p[size_t(e)], b.p[size_t(e)], b.p[size_t(e1)], a.p[size_t(e1)]}, u, v, t, inside);
    }
    // An end whose texture name is empty gets no face, for ends that another box or part covers.
    if (!endA.empty()) mesh.Face(part, {a.p[0], a.p[1], a.p[2], a.p[3]}, u, v, endA, inside);
    if (!endB.empty()) mesh.Face(part, {b.p[0], b.p[1], b.p[2], b.p[3]}, u, v, endB, inside);
}

// ---- The detail steps ----

struct Detail {
    int torsoSides; // a multiple of 4
    bool torsoMid;  // rings at the waist and the chest
    bool shoulders; // a band from the shoulders to the collar (else a flat top)
    int headSides;  // a multiple of 4
    int headRings;  // 2 .. 4
    int neckSides;  // 0: none
    int armSides;
    bool armFull; // the sleeve's hem and the elbow
    bool hands;
    int legSides;
    bool legFull;  // the shorts' hem and the calf
    bool legKnee;  // the knee's ring
    bool footFull; // heel to ball and ball to toe
    bool crotch;   // the shorts closed underneath
};
// One row for each detail step, the finest first. As SplitTo can only add faces, a row must not
// give more than its step's polygon count. The last row gives 50 for a player: 24 in the legs, 4
// in the shorts, 5 in the body, 12 in the arms and 5 in the head; the referee's card makes it 51.
constexpr Detail kDetails[5] = {
    {16, true, true, 16, 4, 8, 10, true, true, 10, true, true, true, true},
    {12, true, true, 8, 4, 8, 6, true, true, 8, true, true, true, true},
    {8, true, true, 8, 3, 4, 5, true, true, 6, false, true, false, true},
    {4, true, false, 4, 3, 4, 4, false, false, 4, false, true, false, false},
    {4, false, false, 4, 2, 0, 3, false, false, 3, false, false, false, false},
};

V3 Rest(RigJoint j) {
    return RigJoints[size_t(j)].rest;
}

void BuildTorso(Mesh& mesh, const Detail& d, const Wear& w) {
    const int part = mesh.Part(kJointLeftShoulder, kJointRightShoulder);
    const V3 inside = {0, 0, 22.5};
    struct R {
        double z, dx, dy;
        int bone;
        RigJoint parent;
        double v;
    };
    // The rings go from the hem up, and the texture row falls from 1 at the hem to 0 at the chest.
    std::vector<R> rings = {{17.9, 2.15, 3.55, kBoneSpine, kJointHip, 1.0}};
    if (d.torsoMid) {
        // This ring and the next both hang from the waist, but one turns with the spine and the
        // other with the chest, so the shirt bends between them. Without them a single band runs
        // from hem to chest.
        rings.push_back({21.4, 1.95, 3.35, kBoneSpine, kJointWaist, 0.6});
        rings.push_back({24.6, 2.3, 3.85, kBoneChest, kJointWaist, 0.3});
    }
    rings.push_back({27.2, 1.95, 3.7, kBoneChest, kJointChest, 0.0});
    const SideTextures t{w.back, w.left, w.front, w.right, false};
    std::vector<Ring> made;
    for (const R& r : rings) {
        Ring g = MakeRing(mesh, r.bone, r.parent, {0, 0, r.z}, r.dx, r.dy, d.torsoSides, true, 3.5);
        g.v = r.v;
        made.push_back(g);
    }
    for (size_t i = 0; i + 1 < made.size(); ++i) BoxedBand(mesh, part, made[i], made[i + 1], t, inside);
    if (d.shoulders) {
        Ring collar =
            MakeRing(mesh, kBoneChest, kJointChest, {0.1, 0, 28.1}, 1.2, 1.4, d.torsoSides, true, 2.0);
        collar.v = 0.0;
        // The same points with another row: the shoulders' texture begins afresh at the edge where
        // the shirt's ended, while the two bands still share their points and cannot come apart.
        Ring top = made.back();
        top.v = 1.0;
        BoxedBand(mesh, part, top, collar, {w.top, w.top, w.top, w.top, false}, inside);
    } else {
        // The steps without shoulders have a body of four sides, so this is the flat quad and the
        // tip is not used.
        Cap(mesh, part, made.back(), kBoneChest, kJointChest, {0, 0, 27.6}, w.top, inside);
    }
}

void BuildShorts(Mesh& mesh, const Detail& d) {
    const int part = mesh.Part(kJointLeftHipSocket, kJointRightHipSocket);
    const V3 inside = {0, 0, 17.0};
    // The shorts start at 18.4, above the shirt's hem at 17.9, and are a little narrower there
    // (2.05 by 3.45 against 2.15 by 3.55), so the shirt hangs over them and no gap shows between
    // the two.
    Ring top = MakeRing(mesh, kBonePelvis, kJointHip, {0, 0, 18.4}, 2.05, 3.45, d.torsoSides, true, 3.5);
    Ring low = MakeRing(mesh, kBonePelvis, kJointHip, {0, 0, 15.2}, 2.25, 3.6, d.torsoSides, true, 3.5);
    top.v = 0.0;
    low.v = 1.0;
    BoxedBand(mesh, part, top, low, {"sback", "ssidel", "sfront", "ssidel", true}, inside);
    if (d.crotch) Cap(mesh, part, low, kBonePelvis, kJointHip, {0, 0, 14.8}, "sinsidel", inside);
}

void BuildHead(Mesh& mesh, const Detail& d) {
    if (d.neckSides > 0) {
        const int neck = mesh.Part(kJointChest, kJointNeck);
        Ring a = MakeRing(mesh, kBoneNeck, kJointChest, {0.1, 0, 27.4}, 1.0, 1.05, d.neckSides, true);
        // The neck ends at 29.9, inside the head, whose lowest ring lies at 29.2 or 29.3. The
        // overlap keeps the join covered when the head turns on its own bone.
        Ring b = MakeRing(mesh, kBoneNeck, kJointNeck, {0.0, 0, 29.9}, 0.9, 0.95, d.neckSides, true);
        a.v = 1.0;
        b.v = 0.0;
        BoxedBand(mesh, neck, b, a, {"neckb", "necks", "neckf", "necks", true}, {0, 0, 28.6});
    }
    const int part = mesh.Part(kJointNeck, kJointHead);
    const V3 inside = {0, 0, 31.6};
    struct R {
        double x, z, dx, dy;
        RigJoint parent;
        double v;
    };
    // The rings are listed from the chin up; any count below 3 gives the plain pair.
    std::vector<R> rings;
    if (d.headRings >= 4)
        rings = {{-0.25, 29.2, 1.45, 1.25, kJointNeck, 1.0},
                 {0.0, 31.2, 1.8, 1.55, kJointNeck, 0.6},
                 {0.05, 33.1, 1.75, 1.5, kJointHead, 0.2},
                 {0.15, 34.0, 1.0, 0.85, kJointHead, 0.0}};
    else if (d.headRings == 3)
        rings = {{-0.2, 29.2, 1.5, 1.3, kJointNeck, 1.0},
                 {0.0, 31.5, 1.8, 1.55, kJointNeck, 0.5},
                 {0.1, 33.8, 1.4, 1.2, kJointHead, 0.0}};
    else
        rings = {{-0.1, 29.3, 1.6, 1.4, kJointNeck, 1.0}, {0.05, 33.8, 1.6, 1.4, kJointHead, 0.0}};
    std::vector<Ring> made;
    for (const R& r : rings) {
        Ring g = MakeRing(mesh, kBoneHead, r.parent, {r.x, 0, r.z}, r.dx, r.dy, d.headSides, true, 2.6);
        g.v = r.v;
        made.push_back(g);
    }
    // Bands from the top down, so that row 0 is the head's top.
    for (size_t i = made.size() - 1; i > 0; --i)
        BoxedBand(mesh, part, made[i], made[i - 1], {"faceb", "faceL", "faceF", "faceL", true}, inside);
    Cap(mesh, part, made.back(), kBoneHead, kJointHead, {0.15, 0, 34.25}, "faceb", inside);
}

void BuildArm(Mesh& mesh, const Detail& d, const Wear& w, int s) {
    const double side = s == 0 ? 1.0 : -1.0;
    const RigJoint shoulder = s == 0 ? kJointLeftShoulder : kJointRightShoulder;
    // This relies on shoulder, elbow, wrist and finger following one another in RigJoint, on both
    // sides. The bones are counted on in the same way below: upper arm, forearm, hand.
    const RigJoint elbow = RigJoint(shoulder + 1), wrist = RigJoint(shoulder + 2),
                   finger = RigJoint(shoulder + 3);
    const int upper = s == 0 ? kBoneLeftUpperArm : kBoneRightUpperArm;
    const std::string sleeve = s == 0 ? w.leftSleeve : w.rightSleeve;
    const V3 sh = Rest(shoulder), el = Rest(elbow), wr = Rest(wrist);
    const auto along = [](V3 a, V3 b, double t) { return a + (b - a) * t; };
    const int upperPart = mesh.Part(shoulder, elbow);
    const int forePart = mesh.Part(elbow, wrist);
    const auto ring = [&](int bone, RigJoint parent, V3 c, double r, double v) {
        Ring g = MakeRing(mesh, bone, parent, c, r, r * 0.92, d.armSides, false);
        g.v = v;
        return g;
    };
    // The sleeve begins 0.2 nearer the body's middle than the shoulder and 0.4 above it, so its
    // open end sits within the shirt.
    Ring a0 = ring(upper, shoulder, sh + V3{0, -0.2 * side, 0.4}, 1.3, 0.0);
    Ring a1 = ring(upper, shoulder, along(sh, el, 0.62), 1.2, 1.0);
    TubeBand(mesh, upperPart, a0, a1, sleeve, along(sh, el, 0.3));
    Ring f1 = ring(upper + 1, wrist, along(el, wr, 0.92), 0.58, 1.0);
    if (d.armFull) {
        // Just past the sleeve's hem, and narrower (0.92 against 1.2): the short band between the
        // two is the hem's underside, and the bare arm begins here.
        Ring a2 = ring(upper, shoulder, along(sh, el, 0.66), 0.92, 0.0);
        // Hangs from the elbow but turns with the upper arm, while the next ring turns with the
        // forearm; the band between them is the one that bends.
        Ring a3 = ring(upper, elbow, along(sh, el, 0.97), 0.86, 0.3);
        Ring f0 = ring(upper + 1, elbow, along(el, wr, 0.25), 0.88, 0.45);
        a1.v = 1.0;
        TubeBand(mesh, upperPart, a1, a2, sleeve, along(sh, el, 0.6));
        TubeBand(mesh, upperPart, a2, a3, w.forearm, along(sh, el, 0.8));
        TubeBand(mesh, forePart, a3, f0, w.forearm, el);
        TubeBand(mesh, forePart, f0, f1, w.forearm, along(el, wr, 0.5));
    } else {
        // With no ring at the elbow, one band runs from the sleeve's hem to the wrist. The hem's
        // points are used again with row 0, so the forearm's texture starts there.
        Ring top = a1;
        top.v = 0.0;
        TubeBand(mesh, forePart, top, f1, w.forearm, el);
    }
    if (!d.hands) return;
    const int handPart = mesh.Part(wrist, finger);
    const int hand = upper + 2;
    const V3 fi = Rest(finger);
    const double half = 0.55, thin = 0.32;
    const auto corners = [&](V3 c, RigJoint parent, double h) {
        return BoxEnd{{mesh.Point(hand, parent, c + V3{h, -thin * side, 0}),
                       mesh.Point(hand, parent, c + V3{-h, -thin * side, 0}),
                       mesh.Point(hand, parent, c + V3{-h, thin * side, 0}),
                       mesh.Point(hand, parent, c + V3{h, thin * side, 0})}};
    };
    // The hand narrows from a half-width of 0.55 at the wrist to 0.44 at the finger. The first end
    // turns with the hand but hangs from the wrist.
    const BoxEnd top = corners(wr + V3{0, 0, -0.3}, wrist, half), tip = corners(fi, finger, half * 0.8);
    BoxFaces(mesh, handPart, top, tip, along(wr, fi, 0.5), w.hand, w.hand, w.hand, "", w.hand);
}

void BuildLeg(Mesh& mesh, const Detail& d, int s) {
    const double side = s == 0 ? 1.0 : -1.0;
    const RigJoint socket = s == 0 ? kJointLeftHipSocket : kJointRightHipSocket;
    const RigJoint knee = s == 0 ? kJointLeftKnee : kJointRightKnee;
    // As with the arm, knee, ankle, ball and toe must follow one another in RigJoint, and shin,
    // foot and toes must follow the thigh among the bones.
    const RigJoint ankle = RigJoint(knee + 1), ball = RigJoint(knee + 2), toe = RigJoint(knee + 3);
    const int thigh = s == 0 ? kBoneLeftThigh : kBoneRightThigh;
    const V3 so = Rest(socket), kn = Rest(knee), an = Rest(ankle);
    const auto along = [](V3 a, V3 b, double t) { return a + (b - a) * t; };
    const int thighPart = mesh.Part(socket, knee);
    const int shinPart = mesh.Part(knee, ankle);
    const auto ring = [&](int bone, RigJoint parent, V3 c, double r, double v) {
        Ring g = MakeRing(mesh, bone, parent, c, r, r * 0.95, d.legSides, false);
        g.v = v;
        return g;
    };
    const double inner = -side; // towards the body's middle on this side
    Ring t0 = ring(thigh, socket, so + V3{0, 0, -0.4}, 2.05, 0.0);
    Ring t1 = ring(thigh, socket, along(so, kn, 0.45), 1.95, 1.0);
    // The inside faces: those whose points lie nearer the middle than the socket.
    const auto shorts = [&](const Ring& a, const Ring& b) {
        const size_t n = a.point.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t k1 = (k + 1) % n;
            const double u0 = double(k) / double(n), u1 = double(k + 1) / double(n);
            // How far the middle of the face's upper edge lies from the socket, sideways. With
            // four sides the faces lie about 0.97 to either side; on the left leg inner is -1, so
            // the one at -0.97 gives 0.97, above 0.3, and wears the inside texture.
            const double mid = (mesh.At(a.point[k]).y + mesh.At(a.point[k1]).y) / 2 - so.y;
            mesh.Face(thighPart, {a.point[k], b.point[k], b.point[k1], a.point[k1]}, {u0, u0, u1, u1},
                      {a.v, b.v, b.v, a.v}, mid * inner > 0.3 ? "sinsidel" : "ssidel", along(so, kn, 0.2));
        }
    };
    shorts(t0, t1);
    // Lies below the knee and turns with the shin, so the band that ends in it from above is the
    // one that bends.
    Ring kneeRing = ring(thigh + 1, knee, kn + V3{-0.1, 0, -0.6}, 1.25, 0.0);
    Ring s2 = ring(thigh + 1, ankle, along(kn, an, 0.9), 0.85, 1.0);
    if (d.legFull) {
        Ring t2 = ring(thigh, socket, along(so, kn, 0.47), 1.55, 0.0);
        Ring t3 = ring(thigh, knee, along(so, kn, 0.85), 1.32, 0.55);
        // Only after the shorts' band is made: that band needed row 1 here, and it has already
        // copied it. From now on the ring begins the leg's texture.
        t1.v = 0.0;
        // The hem's underside, looking down.
        TubeBand(mesh, thighPart, t1, t2, "AllLeg", along(so, kn, 0.3));
        TubeBand(mesh, thighPart, t2, t3, "AllLeg", along(so, kn, 0.7));
        kneeRing.v = 1.0;
        TubeBand(mesh, thighPart, t3, kneeRing, "AllLeg", kn);
        // The knee's points serve twice, as the last row of the leg's texture and the first of the
        // shin's.
        Ring sockTop = kneeRing;
        sockTop.v = 0.0;
        Ring s1 = ring(thigh + 1, knee, along(kn, an, 0.35), 1.38, 0.4);
        TubeBand(mesh, shinPart, sockTop, s1, "AllShin", along(kn, an, 0.2));
        TubeBand(mesh, shinPart, s1, s2, "AllShin", along(kn, an, 0.6));
    } else if (d.legKnee) {
        Ring top = t1;
        top.v = 0.0;
        kneeRing.v = 1.0;
        TubeBand(mesh, thighPart, top, kneeRing, "AllLeg", along(so, kn, 0.7));
        Ring sockTop = kneeRing;
        sockTop.v = 0.0;
        TubeBand(mesh, shinPart, sockTop, s2, "AllShin", along(kn, an, 0.5));
    } else {
        // The coarsest leg has no ring at the knee: one band in the shin's texture runs from the
        // shorts' hem to the ankle, its upper points moved by the thigh and its lower ones by the
        // shin.
        Ring top = t1;
        top.v = 0.0;
        TubeBand(mesh, shinPart, top, s2, "AllShin", kn);
    }
    // The boot: heel, ball and toe, each end's corners bottom-left, bottom-right, top-right, top-left
    // looking forwards.
    const int footPart = mesh.Part(ankle, toe);
    const int foot = thigh + 2;
    const double y = an.y;
    const auto end = [&](int bone, RigJoint parent, double x, double w, double bottom, double top) {
        // The first corner is on the outer side of either foot, so the right boot is the left one
        // mirrored and its corners run the other way; Face sets the winding right.
        return BoxEnd{{mesh.Point(bone, parent, {x, y + w * side, bottom}),
                       mesh.Point(bone, parent, {x, y - w * side, bottom}),
                       mesh.Point(bone, parent, {x, y - w * side, top}),
                       mesh.Point(bone, parent, {x, y + w * side, top})}};
    };
    const V3 inside = {-1.0, y, 0.8};
    const BoxEnd heel = end(foot, ankle, 1.2, 0.75, 0.0, 2.2);
    const BoxEnd tip = end(foot + 1, toe, -3.95, 0.62, 0.05, 0.75);
    if (d.footFull) {
        // This end hangs from the ball but turns with the foot, and the tip turns with the toes,
        // so the sole bends between them. The coarser boot is one box from heel to toe.
        const BoxEnd mid = end(foot, ball, -2.3, 0.9, 0.0, 1.25);
        BoxFaces(mesh, footPart, heel, mid, inside, "shoe", "shoe", "shoeb", "bbottom", "");
        BoxFaces(mesh, footPart, mid, tip, inside, "shoe", "shoe", "shoeb", "", "shoe");
    } else {
        BoxFaces(mesh, footPart, heel, tip, inside, "shoe", "shoe", "shoeb", "bbottom", "shoe");
    }
}

void BuildCard(Mesh& mesh) {
    const int part = mesh.Part(kJointRightWrist, kJointRightFinger);
    const V3 fi = Rest(kJointRightFinger);
    const int bone = kBoneRightHand;
    const int a = mesh.Point(bone, kJointRightFinger, fi + V3{0.7, -0.1, 0.6});
    const int b = mesh.Point(bone, kJointRightFinger, fi + V3{-0.7, -0.1, 0.6});
    const int c = mesh.Point(bone, kJointRightFinger, fi + V3{-0.7, -0.1, -1.6});
    const int e = mesh.Point(bone, kJointRightFinger, fi + V3{0.7, -0.1, -1.6});
    // A card 1.4 wide and 2.2 high, held on the outer side of the right hand. Being flat it has no
    // inside, so the point given only fixes which way its normal looks, and the flag lets it be
    // seen from behind too.
    mesh.Face(part, {a, b, c, e}, {0, 1, 1, 0}, {0, 0, 1, 1}, "R255G0B0", fi + V3{0, 1, 0}, kNodTwoSided);
}

} // namespace

// kind and step are used as indices unchecked; step must be 0 to 4.
NodWriteModel MakeFigureModel(int kind, int step) {
    const Detail& d = kDetails[step];
    const Wear w = WearOf(kind);
    Mesh mesh;
    // Parts in an order that draws well when they cannot be told apart: legs, body, arms, head.
    for (int s = 0; s < 2; ++s) BuildLeg(mesh, d, s);
    BuildShorts(mesh, d);
    BuildTorso(mesh, d, w);
    for (int s = 0; s < 2; ++s) BuildArm(mesh, d, w, s);
    BuildHead(mesh, d);
    if (kind == kReferee) BuildCard(mesh);
    // Last, since it counts the faces of all the parts. The referee's card is counted too, so his
    // model has one split fewer and still meets the same total.
    mesh.SplitTo(FigurePolygons[size_t(step)]);
    return mesh.Finish();
}

std::string FigureModelName(int kind, int step) {
    // The file is named by its polygon count and not by its step, so two steps with the same count
    // would share a name.
    char name[64];
    std::snprintf(name, sizeof name, "model.osm\\models\\%s\\%dman.nod", FigureKindWords[size_t(kind)],
                  FigurePolygons[size_t(step)]);
    return name;
}

std::vector<MadeFile> MakeFigureModels() {
    std::vector<MadeFile> files;
    for (int kind = 0; kind < kFigureKinds; ++kind)
        for (int step = 0; step < kFigureDetailSteps; ++step)
            files.push_back({FigureModelName(kind, step), MakeNod02(MakeFigureModel(kind, step))});
    return files;
}

std::vector<V3> PoseModelPoints(const NodWriteModel& m, const MocapFrameData& frame) {
    // Leaves out the end marker; the model must hold at least that one point.
    const size_t n = m.points.size() - 1;
    std::vector<V3> at(n);
    std::array<M3, kRigBones> turn{};
    // The frame has no turn for bone 0, so bone b is found at b - 1.
    for (int b = 1; b < kRigBones; ++b) turn[size_t(b)] = DecodeTurn(frame.bones[size_t(b - 1)]);
    for (size_t i = 0; i < n; ++i) {
        const NodWritePoint& p = m.points[i];
        const V3 offset{p.x, p.y, p.z};
        // Each offset is turned by its own bone's turn alone, with no turns of the bones above it
        // added in, so the clip's turns are taken as relative to the figure and not to the parent
        // bone. The parent's place must already be known, which Finish's order gives.
        at[i] = p.parent < 0 ? offset : at[size_t(p.parent)] + turn[size_t(p.bone)] * offset;
    }
    // Only the origin's height is used; the figure stays over the same spot sideways and
    // lengthways.
    for (V3& v : at) v.z += frame.origin[2];
    return at;
}

namespace {

// The rest place of each point of a loaded model: its offsets summed up its parents.
std::vector<V3> RestPlaces(const NodFigureModel& m) {
    std::vector<V3> at(size_t(m.PointCount));
    for (int32_t i = 0; i < m.PointCount; ++i) {
        const NodFigurePoint& p = m.Points[i];
        const V3 offset{p.x, p.y, p.z};
        // In a loaded model the points before FirstGroupEnd have no parent. The others must come
        // after theirs, as the sum is made in one pass.
        at[size_t(i)] = i < m.FirstGroupEnd ? offset : at[size_t(m.PointVertex[i])] + offset;
    }
    return at;
}

// A figure each kind's model is worn by: a player, a keeper, the referee.
constexpr int kWearer[3] = {1, 0, 32};

// Faults are gathered and the check goes on, so one run shows everything wrong with a model. It
// reads the loaded form of the model and looks textures up, so the kits must be loaded first.
void CheckModel(const NodFigureModel& m, int kind, int step, std::vector<std::string>* problems) {
    const std::string name = FigureModelName(kind, step);
    const auto fault = [&](const std::string& why) { problems->push_back(name + ": " + why); };
    if (m.SurfaceCount != FigurePolygons[size_t(step)])
        fault(std::to_string(m.SurfaceCount) + " polygons, not " +
              std::to_string(FigurePolygons[size_t(step)]));
    if (m.JointCount != kRigBones) fault("JointCount " + std::to_string(m.JointCount) + ", not 22");
    const std::vector<V3> rest = RestPlaces(m);
    // The joint table names the skeleton's joints, where the shadows and the clips expect them.
    for (int j = 0; j < kRigBones && j < m.JointCount; ++j) {
        // The loop also stops at the model's own count, so a short table is reported above and not
        // read past its end.
        const int32_t v = int32_t(m.JointPoints[j]);
        if (v < 0 || v >= m.PointCount ||
            Length(rest[size_t(v)] - RigJoints[size_t(FigureJointTable[size_t(j)])].rest) > 1e-3)
            fault("joint " + std::to_string(j) + " is not its skeleton's joint");
    }
    // The parts take every surface once, in order.
    int32_t next = 0;
    for (int32_t p = 0; p < m.SortPairCount; ++p) {
        if (int32_t(m.StartPoints[p]) != next)
            fault("part " + std::to_string(p) + " does not follow the one before");
        next = int32_t(m.EndPoints[p]);
    }
    if (next != m.SurfaceCount) fault("its parts leave surfaces out");
    const int wearer = kWearer[kind];
    for (int32_t i = 0; i < m.SurfaceCount; ++i) {
        const NodFigureSurface& s = m.Surfaces[i];
        const std::string at = "surface " + std::to_string(i);
        if (s.Texture < 0) {
            fault(at + " has no texture");
            continue;
        }
        const NodTexture& t = m.Textures[s.Texture];
        // Kind 1 is a flat colour and kind 2 a kit texture. The card leaves the loop here, so the
        // test for facing outwards is not made on it.
        if (t.Kind == 1) {
            // Only the referee's card is flat, seen from both sides.
            if (kind != kReferee || s.TwoSided == 0) fault(at + " is a flat colour");
            continue;
        }
        if (t.Kind != 2) {
            fault(at + " is not a kit texture");
            continue;
        }
        if (KIT_GetFigureTexture(wearer, t.Index) == nullptr)
            fault(at + " wears '" + std::string(t.Name) + "', which figure " + std::to_string(wearer) +
                  " has not");
        // Wound clockwise as seen from outside: its normal points away from its part's axis (the
        // line between the part's two sort points) or runs along it,
        int32_t part = 0;
        while (part + 1 < m.SortPairCount && i >= int32_t(m.EndPoints[part])) ++part;
        const V3 a = rest[size_t(m.SortPoints[2 * part])], b = rest[size_t(m.SortPoints[2 * part + 1])];
        const V3 p0 = rest[size_t(s.Vertex[0])], p1 = rest[size_t(s.Vertex[1])],
                 p2 = rest[size_t(s.Vertex[2])];
        const V3 centre = (p0 + p1 + p2) * (1.0 / 3);
        // The nearest place on the axis, held between its two ends; when both sort points lie
        // together it is the first of them.
        const double along =
            Dot(b - a, b - a) > 0 ? std::clamp(Dot(centre - a, b - a) / Dot(b - a, b - a), 0.0, 1.0) : 0;
        const V3 out = centre - (a + (b - a) * along), n = Cross(p1 - p0, p2 - p0);
        // Or away from the middle of the part's points (a hem's underside lies across its axis).
        V3 middle;
        int count = 0;
        // Every corner of every surface is counted, so a point shared by four faces weighs four
        // times. A triangle's missing corner is below zero and is passed over.
        for (int32_t k = int32_t(m.StartPoints[part]); k < int32_t(m.EndPoints[part]); ++k)
            for (int c = 0; c < 4; ++c)
                if (m.Surfaces[k].Vertex[c] >= 0)
                    middle = middle + rest[size_t(m.Surfaces[k].Vertex[c])], ++count;
        middle = middle * (1.0 / std::max(count, 1));
        // Scaled by both lengths, so the size of the face does not matter: the normal may lean up
        // to about 93 degrees from the outward direction, which lets faces that run along the axis
        // through. Passing either of the two tests is enough.
        const bool awayFromAxis = Dot(n, out) >= -0.05 * Length(n) * Length(out);
        const bool awayFromMiddle = Dot(n, centre - middle) >= 0;
        if (!awayFromAxis && !awayFromMiddle) fault(at + " faces inwards");
    }
}

// No point of the model, posed by any frame of any clip, further below the ground than a boot's sole.
void CheckGround(NodFigureModel& m, const std::string& name, std::vector<std::string>* problems) {
    constexpr float kSole = 1.0f;
    for (int16_t clip = 0; clip < kMocapClips; ++clip)
        for (int32_t f = 0; f < GetMocapFrameCount(clip); ++f) {
            PoseFigureVertices(&m, clip, f, 0, 0, 0, 0);
            for (int32_t i = 0; i < m.PointCount; ++i)
                if (m.Vertices[i].z < -kSole) {
                    problems->push_back(name + ": posed by " + MocapClipNames[size_t(clip)] + " frame " +
                                        std::to_string(f) + ", point " + std::to_string(i) + " lies " +
                                        std::to_string(-m.Vertices[i].z) + " below the ground");
                    // One message a model is enough: a point that sinks in one frame tends to sink
                    // in its neighbours too.
                    return;
                }
        }
}

} // namespace

std::vector<std::string> CheckFigureModels(int* models) {
    std::vector<std::string> problems;
    *models = 0;
    uint8_t* info = GetEnterGameInfo();
    // The game record is shared by the whole program and is about to be written over, so a copy is
    // kept and put back at the end.
    std::vector<uint8_t> saved(info, info + kEnterGameInfoSize);
    // The record is dressed before the kits are loaded, and the kits before CheckModel asks for a
    // figure's textures. The clips must likewise be in memory before CheckGround poses by them.
    DressViewRecord(info, 0, 1);
    TEXT_ClearTextures();
    NORMTEXT_Clear();
    KIT_ClearFigureTextures();
    KIT_LoadAllTextures();
    LoadMocapClips();
    LoadFigureModels();
    for (int kind = 0; kind < kFigureKinds; ++kind)
        for (int step = 0; step < kFigureDetailSteps; ++step) {
            NodFigureModel& m = FigureModels[size_t(kind)][size_t(step)];
            // A model counts as good when neither check has added to the list.
            const size_t before = problems.size();
            CheckModel(m, kind, step, &problems);
            CheckGround(m, FigureModelName(kind, step), &problems);
            if (problems.size() == before) ++*models;
        }
    FreeFigureModels();
    FreeMocapClips();
    TEXT_FreeTextures();
    std::copy(saved.begin(), saved.end(), info);
    return problems;
}
