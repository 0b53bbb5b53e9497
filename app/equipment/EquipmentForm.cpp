#include "EquipmentForm.h"

#include "shell/AmountField.h"
#include "shell/AmountText.h"
#include "shell/DatePicker.h"
#include "shell/NotesBox.h"

#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QStringList EquipmentForm::EquipmentTypes{
    "Aerator",  "Back Hoe", "Bagger",  "Blade",         "Blower",     "Bobcat",      "Cart",
    "Chain Saw", "Chipper", "Compressor", "Cultivator", "Distributor", "Edger",      "Fertilizer Spreader",
    "Grader",   "Grinder",  "Harrow",  "Hedge Trimmer", "Hoe",        "Hose",        "Mower",
    "Mulcher",  "Planter",  "Plow",    "Power Washer",  "Rake",       "Ramp",        "Roller",
    "Seeder",   "Shovel",   "Snow Plow", "Spade",       "Sprayer",    "Tractor",     "Trailer",
    "Vacuum",   "Wagon",    "Other",
};

const QStringList EquipmentForm::Schedules{"Daily", "Weekly", "Monthly", "Semi-Annual", "Annually", "Other"};

namespace {

constexpr int TextArraySize = 9;
constexpr int DateArraySize = 3;
constexpr int ScheduleText = 6;
constexpr int NotesText = 7;
constexpr int TextMaxLength = 35;

// lblData members.
enum Caption {
    TypeCaption,
    BrandCaption,
    ModelCaption,
    SerialNumberCaption,
    ColorCaption,
    AccquiredCaption,
    CostCaption,
    NextMaintenanceCaption,
    ScheduleCaption,
    NotesCaption,
    CaptionCount
};

const char* const CaptionTexts[CaptionCount] = {
    "Equipment Type", "Brand Name",  "Model Name/Number", "Serial Number",        "Color",
    "Date Acquired", "Original Cost", "Next Maintenance", "Maintenance Schedule", "Notes"};

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

void frame(QLabel* label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
}

QDateTime pickerValue(const QDateEdit* picker)
{
    return QDateTime(picker->date(), QTime(0, 0));
}

} // namespace

EquipmentForm::EquipmentForm(const QString& title, QWidget* parent)
    : BaseForm(parent)
    , Label1(new QLabel(title, this))
    , cboBox(new QComboBox(this))
    , m_schedules(new QButtonGroup(this))
    , m_layout(new QVBoxLayout(this))
{
    setFont(Fonts::verdana(9));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::verdana(14, true));
    setHeading(Label1);
    frame(Label1);
    Label1->setMargin(4);

    QWidget* fields = buildFieldBlock();

    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClear = button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = button(this, "cmdExit", QStringLiteral("e&Xit"));
    m_buttons = new QHBoxLayout;
    QHBoxLayout* buttons = m_buttons;
    buttons->addStretch(1);
    for (QPushButton* each : {cmdSave, cmdClear, cmdExit}) {
        each->setMinimumWidth(90);
        buttons->addWidget(each);
    }

    m_layout->addWidget(Label1);
    m_layout->addSpacing(6);
    m_layout->addWidget(fields);
    m_layout->addSpacing(6);
    m_layout->addLayout(buttons);

    setEnterOrder({txtBox[Brand], txtBox[Model], txtBox[SerialNumber], txtBox[Color], datBox[Accquired]});
    setEnterOrder({txtBox[OriginalCost], datBox[NextMaintenance]});
    setTabOrderAfter(nullptr);
    cboBox->setFocus(Qt::OtherFocusReason);

    connect(cmdSave, &QPushButton::clicked, this, &EquipmentForm::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &EquipmentForm::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &EquipmentForm::cmdExit_Click);
}

