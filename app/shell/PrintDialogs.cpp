#include "PrintDialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace PrintDialogs {

namespace {
PrintPresenter printPresenter;
}

void setPrintPresenter(PrintPresenter presenter)
{
    printPresenter = std::move(presenter);
}

bool choosePrinter(QPrinter& printer, QWidget* parent, int firstPage, int lastPage)
{
    if (printPresenter)
        return printPresenter(printer, parent, firstPage, lastPage);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(firstPage, lastPage);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace PrintDialogs
