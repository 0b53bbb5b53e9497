#include "RecordSet.h"

#include "Error.h"
#include "Formats.h"

#include <cstring>

using ruro::Error;

int RecordSet::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordSet::moveNext()
{
    if (m_position < m_rowCount)
        ++m_position;
}

void RecordSet::movePrevious()
{
    if (m_position >= 0)
        --m_position;
}

QVariant RecordSet::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw Error(ruro::ErrorNumber::ItemNotFound,
                    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(column));
    if (bof() || eof())
        throw Error(ruro::ErrorNumber::NoCurrentRecord,
                    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return valueAt(m_position, index);
}

const RecordSet::Cell& RecordSet::cell(int row, int column) const
{
    const qint64 index = qint64(row) * m_columns.size() + column;
    return m_cellBlocks[size_t(index >> CellsPerBlockBits)][size_t(index & ((1 << CellsPerBlockBits) - 1))];
}

const char* RecordSet::bytes(const Cell& c) const
{
    if (lengthOf(c) <= InlineBytes && (typeOf(c) == CellType::Text || typeOf(c) == CellType::Blob))
        return reinterpret_cast<const char*>(&c.location);
    const quint32 chunk = c.location >> ChunkBits;
    const quint32 offset = c.location & ((1u << ChunkBits) - 1);
    return m_chunks[chunk].get() + offset;
}

QVariant RecordSet::valueAt(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (typeOf(c)) {
    case CellType::Null:
        return {};
    case CellType::Integer: {
        qint64 v;
        std::memcpy(&v, bytes(c), sizeof v);
        return QVariant(qlonglong(v));
    }
    case CellType::Real: {
        double v;
        std::memcpy(&v, bytes(c), sizeof v);
        return QVariant(v);
    }
    case CellType::Text: {
        const QString text = lengthOf(c) ? QString::fromUtf8(bytes(c), lengthOf(c)) : QStringLiteral("");
        if (m_dateColumn[size_t(column)]) {
            const QDateTime date = ruro::parseDateText(text);
            if (date.isValid())
                return date;
        }
        return text;
    }
    case CellType::Blob:
        return QByteArray(bytes(c), qsizetype(lengthOf(c)));
    }
    return {};
}

QString RecordSet::textAt(int row, int column) const
{
    const Cell& c = cell(row, column);
    if (typeOf(c) == CellType::Text)
        return QString::fromUtf8(bytes(c), lengthOf(c));
    return valueAt(row, column).toString();
}

bool RecordSet::isNullAt(int row, int column) const
{
    return typeOf(cell(row, column)) == CellType::Null;
}

qsizetype RecordSet::byteSize() const
{
    qsizetype total = qsizetype(m_cellBlocks.size()) * qsizetype(sizeof(Cell)) << CellsPerBlockBits;
    for (const quint32 size : m_chunkSizes)
        total += size;
    return total;
}
