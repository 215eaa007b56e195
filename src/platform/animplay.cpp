/*
 * Plays a film out of a pak file one frame at a time into a caller's picture. OpenFilm checks the
 * file header and sets the offset to the first frame; ReadFilmFrame then reads a frame header,
 * checks it, loads and decodes the data and moves the offset on, until it returns -1 and CloseFilm
 * ends the film. The handle and the palette are single static objects, so one film can be open at
 * a time. Delta frames change just some pixels, so the same picture must be passed from frame to
 * frame, untouched in between.
 */
#include "platform/animplay.h"

#include <cstring>

#include "platform/bytes.h"
#include "platform/compress.h"
#include "platform/debug.h"
#include "platform/memory.h"

namespace {

constexpr const char kModule[] = "animplay";

FilmHandle g_film;
bool g_filmOpen = false;
// FilmHandle::palette points here after a palette frame, and the next palette frame overwrites the
// contents.
uint8_t g_palette[FILM_PALETTE_SIZE];

uint64_t Area(int16_t width, int16_t height) {
    // Going through uint16_t stops a negative size from being sign-extended, and the 64-bit
    // product cannot overflow.
    return uint64_t(uint16_t(width)) * uint64_t(uint16_t(height));
}

// The data size a frame type must have in versions 1 and 2; false for a type not in the table.
bool Version2Size(uint32_t type, uint64_t area, uint64_t* size) {
    // For 320 x 200 the sizes are 64000 raw, 16000 quarter, 64768 with a palette and 32000 for
    // either half. Divisions round down.
    switch (type) {
        case FRAME_RAW: *size = area; return true;
        case FRAME_QUARTER: *size = area / 4; return true;
        case FRAME_RAW_PALETTE: *size = area + FILM_PALETTE_SIZE; return true;
        case FRAME_HALF_HEIGHT:
        case FRAME_HALF_WIDTH: *size = area / 2; return true;
        default: return false;
    }
}

// The compression header has to agree with the frame header on both sizes before anything is
// unpacked, because out has room for just dataSize bytes. The first test also keeps the header
// read inside stored and the subtraction below from wrapping.
bool Unpack(const FilmFrameInfo& info, const uint8_t* stored, uint8_t* out) {
    if (info.storedSize < COMPRESS_HEADER_SIZE) return false;
    CompressHeader header = ReadCompressHeader(stored);
    if (std::memcmp(header.id, "CMP0", 4) != 0 || header.method >= COMPRESS_METHODS ||
        header.packedSize != info.storedSize - COMPRESS_HEADER_SIZE || header.unpackedSize != info.dataSize)
        return false;
    uint32_t produced = 0;
    ReadStatus status = UncompressDataMem2Mem(header.method, stored + COMPRESS_HEADER_SIZE, header.packedSize,
                                              out, info.dataSize, &produced);
    // A short result is a failure too, since the rest of out would be unset.
    return status == ReadStatus::Ok && produced == info.dataSize;
}

// The caller frees its buffers before coming here, as control does not return. type matters just
// for the unknown-type messages, so callers that have no frame header yet pass 0.
[[noreturn]] void Fail(FilmStatus status, const FilmHandle* film, uint32_t type) {
    const char* name = PakEntryName(film->file);
    const FatalFileScope scope(PakEntryOrigin(film->file));
    switch (status) {
        case FilmStatus::FrameSizeWrong: ABORT(kModule, "ReadFilmFrame(): frame size wrong");
        case FilmStatus::ObsoletePalette:
            FatalError("Error: ReadFilmFrame(): obsolete 'Frame_Palette' found\n");
        case FilmStatus::UnknownType:
            if (FilmVersion(film->version) == 3)
                FatalError("Error: ReadFilmFrame(): Unknown frame type %d (version 3)\n", int(type));
            FatalError("Error: ReadFilmFrame(): Unknown frame type %d (version 1/2)\n", int(type));
        case FilmStatus::UncompressedWrongSize:
            ABORT(kModule, "ReadFilmFrame(): uncompressed frame wrong size");
        case FilmStatus::DecompressFailed: ABORT(kModule, "ReadFilmFrame(): failed to decompress");
        case FilmStatus::UnknownVersion: ABORT(kModule, "ReadFilmFrame(): unknown film version");
        case FilmStatus::PastEndOfFile:
            FatalError("Error: ReadFilmFrame(): frame runs past the end of '%s'\n", name);
        case FilmStatus::PastEndOfFrame:
            FatalError("Error: ReadFilmFrame(): delta frame runs past the frame in '%s'\n", name);
        case FilmStatus::Ok: break;
    }
    ABORT(kModule, "ReadFilmFrame(): unexpected status");
}

} // namespace

