#include "EngineChoice.h"

#include "../Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <libpq-fe.h>

#include <memory>

namespace ruro {

namespace {

const QString PasswordRefused = QStringLiteral("holds a password. Keep passwords in ~/.pgpass or the PostgreSQL "
                                               "service file, never here.");

Error badSettings(const QString& path, const QString& why)
{
    return Error(ErrorNumber::UnrecognizedDatabase, QStringLiteral("%1: %2").arg(path, why));
}

// A value with commas comes back from QSettings as a list; a host list is one text.
QString settingText(const QSettings& settings, const char* key)
{
    return settings.value(QLatin1String(key)).toStringList().join(QLatin1Char(',')).trimmed();
}

bool holdsPassword(const QString& conninfo)
{
    char* message = nullptr;
    const std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
        PQconninfoParse(conninfo.toUtf8().constData(), &message), PQconninfoFree);
    PQfreemem(message);
    if (!options)
        return false; // libpq says what is wrong with it when it connects
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            return true;
    }
    return false;
}

} // namespace

QString engineSettingsPath(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("database.ini"));
}

EngineChoice engineChoiceFor(const QString& databasePath)
{
    const QString path = engineSettingsPath(databasePath);
    if (!QFileInfo(path).isFile())
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw badSettings(path, QStringLiteral("the file cannot be read."));

    const QString engine = settingText(settings, "database/engine").toLower();
    if (engine.isEmpty() || engine == QLatin1String("sqlite"))
        return {};
    if (engine != QLatin1String("postgresql"))
        throw badSettings(path, QStringLiteral("the engine \"%1\" is unknown; it is sqlite or postgresql.").arg(engine));

    QString conninfo = settingText(settings, "database/conninfo");
    if (const QString service = settingText(settings, "database/service"); !service.isEmpty())
        conninfo = QStringLiteral("service=") + service + (conninfo.isEmpty() ? QString() : QLatin1Char(' ') + conninfo);
    if (conninfo.isEmpty())
        throw badSettings(path, QStringLiteral("it names no server: give conninfo= or service=."));
    if (holdsPassword(conninfo))
        throw badSettings(path, QStringLiteral("it ") + PasswordRefused);
    return {EngineChoice::Kind::Postgres, conninfo};
}

bool databaseFound(const QString& databasePath)
{
    return QFileInfo(databasePath).isFile() || engineChoiceFor(databasePath).kind == EngineChoice::Kind::Postgres;
}

void refusePassword(const QString& conninfo)
{
    if (holdsPassword(conninfo))
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The connection string ") + PasswordRefused);
}

void chooseServer(const QString& databasePath, const QString& conninfo)
{
    refusePassword(conninfo);
    const QString path = engineSettingsPath(databasePath);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("database/engine"), QStringLiteral("postgresql"));
    settings.setValue(QStringLiteral("database/conninfo"), conninfo);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(path));
}

} // namespace ruro
