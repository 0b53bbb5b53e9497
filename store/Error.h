#pragma once

#include "RuroExport.h"

#include <QString>
#include <exception>
#include <string>

namespace ruro {

// A failure that reaches the caller of the record store: a signed error number
// (database failures are large negative numbers) and its description.
class RURO_EXPORT Error : public std::exception
{
public:
    Error(qint32 number, const QString& description);

    qint32 number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    qint32 m_number;
    QString m_description;
    std::string m_what;
};

// Error numbers that do not come from the database engine.
namespace ErrorNumber {
// A value the store refuses before any statement runs: an amount out of range, an
// invalid date, a version that is not a number.
inline constexpr qint32 InvalidArgument = 5;
inline constexpr qint32 SubscriptOutOfRange = 9;
inline constexpr qint32 ObjectNotSet = 91;
inline constexpr qint32 PathFileAccess = 75;
inline constexpr qint32 NoCurrentRecord = 3021;
inline constexpr qint32 ItemNotFound = 3265;
inline constexpr qint32 ObjectClosed = 3704;
inline constexpr qint32 ObjectOpen = 3705;
// A write that matched no row: the record was deleted meanwhile.
inline constexpr qint32 RecordDeleted = 3167;
// A write that matched no row because the record changed since it was read.
inline constexpr qint32 RecordChanged = 3197;
// A file that is not a Sodwick database, or one of a version this build does not know.
inline constexpr qint32 UnrecognizedDatabase = 3343;
}

} // namespace ruro
