#include "NotesBox.h"

#include <QTextCursor>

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
