#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sprites {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

inline Rgba Grey(float level, float alpha = 1) {
    return {level, level, level, alpha};
}

// A point of the picture in pixels, origin at the bottom left, y up (as sprites count).
struct Point {
    float x = 0, y = 0;
};

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(Point)>;
// The colour of a shape at a point.
using Paint = std::function<Rgba(Point)>;

// An RGBA picture that shapes are painted onto, each edge smoothed over one pixel.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height) {
        std::fill(pixels_.begin(), pixels_.end(), Rgba{1, 1, 1, 0});
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the shape over what is there (straight alpha, "over" compositing).
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba colour) {
        Fill(shape, [colour](Point) { return colour; });
    }

    // The pixel at column x, row y counted from the bottom.
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Rows from the top, four bytes a pixel, as PNG files store them.
    std::vector<std::uint8_t> Bytes() const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Shapes, centred on `centre`.
Shape RoundBox(Point centre, float halfWidth, float halfHeight, float radius);
Shape Circle(Point centre, float radius);
Shape Ring(Point centre, float radius, float thickness);
// A five-pointed star with its top point up; inner is the inner radius over the outer one.
Shape Star(Point centre, float radius, float inner);
// A polygon given by its corners in order, in any winding.
Shape Polygon(std::vector<Point> corners);
// A triangle given by its corners, in any winding.
Shape Triangle(Point a, Point b, Point c);
Shape Union(std::vector<Shape> shapes);
// The shape grown (positive) or shrunk (negative) by a number of pixels.
Shape Grow(Shape shape, float pixels);
Shape Subtract(Shape shape, Shape cut);
// The shape turned about a point, counter-clockwise by the angle in degrees.
Shape Rotate(Shape shape, Point centre, float degrees);

// A paint that runs from `bottom` at y0 to `top` at y1.
Paint VerticalGradient(float y0, Rgba bottom, float y1, Rgba top);

}  // namespace sprites
