#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "allocation_count.hpp"
#include "app/bot/autoplay_bot.hpp"
#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "board_world.hpp"
#include "engine/world/world.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kShortSession = 300;
constexpr int kLongSession = 3000;
constexpr double kMegabyte = 1024.0 * 1024.0;

// A folder for the player's data in memory where the system has one, so that the store's syncs
// do not make the run wait for a disk.
fs::path SessionFolder() {
    const fs::path shm = "/dev/shm";
    std::error_code ignored;
    const fs::path base = fs::is_directory(shm, ignored) ? shm : fs::temp_directory_path();
    return base / ("groovegrid-bench-session-" + std::to_string(std::random_device{}()));
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Snapshot {
    double peak = 0;
    double live = 0;
    double resident = 0;
};

Snapshot Take() {
    return {static_cast<double>(bench::PeakBytes()) / kMegabyte,
            static_cast<double>(bench::LiveBytes()) / kMegabyte, PeakResidentMegabytes()};
}

// The bot plays the shipped levels in one world, as a player would in one long sitting: the
// heap's peak and what it holds between frames after 300 won levels and after 3,000.
void LongSession(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path folder = SessionFolder();
        Snapshot shortRun;
        Snapshot longRun;
        {
            app::Options options;
            options.contentDir = GG_CONTENT_DIR;
            options.dataDir = folder;
            engine::World world;
            std::unique_ptr<app::GameContent> content = bench::MakeGameContent(world, options);
            auto owned = std::make_unique<app::AutoplayBot>(world, kLongSession);
            const app::AutoplayBot& bot = *owned;
            world.input().SetSource(std::move(owned));
            content->Start({});
            bench::ResetPeakBytes();
            bool shortTaken = false;
            while (!bot.finished() && !bot.failure()) {
                world.Step(kFrame);
                if (!shortTaken && bot.levelsWon() >= kShortSession) {
                    shortRun = Take();
                    shortTaken = true;
                }
            }
            longRun = Take();
            if (bot.failure()) {
                state.SkipWithError(bot.failure()->c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        state.counters["peak_MB_300"] = shortRun.peak;
        state.counters["peak_MB_3000"] = longRun.peak;
        state.counters["live_MB_300"] = shortRun.live;
        state.counters["live_MB_3000"] = longRun.live;
        state.counters["peak_growth_MB"] = longRun.peak - shortRun.peak;
        state.counters["rss_MB_300"] = shortRun.resident;
        state.counters["rss_MB_3000"] = longRun.resident;
    }
}
BENCHMARK(LongSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
