#include "RecordsChanged.h"

RecordsChanged& RecordsChanged::instance()
{
    static RecordsChanged news;
    return news;
}

void RecordsChanged::raise(RecordKinds kinds)
{
    emit instance().changed(kinds);
}
