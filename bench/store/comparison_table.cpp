#include "comparison_table.h"

#include "bench_files.h"
#include "operation_samples.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Clock = double CallTime::*;

struct Figure
{
    double median = 0;  // seconds, over every call of every repetition
    double lowest = 0;  // the fastest repetition's median
    double highest = 0; // the slowest repetition's median
    size_t calls = 0;
};

std::optional<Figure> figure(const std::string& benchmark, Clock clock)
{
    const OperationSamples::Repetitions* repetitions = OperationSamples::find(benchmark);
    if (!repetitions || repetitions->empty())
        return std::nullopt;
    std::vector<double> all;
    std::vector<double> medians;
    for (const std::vector<CallTime>& calls : *repetitions) {
        std::vector<double> seconds;
        for (const CallTime& call : calls)
            seconds.push_back(call.*clock);
        all.insert(all.end(), seconds.begin(), seconds.end());
        medians.push_back(medianOf(std::move(seconds)));
    }
    Figure f;
    f.calls = all.size();
    f.median = medianOf(std::move(all));
    f.lowest = *std::min_element(medians.begin(), medians.end());
    f.highest = *std::max_element(medians.begin(), medians.end());
    return f;
}

std::string timeText(const std::optional<Figure>& f)
{
    if (!f)
        return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.3f ms [%.3f-%.3f]", f->median * 1e3, f->lowest * 1e3, f->highest * 1e3);
    return text;
}

std::string ratioText(const std::optional<Figure>& store, const std::optional<Figure>& raw)
{
    if (!store || !raw || raw->median <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", store->median / raw->median);
    return text;
}

std::string verdict(const std::optional<Figure>& store, const std::optional<Figure>& raw, double limit)
{
    if (limit <= 0)
        return "(no target)";
    if (!store || !raw)
        return "(not run)";
    char text[48];
    std::snprintf(text, sizeof text, "<= %.1fx: %s", limit, store->median <= raw->median * limit ? "met" : "NOT MET");
    return text;
}

std::string thousands(long long value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value).toStdString();
}

double mebibytes(long long bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// The median of store/raw over calls made in pairs, one right after the other.
std::optional<double> pairedRatio(const std::string& rawBenchmark, const std::string& storeBenchmark, Clock clock)
{
    const OperationSamples::Repetitions* raw = OperationSamples::find(rawBenchmark);
    const OperationSamples::Repetitions* store = OperationSamples::find(storeBenchmark);
    if (!raw || !store || raw->size() != store->size())
        return std::nullopt;
    std::vector<double> ratios;
    for (size_t r = 0; r < raw->size(); ++r) {
        if ((*raw)[r].size() != (*store)[r].size())
            return std::nullopt;
        for (size_t i = 0; i < (*raw)[r].size(); ++i)
            ratios.push_back((*store)[r][i].*clock / ((*raw)[r][i].*clock));
    }
    if (ratios.empty())
        return std::nullopt;
    return medianOf(std::move(ratios));
}

struct Row
{
    const char* operation;
    int accounts;
    double limit; // store/raw on the wall clock; 0 for none
};

const Row Rows[] = {{"AddRuro", 0, 1.1},
                    {"LoadLawns", benchfiles::SmallList, 1.5},
                    {"LoadLawns", benchfiles::LargeList, 1.5},
                    {"GetNewRuroID", benchfiles::LargeList, 0},
                    {"RefreshLawns", benchfiles::LargeList, 0}};

void printTable(Clock clock, bool withTargets)
{
    std::printf("%-22s %-7s %-30s %-30s %-30s %-10s %-11s %s\n", "Operation", "Calls", "Raw SQLite (std::string)",
                "Raw SQLite (QString)", "Store (dllRuro)", "Store/raw", "Store/rawQ",
                withTargets ? "Target vs raw" : "");
    for (const Row& row : Rows) {
        const auto raw = figure(benchfiles::benchmarkName(row.operation, row.accounts, "raw"), clock);
        const auto rawQ = figure(benchfiles::benchmarkName(row.operation, row.accounts, "raw_qstring"), clock);
        const auto store = figure(benchfiles::benchmarkName(row.operation, row.accounts, "store"), clock);
        if (!raw && !store)
            continue;
        std::string label = row.operation;
        if (row.accounts)
            label += ' ' + thousands(row.accounts);
        const size_t calls = store ? store->calls : raw->calls;
        std::printf("%-22s %-7s %-30s %-30s %-30s %-10s %-11s %s\n", label.c_str(),
                    thousands(static_cast<long long>(calls)).c_str(), timeText(raw).c_str(), timeText(rawQ).c_str(),
                    timeText(store).c_str(), ratioText(store, raw).c_str(), ratioText(store, rawQ).c_str(),
                    withTargets ? verdict(store, raw, row.limit).c_str() : "");
    }
    const auto paired = pairedRatio(benchfiles::benchmarkName("AddRuro", 0, "raw"),
                                    benchfiles::benchmarkName("AddRuro", 0, "store"), clock);
    if (paired)
        std::printf("AddRuro calls alternate raw and store; the median of the per-pair ratios store/raw is %.3fx\n",
                    *paired);
}

} // namespace

void printTimingComparison()
{
    std::printf("\nWall clock: median per call over every call of every repetition (calls per side);\n"
                "[fastest-slowest repetition median]\n");
    printTable(&CallTime::wallSeconds, true);
    std::printf("\nProcessor time of the process (user + kernel) per call, the same calls: less disturbed by\n"
                "other work on the machine, blind to waiting on the disk\n");
    printTable(&CallTime::cpuSeconds, false);
}

void printMemoryComparison(long long rawTextBytes, int accounts, const std::map<std::string, SnapshotMemory>& sides)
{
    std::printf("\nMemory of the %s-account list, one fresh process per side\n", thousands(accounts).c_str());
    std::printf("Raw text (UTF-8 bytes of every value, numbers as text): %s bytes = %.1f MiB\n",
                thousands(rawTextBytes).c_str(), mebibytes(rawTextBytes));
    std::printf("%-24s %-22s %-22s %-22s %s\n", "Side", "Peak growth (VmHWM)", "Held (VmRSS growth)",
                "RecordSet::byteSize", "Rows");
    const auto cell = [&](long long bytes) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f MiB (%.2fx)", mebibytes(bytes), double(bytes) / double(rawTextBytes));
        return std::string(text);
    };
    const std::pair<const char*, const char*> labels[] = {
        {"store", "Store (LoadLawns)"}, {"raw", "Raw into std::string"}, {"raw_qstring", "Raw into QString"}};
    for (const auto& [side, label] : labels) {
        const auto found = sides.find(side);
        if (found == sides.end())
            continue;
        const SnapshotMemory& m = found->second;
        std::printf("%-24s %-22s %-22s %-22s %s%s\n", label, cell(m.peakGrowth).c_str(), cell(m.retainedGrowth).c_str(),
                    m.recordSetBytes ? cell(m.recordSetBytes).c_str() : "-", thousands(m.rows).c_str(),
                    m.peakWasReset ? "" : "  (peak not reset: an upper bound)");
    }
    const auto store = sides.find("store");
    if (store != sides.end())
        std::printf("Target: store peak < 2.5x raw text: %s\n",
                    double(store->second.peakGrowth) < 2.5 * double(rawTextBytes) ? "met" : "NOT MET");
}
