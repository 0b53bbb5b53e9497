#pragma once

#include "shell/RecordList.h"

#include <QList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the three billing forms are built from.
namespace billing {

// The framed title across the top of a form: Verdana, bold, about 14 pt, centred.
QLabel* titleLabel(QWidget* parent, const char* name, const QString& text);
// A caption; framed and centred when it stands over a box.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, bool framed = false);
// A framed, read-only box that shows a value.
QLabel* displayBox(QWidget* parent, const QString& name, Qt::Alignment alignment = Qt::AlignLeft);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);

// An amount box's checks before a save: empty shows `missing`; a text that is no
// amount (AmountText::parse) shows `incorrect` and empties the box. Either message is
// critical (16) under the program title, the focus goes to the box, the result false.
bool amountIsValid(QLineEdit* box, const QString& missing, const QString& incorrect);

// Calls pick whenever the operator picks a row of the list: a click on a row (also
// on the row already current, as after Clear), Enter on a row, or a move from row to
// row with the keyboard. Call it after the list has its final model.
void onRowPicked(RecordList* list, QObject* receiver, std::function<void()> pick);

} // namespace billing
