#include "bench_database.h"

#include "account_values.h"
#include "raw_sqlite_operations.h"

#include <db/Migrations.h>

#include <QDir>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr std::uint32_t FillSeed = 20070602;

const char* const InsertAccount =
    "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,"
    "Mow,Edge,Mulch,Rake,Vacuum,Spray,Fertilize,Blow,Water,Other,StartDate,RuroName,Notes,Schedule,"
    "ModDate,AcctBalance,PastDueAmount,LastPayment,UpToDate) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

void bindText(sqlite3_stmt* statement, int& index, const std::string& value)
{
    sqlite3_bind_text(statement, ++index, value.data(), int(value.size()), SQLITE_STATIC);
}

void bindOptional(sqlite3_stmt* statement, int& index, const std::optional<std::string>& value)
{
    if (value)
        bindText(statement, index, *value);
    else
        sqlite3_bind_null(statement, ++index);
}

} // namespace

BenchDatabase::BenchDatabase(int accounts)
{
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("ruro")))
        throw std::runtime_error("cannot make a temporary program folder");
    ruro::migrations::createDatabase(QString::fromStdString(path()));
    fill(accounts);
}

std::string BenchDatabase::path() const
{
    return m_dir.filePath(QStringLiteral("ruro/ruro.mow")).toStdString();
}

void BenchDatabase::fill(int accounts)
{
    if (accounts == 0)
        return;
    rawsqlite::Connection connection(path());
    connection.exec("PRAGMA synchronous=OFF; BEGIN");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), InsertAccount, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(connection.handle()));

    AccountGenerator generator(FillSeed);
    for (int i = 0; i < accounts; ++i) {
        const AccountValues a = generator.next(++m_lastId);
        int index = 0;
        for (const std::string* value : {&a.ruroId, &a.lastName, &a.firstName, &a.company, &a.address, &a.city,
                                         &a.state, &a.zip, &a.phone})
            bindText(statement, index, *value);
        sqlite3_bind_double(statement, ++index, double(a.fee));
        for (const std::string& service : a.services)
            bindText(statement, index, service);
        bindText(statement, index, a.startDate);
        bindText(statement, index, a.ruroName);
        bindText(statement, index, a.notes);
        bindText(statement, index, a.schedule);
        bindOptional(statement, index, a.modDate);
        sqlite3_bind_double(statement, ++index, a.accountBalance);
        sqlite3_bind_double(statement, ++index, a.pastDueAmount);
        sqlite3_bind_double(statement, ++index, a.lastPayment);
        bindOptional(statement, index, a.upToDate);
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(statement);
            throw std::runtime_error(sqlite3_errmsg(connection.handle()));
        }
    }
    sqlite3_finalize(statement);
    connection.exec("COMMIT");
    m_accounts = accounts;
}
