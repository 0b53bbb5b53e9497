#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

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

#include <memory>

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnStoredProfileReadingOnlyIt();
    void refusesSecondCopy();
    void staleLockFromCrashedCopyDoesNotBlock();
    void missingDatabaseEndsWithoutLog();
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

    QCOMPARE(statements.statements(), QStringList{QStringLiteral("SELECT * FROM tblOwner;")});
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

void tst_Startup::staleLockFromCrashedCopyDoesNotBlock()
{
    m_db->exec(profileInsert());
    // The lock of a copy that ended without releasing it: its process is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile lock(QDir(m_db->folder()).filePath(QStringLiteral("sodwick.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nsodwick\n\n");
    lock.close();

    Startup startup(m_db->folder());
    QCOMPARE(startup.Main(), Startup::Outcome::Running);
    QVERIFY(m_boxes->shown().isEmpty());
}

void tst_Startup::missingDatabaseEndsWithoutLog()
{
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
