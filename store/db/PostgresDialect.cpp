#include "PostgresDialect.h"

#include "Migrations.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

namespace ruro::postgres {

namespace {

struct Token
{
    enum Kind { Blank, Comment, Literal, QuotedName, Bracketed, DollarQuoted, Parameter, Word, Other };
    Kind kind;
    QString text;

    bool isWord(const char* word) const
    {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char symbol) const { return kind == Other && text == QLatin1Char(symbol); }
};

bool startsWord(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool inWord(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end of a text that opened at `from` with `close`, a doubled close being part of
// it; the end of the statement when it never closes.
qsizetype closingAt(const QString& s, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close && close != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

QList<Token> tokens(const QString& s)
{
    QList<Token> list;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        qsizetype end = i + 1;
        Token::Kind kind = Token::Other;
        if (c.isSpace()) {
            while (end < s.size() && s[end].isSpace())
                ++end;
            kind = Token::Blank;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = s.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? s.size() : end;
            kind = Token::Comment;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = s.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? s.size() : end + 2;
            kind = Token::Comment;
        } else if (c == QLatin1Char('\'')) {
            end = closingAt(s, i, c);
            kind = Token::Literal;
        } else if (c == QLatin1Char('"')) {
            end = closingAt(s, i, c);
            kind = Token::QuotedName;
        } else if (c == QLatin1Char('[')) {
            end = closingAt(s, i, QLatin1Char(']'));
            kind = Token::Bracketed;
        } else if (c == QLatin1Char('$') && next.isDigit()) {
            while (end < s.size() && s[end].isDigit())
                ++end;
            kind = Token::Parameter;
        } else if (c == QLatin1Char('$')) {
            // $tag$ ... $tag$: a function body, passed on as it is.
            const qsizetype tagEnd = s.indexOf(QLatin1Char('$'), i + 1);
            if (tagEnd > 0) {
                const QString tag = s.mid(i, tagEnd - i + 1);
                const qsizetype close = s.indexOf(tag, tagEnd + 1);
                end = close < 0 ? s.size() : close + tag.size();
                kind = Token::DollarQuoted;
            }
        } else if (startsWord(c)) {
            while (end < s.size() && inWord(s[end]))
                ++end;
            kind = Token::Word;
        } else if (c.isDigit()) {
            while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == QLatin1Char('.')))
                ++end;
        }
        list.append({kind, s.mid(i, end - i)});
        i = end;
    }
    return list;
}

bool isSpacing(const Token& token)
{
    return token.kind == Token::Blank || token.kind == Token::Comment;
}

// The index of the first token from `from` on that is not spacing; list.size() if none.
qsizetype nextSolid(const QList<Token>& list, qsizetype from)
{
    while (from < list.size() && isSpacing(list[from]))
        ++from;
    return from;
}

// The solid tokens of the statement, for reading a PRAGMA.
QList<Token> solidTokens(const QList<Token>& list)
{
    QList<Token> solid;
    for (const Token& token : list) {
        if (!isSpacing(token) && !token.isSymbol(';'))
            solid.append(token);
    }
    return solid;
}

QString pragmaStatement(const QList<Token>& list)
{
    const QList<Token> solid = solidTokens(list);
    if (solid.size() < 2)
        return {};
    const Token& name = solid[1];
    if (name.isWord("user_version")) {
        if (solid.size() >= 4 && solid[2].isSymbol('='))
            return QStringLiteral("UPDATE ruro_version SET version = ") + solid[3].text;
        return QStringLiteral("SELECT version AS user_version FROM ruro_version");
    }
    if (name.isWord("quick_check") || name.isWord("integrity_check"))
        return QStringLiteral("SELECT 'ok' AS ") + name.text.toLower();
    return {};
}

// The tables whose rows have an ID, by their lower-case names.
const QSet<QString>& tablesWithIds()
{
    static const QSet<QString> tables = [] {
        QSet<QString> names;
        const QMap<QString, QStringList> schema = migrations::tablesOfVersion(migrations::newestVersion());
        for (auto table = schema.cbegin(); table != schema.cend(); ++table) {
            if (table.value().contains(QStringLiteral("ID")))
                names.insert(table.key().toLower());
        }
        return names;
    }();
    return tables;
}

// True for a SELECT of the rows of one table with an ID that gives them no order of
// its own: no ORDER BY, grouping, aggregate, DISTINCT, LIMIT, join or compound, outside
// of parentheses. SQLite reads such rows in the order of their rowid, which is the ID;
// the server reads them in the order they lie in its pages, where a row moves to the
// end each time it is updated, so that a list would shuffle after every save.
bool readsInStoredOrder(const QList<Token>& list)
{
    static const char* const ownOrder[] = {"DISTINCT", "GROUP", "ORDER", "LIMIT", "OFFSET", "UNION", "INTERSECT",
                                           "EXCEPT", "JOIN", "HAVING", "WINDOW", "FOR"};
    static const char* const aggregates[] = {"COUNT", "SUM", "TOTAL", "AVG", "MIN", "MAX",
                                             "GROUP_CONCAT", "STRING_AGG", "ARRAY_AGG", "BOOL_AND", "BOOL_OR"};
    qsizetype i = nextSolid(list, 0);
    if (i >= list.size() || !list[i].isWord("SELECT"))
        return false;
    int depth = 0;
    bool fromTable = false;
    for (i = nextSolid(list, i + 1); i < list.size(); i = nextSolid(list, i + 1)) {
        const Token& token = list[i];
        if (token.isSymbol('(') || token.isSymbol(')')) {
            depth += token.isSymbol('(') ? 1 : -1;
            continue;
        }
        if (depth > 0)
            continue;
        if (fromTable && token.isSymbol(','))
            return false;
        if (token.kind != Token::Word)
            continue;
        for (const char* word : ownOrder) {
            if (token.isWord(word))
                return false;
        }
        const qsizetype next = nextSolid(list, i + 1);
        for (const char* word : aggregates) {
            if (token.isWord(word) && next < list.size() && list[next].isSymbol('('))
                return false;
        }
        if (token.isWord("FROM")) {
            if (fromTable || next >= list.size() || list[next].kind != Token::Word
                || !tablesWithIds().contains(list[next].text.toLower()))
                return false;
            fromTable = true;
            i = next;
        }
    }
    return fromTable;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

Translation translate(const QString& statement, const QString& lastInserted)
{
    const QList<Token> list = tokens(statement);
    const qsizetype first = nextSolid(list, 0);
    if (first < list.size() && list[first].isWord("PRAGMA"))
        return {pragmaStatement(list), false};

    Translation translation;
    translation.insert = first < list.size() && list[first].isWord("INSERT");
    QString& out = translation.text;
    // Where the statement ends in out: before closing semicolons, blanks and comments.
    qsizetype statementEnd = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Token& token = list[i];
        if (token.kind == Token::Bracketed) {
            out += quotedName(token.text.mid(1, token.text.size() - 2));
        } else if (token.isWord("TEXT") || token.isWord("COLLATE")) {
            const bool typed = token.isWord("TEXT");
            const qsizetype collate = typed ? nextSolid(list, i + 1) : i;
            const qsizetype nocase = collate < list.size() && list[collate].isWord("COLLATE") ? nextSolid(list, collate + 1)
                                                                                              : list.size();
            if (nocase < list.size() && list[nocase].isWord("NOCASE")) {
                out += typed ? QStringLiteral("citext") : QString();
                i = nocase;
            } else {
                out += token.text;
            }
        } else if (token.isWord("REAL")) {
            out += QStringLiteral("double precision");
        } else if (token.isWord("rowid")) {
            out += QStringLiteral("ctid");
        } else if (token.isWord("last_insert_rowid")) {
            const qsizetype open = nextSolid(list, i + 1);
            const qsizetype close = open < list.size() && list[open].isSymbol('(') ? nextSolid(list, open + 1) : list.size();
            if (close < list.size() && list[close].isSymbol(')')) {
                out += lastInserted.isEmpty() ? QStringLiteral("NULL::tid")
                                              : QLatin1Char('\'') + lastInserted + QStringLiteral("'::tid");
                i = close;
            } else {
                out += token.text;
            }
        } else {
            out += token.text;
        }
        if (!isSpacing(token) && !token.isSymbol(';'))
            statementEnd = out.size();
    }
    if (readsInStoredOrder(list))
        out.insert(statementEnd, QStringLiteral(" ORDER BY ID"));
    return translation;
}

bool isEmptyStatement(const QString& statement)
{
    const QList<Token> list = tokens(statement);
    for (const Token& token : list) {
        if (!isSpacing(token) && !token.isSymbol(';'))
            return false;
    }
    return true;
}

bool parametersInOrder(const QString& statement)
{
    int highest = 0;
    const QList<Token> list = tokens(statement);
    for (const Token& token : list) {
        if (token.kind != Token::Parameter)
            continue;
        const int number = token.text.mid(1).toInt();
        if (number > highest + 1)
            return false;
        highest = std::max(highest, number);
    }
    return true;
}

QHash<QString, QString> namesByLowerCase(const QString& statement)
{
    QHash<QString, QString> names;
    const QList<Token> list = tokens(statement);
    for (const Token& token : list) {
        QString name;
        if (token.kind == Token::Word)
            name = token.text;
        else if (token.kind == Token::Bracketed || token.kind == Token::QuotedName)
            name = token.text.mid(1, token.text.size() - 2);
        else
            continue;
        const QString key = name.toLower();
        if (!names.contains(key)) // the first spelling stays
            names.insert(key, name);
    }
    return names;
}

QString schemaSpelling(const QString& lowerCase)
{
    static const QHash<QString, QString> spellings = [] {
        QHash<QString, QString> names;
        const QMap<QString, QStringList> tables = migrations::tablesOfVersion(migrations::newestVersion());
        for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
            names.insert(table.key().toLower(), table.key());
            for (const QString& column : table.value())
                names.insert(column.toLower(), column);
        }
        return names;
    }();
    return spellings.value(lowerCase, lowerCase);
}

} // namespace ruro::postgres
