#include "CommandLine.h"

#include "BackupSettings.h"
#include "CopiedRecords.h"
#include "DatabaseRestore.h"
#include "RunningCopyLock.h"

#include "Error.h"
#include "MessageBox.h"
#include "accounts/AccountImport.h"
#include "dllRuro.h"
#include "db/Backup.h"
#include "db/EngineChoice.h"
#include "db/ServerCopy.h"
#include "reports/data/DataReport.h"
#include "reports/definitions/InvoiceLayout.h"
#include "reports/definitions/ReportId.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"
#include "reports/export/CsvExport.h"
#include "reports/LedgerReports.h"
#include "Formats.h"
#include "shell/ProgramTitle.h"
#include "shell/modGlobal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <QHash>
#include <QLockFile>

namespace CommandLine {

namespace {

constexpr int Success = 0;
constexpr int Failure = 1;

// What every command is given: the database to work on and its own arguments.
struct Context
{
    QString database;
    bool programDatabase; // the program folder's own, not one named by --database
    QStringList arguments;
    QString pdfFile;
    QDate from;  // a statement's period
    QDate to;
    bool byName; // the aging's order
};

// A command's outcome: what to tell on standard output, or why it failed.
using Command = void (*)(const Context&, QTextStream& out);

struct CommandEntry
{
    const char* name;
    const char* usage;
    int minArguments;
    int maxArguments;
    Command run;
    // Changes the database under a running copy's feet: refused while one is open.
    bool needsProgramClosed;
};

class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

void backupCommand(const Context& context, QTextStream& out)
{
    const QString target = QFileInfo(context.arguments.at(0)).absoluteFilePath();
    ruro::backupDatabase(context.database, target);
    if (context.programDatabase)
        BackupSettings::setLastBackup(QDateTime::currentDateTime());
    out << "Backed up " << QDir::toNativeSeparators(context.database) << " to " << QDir::toNativeSeparators(target)
        << Qt::endl;
}

void exportCommand(const Context& context, QTextStream& out)
{
    static const QHash<QString, reports::ExportTable> tables{
        {QStringLiteral("accounts"), reports::ExportTable::Accounts},
        {QStringLiteral("equipment"), reports::ExportTable::Equipment},
        {QStringLiteral("invoices"), reports::ExportTable::Invoices},
    };
    const QString what = context.arguments.at(0);
    if (!tables.contains(what))
        throw UsageError("export takes accounts, equipment or invoices, not " + what.toStdString());
    const QString target = QFileInfo(context.arguments.at(1)).absoluteFilePath();
    reports::exportTable(context.database, tables.value(what), target);
    out << "Exported " << what << " to " << QDir::toNativeSeparators(target) << Qt::endl;
}

QString companyName(ruro::Connection& connection)
{
    const RecordSetPtr owner = connection.execute(QStringLiteral("SELECT Company FROM tblOwner"));
    if (!owner || owner->recordCount() == 0)
        return {};
    return owner->valueAt(0, 0).toString();
}

QString pagesText(int pages)
{
    return QString::number(pages) + (pages == 1 ? QStringLiteral(" page") : QStringLiteral(" pages"));
}

// statement ID, statements (every account with a balance) and aging: worked out by the
// store over the report connection, as the menus' are.
void ledgerReportCommand(const Context& context, QTextStream& out)
{
    const QString name = context.arguments.at(0);
    const bool takesId = name == QLatin1String("statement");
    if (takesId != (context.arguments.size() == 2))
        throw UsageError(takesId ? std::string("report statement needs the account's ID")
                                 : "report " + name.toStdString() + " takes no ID");
    if (context.pdfFile.isEmpty())
        throw UsageError("report needs --pdf FILE");
    if (context.from > context.to)
        throw UsageError("the statement's period ends before it starts");

    reports::DataReport& data = reports::dataReport();
    data.conReport.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(context.database));
    data.conReport.open();
    const QString company = companyName(data.conReport);
    const QString target = QFileInfo(context.pdfFile).absoluteFilePath();
    const auto save = [&](const reports::ReportLayout& layout) {
        if (!reports::writePdf(layout, target, ProgramTitle::Title + layout.definition().captionSuffix))
            throw ruro::Error(ruro::ErrorNumber::PathFileAccess, QStringLiteral("The report could not be saved as %1.")
                                                                     .arg(QDir::toNativeSeparators(target)));
        out << "Saved the " << name << " report (" << pagesText(layout.pageCount()) << ") to "
            << QDir::toNativeSeparators(target) << Qt::endl;
    };
    if (takesId) {
        save(*reports::statementLayout(context.arguments.at(1), context.from, context.to, company));
    } else if (name == QLatin1String("aging")) {
        save(*reports::agingLayout(context.byName ? reports::AgingOrder::ByName : reports::AgingOrder::ByTotal,
                                   company));
    } else {
        const int count = reports::writeAllStatements(target, context.from, context.to, company);
        if (count == 0)
            throw ruro::Error(ruro::ErrorNumber::ItemNotFound,
                              QStringLiteral("No account has a balance: no statement was saved."));
        out << "Saved " << count << (count == 1 ? " statement" : " statements") << " to "
            << QDir::toNativeSeparators(target) << Qt::endl;
    }
    data.release();
}

void reportCommand(const Context& context, QTextStream& out)
{
    if (const QString name = context.arguments.at(0); name == QLatin1String("statement")
        || name == QLatin1String("statements") || name == QLatin1String("aging")) {
        ledgerReportCommand(context, out);
        return;
    }
    static const QHash<QString, reports::ReportId> names{
        {QStringLiteral("accounts"), reports::ReportId::rptAccounts},
        {QStringLiteral("pastdue"), reports::ReportId::rptPastDue},
        {QStringLiteral("schedule"), reports::ReportId::rptSchedule},
        {QStringLiteral("equipment"), reports::ReportId::rptMaintSchedule},
        {QStringLiteral("maintenance"), reports::ReportId::rptScheduleMaint},
        {QStringLiteral("invoice"), reports::ReportId::rptInvoice},
    };
    const QString name = context.arguments.at(0);
    if (!names.contains(name))
        throw UsageError("report takes accounts, pastdue, schedule, equipment, maintenance, invoice, statement, "
                         "statements or aging, not "
                         + name.toStdString());
    reports::ReportId report = names.value(name);
    const bool isInvoice = report == reports::ReportId::rptInvoice;
    if (isInvoice != (context.arguments.size() == 2))
        throw UsageError(isInvoice ? "report invoice needs the invoice's ID" : "only report invoice takes an ID");
    if (context.pdfFile.isEmpty())
        throw UsageError("report needs --pdf FILE");

    reports::DataReport& data = reports::dataReport();
    data.conReport.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(context.database));
    if (isInvoice)
        report = reports::invoiceReport(reports::invoiceLayoutNamed(data.storedInvoiceLayout()));
    const reports::ReportCommand command = reports::boundCommand(report);
    data.execute(command, isInvoice ? context.arguments.at(1) : QString());
    const reports::CommandRowsPtr rows = data.recordSet(command);
    if (isInvoice && rows->rows->recordCount() == 0)
        throw ruro::Error(ruro::ErrorNumber::ItemNotFound,
                          QStringLiteral("There is no invoice %1.").arg(context.arguments.at(1)));
    const auto definition = reports::reportDefinition(report);
    const reports::ReportLayout layout(definition, rows, companyName(data.conReport), QDate::currentDate());
    const QString target = QFileInfo(context.pdfFile).absoluteFilePath();
    if (!reports::writePdf(layout, target, ProgramTitle::Title + definition->captionSuffix))
        throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                          QStringLiteral("The report could not be saved as %1.").arg(QDir::toNativeSeparators(target)));
    data.release();
    out << "Saved the " << name << " report (" << layout.pageCount() << (layout.pageCount() == 1 ? " page" : " pages")
        << ") to "
        << QDir::toNativeSeparators(target) << Qt::endl;
}

