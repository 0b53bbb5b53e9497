#pragma once

#include "shell/BaseForm.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class NotesBox;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The equipment record's fields, their validation and arrays, and Clear, shared by the
// entry form (frmAddMaintenance) and the edit form (frmEditMaint).
class EquipmentForm : public BaseForm
{
    Q_OBJECT

public:
    // txtBox members.
    enum Text { Brand, Model, SerialNumber, Color, OriginalCost, TextCount };
    // datBox members.
    enum Date { Accquired, NextMaintenance, DateCount };
    static constexpr int NotesMaxLength = 250;

    // The drop-down list's equipment types, in their order.
    static const QStringList EquipmentTypes;
    // The schedule buttons' captions, by index; a record stores the caption.
    static const QStringList Schedules;

    QLabel* Label1;
    QComboBox* cboBox;
    QList<QLineEdit*> txtBox;
    QList<QDateEdit*> datBox;
    QList<QRadioButton*> optBox;
    NotesBox* rtBox;
    QList<QLabel*> lblData;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

public slots:
    virtual void cmdSave_Click() = 0;
    virtual void cmdClear_Click();
    void cmdExit_Click();

protected:
    EquipmentForm(const QString& title, QWidget* parent);

    QVBoxLayout* formLayout() const { return m_layout; }
    // The row of the three buttons, right-aligned; room on its left.
    QHBoxLayout* buttonRow() const { return m_buttons; }
    // The tab order from the type list to eXit, after `first` when there is one.
    void setTabOrderAfter(QWidget* first);

    // Trims the text fields and runs the checks in order; the first that fails says
    // why, moves the focus and fails the save.
    bool ValidateEquipment();
    // A schedule button is selected; otherwise it asks for one and fails the save.
    bool scheduleChosen();

    // Texts 1 to 8, both dates and the cost, as the fields hold them; text 0, the
    // identifier, is the caller's.
    void fillArrays(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney) const;

    // The caption of the first selected schedule button; empty with none.
    QString selectedSchedule() const;
    // Selects the button captioned `schedule`; any other text leaves every button
    // unselected, so that saving asks for a schedule instead of writing another's.
    void selectSchedule(const QString& schedule);

    // A stored cost in the Original Cost box, however many characters it takes.
    void showCost(double amount);

private:
    QWidget* buildFieldBlock();
    void unselectSchedules();
    void fail(const QString& message, QWidget* focus);

    QButtonGroup* m_schedules;
    QVBoxLayout* m_layout;
    QHBoxLayout* m_buttons;
};
