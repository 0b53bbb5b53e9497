#include "RecordSetModel.h"

#include "Formats.h"

#include <QDateTime>
#include <QLocale>

RecordSetModel::RecordSetModel(QList<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
    mapColumns();
}

void RecordSetModel::setRecordSet(RecordSetPtr records)
{
    beginResetModel();
    m_records = std::move(records);
    mapColumns();
    endResetModel();
}

void RecordSetModel::mapColumns()
{
    m_sourceColumn.clear();
    for (const ListColumn& column : std::as_const(m_columns))
        m_sourceColumn.append(m_records ? m_records->columnIndex(column.field) : -1);
}

QString RecordSetModel::formatValue(const QVariant& value, ColumnFormat format)
{
    if (value.isNull())
        return QString();
    static const QLocale numbers = [] {
        QLocale locale(QLocale::C);
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        return locale;
    }();
    switch (format) {
    case ColumnFormat::Money:
        return numbers.toString(value.toDouble(), 'f', 2);
    case ColumnFormat::DollarMoney: {
        const double amount = value.toDouble();
        const QString digits = numbers.toString(qAbs(amount), 'f', 2);
        return amount < 0 ? QStringLiteral("-$") + digits : QStringLiteral("$") + digits;
    }
    case ColumnFormat::ShortDate:
        if (value.typeId() == QMetaType::QDateTime)
            return ruro::shortDateText(value.toDateTime().date());
        return value.toString();
    case ColumnFormat::Text:
        break;
    }
    return value.toString();
}

QString RecordSetModel::text(int row, int column) const
{
    const int source = m_sourceColumn.at(column);
    if (source < 0 || m_records->isNullAt(row, source))
        return QString();
    if (m_columns.at(column).format == ColumnFormat::Text)
        return m_records->textAt(row, source);
    return formatValue(m_records->valueAt(row, source), m_columns.at(column).format);
}

QString RecordSetModel::storedText(int row, int column) const
{
    const int source = m_sourceColumn.at(column);
    if (source < 0 || m_records->isNullAt(row, source))
        return QString();
    return m_records->textAt(row, source);
}

QVariant RecordSetModel::sortKey(int row, int column) const
{
    const int source = m_sourceColumn.at(column);
    if (source < 0 || m_records->isNullAt(row, source))
        return QVariant();
    switch (m_columns.at(column).format) {
    case ColumnFormat::Money:
    case ColumnFormat::DollarMoney:
        return m_records->valueAt(row, source).toDouble();
    case ColumnFormat::ShortDate:
        return m_records->valueAt(row, source).toDateTime();
    case ColumnFormat::Text:
        break;
    }
    return m_records->textAt(row, source);
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_records ? 0 : m_records->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case SortKeyRole:
        return sortKey(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    default:
        return QVariant();
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole && m_columns.at(section).alignment)
        return alignment(section);
    return role == Qt::DisplayRole ? QVariant(m_columns.at(section).header) : QVariant();
}

QVariant RecordSetModel::alignment(int column) const
{
    const ListColumn& listColumn = m_columns.at(column);
    if (listColumn.alignment)
        return QVariant::fromValue(listColumn.alignment | Qt::AlignVCenter);
    if (listColumn.format == ColumnFormat::Money || listColumn.format == ColumnFormat::DollarMoney)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}
