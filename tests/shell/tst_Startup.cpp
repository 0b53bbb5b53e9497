#include "DatabaseDamage.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Migrations.h"

#include "profile/frmAddOwner.h"
#include "main/Startup.h"
#include "main/frmMain.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnStoredProfileReadingOnlyIt();
    void refusesSecondCopy();
    void lockHeldByAnotherLiveProcessRefuses();
    void staleLockDoesNotBlock_data();
    void staleLockDoesNotBlock();
    void lockThatCannotBeMadeIsTold_data();
    void lockThatCannotBeMadeIsTold();
    void damagedDatabaseEndsWithMessage_data();
    void damagedDatabaseEndsWithMessage();
    void newerDatabaseEndsWithMessage();
    void emptyServerDatabaseEndsWithMessageAndLog();
    void versionOneDatabaseIsBroughtUpToDate();
    void linkedDatabaseIsUsed();
    void unwritableLogStillShowsStartupError();
    void missingDatabaseEndsWithoutLog();
    void unreachableServerEndsWithMessageAndLog();
    void findsDatabaseFromAnotherCurrentDirectory();
    void emptyProfileExitEndsProgram();
    void emptyProfileSaveGoesOn();
    void startupErrorsAreLogged();
    void fileErrorsPassSilently_data();
    void fileErrorsPassSilently();

private:
    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
    QString m_startDirectory;
};

namespace {

// Where start-up says the records are: the file, or the database on the server.
QString placeOf(const TestDatabase& db)
{
    if (!TestDatabase::onServer())
        return QDir::toNativeSeparators(db.databasePath());
    const QRegularExpressionMatch server =
        QRegularExpression(QStringLiteral("host=(\\S+) dbname=(\\S+)")).match(db.conninfo());
    return QStringLiteral("the database %1 on the server %2").arg(server.captured(2), server.captured(1));
}

} // namespace

void tst_Startup::init()
{
    m_startDirectory = QDir::currentPath();
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
}

void tst_Startup::cleanup()
{
    QDir::setCurrent(m_startDirectory);
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
}

void tst_Startup::startsOnStoredProfileReadingOnlyIt()
{
    m_db->exec(profileInsert());
    m_db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                              "INSERT INTO tblMain (RuroID, Company) SELECT 'L-' || i, 'Lawn ' || i FROM n;"));
    ShownWindows shown;
    StatementRecorder statements;

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);

    // The records read are the profile's only (the database check reads the schema).
    QCOMPARE(statements.statements().filter(QRegularExpression(QStringLiteral("FROM tbl"))),
             QStringList{QStringLiteral("SELECT * FROM tblOwner;")});
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway Lawn Care"));
    QCOMPARE(shown.names(), (QStringList{QStringLiteral("frmSplash"), QStringLiteral("frmMain")}));
    QCOMPARE(shown.splashUser(), QStringLiteral("Greenway Lawn Care"));
    QVERIFY(startup.mainWindow()->isVisible());
    QCOMPARE(startup.mainWindow()->windowTitle(), QStringLiteral("Sodwick  -  2.0"));
    QCOMPARE(modGlobal::HelpFile, m_db->folder() + QStringLiteral("/help/sodwick.hlp"));
    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(!m_end->ended());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Startup::refusesSecondCopy()
{
    m_db->exec(profileInsert());
    Startup first(m_db->folder());
    QCOMPARE(first.Main(), Startup::Outcome::Running);

    Startup second(m_db->folder());
    QCOMPARE(second.Main(), Startup::Outcome::Ended);

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Sodwick is already running on this computer! "));
    QCOMPARE(m_boxes->shown()[0].style, 48);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Sodwick"));
    QVERIFY(m_end->ended());
    QVERIFY(!second.mainWindow());
    // Ended at once: no shutdown clean-up, so the running copy keeps its lock and store.
    QVERIFY(!m_end->reportDataReleased());
    QVERIFY(modGlobal::RunningCopyLock);
    QVERIFY(modGlobal::SharedRuro);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Startup::lockHeldByAnotherLiveProcessRefuses()
{
    m_db->exec(profileInsert());
    const QString lockPath = QDir(m_db->folder()).filePath(QStringLiteral("sodwick.lock"));
    int ready[2];
    QVERIFY(pipe(ready) == 0);
    const pid_t holder = fork();
    if (holder == 0) {
        QLockFile lock(lockPath);
        const char locked = lock.tryLock(0) ? 'y' : 'n';
        (void)!write(ready[1], &locked, 1);
        pause();
        _exit(0);
    }
    char locked = 0;
    QCOMPARE(read(ready[0], &locked, 1), ssize_t(1));
    QCOMPARE(locked, 'y');

    Startup startup(m_db->folder());
    const Startup::Outcome outcome = startup.Main();
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    QCOMPARE(outcome, Startup::Outcome::Ended);
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Sodwick is already running on this computer! "));
    QVERIFY(!startup.mainWindow());
}

void tst_Startup::staleLockDoesNotBlock_data()
{
    QTest::addColumn<bool>("namesGoneProcess");
    QTest::addColumn<QByteArray>("contents");
    // A copy that crashed; one that ended while writing its lock on a full disk.
    QTest::newRow("process gone") << true << QByteArray();
    QTest::newRow("empty") << false << QByteArray();
    QTest::newRow("unreadable") << false << QByteArray("\x01\x02 not a lock\n");
}

void tst_Startup::staleLockDoesNotBlock()
{
    QFETCH(bool, namesGoneProcess);
    QFETCH(QByteArray, contents);
    m_db->exec(profileInsert());
    if (namesGoneProcess) {
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        contents = QByteArray::number(pid) + "\nsodwick\n\n";
    }
    QFile lock(QDir(m_db->folder()).filePath(QStringLiteral("sodwick.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(contents);
    lock.close();

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);
    QVERIFY(m_boxes->shown().isEmpty());
    QVERIFY(modGlobal::RunningCopyLock);
}

void tst_Startup::lockThatCannotBeMadeIsTold_data()
{
    QTest::addColumn<bool>("throughRegularFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("path through a regular file") << true << "Not a directory";
    // No file may grow: what a full disk does to the lock's contents.
    QTest::newRow("no room to write") << false << "File too large";
}

void tst_Startup::lockThatCannotBeMadeIsTold()
{
    QFETCH(bool, throughRegularFile);
    QFETCH(QString, reason);
    QString folder = m_db->folder();
    if (throughRegularFile) {
        QFile plain(QDir(folder).filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        folder = plain.fileName() + QStringLiteral("/program");
    }

    Startup startup(folder);
    Startup::Outcome outcome;
    if (throughRegularFile) {
        outcome = startup.Main();
    } else {
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = previous;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        outcome = startup.Main();
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }

    QCOMPARE(outcome, Startup::Outcome::Ended);
    QCOMPARE(m_boxes->shown().size(), 1);
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Sodwick cannot start: it cannot make its lock file in the folder\r\n")
                             + QDir::toNativeSeparators(folder) + QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("The reason: ") + reason), qPrintable(text));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QVERIFY(m_end->ended());
    QVERIFY(!startup.mainWindow());
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("sodwick.lock"))));
}

