/*
 * Measures single costs of the engine without the game: updating components, raising callbacks,
 * frames with sleeping routines and frames that save preferences. The components and listeners do
 * next to nothing themselves, so the times are mostly the engine's own. The benchmarks that step a
 * world run one step before the loop, which keeps the first frame's work out of the result.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/callback_list.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"

namespace {

class Ticker : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Ticker")
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

// Starts an endless routine on creation. At 60 steps a second a wait of ten seconds spans about
// 600 steps, so most frames find the routine still waiting.
class Sleeper : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Sleeper")
    void OnCreate() override { StartRoutine(Sleep()); }

private:
    static engine::Routine Sleep() {
        for (;;) {
            co_await engine::WaitForSeconds(10.0);
        }
    }
};

struct Listener {
    int heard = 0;
    void Hear(int value) { heard += value; }
};

void FrameOfBehaviours(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("Ticker").AddComponent<Ticker>();
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
    }
    // Counts one item per object and frame, so 500 frames of 1000 objects are 500000 items and the
    // rate is per update.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfBehaviours)->Arg(1000);

void RaiseTenHandlers(benchmark::State& state) {
    // Declared before the list, so the listeners outlive the list that holds their addresses.
    Listener listeners[10];
    engine::CallbackList<int> list;
    for (Listener& listener : listeners) {
        list.Add<&Listener::Hear>(&listener);
    }
    for (auto _ : state) {
        list.Raise(1);
    }
    // Makes a result of the calls count as used, so that the optimizer cannot discard it.
    benchmark::DoNotOptimize(listeners[9].heard);
}
BENCHMARK(RaiseTenHandlers);

class Hearer : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Hearer")
    int heard = 0;
    void Hear(int value) { heard += value; }
};

// Handlers bound to components: each raise asks the object table whether each one still lives.
// Compare with PlainLoopOverBoundHandlers, the same calls without the list or the check; the
// raise should stay within 1.5 times its time.
void RaiseHandlersBoundToComponents(benchmark::State& state) {
    engine::World world;
    engine::CallbackList<int> list;
    for (int i = 0; i < state.range(0); ++i) {
        list.Add<&Hearer::Hear>(&world.CreateObject("Hearer").AddComponent<Hearer>());
    }
    for (auto _ : state) {
        list.Raise(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RaiseHandlersBoundToComponents)->Arg(64);

// Binds the same method to as many components as the benchmark above, so that the difference in
// time is the list's own cost.
void PlainLoopOverBoundHandlers(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Callback<int>> handlers;
    for (int i = 0; i < state.range(0); ++i) {
        handlers.push_back(engine::Callback<int>::Bind<&Hearer::Hear>(
            &world.CreateObject("Hearer").AddComponent<Hearer>()));
    }
    for (auto _ : state) {
        for (const auto& handler : handlers) {
            handler.Invoke(1);
        }
        // Forces the sums out to memory in each iteration, so the optimizer cannot fold several
        // rounds of calls into one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainLoopOverBoundHandlers)->Arg(64);

void FrameWithWaitingRoutines(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("Sleeper").AddComponent<Sleeper>();
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
    }
}
BENCHMARK(FrameWithWaitingRoutines)->Arg(1000);

// Writes frame + i to key i, so the values change from frame to frame: k0 to k9 get 1 to 10 in the
// first update and 2 to 11 in the second.
class Saver : public engine::Component {
public:
    ENGINE_TYPE_NAME("Bench.Saver")
    int frame = 0;
    void OnUpdate() override {
        ++frame;
        for (int i = 0; i < 10; ++i) {
            world().prefs().SetInt(kKeys[i], frame + i);
        }
    }

private:
    static constexpr const char* kKeys[10] = {"k0", "k1", "k2", "k3", "k4",
                                              "k5", "k6", "k7", "k8", "k9"};
};

// A frame whose behaviour writes ten keys; the frame's end commits them to the SQLite file.
void FrameWithTenStoreWrites(benchmark::State& state) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/groovegrid-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/prefs.sqlite";
    {
        // The inner block destroys the world, and the store given to it, before the folder with
        // the database is removed.
        engine::World world;
        world.SetPrefs(engine::SqlitePrefs::Open(path, world.log()));
        world.CreateObject("Saver").AddComponent<Saver>();
        world.Step(1.0 / 60.0);
        for (auto _ : state) {
            world.Step(1.0 / 60.0);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithTenStoreWrites);

}  // namespace
