#pragma once

#include "engine/base/math.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "gameplay/dancer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A floor tile of the board: it binds the dancer standing on it before its first frame, takes the
// merge controller's tints and remembers that a merge has happened on it.
class Platform : public engine::Component {
public:
    ENGINE_TYPE_NAME("Platform")

    static constexpr float kDancerSearchRadius = 1.0f;

    // Set in the editor.
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ParticleSystem> _mergeEffect;

    ::Dancer* Dancer() const { return _dancer.Get(); }
    engine::Color OriginColor() const { return _originColor; }
    bool IsChangedComplite() const { return _isChangedComplite; }

    // Tints the tile; the stored origin colour stays as it is.
    void Highlight(engine::Color color);
    // Stores the colour the tile returns to; the tile keeps its tint until the next highlight.
    void SetOriginColor(engine::Color color) { _originColor = color; }
    void PlayMergeEffect();
    void CompliteChange() { _isChangedComplite = true; }

    static void Reflect(engine::TypeBuilder<Platform>& type);
    void OnStart() override;

private:
    engine::Ref<::Dancer> _dancer;
    engine::Color _originColor{};
    bool _isChangedComplite = false;
};
