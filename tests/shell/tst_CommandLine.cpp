#include "TestDatabase.h"

#include "db/Backup.h"
#include "main/CommandLine.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The real program run as a scheduled job would run it: no display, no platform
// chosen, a database named with --database.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void changesRefusedWhileTheProgramIsOpen_data();
    void changesRefusedWhileTheProgramIsOpen();
    void helpNamesTheCommands();
    void reportInvoicePrintsTheProfilesLayout_data();
    void reportInvoicePrintsTheProfilesLayout();
    void reportStatementOfAnOlderFileBringsItsBalanceForward();
    void commandOrWindows_data();
    void commandOrWindows();

private:
    struct Run
    {
        int exitCode;
        QString errors;
    };
    // The program, on the test's database unless the arguments name another.
    Run runProgram(QStringList arguments);
    void writeFile(const QString& name, const QByteArray& content);

    QTemporaryDir m_out;
    TestDatabase m_db;
};

void tst_CommandLine::initTestCase()
{
    m_db.exec(QStringLiteral("INSERT INTO tblOwner (Company, City, State, Zip) VALUES ('Greenway', 'Town', 'ST', '1')"));
    m_db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, Fee, PastDueAmount, AcctBalance, Schedule) VALUES "
                             "('L-1', 'Oak Hill', 25, 10, 35, 'Weekly'), ('L-2', '=Elm', 30, 0, 0, 'Monthly')"));
    m_db.exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, Schedule) VALUES ('M-1', 'Rake', 'Monthly')"));
    m_db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, InvoiceAmount, InvoiceDate) VALUES "
                             "('I-1', 'L-1', 35, '3/15/2026')"));
    QFile plain(m_out.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    ruro::backupDatabase(m_db.databasePath(), m_out.filePath(QStringLiteral("backup.mow")));
    writeFile(QStringLiteral("notes.txt"), "Not a database at all.\n");
    writeFile(QStringLiteral("in.csv"), "Last Name,First Name,Address,City,State,ZIP,Phone,Fee,Schedule\r\n"
                                        "Kim,Bo,1 Elm St,Town,ST,1,5,25,Weekly\r\n"
                                        "Ray,Bo,2 Elm St,Town,ST,1,5,abc,Weekly\r\n");
    writeFile(QStringLiteral("rejected.csv"), "Last Name,First Name,Address,City,State,ZIP,Phone,Fee,Schedule\r\n"
                                              "Kim,Bo,1 Elm St,Town,ST,1,5,-25,Weekly\r\n");
    writeFile(QStringLiteral("names.csv"), "Name,Street\r\nKim,1 Elm St\r\n");
}

void tst_CommandLine::writeFile(const QString& name, const QByteArray& content)
{
    QFile file(m_out.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

tst_CommandLine::Run tst_CommandLine::runProgram(QStringList arguments)
{
    arguments.replaceInStrings(QStringLiteral("OUT/"), m_out.path() + QLatin1Char('/'));
    if (!arguments.contains(QStringLiteral("--database")))
        arguments << QStringLiteral("--database") << m_db.databasePath();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SODWICK_PROGRAM), arguments);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("the program did not end normally")};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

