// Reading films frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/cmp0write.h"
#include "formats/filmwrite.h"
#include "platform/animplay.h"
#include "support/display.h"
#include "support/fatal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Puts a film built in memory into the test's files and reads it back through the same calls the
// game uses, so the tests cover the file access as well as the decoding.
class FilmTest : public GfxTest {
protected:
    // Opens the film as "test.fil".
    FilmHandle* Open(const FilmWriter& film) {
        OpenFiles({{"test.fil", film.bytes}});
        return OpenFilm("test.fil");
    }
    // Reads one frame over a picture that starts as the given bytes.
    Bytes Frame(const FilmWriter& film, Bytes picture) {
        // Expects the film to hold exactly one frame: the first read gives 0 and the second -1.
        // The picture comes back after both reads, so a second read that wrote to it would show
        // too.
        FilmHandle* handle = Open(film);
        EXPECT_NE(handle, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so a failed open returns an
        // empty picture, which then fails the caller's comparison.
        if (handle == nullptr) return {};
        EXPECT_EQ(ReadFilmFrame(handle, picture.data()), 0);
        EXPECT_EQ(ReadFilmFrame(handle, picture.data()), -1);
        CloseFilm(handle);
        return picture;
    }
};

// Repeats 1 to 5 and never gives 0, so every byte differs from a picture that starts as zeros.
Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i % 5 + 1);
    return b;
}

// The small frames can be traced by hand. A delta frame is pairs of skip and value, the skip
// counted from the last pixel written: {0, 5, 3, 7} sets pixel 0 to 5 and pixel 0 + 3 to 7. A
// quarter frame spreads each byte over 2 x 2 pixels, so a 4 x 2 picture needs only two bytes. Half
// height repeats rows and half width repeats pixels.
TEST_F(FilmTest, EveryFrameTypeDecodesIntoThePicture) {
    struct Case {
        const char* what;
        uint32_t version;
        int16_t w, h;
        uint32_t type;
        Bytes data;
        int pack;
        // The picture before the frame matters for deltas, which leave the pixels they skip as
        // they were.
        Bytes before, after;
    } cases[] = {
        {"raw v1", 0x00010000, 2, 2, FRAME_RAW, {1, 2, 3, 4}, FILM_PACK_STORED, Bytes(4, 9), {1, 2, 3, 4}},
        {"delta", 0x00020000, 2, 2, FRAME_DELTA, {0, 5, 3, 7}, FILM_PACK_STORED, {1, 2, 3, 4}, {5, 2, 3, 7}},
        {"long delta",
         0x00020000,
         30,
         10,
         FRAME_DELTA,
         {255, 1, 44, 2},
         FILM_PACK_STORED,
         Bytes(300, 0),
         [] {
             // The skips 255 and 44 add up to 299, the last pixel of 30 x 10, so the position must
             // be kept in more than a byte.
             Bytes b(300, 0);
             b[255] = 1;
             b[299] = 2;
             return b;
         }()},
        {"quarter v1",
         0x00010000,
         4,
         2,
         FRAME_QUARTER,
         {6, 8},
         FILM_PACK_STORED,
         Bytes(8, 0),
         {6, 6, 8, 8, 6, 6, 8, 8}},
        {"half height",
         0x00020000,
         2,
         4,
         FRAME_HALF_HEIGHT,
         {1, 2, 3, 4},
         FILM_PACK_STORED,
         Bytes(8, 0),
         {1, 2, 1, 2, 3, 4, 3, 4}},
        {"half width",
         0x00020000,
         4,
         1,
         FRAME_HALF_WIDTH,
         {5, 6},
         FILM_PACK_STORED,
         Bytes(4, 0),
         {5, 5, 6, 6}},
        {"half width v3",
         0x00030000,
         4,
         1,
         FRAME_HALF_WIDTH,
         {5, 6},
         FILM_PACK_STORED,
         Bytes(4, 0),
         {5, 5, 6, 6}},
        {"raw v3 stored", 0x00030000, 3, 1, FRAME_RAW, {7, 8, 9}, FILM_PACK_STORED, Bytes(3, 0), {7, 8, 9}},
        {"raw v3 packed", 0x00030000, 64, 8, FRAME_RAW, Bytes(512, 3), 3, Bytes(512, 0), Bytes(512, 3)},
        {"raw v3 other low bits", 0x00030005, 64, 8, FRAME_RAW, Pattern(512), 1, Bytes(512, 0), Pattern(512)},
    };
    for (const Case& c : cases) {
        // Version 0x00030005 decodes like 0x00030000: the major version in the high 16 bits picks
        // the decoder.
        FilmWriter film = MakeFilmWriter(c.version, c.w, c.h);
        AddFilmFrame(film, c.type, c.data, c.pack);
        if (c.pack >= 0) {
            // Makes sure the writer really packed the frame; otherwise the case would pass by way
            // of the stored path and never test unpacking.
            ASSERT_NE(GetU32LE(&film.bytes[FILM_HEADER_SIZE + 12]), FILM_STORED) << c.what;
        }
        EXPECT_EQ(Frame(film, c.before), c.after) << c.what;
        // Each case opens a new set of files under the same name, so the last set is closed first.
        PakFileUninit();
    }
}

