/*
 * Paints shapes and text into an RGBA canvas in software and converts the result to RGB565 with a
 * key colour. A shape is a function that tells whether a point is inside; FillShape samples it
 * over a bounding box and turns the hits into coverage. Face has FreeType render glyphs, whose
 * grey values are used as coverage in the same way. Both paths end in Canvas::Blend, which does
 * the clipping and mixing. A Face needs a successful constructor and a pixel size before it can
 * measure or draw.
 */
#include "menugfx/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Samples per pixel in each direction: 16 in all, so an edge has 17 possible steps of coverage.
constexpr int kSamples = 4;

// Rounds to the nearest value before limiting it, so 254.6 becomes 255 and -3 becomes 0.
uint8_t Clamp8(double v) {
    return uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

FT_Face AsFace(void* face) {
    return static_cast<FT_Face>(face);
}

} // namespace

// Alpha is mixed like the colours, and t outside 0 to 1 gives one of the two ends. From 100 to 200
// at 0.25 is 125.
Rgba Mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
            Clamp8(a.a + (b.a - a.a) * t)};
}

// Up to 1 the factor darkens towards black, above 1 it moves towards white, which is reached at 2.
// At 1.5 a channel of 100 becomes 178. Alpha is kept.
Rgba Shade(Rgba c, double factor) {
    if (factor <= 1.0) return {Clamp8(c.r * factor), Clamp8(c.g * factor), Clamp8(c.b * factor), c.a};
    const double t = factor - 1.0;
    return {Clamp8(c.r + (255 - c.r) * t), Clamp8(c.g + (255 - c.g) * t), Clamp8(c.b + (255 - c.b) * t), c.a};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

// Source-over mixing with coverage as a second alpha. Points off the canvas are ignored, so
// callers may draw across the edge.
void Canvas::Blend(int x, int y, Rgba colour, int coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Rgba& d = at(x, y);
    const double a = colour.a / 255.0 * std::min(coverage, 255) / 255.0;
    const double da = d.a / 255.0;
    const double out = a + da * (1 - a);
    // With both sides fully transparent there is nothing to show, and the division below would be
    // by zero.
    if (out <= 0) return;
    // Divides by the resulting alpha because pixels are stored unmultiplied: red at half coverage
    // on an empty pixel stays full red and gets about half alpha.
    auto channel = [&](uint8_t s, uint8_t t) { return Clamp8((s * a + t * da * (1 - a)) / out); };
    d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), Clamp8(out * 255)};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba colour) {
    for (int r = std::max(y, 0); r < std::min(y + h, height_); ++r)
        for (int k = std::max(x, 0); k < std::min(x + w, width_); ++k) Blend(k, r, colour);
}

// Blends pixel by pixel, so transparent parts of other leave this canvas as it is.
void Canvas::Draw(const Canvas& other, int x, int y) {
    for (int r = 0; r < other.height(); ++r)
        for (int k = 0; k < other.width(); ++k) Blend(x + k, y + r, other.at(k, r));
}

std::vector<uint16_t> Canvas::ToRgb565() const {
    std::vector<uint16_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba p = pixels_[i];
        // The format has no alpha, so a pixel is either key or opaque, with the cut at half.
        if (p.a < 128) {
            out[i] = 0xF81F;
            continue;
        }
        // Drops the low bits of each channel: (200, 100, 50) becomes 25, 25 and 6, together
        // 0xCB26.
        uint16_t v = uint16_t(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3));
        if (v == 0xF81F) v = 0xF83F; // drawn magenta must not read as the key
        out[i] = v;
    }
    return out;
}

// The box has to enclose the shape, for whatever lies outside it is not sampled. It is widened to
// whole pixels and clipped to the canvas.
void FillShape(Canvas& c, double x0, double y0, double x1, double y1, const Inside& inside,
               const Paint& paint) {
    const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
    const int right = std::min(c.width(), int(std::ceil(x1))),
              bottom = std::min(c.height(), int(std::ceil(y1)));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
            // The colour is asked for once per pixel, at its centre. With 8 of 16 samples inside,
            // the coverage is 127.
            if (hits > 0) c.Blend(x, y, paint(x + 0.5, y + 0.5), hits * 255 / (kSamples * kSamples));
        }
}

void FillShape(Canvas& c, double x0, double y0, double x1, double y1, const Inside& inside, Rgba colour) {
    FillShape(c, x0, y0, x1, y1, inside, [colour](double, double) { return colour; });
}

