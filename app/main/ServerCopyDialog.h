#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// Utils, Copy Records to a Server...: where the server is, as a libpq connection
// string or its parts (never a password), then the same copy as `sodwick
// copy-to-server` with a progress bar, and what came of it. After a copy the program
// works on the server at once; a copy that fails leaves the server's database empty
// and the program on its file. Everything it tells goes through the store's message
// box handler, and the dialog never waits in a loop of its own, so that a test drives
// it as it is.
class ServerCopyDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens the dialog over parent and returns at once; it deletes itself when closed.
    // While the program already works on a server it is refused, saying so, and
    // nullptr comes back. closeWindows closes every child window before the copy
    // (false: one stayed open, and nothing is copied).
    static ServerCopyDialog* start(QWidget* parent, std::function<bool()> closeWindows);

    // The connection string of the parts given, in libpq's words, each value quoted
    // where it needs to be; an empty part is left out.
    static QString conninfoOf(const QString& host, const QString& port, const QString& database, const QString& user);

    QLineEdit* txtHost;
    QLineEdit* txtPort;
    QLineEdit* txtDatabase;
    QLineEdit* txtUser;
    QLineEdit* txtConninfo;
    QPushButton* cmdCopy;
    QPushButton* cmdCancel;

signals:
    // The records are on the server, and the program works on them there from now on.
    void copied();

public slots:
    void cmdCopy_Click();

private:
    ServerCopyDialog(QWidget* parent, std::function<bool()> closeWindows);
    // The connection string follows the parts as they are typed.
    void partChanged();
    void tellNotCopied(const QString& why);

    std::function<bool()> m_closeWindows;
};
