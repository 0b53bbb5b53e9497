#pragma once

#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include <QMdiArea>
#include <QString>
#include <memory>

class QMdiSubWindow;
class QWidget;
class RecordList;

// What every billing form test stands on: its own program folder, made the current
// directory as start-up makes it (the reports read the database relative to it),
// scripted message boxes, and an MDI area to hold the forms and the invoice report.
class BillingFixture
{
public:
    BillingFixture();
    ~BillingFixture();
    BillingFixture(const BillingFixture&) = delete;
    BillingFixture& operator=(const BillingFixture&) = delete;

    ProcessEndRecorder end;
    ScriptedMessageBoxes boxes;
    TestDatabase db;
    QMdiArea area;

    void addAccount(const QString& id, const QString& company, double fee, double pastDue, double balance) const;
    void addInvoice(const QString& id, const QString& accountId, const QString& company, double amount,
                    const QString& date) const;
    QVariant account(const QString& id, const QString& column) const;

    // Loads the form, shows it in the area as the main window would.
    QMdiSubWindow* open(QWidget* form, void (*load)(QWidget*));

    // Picks a row of a list as the operator does: a click on it.
    static void clickRow(RecordList* list, int row);

private:
    QString m_previousDirectory;
};

// Opens a loaded billing form in the fixture's area.
template<class Form>
Form* openForm(BillingFixture& fixture)
{
    auto* form = new Form;
    fixture.open(form, [](QWidget* widget) { static_cast<Form*>(widget)->Form_Load(); });
    return form;
}
