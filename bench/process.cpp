// Whole-process figures of the real binary, as a player or a phone would see them:
// - start to the first drawn frame in a window (offscreen driver): the process runs with --frames 1,
//   so the time runs from the start of the process to its end after the first frame; budget 0.5 s;
// - peak resident memory with a full tank: the window's autopilot plays a piranha game at level 5
//   with every good of the shop at its maximum for 300 drawn frames; budget 150 MB;
// - headless speed: game seconds the autopilot demo plays per wall second, start-up included;
//   budget 200.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_support.h"
#include "game/menu.h"

namespace {

struct ProcessRun {
    double seconds = 0.0;
    double peakMiB = 0.0;
};

// Runs the game binary with `arguments` on the offscreen video driver and a silent audio driver,
// its standard output into `output` (when given), and waits for it; throws when it fails.
ProcessRun runGame(const std::vector<std::string>& arguments, const std::filesystem::path& output = {}) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = ::open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (out < 0 || null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(null, 2) < 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> words{CORALWICK_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the game binary failed");
    ProcessRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

std::vector<std::string> gameArguments(const std::filesystem::path& dataDir) {
    return {"--seed", "11", "--device-id", "bench-device", "--day-of-year", "100", "--data-dir", dataDir.string()};
}

// One run of the game an iteration, timed; the highest peak memory of the runs goes in "peakMiB".
void timeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
    double peak = 0.0;
    for (auto _ : state) {
        const ProcessRun run = runGame(arguments);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peakMiB"] = peak;
}

void processStartToFirstFrame(benchmark::State& state) {
    bench::ScratchFolder folder;
    std::vector<std::string> arguments = gameArguments(folder.path());
    arguments.insert(arguments.end(), {"--frames", "1"});
    runGame(arguments);  // the first start of a data folder also writes its install salt
    timeRuns(state, arguments);
    state.SetLabel("budget 500 ms, process start to exit after the first frame");
}
BENCHMARK(processStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void processPeakMemoryFullTank(benchmark::State& state) {
    bench::ScratchFolder folder;
    {
        GameSession session(bench::sessionOptions(folder.path()));
        bench::ownEveryGoodAtItsMaximum();
        gameContext().prefs->writeInt(savedKeys::gameLockKey(menu::piranhaGame), 5);
        gameContext().prefs->save();
    }
    std::vector<std::string> arguments = gameArguments(folder.path());
    arguments.insert(arguments.end(), {"--demo", "--games", "piranha", "--frames", "300"});
    timeRuns(state, arguments);
    state.SetLabel("budget 150 MB");
}
BENCHMARK(processPeakMemoryFullTank)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void demoGameSecondsPerSecond(benchmark::State& state) {
    bench::ScratchFolder folder;
    const std::filesystem::path output = folder.path() / "demo.jsonl";
    double gameSeconds = 0.0, wallSeconds = 0.0;
    int seed = 1;
    for (auto _ : state) {
        std::vector<std::string> arguments = gameArguments(folder.path() / std::to_string(seed));
        arguments[1] = std::to_string(seed++);
        arguments.insert(arguments.end(), {"--demo", "--headless"});
        const ProcessRun run = runGame(arguments, output);
        state.SetIterationTime(run.seconds);
        wallSeconds += run.seconds;
        std::ifstream lines(output);
        for (std::string line; std::getline(lines, line);)
            gameSeconds += nlohmann::json::parse(line).at("gameSeconds").get<double>();
    }
    state.counters["gameSecondsPerSecond"] = gameSeconds / wallSeconds;
    state.SetLabel("budget 200 game s per s, start-up included");
}
BENCHMARK(demoGameSecondsPerSecond)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
