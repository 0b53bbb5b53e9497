#pragma once

#include <QDateEdit>

// A date field that Tab leaves at once, like every other field of a form; the arrow
// keys and "/" still move between month, day and year.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
