#pragma once

#include "TestDatabase.h"

#include "reports/definitions/ReportId.h"
#include "reports/engine/ReportLayout.h"

#include <QStringList>
#include <memory>

// A test database that is the current directory for the report connection, with
// short ways to add the rows the reports read. The report data environment is
// released when the fixture goes, so the next test opens its own database.
class ReportFixture
{
public:
    ReportFixture();
    ~ReportFixture();

    TestDatabase db;

    void addAccount(const QString& id, const QString& company, double fee, double balance, double pastDue,
                    const QString& schedule = QStringLiteral("Weekly")) const;
    // Acquired 4/15/2023, next maintenance 7/1/2025.
    void addEquipment(const QString& id, const QString& type, double cost, const QString& schedule) const;
    // L-1..L-count ("Co 1"...), fee 1234.5, past due 1 to 3, Weekly and Monthly in
    // turn; M-1..M-count, Daily and Annually in turn. One statement each, for speed.
    void addAccounts(int count) const;
    void addEquipmentRecords(int count) const;
    void addOwner() const; // Greene Lawn & Garden, 418 Meadow Lane, Springfield, IL 62704

    // Executes the report's command and lays its rows out under the title
    // "Greene Lawn & Garden", dated June 2, 2025.
    std::shared_ptr<const reports::ReportLayout> layout(reports::ReportId report, const QString& ID = {}) const;

private:
    QString m_previousDirectory;
};

// Every text of a layout, page after page, in the order the bands were placed.
QStringList allTexts(const reports::ReportLayout& layout);
QStringList pageTexts(const reports::ReportLayout& layout, int page);

// The text printed right of the caption on the same line, or a null string.
QString textBeside(const reports::ReportLayout& layout, int page, const QString& caption);

// True when `expected` occurs in `texts` in this order, other texts between allowed.
bool inOrder(const QStringList& texts, const QStringList& expected);
