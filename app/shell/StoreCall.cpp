#include "StoreCall.h"

#include "modGlobal.h"

#include <QDebug>

namespace StoreCall {

namespace {

ruro::Failure lastWriteFailure = ruro::Failure::None;

// The store shows and logs its own failures; one that escapes it is at least told
// to whoever runs the program from a terminal, beside the window's own message.
void note(const ruro::Error& error)
{
    qWarning("Record store call failed: error %d: %s", error.number(), qPrintable(error.description()));
}

} // namespace

bool write(RecordKinds touched, const std::function<bool(dllRuro&)>& call)
{
    lastWriteFailure = ruro::Failure::Failed;
    if (!modGlobal::SharedRuro)
        return false;
    bool written = false;
    try {
        written = call(*modGlobal::SharedRuro);
        lastWriteFailure = modGlobal::SharedRuro->lastFailure();
    } catch (const ruro::Error& error) {
        note(error);
        return false;
    }
    if (written)
        lastWriteFailure = ruro::Failure::None;
    if (written || lastWriteFailure == ruro::Failure::NotFound || lastWriteFailure == ruro::Failure::Changed)
        RecordsChanged::raise(touched);
    return written;
}

RecordSetPtr read(const std::function<RecordSetPtr(dllRuro&)>& call)
{
    if (!modGlobal::SharedRuro)
        return nullptr;
    try {
        return call(*modGlobal::SharedRuro);
    } catch (const ruro::Error& error) {
        note(error);
        return nullptr;
    }
}

RecordSetPtr read(RecordSetPtr (dllRuro::*query)())
{
    return read([query](dllRuro& store) { return (store.*query)(); });
}

ruro::Failure lastFailure()
{
    return lastWriteFailure;
}

} // namespace StoreCall
