#include "ListFilterBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>

ListFilterBar::ListFilterBar(QWidget* form, QWidget* parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("filterBar"));
    m_box->setObjectName(QStringLiteral("txtFilter"));
    m_box->setPlaceholderText(QStringLiteral("Filter"));
    m_box->setClearButtonEnabled(true);
    m_box->setToolTip(QStringLiteral("Words to find in any column, in any order (Ctrl+F)"));
    m_box->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("lblFilterCount"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_box, 1);
    row->addWidget(m_count);

    auto* find = new QShortcut(QKeySequence::Find, form);
    // Each open form reaches its own list's box.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_box->setFocus(Qt::ShortcutFocusReason);
        m_box->selectAll();
    });
    connect(m_box, &QLineEdit::textChanged, this, &ListFilterBar::textChanged);
}

void ListFilterBar::showCount(int shown, int total)
{
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    m_count->setText(QStringLiteral("%1 of %2").arg(numbers.toString(shown), numbers.toString(total)));
}

bool ListFilterBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !m_box->text().isEmpty()) {
            if (event->type() == QEvent::KeyPress)
                m_box->clear();
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
