#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Comma-separated values as RFC 4180 has them, for spreadsheets: UTF-8, CR LF between
// records, a field quoted when it holds a comma, a quote or a line break, a quote
// inside doubled.
namespace csv {

enum class CellKind {
    Text,   // guarded against being run as a formula
    Number, // written as it is: 1234.56, -5
};

struct Cell
{
    QString value;
    CellKind kind = CellKind::Text;
};

// The field as written. A text starting with =, +, -, @, a tab or a carriage return
// would be taken by a spreadsheet for a formula: it gets a leading apostrophe, inside
// quotes. Numbers, negative ones too, stay plain.
QString field(const Cell& cell);

// Writes records to a device, starting with the byte order mark that tells
// spreadsheets the file is UTF-8.
class Writer
{
public:
    explicit Writer(QIODevice& device);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void writeHeader(const QStringList& names);
    void writeRecord(const QList<Cell>& cells);
    // Writes what is still buffered; false when the device refused any of it.
    bool finish();

private:
    void endRecord();
    void flushIfFull();

    QIODevice& m_device;
    QByteArray m_buffer;
    QString m_line; // one record, converted to UTF-8 at once
    bool m_failed = false;
};

} // namespace csv
