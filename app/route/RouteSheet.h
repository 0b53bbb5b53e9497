#pragma once

#include "RouteWeek.h"

#include <memory>

namespace reports { class ReportLayout; }

// The week's route on paper: one section per day with its stops in route order, and
// a box to tick for each; then the accounts with no fixed schedule.
namespace route {

// "Monday, March 16, 2026": how a day heads its section.
QString dayCaption(const QDate& day);
inline const QString UnscheduledCaption = QStringLiteral("No fixed schedule");

std::shared_ptr<const reports::ReportLayout> routeSheet(const Week& week, const QString& companyName,
                                                        const QDate& printed);

} // namespace route
