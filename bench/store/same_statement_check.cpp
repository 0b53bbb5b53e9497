#include "same_statement_check.h"

#include "account_values.h"
#include "bench_database.h"
#include "raw_sqlite_operations.h"
#include "store_arguments.h"

#include <StatementTrace.h>
#include <dllRuro.h>

std::string firstAddRuroStatementMismatch(int accounts)
{
    BenchDatabase scratch(0);
    dllRuro store(scratch.folder());
    AccountGenerator generator(7);
    QString executed;
    ruro::setStatementTrace([&](const QString& statement) { executed = statement; });
    std::string mismatch;
    for (int i = 0; i < accounts && mismatch.empty(); ++i) {
        const AccountValues account = generator.next(scratch.takeNextId());
        StoreArguments arguments = addRuroArguments(account);
        executed.clear();
        const bool added = store.AddRuro(arguments.text, arguments.fee, arguments.startDate);
        const std::string raw = rawsqlite::addRuroStatement(account);
        if (!added || executed.toStdString() != raw)
            mismatch = "store: " + executed.toStdString() + "\nraw:   " + raw;
    }
    ruro::setStatementTrace({});
    return mismatch;
}
