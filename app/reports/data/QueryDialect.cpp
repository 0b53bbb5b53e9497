/*
 * Rewrites a report query in four passes over one token list: tokenize, bind the placeholders,
 * turn "&" chains into COALESCE concatenations, and alias the table-qualified columns of the outer
 * select list. Tokens keep their source text, spaces included, so joining them back gives the
 * query with only the rewritten pieces changed. Literals become single-quoted and bracketed names
 * double-quoted while tokenizing, so the later passes never meet the source's own quoting. Each
 * fault found along the way throws ruro::Error with one of the two error numbers below.
 */
#include "QueryDialect.h"

#include "Error.h"

#include <QHash>
#include <vector>

namespace reports {

namespace {

// A Rewritten token holds an already translated "&" chain; it is neither a Name nor a Symbol, so
// no later check matches it as either.
struct Token
{
    enum Kind { Space, Name, Literal, Number, Parameter, Symbol, Rewritten };
    Kind kind;
    QString text;
};
using Tokens = std::vector<Token>;

// The error numbers the report queries have always raised for these faults.
constexpr qint32 SyntaxError = qint32(0x80040E14);
constexpr qint32 ParameterMissing = qint32(0x80040E10);

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString singleQuoted(QString text)
{
    // Null characters are dropped and embedded single quotes doubled, so the result is always one
    // single-quoted literal: O'Brien becomes 'O''Brien'.
    text.remove(QChar(0));
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Reads a quoted run starting at `i`; a doubled quote stands for one.
QString readQuoted(const QString& text, qsizetype& i, QChar quote)
{
    QString value;
    // Steps over the opening quote. On return, i is just past the closing quote; a run that never
    // closes throws.
    ++i;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                value += quote;
                i += 2;
                continue;
            }
            ++i;
            return value;
        }
        value += text[i++];
    }
    throw ruro::Error(SyntaxError, QStringLiteral("Syntax error in string in query expression."));
}

