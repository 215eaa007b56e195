/*
 * Builds a film in memory and writes it out only at the end. MakeFilmWriter lays down the header,
 * each added frame goes on the end of the same byte vector, and SaveFilm passes that vector on.
 * The version word kept in the writer chooses the layout of each frame header, so it must stay the
 * same between frames. The picture functions only make frame data and do not touch the film.
 */
#include "formats/filmwrite.h"

#include <optional>

#include "formats/cmp0write.h"
#include "formats/filewrite.h"
#include "platform/animplay.h"
#include "platform/bytes.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutU32LE(b, v);
    out.insert(out.end(), b, b + 4);
}

} // namespace

FilmWriter MakeFilmWriter(uint32_t versionWord, int16_t width, int16_t height) {
    // The header bytes after the height stay zero; adding frames does not come back to them.
    FilmWriter film{versionWord, width, height, std::vector<uint8_t>(FILM_HEADER_SIZE, 0)};
    std::copy_n("FILM", 4, film.bytes.begin());
    PutU32LE(&film.bytes[4], versionWord);
    PutU16LE(&film.bytes[8], uint16_t(width));
    PutU16LE(&film.bytes[10], uint16_t(height));
    return film;
}

void AddFilmFrame(FilmWriter& film, uint32_t type, const std::vector<uint8_t>& data, int pack) {
    const uint32_t size = uint32_t(data.size());
    // Other versions have an eight-byte frame header with no compression fields, so pack has no
    // effect on them.
    if (FilmVersion(film.versionWord) != 3) {
        Put32(film.bytes, size);
        Put32(film.bytes, type);
        film.bytes.insert(film.bytes.end(), data.begin(), data.end());
        return;
    }
    // No block means the data is stored: FILM_PACK_STORED matches neither test, and both packers
    // may return none. A method given by number is kept without comparing sizes.
    std::optional<std::vector<uint8_t>> block;
    if (pack == FILM_PACK_BEST) block = MakeBestCmp0Block(data);
    if (pack >= 0) block = MakeCmp0Block(pack, data);
    if (block) {
        // The method is read back from the block's own header, since the best choice does not
        // report which one won.
        AddFilmFrameAsIs(film, uint32_t(block->size()), type, size, uint32_t(GetU16LE(&(*block)[4])), *block);
    } else {
        AddFilmFrameAsIs(film, size, type, size, FILM_STORED, data);
    }
}

void AddFilmFrameAsIs(FilmWriter& film, uint32_t storedSize, uint32_t type, uint32_t dataSize,
                      uint32_t compression, const std::vector<uint8_t>& stored) {
    Put32(film.bytes, storedSize);
    Put32(film.bytes, type);
    if (FilmVersion(film.versionWord) == 3) {
        Put32(film.bytes, dataSize);
        Put32(film.bytes, compression);
    }
    film.bytes.insert(film.bytes.end(), stored.begin(), stored.end());
}

std::vector<uint8_t> FilmPaletteFrameData(const std::vector<uint8_t>& picture,
                                          const std::vector<uint8_t>& palette) {
    std::vector<uint8_t> data = picture;
    data.insert(data.end(), palette.begin(), palette.end());
    return data;
}

// Each pair is a skip from the last pixel set and the new value. If only pixel 300 changes, the
// pairs are (255, next[255]) and (45, next[300]). Equal pictures give no pairs, and pixels past
// the end of previous count as changed.
std::vector<uint8_t> FilmDeltaData(const std::vector<uint8_t>& previous, const std::vector<uint8_t>& next) {
    std::vector<uint8_t> pairs;
    size_t position = 0; // where the last pair left the reader
    for (size_t i = 0; i < next.size(); ++i) {
        if (i < previous.size() && previous[i] == next[i]) continue;
        // A gap wider than one skip is bridged by pairs that set pixels to the value they keep.
        while (i - position > 255) {
            position += 255;
            pairs.push_back(255);
            pairs.push_back(next[position]);
        }
        pairs.push_back(uint8_t(i - position));
        pairs.push_back(next[i]);
        position = i;
    }
    return pairs;
}

std::vector<uint8_t> FilmQuarterData(const std::vector<uint8_t>& picture, int width, int height) {
    std::vector<uint8_t> data;
    for (int j = 0; j < height / 2; ++j)
        for (int i = 0; i < width / 2; ++i)
            data.push_back(picture[size_t(2 * j) * size_t(width) + size_t(2 * i)]);
    // Odd sides leave fewer samples than a quarter of the area: 5 x 3 gives 2 pixels and is padded
    // to 3.
    data.resize(size_t(width) * size_t(height) / 4, 0);
    return data;
}

std::vector<uint8_t> FilmHalfHeightData(const std::vector<uint8_t>& picture, int width, int height) {
    std::vector<uint8_t> data;
    for (int j = 0; j < height / 2; ++j)
        data.insert(data.end(), picture.begin() + ptrdiff_t(2 * j) * width,
                    picture.begin() + ptrdiff_t(2 * j) * width + width);
    data.resize(size_t(width) * size_t(height) / 2, 0);
    return data;
}

// Takes every second pixel of the picture as one run, so the samples fall on the same columns in
// each row only when the width is even.
std::vector<uint8_t> FilmHalfWidthData(const std::vector<uint8_t>& picture) {
    std::vector<uint8_t> data;
    for (size_t k = 0; k < picture.size() / 2; ++k) data.push_back(picture[2 * k]);
    return data;
}

bool SaveFilm(const FilmWriter& film, const std::string& path, std::string* error) {
    return WriteBytes(path, film.bytes, error);
}
