#pragma once

#include "account_values.h"

#include <QDateTime>
#include <QStringList>

// The three by-reference arguments of dllRuro::AddRuro for one account, laid out as
// the account entry form fills them.
struct StoreArguments
{
    QStringList text;
    double fee = 0;
    QDateTime startDate;
};

StoreArguments addRuroArguments(const AccountValues& account);
