#pragma once

#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// A strip through its points, drawn facing the camera, with a width and colour blended from start
// to end. Points are world positions unless useWorldSpace is off.
class LineRenderer : public Component {
public:
    ENGINE_TYPE_NAME("LineRenderer")
    static void Reflect(TypeBuilder<LineRenderer>& type);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing keeps the existing points and adds points at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // Replaces every point: the count becomes the number of positions given.
    void SetPositions(std::span<const Vec3> positions);
    std::span<const Vec3> positions() const { return positions_; }

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
