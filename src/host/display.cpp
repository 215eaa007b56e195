// The display half of the host: DirectDraw objects, GDI copies and window painting over SDL2.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "host/ddraw.h"
#include "host/hostcontrol.h"
#include "host/internal.h"

// Keeps DirectDraw surfaces and palettes in ordinary memory and turns them into one 0x00RRGGBB
// frame that SDL draws. The frame comes from an exclusive primary surface, or else from g_image,
// the picture that Blt and BitBlt draw into when the primary is windowed. Changes to an exclusive
// primary set g_display.dirty, and HostDisplayPump later calls Present; copies that change the
// window picture go on through PresentWindowRows at once. Both compare new rows with the last
// frame where the window still shows it, and ShowFrame uploads the span that differs. Mode,
// primary and surface list sit in g_display, so they outlast the DirectDraw object that set them.
const GUID IID_IDirectDraw2 = {0x54676C21u, 0x7A55, 0x4E02, {0x91, 0x2D, 0x61, 0x72, 0x72, 0x6F, 0x77, 0x02}};
const GUID IID_IDirectDrawSurface3 = {
    0x54676C22u, 0x7A55, 0x4E02, {0x91, 0x2D, 0x61, 0x72, 0x72, 0x6F, 0x77, 0x03}};

namespace {

// Bounds each side of an off-screen surface. At 4 bytes a pixel the largest takes 8192 * 8192 * 4
// = 268435456 bytes before pitch padding.
constexpr int kMaxSurfaceSide = 8192;

// Comparing raw bytes works because a GUID's fields, 4 + 2 + 2 + 8 bytes, fill its 16 bytes
// without padding.
bool SameGuid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// A pixel format reduced to what the host needs to move and show pixels.
struct Format {
    int bytes = 0; // 1 to 4
    bool palettised = false;
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue
};

// The depth must be a multiple of 8, since it becomes whole bytes; ValidFormat and FormatForDepth
// yield only 8, 16, 24 and 32.
Format ToFormat(const DDPIXELFORMAT& pf) {
    Format f;
    f.bytes = int(pf.dwRGBBitCount / 8);
    f.palettised = (pf.dwFlags & DDPF_PALETTEINDEXED8) != 0;
    f.masks[0] = pf.dwRBitMask;
    f.masks[1] = pf.dwGBitMask;
    f.masks[2] = pf.dwBBitMask;
    return f;
}

DDPIXELFORMAT RgbFormat(int bits, uint32_t r, uint32_t g, uint32_t b) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    pf.dwFlags = DDPF_RGB;
    pf.dwRGBBitCount = DWORD(bits);
    pf.dwRBitMask = r;
    pf.dwGBitMask = g;
    pf.dwBBitMask = b;
    return pf;
}

// 24 and 32 bits share their masks, so a pixel value means the same colour in both and only its
// storage size differs. A depth other than 8, 16 or 24 gets the 32-bit format.
DDPIXELFORMAT FormatForDepth(int bits) {
    switch (bits) {
        case 8: {
            DDPIXELFORMAT pf = RgbFormat(8, 0, 0, 0);
            // DDPF_RGB stays set beside the palette flag, because ValidFormat refuses a format
            // without it, palettised or not.
            pf.dwFlags |= DDPF_PALETTEINDEXED8;
            return pf;
        }
        case 16: return RgbFormat(16, 0xF800, 0x07E0, 0x001F);
        case 24: return RgbFormat(24, 0xFF0000, 0x00FF00, 0x0000FF);
        default: return RgbFormat(32, 0xFF0000, 0x00FF00, 0x0000FF);
    }
}

// A palettised format must have exactly 8 bits, and 8 bits without the palette flag are refused,
// so a 1-byte surface pixel is always a palette index.
bool ValidFormat(const DDPIXELFORMAT& pf) {
    if ((pf.dwFlags & DDPF_RGB) == 0) return false;
    if (pf.dwFlags & DDPF_PALETTEINDEXED8) return pf.dwRGBBitCount == 8;
    return pf.dwRGBBitCount == 16 || pf.dwRGBBitCount == 24 || pf.dwRGBBitCount == 32;
}

// Masks count as well as depth, so 5-6-5 and 5-5-5 pixels, both 16 bits, do not match. Blt depends
// on this, as it copies bytes without converting them.
bool SameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b) {
    return a.dwRGBBitCount == b.dwRGBBitCount &&
           (a.dwFlags & DDPF_PALETTEINDEXED8) == (b.dwFlags & DDPF_PALETTEINDEXED8) &&
           a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask && a.dwBBitMask == b.dwBBitMask;
}

