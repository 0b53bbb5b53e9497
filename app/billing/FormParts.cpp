#include "FormParts.h"

#include "AmountText.h"
#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/RecordSetSortProxy.h"
#include "shell/WaitCursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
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

ColumnAlignment::ColumnAlignment(RecordList* list, QList<Qt::Alignment> alignments)
    : QIdentityProxyModel(list)
    , m_alignments(std::move(alignments))
{
    setSourceModel(list->proxy());
    QTreeView* view = list->view();
    view->setModel(this);
    // A new model gives the header default widths: the list's own come back.
    for (int column = 0; column < list->model()->columnCount(); ++column)
        view->header()->resizeSection(column, list->model()->listColumn(column).width);
}

QVariant ColumnAlignment::alignment(int column) const
{
    if (column < 0 || column >= m_alignments.size())
        return QVariant();
    return QVariant::fromValue(m_alignments.at(column) | Qt::AlignVCenter);
}

QVariant ColumnAlignment::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid())
        return alignment(index.column());
    return QIdentityProxyModel::data(index, role);
}

QVariant ColumnAlignment::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return alignment(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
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

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

NotesBox::NotesBox(int maxLength, QWidget* parent)
    : QTextEdit(parent)
    , m_maxLength(maxLength)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, &NotesBox::dropExcess);
}

void NotesBox::dropExcess()
{
    const int size = int(toPlainText().size());
    const int excess = size - m_maxLength;
    if (excess <= 0)
        return;
    // Typing and pasting leave the cursor after what they inserted; a text set by the
    // program leaves it at the start, and then the end goes.
    QTextCursor cursor = textCursor();
    const int insertedEnd = cursor.position() >= excess ? cursor.position() : size;
    cursor.setPosition(insertedEnd - excess);
    cursor.setPosition(insertedEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

} // namespace billing
