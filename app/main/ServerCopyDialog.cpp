/*
 * Copies the records of this computer's database file to a PostgreSQL server through a dialog.
 * start refuses when the engine choice for the program's database already names a server;
 * otherwise it opens a dialog that deletes itself when closed. Each edit to the four part fields
 * rebuilds the connection string through conninfoOf. The connection string field can also be
 * edited by hand, and its text is what the copy uses. cmdCopy_Click checks that the string is not
 * blank, has closeWindows close every window, and runs moveToServer under a progress bar. It then
 * either lists the copied rows and emits copied, or says why nothing was copied.
 */
#include "ServerCopyDialog.h"

#include "CopiedRecords.h"
#include "CopyProgressBar.h"

#include "Error.h"
#include "MessageBox.h"
#include "db/EngineChoice.h"
#include "db/ServerCopy.h"
#include "shell/ProgramTitle.h"
#include "shell/modGlobal.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString programDatabase()
{
    return modGlobal::programPath(QStringLiteral("/ruro/ruro.mow"));
}

QString settingsName()
{
    return QDir::toNativeSeparators(QStringLiteral("ruro/database.ini"));
}

// libpq reads a value with blanks, quotes or backslashes, or an empty one, only
// between single quotes, with its quotes and backslashes escaped.
QString conninfoValue(const QString& value)
{
    // Matches one or more characters, none of them whitespace, a single quote or a backslash; an
    // empty value fails the match and comes out as ''.
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(value).hasMatch())
        return value;
    QString escaped = value;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash that each quote has just been given. O'Brien becomes 'O\'Brien'.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QLabel* note(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ServerCopyDialog* ServerCopyDialog::start(QWidget* parent, std::function<bool()> closeWindows)
{
    try {
        // engineChoiceFor can throw ruro::Error, which the catch below tells as a refusal, and no
        // dialog is made.
        const ruro::EngineChoice choice = ruro::engineChoiceFor(programDatabase());
        if (choice.kind == ruro::EngineChoice::Kind::Postgres) {
            ruro::messageBox(ProgramTitle::Title + QStringLiteral(" works on a server already: ") + settingsName()
                                 + QStringLiteral(" names") + CrLf + choice.conninfo + CrLf + CrLf
                                 + QStringLiteral("There is nothing here to copy. Records are copied to a server from "
                                                  "the computer that keeps them in its file."),
                             ruro::MessageStyle::Exclamation, ProgramTitle::Title);
            return nullptr;
        }
    } catch (const ruro::Error& error) {
        ruro::messageBox(QStringLiteral("The records cannot be copied to a server.") + CrLf + CrLf + error.description(),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return nullptr;
    }
    // The constructor is private, so only start makes the dialog; open() shows it window-modal and
    // returns at once, unlike exec().
    auto* dialog = new ServerCopyDialog(parent, std::move(closeWindows));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

ServerCopyDialog::ServerCopyDialog(QWidget* parent, std::function<bool()> closeWindows)
    : QDialog(parent)
    , txtHost(new QLineEdit(this))
    , txtPort(new QLineEdit(this))
    , txtDatabase(new QLineEdit(QStringLiteral("sodwick"), this))
    , txtUser(new QLineEdit(this))
    , txtConninfo(new QLineEdit(this))
    , cmdCopy(new QPushButton(tr("Copy"), this))
    , cmdCancel(new QPushButton(tr("Cancel"), this))
    , m_closeWindows(std::move(closeWindows))
{
    setObjectName(QStringLiteral("dlgServerCopy"));
    setWindowTitle(ProgramTitle::Title + QStringLiteral("  -  Copy Records to a Server"));
    txtHost->setObjectName(QStringLiteral("txtHost"));
    txtPort->setObjectName(QStringLiteral("txtPort"));
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtConninfo->setObjectName(QStringLiteral("txtConninfo"));
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    txtHost->setPlaceholderText(tr("office-pc, or the socket folder /var/run/postgresql"));
    txtPort->setPlaceholderText(QStringLiteral("5432"));
    // Typing is held to 1..65535, but the field may still be left empty, and conninfoOf then
    // leaves the port out.
    txtPort->setValidator(new QIntValidator(1, 65535, txtPort));
    txtConninfo->setMinimumWidth(420);

    auto* form = new QFormLayout(this);
    form->addRow(note(this, tr("Copies every record of this computer's database file to an empty database on a "
                               "PostgreSQL server in one transaction, and checks the rows and the balances on both "
                               "sides. %1 then works on the server, as every station does whose %2 names it. Every "
                               "open window is closed first; the file stays as it was.")
                                .arg(ProgramTitle::Title, settingsName())));
    form->addRow(tr("Host or socket folder:"), txtHost);
    form->addRow(tr("Port:"), txtPort);
    form->addRow(tr("Database:"), txtDatabase);
    form->addRow(tr("User:"), txtUser);
    form->addRow(tr("Connection string:"), txtConninfo);
    form->addRow(note(this, tr("No password is asked for or kept here: libpq reads it from ~/.pgpass (mode 600) or "
                               "from the service file that PGSERVICEFILE names (service=NAME above).")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    cmdCopy->setDefault(true);

    // Only textEdited is connected, and it fires on typing, not on setText. A connection string
    // typed by hand therefore stays until one of the parts is edited again, which overwrites it.
    for (QLineEdit* part : {txtHost, txtPort, txtDatabase, txtUser})
        connect(part, &QLineEdit::textEdited, this, &ServerCopyDialog::partChanged);
    connect(cmdCopy, &QPushButton::clicked, this, &ServerCopyDialog::cmdCopy_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the connection string once from the preset database name, so it opens as
    // dbname=sodwick.
    partChanged();
}

QString ServerCopyDialog::conninfoOf(const QString& host, const QString& port, const QString& database,
                                     const QString& user)
{
    QStringList pairs;
    // Keywords go in the order host, port, dbname, user, each value trimmed. Host "office pc", an
    // empty port and database sodwick give host='office pc' dbname=sodwick.
    const std::pair<const char*, QString> parts[] = {
        {"host", host.trimmed()}, {"port", port.trimmed()}, {"dbname", database.trimmed()}, {"user", user.trimmed()}};
    for (const auto& [keyword, value] : parts) {
        if (!value.isEmpty())
            pairs << QLatin1String(keyword) + QLatin1Char('=') + conninfoValue(value);
    }
    return pairs.join(QLatin1Char(' '));
}

void ServerCopyDialog::partChanged()
{
    txtConninfo->setText(conninfoOf(txtHost->text(), txtPort->text(), txtDatabase->text(), txtUser->text()));
}

void ServerCopyDialog::tellNotCopied(const QString& why)
{
    ruro::messageBox(QStringLiteral("The records were NOT copied to the server; ") + ProgramTitle::Title
                         + QStringLiteral(" goes on working on its file.") + CrLf + CrLf + why,
                     ruro::MessageStyle::Critical, ProgramTitle::Title);
}

void ServerCopyDialog::cmdCopy_Click()
{
    // The copy uses the connection string field, not the parts, so a hand-edited string is used as
    // typed.
    const QString conninfo = txtConninfo->text().trimmed();
    if (conninfo.isEmpty()) {
        ruro::messageBox(QStringLiteral("Name the server first: its host or socket folder and the database, or a "
                                        "connection string."),
                         ruro::MessageStyle::Exclamation, ProgramTitle::Title);
        txtHost->setFocus();
        return;
    }
    // Windows are closed only after the string is known not to be blank; if one stays open,
    // nothing is copied.
    if (!m_closeWindows()) {
        tellNotCopied(QStringLiteral("A window stayed open. Close every window, then copy again."));
        return;
    }

    ruro::CopiedRows rows;
    try {
        // The bar lives only inside the try, so it is gone before either message box is shown; its
        // report callback is handed to moveToServer.
        CopyProgressBar bar(this, tr("Copying the records to the server..."), tr("Checking the copy..."));
        rows = ruro::moveToServer(programDatabase(), conninfo, bar.report());
    } catch (const ruro::Error& error) {
        tellNotCopied(error.description());
        return;
    }
    ruro::messageBox(QStringLiteral("The records were copied to the server (") + conninfo + QStringLiteral("):") + CrLf
                         + CopiedRecords::describe(rows).join(CrLf) + CrLf + CrLf
                         + QStringLiteral("The rows of every table and the balances were checked on both sides. ")
                         + ProgramTitle::Title + QStringLiteral(" now works on the server, which ") + settingsName()
                         + QStringLiteral(" names; every other station needs the same ") + settingsName()
                         + QStringLiteral(". The file ")
                         + QDir::toNativeSeparators(QStringLiteral("ruro/ruro.mow"))
                         + QStringLiteral(" stays as it was and is no longer used."),
                     ruro::MessageStyle::Information, ProgramTitle::Title);
    // copied is emitted before accept() closes the dialog, which then deletes itself through
    // WA_DeleteOnClose.
    emit copied();
    accept();
}