// Lowest byte first and free of alignment needs: the bytes 0x34, 0x12 read as 0x1234. With 1 to 4
// bytes the largest shift is 24.
uint32_t ReadPixel(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void WritePixel(uint8_t* p, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Position of the lowest set bit: 0x07E0 gives 5. An empty mask runs the loop out and gives 32.
int LowBit(uint32_t mask) {
    int shift = 0;
    while (shift < 32 && (mask & (1u << shift)) == 0) ++shift;
    return shift;
}

int BitCount(uint32_t mask) {
    int n = 0;
    // Each round clears the lowest set bit, so the loop runs once per set bit: five times for
    // 0xF800.
    for (; mask != 0; mask &= mask - 1) ++n;
    return n;
}

// A component of some width widened to 8 bits by repeating its top bits, or narrowed.
uint32_t To8(uint32_t value, int bits) {
    if (bits <= 0) return 0;
    if (bits >= 8) return value >> (bits - 8);
    // Puts the component's top bit at bit 7: the 5-bit value 0x10 becomes 0x80.
    uint32_t v = value << (8 - bits);
    // Fills the low bits with copies of the pattern. 0x80 >> 5 = 4 gives 0x84, and 5-bit 0x1F
    // gives 0xF8 | 0x07 = 0xFF, so full brightness stays full. A 1-bit component needs several
    // rounds to spread from 0x80 to 0xFF.
    for (uint32_t t = v >> bits; t != 0; t >>= bits) v |= t;
    return v & 0xFF;
}

// Keeps the top bits of an 8-bit component and moves them under the mask. For 0x84 and mask
// 0xF800, 0x84 >> 3 = 0x10, and 0x10 << 11 = 0x8000. The bits cut off are the ones To8 filled in,
// so a narrow component survives the round trip.
uint32_t From8(uint32_t value, uint32_t mask) {
    int shift = LowBit(mask), bits = BitCount(mask);
    // Must come before the shift below, as LowBit gives 32 for an empty mask and a 32-bit value
    // cannot be shifted that far.
    if (bits == 0) return 0;
    uint32_t c = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (c << shift) & mask;
}

uint32_t MaskedTo8(uint32_t pixel, uint32_t mask) {
    return To8((pixel & mask) >> LowBit(mask), BitCount(mask));
}

struct HostPalette;

// Surfaces are made by NewSurface, which lists them in g_display.surfaces, and freed by
// DeleteSurface. The interface methods cast their this pointer to HostSurface, so no other
// implementation of the interface may be passed to them.
struct HostSurface : IDirectDrawSurface3 {
    ULONG refs = 1;
    DWORD caps = 0;
    int width = 0;
    int height = 0;
    // Bytes from one row to the next. Padding can make it larger than width times pixel size, so
    // rows must be stepped by pitch.
    LONG pitch = 0;
    DDPIXELFORMAT format{};
    // Holds pitch * height bytes. Flip swaps this vector with the back buffer's, so a pointer into
    // it follows the memory and not the surface.
    std::vector<uint8_t> bytes;
    // Set by a mode change or HostLoseSurfaces, cleared by Restore. Until then Lock, Blt, BitBlt,
    // Flip, GetDC and SetPalette refuse the surface.
    bool lost = false;
    // 0 or 1, as Lock does not nest.
    int locks = 0;
    // Owns one reference, taken in SetPalette and given back there or in DeleteSurface.
    HostPalette* palette = nullptr;
    HostSurface* back = nullptr;  // the back buffer of a flipping primary
    HostSurface* front = nullptr; // the primary that a back buffer belongs to
    bool windowed = false;        // a primary that is the desktop behind the window
};

// Counted: the creator holds one reference and each surface it is set on holds another. Entries
// start at zero, which is black.
struct HostPalette : IDirectDrawPalette {
    ULONG refs = 1;
    std::array<PALETTEENTRY, 256> entries{};
};

struct HostDirectDraw : IDirectDraw2 {
    ULONG refs = 1;
    // Flags of the last accepted SetCooperativeLevel. 0 means there was none, and CreateSurface
    // then refuses to make a primary.
    DWORD level = 0;
    HWND window = nullptr;
};

// The machine's display: what the modes and the primary surface are now.
struct DisplayState {
    int desktopDepth = 0; // 0: not read yet
    // Empty stands for the standard list, which Modes fills in on first use.
    std::vector<HostDisplayMode> modes;
    // While this is false the three mode fields may hold old values and do not count.
    bool modeSet = false;
    int modeWidth = 0, modeHeight = 0, modeBits = 0;
    // Not a counted reference; DeleteSurface clears it. There is at most one, whichever DirectDraw
    // object made it.
    HostSurface* primary = nullptr;
    std::set<HostSurface*> surfaces;
    int pitchPadding = 0;
    // The frame is out of date. Present clears this, and HostDisplayPump presents when it is set.
    bool dirty = false;
};

// The picture of the window on the desktop, in the desktop's format, the program's client size.
struct WindowImage {
    // Here bytes is the size of one pixel. Rows are packed, so the pitch is width * bytes.
    int width = 0, height = 0, bytes = 0;
    DDPIXELFORMAT format{};
    std::vector<uint8_t> pixels;
};

struct Presenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    // Stops new attempts, and repeated messages, after SDL refuses a renderer or texture.
    // HostDisplayWindowGone clears it, so the next window gets a fresh try.
    bool failed = false;
    HostFrame frame;
    std::vector<uint32_t> next; // the frame being made, compared with the last before it is shown
    bool onScreen = false;      // the window shows frame as it is
    HostShown shown;
    int count = 0;
    std::function<void(const HostFrame&)> hook;
    // Cached table of a 16-bit format: pixel -> 0x00RRGGBB.
    std::vector<uint32_t> table16;
    uint32_t table16Masks[3] = {0, 0, 0};
};

DisplayState g_display;
WindowImage g_image;
Presenter g_presenter;

// Ten sizes at 8 bits and then at 16 make 20 modes. Only 320 x 200 at 8 bits carries the
// standardVga mark.
std::vector<HostDisplayMode> StandardModes() {
    static const int sizes[][2] = {{320, 200}, {320, 240}, {400, 300},  {512, 384},   {640, 400},
                                   {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {2048, 1024}};
    std::vector<HostDisplayMode> modes;
    for (int bits : {8, 16})
        for (const auto& s : sizes)
            modes.push_back({s[0], s[1], bits, bits == 8 && s[0] == 320 && s[1] == 200});
    return modes;
}

const std::vector<HostDisplayMode>& Modes() {
    if (g_display.modes.empty()) g_display.modes = StandardModes();
    return g_display.modes;
}

DDPIXELFORMAT DesktopFormat() {
    return FormatForDepth(HostDesktopDepth());
}

// Stays at 640 x 480 when video cannot start, SDL reports no desktop mode or the reported size is
// not positive.
void DesktopSize(int* w, int* h) {
    *w = 640;
    *h = 480;
    SDL_DisplayMode mode;
    if (HostInitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        *w = mode.w;
        *h = mode.h;
    }
}

// Decides whose pixels are shown. A lost full-screen primary still counts, and Present shows it as
// black.
bool FullScreenPrimary() {
    return g_display.primary != nullptr && !g_display.primary->windowed;
}

// The window's picture at the program's client size in the desktop's format.
void FitWindowImage() {
    HWND window = HostMainWindow();
    // At least 1 x 1, so a missing or collapsed window still gives a frame and texture of valid
    // size.
    int w = window != nullptr ? std::max(window->clientWidth, 1) : 1;
    int h = window != nullptr ? std::max(window->clientHeight, 1) : 1;
    DDPIXELFORMAT format = DesktopFormat();
    // The picture is kept while size and format hold, so this can be called before each use.
    // Otherwise a new black picture replaces it and the buffer may move, so pointers into pixels
    // must be taken after this call.
    if (w == g_image.width && h == g_image.height && SameFormat(format, g_image.format)) return;
    g_image.width = w;
    g_image.height = h;
    g_image.format = format;
    g_image.bytes = int(format.dwRGBBitCount / 8);
    g_image.pixels.assign(size_t(w) * size_t(h) * size_t(g_image.bytes), 0);
}

const PALETTEENTRY* PaletteOf(const HostSurface* s) {
    // Stands in for a missing palette, so a palettised surface without one shows black and the
    // callers need no null test.
    static const std::array<PALETTEENTRY, 256> black{};
    return s->palette != nullptr ? s->palette->entries.data() : black.data();
}

uint32_t ToRgb(uint32_t pixel, const Format& f, const PALETTEENTRY* palette) {
    if (f.palettised) {
        const PALETTEENTRY& e = palette[pixel & 0xFF];
        return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    return (MaskedTo8(pixel, f.masks[0]) << 16) | (MaskedTo8(pixel, f.masks[1]) << 8) |
           MaskedTo8(pixel, f.masks[2]);
}

// A palettised format from FormatForDepth has zero masks and would give 0 for each colour, so
// BitBlt turns such destinations away first.
uint32_t FromRgb(uint32_t rgb, const Format& f) {
    return From8((rgb >> 16) & 0xFF, f.masks[0]) | From8((rgb >> 8) & 0xFF, f.masks[1]) |
           From8(rgb & 0xFF, f.masks[2]);
}

// Converts rows of pixels of one format into 0x00RRGGBB.
void ConvertToFrame(const uint8_t* src, int pitch, int w, int h, const Format& f, const PALETTEENTRY* palette,
                    uint32_t* out) {
    // Resolves the palette once per call, 256 conversions instead of one per pixel. The table is
    // not kept, because SetEntries can change the colours between calls.
    if (f.palettised) {
        uint32_t table[256];
        for (int i = 0; i < 256; ++i) table[i] = ToRgb(uint32_t(i), f, palette);
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = src + size_t(y) * size_t(pitch);
            uint32_t* o = out + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) o[x] = table[s[x]];
        }
        return;
    }
    if (f.bytes == 2) {
        Presenter& p = g_presenter;
        // The table depends on the masks alone. It is built on first use or when another 16-bit
        // layout turns up, 65536 conversions, and after that each pixel is one lookup.
        if (p.table16.empty() || std::memcmp(p.table16Masks, f.masks, sizeof f.masks) != 0) {
            p.table16.resize(65536);
            for (uint32_t v = 0; v < 65536; ++v) p.table16[v] = ToRgb(v, f, nullptr);
            std::memcpy(p.table16Masks, f.masks, sizeof f.masks);
        }
        const uint32_t* table = p.table16.data();
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = src + size_t(y) * size_t(pitch);
            uint32_t* o = out + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) o[x] = table[s[2 * x] | (s[2 * x + 1] << 8)];
        }
        return;
    }
    // With these masks the pixel value already is 0x00RRGGBB, so no component needs widening. In
    // the 3-byte form the bytes lie as blue, green, red.
    const bool plain = f.masks[0] == 0xFF0000 && f.masks[1] == 0xFF00 && f.masks[2] == 0xFF;
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src + size_t(y) * size_t(pitch);
        uint32_t* o = out + size_t(y) * size_t(w);
        if (plain && f.bytes == 4) {
            for (int x = 0; x < w; ++x) {
                uint32_t v;
                std::memcpy(&v, s + 4 * x, 4);
                // Clears the unused top byte. Left in, it would make equal colours compare as
                // different when Present looks for changed rows.
                o[x] = v & 0xFFFFFF;
            }
        } else if (plain) {
            for (int x = 0; x < w; ++x)
                o[x] = uint32_t(s[3 * x]) | (uint32_t(s[3 * x + 1]) << 8) | (uint32_t(s[3 * x + 2]) << 16);
        } else {
            for (int x = 0; x < w; ++x) o[x] = ToRgb(ReadPixel(s + x * f.bytes, f.bytes), f, nullptr);
        }
    }
}