uint32_t FilmVersion(uint32_t versionWord) {
    // The low 16 bits are ignored: 0x00020005 is version 2.
    switch (versionWord & 0xFFFF0000u) {
        case 0x00010000u: return 1;
        case 0x00020000u: return 2;
        case 0x00030000u: return 3;
        default: return 0;
    }
}

uint32_t FilmFrameHeaderSize(uint32_t versionWord) {
    switch (FilmVersion(versionWord)) {
        case 1:
        case 2: return FILM_FRAME_HEADER_V2;
        case 3: return FILM_FRAME_HEADER_V3;
        default: return 0;
    }
}

FilmFrameInfo ParseFilmFrameHeader(uint32_t versionWord, const uint8_t* header) {
    FilmFrameInfo info{};
    info.storedSize = GetU32LE(header);
    info.type = GetU32LE(header + 4);
    // Versions 1 and 2 have no separate unpacked size, so the stored size serves as both. In
    // version 3 any fourth word other than FILM_STORED means compressed. The header must hold
    // FilmFrameHeaderSize bytes.
    if (FilmVersion(versionWord) == 3) {
        info.dataSize = GetU32LE(header + 8);
        info.compressed = GetU32LE(header + 12) != FILM_STORED;
    } else {
        info.dataSize = info.storedSize;
        info.compressed = false;
    }
    return info;
}

// DecodeFilmFrame takes its copy lengths from the picture's area and not from dataSize, so it
// depends on an Ok from here to stay inside the frame data.
FilmStatus CheckFilmFrame(uint32_t versionWord, const FilmFrameInfo& info, int16_t width, int16_t height,
                          uint64_t bytesAfterHeader) {
    const uint32_t version = FilmVersion(versionWord);
    if (version == 0) return FilmStatus::UnknownVersion;
    if (info.storedSize > bytesAfterHeader) return FilmStatus::PastEndOfFile;
    const uint64_t area = Area(width, height);
    if (version == 3) {
        // An uncompressed frame is decoded straight from the stored bytes, so both sizes must
        // match.
        if (!info.compressed && info.storedSize != info.dataSize) return FilmStatus::UncompressedWrongSize;
        switch (info.type) {
            case FRAME_RAW: return info.dataSize == area ? FilmStatus::Ok : FilmStatus::FrameSizeWrong;
            case FRAME_RAW_PALETTE:
                return info.dataSize == area + FILM_PALETTE_SIZE ? FilmStatus::Ok
                                                                 : FilmStatus::FrameSizeWrong;
            case FRAME_HALF_WIDTH:
                // Doubling in 64 bits avoids a wrap and rejects an odd area: 3 x 3 fails here with
                // 4 bytes, while versions 1 and 2 accept 9 / 2 = 4.
                return 2 * uint64_t(info.dataSize) == area ? FilmStatus::Ok : FilmStatus::FrameSizeWrong;
            default: return FilmStatus::UnknownType;
        }
    }
    if (info.type == FRAME_PALETTE) return FilmStatus::ObsoletePalette;
    // Delta data is pairs of bytes, so an even length will do; zero means nothing changes.
    if (info.type == FRAME_DELTA) return info.dataSize % 2 == 0 ? FilmStatus::Ok : FilmStatus::FrameSizeWrong;
    uint64_t size = 0;
    if (!Version2Size(info.type, area, &size)) return FilmStatus::UnknownType;
    return info.dataSize == size ? FilmStatus::Ok : FilmStatus::FrameSizeWrong;
}

FilmStatus DecodeFilmFrame(const FilmFrameInfo& info, const uint8_t* stored, uint8_t* scratch, int16_t width,
                           int16_t height, uint8_t* picture, uint8_t* palette, bool* gotPalette) {
    *gotPalette = false;
    const uint8_t* data = stored;
    if (info.compressed) {
        if (!Unpack(info, stored, scratch)) return FilmStatus::DecompressFailed;
        data = scratch;
    }
    const size_t w = uint16_t(width), h = uint16_t(height), area = w * h;
    switch (info.type) {
        case FRAME_RAW: std::memcpy(picture, data, area); break;
        case FRAME_RAW_PALETTE:
            std::memcpy(picture, data, area);
            std::memcpy(palette, data + area, FILM_PALETTE_SIZE);
            *gotPalette = true;
            break;
        case FRAME_DELTA: {
            // Each pair is a step from the last pixel written and a new value. From the start, (5,
            // 9), (3, 7) sets pixel 5 to 9 and pixel 8 to 7. A gap over 255 needs a pair in
            // between, which writes its pixel as well.
            size_t position = 0;
            for (uint32_t i = 0; i + 1 < info.dataSize; i += 2) {
                position += data[i];
                // Pixels set by earlier pairs stay changed when this fails.
                if (position >= area) return FilmStatus::PastEndOfFrame;
                picture[position] = data[i + 1];
            }
            break;
        }
        case FRAME_QUARTER:
            // One stored pixel fills a 2 x 2 block, p[w] being the pixel below. With an odd width
            // or height the last column or row keeps its old content.
            for (size_t j = 0; j < h / 2; ++j)
                for (size_t i = 0; i < w / 2; ++i) {
                    const uint8_t v = data[j * (w / 2) + i];
                    uint8_t* p = picture + 2 * j * w + 2 * i;
                    p[0] = p[1] = p[w] = p[w + 1] = v;
                }
            break;
        case FRAME_HALF_HEIGHT:
            for (size_t j = 0; j < h / 2; ++j) {
                std::memcpy(picture + 2 * j * w, data + j * w, w);
                std::memcpy(picture + (2 * j + 1) * w, data + j * w, w);
            }
            break;
        case FRAME_HALF_WIDTH:
            // Pixels are doubled along the whole picture as one run, without regard to row ends.
            for (size_t k = 0; k < area / 2; ++k) picture[2 * k] = picture[2 * k + 1] = data[k];
            break;
        default: return FilmStatus::UnknownType;
    }
    return FilmStatus::Ok;
}

