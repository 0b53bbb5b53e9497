#include "CsvReader.h"

namespace csv {

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Cr = QLatin1Char('\r');
const QChar Lf = QLatin1Char('\n');

// Undoes the writer's formula guard: an apostrophe before a character that would
// start a formula.
QString unguarded(const QString& value)
{
    if (value.size() < 2 || value.front() != QLatin1Char('\''))
        return value;
    switch (value.at(1).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return value.mid(1);
    default:
        return value;
    }
}

} // namespace

Reader::Reader(const QByteArray& content)
    : m_text(QString::fromUtf8(content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content))
{
    m_separator = detectSeparator();
}

QChar Reader::detectSeparator() const
{
    int commas = 0;
    int semicolons = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == Quote)
            inQuotes = !inQuotes;
        else if (inQuotes)
            continue;
        else if (c == Lf || c == Cr)
            break;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char(';'))
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

bool Reader::atLineBreak() const
{
    return m_pos < m_text.size() && (m_text.at(m_pos) == Cr || m_text.at(m_pos) == Lf);
}

void Reader::skipLineBreak()
{
    if (m_text.at(m_pos) == Cr && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == Lf)
        ++m_pos;
    ++m_pos;
    ++m_line;
}

Reader::Status Reader::next()
{
    m_fields.clear();
    m_error.clear();
    while (atLineBreak())
        skipLineBreak();
    if (m_pos >= m_text.size())
        return Status::End;

    m_recordLine = m_line;
    if (!readRecord()) {
        m_pos = m_text.size();
        return Status::Error;
    }
    if (m_header.isEmpty()) {
        m_header = m_fields;
        return Status::Record;
    }
    if (m_fields.size() != m_header.size()) {
        m_error = QStringLiteral("Line %1 has %2 fields where the header has %3.")
                      .arg(m_recordLine)
                      .arg(m_fields.size())
                      .arg(m_header.size());
        return Status::Error;
    }
    return Status::Record;
}

bool Reader::readRecord()
{
    for (;;) {
        QString value;
        if (m_pos < m_text.size() && m_text.at(m_pos) == Quote) {
            if (!readQuoted(value))
                return false;
        } else {
            readPlain(value);
        }
        m_fields.append(unguarded(value));

        if (m_pos >= m_text.size())
            return true;
        if (atLineBreak()) {
            skipLineBreak();
            return true;
        }
        ++m_pos; // the separator
    }
}

bool Reader::readQuoted(QString& value)
{
    const int openedOn = m_line;
    ++m_pos;
    for (;;) {
        const qsizetype quote = m_text.indexOf(Quote, m_pos);
        if (quote < 0) {
            m_error = QStringLiteral("The quote opened on line %1 is never closed.").arg(openedOn);
            m_recordLine = openedOn;
            return false;
        }
        const QStringView part = QStringView(m_text).mid(m_pos, quote - m_pos);
        m_line += int(part.count(Lf)) + int(part.count(Cr)) - int(part.count(QLatin1String("\r\n")));
        value += part;
        m_pos = quote + 1;
        if (m_pos < m_text.size() && m_text.at(m_pos) == Quote) {
            value += Quote;
            ++m_pos;
            continue;
        }
        break;
    }
    // Text after the closing quote, as some programs write it, is kept.
    QString rest;
    readPlain(rest);
    value += rest;
    return true;
}

void Reader::readPlain(QString& value)
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size()) {
        const QChar c = m_text.at(m_pos);
        if (c == m_separator || c == Cr || c == Lf)
            break;
        ++m_pos;
    }
    value += QStringView(m_text).mid(start, m_pos - start);
}

} // namespace csv