// Makes the renderer on first use and a new texture whenever the picture's size changes. On false
// there is nothing to draw with, and the caller must leave.
bool EnsurePresenter(HWND window, int w, int h) {
    Presenter& p = g_presenter;
    if (p.failed || window == nullptr || window->sdl == nullptr) return false;
    if (p.renderer == nullptr) {
        // Asks for nearest-pixel scaling. SDL reads this hint when a texture is created, so it has
        // to be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        p.renderer = SDL_CreateRenderer(window->sdl, -1, 0);
        if (p.renderer == nullptr) p.renderer = SDL_CreateRenderer(window->sdl, -1, SDL_RENDERER_SOFTWARE);
        if (p.renderer == nullptr) {
            std::fprintf(stderr, "host: SDL could not make a renderer: %s\n", SDL_GetError());
            p.failed = true;
            return false;
        }
    }
    if (p.texture == nullptr || p.textureWidth != w || p.textureHeight != h) {
        // A new texture holds none of the earlier rows, so ShowFrame must upload the whole
        // picture.
        p.onScreen = false;
        if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
        p.texture =
            SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        p.textureWidth = w;
        p.textureHeight = h;
        if (p.texture == nullptr) {
            std::fprintf(stderr, "host: SDL could not make a texture: %s\n", SDL_GetError());
            p.failed = true;
            return false;
        }
    }
    return true;
}

} // namespace

// Compares the two aspects by cross-multiplying in 64 bits, which avoids rounding and int
// overflow. For 640 x 480 in 1920 x 1080, 921600 > 691200, so the height fills and the width is
// 1080 * 640 / 480 = 1440 at x = 240. In 800 x 800 the width fills, and the picture is 600 high at
// y = 100.
SDL_Rect HostFitRect(int outerW, int outerH, int w, int h) {
    SDL_Rect dest{0, 0, outerW, outerH};
    // An empty picture has no aspect to keep, and leaving here keeps zero out of the divisions
    // below.
    if (w <= 0 || h <= 0) return dest;
    if (int64_t(outerW) * h > int64_t(outerH) * w) {
        dest.w = int(int64_t(outerH) * w / h);
        dest.x = (outerW - dest.w) / 2;
    } else {
        dest.h = int(int64_t(outerW) * h / w);
        dest.y = (outerH - dest.h) / 2;
    }
    return dest;
}

// Works in window units, whereas ShowFrame fits the picture to the renderer's output in pixels;
// the two can differ on high-density displays. Before the first frame, or without a window, it
// returns false and leaves the outputs untouched.
bool HostPresentationRect(SDL_Rect* shown, int* pictureWidth, int* pictureHeight) {
    const HostFrame& f = g_presenter.frame;
    HWND window = HostMainWindow();
    if (f.width <= 0 || f.height <= 0 || window == nullptr || window->sdl == nullptr) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    if (w <= 0 || h <= 0) return false;
    *shown = HostFitRect(w, h, f.width, f.height);
    *pictureWidth = f.width;
    *pictureHeight = f.height;
    return true;
}

