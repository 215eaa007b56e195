/*
 * Builds the stadium's models once in world coordinates, so that drawing a frame has only to order
 * them and pick a detail step. Create3DWorld needs PitchGeometry filled beforehand: it loads each
 * model around its own origin, turns or scales it there, moves it to its place and then computes
 * its normals. The stands are drawn straight from DrawStadium in an order chosen by EyeQuadrant,
 * while the goals and flags are offered through StadiumObjectType as count, depth and draw
 * callbacks. The models live in the global arrays here until Free3DWorld releases them.
 */
#include "mq/view/stadium.h"

#include <cmath>
#include <cstdio>

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "mq/view/nodfiles.h"
#include "mq/view/pcmisc.h"
#include "mq/view/pitch.h"
#include "mq/view/pitchlines.h"
#include "mq/view/polyman.h"
#include "mq/view/raster.h"
#include "mq/view/transform.h"
#include "platform/bytes.h"
#include "platform/debug.h"

NodWorldModel* HorizonModel = nullptr;
std::array<NodWorldModel*, kStandPieces> StandModels{};
std::array<uint8_t, kStandPieces> StandTextureFlags{};
// Each goal piece is listed twice, once per end, because the points are moved into world
// coordinates for good and one model cannot stand in two places. The placement byte's high nibble
// marks a goal (0x10 at the top goal line, 0x20 at the bottom one), its low nibble a flag's
// corner.
std::array<StadiumObject, kStadiumObjects> StadiumObjects = {{
    {"goal\\Gback", 0x10, {}},
    {"goal\\Gtop", 0x10, {}},
    {"goal\\Gleft", 0x10, {}},
    {"goal\\Gright", 0x10, {}},
    {"goal\\Gback", 0x20, {}},
    {"goal\\Gtop", 0x20, {}},
    {"goal\\Gleft", 0x20, {}},
    {"goal\\Gright", 0x20, {}},
    {"flag\\flag", 0x01, {}},
    {"flag\\flag", 0x02, {}},
    {"flag\\flag", 0x04, {}},
    {"flag\\flag", 0x08, {}},
}};
// Corners come first (0 .. 3), then sides (4 .. 7). ChooseStands relies on this: side i takes its
// level from entry i - 4, and the texture flags are set by these indices.
const std::array<const char*, kStandPieces> StandPieceNames = {"ne",    "se",   "sw",    "nw",
                                                               "north", "east", "south", "west"};
// One row per EyeQuadrant value. In each row the four corners precede the sides, and north and
// south trade first and last place when the eye's y changes sign.
const int32_t StandDrawOrder[4][kStandPieces] = {
    {3, 0, 2, 1, 4, 7, 5, 6}, {0, 3, 1, 2, 4, 5, 7, 6}, {2, 1, 3, 0, 6, 7, 5, 4}, {1, 2, 0, 3, 6, 5, 7, 4}};

namespace {

// Minus a quarter turn: RotateWorldModel with it takes (x, y) to (y, -x), so the point (1, 0) goes
// to (0, -1).
constexpr double kQuarterTurn = -1.57079632679635;
constexpr const char* kWorldDir = "WORLDGFX";
constexpr const char* kTextureDir = "WORLDGFX\\TEXTURES";

// The turn must come before the move, since it goes round the origin; after the move it would
// swing the model away from the centre of the pitch.
void PlaceOnCentreSpot(NodWorldModel* m) {
    RotateWorldModel(m, kQuarterTurn);
    TranslatePoints(m, 0, m->PointCount, PitchGeometry.CentreX, PitchGeometry.HalfwayY, 0.0f);
    ComputeSurfaceNormals(m, 0, m->SurfaceCount);
}

} // namespace

