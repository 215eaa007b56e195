// The intro film: three seconds of a stadium at night whose floodlights come on one tower after
// another, then the title. 256 colours, drawn from nothing but code, the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/filmwrite.h"

constexpr int INTRO_WIDTH = 400;
constexpr int INTRO_HEIGHT = 300;
constexpr int INTRO_FRAMES = 48; // 16 a second

struct IntroPictures {
    std::vector<uint8_t> palette;             // 768 bytes, 6-bit; entry 0 black, 255 white
    std::vector<std::vector<uint8_t>> frames; // INTRO_WIDTH x INTRO_HEIGHT each
};

IntroPictures MakeIntroPictures();

// Version 3: the first frame raw with the palette, the others raw, each CMP0-packed.
FilmWriter MakeIntroFilm(const IntroPictures& pictures);
