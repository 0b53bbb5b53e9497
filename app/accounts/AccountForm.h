#pragma once

#include "AccountChecks.h"
#include "shell/BaseForm.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class NotesBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A customer account's fields, their checks and the record store's array, shared by
// the entry form (frmAddRuro) and the edit form (frmEditRuro).
class AccountForm : public BaseForm
{
    Q_OBJECT

public:
    static constexpr int TextFieldCount = 9; // txtBox 0-7, then the fee (8)
    static constexpr int FeeField = 8;
    static constexpr int ServiceCount = 10;
    static constexpr int CaptionCount = 13;
    static constexpr int ArraySize = 22;
    static constexpr int NotesMaxLength = AccountChecks::NotesMaxLength;

    // The schedule list's items, in their order.
    static const QStringList ScheduleItems;
    // The service boxes' captions, in index order.
    static const QStringList ServiceCaptions;

    QLabel* Label30;
    QList<QLineEdit*> txtBox;
    QList<QLabel*> lblData;
    QDateEdit* datBox;
    QComboBox* cboBox;
    QList<QCheckBox*> chkBox;
    NotesBox* rtBox;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

protected:
    enum class Kind { Entry, Edit };

    AccountForm(Kind kind, QWidget* parent);

    // At least the client area the form was designed with.
    QSize sizeHint() const override;

    // Title, then what the form puts above the fields, the fields, the buttons.
    QVBoxLayout* formLayout() const { return m_layout; }
    // The fields and buttons in tab order, for a form that puts a control before them.
    QList<QWidget*> tabOrder() const;

    // The checks in their order; the first that fails shows its message, moves the
    // focus and makes the result false.
    bool ValidateAccount();

    // The record store's 22 texts with the given identifier as element 0.
    QStringList accountArray(const QString& identifier) const;
    // The fee rounded to two decimals; call only after ValidateAccount.
    double feeAmount() const;
    QDateTime startDate() const;

private:
    void buildFields(Kind kind, QGridLayout* fields);
    // The fields' values, as the checks and the store's array take them.
    AccountChecks::Typed typed() const;

    QVBoxLayout* m_layout;
    QSize m_designedTwips;
};
