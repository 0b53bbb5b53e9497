#pragma once

#include "RecordSet.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace reports {

// One parent row of a grouping command: the grouping value and the rows of the inner
// query that carry it, as row numbers in the inner query's order.
struct RowGroup
{
    QVariant value;
    std::vector<int> rows;
};

// What an executed command leaves behind: its rows, and for a grouping command the
// parent rows over them. Read-only once executed.
struct CommandRows
{
    RecordSetPtr rows;
    bool grouped = false;
    std::vector<RowGroup> groups;
};
using CommandRowsPtr = std::shared_ptr<const CommandRows>;

} // namespace reports
