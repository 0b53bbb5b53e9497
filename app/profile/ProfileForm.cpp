#include "ProfileForm.h"

#include "MessageBox.h"
#include "reports/definitions/InvoiceLayout.h"
#include "shell/Fonts.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Field
{
    const char* caption;
    int maxLength;
    const char* toolTip;
    const char* missingMessage;
};

// Company's tooltip differs between the two forms and is set apart.
constexpr Field Fields[ProfileForm::FieldCount] = {
    {"Last Name", 35, " Owner's last name ", "Last Name is missing! "},
    {"First Name", 25, " Owner's first name ", "First Name is missing! "},
    {"Company", 50, nullptr, "Company Name is missing! "},
    {"Address", 35, nullptr, "Address is missing! "},
    {"City", 35, nullptr, "City Name is missing! "},
    {"State / Prov", 3, nullptr, "State/Prov is missing! "},
    {"Postal Code", 6, nullptr, "Postal Code is missing! "},
    {"Telephone", 15, nullptr, nullptr},
    {"E-mail", 60, " Printed on the Modern invoice ", nullptr},
    {"Web Address", 60, " Printed on the Modern invoice ", nullptr},
};
constexpr int CompanyField = 2;
constexpr int StateField = 5;
constexpr int TelephoneField = 7;
constexpr int EmailField = 8;
constexpr int WebAddressField = 9;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

