#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "Error.h"
#include "MessageBox.h"
#include "accounts/AccountImport.h"
#include "dllRuro.h"
#include "main/ImportDialogs.h"
#include "main/frmMain.h"
#include "reports/export/CsvExport.h"
#include "shell/FileDialogs.h"
#include "shell/RecordsChanged.h"
#include "shell/csv/CsvReader.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Customer accounts imported from CSV: the export read back, the rows the forms'
// checks refuse, duplicates, and the import from the Utils menu.
class tst_AccountImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportedAccountsImportAsTheyWere();
    void rowsAreCheckedLikeTheForm_data();
    void rowsAreCheckedLikeTheForm();
    void emptyFileIsRefused();
    void importFromTheMenuWithMapping();
    void refusalInTheMiddleStoresNothing();

private:
    QString writeCsv(const QByteArray& content) const;
    // Reads, checks and writes as the command line does; the plan it wrote.
    AccountImport::Plan importFile(const QString& path, const TestDatabase& into) const;

    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    std::unique_ptr<QTemporaryDir> m_out;
};

namespace {

const QByteArray Header = "Last Name,First Name,Address,City,State,ZIP,Phone,Fee,Schedule,Notes\r\n";

QByteArray row(const QByteArray& last, const QByteArray& fee = "25", const QByteArray& notes = "",
               const QByteArray& schedule = "Weekly")
{
    return last + ",Bo,1 Elm St,Town,ST,12345,555-0100," + fee + "," + schedule + "," + notes + "\r\n";
}

QList<QStringList> recordsOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    csv::Reader reader(file.readAll());
    QList<QStringList> records;
    while (reader.next() == csv::Reader::Status::Record)
        records.append(reader.fields());
    return records;
}

} // namespace

void tst_AccountImport::init()
{
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_out = std::make_unique<QTemporaryDir>();
}

void tst_AccountImport::cleanup()
{
    FileDialogs::setOpenFilePresenter({});
    ImportDialogs::setPreviewPresenter({});
    ImportDialogs::setReportPresenter({});
    m_boxes.reset();
    m_out.reset();
}

