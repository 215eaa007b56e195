// Films in the program's "FILM" format: a 64-byte header and frames of palette indices, raw, as
// changes against the previous frame, at half or quarter size, with palettes, and from version 3
// on "CMP0"-compressed.
#pragma once

#include <cstdint>

#include "platform/pakfile.h"

constexpr uint32_t FILM_HEADER_SIZE = 64;
constexpr uint32_t FILM_PALETTE_SIZE = 768;
constexpr uint32_t FILM_FRAME_HEADER_V2 = 8;  // versions 1 and 2
constexpr uint32_t FILM_FRAME_HEADER_V3 = 16; // version 3
constexpr uint32_t FILM_STORED = 0xFFFFFFFFu; // version 3: the frame's data is not compressed

enum FilmFrameType : uint32_t {
    FRAME_RAW = 1,
    FRAME_DELTA = 2,
    FRAME_PALETTE = 3, // obsolete
    FRAME_QUARTER = 4,
    FRAME_RAW_PALETTE = 5,
    FRAME_HALF_HEIGHT = 6,
    FRAME_HALF_WIDTH = 7,
};

struct FilmHandle {
    PakFileEntry* file;
    uint32_t offset;  // bytes from the start of the file
    uint32_t version; // the version in the high 16 bits
    int16_t width;
    int16_t height;
    uint8_t* palette; // the last palette frame's palette until the player has applied it
};

// Why a frame cannot be shown.
enum class FilmStatus {
    Ok,
    FrameSizeWrong,
    ObsoletePalette,
    UnknownType,
    UncompressedWrongSize,
    DecompressFailed,
    UnknownVersion,
    PastEndOfFile,  // the frame runs past the end of the file
    PastEndOfFrame, // a delta frame sets a pixel beyond the frame
};

struct FilmFrameInfo {
    uint32_t storedSize; // bytes after the frame header
    uint32_t type;
    uint32_t dataSize; // bytes of frame data once unpacked
    bool compressed;
};

// 1, 2 or 3 from the version word; 0 for any other.
uint32_t FilmVersion(uint32_t versionWord);
// 8 or 16; 0 for an unknown version.
uint32_t FilmFrameHeaderSize(uint32_t versionWord);
FilmFrameInfo ParseFilmFrameHeader(uint32_t versionWord, const uint8_t* header);
// Checks a frame against the film's size and the bytes the file has after the frame header,
// before anything of it is read.
FilmStatus CheckFilmFrame(uint32_t versionWord, const FilmFrameInfo& info, int16_t width, int16_t height,
                          uint64_t bytesAfterHeader);
// Unpacks (into scratch, of dataSize bytes, when compressed) and decodes a checked frame into the
// picture; a palette frame's palette goes to palette and sets *gotPalette.
FilmStatus DecodeFilmFrame(const FilmFrameInfo& info, const uint8_t* stored, uint8_t* scratch, int16_t width,
                           int16_t height, uint8_t* picture, uint8_t* palette, bool* gotPalette);

FilmHandle* OpenFilm(const char* name);
// 0, or -1 at the end of the file (the picture untouched).
int ReadFilmFrame(FilmHandle* film, uint8_t* picture);
void CloseFilm(FilmHandle* film);
