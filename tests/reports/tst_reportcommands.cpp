#include "ReportFixture.h"

#include "reports/data/DataReport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

Q_DECLARE_METATYPE(reports::ReportCommand)

class ReportCommandsTest : public QObject
{
    Q_OBJECT

private:
    static RecordSetPtr rowsOf(ReportCommand command, const QString& ID = {})
    {
        dataReport().execute(command, ID);
        return dataReport().recordSet(command)->rows;
    }

    static QStringList column(const RecordSet& rows, const QString& name, const std::vector<int>& order)
    {
        QStringList values;
        for (const int row : order)
            values << rows.textAt(row, rows.columnIndex(name));
        return values;
    }

private slots:
    void contactIsFirstNameBlankLastName_data()
    {
        QTest::addColumn<ReportCommand>("command");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("contact");
        for (const ReportCommand command : {ReportCommand::cmdAccounts, ReportCommand::cmdSchedule_Grouping}) {
            const QByteArray name = commandName(command).toLatin1();
            QTest::newRow(name + " both") << command << "'Ann'" << "'Lee'" << "Ann Lee";
            QTest::newRow(name + " no first name") << command << "NULL" << "'Lee'" << " Lee";
            QTest::newRow(name + " no last name") << command << "'Ann'" << "NULL" << "Ann ";
            QTest::newRow(name + " apostrophe") << command << "'Mary'" << "'O''Neil'" << "Mary O'Neil";
        }
    }