QWidget* EquipmentForm::buildFieldBlock()
{
    auto* block = new QWidget(this);
    for (int k = 0; k < CaptionCount; ++k) {
        auto* caption = new QLabel(QString::fromLatin1(CaptionTexts[k]), block);
        caption->setObjectName(memberName(QStringLiteral("lblData"), k));
        lblData.append(caption);
    }

    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->addItems(EquipmentTypes);
    cboBox->setMaxVisibleItems(16);
    cboBox->setCurrentIndex(-1);
    for (int k = 0; k < TextCount; ++k) {
        auto* text = new QLineEdit(block);
        text->setObjectName(memberName(QStringLiteral("txtBox"), k));
        txtBox.append(text);
    }
    for (int k : {Brand, Model, SerialNumber})
        txtBox[k]->setMaxLength(TextMaxLength);
    AmountField::setUp(txtBox[OriginalCost]);
    for (int k = 0; k < DateCount; ++k) {
        auto* picker = new DatePicker(block);
        picker->setObjectName(memberName(QStringLiteral("datBox"), k));
        picker->setMinimumWidth(120);
        datBox.append(picker);
    }
    datBox[Accquired]->setToolTip(QStringLiteral(" Date the equipment was accquired "));
    datBox[NextMaintenance]->setToolTip(QStringLiteral(" Next scheduled maintenance date "));

    // Left column: each caption beside its field, in entry order.
    QWidget* const fieldsInOrder[] = {cboBox,       txtBox[Brand],       txtBox[Model],
                                      txtBox[SerialNumber], txtBox[Color], datBox[Accquired],
                                      txtBox[OriginalCost], datBox[NextMaintenance]};
    auto* left = new QGridLayout;
    left->setVerticalSpacing(6);
    int captionWidth = 0;
    for (int row = 0; row <= NextMaintenanceCaption; ++row) {
        QFont bold = lblData[row]->font();
        bold.setBold(true);
        captionWidth = qMax(captionWidth, QFontMetrics(bold).horizontalAdvance(lblData[row]->text()));
        const bool narrow = row == AccquiredCaption || row == CostCaption || row == NextMaintenanceCaption;
        left->addWidget(lblData[row], row, 0);
        left->addWidget(fieldsInOrder[row], row, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
        setCaption(fieldsInOrder[row], lblData[row]);
    }
    markRequired({cboBox, txtBox[Brand], txtBox[Model], txtBox[SerialNumber], txtBox[OriginalCost]});
    // Room for the widest caption in bold, so that the highlight never shifts a field.
    left->setColumnMinimumWidth(0, captionWidth + 4);
    left->setColumnMinimumWidth(1, QFontMetrics(txtBox[Brand]->font()).averageCharWidth() * 30);
    txtBox[OriginalCost]->setFixedWidth(120);
    left->setRowStretch(NextMaintenanceCaption + 1, 1);

    // Right column: the schedule group, two buttons to a row, then the notes.
    frame(lblData[ScheduleCaption]);
    frame(lblData[NotesCaption]);
    auto* scheduleBox = new QFrame(block);
    scheduleBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* scheduleGrid = new QGridLayout(scheduleBox);
    for (int k = 0; k < Schedules.size(); ++k) {
        auto* option = new QRadioButton(Schedules[k], scheduleBox);
        option->setObjectName(memberName(QStringLiteral("optBox"), k));
        m_schedules->addButton(option, k);
        scheduleGrid->addWidget(option, k / 2, k % 2);
        optBox.append(option);
        setCaption(option, lblData[ScheduleCaption]);
    }
    rtBox = new NotesBox(NotesMaxLength, block);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setToolTip(QStringLiteral(" 250 characters max "));
    rtBox->setMinimumHeight(80);
    setCaption(rtBox, lblData[NotesCaption]);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(lblData[ScheduleCaption]);
    right->addWidget(scheduleBox);
    right->addSpacing(8);
    right->addWidget(lblData[NotesCaption]);
    right->addWidget(rtBox, 1);

    auto* columns = new QHBoxLayout(block);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 3);
    columns->addSpacing(16);
    columns->addLayout(right, 2);
    return block;
}

