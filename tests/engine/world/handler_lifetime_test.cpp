#include <gtest/gtest.h>

#include <functional>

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
    EXPECT_EQ(world.activeScene().name(), "First");
    Frames(1);
    EXPECT_EQ(world.activeScene().name(), "Next");
}

// A component whose own code goes on after its raise, as a panel's button handler does.
struct Raiser : engine::Component {
    ENGINE_TYPE_NAME("Tests.Raiser")
    engine::CallbackList<> event;
    std::string after;
    void RaiseAndGoOn() {
        event.Raise();
        after = gameObject().name();  // reads freed memory if the raise freed this scene
    }
};

// Every raise between frames holds a load back until the next step, however its handlers are
// bound, so that no code of the old scene runs on freed objects.
TEST_F(HandlerLifetime, ALoadAskedForBetweenFramesWaitsForTheNextStep) {
    const std::vector<std::pair<std::string, std::function<void(Raiser&)>>> wirings = {
        {"an unbound lambda",
         [&](Raiser& raiser) { raiser.event.Add([this] { world.LoadScene("Next"); }); }},
        {"nested under an unbound handler",
         [&](Raiser& raiser) {
             auto* inner = &raiser.gameObject().AddComponent<Hub>();
             inner->event.Add([this] { world.LoadScene("Next"); });
             raiser.event.Add([inner] { inner->event.Raise(); });
         }},
        {"a bound member",
         [&](Raiser& raiser) {
             auto& loader = raiser.gameObject().AddComponent<Loader>();
             raiser.event.Add<&Loader::Load>(&loader);
         }},
    };
    for (const auto& [name, wire] : wirings) {
        SCOPED_TRACE(name);
        Raiser* raiser = nullptr;
        world.AddScene("First " + name, [&](engine::Scene&) {
            raiser = &world.CreateObject("Panel").AddComponent<Raiser>();
            wire(*raiser);
        });
        world.AddScene("Next", [](engine::Scene&) {});
        world.LoadScene("First " + name);
        raiser->RaiseAndGoOn();
        EXPECT_EQ(raiser->after, "Panel");
        EXPECT_EQ(world.activeScene().name(), "First " + name);
        EXPECT_TRUE(world.IsLoadPending());
        Frames(1);
        EXPECT_EQ(world.activeScene().name(), "Next");
    }
}

TEST_F(HandlerLifetime, APendingLoadIsPerformedOnAskAndASecondOneWarns) {
    Hub* hub = nullptr;
    world.AddScene("First", [&](engine::Scene&) {
        hub = &world.CreateObject("Hub").AddComponent<Hub>();
        hub->event.Add([this] { world.LoadScene("Second"); });
        hub->event.Add([this] { world.LoadScene("Third"); });
    });
    world.AddScene("Second", [](engine::Scene&) {});
    world.AddScene("Third", [](engine::Scene&) {});
    world.LoadScene("First");
    hub->event.Raise();
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Scene 'Third' was asked for before the asked-for load of "
                                        "'Second' happened; only 'Third' is loaded"}));
    world.PerformPendingLoad();
    EXPECT_EQ(world.activeScene().name(), "Third");
    EXPECT_FALSE(world.IsLoadPending());
}

}  // namespace
