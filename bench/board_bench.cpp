/*
 * Times whole game frames without a window, on an empty world, the largest shipped board and
 * generated boards of growing size. A Level loads a scene into its own world and steers it through
 * a Finger: a call on the finger only stores what is to happen, and the next Frame lets the world
 * poll it. Loading and picking up happen before the timed loop, and the allocation count is read
 * just before it, so the results cover the loop's frames alone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "allocation_count.hpp"
#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "board_world.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
// The largest shipped board: 4 by 5 platforms.
constexpr const char* kLargestShipped = "Level_10";

// The pointer as the benchmark moves it: pressed, held at a point, released.
class Finger final : public engine::InputSource {
public:
    // Hands over one event per poll. A pending press goes first, so a release asked for at the
    // same time waits for the next poll; with neither pending, the held point is sent as a move.
    void Poll(double, engine::InputState& state) override {
        if (press_) {
            state.Press(at_);
            press_ = false;
        } else if (release_) {
            state.Release();
            release_ = false;
        } else {
            state.Move(at_);
        }
    }
    void Press(engine::Vec2 at) {
        at_ = at;
        press_ = true;
    }
    void MoveTo(engine::Vec2 at) { at_ = at; }
    void Release() { release_ = true; }

private:
    engine::Vec2 at_{};
    bool press_ = false;
    bool release_ = false;
};

// One level of the game loaded headless, with the bench's finger as its input.
struct Level {
    explicit Level(const std::string& scene) {
        app::Options options;
        options.contentDir = bench::BoardContent();
        options.dataDir = options.contentDir / ("data-" + scene);
        // Clears what an earlier level of the same scene saved, so that the board starts from the
        // same state.
        fs::remove_all(options.dataDir);
        content = bench::MakeGameContent(world, options);
        auto owned = std::make_unique<Finger>();
        // The plain pointer is taken before the move, which leaves owned empty; the level steers
        // the finger through it afterwards.
        finger = owned.get();
        world.input().SetSource(std::move(owned));
        content->Start(scene);
        // Half a second of game time passes before the platforms are looked up and anything is
        // measured.
        for (int i = 0; i < 30; ++i) {
            world.Step(kFrame);
        }
        world.ForEachObjectOfType<Platform>([&](Platform& platform) {
            // Empty platforms are left out, so after loading the list's size is the number of
            // platforms holding a dancer.
            if (platform.Dancer() != nullptr) {
                platforms.push_back(&platform);
            }
        });
        camera = engine::Camera::main();
    }
    // The finger's screen point over a world point; the camera is found once, so that the frames
    // measured are the game's alone.
    engine::Vec2 Screen(engine::Vec3 at) const {
        if (camera == nullptr) {
            return {};
        }
        const engine::Vec3 screen = camera->WorldToScreenPoint(at);
        return {screen.x, screen.y};
    }
    void Frame() { world.Step(kFrame); }

    // Picks the first dancer up and keeps it moving over its neighbours' tiles and bare ground.
    void BeginDrag() {
        // Needs at least one platform in the list, with its dancer still on it.
        Dancer& dancer = *platforms.front()->Dancer();
        finger->Press(Screen(dancer.transform().position() + engine::Vec3{0, 0.8f, 0}));
        Frame();
    }
    // Moves the finger round a circle of radius 2.5 about the first platform, one turn in 60
    // frames: frame 15 gives a quarter turn, a point 2.5 along z. The remainder keeps the angle
    // small, so a long run loses no float precision.
    void DragFrame(long frame) {
        const engine::Vec3 start = platforms.front()->transform().position();
        const float phase = static_cast<float>(frame % 60) / 60.0f * 6.2831853f;
        finger->MoveTo(
            Screen(start + engine::Vec3{2.5f * std::cos(phase), 0, 2.5f * std::sin(phase)}));
        Frame();
    }
    // One pick-up, drag and drop of a dancer onto another of its type, and the frames of the
    // merge; answers the frames it took.
    int Merge() {
        Platform* from = platforms.front();
        Platform* onto = nullptr;
        for (Platform* other : platforms) {
            if (other != from && other->Dancer()->DanceType() == from->Dancer()->DanceType()) {
                onto = other;
                break;
            }
        }
        // Without a partner no frame runs, and the 0 adds nothing to the caller's frame count.
        if (onto == nullptr) {
            return 0;
        }
        finger->Press(Screen(from->Dancer()->transform().position() + engine::Vec3{0, 0.8f, 0}));
        Frame();
        const engine::Vec3 a = from->transform().position();
        const engine::Vec3 b = onto->transform().position();
        // Ten even steps from one platform to the other: i = 5 is half way, and i = 10 lands on
        // the target, where the release then happens.
        for (int i = 1; i <= 10; ++i) {
            finger->MoveTo(Screen(a + (b - a) * (static_cast<float>(i) / 10.0f)));
            Frame();
        }
        finger->Release();
        Frame();
        for (int i = 0; i < 40; ++i) {
            Frame();
        }
        // One frame for the press, 10 for the drag, one for the release and 40 for the merge to
        // play out.
        return 52;
    }

    // Members are destroyed in reverse order, so the content goes before the world it was built
    // on.
    engine::World world;
    std::unique_ptr<app::GameContent> content;
    Finger* finger = nullptr;
    const engine::Camera* camera = nullptr;
    std::vector<Platform*> platforms;
};

// The caller reads before ahead of its loop and passes a nonzero frame count; 120 new allocations
// over 60 frames give 2.
void SetAllocations(benchmark::State& state, std::size_t before, std::int64_t frames) {
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationsSoFar() - before) / static_cast<double>(frames);
}

// The flags turn the count into time per iteration and dancer: a frame of 32 microseconds with 16
// dancers shows as 2 microseconds.
void SetPerDancer(benchmark::State& state, int dancers) {
    state.counters["per_dancer"] = benchmark::Counter(
        dancers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EmptyFrame(benchmark::State& state) {
    engine::World world;
    // One step goes ahead of the count, so that the work of a first frame is not measured.
    world.Step(kFrame);
    const std::size_t before = bench::AllocationsSoFar();
    for (auto _ : state) {
        world.Step(kFrame);
    }
    SetAllocations(state, before, state.iterations());
}
BENCHMARK(EmptyFrame);

void LargestShippedBoardDragging(benchmark::State& state) {
    Level level(kLargestShipped);
    level.BeginDrag();
    long frame = 0;
    const std::size_t before = bench::AllocationsSoFar();
    for (auto _ : state) {
        level.DragFrame(frame++);
    }
    SetAllocations(state, before, state.iterations());
    SetPerDancer(state, static_cast<int>(level.platforms.size()));
}
BENCHMARK(LargestShippedBoardDragging);

// The finger is never pressed here. The arguments must be board sizes that BoardContent writes,
// since the scene is looked up by its size.
void BoardIdle(benchmark::State& state) {
    const int dancers = static_cast<int>(state.range(0));
    Level level(bench::BoardScene(dancers));
    const std::size_t before = bench::AllocationsSoFar();
    for (auto _ : state) {
        level.Frame();
    }
    SetAllocations(state, before, state.iterations());
    SetPerDancer(state, dancers);
}
BENCHMARK(BoardIdle)->Arg(4)->Arg(16)->Arg(64)->Arg(256);

void BoardDragging(benchmark::State& state) {
    const int dancers = static_cast<int>(state.range(0));
    Level level(bench::BoardScene(dancers));
    // The pick-up frame runs before the count, so only dragging is measured.
    level.BeginDrag();
    long frame = 0;
    const std::size_t before = bench::AllocationsSoFar();
    for (auto _ : state) {
        level.DragFrame(frame++);
    }
    SetAllocations(state, before, state.iterations());
    SetPerDancer(state, dancers);
}
BENCHMARK(BoardDragging)->Arg(4)->Arg(16)->Arg(64)->Arg(256);

// Whole merges on the largest shipped board, from the press to the end of the merge's tweens;
// the time is per merge, the allocations per frame.
void LargestShippedBoardMerging(benchmark::State& state) {
    // One level serves the whole loop, so a merge starts from the board the previous one left.
    Level level(kLargestShipped);
    std::int64_t frames = 0;
    const std::size_t before = bench::AllocationsSoFar();
    for (auto _ : state) {
        frames += level.Merge();
    }
    // If no merge found a partner, frames is 0 and the 1 avoids a division by zero.
    SetAllocations(state, before, frames > 0 ? frames : 1);
}
// Merging changes the board, so the number of iterations is fixed instead of being left to the
// library.
BENCHMARK(LargestShippedBoardMerging)->Iterations(20);

}  // namespace
