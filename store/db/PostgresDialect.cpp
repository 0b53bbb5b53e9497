#include "PostgresDialect.h"

#include "Migrations.h"

#include <QList>
#include <QMap>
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

bool isAnyWord(const Token& token, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (token.isWord(word))
            return true;
    }
    return false;
}

// A SELECT that lists a table with an ID in SQLite's natural order, the order of
// its IDs: the server has no such order and returns a row it updated after the others,
// so that a list would move an account to its end after each payment. The name the
// statement gives the table (its alias) when it plainly reads its rows one by one;
// empty for every other statement: sorted, grouped, limited, combined, or selecting
// through a function, which may aggregate.
QString naturalOrderOf(const QList<Token>& list)
{
    const qsizetype first = nextSolid(list, 0);
    if (first == list.size() || !list[first].isWord("SELECT"))
        return {};
    int depth = 0;
    qsizetype from = -1;
    for (qsizetype i = first + 1; i < list.size(); ++i) {
        const Token& token = list[i];
        if (token.isSymbol('(')) {
            ++depth;
        } else if (token.isSymbol(')')) {
            --depth;
        } else if (depth == 0) {
            if (isAnyWord(token, {"ORDER", "GROUP", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT", "DISTINCT",
                                  "HAVING", "FOR"}))
                return {};
            // A function in what it selects may be an aggregate: its one row has no order.
            const qsizetype next = nextSolid(list, i + 1);
            if (from < 0 && token.kind == Token::Word && next < list.size() && list[next].isSymbol('('))
                return {};
            if (from < 0 && token.isWord("FROM"))
                from = i;
        }
    }
    if (from < 0)
        return {};
    const qsizetype table = nextSolid(list, from + 1);
    if (table == list.size() || !isAnyWord(list[table], {"tblMain", "tblEquip", "tblInvoice", "tblPayment"}))
        return {};
    qsizetype alias = nextSolid(list, table + 1);
    if (alias < list.size() && list[alias].isWord("AS"))
        alias = nextSolid(list, alias + 1);
    if (alias < list.size() && list[alias].kind == Token::Word
        && !isAnyWord(list[alias], {"WHERE", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "JOIN", "NATURAL"}))
        return list[alias].text;
    return list[table].text;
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
    if (const QString table = naturalOrderOf(list); !table.isEmpty())
        out.insert(statementEnd, QStringLiteral(" ORDER BY ") + table + QStringLiteral(".ID"));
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
