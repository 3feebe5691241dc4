/*
 * Paints shapes described by signed distances. The shape functions return closures that give a
 * point's distance to an edge, and combining shapes is arithmetic on those distances: the smallest
 * for a union, an offset for growing. Canvas::Fill measures the shape at pixel centres, turns the
 * distance into coverage and blends the paint over what is there. The closures hold copies of
 * their inputs, so a shape can outlive the values it was made from.
 */
#include "canvas.hpp"

#include <utility>

namespace sprites {

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Distance to a segment, for the edges of polygons.
float SegmentDistance(Point p, Point a, Point b) {
    float abx = b.x - a.x, aby = b.y - a.y;
    // How far along the segment the nearest point lies, held between its ends. From (0, 0) to (10,
    // 0), the point (13, 4) gives 1.3, held to 1, and so a distance of 5. The ends must differ, or
    // this divides by zero.
    float t =
        std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return Length(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

// Whether p lies inside the polygon, by counting the edges a ray to the right crosses.
bool Inside(Point p, const std::vector<Point>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        // The first test takes only edges that span p's height, so a level edge never reaches the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Point centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // An edge through the pixel's centre gives 0.5; half a pixel inside gives 1, half a
            // pixel outside 0.
            float coverage = std::clamp(0.5f - shape(centre), 0.0f, 1.0f);
            if (coverage <= 0) {
                continue;
            }
            Rgba top = paint(centre);
            float a = top.a * coverage;
            Rgba& under = pixels_[static_cast<std::size_t>(y * width_ + x)];
            float outA = a + under.a * (1 - a);
            if (outA > 0) {
                // Colours are weighted by alpha, then divided by the new alpha because they are
                // stored unmultiplied. Half-clear paint over a half-clear pixel gives alpha 0.75
                // and supplies two thirds of the colour. These lines need the old under.a, so it
                // changes last.
                under.r = (top.r * a + under.r * under.a * (1 - a)) / outA;
                under.g = (top.g * a + under.g * under.a * (1 - a)) / outA;
                under.b = (top.b * a + under.b * under.a * (1 - a)) / outA;
            }
            under.a = outA;
        }
    }
}

std::vector<std::uint8_t> Canvas::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // Fully clear pixels keep white, so that filtering at edges does not darken them.
            bytes.push_back(byte(p.a > 0 ? p.r : 1));
            bytes.push_back(byte(p.a > 0 ? p.g : 1));
            bytes.push_back(byte(p.a > 0 ? p.b : 1));
            bytes.push_back(byte(p.a));
        }
    }
    return bytes;
}

Shape RoundBox(Point centre, float halfWidth, float halfHeight, float radius) {
    return [=](Point p) {
        // Both half sizes include the radius. With half sizes 10 and radius 2, a point 11 across
        // and 12 up gives 3 and 4, so it lies 5 - 2 = 3 pixels outside.
        float qx = std::abs(p.x - centre.x) - halfWidth + radius;
        float qy = std::abs(p.y - centre.y) - halfHeight + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               radius;
    };
}

Shape Circle(Point centre, float radius) {
    return [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape Ring(Point centre, float radius, float thickness) {
    return [=](Point p) {
        return std::abs(Length(p.x - centre.x, p.y - centre.y) - radius) - thickness * 0.5f;
    };
}

Shape Star(Point centre, float radius, float inner) {
    std::vector<Point> corners;
    constexpr float kPi = 3.14159265358979f;
    for (int i = 0; i < 10; ++i) {
        // Corners stand 36 degrees apart, starting at the top, outer and inner in turn.
        float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = i % 2 == 0 ? radius : radius * inner;
        corners.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](Point p) {
        float distance = 1e9f;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            distance = std::min(distance, SegmentDistance(p, corners[j], corners[i]));
        }
        return Inside(p, corners) ? -distance : distance;
    };
}

Shape Triangle(Point a, Point b, Point c) {
    return Polygon({a, b, c});
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Point p) {
        // An empty union keeps this far distance and so paints nothing.
        float distance = 1e9f;
        for (const Shape& shape : shapes) {
            distance = std::min(distance, shape(p));
        }
        return distance;
    };
}

Shape Grow(Shape shape, float pixels) {
    return [shape = std::move(shape), pixels](Point p) { return shape(p) - pixels; };
}

Shape Subtract(Shape shape, Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](Point p) {
        // Well outside the cut, -cut is very negative and the shape decides; inside the cut the
        // result turns positive, which means outside.
        return std::max(shape(p), -cut(p));
    };
}

Shape Rotate(Shape shape, Point centre, float degrees) {
    float radians = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    return [shape = std::move(shape), centre, c, s](Point p) {
        // The point is turned back the other way and measured against the unturned shape.
        float x = p.x - centre.x, y = p.y - centre.y;
        // At 90 degrees, the point 10 above the centre is looked up 10 to its right, so what was
        // on the right shows on top.
        return shape({centre.x + c * x + s * y, centre.y - s * x + c * y});
    };
}

Paint VerticalGradient(float y0, Rgba bottom, float y1, Rgba top) {
    return [=](Point p) {
        // Beyond y0 and y1 the end colours hold; the two heights must differ.
        float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
        return Rgba{Mix(bottom.r, top.r, t), Mix(bottom.g, top.g, t), Mix(bottom.b, top.b, t),
                    Mix(bottom.a, top.a, t)};
    };
}

}  // namespace sprites
