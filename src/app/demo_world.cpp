/*
 * Builds a scene of two objects in code, feeds it scripted pointer events and runs it headless.
 * The log, the core, the input and the scene are set up before the first frame; after that frame
 * RunDemo raises the start event and asks the delay handler to win the level later in the run.
 */
#include "app/demo_world.hpp"

#include <memory>

#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "core/register.hpp"
#include "core/swipe_logger.hpp"
#include "engine/scripted_input.hpp"
#include "engine/world.hpp"
#include "platform/headless/headless_runner.hpp"

namespace app {

namespace {

// Objects are made through the current world, so one must be current when the scene is loaded.
void BuildDemoScene(engine::Scene&) {
    engine::World& world = engine::World::Current();
    engine::GameObject& hub = world.CreateObject("Hub");
    hub.AddComponent<Templates::Observer>();
    hub.AddComponent<Templates::DelayHandler>();
    engine::GameObject& swipes = world.CreateObject("Swipes");
    swipes.AddComponent<Templates::SwipeDetectorSystem::SwipeDetector>();
    swipes.AddComponent<Templates::SwipeDetectorSystem::SwipeLogger>();
}

}  // namespace

int RunDemo(int, char**) {
    engine::World world;
    world.log().AddSink(std::make_shared<engine::ConsoleSink>());
    Templates::RegisterCore(world);
    auto script = std::make_unique<engine::ScriptedInput>();
    // A tap starts the level, then a swipe to the right and one upwards.
    script->Add({0.1, engine::ScriptedInput::Kind::Press, {360, 640}, {}, {}});
    // From x 360 to 420 with y unchanged: 60 to the right.
    script->Add({0.2, engine::ScriptedInput::Kind::Move, {420, 640}, {}, {}});
    script->Add({0.3, engine::ScriptedInput::Kind::Release, {}, {}, {}});
    script->Add({0.5, engine::ScriptedInput::Kind::Press, {360, 640}, {}, {}});
    // Here y rises from 640 to 720 with x unchanged, as larger y is higher up.
    script->Add({0.6, engine::ScriptedInput::Kind::Move, {360, 720}, {}, {}});
    script->Add({0.7, engine::ScriptedInput::Kind::Release, {}, {}, {}});
    world.input().SetSource(std::move(script));
    world.AddScene("Demo", BuildDemoScene);
    world.LoadScene("Demo");

    platform::HeadlessRunner runner(world);
    // The hub listens to its own start from its first frame on.
    runner.RunFrame();
    auto& hub = Templates::Observer::Instance();
    hub.OnStartGame.Raise();
    // The delay of 1 second falls within the 2 seconds run below. The call holds the hub by
    // reference, so the world is shut down only afterwards.
    Templates::DelayHandler::Instance().DelayedCallCoroutine(1.0f,
                                                             [&hub] { hub.CallOnWinLevel(); });
    runner.RunSeconds(2.0);
    world.Shutdown();
    return 0;
}

}  // namespace app
