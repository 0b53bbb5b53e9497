#pragma once

#include "accounts/AccountImport.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The windows of Import Accounts from CSV...: the mapping with a preview of the first
// rows, and the report of what was imported and what was not. Each goes through a
// presenter that tests replace, so that no dialog waits for a person in a test.
namespace ImportDialogs {

// How many rows the preview shows.
inline constexpr int PreviewRows = 20;

struct Outcome
{
    QString file;
    QStringList header;
    int imported = 0;
    QString firstIdentifier; // of the accounts imported, when there are any
    QString lastIdentifier;
    QList<AccountImport::Problem> rejected;
    QList<AccountImport::Problem> duplicates;
};

using PreviewPresenter = std::function<std::optional<AccountImport::Mapping>(
    QWidget* parent, const AccountImport::SourceFile& file, const QString& fileName,
    const AccountImport::Mapping& suggested)>;
using ReportPresenter = std::function<void(QWidget* parent, const Outcome& outcome)>;

// An empty presenter puts the dialog back.
void setPreviewPresenter(PreviewPresenter presenter);
void setReportPresenter(ReportPresenter presenter);

// The mapping the operator settled on; nothing when they cancelled.
std::optional<AccountImport::Mapping> preview(QWidget* parent, const AccountImport::SourceFile& file,
                                              const QString& fileName, const AccountImport::Mapping& suggested);

// The rows left out can be saved from it as a CSV file of their own.
void report(QWidget* parent, const Outcome& outcome);

// The report's first line: "Imported 95 accounts (L-12 to L-106)." and what was left out.
QString summary(const Outcome& outcome);

} // namespace ImportDialogs
