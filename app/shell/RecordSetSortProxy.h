#pragma once

#include <QSortFilterProxyModel>
#include <vector>

class RecordSetModel;

// Sorts a RecordSetModel by what each column shows: amounts by value, dates by date,
// the rest as text ignoring case; empty cells first. A sort reads every row's key
// once, so sorting a hundred thousand rows compares numbers and strings, not cells.
// It never re-sorts by itself: rows stay in the order of the last sort.
class RecordSetSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RecordSetSortProxy(RecordSetModel* source, QObject* parent = nullptr);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool keyLess(int leftRow, int rightRow, int column) const;
    void readKeys(int column);

    RecordSetModel* m_source;
    int m_keyColumn = -1;
    std::vector<double> m_numbers;
    std::vector<QString> m_texts;
};