void tst_Startup::damagedDatabaseEndsWithMessage_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("garbage") << Damage::Garbage;
    QTest::newRow("truncated") << Damage::Truncated;
    QTest::newRow("zero length") << Damage::ZeroLength;
    QTest::newRow("overwritten pages") << Damage::OverwrittenPages;
}

void tst_Startup::damagedDatabaseEndsWithMessage()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: a damaged file.");
    QFETCH(Damage, damage);
    m_db->exec(profileInsert());
    damageDatabase(m_db->databasePath(), damage);
    const QByteArray damaged = [this] {
        QFile file(m_db->databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ShownWindows shown;

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    QCOMPARE(m_boxes->shown().size(), 1);
    const QString text = m_boxes->shown()[0].text;
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral(" ERROR - DATABASE DAMAGED"));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QVERIFY2(text.startsWith(QStringLiteral("The database is damaged, or it is not a Sodwick database:\r\n")
                             + QDir::toNativeSeparators(m_db->databasePath()) + QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\r\n\r\nSodwick has left the file as it is. Restore your latest backup of "
                                          "the database, then start Sodwick again.")),
             qPrintable(text));
    QVERIFY(shown.names().isEmpty());
    QVERIFY(!startup.mainWindow());
    QVERIFY(m_end->ended());
    QVERIFY(!modGlobal::RunningCopyLock);
    const QByteArray log = m_db->errorLog();
    QVERIFY(log.contains("SubMain Load Procedure\r\n---\r\nThe database is damaged"));
    QFile after(m_db->databasePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), damaged);
}

void tst_Startup::newerDatabaseEndsWithMessage()
{
    m_db->exec(profileInsert());
    m_db->exec(QStringLiteral("PRAGMA user_version = %1").arg(ruro::migrations::newestVersion() + 1));

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral(" ERROR - DATABASE FROM A NEWER VERSION"));
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The database was made by a newer version of Sodwick:\r\n") + placeOf(*m_db)
                             + QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("as it is. Use it with that version of Sodwick.")));
    QVERIFY(!startup.mainWindow());
    QVERIFY(m_end->ended());
    QVERIFY(m_db->errorLog().contains("made by a newer Sodwick"));
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA user_version")).toInt(), ruro::migrations::newestVersion() + 1);
}

