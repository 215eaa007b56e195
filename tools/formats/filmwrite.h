// Writing "FILM" files: the 64-byte header and frames of every type, in versions 1 to 3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int FILM_PACK_BEST = -1;   // version 3: the CMP0 method that packs a frame best
constexpr int FILM_PACK_STORED = -2; // version 3: the frame as it is

struct FilmWriter {
    uint32_t versionWord; // the version in the high 16 bits
    int16_t width;
    int16_t height;
    std::vector<uint8_t> bytes;
};

// A film with its header and no frames yet.
FilmWriter MakeFilmWriter(uint32_t versionWord, int16_t width, int16_t height);

// Appends a frame of a type with its frame data. In version 3 the data is packed with a CMP0
// method (0-3), the best one, or stored; a frame that no method shrinks is stored.
void AddFilmFrame(FilmWriter& film, uint32_t type, const std::vector<uint8_t>& data,
                  int pack = FILM_PACK_BEST);

// Appends a frame header with any field values, then the bytes: for films that must be wrong.
void AddFilmFrameAsIs(FilmWriter& film, uint32_t storedSize, uint32_t type, uint32_t dataSize,
                      uint32_t compression, const std::vector<uint8_t>& stored);

// Frame data from whole pictures (width x height palette indices, row by row).
std::vector<uint8_t> FilmPaletteFrameData(const std::vector<uint8_t>& picture,
                                          const std::vector<uint8_t>& palette);
std::vector<uint8_t> FilmDeltaData(const std::vector<uint8_t>& previous, const std::vector<uint8_t>& next);
std::vector<uint8_t> FilmQuarterData(const std::vector<uint8_t>& picture, int width, int height);
std::vector<uint8_t> FilmHalfHeightData(const std::vector<uint8_t>& picture, int width, int height);
std::vector<uint8_t> FilmHalfWidthData(const std::vector<uint8_t>& picture);

// Writes the film to a host path; false, with the reason, when it cannot.
bool SaveFilm(const FilmWriter& film, const std::string& path, std::string* error);
