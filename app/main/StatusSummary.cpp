#include "StatusSummary.h"

#include "dllRuro.h"
#include "shell/modGlobal.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

namespace {

QLabel* figure(QStatusBar* bar, const char* name)
{
    auto* label = new QLabel(bar);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(label);
    return label;
}

QString money(double amount)
{
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    const QString digits = numbers.toString(qAbs(amount), 'f', 2);
    return amount < 0 ? QStringLiteral("-$") + digits : QStringLiteral("$") + digits;
}

} // namespace

StatusSummary::StatusSummary(QStatusBar* bar)
    : QObject(bar)
    , m_bar(bar)
    , m_company(figure(bar, "lblCompany"))
    , m_accounts(figure(bar, "lblAccountCount"))
    , m_balance(figure(bar, "lblTotalBalance"))
    , m_pastDue(figure(bar, "lblTotalPastDue"))
{
    connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, &StatusSummary::recordsChanged);
}

void StatusSummary::recordsChanged(RecordKinds kinds)
{
    if (!(kinds & (RecordKind::Accounts | RecordKind::Invoices | RecordKind::Owner)) || m_pending)
        return;
    // Once for a burst of writes, after the handler that raised the news.
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_pending = false;
        refresh();
    }, Qt::QueuedConnection);
}

void StatusSummary::refreshAfterPaint()
{
    m_bar->installEventFilter(this);
}

bool StatusSummary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::Paint) {
        m_bar->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &StatusSummary::refresh, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void StatusSummary::refresh()
{
    m_company->setText(modGlobal::CompanyName);
    m_company->setVisible(!modGlobal::CompanyName.isEmpty());
    // A store of its own: the shared one belongs to whichever form opened last.
    dllRuro store(modGlobal::ProgramFolder());
    const RecordSetPtr totals = store.AccountTotals();
    if (!totals || totals->recordCount() == 0) {
        for (QLabel* label : {m_accounts, m_balance, m_pastDue})
            label->clear();
        return;
    }
    const auto total = [&totals](const char* column) {
        return totals->valueAt(0, totals->columnIndex(QLatin1String(column)));
    };
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    const qlonglong accounts = total("Accounts").toLongLong();
    m_accounts->setText(accounts == 1 ? QStringLiteral("1 account")
                                      : QStringLiteral("%1 accounts").arg(numbers.toString(accounts)));
    m_balance->setText(QStringLiteral("Balance %1").arg(money(total("Balance").toDouble())));
    m_pastDue->setText(QStringLiteral("Past due %1").arg(money(total("PastDue").toDouble())));
}
