#include "ImportDialogs.h"

#include "Error.h"
#include "MessageBox.h"
#include "shell/FileDialogs.h"
#include "shell/ProgramTitle.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ImportDialogs {

namespace {

PreviewPresenter previewPresenter;
ReportPresenter reportPresenter;

const QString NoColumn = QStringLiteral("(none)");

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* table(QWidget* parent, const char* name)
{
    auto* view = new QTableWidget(parent);
    view->setObjectName(QLatin1String(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    return view;
}

// The first rows as the mapping reads them, each with the checks' verdict.
void fillPreview(QTableWidget* view, const AccountImport::SourceFile& file, const AccountImport::Mapping& mapping)
{
    QList<int> shown;
    for (int target = 0; target < AccountImport::TargetCount; ++target) {
        if (mapping[size_t(target)] >= 0)
            shown.append(target);
    }
    QStringList titles{QObject::tr("Line"), QObject::tr("Check")};
    for (const int target : shown)
        titles.append(AccountImport::targetCaption(target));
    const int rows = int(std::min<qsizetype>(file.rows.size(), PreviewRows));
    view->clear();
    view->setColumnCount(int(titles.size()));
    view->setHorizontalHeaderLabels(titles);
    view->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const AccountImport::SourceFile::Row& source = file.rows[row];
        const QStringList values = AccountImport::mappedValues(source, mapping);
        const QString problem = AccountImport::rowProblem(source, mapping);
        view->setItem(row, 0, cell(QString::number(source.line)));
        QTableWidgetItem* verdict = cell(problem.isEmpty() ? QObject::tr("OK") : problem);
        if (!problem.isEmpty())
            verdict->setForeground(Qt::darkRed);
        view->setItem(row, 1, verdict);
        for (int k = 0; k < shown.size(); ++k)
            view->setItem(row, 2 + k, cell(values[shown[k]].left(80)));
    }
    view->resizeColumnsToContents();
}

std::optional<AccountImport::Mapping> showPreview(QWidget* parent, const AccountImport::SourceFile& file,
                                                  const QString& fileName, const AccountImport::Mapping& suggested)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgImportPreview"));
    dialog.setWindowTitle(ProgramTitle::Title + QStringLiteral("  -  Import Accounts from CSV"));
    dialog.resize(980, 640);
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(QObject::tr("%1: %2 rows. Choose the column that fills each field "
                                           "(the fields in bold are required).")
                                   .arg(QDir::toNativeSeparators(fileName), QLocale::c().toString(file.rows.size())),
                               &dialog);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* mappingBox = new QGroupBox(QObject::tr("Columns"), &dialog);
    auto* grid = new QGridLayout(mappingBox);
    constexpr int PerColumn = 8;
    QList<QComboBox*> choices;
    for (int target = 0; target < AccountImport::TargetCount; ++target) {
        auto* label = new QLabel(AccountImport::targetCaption(target), mappingBox);
        QFont font = label->font();
        font.setBold(AccountImport::isRequired(target));
        label->setFont(font);
        auto* choice = new QComboBox(mappingBox);
        choice->setObjectName(QStringLiteral("cboColumn%1").arg(target));
        choice->addItem(NoColumn, -1);
        for (int column = 0; column < file.header.size(); ++column)
            choice->addItem(file.header[column], column);
        choice->setCurrentIndex(choice->findData(suggested[size_t(target)]));
        label->setBuddy(choice);
        grid->addWidget(label, target % PerColumn, 2 * (target / PerColumn));
        grid->addWidget(choice, target % PerColumn, 2 * (target / PerColumn) + 1);
        choices.append(choice);
    }
    layout->addWidget(mappingBox);

    auto* missing = new QLabel(&dialog);
    missing->setObjectName(QStringLiteral("lblMissing"));
    missing->setStyleSheet(QStringLiteral("color: darkred"));
    layout->addWidget(missing);
    auto* rowsCaption = new QLabel(QObject::tr("The first rows as they would be imported:"), &dialog);
    layout->addWidget(rowsCaption);
    QTableWidget* rows = table(&dialog, "tblPreview");
    layout->addWidget(rows, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* importButton = buttons->button(QDialogButtonBox::Ok);
    importButton->setText(QObject::tr("Import"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    AccountImport::Mapping mapping = suggested;
    const auto refresh = [&] {
        for (int target = 0; target < AccountImport::TargetCount; ++target)
            mapping[size_t(target)] = choices[target]->currentData().toInt();
        const QStringList unmapped = AccountImport::unmappedRequired(mapping);
        missing->setText(unmapped.isEmpty() ? QString()
                                            : QObject::tr("No column chosen for: %1").arg(unmapped.join(QStringLiteral(", "))));
        importButton->setEnabled(unmapped.isEmpty());
        fillPreview(rows, file, mapping);
    };
    for (QComboBox* choice : choices)
        QObject::connect(choice, &QComboBox::currentIndexChanged, &dialog, refresh);
    refresh();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return mapping;
}

void showReport(QWidget* parent, const Outcome& outcome)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgImportReport"));
    dialog.setWindowTitle(ProgramTitle::Title + QStringLiteral("  -  Import Report"));
    dialog.resize(860, 480);
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(summary(outcome), &dialog);
    heading->setObjectName(QStringLiteral("lblSummary"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    QList<AccountImport::Problem> leftOut = outcome.rejected + outcome.duplicates;
    std::stable_sort(leftOut.begin(), leftOut.end(),
                     [](const AccountImport::Problem& a, const AccountImport::Problem& b) { return a.line < b.line; });
    QTableWidget* rows = table(&dialog, "tblLeftOut");
    QStringList titles{QObject::tr("Line"), QObject::tr("Reason")};
    const int shownValues = int(std::min<qsizetype>(outcome.header.size(), 4));
    for (int k = 0; k < shownValues; ++k)
        titles.append(outcome.header[k]);
    rows->setColumnCount(int(titles.size()));
    rows->setHorizontalHeaderLabels(titles);
    rows->setRowCount(int(leftOut.size()));
    for (int row = 0; row < leftOut.size(); ++row) {
        rows->setItem(row, 0, cell(QString::number(leftOut[row].line)));
        rows->setItem(row, 1, cell(leftOut[row].reason));
        for (int k = 0; k < shownValues && k < leftOut[row].values.size(); ++k)
            rows->setItem(row, 2 + k, cell(leftOut[row].values[k].left(60)));
    }
    rows->resizeColumnsToContents();
    layout->addWidget(rows, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* save = buttons->addButton(QObject::tr("Save Rows Left Out..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("cmdSaveLeftOut"));
    save->setEnabled(!leftOut.isEmpty());
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        const QFileInfo source(outcome.file);
        const QString suggested = source.dir().filePath(source.completeBaseName() + QStringLiteral(" left out.csv"));
        const QString target = FileDialogs::saveFileName(&dialog, QObject::tr("Save Rows Left Out"), suggested,
                                                         QStringLiteral("CSV files (*.csv)"));
        if (target.isEmpty())
            return;
        try {
            AccountImport::writeProblems(leftOut, outcome.header, target);
        } catch (const ruro::Error& error) {
            ruro::messageBox(error.description(), ruro::MessageStyle::Critical, ProgramTitle::Title);
            return;
        }
        ruro::messageBox(QStringLiteral("The rows left out were saved to\r\n\r\n") + QDir::toNativeSeparators(target),
                         ruro::MessageStyle::Information, ProgramTitle::Title);
    });
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace

void setPreviewPresenter(PreviewPresenter presenter)
{
    previewPresenter = std::move(presenter);
}

void setReportPresenter(ReportPresenter presenter)
{
    reportPresenter = std::move(presenter);
}

std::optional<AccountImport::Mapping> preview(QWidget* parent, const AccountImport::SourceFile& file,
                                              const QString& fileName, const AccountImport::Mapping& suggested)
{
    return previewPresenter ? previewPresenter(parent, file, fileName, suggested)
                            : showPreview(parent, file, fileName, suggested);
}

void report(QWidget* parent, const Outcome& outcome)
{
    if (reportPresenter)
        reportPresenter(parent, outcome);
    else
        showReport(parent, outcome);
}

QString summary(const Outcome& outcome)
{
    const QLocale c = QLocale::c();
    QString text = outcome.imported == 0
        ? QStringLiteral("No account was imported.")
        : QStringLiteral("Imported %1 %2 (%3 to %4).")
              .arg(c.toString(outcome.imported), QLatin1String(outcome.imported == 1 ? "account" : "accounts"),
                   outcome.firstIdentifier, outcome.lastIdentifier);
    if (!outcome.rejected.isEmpty())
        text += QStringLiteral(" %1 %2 rejected.")
                    .arg(c.toString(outcome.rejected.size()),
                         QLatin1String(outcome.rejected.size() == 1 ? "row was" : "rows were"));
    if (!outcome.duplicates.isEmpty())
        text += QStringLiteral(" %1 %2 left out as %3.")
                    .arg(c.toString(outcome.duplicates.size()),
                         QLatin1String(outcome.duplicates.size() == 1 ? "row was" : "rows were"),
                         QLatin1String(outcome.duplicates.size() == 1 ? "a duplicate" : "duplicates"));
    return text;
}

} // namespace ImportDialogs
