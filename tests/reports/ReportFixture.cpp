#include "ReportFixture.h"

#include "reports/data/DataReport.h"

#include <QDir>
#include <limits>

using namespace reports;

ReportFixture::ReportFixture() : m_previousDirectory(QDir::currentPath())
{
    QDir::setCurrent(db.folder());
}

ReportFixture::~ReportFixture()
{
    dataReport().release();
    QDir::setCurrent(m_previousDirectory);
}

void ReportFixture::addAccount(const QString& id, const QString& company, double fee, double balance, double pastDue,
                               const QString& schedule) const
{
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, FName, LName, Address, City, Fee, AcctBalance, "
                           "PastDueAmount, Schedule) VALUES ('%1', '%2', 'Ann', 'Lee', '12 Oak Street', 'Riverton', "
                           "%3, %4, %5, '%6')")
                .arg(id, company)
                .arg(fee)
                .arg(balance)
                .arg(pastDue)
                .arg(schedule));
}

void ReportFixture::addEquipment(const QString& id, const QString& type, double cost, const QString& schedule) const
{
    db.exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, EquipSN, EquipCost, "
                           "Schedule, DateAccquired, DateNextMaint) VALUES ('%1', '%2', 'Greenline', 'X100', 'SN-%1', "
                           "%3, '%4', '4/15/2023', '7/1/2025')")
                .arg(id, type)
                .arg(cost)
                .arg(schedule));
}

void ReportFixture::addAccounts(int count) const
{
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblMain (RuroID, Company, Fee, AcctBalance, PastDueAmount, Schedule) "
                           "SELECT 'L-' || i, 'Co ' || i, 1234.5, 0, i % 3 + 1, "
                           "CASE i % 2 WHEN 1 THEN 'Weekly' ELSE 'Monthly' END FROM n")
                .arg(count));
}

void ReportFixture::addEquipmentRecords(int count) const
{
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblEquip (EquipID, EquipType, EquipCost, Schedule) "
                           "SELECT 'M-' || i, 'Mower', 100, CASE i % 2 WHEN 1 THEN 'Daily' ELSE 'Annually' END "
                           "FROM n")
                .arg(count));
}

void ReportFixture::addOwner() const
{
    db.exec(QStringLiteral("INSERT INTO tblOwner (OwnerID, Company, Address, City, State, Zip, Phone) VALUES "
                           "('O-1', 'Greene Lawn & Garden', '418 Meadow Lane', 'Springfield', 'IL', '62704', "
                           "'(217) 555-0142')"));
}

std::shared_ptr<const ReportLayout> ReportFixture::layout(ReportId report, const QString& ID) const
{
    const ReportCommand command = boundCommand(report);
    dataReport().execute(command, ID);
    return std::make_shared<const ReportLayout>(reportDefinition(report), dataReport().recordSet(command),
                                                QStringLiteral("Greene Lawn & Garden"), QDate(2025, 6, 2));
}

QStringList pageTexts(const ReportLayout& layout, int page)
{
    QStringList texts;
    for (const PlacedItem& placed : layout.pageItems(page)) {
        if (placed.item->kind == ItemKind::Text && !placed.text.isEmpty())
            texts << placed.text;
    }
    return texts;
}

QStringList allTexts(const ReportLayout& layout)
{
    QStringList texts;
    for (int page = 0; page < layout.pageCount(); ++page)
        texts << pageTexts(layout, page);
    return texts;
}

QString textBeside(const ReportLayout& layout, int page, const QString& caption)
{
    const std::vector<PlacedItem> items = layout.pageItems(page);
    for (const PlacedItem& label : items) {
        if (label.item->kind != ItemKind::Text || label.text != caption)
            continue;
        const PlacedItem* nearest = nullptr;
        for (const PlacedItem& other : items) {
            if (other.item->kind == ItemKind::Text && other.rect.top() == label.rect.top()
                && other.rect.left() > label.rect.left()
                && (!nearest || other.rect.left() < nearest->rect.left()))
                nearest = &other;
        }
        return nearest ? nearest->text : QString();
    }
    return QString();
}

bool inOrder(const QStringList& texts, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& text : expected) {
        at = texts.indexOf(text, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}
