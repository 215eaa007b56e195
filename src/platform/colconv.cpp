/*
 * Converts pixels between formats by cutting each component out with its mask, rescaling its bits
 * and placing it under the target's mask. ColConvertRead and ColConvertWrite move a pixel's bytes,
 * lowest first, ColConvertPixel works on the value between them, and the block functions loop over
 * the three. A second group reduces 16-bit pixels to cube indexes and builds the matching palette.
 * Screen grabs read the screen pixel by pixel, use the same conversion for direct-colour modes and
 * write an uncompressed TGA, keeping the next number to try from one call to the next.
 */
#include "platform/colconv.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/files.h"
#include "platform/debug.h"
#include "platform/dxdraw.h"
#include "platform/gfx.h"
#include "platform/memory.h"

namespace {

constexpr const char kModule[] = "colconv";
constexpr int kMaxGrabs = 9999;
constexpr size_t kTgaHeaderSize = 18;

constexpr ColComponent Comp(uint32_t shift, uint32_t bits, uint32_t mask) {
    return ColComponent{shift, bits, mask};
}

// A component the source lacks has 0 bits and comes out as 0, so RGB24 converted to ARGB32 gets
// alpha 0, not 255.
uint32_t ConvertComponent(uint32_t value, const ColComponent& from, const ColComponent& to) {
    uint32_t c = (value & from.mask) >> from.shift;
    c = ColScaleComponent(c, from.bits, to.bits);
    return (c << to.shift) & to.mask;
}

// Shift and bits are not compared: Mask2ColComponent derives both from the mask, so equal masks
// imply them.
bool SameFormat(const ColourFormat& a, const ColourFormat& b) {
    return a.red.mask == b.red.mask && a.green.mask == b.green.mask && a.blue.mask == b.blue.mask &&
           a.alpha.mask == b.alpha.mask && a.allMask == b.allMask && a.bytesPerPixel == b.bytesPerPixel &&
           a.bitsPerPixel == b.bitsPerPixel;
}

// The top two bits are repeated at the bottom so that the range is filled: 63 becomes 255 and 32
// becomes 130. The value must be 0-63.
uint8_t Widen6(uint8_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

// Reads one screen pixel under its own lock, as the grab does for every pixel.
uint32_t ReadScreenPixel(int32_t x, int32_t y, uint32_t bytes) {
    Buffer* screen = nullptr;
    DDrawBeginDraw(&screen);
    const uint8_t* p = screen->pixels + size_t(y) * screen->bytesPerLine + size_t(x) * bytes;
    uint32_t v = 0;
    // The lowest address gives the lowest byte, the same order as ColConvertRead, so the result
    // can go straight to ColConvertPixel.
    for (uint32_t i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    DDrawEndDraw(&screen, 0, 0, 0, 0);
    return v;
}

} // namespace

const ColourFormat ColFormatRGB24 = {
    Comp(0, 8, 0xFF), Comp(8, 8, 0xFF00), Comp(16, 8, 0xFF0000), Comp(0, 0, 0), 0xFFFFFF, 3, 24};
const ColourFormat ColFormatARGB32 = {
    Comp(16, 8, 0xFF0000), Comp(8, 8, 0xFF00), Comp(0, 8, 0xFF), Comp(24, 8, 0xFF000000), 0xFFFFFFFF, 4, 32};
// The components are 6 bits wide but start 8 bits apart, which is why the bit count differs from
// the byte spacing; widening to 8 bits turns 63 into 255.
const ColourFormat ColFormatPalette6 = {
    Comp(0, 6, 0x3F), Comp(8, 6, 0x3F00), Comp(16, 6, 0x3F0000), Comp(0, 0, 0), 0x3F3F3F, 3, 24};
const ColourFormat ColFormatRGB565 = {
    Comp(11, 5, 0xF800), Comp(5, 6, 0x07E0), Comp(0, 5, 0x001F), Comp(0, 0, 0), 0xFFFF, 2, 16};

// Finds the lowest set bit, then the length of the run above it: 0xF800 gives shift 11 and 5 bits.
// An empty mask gives zeros.
void Mask2ColComponent(uint32_t mask, ColComponent* component) {
    uint32_t shift = 0, bits = 0;
    if (mask != 0) {
        while ((mask & (1u << shift)) == 0) ++shift;
        while (shift + bits < 32 && (mask & (1u << (shift + bits))) != 0) ++bits;
    }
    component->shift = shift;
    component->bits = bits;
    component->mask = mask;
    // Rebuilding the mask catches gaps: 0x0F0F yields shift 0 and 4 bits, rebuilt as 0x000F, and
    // aborts. The full 32-bit run has its own case because shifting by 32 is undefined.
    const uint32_t rebuilt = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1) << shift;
    if (rebuilt != mask)
        ABORT(kModule, "Mask2ColComponent(): failed to generate correct Bits & Shift from Mask");
}

ColourFormat MakeColourFormat(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t bits) {
    ColourFormat f{};
    Mask2ColComponent(red, &f.red);
    Mask2ColComponent(green, &f.green);
    Mask2ColComponent(blue, &f.blue);
    Mask2ColComponent(alpha, &f.alpha);
    f.allMask = red | green | blue | alpha;
    f.bytesPerPixel = bits / 8;
    f.bitsPerPixel = bits;
    return f;
}

// Narrowing drops low bits. Widening repeats the value's own bits in the room below it, so full
// intensity stays full: 31 from 5 to 8 bits is 248, then 248 | 7 = 255. The value must fit in
// fromBits.
uint32_t ColScaleComponent(uint32_t value, uint32_t fromBits, uint32_t toBits) {
    if (fromBits == toBits) return value;
    if (fromBits > toBits) return value >> (fromBits - toBits);
    // Has to come before the loop, where a shift by 0 would not bring t down to 0.
    if (fromBits == 0) return 0;
    uint32_t v = value << (toBits - fromBits);
    for (uint32_t t = v >> fromBits; t != 0; t >>= fromBits) v |= t;
    return v;
}

// Built from single bytes, so the address needs no alignment and the host's byte order does not
// matter.
uint32_t ColConvertRead(const uint8_t* address, const ColourFormat& format) {
    switch (format.bytesPerPixel) {
        case 1: return address[0];
        case 2: return uint32_t(address[0]) | (uint32_t(address[1]) << 8);
        case 3: return uint32_t(address[0]) | (uint32_t(address[1]) << 8) | (uint32_t(address[2]) << 16);
        case 4:
            return uint32_t(address[0]) | (uint32_t(address[1]) << 8) | (uint32_t(address[2]) << 16) |
                   (uint32_t(address[3]) << 24);
        default: ABORT(kModule, "ColConvertRead(): unknown pixel format\n");
    }
}

void ColConvertWrite(uint8_t* address, uint32_t value, const ColourFormat& format) {
    // Stops the all-zero palettised format, which would otherwise write nothing without a word.
    if (format.bytesPerPixel < 1 || format.bytesPerPixel > 4)
        ABORT(kModule, "ColConvertWrite(): unknown pixel format\n");
    for (uint32_t i = 0; i < format.bytesPerPixel; ++i) address[i] = uint8_t(value >> (8 * i));
}

// Pure red in RGB565, 0xF800, becomes 0x00FF0000 in ARGB32: 31 widens to 255 and moves from bit 11
// to bit 16.
uint32_t ColConvertPixel(uint32_t value, const ColourFormat& from, const ColourFormat& to) {
    return ConvertComponent(value, from.red, to.red) | ConvertComponent(value, from.green, to.green) |
           ConvertComponent(value, from.blue, to.blue) | ConvertComponent(value, from.alpha, to.alpha);
}

// Goes through ARGB32, so red 255, green 128, blue 0 in RGB565 is 31 << 11 | 32 << 5 = 0xFC00. A
// format without alpha drops that argument.
uint32_t ColRGBAToPixel(const ColourFormat& format, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    uint32_t argb = (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
    return ColConvertPixel(argb, ColFormatARGB32, format);
}

// Runs forward and looks each entry up afresh. The destination must not share memory with the
// indices when its pixels are wider than one byte, or indices not yet read would be overwritten.
void ColConvPalettised(const uint8_t* indices, const uint8_t* palette, uint8_t* dest, uint32_t count,
                       const ColourFormat& paletteFormat, const ColourFormat& destFormat) {
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry =
            ColConvertRead(palette + size_t(indices[i]) * paletteFormat.bytesPerPixel, paletteFormat);
        ColConvertWrite(dest, ColConvertPixel(entry, paletteFormat, destFormat), destFormat);
        dest += destFormat.bytesPerPixel;
    }
}

void ColConvBlock(const uint8_t* source, uint8_t* dest, uint32_t count, const ColourFormat& from,
                  const ColourFormat& to) {
    // The level is tested here so that the two descriptions are not formatted when nobody will see
    // them.
    if (DebugLevel >= 120) {
        char a[64], b[64];
        Log(120, "ColConvBlock(): converting from %s to %s\n", ColFormatToString(a, from),
            ColFormatToString(b, to));
    }
    const size_t fb = from.bytesPerPixel, tb = to.bytesPerPixel;
    // Going forward works in place here, since pixel i is written at or before where it was read:
    // from 3 bytes to 2, pixel 1 lands on bytes 2-3 while pixel 2 waits at 6-8.
    if (fb >= tb) {
        for (uint32_t i = 0; i < count; ++i)
            ColConvertWrite(dest + i * tb, ColConvertPixel(ColConvertRead(source + i * fb, from), from, to),
                            to);
    } else {
        // Widening in place: from the last pixel back, so none is overwritten before it is read.
        for (uint32_t i = count; i-- > 0;)
            ColConvertWrite(dest + i * tb, ColConvertPixel(ColConvertRead(source + i * fb, from), from, to),
                            to);
    }
}

void ColConvMemory(void* owner, uint32_t count, uint32_t offset, const ColourFormat& from,
                   const ColourFormat& to) {
    if (SameFormat(from, to)) {
        Log(120, "ColConvMemory(): both formats are identical - not converting\n");
        return;
    }
    // The new size ends with the last converted pixel, so the pixels must be the final part of the
    // block. For example, 100 pixels becoming 4 bytes each after an offset of 16 need 416 bytes.
    const uint32_t size = count * to.bytesPerPixel + offset;
    // Growing comes before the conversion, to make room for it, and shrinking after it, so that no
    // unread source pixel is cut off. The pointer is taken from the owner between the two.
    if (to.bytesPerPixel > from.bytesPerPixel) ResizeMemory(owner, size);
    uint8_t* block = *static_cast<uint8_t**>(owner);
    ColConvBlock(block + offset, block + offset, count, from, to);
    if (from.bytesPerPixel > to.bytesPerPixel) ResizeMemory(owner, size);
}

char* ColFormatToString(char* buffer, const ColourFormat& format) {
    // Two hex digits per byte of the pixel: RGB565 prints as "16 bit RF800 G07E0 B001F A0000".
    const int digits = int(format.bytesPerPixel) * 2;
    std::snprintf(buffer, 64, "%d bit R%0*X G%0*X B%0*X A%0*X", int(format.bitsPerPixel), digits,
                  format.red.mask, digits, format.green.mask, digits, format.blue.mask, digits,
                  format.alpha.mask);
    return buffer;
}

// Six reds, seven greens and six blues make indexes 1 to 252: white is 1 + 42 * 5 + 6 * 6 + 5 =
// 252. Index 0 is never returned, which leaves it free for transparency.
uint8_t RGB565ToCubeIndex(uint16_t pixel) {
    const int r = (pixel >> 11) & 0x1F, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    return uint8_t(1 + 42 * (r * 6 / 32) + 6 * (g * 7 / 64) + (b * 6 / 32));
}

// Packs in place: byte i is written after bytes 2i and 2i + 1 were read, so no later pixel is
// harmed. The results fill the first count bytes.
void RGB565ToCubeBlock(uint8_t* buffer, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        buffer[i] = RGB565ToCubeIndex(uint16_t(buffer[2 * i] | (buffer[2 * i + 1] << 8)));
}

void RGB565ToCubeBlockTrans(uint8_t* buffer, uint32_t count, uint16_t key) {
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t p = uint16_t(buffer[2 * i] | (buffer[2 * i + 1] << 8));
        // The key is compared at full 16 bits, so another colour that falls in the same cube cell
        // stays opaque.
        buffer[i] = p == key ? 0 : RGB565ToCubeIndex(p);
    }
}

