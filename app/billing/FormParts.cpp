#include "FormParts.h"

#include "shell/AmountText.h"
#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/RecordSetSortProxy.h"
#include "shell/WaitCursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace billing {

QLabel* titleLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(Fonts::verdana(14, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(4);
    return label;
}

QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, bool framed)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (framed) {
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

QLabel* displayBox(QWidget* parent, const QString& name, Qt::Alignment alignment)
{
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setBackgroundRole(QPalette::Base);
    // Over Base a label would write in Text; the forms colour WindowText.
    box->setForegroundRole(QPalette::WindowText);
    box->setAutoFillBackground(true);
    box->setMargin(2);
    box->setMinimumHeight(box->fontMetrics().height() + 8);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

bool amountIsValid(QLineEdit* box, const QString& missing, const QString& incorrect)
{
    QString message;
    if (box->text().isEmpty()) {
        message = missing;
    } else if (!AmountText::parse(box->text())) {
        message = incorrect;
        box->clear();
    } else {
        return true;
    }
    WaitCursor::restoreAll();
    ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void onRowPicked(RecordList* list, QObject* receiver, std::function<void()> pick)
{
    QTreeView* view = list->view();
    const auto pickValid = [view, pick](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // Enter on the row the list made current by itself leaves it unselected.
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        pick();
    };
    QObject::connect(view, &QAbstractItemView::clicked, receiver, pickValid);
    QObject::connect(view, &QAbstractItemView::activated, receiver, pickValid);
    // A list that gets the focus makes its first row current by itself; only a move
    // from one row to another is the operator's.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, receiver,
                     [pick](const QModelIndex& current, const QModelIndex& previous) {
                         if (current.isValid() && previous.isValid())
                             pick();
                     });
}

} // namespace billing
