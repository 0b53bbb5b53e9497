#include "OtherStationChanges.h"

#include "db/ServerChanges.h"

#include <QHash>

namespace {

// The kinds by the names the server sends (ServerChanges::everyKind()).
RecordKinds kindNamed(const QString& name)
{
    static const QHash<QString, RecordKind> kinds{
        {QStringLiteral("Accounts"), RecordKind::Accounts}, {QStringLiteral("Equipment"), RecordKind::Equipment},
        {QStringLiteral("Invoices"), RecordKind::Invoices}, {QStringLiteral("Owner"), RecordKind::Owner},
        {QStringLiteral("Payments"), RecordKind::Payments},
    };
    // A kind this build does not know comes from a newer one on another station: every
    // list reloads rather than one staying behind.
    const auto found = kinds.constFind(name);
    return found == kinds.cend() ? EveryRecordKind : RecordKinds(*found);
}

} // namespace

OtherStationChanges::OtherStationChanges(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_listener(new ruro::ServerChanges(databasePath, this))
{
    m_burst.setSingleShot(true);
    m_burst.setInterval(BurstMs);
    connect(&m_burst, &QTimer::timeout, this, &OtherStationChanges::tell);
    connect(m_listener, &ruro::ServerChanges::recordsChanged, this, &OtherStationChanges::heard);
}

void OtherStationChanges::heard(const QStringList& kinds)
{
    for (const QString& kind : kinds)
        m_heard |= kindNamed(kind);
    // The first news of a burst starts the wait; later news joins it.
    if (!m_burst.isActive())
        m_burst.start();
}

void OtherStationChanges::tell()
{
    const RecordKinds kinds = m_heard;
    m_heard = {};
    RecordsChanged::raise(kinds, RecordsChanged::Origin::OtherStation);
}
