#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// How long one call took: on the wall clock, and in processor time of this process
// (user and kernel), which a busy machine disturbs far less.
struct CallTime
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

// The time of every single call, kept per benchmark and per repetition, so that the
// comparison reports the median call rather than the mean of a batch.
class OperationSamples
{
public:
    using Repetitions = std::vector<std::vector<CallTime>>;

    static void addRepetition(const std::string& benchmark, std::vector<CallTime> calls);
    static const Repetitions* find(const std::string& benchmark);

private:
    static std::map<std::string, Repetitions>& all();
};

double medianOf(std::vector<double> values);
double medianWallSeconds(const std::vector<CallTime>& calls);

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <typename Call>
CallTime timeCall(Call&& call, bool& succeeded)
{
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    succeeded = call();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), processCpuSeconds() - cpuStart};
}

// The input of a call that needs none.
inline int noInput()
{
    return 0;
}

// Runs the benchmark loop, timing each call on its own; prepare() runs before each
// call outside the timing and hands the call its input. A call that returns false
// stops the benchmark with an error.
template <typename Prepare, typename Call>
void timeEachCall(benchmark::State& state, const std::string& benchmark, Prepare prepare, Call call)
{
    std::vector<CallTime> calls;
    calls.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        auto input = prepare();
        bool succeeded = false;
        const CallTime time = timeCall([&] { return call(input); }, succeeded);
        if (!succeeded) {
            state.SkipWithError((benchmark + " failed").c_str());
            return;
        }
        state.SetIterationTime(time.wallSeconds);
        calls.push_back(time);
    }
    state.counters["median_ms"] = medianWallSeconds(calls) * 1e3;
    OperationSamples::addRepetition(benchmark, std::move(calls));
}
