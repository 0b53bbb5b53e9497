#include "DataDialogs.h"

#include "AutomaticBackups.h"
#include "shell/FileDialogs.h"
#include "shell/ProgramTitle.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace DataDialogs {

namespace {

BackupPresenter backupPresenter;
ExportPresenter exportPresenter;

const QString DatabaseFilter = QStringLiteral("Sodwick databases (*.mow)");
const QString CsvFilter = QStringLiteral("CSV files (*.csv)");

struct TableChoice
{
    reports::ExportTable table;
    const char* caption;
    const char* fileWord;
};
constexpr TableChoice Tables[] = {
    {reports::ExportTable::Accounts, "Customer accounts", "accounts"},
    {reports::ExportTable::Equipment, "Equipment", "equipment"},
    {reports::ExportTable::Invoices, "Invoices", "invoices"},
};

// A path in a line edit with a Browse... button beside it.
QLineEdit* addPathRow(QDialog& dialog, QFormLayout& form, const QString& label, const QString& path,
                      const std::function<QString(const QString&)>& browse)
{
    auto* row = new QWidget(&dialog);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(QDir::toNativeSeparators(path), row);
    edit->setMinimumWidth(380);
    auto* button = new QPushButton(QObject::tr("Browse..."), row);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, edit, [edit, browse] {
        const QString chosen = browse(QDir::fromNativeSeparators(edit->text()));
        if (!chosen.isEmpty())
            edit->setText(QDir::toNativeSeparators(chosen));
    });
    form.addRow(label, row);
    return edit;
}

void addButtons(QDialog& dialog, QFormLayout& form, const QString& okText)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(okText);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
}

std::optional<BackupChoice> showBackupDialog(QWidget* parent, const BackupChoice& suggested)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgBackup"));
    dialog.setWindowTitle(ProgramTitle::Title + QStringLiteral("  -  Back Up Database"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* file = addPathRow(dialog, *form, QObject::tr("Back up to:"), suggested.file, [&dialog](const QString& path) {
        return FileDialogs::saveFileName(&dialog, QObject::tr("Back Up Database"), path, DatabaseFilter);
    });
    auto* note = new QLabel(QObject::tr("When the program closes it also backs up once a day, keeping the newest %1, "
                                        "into this folder (leave it empty for backups in the program folder):")
                                .arg(AutomaticBackups::Kept),
                            &dialog);
    note->setWordWrap(true);
    form->addRow(note);
    QLineEdit* folder =
        addPathRow(dialog, *form, QObject::tr("Automatic backups:"), suggested.automaticFolder, [&dialog](const QString& path) {
            return FileDialogs::existingFolder(&dialog, QObject::tr("Folder for Automatic Backups"), path);
        });
    addButtons(dialog, *form, QObject::tr("Back Up"));
    if (dialog.exec() != QDialog::Accepted || file->text().trimmed().isEmpty())
        return std::nullopt;
    return BackupChoice{QDir::fromNativeSeparators(file->text().trimmed()),
                        QDir::fromNativeSeparators(folder->text().trimmed())};
}

std::optional<ExportChoice> showExportDialog(QWidget* parent, const ExportChoice& suggested)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgExportCsv"));
    dialog.setWindowTitle(ProgramTitle::Title + QStringLiteral("  -  Export to CSV"));
    auto* form = new QFormLayout(&dialog);
    auto* what = new QComboBox(&dialog);
    for (const TableChoice& choice : Tables)
        what->addItem(QObject::tr(choice.caption), int(choice.table));
    what->setCurrentIndex(what->findData(int(suggested.table)));
    form->addRow(QObject::tr("Export:"), what);
    QLineEdit* file = addPathRow(dialog, *form, QObject::tr("To file:"), suggested.file, [&dialog](const QString& path) {
        return FileDialogs::saveFileName(&dialog, QObject::tr("Export to CSV"), path, CsvFilter);
    });
    // The suggested name follows the choice until the user types one of their own.
    QObject::connect(what, &QComboBox::currentIndexChanged, file, [what, file, suggested] {
        const QFileInfo current(QDir::fromNativeSeparators(file->text()));
        const auto table = reports::ExportTable(what->currentData().toInt());
        file->setText(QDir::toNativeSeparators(current.dir().filePath(exportFileName(table, QDate::currentDate()))));
    });
    addButtons(dialog, *form, QObject::tr("Export"));
    if (dialog.exec() != QDialog::Accepted || file->text().trimmed().isEmpty())
        return std::nullopt;
    return ExportChoice{reports::ExportTable(what->currentData().toInt()),
                        QDir::fromNativeSeparators(file->text().trimmed())};
}

} // namespace

void setBackupPresenter(BackupPresenter presenter)
{
    backupPresenter = std::move(presenter);
}

void setExportPresenter(ExportPresenter presenter)
{
    exportPresenter = std::move(presenter);
}

std::optional<BackupChoice> chooseBackup(QWidget* parent, const BackupChoice& suggested)
{
    return backupPresenter ? backupPresenter(parent, suggested) : showBackupDialog(parent, suggested);
}

std::optional<ExportChoice> chooseExport(QWidget* parent, const ExportChoice& suggested)
{
    return exportPresenter ? exportPresenter(parent, suggested) : showExportDialog(parent, suggested);
}

QString exportFileName(reports::ExportTable table, const QDate& day)
{
    for (const TableChoice& choice : Tables) {
        if (choice.table == table)
            return QStringLiteral("Sodwick %1 %2.csv")
                .arg(QLatin1String(choice.fileWord), day.toString(QStringLiteral("yyyy-MM-dd")));
    }
    return {};
}

} // namespace DataDialogs
