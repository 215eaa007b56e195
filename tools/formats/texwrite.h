// Writing the 3D view's texture images: u16 height, u16 width, then the palette indices row by row.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeTextureImage(int width, int height, const std::vector<uint8_t>& pixels);
