/*
 * Ties a click on the game object's Button to a scene switch. The handler is bound at start, but
 * sceneIndex is read at click time, so a later change to it still counts.
 */
#include "demos/next_example.hpp"

#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/world/world.hpp"

void NextExample::OnStart() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        throw engine::NullReferenceError(gameObject().name() + ": NextExample needs a Button");
    }
    button->onClick.Add<&NextExample::LoadNext>(this);
}

void NextExample::LoadNext() {
    world().LoadScene(sceneIndex);
}

void NextExample::Reflect(engine::TypeBuilder<NextExample>& type) {
    type.Field<&NextExample::sceneIndex>("sceneIndex");
}