// A corner takes a stand level only when its two neighbouring sides have the same one; otherwise
// it stays -1 and is read from uni_corn. With north 3, east 3, south 1 and west 2, only ne
// matches: it comes from multi3, north gets flag 0x20 and east 0x10.
StandChoice ChooseStands(const int32_t levels[4], const uint8_t building[4]) {
    StandChoice c{};
    int32_t corner[4] = {-1, -1, -1, -1}; // ne, se, sw, nw
    uint8_t* f = c.Flags.data();
    const int32_t north = levels[0], east = levels[1], south = levels[2], west = levels[3];
    // On north and south, 0x10 marks the west end and 0x20 the east end as joined to a matching
    // corner; on east and west, 0x10 marks the north end and 0x20 the south end.
    if (north == east) f[5] |= 0x10, f[4] |= 0x20, corner[0] = north;
    if (north == west) f[7] |= 0x10, f[4] |= 0x10, corner[3] = north;
    if (south == east) f[5] |= 0x20, f[6] |= 0x20, corner[1] = south;
    if (south == west) f[7] |= 0x20, f[6] |= 0x10, corner[2] = south;
    for (int i = 0; i < kStandPieces; ++i) {
        char* dir = c.Directory[size_t(i)];
        const size_t size = sizeof c.Directory[0];
        const char* name = StandPieceNames[size_t(i)];
        if (i >= 4) {
            const int j = i - 4;
            std::snprintf(dir, size, building[j] == 1 ? "%s\\empstads\\multi%d\\%s" : "%s\\multi%d\\%s",
                          kWorldDir, levels[j], name);
        } else if (corner[i] == -1) {
            std::snprintf(dir, size, "%s\\uni_corn\\%s", kWorldDir, name);
        } else {
            // The level comes from the matching pair, but the building state from the side with
            // the corner's own index: ne follows north, se east, sw south and nw west.
            std::snprintf(dir, size, building[i] == 1 ? "%s\\empstads\\multi%d\\%s" : "%s\\multi%d\\%s",
                          kWorldDir, corner[i], name);
        }
    }
    return c;
}

void CreateStands() {
    const uint8_t* info = GetEnterGameInfo();
    int32_t levels[4];
    uint8_t building[4];
    for (int j = 0; j < 4; ++j) {
        // Read as signed, so that a stored 0xFFFF becomes -1 and is held to 0; unsigned it would
        // be 65535 and end up as 7.
        levels[j] = int16_t(GetU16LE(info + kInfoStadiumLevel + 2 * j));
        building[j] = info[kInfoUnderConstruction + j];
        // The stand styles 0 .. 7 are all the data holds; the match's set-up has held the record to
        // them (with a warning), and a record that did not pass there is held here the same way.
        levels[j] = levels[j] < 0 ? 0 : (levels[j] > 7 ? 7 : levels[j]);
    }
    const StandChoice c = ChooseStands(levels, building);
    StandTextureFlags = c.Flags;
    for (int i = 0; i < kStandPieces; ++i) {
        NOD_LoadWorldModel(&StandModels[size_t(i)], StandPieceNames[size_t(i)], c.Directory[size_t(i)],
                           kTextureDir, StandTextureFlags[size_t(i)]);
        PlaceOnCentreSpot(StandModels[size_t(i)]);
    }
}

