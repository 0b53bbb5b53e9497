#include "operation_samples.h"

#include <algorithm>

std::map<std::string, OperationSamples::Repetitions>& OperationSamples::all()
{
    static std::map<std::string, Repetitions> samples;
    return samples;
}

void OperationSamples::addRepetition(const std::string& benchmark, std::vector<CallTime> calls)
{
    all()[benchmark].push_back(std::move(calls));
}

const OperationSamples::Repetitions* OperationSamples::find(const std::string& benchmark)
{
    const auto found = all().find(benchmark);
    return found == all().end() ? nullptr : &found->second;
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

double medianWallSeconds(const std::vector<CallTime>& calls)
{
    std::vector<double> wall;
    wall.reserve(calls.size());
    for (const CallTime& call : calls)
        wall.push_back(call.wallSeconds);
    return medianOf(std::move(wall));
}