Tokens tokenize(const QString& text)
{
    Tokens tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < text.size() && text[i].isSpace())
                ++i;
            tokens.push_back({Token::Space, text.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Both quote styles become literals: "abc" and 'abc' each give the token 'abc'.
            tokens.push_back({Token::Literal, singleQuoted(readQuoted(text, i, c))});
        } else if (c == QLatin1Char('[')) {
            // Everything up to the first "]" is the name: [Ruro ID] becomes "Ruro ID", with any
            // double quote inside doubled.
            const qsizetype close = text.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                throw ruro::Error(SyntaxError, QStringLiteral("Invalid bracketing of name."));
            QString name = text.mid(i + 1, close - i - 1);
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            tokens.push_back({Token::Name, QLatin1Char('"') + name + QLatin1Char('"')});
            i = close + 1;
        } else if (isNameStart(c)) {
            // A qualified name ("tblOwner.City", "tblEquip.*") is one token.
            while (i < text.size() && (isNamePart(text[i]) || text[i] == QLatin1Char('.')
                                       || (text[i] == QLatin1Char('*') && text[i - 1] == QLatin1Char('.'))))
                ++i;
            tokens.push_back({Token::Name, text.mid(start, i - start)});
        } else if (c.isDigit()) {
            // A number takes every following digit and dot, so 1.5 is one token.
            while (i < text.size() && (text[i].isDigit() || text[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({Token::Number, text.mid(start, i - start)});
        } else if (c == QLatin1Char('?')) {
            tokens.push_back({Token::Parameter, QStringLiteral("?")});
            ++i;
        } else {
            // Any other character, operators and punctuation included, becomes a one-character
            // symbol.
            tokens.push_back({Token::Symbol, QString(c)});
            ++i;
        }
    }
    return tokens;
}

bool isSymbol(const Token& token, char symbol)
{
    return token.kind == Token::Symbol && token.text == QLatin1Char(symbol);
}

bool isKeyword(const Token& token, const char* keyword)
{
    return token.kind == Token::Name && token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

int skipSpaceForward(const Tokens& tokens, int i)
{
    while (i < int(tokens.size()) && tokens[size_t(i)].kind == Token::Space)
        ++i;
    return i;
}

int skipSpaceBackward(const Tokens& tokens, int i)
{
    while (i >= 0 && tokens[size_t(i)].kind == Token::Space)
        --i;
    return i;
}

int matchingClose(const Tokens& tokens, int open)
{
    // Counting starts at the opening parenthesis itself, so depth returns to zero at its partner;
    // -1 means it is never closed.
    int depth = 0;
    for (int i = open; i < int(tokens.size()); ++i) {
        if (isSymbol(tokens[size_t(i)], '('))
            ++depth;
        else if (isSymbol(tokens[size_t(i)], ')') && --depth == 0)
            return i;
    }
    return -1;
}

int matchingOpen(const Tokens& tokens, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (isSymbol(tokens[size_t(i)], ')'))
            ++depth;
        else if (isSymbol(tokens[size_t(i)], '(') && --depth == 0)
            return i;
    }
    return -1;
}

// The first token of the term that ends at `last`.
int termStart(const Tokens& tokens, int last)
{
    // A term that does not end in ")" is the single token before the "&". A -1 passes through to
    // the caller, which throws.
    if (last < 0 || !isSymbol(tokens[size_t(last)], ')'))
        return last;
    const int open = matchingOpen(tokens, last);
    // A name right before the parenthesis makes the term a call, so Trim(x) starts at Trim.
    if (open > 0 && tokens[size_t(open - 1)].kind == Token::Name)
        return open - 1; // a call
    return open;
}

// The last token of the term that begins at `first`.
int termEnd(const Tokens& tokens, int first)
{
    if (first >= int(tokens.size()))
        return -1;
    // A name followed by "(" is a call, and its term runs to the matching ")"; the result is -1
    // when that parenthesis never closes.
    if (tokens[size_t(first)].kind == Token::Name && first + 1 < int(tokens.size())
        && isSymbol(tokens[size_t(first + 1)], '('))
        return matchingClose(tokens, first + 1);
    if (isSymbol(tokens[size_t(first)], '('))
        return matchingClose(tokens, first);
    return first;
}

QString joined(const Tokens& tokens, int first, int last)
{
    QString text;
    for (int i = first; i <= last; ++i)
        text += tokens[size_t(i)].text;
    return text;
}

void bindParameters(Tokens& tokens, const QStringList& parameters)
{
    // Placeholders take the parameters in order. Example: two "?" with ["I-12"] bind the first to
    // 'I-12' and throw at the second.
    int next = 0;
    for (Token& token : tokens) {
        if (token.kind != Token::Parameter)
            continue;
        if (next >= parameters.size())
            throw ruro::Error(ParameterMissing, QStringLiteral("No value given for one or more required parameters."));
        token = {Token::Literal, singleQuoted(parameters.at(next++))};
    }
    // Unused parameters throw as well, so the two counts must match exactly.
    if (next != parameters.size())
        throw ruro::Error(ParameterMissing, QStringLiteral("Too many parameters were given for the query."));
}

void rewriteTextJoins(Tokens& tokens)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isSymbol(tokens[size_t(i)], '&'))
            continue;
        // The left operand ends at the last non-space token before the chain's first "&".
        const int firstEnd = skipSpaceBackward(tokens, i - 1);
        const int chainStart = termStart(tokens, firstEnd);
        if (chainStart < 0)
            throw ruro::Error(SyntaxError, QStringLiteral("Syntax error in query expression."));
        QStringList terms{joined(tokens, chainStart, firstEnd)};
        int chainEnd = firstEnd;
        int join = i;
        // Follows the chain while the next non-space token is another "&", collecting one term
        // after each.
        while (join < int(tokens.size()) && isSymbol(tokens[size_t(join)], '&')) {
            const int first = skipSpaceForward(tokens, join + 1);
            const int last = termEnd(tokens, first);
            if (last < 0)
                throw ruro::Error(SyntaxError, QStringLiteral("Syntax error in query expression."));
            terms.append(joined(tokens, first, last));
            chainEnd = last;
            join = skipSpaceForward(tokens, last + 1);
        }
        for (QString& term : terms)
            term = QStringLiteral("COALESCE(%1, '')").arg(term);
        const Token rewritten{Token::Rewritten, QLatin1Char('(') + terms.join(QLatin1String(" || ")) + QLatin1Char(')')};
        // The whole chain, inner spaces included, becomes one Rewritten token. Scanning resumes at
        // that token, and since it is not "&" the loop moves past it.
        tokens.erase(tokens.begin() + chainStart, tokens.begin() + chainEnd + 1);
        tokens.insert(tokens.begin() + chainStart, rewritten);
        i = chainStart;
    }
}

