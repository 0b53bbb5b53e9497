#pragma once

#include "ReportDefinition.h"

#include <QFont>

namespace reports {

// The font a report item names, as installed on this system, at the item's size.
QFont installedFont(const FontSpec& spec);

} // namespace reports