void Create3DWorld() {
    char dir[64];
    std::snprintf(dir, sizeof dir, "%s\\misc\\horizon", kWorldDir);
    NOD_LoadWorldModel(&HorizonModel, "HORIZON", dir, kTextureDir, 0);
    PlaceOnCentreSpot(HorizonModel);
    CreateStands();
    const PitchGeometryRecord& g = PitchGeometry;
    for (StadiumObject& o : StadiumObjects) {
        for (int l = 0; l < kDetailSteps; ++l) {
            char textures[64];
            // Goal pieces have a texture directory for each detail step, goal00 to goal02; the
            // flags load the same textures for all three steps.
            if (o.File[0] == 'g')
                std::snprintf(textures, sizeof textures, "%s\\goal%02d", kTextureDir, l);
            else
                std::snprintf(textures, sizeof textures, "%s", kTextureDir);
            NodWorldModel*& m = o.Models[size_t(l)];
            NOD_LoadWorldModel(&m, o.File, "WORLDGFX\\misc", textures, 0);
            if ((o.Placement & 0x0F) != 0) {
                ModifyFlagWorld(m, o.Placement);
            } else if ((o.Placement & 0xF0) != 0) {
                // Half the distance between the posts: a model point at x = 1 lands that far from
                // the goal's centre.
                const float sx = float((g.PostRightX - g.PostLeftX) / 2);
                ScalePoints(m, 0, m->PointCount, sx, 30.0f, 50.4f);
                if (o.Placement == 0x10) {
                    // This turns about the origin too, so it has to precede the translation.
                    // Negating both x and y is a rotation, not a mirror image, so the corners keep
                    // their winding and the normals their side.
                    TurnPointsHalf(m, 0, m->PointCount);
                    TranslatePoints(m, 0, m->PointCount, g.CentreX, g.GoalLineTopY, 0.0f);
                } else {
                    TranslatePoints(m, 0, m->PointCount, g.CentreX, g.GoalLineBottomY, 0.0f);
                }
                // Computed last, because the three scale factors differ and change the slant of
                // the surfaces.
                ComputeSurfaceNormals(m, 0, m->SurfaceCount);
            } else {
                FatalError("ERROR:Create3DWorld -  ModelType not found");
            }
        }
    }
    LoadGrassTexture();
    LoadPitchLineGraphics();
    InitRasteriser();
    SetupFigures();
}

void Free3DWorld() {
    // Teardown runs broadly in the reverse of the set-up, the figures first and the grass last.
    TeardownFigures();
    NOD_FreeWorldModel(&HorizonModel);
    for (NodWorldModel*& m : StandModels) NOD_FreeWorldModel(&m);
    for (StadiumObject& o : StadiumObjects)
        for (NodWorldModel*& m : o.Models) NOD_FreeWorldModel(&m);
    FreePitchLineGraphics();
    FreeGrassTexture();
}

int32_t EyeQuadrant() {
    // A coordinate of exactly 0 counts as positive. An eye at (-10, 5) gives 1, one at (-10, -5)
    // gives 3.
    return (CameraPos.x < 0.0f ? 1 : 0) + (CameraPos.y < 0.0f ? 2 : 0);
}

void DrawStadium() {
    DrawPitchSurface(ViewBitmap);
    DrawPitchLines();
    DrawPitchArcs();
    const int32_t q = EyeQuadrant();
    if (HorizonModel != nullptr) DrawNodObject(HorizonModel);
    for (int32_t i : StandDrawOrder[q])
        if (StandModels[size_t(i)] != nullptr) DrawNodObject(StandModels[size_t(i)]);
}

int32_t StadiumObjectCount() {
    return kStadiumObjects;
}

float StadiumObjectDepth(int32_t index) {
    // The three detail steps are placed alike, so step 0 serves to measure the object whichever
    // step is drawn. The index must be below kStadiumObjects; a model not loaded gives -1.
    const NodWorldModel* m = StadiumObjects[size_t(index)].Models[0];
    return m != nullptr ? NodObjectDepth(m) : -1.0f;
}

int32_t StadiumObjectDetail(int32_t index) {
    // The depth is rescaled to a view 640 wide, so a wider view keeps the finer model for longer:
    // depth 500 gives step 1 at width 640, but 250 and step 0 at width 1280. A width of 0 gives
    // step 0 without dividing.
    const int32_t lod = ViewWidth > 0 ? int32_t(StadiumObjectDepth(index) * 640.0f / float(ViewWidth)) : 0;
    return lod < 380 ? 0 : (lod < 960 ? 1 : 2);
}

void DrawStadiumObject(int32_t index) {
    NodWorldModel* m = StadiumObjects[size_t(index)].Models[size_t(StadiumObjectDetail(index))];
    if (m != nullptr) DrawNodObject(m);
}

