#include "BatchInvoiceRows.h"

#include "shell/AmountField.h"
#include "shell/AmountText.h"
#include "shell/modGlobal.h"

#include <cmath>

namespace {

QList<ListColumn> columns()
{
    return {{"RuroID", "Customer ID", ColumnFormat::Text, 95, Qt::AlignLeft},
            {"Company", "Customer", ColumnFormat::Text, 160, Qt::AlignLeft},
            {"Address", "Address", ColumnFormat::Text, 140, Qt::AlignLeft},
            {"City", "City", ColumnFormat::Text, 100, Qt::AlignLeft},
            {"Schedule", "Schedule", ColumnFormat::Text, 110, Qt::AlignHCenter},
            {"Fee", "Current Charge", ColumnFormat::Money, 105, Qt::AlignRight},
            {"PastDueAmount", "Past Due", ColumnFormat::Money, 85, Qt::AlignRight},
            {"AcctBalance", "Acct Balance", ColumnFormat::Money, 95, Qt::AlignRight},
            {QString(), "Left Out Because", ColumnFormat::Text, 260, Qt::AlignLeft}};
}

} // namespace

BatchInvoiceRows::BatchInvoiceRows(QObject* parent)
    : RecordSetModel(columns(), parent)
{
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &BatchInvoiceRows::keepRows);
    connect(this, &QAbstractItemModel::modelReset, this, &BatchInvoiceRows::takeRows);
}

QString BatchInvoiceRows::key(int row) const
{
    return storedText(row, Account);
}

BatchInvoiceRows::Row BatchInvoiceRows::fresh(int row) const
{
    // As the invoice form takes them from its list.
    return {false, AmountText::fitBox(text(row, Charge), AmountField::MaxLength),
            AmountText::fitBox(text(row, PastDue), AmountField::MaxLength), QString(), storedPastDue(row)};
}

double BatchInvoiceRows::storedPastDue(int row) const
{
    return sortKey(row, PastDue).toDouble();
}

void BatchInvoiceRows::keepRows()
{
    m_kept.clear();
    for (int row = 0; row < int(m_rows.size()); ++row)
        m_kept.insert(key(row), m_rows[size_t(row)]);
}

void BatchInvoiceRows::takeRows()
{
    m_rows.clear();
    m_rows.reserve(size_t(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        const Row taken = fresh(row);
        Row kept = m_kept.value(key(row), taken);
        // Within a millionth, as the store compares amounts read.
        if (std::abs(kept.pastDueRead - taken.pastDueRead) >= 0.000001) {
            kept.pastDue = taken.pastDue;
            kept.pastDueRead = taken.pastDueRead;
        }
        m_rows.push_back(kept);
    }
    m_kept.clear();
}

void BatchInvoiceRows::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit batchChanged();
}

void BatchInvoiceRows::setChecked(int row, bool checked)
{
    if (m_rows[size_t(row)].checked == checked)
        return;
    m_rows[size_t(row)].checked = checked;
    rowChanged(row);
}

void BatchInvoiceRows::setLeftOut(int row, const QString& reason)
{
    m_rows[size_t(row)].leftOut = reason;
    emit dataChanged(index(row, LeftOut), index(row, LeftOut));
}

void BatchInvoiceRows::checkSchedule(const QString& schedule)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (storedText(row, Schedule).compare(schedule, Qt::CaseInsensitive) == 0)
            m_rows[size_t(row)].checked = true;
    }
    everyRowChanged();
}

void BatchInvoiceRows::uncheckAll()
{
    for (Row& row : m_rows)
        row.checked = false;
    everyRowChanged();
}

void BatchInvoiceRows::everyRowChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit batchChanged();
}

std::vector<int> BatchInvoiceRows::checkedRows() const
{
    std::vector<int> checked;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (m_rows[size_t(row)].checked)
            checked.push_back(row);
    }
    return checked;
}

qint64 BatchInvoiceRows::checkedTotalCents() const
{
    qint64 total = 0;
    for (const Row& row : m_rows) {
        if (!row.checked)
            continue;
        const QString pastDue = modGlobal::TrimBlanks(row.pastDue);
        const std::optional<double> charge = AmountText::parse(modGlobal::TrimBlanks(row.charge));
        const std::optional<double> due = pastDue.isEmpty() ? 0.0 : AmountText::parse(pastDue);
        if (charge && due)
            total += AmountText::toCents(*charge) + AmountText::toCents(*due);
    }
    return total;
}

Qt::ItemFlags BatchInvoiceRows::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = RecordSetModel::flags(index);
    if (index.column() == Account)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == Charge || index.column() == PastDue)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant BatchInvoiceRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return RecordSetModel::data(index, role);
    const Row& row = m_rows[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == Account)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Charge:
            return row.charge;
        case PastDue:
            return row.pastDue;
        case LeftOut:
            return row.leftOut;
        default:
            break;
        }
    }
    if (role == Qt::ToolTipRole && index.column() == LeftOut && !row.leftOut.isEmpty())
        return row.leftOut;
    return RecordSetModel::data(index, role);
}

bool BatchInvoiceRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return false;
    Row& row = m_rows[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == Account) {
        row.checked = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole && (index.column() == Charge || index.column() == PastDue)) {
        (index.column() == Charge ? row.charge : row.pastDue) = value.toString().left(AmountField::MaxLength);
        // What is typed for an account goes into the batch with it.
        row.checked = true;
    } else {
        return false;
    }
    rowChanged(index.row());
    return true;
}