void EquipmentForm::setTabOrderAfter(QWidget* first)
{
    QList<QWidget*> order;
    if (first)
        order.append(first);
    order << cboBox << txtBox[Brand] << txtBox[Model] << txtBox[SerialNumber] << txtBox[Color]
          << datBox[Accquired] << txtBox[OriginalCost] << datBox[NextMaintenance];
    for (QRadioButton* option : std::as_const(optBox))
        order.append(option);
    order << rtBox << cmdSave << cmdClear << cmdExit;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void EquipmentForm::fail(const QString& message, QWidget* focus)
{
    WaitCursor::restoreAll();
    ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
    focus->setFocus(Qt::OtherFocusReason);
}

bool EquipmentForm::ValidateEquipment()
{
    modGlobal::TrimFields(this);
    if (cboBox->currentText().isEmpty()) {
        fail(QStringLiteral("Equipment Type is missing! "), cboBox);
        return false;
    }
    const std::pair<Text, const char*> required[] = {{Brand, "Brand Name is missing! "},
                                                     {Model, "Model Name/Number is missing! "},
                                                     {SerialNumber, "Serial Number is missing! "}};
    for (const auto& [field, message] : required) {
        if (txtBox[field]->text().isEmpty()) {
            fail(QString::fromLatin1(message), txtBox[field]);
            return false;
        }
    }
    if (!AmountField::checked(txtBox[OriginalCost], {QStringLiteral("Original Cost amount is missing! "),
                                                     QStringLiteral("Incorrect data in the Original Cost box! "),
                                                     QStringLiteral("Original Cost can't be negative! ")}))
        return false;
    const QDate today = QDate::currentDate();
    if (datBox[Accquired]->date() > today) {
        fail(QStringLiteral("Date Accquired is later than the current date! "), datBox[Accquired]);
        return false;
    }
    if (datBox[NextMaintenance]->date() < today) {
        fail(QStringLiteral("Next Maintenance Date is earlier than the current date! "), datBox[NextMaintenance]);
        return false;
    }
    return true;
}

bool EquipmentForm::scheduleChosen()
{
    if (!selectedSchedule().isEmpty())
        return true;
    WaitCursor::restoreAll();
    ruro::messageBox(QStringLiteral("Select a Maintenance Schedule. "), ruro::MessageStyle::Exclamation, QString());
    return false;
}

void EquipmentForm::fillArrays(QStringList& strText, QList<QDateTime>& datDate, double& sngMoney) const
{
    strText.resize(TextArraySize);
    datDate.resize(DateArraySize);
    strText[1] = cboBox->currentText();
    for (int k = Brand; k <= Color; ++k)
        strText[2 + k] = txtBox[k]->text();
    strText[ScheduleText] = selectedSchedule();
    strText[NotesText] = rtBox->toPlainText();
    datDate[0] = pickerValue(datBox[Accquired]);
    datDate[1] = pickerValue(datBox[NextMaintenance]);
    sngMoney = AmountText::roundedToCents(AmountText::parse(txtBox[OriginalCost]->text()).value_or(0.0));
}

QString EquipmentForm::selectedSchedule() const
{
    for (QRadioButton* option : optBox) {
        if (option->isChecked())
            return option->text();
    }
    return QString();
}

void EquipmentForm::selectSchedule(const QString& schedule)
{
    const qsizetype index = Schedules.indexOf(schedule);
    if (index >= 0)
        optBox[index]->setChecked(true);
    else
        unselectSchedules();
}

void EquipmentForm::unselectSchedules()
{
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    m_schedules->setExclusive(false);
    for (QRadioButton* option : std::as_const(optBox)) {
        option->setChecked(false);
        setHighlighted(option, false);
    }
    m_schedules->setExclusive(true);
}

void EquipmentForm::showCost(double amount)
{
    const QString text = AmountText::grouped(amount);
    txtBox[OriginalCost]->setMaxLength(qMax(AmountField::MaxLength, int(text.size())));
    txtBox[OriginalCost]->setText(text);
}

void EquipmentForm::cmdClear_Click()
{
    for (QLineEdit* text : std::as_const(txtBox))
        text->clear();
    txtBox[OriginalCost]->setMaxLength(AmountField::MaxLength);
    unselectSchedules();
    for (QDateEdit* picker : std::as_const(datBox))
        picker->setDate(QDate::currentDate());
    rtBox->clear();
    cboBox->setCurrentIndex(-1);
    cboBox->setFocus(Qt::OtherFocusReason);
    markFieldsLoaded();
}

void EquipmentForm::cmdExit_Click()
{
    closeForm();
}
