// Drawing the menu graphics at build time: a canvas of RGBA pixels, shapes sampled 4 x 4 times a
// pixel for smooth edges, and text rasterised by FreeType from the DejaVu faces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r, g, b, a;
};
constexpr Rgba Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return {r, g, b, 255};
}
Rgba Mix(Rgba a, Rgba b, double t); // a at 0, b at 1
Rgba Shade(Rgba c, double factor);  // below 1 darker, above 1 lighter

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    Rgba at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    // Lays the colour over the pixel with that coverage (0 .. 255) times its own alpha.
    void Blend(int x, int y, Rgba colour, int coverage = 255);
    void FillRect(int x, int y, int w, int h, Rgba colour);
    // Copies another canvas in (its alpha laid over this one).
    void Draw(const Canvas& other, int x, int y);

    // RGB565, transparent pixels (alpha below 128) as 0xF81F, which no drawn pixel takes.
    std::vector<uint16_t> ToRgb565() const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

using Inside = std::function<bool(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

// Fills what inside holds within the box (x0, y0)-(x1, y1), each pixel covered by its samples.
void FillShape(Canvas& c, double x0, double y0, double x1, double y1, const Inside& inside,
               const Paint& paint);
void FillShape(Canvas& c, double x0, double y0, double x1, double y1, const Inside& inside, Rgba colour);

Inside RoundRect(double x, double y, double w, double h, double radius);
Inside Disc(double cx, double cy, double radius);
Inside Ring(double cx, double cy, double outer, double inner);
Inside Polygon(std::vector<std::pair<double, double>> points);
// A thick line with round ends.
Inside Stroke(double x1, double y1, double x2, double y2, double thickness);
Inside Union(Inside a, Inside b);
Inside Minus(Inside a, Inside b);

void FillRoundRect(Canvas& c, double x, double y, double w, double h, double radius, Rgba colour);
void FillDisc(Canvas& c, double cx, double cy, double radius, Rgba colour);
void DrawStroke(Canvas& c, double x1, double y1, double x2, double y2, double thickness, Rgba colour);
// A vertical gradient over the box.
Paint Vertical(double y0, double y1, Rgba top, Rgba bottom);

// A face of the DejaVu family, opened by its file name in the font folder.
class Face {
public:
    Face(const std::string& folder, const std::string& file);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }

    void SetPixelSize(int pixels);
    // The hinted advance of a Latin-1 character at the size set, in pixels.
    int Advance(uint8_t c);
    // Ink of a character: coverage rows of width x height, with the bitmap's offset from the pen
    // (left) and from the baseline (top, upwards).
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0, advance = 0;
        std::vector<uint8_t> coverage;
    };
    // scale narrows the glyph (1 keeps it).
    Glyph Render(uint8_t c, double scale = 1.0);
    int TextWidth(const std::string& latin1);
    // Draws the text with its pen starting at x and its baseline at y.
    void DrawText(Canvas& canvas, int x, int y, const std::string& latin1, Rgba colour);
    int Ascender();
    int Descender(); // below the baseline, positive

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    std::string error_;
};

// Where a text goes: its pen x for an alignment of 1 left, 2 centre, 3 right on x.
int AlignedPen(Face& face, const std::string& text, int x, int align);
