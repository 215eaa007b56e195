// The in-memory shapes of the 3D view's world and object models, as the model files are read into
// them and as the drawing reads them. The readers come with the model files; the rasteriser reads a
// surface's transparency flag from here.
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
