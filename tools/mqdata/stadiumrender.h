// Pictures of the empty stadium from the automatic views 5 .. 8, drawn by the game's own 3D view
// into an off-screen bitmap (no window): a 24-bit TGA a view and the FNV-1a 64 of its RGB bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct StadiumRenderSettings {
    std::array<int32_t, 4> levels{7, 7, 7, 7}; // north, east, south, west
    std::array<uint8_t, 4> building{0, 0, 0, 0};
    int width = 640, height = 480;
};

// "--stands N,E,S,W" (a level 0 .. 7 each, 'u' after it for under construction) and "--size WxH"
// from args; false, with the reason, for a bad one.
bool ParseStadiumRenderArgs(const std::vector<std::string>& args, StadiumRenderSettings* s,
                            std::string* error);

// One line "render view<N> <16 hex>" a view; the pictures go to OUTDIR/view<N>.tga. The game folder's
// pak sets must be open.
bool RenderStadiumViews(const std::string& outDir, const StadiumRenderSettings& s,
                        std::vector<std::string>* lines, std::string* error);
