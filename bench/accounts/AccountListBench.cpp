// The account edit form's list over 10,000 and 100,000 accounts, against a
// QTreeWidget filled row by row with the same accounts:
//   - opening frmEditRuro until its list has painted, with LoadLawns alone timed in the
//     same iteration (counter "LoadLawns_ms" and the ratio "vs_LoadLawns");
//   - one click on a column header until the list has painted again;
//   - the process's memory growth with the list open, measured in a fresh child
//     process, against the snapshot's RecordSet::byteSize();
//   - one keystroke in the list's filter box: the filtering alone, and until the list
//     has painted again; the first filter's preparing of every row's text, and the
//     bytes the filter then holds beside the snapshot.
// Runs offscreen; the databases are made once per run in temporary program folders.
#include "TestDatabase.h"

#include "accounts/frmEditRuro.h"
#include "dllRuro.h"
#include "shell/RecordFilterProxy.h"
#include "shell/RecordList.h"
#include "shell/RecordSetModel.h"
#include "shell/modGlobal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTreeView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr int EditListColumns = 24;
constexpr int WarmUpAccounts = 10;
constexpr int AccountNameColumn = 1;
constexpr int FeeColumn = 9;

// The edit list's record set columns, in list order, and their formats.
const char* const Fields[EditListColumns] = {"RuroID", "RuroName", "LName", "FName", "Address", "City",
                                             "State", "Zip", "Phone1", "Fee", "StartDate", "Schedule",
                                             "Mow", "Edge", "Mulch", "Rake", "Vacuum", "Spray",
                                             "Fertilize", "Blow", "Water", "Other", "Notes", "Company"};

QString fillStatement(int accounts)
{
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,Mow,Edge,Mulch,"
               "Rake,Vacuum,Spray,Fertilize,Blow,Water,Other,StartDate,RuroName,Notes,Schedule) "
               "SELECT 'L-' || i, 'Lastname' || ((i * 7919) % %1), 'First' || (i % 613), "
               "CASE WHEN i % 3 = 0 THEN 'Green Acres ' || (i % 997) ELSE 'First' || (i % 613) || ' Lastname' "
               "|| ((i * 7919) % %1) END, i || ' Elm Street', 'Springfield', 'IL', '627' || (i % 100), "
               "'217-555-' || (1000 + i % 9000), (i * 37) % 500 + 0.5, "
               "CASE WHEN i % 2 = 0 THEN 'YES' ELSE 'NO' END, 'YES', 'NO', 'NO', 'NO', "
               "CASE WHEN i % 5 = 0 THEN 'YES' ELSE 'NO' END, 'NO', 'YES', 'NO', 'NO', "
               "((i % 12) + 1) || '/' || ((i % 28) + 1) || '/' || (1995 + i % 30), "
               "'First' || (i % 613) || ' Lastname' || ((i * 7919) % %1), "
               "CASE WHEN i % 4 = 0 THEN 'Gate code ' || (i % 10000) || ', dog in the back yard' ELSE '' END, "
               "CASE i % 3 WHEN 0 THEN 'Weekly' WHEN 1 THEN 'Bi-Weekly' ELSE 'Monthly' END FROM n;")
        .arg(accounts);
}

