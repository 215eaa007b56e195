/*
 * Loads the view's bitmap fonts on demand and draws text with them. FONT_GetItem is the gate: it
 * calls FONT_Load, which fetches whichever of glyphs and widths is not in memory, and returns the
 * table entry. FONT_DisplayText works out a place in the view from two alignments and the text's
 * width, then passes bitmap coordinates to DrawFontText, which blits glyph by glyph. Measuring and
 * drawing use the same test for a drawable code, so a measured width agrees with how far the pen
 * moves.
 */
#include "mq/view/fontgame.h"

#include <cstdio>
#include <cstring>

#include "mq/view/menutrace.h"
#include "mq/view/mgraphic.h"
#include "mq/view/pcmisc.h"
#include "platform/debug.h"
#include "platform/gfx0.h"
#include "platform/memory.h"
#include "platform/pakfile.h"
#include "platform/timerint.h"

// The index is the font number used everywhere: 0 to 2 are the white sizes 12, 16 and 24, and 3 to
// 5 the yellow ones. Null blocks mean not loaded.
std::array<MatchFontItem, kMatchFonts> MatchFontTable = {{
    {"fnt12w", nullptr, 0, 0, nullptr, nullptr, 0, 0},
    {"fnt16w", nullptr, 0, 0, nullptr, nullptr, 0, 0},
    {"fnt24w", nullptr, 0, 0, nullptr, nullptr, 0, 0},
    {"fnt12y", nullptr, 0, 0, nullptr, nullptr, 0, 0},
    {"fnt16y", nullptr, 0, 0, nullptr, nullptr, 0, 0},
    {"fnt24y", nullptr, 0, 0, nullptr, nullptr, 0, 0},
}};
uint32_t MatchCurrentFont = 0;

namespace {

constexpr const char* kModule = "mq\\fontgame";

// The file is needed only until its pixels are copied out behind the header, so it is freed here
// and only the glyph block stays.
void LoadGlyphs(MatchFontItem& f) {
    char path[64];
    std::snprintf(path, sizeof path, "MISCGFX\\FONTS\\%s.gfx", f.name);
    uint8_t* file = nullptr;
    const uint32_t size = LoadPakFile(path, &file, MemType::ManualFree);
    int16_t w = 0, h = 0, frames = 0;
    if (ReadMatchGfx({file, size}, &w, &h, &frames) != ReadStatus::Ok) {
        FreeMem(&file);
        char message[96];
        std::snprintf(message, sizeof message, "FONT_Load():- Invalid header - %s", path);
        ABORT(kModule, message);
    }
    // One byte a pixel: 128 frames of 12 x 16 take 24576 bytes.
    const uint32_t bytes = uint32_t(w) * uint32_t(h) * uint32_t(frames);
    AllocMem(&f.glyphs, bytes, MemType::ManualFree);
    std::memcpy(f.glyphs, file + kGfx0HeaderSize, bytes);
    FreeMem(&file);
    f.cellWidth = w;
    f.cellHeight = h;
    f.frames = frames;
}

void LoadWidths(MatchFontItem& f) {
    char path[64];
    std::snprintf(path, sizeof path, "MISCGFX\\FONTS\\%s.wid", f.name);
    // The file has no header: its size is the number of codes that have an advance.
    f.widthCount = LoadPakFile(path, &f.widths, MemType::ManualFree);
}

// Held in memory while the other half loads: that allocation could discard a discardable half.
void Hold(uint8_t** block) {
    // A null block was never loaded or has been discarded, so there is nothing to hold.
    if (*block == nullptr) return;
    SetMemType(block, MemType::ManualFree);
    SetMemAccTime(block, TickCount);
}

// The two files may cover different numbers of codes; a code must lie within both, or reading its
// frame or its advance would run past the block.
bool HasGlyph(const MatchFontItem& f, uint8_t code) {
    return code < f.frames && code < f.widthCount;
}

} // namespace

// Order matters: both halves are held first, then the absent ones are loaded, and only when both
// are present do they become discardable.
void FONT_Load(uint32_t font) {
    if (font >= kMatchFonts) ABORT(kModule, "FONT_Load():- Invalid font number");
    MatchFontItem& f = MatchFontTable[font];
    Hold(&f.glyphs);
    Hold(&f.widths);
    if (f.glyphs == nullptr) LoadGlyphs(f);
    if (f.widths == nullptr) LoadWidths(f);
    SetMemType(&f.glyphs, MemType::AutoFree);
    SetMemType(&f.widths, MemType::AutoFree);
}

