/*
 * Drives Restore Database from the Utils menu of a real frmMain against a test database. The file
 * dialog is replaced by a function that returns a chosen path, and message boxes are answered and
 * recorded by ScriptedMessageBoxes. Each test builds a candidate file and triggers the menu
 * action, then checks the boxes shown, the live database's rows and integrity,
 * modGlobal::CompanyName and the before-restore copies in the program's backups folder. init
 * recreates the database, the boxes and a scratch folder for every test, and cleanup clears the
 * file dialog replacement so that a later test does not inherit a chosen file.
 */
#include "DatabaseDamage.h"
#include "FileSizeLimit.h"
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "MessageBox.h"
#include "db/Backup.h"
#include "db/Migrations.h"
#include "main/BackupSettings.h"
#include "main/DatabaseTasks.h"
#include "main/frmMain.h"
#include "shell/FileDialogs.h"
#include "shell/RecordsChanged.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Whole content of a file, used to compare the database in use byte for byte before and after a
// refused or failed restore, and to check that the chosen file is only read.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Registering the std::function type lets QTest carry a file-making step as a data column in
// unfitFilesAreRefused_data.
Q_DECLARE_METATYPE(std::function<void(const QString&)>)
using MakeFile = std::function<void(const QString&)>;

// Restore Database... from the Utils menu: what is checked and shown before anything
// changes, and what a restore leaves behind.
class tst_Restore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreReplacesTheDatabaseAfterBackingItUp();
    void answeredNoChangesNothing();
    void unfitFilesAreRefused_data();
    void unfitFilesAreRefused();
    void olderVersionIsBroughtUpToDate();
    void failedRestoreLeavesTheDatabase_data();
    void failedRestoreLeavesTheDatabase();
    void restoreOnAServerIsRefusedAtOnce();

private:
    std::unique_ptr<frmMain> makeMainWindow();
    void chooseFile(const QString& path);
    QStringList beforeRestoreCopies() const;

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<TestDatabase> m_db;
    // Scratch folder for the files the tests make and choose; removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_out;
};

void tst_Restore::init()
{
    // Sends QStandardPaths lookups to test locations, so anything written there during a restore
    // stays out of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db = std::make_unique<TestDatabase>();
    m_out = std::make_unique<QTemporaryDir>();
    // The program works on the test database's folder, so its backups folder is where
    // beforeRestoreCopies looks.
    modGlobal::setProgramFolder(m_db->folder());
    // The owner's company matches CompanyName below; a restore that succeeds replaces both with
    // the backup's owner, and one that fails leaves Live Lawns.
    m_db->exec(QStringLiteral("INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Live Lawns')"));
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company) VALUES ('L-1', 'Oak Hill'), ('L-2', 'Elm')"));
    modGlobal::CompanyName = QStringLiteral("Live Lawns");
}

void tst_Restore::cleanup()
{
    // An empty presenter drops the chosen path, so the next test starts without one.
    FileDialogs::setOpenFilePresenter({});
    m_end.reset();
    m_boxes.reset();
    m_db.reset();
    m_out.reset();
}

std::unique_ptr<frmMain> tst_Restore::makeMainWindow()
{
    auto window = std::make_unique<frmMain>();
    window->MDIForm_Load();
    window->show();
    return window;
}