QString tst_AccountImport::writeCsv(const QByteArray& content) const
{
    const QString path = m_out->filePath(QStringLiteral("accounts.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

AccountImport::Plan tst_AccountImport::importFile(const QString& path, const TestDatabase& into) const
{
    const AccountImport::SourceFile file = AccountImport::read(path);
    dllRuro store(into.folder());
    AccountImport::Plan plan = AccountImport::plan(file, AccountImport::automaticMapping(file.header),
                                                   AccountImport::existingKeys(*store.LoadEditRuro()), false);
    if (!plan.accounts.isEmpty() && !store.AddRuros(plan.accounts))
        qWarning("the store refused the accounts");
    return plan;
}

void tst_AccountImport::exportedAccountsImportAsTheyWere()
{
    TestDatabase source;
    dllRuro store(source.folder());
    const auto account = [](QStringList text, double fee, QDate start, double balance, double pastDue) {
        return dllRuro::NewAccount{text, fee, QDateTime(start, QTime(0, 0)), balance, pastDue};
    };
    const QStringList services{"YES", "NO", "YES", "NO", "NO", "NO", "NO", "NO", "NO", "YES"};
    QList<dllRuro::NewAccount> accounts{
        account(QStringList{QString(), "O'Brien", "Zoë", "=Sum Yard", "1 Elm, Apt 2", "Ærøskøbing", "DK", "5970",
                            "+45 555"} + services
                    + QStringList{"Zoë O'Brien", "Gate code \"42\"\nBack yard, left", "Bi-Weekly"},
                12.35, QDate(2024, 2, 29), 1234.56, -20),
        account(QStringList{QString(), "Lee", "Ann", "Ann Lee", "12 Oak St", "Springfield", "IL", "62704",
                            "217-555-0101"} + QStringList(10, "NO") + QStringList{"Ann Lee", QString(), "Weekly"},
                35, QDate(2026, 3, 15), 0, 0),
    };
    QVERIFY(store.AddRuros(accounts));
    const QString first = m_out->filePath(QStringLiteral("first.csv"));
    reports::exportTable(source.databasePath(), reports::ExportTable::Accounts, first);

    TestDatabase empty;
    const AccountImport::Plan plan = importFile(first, empty);
    QVERIFY(plan.rejected.isEmpty());
    const QString second = m_out->filePath(QStringLiteral("second.csv"));
    reports::exportTable(empty.databasePath(), reports::ExportTable::Accounts, second);

    // Every column but the identifiers, which the importing database issues itself.
    QList<QStringList> before = recordsOf(first);
    QList<QStringList> after = recordsOf(second);
    QCOMPARE(after.size(), 3);
    for (QList<QStringList>* records : {&before, &after}) {
        for (QStringList& record : *records)
            record.removeFirst();
    }
    QCOMPARE(after, before);
}

void tst_AccountImport::rowsAreCheckedLikeTheForm_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("imported");
    QTest::addColumn<QStringList>("problems"); // "line: what the reason says", by line
    QTest::addColumn<int>("duplicates");

    QTest::newRow("unterminated quote") << Header + row("Kim") + "Ray,Bo,\"2 Elm St,Town,ST,1,5,25,Weekly,\r\n" << 1
                                        << QStringList{"3: The quote opened on line 3 is never closed."} << 0;
    QTest::newRow("wrong column count") << Header + "Kim,Bo,1 Elm St,Town\r\n" + row("Ray") << 1
                                        << QStringList{"2: has 4 fields where the header has 10"} << 0;
    QTest::newRow("fee of abc") << Header + row("Kim", "abc") << 0
                                << QStringList{"2: Incorrect data in the Fee amount box!"} << 0;
    QTest::newRow("negative fee") << Header + row("Kim", "-5") << 0
                                  << QStringList{"2: Fee amount can't be negative!"} << 0;
    QTest::newRow("grouped fee") << Header + row("Kim", "\"1,250.50\"") << 1 << QStringList{} << 0;
    QTest::newRow("10,000-character notes") << Header + row("Kim", "25", QByteArray(10000, 'n')) + row("Ray") << 1
                                            << QStringList{"2: Notes are longer than 254 characters!"} << 0;
    QTest::newRow("non-ASCII names") << Header + row("Øberg") + row("Nguyễn") + row("李") << 3 << QStringList{} << 0;
    QTest::newRow("a required field blank") << Header + "Kim,  ,1 Elm St,Town,ST,1,5,25,Weekly,\r\n" << 0
                                            << QStringList{"2: First Name is missing!"} << 0;
    QTest::newRow("longer than the form takes") << Header + row(QByteArray(36, 'K')) << 0
                                                << QStringList{"2: Last Name is longer than 35 characters!"} << 0;
    QTest::newRow("unknown interval") << Header + row("Kim", "25", "", "Fortnightly") << 0
                                      << QStringList{"2: Interval Fortnightly is none of Weekly, Bi-Weekly"} << 0;
    QTest::newRow("interval in other case") << Header + row("Kim", "25", "", "semi-annually") << 1 << QStringList{}
                                            << 0;
    QTest::newRow("a service neither yes nor no, a date that is none")
        << QByteArray("Last Name,First Name,Address,City,State,ZIP,Phone,Fee,Schedule,Mow,Start Date\r\n"
                      "Kim,Bo,1 Elm St,Town,ST,1,5,25,Weekly,maybe,\r\n"
                      "Ray,Bo,2 Elm St,Town,ST,1,5,25,Weekly,x,13/45/2026\r\n"
                      "Fay,Bo,3 Elm St,Town,ST,1,5,25,Weekly,no,3/15/2026\r\n")
        << 1 << QStringList{"2: Mow is maybe, not YES or NO.", "3: Start Date 13/45/2026 is not a date."} << 0;
    QTest::newRow("header only") << Header << 0 << QStringList{} << 0;
    QTest::newRow("duplicates of an account and of a row")
        << Header + "LEE,ann,12 oak st,Town,ST,1,5,25,Weekly,\r\n" + row("Kim") + row("Kim") << 1 << QStringList{} << 2;
    QTest::newRow("semicolons, byte order mark, CR LF and other names")
        << QByteArray("\xEF\xBB\xBFSurname;FName;Street;Town;State/Prov;Postal Code;Telephone;Fee;Interval;Notes\r\n"
                      "Kim;Bo;1 Elm St;Town;ST;1;5;25,00;Weekly;\r\nRay;Bo;1 Elm St;Town;ST;1;5;25;Monthly;\r\n")
        << 1 << QStringList{"2: Incorrect data in the Fee amount box!"} << 0;
}

void tst_AccountImport::rowsAreCheckedLikeTheForm()
{
    QFETCH(QByteArray, content);
    QFETCH(int, imported);
    QFETCH(QStringList, problems);
    QFETCH(int, duplicates);
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Address) VALUES ('L-1', 'Lee', 'Ann', '12 Oak St')"));

    const AccountImport::Plan plan = importFile(writeCsv(content), db);

    QStringList found;
    for (const AccountImport::Problem& problem : plan.rejected)
        found.append(QStringLiteral("%1: %2").arg(problem.line).arg(problem.reason));
    QCOMPARE(found.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(found[i].startsWith(problems[i].section(QLatin1Char(':'), 0, 0))
                     && found[i].contains(problems[i].section(QStringLiteral(": "), 1)),
                 qPrintable(found.join(QLatin1Char('\n'))));
    QCOMPARE(plan.duplicates.size(), duplicates);
    QCOMPARE(db.count(QStringLiteral("tblMain")), 1 + imported);
    QVERIFY(m_boxes->shown().isEmpty());
    if (QTest::currentDataTag() == QLatin1String("non-ASCII names"))
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(LName, ' ') FROM tblMain WHERE ID > 1")),
                 QVariant(QStringLiteral("Øberg Nguyễn 李")));
}

void tst_AccountImport::emptyFileIsRefused()
{
    try {
        AccountImport::read(writeCsv(QByteArray()));
        QFAIL("an empty file was read");
    } catch (const ruro::Error& error) {
        QVERIFY2(error.description().contains(QStringLiteral("it is empty")), qPrintable(error.description()));
    }
}

void tst_AccountImport::importFromTheMenuWithMapping()
{
    TestDatabase db;
    modGlobal::setProgramFolder(db.folder());
    ProcessEndRecorder end;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, LName, FName, Address) VALUES ('L-1', 'Kim', 'Bo', '1 Elm St')"));
    const QString file = writeCsv("Family Name,First Name,Address,City,State,ZIP,Phone,Fee,Schedule,Past Due\r\n"
                                  "Ray,Bo,2 Elm St,Town,ST,1,5,25,Weekly,12.50\r\n"
                                  "Kim,Bo,1 Elm St,Town,ST,1,5,25,Weekly,\r\n"
                                  "Fay,Bo,3 Elm St,Town,ST,1,5,abc,Weekly,\r\n");
    FileDialogs::setOpenFilePresenter([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
    AccountImport::Mapping suggested{};
    ImportDialogs::setPreviewPresenter([&](QWidget*, const AccountImport::SourceFile& source, const QString&,
                                           const AccountImport::Mapping& offered) {
        suggested = offered;
        AccountImport::Mapping chosen = offered;
        chosen[AccountImport::LastName] = int(source.header.indexOf(QStringLiteral("Family Name")));
        return std::optional<AccountImport::Mapping>(chosen);
    });
    std::optional<ImportDialogs::Outcome> reported;
    ImportDialogs::setReportPresenter([&](QWidget*, const ImportDialogs::Outcome& outcome) { reported = outcome; });
    m_boxes->answerNext(ruro::MessageAnswer::Yes); // import the duplicate anyway
    frmMain window;
    window.MDIForm_Load();
    RecordKinds told;
    connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, [&told](RecordKinds kinds) { told |= kinds; });

    window.findChild<QAction*>(QStringLiteral("mnuUtilsImportAccounts"))->trigger();

    // The name that differs is left for the operator to map; the others are found.
    QCOMPARE(suggested[AccountImport::LastName], -1);
    QCOMPARE(suggested[AccountImport::PastDueAmount], 9);
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(m_boxes->shown()[0].text.startsWith(QStringLiteral("1 row has the same name and address")));
    QVERIFY(reported);
    QCOMPARE(reported->imported, 2);
    QCOMPARE(reported->firstIdentifier, QStringLiteral("L-2"));
    QCOMPARE(reported->lastIdentifier, QStringLiteral("L-3"));
    QCOMPARE(reported->rejected.size(), 1);
    QCOMPARE(reported->rejected[0].line, 4);
    QVERIFY(reported->duplicates.isEmpty());
    QCOMPARE(db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-2'")), QVariant(12.5));
    QCOMPARE(db.count(QStringLiteral("tblMain")), 3);
    QCOMPARE(told, RecordKinds(RecordKind::Accounts));

    // The rows left out, saved to be corrected and imported again.
    const QString leftOut = m_out->filePath(QStringLiteral("left out.csv"));
    AccountImport::writeProblems(reported->rejected, reported->header, leftOut);
    const QList<QStringList> saved = recordsOf(leftOut);
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0].mid(0, 3), (QStringList{"Line", "Reason", "Family Name"}));
    QCOMPARE(saved[1].mid(0, 3), (QStringList{"4", "Incorrect data in the Fee amount box!", "Fay"}));
    QCOMPARE(saved[1][9], QStringLiteral("abc"));
}

