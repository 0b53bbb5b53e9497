#include "NotesBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

NotesBox::NotesBox(int maxLength, QWidget* parent)
    : QTextEdit(parent)
    , m_maxLength(maxLength)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

int NotesBox::room() const
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    return m_maxLength - (toPlainText().size() - selected);
}

void NotesBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty()
        && (typed.front().isPrint() || typed.front() == QLatin1Char('\r') || typed.front() == QLatin1Char('\n'))
        && !(event->modifiers() & Qt::ControlModifier);
    if (inserts && room() < typed.size()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NotesBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const int fits = room();
    if (fits <= 0)
        return;
    QMimeData clipped;
    clipped.setText(source->text().left(fits));
    QTextEdit::insertFromMimeData(&clipped);
}
