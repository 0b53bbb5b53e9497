#pragma once

#include "shell/RecordsChanged.h"

#include <QObject>
#include <QTimer>

namespace ruro {
class ServerChanges;
}

// Other stations' changes to the records on a server, told to the program's lists as
// records-changed news of another station (RecordsChanged). A burst of them is told
// once: a station invoicing many accounts or importing them sends news many times a
// second, and a list of thousands of rows reloads once for all of it. With the records
// in a file there are no other stations, and nothing is heard.
class OtherStationChanges : public QObject
{
    Q_OBJECT

public:
    // How long news is gathered before it is told.
    static constexpr int BurstMs = 300;

    // For the database at the path; throws ruro::Error when database.ini cannot be used.
    explicit OtherStationChanges(const QString& databasePath, QObject* parent = nullptr);

    ruro::ServerChanges* listener() const { return m_listener; }

private:
    void heard(const QStringList& kinds);
    void tell();

    ruro::ServerChanges* m_listener;
    QTimer m_burst;
    RecordKinds m_heard;
};
