#include "PreparedStatement.h"

#include "Connection.h"

#include <QByteArray>
#include <sqlite3.h>

namespace ruro {

PreparedStatement::PreparedStatement(Connection& connection, sqlite3_stmt* statement)
    : m_connection(&connection)
    , m_statement(statement)
{
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(m_statement);
}

void PreparedStatement::bind(int number, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLite keeps a copy, so that the value may go before the step.
    const int rc = sqlite3_bind_text64(m_statement, number, utf8.constData(), sqlite3_uint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        m_connection->failFromDatabase(rc);
}

void PreparedStatement::bind(int number, double value)
{
    const int rc = sqlite3_bind_double(m_statement, number, value);
    if (rc != SQLITE_OK)
        m_connection->failFromDatabase(rc);
}

void PreparedStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    // The reset also hands a failed step's error to the connection, where it is read.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_DONE)
        m_connection->failFromDatabase(rc);
}

} // namespace ruro