void tst_AccountImport::refusalInTheMiddleStoresNothing()
{
    TestDatabase db;
    modGlobal::setProgramFolder(db.folder());
    ProcessEndRecorder end;
    db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblMain WHEN NEW.LName = 'Ray' "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the database'); END"));
    const QString file = writeCsv(Header + row("Kim") + row("Ray") + row("Fay"));
    FileDialogs::setOpenFilePresenter([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
    ImportDialogs::setPreviewPresenter([](QWidget*, const AccountImport::SourceFile&, const QString&,
                                          const AccountImport::Mapping& offered) {
        return std::optional<AccountImport::Mapping>(offered);
    });
    bool reported = false;
    ImportDialogs::setReportPresenter([&](QWidget*, const ImportDialogs::Outcome&) { reported = true; });
    frmMain window;
    window.MDIForm_Load();

    window.findChild<QAction*>(QStringLiteral("mnuUtilsImportAccounts"))->trigger();

    QCOMPARE(db.count(QStringLiteral("tblMain")), 0);
    QVERIFY(!reported);
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_boxes->shown()[0].text.contains(QStringLiteral("Account 2 of 3")));
    QVERIFY(m_boxes->shown()[1].text.startsWith(QStringLiteral("Nothing was imported.")));
}

QTEST_MAIN(tst_AccountImport)
#include "tst_AccountImport.moc"
