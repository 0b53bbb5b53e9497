#pragma once

#include "AccountForm.h"

// The child window in which the operator enters a new customer account.
class frmAddRuro : public AccountForm
{
    Q_OBJECT

public:
    explicit frmAddRuro(QWidget* parent = nullptr);

    void Form_Load();

public slots:
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    // Checks and inserts the account; after a failure everything typed stays.
    bool saveChanges() override;

private:
    // "L-" and the number after the largest one in use, made at the moment of saving;
    // empty when it cannot be read.
    QString MakeAccountID();
};
