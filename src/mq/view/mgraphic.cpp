/*
 * Loads the match's graphics from the pak file when first needed and draws them with colour 0
 * transparent. A graphic's number is its index in one shared table, whose entry holds the size,
 * the frame count and the pixel block. Drawing goes through MGraphGetItem, which loads the block
 * if its pointer is null and stamps its access time. The position is then worked out from the
 * alignment and the view size, and one of two clipping blitters copies the frame.
 */
#include "mq/view/mgraphic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mq/view/pcmisc.h"
#include "platform/debug.h"
#include "platform/gfx0.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"

// The order is the numbering callers use, so entries cannot be moved. Zero sizes are filled in
// from the file on loading.
std::array<MGraphicEntry, kMatchGraphics> MGraphicTable = {{
    {"SHADOW", 0, 0, 0, nullptr},
    {"REPBAR", 0, 0, 0, nullptr},
    {"mouse", 0, 0, 0, nullptr},
    {"fonts\\6high", 0, 0, 0, nullptr},
    {"fonts\\6high_y", 0, 0, 0, nullptr},
    {"hilite\\HiLight", 0, 0, 0, nullptr},
    {"hilite\\ball2", 0, 0, 0, nullptr},
    {"hilite\\digifont", 0, 0, 0, nullptr},
    {"hilite\\arrows", 0, 0, 0, nullptr},
    {"hilite\\arrows2", 0, 0, 0, nullptr},
    {"hilite\\plus", 0, 0, 0, nullptr},
    {"hilite\\spin", 0, 0, 0, nullptr},
    {"hilite\\spin2", 0, 0, 0, nullptr},
    {"hilite\\spinout", 0, 0, 0, nullptr},
    {"hilite\\bars", 0, 0, 0, nullptr},
    {"hilite\\tickbox", 0, 0, 0, nullptr},
    {"hilite\\cards", 0, 0, 0, nullptr},
    {"hilite\\pitch", 0, 0, 0, nullptr},
    {"hilite\\players", 0, 0, 0, nullptr},
    {"hilite\\shirts", 0, 0, 0, nullptr},
    {"hilite\\isoicons", 0, 0, 0, nullptr},
    {"hilite\\smlltck", 0, 0, 0, nullptr},
    {"hilite\\smshirts", 0, 0, 0, nullptr},
}};

namespace {

constexpr const char* kModule = "mq\\mgraphic";

void CheckGraphic(int32_t graphic, const char* format) {
    if (graphic < 0 || graphic >= kMatchGraphics) FatalError(format, static_cast<int>(graphic));
}

} // namespace

ReadStatus ReadMatchGfx(std::span<const uint8_t> file, int16_t* width, int16_t* height, int16_t* frames) {
    Gfx0Header h{};
    const ReadStatus status = ReadGfx0Header(file, kGfx0IndexedPixel, &h);
    // TooLong is accepted because the header is still usable when extra bytes follow. On other
    // failures the outputs are left untouched.
    if (status != ReadStatus::Ok && status != ReadStatus::TooLong) return status;
    *width = h.width;
    *height = h.height;
    *frames = h.frames;
    return ReadStatus::Ok;
}

void MGraphic_Load(int32_t graphic) {
    CheckGraphic(graphic, "MGraphGetItem():- Invalid graphic number %d\n");
    MGraphicEntry& e = MGraphicTable[size_t(graphic)];
    if (e.block == nullptr) {
        char path[96];
        std::snprintf(path, sizeof path, "MISCGFX\\%s.gfx", e.name);
        uint8_t* file = nullptr;
        const uint32_t size = LoadPakFile(path, &file, MemType::ManualFree);
        int16_t w = 0, h = 0, f = 0;
        if (ReadMatchGfx({file, size}, &w, &h, &f) != ReadStatus::Ok) {
            FreeMem(&file);
            FatalError("MGraphic_Load():- Invalid header - %s", path);
        }
        // A positive size already in the table wins over the file's, so sizes filled by one load
        // also hold for a later reload.
        if (e.width <= 0) e.width = w;
        if (e.height <= 0) e.height = h;
        if (e.frames <= 0) e.frames = f;
        // Multiplied in 64 bits so that large sizes cannot wrap round and slip past the length
        // check below.
        const uint64_t bytes = uint64_t(e.width) * uint64_t(e.height) * uint64_t(e.frames);
        if (kGfx0HeaderSize + bytes > size) {
            FreeMem(&file);
            FatalError("MGraphic_Load():- Invalid header - %s", path);
        }
        AllocMem(&e.block, uint32_t(bytes), MemType::ManualFree);
        std::memcpy(e.block, file + kGfx0HeaderSize, size_t(bytes));
        FreeMem(&file);
        // The block stays ManualFree until its pixels are copied in.
        SetMemType(&e.block, MemType::AutoFree);
    }
    // Runs on every request, not just after a load, so the time shows the latest use.
    SetMemAccTime(&e.block, TickCount);
}

const MGraphicEntry& MGraphGetItem(int32_t graphic) {
    CheckGraphic(graphic, "MGraphGetItem():- Invalid graphic number - %d\n");
    MGraphic_Load(graphic);
    return MGraphicTable[size_t(graphic)];
}

