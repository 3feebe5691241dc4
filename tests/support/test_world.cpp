/*
 * Wires the fixture's world to its services, captured log and scripted input, and validates the
 * world after each frame.
 */
#include "support/test_world.hpp"

#include "engine/content/world_services.hpp"

namespace testing_support {

TestWorld::TestWorld() {
    engine::MakeWorldServices(world);
    world.log().AddSink(log);
    auto scripted = std::make_unique<engine::ScriptedInput>();
    // Taken before the move empties scripted; the pointer does not own the input, which is handed
    // to the world.
    input = scripted.get();
    world.input().SetSource(std::move(scripted));
    // Every frame a test runs leaves the world's bookkeeping whole.
    runner.SetAfterFrame([this] { world.Validate(); });
}

engine::Scene& TestWorld::LoadBuiltScene(const std::string& name, engine::SceneBuilder builder) {
    world.AddScene(name, std::move(builder));
    world.LoadScene(name);
    return world.activeScene();
}

}  // namespace testing_support