void tst_CommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT/ is the output folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written");       // a file the command leaves, and how it starts
    QTest::addColumn<QString>("stderrSays");

    QTest::newRow("backup") << QStringList{"backup", "OUT/copy.mow"} << 0 << "copy.mow=SQLite format 3" << "";
    QTest::newRow("backup into a regular file's folder")
        << QStringList{"backup", "OUT/plain.txt/copy.mow"} << 1 << "" << "cannot be written";
    QTest::newRow("export accounts") << QStringList{"export", "accounts", "OUT/a.csv"} << 0
                                     << "a.csv=\xEF\xBB\xBF" "Account ID,Last Name" << "";
    QTest::newRow("export invoices") << QStringList{"export", "invoices", "OUT/i.csv"} << 0
                                     << "i.csv=\xEF\xBB\xBF" "Invoice ID" << "";
    QTest::newRow("export of an unknown table") << QStringList{"export", "customers", "OUT/c.csv"} << 1 << ""
                                                << "export takes accounts, equipment or invoices";
    QTest::newRow("export without a file") << QStringList{"export", "accounts"} << 1 << "" << "Usage: sodwick export";
    for (const char* report : {"accounts", "pastdue", "schedule", "equipment", "maintenance"})
        QTest::addRow("report %s", report) << QStringList{"report", report, "--pdf", "OUT/r.pdf"} << 0
                                           << "r.pdf=%PDF" << "";
    QTest::newRow("report invoice") << QStringList{"report", "invoice", "I-1", "--pdf", "OUT/i.pdf"} << 0
                                    << "i.pdf=%PDF" << "";
    QTest::newRow("report of a missing invoice") << QStringList{"report", "invoice", "I-9", "--pdf", "OUT/x.pdf"} << 1
                                                 << "" << "There is no invoice I-9.";
    QTest::newRow("report without --pdf") << QStringList{"report", "accounts"} << 1 << "" << "report needs --pdf";
    QTest::newRow("report statement") << QStringList{"report", "statement", "L-1", "--pdf", "OUT/s.pdf"} << 0
                                      << "s.pdf=%PDF" << "";
    QTest::newRow("report statement for a period")
        << QStringList{"report", "statement", "L-1", "--from", "3/1/2026", "--to", "2026-03-31", "--pdf", "OUT/p.pdf"}
        << 0 << "p.pdf=%PDF" << "";
    QTest::newRow("report statement of a missing account")
        << QStringList{"report", "statement", "L-9", "--pdf", "OUT/x.pdf"} << 1 << "" << "There is no account L-9.";
    QTest::newRow("report statement without an account") << QStringList{"report", "statement", "--pdf", "OUT/x.pdf"}
                                                         << 1 << "" << "report statement needs the account's ID";
    QTest::newRow("report statement with no date")
        << QStringList{"report", "statement", "L-1", "--from", "soon", "--pdf", "OUT/x.pdf"} << 1 << ""
        << "A date is written 2026-12-13 or 12/13/2026.";
    QTest::newRow("report statements") << QStringList{"report", "statements", "--pdf", "OUT/all.pdf"} << 0
                                       << "all.pdf=%PDF" << "";
    QTest::newRow("report aging") << QStringList{"report", "aging", "--by-name", "--pdf", "OUT/aging.pdf"} << 0
                                  << "aging.pdf=%PDF" << "";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 1 << "" << "Unknown command: frobnicate";
    QTest::newRow("restore") << QStringList{"restore", "OUT/backup.mow"} << 0 << "" << "";
    QTest::newRow("restore of a text file") << QStringList{"restore", "OUT/notes.txt"} << 1 << ""
                                            << "it is damaged, or it is not a Sodwick database";
    QTest::newRow("restore of a missing file") << QStringList{"restore", "OUT/none.mow"} << 1 << "" << "does not exist";
    QTest::newRow("import accounts, one row rejected") << QStringList{"import", "accounts", "OUT/in.csv"} << 0 << ""
                                                       << "Line 3 rejected: Incorrect data in the Fee amount box!";
    QTest::newRow("import of a file without the account's columns")
        << QStringList{"import", "accounts", "OUT/names.csv"} << 1 << ""
        << "The file has no column for Last Name, First Name, City";
    QTest::newRow("import of a file whose every row is rejected")
        << QStringList{"import", "accounts", "OUT/rejected.csv"} << 1 << "" << "No row of the file could be imported";
    QTest::newRow("import of equipment") << QStringList{"import", "equipment", "OUT/in.csv"} << 1 << ""
                                         << "import takes accounts";
    QTest::newRow("copy-to-server with a password") << QStringList{"copy-to-server", "host=x dbname=y password=z"}
                                                    << 1 << "" << "holds a password";
    QTest::newRow("copy-to-server, no server there")
        << QStringList{"copy-to-server", "host=OUT/ dbname=y"} << 1 << "" << "Could not connect to the database server";
    QTest::newRow("missing database") << QStringList{"backup", "OUT/copy.mow", "--database", "OUT/none.mow"} << 1
                                      << "" << "does not exist";
}

void tst_CommandLine::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QString, stderrSays);

    const Run run = runProgram(arguments);

    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QVERIFY2(run.errors.contains(stderrSays), qPrintable(run.errors));
    if (!written.isEmpty()) {
        const QStringList file = written.split(QLatin1Char('='));
        QFile output(m_out.filePath(file[0]));
        QVERIFY(output.open(QIODevice::ReadOnly));
        QVERIFY(output.readAll().startsWith(file[1].toUtf8()));
    }
}

void tst_CommandLine::changesRefusedWhileTheProgramIsOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("restore") << QStringList{"restore", "OUT/backup.mow"} << 1;
    QTest::newRow("import") << QStringList{"import", "accounts", "OUT/in.csv"} << 1;
    QTest::newRow("backup") << QStringList{"backup", "OUT/while-open.mow"} << 0;
    QTest::newRow("export") << QStringList{"export", "accounts", "OUT/while-open.csv"} << 0;
}

