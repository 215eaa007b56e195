// Writing NOD model files: NOD01 (points, vectors, surfaces, textures) and NOD02 (points with bones
// and parents, surfaces, textures and the skeleton's four tables), little-endian, each section its
// records back to back. The record sizes are the readers' own unless a fixture asks for others.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct NodWritePoint {
    float x = 0, y = 0, z = 0;
    int16_t bone = 0, parent = 0; // NOD02
};

struct NodWriteSurface {
    uint8_t flags = 0;
    std::array<float, 4> u{}, v{};
    std::array<float, 3> normal{};
    std::array<int16_t, 4> corner{-1, -1, -1, -1};
    int16_t texture = -1;
    int32_t width = 0, height = 0; // with flag bit 3
};

struct NodWriteModel {
    std::vector<NodWritePoint> points;
    std::vector<std::array<float, 3>> vectors;
    std::vector<NodWriteSurface> surfaces;
    std::vector<std::string> textures;
    // NOD02.
    std::vector<uint32_t> joints, sorts, starts, ends;
    uint32_t jointCount = 0, sortPairCount = 0;
    // Record sizes; 0 is the reader's own.
    uint32_t pointSize = 0, surfaceSize = 0, textureSize = 0;
};

std::vector<uint8_t> MakeNod01(const NodWriteModel& model);
std::vector<uint8_t> MakeNod02(const NodWriteModel& model);
