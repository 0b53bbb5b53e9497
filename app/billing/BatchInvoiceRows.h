#pragma once

#include "shell/RecordSetModel.h"

#include <QHash>
#include <vector>

// The accounts of a batch of invoices, one row each: a check box that puts the account
// in the batch, and its current charge and past due, the account's fee and past due
// until the operator types others. What is checked and typed follows each account
// through sorting, filtering and reloading; a past due that the account no longer
// holds when the list is read again is replaced by the one it holds.
class BatchInvoiceRows : public RecordSetModel
{
    Q_OBJECT

public:
    enum Column { Account, Company, Address, City, Schedule, Charge, PastDue, Balance, LeftOut, ColumnCount };

    explicit BatchInvoiceRows(QObject* parent = nullptr);

    // By record set row.
    bool isChecked(int row) const { return m_rows[size_t(row)].checked; }
    void setChecked(int row, bool checked);
    QString chargeText(int row) const { return m_rows[size_t(row)].charge; }
    QString pastDueText(int row) const { return m_rows[size_t(row)].pastDue; }
    // The account's past due when the row's past due was taken from it.
    double pastDueRead(int row) const { return m_rows[size_t(row)].pastDueRead; }
    // Why the row was left out of the last batch; empty when it was not.
    void setLeftOut(int row, const QString& reason);

    // Checks every account on the schedule, besides those checked already.
    void checkSchedule(const QString& schedule);
    void uncheckAll();
    // The record set rows checked, in the record set's order.
    std::vector<int> checkedRows() const;
    // The checked rows' invoice amounts, as far as their amounts are amounts.
    qint64 checkedTotalCents() const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row was checked or unchecked, or an amount typed.
    void batchChanged();

private:
    struct Row
    {
        bool checked = false;
        QString charge;
        QString pastDue;
        QString leftOut;
        double pastDueRead = 0;
    };
    double storedPastDue(int row) const;
    void keepRows();
    void takeRows();
    Row fresh(int row) const;
    QString key(int row) const;
    void rowChanged(int row);
    void everyRowChanged();

    std::vector<Row> m_rows;
    // While the rows are replaced: what each account had, by its identifier.
    QHash<QString, Row> m_kept;
};
