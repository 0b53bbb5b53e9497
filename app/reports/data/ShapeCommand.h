#pragma once

#include "CommandRows.h"

#include <QString>
#include <optional>

namespace reports {

// " SHAPE {inner query} AS child COMPUTE child BY 'column'": the inner rows, grouped
// into one parent row per distinct value of the column.
struct ShapeCommand
{
    QString innerQuery;
    QString childName;
    QString byColumn;
};

// Nothing when the text is a plain query.
std::optional<ShapeCommand> parseShapeCommand(const QString& text);

// Partitions the rows by the exact value of the column; the groups come in ascending
// order of that value (null first, then ignoring case), each keeping its rows in the
// order the query returned them.
std::vector<RowGroup> groupRows(const RecordSet& rows, int column);

} // namespace reports
