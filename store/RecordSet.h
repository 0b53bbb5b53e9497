#pragma once

#include "RuroExport.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace ruro { class RecordSetBuilder; }

// A detached, read-only snapshot of a query's rows. It owns one compact copy of the
// data (UTF-8 text in large chunks, a small fixed-size cell per value), so that a
// list of a hundred thousand accounts costs little more than its text.
// Values come back as QVariant: null for a database null, a QDateTime for a date
// column, a double for money, a qlonglong for whole numbers, a QString for text.
class RURO_EXPORT RecordSet
{
public:
    int recordCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    QStringList columnNames() const { return m_columns; }
    // Case-insensitive, as column names are in the statements; -1 when absent.
    int columnIndex(const QString& column) const;

    bool bof() const { return m_rowCount == 0 || m_position < 0; }
    bool eof() const { return m_rowCount == 0 || m_position >= m_rowCount; }
    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = m_rowCount - 1; }
    void moveNext();
    void movePrevious();

    // The current row's value; throws ruro::Error when there is no current row or
    // no such column.
    QVariant value(const QString& column) const;
    // Random access for list models; row and column must be in range.
    QVariant valueAt(int row, int column) const;
    // The text of a cell without conversion (dates as stored), for sorting and display.
    QString textAt(int row, int column) const;
    bool isNullAt(int row, int column) const;

    // Bytes held for the rows (cells and text), for memory measurements.
    qsizetype byteSize() const;

private:
    friend class ruro::RecordSetBuilder;
    RecordSet() = default;

    enum class CellType : quint8 { Null, Integer, Real, Text, Blob };
    // A value of up to InlineBytes bytes (YES/NO flags, state codes) is held in the
    // cell itself; a longer one in a chunk.
    struct Cell
    {
        quint32 location; // chunk index in the high bits, offset within it in the low bits
        quint32 lengthAndType;
    };
    static constexpr quint32 InlineBytes = sizeof(quint32);
    static constexpr int ChunkBits = 20;
    static constexpr int CellsPerBlockBits = 16;

    const Cell& cell(int row, int column) const;
    const char* bytes(const Cell& c) const;
    static CellType typeOf(const Cell& c) { return CellType(c.lengthAndType >> 29); }
    static quint32 lengthOf(const Cell& c) { return c.lengthAndType & 0x1FFFFFFFu; }

    QStringList m_columns;
    std::vector<bool> m_dateColumn;
    std::vector<std::unique_ptr<Cell[]>> m_cellBlocks;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::vector<quint32> m_chunkSizes;
    int m_rowCount = 0;
    int m_position = 0;
};

using RecordSetPtr = std::shared_ptr<RecordSet>;
