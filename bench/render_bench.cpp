// The window's costs side by side: an empty frame (clear and present) against a frame of the
// largest shipped level at the phone's 720x1280; the start to the first frame is in start_bench.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "allocation_count.hpp"
#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "board_world.hpp"
#include "engine/base/log.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/gl.hpp"
#include "gpu/world_renderer.hpp"
#include "malloc_count.hpp"
#include "platform/desktop/gl_window.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLargestLevel = "Level_10";

// The benchmarks share one offscreen GL ES context (SDL's offscreen driver, no display server).
platform::GlWindow* Context() {
    static std::unique_ptr<platform::GlWindow> window = [] {
        try {
            return platform::GlWindow::OpenOffscreen(kWidth, kHeight);
        } catch (const platform::NoGlContext&) {
            return std::unique_ptr<platform::GlWindow>();
        }
    }();
    return window.get();
}

// The CPU time of every thread of the process, the software driver's rasterizer threads with them.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the process's CPU time over the benchmark's loop, per iteration, in milliseconds.
class ProcessCpuCounter {
public:
    explicit ProcessCpuCounter(benchmark::State& state) : state_(state) {}
    ~ProcessCpuCounter() {
        const double spent = ProcessCpuSeconds() - start_;
        state_.counters["all_threads_cpu_ms"] =
            1e3 * spent /
            static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    }

private:
    benchmark::State& state_;
    double start_ = ProcessCpuSeconds();
};

// Waits until the GL driver has done the frame's work, so that the time is the frame's.
void Finish(platform::GlWindow& window) {
    window.Present();
    glFinish();
}

void DrawEmptyFrame(platform::GlWindow& window) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Finish(window);
}

void BM_EmptyFrame(benchmark::State& state) {
    platform::GlWindow* window = Context();
    if (window == nullptr) {
        state.SkipWithError("no GL ES context");
        return;
    }
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        DrawEmptyFrame(*window);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The largest level after its dancers started dancing, drawn with the game's renderer.
struct DrawnLevel {
    DrawnLevel() {
        app::Options options;
        options.contentDir = GG_CONTENT_DIR;
        options.dataDir = fs::temp_directory_path() / "groovegrid-render-bench";
        fs::remove_all(options.dataDir);
        content = bench::MakeGameContent(world, options);
        world.Extension<engine::Screen>() = {kWidth, kHeight};
        content->Start(kLargestLevel);
        for (int i = 0; i < 60; ++i) {
            world.Step(kFrame);
        }
        renderer = std::make_unique<gpu::WorldRenderer>(options.contentDir, diagnostics);
    }
    ~DrawnLevel() { world.Shutdown(); }

    engine::World world;
    std::unique_ptr<app::GameContent> content;
    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
};

void SetCounts(benchmark::State& state, const gpu::WorldRenderer& renderer) {
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

// Argument 1 draws blob shadows in place of the shadow map.
void BM_LargestLevelFrame(benchmark::State& state) {
    platform::GlWindow* window = Context();
    if (window == nullptr) {
        state.SkipWithError("no GL ES context");
        return;
    }
    DrawnLevel level;
    level.renderer->SetBlobShadows(state.range(0) != 0);
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        level.renderer->Draw(level.world, kWidth, kHeight);
        Finish(*window);
    }
    SetCounts(state, *level.renderer);
}
BENCHMARK(BM_LargestLevelFrame)
    ->ArgName("blob_shadows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The empty frame and the largest level's frame in turns, so that both see the same load of the
// machine: their wall times in milliseconds and their ratio, the time until the renderer returns
// (the main thread's own share, before it waits for the driver's threads), the level's draw calls
// and triangles, and the allocations a drawn frame makes outside the game's own code (the GL
// driver's). Argument 1 draws blob shadows, as above.
void BM_LargestLevelAgainstEmptyFrame(benchmark::State& state) {
    platform::GlWindow* window = Context();
    if (window == nullptr) {
        state.SkipWithError("no GL ES context");
        return;
    }
    DrawnLevel level;
    level.renderer->SetBlobShadows(state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> empty{0};
    std::chrono::duration<double, std::milli> drawn{0};
    std::chrono::duration<double, std::milli> submitted{0};
    std::size_t driverAllocations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        DrawEmptyFrame(*window);
        const auto middle = Clock::now();
        const std::size_t mallocs = bench::MallocCallsSoFar();
        const std::size_t news = bench::AllocationsSoFar();
        level.renderer->Draw(level.world, kWidth, kHeight);
        submitted += Clock::now() - middle;
        Finish(*window);
        driverAllocations +=
            (bench::MallocCallsSoFar() - mallocs) - (bench::AllocationsSoFar() - news);
        drawn += Clock::now() - middle;
        empty += middle - start;
    }
    const auto frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["empty_ms"] = empty.count() / frames;
    state.counters["level_ms"] = drawn.count() / frames;
    state.counters["level_submit_ms"] = submitted.count() / frames;
    state.counters["level_over_empty"] = drawn.count() / std::max(empty.count(), 1e-9);
    state.counters["driver_allocs_per_frame"] = static_cast<double>(driverAllocations) / frames;
    SetCounts(state, *level.renderer);
}
BENCHMARK(BM_LargestLevelAgainstEmptyFrame)
    ->ArgName("blob_shadows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The same with the game's frame before the drawing, as the window plays it.
void BM_LargestLevelStepAndFrame(benchmark::State& state) {
    platform::GlWindow* window = Context();
    if (window == nullptr) {
        state.SkipWithError("no GL ES context");
        return;
    }
    DrawnLevel level;
    level.world.SetFrameDrawer([&] { level.renderer->Draw(level.world, kWidth, kHeight); });
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        level.world.Step(kFrame);
        Finish(*window);
    }
    level.world.SetFrameDrawer(nullptr);
    SetCounts(state, *level.renderer);
}
BENCHMARK(BM_LargestLevelStepAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
