#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

// The time of every single call, kept per benchmark and per repetition, so that the
// comparison reports the median call rather than the mean of a batch.
class OperationSamples
{
public:
    using Repetitions = std::vector<std::vector<double>>; // seconds per call

    static void addRepetition(const std::string& benchmark, std::vector<double> seconds);
    static const Repetitions* find(const std::string& benchmark);

private:
    static std::map<std::string, Repetitions>& all();
};

double medianOf(std::vector<double> values);

template <typename Call>
double secondsFor(Call&& call, bool& succeeded)
{
    const auto start = std::chrono::steady_clock::now();
    succeeded = call();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Runs the benchmark loop, timing each call on its own; prepare() runs before each
// call outside the timing and hands the call its input. A call that returns false
// stops the benchmark with an error.
template <typename Prepare, typename Call>
void timeEachCall(benchmark::State& state, const std::string& benchmark, Prepare prepare, Call call)
{
    std::vector<double> seconds;
    seconds.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        auto input = prepare();
        bool succeeded = false;
        const double elapsed = secondsFor([&] { return call(input); }, succeeded);
        if (!succeeded) {
            state.SkipWithError((benchmark + " failed").c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    state.counters["median_ms"] = medianOf(seconds) * 1e3;
    OperationSamples::addRepetition(benchmark, std::move(seconds));
}
