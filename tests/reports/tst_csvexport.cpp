#include "ReportFixture.h"
#include "ScriptedMessageBoxes.h"

#include "reports/export/CsvExport.h"
#include "reports/preview/ReportPreview.h"
#include "shell/FileDialogs.h"
#include "shell/csv/CsvReader.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The records of a CSV file, header first.
QList<QStringList> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    csv::Reader reader(file.readAll());
    QList<QStringList> records;
    while (reader.next() == csv::Reader::Status::Record)
        records.append(reader.fields());
    return records;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_csvexport : public QObject
{
    Q_OBJECT

private slots:
    void accountsHaveReadableHeadersPlainMoneyAndIsoDates();
    void reportRowsGoOutGroupAfterGroup();
    void unwritableFileIsToldAndLeavesNothing();

private:
    QTemporaryDir m_out;
};

void tst_csvexport::accountsHaveReadableHeadersPlainMoneyAndIsoDates()
{
    TestDatabase db;
    db.exec(QStringLiteral(
        "INSERT INTO tblMain (RuroID, LName, Company, Fee, AcctBalance, StartDate, ModDate, Notes) VALUES "
        "('L-1', 'Müller', 'Smith, Jr.', 1234.56, -5, '3/15/2026', '3/16/2026 2:05:09 PM', '=cmd|x'), "
        "('L-2', NULL, '-Corner', 25, 0, NULL, NULL, 'two\nlines')"));
    const QString path = m_out.filePath(QStringLiteral("accounts.csv"));

    reports::exportTable(db.databasePath(), reports::ExportTable::Accounts, path);

    const QList<QStringList> records = readCsv(path);
    QCOMPARE(records.size(), 3);
    const QStringList& header = records[0];
    const auto cell = [&](int row, const char* title) { return records[row].at(header.indexOf(QLatin1String(title))); };
    QCOMPARE(header.mid(0, 4), (QStringList{"Account ID", "Last Name", "First Name", "Company"}));
    QCOMPARE(cell(1, "Last Name"), QStringLiteral("Müller"));
    QCOMPARE(cell(1, "Company"), QStringLiteral("Smith, Jr."));
    QCOMPARE(cell(1, "Fee"), QStringLiteral("1234.56"));
    QCOMPARE(cell(1, "Account Balance"), QStringLiteral("-5"));
    QCOMPARE(cell(1, "Start Date"), QStringLiteral("2026-03-15"));
    QCOMPARE(cell(1, "Modified"), QStringLiteral("2026-03-16 14:05:09"));
    QCOMPARE(cell(1, "Notes"), QStringLiteral("=cmd|x"));
    QCOMPARE(cell(2, "Last Name"), QString());
    QCOMPARE(cell(2, "Company"), QStringLiteral("-Corner"));
    QCOMPARE(cell(2, "Notes"), QStringLiteral("two\nlines"));

    // On disk the numbers are bare and the formula-like texts guarded.
    const QByteArray bytes = bytesOf(path);
    QVERIFY(bytes.contains(",1234.56,"));
    QVERIFY(bytes.contains(",-5,"));
    QVERIFY(bytes.contains("\"'=cmd|x\""));
    QVERIFY(bytes.contains("\"'-Corner\""));
}

void tst_csvexport::reportRowsGoOutGroupAfterGroup()
{
    ScriptedMessageBoxes boxes;
    ReportFixture fixture;
    fixture.addAccounts(6); // Weekly and Monthly in turn
    reports::ReportPreview preview(fixture.layout(reports::ReportId::rptSchedule));
    const QString path = m_out.filePath(QStringLiteral("schedule.csv"));
    QString suggested;
    FileDialogs::setSaveFilePresenter([&](QWidget*, const QString&, const QString& name, const QString&) {
        suggested = name;
        return path;
    });

    preview.findChild<QAction*>(QStringLiteral("actExportCsv"))->trigger();
    FileDialogs::setSaveFilePresenter({});

    QVERIFY(suggested.endsWith(QStringLiteral("Service Schedules Report.csv")));
    const QList<QStringList> records = readCsv(path);
    QCOMPARE(records.size(), 7);
    const int schedule = records[0].indexOf(QStringLiteral("Schedule"));
    QStringList order;
    for (int row = 1; row < records.size(); ++row) {
        if (order.isEmpty() || order.last() != records[row][schedule])
            order.append(records[row][schedule]);
    }
    QCOMPARE(order.size(), 2);
    QVERIFY(boxes.shown().isEmpty());
}

void tst_csvexport::unwritableFileIsToldAndLeavesNothing()
{
    ScriptedMessageBoxes boxes;
    ReportFixture fixture;
    fixture.addAccounts(2);
    reports::ReportPreview preview(fixture.layout(reports::ReportId::rptAccounts));

    QFile plain(m_out.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    QVERIFY(!preview.exportCsv(m_out.filePath(QStringLiteral("plain.txt/accounts.csv"))));
    QVERIFY(!preview.exportCsv(m_out.filePath(QStringLiteral("missing/accounts.csv"))));
    QVERIFY(!preview.exportCsv(m_out.path()));
    QCOMPARE(boxes.shown().size(), 3);
    QVERIFY(boxes.shown()[0].text.contains(QStringLiteral("could not be written")));
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("missing"))));
}

QTEST_MAIN(tst_csvexport)
#include "tst_csvexport.moc"
