#include "ErrorLog.h"

#include "Error.h"
#include "Formats.h"

#include <QFile>
#include <unistd.h>

namespace ruro::errorlog {

QString rule(QChar fill, int count)
{
    return QLatin1Char('%') + QString(count, fill) + QLatin1Char('%');
}

QString blankRule()
{
    return rule(QLatin1Char(' '), 51);
}

QString hyphenRule()
{
    return rule(QLatin1Char('-'), 51);
}

QString dateAndTime(const QDateTime& moment)
{
    return shortDateText(moment.date()) + QLatin1Char(' ') + longTimeText(moment.time());
}

void append(const QString& path, const QStringList& bannerWhenNew, const QStringList& entry)
{
    QFile file(path);
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw Error(ErrorNumber::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(path, file.errorString()));
    }
    QByteArray text;
    const auto addLines = [&text](const QStringList& lines) {
        for (const QString& line : lines) {
            text += line.toUtf8();
            text += "\r\n";
        }
    };
    if (isNew)
        addLines(bannerWhenNew);
    addLines(entry);
    const bool written = file.write(text) == text.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written) {
        throw Error(ErrorNumber::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(path, file.errorString()));
    }
}

QString appendOrExplain(const QString& path, const QStringList& bannerWhenNew, const QStringList& entry)
{
    try {
        append(path, bannerWhenNew, entry);
        return {};
    } catch (const Error& error) {
        return error.description();
    }
}

QString notLoggedNote(const QString& problem)
{
    if (problem.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\nThe error could not be written to error.log: ") + problem;
}

} // namespace ruro::errorlog
