#pragma once

#include "demos/example_bars.hpp"
#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A health-like bar held by reference: Z takes health away, C gives it back; the bar starts
// full, so it reports its finish when the health runs out.
class ExampleGOController : public engine::Component {
public:
    ENGINE_TYPE_NAME("ExampleGOController")

    engine::Ref<ExampleGOProgressBar> exampleBar;
    float currHP = 0;

    static void Reflect(engine::TypeBuilder<ExampleGOController>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Death();
};
