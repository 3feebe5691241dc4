#include <gtest/gtest.h>

#include "engine/base/callback_list.hpp"
#include "engine/base/errors.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Probe;

// A component that hears a list and walks a routine of its own.
class Listener : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Listener")
    int heard = 0;
    int steps = 0;
    void Hear() { ++heard; }
    engine::Routine Walk() {
        for (;;) {
            co_await engine::NextFrame();
            ++steps;
        }
    }
};

struct Hub : engine::Component {
    ENGINE_TYPE_NAME("Tests.Hub")
    engine::CallbackList<> event;
};

struct Loader : engine::Component {
    ENGINE_TYPE_NAME("Tests.Loader")
    std::vector<std::string>* seen = nullptr;
    void Load() { world().LoadScene("Next"); }
    void After() { seen->push_back(world().activeScene().name()); }
};

class HandlerLifetime : public testing_support::TestWorld {
protected:
    Listener& listener = world.CreateObject("Listener").AddComponent<Listener>();
    Probe& owner = world.CreateObject("Owner").AddComponent<Probe>();

    // Destruction completes at the end of the frame.
    void DestroyListener() {
        world.Destroy(listener.gameObject());
        Frames(1);
    }
};

TEST_F(HandlerLifetime, ListsForgetHandlersOfDestroyedComponents) {
    engine::CallbackList<> list;
    int lambdaCalls = 0;
    list.Add<&Listener::Hear>(&listener);
    list.Add(engine::Callback<>::BoundTo(&listener, [&] { ++lambdaCalls; }));
    list.Add([&] { ++lambdaCalls; });
    list.Raise();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(lambdaCalls, 2);
    DestroyListener();
    EXPECT_EQ(list.Count(), 1u) << "only the handler bound to nothing is left";
    list.Raise();
    EXPECT_EQ(lambdaCalls, 3);
}

TEST_F(HandlerLifetime, ACallbackOfADestroyedComponentDoesNothing) {
    auto call = engine::Callback<>::Bind<&Listener::Hear>(&listener);
    call();
    DestroyListener();
    call();  // the sanitizer build reads freed memory here if the guard fails
    EXPECT_FALSE(call.guard().Alive());
}

TEST_F(HandlerLifetime, TimersDropCallsOfDestroyedComponents) {
    int lambdaCalls = 0;
    world.timers().Schedule(world.time().realTime(), 100,
                            engine::Callback<>::Bind<&Listener::Hear>(&listener));
    world.timers().Schedule(world.time().realTime(), 100, [&] { ++lambdaCalls; });
    DestroyListener();
    Seconds(0.2);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(world.timers().Pending(), 0u);
}

TEST_F(HandlerLifetime, TimersRefuseADelayBeyondWhatTheyCanWait) {
    EXPECT_THROW(world.timers().Schedule(0, engine::TimerQueue::kMaxDelayMilliseconds + 1, [] {}),
                 engine::OutOfRangeError);
    EXPECT_EQ(world.timers().Pending(), 0u);
}

// A member routine started on another component ends when its own object goes.
TEST_F(HandlerLifetime, AMemberRoutineEndsWithItsObject) {
    owner.StartRoutine(listener.Walk());
    Frames(2);
    EXPECT_EQ(listener.steps, 2);
    DestroyListener();
    Frames(2);
    EXPECT_EQ(world.routines().Count(), 0u);
}

// A load asked for by a handler between frames waits until the raise has returned: the list
// being raised lives in the scene the load replaces.
TEST_F(HandlerLifetime, ASceneLoadFromAHandlerBetweenFramesWaitsForTheRaise) {
    std::vector<std::string> seen;
    Hub* hub = nullptr;
    world.AddScene("First", [&](engine::Scene&) {
        hub = &world.CreateObject("Hub").AddComponent<Hub>();
        auto& loader = world.CreateObject("Loader").AddComponent<Loader>();
        loader.seen = &seen;
        hub->event.Add<&Loader::Load>(&loader);
        hub->event.Add<&Loader::After>(&loader);
    });
    world.AddScene("Next", [](engine::Scene&) {});
    world.LoadScene("First");
    hub->event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"First"}));
    EXPECT_EQ(world.activeScene().name(), "Next");
}

}  // namespace
