#include "Error.h"

namespace ruro {

Error::Error(qint32 number, const QString& description)
    : m_number(number)
    , m_description(description)
    , m_what(QStringLiteral("Error %1: %2").arg(number).arg(description).toStdString())
{
}

} // namespace ruro
