#include "HomeView.h"

#include "HomeChart.h"

#include "db/Connection.h"
#include "reports/engine/ValueFormats.h"
#include "shell/Fonts.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QChildEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString Waiting = QStringLiteral("...");

QLabel* figure(QWidget* parent, const char* name)
{
    auto* label = new QLabel(Waiting, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Fonts::verdana(20, true));
    return label;
}

QPushButton* link(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-decoration: underline; "
                                         "border: none; text-align: left; padding: 0; }"));
    return button;
}

// A framed panel: its caption over what it holds. A figure keeps its height; a list
// or a chart (`fills`) takes the room the panel has.
QFrame* panel(QWidget* parent, const QString& caption, std::initializer_list<QWidget*> contents, bool fills = false)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(frame);
    auto* title = new QLabel(caption, frame);
    title->setFont(Fonts::verdana(10, true));
    layout->addWidget(title);
    for (QWidget* widget : contents)
        layout->addWidget(widget, fills ? 1 : 0);
    if (!fills)
        layout->addStretch();
    return frame;
}

QString money(double amount)
{
    return reports::formatMoney(amount);
}

} // namespace

HomeView* HomeView::install(QMdiArea* area)
{
    auto* view = new HomeView(area->viewport());
    view->m_area = area;
    view->setGeometry(area->viewport()->rect());
    view->lower();
    area->viewport()->installEventFilter(view);
    connect(area, &QMdiArea::subWindowActivated, view, &HomeView::followChildren);
    return view;
}

HomeView::HomeView(QWidget* parent)
    : QWidget(parent)
    , lblServices(figure(this, "lblServices"))
    , lblMaintenance(figure(this, "lblMaintenance"))
    , lblReceivable(figure(this, "lblReceivable"))
    , lblOverThirtyDays(new QLabel(this))
    , lblStatus(new QLabel(this))
    , cmdServiceDue(link(this, "cmdServiceDue", QStringLiteral("Service Due...")))
    , cmdMaintenanceDue(link(this, "cmdMaintenanceDue", QStringLiteral("Service Due...")))
    , cmdAging(link(this, "cmdAging", QStringLiteral("Receivables Aging...")))
    , lvPayments(new QTreeWidget(this))
    , chart(new HomeChart(this))
{
    setObjectName(QStringLiteral("HomeView"));
    setFont(Fonts::verdana(9));
    setAutoFillBackground(true);
    lblOverThirtyDays->setObjectName(QStringLiteral("lblOverThirtyDays"));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    lvPayments->setObjectName(QStringLiteral("lvPayments"));
    lvPayments->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Customer"), QStringLiteral("Amount"),
                                 QStringLiteral("Method")});
    lvPayments->setRootIsDecorated(false);
    lvPayments->setUniformRowHeights(true);
    lvPayments->setSelectionMode(QAbstractItemView::NoSelection);
    lvPayments->setFocusPolicy(Qt::NoFocus);
    lvPayments->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvPayments->header()->setStretchLastSection(false);
    lvPayments->headerItem()->setTextAlignment(2, Qt::AlignRight);

    auto* grid = new QGridLayout;
    grid->addWidget(panel(this, QStringLiteral("Services this week"), {lblServices, cmdServiceDue}), 0, 0);
    grid->addWidget(panel(this, QStringLiteral("Equipment maintenance this week"), {lblMaintenance, cmdMaintenanceDue}),
                    0, 1);
    grid->addWidget(panel(this, QStringLiteral("Owed by customers"), {lblReceivable, lblOverThirtyDays, cmdAging}), 0,
                    2);
    grid->addWidget(panel(this, QStringLiteral("Last %1 payments").arg(HomeFigures::PaymentCount), {lvPayments}, true),
                    1, 0, 1, 2);
    grid->addWidget(panel(this, QStringLiteral("Invoiced and received by month"), {chart}, true), 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    grid->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(lblStatus);

    connect(cmdServiceDue, &QPushButton::clicked, this, &HomeView::serviceDueRequested);
    connect(cmdMaintenanceDue, &QPushButton::clicked, this, &HomeView::serviceDueRequested);
    connect(cmdAging, &QPushButton::clicked, this, &HomeView::agingRequested);
    connect(&m_reading, &QFutureWatcher<Reading>::finished, this, &HomeView::readingDone);
    connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, &HomeView::recordsChanged);
}

