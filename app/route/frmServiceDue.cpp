#include "frmServiceDue.h"

#include "RouteSheet.h"

#include "MessageBox.h"
#include "reports/data/DataReport.h"
#include "reports/engine/ReportLayout.h"
#include "reports/preview/ReportPreview.h"
#include "shell/DatePicker.h"
#include "shell/Fonts.h"
#include "shell/ProgramTitle.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString CannotRead = QStringLiteral("The records could not be read! The week shown stays: try again. ");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    return push;
}

} // namespace

frmServiceDue::frmServiceDue(QWidget* parent)
    : BaseForm(parent)
    , Label1(new QLabel(QStringLiteral("Service Due"), this))
    , datBox(new DatePicker(this))
    , cmdPrevious(button(this, "cmdPrevious", QStringLiteral("<< &Previous Week")))
    , cmdThisWeek(button(this, "cmdThisWeek", QStringLiteral("This &Week")))
    , cmdNext(button(this, "cmdNext", QStringLiteral("&Next Week >>")))
    , cmdExit(button(this, "cmdExit", QStringLiteral("e&Xit")))
    , lblWeek(new QLabel(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("frmServiceDue"));
    setFont(Fonts::verdana(9));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("servicedue"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::verdana(14, true));
    Label1->setAlignment(Qt::AlignCenter);
    datBox->setObjectName(QStringLiteral("datBox"));
    datBox->setToolTip(QStringLiteral(" Any day of the week to show "));
    lblWeek->setObjectName(QStringLiteral("lblWeek"));

    auto* caption = new QLabel(QStringLiteral("Week of"), this);
    caption->setObjectName(QStringLiteral("lblData_0"));
    setCaption(datBox, caption);
    auto* picker = new QHBoxLayout;
    picker->addWidget(caption);
    picker->addWidget(datBox);
    picker->addWidget(cmdPrevious);
    picker->addWidget(cmdThisWeek);
    picker->addWidget(cmdNext);
    picker->addStretch();
    picker->addWidget(cmdExit);

    m_layout->addWidget(Label1);
    m_layout->addLayout(picker);
    m_layout->addWidget(lblWeek);

    connect(datBox, &QDateEdit::dateChanged, this, &frmServiceDue::datBox_Change);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmServiceDue::cmdPrevious_Click);
    connect(cmdThisWeek, &QPushButton::clicked, this, &frmServiceDue::cmdThisWeek_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmServiceDue::cmdNext_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmServiceDue::cmdExit_Click);
    connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, &frmServiceDue::recordsChanged);
    resize(sizeHint());
}

void frmServiceDue::Form_Load()
{
    openAsDataForm();
    showWeek(QDate::currentDate());
}

bool frmServiceDue::showWeek(const QDate& day)
{
    const QDate first = route::weekStart(day);
    route::Week week;
    {
        WaitCursor wait;
        try {
            reports::DataReport& data = reports::dataReport();
            if (!data.conReport.isOpen())
                data.conReport.open();
            week = route::readWeek(data.conReport, first);
        } catch (const ruro::Error&) {
            wait.restore();
            ruro::messageBox(CannotRead, ruro::MessageStyle::Critical, ProgramTitle::Title);
            const QSignalBlocker quiet(datBox);
            datBox->setDate(m_week.first.isValid() ? m_week.first : first);
            return false;
        }
    }
    m_week = std::move(week);
    {
        const QSignalBlocker quiet(datBox);
        datBox->setDate(first);
    }
    markFieldsLoaded();
    lblWeek->setText(QStringLiteral("%1 to %2:  %3 services,  %4 equipment maintenance,  %5 no fixed schedule")
                         .arg(m_week.first.toString(QStringLiteral("M/d/yyyy")),
                              m_week.last.toString(QStringLiteral("M/d/yyyy")))
                         .arg(m_week.serviceCount())
                         .arg(m_week.maintenanceCount())
                         .arg(m_week.unscheduled.size()));

    auto* sheet = new reports::ReportPreview(route::routeSheet(m_week, modGlobal::CompanyName, QDate::currentDate()), this);
    if (m_sheet) {
        delete m_layout->replaceWidget(m_sheet, sheet);
        delete m_sheet;
    } else {
        m_layout->addWidget(sheet, 1);
    }
    m_sheet = sheet;
    return true;
}

void frmServiceDue::datBox_Change()
{
    if (route::weekStart(datBox->date()) != m_week.first)
        showWeek(datBox->date());
}

void frmServiceDue::cmdPrevious_Click()
{
    showWeek(m_week.first.addDays(-7));
}

void frmServiceDue::cmdThisWeek_Click()
{
    showWeek(QDate::currentDate());
}

void frmServiceDue::cmdNext_Click()
{
    showWeek(m_week.first.addDays(7));
}

void frmServiceDue::cmdExit_Click()
{
    closeForm();
}

void frmServiceDue::recordsChanged(RecordKinds kinds)
{
    if (!(kinds & (RecordKind::Accounts | RecordKind::Equipment)) || m_reloadPending)
        return;
    // Once for a burst of writes, after the handler that raised the news.
    m_reloadPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_reloadPending = false;
        showWeek(m_week.first);
    }, Qt::QueuedConnection);
}