void tst_Startup::emptyServerDatabaseEndsWithMessageAndLog()
{
    if (!TestDatabase::onServer())
        QSKIP("A server's own case: a file is never empty of tables.");
    m_db = std::make_unique<TestDatabase>(TestDatabase::Schema::None);
    ShownWindows shown;

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    // Which server and database, and how to fill it; not an SQL error.
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral(" ERROR - NO RECORDS ON THE SERVER"));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The server named in ruro/database.ini holds no Sodwick records yet:\r\n")
                             + placeOf(*m_db) + QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("choose Utils, Copy Records to a Server..., or run\r\n"
                                          "    sodwick copy-to-server \"%1\"\r\nThen start Sodwick here again.")
                               .arg(m_db->conninfo())),
             qPrintable(text));
    QVERIFY(m_db->errorLog().contains("holds no Sodwick records yet"));
    QVERIFY(m_end->ended());
    QVERIFY(!startup.mainWindow());
    QVERIFY(shown.names().isEmpty());
    QVERIFY(!modGlobal::RunningCopyLock);
    // Nothing was made on it: the copy from the computer with the records needs it empty.
    QVERIFY(m_db->scalar(QStringLiteral("SELECT to_regclass('ruro_version')")).isNull());
}

void tst_Startup::versionOneDatabaseIsBroughtUpToDate()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: a file made before versions were recorded.");
    QVERIFY(QFile::remove(m_db->databasePath()));
    QVERIFY(QFile::copy(QStringLiteral(VERSION_ONE_FIXTURE), m_db->databasePath()));
    QFile(m_db->databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);

    QVERIFY(m_boxes->shown().isEmpty());
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway Lawn Care"));
    QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA user_version")).toInt(), ruro::migrations::newestVersion());
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 4);
}

void tst_Startup::linkedDatabaseIsUsed()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: a link to the file.");
    // The database kept elsewhere, with a link where the program looks for it.
    m_db->exec(profileInsert());
    QTemporaryDir elsewhere;
    const QString real = QDir(elsewhere.path()).filePath(QStringLiteral("records.mow"));
    QVERIFY(QFile::rename(m_db->databasePath(), real));
    QVERIFY(QFile::link(real, m_db->databasePath()));

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);
    QVERIFY(m_boxes->shown().isEmpty());

    // The store opens it through the same link.
    QStringList profile{QStringLiteral("Reed"), QStringLiteral("Dana"), QStringLiteral("Linked Lawns"),
                        QStringLiteral("4 Elm St"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                        QStringLiteral("62701"), QStringLiteral("Dana Reed"), QStringLiteral("217-555-0199")};
    QVERIFY(modGlobal::SharedRuro->UpdateOwner(profile));
    ruro::Connection direct;
    direct.setConnectionString(QStringLiteral("Data Source=") + real + QLatin1Char(';'));
    direct.open();
    QCOMPARE(direct.execute(QStringLiteral("SELECT Company FROM tblOwner;"))->valueAt(0, 0).toString(),
             QStringLiteral("Linked Lawns"));
    direct.close();
}

void tst_Startup::unwritableLogStillShowsStartupError()
{
    modGlobal::setProgramFolder(m_db->folder());
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_db->errorLogPath()));
    Startup startup(m_db->folder());
    QVERIFY(!startup.startupErrorHandler(91, QStringLiteral("Object variable or With block variable not set")));

    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("ERROR #91\r\n\r\nObject variable or With block variable "
                                                                "not set\r\nIn the: ModMain code module\r\n")));
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.contains(QStringLiteral("Procedure: SubMain Load Procedure\r\n\r\nThe error could not be written to "
                                          "error.log: ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("No space left on device")), qPrintable(text));
}

void tst_Startup::missingDatabaseEndsWithoutLog()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: no file and no server named.");
    QVERIFY(QFile::remove(m_db->databasePath()));
    ShownWindows shown;

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Database Not Found.\r\n\r\nThe database must reside in the "
                                                      "folder where it was originally installed."));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
    QVERIFY(m_end->ended());
    QVERIFY(m_end->reportDataReleased());
    QVERIFY(!modGlobal::RunningCopyLock);
    QVERIFY(!QFile::exists(m_db->errorLogPath()));
    QVERIFY(shown.names().isEmpty());
}