// The handle's palette is null after opening, is set by the frame that carries one, and is left
// alone by a plain frame. The caller can therefore clear it after use and take a non-null pointer
// as the sign of a new palette.
TEST_F(FilmTest, APaletteFrameHandsOverItsPalette) {
    FilmWriter film = MakeFilmWriter(0x00030000, 2, 1);
    Bytes palette(768);
    // The values differ from entry to entry, so a palette taken from the wrong offset would not
    // compare equal.
    for (size_t i = 0; i < 768; ++i) palette[i] = uint8_t(i % 64);
    AddFilmFrame(film, FRAME_RAW_PALETTE, FilmPaletteFrameData({4, 5}, palette));
    AddFilmFrame(film, FRAME_RAW, {6, 7});
    FilmHandle* handle = Open(film);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->width, 2);
    EXPECT_EQ(handle->palette, nullptr);
    Bytes picture(2, 0);
    ASSERT_EQ(ReadFilmFrame(handle, picture.data()), 0);
    EXPECT_EQ(picture, (Bytes{4, 5}));
    ASSERT_NE(handle->palette, nullptr);
    EXPECT_EQ(Bytes(handle->palette, handle->palette + 768), palette);
    // Cleared by hand so that the next read shows whether a raw frame sets it again.
    handle->palette = nullptr;
    ASSERT_EQ(ReadFilmFrame(handle, picture.data()), 0);
    EXPECT_EQ(handle->palette, nullptr);
    EXPECT_EQ(picture, (Bytes{6, 7}));
    // At the end nothing more is read and the picture stays.
    EXPECT_EQ(ReadFilmFrame(handle, picture.data()), -1);
    EXPECT_EQ(picture, (Bytes{6, 7}));
    CloseFilm(handle);
}

TEST_F(FilmTest, AFileWithoutTheMagicIsNoFilm) {
    Bytes notFilm(100, 'x');
    // The second file has the right first four bytes but ends there, too short for a whole header.
    OpenFiles({{"a.fil", notFilm}, {"short.fil", Bytes{'F', 'I', 'L', 'M'}}});
    EXPECT_EQ(OpenFilm("a.fil"), nullptr);
    EXPECT_EQ(OpenFilm("short.fil"), nullptr);
    // A refused file must not stay counted as open in the pak directory.
    EXPECT_EQ(PakEntryOpens(SearchFile("A.FIL")), 0);
}

// A film that must stop the game, with the message expected. The message is a regular expression,
// which is why its brackets are escaped, and it need only match part of the output.
struct BadFilm {
    const char* what;
    FilmWriter film;
    const char* message;
};

FilmWriter Film(uint32_t version, int16_t w, int16_t h) {
    return MakeFilmWriter(version, w, h);
}

// Takes the film by value and returns it with one more frame, so calls can be nested inside the
// table below.
FilmWriter With(FilmWriter film, uint32_t type, const Bytes& data, int pack = FILM_PACK_STORED) {
    AddFilmFrame(film, type, data, pack);
    return film;
}

// Writes the frame header's fields just as given, so that they can contradict the bytes that
// follow, which the ordinary writer would not do.
FilmWriter AsIs(FilmWriter film, uint32_t stored, uint32_t type, uint32_t size, uint32_t compression,
                const Bytes& bytes) {
    AddFilmFrameAsIs(film, stored, type, size, compression, bytes);
    return film;
}

