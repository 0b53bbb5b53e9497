#pragma once

#include "RecordSet.h"
#include "dllRuro.h"

#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QWidget;

// Program-wide state and the procedures that every window shares.
//
// How a form uses them:
//   - on opening, CreateSharedRuro() makes a new record store the one every later
//     call goes through (always reach it as modGlobal::SharedRuro, never keep a copy
//     of the pointer: the next form's opening replaces it);
//   - a list fill, guard or look-up assigns a query's result to rsShared, reads it
//     (IsEmpty() says "no rows") and calls CloseSharedRecordset() right after;
//   - Save handlers call TrimFields(this) before building their arrays;
//   - Pause(seconds) waits while window events keep flowing.
namespace modGlobal {

// The folder that holds the program; every file of the program lies in or below it.
void setProgramFolder(const QString& folder);
const QString& ProgramFolder();
// ProgramFolder() followed by a fixed relative path such as "/help/sodwick.hlp".
QString programPath(const QString& relativePath);

extern QString HelpFile;
extern QString CompanyName;
extern std::unique_ptr<dllRuro> SharedRuro;
extern RecordSetPtr rsShared;
// Held from start-up to ShutDown: the mark that this copy of the program is running.
extern std::unique_ptr<QLockFile> RunningCopyLock;

// A new record store on the program folder's database replaces the shared one.
void CreateSharedRuro();

// A record set that holds no rows is at its end and its beginning at once; a query
// that failed (no record set) counts as one without rows.
bool IsEmpty(const RecordSetPtr& records);

void CloseSharedRecordset();

// The first steps of every list fill, guard and look-up: rsShared emptied, then
// replaced by what the shared record store's query returns, through StoreCall. False
// when the records could not be read: rsShared then holds no record set, which is not
// the same as one without rows.
bool QueryShared(RecordSetPtr (dllRuro::*query)());

// A new record's identifier at the moment of saving: the prefix and one more than the
// largest ID the query reports in its column, or 1 for an empty table ("L-1"). Empty
// when the query failed, so that nothing is saved under a made-up identifier.
QString NewIdentifier(const QString& prefix, RecordSetPtr (dllRuro::*query)(), const QString& column);

// The text without the blanks (spaces only) around it, as TrimFields leaves a field.
QString TrimBlanks(const QString& text);

// Trims the blanks around the text of every text field and notes field of the form.
void TrimFields(QWidget* form);

// Waits until the clock has advanced by `seconds` whole seconds, processing window
// events meanwhile; 0 or less returns at once without processing any. Always true.
bool Pause(qint16 seconds);

// There is no registry on this platform: every value reads as empty.
QString ReadRegistryString(const QString& keyPath, const QString& valueName, bool useClassesRoot,
                           bool useCurrentConfig, bool useCurrentUser, bool useDynData, bool useLocalMachine,
                           bool usePerformanceData, bool useUsers, bool addBackslash);

// The reports register how their data environment is released at the end.
void setReportDataRelease(std::function<void()> release);

// The one orderly way out: closes the program's files, releases the report data
// environment and the record store, goes back to the program folder and ends the
// process without unloading any window.
void ShutDown();

// Ends the process at once, with no clean-up.
void EndProcess();

// Tests cannot let the process end: they replace the ending with one that returns,
// and then ShutDown and EndProcess return too. Whoever called them must stop what it
// was doing when ProcessEnded() says so.
void setProcessEnd(std::function<void()> end);
bool ProcessEnded();

} // namespace modGlobal
