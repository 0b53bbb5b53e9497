#pragma once

#include <QDateEdit>

// A date field with a calendar that drops down, showing M/d/yyyy. Tab leaves it for the
// next field of the form, as in every other field; the arrow keys move between month,
// day and year.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};
