#pragma once

#include <QTextEdit>

// The Notes box: plain text, Tab moves on, and typing or pasting stops at the limit
// its tooltip names. Text the program puts in (a stored record's notes) is shown
// whole, so that saving a record never cuts what was stored.
class NotesBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit NotesBox(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many characters may still go in, in place of the selection.
    int room() const;

    int m_maxLength;
};
