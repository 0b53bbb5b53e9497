#pragma once

#include <QTextEdit>

// A notes field that holds at most a given number of characters: what is typed or
// pasted beyond the limit is dropped where it was inserted, as a text box with a
// maximum length does.
class NotesBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit NotesBox(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }

private:
    void dropExcess();

    int m_maxLength;
};
