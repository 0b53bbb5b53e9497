#pragma once

#include "AccountForm.h"

class QLabel;
class QTreeView;
class RecordList;

// Lists every customer account; a picked account's values go into the fields, and
// Save writes them back under its identifier.
class frmEditRuro : public AccountForm
{
    Q_OBJECT

public:
    // List columns read when an account is picked.
    enum Column {
        AcctID = 0,
        LastName = 2,
        FirstName = 3,
        Address = 4,
        City = 5,
        State = 6,
        PostalCode = 7,
        Telephone = 8,
        Fee = 9,
        StartDate = 10,
        Schedule = 11,
        FirstService = 12,
        Notes = 22,
        Company = 23,
    };

    explicit frmEditRuro(QWidget* parent = nullptr);

    void Form_Load();

    QTreeView* lvLawns;
    // The picked account's identifier; never shown.
    QLabel* lblID;
    RecordList* lawns() const { return m_lawns; }

public slots:
    void lvLawns_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void LoadAccountList();

    RecordList* m_lawns;
};
