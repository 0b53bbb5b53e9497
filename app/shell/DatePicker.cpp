#include "DatePicker.h"

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateEdit would first walk Tab through its own sections.
    return QWidget::focusNextPrevChild(next);
}