// A program folder whose database holds `accounts` accounts, made once per size.
const TestDatabase& database(int accounts)
{
    static std::map<int, std::unique_ptr<TestDatabase>> made;
    auto& db = made[accounts];
    if (!db) {
        db = std::make_unique<TestDatabase>();
        db->exec(fillStatement(accounts));
    }
    return *db;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Lets events run until the widget has painted once more.
void untilPainted(PaintCounter& counter)
{
    const int before = counter.paints;
    for (int round = 0; round < 1000 && counter.paints == before; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

double millisecondsOf(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

std::unique_ptr<frmEditRuro> openEditForm(PaintCounter*& counter)
{
    auto form = std::make_unique<frmEditRuro>();
    counter = new PaintCounter(form->lvLawns->viewport());
    counter->setParent(form.get());
    form->Form_Load();
    form->show();
    untilPainted(*counter);
    return form;
}

// The rows as the old list control took them: one item per row, every cell's text
// formatted as the edit list shows it.
std::unique_ptr<QTreeWidget> fillTreeWidget(const RecordSet& records, PaintCounter*& counter)
{
    auto tree = std::make_unique<QTreeWidget>();
    counter = new PaintCounter(tree->viewport());
    counter->setParent(tree.get());
    tree->setColumnCount(EditListColumns);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    int source[EditListColumns];
    ColumnFormat formats[EditListColumns];
    for (int column = 0; column < EditListColumns; ++column) {
        source[column] = records.columnIndex(QString::fromLatin1(Fields[column]));
        formats[column] = column == FeeColumn ? ColumnFormat::Money
                          : column == 10     ? ColumnFormat::ShortDate
                                             : ColumnFormat::Text;
    }
    for (int row = 0; row < records.recordCount(); ++row) {
        QStringList texts;
        texts.reserve(EditListColumns);
        for (int column = 0; column < EditListColumns; ++column)
            texts.append(RecordSetModel::formatValue(records.valueAt(row, source[column]), formats[column]));
        new QTreeWidgetItem(tree.get(), texts);
    }
    tree->show();
    untilPainted(*counter);
    return tree;
}

// What the first window and the first painted rows of a run cost (fonts, style,
// caches) is paid before anything is timed, as the program has paid it for its main
// window by the time the operator opens a form.
void warmUp()
{
    modGlobal::setProgramFolder(database(WarmUpAccounts).folder());
    PaintCounter* counter = nullptr;
    openEditForm(counter).reset();
    fillTreeWidget(*dllRuro(database(WarmUpAccounts).folder()).LoadLawns(), counter).reset();
}

void BM_OpenEditForm(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    modGlobal::setProgramFolder(database(accounts).folder());
    double loadMs = 0;
    double openMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            dllRuro store(database(accounts).folder());
            benchmark::DoNotOptimize(store.LoadLawns());
        }
        loadMs += millisecondsOf(timer);

        timer.restart();
        PaintCounter* counter = nullptr;
        std::unique_ptr<frmEditRuro> form = openEditForm(counter);
        const double elapsed = millisecondsOf(timer);
        openMs += elapsed;
        state.SetIterationTime(elapsed / 1e3);
        if (form->lawns()->rowCount() != accounts)
            state.SkipWithError("the list does not hold every account");
    }
    state.counters["LoadLawns_ms"] = loadMs / double(state.iterations());
    state.counters["vs_LoadLawns"] = openMs / loadMs;
}
BENCHMARK(BM_OpenEditForm)->Arg(10000)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Typing a name into the filter box, a key at a time, then taking it back: each
// iteration is one keystroke.
void BM_FilterKeystroke(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    modGlobal::setProgramFolder(database(accounts).folder());
    PaintCounter* counter = nullptr;
    std::unique_ptr<frmEditRuro> form = openEditForm(counter);
    RecordList* list = form->lawns();
    QElapsedTimer timer;
    timer.start();
    list->setFilterText(QStringLiteral("x"));
    const double prepareMs = millisecondsOf(timer);
    list->setFilterText(QString());
    untilPainted(*counter);

    const QStringList typed{"g", "gr", "gre", "gree", "green", "green ", "green a", "green ac", "green acr",
                            "green acre", "green acres 1", "green acres 12", "green acres 1", "green acres",
                            "green", "gr", ""};
    qsizetype next = 0;
    double filterMs = 0;
    double paintedMs = 0;
    for (auto _ : state) {
        timer.restart();
        list->setFilterText(typed[next]);
        filterMs += millisecondsOf(timer);
        untilPainted(*counter);
        const double elapsed = millisecondsOf(timer);
        paintedMs += elapsed;
        state.SetIterationTime(elapsed / 1e3);
        next = (next + 1) % typed.size();
    }
    list->setFilterText(QStringLiteral("green"));
    state.counters["filter_ms"] = filterMs / double(state.iterations());
    state.counters["painted_ms"] = paintedMs / double(state.iterations());
    state.counters["prepare_ms"] = prepareMs;
    state.counters["filter_MB"] = double(list->filter()->byteSize()) / 1e6;
    state.counters["snapshot_MB"] = double(list->model()->recordSet()->byteSize()) / 1e6;
}
BENCHMARK(BM_FilterKeystroke)->Arg(10000)->Arg(100000)->Iterations(51)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillTreeWidget(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    double loadMs = 0;
    double openMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        RecordSetPtr records;
        {
            dllRuro store(database(accounts).folder());
            records = store.LoadLawns();
        }
        loadMs += millisecondsOf(timer);
        PaintCounter* counter = nullptr;
        std::unique_ptr<QTreeWidget> tree = fillTreeWidget(*records, counter);
        const double elapsed = millisecondsOf(timer);
        openMs += elapsed;
        state.SetIterationTime(elapsed / 1e3);
    }
    state.counters["LoadLawns_ms"] = loadMs / double(state.iterations());
    state.counters["vs_LoadLawns"] = openMs / loadMs;
}
BENCHMARK(BM_FillTreeWidget)->Arg(10000)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortEditList(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    const int column = int(state.range(1));
    modGlobal::setProgramFolder(database(accounts).folder());
    PaintCounter* counter = nullptr;
    std::unique_ptr<frmEditRuro> form = openEditForm(counter);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        form->lawns()->sortByColumn(column);
        untilPainted(*counter);
        state.SetIterationTime(millisecondsOf(timer) / 1e3);
    }
}
BENCHMARK(BM_SortEditList)
    ->ArgsProduct({{10000, 100000}, {AccountNameColumn, FeeColumn}})
    ->ArgNames({"accounts", "column"})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SortTreeWidget(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    const int column = int(state.range(1));
    RecordSetPtr records = dllRuro(database(accounts).folder()).LoadLawns();
    PaintCounter* counter = nullptr;
    std::unique_ptr<QTreeWidget> tree = fillTreeWidget(*records, counter);
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tree->sortItems(column, order);
        untilPainted(*counter);
        state.SetIterationTime(millisecondsOf(timer) / 1e3);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortTreeWidget)
    ->ArgsProduct({{10000, 100000}, {AccountNameColumn, FeeColumn}})
    ->ArgNames({"accounts", "column"})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- memory, each measurement in a process of its own ----

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 settledResidentBytes()
{
    QCoreApplication::processEvents();
    malloc_trim(0);
    return residentBytes();
}