namespace {

// Shows the frame in the window, scaled with its aspect kept and black bars around it. Rows first to
// last are all that changed since the frame the window shows, when it shows one.
void ShowFrame(int first, int last) {
    Presenter& p = g_presenter;
    HWND window = HostMainWindow();
    if (!EnsurePresenter(window, p.frame.width, p.frame.height)) return;
    // Has to follow EnsurePresenter, which clears onScreen when it makes a new texture. The
    // caller's span then no longer covers what is needed, so it grows to the whole frame.
    if (!p.onScreen) {
        first = 0;
        last = p.frame.height - 1;
    }
    // Set before the headless return, so that change tracking and the counters behave the same
    // without a screen.
    p.onScreen = true;
    p.shown = {p.shown.frames + 1, first, last - first + 1};
    // The dummy driver has no screen: composing the picture for it would only cost time.
    if (HostIsHeadless()) return;
    // The texture keeps its other rows, so only the span is uploaded. The source pointer starts at
    // row first, and the pitch is 4 bytes a pixel.
    const SDL_Rect rows{0, first, p.frame.width, last - first + 1};
    SDL_UpdateTexture(p.texture, &rows, p.frame.pixels.data() + size_t(first) * size_t(p.frame.width),
                      p.frame.width * 4);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(p.renderer, &ow, &oh);
    const SDL_Rect dest = HostFitRect(ow, oh, p.frame.width, p.frame.height);
    // Bars only where the picture leaves room.
    if (dest.w != ow || dest.h != oh) {
        SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
        SDL_RenderClear(p.renderer);
    }
    // The whole texture is drawn even for a small span, because SDL does not promise to keep the
    // drawn picture after SDL_RenderPresent.
    SDL_RenderCopy(p.renderer, p.texture, nullptr, &dest);
    SDL_RenderPresent(p.renderer);
}

void Present() {
    // Cleared before the hook runs, so a change the hook makes marks the display again and is not
    // lost.
    g_display.dirty = false;
    Presenter& p = g_presenter;
    int w = 0, h = 0;
    if (FullScreenPrimary()) {
        const HostSurface* s = g_display.primary;
        w = s->width;
        h = s->height;
        // PresentWindowRows may have left next only a few rows long, so it is sized on each call.
        p.next.resize(size_t(w) * size_t(h));
        // The old bytes still exist but must not be shown; the screen is black until Restore.
        if (s->lost) {
            std::fill(p.next.begin(), p.next.end(), 0);
        } else {
            ConvertToFrame(s->bytes.data(), s->pitch, w, h, ToFormat(s->format), PaletteOf(s), p.next.data());
        }
    } else {
        FitWindowImage();
        w = g_image.width;
        h = g_image.height;
        p.next.resize(size_t(w) * size_t(h));
        ConvertToFrame(g_image.pixels.data(), w * g_image.bytes, w, h, ToFormat(g_image.format), nullptr,
                       p.next.data());
    }
    // Only the rows that changed go to the system, and a picture the window shows already is not
    // shown again: the system's part costs far more than the comparison (a menu at rest redraws its
    // pointer in place every tick, a small animation changes a few rows).
    int first = 0, last = h - 1;
    // Without a matching frame on screen there is nothing to compare with, and the whole picture
    // counts as changed.
    if (p.onScreen && w == p.frame.width && h == p.frame.height) {
        auto same = [&](int y) {
            const size_t at = size_t(y) * size_t(w);
            return std::memcmp(p.next.data() + at, p.frame.pixels.data() + at,
                               size_t(w) * sizeof(uint32_t)) == 0;
        };
        while (first < h && same(first)) ++first;
        while (last > first && same(last)) --last;
    }
    p.frame.width = w;
    p.frame.height = h;
    // Passes the old frame's buffer to next, where the following call can reuse it.
    p.frame.pixels.swap(p.next);
    ++p.count;
    // first reaches h when all rows matched, and then nothing is drawn. If rows 10 and 12 differ,
    // the span is 10 to 12 and row 11 goes along.
    if (first < h) ShowFrame(first, last);
    // Runs for each composed frame, including one that changed nothing and was not drawn.
    if (p.hook) p.hook(p.frame);
}

// A copy into the window's picture that touched only rows top .. bottom - 1: only those rows are
// converted and compared. The busy pointer and the menus' pointer change a few rows many times a
// second, and a whole picture's conversion for each cost far more than the copy itself.
void PresentWindowRows(int top, int bottom) {
    Presenter& p = g_presenter;
    FitWindowImage();
    const int w = g_image.width, h = g_image.height;
    top = std::max(top, 0);
    bottom = std::min(bottom, h);
    // The short way patches the frame in place, so that frame must be the window picture at this
    // size, still on screen, with no other change waiting. In other cases Present composes
    // everything.
    if (FullScreenPrimary() || g_display.dirty || !p.onScreen || w != p.frame.width || h != p.frame.height ||
        top >= bottom) {
        Present();
        return;
    }
    const size_t rowBytes = size_t(w) * size_t(g_image.bytes);
    // Holds only the touched rows, with row top at index 0. It therefore cannot be swapped into
    // frame as Present does, and the rows that differ are copied over one by one.
    p.next.resize(size_t(w) * size_t(bottom - top));
    ConvertToFrame(g_image.pixels.data() + size_t(top) * rowBytes, int(rowBytes), w, bottom - top,
                   ToFormat(g_image.format), nullptr, p.next.data());
    // An empty span: if no row differs, first stays above last and nothing is drawn.
    int first = h, last = -1;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = p.next.data() + size_t(y - top) * size_t(w);
        uint32_t* shown = p.frame.pixels.data() + size_t(y) * size_t(w);
        if (std::memcmp(row, shown, size_t(w) * sizeof(uint32_t)) == 0) continue;
        std::memcpy(shown, row, size_t(w) * sizeof(uint32_t));
        first = std::min(first, y);
        last = y;
    }
    ++p.count;
    if (first <= last) ShowFrame(first, last);
    if (p.hook) p.hook(p.frame);
}

// Returns a zeroed surface whose single reference belongs to the caller. The pitch includes the
// padding in force now: 320 pixels of 2 bytes with a padding of 8 give 648.
HostSurface* NewSurface(int w, int h, const DDPIXELFORMAT& format, DWORD caps) {
    HostSurface* s = new HostSurface;
    s->caps = caps;
    s->width = w;
    s->height = h;
    s->format = format;
    s->pitch = LONG(w * int(format.dwRGBBitCount / 8) + g_display.pitchPadding);
    s->bytes.assign(size_t(s->pitch) * size_t(h), 0);
    g_display.surfaces.insert(s);
    return s;
}

// Frees the surface whatever its count says; deciding when is up to Release. It does not follow
// back, so a chain's two surfaces are deleted one by one.
void DeleteSurface(HostSurface* s) {
    if (s->palette != nullptr) s->palette->Release();
    g_display.surfaces.erase(s);
    if (g_display.primary == s) {
        g_display.primary = nullptr;
        // With no primary, Present shows the window picture instead, so the display needs a
        // redraw.
        g_display.dirty = true;
    }
    delete s;
}

// Marks the back buffer too, since the chain is lost and restored as one. The memory stays
// allocated at its old size.
void LosePrimary() {
    if (g_display.primary == nullptr) return;
    g_display.primary->lost = true;
    if (g_display.primary->back != nullptr) g_display.primary->back->lost = true;
}

// Right and bottom are exclusive, so right == w is still inside. An empty rectangle passes, an
// inverted one does not.
bool Inside(const RECT& r, int w, int h) {
    return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left <= r.right &&
           r.top <= r.bottom;
}

// The part of a copy into the window's picture that lands inside it: destination (x, y) in
// screen coordinates, moved to the client area and clipped; the source moves along.
bool ClipToWindow(int* x, int* y, int* w, int* h, int* sx, int* sy) {
    // Comes first because the limits below are read from g_image. Callers take pointers into its
    // pixels only after this function has returned.
    FitWindowImage();
    POINT origin = HostClientOrigin(HostMainWindow());
    *x -= origin.x;
    *y -= origin.y;
    // Copying 20 pixels to x = -5 becomes 15 pixels to x = 0, with sx moved on by 5, so the
    // visible part keeps its place.
    if (*x < 0) {
        *w += *x;
        *sx -= *x;
        *x = 0;
    }
    if (*y < 0) {
        *h += *y;
        *sy -= *y;
        *y = 0;
    }
    *w = std::min(*w, g_image.width - *x);
    *h = std::min(*h, g_image.height - *y);
    // On false nothing of the copy is visible. Callers report that as success, since drawing
    // outside the window is no error.
    return *w > 0 && *h > 0;
}

// The destination's pixel for each source pixel value of a 1- or 2-byte format; the 2-byte
// table is kept for the next copy between the same formats.
const uint32_t* ConversionTable(const HostSurface* src, const Format& from, const Format& to) {
    static std::vector<uint32_t> table8(256), table16;
    static uint32_t key[6] = {};
    const PALETTEENTRY* palette = PaletteOf(src);
    if (from.bytes == 1) {
        // Built anew for each copy, because SetEntries can change colours without changing the
        // palette's address.
        for (uint32_t v = 0; v < 256; ++v) table8[v] = FromRgb(ToRgb(v, from, palette), to);
        return table8.data();
    }
    // The masks are key enough: entries are pixel values, not bytes, so 24- and 32-bit
    // destinations with equal masks share one table.
    const uint32_t now[6] = {from.masks[0], from.masks[1], from.masks[2],
                             to.masks[0],   to.masks[1],   to.masks[2]};
    if (table16.empty() || std::memcmp(key, now, sizeof key) != 0) {
        table16.resize(65536);
        for (uint32_t v = 0; v < 65536; ++v) table16[v] = FromRgb(ToRgb(v, from, nullptr), to);
        std::memcpy(key, now, sizeof key);
    }
    return table16.data();
}