void MGraphDisplay2DGraphic(int32_t x, int32_t y, uint8_t alignment, int32_t w, int32_t h, int32_t graphic,
                            int32_t frame) {
    const MGraphicEntry& e = MGraphGetItem(graphic);
    // A size that is zero, negative or too large means the full size, and a frame out of range
    // means frame 0.
    if (w <= 0 || w > e.width) w = e.width;
    if (h <= 0 || h > e.height) h = e.height;
    if (frame <= 0 || frame >= e.frames) frame = 0;
    const bool large = IsLargeView();
    // Callers give large-view coordinates; the small view halves both position and size.
    if (!large) {
        x /= 2;
        y /= 2;
        w /= 2;
        h /= 2;
    }
    int32_t X = 0, Y = 0;
    // The low two alignment bits choose the horizontal rule and the next two the vertical. In a
    // 640-wide view with x 10 and w 32, centring gives 320 - 16 + 10 = 314, and right alignment
    // gives 640 - 10 - 32 = 598, so there x counts inwards from the edge.
    switch (alignment & 3) {
        case ALIGN_LEFT: X = x; break;
        case ALIGN_HCENTRE: X = ViewWidth / 2 - w / 2 + x; break;
        case ALIGN_RIGHT: X = ViewWidth - x - w; break;
        default: ABORT(kModule, "MGraphDisplay2DGraphic(): invalid align type");
    }
    switch (alignment & 12) {
        case ALIGN_TOP: Y = y; break;
        case ALIGN_VCENTRE: Y = ViewHeight / 2 - h / 2 + y; break;
        case ALIGN_BOTTOM: Y = ViewHeight - y - h; break;
        default: ABORT(kModule, "MGraphDisplay2DGraphic(): invalid align type");
    }
    // Frames are stored one after another, each width x height bytes.
    const uint8_t* pixels = e.block + size_t(frame) * size_t(e.width) * size_t(e.height);
    if (large)
        BlitTransClipped(ViewBitmap, X + kGuardBand, Y + kGuardBand, pixels, e.width, w, h);
    else
        ScaleBlitTransClipped(ViewBitmap, X + kGuardBand, Y + kGuardBand, e.width, e.height, pixels, w, h);
}

void BlitTransClipped(Buffer* bitmap, int32_t x, int32_t y, const uint8_t* source, int32_t pitch, int32_t w,
                      int32_t h) {
    if (bitmap == nullptr || w <= 0 || h <= 0) return;
    // c0 to c1 and r0 to r1 are the source columns and rows that land on the bitmap, ends
    // excluded. With x -5, w 20 and a bitmap 100 wide, columns 5 to 19 remain.
    const int64_t c0 = std::max<int64_t>(0, -int64_t(x));
    const int64_t c1 = std::min<int64_t>(w, int64_t(bitmap->width) - x);
    const int64_t r0 = std::max<int64_t>(0, -int64_t(y));
    const int64_t r1 = std::min<int64_t>(h, int64_t(bitmap->height) - y);
    if (c0 >= c1 || r0 >= r1) return;
    // The second and third arguments are the bytes to skip after each row: with pitch 32 and 15
    // columns copied, the source skips 17.
    BlitRectTrans(int32_t(r1 - r0), pitch - int32_t(c1 - c0),
                  int32_t(bitmap->bytesPerLine) - int32_t(c1 - c0), int32_t(c1 - c0),
                  source + r0 * pitch + c0,
                  bitmap->pixels + (y + r0) * int64_t(bitmap->bytesPerLine) + x + c0);
}

void ScaleBlitTransClipped(Buffer* bitmap, int32_t x, int32_t y, int32_t sw, int32_t sh,
                           const uint8_t* source, int32_t dw, int32_t dh) {
    if (bitmap == nullptr || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // The platform's stepping: the i-th column samples floor(i x step), step = (sw << 16) / dw.
    const int64_t xstep = (int64_t(sw) << 16) / dw;
    // Both steps are 16.16 fixed point and rounded down, so the last sample stays inside the
    // source. Shrinking 32 to 16 gives a step of 2.0, and column 3 reads source column 6.
    const int64_t ystep = (int64_t(sh) << 16) / dh;
    // Clipping limits the indices, not the scale, so a picture cut by an edge samples the same
    // pixels as an uncut one. When nothing is visible the ranges are empty and the loops do not
    // run.
    const int64_t c0 = std::max<int64_t>(0, -int64_t(x));
    const int64_t c1 = std::min<int64_t>(dw, int64_t(bitmap->width) - x);
    const int64_t r0 = std::max<int64_t>(0, -int64_t(y));
    const int64_t r1 = std::min<int64_t>(dh, int64_t(bitmap->height) - y);
    for (int64_t j = r0; j < r1; ++j) {
        const uint8_t* row = source + ((j * ystep) >> 16) * sw;
        uint8_t* d = bitmap->pixels + (y + j) * int64_t(bitmap->bytesPerLine) + x;
        for (int64_t i = c0; i < c1; ++i) {
            const uint8_t v = row[(i * xstep) >> 16];
            if (v != 0) d[i] = v;
        }
    }
}
