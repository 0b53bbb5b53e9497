#include "frmCustomerStatement.h"

#include "reports/LedgerReports.h"
#include "reports/preview/ReportFiles.h"

#include "MessageBox.h"
#include "shell/DatePicker.h"
#include "shell/FileDialogs.h"
#include "shell/Fonts.h"
#include "shell/ProgramTitle.h"
#include "shell/RecordList.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmCustomerStatement::frmCustomerStatement(QWidget* parent)
    : BaseForm(parent)
    , Label1(new QLabel(QStringLiteral("Customer Statement"), this))
    , lvLawns(new QTreeView(this))
    , lblFrom(new QLabel(QStringLiteral("From"), this))
    , lblTo(new QLabel(QStringLiteral("To"), this))
    , datFrom(new DatePicker(this))
    , datTo(new DatePicker(this))
    , cmdPreview(new QPushButton(QStringLiteral("&Preview"), this))
    , cmdAll(new QPushButton(QStringLiteral("&All with a Balance..."), this))
    , cmdExit(new QPushButton(QStringLiteral("e&Xit"), this))
{
    setObjectName(QStringLiteral("frmCustomerStatement"));
    setFont(Fonts::verdana(9));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::verdana(14, true));
    Label1->setAlignment(Qt::AlignCenter);
    setHeading(Label1);
    setHelpTopic(QStringLiteral("statement"));

    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    m_lawns = new RecordList(lvLawns,
                             {{"RuroID", "Account ID", ColumnFormat::Text, 85, Qt::AlignLeft},
                              {"Company", "Customer", ColumnFormat::Text, 180, Qt::AlignLeft},
                              {"Address", "Address", ColumnFormat::Text, 150, Qt::AlignLeft},
                              {"City", "City", ColumnFormat::Text, 110, Qt::AlignLeft},
                              {"PastDueAmount", "Past Due", ColumnFormat::Money, 85, Qt::AlignRight},
                              {"AcctBalance", "Balance", ColumnFormat::Money, 90, Qt::AlignRight}},
                             this);
    lvLawns->setMinimumHeight(150);
    m_lawns->reloadWhenChanged(RecordKind::Accounts);

    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    lblTo->setObjectName(QStringLiteral("lblTo"));
    datFrom->setObjectName(QStringLiteral("datBox_0"));
    datTo->setObjectName(QStringLiteral("datBox_1"));
    setCaption(datFrom, lblFrom);
    setCaption(datTo, lblTo);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPreview->setToolTip(QStringLiteral(" Show the picked account's statement, to print it or save it as PDF "));
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    cmdAll->setToolTip(QStringLiteral(" Save the statement of every account with a balance in one PDF file "));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* period = new QHBoxLayout;
    period->addStretch();
    period->addWidget(lblFrom);
    period->addWidget(datFrom);
    period->addSpacing(16);
    period->addWidget(lblTo);
    period->addWidget(datTo);
    period->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdAll);
    buttons->addWidget(cmdExit);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvLawns, 1);
    layout->addWidget(statusLabel());
    layout->addLayout(period);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(lvLawns, datFrom);
    setTabOrder(datFrom, datTo);
    setTabOrder(datTo, cmdPreview);
    setTabOrder(cmdPreview, cmdAll);
    setTabOrder(cmdAll, cmdExit);

    connect(lvLawns, &QTreeView::doubleClicked, this, &frmCustomerStatement::cmdPreview_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmCustomerStatement::cmdPreview_Click);
    connect(cmdAll, &QPushButton::clicked, this, &frmCustomerStatement::cmdAll_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCustomerStatement::cmdExit_Click);
    resize(sizeHint());
}

void frmCustomerStatement::Form_Load()
{
    openAsDataForm();
    datFrom->setDate(reports::defaultStatementStart(QDate::currentDate()));
    m_lawns->fill(&dllRuro::LoadPaymentUpdates);
}

bool frmCustomerStatement::periodIsValid()
{
    if (datFrom->date() <= datTo->date())
        return true;
    ruro::messageBox(QStringLiteral("The period ends before it starts! "), ruro::MessageStyle::Exclamation,
                     ProgramTitle::Title);
    datFrom->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmCustomerStatement::cmdPreview_Click()
{
    // The list's key is the account's identifier.
    const QString ruroId = m_lawns->pickedKey();
    if (ruroId.isEmpty()) {
        ruro::messageBox(QStringLiteral("Pick the account from the list. "), ruro::MessageStyle::Exclamation,
                         ProgramTitle::Title);
        return;
    }
    if (!periodIsValid())
        return;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    QMdiSubWindow* shown = nullptr;
    {
        WaitCursor wait;
        shown = reports::showStatement(*area, ruroId, datFrom->date(), datTo->date(), modGlobal::CompanyName);
    }
    if (!shown)
        ruro::messageBox(QStringLiteral("The statement of %1 could not be made! Try again. ").arg(ruroId),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
}

void frmCustomerStatement::cmdAll_Click()
{
    if (periodIsValid())
        saveAllStatements(this, datFrom->date(), datTo->date());
}

void frmCustomerStatement::saveAllStatements(QWidget* parent, const QDate& from, const QDate& to)
{
    const QString suggested = QDir(reports::lastPdfFolder())
                                  .filePath(QStringLiteral("Statements %1.pdf").arg(to.toString(Qt::ISODate)));
    const QString path = FileDialogs::saveFileName(parent, QStringLiteral("Save Statements as PDF"), suggested,
                                                   QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    int count = 0;
    try {
        WaitCursor wait;
        count = reports::writeAllStatements(path, from, to, modGlobal::CompanyName);
    } catch (const ruro::Error& error) {
        ruro::messageBox(QStringLiteral("The statements were NOT saved! ") + error.description(),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return;
    }
    if (count == 0) {
        ruro::messageBox(QStringLiteral("No account has a balance: there is no statement to save. "),
                         ruro::MessageStyle::Information, ProgramTitle::Title);
        return;
    }
    reports::setLastPdfFolder(QFileInfo(path).absolutePath());
    ruro::messageBox((count == 1 ? QStringLiteral("1 statement saved in %2 ") : QStringLiteral("%1 statements saved in %2 "))
                         .arg(count)
                         .arg(QDir::toNativeSeparators(path)),
                     ruro::MessageStyle::Information, ProgramTitle::Title);
}

void frmCustomerStatement::cmdExit_Click()
{
    closeForm();
}
