#include "store_arguments.h"

namespace {
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}
}

StoreArguments addRuroArguments(const AccountValues& a)
{
    StoreArguments arguments;
    arguments.text = {text(a.ruroId), text(a.lastName), text(a.firstName), text(a.company), text(a.address),
                      text(a.city),   text(a.state),    text(a.zip),       text(a.phone)};
    for (const std::string& service : a.services)
        arguments.text.append(text(service));
    arguments.text += {text(a.ruroName), text(a.notes), text(a.schedule)};
    arguments.fee = a.fee;
    arguments.startDate = QDateTime(QDate(a.startYear, a.startMonth, a.startDay), QTime(0, 0));
    return arguments;
}
