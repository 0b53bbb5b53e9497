#pragma once

#include "AccountForm.h"

class PickedRecordLabel;
class QLabel;
class QTreeView;
class RecordList;

// Lists every customer account; the highlighted account's values go into the fields,
// and Save writes them back under its identifier, which the form shows beside its name.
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
    // The picked account's identifier, empty with none; the array's element 0.
    QLabel* lblID;
    // What the operator sees of the pick: identifier and account name.
    PickedRecordLabel* lblPicked;
    RecordList* lawns() const { return m_lawns; }

public slots:
    // Runs for every pick of a row in the list.
    void lvLawns_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    // Checks and writes the picked account back; after a failure everything typed stays.
    bool saveChanges() override;

private:
    void LoadAccountList();

    RecordList* m_lawns;
    // The version of the account as loaded, which the update must still find.
    QString m_version;
};
