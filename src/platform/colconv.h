// Pixel formats described by their component masks, conversion of pixels and blocks between them,
// the 256-colour cube of the 8-bit front end, and screen grabs.
#pragma once

#include <cstdint>

struct ColComponent {
    uint32_t shift; // lowest bit of the component
    uint32_t bits;  // number of bits
    uint32_t mask;  // the component in the pixel
};

// All zero stands for a palettised format (the screen in an 8-bit mode).
struct ColourFormat {
    ColComponent red;
    ColComponent green;
    ColComponent blue;
    ColComponent alpha; // all zero when the format has none
    uint32_t allMask;
    uint32_t bytesPerPixel; // 1 to 4
    uint32_t bitsPerPixel;
};

// 0x00BBGGRR: red in the low byte.
extern const ColourFormat ColFormatRGB24;
// The reference of ColRGBAToPixel: 0xAARRGGBB.
extern const ColourFormat ColFormatARGB32;
// A palette entry: red, green and blue bytes of 0-63.
extern const ColourFormat ColFormatPalette6;
// The front end's 16-bit graphics.
extern const ColourFormat ColFormatRGB565;

void Mask2ColComponent(uint32_t mask, ColComponent* component);
// A format from its masks (alpha may be 0) and its depth in bits.
ColourFormat MakeColourFormat(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t bits);
uint32_t ColScaleComponent(uint32_t value, uint32_t fromBits, uint32_t toBits);
uint32_t ColConvertRead(const uint8_t* address, const ColourFormat& format);
void ColConvertWrite(uint8_t* address, uint32_t value, const ColourFormat& format);
uint32_t ColConvertPixel(uint32_t value, const ColourFormat& from, const ColourFormat& to);
uint32_t ColRGBAToPixel(const ColourFormat& format, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
void ColConvPalettised(const uint8_t* indices, const uint8_t* palette, uint8_t* dest, uint32_t count,
                       const ColourFormat& paletteFormat, const ColourFormat& destFormat);
// Source and destination may be the same block.
void ColConvBlock(const uint8_t* source, uint8_t* dest, uint32_t count, const ColourFormat& from,
                  const ColourFormat& to);
// Converts count pixels at the offset of an arena block in place, resizing the block.
void ColConvMemory(void* owner, uint32_t count, uint32_t offset, const ColourFormat& from,
                   const ColourFormat& to);
// "%d bit R%0*X G%0*X B%0*X A%0*X"; the buffer needs 64 characters.
char* ColFormatToString(char* buffer, const ColourFormat& format);

uint8_t RGB565ToCubeIndex(uint16_t pixel);
void RGB565ToCubeBlock(uint8_t* buffer, uint32_t count);
void RGB565ToCubeBlockTrans(uint8_t* buffer, uint32_t count, uint16_t key);
void MakeCubePalette(uint8_t* palette);

// Writes the whole screen to the first free "grab%04d.tga" of the current folder, searching from the
// number after the run's last grab (from grab0001 at the run's first).
void SaveScreenGrab();
// Test hooks: the names the last grab looked at; the next grab searching from grab0001 again.
int ScreenGrabNamesTried();
void ResetScreenGrabNumbers();
// Writes a rectangle of the screen as a TGA file; false, with a line on the log, when it could not.
bool WriteScreenGrab(const char* name, int32_t x, int32_t y, int32_t width, int32_t height);