// Child process: opens the list once over a few accounts (so that what the first
// window and the first painted rows cost is in the baseline), then over the full
// database, and prints "<growth bytes> <snapshot bytes>".
int measureMemory(const QString& kind, const QString& warmUpFolder, const QString& fullFolder)
{
    PaintCounter* counter = nullptr;
    qint64 snapshot = 0;
    if (kind == QLatin1String("form")) {
        modGlobal::setProgramFolder(warmUpFolder);
        openEditForm(counter).reset();
        modGlobal::SharedRuro.reset();
        const qint64 before = settledResidentBytes();
        modGlobal::setProgramFolder(fullFolder);
        std::unique_ptr<frmEditRuro> form = openEditForm(counter);
        snapshot = form->lawns()->model()->recordSet()->byteSize();
        const qint64 after = settledResidentBytes();
        std::printf("%lld %lld\n", static_cast<long long>(after - before), static_cast<long long>(snapshot));
        return 0;
    }
    fillTreeWidget(*dllRuro(warmUpFolder).LoadLawns(), counter).reset();
    const qint64 before = settledResidentBytes();
    std::unique_ptr<QTreeWidget> tree;
    {
        RecordSetPtr records = dllRuro(fullFolder).LoadLawns();
        snapshot = records->byteSize();
        tree = fillTreeWidget(*records, counter);
    }
    const qint64 after = settledResidentBytes();
    std::printf("%lld %lld\n", static_cast<long long>(after - before), static_cast<long long>(snapshot));
    return 0;
}

void BM_MemoryGrowth(benchmark::State& state, const char* kind)
{
    const int accounts = int(state.range(0));
    const QString warmUp = database(WarmUpAccounts).folder();
    const QString full = database(accounts).folder();
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--memory"), QString::fromLatin1(kind), warmUp, full});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 2) {
            state.SkipWithError("the measuring process gave no figures");
            return;
        }
        const double growth = figures[0].toDouble();
        const double snapshot = figures[1].toDouble();
        state.counters["growth_MB"] = growth / 1e6;
        state.counters["snapshot_MB"] = snapshot / 1e6;
        state.counters["vs_snapshot"] = growth / snapshot;
    }
}
BENCHMARK_CAPTURE(BM_MemoryGrowth, edit_form, "form")->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MemoryGrowth, tree_widget, "tree")->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--memory")
        return measureMemory(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4]));
    benchmark::Initialize(&argc, argv);
    warmUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