void tst_CommandLine::changesRefusedWhileTheProgramIsOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // What a running copy of the program holds in its folder.
    QLockFile running(QDir(m_db.folder()).filePath(QStringLiteral("sodwick.lock")));
    QVERIFY(running.tryLock(0));
    const int accounts = m_db.count(QStringLiteral("tblMain"));

    const Run run = runProgram(arguments);

    QVERIFY2(run.exitCode == exitCode, qPrintable(run.errors));
    QCOMPARE(m_db.count(QStringLiteral("tblMain")), accounts);
    if (exitCode == 1)
        QVERIFY2(run.errors.contains(QStringLiteral("Sodwick is open on this database")), qPrintable(run.errors));
}

void tst_CommandLine::reportInvoicePrintsTheProfilesLayout_data()
{
    QTest::addColumn<QString>("database"); // empty: the test's own, which chose the layout
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("printed");
    QTest::newRow("Classic") << "" << "Classic" << "Payment is due within 10 business days";
    QTest::newRow("Modern") << "" << "Modern" << "Total account balance";
    // Read as it is, without the choice: what it always printed.
    QTest::newRow("a file of version 2") << VERSION_TWO_FIXTURE << "" << "Payment is due within 10 business days";
}

void tst_CommandLine::reportInvoicePrintsTheProfilesLayout()
{
    QFETCH(QString, database);
    QFETCH(QString, layout);
    QFETCH(QString, printed);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed");
    if (database.isEmpty()) {
        database = m_db.databasePath();
        m_db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = '%1'").arg(layout));
    } else {
        const QString copy = m_out.filePath(QStringLiteral("older.mow"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(database, copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        database = copy;
    }
    const QString pdf = m_out.filePath(QStringLiteral("invoice.pdf"));

    QProcess program;
    program.start(QStringLiteral(SODWICK_PROGRAM), {QStringLiteral("report"), QStringLiteral("invoice"),
                                                    QStringLiteral("I-1"), QStringLiteral("--pdf"), pdf,
                                                    QStringLiteral("--database"), database});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    QProcess text;
    text.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(printed), qPrintable(printed));
    m_db.exec(QStringLiteral("UPDATE tblOwner SET InvoiceLayout = 'Classic'"));
}

// A file from before payments were kept, read as it is: its balance is brought forward.
void tst_CommandLine::reportStatementOfAnOlderFileBringsItsBalanceForward()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed");
    const QString copy = m_out.filePath(QStringLiteral("version3.mow"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(QStringLiteral(VERSION_THREE_FIXTURE), copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString pdf = m_out.filePath(QStringLiteral("older-statement.pdf"));

    const Run run = runProgram({QStringLiteral("report"), QStringLiteral("statement"), QStringLiteral("L-1"),
                                QStringLiteral("--pdf"), pdf, QStringLiteral("--database"), copy});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(QStringLiteral("Balance brought forward $30.00")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("Closing balance $30.00")), qPrintable(printed));
}

void tst_CommandLine::helpNamesTheCommands()
{
    QProcess program;
    program.start(QStringLiteral(SODWICK_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    for (const char* usage : {"sodwick backup FILE", "sodwick restore FILE",
                              "sodwick export accounts|equipment|invoices FILE.csv", "sodwick import accounts FILE.csv",
                              "sodwick report accounts|pastdue|schedule|equipment|maintenance|invoice ID|statement "
                              "ID|statements|aging --pdf FILE [--from DATE] [--to DATE] [--by-name]",
                              "sodwick copy-to-server CONNINFO",
                              "--database <FILE>"})
        QVERIFY2(help.contains(QLatin1String(usage)), qPrintable(help));
}

void tst_CommandLine::commandOrWindows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("command");
    QTest::newRow("none: the windows") << QStringList{} << false;
    QTest::newRow("Qt's own options: the windows") << QStringList{"-platform", "xcb", "-style", "fusion"} << false;
    QTest::newRow("a command") << QStringList{"backup", "x.mow"} << true;
    QTest::newRow("an unknown word, refused as a command") << QStringList{"frobnicate", "x.mow"} << true;
    QTest::newRow("help") << QStringList{"--help"} << true;
    QTest::newRow("options first") << QStringList{"--database=x.mow", "backup", "y.mow"} << true;
}

void tst_CommandLine::commandOrWindows()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, command);
    arguments.prepend(QStringLiteral("sodwick"));
    std::vector<QByteArray> bytes;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    QCOMPARE(CommandLine::wanted(int(argv.size()), argv.data()), command);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
