#include "modGlobal.h"

#include "Formats.h"
#include "ListFilterBar.h"
#include "StoreCall.h"
#include "WaitCursor.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QLockFile>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace modGlobal {

QString HelpFile;
QString CompanyName;
std::unique_ptr<dllRuro> SharedRuro;
RecordSetPtr rsShared;
std::unique_ptr<QLockFile> RunningCopyLock;

namespace {

QString programFolder;
std::function<void()> reportDataRelease;
std::function<void()> processEnd;
bool processEnded = false;


// The line edits inside spin boxes, date pickers, combo boxes and list filters are not
// fields.
bool isTextField(const QLineEdit* edit)
{
    const QObject* owner = edit->parent();
    return !qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner)
        && !qobject_cast<const ListFilterBar*>(owner);
}

} // namespace

void setProgramFolder(const QString& folder)
{
    programFolder = QDir::cleanPath(QDir(folder).absolutePath());
}

const QString& ProgramFolder()
{
    return programFolder;
}

QString programPath(const QString& relativePath)
{
    return programFolder + relativePath;
}

void CreateSharedRuro()
{
    SharedRuro = std::make_unique<dllRuro>(programFolder);
}

bool IsEmpty(const RecordSetPtr& records)
{
    return !records || (records->bof() && records->eof());
}

void CloseSharedRecordset()
{
    rsShared.reset();
}

bool QueryShared(RecordSetPtr (dllRuro::*query)())
{
    rsShared.reset();
    rsShared = StoreCall::read(query);
    return rsShared != nullptr;
}

QString NewIdentifier(const QString& prefix, RecordSetPtr (dllRuro::*query)(), const QString& column)
{
    qlonglong number = 1;
    if (!QueryShared(query))
        return QString();
    if (!IsEmpty(rsShared) && rsShared->columnIndex(column) >= 0) {
        rsShared->moveFirst();
        const qlonglong largest = rsShared->value(column).toLongLong();
        if (largest != 0)
            number = largest + 1;
    }
    CloseSharedRecordset();
    return prefix + QString::number(number);
}

QString TrimBlanks(const QString& text)
{
    return ruro::withoutOuterBlanks(text);
}

void TrimFields(QWidget* form)
{
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (auto* edit = qobject_cast<QLineEdit*>(child); edit && isTextField(edit)) {
            const QString trimmed = TrimBlanks(edit->text());
            if (trimmed != edit->text())
                edit->setText(trimmed);
        } else if (auto* notes = qobject_cast<QTextEdit*>(child)) {
            const QString text = notes->toPlainText();
            const QString trimmed = TrimBlanks(text);
            if (trimmed != text)
                notes->setPlainText(trimmed);
        }
    }
}

bool Pause(qint16 seconds)
{
    if (seconds <= 0)
        return true;
    const qint64 untilMsecs = (QDateTime::currentSecsSinceEpoch() + seconds) * 1000;
    const auto remaining = [untilMsecs] { return untilMsecs - QDateTime::currentMSecsSinceEpoch(); };

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // A timer may fire a little early: wait again until the clock has really moved on.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (remaining() <= 0)
            loop.quit();
        else
            timer.start(int(remaining()));
    });
    timer.start(int(qMax<qint64>(0, remaining())));
    loop.exec();
    return true;
}

QString ReadRegistryString(const QString&, const QString&, bool, bool, bool, bool, bool, bool, bool, bool)
{
    return QString();
}

void setReportDataRelease(std::function<void()> release)
{
    reportDataRelease = std::move(release);
}

void ShutDown()
{
    RunningCopyLock.reset();
    if (reportDataRelease)
        reportDataRelease();
    SharedRuro.reset();
    if (!programFolder.isEmpty())
        QDir::setCurrent(programFolder);
    WaitCursor::restoreAll();
    EndProcess();
}

void EndProcess()
{
    processEnded = true;
    if (processEnd) {
        processEnd();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void setProcessEnd(std::function<void()> end)
{
    processEnd = std::move(end);
    processEnded = false;
}

bool ProcessEnded()
{
    return processEnded;
}

} // namespace modGlobal
