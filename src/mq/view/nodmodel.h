// The in-memory shapes of the 3D view's models, as the model files are read into them and as the
// drawing reads them; the rasteriser reads a surface's transparency flag from here. Every array is an
// arena block owned by its field, so the arena may move it: nothing holds an address into another
// array, corners and parents are indices.
#pragma once

#include <cstdint>

struct NodPoint {
    float x, y, z;
};

struct NodVertex {
    float x, y, z;
    int16_t outcode; // the outcode, or whether the point is used this frame
    int16_t spare;
};

struct NodTexture {
    char Name[16];
    uint16_t Index;  // a shared texture's name-table index, or a kit texture's
    uint32_t Colour; // a palette index in all four bytes
    uint16_t Kind;   // 0 texture file, 1 flat colour, 2 kit texture, 3 not drawn
};

struct NodSurface {
    float U[5];
    float V[5];
    float FileNormal[3];
    float Normal[3]; // the one the drawing uses
    int16_t Corner[5];
    uint8_t TwoSided;
    uint8_t Transparent; // texel 0 leaves what lies behind
    uint8_t GroupEnd;
    int16_t SurfaceSide; // 0 front, 1 back but two-sided, 2 hidden
    int16_t Texture;
};

// A stadium piece or a loose object.
struct NodModel {
    NodPoint* Points;
    NodVertex* Vertices;
    int32_t PointCount;
    NodSurface* Surfaces;
    int32_t SurfaceCount;
    NodTexture* Textures;
    int32_t TextureCount;
};
using NodWorldModel = NodModel;
using NodObjectModel = NodModel;

constexpr int32_t kSkeletonEntries = 27;
constexpr int32_t kMaxJointCount = 22; // a clip frame turns 21 bones

struct NodFigurePoint {
    float x, y, z;
    int16_t Bone;
    int16_t Parent;
};

struct NodFigureSurface {
    int32_t Vertex[4]; // corner vertex indices (corner 3 -1 for a triangle)
    float U[5];
    float V[5];
    int16_t Corner[5];
    uint8_t TwoSided;
    uint8_t Transparent;
    int16_t Spare;
    int16_t SurfaceSide;
    int16_t Texture;
};

// A player, keeper or referee model with its skeleton.
struct NodFigureModel {
    NodFigurePoint* Points; // PointCount + 1, the end marker last
    NodVertex* Vertices;    // PointCount + 1
    int32_t PointCount;     // 0: not loaded
    NodFigureSurface* Surfaces;
    int32_t SurfaceCount;
    NodTexture* Textures;
    int32_t TextureCount;
    int32_t* PointVertex; // per point, the vertex index of its Parent
    int32_t FirstGroupEnd;
    int32_t JointCount;
    uint32_t JointPoints[kSkeletonEntries];
    int32_t SortPairCount;
    uint32_t SortPoints[2 * kSkeletonEntries];
    uint32_t StartPoints[kSkeletonEntries];
    uint32_t EndPoints[kSkeletonEntries];
};
