#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads comma-separated values as spreadsheets write them: quoted fields with doubled
// quotes and line breaks inside, a UTF-8 byte order mark, CR LF or LF line ends, and
// ";" instead of "," where the header line uses it (spreadsheets set to a decimal
// comma write that). Blank lines are skipped.
namespace csv {

class Reader
{
public:
    enum class Status {
        Record, // fields() holds the next record; the first one is the header
        End,    // no more records
        Error,  // errorText() says what is wrong with the record at lineNumber()
    };

    // The whole file's bytes, read as UTF-8.
    explicit Reader(const QByteArray& content);

    // Reads the next record. After a record whose field count differs from the
    // header's, reading goes on with the following one; after an unterminated quote
    // the end follows, as it ran to the end of the file.
    Status next();

    // The fields of the record just read. A field that the writer guarded with an
    // apostrophe (see csv::field) comes back without it.
    const QStringList& fields() const { return m_fields; }
    // The first record's fields; empty until it was read.
    const QStringList& header() const { return m_header; }
    QChar separator() const { return m_separator; }
    // The line (from 1) on which the record just read, or the faulty one, starts.
    int lineNumber() const { return m_recordLine; }
    const QString& errorText() const { return m_error; }

    // How far reading has come, in characters, for a progress bar.
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_text.size(); }

private:
    bool readRecord();
    bool readQuoted(QString& value);
    void readPlain(QString& value);
    bool atLineBreak() const;
    void skipLineBreak();
    QChar detectSeparator() const;

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
    QChar m_separator;
    QStringList m_fields;
    QStringList m_header;
    QString m_error;
};

} // namespace csv
