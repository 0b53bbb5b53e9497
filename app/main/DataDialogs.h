#pragma once

#include "reports/export/CsvExport.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The dialogs of Back Up Database... and Export to CSV.... Each goes through a
// presenter that tests replace, so that no dialog waits for a person in a test.
namespace DataDialogs {

struct BackupChoice
{
    QString file;            // where this backup goes
    QString automaticFolder; // where the automatic backups go; empty for backups/
};

struct ExportChoice
{
    reports::ExportTable table = reports::ExportTable::Accounts;
    QString file;
};

using BackupPresenter = std::function<std::optional<BackupChoice>(QWidget* parent, const BackupChoice& suggested)>;
using ExportPresenter = std::function<std::optional<ExportChoice>(QWidget* parent, const ExportChoice& suggested)>;

// An empty presenter puts the dialog back.
void setBackupPresenter(BackupPresenter presenter);
void setExportPresenter(ExportPresenter presenter);

// Nothing when the user cancelled.
std::optional<BackupChoice> chooseBackup(QWidget* parent, const BackupChoice& suggested);
std::optional<ExportChoice> chooseExport(QWidget* parent, const ExportChoice& suggested);

// What each table's file is called by default: "Sodwick accounts 2026-03-15.csv".
QString exportFileName(reports::ExportTable table, const QDate& day);

} // namespace DataDialogs