// The blocks behind the returned entry are discardable, so use them before anything else allocates
// memory, and do not keep their pointers.
const MatchFontItem& FONT_GetItem(uint32_t font) {
    if (font >= kMatchFonts) ABORT(kModule, "FONT_GetItem(): Invalid font number");
    FONT_Load(font);
    return MatchFontTable[font];
}

uint32_t FONT_GetCurrent() {
    return MatchCurrentFont;
}

// The number is not checked until text is measured or drawn, where FONT_GetItem aborts on a bad
// one.
void FONT_SetCurrent(uint32_t font) {
    MatchCurrentFont = font;
}

int32_t FONT_TextWidth(const char* text, uint32_t font) {
    const MatchFontItem& f = FONT_GetItem(font);
    int32_t width = 0;
    // As far as the pen moves: a code that draws nothing does not move it.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
        if (HasGlyph(f, *c)) width += f.widths[*c];
    return width;
}

// Each alignment packs two choices: bits 0 and 1 horizontal, bits 2 and 3 vertical. A text 100
// wide, centred at x 0 from the middle of a view 640 wide, has its point at 320 and starts at 270.
void FONT_DisplayText(int32_t x, int32_t y, uint8_t screenAlignment, const char* text,
                      uint8_t textAlignment) {
    const MatchFontItem& f = FONT_GetItem(MatchCurrentFont);
    const int32_t width = FONT_TextWidth(text, MatchCurrentFont);
    int32_t X = 0, Y = 0;
    switch (screenAlignment & 3) {
        case ALIGN_LEFT: X = x; break;
        case ALIGN_HCENTRE: X = ViewWidth / 2 + x; break;
        // From the right or the bottom the offset counts inwards, so a positive x moves the point
        // left.
        case ALIGN_RIGHT: X = ViewWidth - x; break;
        default: ABORT(kModule, "FONT_DisplayText(): invalid align type");
    }
    switch (screenAlignment & 12) {
        case ALIGN_TOP: Y = y; break;
        case ALIGN_VCENTRE: Y = ViewHeight / 2 + y; break;
        case ALIGN_BOTTOM: Y = ViewHeight - y; break;
        default: ABORT(kModule, "FONT_DisplayText(): invalid align type");
    }
    switch (textAlignment & 3) {
        case ALIGN_LEFT: break;
        case ALIGN_HCENTRE: X -= width / 2; break;
        case ALIGN_RIGHT: X -= width; break;
        default: ABORT(kModule, "FONT_DisplayText(): invalid align type");
    }
    switch (textAlignment & 12) {
        case ALIGN_TOP: break;
        case ALIGN_VCENTRE: Y -= f.cellHeight / 2; break;
        case ALIGN_BOTTOM: Y -= f.cellHeight; break;
        default: ABORT(kModule, "FONT_DisplayText(): invalid align type");
    }
    // View coordinates begin inside the bitmap's border, so the guard band is added here and
    // nowhere deeper.
    DrawFontText(ViewBitmap, X + kGuardBand, Y + kGuardBand, text, f);
}

void FONT_DrawTextToBitmap(Buffer* bitmap, int32_t x, int32_t y, const char* text, uint32_t font) {
    DrawFontText(bitmap, x, y, text, FONT_GetItem(font));
}

void DrawFontText(Buffer* bitmap, int32_t x, int32_t y, const char* text, const MatchFontItem& font) {
    TraceMenuText(bitmap, x, y, text, font);
    const size_t cell = size_t(font.cellWidth) * size_t(font.cellHeight);
    // 64 bits wide, so a very long text cannot overflow the pen. Glyphs beyond the 32-bit range
    // are left out while the pen still moves on.
    int64_t pen = x;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if (!HasGlyph(font, *c)) continue;
        if (pen > INT32_MIN && pen < INT32_MAX)
            BlitTransClipped(bitmap, int32_t(pen), y, font.glyphs + cell * *c, font.cellWidth, font.cellWidth,
                             font.cellHeight);
        pen += font.widths[*c];
    }
}
