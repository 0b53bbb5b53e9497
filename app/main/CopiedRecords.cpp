#include "CopiedRecords.h"

#include <QLocale>

namespace CopiedRecords {

QStringList describe(const ruro::CopiedRows& rows)
{
    struct Kind
    {
        const char* table;
        const char* one;
        const char* many;
    };
    static constexpr Kind Kinds[] = {
        {"tblMain", "customer account", "customer accounts"},
        {"tblEquip", "equipment record", "equipment records"},
        {"tblInvoice", "invoice", "invoices"},
        {"tblPayment", "payment", "payments"},
    };
    QStringList lines;
    for (const Kind& kind : Kinds) {
        const qint64 count = rows.value(QLatin1String(kind.table));
        lines << QStringLiteral("%1 %2").arg(QLocale::c().toString(count),
                                             QLatin1String(count == 1 ? kind.one : kind.many));
    }
    return lines;
}

} // namespace CopiedRecords
