#pragma once

class QWidget;

// Import Accounts from CSV...: asks for the file, reads it with a progress bar, lets
// the operator map its columns while the first rows show how they would be imported,
// checks every row, asks about duplicates, writes the accounts in one transaction and
// reports what was left out.
namespace AccountImportTask {

// True when accounts were imported.
bool run(QWidget* parent);

} // namespace AccountImportTask
