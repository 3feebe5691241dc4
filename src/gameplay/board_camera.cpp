#include "gameplay/board_camera.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace {

// Where the board's corners lie along one axis of the view: their offset across it (from the
// board's centre) and their depth beyond the board's centre.
struct Spread {
    float across;
    float depth;
};

// Fits the board's corners along one axis of the view, between the view fractions lo and hi
// (-1 to 1) of a perspective view whose half-angle has tangent t: the least distance behind the
// board's centre at which they all fit, and the sideways shift that centres them on screen.
struct AxisFit {
    float t = 1, lo = -1, hi = 1;
    std::array<Spread, 8> corners{};
    std::size_t count = 0;

    void Add(Spread corner) { corners[count++] = corner; }

    // A corner at depth (distance + depth) stays within the band while the shift s keeps
    // across - s between lo * t * depth and hi * t * depth.
    float LeastDistance() const { return (LeastShift(0) - MostShift(0)) / ((hi - lo) * t); }
    float Shift(float distance) const {
        // Each corner's place on screen falls as the shift grows, so the shift that puts the
        // band's middle halfway between the outermost corners is found by halving the range.
        float low = LeastShift(distance);
        float high = MostShift(distance);
        for (int step = 0; step < 40; ++step) {
            float mid = 0.5f * (low + high);
            float top = -std::numeric_limits<float>::infinity();
            float bottom = std::numeric_limits<float>::infinity();
            for (std::size_t i = 0; i < count; ++i) {
                float place = (corners[i].across - mid) / (t * (distance + corners[i].depth));
                top = std::max(top, place);
                bottom = std::min(bottom, place);
            }
            (top + bottom > lo + hi ? low : high) = mid;
        }
        return 0.5f * (low + high);
    }

private:
    // The least shift that keeps every corner below hi, and the most that keeps them above lo.
    float LeastShift(float distance) const {
        float most = -std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < count; ++i) {
            most = std::max(most, corners[i].across - hi * t * (distance + corners[i].depth));
        }
        return most;
    }
    float MostShift(float distance) const {
        float least = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < count; ++i) {
            least = std::min(least, corners[i].across - lo * t * (distance + corners[i].depth));
        }
        return least;
    }
};

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// How far an orthographic camera stands back from the board's centre.
constexpr float kOrthographicDistance = 30.0f;

}  // namespace

void BoardCamera::Reflect(engine::TypeBuilder<BoardCamera>& type) {
    type.Field<&BoardCamera::board>("board")
        .Field<&BoardCamera::margin>("margin")
        .Field<&BoardCamera::height>("height")
        .Field<&BoardCamera::topInset>("topInset")
        .Field<&BoardCamera::bottomInset>("bottomInset");
}

void BoardCamera::OnLateUpdate() {
    const engine::Screen& screen = world().Extension<engine::Screen>();
    if (screen.width != fittedTo_.width || screen.height != fittedTo_.height) {
        Fit();
    }
}

void BoardCamera::Fit() {
    fittedTo_ = world().Extension<engine::Screen>();
    auto* camera = gameObject().GetComponent<engine::Camera>();
    GridPlacer* placer = board.Get() ? board.Get() : world().FindObjectOfType<GridPlacer>();
    if (camera == nullptr || placer == nullptr || !placer->_gridSettings) {
        return;
    }
    const GridSettings& grid = *placer->_gridSettings;
    const engine::Vec3 centre = placer->transform().position();
    const engine::Quat boardRotation = placer->transform().rotation();
    const float halfX = 0.5f * static_cast<float>(grid.Width) * grid.XDistanceBtwnCells + margin;
    const float halfZ = 0.5f * static_cast<float>(grid.Height) * grid.ZDistanceBtwnCells + margin;

    engine::Transform& view = transform();
    const engine::Vec3 right = view.right();
    const engine::Vec3 up = view.up();
    const engine::Vec3 forward = view.forward();
    const float aspect = camera->aspect();
    const float tanHalf = std::tan(0.5f * camera->fieldOfView * kDegreesToRadians);

    AxisFit across{.t = camera->orthographic ? 1.0f : tanHalf * aspect};
    AxisFit upward{.t = camera->orthographic ? 1.0f : tanHalf,
                   .lo = -1 + 2 * bottomInset,
                   .hi = 1 - 2 * topInset};
    float nearest = std::numeric_limits<float>::infinity();
    for (float x : {-halfX, halfX}) {
        for (float y : {0.0f, height}) {
            for (float z : {-halfZ, halfZ}) {
                engine::Vec3 corner = boardRotation * engine::Vec3{x, y, z};
                // An orthographic view has no depth effect: every corner counts as at depth 0.
                float depth = camera->orthographic ? 0.0f : engine::Vec3::Dot(corner, forward);
                across.Add({engine::Vec3::Dot(corner, right), depth});
                upward.Add({engine::Vec3::Dot(corner, up), depth});
                nearest = std::min(nearest, engine::Vec3::Dot(corner, forward));
            }
        }
    }

    // The camera's distance behind the board's centre, and the distance its shifts are taken at.
    float standBack = kOrthographicDistance;
    float shiftAt = 1;
    if (camera->orthographic) {
        // The view's half height must cover the board's spread along both axes of the screen.
        across.t = aspect;
        float size = std::max(across.LeastDistance(), upward.LeastDistance());
        camera->orthographicSize = size;
        across.t = aspect * size;
        upward.t = size;
    } else {
        standBack = std::max(
            {across.LeastDistance(), upward.LeastDistance(), camera->nearClipPlane - nearest});
        shiftAt = standBack;
    }
    engine::Vec3 offset = right * across.Shift(shiftAt) + up * upward.Shift(shiftAt);
    view.SetPosition(centre - forward * standBack + offset);
}
