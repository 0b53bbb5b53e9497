#pragma once

#include "shell/BaseForm.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The company profile's fields, validation and save, shared by the entry form
// (frmAddOwner, AddOwner) and the edit form (frmEditOwner, UpdateOwner), which differ
// only in what Kind says.
class ProfileForm : public BaseForm
{
    Q_OBJECT

public:
    static constexpr int FieldCount = 10;

    QList<QLineEdit*> txtBox;
    QList<QLabel*> lblData;
    // The invoice layout the company prints: Classic or Modern.
    QComboBox* cboBox;
    QLabel* Label15;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

public slots:
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    enum class Kind { Entry, Edit };

    ProfileForm(Kind kind, QWidget* parent);

    // The form's layout, for a form that adds below the buttons.
    QVBoxLayout* formLayout() const { return m_layout; }

    // Checks and saves the profile, then says so and hides or closes the form; after a
    // failure everything typed stays.
    bool saveChanges() override;

    // The stored profile's version as loaded (edit form), which the update must still
    // find; empty when there is none.
    QString m_version;
    // Fills the fields from the stored profile (the edit form; the entry form has none).
    virtual void LoadProfile() {}

private:
    bool ValidateProfile();
    // The record store's array: the fields, the full name, then (entry form) the
    // profile's identifier "O-1" before the telephone; then (edit form) the version
    // loaded; from element 10 on the e-mail, the web address and the invoice layout.
    QStringList profileArray() const;

    Kind m_kind;
    QVBoxLayout* m_layout;
};
