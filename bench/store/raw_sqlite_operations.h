#pragma once

#include "account_values.h"

#include <QString>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// The record store's work done straight on SQLite's C API, as the yardstick the
// store is measured against: the same file, the same open, the same statements.
namespace rawsqlite {

// A connection opened exactly as ruro::Connection opens one: read-write, never
// created, links followed, extended result codes, the same busy timeout, the same
// durable commits (journal_mode=TRUNCATE, synchronous=FULL) and the schema read that
// turns a file that is not a database into a failure at open.
class Connection
{
public:
    explicit Connection(const std::string& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql);
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The INSERT that dllRuro::AddRuro builds for these values, character for character.
std::string addRuroStatement(const AccountValues& account);

// AddRuro's round trip: open, BEGIN, the INSERT, COMMIT, close.
void addRuro(const std::string& path, const AccountValues& account);

// Every cell of a query's result as text; a null is an empty text.
template <typename Text>
struct TextRows
{
    std::vector<Text> columns;
    std::vector<Text> cells;
};

// A list query's round trip: open, BEGIN, step every row into strings, COMMIT, close.
TextRows<std::string> queryIntoStdStrings(const std::string& path, const char* sql);
TextRows<QString> queryIntoQStrings(const std::string& path, const char* sql);

// Runs work, turning a failure into false and a line on standard error, so that a
// benchmark can stop with an error instead of ending the run.
template <typename Work>
bool succeeds(Work work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return false;
    }
}

// The sum of the UTF-8 bytes of every value of the table (numbers as their text).
long long tableTextBytes(const std::string& path, const char* table);

} // namespace rawsqlite
