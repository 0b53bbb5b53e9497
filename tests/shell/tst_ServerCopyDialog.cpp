/*
 * Opens Utils, Copy Records to a Server on a real frmMain whose program folder holds a small file
 * database. The tests fill the dialog's fields with keystrokes and press Copy, then check the
 * single message box, the engine choice recorded for the file, and what the server database holds.
 * Every test is skipped when no test server is reachable. init builds the folder, the file and the
 * main window, and waits until the status label counts the file's two accounts; cleanup destroys
 * the main window before removing that folder.
 */
#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "MessageBox.h"
#include "db/Connection.h"
#include "db/EngineChoice.h"
#include "db/Migrations.h"
#include "db/ServerChanges.h"
#include "main/ServerCopyDialog.h"
#include "main/OtherStationChanges.h"
#include "main/frmMain.h"
#include "shell/RecordsChanged.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Utils, Copy Records to a Server...: the dialog driven as the operator would, against
// the test server; the program works on the server after a copy, and on its file after
// a copy that failed.
class tst_ServerCopyDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void partsMakeTheConnectionString_data();
    void partsMakeTheConnectionString();
    void copyMovesTheProgramToTheServer();
    void failedCopyLeavesTheProgramOnItsFile_data();
    void failedCopyLeavesTheProgramOnItsFile();
    void refusedWhileOnAServer();

private:
    // The file database inside the program folder.
    QString filePath() const { return QDir(m_folder->path()).filePath(QStringLiteral("ruro/ruro.mow")); }
    QString statusText(const char* label) const;
    // Opens the dialog from the Utils menu.
    ServerCopyDialog* openDialog();

    std::unique_ptr<ProcessEndRecorder> m_end;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<QTemporaryDir> m_folder; // a program folder whose records are in its file
    std::unique_ptr<frmMain> m_main;
};

namespace {

// Clears the field first, then types the text key by key, so the dialog reacts as it does to
// typing.
void type(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

void tst_ServerCopyDialog::init()
{
    // QSKIP ends the test here and marks it skipped, so nothing below runs without a server.
    if (!TestDatabase::onServer())
        QSKIP("The copy needs the test server.");
    m_end = std::make_unique<ProcessEndRecorder>();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_folder = std::make_unique<QTemporaryDir>();
    QDir(m_folder->path()).mkpath(QStringLiteral("ruro"));
    // A new empty database at the newest schema, then filled with an owner, two accounts with
    // balances 40 and 25.5, and one invoice; these counts appear in the copy report.
    ruro::migrations::createDatabase(filePath());
    ruro::Connection file;
    file.setConnectionString(QStringLiteral("Data Source=") + filePath());
    file.open();
    file.executeScript(QStringLiteral(
        "INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Greenway');"
        "INSERT INTO tblMain (RuroID, Company, AcctBalance) VALUES ('L-1', 'Oak Hill', 40), ('L-2', 'Elm', 25.5);"
        "INSERT INTO tblInvoice (InvoiceID, RuroID, InvoiceAmount) VALUES ('I-1', 'L-1', 40);"));
    file.close();
    // The main window reads from this folder, so it starts on the file.
    modGlobal::setProgramFolder(m_folder->path());
    modGlobal::CompanyName = QStringLiteral("Greenway");
    m_main = std::make_unique<frmMain>();
    m_main->MDIForm_Load();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // QTRY runs the event loop until the label counts the two accounts or the wait times out.
    QTRY_COMPARE(statusText("lblAccountCount"), QStringLiteral("2 accounts"));
}

void tst_ServerCopyDialog::cleanup()
{
    // The main window goes first, while the folder it works on still exists.
    m_main.reset();
    m_end.reset();
    m_boxes.reset();
    m_folder.reset();
}

QString tst_ServerCopyDialog::statusText(const char* label) const
{
    return m_main->findChild<QLabel*>(QLatin1String(label))->text();
}

ServerCopyDialog* tst_ServerCopyDialog::openDialog()
{
    m_main->findChild<QAction*>(QStringLiteral("mnuUtilsCopyToServer"))->trigger();
    auto* dialog = m_main->findChild<ServerCopyDialog*>();
    // Null unless the dialog exists and is shown, so a menu action that refuses fails the calling
    // test.
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void tst_ServerCopyDialog::partsMakeTheConnectionString_data()
{
    QTest::addColumn<QStringList>("parts"); // host, port, database, user
    QTest::addColumn<QString>("conninfo");
    // The parts come out in the order host, port, dbname, user; the empty port is left out.
    QTest::newRow("a host on the network") << QStringList{"office-pc", "", "sodwick", "desk"}
                                           << "host=office-pc dbname=sodwick user=desk";
    // A host starting with / names a socket folder and is written as given; the empty user is left
    // out.
    QTest::newRow("a socket folder and a port") << QStringList{"/var/run/postgresql", "5433", "sodwick", ""}
                                                << "host=/var/run/postgresql port=5433 dbname=sodwick";
    QTest::newRow("blanks, quotes and backslashes quoted")
        << QStringList{"office-pc", "", "lawn books", "o'neil\\desk"}
        << "host=office-pc dbname='lawn books' user='o\\'neil\\\\desk'";
}

void tst_ServerCopyDialog::partsMakeTheConnectionString()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, conninfo);
    ServerCopyDialog* dialog = openDialog();
    QVERIFY(dialog);

    type(dialog->txtHost, parts[0]);
    type(dialog->txtPort, parts[1]);
    type(dialog->txtDatabase, parts[2]);
    type(dialog->txtUser, parts[3]);

    // txtConninfo is rebuilt from the parts as they are typed.
    QCOMPARE(dialog->txtConninfo->text(), conninfo);
}

void tst_ServerCopyDialog::copyMovesTheProgramToTheServer()
{
    // Schema::None gives a server database without Sodwick's tables; the failure tests show that
    // one holding the tables is refused.
    TestDatabase server(TestDatabase::Schema::None);
    // An open child window that the copy is expected to close.
    m_main->mnuAddRuro_Click();
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    ServerCopyDialog* dialog = openDialog();
    QVERIFY(dialog);
    // Splits the server's conninfo into host, dbname and user, so typing them back must rebuild
    // the same string.
    const QRegularExpressionMatch parts =
        QRegularExpression(QStringLiteral("host=(\\S+) dbname=(\\S+) user=(\\S+)")).match(server.conninfo());
    type(dialog->txtHost, parts.captured(1));
    type(dialog->txtDatabase, parts.captured(2));
    type(dialog->txtUser, parts.captured(3));
    QCOMPARE(dialog->txtConninfo->text(), server.conninfo());

    dialog->cmdCopy->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Information);
    const QString text = m_boxes->shown()[0].text;
    // The counts use singular and plural: 2 customer accounts, 0 equipment records, 1 invoice, 0
    // payments.
    QVERIFY2(text.startsWith(QStringLiteral("The records were copied to the server (%1):\r\n2 customer accounts\r\n"
                                            "0 equipment records\r\n1 invoice\r\n0 payments\r\n\r\n")
                                 .arg(server.conninfo())),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Sodwick now works on the server")));
    // QTRY waits for the dialog to go away after the box.
    QTRY_VERIFY(!m_main->findChild<ServerCopyDialog*>());
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(server.count(QStringLiteral("tblMain")), 2);
    // The file's engine choice now records the server and its conninfo.
    const ruro::EngineChoice choice = ruro::engineChoiceFor(filePath());
    QCOMPARE(choice.kind, ruro::EngineChoice::Kind::Postgres);
    QCOMPARE(choice.conninfo, server.conninfo());

    // It hears the other stations on the server from now on.
    QTRY_VERIFY(m_main->otherStations()->listener()->isListening());
    // The program reads the server's records now, not the file's.
    server.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance) VALUES ('L-3', 'Bay', 10)"));
    // After a direct insert on the server, raising Accounts makes the main window count again: 3
    // accounts and a balance of 40 + 25.5 + 10 = 75.50.
    RecordsChanged::raise(RecordKind::Accounts);
    QTRY_COMPARE(statusText("lblAccountCount"), QStringLiteral("3 accounts"));
    QCOMPARE(statusText("lblTotalBalance"), QStringLiteral("Balance $75.50"));
    QCOMPARE(modGlobal::CompanyName, QStringLiteral("Greenway"));
    // Still only the one box from the copy.
    QCOMPARE(m_boxes->shown().size(), 1);
}

