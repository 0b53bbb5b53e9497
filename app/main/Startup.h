#pragma once

#include <QString>
#include <functional>
#include <memory>

class frmAddOwner;
class frmMain;

namespace ruro {
struct DatabaseCheck;
}

// The program's start-up (modMain): refuses a second copy, checks for the database,
// checks that it is a sound Sodwick database and brings its schema up to date, loads
// the main window, reads the company name (asking for the profile first when there is
// none), plays the splash and shows the main window. Each step is a function
// of its own so that tests can drive the paths; the program's main() runs Main().
class Startup
{
public:
    enum class Outcome {
        Running, // the main window is shown; the program runs on window events
        Ended,   // the program ended during start-up
    };

    explicit Startup(const QString& programFolder);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    Outcome Main();

    // True when ruro/ruro.mow is there; makes the program folder the current directory.
    bool FindDatabase();
    // True when the database found is a sound Sodwick database that this build knows,
    // after running its missing schema steps. Otherwise tells the operator and logs
    // why (damaged, made by a newer Sodwick, or a server's database not filled yet) and
    // returns false: the database is left as it is. Throws ruro::Error when it cannot be
    // checked or brought up to date.
    bool CheckDatabase();
    void LoadCompanyName();

    // Start-up's error handler. "File not found" (53) and "path/file access" (75) are
    // let pass (true: go on with the next step); any other error is written to
    // error.log and told in a message box (false: start-up stops).
    bool startupErrorHandler(qint32 number, const QString& description);

    frmMain* mainWindow() const { return m_main.get(); }
    frmAddOwner* entryForm() const { return m_entryForm.get(); }

private:
    // Appends start-up's entry to error.log; returns why it could not, or an empty text.
    QString writeStartupLog(qint32 number, const QString& description);
    // Tells why the database found cannot be used, naming the file or the server, and
    // logs it.
    void refuseDatabase(const QString& title, const QString& what, const QString& todo,
                        const ruro::DatabaseCheck& check);
    // Runs a step under the error handler; false when start-up must stop.
    bool trapped(const std::function<void()>& step);
    Outcome stopAfterError();
    void playSplash();

    QString m_folder;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<frmAddOwner> m_entryForm;
};
