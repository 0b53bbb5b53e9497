#include "frmInvoiceList.h"

#include "reports/ReportWindows.h"

#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/ProgramTitle.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int DateColumn = 1;
}

frmInvoiceList::frmInvoiceList(QWidget* parent)
    : BaseForm(parent)
    , Label1(new QLabel(QStringLiteral("Invoices"), this))
    , lvInvoices(new QTreeView(this))
    , cmdOpen(new QPushButton(QStringLiteral("&Open"), this))
    , cmdExit(new QPushButton(QStringLiteral("e&Xit"), this))
{
    setObjectName(QStringLiteral("frmInvoiceList"));
    setFont(Fonts::verdana(9));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::verdana(14, true));
    Label1->setAlignment(Qt::AlignCenter);
    setHeading(Label1);
    setHelpTopic(QStringLiteral("invoices"));

    lvInvoices->setObjectName(QStringLiteral("lvInvoices"));
    m_invoices = new RecordList(lvInvoices,
                                {{"InvoiceID", "Invoice No.", ColumnFormat::Text, 90, Qt::AlignLeft},
                                 {"InvoiceDate", "Invoice Date", ColumnFormat::ShortDate, 95, Qt::AlignHCenter},
                                 {"Company", "Customer", ColumnFormat::Text, 170, Qt::AlignLeft},
                                 {"Address", "Address", ColumnFormat::Text, 140, Qt::AlignLeft},
                                 {"City", "City", ColumnFormat::Text, 100, Qt::AlignLeft},
                                 {"RuroID", "Customer No.", ColumnFormat::Text, 95, Qt::AlignHCenter},
                                 {"InvoiceAmount", "Amount", ColumnFormat::Money, 80, Qt::AlignRight}},
                                this);
    lvInvoices->setMinimumHeight(150);
    m_invoices->reloadWhenChanged(RecordKind::Invoices);

    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setToolTip(QStringLiteral(" Show the picked invoice, to print it or save it as PDF "));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdExit);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvInvoices, 1);
    layout->addWidget(statusLabel());
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(lvInvoices, cmdOpen);
    setTabOrder(cmdOpen, cmdExit);

    connect(lvInvoices, &QTreeView::doubleClicked, this, &frmInvoiceList::cmdOpen_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmInvoiceList::cmdOpen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInvoiceList::cmdExit_Click);
    resize(sizeHint());
}

void frmInvoiceList::Form_Load()
{
    openAsDataForm();
    if (m_invoices->fill(&dllRuro::LoadDeleteInvoices))
        m_invoices->sortByColumn(DateColumn); // a new list's first sort runs from the newest
}

void frmInvoiceList::cmdOpen_Click()
{
    // The list's key is the invoice's identifier.
    const QString invoiceId = m_invoices->pickedKey();
    if (invoiceId.isEmpty()) {
        ruro::messageBox(QStringLiteral("Pick the invoice to open from the list. "), ruro::MessageStyle::Exclamation,
                         ProgramTitle::Title);
        return;
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    if (!reports::showInvoiceReport(*area, invoiceId, modGlobal::CompanyName))
        ruro::messageBox(QStringLiteral("Invoice %1 could not be opened! Try again. ").arg(invoiceId),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
}

void frmInvoiceList::cmdExit_Click()
{
    closeForm();
}
