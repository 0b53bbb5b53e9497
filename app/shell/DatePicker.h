#pragma once

#include <QDateEdit>

// A date field with a calendar that drops down, showing M/d/yyyy. Tab leaves it for the
// next field of the form, as in every other field; the arrow keys move between month,
// day and year, and up and down change the part they are in.
//
// A date is typed the way people write it: 3/15/2025, 03/15/2025 or 3/5/25 (a year of
// two digits is 2000-2099), with "/", "-" or "." between the parts, or just 3/15 for a
// date of the year shown. What is typed is taken when the field is left, on Enter, or
// before a shortcut such as Alt+S acts; Escape takes it back, Backspace edits it. A text
// that is no date (2/30/2025) is refused where it is typed: the field keeps its date and
// a note under it says why; Tab and Enter then leave the focus in the field.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date a typed text stands for, as described above; invalid when it is none.
    static QDate parseTyped(const QString& text, int yearWhenLeftOut);

    // Whether something typed is still waiting to be taken.
    bool isTyping() const { return m_typing; }

protected:
    // While a date is being typed, its text is nobody's to correct.
    QValidator::State validate(QString& input, int& position) const override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Takes what was typed; false when it is no date, and the field keeps its date.
    bool takeTyped();
    void showText(const QString& text);

    QString m_typed;
    bool m_typing = false;
};
