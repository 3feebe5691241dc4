/*
 * Keeps the points of a line and the settings it is drawn with. Single points are read and written
 * through a shared index check that throws, while the count and the whole list can be replaced
 * freely.
 */
#include "engine/graphics/line_renderer.hpp"

#include <algorithm>
#include <string>

#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {

// Valid indices run from 0 to count - 1, so a line without points accepts none.
std::size_t CheckedIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw OutOfRangeError("LineRenderer position index " + std::to_string(index) +
                              " is out of bounds");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; a smaller one drops points from the end.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    positions_[CheckedIndex(index, positions_.size())] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return positions_[CheckedIndex(index, positions_.size())];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    // The span must not view this line's own points, because assign needs a source outside the
    // vector.
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    type.Field<&LineRenderer::startWidth>("startWidth")
        .Field<&LineRenderer::endWidth>("endWidth")
        .Field<&LineRenderer::startColor>("startColor")
        .Field<&LineRenderer::endColor>("endColor")
        .Field<&LineRenderer::useWorldSpace>("useWorldSpace");
}

}  // namespace engine
