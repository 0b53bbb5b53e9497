// Creates the shipped empty database, at the newest schema version, and only when the
// file is not there yet: a database beside the program holds the user's records and is
// never replaced by a build or an install.
#include "Error.h"
#include "db/EngineChoice.h"
#include "db/Migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
        return 2;
    }
    const QString databasePath = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(databasePath))
        return 0;
    // Records that database.ini keeps on a server need no file, and a build never
    // reaches out to a server.
    try {
        if (ruro::engineChoiceFor(databasePath).kind == ruro::EngineChoice::Kind::Postgres)
            return 0;
    } catch (const ruro::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 0;
    }

    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    // Built under a temporary name and renamed, so a failed build leaves no half database.
    const QString partial = databasePath + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        ruro::migrations::createDatabase(partial);
    } catch (const ruro::Error& error) {
        std::fprintf(stderr, "cannot create %s: %s\n", argv[1], qPrintable(error.description()));
        QFile::remove(partial);
        return 1;
    }
    // The journal that the last commit emptied belongs to the temporary name. A journal
    // already beside the new file's name belongs to a database that was deleted: left
    // there, SQLite would apply it to the new file.
    QFile::remove(partial + QStringLiteral("-journal"));
    QFile::remove(databasePath + QStringLiteral("-journal"));
    if (!QFile::rename(partial, databasePath)) {
        std::fprintf(stderr, "cannot rename %s to %s\n", qPrintable(partial), argv[1]);
        return 1;
    }
    return 0;
}
