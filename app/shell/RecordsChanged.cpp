#include "RecordsChanged.h"

RecordsChanged& RecordsChanged::instance()
{
    static RecordsChanged news;
    return news;
}

void RecordsChanged::raise(RecordKinds kinds, Origin origin)
{
    emit instance().changed(kinds, origin);
}