struct SelectItem
{
    int first;
    int last;
};

// The items of the outermost select list, or none when the query has no FROM.
std::vector<SelectItem> outerSelectItems(const Tokens& tokens)
{
    std::vector<SelectItem> items;
    int depth = 0;
    int itemStart = -1;
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token& token = tokens[size_t(i)];
        if (isSymbol(token, '('))
            ++depth;
        else if (isSymbol(token, ')'))
            --depth;
        // Tokens inside parentheses are skipped, so the commas and keywords of calls and
        // subqueries do not split the outer list.
        if (depth != 0)
            continue;
        if (itemStart < 0) {
            if (isKeyword(token, "SELECT"))
                itemStart = i + 1;
            continue;
        }
        if (isSymbol(token, ',') || isKeyword(token, "FROM")) {
            // Each item runs from its first to its last non-space token.
            items.push_back({skipSpaceForward(tokens, itemStart), skipSpaceBackward(tokens, i - 1)});
            itemStart = i + 1;
            if (isKeyword(token, "FROM"))
                return items;
        }
    }
    // Reaching the end without a FROM gives no items, so nothing gets an alias.
    return {};
}

QString plainName(const QString& name)
{
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

QString outputName(const Tokens& tokens, const SelectItem& item)
{
    // A lone name gives its last dotted part, and an item ending in AS alias gives the alias;
    // anything else has no output name.
    if (item.first == item.last && tokens[size_t(item.first)].kind == Token::Name)
        return plainName(tokens[size_t(item.first)].text);
    const int beforeLast = skipSpaceBackward(tokens, item.last - 1);
    if (beforeLast >= item.first && isKeyword(tokens[size_t(beforeLast)], "AS"))
        return tokens[size_t(item.last)].text;
    return {};
}

void nameQualifiedColumns(Tokens& tokens)
{
    const std::vector<SelectItem> items = outerSelectItems(tokens);
    QHash<QString, int> uses;
    // Names are counted without regard to case across the whole list; items with no output name
    // all count under the empty text.
    for (const SelectItem& item : items)
        ++uses[outputName(tokens, item).toLower()];
    for (const SelectItem& item : items) {
        Token& token = tokens[size_t(item.first)];
        // Only items that are exactly one qualified name get an alias; tblEquip.* and bare names
        // stay as they are.
        if (item.first != item.last || token.kind != Token::Name || !token.text.contains(QLatin1Char('.'))
            || token.text.endsWith(QLatin1Char('*')))
            continue;
        const QString plain = plainName(token.text);
        // Example: tblA.City and tblB.City count "city" twice, so they become tblA.City AS
        // "tblA.City" and tblB.City AS "tblB.City", while a lone tblA.Name becomes tblA.Name AS
        // "Name".
        const QString alias = uses.value(plain.toLower()) > 1 ? token.text : plain;
        token.text += QStringLiteral(" AS \"%1\"").arg(alias);
    }
}

} // namespace

QString toSqliteDialect(const QString& query, const QStringList& parameters)
{
    Tokens tokens = tokenize(query);
    // Binding comes before the "&" pass because a placeholder used as an operand would otherwise
    // be folded into a Rewritten token, go unbound and trigger the too-many-parameters error.
    bindParameters(tokens, parameters);
    rewriteTextJoins(tokens);
    nameQualifiedColumns(tokens);
    // Joining the tokens restores the source spacing; only leading and trailing space is trimmed.
    return joined(tokens, 0, int(tokens.size()) - 1).trimmed();
}

} // namespace reports
