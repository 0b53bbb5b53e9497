#pragma once

#include <QString>

#include <initializer_list>
#include <Qt>

class QHBoxLayout;
class QLabel;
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
// The form's buttons side by side, centred under it, in the order given.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
// Added to a form's "NOT saved" message when the store refused the save because the
// account's amounts changed after the form read them; `whose` is "The account's" or
// "An account's".
QString amountsChangedNote(const QString& whose);

} // namespace billing
