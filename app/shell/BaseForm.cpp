#include "BaseForm.h"

#include "MessageBox.h"

#include "DatePicker.h"
#include "MessageBoxes.h"
#include "ProgramTitle.h"
#include "RecordList.h"
#include "modGlobal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

namespace {
const QColor HighlightColour(0, 0, 255);
const QColor NormalColour(0, 0, 0);

// Focus that leaves with its window (a message box, a menu) comes back to the same
// control, so it does not count as leaving the field.
bool leavesWithWindow(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

bool isEnterKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

const QStringList FieldFamilies{QStringLiteral("txtBox"), QStringLiteral("chkBox"), QStringLiteral("datBox"),
                                QStringLiteral("cboBox"), QStringLiteral("rtBox"),  QStringLiteral("optBox")};

// What a field holds, in a form that compares equal exactly when the field shows the
// same value.
QString fieldValue(const QWidget* field)
{
    if (const auto* text = qobject_cast<const QLineEdit*>(field))
        return text->text();
    // A date half typed is a change, whatever the date it will become.
    if (const auto* picker = qobject_cast<const DatePicker*>(field); picker && picker->isTyping())
        return QStringLiteral("typing");
    if (const auto* date = qobject_cast<const QDateEdit*>(field))
        return date->date().toString(Qt::ISODate);
    if (const auto* list = qobject_cast<const QComboBox*>(field))
        return QString::number(list->currentIndex());
    if (const auto* notes = qobject_cast<const QTextEdit*>(field))
        return notes->toPlainText();
    if (const auto* choice = qobject_cast<const QAbstractButton*>(field))
        return choice->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

const QString UnsavedQuestion = QStringLiteral("The changes to this record are not saved. \r\n\r\n"
                                               "Save them before going on? ");
} // namespace

BaseForm::BaseForm(QWidget* parent)
    : QWidget(parent)
{
}

QString BaseForm::memberName(const QString& family, int index)
{
    return family + QLatin1Char('_') + QString::number(index);
}

void BaseForm::setBold(QWidget* control, bool bold)
{
    QFont font = control->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    control->setFont(font);
}

void BaseForm::setColour(QWidget* control, bool highlightColour)
{
    QPalette palette = control->palette();
    const QColor colour = highlightColour ? HighlightColour : NormalColour;
    if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::ButtonText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

void BaseForm::setHighlighted(QWidget* control, bool highlighted)
{
    setBold(control, highlighted);
    setColour(control, highlighted);
}

void BaseForm::setCaption(QWidget* field, QLabel* caption)
{
    m_captions.insert(field, caption);
    field->installEventFilter(this);
}

void BaseForm::setCheckBoxGroup(const QList<QCheckBox*>& boxes, QLabel* groupCaption)
{
    m_checkBoxCaption = groupCaption;
    for (QCheckBox* box : boxes) {
        m_checkBoxes.insert(box);
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { checkBoxToggled(box, checked); });
    }
}

void BaseForm::setEnterOrder(const QList<QWidget*>& order)
{
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        m_enterNext.insert(order[i], order[i + 1]);
        order[i]->installEventFilter(this);
    }
}

void BaseForm::markRequired(const QList<QWidget*>& fields)
{
    for (QWidget* field : fields) {
        QLabel* caption = m_captions.value(field);
        if (!caption || m_requiredMarks.contains(caption))
            continue;
        auto* mark = new QLabel(QStringLiteral("*"), caption);
        mark->setObjectName(QStringLiteral("lblRequired"));
        mark->setToolTip(QStringLiteral("Must be filled"));
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
        mark->setPalette(palette);
        mark->adjustSize();
        // Room for the mark beside the text, bold or not, so that nothing shifts.
        QMargins margins = caption->contentsMargins();
        margins.setRight(margins.right() + mark->width() + 2);
        caption->setContentsMargins(margins);
        caption->installEventFilter(this);
        m_requiredMarks.insert(caption, mark);
    }
}

void BaseForm::checkBoxToggled(QCheckBox* box, bool checked)
{
    if (m_checkBoxCaption)
        setColour(m_checkBoxCaption, true);
    setHighlighted(box, checked);
}

bool BaseForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (QLabel* mark = m_requiredMarks.value(watched)) {
            const auto* caption = static_cast<QLabel*>(watched);
            mark->move(caption->width() - mark->width(), (caption->height() - mark->height()) / 2);
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool gained = event->type() == QEvent::FocusIn;
        if (!gained && leavesWithWindow(static_cast<QFocusEvent*>(event)))
            break;
        if (QLabel* caption = m_captions.value(watched))
            setHighlighted(caption, gained);
        else if (m_checkBoxCaption && m_checkBoxes.contains(watched))
            setBold(m_checkBoxCaption, gained);
        break;
    }
    case QEvent::KeyPress:
        if (QWidget* next = m_enterNext.value(watched); next && isEnterKey(static_cast<QKeyEvent*>(event))) {
            next->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BaseForm::openAsDataForm()
{
    modGlobal::CreateSharedRuro();
    setWindowTitle(m_heading ? ProgramTitle::childCaption(m_heading->text()) : ProgramTitle::Title);
    for (QDateEdit* date : family<QDateEdit>(QStringLiteral("datBox")))
        date->setDate(QDate::currentDate());
}

void BaseForm::setHeading(QLabel* heading)
{
    m_heading = heading;
}

void BaseForm::setHelpTopic(const QString& topic)
{
    setProperty("helpTopic", topic);
}

QList<QWidget*> BaseForm::familyMembers(const QString& name) const
{
    const QRegularExpression pattern(QStringLiteral("^%1(?:_(\\d+))?$").arg(QRegularExpression::escape(name)));
    QList<std::pair<int, QWidget*>> indexed;
    const auto children = findChildren<QWidget*>();
    for (QWidget* child : children) {
        const auto match = pattern.match(child->objectName());
        if (match.hasMatch())
            indexed.append({match.captured(1).isEmpty() ? -1 : match.captured(1).toInt(), child});
    }
    std::stable_sort(indexed.begin(), indexed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QWidget*> members;
    for (const auto& [index, widget] : indexed)
        members.append(widget);
    return members;
}

void BaseForm::clearFields()
{
    for (QLineEdit* text : family<QLineEdit>(QStringLiteral("txtBox")))
        text->clear();
    for (QLabel* caption : family<QLabel>(QStringLiteral("lblData")))
        setHighlighted(caption, false);
    for (QCheckBox* box : family<QCheckBox>(QStringLiteral("chkBox"))) {
        setHighlighted(box, false);
        box->setChecked(false);
    }
    for (QDateEdit* date : family<QDateEdit>(QStringLiteral("datBox")))
        date->setDate(QDate::currentDate());
    for (QComboBox* list : family<QComboBox>(QStringLiteral("cboBox")))
        list->setCurrentIndex(-1);
    for (QTextEdit* notes : family<QTextEdit>(QStringLiteral("rtBox")))
        notes->clear();
    if (QLineEdit* first = member<QLineEdit>(QStringLiteral("txtBox"), 0))
        first->setFocus(Qt::OtherFocusReason);
    markFieldsLoaded();
}

void BaseForm::closeForm()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool BaseForm::wantsAnother(const QString& question, const QString& title)
{
    if (ruro::messageBox(question, ruro::MessageStyle::Question, title) == ruro::MessageAnswer::Yes)
        return true;
    closeForm();
    return false;
}

QList<QWidget*> BaseForm::fields() const
{
    QList<QWidget*> result;
    for (const QString& family : FieldFamilies)
        result += familyMembers(family);
    return result;
}

bool BaseForm::differsFromLoaded(bool onlyReplacedByPick) const
{
    const auto loadedFields = fields();
    for (const QWidget* field : loadedFields) {
        if (onlyReplacedByPick && m_keptOnPick.contains(field))
            continue;
        if (fieldValue(field) != m_loaded.value(field))
            return true;
    }
    return false;
}

bool BaseForm::hasChanges() const
{
    return differsFromLoaded(false);
}

void BaseForm::takeLoaded(bool byPick)
{
    m_loadedOnce = true;
    const auto loadedFields = fields();
    for (const QWidget* field : loadedFields) {
        if (!byPick || !m_keptOnPick.contains(field))
            m_loaded.insert(field, fieldValue(field));
    }
}

void BaseForm::markFieldsLoaded()
{
    takeLoaded(false);
}

void BaseForm::keepOnPick(QWidget* field)
{
    m_keptOnPick.insert(field);
}

bool BaseForm::mayLeave(bool byPick)
{
    if (!differsFromLoaded(byPick))
        return true;
    const int answer = ruro::messageBox(UnsavedQuestion, MessageBoxes::SaveDiscardCancel, QString());
    if (answer == ruro::MessageAnswer::Yes)
        return saveChanges();
    return answer == ruro::MessageAnswer::No;
}

bool BaseForm::mayLeaveRecord()
{
    return mayLeave(false);
}

bool BaseForm::saveChanges()
{
    return false;
}

void BaseForm::offerReload(const QString& notSaved, const QString& record, const std::function<void()>& reload)
{
    const QString question = notSaved
        + QStringLiteral("\r\n\r\nThe %1 was changed in another window or on another computer after it was loaded "
                         "here. Load the %1 as it is saved now? What is typed here will be lost. ")
              .arg(record);
    if (ruro::messageBox(question, ruro::MessageStyle::Question, QString()) != ruro::MessageAnswer::Yes)
        return;
    markFieldsLoaded();
    reload();
}

QLabel* BaseForm::statusLabel()
{
    if (!m_status) {
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("lblStatus"));
        m_status->setWordWrap(true);
        // Only a line with something to say takes room.
        m_status->hide();
    }
    return m_status;
}

void BaseForm::showStatus(const QString& text)
{
    statusLabel()->setText(text);
    m_status->setVisible(!text.isEmpty());
}

void BaseForm::pickFrom(RecordList* list, std::function<void()> load, std::function<void()> clear)
{
    list->setLeaveCheck([this] { return mayLeave(true); });
    connect(list, &RecordList::picked, this, [this, load] {
        showStatus(QString());
        load();
        takeLoaded(true);
    });
    connect(list, &RecordList::pickReloaded, this, [this, load] {
        if (differsFromLoaded(true))
            return;
        load();
        takeLoaded(true);
    });
    connect(list, &RecordList::pickGone, this, [this, clear](const QString& key) {
        if (hasChanges()) {
            showStatus(QStringLiteral("%1 was deleted in another window: what is typed here cannot be saved onto it.")
                           .arg(key));
            return;
        }
        // Another window did it: the operator's focus stays where it is.
        const QPointer<QWidget> focused = window()->focusWidget();
        clear();
        if (focused && !isAncestorOf(focused))
            focused->setFocus(Qt::OtherFocusReason);
        showStatus(QStringLiteral("%1 was deleted in another window.").arg(key));
    });
    connect(list, &RecordList::readFailed, this, [this] {
        showStatus(QStringLiteral("The records could not be read: this list may be empty or out of date."));
    });
}

void BaseForm::showModal()
{
    QPointer<BaseForm> self(this);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &BaseForm::dismissed, &loop, &QEventLoop::quit);
    show();
    activateWindow();
    if (self && isVisible())
        loop.exec();
}

bool BaseForm::event(QEvent* event)
{
    // As on the platform the forms were designed for, Enter on a focused button
    // presses it.
    if (event->type() == QEvent::Polish) {
        const auto buttons = findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            button->setAutoDefault(true);
    }
    return QWidget::event(event);
}

void BaseForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loadedOnce)
        markFieldsLoaded();
}

void BaseForm::closeEvent(QCloseEvent* event)
{
    if (!mayLeaveRecord()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void BaseForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit dismissed();
}