Inside RoundRect(double x, double y, double w, double h, double radius) {
    // A corner can be no larger than half the shorter side: a thin bar is rounded at its ends.
    const double r = std::min({radius, w / 2, h / 2});
    return [=](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        // The nearest point of the rectangle shrunk by r; a point farther than r from it lies
        // outside a rounded corner. Limiting r to half of each side keeps the clamp's bounds in
        // order.
        const double cx = std::clamp(px, x + r, x + w - r);
        const double cy = std::clamp(py, y + r, y + h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
}

Inside Disc(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Inside Ring(double cx, double cy, double outer, double inner) {
    return Minus(Disc(cx, cy, outer), Disc(cx, cy, inner));
}

// Even-odd rule: each edge crossed to the right of the point flips the result. The last point
// joins back to the first, so it need not be repeated.
Inside Polygon(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // A horizontal edge fails the first comparison, so the division is not reached with yi
            // equal to yj.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

Inside Stroke(double x1, double y1, double x2, double y2, double thickness) {
    return [=](double x, double y) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double length2 = dx * dx + dy * dy;
        // Position of the nearest point along the line. Limiting it to 0 to 1 gives round ends,
        // and a line of no length becomes a disc.
        double t = length2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = x - (x1 + t * dx), ey = y - (y1 + t * dy);
        return ex * ex + ey * ey <= thickness * thickness / 4;
    };
}

Inside Union(Inside a, Inside b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Inside Minus(Inside a, Inside b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

void FillRoundRect(Canvas& c, double x, double y, double w, double h, double radius, Rgba colour) {
    FillShape(c, x, y, x + w, y + h, RoundRect(x, y, w, h, radius), colour);
}

void FillDisc(Canvas& c, double cx, double cy, double radius, Rgba colour) {
    FillShape(c, cx - radius, cy - radius, cx + radius, cy + radius, Disc(cx, cy, radius), colour);
}

void DrawStroke(Canvas& c, double x1, double y1, double x2, double y2, double thickness, Rgba colour) {
    // Half the thickness for the round ends plus a pixel to spare: 2.5 for a thickness of 3.
    const double m = thickness / 2 + 1;
    FillShape(c, std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m, std::max(y1, y2) + m,
              Stroke(x1, y1, x2, y2, thickness), colour);
}

Paint Vertical(double y0, double y1, Rgba top, Rgba bottom) {
    // The divisor is at least 1, so equal y0 and y1 do not divide by zero; beyond the ends Mix
    // holds the end colours.
    return [=](double, double y) { return Mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0)); };
}

// ---- Faces ----

Face::Face(const std::string& folder, const std::string& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "FreeType could not start";
        return;
    }
    // Stored before the font is opened, so the destructor frees the library even when opening
    // fails.
    library_ = library;
    FT_Face face = nullptr;
    const std::string path = folder + "/" + file;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error_ = "cannot open the font " + path;
        return;
    }
    face_ = face;
}

Face::~Face() {
    // The face goes first, because closing the library destroys the faces that belong to it.
    if (face_) FT_Done_Face(AsFace(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Face::SetPixelSize(int pixels) {
    FT_Set_Pixel_Sizes(AsFace(face_), 0, FT_UInt(pixels));
}

int Face::Ascender() {
    // FreeType counts in 1/64 pixel; adding 63 rounds up, so 833 (13.02 pixels) becomes 14.
    return int((AsFace(face_)->size->metrics.ascender + 63) >> 6);
}

int Face::Descender() {
    // FreeType's descender is negative below the baseline; the sign is turned to give a height.
    return int((-AsFace(face_)->size->metrics.descender + 63) >> 6);
}

Face::Glyph Face::Render(uint8_t c, double scale) {
    FT_Face face = AsFace(face_);
    // Stretches horizontally and leaves the height alone. The matrix is 16.16 fixed point, so a
    // scale of 0.5 is 32768.
    FT_Matrix matrix{FT_Fixed(std::lround(scale * 65536)), 0, 0, 0x10000};
    FT_Set_Transform(face, scale == 1.0 ? nullptr : &matrix, nullptr);
    Glyph g;
    // Latin-1 is the first 256 code points.
    if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    g.width = int(slot->bitmap.width);
    g.height = int(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = int((slot->advance.x + 32) >> 6);
    // Copied because the face's slot is reused by the next load. Source rows are pitch bytes
    // apart, which may exceed the width.
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int r = 0; r < g.height; ++r)
        for (int k = 0; k < g.width; ++k)
            g.coverage[size_t(r) * size_t(g.width) + size_t(k)] =
                slot->bitmap.buffer[r * slot->bitmap.pitch + k];
    FT_Set_Transform(face, nullptr, nullptr);
    return g;
}

int Face::Advance(uint8_t c) {
    return Render(c).advance;
}

int Face::TextWidth(const std::string& latin1) {
    int w = 0;
    // The cast keeps Latin-1 letters above 127 from turning negative where char is signed.
    for (char c : latin1) w += Advance(uint8_t(c));
    return w;
}

// x is the pen and y the baseline: with y 100 and a glyph top of 12, the first row lands on 88.
// The pen moves by the same advances TextWidth adds up.
void Face::DrawText(Canvas& canvas, int x, int y, const std::string& latin1, Rgba colour) {
    for (char ch : latin1) {
        const Glyph g = Render(uint8_t(ch));
        for (int r = 0; r < g.height; ++r)
            for (int k = 0; k < g.width; ++k)
                canvas.Blend(x + g.left + k, y - g.top + r, colour,
                             g.coverage[size_t(r) * size_t(g.width) + size_t(k)]);
        x += g.advance;
    }
}

// The low two bits choose: 2 centres on x, 3 ends at x, others start there. A text 60 wide at 320
// starts at 290, 260 or 320.
int AlignedPen(Face& face, const std::string& text, int x, int align) {
    if ((align & 3) == 2) return x - face.TextWidth(text) / 2;
    if ((align & 3) == 3) return x - face.TextWidth(text);
    return x;
}
