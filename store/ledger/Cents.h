#pragma once

#include <QtGlobal>
#include <cmath>

// Amounts are added and compared in whole cents, so that no sum of a ledger drifts by
// a fraction of a cent.
namespace ruro::cents {

inline qint64 of(double amount)
{
    return std::llround(amount * 100.0);
}

inline double amount(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace ruro::cents
