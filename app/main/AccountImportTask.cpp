#include "AccountImportTask.h"

#include "BackupSettings.h"
#include "ImportDialogs.h"

#include "Error.h"
#include "MessageBox.h"
#include "accounts/AccountImport.h"
#include "dllRuro.h"
#include "shell/FileDialogs.h"
#include "shell/ProgramTitle.h"
#include "shell/StoreCall.h"

#include <QDir>
#include <QLocale>
#include <QProgressDialog>

namespace AccountImportTask {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Shown only when a step takes long enough for a bar to matter.
class ProgressBar
{
public:
    ProgressBar(QWidget* parent, const QString& label, bool cancellable)
        : m_dialog(label, cancellable ? QObject::tr("Cancel") : QString(), 0, 100, parent)
    {
        m_dialog.setWindowTitle(ProgramTitle::Title);
        m_dialog.setObjectName(QStringLiteral("dlgImportProgress"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setValue(0);
    }

    // Progress dialogs count in int: sizes are scaled to per mille.
    void show(qint64 done, qint64 total)
    {
        m_dialog.setMaximum(1000);
        m_dialog.setValue(total > 0 ? int(done * 1000 / total) : 1000);
    }
    bool cancelled() const { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};

void tellNothingImported(const QString& why)
{
    ruro::messageBox(QStringLiteral("Nothing was imported.") + CrLf + CrLf + why, ruro::MessageStyle::Critical,
                     ProgramTitle::Title);
}

} // namespace

bool run(QWidget* parent)
{
    const QString fileName =
        FileDialogs::openFileName(parent, QObject::tr("Import Accounts from CSV"), BackupSettings::lastExportFolder(),
                                  QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (fileName.isEmpty())
        return false;

    AccountImport::SourceFile file;
    try {
        ProgressBar bar(parent, QObject::tr("Reading %1...").arg(QDir::toNativeSeparators(fileName)), false);
        file = AccountImport::read(fileName, [&bar](qint64 done, qint64 total) { bar.show(done, total); });
    } catch (const ruro::Error& error) {
        tellNothingImported(error.description());
        return false;
    }
    const std::optional<AccountImport::Mapping> mapping =
        ImportDialogs::preview(parent, file, fileName, AccountImport::automaticMapping(file.header));
    if (!mapping)
        return false;

    const RecordSetPtr accounts = StoreCall::read(&dllRuro::LoadEditRuro);
    if (!accounts) {
        tellNothingImported(QStringLiteral("The accounts already there could not be read to find duplicates."));
        return false;
    }
    const QSet<QString> existing = AccountImport::existingKeys(*accounts);
    const auto planned = [&](bool importDuplicates) {
        ProgressBar bar(parent, QObject::tr("Checking the rows..."), false);
        return AccountImport::plan(file, *mapping, existing, importDuplicates,
                                   [&bar](qint64 done, qint64 total) { bar.show(done, total); });
    };
    AccountImport::Plan plan = planned(false);
    if (!plan.duplicates.isEmpty()) {
        const qsizetype count = plan.duplicates.size();
        const int answer = ruro::messageBox(
            QStringLiteral("%1 %2 the same name and address as an account already there, or as an earlier row of the "
                           "file.")
                    .arg(QLocale::c().toString(count), QLatin1String(count == 1 ? "row has" : "rows have"))
                + CrLf + CrLf + QStringLiteral("Import them anyway?"),
            ruro::MessageStyle::Question, ProgramTitle::Title + QStringLiteral(" - Duplicates"));
        if (answer == ruro::MessageAnswer::Yes)
            plan = planned(true);
    }

    ImportDialogs::Outcome outcome{fileName, file.header, 0, {}, {}, plan.rejected, plan.duplicates};
    if (!plan.accounts.isEmpty()) {
        ProgressBar bar(parent, QObject::tr("Importing the accounts..."), true);
        // Through the kit's guard, which also tells every open account list.
        const bool written = StoreCall::write(RecordKind::Accounts, [&](dllRuro& store) {
            return store.AddRuros(plan.accounts, [&bar](int done, int total) {
                bar.show(done, total);
                return !bar.cancelled();
            });
        });
        if (!written) {
            // The store has told why when it refused; a cancel needs no more words.
            if (StoreCall::lastFailure() != ruro::Failure::None)
                tellNothingImported(QStringLiteral("The database refused the accounts; error.log has the details."));
            return false;
        }
        outcome.imported = int(plan.accounts.size());
        outcome.firstIdentifier = plan.accounts.constFirst().strText.value(0);
        outcome.lastIdentifier = plan.accounts.constLast().strText.value(0);
    }
    ImportDialogs::report(parent, outcome);
    return outcome.imported > 0;
}

} // namespace AccountImportTask