// Copies pixels of one format into another through 0x00RRGGBB.
void ConvertRow(const uint8_t* s, uint8_t* d, int w, const Format& from, const Format& to,
                const PALETTEENTRY* palette, const uint32_t* table) {
    if (table != nullptr && to.bytes == 4) {
        for (int i = 0; i < w; ++i) {
            const uint32_t v = from.bytes == 1 ? s[i] : uint32_t(s[2 * i] | (s[2 * i + 1] << 8));
            std::memcpy(d + 4 * i, &table[v], 4);
        }
        return;
    }
    for (int i = 0; i < w; ++i) {
        // The general way, for destinations that do not take 4 bytes and for 3- and 4-byte
        // sources, which come without a table and are converted pixel by pixel.
        const uint32_t v = ReadPixel(s + i * from.bytes, from.bytes);
        WritePixel(d + i * to.bytes, to.bytes,
                   table != nullptr ? table[v] : FromRgb(ToRgb(v, from, palette), to));
    }
}

// Converts a rectangle of the surface into dest; false when dest held it all already. Rows are
// compared only up to the first that differs.
bool ConvertRect(const HostSurface* src, int sx, int sy, uint8_t* dest, int destPitch, const Format& to,
                 int w, int h) {
    const Format from = ToFormat(src->format);
    const PALETTEENTRY* palette = PaletteOf(src);
    const uint32_t* table = from.bytes <= 2 ? ConversionTable(src, from, to) : nullptr;
    static std::vector<uint8_t> row;
    const size_t rowBytes = size_t(w) * size_t(to.bytes);
    bool changed = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src->bytes.data() + size_t(sy + y) * size_t(src->pitch) + size_t(sx) * from.bytes;
        uint8_t* d = dest + size_t(y) * size_t(destPitch);
        if (changed) {
            ConvertRow(s, d, w, from, to, palette, table);
            continue;
        }
        // Converted aside first, so that dest still holds its old pixels for the comparison.
        row.resize(rowBytes);
        ConvertRow(s, row.data(), w, from, to, palette, table);
        if (std::memcmp(row.data(), d, rowBytes) == 0) continue;
        std::memcpy(d, row.data(), rowBytes);
        changed = true;
    }
    return changed;
}

} // namespace

// A drawing context is just the surface it draws on; null marks the window's own context from
// BeginPaint. It takes no reference, so the surface has to outlive it.
struct HDC__ {
    HostSurface* surface = nullptr;
};

// ---- host settings and hooks ----

void HostSetDesktopDepth(int bits) {
    // Zero makes the next HostDesktopDepth call read the environment again. A new depth takes
    // effect in the window picture at the next FitWindowImage, which starts a fresh one.
    g_display.desktopDepth = bits;
}

// The environment is read once, and only if HostSetDesktopDepth has not set a depth before. A
// value out of range becomes 32, and that is what is remembered.
int HostDesktopDepth() {
    if (g_display.desktopDepth == 0) {
        long bits = HostEnvNumber("TARROWBY_DESKTOP_DEPTH", 32);
        if (bits != 16 && bits != 24 && bits != 32) {
            std::fprintf(stderr, "host: TARROWBY_DESKTOP_DEPTH must be 16, 24 or 32; using 32\n");
            bits = 32;
        }
        g_display.desktopDepth = int(bits);
    }
    return g_display.desktopDepth;
}

void HostSetDisplayModes(const std::vector<HostDisplayMode>& modes) {
    g_display.modes = modes;
}

std::vector<HostDisplayMode> HostDisplayModes() {
    return Modes();
}

// Applies to surfaces made from now on; existing ones keep their pitch. A negative value counts as
// 0.
void HostSetPitchPadding(int bytes) {
    g_display.pitchPadding = std::max(bytes, 0);
}

// Reaches off-screen surfaces too, whereas a mode change loses only the primary and its back
// buffer.
void HostLoseSurfaces() {
    for (HostSurface* s : g_display.surfaces) s->lost = true;
}

// Refers to the live frame, which the next present patches or swaps; copy it to keep it.
const HostFrame& HostPresentedFrame() {
    return g_presenter.frame;
}

int HostPresentCount() {
    return g_presenter.count;
}

// Differs from HostPresentCount: presenting a picture twice that is already on screen adds 2 to
// that count and nothing to shown.frames.
HostShown HostShownToSystem() {
    return g_presenter.shown;
}

void HostSetPresentHook(std::function<void(const HostFrame&)> hook) {
    g_presenter.hook = std::move(hook);
}

// Composes at once, whether or not anything was marked as changed.
void HostPresent() {
    Present();
}

// Several changes between two pumps cost a single present.
void HostDisplayPump() {
    if (g_display.dirty) Present();
}

// Both marks are needed: dirty makes the next pump present, and without clearing onScreen an
// unchanged picture would compare as equal and not be drawn.
void HostDisplayExposed() {
    g_display.dirty = true;
    g_presenter.onScreen = false;
}

void HostDisplayPaintBackground(HWND window) {
    // The class brush is black; only a window on the desktop shows it.
    if (FullScreenPrimary()) return;
    FitWindowImage();
    // Works on a copy cut to the picture's bounds, since the memset below writes straight into
    // pixels. The window's own rectangle stays for BeginPaint to report and clear.
    RECT r = window->invalid;
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, g_image.width);
    r.bottom = std::min<LONG>(r.bottom, g_image.height);
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Zero bytes are black in the 16-, 24- and 32-bit desktop formats, so the fill needs no
    // conversion.
    for (LONG y = r.top; y < r.bottom; ++y)
        std::memset(&g_image.pixels[(size_t(y) * g_image.width + r.left) * g_image.bytes], 0,
                    size_t(r.right - r.left) * g_image.bytes);
    Present();
}

void HostDisplayWindowGone(HWND) {
    Presenter& p = g_presenter;
    // The texture goes first, because SDL_DestroyRenderer also frees the textures that belong to
    // it.
    if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
    if (p.renderer != nullptr) SDL_DestroyRenderer(p.renderer);
    p.texture = nullptr;
    p.renderer = nullptr;
    p.onScreen = false;
    p.textureWidth = p.textureHeight = 0;
    p.failed = false;
    // The next FitWindowImage finds a size of 0 and starts a black picture. The presenter's frame
    // is kept, so HostPresentedFrame still answers without a window.
    g_image = WindowImage{};
}

// ---- DirectDraw ----

HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, void* context) {
    if (callback == nullptr) return DDERR_INVALIDPARAMS;
    char description[] = "Primary Display Driver";
    char name[] = "display";
    // The null GUID stands for the primary display driver and is the one value DirectDrawCreate
    // accepts. The callback's answer does not matter, as no second driver follows.
    callback(nullptr, description, name, context);
    return DD_OK;
}

