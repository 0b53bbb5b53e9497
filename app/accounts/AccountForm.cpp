/*
 * Builds the account window shared by the entry and edit forms. It has captions, eight text boxes
 * plus a fee box, a date picker, a schedule list, ten service boxes and a notes box in two
 * columns, with Save, Clear and Exit below. The constructor calls `buildFields` before it adds the
 * buttons, and only then chains the tab order from `tabOrder()`. `ValidateAccount`,
 * `accountArray`, `feeAmount` and `startDate` each read the controls afresh through `typed()` and
 * hand the result to `AccountChecks`. The form itself only maps a failure back to a control and
 * shows its message.
 */
#include "AccountForm.h"

#include "AccountChecks.h"

#include "shell/AmountField.h"
#include "shell/DatePicker.h"
#include "shell/NotesBox.h"
#include "Twips.h"

#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using AccountChecks::TextFields;

// Indexes into `lblData` past the eight text captions; the two fields after them index `txtBox`.
constexpr int StartDateCaption = 8;
constexpr int ScheduleCaption = 9;
constexpr int FeeCaption = 10;
constexpr int ServicesCaption = 11;
constexpr int NotesCaption = 12;
constexpr int StateField = 5;
constexpr int PostalCodeField = 6;

const QString StartDateTip = QStringLiteral(" Date service is to start ");
const QString FeeTip = QStringLiteral(" Amount this customer is usually charged ");
const QString OtherTip = QStringLiteral(" If this box is checked then enter description in Notes below ");
const QString NotesTip = QStringLiteral(" 250 characters max! ");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

// The width of that many '0' characters in the widget's font, plus a fixed 12 pixels.
int charactersWide(const QWidget* widget, int characters)
{
    return QFontMetrics(widget->font()).horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12;
}

} // namespace

// These are filled by calling the `AccountChecks` functions, whose local statics exist on first
// call. The copies therefore do not depend on the order in which files initialise their globals.
const QStringList AccountForm::ScheduleItems = AccountChecks::scheduleItems();

const QStringList AccountForm::ServiceCaptions = AccountChecks::serviceCaptions();

