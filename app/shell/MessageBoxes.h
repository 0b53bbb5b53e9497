#pragma once

#include <QString>
#include <functional>

class QMessageBox;

// The program's message boxes. Every box of the program, the record store's included,
// goes through ruro::messageBox; this installs what answers it.
namespace MessageBoxes {

using Presenter = std::function<int(const QString& text, int style, const QString& title)>;

// The question before leaving a record with changes: Save, Discard and Cancel, Save
// the default. Save answers Yes (6), Discard No (7), Cancel 2.
inline constexpr int SaveDiscardCancel = 35;
inline constexpr int Cancel = 2;

// Makes the store's handler give the default pointer back, put the program title on a
// box that has none, and let the presenter (a QMessageBox unless told otherwise) show
// the box and return the answer.
void install(Presenter presenter = {});

// Icon, buttons, default button, text and title of a box of the given style:
// 0 OK; 16 critical, 48 exclamation, 64 information, each with OK;
// 292 question with Yes and No, No being the default; 35 question with Save, Discard
// and Cancel.
void configure(QMessageBox& box, const QString& text, int style, const QString& title);

// Shows the box modally over the active window; returns 1 for OK, 6 for Yes (Save),
// 7 for No (Discard), 2 for Cancel.
int exec(const QString& text, int style, const QString& title);

} // namespace MessageBoxes