// The caller receives the object's only reference. Once *out has been cleared, a failure leaves it
// null.
HRESULT DirectDrawCreate(GUID* guid, IDirectDraw** out, IUnknown* outer) {
    if (out == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (guid != nullptr) return DDERR_INVALIDPARAMS; // only the primary display driver exists
    if (!HostInitVideo()) return DDERR_GENERIC;
    *out = new HostDirectDraw;
    return DD_OK;
}

// Knows a single id; any other, IUnknown's included, gets E_NOINTERFACE and a null pointer. The
// returned pointer carries its own reference and needs its own Release.
HRESULT IDirectDraw::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    if (!SameGuid(iid, IID_IDirectDraw2)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *out = static_cast<IDirectDraw2*>(this);
    return DD_OK;
}

ULONG IDirectDraw::AddRef() {
    return ++static_cast<HostDirectDraw*>(this)->refs;
}

// Surfaces and the display mode stay as they are when the last reference goes.
ULONG IDirectDraw::Release() {
    HostDirectDraw* dd = static_cast<HostDirectDraw*>(this);
    ULONG left = --dd->refs;
    if (left == 0) delete dd;
    return left;
}

// Accepts two shapes: full-screen and exclusive together, for the main window, or DDSCL_NORMAL
// with neither. DDSCL_FULLSCREEN alone is refused. A refused call leaves the old level in force,
// and an existing primary keeps its kind either way.
HRESULT IDirectDraw2::SetCooperativeLevel(HWND window, DWORD flags) {
    HostDirectDraw* dd = static_cast<HostDirectDraw*>(this);
    const DWORD exclusive = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
    if ((flags & exclusive) == exclusive) {
        if (window == nullptr || window != HostMainWindow()) return DDERR_INVALIDPARAMS;
    } else if ((flags & exclusive) != 0 || (flags & DDSCL_NORMAL) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    dd->level = flags;
    dd->window = window;
    return DD_OK;
}

HRESULT IDirectDraw2::EnumDisplayModes(DWORD flags, DDSURFACEDESC*, void* context,
                                       LPDDENUMMODESCALLBACK callback) {
    if (callback == nullptr) return DDERR_INVALIDPARAMS;
    // Walks the live mode list, so the callback must not replace it. The reported pitch leaves out
    // any padding that surfaces get.
    for (const HostDisplayMode& m : Modes()) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_CAPS;
        desc.dwWidth = DWORD(m.width);
        desc.dwHeight = DWORD(m.height);
        desc.ddpfPixelFormat = FormatForDepth(m.bits);
        desc.lPitch = LONG(m.width * (m.bits / 8));
        if (m.standardVga)
            desc.ddsCaps.dwCaps = (flags & DDEDM_STANDARDVGAMODES) ? DDSCAPS_STANDARDVGAMODE : DDSCAPS_MODEX;
        if (callback(&desc, context) == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HRESULT IDirectDraw2::SetDisplayMode(DWORD width, DWORD height, DWORD bits, DWORD, DWORD flags) {
    HostDirectDraw* dd = static_cast<HostDirectDraw*>(this);
    if ((dd->level & DDSCL_EXCLUSIVE) == 0) return DDERR_NOEXCLUSIVEMODE;
    for (const HostDisplayMode& m : Modes()) {
        if (DWORD(m.width) != width || DWORD(m.height) != height || DWORD(m.bits) != bits) continue;
        // Asking for the standard VGA mode matches only an entry marked as such. In the standard
        // list 320 x 200 at 8 bits passes, while 640 x 480 ends in DDERR_INVALIDMODE.
        if ((flags & DDSDM_STANDARDVGAMODE) != 0 && !m.standardVga) continue;
        // Happens even when the mode is the one already set, so the program must call Restore
        // before it draws again. If the size changed, Restore answers DDERR_WRONGMODE and a new
        // primary is needed.
        LosePrimary();
        g_display.modeSet = true;
        g_display.modeWidth = m.width;
        g_display.modeHeight = m.height;
        g_display.modeBits = m.bits;
        g_display.dirty = true;
        return DD_OK;
    }
    return DDERR_INVALIDMODE;
}

HRESULT IDirectDraw2::RestoreDisplayMode() {
    // With no mode set the desktop does not change, and the primary keeps its contents.
    if (g_display.modeSet) LosePrimary();
    g_display.modeSet = false;
    g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDraw2::FlipToGDISurface() {
    HostDirectDraw* dd = static_cast<HostDirectDraw*>(this);
    // Switches nothing; only the cooperative level decides the answer.
    return (dd->level & DDSCL_EXCLUSIVE) ? DD_OK : DDERR_NOEXCLUSIVEMODE;
}

HRESULT IDirectDraw2::GetCaps(DDCAPS* driverCaps, DDCAPS* helCaps) {
    if (driverCaps == nullptr && helCaps == nullptr) return DDERR_INVALIDPARAMS;
    // Zero tells the program to expect no help from hardware. The caller's other fields are left
    // as they were.
    if (driverCaps != nullptr) driverCaps->dwCaps = 0;
    if (helCaps != nullptr) helCaps->dwCaps = 0;
    return DD_OK;
}

HRESULT IDirectDraw2::CreatePalette(DWORD flags, const PALETTEENTRY* entries, IDirectDrawPalette** out,
                                    IUnknown* outer) {
    if (out == nullptr || outer != nullptr || (flags & DDPCAPS_8BIT) == 0) return DDERR_INVALIDPARAMS;
    HostPalette* palette = new HostPalette;
    // When given, entries must hold 256 colours; without it the palette stays black.
    if (entries != nullptr) std::copy(entries, entries + 256, palette->entries.begin());
    *out = palette;
    return DD_OK;
}

HRESULT IDirectDraw2::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out, IUnknown* outer) {
    HostDirectDraw* dd = static_cast<HostDirectDraw*>(this);
    if (desc == nullptr || out == nullptr || outer != nullptr || (desc->dwFlags & DDSD_CAPS) == 0)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    const DWORD caps = desc->ddsCaps.dwCaps;
    if (caps & DDSCAPS_PRIMARYSURFACE) {
        if (dd->level == 0) return DDERR_NOCOOPERATIVELEVELSET;
        if (g_display.primary != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;
        const bool exclusive = (dd->level & DDSCL_EXCLUSIVE) != 0;
        const bool flipping = (caps & DDSCAPS_FLIP) != 0;
        // Flipping takes the exclusive level and a complex surface with exactly one back buffer,
        // since a surface has room for a single back pointer.
        if (flipping && (!exclusive || (caps & DDSCAPS_COMPLEX) == 0 ||
                         (desc->dwFlags & DDSD_BACKBUFFERCOUNT) == 0 || desc->dwBackBufferCount != 1))
            return DDERR_INVALIDCAPS;
        int w = 0, h = 0;
        DDPIXELFORMAT format;
        // Only an exclusive primary follows the mode that was set. A windowed one, or an exclusive
        // one with no mode set, takes the desktop's size and depth.
        if (exclusive && g_display.modeSet) {
            w = g_display.modeWidth;
            h = g_display.modeHeight;
            format = FormatForDepth(g_display.modeBits);
        } else {
            DesktopSize(&w, &h);
            format = DesktopFormat();
        }
        HostSurface* s = NewSurface(w, h, format, caps | (flipping ? DDSCAPS_FRONTBUFFER : 0));
        // Fixed for the surface's lifetime. Copies to a windowed primary land in g_image and not
        // in its own bytes.
        s->windowed = !exclusive;
        if (flipping) {
            // Same size, format and padding as the primary, which is what lets Flip swap just the
            // bytes.
            s->back = NewSurface(
                w, h, format, (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER);
            s->back->front = s;
            s->back->refs = 0; // held by the chain until someone asks for it
        }
        g_display.primary = s;
        g_display.dirty = true;
        *out = s;
        return DD_OK;
    }
    if ((caps & DDSCAPS_OFFSCREENPLAIN) == 0) return DDERR_INVALIDCAPS;
    // Checked before the casts to int and before any memory is taken: a side of 8192 passes, 0 and
    // 8193 do not.
    if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || desc->dwWidth == 0 ||
        desc->dwHeight == 0 || desc->dwWidth > DWORD(kMaxSurfaceSide) ||
        desc->dwHeight > DWORD(kMaxSurfaceSide))
        return DDERR_INVALIDPARAMS;
    // Defaulting to the desktop's format lets such a surface be copied to a windowed primary with
    // Blt, which does not convert.
    DDPIXELFORMAT format = (desc->dwFlags & DDSD_PIXELFORMAT) ? desc->ddpfPixelFormat : DesktopFormat();
    if (!ValidFormat(format)) return DDERR_INVALIDPIXELFORMAT;
    *out = NewSurface(int(desc->dwWidth), int(desc->dwHeight), format, caps);
    return DD_OK;
}

// ---- surfaces ----

HRESULT IDirectDrawSurface::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    if (!SameGuid(iid, IID_IDirectDrawSurface3)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *out = static_cast<IDirectDrawSurface3*>(this);
    return DD_OK;
}

ULONG IDirectDrawSurface::AddRef() {
    return ++static_cast<HostSurface*>(this)->refs;
}

ULONG IDirectDrawSurface::Release() {
    HostSurface* s = static_cast<HostSurface*>(this);
    // A back buffer that nobody asked for is at 0 already, and the unsigned count would wrap if
    // lowered again.
    if (s->refs == 0) return 0;
    ULONG left = --s->refs;
    // A back buffer lives as long as its chain; the chain goes with its primary.
    if (left == 0 && s->front == nullptr) {
        // The back buffer goes too, even if a caller still counts a reference to it. Pointers from
        // GetAttachedSurface must not be used after the primary's last Release.
        if (s->back != nullptr) DeleteSurface(s->back);
        DeleteSurface(s);
    }
    return left;
}

HRESULT IDirectDrawSurface3::GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface3** out) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (caps == nullptr || out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || s->back == nullptr) return DDERR_NOTFOUND;
    // Goes from 0 to 1 on the first request. The caller's Release brings it back to 0 without
    // deleting the buffer.
    s->back->refs++;
    *out = s->back;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::Lock(const RECT* rect, DDSURFACEDESC* desc, DWORD, void*) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (desc == nullptr) return DDERR_INVALIDPARAMS;
    if (s->lost) return DDERR_SURFACELOST;
    if (s->windowed) return DDERR_UNSUPPORTED; // the desktop behind the window is not ours
    // One lock at a time, even for separate rectangles. Blt, Flip and GetDC also refuse the
    // surface until Unlock.
    if (s->locks > 0) return DDERR_SURFACEBUSY;
    RECT whole{0, 0, s->width, s->height};
    const RECT& r = rect != nullptr ? *rect : whole;
    if (!Inside(r, s->width, s->height)) return DDERR_INVALIDRECT;
    const int bytes = int(s->format.dwRGBBitCount / 8);
    *desc = DDSURFACEDESC{};
    desc->dwSize = sizeof *desc;
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_CAPS | DDSD_LPSURFACE;
    desc->dwWidth = DWORD(r.right - r.left);
    desc->dwHeight = DWORD(r.bottom - r.top);
    desc->lPitch = s->pitch;
    // Points at the rectangle's first pixel: with pitch 640, top 2, left 3 and 2-byte pixels the
    // offset is 2 * 640 + 3 * 2 = 1286. Width and height are the rectangle's, but the pitch is the
    // whole surface's.
    desc->lpSurface = s->bytes.data() + size_t(r.top) * size_t(s->pitch) + size_t(r.left) * bytes;
    desc->ddpfPixelFormat = s->format;
    desc->ddsCaps.dwCaps = s->caps;
    s->locks = 1;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::Unlock(void*) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (s->locks == 0) return DDERR_NOTLOCKED;
    s->locks = 0;
    // What was written under the lock is not tracked, so a change is assumed. A back buffer needs
    // no mark here, since it becomes visible through Flip.
    if (s == g_display.primary && !s->windowed) g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::IsLost() {
    return static_cast<HostSurface*>(this)->lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface3::Restore() {
    HostSurface* s = static_cast<HostSurface*>(this);
    // A back buffer passes the call to its primary, so both halves of the chain come back
    // together.
    if (s->front != nullptr) return static_cast<HostSurface*>(s->front)->Restore();
    // A windowed primary cannot return while a mode is set, and a full-screen one only if its size
    // fits the mode. Off-screen surfaces meet neither test.
    if (s->windowed && g_display.modeSet) return DDERR_WRONGMODE;
    if (!s->windowed && s == g_display.primary && g_display.modeSet &&
        (s->width != g_display.modeWidth || s->height != g_display.modeHeight))
        return DDERR_WRONGMODE;
    // What a lost surface held is gone.
    for (HostSurface* t : {s, s->back}) {
        if (t == nullptr || !t->lost) continue;
        std::fill(t->bytes.begin(), t->bytes.end(), uint8_t(0));
        t->lost = false;
    }
    if (s == g_display.primary) g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::GetPixelFormat(DDPIXELFORMAT* format) {
    if (format == nullptr) return DDERR_INVALIDPARAMS;
    *format = static_cast<HostSurface*>(this)->format;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::SetPalette(IDirectDrawPalette* palette) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (s->lost) return DDERR_SURFACELOST;
    if (palette != nullptr && (s->format.dwFlags & DDPF_PALETTEINDEXED8) == 0) return DDERR_NOTPALETTIZED;
    HostPalette* p = static_cast<HostPalette*>(palette);
    // Taken before the old one is released: if the same palette is set again and the surface holds
    // its last reference, the other order would delete it first.
    if (p != nullptr) p->AddRef();
    if (s->palette != nullptr) s->palette->Release();
    s->palette = p;
    if (s == g_display.primary) g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::Flip(IDirectDrawSurface3* target, DWORD) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (s->back == nullptr || (target != nullptr && target != s->back)) return DDERR_NOTFLIPPABLE;
    if (s->lost || s->back->lost) return DDERR_SURFACELOST;
    if (s->locks > 0 || s->back->locks > 0) return DDERR_SURFACEBUSY;
    // Swaps the buffers without copying pixels, and the old picture becomes the back buffer's. The
    // palette does not move, so the new picture appears in the primary's colours.
    s->bytes.swap(s->back->bytes);
    g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface3::Blt(const RECT* dest, IDirectDrawSurface3* source, const RECT* sourceRect, DWORD,
                                 DDBLTFX* fx) {
    HostSurface* d = static_cast<HostSurface*>(this);
    HostSurface* s = static_cast<HostSurface*>(source);
    // Plain copies only: a call without a source, such as a colour fill, and one with effects are
    // refused.
    if (s == nullptr || fx != nullptr) return DDERR_UNSUPPORTED;
    if (d->lost || s->lost) return DDERR_SURFACELOST;
    if (d->locks > 0 || s->locks > 0) return DDERR_SURFACEBUSY;
    RECT sr = sourceRect != nullptr ? *sourceRect : RECT{0, 0, s->width, s->height};
    if (!Inside(sr, s->width, s->height)) return DDERR_INVALIDRECT;
    RECT dr = dest != nullptr ? *dest : RECT{0, 0, d->width, d->height};
    // Sizes must agree, as nothing here scales.
    if (dr.right - dr.left != sr.right - sr.left || dr.bottom - dr.top != sr.bottom - sr.top)
        return DDERR_UNSUPPORTED;
    if (!SameFormat(d->format, s->format)) return DDERR_INVALIDPIXELFORMAT;
    const int bytes = int(s->format.dwRGBBitCount / 8);
    int x = dr.left, y = dr.top, w = sr.right - sr.left, h = sr.bottom - sr.top, sx = sr.left, sy = sr.top;
    uint8_t* out = nullptr;
    int outPitch = 0;
    if (d->windowed) {
        // For a windowed primary the destination is in screen coordinates and may hang over the
        // window's edge, so it is clipped instead of refused.
        if (!ClipToWindow(&x, &y, &w, &h, &sx, &sy)) return DD_OK;
        // The two surfaces can match each other and still differ from the window picture, if the
        // desktop depth was changed after they were made.
        if (!SameFormat(g_image.format, s->format)) return DDERR_INVALIDPIXELFORMAT;
        out = g_image.pixels.data() + (size_t(y) * g_image.width + x) * bytes;
        outPitch = g_image.width * bytes;
    } else {
        if (!Inside(dr, d->width, d->height)) return DDERR_INVALIDRECT;
        out = d->bytes.data() + size_t(y) * size_t(d->pitch) + size_t(x) * bytes;
        outPitch = d->pitch;
    }
    // Only a copy that changes the picture shows it again (a menu redraws its pointer every tick).
    bool changed = false;
    for (int row = 0; row < h; ++row) {
        uint8_t* o = out + size_t(row) * size_t(outPitch);
        const uint8_t* i = s->bytes.data() + size_t(sy + row) * size_t(s->pitch) + size_t(sx) * bytes;
        // If rows 0 to 3 match and row 4 differs, row 4 and all later ones are copied without
        // comparing.
        if (!changed && std::memcmp(o, i, size_t(w) * bytes) == 0) continue;
        changed = true;
        // Source and destination may be the same surface, so the two spans of a row can overlap,
        // which memcpy does not allow.
        std::memmove(o, i, size_t(w) * bytes);
    }
    if (!changed) return DD_OK;
    if (d->windowed) {
        // y and h are clipped by now and count rows of the window picture. This shows the copy at
        // once, while a full-screen primary waits for the pump.
        PresentWindowRows(y, y + h);
    } else if (d == g_display.primary) {
        g_display.dirty = true;
    }
    return DD_OK;
}

// Each call allocates a new context, which the caller must hand back to ReleaseDC. It does not
// lock the surface.
HRESULT IDirectDrawSurface3::GetDC(HDC* dc) {
    HostSurface* s = static_cast<HostSurface*>(this);
    if (dc == nullptr) return DDERR_INVALIDPARAMS;
    if (s->lost) return DDERR_SURFACELOST;
    if (s->locks > 0) return DDERR_SURFACEBUSY;
    *dc = new HDC__{s};
    return DD_OK;
}

HRESULT IDirectDrawSurface3::ReleaseDC(HDC dc) {
    // The match also turns away the context from BeginPaint, which has no surface and is static,
    // so it must not reach the delete.
    if (dc == nullptr || dc->surface != static_cast<HostSurface*>(this)) return DDERR_INVALIDPARAMS;
    delete dc;
    return DD_OK;
}

// ---- palettes ----

ULONG IDirectDrawPalette::AddRef() {
    return ++static_cast<HostPalette*>(this)->refs;
}

ULONG IDirectDrawPalette::Release() {
    HostPalette* p = static_cast<HostPalette*>(this);
    ULONG left = --p->refs;
    if (left == 0) delete p;
    return left;
}

HRESULT IDirectDrawPalette::SetEntries(DWORD, DWORD start, DWORD count, const PALETTEENTRY* entries) {
    // Testing start first keeps 256 - start from wrapping. Start 250 with count 10 fails, as only
    // 6 entries are left; start 256 passes with count 0.
    if (entries == nullptr || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
    std::copy(entries, entries + count, static_cast<HostPalette*>(this)->entries.begin() + start);
    // The stored pixels stay the same but their colours change, so a palette on the full-screen
    // primary calls for a new frame.
    if (FullScreenPrimary() && g_display.primary->palette == this) g_display.dirty = true;
    return DD_OK;
}

HRESULT IDirectDrawPalette::GetEntries(DWORD, DWORD start, DWORD count, PALETTEENTRY* entries) {
    if (entries == nullptr || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
    const auto& e = static_cast<HostPalette*>(this)->entries;
    std::copy(e.begin() + start, e.begin() + start + count, entries);
    return DD_OK;
}

// ---- GDI ----

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, DWORD rop) {
    if (dest == nullptr || source == nullptr || rop != SRCCOPY || w < 0 || h < 0) return FALSE;
    HostSurface* d = dest->surface;
    HostSurface* s = source->surface;
    if (d == nullptr || s == nullptr) return FALSE; // the window's own DC paints nothing here
    if (d->lost || s->lost) return FALSE;
    // The source must lie wholly inside its surface. Clipping below can only shrink this
    // rectangle, so the test still holds afterwards.
    if (sx < 0 || sy < 0 || sx + w > s->width || sy + h > s->height) return FALSE;
    if (w == 0 || h == 0) return TRUE;
    if (d->windowed) {
        if (!ClipToWindow(&x, &y, &w, &h, &sx, &sy)) return TRUE;
        // Read after ClipToWindow, which may have started a picture in another format.
        const Format to = ToFormat(g_image.format);
        if (ConvertRect(s, sx, sy, g_image.pixels.data() + (size_t(y) * g_image.width + x) * to.bytes,
                        g_image.width * to.bytes, to, w, h))
            PresentWindowRows(y, y + h);
        return TRUE;
    }
    RECT r{x, y, x + w, y + h};
    // Only a windowed destination is clipped; on other surfaces a copy that reaches over the edge
    // is refused.
    if (!Inside(r, d->width, d->height)) return FALSE;
    const Format to = ToFormat(d->format);
    if (to.palettised) return FALSE; // no colour matching into a palette
    // Converts between formats, which Blt does not. The copy stands before the primary test so
    // that it runs for each destination, and only a changed primary is marked.
    if (ConvertRect(s, sx, sy, d->bytes.data() + size_t(y) * size_t(d->pitch) + size_t(x) * to.bytes,
                    d->pitch, to, w, h) &&
        d == g_display.primary)
        g_display.dirty = true;
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (window == nullptr || window != HostMainWindow() || paint == nullptr) return nullptr;
    *paint = PAINTSTRUCT{};
    // Saved before the pending state is cleared below; empty when no paint was waiting.
    paint->rcPaint = window->paintPending ? window->invalid : RECT{0, 0, 0, 0};
    paint->fErase = FALSE;
    // The window counts as painted from here on.
    window->paintPending = false;
    window->invalid = RECT{0, 0, 0, 0};
    // One shared context without a surface. BitBlt refuses it, and EndPaint has nothing to free.
    static HDC__ windowDC;
    paint->hdc = &windowDC;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    return (window != nullptr && paint != nullptr) ? TRUE : FALSE;
}

BOOL InvalidateRgn(HWND window, HRGN, BOOL erase) {
    // The region is not looked at; a null rectangle asks for the whole client area.
    return InvalidateRect(window, nullptr, erase);
}

BOOL DrawMenuBar(HWND window) {
    return window != nullptr && window == HostMainWindow() ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN, UINT flags) {
    if (window == nullptr || window != HostMainWindow()) return FALSE;
    // RDW_FRAME alone is enough to invalidate, and the area is marked for erasing whether or not
    // the flags ask for it. Other flags succeed without effect.
    if (flags & (RDW_INVALIDATE | RDW_FRAME)) InvalidateRect(window, rect, TRUE);
    return TRUE;
}
