#include "ServerCopy.h"

#include "Connection.h"
#include "EngineChoice.h"
#include "Migrations.h"

#include <QFile>
#include <QSaveFile>

namespace ruro {

namespace {

Error refusal(const QString& why)
{
    return Error(ErrorNumber::UnrecognizedDatabase, why);
}

// database.ini as it was before the copy named the server in it, to be put back when
// the copy does not commit after all.
class SettingsBefore
{
public:
    explicit SettingsBefore(const QString& path)
        : m_path(path)
    {
        QFile file(path);
        m_existed = file.open(QIODevice::ReadOnly);
        if (m_existed)
            m_content = file.readAll();
    }

    void restore() const
    {
        if (!m_existed) {
            QFile::remove(m_path);
            return;
        }
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly) && file.write(m_content) == m_content.size())
            file.commit();
    }

private:
    QString m_path;
    bool m_existed = false;
    QByteArray m_content;
};

enum class Naming { FileOnly, ServerNamed };

CopiedRows copy(const QString& databasePath, const QString& conninfo, const CopyProgress& progress, Naming naming)
{
    refusePassword(conninfo);
    if (engineChoiceFor(databasePath).kind != EngineChoice::Kind::Sqlite)
        throw refusal(QStringLiteral("The records are on a server already: %1").arg(engineSettingsPath(databasePath)));
    Connection file;
    file.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(databasePath));
    file.open();
    const int version = migrations::version(file);
    if (version != migrations::newestVersion()) {
        throw refusal(QStringLiteral("The file is of schema version %1; this Sodwick copies version %2. Start this "
                                     "Sodwick on the file once, then copy it.")
                          .arg(version)
                          .arg(migrations::newestVersion()));
    }

    Connection server;
    server.setConnectionString(QStringLiteral("Server=%1;").arg(conninfo));
    server.open();
    if (!server.tableColumns(QStringLiteral("tblMain")).isEmpty())
        throw refusal(QStringLiteral("The server's database already holds Sodwick's tables; nothing was copied."));

    // The file's view stays the same from the first table to the checks.
    file.beginTrans();
    server.beginTrans();
    migrations::createSchema(server);
    const CopiedRows rows = copyRecords(file, server, QStringLiteral("Nothing was copied to the server."), progress);
    if (naming == Naming::ServerNamed) {
        // Named before the commit, so that a database.ini that cannot be written
        // leaves the server's database empty; a commit that fails takes the name back.
        const SettingsBefore before(engineSettingsPath(databasePath));
        chooseServer(databasePath, conninfo);
        try {
            server.commitTrans();
        } catch (const Error&) {
            before.restore();
            throw;
        }
    } else {
        server.commitTrans();
    }
    file.rollbackTrans();
    server.close();
    file.close();
    return rows;
}

} // namespace

CopiedRows copyToServer(const QString& databasePath, const QString& conninfo, const CopyProgress& progress)
{
    return copy(databasePath, conninfo, progress, Naming::FileOnly);
}

CopiedRows moveToServer(const QString& databasePath, const QString& conninfo, const CopyProgress& progress)
{
    return copy(databasePath, conninfo, progress, Naming::ServerNamed);
}

} // namespace ruro