ProfileForm::ProfileForm(Kind kind, QWidget* parent)
    : BaseForm(parent)
    , Label15(new QLabel(this))
    , m_kind(kind)
    , m_layout(new QVBoxLayout(this))
{
    setFont(Fonts::verdana(9));
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setText(kind == Kind::Entry ? QStringLiteral("Company Profile") : QStringLiteral("Edit Company Profile"));
    Label15->setFont(Fonts::verdana(12, true));
    Label15->setAlignment(Qt::AlignCenter);
    setHeading(Label15);
    setHelpTopic(kind == Kind::Entry ? QStringLiteral("companyprofile") : QStringLiteral("editprofile"));

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (int k = 0; k < FieldCount; ++k) {
        auto* caption = new QLabel(QString::fromLatin1(Fields[k].caption), this);
        caption->setObjectName(memberName(QStringLiteral("lblData"), k));
        auto* field = new QLineEdit(this);
        field->setObjectName(memberName(QStringLiteral("txtBox"), k));
        field->setMaxLength(Fields[k].maxLength);
        if (Fields[k].toolTip)
            field->setToolTip(QString::fromLatin1(Fields[k].toolTip));
        grid->addWidget(caption, k, 0);
        grid->addWidget(field, k, 1);
        lblData.append(caption);
        txtBox.append(field);
        setCaption(field, caption);
        if (Fields[k].missingMessage)
            markRequired({field});
    }
    auto* layoutCaption = new QLabel(QStringLiteral("Invoice Layout"), this);
    layoutCaption->setObjectName(QStringLiteral("lblInvoiceLayout"));
    cboBox = new QComboBox(this);
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->addItems(reports::invoiceLayoutNames());
    cboBox->setToolTip(QStringLiteral(" Classic: the invoice as it always was. Modern: the address fits a window "
                                      "envelope, with the due date and the account's balance "));
    grid->addWidget(layoutCaption, FieldCount, 0);
    grid->addWidget(cboBox, FieldCount, 1, Qt::AlignLeft);
    setCaption(cboBox, layoutCaption);
    txtBox[CompanyField]->setToolTip(kind == Kind::Entry ? QStringLiteral(" Company Name ")
                                                         : QStringLiteral(" Company name "));
    txtBox[StateField]->setAlignment(Qt::AlignCenter);
    txtBox[StateField]->setMaximumWidth(60);
    txtBox[StateField - 1]->setMinimumWidth(200);
    grid->setColumnStretch(1, 1);
    // Room for the widest caption in bold, so that the highlight never shifts a field.
    int captionWidth = 0;
    for (QLabel* caption : lblData + QList<QLabel*>{layoutCaption}) {
        QFont bold = caption->font();
        bold.setBold(true);
        captionWidth = qMax(captionWidth, QFontMetrics(bold).horizontalAdvance(caption->text()));
    }
    grid->setColumnMinimumWidth(0, captionWidth + 2);

    // Made after the fields, so that the tab order runs fields first, then buttons.
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClear = button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = button(this, "cmdExit", QStringLiteral("e&Xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);

    m_layout->addWidget(Label15);
    m_layout->addSpacing(6);
    m_layout->addLayout(grid);
    m_layout->addSpacing(8);
    m_layout->addLayout(buttons);

    QList<QWidget*> enterOrder(txtBox.begin(), txtBox.end());
    enterOrder.append(cboBox);
    enterOrder.append(cmdSave);
    setEnterOrder(enterOrder);
    txtBox.first()->setFocus(Qt::OtherFocusReason);

    connect(cmdSave, &QPushButton::clicked, this, &ProfileForm::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &ProfileForm::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ProfileForm::cmdExit_Click);
}

bool ProfileForm::ValidateProfile()
{
    for (int k = 0; k < FieldCount; ++k) {
        if (!Fields[k].missingMessage || !txtBox[k]->text().isEmpty())
            continue;
        WaitCursor::restoreAll();
        ruro::messageBox(QString::fromLatin1(Fields[k].missingMessage), ruro::MessageStyle::Critical, QString());
        txtBox[k]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

QStringList ProfileForm::profileArray() const
{
    QStringList strText;
    for (int k = 0; k < TelephoneField; ++k)
        strText.append(txtBox[k]->text());
    strText.append(strText[1] + QLatin1Char(' ') + strText[0]);
    if (m_kind == Kind::Entry)
        strText.append(QStringLiteral("O-1"));
    strText.append(txtBox[TelephoneField]->text());
    if (m_kind == Kind::Edit)
        strText.append(m_version); // blank when none was read: the update then checks none
    strText << txtBox[EmailField]->text() << txtBox[WebAddressField]->text() << cboBox->currentText();
    return strText;
}

bool ProfileForm::saveChanges()
{
    // Trimmed first, so that a field of blanks counts as missing.
    modGlobal::TrimFields(this);
    if (!ValidateProfile())
        return false;
    QStringList strText = profileArray();
    // The store doubles the apostrophes of the array it is given; the name the
    // program shows is the one typed.
    const QString company = strText[CompanyField];
    const bool entry = m_kind == Kind::Entry;
    const bool saved = StoreCall::write(RecordKind::Owner, [&](dllRuro& store) {
        return entry ? store.AddOwner(strText) : store.UpdateOwner(strText);
    });
    modGlobal::CompanyName = company;

    if (saved) {
        markFieldsLoaded();
        ruro::messageBox(entry ? QStringLiteral("Profile Information Saved! ")
                               : QStringLiteral("Profile Information Updated! "),
                         ruro::MessageStyle::Information, QStringLiteral("Record Saved Successfully"));
        if (entry)
            hide();
        else
            closeForm();
        return true;
    }
    if (entry) {
        ruro::messageBox(QStringLiteral("Record was NOT Saved! "), ruro::MessageStyle::Critical, QString());
    } else if (StoreCall::lastFailure() == ruro::Failure::Changed) {
        offerReload(QStringLiteral("Record was NOT Updated! "), QStringLiteral("profile"), [this] { LoadProfile(); });
    } else {
        ruro::messageBox(QStringLiteral("Record was NOT Updated! "), ruro::MessageStyle::Critical,
                         QStringLiteral(" ERROR"));
    }
    return false;
}

void ProfileForm::cmdSave_Click()
{
    saveChanges();
}

void ProfileForm::cmdClear_Click()
{
    for (QLineEdit* field : std::as_const(txtBox))
        field->clear();
    txtBox.first()->setFocus(Qt::OtherFocusReason);
    markFieldsLoaded();
}

void ProfileForm::cmdExit_Click()
{
    closeForm();
}