void MakeCubePalette(uint8_t* palette) {
    // Outside the cube a grey ramp over the 6-bit range (entry e gets e / 4).
    for (int e = 0; e < 256; ++e) palette[3 * e] = palette[3 * e + 1] = palette[3 * e + 2] = uint8_t(e / 4);
    // Overwrites entries 1 to 252, in the index order of RGB565ToCubeIndex; 0 and 253 to 255 keep
    // the ramp.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b) {
                uint8_t* entry = palette + 3 * (1 + 42 * r + 6 * g + b);
                // Each level is the lower edge of its cell in the 6-bit range, so the brightest
                // entry is 53, 54, 53 and not 63.
                entry[0] = uint8_t(64 * r / 6);
                entry[1] = uint8_t(64 * g / 7);
                entry[2] = uint8_t(64 * b / 6);
            }
}

namespace {

// The search for a free name goes on from the last grab's: starting from grab0001 at every grab
// tried every name taken so far, and the game slowed as the grabs piled up.
int g_nextGrab = 1;
int g_grabNamesTried = 0;

} // namespace

void SaveScreenGrab() {
    char name[24]; // room for any int the compiler cannot rule out
    g_grabNamesTried = 0;
    for (int n = g_nextGrab; n <= kMaxGrabs; ++n) {
        std::snprintf(name, sizeof name, "grab%04d.tga", n);
        ++g_grabNamesTried;
        // A name counts as free when it cannot be opened for reading.
        FILE* existing = HostFOpen(name, "rb");
        if (existing == nullptr) {
            // Set before writing, so that a failed grab tries this same number again next time.
            g_nextGrab = n;
            if (WriteScreenGrab(name, 0, 0, GfxScreenWidth(), GfxScreenHeight())) {
                g_nextGrab = n + 1;
                // Character 7 rings the terminal bell; without a newline after it, the flush is
                // what sends it out.
                std::putchar(7);
                std::fflush(stdout);
            }
            return;
        }
        std::fclose(existing);
    }
    // Later calls then skip the loop and report the error at once.
    g_nextGrab = kMaxGrabs + 1;
    std::printf("Error: too many screen grabs\n");
}

