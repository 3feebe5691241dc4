/*
 * Builds the triangles that cover the filled part of an image, as points in the unit square with
 * three per triangle, appended to whatever the output already holds. Linear fills and full radial
 * fills become one rectangle of two triangles. A partial radial fill goes through RadialSweep,
 * which picks a centre, start angle and signed span, and then AppendRadial, which cuts that sweep
 * into a fan at the square's corners.
 */
#include "engine/ui/fill_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AppendRect(Vec2 low, Vec2 high, std::vector<Vec2>& out) {
    out.insert(out.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
}

// Where a ray from a point of the unit square leaves it.
Vec2 ExitPoint(Vec2 from, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float t = 1e30f;
    // Near-zero components are skipped, not just to avoid dividing by them: at 90 degrees the
    // float cosine is a tiny negative number, and from (0, 0) the left side would then give t = 0
    // and collapse the point onto the centre.
    if (d.x > 1e-6f) {
        t = std::min(t, (1 - from.x) / d.x);
    } else if (d.x < -1e-6f) {
        t = std::min(t, -from.x / d.x);
    }
    if (d.y > 1e-6f) {
        t = std::min(t, (1 - from.y) / d.y);
    } else if (d.y < -1e-6f) {
        t = std::min(t, -from.y / d.y);
    }
    return from + d * t;
}

struct Sweep {
    Vec2 centre;
    float start;  // radians
    float span;   // radians, negative when clockwise
};

// The origin indexes four-entry tables, so it must already lie within 0..3. The low angles are
// counted in quarter turns, with zero pointing right and positive angles turning towards +y.
Sweep RadialSweep(FillMethod method, int origin, bool clockwise, float amount) {
    const float quarter = kPi / 2;
    Sweep sweep{};
    float range = 0;
    float low = 0;  // the lowest angle of the range the fill covers
    switch (method) {
        case FillMethod::Radial90: {
            constexpr std::array<Vec2, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
            constexpr std::array<float, 4> lows{0, -1, 2, 1};
            sweep.centre = corners[static_cast<std::size_t>(origin)];
            low = lows[static_cast<std::size_t>(origin)] * quarter;
            range = quarter;
            break;
        }
        case FillMethod::Radial180: {
            constexpr std::array<Vec2, 4> edges{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
            constexpr std::array<float, 4> lows{0, -1, 2, 1};
            sweep.centre = edges[static_cast<std::size_t>(origin)];
            low = lows[static_cast<std::size_t>(origin)] * quarter;
            range = 2 * quarter;
            break;
        }
        default: {
            constexpr std::array<float, 4> starts{-1, 0, 1, 2};
            sweep.centre = {0.5f, 0.5f};
            sweep.start = starts[static_cast<std::size_t>(origin)] * quarter;
            sweep.span = (clockwise ? -1.0f : 1.0f) * amount * 4 * quarter;
            return sweep;
        }
    }
    // A clockwise fill starts at the far end of the range and runs back: Radial90 at origin 0 with
    // amount 0.5 starts at 90 degrees and spans -45.
    sweep.start = clockwise ? low + range : low;
    sweep.span = (clockwise ? -1.0f : 1.0f) * amount * range;
    return sweep;
}

void AppendRadial(const Sweep& sweep, std::vector<Vec2>& out) {
    // The fan's edges: the start, every corner the sweep passes, the end.
    std::array<float, 6> progress{};
    // Six slots hold the worst case: the start, four corners and the end.
    std::size_t count = 0;
    progress[count++] = 0;
    const float magnitude = std::fabs(sweep.span);
    constexpr std::array<Vec2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (Vec2 corner : corners) {
        Vec2 d = corner - sweep.centre;
        // A corner that is itself the centre has no direction, so it cannot split the fan.
        if (d.Length() < 1e-6f) {
            continue;
        }
        // The corner's angle becomes a distance travelled from the start in the sweep's own
        // direction, wrapped to be non-negative, so both directions compare with the same
        // magnitude.
        float turn = std::atan2(d.y, d.x) - sweep.start;
        if (sweep.span < 0) {
            turn = -turn;
        }
        turn = std::fmod(turn, 2 * kPi);
        if (turn < 0) {
            turn += 2 * kPi;
        }
        // Corners at either end are left out, since they would only add slivers. From the square's
        // centre, a counterclockwise half turn starting at -90 degrees keeps the corners at 45 and
        // 135, giving three triangles.
        if (turn > 1e-5f && turn < magnitude - 1e-5f) {
            progress[count++] = turn;
        }
    }
    progress[count++] = magnitude;
    // An insertion sort of at most six values; it also keeps the bound visible to the compiler.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && progress[j - 1] > progress[j]; --j) {
            std::swap(progress[j - 1], progress[j]);
        }
    }
    const float direction = sweep.span < 0 ? -1.0f : 1.0f;
    // No corner lies strictly between neighbouring stops, so the edge from a to b follows one side
    // of the square.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Vec2 a = ExitPoint(sweep.centre, sweep.start + direction * progress[i]);
        Vec2 b = ExitPoint(sweep.centre, sweep.start + direction * progress[i + 1]);
        out.insert(out.end(), {sweep.centre, a, b});
    }
}

}  // namespace

void AppendFillTriangles(FillMethod method, int origin, bool clockwise, float amount,
                         std::vector<Vec2>& out) {
    amount = Clamp01(amount);
    if (amount <= 0) {
        return;
    }
    // Keeps the table lookups in RadialSweep within bounds; linear fills use only whether the
    // origin is even or odd.
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case FillMethod::Horizontal:
            // An even origin fills from the left and an odd one from the right, so 0.25 covers x
            // from 0.75 to 1 in the odd case.
            origin % 2 == 0 ? AppendRect({0, 0}, {amount, 1}, out)
                            : AppendRect({1 - amount, 0}, {1, 1}, out);
            return;
        case FillMethod::Vertical:
            origin % 2 == 0 ? AppendRect({0, 0}, {1, amount}, out)
                            : AppendRect({0, 1 - amount}, {1, 1}, out);
            return;
        default:
            if (amount >= 1) {
                AppendRect({0, 0}, {1, 1}, out);
                return;
            }
            AppendRadial(RadialSweep(method, origin, clockwise, amount), out);
    }
}

void AppendImageTriangles(const Image& image, std::vector<Vec2>& out) {
    // A simple image covers the whole square and ignores its fill settings.
    if (image.type == ImageType::Simple) {
        AppendRect({0, 0}, {1, 1}, out);
        return;
    }
    AppendFillTriangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(),
                        out);
}

}  // namespace engine
