// The grass: one large textured quad on the ground reaching well beyond the lines, drawn first every
// frame. The ground is level and the camera never rolls, so each screen row of it is of one depth:
// one exact division a row and an affine walk along it, over a 64 x 64 image kept in four mirrored
// copies (as is, mirrored across, along, both) so that the walk always steps forward. The pass leaves
// each row's depth index for the markings' pattern choice.
#pragma once

#include <array>
#include <cstdint>

#include "platform/blit.h"

constexpr int32_t kGrassImageSize = 64;
constexpr int32_t kGrassCopyBytes = 16384;
constexpr int32_t kGrassBlockBytes = 81920;
constexpr int32_t kMaxViewRows = 1024;

struct PitchSurfaceVertex {
    float x, y, z;
    int32_t u, v; // 16.16 texels
};
extern std::array<PitchSurfaceVertex, 4> PitchSurfaceQuad;

struct SurfaceRow {
    int32_t left, right;
    int32_t uLeft, vLeft, uRight, vRight;
};
extern std::array<SurfaceRow, kMaxViewRows> SurfaceRowTable;

// The four copies, 16384-aligned inside their never-moved block; null while not loaded.
extern uint8_t* GrassTexture;
// Rows drawn from each copy in the last frame.
extern std::array<int32_t, 4> PitchSurfaceCopyRows;

void SetupPitchSurfaceQuad();
const char* GrassFileName();
void LoadGrassTexture();
void FreeGrassTexture();
// The bitmap's pixels are taken at each draw: the arena may have moved them since.
void SetPitchViewport(Buffer* dst, int32_t width, int32_t height);
void DrawPitchSurface(Buffer* dst);
