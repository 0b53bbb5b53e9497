#pragma once

#include "RecordSet.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// Lets a test see the program end instead of the test process: ShutDown and
// EndProcess return, and ended() says whether one ran. Clears the program-wide state
// before and after, so that tests do not see each other's record store or lock.
class ProcessEndRecorder
{
public:
    ProcessEndRecorder();
    ~ProcessEndRecorder();
    ProcessEndRecorder(const ProcessEndRecorder&) = delete;
    ProcessEndRecorder& operator=(const ProcessEndRecorder&) = delete;

    bool ended() const;
    bool reportDataReleased() const { return m_reportDataReleased; }

private:
    static void resetProgramState();
    bool m_reportDataReleased = false;
};

// Records, in order, the object names of the top-level windows as they are shown,
// and the text the splash window's user label held when the splash was shown.
class ShownWindows : public QObject
{
public:
    ShownWindows();
    ~ShownWindows() override;

    const QStringList& names() const { return m_names; }
    const QString& splashUser() const { return m_splashUser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_names;
    QString m_splashUser;
};

// Runs `action` on the top-level window named `name` once it is visible (from inside
// whatever modal loop is running by then).
void whenVisible(const QString& name, std::function<void(QWidget*)> action);

// A record set from a statement on the database of a program folder.
RecordSetPtr query(const QString& folder, const QString& statement);

// Sets a profile row in the database of a test program folder.
QString profileInsert(const QString& company = QStringLiteral("Greenway Lawn Care"));
