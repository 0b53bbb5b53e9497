#pragma once

#include "shell/BaseForm.h"

#include <optional>

class BatchInvoiceRows;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTreeView;
class RecordList;

// Add, Invoice Many Accounts...: one invoice for each checked account, all written
// at once. Each row's current charge and past due are the account's fee and past due
// until the operator types others; the date and notes are the batch's. Every checked
// row passes the invoice form's checks before anything is written, and one that fails
// is listed and left out. The invoices and their balance updates are stored in one
// transaction, all or none, and then printed into one PDF file, one invoice a page,
// in the layout the company profile chose.
class frmInvoiceMany : public BaseForm
{
    Q_OBJECT

public:
    explicit frmInvoiceMany(QWidget* parent = nullptr);

    void Form_Load();

    QSize sizeHint() const override { return {1000, 640}; }

    QLabel* Label1;
    QTreeView* lvLawns;
    // The schedule whose accounts cmdCheck checks.
    QComboBox* cboBox;
    QPushButton* cmdCheck;
    QPushButton* cmdUncheck;
    // How many accounts are checked and what their invoices come to.
    QLabel* lblChecked;
    QDateEdit* datBox;
    QTextEdit* rtBox;
    QProgressBar* prgWrite;
    QPushButton* cmdIssue;
    QPushButton* cmdExit;

    RecordList* lawns() const { return m_lawns; }
    BatchInvoiceRows* rows() const { return m_rows; }

public slots:
    void cmdCheck_Click();
    void cmdUncheck_Click();
    // Checks, asks where the PDF goes, writes, prints, and tells what it did.
    void cmdIssue_Click();
    void cmdExit_Click();

private:
    struct Batch;
    // The checked rows that pass the checks, after telling which do not; nothing when
    // there is nothing to issue or the operator does not go on.
    std::optional<Batch> validBatch();
    bool write(Batch& batch);
    void print(const Batch& batch);
    void showChecked();

    RecordList* m_lawns;
    BatchInvoiceRows* m_rows;
};