HomeView::~HomeView()
{
    m_reading.waitForFinished();
}

void HomeView::refresh()
{
    if (m_reading.isRunning()) {
        m_readAgain = true;
        return;
    }
    const QString database = QDir(modGlobal::ProgramFolder()).filePath(QStringLiteral("ruro/ruro.mow"));
    m_reading.setFuture(QtConcurrent::run(&HomeView::read, database, QDate::currentDate()));
}

HomeView::Reading HomeView::read(const QString& database, const QDate& today)
{
    try {
        ruro::Connection db;
        db.setConnectionString(QStringLiteral("Data Source=") + database + QStringLiteral(";Mode=Read;"));
        db.open();
        db.beginTrans();
        Reading reading{readHomeFigures(db, today, QLocale::system().firstDayOfWeek()), {}};
        db.commitTrans();
        db.close();
        return reading;
    } catch (const ruro::Error& error) {
        return {std::nullopt, error.description()};
    }
}

void HomeView::readingDone()
{
    const Reading reading = m_reading.result();
    if (m_readAgain) {
        m_readAgain = false;
        refresh();
    }
    if (!reading.figures) {
        lblStatus->setText(QStringLiteral("The figures could not be read: %1").arg(reading.failure));
        return;
    }
    showFigures(*reading.figures);
}

void HomeView::showFigures(const HomeFigures& figures)
{
    m_figures = figures;
    lblServices->setText(QString::number(figures.due.services));
    lblMaintenance->setText(QString::number(figures.due.maintenance));
    lblReceivable->setText(money(figures.receivable));
    lblOverThirtyDays->setText(QStringLiteral("Over 30 days past due: %1").arg(money(figures.overThirtyDays)));
    lvPayments->clear();
    for (const HomeFigures::Payment& payment : figures.lastPayments) {
        auto* item = new QTreeWidgetItem(lvPayments, {payment.date.toString(QStringLiteral("M/d/yyyy")),
                                                      payment.company.isEmpty() ? payment.ruroId : payment.company,
                                                      money(payment.amount), payment.method});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvPayments->resizeColumnToContents(0);
    lvPayments->resizeColumnToContents(2);
    chart->showMonths(figures.months);
    lblStatus->setText(QStringLiteral("Week of %1 to %2").arg(figures.weekFirst.toString(QStringLiteral("M/d/yyyy")),
                                                             figures.weekFirst.addDays(6).toString(QStringLiteral("M/d/yyyy"))));
    emit figuresShown();
}

void HomeView::recordsChanged(RecordKinds)
{
    if (m_painted)
        refresh();
}

bool HomeView::event(QEvent* event)
{
    // The first figures wait for the first paint, so that they never hold it up.
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QMetaObject::invokeMethod(this, &HomeView::refresh, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

bool HomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parentWidget())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
    case QEvent::ChildPolished:
        if (auto* child = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
            connect(child, &QMdiSubWindow::windowStateChanged, this, &HomeView::followChildren, Qt::UniqueConnection);
        break;
    case QEvent::ChildRemoved:
        QMetaObject::invokeMethod(this, &HomeView::followChildren, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeView::followChildren()
{
    if (!m_area)
        return;
    const QList<QMdiSubWindow*> children = m_area->subWindowList();
    setVisible(std::none_of(children.begin(), children.end(),
                            [](const QMdiSubWindow* child) { return child->isVisible() && child->isMaximized(); }));
}