ObjectType StadiumObjectType() {
    return {StadiumObjectCount, StadiumObjectDepth, DrawStadiumObject, nullptr};
}

// The normal is the cross product of the edges from corner 0 to corners 1 and 2, so the winding
// decides its side and further corners have no say.
void ComputeSurfaceNormals(NodWorldModel* m, int32_t first, int32_t count) {
    for (int32_t i = first; i < first + count && i < m->SurfaceCount; ++i) {
        NodSurface& s = m->Surfaces[i];
        const NodPoint &p0 = m->Points[s.Corner[0]], &p1 = m->Points[s.Corner[1]],
                       &p2 = m->Points[s.Corner[2]];
        const float ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
        const float bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
        float n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
        // Dividing by a twentieth of the length leaves normals 20 long: edges (2, 0, 0) and (0, 3,
        // 0) give (0, 0, 6), l = 0.3 and the normal (0, 0, 20). A surface without area gets a zero
        // normal instead of a division by zero.
        const double l = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]) * 0.05;
        for (int k = 0; k < 3; ++k) s.Normal[k] = l != 0 ? float(n[k] * (1.0 / l)) : 0.0f;
    }
}

void RotateWorldModel(NodWorldModel* m, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (int32_t i = 0; i < m->PointCount; ++i) {
        NodPoint& p = m->Points[i];
        // Both old coordinates are kept, since the new y still needs the x from before the turn.
        const double x = p.x, y = p.y;
        p.x = float(x * c - y * s);
        p.y = float(x * s + y * c);
    }
    for (int32_t i = 0; i < m->SurfaceCount; ++i) {
        float* n = m->Surfaces[i].Normal;
        const double x = n[0], y = n[1];
        n[0] = float(x * c - y * s);
        n[1] = float(x * s + y * c);
    }
}

void TurnPointsHalf(NodWorldModel* m, int32_t first, int32_t count) {
    for (int32_t i = first; i < first + count && i < m->PointCount; ++i) {
        m->Points[i].x = -m->Points[i].x;
        m->Points[i].y = -m->Points[i].y;
    }
}

// Normals are left as they were, so callers must run ComputeSurfaceNormals after scaling.
void ScalePoints(NodWorldModel* m, int32_t first, int32_t count, float sx, float sy, float sz) {
    for (int32_t i = first; i < first + count && i < m->PointCount; ++i) {
        m->Points[i].x *= sx;
        m->Points[i].y *= sy;
        m->Points[i].z *= sz;
    }
}

void TranslatePoints(NodWorldModel* m, int32_t first, int32_t count, float tx, float ty, float tz) {
    for (int32_t i = first; i < first + count && i < m->PointCount; ++i) {
        m->Points[i].x += tx;
        m->Points[i].y += ty;
        m->Points[i].z += tz;
    }
}

// The code must be exactly one of 1, 2, 4 or 8; a combination such as 3 ends in FatalError.
// Scaling comes first, as it would otherwise multiply the corner's position as well.
void ModifyFlagWorld(NodWorldModel* m, uint8_t code) {
    ScalePoints(m, 0, m->PointCount, 33.6f, 33.6f, 33.6f);
    const PitchGeometryRecord& g = PitchGeometry;
    float x = 0, y = 0;
    switch (code) {
        case 1: x = g.TouchLineLeftX, y = g.GoalLineTopY; break;
        case 2: x = g.TouchLineRightX, y = g.GoalLineTopY; break;
        case 4: x = g.TouchLineLeftX, y = g.GoalLineBottomY; break;
        case 8: x = g.TouchLineRightX, y = g.GoalLineBottomY; break;
        default: FatalError("ERROR: ModifyFlagWorld default case hit");
    }
    TranslatePoints(m, 0, m->PointCount, x, y, 0.0f);
    ComputeSurfaceNormals(m, 0, m->SurfaceCount);
}
