#include "bench_files.h"

#include <map>
#include <memory>

namespace benchfiles {

BenchDatabase& accounts(int count)
{
    static std::map<int, std::unique_ptr<BenchDatabase>> files;
    auto& file = files[count];
    if (!file)
        file = std::make_unique<BenchDatabase>(count);
    return *file;
}

BenchDatabase& inserts()
{
    static BenchDatabase file(InsertFileStartAccounts);
    return file;
}

std::string benchmarkName(const char* operation, int accounts, const char* side)
{
    std::string name = operation;
    if (accounts > 0)
        name += '/' + std::to_string(accounts);
    return name + '/' + side;
}

} // namespace benchfiles
