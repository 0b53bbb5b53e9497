#include "raw_sqlite_operations.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <stdexcept>

namespace rawsqlite {

namespace {

constexpr int BusyTimeoutMs = 2000;

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

Statement prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        fail(db, "prepare");
    return Statement(raw);
}

// Apostrophes doubled, null characters removed, blanks trimmed.
std::string cleaned(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 4);
    for (const char c : text) {
        if (c == '\'')
            out += "''";
        else if (c != '\0')
            out += c;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void appendQuoted(std::string& sql, const std::string& value)
{
    sql += '\'';
    sql += value;
    sql += "',";
}

std::string moneyText(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

void appendText(std::string& cell, sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text)
        cell.assign(text, size_t(sqlite3_column_bytes(statement, column)));
}

void appendText(QString& cell, sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text)
        cell = QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

template <typename Text>
TextRows<Text> queryIntoText(const std::string& path, const char* sql)
{
    Connection connection(path);
    connection.exec("BEGIN");
    TextRows<Text> rows;
    {
        const Statement statement = prepare(connection.handle(), sql);
        sqlite3_stmt* const s = statement.get();
        const int columns = sqlite3_column_count(s);
        rows.columns.resize(size_t(columns));
        for (int i = 0; i < columns; ++i) {
            const char* name = sqlite3_column_name(s, i);
            if constexpr (std::is_same_v<Text, QString>)
                rows.columns[size_t(i)] = QString::fromUtf8(name);
            else
                rows.columns[size_t(i)] = name;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                appendText(rows.cells.emplace_back(), s, i);
        }
        if (rc != SQLITE_DONE)
            fail(connection.handle(), "step");
    }
    connection.exec("COMMIT");
    return rows;
}

} // namespace

Connection::Connection(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close_v2(m_db);
        throw std::runtime_error("open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    try {
        exec("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; SELECT count(*) FROM sqlite_master;");
    } catch (...) {
        sqlite3_close_v2(m_db);
        throw;
    }
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

void Connection::exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, sql);
}

std::string addRuroStatement(const AccountValues& a)
{
    std::string sql = "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,"
                      "State,Zip,Phone1,Fee,Mow,Edge,Mulch,Rake,Vacuum,Spray,"
                      "Fertilize,Blow,Water,Other,StartDate,RuroName,"
                      "Notes,Schedule) VALUES (";
    appendQuoted(sql, a.ruroId);
    for (const std::string* value : {&a.lastName, &a.firstName, &a.company, &a.address, &a.city, &a.state, &a.zip,
                                     &a.phone})
        appendQuoted(sql, cleaned(*value));
    sql += moneyText(a.fee);
    sql += ',';
    for (const std::string& service : a.services)
        appendQuoted(sql, service);
    appendQuoted(sql, a.startDate);
    appendQuoted(sql, cleaned(a.ruroName));
    appendQuoted(sql, cleaned(a.notes));
    sql += '\'';
    sql += a.schedule;
    sql += "');";
    return sql;
}

void addRuro(const std::string& path, const AccountValues& account)
{
    Connection connection(path);
    connection.exec("BEGIN");
    {
        const Statement insert = prepare(connection.handle(), addRuroStatement(account));
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            fail(connection.handle(), "insert");
    }
    connection.exec("COMMIT");
}

TextRows<std::string> queryIntoStdStrings(const std::string& path, const char* sql)
{
    return queryIntoText<std::string>(path, sql);
}

TextRows<QString> queryIntoQStrings(const std::string& path, const char* sql)
{
    return queryIntoText<QString>(path, sql);
}

long long tableTextBytes(const std::string& path, const char* table)
{
    Connection connection(path);
    const Statement statement = prepare(connection.handle(), std::string("SELECT * FROM ") + table);
    sqlite3_stmt* const s = statement.get();
    const int columns = sqlite3_column_count(s);
    long long total = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(s, i) != SQLITE_NULL) {
                sqlite3_column_text(s, i);
                total += sqlite3_column_bytes(s, i);
            }
        }
    }
    return total;
}

} // namespace rawsqlite