// Each entry breaks one rule and is otherwise well formed, so the message shows which check caught
// it.
std::vector<BadFilm> BadFilms() {
    Bytes corrupt = *MakeCmp0Block(3, Bytes(16, 1));
    // The frame must fail to unpack, so both the end of the packed data and its size field are
    // damaged.
    corrupt.back() ^= 0x5A;
    corrupt[12] ^= 1; // the unpacked size no longer matches
    FilmWriter truncated = With(Film(0x00020000, 2, 2), FRAME_RAW, {1, 2, 3, 4});
    // The header still promises four bytes, but the file now ends after three.
    truncated.bytes.pop_back();
    FilmWriter headerCut = Film(0x00030000, 2, 2);
    // Ten bytes are fewer than a frame header, whose field at offset 12 alone ends at byte 16.
    headerCut.bytes.insert(headerCut.bytes.end(), 10, 0);
    // Some sizes traced: a 4 x 2 quarter frame needs two bytes and gets three; a delta of three
    // bytes has half a pair; the delta {2, 1, 2, 1} writes pixel 2 and then pixel 4, one past the
    // end of 2 x 2. Type 2, the delta, is known to versions 1 and 2 but unknown to version 3.
    return {
        {"size", With(Film(0x00020000, 2, 2), FRAME_RAW, {1, 2, 3}),
         "Abort error: ReadFilmFrame\\(\\): frame size wrong\n"},
        {"odd delta", With(Film(0x00020000, 2, 2), FRAME_DELTA, {1, 2, 3}),
         "ReadFilmFrame\\(\\): frame size wrong"},
        {"quarter size", With(Film(0x00010000, 4, 2), FRAME_QUARTER, {1, 2, 3}), "frame size wrong"},
        {"obsolete", With(Film(0x00020000, 2, 2), FRAME_PALETTE, {}),
         "Error: ReadFilmFrame\\(\\): obsolete 'Frame_Palette' found\n"},
        {"unknown v2", With(Film(0x00020000, 2, 2), 9, {}),
         "Error: ReadFilmFrame\\(\\): Unknown frame type 9 \\(version 1/2\\)\n"},
        {"unknown v3", With(Film(0x00030000, 2, 2), FRAME_DELTA, {0, 1}),
         "Error: ReadFilmFrame\\(\\): Unknown frame type 2 \\(version 3\\)\n"},
        {"stored wrong", AsIs(Film(0x00030000, 2, 2), 3, FRAME_RAW, 4, FILM_STORED, {1, 2, 3}),
         "ReadFilmFrame\\(\\): uncompressed frame wrong size"},
        {"half width v3", With(Film(0x00030000, 3, 1), FRAME_HALF_WIDTH, {1}), "frame size wrong"},
        {"corrupt", AsIs(Film(0x00030000, 4, 4), uint32_t(corrupt.size()), FRAME_RAW, 16, 3, corrupt),
         "ReadFilmFrame\\(\\): failed to decompress"},
        {"packed too short", AsIs(Film(0x00030000, 2, 2), 4, FRAME_RAW, 4, 0, {1, 2, 3, 4}),
         "ReadFilmFrame\\(\\): failed to decompress"},
        {"version 4", With(Film(0x00040000, 2, 2), FRAME_RAW, {1, 2, 3, 4}),
         "ReadFilmFrame\\(\\): unknown film version"},
        {"past the file", truncated, "Error: ReadFilmFrame\\(\\): frame runs past the end of 'TEST.FIL'\n"},
        {"header past the file", headerCut, "frame runs past the end of 'TEST.FIL'"},
        {"delta past the frame", With(Film(0x00020000, 2, 2), FRAME_DELTA, {2, 1, 2, 1}),
         "Error: ReadFilmFrame\\(\\): delta frame runs past the frame in 'TEST.FIL'\n"},
        {"zero width", With(Film(0x00020000, 0, 2), FRAME_RAW, {}),
         "Error: OpenFilm\\(\\): 'test.fil' is 0 x 2 pixels\n"},
        {"negative height", With(Film(0x00020000, 2, -3), FRAME_RAW, {}), "'test.fil' is 2 x -3 pixels"},
    };
}

TEST_F(FilmTest, BadFramesAreFatalWithAClearMessage) {
    for (const BadFilm& bad : BadFilms()) {
        SCOPED_TRACE(bad.what);
        // Reads until a frame fails, since some films stop the game on opening and others on
        // reading. The picture gets at least one byte: 2 x -3 gives -6, which would turn into a
        // huge size_t.
        EXPECT_FATAL(
            {
                FilmHandle* handle = Open(bad.film);
                Bytes picture(size_t(std::max(1, bad.film.width * bad.film.height)), 0);
                while (handle != nullptr && ReadFilmFrame(handle, picture.data()) == 0) {
                }
            },
            bad.message);
    }
    // The frame reader names no file of its own; the fatal error names the film it was reading.
    EXPECT_FATAL(
        {
            const BadFilm bad = BadFilms()[0];
            FilmHandle* handle = Open(bad.film);
            Bytes picture(size_t(bad.film.width * bad.film.height), 0);
            ReadFilmFrame(handle, picture.data());
        },
        "frame size wrong\n\\(File: animplay  Line: [0-9]+\\)\nWhile reading 'TEST.FIL'");
}

// The changes lie 300 and 399 pixels apart, more than a one-byte skip can hold, so the writer has
// to add pairs on the way that write a pixel's own value again. Decoding over the previous picture
// must still give exactly the next one.
TEST(FilmWriting, DeltasReproduceTheNextPicture) {
    Bytes previous(700, 1), next = previous;
    next[0] = 2;
    next[300] = 3;
    next[699] = 4;
    Bytes pairs = FilmDeltaData(previous, next);
    ASSERT_EQ(pairs.size() % 2, 0u);
    Bytes picture = previous;
    FilmFrameInfo info{uint32_t(pairs.size()), FRAME_DELTA, uint32_t(pairs.size()), false};
    // 70 x 10 is the 700 pixels of the pictures, so the last change falls on the last pixel of the
    // frame.
    ASSERT_EQ(CheckFilmFrame(0x00020000, info, 70, 10, pairs.size()), FilmStatus::Ok);
    bool palette = false;
    ASSERT_EQ(DecodeFilmFrame(info, pairs.data(), nullptr, 70, 10, picture.data(), nullptr, &palette),
              FilmStatus::Ok);
    EXPECT_EQ(picture, next);
    // Equal pictures need no pairs at all.
    EXPECT_TRUE(FilmDeltaData(next, next).empty());
}

} // namespace