void tst_Restore::chooseFile(const QString& path)
{
    // Stands in for the open-file dialog and returns path whatever the arguments; path is captured
    // by value, so it outlives this call.
    FileDialogs::setOpenFilePresenter([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
}

QStringList tst_Restore::beforeRestoreCopies() const
{
    // Only files named before-restore-* count, so other files in the backups folder do not affect
    // the tests.
    return QDir(modGlobal::programPath(QStringLiteral("/backups"))).entryList({QStringLiteral("before-restore-*")});
}

void tst_Restore::restoreReplacesTheDatabaseAfterBackingItUp()
{
    TestDatabase backup;
    // Owner Greenway differs from Live Lawns, so CompanyName shows whether the owner row was read
    // after the restore.
    backup.exec(QStringLiteral("INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Greenway')"));
    backup.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1'), ('L-2'), ('L-3')"));
    backup.exec(QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('M-1')"));
    // Text dates: 12/1/2025 sorts after 3/15/2026 as text, but is older.
    backup.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, InvoiceDate) VALUES ('I-1', '3/15/2026'), "
                               "('I-2', '12/1/2025')"));
    chooseFile(backup.databasePath());
    m_boxes->answerNext(ruro::MessageAnswer::Yes);
    auto window = makeMainWindow();
    // An open child window, to check below that the restore hides it.
    window->findChild<QAction*>(QStringLiteral("mnuAddRuro"))->trigger();
    QCOMPARE(window->mdiArea()->subWindowList().size(), 1);
    RecordKinds told;
    // told gathers every RecordKind raised during the restore, Payments included although the
    // backup holds none.
    connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, [&told](RecordKinds kinds) { told |= kinds; });

    window->findChild<QAction*>(QStringLiteral("mnuUtilsRestoreDatabase"))->trigger();

    // One question before the restore and one report after it.
    QCOMPARE(m_boxes->shown().size(), 2);
    const QString question = m_boxes->shown()[0].text;
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Question);
    // The question counts what the chosen file holds: 3 accounts, 1 equipment record in the
    // singular at the end of its line, and 2 invoices whose newest by date is 3/15/2026.
    for (const char* told : {"3 customer accounts", "1 equipment record\r\n", "2 invoices, the newest of 3/15/2026"})
        QVERIFY2(question.contains(QLatin1String(told)), qPrintable(question));
    QCOMPARE(m_boxes->shown()[1].style, ruro::MessageStyle::Information);

    // The live database now holds the backup's three accounts and its integrity check returns ok.
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 3);
    QCOMPARE(ruro::integrityCheck(m_db->databasePath()), QStringLiteral("ok"));
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway"));
    QCOMPARE(told, RecordKind::Accounts | RecordKind::Equipment | RecordKind::Invoices | RecordKind::Owner
                       | RecordKind::Payments);
    for (const QMdiSubWindow* child : window->mdiArea()->subWindowList())
        QVERIFY(!child->isVisible());
    // The database as it was, kept where the automatic backups go.
    const QStringList copies = beforeRestoreCopies();
    QCOMPARE(copies.size(), 1);
    // The name is before-restore-, then year-month-day, a space, four digits and .mow.
    QVERIFY2(QRegularExpression(QStringLiteral("^before-restore-\\d{4}-\\d\\d-\\d\\d \\d{4}\\.mow$"))
                 .match(copies[0])
                 .hasMatch(),
             qPrintable(copies[0]));
    // The Information box ends with the name of the copy it kept.
    QVERIFY(m_boxes->shown()[1].text.endsWith(copies[0]));
    TestDatabase restoredFromCopy;
    // Restoring the kept copy into a fresh database brings back Oak Hill and Elm from init, so the
    // copy holds the database as it was before the restore.
    ruro::restoreDatabase(QDir(modGlobal::programPath(QStringLiteral("/backups"))).filePath(copies[0]),
                          restoredFromCopy.databasePath());
    QCOMPARE(restoredFromCopy.scalar(QStringLiteral("SELECT group_concat(Company) FROM tblMain")),
             QVariant(QStringLiteral("Oak Hill,Elm")));
}

void tst_Restore::answeredNoChangesNothing()
{
    TestDatabase backup;
    backup.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-9')"));
    chooseFile(backup.databasePath());
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsRestoreDatabase"))->trigger();

    // With no answer scripted, only the question is shown and the restore stops there: two
    // accounts remain and no copy is made.
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 2);
    QVERIFY(beforeRestoreCopies().isEmpty());
}

void tst_Restore::unfitFilesAreRefused_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("reason");
    // Each helper returns a step that makes the chosen file at a given path; write puts raw bytes
    // there, and writes nothing if the file cannot be opened.
    const auto write = [](const QByteArray& content) {
        return MakeFile([content](const QString& path) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
        });
    };
    const auto damaged = [](Damage damage) {
        return MakeFile([damage](const QString& path) {
            // The temporary TestDatabase lives until the end of this statement, so its file still
            // exists while it is copied; damageDatabase then spoils the copy.
            QFile::copy(TestDatabase().databasePath(), path);
            damageDatabase(path, damage);
        });
    };
    // Each reason is a part of the refusal text that must appear for that file: a CSV text file,
    // an empty file, a database without tblEquip, overwritten pages, and a schema version one past
    // the newest.
    QTest::newRow("text file") << write("Last Name,First Name\r\nLee,Ann\r\n") << "it is damaged, or it is not";
    QTest::newRow("zero-length file") << write(QByteArray()) << "it is not a Sodwick database";
    QTest::newRow("another program's database") << damaged(Damage::OtherDatabase) << "The table tblEquip is missing";
    QTest::newRow("a damaged page") << damaged(Damage::OverwrittenPages) << "it is damaged";
    QTest::newRow("newer version") << MakeFile([](const QString& path) {
        TestDatabase newer;
        // A user_version one above the newest migration marks the file as made by a newer program.
        newer.exec(QStringLiteral("PRAGMA user_version = %1").arg(ruro::migrations::newestVersion() + 1));
        QFile::copy(newer.databasePath(), path);
    }) << "made by a newer version of Sodwick";
}

void tst_Restore::unfitFilesAreRefused()
{
    QFETCH(MakeFile, make);
    QFETCH(QString, reason);
    const QString file = m_out->filePath(QStringLiteral("chosen.mow"));
    make(file);
    chooseFile(file);
    // Yes is queued, yet only the Critical refusal appears: the file is judged before the question
    // would be asked.
    m_boxes->answerNext(ruro::MessageAnswer::Yes);
    // Taken before the window opens, to prove that the refusal leaves the live file unchanged to
    // the byte.
    const QByteArray before = contentOf(m_db->databasePath());
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsRestoreDatabase"))->trigger();

    QCOMPARE(m_boxes->shown().size(), 1);
    const ScriptedMessageBoxes::Box& box = m_boxes->shown()[0];
    QCOMPARE(box.style, ruro::MessageStyle::Critical);
    QVERIFY2(box.text.startsWith(QStringLiteral("The database was NOT restored.")), qPrintable(box.text));
    QVERIFY2(box.text.contains(reason), qPrintable(box.text));
    QVERIFY(box.text.contains(QStringLiteral("Nothing was changed.")));
    QCOMPARE(contentOf(m_db->databasePath()), before);
    QVERIFY(beforeRestoreCopies().isEmpty());
}

