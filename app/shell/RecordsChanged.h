#pragma once

#include <QFlags>
#include <QObject>

// The kinds of record the program keeps, as far as lists care: a write to one kind
// makes every open list of that kind out of date.
enum class RecordKind {
    Accounts = 0x1,
    Equipment = 0x2,
    Invoices = 0x4,
    Owner = 0x8,
    Payments = 0x10,
};
Q_DECLARE_FLAGS(RecordKinds, RecordKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(RecordKinds)

inline constexpr RecordKinds EveryRecordKind = RecordKind::Accounts | RecordKind::Equipment | RecordKind::Invoices
    | RecordKind::Owner | RecordKind::Payments;

// The program-wide news that records changed, by kind. Raised after a write through
// StoreCall, and when another station sharing the server changed records; every open
// list of those kinds hears it and reloads (a list in a window in the background
// reloads another station's change once its window comes to the front).
class RecordsChanged : public QObject
{
    Q_OBJECT

public:
    enum class Origin { ThisStation, OtherStation };
    Q_ENUM(Origin)

    static RecordsChanged& instance();
    static void raise(RecordKinds kinds, Origin origin = Origin::ThisStation);

signals:
    void changed(RecordKinds kinds, RecordsChanged::Origin origin);

private:
    RecordsChanged() = default;
};