// `m_designedTwips` is read only by `sizeHint`; the edit form's design is taller.
AccountForm::AccountForm(Kind kind, QWidget* parent)
    : BaseForm(parent)
    , Label30(new QLabel(this))
    , m_layout(new QVBoxLayout(this))
    , m_designedTwips(kind == Kind::Entry ? QSize(9555, 4935) : QSize(9555, 7350))
{
    setFont(Fonts::verdana(9));
    Label30->setObjectName(QStringLiteral("Label30"));
    Label30->setText(kind == Kind::Entry ? QStringLiteral("Add New Customer Account")
                                         : QStringLiteral("Edit Customer Account"));
    Label30->setFont(Fonts::verdana(12, true));
    Label30->setAlignment(Qt::AlignCenter);
    setHeading(Label30);
    setHelpTopic(kind == Kind::Entry ? QStringLiteral("addaccount") : QStringLiteral("editaccount"));

    auto* fields = new QGridLayout;
    buildFields(kind, fields);

    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClear = button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = button(this, "cmdExit", QStringLiteral("e&Xit"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(18);
    buttons->addStretch();
    // Each button is at least 100 pixels wide; the stretches on both sides keep the row centred.
    for (QPushButton* each : {cmdSave, cmdClear, cmdExit}) {
        each->setMinimumWidth(100);
        buttons->addWidget(each);
    }
    buttons->addStretch();

    m_layout->addWidget(Label30);
    m_layout->addSpacing(4);
    m_layout->addLayout(fields);
    m_layout->addSpacing(6);
    m_layout->addLayout(buttons);

    // This runs after the buttons exist, because `tabOrder()` ends with them.
    const QList<QWidget*> order = tabOrder();
    // Chains each widget to the next, so n widgets need n - 1 calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void AccountForm::buildFields(Kind kind, QGridLayout* fields)
{
    // `CaptionCount` is 13: the eight text captions, then the start date, schedule, fee, services
    // and notes captions at 8 to 12.
    for (int k = 0; k < CaptionCount; ++k) {
        auto* caption = new QLabel(this);
        caption->setObjectName(memberName(QStringLiteral("lblData"), k));
        lblData.append(caption);
    }
    // `TextFieldCount` here is the class's 9, not `AccountChecks`' 8, so box 8 is created too and
    // becomes the fee box.
    for (int k = 0; k < TextFieldCount; ++k) {
        auto* field = new QLineEdit(this);
        field->setObjectName(memberName(QStringLiteral("txtBox"), k));
        txtBox.append(field);
    }
    // Stops at `FeeField`, because `TextFields` has only eight entries; a `maxLength` of 0 leaves
    // the box's own limit in place.
    for (int k = 0; k < FeeField; ++k) {
        lblData[k]->setText(QString::fromLatin1(TextFields[k].caption));
        if (TextFields[k].maxLength > 0)
            txtBox[k]->setMaxLength(TextFields[k].maxLength);
    }
    lblData[StartDateCaption]->setText(QStringLiteral("Start Date"));
    lblData[ScheduleCaption]->setText(QStringLiteral("Schedule"));
    lblData[FeeCaption]->setText(QStringLiteral("Fee   $"));
    lblData[ServicesCaption]->setText(QStringLiteral("Services"));
    lblData[NotesCaption]->setText(QStringLiteral("Notes"));

    txtBox[StateField]->setAlignment(Qt::AlignCenter);
    // Four characters wide for a limit of three, leaving some spare room.
    txtBox[StateField]->setFixedWidth(charactersWide(txtBox[StateField], 4));
    txtBox[PostalCodeField]->setFixedWidth(charactersWide(txtBox[PostalCodeField], 10));
    QLineEdit* fee = txtBox[FeeField];
    AmountField::setUp(fee);
    fee->setFixedWidth(charactersWide(fee, AmountField::MaxLength));

    datBox = new DatePicker(this);
    datBox->setObjectName(QStringLiteral("datBox"));

    cboBox = new QComboBox(this);
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->setEditable(false);
    cboBox->addItems(ScheduleItems);
    // With no item current, `typed()` gives an empty schedule, so the check fails until a choice
    // is made.
    cboBox->setCurrentIndex(-1);

    for (int k = 0; k < ServiceCount; ++k) {
        auto* box = new QCheckBox(ServiceCaptions[k], this);
        box->setObjectName(memberName(QStringLiteral("chkBox"), k));
        chkBox.append(box);
    }
    // The last box is "Other".
    chkBox.last()->setToolTip(OtherTip);

    rtBox = new NotesBox(NotesMaxLength, this);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setToolTip(NotesTip);

    // Only the entry form gets these tips.
    if (kind == Kind::Entry) {
        for (QWidget* control : {static_cast<QWidget*>(lblData[StartDateCaption]), static_cast<QWidget*>(datBox)})
            control->setToolTip(StartDateTip);
        for (QWidget* control : {static_cast<QWidget*>(lblData[FeeCaption]), static_cast<QWidget*>(fee)})
            control->setToolTip(FeeTip);
    }

    // Left: the captions and fields, the fee on the schedule's row. Right: the
    // services two to a row, then the notes.
    auto* left = new QGridLayout;
    left->setVerticalSpacing(3);
    for (int k = 0; k < FeeField; ++k) {
        left->addWidget(lblData[k], k, 0);
        const bool narrow = k == StateField || k == PostalCodeField;
        // Each field spans columns 1 to 3; State and Postal Code have fixed widths, so they are
        // pinned left rather than centred in that span.
        left->addWidget(txtBox[k], k, 1, 1, 3, narrow ? Qt::AlignLeft : Qt::Alignment());
    }
    left->addWidget(lblData[StartDateCaption], 8, 0);
    left->addWidget(datBox, 8, 1, Qt::AlignLeft);
    left->addWidget(lblData[ScheduleCaption], 9, 0);
    // The fee stays beside the schedule however wide the window grows.
    auto* scheduleAndFee = new QHBoxLayout;
    scheduleAndFee->addWidget(cboBox);
    scheduleAndFee->addSpacing(10);
    scheduleAndFee->addWidget(lblData[FeeCaption], 0, Qt::AlignRight);
    scheduleAndFee->addWidget(fee);
    scheduleAndFee->addStretch();
    // Row 9 spans the same three columns as the text fields above it.
    left->addLayout(scheduleAndFee, 9, 1, 1, 3);
    left->setColumnStretch(1, 1);
    // Extra height goes below the fields, not between them; the notes take it.
    left->setRowStretch(10, 1);
    // Room for the widest caption in bold, so that the highlight never shifts a field.
    int captionWidth = 0;
    // Only captions 0 to 9 sit in column 0. The fee caption (10) lives in the schedule row, so it
    // is measured on its own below.
    for (int k = 0; k <= ScheduleCaption; ++k) {
        QFont bold = lblData[k]->font();
        bold.setBold(true);
        captionWidth = qMax(captionWidth, QFontMetrics(bold).horizontalAdvance(lblData[k]->text()));
    }
    left->setColumnMinimumWidth(0, captionWidth + 4);
    QFont boldFee = lblData[FeeCaption]->font();
    boldFee.setBold(true);
    lblData[FeeCaption]->setMinimumWidth(QFontMetrics(boldFee).horizontalAdvance(lblData[FeeCaption]->text()) + 4);
    // Twenty-two characters for Last Name set a floor for the field column.
    txtBox[0]->setMinimumWidth(charactersWide(txtBox[0], 22));
    // The fields keep a width that suits what they hold; a larger window gives its
    // room to the list and the notes.
    for (int k = 0; k < FeeField; ++k) {
        if (k != StateField && k != PostalCodeField)
            txtBox[k]->setMaximumWidth(charactersWide(txtBox[k], 40));
    }

    auto* right = new QGridLayout;
    right->setVerticalSpacing(3);
    right->addWidget(lblData[ServicesCaption], 0, 0, 1, 2);
    for (int k = 0; k < ServiceCount; ++k)
        right->addWidget(chkBox[k], 1 + k / 2, k % 2);
    right->addWidget(lblData[NotesCaption], 6, 0, 1, 2);
    // The notes start at row 7 and span three rows; row 7's stretch gives them the extra height.
    right->addWidget(rtBox, 7, 0, 3, 2);
    right->setRowStretch(7, 1);

    fields->addLayout(left, 0, 0);
    // Column 1 stays empty as a 16-pixel gap between the halves.
    fields->setColumnMinimumWidth(1, 16);
    fields->addLayout(right, 0, 2);
    // Extra width is shared 3 to 2 between the left and right halves.
    fields->setColumnStretch(0, 3);
    fields->setColumnStretch(2, 2);

    for (int k = 0; k < FeeField; ++k)
        setCaption(txtBox[k], lblData[k]);
    setCaption(fee, lblData[FeeCaption]);
    setCaption(datBox, lblData[StartDateCaption]);
    setCaption(cboBox, lblData[ScheduleCaption]);
    setCaption(rtBox, lblData[NotesCaption]);

    // The same texts `AccountChecks` requires (indexes 0, 1 and 3 to 7, not Company), plus the fee
    // and the schedule.
    markRequired({txtBox[0], txtBox[1], txtBox[3], txtBox[4], txtBox[StateField], txtBox[PostalCodeField], txtBox[7],
                  fee, cboBox});

    // Enter moves through the eight text boxes and then the date, not through the fee or the rest.
    QList<QWidget*> enterOrder(txtBox.begin(), txtBox.begin() + FeeField);
    enterOrder.append(datBox);
    setEnterOrder(enterOrder);
}

QSize AccountForm::sizeHint() const
{
    // `expandedTo` keeps the larger of each dimension, so the designed size is a floor.
    return BaseForm::sizeHint().expandedTo(Twips::toPixels(this, m_designedTwips));
}

QList<QWidget*> AccountForm::tabOrder() const
{
    // The fee comes after the schedule here even though its box index is 8, matching its place
    // beside the list.
    QList<QWidget*> order(txtBox.begin(), txtBox.begin() + FeeField);
    order << datBox << cboBox << txtBox[FeeField];
    for (QCheckBox* box : chkBox)
        order << box;
    order << rtBox << cmdSave << cmdClear << cmdExit;
    return order;
}

AccountChecks::Typed AccountForm::typed() const
{
    AccountChecks::Typed account;
    for (int k = 0; k < FeeField; ++k)
        account.texts[size_t(k)] = txtBox[k]->text();
    account.fee = txtBox[FeeField]->text();
    // `currentIndex` is -1 when nothing is chosen; an empty string then makes `check` report the
    // schedule.
    account.schedule = cboBox->currentIndex() < 0 ? QString() : cboBox->currentText();
    account.startDate = datBox->date();
    for (int k = 0; k < ServiceCount; ++k)
        account.services[size_t(k)] = chkBox[k]->isChecked();
    account.notes = rtBox->toPlainText();
    return account;
}

bool AccountForm::ValidateAccount()
{
    const std::optional<AccountChecks::Failure> failure = AccountChecks::check(typed());
    if (!failure)
        return true;
    // The notes box is the default, which covers `Field::Notes`, the one case that sets nothing.
    QWidget* focus = rtBox;
    switch (failure->field) {
    case AccountChecks::Field::Text:
        // `textField` is 0 to 7, an index into `txtBox` that never reaches the fee box.
        focus = txtBox[failure->textField];
        break;
    case AccountChecks::Field::Fee:
        focus = txtBox[FeeField];
        break;
    case AccountChecks::Field::Schedule:
        focus = cboBox;
        break;
    case AccountChecks::Field::Notes:
        break;
    }
    // Only fee failures set `emptyField`, so it is always the fee box that is cleared.
    if (failure->emptyField)
        txtBox[FeeField]->clear();
    WaitCursor::restoreAll();
    ruro::messageBox(failure->message, ruro::MessageStyle::Critical, QString());
    // The focus moves only after `messageBox` returns.
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

QStringList AccountForm::accountArray(const QString& identifier) const
{
    return AccountChecks::storeArray(typed(), identifier);
}

double AccountForm::feeAmount() const
{
    // Gives 0.0 if the fee text does not read as an amount.
    return AccountChecks::fee(typed());
}

QDateTime AccountForm::startDate() const
{
    return AccountChecks::startDateTime(typed());
}
