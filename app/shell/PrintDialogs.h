#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The print dialog goes through here, so that tests put an answer in its place instead
// of a dialog waiting for a person.
namespace PrintDialogs {

// Sets up `printer` as the user chose (printer, pages from firstPage to lastPage, copies);
// false when the user cancelled.
using PrintPresenter = std::function<bool(QPrinter& printer, QWidget* parent, int firstPage, int lastPage)>;

// An empty presenter puts the system's dialog back.
void setPrintPresenter(PrintPresenter presenter);

bool choosePrinter(QPrinter& printer, QWidget* parent, int firstPage, int lastPage);

} // namespace PrintDialogs