void tst_Restore::olderVersionIsBroughtUpToDate()
{
    const QString file = m_out->filePath(QStringLiteral("version1.mow"));
    QVERIFY(QFile::copy(QStringLiteral(VERSION_ONE_FIXTURE), file));
    // Gives the copy owner read and write permission, whatever the permissions of the fixture
    // file.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray fixture = contentOf(file);
    chooseFile(file);
    m_boxes->answerNext(ruro::MessageAnswer::Yes);
    auto window = makeMainWindow();

    window->findChild<QAction*>(QStringLiteral("mnuUtilsRestoreDatabase"))->trigger();

    // The question already counts the 4 accounts of the version-one file.
    QVERIFY2(m_boxes->shown()[0].text.contains(QStringLiteral("4 customer accounts")), qPrintable(m_boxes->shown()[0].text));
    // The restored database is migrated up to the newest version and keeps its four accounts and
    // its owner's company.
    QCOMPARE(ruro::migrations::fileVersion(m_db->databasePath()), ruro::migrations::newestVersion());
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 4);
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway Lawn Care"));
    // The chosen file itself is only read.
    QCOMPARE(contentOf(file), fixture);
}

void tst_Restore::failedRestoreLeavesTheDatabase_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("the copy of the database in use cannot be made") << false;
    QTest::newRow("the disk fills halfway through the copy in") << true;
}

void tst_Restore::failedRestoreLeavesTheDatabase()
{
    QFETCH(bool, diskFull);
    TestDatabase big;
    // 3000 accounts, each with 300 b's in Notes, make the file far larger than the live database,
    // so a size limit can let the before-restore copy through and still stop the copy in.
    big.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO tblMain (RuroID, Notes) SELECT 'B-' || i, printf('%.300c', 'b') FROM n"));
    chooseFile(big.databasePath());
    m_boxes->answerNext(ruro::MessageAnswer::Yes);
    if (!diskFull) {
        // An ordinary file named plain.txt, with the automatic backup folder set beneath it: no
        // folder can be made there, so the copy of the database in use fails.
        QFile plain(m_out->filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        BackupSettings::setChosenAutomaticFolder(m_out->filePath(QStringLiteral("plain.txt/daily")));
    }
    const QByteArray before = contentOf(m_db->databasePath());
    auto window = makeMainWindow();

    {
        // The limit exists only inside this block, so it is lifted before the checks read and
        // write files.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            limit.emplace(rlim_t(before.size() + 64 * 1024));
        window->findChild<QAction*>(QStringLiteral("mnuUtilsRestoreDatabase"))->trigger();
    }
    // Clears the chosen folder so that it does not carry into later tests.
    BackupSettings::setChosenAutomaticFolder(QString());

    // The question, then the failure report; the live database is untouched: two accounts,
    // integrity ok, company still Live Lawns.
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY2(m_boxes->shown()[1].text.startsWith(QStringLiteral("The database was NOT restored.")),
             qPrintable(m_boxes->shown()[1].text));
    QVERIFY(m_boxes->shown()[1].text.endsWith(QStringLiteral("The database in use is as it was.")));
    QCOMPARE(m_db->count(QStringLiteral("tblMain")), 2);
    QCOMPARE(ruro::integrityCheck(m_db->databasePath()), QStringLiteral("ok"));
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Live Lawns"));
    // The disk filled only after the database in use was backed up.
    QCOMPARE(beforeRestoreCopies().size(), diskFull ? 1 : 0);
}

void tst_Restore::restoreOnAServerIsRefusedAtOnce()
{
    // A database.ini naming a PostgreSQL server puts the program folder on a server.
    QFile settings(QDir(m_db->folder()).filePath(QStringLiteral("ruro/database.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[database]\nengine=postgresql\nconninfo=host=office-pc dbname=sodwick\n");
    settings.close();
    bool asked = false;
    FileDialogs::setOpenFilePresenter([&asked](QWidget*, const QString&, const QString&, const QString&) {
        asked = true;
        return QString();
    });

    // Called directly with no parent window; it returns false because nothing was restored.
    QVERIFY(!DatabaseTasks::restore(nullptr, [] { return true; }));

    // The refusal comes before any file is asked for.
    QVERIFY(!asked);
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY2(m_boxes->shown()[0].text.startsWith(QStringLiteral("The database was NOT restored.\r\n\r\nThe records "
                                                                "are on the server that ")),
             qPrintable(m_boxes->shown()[0].text));
    QVERIFY(beforeRestoreCopies().isEmpty());
}

QTEST_MAIN(tst_Restore)
#include "tst_Restore.moc"
