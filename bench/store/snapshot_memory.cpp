#include "snapshot_memory.h"

#include "benchmark_plan.h"
#include "peak_memory.h"
#include "raw_sqlite_operations.h"

#include <QDir>
#include <dllRuro.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

const char* const SideOption = "--snapshot-probe=";
const char* const FolderOption = "--snapshot-folder=";

std::string databasePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("ruro/ruro.mow")).toStdString();
}

// Loads the list once, after one small query has brought every library and cache
// into the process, and prints the memory it took.
template <typename Warm, typename Load>
int probe(Warm warm, Load load)
{
    warm();
    SnapshotMemory result;
    result.peakWasReset = resetPeakMemory();
    const ResidentMemory before = residentMemory();
    const bool loaded = load(result);
    const ResidentMemory after = residentMemory();
    result.peakGrowth = after.peakBytes - before.currentBytes;
    result.retainedGrowth = after.currentBytes - before.currentBytes;
    std::printf("%lld %lld %lld %lld %d\n", result.peakGrowth, result.retainedGrowth, result.recordSetBytes,
                result.rows, int(result.peakWasReset));
    return loaded ? 0 : 1;
}

int probeStore(const QString& folder)
{
    dllRuro store(folder);
    RecordSetPtr snapshot;
    return probe([&] { store.GetNewRuroID(); },
                 [&](SnapshotMemory& result) {
                     snapshot = store.LoadLawns();
                     if (snapshot) {
                         result.rows = snapshot->recordCount();
                         result.recordSetBytes = snapshot->byteSize();
                     }
                     return bool(snapshot);
                 });
}

template <typename Query>
int probeRaw(const QString& folder, Query query)
{
    const std::string path = databasePath(folder);
    decltype(query(path, "")) rows;
    return probe([&] { query(path, plan::GetNewRuroIdSql); },
                 [&](SnapshotMemory& result) {
                     rows = query(path, plan::LoadLawnsSql);
                     result.rows = rows.columns.empty() ? 0 : qint64(rows.cells.size() / rows.columns.size());
                     return !rows.columns.empty();
                 });
}

} // namespace

SnapshotMemory measureSnapshotInChildProcess(const std::string& side, const QString& folder)
{
    const std::string output = runSelfInChildProcess({SideOption + side, FolderOption + folder.toStdString()});
    std::istringstream in(output);
    SnapshotMemory result;
    int reset = 0;
    if (!(in >> result.peakGrowth >> result.retainedGrowth >> result.recordSetBytes >> result.rows >> reset))
        throw std::runtime_error("unexpected answer from the measuring process: " + output);
    result.peakWasReset = reset != 0;
    return result;
}

std::optional<int> runSnapshotProbeIfAsked(int argc, char** argv)
{
    std::string side;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], SideOption, std::strlen(SideOption)) == 0)
            side = argv[i] + std::strlen(SideOption);
        else if (std::strncmp(argv[i], FolderOption, std::strlen(FolderOption)) == 0)
            folder = QString::fromLocal8Bit(argv[i] + std::strlen(FolderOption));
    }
    if (side.empty())
        return std::nullopt;
    if (side == "store")
        return probeStore(folder);
    if (side == "raw")
        return probeRaw(folder, rawsqlite::queryIntoStdStrings);
    if (side == "raw_qstring")
        return probeRaw(folder, rawsqlite::queryIntoQStrings);
    std::fprintf(stderr, "unknown side %s\n", side.c_str());
    return 2;
}
