#include "DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolTip>

namespace {

const QString DisplayFormat = QStringLiteral("M/d/yyyy");
constexpr int LongestTyped = 10; // 03/15/2025

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    setDisplayFormat(DisplayFormat);
}

QDate DatePicker::parseTyped(const QString& text, int yearWhenLeftOut)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})(?:[/.-](\d{2}|\d{4}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    int year = yearWhenLeftOut;
    if (match.capturedLength(3) == 2)
        year = 2000 + match.captured(3).toInt();
    else if (match.capturedLength(3) == 4)
        year = match.captured(3).toInt();
    return QDate(year, match.captured(1).toInt(), match.captured(2).toInt());
}

QValidator::State DatePicker::validate(QString& input, int& position) const
{
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, position);
}

bool DatePicker::takeTyped()
{
    if (!m_typing)
        return true;
    m_typing = false;
    const QString typed = m_typed;
    const QDate date = parseTyped(typed, this->date().year());
    const bool taken = date.isValid() && date >= minimumDate() && date <= maximumDate();
    if (taken)
        setDate(date);
    // The text shown is the field's date, whatever was typed.
    showText(this->date().toString(DisplayFormat));
    if (!taken && !typed.isEmpty()) {
        lineEdit()->selectAll();
        QToolTip::showText(mapToGlobal(QPoint(0, height())),
                           QStringLiteral("%1 is not a date: the date stays %2. "
                                          "Type month/day/year, for example 3/15/2025.")
                               .arg(typed, this->date().toString(DisplayFormat)),
                           this);
    }
    return taken || typed.isEmpty();
}

void DatePicker::showText(const QString& text)
{
    // Past the spin box's own reading of its text: what is typed is read once, whole.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(int(text.size()));
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    const QChar typedChar = text.size() == 1 ? text.at(0) : QChar();
    if (plain && (typedChar.isDigit() || isSeparator(typedChar))) {
        if (!m_typing && isSeparator(typedChar)) {
            // Between the parts of the date shown: on to the next part, never out.
            setCurrentSectionIndex(qMin(currentSectionIndex() + 1, sectionCount() - 1));
            event->accept();
            return;
        }
        if (!m_typing) {
            m_typing = true;
            m_typed.clear();
        }
        if (m_typed.size() < LongestTyped)
            m_typed += isSeparator(typedChar) ? QChar(QLatin1Char('/')) : typedChar;
        showText(m_typed);
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        if (!m_typing) {
            m_typing = true;
            m_typed = event->key() == Qt::Key_Backspace ? lineEdit()->text() : QString();
        }
        m_typed.chop(1);
        showText(m_typed);
        event->accept();
        return;
    }
    if (m_typing && event->key() == Qt::Key_Escape) {
        m_typing = false;
        showText(date().toString(DisplayFormat));
        event->accept();
        return;
    }
    if (m_typing && !takeTyped() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::event(QEvent* event)
{
    // A shortcut (Alt+S on Save) acts on the date typed so far.
    if (event->type() == QEvent::ShortcutOverride
        && (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        takeTyped();
    return QDateEdit::event(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    takeTyped();
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    takeTyped();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event)
{
    takeTyped();
    QDateEdit::wheelEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // A refused text keeps the focus here, where it can be put right.
    if (!takeTyped())
        return true;
    // QDateEdit would first walk Tab through its own sections.
    return QWidget::focusNextPrevChild(next);
}
