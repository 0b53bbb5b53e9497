#include "ReportFiles.h"

#include "reports/definitions/InvoiceLayout.h"
#include "reports/engine/ReportLayout.h"

#include "shell/ProgramSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace reports {

namespace {

const QString LastPdfFolderKey = QStringLiteral("Reports/LastPdfFolder");

bool showsInvoice(const ReportLayout& layout)
{
    const QString& name = layout.definition().name;
    for (const InvoiceLayout invoice : {InvoiceLayout::Classic, InvoiceLayout::Modern}) {
        if (name == reportDefinition(invoiceReport(invoice))->name)
            return true;
    }
    return false;
}

// A customer's name as part of a file name: without the characters that file systems
// refuse or read as folders, and without the dots and blanks that some of them drop.
QString fileNamePart(const QString& text)
{
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString part = text;
    part.replace(refused, QStringLiteral(" "));
    part = part.simplified();
    while (part.endsWith(QLatin1Char('.')))
        part.chop(1);
    return part.trimmed();
}

QString invoiceFileName(const ReportLayout& layout)
{
    const RecordSet* rows = layout.rows().rows.get();
    QStringList parts{QStringLiteral("Invoice")};
    if (rows && rows->recordCount() > 0) {
        for (const QString& column : {QStringLiteral("InvoiceID"), QStringLiteral("tblInvoice.Company")}) {
            const int index = rows->columnIndex(column);
            if (index >= 0)
                parts << fileNamePart(rows->textAt(0, index));
        }
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString reportFileName(const ReportLayout& layout, const QString& extension)
{
    if (showsInvoice(layout))
        return invoiceFileName(layout) + extension;
    // The report's own name, as the end of its caption says it: "Account List".
    return layout.definition().captionSuffix.section(QStringLiteral("  -  "), 1).trimmed() + extension;
}

QString lastPdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = programSettings()->value(LastPdfFolderKey, documents).toString();
    return QDir(folder).exists() ? folder : QDir::homePath();
}

void setLastPdfFolder(const QString& folder)
{
    programSettings()->setValue(LastPdfFolderKey, folder);
}

} // namespace reports
