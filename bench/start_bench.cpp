// The program's start to its first frame, headless and in a window of SDL's offscreen driver,
// each on a new data folder (a first start) and on the folder the run before left (a returning
// player's start).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct StartTimes {
    double toFirstFrame = -1;  // wall seconds from fork until the first frame was recorded
    double cpu = 0;            // the child's user and system seconds over its whole run
};

double CpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program for two frames with its session record on a pipe: the recorder sends a
// frame's block on when the next frame begins, after the first is presented.
StartTimes RunToFirstFrame(const fs::path& data, bool window) {
    StartTimes times;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return times;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        dup2(pipeEnds[1], 3);
        std::vector<const char*> args = {GG_PROGRAM,   "--frames", "2",        "--data-dir",
                                         data.c_str(), "--record", "/dev/fd/3"};
        if (!window) {
            args.push_back("--headless");
        }
        args.push_back(nullptr);
        execv(GG_PROGRAM, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string record;
    char chunk[4096];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        record.append(chunk, static_cast<std::size_t>(got));
        if (times.toFirstFrame < 0 && record.find("\nframe ") != std::string::npos) {
            times.toFirstFrame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    times.cpu = CpuSeconds(usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        times.toFirstFrame = -1;
    }
    return times;
}

// Arguments: window (0 headless, 1 offscreen window), returning (0 a new data folder each time).
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    const bool returning = state.range(1) != 0;
    const fs::path data = fs::temp_directory_path() /
                          ("groovegrid-start-bench-" + std::to_string(std::random_device{}()));
    if (returning) {
        RunToFirstFrame(data, window);
    }
    double cpu = 0;
    for (auto _ : state) {
        if (!returning) {
            fs::remove_all(data);
        }
        const StartTimes times = RunToFirstFrame(data, window);
        if (times.toFirstFrame < 0) {
            state.SkipWithError("the program did not run to its first frame");
            break;
        }
        state.SetIterationTime(times.toFirstFrame);
        cpu += times.cpu;
    }
    state.counters["cpu_ms_a_run"] = benchmark::Counter(
        cpu * 1000 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    std::error_code ignored;
    fs::remove_all(data, ignored);
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"window", "returning"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
