/*
 * Wraps an engine's statement so that each bind and step runs inside the connection's recorded(),
 * the one path by which the connection sees the statement's calls and failures. It keeps a plain
 * pointer to the connection, which must outlive it.
 */
#include "PreparedStatement.h"

#include "Connection.h"

namespace ruro {

PreparedStatement::PreparedStatement(Connection& connection, std::unique_ptr<EngineStatement> statement)
    : m_connection(&connection)
    , m_statement(std::move(statement))
{
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::bind(int number, const QString& text)
{
    m_connection->recorded([&] { m_statement->bind(number, text); });
}

void PreparedStatement::bind(int number, double value)
{
    m_connection->recorded([&] { m_statement->bind(number, value); });
}

void PreparedStatement::bindNull(int number)
{
    m_connection->recorded([&] { m_statement->bindNull(number); });
}

void PreparedStatement::step()
{
    m_connection->recorded([&] { m_statement->step(); });
}

} // namespace ruro
