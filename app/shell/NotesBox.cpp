#include "NotesBox.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

NotesBox::NotesBox(int maxLength, QWidget* parent)
    : QTextEdit(parent)
    , m_maxLength(maxLength)
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &NotesBox::noteChange);
    connect(this, &QTextEdit::textChanged, this, &NotesBox::dropExcess);
}

void NotesBox::setStoredText(const QString& text)
{
    m_storedLength = int(text.size());
    setPlainText(text);
}

void NotesBox::noteChange(int position, int, int added)
{
    m_lastInsertEnd = position + added;
}

void NotesBox::dropExcess()
{
    const int size = int(toPlainText().size());
    if (size <= m_maxLength)
        m_storedLength = 0;
    const int excess = size - std::max(m_maxLength, m_storedLength);
    if (excess <= 0)
        return;
    const int insertedEnd = std::clamp(m_lastInsertEnd, excess, size);
    QTextCursor cursor = textCursor();
    cursor.setPosition(insertedEnd - excess);
    cursor.setPosition(insertedEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}
