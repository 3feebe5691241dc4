#pragma once

#include "engine/base/math.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/screen.hpp"
#include "gameplay/grid_placer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Keeps the whole board in view of the camera on its object, whatever the screen's shape: it
// keeps the camera's orientation and moves it back (or widens an orthographic view) until every
// cell and the dancers standing on them fit, with a margin around the board and bands at the
// top and bottom of the screen left free for the interface. It fits again when the screen
// changes size.
class BoardCamera : public engine::Component {
public:
    ENGINE_TYPE_NAME("BoardCamera")

    // The board to frame; when unset, the first grid placer of the loaded scenes.
    engine::Ref<GridPlacer> board;
    // World units of floor shown around the outer cells.
    float margin = 0.5f;
    // The height of the tallest thing standing on the board (the dancers with their hats).
    float height = 2.2f;
    // Fractions of the screen's height kept clear of the board for the interface.
    float topInset = 0.14f;
    float bottomInset = 0.06f;

    // Places the camera for the current screen size.
    void Fit();

    static void Reflect(engine::TypeBuilder<BoardCamera>& type);
    void OnCreate() override { Fit(); }
    void OnLateUpdate() override;

private:
    engine::Screen fittedTo_{0, 0};
};
