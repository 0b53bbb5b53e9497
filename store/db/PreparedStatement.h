#pragma once

#include "../RuroExport.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace ruro {

class Connection;
class EngineStatement;

// One statement that writes (INSERT, UPDATE, DELETE), parsed once and run many times
// with new values, for work that writes many rows alike. Its parameters are written
// $1, $2... in order, the form PostgreSQL's PQprepare takes as well, so that the text
// stays the same for either engine. Values are bound, never placed in the text: no
// value can widen the statement. Made by Connection::prepare(); it must not outlive
// the connection's open. Every failure throws ruro::Error through the connection,
// which also keeps it in errors().
class RURO_EXPORT PreparedStatement
{
public:
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Values for parameter $number (from 1) in the next step().
    void bind(int number, const QString& text);
    void bind(int number, double value);
    void bindNull(int number);

    // Runs the statement once with the values bound, then makes it ready for the next
    // values; a value not bound again keeps the one it had.
    void step();

private:
    friend class Connection;
    PreparedStatement(Connection& connection, std::unique_ptr<EngineStatement> statement);

    Connection* m_connection;
    std::unique_ptr<EngineStatement> m_statement;
};

} // namespace ruro
