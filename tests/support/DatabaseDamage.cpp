#include "DatabaseDamage.h"

#include <QFile>
#include <sqlite3.h>

#include <stdexcept>

namespace {

void run(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const bool done = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    if (!done)
        throw std::runtime_error("cannot prepare the database to damage");
}

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot damage the database");
}

} // namespace

void damageDatabase(const QString& path, Damage damage)
{
    run(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO tblMain (RuroID, Company, Notes) SELECT 'L-' || i, 'Lawn ' || i, "
              "printf('%.*c', 200, 'n') FROM n;");
    QFile file(path);
    const qint64 size = file.size();
    const int page = 4096;
    switch (damage) {
    case Damage::Garbage:
        file.remove();
        overwrite(path, 0, QByteArray(3 * page, 'x'));
        break;
    case Damage::Truncated:
        file.resize(size / 2);
        break;
    case Damage::ZeroLength:
        file.resize(0);
        break;
    case Damage::OverwrittenPages:
        overwrite(path, size / 2, QByteArray(2 * page, char(0xA5)));
        break;
    case Damage::OtherDatabase:
        run(path, "DROP TABLE tblMain; DROP TABLE tblEquip; DROP TABLE tblInvoice; DROP TABLE tblOwner; "
                  "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);");
        break;
    }
}
