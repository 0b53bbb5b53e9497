#include "DataSourcePath.h"

#include <QDir>
#include <QFileInfo>

namespace ruro {

namespace {
QString matchIgnoringCase(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return name;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}
}

QString resolveDataSourcePath(const QString& dataSource)
{
    QString path = dataSource.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty, or SQLite's private in-memory database.
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        return path;
    path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (QFileInfo::exists(path))
        return path;

    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = QStringLiteral("/");
    for (const QString& part : parts) {
        const QString matched = matchIgnoringCase(QDir(resolved), part);
        resolved = QDir(resolved).filePath(matched);
    }
    return resolved;
}

} // namespace ruro
