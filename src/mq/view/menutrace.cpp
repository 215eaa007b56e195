/*
 * Records the texts and icons drawn for a menu and hands each finished pass to a hook. The start
 * and end calls move a phase on, and the drawing calls file what they see by that phase: frame and
 * static texts into a list kept between passes, pass texts and icons into the current pass. Each
 * pass begins with a copy of the kept list. Without a hook the phase stays Off and nothing is
 * recorded.
 */
#include "mq/view/menutrace.h"

#include <algorithm>
#include <utility>

#include "mq/view/fontgame.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/pcmisc.h"

namespace {

// Frame marks texts as behind and cuts them to the page; Static and Pass keep their boxes whole.
enum class Phase { Off, Frame, Static, Pass };

std::function<void(const MenuTracePass&)> g_hook;
int g_screen = 0;
Phase g_phase = Phase::Off;
// What the page holds after its static items (the frame behind them first), and the pass drawn.
std::vector<MenuTraceText> g_static;
MenuTracePass g_pass;

// Boxes that only share an edge do not meet: x 0 with width 10 ends where x 10 begins.
bool Meet(const MenuTraceBox& a, const MenuTraceBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The box cut to the page; false when nothing of it lies on the page.
bool OnPage(MenuTraceBox* b) {
    // For example, x -3 with width 10 becomes x 0 with width 7. The box is left unchanged when the
    // result is false.
    const int left = std::max(b->x, 0), top = std::max(b->y, 0);
    const int right = std::min(b->x + b->w, int(kMenuPageWidth));
    const int bottom = std::min(b->y + b->h, int(kMenuPageHeight));
    if (left >= right || top >= bottom) return false;
    *b = {left, top, right - left, bottom - top};
    return true;
}

} // namespace

void SetMenuTraceHook(std::function<void(const MenuTracePass&)> hook) {
    g_hook = std::move(hook);
    g_phase = Phase::Off;
    g_static.clear();
    g_pass = {};
}

void SetMenuTraceScreen(int screen) {
    g_screen = screen;
}

void TraceMenuFrameStarts() {
    g_static.clear();
    g_phase = g_hook ? Phase::Frame : Phase::Off;
}

void TraceMenuFrameEnds() {
    // Moves on only from Frame, so a trace that is Off stays Off.
    if (g_phase == Phase::Frame) g_phase = Phase::Static;
}

void TraceMenuStaticEnds() {
    g_phase = Phase::Off;
}

void TraceMenuPassStarts() {
    // The static texts are copied, not moved, because later passes over the same page need them
    // again.
    g_pass = {g_screen, g_static, {}};
    g_phase = g_hook ? Phase::Pass : Phase::Off;
}

void TraceMenuPassEnds() {
    // The pass is cleared right after the call, so a hook must copy whatever it wants to keep.
    if (g_phase == Phase::Pass && g_hook) g_hook(g_pass);
    g_phase = Phase::Off;
    g_pass = {};
}

void TraceMenuText(const Buffer* bitmap, int32_t x, int32_t y, const char* text, const MatchFontItem& font) {
    if (g_phase == Phase::Off || bitmap == nullptr || bitmap != ViewBitmap || font.glyphs == nullptr ||
        font.widths == nullptr)
        return;
    const bool behind = g_phase == Phase::Frame;
    const int32_t ox = MenuPageX(), oy = MenuPageY();
    // The font number is the item's index in MatchFontTable, so the reference must be to an
    // element of that table, not to a copy.
    MenuTraceText t{int(&font - MatchFontTable.data()), {}, {}, behind};
    // Drawn with its whole cells from the pen, the pen moving by the code's advance.
    int64_t pen = x;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        // A code the font lacks is left out of the text and does not move the pen.
        if (*c >= font.frames || *c >= font.widthCount) continue;
        const uint8_t* glyph = font.glyphs + size_t(font.cellWidth) * size_t(font.cellHeight) * *c;
        // Starts as an inside-out box, so a blank glyph keeps left above right and gets no box,
        // though it still moves the pen and joins the text. Ink in columns 2 to 5 gives left 2,
        // right 6 and width 4.
        int left = font.cellWidth, top = font.cellHeight, right = 0, bottom = 0;
        for (int r = 0; r < font.cellHeight; ++r)
            for (int k = 0; k < font.cellWidth; ++k)
                if (glyph[size_t(r) * size_t(font.cellWidth) + size_t(k)] != 0) {
                    left = std::min(left, k);
                    right = std::max(right, k + 1);
                    top = std::min(top, r);
                    bottom = std::max(bottom, r + 1);
                }
        if (left < right) {
            MenuTraceBox b{int(pen - ox) + left, int(y - oy) + top, right - left, bottom - top};
            // The frame's texts count as far as they lie on the page.
            if (!behind || OnPage(&b)) t.glyphs.push_back(b);
        }
        pen += font.widths[*c];
        t.text += *c < 32 ? '?' : char(*c);
    }
    if (t.glyphs.empty()) return;
    if (g_phase == Phase::Pass)
        g_pass.texts.push_back(std::move(t));
    else
        g_static.push_back(std::move(t));
}

void TraceMenuIcon(int icon, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels) {
    if (g_phase != Phase::Pass || w <= 0 || h <= 0) return;
    MenuTraceIcon i{icon, {x, y, w, h}, false, {}};
    MenuTraceBox page = i.box;
    // An icon at x 630 with width 20 is cut to width 10 on a 640-wide page, so it differs from its
    // full box and counts as refused.
    i.refused = !OnPage(&page) || page.x != x || page.y != y || page.w != w || page.h != h;
    for (size_t t = 0; t < g_pass.texts.size(); ++t) {
        const MenuTraceText& text = g_pass.texts[t];
        if (text.behind) continue;
        bool covered = false;
        for (const MenuTraceBox& g : text.glyphs) {
            if (!Meet(g, i.box)) continue;
            const int left = std::max(g.x, x), right = std::min(g.x + g.w, x + w);
            const int top = std::max(g.y, y), bottom = std::min(g.y + g.h, y + h);
            // Looks for a non-transparent icon pixel inside the glyph's box; it need not lie on
            // the glyph's own ink. One such glyph is enough to list the text.
            for (int py = top; py < bottom && !covered; ++py)
                for (int px = left; px < right && !covered; ++px)
                    covered = pixels[size_t(py - y) * size_t(w) + size_t(px - x)] != 0;
            if (covered) break;
        }
        if (covered) i.covers.push_back(t);
    }
    g_pass.icons.push_back(std::move(i));
}