void tst_ServerCopyDialog::failedCopyLeavesTheProgramOnItsFile_data()
{
    QTest::addColumn<QString>("target"); // what the connection string names
    QTest::addColumn<QString>("reason");
    QTest::newRow("a server out of reach") << "nowhere" << "Could not connect to the database server ";
    QTest::newRow("a database that holds records") << "records" << "already holds Sodwick's tables";
    QTest::newRow("a password typed") << "password" << "holds a password";
}

void tst_ServerCopyDialog::failedCopyLeavesTheProgramOnItsFile()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir noServer;
    // Only the records case gets a server database with the tables made.
    const TestDatabase server(target == QLatin1String("records") ? TestDatabase::Schema::Made
                                                                 : TestDatabase::Schema::None);
    QString conninfo = server.conninfo();
    // A host that is an empty folder names a socket folder with no server in it, so the connection
    // fails; the password case adds password=secret to a good string.
    if (target == QLatin1String("nowhere"))
        conninfo = QStringLiteral("host=%1 dbname=sodwick").arg(noServer.path());
    else if (target == QLatin1String("password"))
        conninfo += QStringLiteral(" password=secret");
    ServerCopyDialog* dialog = openDialog();
    QVERIFY(dialog);
    // The whole string is typed into txtConninfo directly rather than built from parts.
    type(dialog->txtConninfo, conninfo);

    dialog->cmdCopy->click();

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Critical);
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The records were NOT copied to the server; Sodwick goes on working on "
                                            "its file.\r\n\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // The dialog stays for another try; nothing names the server, nor is on it.
    QVERIFY(dialog->isVisible());
    // No engine settings file was written for the file, so the program stays on it.
    QVERIFY(!QFile::exists(ruro::engineSettingsPath(filePath())));
    // With the tables made, tblMain is still empty; otherwise to_regclass gives NULL because
    // tblMain was never created.
    if (target == QLatin1String("records"))
        QCOMPARE(server.count(QStringLiteral("tblMain")), 0);
    else
        QVERIFY(server.scalar(QStringLiteral("SELECT to_regclass('tblMain')")).isNull());
}

void tst_ServerCopyDialog::refusedWhileOnAServer()
{
    // Default schema; its folder's ruro/database.ini names the server, so that program folder is
    // already on a server.
    const TestDatabase server;
    modGlobal::setProgramFolder(server.folder());

    m_main->findChild<QAction*>(QStringLiteral("mnuUtilsCopyToServer"))->trigger();

    // Refused before the dialog opens, with an Exclamation box naming the server's conninfo.
    QVERIFY(!m_main->findChild<ServerCopyDialog*>());
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->shown()[0].style, ruro::MessageStyle::Exclamation);
    const QString text = m_boxes->shown()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Sodwick works on a server already: ruro/database.ini names\r\n%1\r\n")
                                 .arg(server.conninfo())),
             qPrintable(text));
}

QTEST_MAIN(tst_ServerCopyDialog)
#include "tst_ServerCopyDialog.moc"