// Where the copy taken before a restore goes: beside the automatic backups of the
// program folder whose database it is.
QString backupFolderFor(const Context& context)
{
    if (context.programDatabase)
        return BackupSettings::automaticFolder();
    QDir folder = QFileInfo(context.database).dir();
    if (folder.dirName() == QLatin1String("ruro"))
        folder.cdUp();
    return folder.filePath(QStringLiteral("backups"));
}

void restoreCommand(const Context& context, QTextStream& out)
{
    const DatabaseRestore::Candidate candidate(context.arguments.at(0));
    const QString before = DatabaseRestore::restore(candidate, context.database, backupFolderFor(context));
    out << "Restored " << QDir::toNativeSeparators(candidate.file()) << " into "
        << QDir::toNativeSeparators(context.database) << ". It holds:" << Qt::endl
        << DatabaseRestore::describe(candidate.contents()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        << Qt::endl
        << "The database as it was is kept as " << QDir::toNativeSeparators(before) << Qt::endl;
}

void tellLeftOut(const char* what, const QList<AccountImport::Problem>& problems)
{
    QTextStream err(stderr);
    for (const AccountImport::Problem& problem : problems)
        err << "Line " << problem.line << " " << what << ": " << problem.reason << Qt::endl;
}

// Asks nothing: duplicates are left out, and every row left out is told on standard
// error. Succeeds when the rows that pass the checks were imported.
void importCommand(const Context& context, QTextStream& out)
{
    if (context.arguments.at(0) != QLatin1String("accounts"))
        throw UsageError("import takes accounts, not " + context.arguments.at(0).toStdString());
    const QString fileName = QFileInfo(context.arguments.at(1)).absoluteFilePath();
    const AccountImport::SourceFile file = AccountImport::read(fileName);
    const AccountImport::Mapping mapping = AccountImport::automaticMapping(file.header);
    if (const QStringList missing = AccountImport::unmappedRequired(mapping); !missing.isEmpty())
        throw ruro::Error(ruro::ErrorNumber::InvalidArgument,
                          QStringLiteral("The file has no column for %1. Nothing was imported.")
                              .arg(missing.join(QStringLiteral(", "))));

    dllRuro store(QCoreApplication::applicationDirPath());
    store.conDataBase->setConnectionString(QStringLiteral("Data Source=%1;").arg(context.database));
    AccountImport::Plan plan =
        AccountImport::plan(file, mapping, AccountImport::existingKeys(*store.LoadEditRuro()), false);
    tellLeftOut("rejected", plan.rejected);
    tellLeftOut("left out", plan.duplicates);
    // A script is told that nothing came in, whether the file held nothing to import
    // or the database refused it.
    if (plan.accounts.isEmpty())
        throw ruro::Error(ruro::ErrorNumber::InvalidArgument,
                          QStringLiteral("No row of the file could be imported. Nothing was imported."));
    if (!store.AddRuros(plan.accounts))
        throw ruro::Error(ruro::ErrorNumber::InvalidArgument, QStringLiteral("Nothing was imported."));
    out << "Imported " << plan.accounts.size() << " accounts (" << plan.accounts.constFirst().strText.value(0)
        << " to " << plan.accounts.constLast().strText.value(0) << ") from " << QDir::toNativeSeparators(fileName)
        << "; " << plan.rejected.size() << " rows rejected, " << plan.duplicates.size() << " duplicates left out."
        << Qt::endl;
}

// The business moves to a server: the file's records are copied to the server's empty
// database, and database.ini beside the file names the server from now on. The file
// stays as it was, as the copy's starting point.
void copyToServerCommand(const Context& context, QTextStream& out)
{
    const QString conninfo = context.arguments.at(0);
    const ruro::CopiedRows rows = ruro::moveToServer(context.database, conninfo);
    out << "Copied " << QDir::toNativeSeparators(context.database) << " to the server (" << conninfo
        << "): " << CopiedRecords::describe(rows).join(QStringLiteral(", ")) << "; "
        << QDir::toNativeSeparators(ruro::engineSettingsPath(context.database)) << " names it from now on."
        << Qt::endl;
}

constexpr CommandEntry Commands[] = {
    {"backup", "backup FILE", 1, 1, backupCommand, false},
    {"restore", "restore FILE", 1, 1, restoreCommand, true},
    {"export", "export accounts|equipment|invoices FILE.csv", 2, 2, exportCommand, false},
    {"import", "import accounts FILE.csv", 2, 2, importCommand, true},
    {"report", "report accounts|pastdue|schedule|equipment|maintenance|invoice ID|statement ID|statements|aging "
               "--pdf FILE [--from DATE] [--to DATE] [--by-name]",
     1, 2, reportCommand, false},
    {"copy-to-server", "copy-to-server CONNINFO", 1, 1, copyToServerCommand, true},
};

// The program folders whose running copy would use the database: the folder that holds
// it as ruro/ruro.mow, and this program's own folder when its database is that file.
QStringList foldersUsing(const QString& database, const QString& programFolder)
{
    QStringList folders;
    const QFileInfo file(database);
    if (file.fileName() == QLatin1String("ruro.mow") && file.dir().dirName() == QLatin1String("ruro"))
        folders.append(QFileInfo(file.absolutePath() + QStringLiteral("/..")).canonicalFilePath());
    const QFileInfo own(QDir(programFolder).filePath(QStringLiteral("ruro/ruro.mow")));
    if (own.exists() && own.canonicalFilePath() == file.canonicalFilePath())
        folders.append(QFileInfo(programFolder).canonicalFilePath());
    folders.removeDuplicates();
    return folders;
}

// Takes the running copies' locks for as long as the command runs, so that no copy
// starts meanwhile either. Throws ruro::Error when a copy is open.
std::vector<std::unique_ptr<QLockFile>> lockOutRunningCopies(const QString& database, const QString& programFolder)
{
    std::vector<std::unique_ptr<QLockFile>> locks;
    for (const QString& folder : foldersUsing(database, programFolder)) {
        RunningCopyLock::Attempt attempt = RunningCopyLock::take(folder);
        switch (attempt.outcome) {
        case RunningCopyLock::Outcome::Taken:
            locks.push_back(std::move(attempt.lock));
            break;
        case RunningCopyLock::Outcome::HeldByAnotherCopy:
            throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                              QStringLiteral("Sodwick is open on this database (in %1): close it first. Nothing was "
                                             "changed.")
                                  .arg(QDir::toNativeSeparators(folder)));
        case RunningCopyLock::Outcome::CannotBeMade:
            throw ruro::Error(ruro::ErrorNumber::PathFileAccess,
                              QStringLiteral("The lock file in %1 cannot be made (%2), so a copy of Sodwick could start "
                                             "meanwhile. Nothing was changed.")
                                  .arg(QDir::toNativeSeparators(folder), attempt.reason));
        }
    }
    return locks;
}