int ScreenGrabNamesTried() {
    return g_grabNamesTried;
}

void ResetScreenGrabNumbers() {
    g_nextGrab = 1;
    g_grabNamesTried = 0;
}

// The header has 16 bits each for width and height, and the rectangle is not clipped, so it must
// lie on the screen.
bool WriteScreenGrab(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    FILE* file = HostFOpen(name, "wb");
    if (file == nullptr) {
        std::printf("Error: Cannot save screen grab\n");
        return false;
    }
    const bool palettised = GfxModeState() == GFX_8BIT_MODE;
    const ColourFormat& format = GfxScreenFormat();
    uint8_t header[kTgaHeaderSize] = {};
    // In a TGA header, byte 1 tells that a colour map follows and byte 2 is the image type: 1 for
    // indexed, 2 for direct colour, both uncompressed.
    header[1] = palettised ? 1 : 0;
    header[2] = palettised ? 1 : 2;
    if (palettised) {
        header[5] = 0x00; // 256 entries
        header[6] = 0x01;
        header[7] = 24;
    }
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = palettised ? 8 : 24;
    // Marks the first row as the top one, matching the order of the loop below.
    header[17] = 0x20;
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    if (palettised) {
        const uint8_t* palette = GfxPalette();
        uint8_t map[768];
        for (int e = 0; e < 256; ++e) {
            // TGA stores blue first, while the palette has red first.
            map[3 * e] = Widen6(palette[3 * e + 2]);
            map[3 * e + 1] = Widen6(palette[3 * e + 1]);
            map[3 * e + 2] = Widen6(palette[3 * e]);
        }
        ok = ok && std::fwrite(map, 1, sizeof map, file) == sizeof map;
    }

    Buffer* screen = nullptr;
    // This pair encloses the whole loop, and each ReadScreenPixel opens and closes another inside
    // it.
    DDrawBeginDraw(&screen);
    const uint32_t bytes = palettised ? 1 : format.bytesPerPixel;
    std::vector<uint8_t> row(size_t(width) * (palettised ? 1 : 3));
    for (int32_t j = 0; j < height && ok; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            uint32_t v = ReadScreenPixel(x + i, y + j, bytes);
            if (palettised) {
                row[size_t(i)] = uint8_t(v);
            } else {
                uint32_t rgb = ColConvertPixel(v, format, ColFormatRGB24);
                // ColFormatRGB24 has red in the low byte, so the top byte, blue, goes out first.
                row[3 * size_t(i)] = uint8_t(rgb >> 16);
                row[3 * size_t(i) + 1] = uint8_t(rgb >> 8);
                row[3 * size_t(i) + 2] = uint8_t(rgb);
            }
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    DDrawEndDraw(&screen, 0, 0, 0, 0);

    // Closing comes first in the expression so that it happens after a failure too; its result
    // counts because buffered bytes may only be written here.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        // A short file would pass for a grab and take its number.
        std::printf("Warning: WriteScreenGrab(): could not write '%s'\n", name);
        HostRemove(name);
    }
    return ok;
}