void tst_Startup::unreachableServerEndsWithMessageAndLog()
{
    // The records are on a server whose socket folder has no server in it.
    QTemporaryDir nowhere;
    QFile::remove(m_db->databasePath());
    QFile settings(QDir(m_db->folder()).filePath(QStringLiteral("ruro/database.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(QStringLiteral("[database]\nengine=postgresql\nconninfo=host=%1 dbname=ruro\n")
                       .arg(nowhere.path())
                       .toUtf8());
    settings.close();
    ShownWindows shown;

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    QCOMPARE(m_boxes->shown().size(), 1);
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.contains(QStringLiteral("Could not connect to the database server %1: ").arg(nowhere.path())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("No such file or directory")), qPrintable(text));
    QVERIFY(m_end->ended());
    QVERIFY(!startup.mainWindow());
    QVERIFY(m_db->errorLog().contains("Could not connect to the database server"));
    QVERIFY(shown.names().isEmpty());
}

void tst_Startup::findsDatabaseFromAnotherCurrentDirectory()
{
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    Startup startup(m_db->folder());
    QVERIFY(startup.FindDatabase());
    QCOMPARE(QDir::currentPath(), QDir(m_db->folder()).canonicalPath());
}

void tst_Startup::emptyProfileExitEndsProgram()
{
    ShownWindows shown;
    whenVisible(QStringLiteral("frmAddOwner"), [](QWidget* form) {
        form->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    });

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Ended);

    QVERIFY(m_end->ended());
    QCOMPARE(shown.names(), QStringList{QStringLiteral("frmAddOwner")});
    QVERIFY(!startup.mainWindow()->isVisible());
    QCOMPARE(m_db->count(QStringLiteral("tblOwner")), 0);
}

void tst_Startup::emptyProfileSaveGoesOn()
{
    ShownWindows shown;
    whenVisible(QStringLiteral("frmAddOwner"), [](QWidget* form) {
        const QStringList values{QStringLiteral("Reed"),         QStringLiteral("Dana"), QStringLiteral("Joe's Lawns"),
                                 QStringLiteral("4 Elm Street"), QStringLiteral("Town"), QStringLiteral("IL"),
                                 QStringLiteral("62701"),        QString()};
        for (int k = 0; k < values.size(); ++k)
            form->findChild<QLineEdit*>(QStringLiteral("txtBox_%1").arg(k))->setText(values[k]);
        form->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);

    QCOMPARE(shown.names(),
             (QStringList{QStringLiteral("frmAddOwner"), QStringLiteral("frmSplash"), QStringLiteral("frmMain")}));
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Joe's Lawns"));
    QCOMPARE(shown.splashUser(), QStringLiteral("Joe's Lawns"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].text, QStringLiteral("Profile Information Saved! "));
    QVERIFY(!startup.entryForm()->isVisible());
    QVERIFY(startup.mainWindow()->isVisible());
    QVERIFY(!m_end->ended());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Company FROM tblOwner")).toString(), QStringLiteral("Joe's Lawns"));
}

void tst_Startup::startupErrorsAreLogged()
{
    modGlobal::setProgramFolder(m_db->folder());
    Startup startup(m_db->folder());
    QVERIFY(!startup.startupErrorHandler(91, QStringLiteral("Object variable or With block variable not set")));
    QVERIFY(!startup.startupErrorHandler(-2147467259, QStringLiteral("Unspecified error")));

    const QString blank = QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
    const QString hyphens = QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%');
    const QString date = QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M ");
    const QString expected = QRegularExpression::escape(hyphens + "\r\n           Sodwick - Error Log\r\n" + hyphens
                                                        + "\r\n" + blank + "\r\n")
        + date
        + QRegularExpression::escape("Error: 91\r\nSubMain Load Procedure\r\n---\r\n"
                                     "Object variable or With block variable not set\r\n"
                                     + hyphens + "\r\n" + blank + "\r\n")
        + date
        + QRegularExpression::escape("Error:-2147467259\r\nSubMain Load Procedure\r\n---\r\nUnspecified error\r\n"
                                     + hyphens + "\r\n");
    const QString log = QString::fromUtf8(m_db->errorLog());
    QVERIFY2(QRegularExpression(QStringLiteral("^") + expected + QStringLiteral("$")).match(log).hasMatch(),
             qPrintable(log));

    QCOMPARE(m_boxes->shown().size(), 2);
    QCOMPARE(m_boxes->shown()[0].text,
             QStringLiteral("ERROR #91\r\n\r\nObject variable or With block variable not set\r\n"
                            "In the: ModMain code module\r\nProcedure: SubMain Load Procedure"));
    QCOMPARE(m_boxes->shown()[0].style, 16);
    QCOMPARE(m_boxes->shown()[0].title, QStringLiteral("Sodwick"));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Startup::fileErrorsPassSilently_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("file not found") << 53;
    QTest::newRow("path/file access") << 75;
}

void tst_Startup::fileErrorsPassSilently()
{
    QFETCH(int, number);
    modGlobal::setProgramFolder(m_db->folder());
    Startup startup(m_db->folder());
    QVERIFY(startup.startupErrorHandler(number, QStringLiteral("File not found")));
    QVERIFY(!QFile::exists(m_db->errorLogPath()));
    QVERIFY(m_boxes->shown().isEmpty());
}

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
