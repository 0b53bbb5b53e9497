#include "dllRuro.h"

#include "StatementText.h"
#include "db/Connection.h"

#include <iterator>

using namespace ruro::statement;

namespace {

// The profile's columns that came after its two statements were fixed. Both arrays
// carry them from element 10 on, so that an array of today's length saves as it
// always did; UpdateOwner's callers then pass element 9, the version, blank or not.
constexpr int FirstLaterElement = 10;
enum class LaterValue : quint8 { Cleaned, Unchanged };
struct LaterColumn
{
    const char* column;
    LaterValue value;
};
constexpr LaterColumn LaterColumns[] = {
    {"Email", LaterValue::Cleaned},
    {"WebAddress", LaterValue::Cleaned},
    {"InvoiceLayout", LaterValue::Unchanged}, // "Classic" or "Modern", a fixed choice
};

// The second statement of a profile save, which writes the later columns the caller
// passed to the rows the first statement wrote; empty when the array has none.
QString laterColumnsStatement(QStringList& strText, const QString& rows)
{
    QString assignments;
    for (int i = 0; i < int(std::size(LaterColumns)) && FirstLaterElement + i < strText.size(); ++i) {
        const LaterColumn& later = LaterColumns[i];
        QString& value = strText[FirstLaterElement + i];
        assignments += later.value == LaterValue::Cleaned ? assignQuoted(later.column, clean(value))
                                                          : assignUnchanged(later.column, value);
    }
    if (assignments.isEmpty())
        return {};
    assignments.chop(1); // the comma after the last one
    return QStringLiteral("UPDATE tblOwner SET ") + assignments + rows + QLatin1Char(';');
}

} // namespace

bool dllRuro::AddOwner(QStringList& strText)
{
    return runFrame({"AddOwner", "AddOwner - DLL Function"}, [&]() -> Work {
        QString sql = QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Company,")
            + QStringLiteral("Address,City,State,Zip,FullName,Phone,AddDate) VALUES (");
        sql += quotedUnchanged(element(strText, 8)) + QLatin1Char(',');
        for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            sql += quoted(Clean(element(strText, i))) + QLatin1Char(',');
        sql += quoted(now()) + QStringLiteral(");");
        const QString later = laterColumnsStatement(strText, QStringLiteral(" WHERE rowid = last_insert_rowid()"));
        return [sql, later](ruro::Connection& db) {
            db.execute(sql);
            if (!later.isEmpty())
                db.execute(later);
            return true;
        };
    });
}

bool dllRuro::UpdateOwner(QStringList& strText)
{
    return runFrame({"UpdateOwner", "UpdateOwner - DLL Function", 13}, [&]() -> Work {
        static const std::pair<const char*, int> columns[] = {
            {"LName", 0}, {"FName", 1}, {"Company", 2}, {"FullName", 7}, {"Address", 3},
            {"City", 4},  {"State", 5}, {"Zip", 6},     {"Phone", 8},
        };
        const std::optional<qint64> version = callerVersion(strText, 9);
        QString sql = QStringLiteral("UPDATE tblOwner SET ");
        for (const auto& [column, index] : columns)
            sql += assignQuoted(column, Clean(element(strText, index)));
        // The profile is the table's one row: no identifier selects it.
        sql += QStringLiteral("ModDate = ") + quoted(now()) + QStringLiteral(",Version = Version + 1");
        if (version)
            sql += QStringLiteral(" WHERE Version = ") + QString::number(*version);
        sql += QLatin1Char(';');
        const Work update = updateOfRecord(sql, version.has_value(), QStringLiteral("SELECT OwnerID FROM tblOwner;"));
        // Every row, as the first statement: it has just checked the version.
        const QString later = laterColumnsStatement(strText, QString());
        return [update, later](ruro::Connection& db) {
            update(db);
            if (!later.isEmpty())
                db.execute(later);
            return true;
        };
    });
}
