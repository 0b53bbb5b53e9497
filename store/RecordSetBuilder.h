#pragma once

#include "RecordSet.h"
#include "RuroExport.h"

namespace ruro {

// Fills a RecordSet row by row, value by value, from a statement's results, or from
// rows a report works out itself (a statement's running balance).
class RURO_EXPORT RecordSetBuilder
{
public:
    RecordSetBuilder(const QStringList& columns, const std::vector<bool>& dateColumns);

    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(const char* utf8, int length);
    void addBlob(const void* data, int length);

    RecordSetPtr finish();

private:
    void addCell(RecordSet::CellType type, const void* data, quint32 length);
    quint32 store(const void* data, quint32 length);

    RecordSetPtr m_set;
    qint64 m_cellCount = 0;
    quint32 m_chunkUsed = 0;
};

} // namespace ruro
