// NOD model files: NOD01 (stadium pieces and loose objects: points, vectors, surfaces, textures)
// and NOD02 (figures: points with bones, surfaces, textures and the skeleton's tables), read whole
// through the pak files, copied section by section into the model's arrays, their textures bound
// and their texture coordinates made texels.
//
// The file is walked and checked before anything is copied (ReadNodLayout): every section must lie
// inside the file with records long enough for what is read of them, the skeleton's counts must fit
// its fixed tables, and every corner, texture, parent, bone, joint, sort and part index must point
// inside what it refers to. A figure's points must come as its posing takes them: the root group
// (bone 0) first, then every bone's points in one run, bone by bone upwards, each point after the
// one it hangs from. Every fault is fatal.
#pragma once

#include <cstdint>
#include <span>

#include "mq/view/nodmodel.h"

constexpr uint32_t kNod01HeaderSize = 57;
constexpr uint32_t kNod02HeaderSize = 77;
constexpr uint32_t kNodPointSize1 = 12;
constexpr uint32_t kNodPointSize2 = 16;
constexpr uint32_t kNodSurfaceSize = 58;
constexpr uint32_t kNodSurfaceSizeWithTexture = 66;
constexpr uint32_t kNodTextureNameSize = 16;
constexpr uint32_t kNodSkeletonRecordSize = 4;
constexpr int16_t kNodEndMarkerBone = 32000;

constexpr uint8_t kNodTwoSided = 0x01;
constexpr uint8_t kNodTransparent = 0x02;
constexpr uint8_t kNodGroupEnd = 0x04;
constexpr uint8_t kNodWidthHeight = 0x08;

constexpr uint8_t kHideLeftEnds = 0x10;
constexpr uint8_t kHideRightEnds = 0x20;

enum class NodStatus {
    Ok,
    BadMagic,
    Exceeded, // a section runs past the end of the file (Excess says by how much)
    NoPoints, // a point section of no records or of records of size 0
    NoSurfaces,
    NoTextures,
    NoJointPoints,
    NoSortPoints,
    NoStartPoints,
    NoEndPoints,
    ShortRecord,    // records shorter than what is read of them
    OverCount,      // a skeleton count above its table (or JointCount above 22)
    BadCorner,      // a corner index outside the points
    BadTexture,     // a texture index outside the textures
    OwnTextureSize, // a figure or object surface that carries its own texture size
    BadBone,        // a point's bone outside 0 .. JointCount
    BadEndMarker,   // the last point's bone is not 32000
    BadParent,      // a point's parent outside the points
    BadPointOrder,  // points not the root group first, then each bone's in one run, parents first
    BadJointPoint,  // a joint or sort entry outside the vertices
    BadPart,        // a part's surface range outside the surfaces
    BadNumber,      // a coordinate that is not a finite number within the world's reach
};

struct NodSection {
    uint32_t count = 0, size = 0, offset = 0;
};

// Where a file's sections lie, from its header; with the record and value of a fault.
struct NodLayout {
    int version = 1;
    NodSection points, vectors, surfaces, textures, joints, sorts, starts, ends;
    int32_t jointCount = 0, sortPairCount = 0;
    uint64_t excess = 0;
    uint32_t record = 0; // the record at fault
    int32_t value = 0;   // the value at fault
};

// version 1 reads NOD01 (worldModel: its surfaces may carry their own texture size), 2 NOD02.
NodStatus ReadNodLayout(std::span<const uint8_t> file, int version, bool worldModel, NodLayout* layout);

void NOD_LoadWorld(NodFigureModel* model, const char* name, const char* dir, int32_t textureFlags);
void NOD_LoadObjectModel(NodObjectModel* models, const char* name, const char* dir, int32_t index,
                         int32_t textureFlags);
void NOD_LoadWorldModel(NodWorldModel** modelRef, const char* name, const char* dir, const char* textureDir,
                        int32_t textureFlags);
void NOD_FreeFigureModel(NodFigureModel* model);
void NOD_FreeObjectModel(NodObjectModel* model);
void NOD_FreeWorldModel(NodWorldModel** modelRef);

void NOD_LoadTextures(NodTexture* texture, const char* dir, int32_t textureFlags);
// The texture's size in texels by its kind; false for kinds that leave coordinates alone.
bool ModifyUVs(const NodTexture* texture, float* uSize, float* vSize);