    void contactIsFirstNameBlankLastName()
    {
        QFETCH(ReportCommand, command);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, contact);
        ReportFixture fixture;
        fixture.db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, FName, LName, Schedule) VALUES ('L-1', %1, %2, "
                                       "'Weekly')")
                            .arg(firstName, lastName));

        const RecordSetPtr rows = rowsOf(command);
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->value(QStringLiteral("Contact")).toString(), contact);
    }

    void overDueListsOnlyAmountsAboveZero()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Owes"), 25, 0, 10);
        fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Square"), 25, 0, 0);
        fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("In credit"), 25, 0, -5);
        fixture.addAccount(QStringLiteral("L-4"), QStringLiteral("Owes a cent"), 25, 0, 0.01);

        const RecordSetPtr rows = rowsOf(ReportCommand::cmdOverDue);
        QCOMPARE(rows->columnNames(), (QStringList{"RuroID", "Company", "Address", "City", "PastDueAmount"}));
        QCOMPARE(column(*rows, QStringLiteral("RuroID"), {0, 1}), (QStringList{"L-1", "L-4"}));
        QCOMPARE(rows->recordCount(), 2);
    }

    void groupingCommandsMakeOneParentPerSchedule_data()
    {
        QTest::addColumn<ReportCommand>("command");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QStringList>("childColumns");
        QTest::addColumn<QStringList>("weekly");
        QTest::addColumn<QStringList>("monthly");
        QTest::newRow("service schedules")
            << ReportCommand::cmdSchedule_Grouping << "RuroID"
            << QStringList{"RuroID", "Company", "FName", "LName", "Address", "City", "Fee", "Schedule", "Contact"}
            << QStringList{"L-1", "L-3"} << QStringList{"L-2"};
        QTest::newRow("maintenance schedules")
            << ReportCommand::cmdMaintSchedule_Grouping << "EquipID"
            << QStringList{"ID", "EquipID", "EquipType", "EquipBrand", "EquipModel", "EquipSN", "EquipColor",
                           "EquipCost", "Schedule", "DateAccquired", "DateNextMaint", "DateAdd", "DateMod", "Notes",
                           "Version"}
            << QStringList{"M-1", "M-3"} << QStringList{"M-2"};
    }

    void groupingCommandsMakeOneParentPerSchedule()
    {
        QFETCH(ReportCommand, command);
        QFETCH(QString, idColumn);
        QFETCH(QStringList, childColumns);
        QFETCH(QStringList, weekly);
        QFETCH(QStringList, monthly);
        ReportFixture fixture;
        if (command == ReportCommand::cmdSchedule_Grouping) {
            fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("A"), 25, 0, 0, QStringLiteral("Weekly"));
            fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("B"), 25, 0, 0, QStringLiteral("Monthly"));
            fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("C"), 25, 0, 0, QStringLiteral("Weekly"));
        } else {
            fixture.addEquipment(QStringLiteral("M-1"), QStringLiteral("Mower"), 100, QStringLiteral("Weekly"));
            fixture.addEquipment(QStringLiteral("M-2"), QStringLiteral("Edger"), 100, QStringLiteral("Monthly"));
            fixture.addEquipment(QStringLiteral("M-3"), QStringLiteral("Blower"), 100, QStringLiteral("Weekly"));
        }

        dataReport().execute(command);
        const CommandRowsPtr result = dataReport().recordSet(command);
        QVERIFY(result->grouped);
        QCOMPARE(result->rows->columnNames(), childColumns);
        QCOMPARE(result->groups.size(), size_t(2));
        QCOMPARE(result->groups[0].value.toString(), QStringLiteral("Monthly"));
        QCOMPARE(column(*result->rows, idColumn, result->groups[0].rows), monthly);
        QCOMPARE(result->groups[1].value.toString(), QStringLiteral("Weekly"));
        QCOMPARE(column(*result->rows, idColumn, result->groups[1].rows), weekly);
    }

    void invoiceCommandPairsInvoiceWithProfile()
    {
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, DueDate, RuroID, Notes) VALUES ('I-7', 'Lee Co', '12 Oak Street', "
            "'Riverton', 'IL', '62701', 30, 37.5, 67.5, '6/2/2025', '6/12/2025 9:30:00 AM', 'L-1', 'Gate code 12')"));

        const RecordSetPtr rows = rowsOf(ReportCommand::cmdInvoice, QStringLiteral("I-7"));
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->columnNames(),
                 (QStringList{"tblInvoice.Company", "tblInvoice.Address", "tblInvoice.City", "tblInvoice.State",
                              "tblInvoice.Zip", "InvoiceID", "CurrentCharge", "InvoiceAmount", "PastDueAmount",
                              "InvoiceDate", "DueDate", "RuroID", "Notes", "tblOwner.Company", "tblOwner.Address",
                              "tblOwner.City", "tblOwner.State", "tblOwner.Zip", "Phone", "CompanyAddress"}));
        QCOMPARE(rows->value(QStringLiteral("tblInvoice.Company")).toString(), QStringLiteral("Lee Co"));
        QCOMPARE(rows->value(QStringLiteral("tblOwner.Company")).toString(), QStringLiteral("Greene Lawn & Garden"));
        QCOMPARE(rows->value(QStringLiteral("CompanyAddress")).toString(), QStringLiteral("Springfield, IL 62704"));
        QCOMPARE(rows->value(QStringLiteral("InvoiceDate")).toDateTime().date(), QDate(2025, 6, 2));

        QCOMPARE(rowsOf(ReportCommand::cmdInvoice, QStringLiteral("I-8"))->recordCount(), 0);
        QCOMPARE(rowsOf(ReportCommand::cmdInvoice, QStringLiteral("I-8' OR '1'='1"))->recordCount(), 0);
    }

    void modernInvoiceCommandAddsBalanceAndContacts()
    {
        ReportFixture fixture;
        fixture.addOwner();
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET Email = 'walter@greene.example'"));
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Lee Co"), 30, 167.5, 37.5);
        fixture.db.exec(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, DueDate, RuroID) VALUES ('I-7', 'Lee Co', '12 Oak Street', 'Riverton', "
            "'IL', '62701', 30, 37.5, 67.5, '6/2/2025', '6/12/2025 9:30:00 AM', 'L-1')"));

        const RecordSetPtr rows = rowsOf(ReportCommand::cmdInvoiceModern, QStringLiteral("I-7"));
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->value(QStringLiteral("CustomerAddress")).toString(), QStringLiteral("Riverton, IL 62701"));
        QCOMPARE(rows->value(QStringLiteral("AcctBalance")).toDouble(), 167.5);
        QCOMPARE(rows->value(QStringLiteral("DueDate")).toDateTime(), QDateTime(QDate(2025, 6, 12), QTime(9, 30)));
        QCOMPARE(rows->value(QStringLiteral("tblOwner.Company")).toString(), QStringLiteral("Greene Lawn & Garden"));
        QCOMPARE(rows->value(QStringLiteral("Email")).toString(), QStringLiteral("walter@greene.example"));
        QVERIFY(rows->value(QStringLiteral("WebAddress")).isNull());
        QCOMPARE(rowsOf(ReportCommand::cmdInvoiceModern, QStringLiteral("I-8' OR '1'='1"))->recordCount(), 0);
    }

    void storedInvoiceLayout_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("stored");
        QTest::newRow("new profile") << "" << "Classic";
        QTest::newRow("chosen") << "UPDATE tblOwner SET InvoiceLayout = 'Modern'" << "Modern";
        QTest::newRow("no profile") << "DELETE FROM tblOwner" << "";
        // A file older than the choice, as the command line reads it.
        QTest::newRow("no column") << "ALTER TABLE tblOwner DROP COLUMN InvoiceLayout" << "";
    }

    void storedInvoiceLayout()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, stored);
        ReportFixture fixture;
        fixture.addOwner();
        if (!setUp.isEmpty())
            fixture.db.exec(setUp);
        QCOMPARE(dataReport().storedInvoiceLayout(), stored);
    }

    void recordSetIsASnapshotThatHoldsNoLock()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("First"), 25, 0, 0);
        const RecordSetPtr before = rowsOf(ReportCommand::cmdAccounts);
        QVERIFY(dataReport().conReport.isOpen());

        // TestDatabase writes without waiting for locks: a lock left by the report
        // connection would make this throw.
        fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Second"), 25, 0, 0);

        QCOMPARE(before->recordCount(), 1);
        dataReport().close(ReportCommand::cmdAccounts);
        QVERIFY(!dataReport().isOpen(ReportCommand::cmdAccounts));
        QCOMPARE(rowsOf(ReportCommand::cmdAccounts)->recordCount(), 2);
    }

    void connectionNamesTheDatabaseBelowTheCurrentDirectory()
    {
        QCOMPARE(DataReport::ConnectionText,
                 QStringLiteral("PROVIDER=MSDataShape;DATA PROVIDER=MICROSOFT.JET.OLEDB.4.0;Data Source=Ruro\\ruro.mow;"
                                "Persist Security Info=False;"));
        ReportFixture fixture; // its database is ruro/ruro.mow: the folder's case differs
        QCOMPARE(rowsOf(ReportCommand::cmdMaintenance)->recordCount(), 0);
        QCOMPARE(QFileInfo(dataReport().conReport.dataSourcePath()), QFileInfo(fixture.db.databasePath()));
    }

    void failedCommandRaisesAndLeavesItsRecordSetClosed()
    {
        QTemporaryDir empty;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(empty.path());
        QVERIFY_THROWS_EXCEPTION(ruro::Error, dataReport().execute(ReportCommand::cmdAccounts));
        QVERIFY(!dataReport().isOpen(ReportCommand::cmdAccounts));
        QVERIFY(!dataReport().conReport.isOpen());
        QDir::setCurrent(previous);
    }

    void releaseClosesRecordSetsAndConnection()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("First"), 25, 0, 0);
        dataReport().execute(ReportCommand::cmdAccounts);
        dataReport().execute(ReportCommand::cmdSchedule_Grouping);
        dataReport().release();
        QVERIFY(!dataReport().isOpen(ReportCommand::cmdAccounts));
        QVERIFY(!dataReport().isOpen(ReportCommand::cmdSchedule_Grouping));
        QVERIFY(!dataReport().conReport.isOpen());
    }
};

QTEST_GUILESS_MAIN(ReportCommandsTest)
#include "tst_reportcommands.moc"