// The file, or the server that database.ini beside where it would be names; a
// database.ini that cannot be read is told by the command that opens the database.
bool databaseExists(const QString& database)
{
    try {
        return ruro::databaseFound(database);
    } catch (const ruro::Error&) {
        return true;
    }
}

const CommandEntry* findCommand(const QString& name)
{
    for (const CommandEntry& entry : Commands) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

QString description()
{
    QString text = QStringLiteral("Sodwick's record keeping from the command line. Commands:\n");
    for (const CommandEntry& entry : Commands)
        text += QStringLiteral("  sodwick %1\n").arg(QLatin1String(entry.usage));
    text += QStringLiteral("Without a command, the program opens its windows.");
    return text;
}

} // namespace

bool wanted(int argc, char** argv)
{
    if (argc < 2)
        return false;
    // A first argument that is no option names a command; Qt's own options (-platform,
    // -style...) still open the windows.
    if (argv[1][0] != '-')
        return true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const char* own : {"-h", "--help", "--database", "--pdf", "--from", "--to", "--by-name"}) {
            if (argument == own || argument.startsWith(QByteArray(own) + '='))
                return true;
        }
    }
    return false;
}

void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int run(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption databaseOption(
        QStringLiteral("database"), QStringLiteral("The database file to work on, instead of the program folder's."),
        QStringLiteral("FILE"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("Where report saves its PDF file."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption fromOption(
        QStringLiteral("from"), QStringLiteral("The first day of a statement's period (by default 90 days ago)."),
        QStringLiteral("DATE"));
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QStringLiteral("The last day of a statement's period (by default today)."),
                                      QStringLiteral("DATE"));
    const QCommandLineOption byNameOption(QStringLiteral("by-name"),
                                          QStringLiteral("The aging by customer name, not largest balance first."));
    parser.addOption(databaseOption);
    parser.addOption(pdfOption);
    parser.addOption(fromOption);
    parser.addOption(toOption);
    parser.addOption(byNameOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("backup, restore, export, import, report or copy-to-server"));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("What the command works on."),
                                 QStringLiteral("[arguments...]"));

    if (!parser.parse(arguments)) {
        err << parser.errorText() << Qt::endl;
        return Failure;
    }
    if (parser.isSet(helpOption)) {
        out << parser.helpText();
        return Success;
    }

    QStringList positional = parser.positionalArguments();
    const CommandEntry* command = positional.isEmpty() ? nullptr : findCommand(positional.first());
    if (!command) {
        err << (positional.isEmpty() ? QStringLiteral("No command was given.")
                                     : QStringLiteral("Unknown command: %1").arg(positional.first()))
            << Qt::endl
            << description() << Qt::endl;
        return Failure;
    }
    positional.removeFirst();
    if (positional.size() < command->minArguments || positional.size() > command->maxArguments) {
        err << "Usage: sodwick " << command->usage << Qt::endl;
        return Failure;
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    modGlobal::setProgramFolder(programFolder);
    Context context;
    context.programDatabase = !parser.isSet(databaseOption);
    context.database = QFileInfo(context.programDatabase ? modGlobal::programPath(QStringLiteral("/ruro/ruro.mow"))
                                                         : parser.value(databaseOption))
                           .absoluteFilePath();
    context.arguments = positional;
    context.pdfFile = parser.value(pdfOption);
    context.byName = parser.isSet(byNameOption);
    const QDate today = QDate::currentDate();
    context.to = parser.isSet(toOption) ? ruro::storedDate(parser.value(toOption)) : today;
    context.from = parser.isSet(fromOption) ? ruro::storedDate(parser.value(fromOption))
                                            : reports::defaultStatementStart(context.to);
    if (!context.from.isValid() || !context.to.isValid()) {
        err << "A date is written 2026-12-13 or 12/13/2026." << Qt::endl;
        return Failure;
    }
    if (!databaseExists(context.database)) {
        err << "The database " << QDir::toNativeSeparators(context.database) << " does not exist." << Qt::endl;
        return Failure;
    }

    // The store's boxes become lines on standard error; nothing waits for an answer.
    ruro::setMessageBoxHandler([](const QString& text, int style, const QString&) {
        QTextStream(stderr) << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
        return style == ruro::MessageStyle::Question ? ruro::MessageAnswer::No : ruro::MessageAnswer::Ok;
    });
    try {
        const auto locks = command->needsProgramClosed ? lockOutRunningCopies(context.database, programFolder)
                                                       : std::vector<std::unique_ptr<QLockFile>>{};
        command->run(context, out);
        return Success;
    } catch (const UsageError& error) {
        err << error.what() << Qt::endl << "Usage: sodwick " << command->usage << Qt::endl;
    } catch (const ruro::Error& error) {
        err << error.description() << Qt::endl;
    }
    return Failure;
}

} // namespace CommandLine