FilmHandle* OpenFilm(const char* name) {
    PakFileEntry* file = PakOpenFile(name);
    uint8_t header[FILM_HEADER_SIZE];
    // A file that is too short or lacks the FILM mark gives nullptr, while a bad picture size is
    // fatal. The version is not checked until the first frame is read.
    if (PakFileSize(file) < FILM_HEADER_SIZE) {
        PakCloseFile(file);
        return nullptr;
    }
    PakReadFile(header, 0, FILM_HEADER_SIZE, file);
    if (std::memcmp(header, "FILM", 4) != 0) {
        PakCloseFile(file);
        return nullptr;
    }
    // Sizes above 32767 turn negative here and are refused below: 40000 reads as -25536.
    const int16_t width = int16_t(GetU16LE(header + 8)), height = int16_t(GetU16LE(header + 10));
    if (width <= 0 || height <= 0) {
        PakCloseFile(file);
        FatalError("Error: OpenFilm(): '%s' is %d x %d pixels\n", name, int(width), int(height));
    }
    g_film = FilmHandle{file, FILM_HEADER_SIZE, GetU32LE(header + 4), width, height, nullptr};
    g_filmOpen = true;
    return &g_film;
}

int ReadFilmFrame(FilmHandle* film, uint8_t* picture) {
    const uint32_t size = PakFileSize(film->file);
    // This also keeps the subtractions below from wrapping.
    if (film->offset >= size) return -1;
    const uint32_t headerSize = FilmFrameHeaderSize(film->version);
    if (headerSize == 0) Fail(FilmStatus::UnknownVersion, film, 0);
    // A few bytes left over, too few for a frame header, are an error and not the end of the film.
    if (size - film->offset < headerSize) Fail(FilmStatus::PastEndOfFile, film, 0);
    uint8_t header[FILM_FRAME_HEADER_V3];
    PakReadFile(header, film->offset, headerSize, film->file);
    const FilmFrameInfo info = ParseFilmFrameHeader(film->version, header);
    const uint32_t dataOffset = film->offset + headerSize;
    // The check comes before the allocations, so a stored size larger than the file is refused
    // first.
    FilmStatus status = CheckFilmFrame(film->version, info, film->width, film->height, size - dataOffset);
    if (status != FilmStatus::Ok) Fail(status, film, info.type);

    uint8_t* stored = nullptr;
    uint8_t* scratch = nullptr;
    // An empty delta frame has no data; stored stays null and the decoder does not read it.
    if (info.storedSize > 0) {
        AllocMem(&stored, info.storedSize, MemType::ManualFree);
        PakReadFile(stored, dataOffset, info.storedSize, film->file);
    }
    if (info.compressed && info.dataSize > 0) AllocMem(&scratch, info.dataSize, MemType::ManualFree);
    bool gotPalette = false;
    status =
        DecodeFilmFrame(info, stored, scratch, film->width, film->height, picture, g_palette, &gotPalette);
    if (scratch != nullptr) FreeMem(&scratch);
    if (stored != nullptr) FreeMem(&stored);
    if (status != FilmStatus::Ok) Fail(status, film, info.type);
    // A frame without a palette leaves the pointer as it was.
    if (gotPalette) film->palette = g_palette;
    // The step uses the stored size, not the unpacked one. A version 3 frame at 64 with 1000
    // stored bytes has its data at 80 and the next frame at 1080.
    film->offset = dataOffset + info.storedSize;
    return 0;
}

void CloseFilm(FilmHandle* film) {
    // The handle's address is the same for each film, so g_filmOpen is what catches a second
    // close.
    if (film == nullptr || film != &g_film || !g_filmOpen) ABORT(kModule, "CloseFilm(): no film open");
    PakCloseFile(film->file);
    g_filmOpen = false;
    g_film = FilmHandle{};
}
