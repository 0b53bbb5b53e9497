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

// The program-wide news that records changed, by kind. Raised after a write through
// StoreCall; every open list of those kinds hears it and reloads.
class RecordsChanged : public QObject
{
    Q_OBJECT

public:
    static RecordsChanged& instance();
    static void raise(RecordKinds kinds);

signals:
    void changed(RecordKinds kinds);

private:
    RecordsChanged() = default;
};
