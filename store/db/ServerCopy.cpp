#include "ServerCopy.h"

#include "Connection.h"
#include "EngineChoice.h"
#include "Migrations.h"
#include "RecordCopy.h"

namespace ruro {

namespace {

Error refusal(const QString& why)
{
    return Error(ErrorNumber::UnrecognizedDatabase, why);
}

} // namespace

void copyToServer(const QString& databasePath, const QString& conninfo)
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
    copyRecords(file, server, QStringLiteral("Nothing was copied to the server."));
    server.commitTrans();
    file.rollbackTrans();
    server.close();
    file.close();
}

} // namespace ruro
