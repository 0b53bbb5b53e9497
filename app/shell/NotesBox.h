#pragma once

#include <QTextEdit>

// A notes field that holds at most a given number of characters: what is typed,
// pasted or inserted beyond the limit is dropped where it went in, as a text box with
// a maximum length does. Notes read from a stored record are shown whole, so that
// saving the record never cuts them.
class NotesBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit NotesBox(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }

    // Shows a record's stored notes, however long; they can be shortened by hand,
    // but not lengthened past what they hold.
    void setStoredText(const QString& text);

private:
    void noteChange(int position, int removed, int added);
    void dropExcess();

    int m_maxLength;
    int m_storedLength = 0;
    int m_lastInsertEnd = 0;
};
