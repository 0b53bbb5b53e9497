#pragma once

#include "reports/data/LedgerRows.h"

#include <QDate>
#include <QString>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

// The customer statement and the receivables aging: laid out, shown, and saved as one
// PDF for every account with a balance.
namespace reports {

class ReportLayout;

// The period a statement covers unless the operator chooses another: the last 90 days.
QDate defaultStatementStart(const QDate& today);

// The account's statement over the period (an account identifier in any case), titled
// companyName. Throw ruro::Error: ItemNotFound for no such account.
std::shared_ptr<const ReportLayout> statementLayout(const QString& ruroId, const QDate& from, const QDate& to,
                                                    const QString& companyName);
// The receivables aged today.
std::shared_ptr<const ReportLayout> agingLayout(AgingOrder order, const QString& companyName);

// Replace the statement, or the aging, on screen with a fresh one; nullptr, with
// nothing shown, when its records cannot be read. The aging's preview offers the
// other order, which replaces it in turn.
QMdiSubWindow* showStatement(QMdiArea& area, const QString& ruroId, const QDate& from, const QDate& to,
                             const QString& companyName);
QMdiSubWindow* showReceivablesAging(QMdiArea& area, AgingOrder order, const QString& companyName);

// One PDF file holding the statement of every account with a balance, by customer
// name, each starting on a new page. Returns how many statements it holds; none, and
// no file, when no account has a balance. Throws ruro::Error when the records cannot
// be read or the file cannot be written.
int writeAllStatements(const QString& path, const QDate& from, const QDate& to, const QString& companyName);

} // namespace reports
