#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The time from fork until the child's session record holds its first frame, read from a pipe:
// the recorder sends a frame's block on when the next frame begins.
double HeadlessSecondsToFirstFrame(const fs::path& data) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        dup2(pipeEnds[1], 3);
        execl(GG_PROGRAM, GG_PROGRAM, "--headless", "--frames", "2", "--data-dir", data.c_str(),
              "--record", "/dev/fd/3", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string record;
    double seconds = -1;
    char chunk[4096];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        record.append(chunk, static_cast<std::size_t>(got));
        if (seconds < 0 && record.find("\nframe ") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// From the headless program's start to its first frame, with a new data folder each time.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() /
                          ("groovegrid-headless-start-" + std::to_string(std::random_device{}()));
    for (auto _ : state) {
        fs::remove_all(data);
        const double seconds = HeadlessSecondsToFirstFrame(data);
        if (seconds < 0) {
            state.SkipWithError("the program did not run to its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
