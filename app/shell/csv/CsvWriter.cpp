#include "CsvWriter.h"

#include <QIODevice>

namespace csv {

namespace {

constexpr qsizetype FlushBytes = 1 << 20;

bool startsLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

QString quoted(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + result + QLatin1Char('"');
}

} // namespace

QString field(const Cell& cell)
{
    if (cell.kind == CellKind::Text && startsLikeFormula(cell.value))
        return quoted(QLatin1Char('\'') + cell.value);
    return needsQuotes(cell.value) ? quoted(cell.value) : cell.value;
}

Writer::Writer(QIODevice& device)
    : m_device(device)
{
    m_buffer = QByteArrayLiteral("\xEF\xBB\xBF");
}

Writer::~Writer() = default;

void Writer::writeHeader(const QStringList& names)
{
    QList<Cell> cells;
    cells.reserve(names.size());
    for (const QString& name : names)
        cells.append(Cell{name, CellKind::Text});
    writeRecord(cells);
}

void Writer::writeRecord(const QList<Cell>& cells)
{
    m_line.clear();
    bool first = true;
    for (const Cell& cell : cells) {
        if (!first)
            m_line += QLatin1Char(',');
        first = false;
        m_line += field(cell);
    }
    m_buffer += m_line.toUtf8();
    endRecord();
}

void Writer::endRecord()
{
    m_buffer += "\r\n";
    flushIfFull();
}

void Writer::flushIfFull()
{
    if (m_buffer.size() < FlushBytes)
        return;
    if (m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool Writer::finish()
{
    if (!m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

} // namespace csv
